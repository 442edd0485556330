#pragma once
// CWnd: a window of the program over a Qt widget. Window code talks to it in
// messages, as the original did: SendMessage reaches WindowProc, which looks
// the message up in the class's message map and otherwise lets the window's
// own behaviour (DefWindowProc) answer. Mouse, keyboard, focus, paint and
// timer events of the widget arrive as the same messages, and controls
// report to their parent with WM_COMMAND and WM_NOTIFY.
//
// No Qt header is included here: the widget is only named.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/WinDefs.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QRect;
class QSize;
class CDataExchange;
struct HACCEL__;
using HACCEL = HACCEL__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
class CDC;
class CFont;
struct TOOLINFO;

// The mouse left the window's area (the window system tells every window
// that the pointer leaves; nothing to answer).
enum : UINT { WM_MOUSELEAVE = 0x02A3 };

// The place of a top-level window that CreateEx leaves to the window system
// (in the rectangle's left and top): it opens within the screen.
enum : int { CW_USEDEFAULT = static_cast<int>(0x80000000) };

// Scroll codes and SCROLLINFO of window scroll bars and the scroll bar control.
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;
inline constexpr UINT SIF_RANGE = 0x1;
inline constexpr UINT SIF_PAGE = 0x2;
inline constexpr UINT SIF_POS = 0x4;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x8;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
inline constexpr UINT ESB_ENABLE_BOTH = 0x0;
inline constexpr UINT ESB_DISABLE_LTUP = 0x1;
inline constexpr UINT ESB_DISABLE_RTDN = 0x2;
inline constexpr UINT ESB_DISABLE_BOTH = 0x3;
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;

// WM_NCCALCSIZE: rgrc[0] comes with the window's rectangle (parent client
// coordinates) and goes back as the client rectangle.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3]{};
    void* lppos = nullptr;
};

struct CREATESTRUCT {
    DWORD dwExStyle = 0;
    CString lpszClass; // window class: "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", ... or a custom one
    CString lpszName;  // window text
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    UINT id = 0;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // --- Creation ------------------------------------------------------
    // A window of class `className` ("" for a plain window the object paints
    // itself), child of `parent` when WS_CHILD is set, else owned by it.
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id);
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();
    // Takes over the child control `id` of `parent` (created from a template):
    // this object receives its messages from now on.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL SubclassWindow(HWND hWnd);
    HWND UnsubclassWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hWnd);
    QWidget* GetWidget() const { return m_pWidget; }

    // --- Messages --------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Delivered later by the application's message loop.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Runs the default behaviour of the message being handled.
    LRESULT Default();
    // A key press (and a mouse button or move message) reaches its window and each
    // of its parents here first; TRUE takes it. The default translates keys
    // with m_hAccelTable.
    virtual BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A dialog box's keys over this window's child controls: Tab and
    // Shift+Tab move the focus to the next or previous control that takes it
    // (unless the focused control wants Tab, WM_GETDLGCODE). TRUE when taken.
    BOOL IsDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // --- Identity and text -------------------------------------------------
    int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
    void SetDlgCtrlID(int id) { m_nID = static_cast<UINT>(id); }
    CWnd* GetDlgItem(int id) const;
    // A literal is read as the source's UTF-8; a CString's bytes are taken
    // as they are (a Windows-1252 text may happen to form valid UTF-8).
    void SetWindowText(LPCTSTR text);
    void SetWindowText(const CString& text);
    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const { return GetWindowText().GetLength(); }
    void SetDlgItemText(int id, LPCTSTR text);
    void SetDlgItemText(int id, const CString& text);
    CString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    // Checks the button `checkId` and clears the other buttons from `firstId` to `lastId`.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The first checked button from `firstId` to `lastId`; 0 when none is.
    int GetCheckedRadioButton(int firstId, int lastId) const;
    UINT IsDlgButtonChecked(int id) const;

    // --- State and geometry ---------------------------------------------
    DWORD GetStyle() const { return m_dwStyle; }
    DWORD GetExStyle() const { return m_dwExStyle; }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int cmdShow);
    BOOL IsWindowVisible() const;
    // Whether the window is maximised.
    BOOL IsZoomed() const;
    // Whether the window is minimised.
    BOOL IsIconic() const;
    // The show state and the normal place (parent's client coordinates);
    // setting it puts the window back there, in that state.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(RECT* rect) const; // screen coordinates
    void GetClientRect(RECT* rect) const;
    // Where the client area starts inside the window: a window whose map takes
    // WM_NCCALCSIZE keeps a non-client area around it (painted on WM_NCPAINT
    // through a CWindowDC); client coordinates, painting and mouse positions
    // start at this origin. (0, 0) for every other window.
    CPoint GetClientOrigin() const;
    // The client area in window coordinates, the window's own scroll bars included.
    CRect GetClientAreaInWindow() const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // A top-level window whose frame passes an edge of the screen it lies on
    // moves back inside it (its top-left corner first when it is larger).
    void KeepWithinScreen();
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void SetRedraw(BOOL redraw = TRUE);

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static void ReleaseCapture();
    CWnd* GetParent() const { return m_pParent; }
    // Moves a child window under another parent, keeping its own visibility
    // and its place in client coordinates. Answers the previous parent.
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : m_pParent; }
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    CWnd* GetTopLevelParent() const;
    BOOL SetForegroundWindow();
    void BringWindowToTop();

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // The ids of the timers running, in order.
    std::vector<UINT_PTR> GetTimerIds() const;

    // --- Window scroll bars -------------------------------------------------
    // The window's own bars (SB_HORZ, SB_VERT) along its right and bottom
    // edges; a shown bar takes its width from the client area. As with the
    // control, a bar does not move by itself: the user's actions arrive as
    // WM_HSCROLL / WM_VSCROLL (lParam null) and the window sets the position.
    // A range that the page covers hides the bar (or disables it with
    // SIF_DISABLENOSCROLL). WS_HSCROLL / WS_VSCROLL only say that the window
    // wants the bar; they do not follow its visibility.
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int GetScrollPos(int bar) const;
    // The previous position.
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* min, int* max) const;
    void SetScrollRange(int bar, int min, int max, BOOL redraw = TRUE);
    // The largest position: the maximum less the page.
    int GetScrollLimit(int bar) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    void EnableScrollBarCtrl(int bar, BOOL enable = TRUE) { ShowScrollBar(static_cast<UINT>(bar), enable); }

    // --- Data exchange ---------------------------------------------------
    // Dialog data between members and controls: FALSE fills the controls,
    // TRUE reads them back (and validates; FALSE when a value was refused).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    // Message handlers of the base, for derived classes' maps and calls.
    void OnPaint();
    BOOL OnEraseBkgnd(class CDC* dc);
    void OnMouseMove(UINT flags, CPoint point) { Default(); }
    void OnLButtonDown(UINT flags, CPoint point) { Default(); }
    void OnLButtonUp(UINT flags, CPoint point) { Default(); }
    void OnLButtonDblClk(UINT flags, CPoint point) { Default(); }
    void OnRButtonDown(UINT flags, CPoint point) { Default(); }
    void OnRButtonUp(UINT flags, CPoint point) { Default(); }
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) { Default(); }
    void OnKeyUp(UINT ch, UINT repeat, UINT flags) { Default(); }
    void OnChar(UINT ch, UINT repeat, UINT flags) { Default(); }
    void OnSetFocus(CWnd* oldWnd) { Default(); }
    void OnKillFocus(CWnd* newWnd) { Default(); }
    // A top-level window became active (WA_ACTIVE, or WA_CLICKACTIVE when a
    // mouse button is down) or stopped being active (WA_INACTIVE).
    void OnActivate(UINT state, CWnd* other, BOOL minimized) { Default(); }
    int OnMouseActivate(CWnd* topLevel, UINT hit, UINT message) { return static_cast<int>(Default()); }
    void OnTimer(UINT_PTR id) { Default(); }
    void OnSize(UINT type, int cx, int cy) { Default(); }
    void OnClose();
    void OnDestroy() { Default(); }
    int OnCreate(CREATESTRUCT* cs) { return static_cast<int>(Default()); }
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) { Default(); }
    void OnNcPaint() { Default(); }
    LRESULT OnNcHitTest(CPoint point) { return Default(); }
    void OnNcMouseMove(UINT hit, CPoint point) { Default(); }
    void OnNcLButtonDown(UINT hit, CPoint point) { Default(); }
    void OnNcLButtonUp(UINT hit, CPoint point) { Default(); }
    void OnNcLButtonDblClk(UINT hit, CPoint point) { Default(); }
    BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) { return static_cast<BOOL>(Default()); }
    // An edit child about to paint asks its colours: the text and back
    // colours set on `dc`, the answer the brush of the rest (null: its own).
    HBRUSH OnCtlColor(class CDC* dc, CWnd* wnd, UINT ctlColor) { return reinterpret_cast<HBRUSH>(Default()); }
    void OnCaptureChanged(CWnd* wnd) { Default(); }
    void OnWindowPosChanged(WINDOWPOS* pos) { Default(); }

    // Sends WM_COMMAND (this control's id, `code`) to the parent.
    void NotifyParent(UINT code);
    // Runs the update handlers of the direct child controls' ids along
    // `target`'s command route (a pane of a bar takes its commands' states).
    void UpdateDialogControls(CWnd* target, BOOL disableIfNoHandler);

    // The window class it was made with (CreateEx's class name, a template
    // control's class); empty for a plain window.
    CString GetWindowClassName() const;

    // --- Tool tips -------------------------------------------------------------
    // The tool under the client point as the mouse moves over the window: -1
    // for none (the default), else an id of the window's choosing, with `info`
    // naming the tool. Whenever the answer names another tool, its text (given,
    // or asked of info->hwnd with TTN_NEEDTEXTA when it is LPSTR_TEXTCALLBACK)
    // becomes the window's tip; -1 takes the tip away.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info);
    // Hides the tip on show; every window asks its tool's text again on the
    // next move of the mouse, even for the same tool.
    static void CancelToolTips();

    HWND m_hWnd = nullptr;
    // The accelerator table of this window (Menu.h), owned elsewhere.
    HACCEL m_hAccelTable = nullptr;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The map lookup: TRUE, with the handler's result, when a handler took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // WM_COMMAND: routes the command or control notification through OnCmdMsg;
    // a command chosen in a menu or by an accelerator goes on to the parents.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The window's own behaviour; control classes answer their messages here.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}

    // The widget of this window class; controls override it. `parent` is the
    // parent window's widget (null for a top-level window).
    virtual QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent);
    // Connects the widget's signals to this window's notifications.
    virtual void ConnectWidget() {}
    // The window text as the widget shows it; DefWindowProc answers WM_SETTEXT,
    // WM_GETTEXT and WM_GETTEXTLENGTH with these. The base keeps the text and
    // shows it as the title of a top-level window.
    virtual void ApplyText(const CString& text);
    virtual CString ReadText() const;

    // Attaches an existing widget (from a template) to this object.
    void Attach(QWidget* widget, const CREATESTRUCT& cs, CWnd* parent);
    QWidget* Detach();

    QWidget* m_pWidget = nullptr;
    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    CFont* m_pFont = nullptr;

private:
    friend class CWndBridge;
    friend class CDialog;
    // Asks the window for its client rectangle again (WM_NCCALCSIZE).
    void RecalcNonClient();
    // WM_WINDOWPOSCHANGED after a move from `before` (the widget's geometry).
    void NotifyPositionChanged(const QRect& before, UINT flags);
    // What WM_SIZE says of a widget of `size`: the kind of change and the
    // client area's size; what WM_MOVE says: the client area's corner.
    WPARAM SizeType() const;
    LPARAM ClientSizeParam(const QSize& size) const;
    LPARAM ClientCornerParam() const;
    // WM_SIZE and WM_MOVE of a window just created.
    void SendFirstPlacement();
    // A message from the widget's events: TRUE when the map took it;
    // `defaultCalled` tells whether the handler asked for the default.
    bool DispatchFromWidget(UINT message, WPARAM wParam, LPARAM lParam, bool& defaultCalled);
    // The control that an owner-draw record (WM_DRAWITEM ...) names.
    CWnd* OwnerDrawControl(UINT message, WPARAM wParam, LPARAM lParam) const;
    // Shows the tip of the tool under the client point (OnToolHitTest).
    void RelayToolTip(CPoint point);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Window code that the event loop enters (a Qt event become a message, a
// timer, a control's notification, a chosen menu command) runs through this:
// an exception it lets go stops here, is reported to the user (the error's
// text in a message box; a CUserException silently, the user has been told),
// and the program goes on. No exception may cross Qt's own code. Answers
// FALSE when the call ended by an exception.
BOOL AfxCallFromEventLoop(const std::function<void()>& call);

// Window classes by name, so that templates and CreateEx can make the object
// of a control class ("BUTTON" -> CButton ...). Names compare without case.
using WndFactory = CWnd* (*)();
// While a key or a mouse message is offered to PreTranslateMessage:
// the window it is for (the first asked); null otherwise.
HWND AfxGetPreTranslateWindow();
void RegisterWindowClass(const char* className, WndFactory factory);
// A new object of the class registered under that name; null when unknown.
CWnd* CreateWindowObject(const CString& className);

// Window-message entries of message maps, with the handler signatures of the original.
#define ON_WM_CREATE() VR_MSG_ENTRY(WM_CREATE, 0, 0, 0, return VR_MSG_TARGET->OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam_));)
#define ON_WM_DESTROY() VR_MSG_ENTRY(WM_DESTROY, 0, 0, 0, VR_MSG_TARGET->OnDestroy(); return 0;)
#define ON_WM_CLOSE() VR_MSG_ENTRY(WM_CLOSE, 0, 0, 0, VR_MSG_TARGET->OnClose(); return 0;)
#define ON_WM_PAINT() VR_MSG_ENTRY(WM_PAINT, 0, 0, 0, VR_MSG_TARGET->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() \
    VR_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, return VR_MSG_TARGET->OnEraseBkgnd(reinterpret_cast<CDC*>(wParam_));)
#define ON_WM_SIZE() \
    VR_MSG_ENTRY(WM_SIZE, 0, 0, 0, VR_MSG_TARGET->OnSize(static_cast<UINT>(wParam_), GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)); return 0;)
#define VR_MOUSE_ENTRY(msg, fn) \
    VR_MSG_ENTRY(msg, 0, 0, 0, VR_MSG_TARGET->fn(static_cast<UINT>(wParam_), CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return 0;)
#define ON_WM_MOUSEMOVE() VR_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() VR_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() VR_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() VR_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() VR_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() VR_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define VR_KEY_ENTRY(msg, fn) \
    VR_MSG_ENTRY(msg, 0, 0, 0, VR_MSG_TARGET->fn(static_cast<UINT>(wParam_), LOWORD(static_cast<DWORD>(lParam_)), HIWORD(static_cast<DWORD>(lParam_))); return 0;)
#define ON_WM_KEYDOWN() VR_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() VR_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() VR_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SETFOCUS() VR_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, VR_MSG_TARGET->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))); return 0;)
#define ON_WM_ACTIVATE() VR_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0, VR_MSG_TARGET->OnActivate(LOWORD(wParam_), CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)), HIWORD(wParam_)); return 0;)
#define ON_WM_MOUSEACTIVATE() \
    VR_MSG_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0, return VR_MSG_TARGET->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_)), LOWORD(static_cast<DWORD>(lParam_)), HIWORD(static_cast<DWORD>(lParam_)));)
#define ON_WM_KILLFOCUS() VR_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, VR_MSG_TARGET->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))); return 0;)
#define ON_WM_GETMINMAXINFO() \
    VR_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, VR_MSG_TARGET->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam_)); return 0;)
#define ON_WM_NCCALCSIZE() \
    VR_MSG_ENTRY(WM_NCCALCSIZE, 0, 0, 0, VR_MSG_TARGET->OnNcCalcSize(static_cast<BOOL>(wParam_), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam_)); return 0;)
#define ON_WM_NCPAINT() VR_MSG_ENTRY(WM_NCPAINT, 0, 0, 0, VR_MSG_TARGET->OnNcPaint(); return 0;)
#define ON_WM_NCHITTEST() \
    VR_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, return VR_MSG_TARGET->OnNcHitTest(CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)));)
#define VR_NCMOUSE_ENTRY(msg, fn) \
    VR_MSG_ENTRY(msg, 0, 0, 0, VR_MSG_TARGET->fn(static_cast<UINT>(wParam_), CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return 0;)
#define ON_WM_NCMOUSEMOVE() VR_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() VR_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() VR_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() VR_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_SETCURSOR() \
    VR_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0, return VR_MSG_TARGET->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_)), LOWORD(static_cast<DWORD>(lParam_)), HIWORD(static_cast<DWORD>(lParam_)));)
// Edits, list boxes, buttons and statics send WM_CTLCOLOR... (the DC as
// wParam, the control as lParam) to their parent each time they paint (an
// edit also once when it is created); a combo box asks as its edit field
// does, or as a list box without one. OnCtlColor gets the CTLCOLOR_ kind.
enum : UINT { WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORLISTBOX = 0x0134, WM_CTLCOLORBTN = 0x0135, WM_CTLCOLORSTATIC = 0x0138 };
enum : UINT { CTLCOLOR_EDIT = 1, CTLCOLOR_LISTBOX = 2, CTLCOLOR_BTN = 3, CTLCOLOR_STATIC = 6 };
#define VR_CTLCOLOR_ENTRY(msg, kind) \
    VR_MSG_ENTRY(msg, 0, 0, 0, return reinterpret_cast<LRESULT>(VR_MSG_TARGET->OnCtlColor(reinterpret_cast<CDC*>(wParam_), CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)), kind));)
#define ON_WM_CTLCOLOR() \
    VR_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT) VR_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX) \
    VR_CTLCOLOR_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN) VR_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
#define ON_WM_CAPTURECHANGED() \
    VR_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, VR_MSG_TARGET->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam_))); return 0;)
#define ON_WM_WINDOWPOSCHANGED() \
    VR_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, VR_MSG_TARGET->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam_)); return 0;)
#define ON_WM_TIMER() VR_MSG_ENTRY(WM_TIMER, 0, 0, 0, VR_MSG_TARGET->OnTimer(static_cast<UINT_PTR>(wParam_)); return 0;)
