// The exports of the Magic modules: vrmagic7 (Magic v7) and, built with
// VANDREL_MAGIC_V6, vrmagic (Magic v6), which has fewer dialogs.

#include "plugins/magic/MagicCommon.h"
#include "plugins/magic/MagicDialogs.h"
#include "plugins/magic/MagicGenerator.h"
#include "plugins/magic/MagicReverse.h"

#include "plugins/framework/L4GRuns.h"
#include "plugins/framework/Exports.h"
#include "plugins/framework/PluginApp.h"
#include "plugins/framework/TypeAssociationDlg.h"

#include "platform/kx/L4GPlugin.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

using namespace magic;

#if defined(VANDREL_MAGIC_V6)
// VANDREL_MAGIC_V6 also sets kVersion6 in MagicCommon.h, so the name announced here and the
// branches taken below change together.
const L4GPluginInfo g_l4gPlugin = {"VRMAGIC", "Interface Magic v6.00", idsNotAvailable};
#else
const L4GPluginInfo g_l4gPlugin = {"VRMAGIC7", "Interface Magic v7", idsNotAvailable};
#endif

// Each call builds a new map, which loads the default table and then the profile, and hands its
// ownership to the dialog. Nothing survives the call except what the dialog saved on OK.
VR_L4G_EXPORT int VRL4GTypesAssociations(void* parentWindow)
{
    return L4GRunExport(parentWindow, 2, [&] {
        CTypeAssociationDlg dialog(std::make_unique<CVRToMagicType>(), kTypeAssociationIds,
                                   CWnd::FromHandle(static_cast<HWND>(parentWindow)));
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogTable(void* parentWindow, int table)
{
    return L4GRunExport(parentWindow, 2, [&] {
        // An ordinary test on a constant, not a preprocessor one: both branches are compiled in
        // both builds, so the version 7 dialogs must keep compiling with VANDREL_MAGIC_V6 too.
        if (kVersion6)
            return L4GNotAvailable();
        CDialogParametresTable dialog(table, CWnd::FromHandle(static_cast<HWND>(parentWindow)));
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogAttribute(void* parentWindow, int table, int attribute)
{
    return L4GRunExport(parentWindow, 2, [&] {
        if (kVersion6)
            return L4GNotAvailable();
        CDialogParametresAttribut dialog(table, attribute, CWnd::FromHandle(static_cast<HWND>(parentWindow)));
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogIndex(void* parentWindow, int, int)
{
    return L4GRunExport(parentWindow, 2, [] { return L4GNotAvailable(); });
}

// Version 6 goes straight to the picture editor. Version 7 opens the options dialog, whose button
// 1016 runs the same RunPictureFlow. Both paths answer 1 for OK and 2 otherwise.
VR_L4G_EXPORT int VRL4GDisplayTypesEtendus(void* parentWindow, int type)
{
    return L4GRunExport(parentWindow, 2, [&] {
        CWnd* parent = CWnd::FromHandle(static_cast<HWND>(parentWindow));
        if (kVersion6)
            return RunPictureFlow(type, parent);
        CDialogOptionsTypeUtilisateur dialog(type, parent);
        return dialog.DoModal() == IDOK ? 1 : 2;
    });
}

VR_L4G_EXPORT int VRL4GDisplayDialogOptions(void* parentWindow, int)
{
    return L4GRunExport(parentWindow, 2, [] { return L4GNotAvailable(); });
}

VR_L4G_EXPORT int VRL4GGenerate(void* parentWindow, char* resultPath, int)
{
    return L4GRunExport(parentWindow, 2, [&] {
        // The framework run receives a factory rather than a generator, because the
        // CMagicGenerator needs a path that is not known yet at this point.
        return L4GRunGenerate(
            resultPath, AfxLoadString(idsDestinationTitle), AfxLoadString(idsAnyFileFilter),
            [](const CString& path) { return std::make_unique<CMagicGenerator>(path); }, kEndGenerationIds);
    });
}

VR_L4G_EXPORT int VRL4GUpdate(void* parentWindow, char*)
{
    return L4GRunExport(parentWindow, 2, [] { return L4GNotAvailable(); });
}

VR_L4G_EXPORT int VRL4GReverse(void* parentWindow)
{
    // The second argument is 0 here, where the other L4GRunExport calls of this module pass 2.
    return L4GRunExport(parentWindow, 0, [&] {
        return L4GRunReverse(AfxLoadString(idsSourceTitle), AfxLoadString(idsAnyFileFilter),
                             [](const CString& path) { return std::make_unique<CMagicReverseReader>(path); });
    });
}

// Magic takes a code as it is.
VR_L4G_EXPORT const char* VRL4GValidateCode(const char* code)
{
    // This entry returns a text, not an int, so it has its own catch instead of going through
    // L4GRunExport. No exception may leave for the calling program; the literal returned on
    // failure stays valid after the call. A null code is read as an empty text by KxText.
    try {
        return L4GReturnCode(KxText(code));
    } catch (...) {
        return "";
    }
}
