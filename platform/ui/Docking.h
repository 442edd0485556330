#pragma once
// Docking of control bars. A frame that enables docking gets one dock bar
// per side it allows (top, bottom, left, right, created in that order and
// laid out with its other bars); a docked bar is a child of one of them, in
// a row (a column on the left and right sides). A floating bar sits in the
// dock bar of a small floating frame owned by the frame. The bar's dock
// context remembers where the bar last docked and floated, drags it with the
// mouse and toggles between the two places. The dock state records every
// bar's place, so that a frame can take it and give it back later.

#include "platform/core/Object.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"

#include <vector>

// The dock bars' control ids.
enum : UINT {
    AFX_IDW_DOCKBAR_TOP = 0xE81B, AFX_IDW_DOCKBAR_LEFT = 0xE81C, AFX_IDW_DOCKBAR_RIGHT = 0xE81D,
    AFX_IDW_DOCKBAR_BOTTOM = 0xE81E, AFX_IDW_DOCKBAR_FLOAT = 0xE81F,
};

// Styles of the floating frame: a sizing border of its own, and (with the
// second) sized on its four sides only, never from a corner.
enum : DWORD { MFS_4THICKFRAME = 0x0200, MFS_THICKFRAME = 0x0400 };

// The dock bar of side `style` (one CBRS_ALIGN_ bit), and back.
UINT AfxDockBarIdFromAlign(DWORD align);
DWORD AfxAlignFromDockBarId(UINT dockBarId);

// One bar's place, as the frame's dock state records it.
struct CControlBarInfo {
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = FALSE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos{-1, -1}; // docked: in the dock bar; floating dock bar: the floating frame, on the screen
    UINT m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos{0, 0};
    // A dock bar's bars, row by row: a 0 opens each row (so an empty dock bar holds one 0).
    std::vector<UINT_PTR> m_arrBarID;
    CControlBar* m_pBar = nullptr; // transient
};

class CDockState : public CObject {
    DECLARE_DYNAMIC(CDockState)
public:
    CDockState();
    ~CDockState() override;

    // Deletes every entry.
    void Clear();
    // The screen size the positions were taken at.
    void SetScreenSize(const CSize& size);
    CSize GetScreenSize() const;
    // Positions taken on a screen of another size are scaled to the current screen.
    void ScalePoint(CPoint& point) const;
    // Moves the rectangle's top-left corner by the same scaling; its size stays.
    void ScaleRectPos(CRect& rect) const;

    std::vector<CControlBarInfo*> m_arrBarInfo; // owned

protected:
    CSize m_sizeScreen{0, 0};
};

// The current screen size, as dock states record it.
CSize AfxGetDockScreenSize();

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL floating = FALSE);
    ~CDockBar() override;

    BOOL Create(CWnd* parent, DWORD style, UINT id);
    BOOL IsDockBar() const override { return TRUE; }
    BOOL IsFloatingDockBar() const { return m_bFloating; }

    // Puts the bar in this dock bar: in the row under `rect` (screen) at its
    // position, or in a new last row. The bar becomes a child of the dock bar.
    void DockControlBar(CControlBar* bar, const RECT* rect = nullptr);
    // Takes the bar out (its row closes when it was the last); FALSE when it was not here.
    BOOL RemoveControlBar(CControlBar* bar);
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // Row by row, null opening each row.
    const std::vector<CControlBar*>& GetBars() const { return m_arrBars; }

    // Lays the rows out across `length` pixels (the frame's width for a
    // horizontal dock bar) and answers the size the dock bar needs.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override {}
    void GetBarInfo(CControlBarInfo* info) override;
    void SetBarInfo(CControlBarInfo* info, CFrameWnd* frame) override;

    // Places the docked bars in the dock bar's client area of `length` along its
    // axis; answers the size taken. With `move` unset nothing moves.
    CSize LayoutBars(int length, bool move);

    void OnPaint();

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A null at the end, unless the last row is empty already.
    void OpenLastRow();

    std::vector<CControlBar*> m_arrBars;
    BOOL m_bFloating = FALSE;
    int m_nLayoutLength = -1; // the length given by the last frame layout

    DECLARE_MESSAGE_MAP()
};

// The frame of floating bars: a small tool window owned by the frame whose
// bars it holds, with one dock bar (AFX_IDW_DOCKBAR_FLOAT). Closing it hides its bars.
// Its sizing border (MFS_THICKFRAME) resizes its bar through the bar's dock context.
class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A hidden floating frame owned by `parent`, its dock bar of orientation
    // `style` (CBRS_ALIGN_TOP: horizontal, CBRS_ALIGN_LEFT: vertical).
    virtual BOOL Create(CWnd* parent, DWORD style);
    // Sizes the window around its dock bar.
    void RecalcLayout(BOOL notify = TRUE) override;
    CDockBar* GetDockBar() { return &m_wndDockBar; }
    // The frame whose bars float here.
    CFrameWnd* GetDockSite() const { return m_pDockSite; }

    void OnClose();
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT hit, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);

    // The width of the sizing border.
    static constexpr int kBorder = 4;

protected:
    void PostNcDestroy() override;
    // The bar the border resizes: the first one shown.
    CControlBar* FirstBar();

    CDockBar m_wndDockBar{TRUE};
    CFrameWnd* m_pDockSite = nullptr;

    DECLARE_MESSAGE_MAP()
};

// How a bar docks and floats: its last places and the drag with the mouse.
class CDockContext {
public:
    explicit CDockContext(CControlBar* bar);
    virtual ~CDockContext() = default;

    // Starts dragging the bar from `point` (screen): the mouse is captured and
    // the bar goes where the button is released: onto a side of the frame it
    // may dock to when the bar's rectangle touches that side, else floating there.
    virtual void StartDrag(CPoint point);
    // Docks a floating bar again where it last docked, floats a docked bar where it last floated.
    virtual void ToggleDocking();
    // Starts resizing the floating frame from its border part `hit` (HTLEFT..
    // HTBOTTOMRIGHT) at `point` (screen): each mouse move asks the bar's
    // CalcDynamicLayout (LM_LENGTHY when the height follows the pointer) and the
    // frame takes the size, its dragged side following; the release commits the width.
    virtual void StartResize(int hit, CPoint point);
    BOOL IsTracking() const { return m_bDragging || m_bResizing; }
    BOOL IsResizing() const { return m_bResizing; }
    // The bar's mouse messages while dragging; TRUE when taken.
    BOOL OnDragMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Ends a drag with the button released at `point` (screen).
    void EndDrag(CPoint point);
    void CancelDrag();
    // One step of a resize with the pointer at `point` (screen); `commit` ends it.
    void Stretch(CPoint point, BOOL commit);

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite = nullptr;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0}; // screen, in the frame's client at the time
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos{0, 0};
    // While resizing: the border part held, and the floating frame's window
    // rectangle, whose left and top edges the bar may move (corner resizes).
    int m_nHitTest = HTNOWHERE;
    CRect m_rectFrameDragHorz{0, 0, 0, 0};

protected:
    BOOL m_bDragging = FALSE;
    BOOL m_bResizing = FALSE;
    CSize m_sizeStart{0, 0}; // the bar's size when the resize began
    CPoint m_ptStart;     // screen point where the drag began
    CRect m_rectStart;    // the bar's window rectangle then
    CPoint m_ptLast;
};

// A docking pane that shows the controls of a dialog template. The commands
// of its controls go to the bar's owner (the frame), like those of a tool bar.
class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    // The pane of template `templateId`, sized by the template.
    BOOL Create(CWnd* parent, UINT templateId, DWORD style, UINT id);
    // The window holding the template's controls.
    CDialog* GetDialog() const { return m_pDialog; }

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    CSize m_sizeDefault{0, 0};

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CDialog* m_pDialog = nullptr; // owned
};
