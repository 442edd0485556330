// CWnd's geometry: moving and sizing, its frame and client area, screen
// coordinates, centring, and invalidation.
#include "platform/ui/WndInternal.h"

#include "platform/ui/WindowDC.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// ---------------------------------------------------------------------------
// Geometry and painting

namespace {
// A child's position is given in its parent's client coordinates.
CPoint ParentClientOrigin(const QWidget* widget)
{
    if (!widget || widget->isWindow())
        return CPoint(0, 0);
    const CWnd* parent = CWnd::FromHandle(reinterpret_cast<HWND>(widget->parentWidget()));
    return parent ? parent->GetClientOrigin() : CPoint(0, 0);
}
} // namespace

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL)
{
    if (!m_pWidget)
        return;
    const QRect before = m_pWidget->geometry();
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (QWidget* sub = wndsupport::SizedWidget(m_pWidget); sub != m_pWidget) {
        wndsupport::PlaceInSubWindow(sub, QPoint(x, y), QSize(width, height), true, true);
    } else {
        // A window of fixed size (a dialog) takes the new size as its fixed one.
        if (m_pWidget->minimumSize() == m_pWidget->maximumSize())
            m_pWidget->setFixedSize(width, height);
        const CPoint origin = ParentClientOrigin(m_pWidget);
        m_pWidget->setGeometry(x + origin.x, y + origin.y, width, height);
    }
    RecalcNonClient();
    NotifyPositionChanged(before, SWP_NOZORDER);
}

// The kind of change: the window's state, as it stands now.
WPARAM CWnd::SizeType() const { return IsIconic() ? SIZE_MINIMIZED : IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED; }

LPARAM CWnd::ClientSizeParam(const QSize& size) const
{
    const RECT& inset = m_impl->inset;
    const int width = std::max(0, static_cast<int>(size.width() - inset.left - inset.right));
    const int height = std::max(0, static_cast<int>(size.height() - inset.top - inset.bottom));
    return MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height));
}

// The client area's corner: on the screen for a top-level window, in its
// parent's client area for a child.
LPARAM CWnd::ClientCornerParam() const
{
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    if (CWnd* parent = GetParent(); parent && !m_pWidget->isWindow())
        parent->ScreenToClient(&origin);
    return MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y));
}

void CWnd::SendFirstPlacement()
{
    SendMessage(WM_SIZE, SizeType(), ClientSizeParam(m_pWidget->size()));
    if (m_pWidget)
        SendMessage(WM_MOVE, 0, ClientCornerParam());
}

void CWnd::NotifyPositionChanged(const QRect& before, UINT flags)
{
    if (!m_pWidget)
        return;
    const QRect after = m_pWidget->geometry();
    const CPoint origin = ParentClientOrigin(m_pWidget);
    WINDOWPOS pos;
    pos.hwnd = m_hWnd;
    pos.x = after.x() - origin.x;
    pos.y = after.y() - origin.y;
    pos.cx = after.width();
    pos.cy = after.height();
    pos.flags = flags;
    if (after.size() == before.size())
        pos.flags |= SWP_NOSIZE;
    if (after.topLeft() == before.topLeft())
        pos.flags |= SWP_NOMOVE;
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

namespace {

// A top-level window the window manager decorates: not a popup, tooltip or
// splash, and not made frameless.
bool IsDecoratedWindow(const QWidget* widget)
{
    if (!widget->isWindow() || widget->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen && type != Qt::Desktop;
}

QMargins FrameMarginsOf(const QWidget* widget)
{
    const QRect frame = widget->frameGeometry();
    const QRect inner = widget->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The window's rectangle with its frame. The window manager frames a window
// only once it shows: until then a decorated window is given the margins of
// one already framed (of its own kind when there is one), its frame's corner
// where it was placed, as it will be once shown.
QRect WindowFrameRect(const QWidget* widget)
{
    const QRect geometry = widget->geometry();
    if (widget->isVisible() || !IsDecoratedWindow(widget) || widget->frameGeometry() != geometry)
        return widget->frameGeometry();
    QMargins margins;
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown == widget || !shown->isVisible() || !IsDecoratedWindow(shown))
            continue;
        const QMargins framed = FrameMarginsOf(shown);
        if (framed.isNull())
            continue;
        if (shown->windowType() == widget->windowType()) {
            margins = framed;
            break;
        }
        if (margins.isNull())
            margins = framed;
    }
    return QRect(geometry.topLeft(), geometry.size().grownBy(margins));
}

} // namespace

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_pWidget)
        return FALSE;
    const QRect before = m_pWidget->geometry();
    // The window itself moves and sizes unless its sub-window does it for it.
    UINT own = flags;
    if (QWidget* sub = wndsupport::SizedWidget(m_pWidget); sub != m_pWidget) {
        wndsupport::PlaceInSubWindow(sub, QPoint(x, y), QSize(std::max(cx, 0), std::max(cy, 0)), !(flags & SWP_NOMOVE),
                         !(flags & SWP_NOSIZE));
        own |= SWP_NOSIZE | SWP_NOMOVE;
    }
    if (!(own & SWP_NOMOVE)) {
        const CPoint origin = ParentClientOrigin(m_pWidget);
        m_pWidget->move(x + origin.x, y + origin.y);
    }
    if (!(own & SWP_NOSIZE)) {
        QSize size(std::max(cx, 0), std::max(cy, 0));
        // A window's size counts its frame, as GetWindowRect gives it.
        if (m_pWidget->isWindow())
            size = (size - (WindowFrameRect(m_pWidget).size() - m_pWidget->size())).expandedTo(QSize(0, 0));
        // A window of fixed size (a dialog) takes the new size as its fixed one.
        if (m_pWidget->minimumSize() == m_pWidget->maximumSize())
            m_pWidget->setFixedSize(size);
        else
            m_pWidget->resize(size);
    }
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED))
        RecalcNonClient();
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    NotifyPositionChanged(before, flags & (SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW));
    return TRUE;
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!m_pWidget) {
        *rect = RECT{};
        return;
    }
    const QRect r = m_pWidget->isWindow() ? WindowFrameRect(m_pWidget)
                                          : QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!m_pWidget) {
        *rect = RECT{};
        return;
    }
    // The window's own scroll bars lie along the right and bottom edges, outside the client area.
    const int extent = wndsupport::WindowBarExtent(m_pWidget);
    const RECT& inset = m_impl->inset;
    const int width = m_pWidget->width() - inset.left - inset.right - (m_impl->bars[SB_VERT].shown ? extent : 0);
    const int height = m_pWidget->height() - inset.top - inset.bottom - (m_impl->bars[SB_HORZ].shown ? extent : 0);
    *rect = RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

CPoint CWnd::GetClientOrigin() const { return CPoint(m_impl->inset.left, m_impl->inset.top); }

CRect CWnd::GetClientAreaInWindow() const
{
    if (!m_pWidget)
        return CRect(0, 0, 0, 0);
    const RECT& inset = m_impl->inset;
    return CRect(inset.left, inset.top, std::max<LONG>(inset.left, m_pWidget->width() - inset.right),
                 std::max<LONG>(inset.top, m_pWidget->height() - inset.bottom));
}

void CWnd::RecalcNonClient()
{
    if (!m_pWidget)
        return;
    RECT inset{0, 0, 0, 0};
    // Only windows that take the message have a frame: the others keep their whole widget.
    if (FindMessageEntry(WM_NCCALCSIZE, 0, 0)) {
        const QRect g = m_pWidget->geometry();
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        const RECT window = params.rgrc[0];
        SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
        if (!m_pWidget)
            return;
        // The client area never reaches outside the window.
        const RECT& c = params.rgrc[0];
        inset.left = std::clamp<LONG>(c.left - window.left, 0, g.width());
        inset.top = std::clamp<LONG>(c.top - window.top, 0, g.height());
        inset.right = std::clamp<LONG>(window.right - c.right, 0, g.width() - inset.left);
        inset.bottom = std::clamp<LONG>(window.bottom - c.bottom, 0, g.height() - inset.top);
    }
    RECT& now = m_impl->inset;
    if (now.left == inset.left && now.top == inset.top && now.right == inset.right && now.bottom == inset.bottom)
        return;
    now = inset;
    InvalidateWindowSurface(this, nullptr, TRUE);
    m_pWidget->update();
}

void CWnd::ClientToScreen(POINT* point) const
{
    if (!m_pWidget)
        return;
    const CPoint origin = GetClientOrigin();
    const QPoint p = m_pWidget->mapToGlobal(QPoint(point->x + origin.x, point->y + origin.y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(RECT* rect) const
{
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(POINT* point) const
{
    if (!m_pWidget)
        return;
    const CPoint origin = GetClientOrigin();
    const QPoint p = m_pWidget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x() - origin.x, p.y() - origin.y};
}

void CWnd::ScreenToClient(RECT* rect) const
{
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

namespace {
// The top-left corner that keeps a frame of that size on the screen holding
// `near` (the primary screen when none does), its top-left corner first.
QPoint WithinScreen(QPoint topLeft, QSize size, QPoint near)
{
    QScreen* screen = QGuiApplication::screenAt(near);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    const QRect visible = screen->availableGeometry();
    return QPoint(std::max(visible.left(), std::min(topLeft.x(), visible.right() + 1 - size.width())),
                  std::max(visible.top(), std::min(topLeft.y(), visible.bottom() + 1 - size.height())));
}
} // namespace

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_pWidget)
        return;
    QRect area;
    CWnd* owner = alternateOwner ? alternateOwner : GetOwner();
    if (owner && owner->m_pWidget && owner->m_pWidget->isVisible())
        area = owner->m_pWidget->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    const QSize size = m_pWidget->isWindow() ? WindowFrameRect(m_pWidget).size() : m_pWidget->size();
    QPoint at(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
    // Centred on an owner near the edge, the window still stays on the screen.
    if (m_pWidget->isWindow())
        at = WithinScreen(at, size, area.center());
    m_pWidget->move(at);
}

void CWnd::KeepWithinScreen()
{
    if (!m_pWidget || !m_pWidget->isWindow())
        return;
    const QRect frame = WindowFrameRect(m_pWidget);
    const QPoint at = WithinScreen(frame.topLeft(), frame.size(), frame.center());
    if (at != frame.topLeft())
        m_pWidget->move(at);
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    if (!m_pWidget)
        return;
    InvalidateWindowSurface(this, rect, erase);
    const CPoint origin = GetClientOrigin();
    const QRect area = rect ? QRect(rect->left + origin.x, rect->top + origin.y, rect->right - rect->left,
                                    rect->bottom - rect->top)
                            : m_pWidget->rect();
    m_pWidget->update(area);
    // A control that scrolls (a list, a tree) paints its items in its viewport.
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(m_pWidget))
        scrolled->viewport()->update(area.translated(-scrolled->viewport()->pos()));
}

void CWnd::UpdateWindow() { if (m_pWidget) m_pWidget->repaint(); }

void CWnd::SetRedraw(BOOL redraw) { if (m_pWidget) m_pWidget->setUpdatesEnabled(redraw != FALSE); }
