#pragma once
// Control bars: the tool bar and the status bar of a frame, and their common
// base. A bar is a child window of any parent; its owner (the parent unless
// set otherwise) receives its commands and runs the update handlers of its
// buttons and panes. A frame lays its bars out by sending each WM_SIZEPARENT:
// the bar takes its CalcFixedLayout (CBRS_SIZE_DYNAMIC: CalcDynamicLayout)
// size on its side of the free area. Bars are updated at idle time
// (WM_IDLEUPDATECMDUI, AfxIdleUpdateControlBars).

#include "platform/ui/CommCtrl.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

#include <vector>

// A frame is asked to show the prompt of a command (wParam, or the text in
// lParam when wParam is 0) in its status bar; the status bar takes it too.
enum : UINT { WM_SETMESSAGESTRING = 0x0362, WM_IDLEUPDATECMDUI = 0x0363 };
// The status bar's text while nothing else is shown.
enum : UINT { AFX_IDS_IDLEMESSAGE = 57345 };
enum : UINT {
    ID_SEPARATOR = 0,
    ID_INDICATOR_CAPS = 59137, ID_INDICATOR_NUM = 59138, ID_INDICATOR_SCRL = 59139,
};
// The default ids of the bars (AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR of the frame framework).
inline constexpr UINT kDefaultToolBarId = 0xE800;
inline constexpr UINT kDefaultStatusBarId = 0xE801;

// Bar styles (the bar keeps them apart from its window style).
enum : DWORD {
    CBRS_ALIGN_LEFT = 0x1000, CBRS_ALIGN_TOP = 0x2000, CBRS_ALIGN_RIGHT = 0x4000, CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
    CBRS_BORDER_LEFT = 0x0100, CBRS_BORDER_TOP = 0x0200, CBRS_BORDER_RIGHT = 0x0400, CBRS_BORDER_BOTTOM = 0x0800,
    CBRS_BORDER_ANY = 0x0F00,
    CBRS_TOOLTIPS = 0x0010, CBRS_FLYBY = 0x0020, CBRS_FLOAT_MULTI = 0x0040, CBRS_BORDER_3D = 0x0080,
    CBRS_HIDE_INPLACE = 0x0008, CBRS_SIZE_DYNAMIC = 0x0004, CBRS_SIZE_FIXED = 0x0002, CBRS_FLOATING = 0x0001,
    CBRS_GRIPPER = 0x00400000,
    CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM, CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT,
    CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT,
    CBRS_ALL = 0x0040FFFF,
    CBRS_NOALIGN = 0x00000000,
    CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
    CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
};

// CalcDynamicLayout modes.
enum : DWORD {
    LM_STRETCH = 0x01, LM_HORZ = 0x02, LM_MRUWIDTH = 0x04, LM_HORZDOCK = 0x08, LM_VERTDOCK = 0x10,
    LM_LENGTHY = 0x20, LM_COMMIT = 0x40,
};

// Tool bar button styles: the kind in the low word, the state in the high word.
enum : UINT {
    TBBS_BUTTON = 0x00, TBBS_SEPARATOR = 0x01, TBBS_CHECKBOX = 0x02, TBBS_GROUP = 0x04,
    TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX, TBBS_DROPDOWN = 0x08, TBBS_AUTOSIZE = 0x10,
    TBBS_CHECKED = 0x00010000, TBBS_PRESSED = 0x00020000, TBBS_DISABLED = 0x00040000, TBBS_HIDDEN = 0x00080000,
    TBBS_INDETERMINATE = 0x00100000, TBBS_WRAPPED = 0x00200000,
};
// Tool bar control styles (CreateEx).
enum : DWORD { TBSTYLE_TOOLTIPS = 0x0100, TBSTYLE_WRAPABLE = 0x0200, TBSTYLE_ALTDRAG = 0x0400, TBSTYLE_FLAT = 0x0800 };

// Status bar pane styles.
enum : UINT {
    SBPS_NORMAL = 0x0000, SBPS_NOBORDERS = 0x0100, SBPS_POPOUT = 0x0200, SBPS_OWNERDRAW = 0x1000,
    SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000,
};

struct AFX_SIZEPARENTPARAMS;
class CFrameWnd;
class CDockBar;
class CDockContext;
struct CControlBarInfo;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD style) { m_dwBarStyle = style & CBRS_ALL; }
    // The sides the bar may be docked to (CBRS_ALIGN_..., CBRS_FLOAT_MULTI);
    // a bar that may dock gets the context that drags it (Docking.cpp).
    void EnableDocking(DWORD style);
    DWORD GetDockStyle() const { return m_dwDockStyle; }

    // --- Docking (Docking.cpp) -------------------------------------------------
    // TRUE while the bar sits in a floating frame.
    BOOL IsFloating() const;
    // Dock bars (the frame's four sides and the floating frames' own) answer TRUE.
    virtual BOOL IsDockBar() const { return FALSE; }
    // The frame the bar docks in (its dock site), null before it was docked or floated.
    CFrameWnd* GetDockingFrame() const;
    // The bar's place for the saved docking state, and back.
    virtual void GetBarInfo(CControlBarInfo* info);
    virtual void SetBarInfo(CControlBarInfo* info, CFrameWnd* frame);

    CFrameWnd* m_pDockSite = nullptr;       // the frame whose sides may hold the bar
    CDockBar* m_pDockBar = nullptr;         // the dock bar holding the bar now
    CDockContext* m_pDockContext = nullptr; // owned; made by EnableDocking
    // The width the bar had when it last floated (32767: its full length).
    int m_nMRUWidth = 32767;

protected:
    // Mouse messages go to the dock context while it drags the bar.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // A press on the bar itself (not taken by the bar's own handlers) starts
    // a drag, a double click toggles docking. TRUE when taken.
    BOOL HandleDockingMouse(UINT message, WPARAM wParam, LPARAM lParam);
    // Leaves the dock bar and the frame that hold the bar (destruction).
    void DetachFromDocking();

public:
    BOOL IsHorizontal() const;
    // The bar's own visibility, whether or not its parent shows.
    BOOL IsVisible() const;
    int GetCount() const;

    // The size the bar wants: `stretch` takes the whole length of `horz`
    // (the parent's client width or height).
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
    // Bars without a dynamic layout answer their fixed one (LM_STRETCH, LM_HORZ).
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    // Runs the update handlers of the bar's items along `target`'s command route.
    virtual void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) = 0;

    void SetBorders(int left, int top, int right, int bottom);
    int m_cxLeftBorder = 6, m_cxRightBorder = 2, m_cyTopBorder = 2, m_cyBottomBorder = 2;

protected:
    // Creates the bar as a child of `parent`: the CBRS_ bits of `style` become
    // the bar style, the rest the window style; the bar takes its fixed height
    // across the parent's client area, at the top or the bottom.
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_SIZEPARENT: takes the bar's place on its side of `layout.rect` and leaves the rest there.
    void PlaceInLayout(AFX_SIZEPARENTPARAMS& layout);
    // The target of the bar's commands and updates.
    CWnd* CommandTarget() const;
    // A command the bar's own map leaves (one of its embedded controls', say)
    // goes on to the bar's owner, as the bar's buttons' do.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual int ItemCount() const { return 0; }

    DWORD m_dwBarStyle = 0;
    DWORD m_dwDockStyle = 0;
};

// Sends WM_IDLEUPDATECMDUI to every visible bar whose top-level window is
// `topLevel` (every bar for null). The application's idle processing calls it.
void AfxIdleUpdateControlBars(CWnd* topLevel = nullptr);

// The operations of the tool bar control, as messages to a tool bar window
// (a derived bar may intercept them). Kept by value: it only names the bar.
class CToolBarCtrl {
public:
    explicit CToolBarCtrl(CWnd* bar = nullptr) : m_pBar(bar) {}
    int GetButtonCount() const;
    BOOL GetButton(int index, TBBUTTON* button) const;
    BOOL AddButtons(int count, const TBBUTTON* buttons);
    // An index at or past the end appends.
    BOOL InsertButton(int index, const TBBUTTON* button);
    BOOL DeleteButton(int index);
    int CommandToIndex(UINT id) const;
    BOOL GetItemRect(int index, RECT* rect) const;
    BOOL IsButtonEnabled(int id) const;
    BOOL IsButtonChecked(int id) const;
    BOOL IsButtonPressed(int id) const;
    BOOL IsButtonHidden(int id) const;
    BOOL EnableButton(int id, BOOL enable = TRUE);
    BOOL CheckButton(int id, BOOL check = TRUE);
    BOOL HideButton(int id, BOOL hide = TRUE);
    BOOL SetButtonSize(CSize size);
    BOOL SetBitmapSize(CSize size);
    HIMAGELIST GetImageList() const;
    // Runs the customise dialog (CCS_ADJUSTABLE bars open it on a double click).
    void Customize();
    CWnd* m_pBar;
};

// The tool bar: a row (or, floating, rows) of buttons over the control's
// button records (TBBUTTON), answering the control's TB_ messages in its
// DefWindowProc and reporting to its parent with the TBN_ notifications
// (offered to the bar's own reflected handlers first). With CCS_ADJUSTABLE a
// double click opens the customise dialog; with TBSTYLE_ALTDRAG, Alt+drag
// moves a button, and dropping it off the bar removes it.
class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = kDefaultToolBarId);
    // `ctrlStyle`: the control's own styles (TBSTYLE_, CCS_).
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect borders = CRect(0, 0, 0, 0), UINT id = kDefaultToolBarId);
    using CWnd::CreateEx;

    // Button size (with its frame) and image size; the default is 23 × 22 and
    // 16 × 15. Sent as TB_SETBUTTONSIZE and TB_SETBITMAPSIZE.
    void SetSizes(SIZE button, SIZE image);
    void SetHeight(int height);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

    // The tool bar resource `id`: its bitmap of the same id cut into images
    // of the resource's size, and its buttons. FALSE, the bar unchanged, when
    // the resource or the bitmap is missing.
    BOOL LoadToolBar(UINT id);
    BOOL LoadToolBar(LPCTSTR name); // MAKEINTRESOURCE(id)
    // The button images, cut from bitmap `id` at the current image size.
    BOOL LoadBitmap(UINT id);
    // Replaces the buttons: ID_SEPARATOR gives a separator, other ids buttons
    // whose images follow in order; a null array gives `count` separators to
    // be set later with SetButtonInfo.
    BOOL SetButtons(const UINT* ids, int count);

    int CommandToIndex(UINT id) const; // -1 when no button has it
    UINT GetItemID(int index) const;   // ID_SEPARATOR for a plain separator or a bad index
    void GetItemRect(int index, RECT* rect) const;
    // TBBS_ styles: the button's style bits and, in the high word, its state.
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // For a separator, `image` is its width.
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    CToolBarCtrl& GetToolBarCtrl() { return m_ctrl; }

    // The tip of command `id`: the part after "\n" of its string; FALSE when none.
    static BOOL GetCommandTip(UINT id, CString& tip);
    // The tip shown over the button of command `id`: asked of the bar and its
    // owner with TTN_NEEDTEXT first, else the command's tip.
    CString GetTipText(UINT id);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    // Docked (LM_HORZDOCK, LM_VERTDOCK): one row or one column. Floating:
    // rows no wider than m_nMRUWidth (LM_MRUWIDTH) or than `length` (a height
    // with LM_LENGTHY), wrapped buttons marked TBSTATE_WRAP; LM_COMMIT keeps
    // the width in m_nMRUWidth.
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    // Over a button (CBRS_FLYBY) the top-level frame shows its prompt; off
    // the buttons, and once the mouse has left the bar, the idle text.
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

protected:
    // The window's creation parameters, before it exists; FALSE stops it.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) { return TRUE; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int ItemCount() const override { return static_cast<int>(m_buttons.size()); }
    // The button under `point` (client), -1 for none or a separator.
    int HitTest(CPoint point) const;
    // Rectangles of the buttons in client coordinates; TBSTATE_WRAP starts a new row.
    std::vector<CRect> Layout(BOOL horz) const;
    void DrawButton(CDC& dc, int index, const CRect& rect);
    // The non-client extent of the window (WM_NCCALCSIZE), added to the bar's size.
    CSize NonClientExtent() const;
    // Marks the buttons that end a row no wider than `width`; the size of the rows.
    CSize WrapButtons(int width);
    void Customize();
    BOOL IsFloatingBar() const;
    // The button under the mouse (-1 for none): its highlight, tip and prompt.
    void SetHover(int index);

    std::vector<TBBUTTON> m_buttons;
    CImageList m_images;             // the images loaded by the bar
    HIMAGELIST m_hImageList = nullptr; // the images drawn: the loaded ones or TB_SETIMAGELIST's
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_pressed = -1;   // the button held down by the mouse
    int m_hover = -1;     // the button last under the mouse (tips, fly-by)
    int m_dragged = -1;   // the button moved by Alt+drag
    CToolBarCtrl m_ctrl;

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolBar(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id);
    LRESULT ButtonMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void EndAltDrag(CPoint point);
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = kDefaultStatusBarId);

    // One pane per id: ID_SEPARATOR gives a text pane (the first one stretches
    // and shows the idle message), other ids indicators whose text is their
    // string and whose width fits it. FALSE when an indicator has no string.
    BOOL SetIndicators(const UINT* ids, int count);

    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    void OnPaint();
    // The panes right of the stretching one move with the bar's width: all of it is painted again.
    void OnSize(UINT type, int cx, int cy);
    // wParam: a command whose prompt (the part before "\n" of its string)
    // goes to pane 0, AFX_IDS_IDLEMESSAGE for the idle message, 0 for the text
    // in lParam. Answers the id shown before.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // The window text of a status bar is pane 0's text; the prompts above
    // arrive this way too, so a derived bar sees every text of pane 0.
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

protected:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
    };
    int ItemCount() const override { return static_cast<int>(m_panes.size()); }
    std::vector<CRect> Layout() const;
    int TextWidth(const CString& text) const;

    std::vector<Pane> m_panes;
    UINT m_nIDLastMessage = 0;

    DECLARE_MESSAGE_MAP()
};
