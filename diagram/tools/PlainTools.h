#pragma once
// The tools of the plain figures (figures that show no model object) and
// three view actions: zooming onto an area, pasting at a click and the inert
// duplicate tool. Each new figure joins the sub-model the view shows inside
// one undo block of the document, labelled with the tool's undo text.

#include "diagram/tools/DrawingTool.h"

#include <vector>

class CFigure;

// Rectangles, rounded rectangles and ellipses: one figure class with a kind.
class CShapeTool : public CDrawingTool {
    DECLARE_DYNAMIC(CShapeTool)
public:
    void Create(CMessageView* view) override;

protected:
    CShapeTool(int toolId, int cursorId, int kind, WORD undoLabel);
    int m_nKind;
    WORD m_wUndoLabel;
};

class CRectangleTool : public CShapeTool {
    DECLARE_DYNAMIC(CRectangleTool)
public:
    CRectangleTool();
};

class CRoundRectTool : public CShapeTool {
    DECLARE_DYNAMIC(CRoundRectTool)
public:
    CRoundRectTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;
};

class CEllipseTool : public CShapeTool {
    DECLARE_DYNAMIC(CEllipseTool)
public:
    CEllipseTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;
};

// A line keeps the direction it was drawn in.
class CLineTool : public CShapeTool {
    DECLARE_DYNAMIC(CLineTool)
public:
    CLineTool();
    void DrawFeedback(CDC* dc, CMessageView* view) override;
};

// A click makes a 50 x 20 text; a text left empty in its dialog is not kept.
class CTexteTool : public CDrawingTool {
    DECLARE_DYNAMIC(CTexteTool)
public:
    CTexteTool();
    void Create(CMessageView* view) override;
};

// Annotations and free icons take the system icon size, whatever was dragged.
class CAnnotationTool : public CDrawingTool {
    DECLARE_DYNAMIC(CAnnotationTool)
public:
    CAnnotationTool();
    void Create(CMessageView* view) override;
};

// A free icon dropped on a model object's figure is attached to it.
class CIconeTool : public CDrawingTool {
    DECLARE_DYNAMIC(CIconeTool)
public:
    CIconeTool();
    void Create(CMessageView* view) override;
};

// Clicks fix the vertices, a right click ends the figure; the last point is
// the end that follows the mouse.
class CPolylineTool : public CDrawingTool {
    DECLARE_DYNAMIC(CPolylineTool)
public:
    CPolylineTool();
    void OnLButtonDown(CMessageView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(CMessageView* view, UINT flags, CPoint point) override;
    BOOL OnRButtonDown(CMessageView* view, UINT flags, CPoint point) override;
    // Drops the gesture: the capture goes and the collected points are freed.
    void OnLButtonDblClk(CMessageView* view, UINT flags, CPoint point) override;
    void DrawFeedback(CDC* dc, CMessageView* view) override;
    void Create(CMessageView* view) override;

    int GetPointCount() const { return static_cast<int>(m_points.size()); }

protected:
    CPolylineTool(int toolId, int cursorId, BOOL closed, WORD undoLabel);
    void EndGesture(CMessageView* view);

    BOOL m_bClosed;
    WORD m_wUndoLabel;
    std::vector<CPoint> m_points;
};

class CPolygoneTool : public CPolylineTool {
    DECLARE_DYNAMIC(CPolygoneTool)
public:
    CPolygoneTool();
};

// Zooms out, or back to 1:1 at most, so that the dragged area fills the window.
class CZoomOnTool : public CDrawingTool {
    DECLARE_DYNAMIC(CZoomOnTool)
public:
    CZoomOnTool();
    void Create(CMessageView* view) override;
};

// Current while pasted objects wait for the click that places them.
class CPasteTool : public CDrawingTool {
    DECLARE_DYNAMIC(CPasteTool)
public:
    CPasteTool();
    BOOL OnRButtonDown(CMessageView* view, UINT flags, CPoint point) override;
    void Create(CMessageView* view) override;
    BOOL IsPasteTool() const override { return TRUE; }
};

// No command selects it; it makes nothing.
class CDuplicateTool : public CDrawingTool {
    DECLARE_DYNAMIC(CDuplicateTool)
public:
    CDuplicateTool();
    BOOL OnRButtonDown(CMessageView* view, UINT flags, CPoint point) override;
};
