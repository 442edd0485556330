/*
 * Turns mouse input on a diagram view into selection, moving, sizing, bubble help and context
 * menus. A left press settles the gesture in m_mode: a handle, the selection or a rubber band;
 * DrawFeedback and Create then branch on that mode until the release resets it. The press and
 * current points are kept in logical units, while the handlers receive window points, so a point
 * is converted before any hit test. With no drag under way, mouse moves serve the bubble and the
 * handle cursor. Moves and sizings are carried out on release, between undo calls when the view
 * has a document.
 */
#include "diagram/tools/ChooserTool.h"

#include "diagram/Figure.h"
#include "diagram/BubbleHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/ModelAccess.h"
#include "platform/draw/DC.h"
#include "objects/conceptual/PosteTravail.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowSupport.h"

#include <cstdlib>
#include <functional>

IMPLEMENT_DYNAMIC(CChooserTool, CDrawingTool)

namespace {
// The type code of work-station figures: a row of them moves as one.
// The display option that asks for bubble help on every figure.
constexpr int kBubbleOption = 22;
} // namespace

CChooserTool::CChooserTool() : CDrawingTool(kChooser) { m_nCursorId = 126; }

// The last context menu may still be held here; deleting a null pointer does nothing.
CChooserTool::~CChooserTool() { delete m_pMenu; }

void CChooserTool::HideBubble()
{
    // The flag keeps the frame from being called on each mouse move over empty ground.
    if (!m_bBubbleShown)
        return;
    if (CBubbleHost* frame = GetBubbleHost())
        frame->HideBubbleWindow();
    m_bBubbleShown = FALSE;
    m_dwBubbleFigure = 0;
}

void CChooserTool::OnLButtonDown(CMessageView* view, UINT flags, CPoint point)
{
    HideBubble();
    CloseInPlaceItem(view);
    m_mode = kNone;
    m_nKeyFlags = flags;
    view->ClientToLogical(&point);
    m_ptPress = point;
    m_ptCurrent = point;
    m_pHandleFigure = nullptr;
    const BOOL shift = (flags & MK_SHIFT) != 0;
    const BOOL control = (flags & MK_CONTROL) != 0;

    // Handles first, from the primary selection backwards.
    int position = view->GetSelectionCount() - 1;
    // GetPrevSelected steps the position itself, which is why the loop has no step of its own and
    // can simply continue past a null figure or a miss.
    while (position >= 0) {
        CFigure* figure = view->GetPrevSelected(position);
        if (!figure)
            continue;
        const int handle = figure->HitTest(point.x, point.y, TRUE);
        if (handle == 0)
            continue;
        m_mode = kHandle;
        m_nHandle = handle;
        // Without Shift the handle's figure is kept for sizing. With Shift a selected figure
        // leaves the selection, and m_pHandleFigure stays null as the sign for the switch to a
        // move further down.
        if (!view->IsFigureSelected(figure) || !shift)
            m_pHandleFigure = figure;
        else
            view->DeselectFigure(figure);
        break;
    }

    if (m_mode == kNone) {
        CVuePartielle* subModel = view->GetActiveSubModel();
        POINT at = point;
        CFigure* figure = subModel ? subModel->FindFigureAt(&at, FALSE) : nullptr;
        if (figure) {
            m_mode = kMove;
            // A plain press on a figure already selected changes nothing, so that a selection of
            // several can be dragged by any one of them. Shift adds an unselected figure and takes
            // out a selected one.
            if (!view->IsFigureSelected(figure)) {
                view->SelectFigure(figure, shift);
            } else if (shift) {
                view->DeselectFigure(figure);
            } else if (control) {
                // Selected again with add: it becomes the primary selection.
                view->DeselectFigure(figure);
                view->SelectFigure(figure, TRUE);
            }
            ComputeSelectionRect(view);
        } else {
            if (!shift)
                view->DeselectFigure(nullptr);
            m_mode = kRubberBand;
        }
    }
    // Shift on a handle took its figure out: the rest of the selection moves.
    if (m_mode == kHandle && !m_pHandleFigure) {
        m_mode = kMove;
        ComputeSelectionRect(view);
    }
    if (m_mode == kMove)
        SetWindowCursor(view, IDC_SIZEALL);
    // The capture keeps the mouse messages coming when the drag leaves the window. It is not taken
    // from a window that already has it, and OnLButtonUp releases it only if it is the view's.
    if (!CWnd::GetCapture())
        view->SetCapture();
    m_bDragging = TRUE;
}

void CChooserTool::ComputeSelectionRect(CMessageView* view)
{
    // Run at the press, once the selection is settled. ClampedOffset shifts this rectangle as a
    // whole, so it must be computed again whenever a press changes the selection.
    m_rectSelection.SetRectEmpty();
    int position = view->GetFirstSelectedPosition();
    while (position >= 0) {
        CFigure* figure = view->GetNextSelected(position);
        if (!figure)
            continue;
        CRect rect;
        figure->GetDisplayRect(rect);
        // A line drawn backwards can have left beyond right; UnionRect would take such a rectangle
        // for an empty one and ignore it.
        rect.NormalizeRect();
        if (m_rectSelection.IsRectEmpty())
            m_rectSelection = rect;
        else
            m_rectSelection.UnionRect(m_rectSelection, rect);
    }
}

void CChooserTool::OnMouseMove(CMessageView* view, UINT flags, CPoint point)
{
    m_nKeyFlags = flags;
    if (m_bDragging)
        FollowGesture(view, point);
    else
        HoverAt(view, point);
}

void CChooserTool::HoverAt(CMessageView* view, CPoint point)
{
    // Three forms of the point are in use: window units for the client area, logical units for the
    // figures, screen units for the properties window and the bubble.
    CPoint logical = point;
    view->ClientToLogical(&logical);
    CRect client;
    view->GetClientRect(&client);
    BOOL overDiagram = client.PtInRect(point);
    // The properties window may float over the diagram.
    if (CPropertiesHost* properties = GetPropertiesHost(); overDiagram && properties &&
                                                          properties->IsPropertiesWindowVisible()) {
        CRect window;
        CPoint screen = point;
        view->ClientToScreen(&screen);
        if (properties->GetPropertiesWindowRect(&window) && window.PtInRect(screen))
            overDiagram = FALSE;
    }
    CVuePartielle* subModel = view->GetActiveSubModel();
    POINT at = logical;
    CFigure* figure = subModel ? subModel->FindFigureAt(&at, FALSE) : nullptr;
    CBubbleHost* frame = GetBubbleHost();

    BOOL filled = FALSE;
    CString text;
    if (overDiagram && figure && frame && (figure->GetDisplayOption(kBubbleOption, FALSE) || figure->IsDetailShown())) {
        CString scratch;
        text = figure->GetBubbleText(scratch);
        // Either form of help counts: a CAnnotation returns an empty string and leaves its text in
        // the frame's bubble lines.
        filled = !text.IsEmpty() || frame->GetBubbleLineCount() > 0;
    }
    if (filled) {
        const DWORD id = static_cast<DWORD>(figure->GetId());
        const int part = 0; // the figure's own parts are not told apart yet
        BOOL show = FALSE;
        // A bubble already up is shown again only when the figure or part changes, so it does not
        // jump along with each mouse move. A first bubble is held back while the view has the
        // capture.
        if (m_bBubbleShown) {
            if (m_dwBubbleFigure != id || m_nBubblePart != part) {
                m_dwBubbleFigure = id;
                m_nBubblePart = part;
                show = TRUE;
            }
        } else if (CWnd::GetCapture() != view) {
            m_bBubbleShown = TRUE;
            m_dwBubbleFigure = id;
            m_nBubblePart = part;
            show = TRUE;
        }
        if (show) {
            CPoint screen = point;
            view->ClientToScreen(&screen);
            // Half a cursor to the right and below, 16 pixels each way for a cursor of 32, keeps
            // the bubble from opening right under the pointer.
            frame->ShowBubbleAt(screen.x + GetSystemMetrics(SM_CXCURSOR) / 2,
                                screen.y + GetSystemMetrics(SM_CYCURSOR) / 2, text, 0);
        }
    } else {
        HideBubble();
    }

    // Handle cursors appear only with a single figure selected. Off its handles nothing is set
    // here.
    if (view->GetSelectionCount() == 1) {
        CFigure* selected = view->GetFirstSelected();
        if (const int handle = selected ? selected->HitTest(logical.x, logical.y, TRUE) : 0)
            SetWindowCursor(view, selected->GetHandleCursor(handle));
    }
}

CSize CChooserTool::ClampedOffset(CMessageView* view) const
{
    int dx = m_ptCurrent.x - m_ptPress.x;
    int dy = m_ptCurrent.y - m_ptPress.y;
    const CSize area = view->GetDrawingAreaSize();
    // The overshoot is taken back, so the selection stops at the edge. With its left at 20, a drag
    // of -40 would put it at -20, and dx becomes -20; with its right at 480 in an area 500 wide, a
    // drag of 50 becomes 20.
    CRect moved = m_rectSelection;
    moved.OffsetRect(dx, dy);
    if (moved.left < 0)
        dx -= moved.left;
    else if (moved.right > area.cx)
        dx -= moved.right - area.cx;
    if (moved.top < 0)
        dy -= moved.top;
    else if (moved.bottom > area.cy)
        dy -= moved.bottom - area.cy;
    return CSize(dx, dy);
}

void CChooserTool::ForEachMovedFigure(CMessageView* view, const std::function<void(CFigure*)>& act)
{
    // A row of work stations moves with its first station: the others are skipped.
    BOOL stationSeen = FALSE;
    // The feedback and the final move both come through here, so what is outlined during the drag
    // is what moves at the end.
    int position = view->GetFirstSelectedPosition();
    while (position >= 0) {
        CFigure* figure = view->GetNextSelected(position);
        if (!figure)
            continue;
        if (figure->GetTypeCode() == CPosteTravail::kTypeCode) {
            if (stationSeen)
                continue;
            stationSeen = TRUE;
        }
        act(figure);
    }
}

void CChooserTool::DrawFeedback(CDC* dc, CMessageView* view)
{
    // No movement, no feedback: a press that only selects draws no outline. Create makes the same
    // test.
    if (m_ptCurrent == m_ptPress)
        return;
    switch (m_mode) {
    case kRubberBand: CDrawingTool::DrawFeedback(dc, view); break;
    case kMove: {
        // The same limited offset is used by MoveSelection, so the outlines show where the figures
        // will land. Sizing by a handle passes the full, unlimited offset.
        const CSize offset = ClampedOffset(view);
        ForEachMovedFigure(view, [&](CFigure* figure) { figure->DrawDragFeedback(dc, offset.cx, offset.cy); });
        break;
    }
    case kHandle:
        if (m_pHandleFigure)
            m_pHandleFigure->DrawHandleRect(dc, m_nHandle, m_ptPress.x, m_ptPress.y, m_ptCurrent.x - m_ptPress.x,
                                            m_ptCurrent.y - m_ptPress.y);
        break;
    default: break;
    }
}

void CChooserTool::OnLButtonUp(CMessageView* view, UINT flags, CPoint)
{
    // A release without a press of its own is ignored, such as the one that ends a double click.
    if (!m_bDragging)
        return;
    m_nKeyFlags = flags;
    ToggleFeedbackOnView(view);
    if (CWnd::GetCapture() == view)
        CWnd::ReleaseCapture();
    // Create reads the mode, the handle and its figure, so they are reset only afterwards. The
    // release point itself is not used; the gesture ends at m_ptCurrent.
    Create(view);
    m_bDragging = FALSE;
    m_pHandleFigure = nullptr;
    m_nHandle = 0;
    m_mode = kNone;
}

CRect CChooserTool::VisibleRect(CMessageView* view)
{
    CRect client;
    view->GetClientRect(&client);
    CPoint topLeft = client.TopLeft();
    CPoint bottomRight = client.BottomRight();
    view->ClientRectToLogical(&topLeft, &bottomRight);
    return CRect(topLeft, bottomRight);
}

void CChooserTool::Create(CMessageView* view)
{
    // A click in place has done its selecting in OnLButtonDown and needs neither an undo step nor
    // a repaint here.
    if (m_ptCurrent == m_ptPress)
        return;
    switch (m_mode) {
    case kRubberBand: {
        // The flag is set before the selection is made, for a band not wholly in view. A band from
        // x 0 to 300 in a window showing 100 to 400 has only 100 to 300 in common with it and so
        // counts as reaching outside.
        const CRect rect = GetGestureRect();
        CRect inside;
        const CRect visible = VisibleRect(view);
        // Beyond the window the figures not drawn count too.
        if (!inside.IntersectRect(rect, visible) || inside != rect)
            view->SetVisibleSetDirty(TRUE);
        view->SelectFiguresInRect(rect);
        break;
    }
    case kMove: MoveSelection(view); break;
    case kHandle:
        if (m_pHandleFigure) {
            // Without a document the handle still moves, just with no undo step; the same test
            // guards both calls so that they stay paired.
            CMessageDoc* doc = view->GetDocument();
            if (doc)
                modeldoc::BeginUndo(doc, kUndoResize);
            m_pHandleFigure->MoveHandleTo(m_nHandle, m_ptPress.x, m_ptPress.y, m_ptCurrent.x - m_ptPress.x,
                                          m_ptCurrent.y - m_ptPress.y, view);
            if (doc)
                modeldoc::EndUndo(doc, kUndoResize);
        }
        break;
    default: break;
    }
    view->SetVisibleSetDirty(view->IsVisibleSetDirty());
    view->Invalidate();
}

void CChooserTool::MoveSelection(CMessageView* view)
{
    const int rawDx = m_ptCurrent.x - m_ptPress.x;
    const int rawDy = m_ptCurrent.y - m_ptPress.y;
    // The tolerance is checked on the raw offset and before the undo step opens, so a slight shake
    // during a click moves nothing and leaves no step behind. Going beyond it in one direction is
    // enough for a move.
    if (std::abs(rawDx) <= kMoveTolerance && std::abs(rawDy) <= kMoveTolerance)
        return;
    const CSize offset = ClampedOffset(view);
    CRect moved = m_rectSelection;
    moved.OffsetRect(offset.cx, offset.cy);
    CRect inside;
    const CRect visible = VisibleRect(view);
    if (!inside.IntersectRect(moved, visible) || inside != moved)
        view->SetScrolledFlag(TRUE);

    CMessageDoc* doc = view->GetDocument();
    if (doc)
        modeldoc::BeginUndo(doc, kUndoMove);
    // The figure interface moves without a mode: Ctrl (kept in the key flags)
    // changes nothing for the figures this program has.
    ForEachMovedFigure(view, [&](CFigure* figure) {
        // The figure's own rectangle is shifted without normalizing, so a line keeps its
        // direction.
        CRect rect = figure->GetRect();
        rect.OffsetRect(offset.cx, offset.cy);
        figure->MoveTo(rect, view);
    });
    view->Invalidate();
    if (doc)
        modeldoc::EndUndo(doc, kUndoMove);
}

void CChooserTool::OnLButtonDblClk(CMessageView* view, UINT, CPoint point)
{
    // The first click of the pair has already gone through OnLButtonDown, so the figure under the
    // mouse is selected by now.
    if (view->GetSelectionCount() != 1)
        return;
    if (CFigure* figure = view->GetFirstSelected()) {
        view->ClientToLogical(&point);
        figure->EditProperties(view, &point);
    }
}

BOOL CChooserTool::OnRButtonDown(CMessageView* view, UINT, CPoint point)
{
    HideBubble();
    CPoint screen = point;
    view->ClientToScreen(&screen);
    CPoint logical = point;
    view->ClientToLogical(&logical);
    CVuePartielle* subModel = view->GetActiveSubModel();
    POINT at = logical;
    CFigure* figure = subModel ? subModel->FindFigureAt(&at, FALSE) : nullptr;
    if (!figure)
        return FALSE;
    const UINT menuId = figure->GetContextMenuId();
    if (menuId == 0)
        return FALSE;
    // A figure that is already selected leaves the selection as it is, so the menu can be opened
    // over several figures.
    if (!view->IsFigureSelected(figure))
        view->SelectFigure(figure, FALSE);

    // The menu is loaded afresh each time, so the entries appended below for a link do not pile up
    // or show for other figures.
    delete m_pMenu;
    m_pMenu = new CMenu;
    if (!m_pMenu->LoadMenu(menuId)) {
        delete m_pMenu;
        m_pMenu = nullptr;
        m_bMenuShown = FALSE;
        return FALSE;
    }
    // The popup belongs to m_pMenu and goes with it; it must not be deleted by itself.
    CMenu* popup = m_pMenu->GetSubMenu(0);
    if (!popup) {
        m_bMenuShown = FALSE;
        return FALSE;
    }
    if (figure->IsLinkViewer()) {
        popup->AppendMenu(MF_SEPARATOR);
        popup->AppendMenu(MF_STRING, kSelectSourceEnd, figure->GetSourceEndLabel());
        popup->AppendMenu(MF_STRING, kSelectTargetEnd, figure->GetTargetEndLabel());
    }
    m_bMenuShown = TRUE;
    CWnd* owner = view->GetParentFrame();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : static_cast<CWnd*>(view));
    return FALSE;
}

void CChooserTool::OnRButtonUp(CMessageView*, UINT, CPoint)
{
    // The menu outlives TrackPopupMenu and is deleted here, at the next right press on a figure
    // with a menu, or with the tool, whichever comes first.
    if (m_bMenuShown) {
        delete m_pMenu;
        m_pMenu = nullptr;
    }
    m_bMenuShown = FALSE;
}

void CChooserTool::SetToolCursor(CMessageView* view)
{
    SetWindowCursor(view, m_mode == kMove ? static_cast<int>(IDC_SIZEALL) : static_cast<int>(IDC_ARROW));
}
