// The view's side of the generator plug-ins: the target asked of the user,
// the load failure shown, and the choice asked again until a library loads
// or the user cancels.

#include "diagram/view/MessageView.h"
#include "diagram/PropertiesHost.h"
#include "document/GeneratorPlugin.h"
#include "document/MessageDoc.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

WORD CMessageView::LoadGeneratorPlugin(BOOL ask)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return kGeneratorNone;
    const CWinApp* app = AfxGetApp();
    const CString appName = app ? app->m_pszAppName : CString();
    WORD choice = document->GetGeneratorChoice();
    // A model file may hold any number: one that names no target asks.
    if (choice > kGeneratorNatStar)
        choice = kGeneratorNone;
    for (;;) {
        if (ask || choice == kGeneratorNone) {
            const WORD proposal = choice != kGeneratorNone ? choice : GetSavedGeneratorChoice();
            const int answer = VRKXChoixL4G(appName.GetString(), static_cast<void*>(GetSafeHwnd()), proposal);
            if (answer < kGeneratorProgress || answer > kGeneratorNatStar)
                return kGeneratorNone;
            choice = static_cast<WORD>(answer);
        }
        if (choice != document->GetGeneratorChoice()) {
            document->SetGeneratorChoice(choice);
            // The former target's library and driver go before another loads.
            UnloadGeneratorPlugin(document);
            // The panes' 4GL buttons follow the choice.
            CPropertiesHost* properties = GetPropertiesHost();
            if (properties && properties->IsPropertiesWindowVisible())
                properties->RefreshPropertiesPanes();
        }
        if (document->GetGeneratorModule())
            return choice;

        CString path;
        BOOL loaded = FALSE;
        {
            CWaitCursor wait;
            loaded = LoadGeneratorLibrary(document, choice, path);
        }
        if (loaded)
            return choice;
        AfxMessageBox(path + " : \n" + GetDLLText(kDllGeneratorNotLoaded), MB_OK | MB_ICONEXCLAMATION);
        // Asked again, the remembered choice proposed.
        choice = kGeneratorNone;
        ask = FALSE;
    }
}
