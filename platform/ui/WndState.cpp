// CWnd's identity and text, its dialog items, style, visibility and
// placement; focus, capture, parent, font and timers.
#include "platform/ui/WndInternal.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

// Window that holds the mouse, or null. SetCapture and ReleaseCapture write it, and both do so
// before they send WM_CAPTURECHANGED, so a handler that calls GetCapture already sees the new
// state.
CWnd* wndsupport::g_capture = nullptr;

// ---------------------------------------------------------------------------
// Identity, text, state and geometry

CWnd* CWnd::GetDlgItem(int id) const
{
    // Finds the child window with this id in two passes: a breadth-first walk that stops at each
    // widget belonging to a window, then a search of the whole subtree. An id that no child has
    // costs both passes and gives null.
    if (!m_pWidget)
        return nullptr;
    // The children sit among the widget's descendants, under widgets of no
    // window of their own (a scroll area's viewport). Looking through them
    // only, not inside the child windows' own widgets, keeps a form of
    // hundreds of controls from a search of every widget at each call.
    std::vector<QWidget*> pending{m_pWidget};
    // The list grows while it is walked, so the loop goes by index: a push_back may move the
    // storage and would break an iterator.
    for (size_t next = 0; next < pending.size(); ++next) {
        for (QObject* object : pending[next]->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child)
                continue;
            CWnd* wnd = FromHandle(reinterpret_cast<HWND>(child));
            if (!wnd)
                pending.push_back(child);
            else if (wnd->m_pParent == this && wnd->m_nID == static_cast<UINT>(id))
                return wnd;
        }
    }
    // A child whose widget another window holds.
    const auto children = m_pWidget->findChildren<QWidget*>();
    // Here the walk does go inside other windows' widgets; the m_pParent test keeps out a
    // grandchild that happens to have the same id.
    for (QWidget* child : children) {
        CWnd* wnd = FromHandle(reinterpret_cast<HWND>(child));
        if (wnd && wnd->m_pParent == this && wnd->m_nID == static_cast<UINT>(id))
            return wnd;
    }
    return nullptr;
}

void CWnd::SetWindowText(LPCTSTR text) { SetWindowText(CString(text)); }

// The text travels as a message, so a window that handles WM_SETTEXT takes part in the change. The
// pointer is into the caller's string, so a handler must copy what it wants to keep.
void CWnd::SetWindowText(const CString& text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString())); }

CString CWnd::GetWindowText() const
{
    auto* self = const_cast<CWnd*>(this);
    const auto length = static_cast<int>(self->SendMessage(WM_GETTEXTLENGTH));
    CString text;
    // Both the buffer and the count given to WM_GETTEXT include the terminating zero: a text of 5
    // characters needs 6. ReleaseBuffer then sets the string's length from that zero.
    char* buffer = text.GetBuffer(length + 1);
    self->SendMessage(WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) { SetDlgItemText(id, CString(text)); }

void CWnd::SetDlgItemText(int id, const CString& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

CString CWnd::GetDlgItemText(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : CString();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString text;
    // The same bits read differently: 0xFFFFFFFF is written as "-1" when signed and as
    // "4294967295" when not.
    if (isSigned)
        text.Format("%d", static_cast<int>(value));
    else
        text.Format("%u", value);
    SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString text = GetDlgItemText(id);
    text.TrimLeft();
    text.TrimRight();
    char* end = nullptr;
    const long long v = isSigned ? std::strtoll(text.GetString(), &end, 10)
                                 : static_cast<long long>(std::strtoull(text.GetString(), &end, 10));
    // The whole trimmed text must be one number that fits 32 bits: "12a" stops at the 'a' and
    // fails. The minus sign is refused apart for unsigned reading because strtoull accepts it and
    // wraps, so "-18446744073709551615" would come out as 1. An unsigned text too large for 64
    // bits becomes -1 after the cast and fails the lower bound.
    const bool ok = !text.IsEmpty() && end && *end == '\0' && (text[0] != '-' || isSigned) &&
                    v >= (isSigned ? INT32_MIN : 0) && v <= (isSigned ? INT32_MAX : UINT32_MAX);
    if (translated)
        *translated = ok;
    // A failure gives 0 just as the text "0" does; only `translated` tells them apart.
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    if (CWnd* item = GetDlgItem(id))
        item->SendMessage(BM_SETCHECK, check);
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    // Both ends belong to the group, and ids without a control are passed over. With 10, 12 and
    // 11, button 11 is checked and 10 and 12 are cleared.
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    // The first checked button in id order wins; 0 means that none is, so 0 can't serve as a
    // button's id here.
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    const DWORD before = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~remove) | add;
    if ((before ^ m_dwStyle) & WS_VISIBLE)
        ShowWindow((m_dwStyle & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    if ((before ^ m_dwStyle) & WS_DISABLED)
        EnableWindow(!(m_dwStyle & WS_DISABLED));
    return before != m_dwStyle;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT)
{
    const DWORD before = m_dwExStyle;
    m_dwExStyle = (m_dwExStyle & ~remove) | add;
    return before != m_dwExStyle;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    // The answer is the state before the call, TRUE when the window was disabled. Qt counts a
    // widget inside a disabled parent as disabled too, so this can be TRUE although the window's
    // own WS_DISABLED bit is clear.
    const BOOL wasDisabled = !IsWindowEnabled();
    if (m_pWidget)
        m_pWidget->setEnabled(enable != FALSE);
    m_dwStyle = enable ? (m_dwStyle & ~WS_DISABLED) : (m_dwStyle | WS_DISABLED);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_pWidget && m_pWidget->isEnabled(); }

BOOL CWnd::ShowWindow(int cmdShow)
{
    if (!m_pWidget)
        return FALSE;
    const BOOL wasVisible = m_pWidget->isVisible();
    // The window hears first that it is shown or hidden (a child of a hidden
    // parent counts as shown once shown itself).
    const BOOL wasShown = (m_dwStyle & WS_VISIBLE) != 0;
    if (wasShown != (cmdShow != SW_HIDE))
        SendMessage(WM_SHOWWINDOW, cmdShow != SW_HIDE, 0);
    // The handler of WM_SHOWWINDOW may have destroyed the widget, so the pointer is tested again
    // before use.
    if (!m_pWidget)
        return wasVisible;
    switch (cmdShow) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMAXIMIZED: {
        QWidget* sized = wndsupport::SizedWidget(m_pWidget);
        // A window shown maximised the first time has that size when this
        // returns, as on the original system, not only once the window
        // manager has answered: what is made in it next is laid out for it.
        if (sized->isWindow() && !wasVisible)
            if (const QScreen* screen = sized->screen())
                sized->setGeometry(screen->availableGeometry());
        sized->showMaximized();
        break;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: wndsupport::SizedWidget(m_pWidget)->showMinimized(); break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating);
        m_pWidget->show();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        // The minimised or maximised state belongs to the sized widget, which may be another than
        // m_pWidget; the second call shows the window's own widget as well.
        wndsupport::SizedWidget(m_pWidget)->showNormal();
        m_pWidget->show();
        break;
    default: m_pWidget->show(); break;
    }
    // The style bit follows the command rather than what is on screen: a child shown inside a
    // hidden parent is not visible to Qt, yet gets WS_VISIBLE.
    m_dwStyle = m_pWidget->isVisible() || cmdShow != SW_HIDE ? (m_dwStyle | WS_VISIBLE) : (m_dwStyle & ~WS_VISIBLE);
    if (cmdShow == SW_HIDE)
        m_dwStyle &= ~WS_VISIBLE;
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }
BOOL CWnd::IsZoomed() const { return m_pWidget && wndsupport::SizedWidget(m_pWidget)->isMaximized(); }

BOOL CWnd::IsIconic() const { return m_pWidget && wndsupport::SizedWidget(m_pWidget)->isMinimized(); }

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    if (!m_pWidget || !placement)
        return FALSE;
    *placement = WINDOWPLACEMENT{};
    // Minimised is asked first, so a window that is both minimised and maximised is reported as
    // minimised.
    placement->showCmd = IsIconic() ? SW_SHOWMINIMIZED : IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    CRect rect;
    GetWindowRect(&rect);
    if (placement->showCmd != SW_SHOWNORMAL) {
        // Minimised or maximised: the place it had before, kept by the sized widget.
        const QWidget* sized = wndsupport::SizedWidget(m_pWidget);
        const QRect normal = sized->normalGeometry();
        if (normal.isValid()) {
            // normalGeometry describes the sized widget, so when that is not the window's own
            // widget the margins between the two are taken off. With a normal place of 800 x 600
            // at (100, 50), an inner widget at (4, 24) and a difference of 8 in width and 28 in
            // height, the result is left 104, top 74, right 896, bottom 646.
            const QRect inner = m_pWidget->geometry();
            const int dx = sized == m_pWidget ? 0 : inner.x();
            const int dy = sized == m_pWidget ? 0 : inner.y();
            const int dw = sized == m_pWidget ? 0 : sized->width() - inner.width();
            const int dh = sized == m_pWidget ? 0 : sized->height() - inner.height();
            placement->rcNormalPosition =
                RECT{normal.x() + dx, normal.y() + dy, normal.x() + dx + normal.width() - dw,
                     normal.y() + dy + normal.height() - dh};
            return TRUE;
        }
    }
    // A child's place is given in its parent's client coordinates, the others' in screen
    // coordinates.
    if (m_pParent && (m_dwStyle & WS_CHILD))
        m_pParent->ScreenToClient(&rect);
    placement->rcNormalPosition = rect;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    if (!m_pWidget || !placement)
        return FALSE;
    // The window goes back to its normal state before it is moved, so that the rectangle becomes
    // its normal place, the one it returns to after the minimising or maximising below.
    if (IsIconic() || IsZoomed())
        ShowWindow(SW_RESTORE);
    const CRect r(placement->rcNormalPosition);
    MoveWindow(r.left, r.top, r.Width(), r.Height());
    if (placement->showCmd == SW_SHOWMINIMIZED || placement->showCmd == SW_MINIMIZE)
        ShowWindow(SW_MINIMIZE);
    else if (placement->showCmd == SW_SHOWMAXIMIZED)
        ShowWindow(SW_SHOWMAXIMIZED);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Focus, capture, parent, font and timers

CWnd* CWnd::SetFocus()
{
    // Read before the focus moves, or the window would be returned as its own predecessor.
    CWnd* previous = GetFocus();
    if (m_pWidget)
        m_pWidget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    // The focus may be on an inner widget that is no window of its own, so the search climbs to
    // the nearest ancestor that is one. Null when no widget of the application has the focus.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = FromHandle(reinterpret_cast<HWND>(w)))
            return wnd;
    return nullptr;
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = wndsupport::g_capture;
    if (m_pWidget) {
        m_pWidget->grabMouse();
        wndsupport::g_capture = this;
        // The window that held the mouse hears that it lost it.
        if (previous && previous != this)
            previous->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    }
    return previous;
}

CWnd* CWnd::GetCapture() { return wndsupport::g_capture; }

void CWnd::ReleaseCapture()
{
    // Kept aside because the global is cleared before the message goes out; the zero LPARAM says
    // that no window takes the mouse over.
    CWnd* previous = wndsupport::g_capture;
    if (wndsupport::g_capture && wndsupport::g_capture->m_pWidget)
        wndsupport::g_capture->m_pWidget->releaseMouse();
    wndsupport::g_capture = nullptr;
    if (previous)
        previous->SendMessage(WM_CAPTURECHANGED, 0, 0);
}

CWnd* CWnd::SetParent(CWnd* newParent)
{
    CWnd* previous = m_pParent;
    if (!m_pWidget || !newParent || !newParent->m_pWidget || newParent == m_pParent)
        return previous;
    // isHidden, not isVisible: a child waiting inside a hidden parent is invisible without being
    // hidden itself, and must still be shown after the move.
    const bool hidden = m_pWidget->isHidden();
    // Qt puts a reparented widget at (0, 0), so its position is saved and applied again, with the
    // same numbers, inside the new parent.
    const QPoint place = m_pWidget->pos();
    m_pWidget->setParent(newParent->m_pWidget);
    m_pWidget->move(place);
    m_pParent = newParent;
    // A widget given a new parent starts hidden.
    if (!hidden)
        m_pWidget->show();
    return previous;
}

CWnd* CWnd::GetTopLevelParent() const
{
    // Climbs m_pParent whatever the style, so a popup leads on to its parent too; a window without
    // a parent is its own answer.
    const CWnd* wnd = this;
    while (wnd->m_pParent)
        wnd = wnd->m_pParent;
    return const_cast<CWnd*>(wnd);
}

BOOL CWnd::SetForegroundWindow()
{
    if (!m_pWidget)
        return FALSE;
    // Both calls act on the top-level widget around this one. TRUE means that activation was
    // requested, as the window manager may refuse it.
    m_pWidget->window()->raise();
    m_pWidget->window()->activateWindow();
    return TRUE;
}

void CWnd::BringWindowToTop() { if (m_pWidget) m_pWidget->raise(); }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // Only the pointer is stored here, so the font must live as long as the window uses it.
    m_pFont = font;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

CFont* CWnd::GetFont() const
{
    return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT));
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*)
{
    if (!m_pWidget)
        return 0;
    // Setting an id that already runs replaces its timer; without this the old Qt timer would go
    // on with no entry left to stop it by. If the new one can't start, the old one is gone all the
    // same.
    KillTimer(id);
    // An interval of 0 would make Qt fire whenever the event loop is idle, so the least is 1 ms.
    const int qtId = m_impl->bridge->startTimer(static_cast<int>(std::max<UINT>(elapse, 1)));
    if (!qtId)
        return 0;
    m_impl->timers[id] = qtId;
    return id;
}

std::vector<UINT_PTR> CWnd::GetTimerIds() const
{
    // A copy of the ids, so the caller may kill timers while going through it.
    std::vector<UINT_PTR> ids;
    for (const auto& [id, qtId] : m_impl->timers)
        ids.push_back(id);
    return ids;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    const auto it = m_impl->timers.find(id);
    if (it == m_impl->timers.end())
        return FALSE;
    m_impl->bridge->killTimer(it->second);
    m_impl->timers.erase(it);
    return TRUE;
}
