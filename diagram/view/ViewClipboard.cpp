// The diagram view: clipboard and editing commands (copy, cut, paste,
// delete, undo, redo, duplicate, definition) and picture insertion.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/tools/DrawingTool.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/ProjectMembership.h"
#include "document/TypeRegistryHost.h"
#include "foundation/MessageObject.h"
#include "document/DictionaryHost.h"
#include "diagram/DiagramDialogHost.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"

#include <algorithm>
#include <vector>

namespace {
// Names the undo block that DeleteSelection opens with BeginUndo; the matching EndUndo must be
// given the same value.
constexpr WORD kUndoDelete = 3645;
// Passed to DeleteObject for both whole objects and single figures.
constexpr SHORT kDeleteMode = 99;

// Chosen once for the whole selection. Delete takes objects out of the model, Remove only out of
// the sub-model, and Cancel ends the command before anything is touched.
enum class DeletionMode { Cancel, Delete, Remove };
// The answer for one figure. ConfirmDeletion never returns None: DeleteSelection uses it to say
// that no "apply to all" answer has been given yet.
enum class DeletionAnswer { None, DeleteObject, DeleteFigure, Ignore, Cancel };

// Dialog 5070: whether the selected objects leave the model or the sub-model.
DeletionMode AskDeletionMode(CMessageView* view)
{
    CDiagramDialogHost* host = GetDiagramDialogHost();
    // Without a dialog host nothing can be asked, so the milder mode is taken and no object is
    // deleted from the model outright.
    if (!host)
        return DeletionMode::Remove;
    // The dialog starts on 1, which means Remove; only 0 selects Delete.
    LONG choice = 1;
    if (host->AskDeleteObjects(view, choice) != IDOK)
        return DeletionMode::Cancel;
    return choice == 0 ? DeletionMode::Delete : DeletionMode::Remove;
}

// Dialogs 26051 (delete mode) and 25819 (remove mode) about one object.
DeletionAnswer ConfirmDeletion(CMessageView* view, DeletionMode mode, CMessageObject* object, BOOL several,
                               BOOL& applyToAll)
{
    // Cleared first so that the caller reads a defined value even when no dialog can be shown.
    applyToAll = FALSE;
    CDiagramDialogHost* host = GetDiagramDialogHost();
    // With no host the answer is Cancel, which stops the deletion loop. In Remove mode, figures of
    // objects shown several times can still go, but an object's last figure is not removed
    // unasked.
    if (!host)
        return DeletionAnswer::Cancel;
    const UINT kind = mode == DeletionMode::Delete ? CDiagramDialogHost::kConfirmDelete : CDiagramDialogHost::kConfirmRemove;
    // "Ignorer" means nothing when the object is the only one.
    switch (host->ConfirmDeletion(view, kind, object, !several, applyToAll)) {
    case CDiagramDialogHost::kDeleteObject: return DeletionAnswer::DeleteObject;
    case CDiagramDialogHost::kRemoveFigure: return DeletionAnswer::DeleteFigure;
    case CDiagramDialogHost::kIgnoreObject: return DeletionAnswer::Ignore;
    default: return DeletionAnswer::Cancel;
    }
}
} // namespace

// --- Copy, cut, paste ---------------------------------------------------------------------

void CMessageView::Copy()
{
    CMessageDoc* document = GetDocument();
    CVuePartielle* subModel = GetActiveSubModel();
    if (document && subModel)
        document->CopyToClipboard(subModel, nullptr, 3);
}

void CMessageView::OnEditCopy(UINT) { Copy(); }

// Copying comes first because the deletion empties the selection. If the user then cancels the
// deletion dialog, the copy has still been made.
void CMessageView::OnEditCut(UINT)
{
    if (GetSelectionCount() == 0)
        return;
    CWaitCursor wait;
    Copy();
    DeleteSelection();
    m_bBusy = FALSE;
}

void CMessageView::OnUpdateCopy(CCmdUI* cmdUI)
{
    BOOL enable = FALSE;
    // GetNextSelected moves the position on, so the loop has no step of its own. One suitable
    // figure is enough: Copy stays disabled only if nothing is selected or every selected figure
    // is a link viewer with a model object.
    for (int position = GetFirstSelectedPosition(); position >= 0 && !enable;)
        if (CFigure* figure = GetNextSelected(position))
            enable = !figure->GetModelObject() || !figure->IsLinkViewer();
    cmdUI->Enable(enable);
}

void CMessageView::Paste() { PasteClipboard(nullptr); }

BOOL CMessageView::PasteClipboardAt(POINT point) { return PasteClipboard(&point); }

// Shared by the Paste command, PasteClipboardAt and OnDrop. A null point means an ordinary paste;
// OnDrop passes its point in logical coordinates. When a transfer file is given it is the only
// source, and the clipboard is not looked at.
BOOL CMessageView::PasteClipboard(const POINT* at, CFile* transfer)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return FALSE;
    // Cleared again at the end on success and failure alike, since the catch below lets no paste
    // exception leave the method.
    m_bBusy = TRUE;
    CWaitCursor wait;
    BOOL pasted = FALSE;
    // A paste at a point (a drop) lands at once, without the paste tool.
    const BOOL withTool = m_bPasteWithTool;
    if (at)
        m_bPasteWithTool = FALSE;
    try {
        SelectFigure(nullptr, FALSE);
        // Only the program's own format pastes: it makes no embedded objects from other data.
        if (transfer)
            pasted = document->PasteFromFile(*transfer, GetActiveSubModel(), at);
        else if (IsClipboardFormatAvailable(CMessageDoc::GetClipboardFormat()))
            pasted = document->PasteFromClipboard(GetActiveSubModel(), at);
    } catch (...) {
        // The document may have been changed in part before the exception, so it is marked
        // modified and its views and the properties window are refreshed. The exception is not
        // passed on: the caller sees FALSE, because the assignment to pasted never completed.
        document->SetModifiedFlag(TRUE);
        document->UpdateAllViews(nullptr, 0);
        UpdatePropertiesWindow();
    }
    // Puts back the setting that a paste at a point switched off, so the next ordinary paste
    // behaves as before.
    m_bPasteWithTool = withTool;
    m_bBusy = FALSE;
    return pasted;
}

void CMessageView::OnEditPaste(UINT) { Paste(); }

void CMessageView::OnUpdatePaste(CCmdUI* cmdUI)
{
    // OLE items cannot be made from other data here: only the program's own format pastes.
    cmdUI->Enable(IsClipboardFormatAvailable(CMessageDoc::GetClipboardFormat()));
}

// --- Delete -----------------------------------------------------------------------------------

void CMessageView::DeleteSelection()
{
    CMessageDoc* document = GetDocument();
    CVuePartielle* subModel = GetActiveSubModel();
    if (!document || !subModel || GetSelectionCount() == 0)
        return;
    // One selected figure with a model object is enough to need the question. Purely graphical
    // figures skip it and are deleted as figures, in Remove mode.
    BOOL withObjects = FALSE;
    for (int position = GetFirstSelectedPosition(); position >= 0 && !withObjects;)
        if (CFigure* figure = GetNextSelected(position))
            withObjects = figure->GetModelObject() != nullptr;
    DeletionMode mode = DeletionMode::Remove;
    if (withObjects) {
        mode = AskDeletionMode(this);
        if (mode == DeletionMode::Cancel)
            return;
    }
    // From here on there is no early return, so the busy flag is cleared and the undo block closed
    // at the end, whatever the user answers.
    m_bBusy = TRUE;
    CWaitCursor wait;
    OnUpdate(nullptr, 2, nullptr);
    // Starts the list of figure ids empty, so that the refresh after the loop covers only what
    // these deletions have queued.
    m_pendingRefresh.RemoveAll();
    document->BeginUndo(kUndoDelete);
    DeletionAnswer sameForAll = DeletionAnswer::None;
    // Figures left alone ("Ignorer") stay selected; the loop goes past them.
    std::vector<CFigure*> ignored;
    // Each pass searches the selection again from its start, because deleting one object can take
    // several selected figures with it and would leave a kept position out of date. The loop ends
    // when every figure still selected is in the ignored list, or on Cancel.
    for (;;) {
        CFigure* figure = nullptr;
        for (int position = GetFirstSelectedPosition(); position >= 0 && !figure;) {
            CFigure* candidate = GetNextSelected(position);
            if (std::find(ignored.begin(), ignored.end(), candidate) == ignored.end())
                figure = candidate;
        }
        if (!figure)
            break;
        CMessageObject* object = figure->GetModelObject();
        // Read anew on each pass, as earlier deletions change it. If both figures of an object are
        // selected in Remove mode, the first goes without a question and the second, now the only
        // one, is asked about.
        const int figures = object ? object->GetViewerIds().GetSize() : 0;
        DeletionAnswer answer = DeletionAnswer::DeleteFigure;
        if (object) {
            // Delete mode asks when the object has other figures that would vanish too; Remove
            // mode asks when this is its last figure. An object with 3 figures is therefore asked
            // about in Delete mode, while in Remove mode only the selected figure goes.
            const BOOL ask = mode == DeletionMode::Delete ? figures > 1 : figures == 1;
            // With no other figure to lose, the object is deleted without a second question.
            if (mode == DeletionMode::Delete && !ask)
                answer = DeletionAnswer::DeleteObject;
            if (ask) {
                if (sameForAll != DeletionAnswer::None) {
                    answer = sameForAll;
                } else {
                    BOOL applyToAll = FALSE;
                    // Ignored figures stay in the selection count and must be subtracted: with 3
                    // selected and 2 ignored, 1 is left, so several is FALSE.
                    const BOOL several = GetSelectionCount() - static_cast<int>(ignored.size()) > 1;
                    answer = ConfirmDeletion(this, mode, object, several, applyToAll);
                    if (applyToAll)
                        sameForAll = answer;
                }
            }
        }
        // Cancel stops the loop, not the method. Figures deleted in earlier passes stay deleted,
        // and the refresh and EndUndo below still run, so one undo covers them.
        if (answer == DeletionAnswer::Cancel)
            break;
        if (answer == DeletionAnswer::Ignore) {
            ignored.push_back(figure);
            continue;
        }
        // The id is taken before the deletion because the figure pointer may be invalid
        // afterwards; the document is then asked by id whether the figure still exists.
        const LONG figureId = figure->GetId();
        document->DeleteObject(answer == DeletionAnswer::DeleteObject ? static_cast<CVRObject*>(object)
                                                                       : static_cast<CVRObject*>(figure),
                               kDeleteMode);
        // A figure the document could not delete must not hold the loop (a deleted one is gone).
        if (CFigure* left = document->FindFigureById(figureId); left && IsFigureSelected(left))
            subModel->RemoveFromSelection(left);
    }
    // The list holds ids, so a figure deleted after it was queued is simply not found and is
    // skipped. This runs before EndUndo, so any change it makes belongs to the same undo block.
    for (int i = 0; i < m_pendingRefresh.GetSize(); ++i)
        if (CFigure* figure = document->FindFigureById(static_cast<LONG>(m_pendingRefresh.GetAt(i))))
            RefreshObjectFigures(figure);
    document->EndUndo(kUndoDelete);
    m_pendingRefresh.RemoveAll();
    SelectFigure(nullptr, FALSE);
    m_bBusy = FALSE;
}

void CMessageView::OnEditDelete(UINT) { DeleteSelection(); }

void CMessageView::OnUpdateSelection(CCmdUI* cmdUI) { cmdUI->Enable(GetSelectionCount() > 0); }
void CMessageView::OnUpdateFigures(CCmdUI* cmdUI) { cmdUI->Enable(GetFigureCount() != 0); }

// --- Undo and redo ----------------------------------------------------------------------------

void CMessageView::OnEditUndo(UINT)
{
    CMessageDoc* document = GetDocument();
    // The command does nothing when there is no block to undo.
    if (!document || !document->GetUndoBlock())
        return;
    // The selection is dropped before the document changes, since undoing can take away figures
    // that are selected.
    SelectFigure(nullptr, FALSE);
    document->Undo();
}

void CMessageView::OnEditRedo(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document || !document->GetRedoBlock())
        return;
    SelectFigure(nullptr, FALSE);
    document->Redo();
}

void CMessageView::OnUpdateUndo(CCmdUI* cmdUI)
{
    const CMessageDoc* document = GetDocument();
    cmdUI->Enable(document && document->GetUndoBlock());
    if (document) {
        CString text;
        document->GetUndoMenuText(text);
        // An empty text leaves the menu item's present wording alone.
        if (!text.IsEmpty())
            cmdUI->SetText(text);
    }
}

void CMessageView::OnUpdateRedo(CCmdUI* cmdUI)
{
    const CMessageDoc* document = GetDocument();
    cmdUI->Enable(document && document->GetRedoBlock());
    if (document) {
        CString text;
        document->GetRedoMenuText(text);
        if (!text.IsEmpty())
            cmdUI->SetText(text);
    }
}

// --- OLE items: the program keeps their bytes but makes none -----------------------------------

void CMessageView::OnInsertObject(UINT) {}
void CMessageView::OnCloseInPlace(UINT)
{
    // No item is ever active in place; the capture is released all the same.
    if (m_hWnd && GetCapture() == this)
        ReleaseCapture();
}

namespace {
// One switch for the whole program run, shared by all message views and not kept per document.
BOOL g_showOleObjects = TRUE;
}

void CMessageView::OnShowOleObjects(UINT)
{
    g_showOleObjects = !g_showOleObjects;
    if (CMessageDoc* document = GetDocument())
        document->UpdateAllViews(nullptr, 4);
}

void CMessageView::OnUpdateShowOleObjects(CCmdUI* cmdUI) { cmdUI->SetCheck(g_showOleObjects ? 1 : 0); }
void CMessageView::OnUpdateDisabled(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }

// --- Duplicate and definition ---------------------------------------------------------------------

void CMessageView::OnDuplicate(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document || GetSelectionCount() == 0)
        return;
    // The block makes the whole duplication a single undo step, however many figures are selected.
    document->BeginUndo(kUndoDuplicate);
    DuplicateSelection(GetActiveSubModel());
    document->EndUndo(kUndoDuplicate);
}

// Opens the figure's own editor only when its object provides no property page, tested by asking
// for page 0. In every other case, including an empty selection, the main window is sent the
// command that shows the properties.
void CMessageView::OnDefinition(UINT)
{
    CFigure* figure = GetFirstSelected();
    CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    if (figure && object && figure->IsModelObject() && object->CreatePropertyPage(0, FALSE, nullptr, nullptr, nullptr, nullptr) == 0) {
        figure->EditProperties(this);
        return;
    }
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kCmdShowProperties, 0);
}

// --- Drops of workspace tree items --------------------------------------------------------------

namespace {
// The two kinds of tree item that can be dropped; GetObjectDropEffect refuses any other. The
// difference matters only when the active sub-model has no entry in the document header.
constexpr int kItemObjectInModel = 110;
constexpr int kItemObjectInSubModel = 111;

// Properties, attributes, keys, indexes, external views and data groups only
// come with the object they belong to.
bool IsNeverDropped(WORD typeCode)
{
    switch (typeCode) {
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 34:
    case 35: return true;
    default: return false;
    }
}

// Windows returns the same format number whenever the same name is registered, so this can be
// called on every drag event.
CLIPFORMAT TreeItemFormat() { return static_cast<CLIPFORMAT>(RegisterClipboardFormat(AfxLoadString(kIdsTreeItemFormat))); }

// Whether the document's kind may hold objects of the type.
bool KindAccepts(const CMessageDoc* document, WORD typeCode)
{
    // A missing registry host, document or model type counts as not accepted, so the drop is
    // refused.
    CTypeRegistryHost* app = GetTypeRegistryHost();
    const CModeleType* type = app && document ? app->GetModeleType(document->GetModelKind()) : nullptr;
    return type && type->HasObjetType(typeCode);
}
} // namespace

DROPEFFECT CMessageView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    // OnDrop receives no key state, so the last one seen during the drag is kept here and in
    // GetObjectDropEffect.
    m_dwDragKeyState = keyState;
    m_bDragRightButton = (keyState & MK_RBUTTON) != 0;
    return CDropHandler::OnDragEnter(data, keyState, point);
}

DROPEFFECT CMessageView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    // Data that is not a tree item is left to the base class.
    if (!data || !data->IsDataAvailable(TreeItemFormat()))
        return CDropHandler::OnDragOver(data, keyState, point);
    // The dictionary's own drag: the entry's object and its model file.
    int kind = 0;
    WORD typeCode = 0;
    CString name, path;
    if (!GetDictionaryHost().GetDraggedDictionaryEntry(kind, typeCode, name, path))
        return DROPEFFECT_NONE;
    return GetObjectDropEffect(kind, typeCode, name, path, keyState);
}

// Decides what a drop would do and encodes the mouse button in the result: MOVE for the right
// button, COPY for the left. OnDrop branches on that value, so the two methods must keep the same
// meaning.
DROPEFFECT CMessageView::GetObjectDropEffect(int itemKind, WORD typeCode, const CString& name,
                                             const CString& modelPath, DWORD keyState)
{
    if (itemKind != kItemObjectInModel && itemKind != kItemObjectInSubModel)
        return DROPEFFECT_NONE;
    m_dwDragKeyState = keyState;
    CMessageDoc* document = GetDocument();
    if (!document || IsNeverDropped(typeCode) || !KindAccepts(document, typeCode))
        return DROPEFFECT_NONE;
    const BOOL rightButton = (keyState & MK_RBUTTON) != 0;
    // The model's path, its title before it has one.
    const CDocumentHeader* header = document->GetHeader();
    const CString ownPath = header ? header->GetPathName() : document->GetPathName();
    // Paths are compared without regard to case. A different path means the object comes from
    // another model, and none of the checks in this block apply.
    if (modelPath.CompareNoCase(ownPath) == 0) {
        // Within its own model an object is only shown in one more sub-model.
        if (keyState & MK_CONTROL)
            return DROPEFFECT_NONE;
        const CVuePartielle* subModel = GetActiveSubModel();
        const CProjectObject* registration = header ? header->FindRegistrationByName(typeCode, name) : nullptr;
        // The sub-model is looked up in the header by name. If it has no entry there, only an item
        // of kind 110 may still be dropped.
        const CProjectVue* entry = header && subModel ? header->FindProjectVueByName(subModel->GetName()) : nullptr;
        if (!entry && itemKind != kItemObjectInModel)
            return DROPEFFECT_NONE;
        // A left-button drag is refused if the active sub-model already shows the object. A
        // right-button drag passes, because it creates a separate copy.
        if (!rightButton && registration && subModel &&
            registration->IsInSubModel(static_cast<WORD>(subModel->GetCode())))
            return DROPEFFECT_NONE;
    }
    if (rightButton)
        return DROPEFFECT_MOVE;
    return DROPEFFECT_COPY;
}

BOOL CMessageView::OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    if (!data || !data->IsDataAvailable(TreeItemFormat()))
        return FALSE;
    // Converts the point in place; both branches below hand on the logical position.
    ClientToLogical(&point);
    m_bDragRightButton = dropEffect == DROPEFFECT_MOVE;
    CDictionaryHost& host = GetDictionaryHost();
    CMessageDoc* document = GetDocument();
    CVuePartielle* subModel = GetActiveSubModel();
    if (!document || !subModel)
        return FALSE;
    // This path does not go through PasteClipboard, so it marks the document as modified and
    // repaints by itself.
    if (dropEffect == DROPEFFECT_MOVE) {
        // A copy of the object with a figure of its own, in one undo block.
        if (!host.PlaceDraggedDictionaryEntry(subModel, point))
            return FALSE;
        document->SetModifiedFlag(TRUE);
        Invalidate();
        return TRUE;
    }
    if (dropEffect != DROPEFFECT_COPY)
        return FALSE;
    // The copy goes through a private transfer: the user's clipboard stays.
    CMemFile transfer;
    if (!host.CopyDraggedDictionaryEntry(transfer))
        return FALSE;
    // Writing left the file position at the end; without the rewind the paste would find nothing
    // to read.
    transfer.SeekToBegin();
    // Ctrl at the last drag-over makes the pasted copy subscribe.
    document->SetForcedSubscription((m_dwDragKeyState & MK_CONTROL) != 0);
    // PasteClipboard catches paste exceptions itself, so the forced subscription is switched off
    // again even when the paste fails and cannot affect later ones.
    const BOOL pasted = PasteClipboard(&point, &transfer);
    document->SetForcedSubscription(FALSE);
    return pasted;
}
