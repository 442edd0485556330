#include "diagram/tools/PlainTools.h"

#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/figures/Text.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

IMPLEMENT_DYNAMIC(CShapeTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CRectangleTool, CShapeTool)
IMPLEMENT_DYNAMIC(CRoundRectTool, CShapeTool)
IMPLEMENT_DYNAMIC(CEllipseTool, CShapeTool)
IMPLEMENT_DYNAMIC(CLineTool, CShapeTool)
IMPLEMENT_DYNAMIC(CTexteTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CAnnotationTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CIconeTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CPolylineTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CPolygoneTool, CPolylineTool)
IMPLEMENT_DYNAMIC(CZoomOnTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CPasteTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CDuplicateTool, CDrawingTool)

namespace {

// Undo labels: texts of the base library naming the undo and redo entries.
enum : WORD {
    kUndoRectangle = 3627, kUndoRoundRect = 3628, kUndoEllipse = 3629, kUndoLine = 3630, kUndoText = 3631,
    kUndoAnnotation = 3632, kUndoPolyline = 3633, kUndoPolygon = 3634, kUndoIcon = 3671,
};
enum : int {
    kShapeRectangle = CRectangle::kRectangle, kShapeRoundRect = CRectangle::kRoundRect,
    kShapeEllipse = CRectangle::kEllipse, kShapeLine = CRectangle::kLine,
};
// The corner ellipse of a new rounded rectangle.
constexpr int kCorner = 16;
// The size of a text made by a click.
constexpr int kClickTextWidth = 50;
constexpr int kClickTextHeight = 20;

// A rectangle of the system icon size from the top-left corner of `rect`.
CRect IconRect(const CRect& rect)
{
    return CRect(rect.left, rect.top, rect.left + GetSystemMetrics(SM_CXICON), rect.top + GetSystemMetrics(SM_CYICON));
}

// The new figure joins the view's sub-model with its rectangle inside an
// undo block of `label`. Null (the figure deleted) without a sub-model.
CFigure* AddToView(CMessageView* view, CFigure* figure, WORD label, const CRect& rect, BOOL closeBlock = TRUE)
{
    CMessageDoc* doc = view->GetDocument();
    CVuePartielle* subModel = view->GetActiveSubModel();
    if (!figure)
        return nullptr;
    if (!doc || !subModel) {
        delete figure;
        return nullptr;
    }
    doc->BeginUndo(label);
    CFigure* added = subModel->AddFigure(figure, FALSE);
    if (added)
        added->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    if (closeBlock || !added)
        doc->EndUndo(label);
    return added;
}

} // namespace

// --- Shapes ------------------------------------------------------------------------------

CShapeTool::CShapeTool(int toolId, int cursorId, int kind, WORD undoLabel)
    : CDrawingTool(toolId), m_nKind(kind), m_wUndoLabel(undoLabel)
{
    m_nCursorId = cursorId;
}

void CShapeTool::Create(CMessageView* view)
{
    // A line keeps the direction it was drawn in.
    const CRect rect = m_nKind == kShapeLine ? CRect(m_ptPress, m_ptCurrent) : GetGestureRect();
    CFigure* added = AddToView(view, new CRectangle(m_nKind), m_wUndoLabel, rect);
    if (!added)
        return;
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    added->Draw(&dc, FALSE);
}

CRectangleTool::CRectangleTool() : CShapeTool(kRectangle, 6, kShapeRectangle, kUndoRectangle) {}

CRoundRectTool::CRoundRectTool() : CShapeTool(kRoundRect, 8, kShapeRoundRect, kUndoRoundRect) {}

void CRoundRectTool::DrawFeedback(CDC* dc, CMessageView*)
{
    const CRect rect = GetGestureRect();
    dc->RoundRect(rect.left, rect.top, rect.right, rect.bottom, kCorner, kCorner);
}

CEllipseTool::CEllipseTool() : CShapeTool(kEllipse, 10, kShapeEllipse, kUndoEllipse) {}

void CEllipseTool::DrawFeedback(CDC* dc, CMessageView*)
{
    const CRect rect = GetGestureRect();
    dc->Ellipse(&rect);
}

CLineTool::CLineTool() : CShapeTool(kLine, 5, kShapeLine, kUndoLine) {}

void CLineTool::DrawFeedback(CDC* dc, CMessageView*)
{
    dc->MoveTo(m_ptPress);
    dc->LineTo(m_ptCurrent);
}

// --- Text and annotation -----------------------------------------------------------------

CTexteTool::CTexteTool() : CDrawingTool(kTexte)
{
    m_nCursorId = 111;
    m_bReturnOnClick = FALSE;
}

void CTexteTool::Create(CMessageView* view)
{
    CRect rect = GetGestureRect();
    if (m_ptPress == m_ptCurrent)
        rect = CRect(m_ptPress.x, m_ptPress.y, m_ptPress.x + kClickTextWidth, m_ptPress.y + kClickTextHeight);
    auto* text = new CText;
    CFigure* added = AddToView(view, text, kUndoText, rect, FALSE);
    if (!added)
        return;
    added->EditProperties(view);
    CMessageDoc* doc = view->GetDocument();
    // A text left empty is not kept.
    if (text->GetText().IsEmpty()) {
        doc->DeleteObject(added, 99);
        doc->EndUndo(kUndoText);
        return;
    }
    doc->EndUndo(kUndoText);
    view->InvalidateObject(added);
}

CAnnotationTool::CAnnotationTool() : CDrawingTool(kAnnotation)
{
    m_nCursorId = 110;
    m_bReturnOnClick = FALSE;
}

void CAnnotationTool::Create(CMessageView* view)
{
    const CRect rect = IconRect(GetGestureRect());
    CFigure* added = AddToView(view, new CAnnotation, kUndoAnnotation, rect);
    if (!added)
        return;
    added->EditProperties(view);
    view->InvalidateObject(added);
}

// --- Free icon ---------------------------------------------------------------------------

CIconeTool::CIconeTool() : CDrawingTool(kIcone)
{
    m_nCursorId = 5021;
    m_bReturnOnClick = FALSE;
}

void CIconeTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    CVuePartielle* subModel = view->GetActiveSubModel();
    if (!doc || !subModel)
        return;
    POINT press = m_ptPress;
    CFigure* target = subModel->FindFigureAt(&press, TRUE);
    const CRect rect = IconRect(GetGestureRect());

    // Chosen before it joins the model: the choice itself records nothing.
    auto* icon = new CIconeLibre;
    icon->EditProperties(view);
    if (icon->GetIconName().IsEmpty()) {
        delete icon;
        return;
    }
    doc->BeginUndo(kUndoIcon);
    CFigure* added = subModel->AddFigure(icon, FALSE);
    if (added) {
        added->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        // Attached to a model object's figure, the icon follows it when it moves.
        if (target && target->GetModelObject() && !target->IsLinkViewer()) {
            target->PrepareModify();
            target->SetAttachedIcon(icon);
            icon->SetOwner(target);
        }
    }
    doc->EndUndo(kUndoIcon);
    if (added)
        view->InvalidateObject(added);
}

// --- Polylines and polygons --------------------------------------------------------------

CPolylineTool::CPolylineTool() : CPolylineTool(kPolyline, 11, FALSE, kUndoPolyline) {}

CPolylineTool::CPolylineTool(int toolId, int cursorId, BOOL closed, WORD undoLabel)
    : CDrawingTool(toolId), m_bClosed(closed), m_wUndoLabel(undoLabel)
{
    m_nCursorId = cursorId;
}

void CPolylineTool::OnLButtonDown(CMessageView* view, UINT, CPoint point)
{
    view->ClientToLogical(&point);
    if (!m_bDragging) {
        CloseInPlaceItem(view);
        view->SetCapture();
        m_ptPress = point;
        m_bDragging = TRUE;
        m_points.push_back(point);
    } else {
        ToggleFeedbackOnView(view);
    }
    // The click fixes a vertex and starts a new moving end.
    m_points.push_back(point);
    m_ptCurrent = point;
    ToggleFeedbackOnView(view);
}

void CPolylineTool::OnLButtonUp(CMessageView*, UINT, CPoint) {}

BOOL CPolylineTool::OnRButtonDown(CMessageView* view, UINT flags, CPoint point)
{
    if (!m_bDragging)
        return CDrawingTool::OnRButtonDown(view, flags, point);
    ToggleFeedbackOnView(view);
    if (CWnd::GetCapture() == view)
        CWnd::ReleaseCapture();
    Create(view);
    EndGesture(view);
    return FALSE;
}

void CPolylineTool::OnLButtonDblClk(CMessageView* view, UINT flags, CPoint point)
{
    // A double click drops the figure in progress: left as it was, the
    // gesture would keep the mouse captured and its points for the next press.
    if (m_bDragging) {
        ToggleFeedbackOnView(view);
        if (CWnd::GetCapture() == view)
            CWnd::ReleaseCapture();
        EndGesture(view);
    }
    CDrawingTool::OnLButtonDblClk(view, flags, point);
}

void CPolylineTool::EndGesture(CMessageView*)
{
    m_points.clear();
    m_points.shrink_to_fit();
    m_bDragging = FALSE;
}

void CPolylineTool::DrawFeedback(CDC* dc, CMessageView*)
{
    if (m_points.empty())
        return;
    m_points.back() = m_ptCurrent;
    const int count = static_cast<int>(m_points.size());
    if (m_bClosed && count > 2)
        dc->Polygon(m_points.data(), count);
    else
        dc->Polyline(m_points.data(), count);
}

void CPolylineTool::Create(CMessageView* view)
{
    // Every point but the moving end is a vertex: two at least, three for a
    // polygon. Clicks on the same spot make one vertex, as the figure keeps them.
    const int count = static_cast<int>(m_points.size()) - 1;
    int vertices = 0;
    for (int i = 0; i < count; ++i)
        if (i == 0 || m_points[i] != m_points[i - 1])
            ++vertices;
    if (vertices < (m_bClosed ? 3 : 2))
        return;
    auto* polyline = new CPolyline(m_bClosed ? CPolyline::kPolygon : CPolyline::kOpen);
    const CRect rect(m_ptPress, m_ptCurrent);
    CFigure* added = AddToView(view, polyline, m_wUndoLabel, rect, FALSE);
    if (!added)
        return;
    polyline->AddPoints(m_points.data(), count);
    view->RefreshObjectFigures(added);
    view->GetDocument()->EndUndo(m_wUndoLabel);
}

CPolygoneTool::CPolygoneTool() : CPolylineTool(kPolygone, 12, TRUE, kUndoPolygon) {}

// --- Zoom, paste, duplicate ----------------------------------------------------------------

CZoomOnTool::CZoomOnTool() : CDrawingTool(kZoomOn)
{
    m_nCursorId = 5017;
    m_bReturnOnClick = FALSE;
}

void CZoomOnTool::Create(CMessageView* view)
{
    const CRect rect = GetGestureRect();
    view->SetVisibleSetDirty(TRUE);
    // Never beyond 1:1: the tool zooms out onto an area, or back to 100 %.
    const int zoom = view->FindZoomForSize(rect);
    view->SetCentre(CPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2));
    // Going through the zoom-out path remembers z + 1, which becomes z.
    view->SetZoomIndex(zoom + 1);
    view->SetZoom(zoom, 0);
    view->SetPreviousZoom(view->GetPreviousZoom() - 1);
}

CPasteTool::CPasteTool() : CDrawingTool(kPaste)
{
    m_nCursorId = 5023;
    m_bReturnOnClick = FALSE;
}

void CPasteTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    CVuePartielle* subModel = view->GetActiveSubModel();
    if (doc && subModel)
        doc->PasteIntoView(subModel, m_ptPress);
    // Placed: the view is back on the selection tool.
    if (view->GetCurrentTool() == this)
        view->SetTool(kChooser);
}

BOOL CPasteTool::OnRButtonDown(CMessageView* view, UINT, CPoint)
{
    view->SetTool(kChooser);
    if (CMessageDoc* doc = view->GetDocument())
        doc->FreeClipboardMaps(TRUE);
    return FALSE;
}

CDuplicateTool::CDuplicateTool() : CDrawingTool(kDuplicate)
{
    m_nCursorId = 5023;
    m_bReturnOnClick = FALSE;
}

BOOL CDuplicateTool::OnRButtonDown(CMessageView* view, UINT, CPoint)
{
    view->SetTool(kChooser);
    return FALSE;
}
