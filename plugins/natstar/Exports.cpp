// The NatStar module's exports.

#include "plugins/natstar/Dialogs.h"
#include "plugins/natstar/Drivers.h"
#include "plugins/natstar/NatstarIds.h"
#include "plugins/natstar/NatstarText.h"
#include "plugins/natstar/Readers.h"
#include "plugins/natstar/ScriptWriter.h"

#include "plugins/framework/L4GRuns.h"
#include "plugins/framework/Exports.h"
#include "plugins/framework/PluginApp.h"
#include "plugins/framework/TypeAssociationDlg.h"

#include "platform/core/Path.h"
#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"


using namespace natstar;

const L4GPluginInfo g_l4gPlugin = {"VRNAT", "Interface Natstar", IDS_NOT_AVAILABLE};

namespace {

// An open-kind file dialog taking a name that does not exist yet; FALSE when cancelled.
BOOL ChooseFile(const char* titleUtf8, const char* defaultExtension, CString& path)
{
    // The same dialog serves for the script to write and for the exports to read. No flag here
    // demands an existing file, so a missing one is left to the code that opens the path.
    CFileDialog dialog(TRUE, defaultExtension, nullptr, OFN_HIDEREADONLY, ExportFilter(), AfxGetMainWnd());
    const CString title = CString::FromUtf8(titleUtf8);
    // lpstrTitle keeps a bare pointer, so the converted title needs a variable that lives until
    // DoModal has returned.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Written after OK alone: when the user cancels, the caller's string keeps its former value.
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

// The user-type library's file: a name without folder goes beside the class
// script, where the user chose to write.
CString LibraryPath(const CString& option, const CString& classScript)
{
    // A leading "/" marks a full path, kept as it is. Testing for an empty option first keeps
    // option[0] off an empty string. With "NATUT.EXP" and the script "/tmp/out/classes.exp" the
    // result is "/tmp/out/NATUT.EXP".
    if (option.IsEmpty() || option[0] == '/')
        return option;
    const int slash = classScript.ReverseFind('/');
    return slash < 0 ? option : classScript.Left(slash + 1) + option;
}

// What `first` and `second` mean depends on the kind: a table and its attribute or index, or a
// table or user type alone, with -1 as the second number.
int PropertiesDialog(int kind, int first, int second)
{
    CNatstarPropertiesDlg dialog(kind, first, second, AfxGetMainWnd());
    return static_cast<int>(dialog.DoModal());
}

TypeAssociationIds NatstarTypeAssociationIds()
{
    TypeAssociationIds ids;
    ids.templateId = IDD_TYPE_ASSOCIATIONS;
    ids.centreOnScreen = TRUE;
    return ids;
}

// Gives 2 when the user cancels the file choice or the generator fails, otherwise what the end
// dialog returns. The option file must be set first, because both loads below read the file it
// designates.
int Generate(int document)
{
    SetOptionFileFromDocument(document);
    CString path;
    if (!ChooseFile("Sélectionnez un fichier destination pour le script", "EXP", path))
        return 2;
    // Loaded after the file choice, so cancelling leaves the shared list of databases as it was.
    LoadExternalDatabases();
    CString libraryFile, libraryName;
    LoadUserTypeOptions(libraryFile, libraryName);
    const CString libraryPath = LibraryPath(libraryFile, path);

    CClassScriptGenerator generator(path, libraryPath, libraryName);
    // Both files or neither: a failure was told with the file and the reason.
    if (!generator.Run())
        return 2;
    // Reached only after a successful run, so KX is never given a file from a failed generation.
    for (const CString& written : generator.GetWrittenFiles())
        VRKXAddResultFile(written);
    CNatstarEndDlg end(AfxGetMainWnd());
    end.m_strClassScript = path;
    end.m_strLibrary = libraryPath;
    return static_cast<int>(end.DoModal());
}

// Two files in turn: the user types first, then the classes, whose variables refer to types by
// name through REFCLASS. A cancelled choice or a failed first reading gives 0 and stops there;
// otherwise the result is that of the classes reader.
int Reverse()
{
    CString path;
    if (!ChooseFile("Sélectionnez un fichier export des types utilisateurs issu de Natstar", nullptr, path))
        return 0;
    if (!CNatstarUserTypesReader(path).Run())
        return 0;
    if (!ChooseFile("Sélectionnez un fichier export des classes issu de Natstar", nullptr, path))
        return 0;
    return CNatstarClassesReader(path).Run();
}

} // namespace

VR_L4G_EXPORT int VRL4GTypesAssociations(void* parent)
{
    return L4GRunExport(parent, 2, [&] {
        CTypeAssociationDlg dialog(std::make_unique<CVRToNatstarType>(), NatstarTypeAssociationIds(), AfxGetMainWnd());
        return static_cast<int>(dialog.DoModal());
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogTable(void* parent, int table)
{
    return L4GRunExport(parent, 2, [&] { return PropertiesDialog(kKindTable, table, -1); });
}

VR_L4G_EXPORT int VRL4GDisplayDialogAttribute(void* parent, int table, int attribute)
{
    return L4GRunExport(parent, 2, [&] { return PropertiesDialog(kKindAttribute, table, attribute); });
}

VR_L4G_EXPORT int VRL4GDisplayDialogIndex(void* parent, int table, int index)
{
    return L4GRunExport(parent, 2, [&] { return PropertiesDialog(kKindIndex, table, index); });
}

VR_L4G_EXPORT int VRL4GDisplayTypesEtendus(void* parent, int type)
{
    return L4GRunExport(parent, 2, [&] { return PropertiesDialog(kKindUserType, type, -1); });
}

// The document has to be turned into an option file path before the dialog runs, as the options
// are kept in that file.
VR_L4G_EXPORT int VRL4GDisplayDialogOptions(void* parent, int document)
{
    return L4GRunExport(parent, 2, [&] {
        SetOptionFileFromDocument(document);
        return RunOptionsDialog();
    });
}

// `document` serves only to locate the option file; the path of the script is asked of the user in
// Generate.
VR_L4G_EXPORT int VRL4GGenerate(void* parent, char* /*resultPath: the two files go to KX's result files*/,
                                int document)
{
    return L4GRunExport(parent, 2, [&] { return Generate(document); });
}

VR_L4G_EXPORT int VRL4GUpdate(void* parent, char* /*resultPath*/)
{
    return L4GRunExport(parent, 2, [] { return L4GNotAvailable(); });
}

// The value handed to L4GRunExport is 0 here, not 2 as in the other exports, in line with the 0
// that Reverse gives for a cancelled choice.
VR_L4G_EXPORT int VRL4GReverse(void* parent)
{
    return L4GRunExport(parent, 0, [] { return Reverse(); });
}

// No exception may cross the exported boundary, so a failure comes back as an empty code. A null
// `code` is read as an empty text by KxText.
VR_L4G_EXPORT const char* VRL4GValidateCode(const char* code)
{
    // Shows nothing: no module state, no main window.
    try {
        return L4GReturnCode(ValidateCode(KxText(code)));
    } catch (...) {
        return L4GReturnCode(CString());
    }
}

// Returns the index that VRNatstarAddTypeInDriver expects as its `driver`, or -1 when an exception
// stopped the addition.
VR_L4G_EXPORT int VRNatstarAddInterfaceDriver(int number, const char* name, int character, const char* text1,
                                              const char* text2, const char* text3, const char* text4,
                                              const char* text5, const char* text6)
{
    try {
        CModuleScope scope(L4GModule());
        auto driver = std::make_unique<CDriverInterface>();
        // Keeps the low 16 bits as a signed number: 70000 would be stored as 4464.
        driver->number = static_cast<short>(number);
        driver->name = KxText(name);
        driver->character = static_cast<char>(character);
        const char* texts[] = {text1, text2, text3, text4, text5, text6};
        for (int i = 0; i < 6; ++i)
            driver->texts[i] = KxText(texts[i]);
        // The registry becomes the owner; `driver` is null after the move and must not be used
        // again.
        return AddInterfaceDriver(std::move(driver));
    } catch (...) {
        return -1;
    }
}

// Call it after VRNatstarAddInterfaceDriver, with the index that call returned. The -1 of a failed
// addition can be passed on without harm: the registry refuses it and nothing is added.
VR_L4G_EXPORT void VRNatstarAddTypeInDriver(int driver, int logicalType, const char* name, int bracketed,
                                            int hasLength, int hasDecimals)
{
    try {
        CTypeItem type;
        type.logicalType = logicalType;
        type.name = KxText(name);
        type.bracketed = bracketed;
        type.hasLength = hasLength;
        type.hasDecimals = hasDecimals;
        // An index the registry did not give is ignored.
        AddTypeInDriver(driver, type);
    } catch (...) {
    }
}

// Indexes given out before this call, and pointers obtained from FindDriverType, must not be used
// afterwards.
VR_L4G_EXPORT void VRNatstarDeleteAllInterfaceDriver(void) { DeleteAllInterfaceDrivers(); }
