#pragma once
// CFormWindowSite: what a form's objects ask of the platform window that
// shows them: the windows of control objects and hosted controls, the
// window's handle, client area, cursor and focus, drawing on it at once,
// its frame window, context menus and posted notices. The site hands it out
// (CFormSite::Window); without a window it makes and shows nothing.

#include "platform/core/Types.h"
#include "platform/core/WinDefs.h"

#include <functional>

class CDC;
class CHyperCtrl;
class CHyperOb;
class CNativeControl;
class CWnd;
class IControlPeer;

class CFormWindowSite {
public:
    // The peer of a control object's platform window, made for it by the
    // site's window layer (the object owns it; the window is made by the
    // peer's Create): a button (`option`: the designer's flag of
    // CHyperButtonWnd), an edit box filtering by the format word `option`, a
    // slider, a spinner, a list box, a combo box, a tree view. The window
    // offers its messages to the object's ControlWindowProc.
    enum ControlWindow {
        kButtonWindow,
        kEditWindow,
        kSliderWindow,
        kSpinnerWindow,
        kListBoxWindow,
        kComboBoxWindow,
        kTreeWindow,
    };
    virtual IControlPeer* MakeControlWindow(ControlWindow kind, CHyperCtrl* owner, WORD option) = 0;
    // A mouse message of an object's control window, at a client point of
    // the site, fires the object's events as the site's own would.
    virtual void OnControlMouse(CHyperOb* object, UINT message, DWORD keyState, POINT point) = 0;
    // Forgets a control window of the control container.
    virtual BOOL ForgetControlWindow(HWND window) = 0;

    // --- hosted controls ---
    // Makes the window that shows a hosted control, a child of the site's
    // window with `style` in `rect` (client coordinates) and control id
    // `id`, and gives it to `holder` as its control window. The window
    // paints `control` and offers its messages to the control's site, then
    // to the control. FALSE when it could not be made (the holder keeps
    // none).
    virtual BOOL MakeNativeControlWindow(CHyperCtrl* holder, CNativeControl& control, DWORD style, const RECT& rect,
                                         UINT id) = 0;
    // The site's window takes the focus.
    virtual void FocusSiteWindow() = 0;

    // --- the site's window and its frame ---
    // The handle of the site's window; null without one.
    virtual HWND GetSiteHandle() const = 0;
    // The window's client rectangle, and its rectangle on the screen (ask
    // only when Is(kWindowed)).
    virtual void GetClientArea(RECT* out) = 0;
    virtual void GetWindowArea(RECT* out) = 0;
    // Draws at once on the client area of the site's window, on a DC made
    // for it (not prepared); nothing without a window.
    virtual void DrawOnClient(const std::function<void(CDC& dc)>& draw) = 0;
    // The window shows the cursor (an IDC_ value of platform/core/CursorIds.h,
    // a tracker cursor or a point-editing cursor of the kit).
    virtual void ShowCursor(int cursorId) = 0;
    // The frame window around the site's window (opaque to the kit: the
    // frame object hands it to the window layer); null when none.
    virtual CWnd* GetFrameWindow() = 0;
    // The frame window is asked to close (once the current message is done).
    virtual void CloseFrameWindow() = 0;
    // Shows the first popup of menu `menuId` at the client point for the
    // object (its commands go to it), owned by the site's window or with
    // `notify` by its frame; what the popup answers, FALSE when the menu
    // cannot load.
    virtual BOOL ShowContextMenu(CHyperOb* object, POINT point, UINT menuId, BOOL notify) = 0;
    // Posts (`post`) or sends a message to the site's window; 0 without one.
    virtual LRESULT SendNotice(UINT message, WPARAM wParam, LPARAM lParam, BOOL post) = 0;

protected:
    ~CFormWindowSite() = default;
};
