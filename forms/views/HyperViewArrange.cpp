// The design view's layout commands: the grid and its settings, the tab
// order and the objects box, alignment, equal spacing, same size, centring
// in the form, z-order, zoom and the snap-points display. Each command is
// enabled only in design mode and under its own condition; the handlers
// assume that condition.

#include "forms/views/HyperView.h"

#include "forms/dialogs/GridSettingsDlg.h"
#include "forms/dialogs/ObjectSheetDlg.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperFrame.h"

#include "platform/core/CommandIds.h"
#include "platform/core/CmdTarget.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Frame.h"
#include "platform/core/WinDefs.h"

#include <algorithm>
#include <vector>

namespace {

// The key that commits a tab-order step.
constexpr UINT kSpaceKey = 0x20;

// Gives null for an object of another class as well as for null, so callers test the result before
// using it.
CHyperOb* AsOb(CObject* object) { return DYNAMIC_DOWNCAST(CHyperOb, object); }

struct AlignCommand {
    UINT command;
    int kind;
};
// The centring commands pair the same way here as in OnCentreInForm: horizontally goes with
// kAlignMiddles, vertically with kAlignCentres. A command missing from this table makes OnAlign do
// nothing.
constexpr AlignCommand kAlignCommands[] = {
    {kCmdAlignLeft, CHyperView::kAlignLeft},         {kCmdAlignRight, CHyperView::kAlignRight},
    {kCmdAlignTop, CHyperView::kAlignTop},           {kCmdAlignBottom, CHyperView::kAlignBottom},
    {kCmdCentreHorizontally, CHyperView::kAlignMiddles}, {kCmdCentreVertically, CHyperView::kAlignCentres},
    {kCmdSameSize, CHyperView::kSameSize},           {kCmdSameHeight, CHyperView::kSameHeight},
    {kCmdSameWidth, CHyperView::kSameWidth},
};

} // namespace

void CHyperView::MarkDocumentModified()
{
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(TRUE);
}

void CHyperView::OnUpdateDesignMode(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode()); }

// --- grid ---

void CHyperView::OnGridToggle()
{
    // Showing and snapping are switched together, following the shown state alone: with the grid
    // hidden but snapping on, the command turns both on. The other flag bits are kept.
    const BOOL shown = !IsGridShown();
    DWORD flags = GetGridFlags() & ~(kGridShown | kGridSnap);
    if (shown)
        flags |= kGridShown | kGridSnap;
    SetGridFlags(flags);
    if (GetSafeHwnd()) {
        // Repainted at once, background included.
        Invalidate(TRUE);
        UpdateWindow();
    }
    OnUpdate(nullptr, 0, nullptr);
    MarkDocumentModified();
}

void CHyperView::OnUpdateGridToggle(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode());
    cmdUI->SetCheck(IsGridShown() ? 1 : 0);
}

void CHyperView::OnGridSettings()
{
    // The dialog writes its values back only when it closes with OK.
    DWORD flags = GetGridFlags();
    // Both steps travel in one value, the first in the low 16 bits and the second in the high 16
    // bits: 0x000A0008 is unpacked below as 8 and 10.
    DWORD steps = GetGridSteps();
    RECT margins;
    GetPrintMargins(&margins);
    CGridSettingsDlg dialog(&flags, &steps, &margins, this);
    if (dialog.DoModal() != IDOK)
        return;
    SetGridFlags(flags);
    SetGridSteps(static_cast<int>(steps & 0xFFFF), static_cast<int>((steps >> 16) & 0xFFFF));
    SetPrintMargins(margins);
    ApplyGridSettings();
}

// Brings the form into line with settings already stored, so the setters must run first. The
// extent is set before the objects are fitted into the form.
void CHyperView::ApplyGridSettings()
{
    if (HasScrollBars()) {
        const CSize size = FormScrollSize();
        SetFormExtent(size.cx, size.cy);
    }
    KeepObjectsInForm(&GetObjects());
    OnUpdate(nullptr, 0, nullptr);
    MarkDocumentModified();
}

// --- tab order and the objects box ---

void CHyperView::OnSetTabOrder()
{
    // The same command starts the mode and, once it is on, commits a step in it.
    if (IsTabOrderMode())
        StepTabOrder(FALSE, kSpaceKey);
    else
        StepTabOrder(TRUE, VK_TAB);
}

void CHyperView::OnUpdateSetTabOrder(CCmdUI* cmdUI)
{
    // Each test runs only while the earlier ones hold. A frame that is not a CHyperFrame has no
    // palette to ask and passes. The primary object needs a class flag because the numbering in
    // DrawTabOrderMarks stops at the first object without one.
    BOOL enable = IsDesignMode() && !HasSelection();
    if (enable) {
        CHyperFrame* frame = DYNAMIC_DOWNCAST(CHyperFrame, GetHyperFrame());
        enable = !frame || frame->GetCurrentPaletteCommand() == kCmdToolSelect;
    }
    if (enable) {
        CHyperOb* primary = GetPrimaryObject();
        enable = primary && primary->m_nClassFlag != 0;
    }
    cmdUI->Enable(enable);
}

void CHyperView::OnObjectSheet()
{
    // The flag blocks a second box while the first is running, and also supplies the menu's check
    // mark.
    if (m_bObjectsDlgOpen)
        return;
    m_bObjectsDlgOpen = TRUE;
    // The box records its "Tab Order" step on OK and undoes itself on Cancel.
    const BOOL pinned = IsPropertyBoxPinned();
    // The property box is pinned only for the duration of the call; one that was pinned beforehand
    // stays pinned afterwards.
    if (!pinned)
        SetPropertyBoxPinned(TRUE);
    RunObjectSheet(this, this);
    RestoreSelection();
    if (!pinned)
        SetPropertyBoxPinned(FALSE);
    m_bObjectsDlgOpen = FALSE;
}

void CHyperView::OnUpdateObjectSheet(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode());
    cmdUI->SetCheck(m_bObjectsDlgOpen ? 1 : 0);
}

// --- alignment, centring, spacing ---

void CHyperView::OnAlign(UINT command)
{
    for (const AlignCommand& entry : kAlignCommands)
        if (entry.command == command) {
            AlignSelection(entry.kind, nullptr);
            return;
        }
}

// A lone selected object is held as the primary with m_selection empty, so these commands stay
// disabled for it, while those using OnUpdatePrimaryCommand are enabled.
void CHyperView::OnUpdateAlign(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode() && HasSelection()); }

void CHyperView::OnCentreInForm(UINT command)
{
    CenterInForm(command == kCmdCentreInMockupHorizontally ? kAlignMiddles : kAlignCentres);
}

void CHyperView::OnUpdatePrimaryCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode() && GetPrimaryObject() != nullptr);
}

void CHyperView::OnSpace(UINT command) { SpaceSelection(command == kCmdSpaceHorizontally); }

void CHyperView::OnUpdateSpace(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode() && m_selection.GetSize() > 2); }

// Spreads the selection evenly along one axis while the first object stays where it is. Returns
// FALSE, with nothing moved and no undo step, for fewer than two objects or a selection with a
// group.
BOOL CHyperView::SpaceSelection(BOOL across)
{
    if (m_selection.GetSize() < 2 || SelectionHasGroup())
        return FALSE;
    std::vector<CHyperOb*> sorted;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (CHyperOb* object = AsOb(m_selection.GetAt(i)))
            sorted.push_back(object);
    // Counted again because entries that are not CHyperOb were skipped; this also keeps the
    // divisor of the gap at one or more.
    if (sorted.size() < 2)
        return FALSE;
    // An object goes after those whose leading edge is equal or smaller.
    std::stable_sort(sorted.begin(), sorted.end(), [across](CHyperOb* a, CHyperOb* b) {
        const CRect ra = a->GetDrawRect(), rb = b->GetDrawRect();
        return across ? ra.left < rb.left : ra.top < rb.top;
    });
    CRect span = sorted.front()->GetDrawRect();
    long long sum = 0;
    for (CHyperOb* object : sorted) {
        const CRect r = object->GetDrawRect();
        // The union is needed because the last object in sorted order need not reach furthest: a
        // wide one that starts earlier may end beyond it.
        span.UnionRect(span, r);
        sum += across ? r.Width() : r.Height();
    }
    // The undo state is built before the first SetPosition, while every object still stands in its
    // old place.
    PushUndo(new CHyperUndoState(this, kActionSpacing), FALSE);
    // Three objects 20 wide over an extent of 101 get a gap of (101 - 60) / 2 = 20, and the last
    // ends one unit short. Over an extent of 50 the gap is -5, so neighbours overlap by 5.
    const long long extent = across ? span.Width() : span.Height();
    // The units left over are not distributed.
    const LONG gap = static_cast<LONG>((extent - sum) / static_cast<long long>(sorted.size() - 1));
    LONG edge = across ? sorted.front()->GetDrawRect().right : sorted.front()->GetDrawRect().bottom;
    CObArray moved;
    // The first object does not move but is refreshed along with the others.
    moved.Add(sorted.front());
    for (size_t i = 1; i < sorted.size(); ++i) {
        CRect r = sorted[i]->GetDrawRect();
        if (across)
            r.OffsetRect(edge + gap - r.left, 0);
        else
            r.OffsetRect(0, edge + gap - r.top);
        sorted[i]->SetPosition(&r);
        // The next object is placed from the new far edge of this one, not from its old position.
        edge = across ? r.right : r.bottom;
        moved.Add(sorted[i]);
    }
    if (CHyperOb* primary = GetPrimaryObject())
        primary->OnUpdate(TRUE, 0);
    RefreshObjects(&moved, 1);
    UpdateGroupRects();
    return TRUE;
}

// --- z-order ---

void CHyperView::OnZOrder(UINT command)
{
    // Any command other than these two is taken as a single step, so only z-order commands may be
    // routed here.
    if (command == kCmdBringToFront || command == kCmdSendToBack)
        BringToFrontOrBack(command);
    else
        MoveZOrderStep(command);
}

// --- zoom ---

void CHyperView::OnZoomIn() { SetZoom(NextZoom(m_nZoom), 0); }

void CHyperView::OnZoomOut() { SetZoom(PrevZoom(m_nZoom), 0); }

void CHyperView::OnZoomNormal() { SetZoom(100, 0); }

void CHyperView::OnUpdateZoomIn(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode() && m_nZoom < GetMaxZoom()); }

void CHyperView::OnUpdateZoomOut(CCmdUI* cmdUI) { cmdUI->Enable(IsDesignMode() && GetMinZoom() < m_nZoom); }

void CHyperView::OnUpdateZoomNormal(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode() && HasScrollBars() && m_nZoom != 100);
}

// The zoom percentage arrives in lParam, where 100 is normal size.
LRESULT CHyperView::OnSetZoomMessage(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    SetZoom(static_cast<int>(lParam), 0);
    return 0;
}

// --- snap points ---

void CHyperView::OnSnapPoints()
{
    // The flag changes before the objects are invalidated, so that their repainting finds the new
    // state. Only the objects collected here are invalidated, not the whole view.
    m_bSnapPoints = !m_bSnapPoints;
    CObArray withPoints;
    GetContent()->CollectConnectableObjects(&withPoints);
    for (INT_PTR i = 0; i < withPoints.GetSize(); ++i)
        if (CHyperOb* object = AsOb(withPoints.GetAt(i)))
            object->InvalidateSelection(nullptr);
}

void CHyperView::OnUpdateSnapPoints(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsDesignMode());
    cmdUI->SetCheck(m_bSnapPoints ? 1 : 0);
}
