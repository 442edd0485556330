// A running form's input: mouse messages become the events of the object
// under the mouse (or of the form object), the cursor follows hot spots and
// objects, control windows take their objects' colours, the Edit commands
// and Enter, Alt and Tab work on the form's controls as in a dialog box, and
// drags over the form fire its drag events. In design mode every handler
// leaves the message to the default handling (control colours excepted).
#include "forms/views/HyperRunView.h"

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Exception.h"
#include "platform/draw/DC.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"

// --- mouse ---

void CHyperRunView::OnMouseMove(UINT flags, CPoint point)
{
    if (IsDesignMode()) {
        Default();
        return;
    }
    if (CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_MOUSEMOVE)) {
        FireObjectMouseMove(target, 0, flags, point.x, point.y);
        return;
    }
    FireFormMouseMove(GetFormOb(), 0, flags, point.x, point.y);
    Default();
}

void CHyperRunView::OnLButtonDown(UINT flags, CPoint point)
{
    if (IsDesignMode()) {
        Default();
        return;
    }
    if (CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_LBUTTONDOWN)) {
        FireObjectMouseDown(target, 1, flags, point.x, point.y);
        m_pPressedObject = target;
        return;
    }
    FireFormMouseDown(GetFormOb(), 1, flags, point.x, point.y);
    m_pPressedObject = GetFormOb();
    Default();
}

void CHyperRunView::OnLButtonUp(UINT flags, CPoint point)
{
    if (IsDesignMode()) {
        Default();
        return;
    }
    if (CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_LBUTTONUP)) {
        FireObjectMouseUp(target, 1, flags, point.x, point.y);
        // The procedure may have ended the run or removed the object: only a
        // press on the same object still there makes a click.
        if (m_pPressedObject == target && FindObjectIndex(&GetObjects(), target) >= 0)
            FireObjectClick(target);
        return;
    }
    FireFormMouseUp(GetFormOb(), 1, flags, point.x, point.y);
    if (GetFormOb() && m_pPressedObject == GetFormOb())
        FireFormClick(GetFormOb());
    m_pPressedObject = nullptr;
    Default();
}

void CHyperRunView::OnLButtonDblClk(UINT flags, CPoint point)
{
    (void)flags;
    if (IsDesignMode()) {
        Default();
        return;
    }
    if (CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_LBUTTONDBLCLK)) {
        FireObjectDblClick(target);
        return;
    }
    FireFormDblClick(GetFormOb());
    m_pPressedObject = nullptr;
    Default();
}

void CHyperRunView::OnRButtonDown(UINT flags, CPoint point)
{
    if (IsDesignMode()) {
        Default();
        return;
    }
    // The right button never makes a click: the pressed object stays.
    if (CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_RBUTTONDOWN)) {
        FireObjectMouseDown(target, 2, flags, point.x, point.y);
        return;
    }
    FireFormMouseDown(GetFormOb(), 2, flags, point.x, point.y);
    Default();
}

void CHyperRunView::OnRButtonUp(UINT flags, CPoint point)
{
    if (IsDesignMode()) {
        Default();
        return;
    }
    if (CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_RBUTTONUP)) {
        FireObjectMouseUp(target, 2, flags, point.x, point.y);
        return;
    }
    FireFormMouseUp(GetFormOb(), 2, flags, point.x, point.y);
    Default();
}

LRESULT CHyperRunView::OnRunRButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    if (!IsDesignMode()) {
        // Only the hot spots see a right double click.
        CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToDoc(&at);
        GetRunCursorAt(at.x, at.y, WM_RBUTTONDBLCLK);
    }
    return Default();
}

// --- cursor and colours ---

BOOL CHyperRunView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    (void)wnd;
    CPoint at;
    GetCursorPos(&at);
    ScreenToClient(&at);
    ClientToDoc(&at);
    int cursor = 0;
    if (!IsDesignMode() && hitTest == HTCLIENT) {
        BOOL found = FALSE;
        for (int i = 0; i < GetObjectCount() && !found; ++i) {
            CHyperOb* object = GetObjectAt(i);
            if (!object || !object->IsEnabledAndShown())
                continue;
            if (const int spot = object->GetHotSpotCursor(at.x, at.y, WM_MOUSEMOVE, FALSE)) {
                cursor = spot;
                found = TRUE;
            } else if (object->HitTest(at.x, at.y) >= 0) {
                // An object without a cursor of its own lets the walk go on.
                cursor = object->m_nCursor;
                found = cursor != 0;
            }
        }
        if (!found && GetFormOb())
            cursor = static_cast<int>(GetFormOb()->m_nCursorPointer);
    }
    if (cursor != 0) {
        // Ids below 0x7F00 name the program's cursors, the others the system's.
        SetWindowCursor(this, cursor);
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

HBRUSH CHyperRunView::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH brush = CScrollView::OnCtlColor(dc, wnd, ctlColor);
    if (!HyperSettings()->m_bRunTimeControlColors || !wnd || !dc)
        return brush;
    CHyperOb* object = ObjectFromControlId(static_cast<UINT>(wnd->GetDlgCtrlID()));
    if (!object || !object->GetControlWindow(FALSE) || !object->HasValue())
        return brush;
    COLORREF colour = 0;
    if (object->GetForeColor(&colour))
        dc->SetTextColor(colour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNTEXT) : colour);
    if (object->GetBackColor(&colour)) {
        const COLORREF back = colour == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOW) : colour;
        dc->SetBkColor(back);
        m_controlBrush.DeleteObject();
        m_controlBrush.CreateSolidBrush(back);
        return m_controlBrush;
    }
    return brush;
}

// --- Edit commands ---

void CHyperRunView::OnRunClearCommand()
{
    if (IsDesignMode())
        return;
    CWnd* focus = CWnd::GetFocus();
    if (!focus)
        return;
    DWORD start = 0, end = 0;
    focus->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start == end) {
        // Delete with nothing selected takes the character after the caret.
        focus->SendMessage(EM_SETSEL, start, start + 1);
        focus->SendMessage(EM_SCROLLCARET);
    }
    focus->SendMessage(WM_CLEAR);
}

void CHyperRunView::OnRunCutCommand()
{
    if (IsDesignMode())
        return;
    if (CWnd* focus = CWnd::GetFocus())
        focus->SendMessage(WM_CUT);
}

void CHyperRunView::OnRunUndoCommand()
{
    if (IsDesignMode())
        return;
    if (CWnd* focus = CWnd::GetFocus())
        focus->SendMessage(EM_UNDO);
}

void CHyperRunView::UpdateEditUndoCmd(CCmdUI* cmdUI)
{
    CWnd* focus = CWnd::GetFocus();
    cmdUI->Enable(IsEditWindow(focus) && focus->SendMessage(EM_CANUNDO) != 0);
}

// --- keys and focus ---

LRESULT CHyperRunView::OnMoveFocusRequest(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    CWnd* focus = CWnd::GetFocus();
    CHyperOb* object = focus ? ObjectFromControlId(static_cast<UINT>(focus->GetDlgCtrlID())) : nullptr;
    if (object)
        MoveFocus(FindObjectIndex(&GetObjects(), object), wParam ? 1 : -1);
    else
        MoveFocus(-1, 0);
    return 0;
}

BOOL CHyperRunView::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CScrollView::PreTranslateMessage(message, wParam, lParam))
        return TRUE;
    if (IsDesignMode())
        return FALSE;
    const BOOL enter = message == WM_KEYDOWN && wParam == VK_RETURN;
    if (enter) {
        CWnd* focus = CWnd::GetFocus();
        CHyperOb* object = focus ? ObjectFromControlId(static_cast<UINT>(focus->GetDlgCtrlID())) : nullptr;
        if (object && !object->IsMultiLine()) {
            // A focused button is pressed itself, else the form's default button.
            CHyperOb* pressed = nullptr;
            UINT id = 0;
            if (IsButtonWindow(focus)) {
                pressed = object;
                id = static_cast<UINT>(focus->GetDlgCtrlID());
            } else {
                for (int i = 0; i < GetObjectCount(); ++i) {
                    CHyperOb* candidate = GetObjectAt(i);
                    if (!candidate || !candidate->m_nClassFlag)
                        break;
                    if (!candidate->IsDefaultButton())
                        continue;
                    if (CWnd* window = candidate->GetControlWindow(FALSE); window && window->GetSafeHwnd()) {
                        pressed = candidate;
                        id = static_cast<UINT>(window->GetDlgCtrlID());
                    }
                    break;
                }
            }
            if (pressed) {
                RunControlNotification(pressed, id, 0); // a press is the control's command 0
                return TRUE;
            }
        }
    }
    // Alt with a key: the window system's key message, or a key down with Alt held.
    if (message == WM_SYSKEYDOWN || (message == WM_KEYDOWN && GetKeyState(VK_MENU) < 0)) {
        UINT key = static_cast<UINT>(wParam) & 0xFFFF;
        if (key >= 'a' && key <= 'z')
            key -= 'a' - 'A';
        if (CHyperOb* object = ObjectFromAccelerator(key)) {
            if (CWnd* window = object->GetControlWindow(FALSE)) {
                window->SetFocus();
                if (IsEditWindow(window)) {
                    window->SendMessage(EM_SETSEL, 0, -1);
                    window->SendMessage(EM_SCROLLCARET);
                }
            }
            return TRUE;
        }
    }
    // The frames' accelerators come next: the window system offers the key
    // to every parent of the view after it.
    constexpr UINT kLastKeyMessage = 0x0109;
    if (message >= WM_KEYDOWN && message <= kLastKeyMessage && message != WM_CHAR)
        return IsDialogMessage(message, wParam, lParam);
    return FALSE;
}

// --- drag and drop ---

DROPEFFECT CHyperRunView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (IsDesignMode())
        return DROPEFFECT_NONE;
    const LONG effect = GetDropEffect(data, keyState);
    if (effect == 0)
        return DROPEFFECT_NONE;
    FireFormDragEnter(GetFormOb(), data, keyState, point.x, point.y);
    return static_cast<DROPEFFECT>(effect);
}

DROPEFFECT CHyperRunView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (IsDesignMode())
        return DROPEFFECT_NONE;
    const LONG effect = GetDropEffect(data, keyState);
    if (effect == 0)
        return DROPEFFECT_NONE;
    CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_MOUSEMOVE);
    const int taken = target ? FireObjectDragOver(target, data, keyState, point.x, point.y)
                             : FireFormDragOver(GetFormOb(), data, keyState, point.x, point.y);
    return taken ? static_cast<DROPEFFECT>(effect) : DROPEFFECT_NONE;
}

BOOL CHyperRunView::OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    (void)dropEffect;
    if (IsDesignMode())
        return FALSE;
    // No key flags: the procedure sees Button 0 and Shift 0.
    CHyperOb* target = ObjectFromPoint(point.x, point.y, WM_MOUSEMOVE);
    return target ? FireObjectDragDrop(target, data, 0, point.x, point.y)
                  : FireFormDragDrop(GetFormOb(), data, 0, point.x, point.y);
}
