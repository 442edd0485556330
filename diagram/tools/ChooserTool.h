#pragma once
// CChooserTool: the selection tool every view returns to. A click selects
// (Shift adds or removes, Ctrl makes a selected figure the primary one), a
// drag on empty space draws a rubber band, a drag on a figure moves the
// selection in one undo block, a drag on a handle resizes, a double click
// opens the figure's definition and a right click its menu. While no button
// is held it shows the bubble help of the figure under the mouse.

#include "diagram/tools/DrawingTool.h"
#include "platform/core/CommandIds.h"

#include <functional>

class CFigure;
class CMenu;

class CChooserTool : public CDrawingTool {
    DECLARE_DYNAMIC(CChooserTool)
public:
    enum Mode : int { kNone = 0, kRubberBand = 1, kMove = 2, kHandle = 3 };
    // Commands that select the figure at a link's first or second end.
    enum : UINT { kSelectSourceEnd = kCmdSelectSourceEnd, kSelectTargetEnd = kCmdSelectTargetEnd };
    // Undo labels of a resize and of a move.
    enum : WORD { kUndoResize = 3642, kUndoMove = 3643 };
    // Moves of this many logical units or less along both axes are taken as
    // an unsteady click and move nothing.
    static constexpr int kMoveTolerance = 2;

    CChooserTool();
    ~CChooserTool() override;

    void OnLButtonDblClk(CMessageView* view, UINT flags, CPoint point) override;
    BOOL OnRButtonDown(CMessageView* view, UINT flags, CPoint point) override;
    void OnLButtonDown(CMessageView* view, UINT flags, CPoint point) override;
    void OnMouseMove(CMessageView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(CMessageView* view, UINT flags, CPoint point) override;
    void OnRButtonUp(CMessageView* view, UINT flags, CPoint point) override;
    void DrawFeedback(CDC* dc, CMessageView* view) override;
    void SetToolCursor(CMessageView* view) override;
    void Create(CMessageView* view) override;

    // The union of the selected figures' normalised display rectangles.
    void ComputeSelectionRect(CMessageView* view);
    void MoveSelection(CMessageView* view);

    Mode GetMode() const { return m_mode; }
    CRect GetSelectionRect() const { return m_rectSelection; }
    BOOL IsMenuShown() const { return m_bMenuShown; }
    CMenu* GetPopupMenu() const { return m_pMenu; }

private:
    // The drag offset, held so that the selection's rectangle stays in the drawing area.
    CSize ClampedOffset(CMessageView* view) const;
    // The selected figures a move takes, a row of work stations once.
    static void ForEachMovedFigure(CMessageView* view, const std::function<void(CFigure*)>& act);
    // The part of the drawing the window shows, in logical units.
    static CRect VisibleRect(CMessageView* view);
    void HideBubble();
    void HoverAt(CMessageView* view, CPoint point);

    Mode m_mode = kNone;
    int m_nHandle = 0;
    CFigure* m_pHandleFigure = nullptr;
    CRect m_rectSelection{0, 0, 0, 0};
    UINT m_nKeyFlags = 0;
    // One pop-up and one bubble for all views.
    CMenu* m_pMenu = nullptr;
    BOOL m_bMenuShown = FALSE;
    BOOL m_bBubbleShown = FALSE;
    DWORD m_dwBubbleFigure = 0;
    int m_nBubblePart = 0;
};
