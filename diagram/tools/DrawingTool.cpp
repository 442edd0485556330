/*
 * Runs the press, drag and release gesture that drawing tools share, and keeps the list of tool
 * instances. A press captures the mouse and stores the start in logical units; moves update the
 * current point and scroll when the mouse leaves the window; the release calls Create, or goes
 * back to the selection tool after a plain click. The feedback is drawn by inversion, so calls to
 * ToggleFeedbackOnView must stay paired: the points may change just between an erasing call and
 * the next drawing one. The list finds tools by id and compares them by pointer.
 */
#include "diagram/tools/DrawingTool.h"

#include "diagram/tools/ChooserTool.h"
#include "diagram/tools/LinkTool.h"
#include "diagram/tools/ObjectTools.h"
#include "diagram/tools/PlainTools.h"
#include "diagram/view/MessageView.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CDrawingTool, CObject)
IMPLEMENT_DYNCREATE(CListDrawingTools, CObject)

CDrawingTool::CDrawingTool(int toolId) : m_nToolId(toolId) {}

void CDrawingTool::OnLButtonDblClk(CMessageView* view, UINT, CPoint) { view->SetTool(kChooser); }

BOOL CDrawingTool::OnRButtonDown(CMessageView* view, UINT, CPoint)
{
    view->SetTool(kChooser);
    return TRUE;
}

void CDrawingTool::OnLButtonDown(CMessageView* view, UINT, CPoint point)
{
    CloseInPlaceItem(view);
    // Capture keeps the moves and the release coming when the mouse leaves the window, which
    // AutoScroll depends on.
    view->SetCapture();
    view->ClientToLogical(&point);
    m_ptPress = point;
    m_ptCurrent = point;
    m_bDragging = TRUE;
    // Draws the feedback of a gesture that has no size yet. Later moves and the release begin by
    // erasing what is on screen, so without this call the pairs would be out of step.
    ToggleFeedbackOnView(view);
}

void CDrawingTool::OnMouseMove(CMessageView* view, UINT, CPoint point)
{
    if (m_bDragging)
        FollowGesture(view, point);
}

void CDrawingTool::FollowGesture(CMessageView* view, CPoint point)
{
    // Erases with the old m_ptCurrent; once the point or the scroll origin has changed, the old
    // outline can no longer be hit.
    ToggleFeedbackOnView(view);
    CPoint logical = point;
    view->ClientToLogical(&logical);
    view->ClampToDrawingArea(logical);
    m_ptCurrent = logical;
    AutoScroll(view, point);
    // Prepared again: the scroll may have moved the origin.
    ToggleFeedbackOnView(view);
}

void CDrawingTool::AutoScroll(CMessageView* view, CPoint point)
{
    CRect client;
    view->GetClientRect(&client);
    if (client.PtInRect(point))
        return;
    CPoint topLeft = client.TopLeft();
    CPoint bottomRight = client.BottomRight();
    view->ClientRectToLogical(&topLeft, &bottomRight);
    const CSize area = view->GetDrawingAreaSize();
    const CSize shown(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    // The step goes through the scroll bars, which stop it at their range.
    int dx = 0;
    int dy = 0;
    if (shown.cx < area.cx) {
        // Toward the origin the step shrinks to what is left: with topLeft.x at 4 the move is -4,
        // not -10, and at 0 there is none.
        if (point.x <= client.left)
            dx = -std::min(kScrollStep, std::max(0, static_cast<int>(topLeft.x)));
        else if (point.x >= client.right)
            dx = kScrollStep;
    }
    if (shown.cy < area.cy) {
        if (point.y <= client.top)
            dy = -std::min(kScrollStep, std::max(0, static_cast<int>(topLeft.y)));
        else if (point.y >= client.bottom)
            dy = kScrollStep;
    }
    if (dx == 0 && dy == 0)
        return;
    // The step is in logical units and OnScrollBy takes device units: 10 units at a ratio of 1.5
    // become 15 pixels.
    const double ratio = view->GetZoomRatio();
    const CSize device(static_cast<int>(std::lround(dx * ratio)), static_cast<int>(std::lround(dy * ratio)));
    if (!view->OnScrollBy(device, TRUE))
        return;
    view->SetVisibleSetDirty(TRUE);
    view->SetScrolledFlag(TRUE);
    // Repaints now, while the feedback is erased, so that FollowGesture draws it again on a
    // finished picture.
    view->UpdateWindow();
}

void CDrawingTool::OnLButtonUp(CMessageView* view, UINT, CPoint point)
{
    if (!m_bDragging)
        return;
    ToggleFeedbackOnView(view);
    if (CWnd::GetCapture() == view)
        CWnd::ReleaseCapture();
    view->ClientToLogical(&point);
    // The release point serves for this comparison and is not stored, so Create works with
    // m_ptCurrent from the last move.
    if (point == m_ptPress && m_bReturnOnClick)
        view->SetTool(kChooser);
    else
        Create(view);
    m_bDragging = FALSE;
}

void CDrawingTool::OnRButtonUp(CMessageView*, UINT, CPoint) {}

void CDrawingTool::DrawFeedback(CDC* dc, CMessageView*)
{
    const CRect rect = GetGestureRect();
    dc->Rectangle(&rect);
}

void CDrawingTool::SetToolCursor(CMessageView* view)
{
    // The program carries no pictures for the tools' own cursors: every
    // drawing tool shows the cross.
    SetWindowCursor(view, IDC_CROSS);
}

void CDrawingTool::Create(CMessageView*) {}

void CDrawingTool::CloseInPlaceItem(CMessageView*) {}

void CDrawingTool::ToggleFeedback(CDC* dc, CMessageView* view)
{
    // R2_NOT inverts the pixels under the pen whatever its colour, so the same shape drawn twice
    // restores them.
    m_nSavedRop = dc->SetROP2(R2_NOT);
    m_pSavedPen = static_cast<CPen*>(dc->SelectStockObject(BLACK_PEN));
    m_pSavedBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    DrawFeedback(dc, view);
    if (m_pSavedPen)
        dc->SelectObject(m_pSavedPen);
    if (m_pSavedBrush)
        dc->SelectObject(m_pSavedBrush);
    dc->SetROP2(m_nSavedRop);
    m_pSavedPen = nullptr;
    m_pSavedBrush = nullptr;
}

void CDrawingTool::ToggleFeedbackOnView(CMessageView* view)
{
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    ToggleFeedback(&dc, view);
}

CRect CDrawingTool::GetGestureRect() const
{
    // A press at (50,40) dragged to (20,90) gives (20,40)-(50,90).
    CRect rect(m_ptPress, m_ptCurrent);
    rect.NormalizeRect();
    return rect;
}

// --- The tool list ----------------------------------------------------------------------

int CListDrawingTools::CreateAllTools()
{
    // The order is the one callers that walk the list expect.
    AddOnce(new CZoomOnTool);
    AddOnce(new CPasteTool);
    AddOnce(new CDuplicateTool);
    AddOnce(new CRectangleTool);
    AddOnce(new CRoundRectTool);
    AddOnce(new CEllipseTool);
    AddOnce(new CLineTool);
    AddOnce(new CChooserTool);
    AddOnce(new CTexteTool);
    AddOnce(new CAnnotationTool);
    AddOnce(new CIconeTool);
    AddOnce(new CPolylineTool);
    AddOnce(new CPolygoneTool);
    AddOnce(new CRegleTool);
    AddOnce(new CRenvoiTool);
    AddOnce(new CLienTool);
    AddOnce(new CInformationTool);
    AddOnce(new CEntiteTool);
    AddOnce(new CRelationTool);
    AddOnce(new CContrainteTool);
    AddOnce(new CHeritageTool);
    AddOnce(new CTableTool);
    AddOnce(new CVueSQLTool);
    AddOnce(new CMessageTool);
    AddOnce(new CUniteActiveTool);
    AddOnce(new CDomaineTool);
    AddOnce(new CActiviteTool);
    AddOnce(new CSousSchemaTool);
    AddOnce(new CMaquetteTool);
    AddOnce(new CPosteTool);
    AddOnce(new CEtatTool);
    return 1;
}

void CListDrawingTools::DeleteAllTools()
{
    // GetNext moves pos on before the tool is deleted. Lists that share these tools then hold dead
    // pointers and must be emptied before further use.
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        delete m_list.GetNext(pos);
    m_list.RemoveAll();
}

void CListDrawingTools::AddOnce(CDrawingTool* tool)
{
    // Identity is by pointer, so two tools with the same id can both be held; FindTool then gives
    // the earlier one.
    if (tool && !Contains(tool))
        m_list.AddTail(tool);
}

CDrawingTool* CListDrawingTools::FindTool(int toolId) const
{
    if (toolId == 0)
        return nullptr;
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* tool = static_cast<CDrawingTool*>(m_list.GetNext(pos));
        if (tool->GetToolId() == toolId)
            return tool;
    }
    return nullptr;
}

BOOL CListDrawingTools::Contains(const CDrawingTool* tool) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        if (m_list.GetNext(pos) == tool)
            return TRUE;
    return FALSE;
}
