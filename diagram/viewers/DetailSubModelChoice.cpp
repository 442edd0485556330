/*
 * Runs the sub-model selection dialog for an object and records the answer.
 * ChooseObjectDetailSubModel reads the detail sub-model now recorded, passes its name to
 * AskSubModel as the preselection and, on OK, writes the choice back through the same host.
 * AskSubModel stores nothing itself: it builds the request and returns the result, so its caller
 * decides what to do with it.
 */
#include "diagram/viewers/DetailSubModelChoice.h"

#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "diagram/PropertiesHost.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "foundation/DetailSubModelHost.h"
#include "platform/vrdll/VRDLL.h"

SubModelSelectionResult AskSubModel(CMessageObject* object, CDiagramState* state, int kindMask, int captionText,
                                    int promptText, BOOL detailButtons, BOOL dataViewEntry, const CString& preselected)
{
    CDetailSubModelHost& workspace = GetDetailSubModelHost();
    SubModelSelectionRequest request;
    request.owner = state ? state->Notifier().GetDiagramWindow() : nullptr;
    // A new object not yet in its model has its names checked by the state's.
    request.ownerDocument = object && object->GetDocument() ? object->GetDocument()
                            : state                         ? state->GetDiagramDocument()
                                                            : nullptr;
    request.object = object;
    request.subModels = workspace.CollectSubModels(kindMask, TRUE);
    if (captionText)
        request.caption = GetDLLText(captionText);
    if (promptText)
        request.prompt = GetDLLText(promptText);
    request.showDetach = detailButtons;
    request.showNew = detailButtons;
    request.hideDataViewEntry = !dataViewEntry;
    request.preselected = preselected;
    CString name;
    WORD code = 0;
    // Only the path goes into the request; the code and name read with it are dropped, since the
    // preselected name is the caller's choice.
    if (object)
        workspace.GetDetailSubModel(object, request.currentPath, code, name);
    // The properties window waits for the dialog.
    CPropertiesHost* properties = GetPropertiesHost();
    // Disabling and enabling must stay paired: a return added between them would leave the
    // properties window disabled.
    if (properties)
        properties->EnablePropertiesWindow(FALSE);
    SubModelSelectionResult chosen = workspace.ChooseSubModel(request);
    if (properties)
        properties->EnablePropertiesWindow(TRUE);
    return chosen;
}

BOOL ChooseObjectDetailSubModel(CMessageObject* object, CDiagramState* state, int kindMask, int captionText,
                                int promptText)
{
    if (!object)
        return FALSE;
    CDetailSubModelHost& workspace = GetDetailSubModelHost();
    CString path, name;
    WORD code = 0;
    workspace.GetDetailSubModel(object, path, code, name);
    const SubModelSelectionResult chosen =
        AskSubModel(object, state, kindMask, captionText, promptText, TRUE, FALSE, name);
    // A cancelled dialog leaves the record, the figures and the modified flag untouched.
    if (!chosen.ok)
        return FALSE;
    // Detached: no path and no code.
    workspace.SetDetailSubModel(object, chosen.path, chosen.code, chosen.code ? chosen.typedName : CString());
    // Comes after the recording so that the refreshed figures find the new choice. Without a state
    // only this refresh is skipped.
    if (state)
        state->RefreshObjectFigures(object);
    object->SetModified(TRUE);
    return TRUE;
}
