// CWnd's messages: sending, posting, dispatch to the message maps and the
// default handling.
#include "platform/ui/WndInternal.h"

#include "platform/ui/Menu.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------
// Messages

bool CWnd::DispatchFromWidget(UINT message, WPARAM wParam, LPARAM lParam, bool& defaultCalled)
{
    // Lives on this call's stack, with its address in the frame, so that deleting the object
    // inside a handler can clear it. Once it is false, m_impl is gone too, and neither the frames
    // nor any other member may be touched.
    bool alive = true;
    m_impl->frames.push_back(MessageFrame{message, wParam, lParam, false, &alive});
    LRESULT result = 0;
    BOOL handled = FALSE;
    try {
        handled = OnWndMsg(message, wParam, lParam, &result);
    } catch (...) {
        // A frame left behind by an exception would give a later Default() the wrong message, and
        // its alive pointer would point into a stack frame that has ended.
        if (alive)
            m_impl->frames.pop_back();
        throw;
    }
    // The window was deleted by its handler: defaultCalled keeps the value the caller gave it.
    if (!alive)
        return handled;
    defaultCalled = m_impl->frames.back().defaultCalled;
    m_impl->frames.pop_back();
    return handled;
}

// Goes through WindowProc, so a message without a handler gets the default handling here.
// DispatchFromWidget stops at OnWndMsg and reports back whether a handler ran and whether it
// called Default().
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool alive = true;
    m_impl->frames.push_back(MessageFrame{message, wParam, lParam, false, &alive});
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (...) {
        if (alive)
            m_impl->frames.pop_back();
        throw;
    }
    if (alive)
        m_impl->frames.pop_back();
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pWidget)
        return FALSE;
    // Qt's queue owns the event and deletes it after delivery. The message is handled after this
    // call returns, so anything lParam points to has to live until then.
    QCoreApplication::postEvent(m_pWidget, new PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

LRESULT CWnd::Default()
{
    // Outside a message there is nothing to run the default for.
    if (m_impl->frames.empty())
        return 0;
    MessageFrame& frame = m_impl->frames.back();
    // Set before the call, since DefWindowProc can send further messages whose frames may
    // reallocate the vector, or can destroy the window; the reference is not used afterwards. The
    // default gets the message's original parameters, not values the handler has changed in its
    // own copies.
    frame.defaultCalled = true;
    return DefWindowProc(frame.message, frame.wParam, frame.lParam);
}

BOOL CWnd::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hAccelTable)
        return FALSE;
    MSG msg;
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return TranslateAccelerator(m_hWnd, m_hAccelTable, &msg) != 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // What counts is whether a handler was found, not its result: a handler that answers 0 still
    // keeps the default from running.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands and notifications are looked up by id and code, so they leave before the plain
    // lookup by message number. When this function returns FALSE, the result has not been written.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    *result = entry->handler(this, 0, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id and the high word the notification code: 0x00030065 gives id 101 and
    // code 3.
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const int code = HIWORD(static_cast<DWORD>(wParam));
    // A command chosen in a menu or by an accelerator follows the route that
    // enabled its item; commands sent by code stay with this window.
    if (lParam == 0 && AfxTakeMenuCommandOrigin())
        return AfxRouteCmdMsg(this, id, CN_COMMAND, nullptr);
    // A control's notification has its handle in lParam and so comes here without the menu origin
    // being asked for.
    return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header)
        return FALSE;
    // The id comes from the header, not from wParam. The handler receives lParam unchanged and can
    // read the larger record that begins with this header.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, header->code, header->idFrom);
    if (!entry)
        return FALSE;
    *result = entry->handler(this, header->idFrom, 0, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        ApplyText(CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : ""));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return ReadText().GetLength();
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        const CString text = ReadText();
        // wParam is the buffer size with the terminator, so "Hello" with a size of 4 copies "Hel",
        // puts the zero at index 3 and returns 3. The test for 0 above keeps wParam - 1 from
        // wrapping round.
        const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits for itself: 0xF032 has to be masked to 0xF030 to match
        // SC_MAXIMIZE.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        // Posted, so the window is not destroyed while this message is still being handled.
        case SC_CLOSE: PostMessage(WM_CLOSE); break;
        default: break;
        }
        return 0;
    case WM_SETICON:
        if (m_pWidget && lParam)
            if (const QImage* image = IconImage(reinterpret_cast<HICON>(lParam))) {
                QWidget* window = m_pWidget->window();
                // Sizes of its own icon, not of the program's that it shows meanwhile.
                QIcon icon = window->testAttribute(Qt::WA_SetWindowIcon) ? window->windowIcon() : QIcon();
                // Adds to the sizes already there, so a small and a large icon sent one after the
                // other are both kept.
                icon.addPixmap(QPixmap::fromImage(*image));
                window->setWindowIcon(icon);
            }
        return 0;
    case WM_MOUSEACTIVATE:
        // A child window lets its parents answer first.
        if ((m_dwStyle & WS_CHILD) && m_pParent)
            if (const LRESULT answer = m_pParent->SendMessage(WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        return MA_ACTIVATE;
    case WM_SETREDRAW:
        SetRedraw(wParam != 0);
        return 0;
    case WM_ERASEBKGND: {
        // The class background: the widget's own background colour.
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (!dc || !m_pWidget)
            return 0;
        const QColor c = m_pWidget->palette().color(m_pWidget->backgroundRole());
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(c.red(), c.green(), c.blue()));
        return 1;
    }
    case WM_PAINT: {
        // Nothing drawn: the invalid area is validated.
        CPaintDC dc(this);
        return 0;
    }
    case WM_NCCALCSIZE:
        return 0; // no frame: the client area is the whole window
    case WM_NCHITTEST: {
        if (!m_pWidget)
            return HTNOWHERE;
        // The point arrives in screen coordinates, and the macros keep its sign: left of or above
        // the primary screen it is negative.
        const QPoint at = m_pWidget->mapFromGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (!m_pWidget->rect().contains(at))
            return HTNOWHERE;
        return GetClientAreaInWindow().PtInRect(CPoint(at.x(), at.y())) ? HTCLIENT : HTBORDER;
    }
    case WM_NCPAINT: {
        // The non-client area takes the window's background.
        if (!m_pWidget)
            return 0;
        CWindowDC dc(this);
        const QColor c = m_pWidget->palette().color(m_pWidget->backgroundRole());
        CRect window(0, 0, m_pWidget->width(), m_pWidget->height()), client;
        GetClientRect(&client);
        // The client rectangle starts at 0,0, while this DC counts from the window's corner. It
        // must be shifted before it is excluded, and excluded before the fill, or the fill would
        // paint over the client area.
        client.OffsetRect(GetClientOrigin());
        dc.ExcludeClipRect(&client);
        dc.FillSolidRect(&window, RGB(c.red(), c.green(), c.blue()));
        return 0;
    }
    case WM_SETFONT:
        // Only the pointer is kept, and WM_GETFONT hands the same one back, so the CFont must
        // outlive its use here. It is stored even when there is no widget yet.
        m_pFont = reinterpret_cast<CFont*>(wParam);
        if (m_pWidget && m_pFont && m_pFont->GetSafeHandle()) {
            m_pWidget->setFont(WidgetFontOf(m_pFont->LogFont()));
            if (LOWORD(static_cast<DWORD>(lParam)))
                m_pWidget->update();
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_pFont);
    case WM_INITMENUPOPUP:
        // Not for the system menu (high word set).
        if (!HIWORD(static_cast<DWORD>(lParam)))
            AfxUpdateMenuPopup(this, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // A menu item names a menu, not a control (both records start with the type).
        if (lParam && reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU)
            return AfxDefaultMenuOwnerItem(message, lParam);
        [[fallthrough]];
    case WM_COMPAREITEM:
    case WM_DELETEITEM: {
        // The owner did not answer: the control answers for itself.
        CWnd* control = OwnerDrawControl(message, wParam, lParam);
        // The offset gives the control a number of its own for the message, distinct from an
        // owner-draw request sent to it as an owner.
        return control ? control->SendMessage(OCM__BASE + message, wParam, lParam) : 0;
    }
    default:
        return 0;
    }
}

CWnd* CWnd::OwnerDrawControl(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!lParam)
        return nullptr;
    switch (message) {
    case WM_DRAWITEM: return FromHandle(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem);
    case WM_COMPAREITEM: return FromHandle(reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem);
    case WM_DELETEITEM: return FromHandle(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem);
    // This record carries no window handle, only the control's id, so the control is looked up
    // among this window's own.
    case WM_MEASUREITEM: return GetDlgItem(static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID));
    default: return nullptr;
    }
}

void CWnd::NotifyParent(UINT code)
{
    // Controls report from their widgets' signals, inside Qt's code.
    if (CWnd* parent = m_pParent ? m_pParent : m_pOwner)
        AfxCallFromEventLoop([&] {
            // The handle in lParam marks this as a control's notification, which OnCommand keeps
            // apart from menu commands.
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_nID), static_cast<WORD>(code)),
                                reinterpret_cast<LPARAM>(m_hWnd));
        });
}

void CWnd::UpdateDialogControls(CWnd* target, BOOL disableIfNoHandler)
{
    if (!m_pWidget || !target)
        return;
    for (QWidget* child : m_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(child));
        if (!control || control->GetDlgCtrlID() <= 0 || control->GetDlgCtrlID() == IDC_STATIC)
            continue;
        // A fresh state for each control, so that one handler's answer does not carry over to the
        // next.
        CWindowCmdUI state;
        state.m_nID = static_cast<UINT>(control->GetDlgCtrlID());
        state.m_pOther = control;
        // Only a button stands for a command: a list, a tree or a page
        // without a handler of its id stays usable.
        state.DoUpdate(target, disableIfNoHandler && qobject_cast<QAbstractButton*>(child) != nullptr);
    }
}

void CWnd::ApplyText(const CString& text)
{
    // Kept whether or not there is a widget, and ReadText answers from this copy. Only a top-level
    // widget shows it as its title.
    m_impl->text = text;
    if (m_pWidget && m_pWidget->isWindow())
        m_pWidget->setWindowTitle(QString::fromUtf8(text.ToUtf8()));
}

CString CWnd::ReadText() const { return m_impl->text; }

void CWnd::OnPaint() { Default(); }
// The DC passed in is not used: Default() takes the one in the current frame's wParam.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnClose() { Default(); }
