#pragma once
// CDrawingTool: what a diagram view does with the mouse. The view hands
// every mouse message of its client area to its current tool; a tool turns a
// press, drag and release (or, for the polyline family, a series of clicks
// ended by a right click) into a new figure, a change of the selection or a
// view action. There is one instance of each tool for the whole program,
// shared by every view: a tool holds the state of one gesture at a time and
// receives the view with every call.
//
// CListDrawingTools: the tools by id. The application's list makes and owns
// one instance of each tool; the lists of the model types share its entries.

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

class CBrush;
class CDC;
class CMessageView;
class CPen;

class CDrawingTool : public CObject {
    DECLARE_DYNAMIC(CDrawingTool)
public:
    // The ids by which views select the tools (0 and the gaps have none).
    enum : int {
        kChooser = 1, kZoomOn = 2, kLine = 3, kRectangle = 4, kRoundRect = 5, kEllipse = 6, kPolyline = 7,
        kPolygone = 8, kTexte = 9, kAnnotation = 10, kIcone = 27, kPaste = 33, kDuplicate = 34,
    };
    // A tool step of the rubber band's auto-scroll, in logical units.
    static constexpr int kScrollStep = 10;

    explicit CDrawingTool(int toolId);
    ~CDrawingTool() override = default;
    CDrawingTool(const CDrawingTool&) = delete;
    CDrawingTool& operator=(const CDrawingTool&) = delete;

    int GetToolId() const { return m_nToolId; }
    int GetCursorId() const { return m_nCursorId; }
    BOOL GetReturnOnClick() const { return m_bReturnOnClick; }
    BOOL IsDragging() const { return m_bDragging; }
    CPoint GetPressPoint() const { return m_ptPress; }
    CPoint GetCurrentPoint() const { return m_ptCurrent; }

    // Mouse operations: key flags (MK_ bits) and the position in client units.
    // The base returns the view to the selection tool.
    virtual void OnLButtonDblClk(CMessageView* view, UINT flags, CPoint point);
    // The base returns the view to the selection tool and answers TRUE: the
    // view then replays the click (press, release, right press) on it.
    virtual BOOL OnRButtonDown(CMessageView* view, UINT flags, CPoint point);
    virtual void OnLButtonDown(CMessageView* view, UINT flags, CPoint point);
    virtual void OnMouseMove(CMessageView* view, UINT flags, CPoint point);
    virtual void OnLButtonUp(CMessageView* view, UINT flags, CPoint point);
    virtual void OnRButtonUp(CMessageView* view, UINT flags, CPoint point);
    // The rubber band between the press point and the current point, with the
    // DC's pen and brush; the base draws the normalised rectangle.
    virtual void DrawFeedback(CDC* dc, CMessageView* view);
    // The pointer shown over the view while the tool is current.
    virtual void SetToolCursor(CMessageView* view);
    // What a finished gesture makes; the base makes nothing.
    virtual void Create(CMessageView* view);
    virtual BOOL IsPasteTool() const { return FALSE; }

    // No item of this program is ever active in place, so there is nothing to close.
    void CloseInPlaceItem(CMessageView* view);
    // Draws the feedback inverted (black pen, hollow brush): a second call with
    // the same points erases it.
    void ToggleFeedback(CDC* dc, CMessageView* view);

protected:
    // A client DC of the view prepared with its mapping, the feedback toggled on it.
    void ToggleFeedbackOnView(CMessageView* view);
    // Scrolls the view by one step toward a mouse position outside its client area.
    void AutoScroll(CMessageView* view, CPoint point);
    // The base gesture move (feedback and auto-scroll), while dragging.
    void FollowGesture(CMessageView* view, CPoint point);
    CRect GetGestureRect() const; // normalised

    int m_nToolId;
    CPoint m_ptPress{0, 0};
    CPoint m_ptCurrent{0, 0};
    BOOL m_bDragging = FALSE;
    CPen* m_pSavedPen = nullptr;
    CBrush* m_pSavedBrush = nullptr;
    int m_nSavedRop = 0;
    int m_nCursorId = 0;
    BOOL m_bReturnOnClick = TRUE;
};

class CListDrawingTools : public CObject {
    DECLARE_DYNCREATE(CListDrawingTools)
public:
    CListDrawingTools() = default;
    // Frees the list only, never its tools.
    ~CListDrawingTools() override = default;
    CListDrawingTools(const CListDrawingTools&) = delete;
    CListDrawingTools& operator=(const CListDrawingTools&) = delete;

    // One instance of every tool the program has, appended in the order
    // callers that walk the list rely on. Answers 1.
    int CreateAllTools();
    // Deletes every tool of the list and empties it: only the list that made
    // the tools (the application's) calls it.
    void DeleteAllTools();
    // Forgets the entries without deleting them (lists that share tools).
    void RemoveAll() { m_list.RemoveAll(); }

    // Appends the tool unless it is null or held already.
    void AddOnce(CDrawingTool* tool);
    // The first tool of the list with that id; null for none (0 included).
    CDrawingTool* FindTool(int toolId) const;
    BOOL Contains(const CDrawingTool* tool) const;
    int GetCount() const { return static_cast<int>(m_list.GetCount()); }
    const CObList& GetList() const { return m_list; }

private:
    CObList m_list{10}; // CDrawingTool
};
