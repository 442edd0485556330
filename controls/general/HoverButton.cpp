/*
 * Gives a button its hover look. OnMouseMove sets m_bMouseOver and captures the mouse, so that the
 * button still hears of the pointer after it has left and can clear the flag. DrawItem only reads
 * that flag and the item state, and derives the colours, border and icon from them; it is called
 * because PreSubclassWindow makes the button owner-drawn. The object owns its icons and destroys
 * them when they are replaced or when it goes.
 */
#include "controls/general/HoverButton.h"

#include "platform/draw/BufferedDC.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/WindowQueries.h"

namespace {

// An icon of the program's resources at its own size; null when there is none.
HICON LoadResourceIcon(UINT id)
{
    // Loaded without LR_SHARED, so the caller owns the icon and must destroy it.
    return static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

// Two lines from `a` through `b` to `c`, the last point left out.
void Polyline3(CDC& dc, COLORREF colour, POINT a, POINT b, POINT c)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(a);
    dc.LineTo(b);
    dc.LineTo(c);
    // The pen has to leave the device context before its destructor deletes it.
    dc.SelectObject(old);
}

} // namespace

BEGIN_MESSAGE_MAP(CHoverButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CHoverButton::CHoverButton()
{
    // FALSE, since there is no window to repaint yet.
    ResetFaceColor(FALSE);
    ResetTextColor(FALSE);
    ResetHoverFaceColor(FALSE);
    ResetHoverTextColor(FALSE);
}

CHoverButton::~CHoverButton() { FreeIcons(); }

void CHoverButton::FreeIcons()
{
    // SetIcon may store one handle in both members; it must be destroyed only once.
    if (m_hIconNormal && m_hIconNormal != m_hIconHover)
        DestroyIcon(m_hIconNormal);
    if (m_hIconHover)
        DestroyIcon(m_hIconHover);
    m_hIconNormal = m_hIconHover = nullptr;
}

void CHoverButton::SetIcon(UINT hoverIconId, UINT normalIconId, BYTE width, BYTE height)
{
    FreeIcons();
    m_hIconHover = LoadResourceIcon(hoverIconId);
    m_hIconNormal = normalIconId ? LoadResourceIcon(normalIconId) : m_hIconHover;
    m_cxIcon = width;
    m_cyIcon = height;
}

void CHoverButton::Repaint(BOOL repaint)
{
    // Before the button has a window the colour is just kept for the first drawing.
    if (repaint == TRUE && m_hWnd)
        Invalidate();
}

void CHoverButton::SetHoverTextColor(COLORREF colour, BOOL repaint)
{
    m_crHoverText = colour;
    Repaint(repaint);
}

void CHoverButton::ResetFaceColor(BOOL repaint)
{
    // The system colour is copied, so a later change of the system colours shows only after
    // another call.
    m_crFace = GetSysColor(COLOR_BTNFACE);
    Repaint(repaint);
}

void CHoverButton::ResetTextColor(BOOL repaint)
{
    m_crText = GetSysColor(COLOR_BTNTEXT);
    Repaint(repaint);
}

void CHoverButton::ResetHoverFaceColor(BOOL repaint)
{
    m_crHoverFace = GetSysColor(COLOR_BTNFACE);
    Repaint(repaint);
}

void CHoverButton::ResetHoverTextColor(BOOL repaint)
{
    m_crHoverText = GetSysColor(COLOR_BTNTEXT);
    Repaint(repaint);
}

void CHoverButton::PreSubclassWindow()
{
    SetButtonStyle(GetButtonStyle() | BS_OWNERDRAW, TRUE);
    CButton::PreSubclassWindow();
}

void CHoverButton::OnMouseMove(UINT flags, CPoint point)
{
    CButton::OnMouseMove(flags, point);
    // A mouse dragged in with the left button already down does not light the button up.
    if (!m_bIsFlat || ((flags & MK_LBUTTON) && !m_bMouseOver))
        return;
    if (GetCapture() != this) {
        // GetActiveWindow is null while another application is active; the button then does not
        // react.
        if (GetActiveWindow() && GetOwner()) {
            m_bMouseOver = TRUE;
            SetCapture();
            Invalidate(TRUE);
        }
        return;
    }
    // Under the capture, moves outside the button arrive here too, with points outside the client
    // area.
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point))
        return;
    if (m_bMouseOver) {
        m_bMouseOver = FALSE;
        Invalidate(TRUE);
    }
    // Dragging out of a pressed button keeps the capture until the release.
    if (!(flags & MK_LBUTTON))
        ReleaseCapture();
}

void CHoverButton::OnKillFocus(CWnd* newWnd)
{
    CButton::OnKillFocus(newWnd);
    // The focus can go without another mouse move, so the hover look is ended here as well.
    if (m_bIsFlat && m_bMouseOver) {
        m_bMouseOver = FALSE;
        Invalidate(TRUE);
    }
}

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CBufferedDC dc(CDC::FromHandle(drawItem->hDC));
    const bool focused = (drawItem->itemState & ODS_FOCUS) != 0;
    const bool pressed = (drawItem->itemState & ODS_SELECTED) != 0;
    const bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;
    // A button pressed from the keyboard also shows its hover colours.
    const bool hot = m_bMouseOver || pressed;

    CRect r(drawItem->rcItem);
    if (!m_bIsFlat && focused) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&r, &black);
        r.DeflateRect(1, 1);
    }
    dc.FillSolidRect(&r, hot ? m_crHoverFace : m_crFace);

    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const POINT bottomLeft{r.left, r.bottom - 1}, topLeft{r.left, r.top}, topRight{r.right, r.top};
    // Polyline3 leaves out its last point, so the end lies one pixel beyond: the line up to r.top
    // - 1 still paints r.top.
    const POINT bottomRight{r.right - 1, r.bottom - 1}, aboveTopRight{r.right - 1, r.top - 1};
    if (!pressed && !m_bIsFlat) {
        Polyline3(dc, highlight, bottomLeft, topLeft, topRight);
        Polyline3(dc, GetSysColor(COLOR_3DLIGHT), {r.left + 1, r.bottom - 1}, {r.left + 1, r.top + 1},
                  {r.right, r.top + 1});
        // Drawn after the highlight because both include the bottom left pixel, and the later line
        // keeps it.
        Polyline3(dc, GetSysColor(COLOR_3DDKSHADOW), bottomLeft, bottomRight, aboveTopRight);
        Polyline3(dc, shadow, {r.left + 1, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top});
    } else if (!pressed && m_bMouseOver && m_bDrawBorder) {
        Polyline3(dc, highlight, bottomLeft, topLeft, topRight);
        Polyline3(dc, shadow, bottomLeft, bottomRight, aboveTopRight);
    } else if (pressed && !m_bIsFlat) {
        CBrush brush(shadow);
        dc.FrameRect(&r, &brush);
    } else if (pressed && m_bDrawBorder) {
        // The two colours of the raised border change places, which makes the button look sunken.
        Polyline3(dc, shadow, bottomLeft, topLeft, topRight);
        Polyline3(dc, highlight, bottomLeft, bottomRight, aboveTopRight);
    }

    if (!m_bIsFlat && focused) {
        CRect focus = r;
        focus.DeflateRect(3, 3);
        dc.DrawFocusRect(&focus);
    }

    CString caption;
    if (m_bShowCaption)
        GetWindowText(caption);
    const CRect item(drawItem->rcItem);
    CRect c = item;

    if (m_hIconHover || m_hIconNormal) {
        CRect icon = item;
        // In an item of 100 by 30 with a 16 by 16 icon and a caption, alignment 0 puts the icon at
        // (3, 7) and starts the caption area at x = 19; alignment 1 puts it at (42, 0) and starts
        // the caption area at y = 16. Without a caption the icon is centred both ways.
        const bool centreUpDown = caption.IsEmpty() || m_nIconAlign != 1;
        if (m_nIconAlign == 1 || caption.IsEmpty())
            icon.left += (icon.Width() - m_cxIcon) / 2;
        else {
            icon.left += 3;
            c.left += m_cxIcon + 3;
        }
        if (m_nIconAlign == 1 && !caption.IsEmpty())
            c.top += m_cyIcon;
        if (centreUpDown)
            icon.top += (icon.Height() - m_cyIcon) / 2;
        if (pressed)
            icon.OffsetRect(1, 1);
        // If the preferred icon is missing, the other one is drawn.
        HICON drawn = hot && m_hIconHover ? m_hIconHover : (m_hIconNormal ? m_hIconNormal : m_hIconHover);
        dc.DrawState(icon.TopLeft(), CSize(m_cxIcon, m_cyIcon), drawn,
                     DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
    }

    if (!caption.IsEmpty()) {
        if (pressed)
            c.OffsetRect(1, 1);
        CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        if (!font)
            font = GetFont();
        CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
        dc.SetTextColor(hot ? m_crHoverText : m_crText);
        dc.SetBkColor(hot ? m_crHoverFace : m_crFace);
        CRect text = c;
        // DT_CALCRECT only measures; nothing is drawn yet.
        dc.DrawText(caption, &text, DT_CALCRECT | DT_SINGLELINE);
        // Centres the measured text in what the icon left: an area from 19 to 100 and a text 41
        // wide give a left edge of 39.
        text.OffsetRect(c.left - text.left + (c.Width() - text.Width()) / 2,
                        c.top - text.top + (c.Height() - text.Height()) / 2);
        // DST_PREFIXTEXT shows "&" as the underline of the next character, which matches the
        // measuring above.
        dc.DrawState(text.TopLeft(), text.Size(), caption, DST_PREFIXTEXT | (disabled ? DSS_DISABLED : DSS_NORMAL),
                     TRUE, 0, nullptr);
        if (oldFont)
            dc.SelectObject(oldFont);
    }
}
