// The AS/400 module's exports: the common set of a generator plug-in and
// the three of its host connection.

#include "plugins/as400/AS400Ids.h"
#include "plugins/as400/Connexion.h"
#include "plugins/as400/Generation.h"
#include "plugins/as400/OptionDialogs.h"
#include "plugins/as400/StateDlg.h"
#include "plugins/framework/Exports.h"
#include "plugins/framework/PluginApp.h"
#include "plugins/framework/TypeAssociationDlg.h"
#include "plugins/framework/TypeMaps.h"

#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

// The module offers every export, so it has no not-available text.
const L4GPluginInfo g_l4gPlugin = {"VRAS400", "Interface AS/400", 0};

// Only the type map, the template and the two text ids are specific to this module; the
// framework's dialog does the rest. As in the other exports, parentWindow only goes to
// L4GRunExport, and the dialog's parent is AfxGetMainWnd(), read inside the lambda.
VR_L4G_EXPORT int VRL4GTypesAssociations(void* parentWindow)
{
    return L4GRunExport(parentWindow, 2, [&] {
        TypeAssociationIds ids;
        ids.templateId = as400::kDialogTypes;
        ids.targetTypesText = 27003;
        ids.logicalTypesText = 27004;
        CTypeAssociationDlg dialog(std::make_unique<CVRToAS400Type>(), ids, AfxGetMainWnd());
        return static_cast<int>(dialog.DoModal());
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogTable(void* parentWindow, int)
{
    return L4GRunExport(parentWindow, 2, [&] { return L4GInformation(AfxLoadString(as400::kTextTablesInfo)); });
}

// The dialog reads and stores the attribute's values itself, so only its answer comes back: 1 for
// OK, 2 for any other close.
VR_L4G_EXPORT int VRL4GDisplayDialogAttribute(void* parentWindow, int table, int attribute)
{
    return L4GRunExport(parentWindow, 2, [&] {
        return static_cast<int>(CDialogValeursEtendues(table, attribute, AfxGetMainWnd()).DoModal());
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogIndex(void* parentWindow, int, int)
{
    return L4GRunExport(parentWindow, 2, [&] { return L4GInformation(AfxLoadString(as400::kTextIndexesInfo)); });
}

// Same dialog as for an attribute, built through the constructor that takes one number. That
// choice alone makes it read and write the user type instead of a table's attribute.
VR_L4G_EXPORT int VRL4GDisplayTypesEtendus(void* parentWindow, int type)
{
    return L4GRunExport(parentWindow, 2,
                        [&] { return static_cast<int>(CDialogValeursEtendues(type, AfxGetMainWnd()).DoModal()); });
}

VR_L4G_EXPORT int VRL4GDisplayDialogOptions(void* parentWindow, int document)
{
    return L4GRunExport(parentWindow, 2, [&] {
        CDialogOptionsDictionnaire dialog(AfxGetMainWnd());
        // The members must be filled before DoModal, because OnInitDialog copies them into the
        // edit fields.
        dialog.m_strName = VRKXGetDocumentExtAttValue(document, as400::kKeyDictionaryName, 0);
        dialog.m_strLibrary = VRKXGetDocumentExtAttValue(document, as400::kKeyDictionaryLibrary, 0);
        dialog.m_strFormat = VRKXGetDocumentExtAttValue(document, as400::kKeyDictionaryFormat, 0);
        const int result = static_cast<int>(dialog.DoModal());
        // DoModal turns IDOK into 1, and the dialog's OnOK has by then copied the edits back into
        // the members. With any other answer the three values of the document stay as they were.
        if (result == 1) {
            VRKXSetDocumentExtAttValue(document, as400::kKeyDictionaryName, dialog.m_strName, 0);
            VRKXSetDocumentExtAttValue(document, as400::kKeyDictionaryLibrary, dialog.m_strLibrary, 0);
            VRKXSetDocumentExtAttValue(document, as400::kKeyDictionaryFormat, dialog.m_strFormat, 0);
        }
        return result;
    });
}

// The result path is not used: the objects are made on the host.
VR_L4G_EXPORT int VRL4GGenerate(void* parentWindow, char*, int document)
{
    return L4GRunExport(parentWindow, 2, [&] {
        // The connection is opened first because AS400GetConnexion is dereferenced just below;
        // without one the export answers 2 before it gets there.
        if (!AS400OpenConnexion())
            return 2;
        // Failed and Cancelled both answer 2 here without the end dialog, which is kept for a
        // complete run.
        if (CAS400Generation(*AS400GetConnexion(), document).Run() != CAS400Generation::Result::Done)
            return 2;
        return static_cast<int>(CDialogFinGenerationAS400(AfxGetMainWnd()).DoModal());
    });
}

VR_L4G_EXPORT int VRL4GUpdate(void* parentWindow, char*)
{
    return L4GRunExport(parentWindow, 2, [&] { return L4GInformation(AfxLoadString(as400::kTextUpdateInfo)); });
}

// Passes 0 in both places, where the other exports that merely show a text pass 2 and leave the
// second argument out.
VR_L4G_EXPORT int VRL4GReverse(void* parentWindow)
{
    return L4GRunExport(parentWindow, 0, [&] { return L4GInformation(AfxLoadString(as400::kTextReverseInfo), 0); });
}

VR_L4G_EXPORT const char* VRL4GValidateCode(const char* code)
{
    // This export hands back text and does not go through L4GRunExport, so it catches for itself:
    // whatever is thrown ends as an empty string. A null code is checked as an empty one.
    try {
        return L4GReturnCode(AS400ValidateCode(code ? code : ""));
    } catch (...) {
        return "";
    }
}

// Answers 1 or 0, not the 1 or 2 of the dialog exports.
VR_L4G_EXPORT int VRAS400OpenConnexion(void* parentWindow, int)
{
    return L4GRunExport(parentWindow, 0, [&] { return AS400OpenConnexion() ? 1 : 0; });
}

VR_L4G_EXPORT void VRAS400CloseConnexion(void)
{
    // The lambda has to return an int for L4GRunExport; the value is dropped, since the export
    // itself returns nothing.
    L4GRunExport(nullptr, 0, [&] {
        AS400CloseConnexion();
        return 0;
    });
}

VR_L4G_EXPORT int VRAS400DisplayDialogState(void* parentWindow, int document)
{
    return L4GRunExport(parentWindow, 2, [&] {
        if (!AS400OpenConnexion())
            return 2;
        // Taken only after the open has succeeded. The reference must not be used once
        // AS400CloseConnexion has run, which is why the state is queried before that call and
        // nothing touches it afterwards.
        CAS400Connexion& connexion = *AS400GetConnexion();
        CDialogEtatAS400(connexion, document, AfxGetMainWnd()).DoModal();
        // The host is done: the connection is no longer needed.
        if (connexion.QueryState(document) == 100.0)
            AS400CloseConnexion();
        // Answers 1 however the dialog was closed; 2 is left for a connection that could not be
        // opened.
        return 1;
    });
}
