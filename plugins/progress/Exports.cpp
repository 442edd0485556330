// The exports of the Progress module (vrprog73).

#include "plugins/progress/AttributeDlg.h"
#include "plugins/progress/IndexDlg.h"
#include "plugins/progress/OptionsDlg.h"
#include "plugins/progress/ProgressGenerator.h"
#include "plugins/progress/ProgressReverse.h"
#include "plugins/progress/ProgressRules.h"
#include "plugins/progress/TableDlg.h"
#include "plugins/progress/UpdateGenerator.h"

#include "plugins/framework/L4GRuns.h"
#include "plugins/framework/Exports.h"
#include "plugins/framework/PluginApp.h"
#include "plugins/framework/TypeAssociationDlg.h"

#include "platform/kx/L4GPlugin.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

using namespace progress;

// Gives the host plain functions for the module's dialogs, its generators and its reverse reader.
// The work that needs a window runs as a lambda inside L4GRunExport, and the dialog functions turn
// the result of DoModal into 1 for IDOK and 2 for any other ending. The file-based functions leave
// the choice of the path to the L4GRun helpers and supply only the object that works on it.
// VRL4GValidateCode shows nothing and guards itself.
const L4GPluginInfo g_l4gPlugin = {"VRPROG73", "Deviduvud Urezaziv i7", idsNotAvailable};

namespace {
CWnd* ParentOf(void* parentWindow) { return CWnd::FromHandle(static_cast<HWND>(parentWindow)); }
} // namespace

VR_L4G_EXPORT int VRL4GTypesAssociations(void* parentWindow)
{
    return L4GRunExport(parentWindow, 2, [&] {
        // The dialog takes over the type map through the unique_ptr, so nothing is left to release
        // here.
        CTypeAssociationDlg dialog(std::make_unique<CVRToProgressType>(), TypeAssociationIds{}, ParentOf(parentWindow));
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogTable(void* parentWindow, int table)
{
    return L4GRunExport(parentWindow, 2, [&] {
        CDialogDefinitionTable dialog(table, AfxGetMainWnd());
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

// The answer is 1 even after Cancel if the Save button was used before, because the dialog then
// ends with IDOK.
VR_L4G_EXPORT int VRL4GDisplayDialogAttribute(void* parentWindow, int table, int attribute)
{
    return L4GRunExport(parentWindow, 2, [&] {
        CDialogDefinitionAttribut dialog(table, attribute, AfxGetMainWnd());
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogIndex(void* parentWindow, int table, int index)
{
    return L4GRunExport(parentWindow, 2, [&] {
        CDialogCaracteristiquesIndex dialog(table, index, AfxGetMainWnd());
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

// The second argument is accepted but not read.
VR_L4G_EXPORT int VRL4GDisplayTypesEtendus(void* parentWindow, int)
{
    return L4GRunExport(parentWindow, 2, [] { return L4GNotAvailable(); });
}

VR_L4G_EXPORT int VRL4GDisplayDialogOptions(void* parentWindow, int document)
{
    return L4GRunExport(parentWindow, 2, [&] {
        CDialogOptionsGeneration dialog(document, AfxGetMainWnd());
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

VR_L4G_EXPORT int VRL4GGenerate(void* parentWindow, char* resultPath, int document)
{
    return L4GRunExport(parentWindow, 2, [&] {
        return L4GRunGenerate(resultPath, AfxLoadString(idsDestinationTitle), AfxLoadString(idsFilter),
                              [&](const CString& path) -> std::unique_ptr<CScriptGenerator> {
                                  // The generator is made only once the path is known. The
                                  // declared return type turns the pointer into one to the base
                                  // class, which lets the shared helper work without knowing this
                                  // generator.
                                  return std::make_unique<CProgressScriptGenerator>(path, document);
                              });
    });
}

VR_L4G_EXPORT int VRL4GUpdate(void* parentWindow, char* resultPath)
{
    return L4GRunExport(parentWindow, 2, [&] {
        // Unlike VRL4GGenerate, this hands over a function that builds the generator and runs it,
        // and whose result is passed on.
        return L4GRunGeneration(resultPath, AfxLoadString(idsDestinationTitle), AfxLoadString(idsFilter),
                                [&](const CString& path) {
                                    CUpdateGenerator generator(path);
                                    return generator.Run(AfxGetMainWnd());
                                });
    });
}

VR_L4G_EXPORT int VRL4GReverse(void* parentWindow)
{
    // Passes 0 where the functions above pass 2.
    return L4GRunExport(parentWindow, 0, [&] {
        return L4GRunReverse(AfxLoadString(idsSourceTitle), AfxLoadString(idsFilter),
                             [](const CString& path) -> std::unique_ptr<CReverseReader> {
                                 return std::make_unique<CProgressReverseReader>(path);
                             });
    });
}

VR_L4G_EXPORT const char* VRL4GValidateCode(const char* code)
{
    // An exception must not cross the C interface, so any failure gives an empty text. A null code
    // is treated as an empty one, and a caller gets a literal, not null, when the check throws.
    try {
        return L4GReturnCode(ValidateCode(CString::FromAnsi(code ? code : "")));
    } catch (...) {
        return "";
    }
}
