/*
 * Draws the two level indicators from the level, orientation and colours kept by their base class.
 * The gauge splits its framed inside at the level and paints both halves in swapped colours,
 * printing one text across them. The pointer turns the level into a three-point triangle, and
 * remembers the rectangle it painted in m_rcPointer. That rectangle links its methods: the next
 * Draw erases it first, and InvalidateSelection asks for its repaint.
 */
#include "forms/objects/GaugeRt.h"

#include "forms/script/FormSite.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CGaugeRt, CUpDownRt, 0)
IMPLEMENT_SERIAL(CPointerRt, CUpDownRt, 0)

// --- The gauge -----------------------------------------------------------------------------------

void CGaugeRt::Draw(CDC* dc)
{
    const CRect outer = GetDrawRect(dc);
    CRect inner = outer;
    CBrush frame(GetSysColor(COLOR_BTNTEXT));
    dc->FrameRect(&inner, &frame);
    inner.DeflateRect(1, 1);
    const int w = inner.Width();
    const int h = inner.Height();
    CRect filled = inner;
    CRect empty = inner;
    // Both parts start as the whole inside and share the edge computed from the level, so they
    // meet without gap or overlap. With an inside 200 wide, level 30 and the default orientation,
    // filled ends at left + 60 and empty starts there. Level 0 or 100 leaves one of them empty.
    switch (m_nOrientation) {
    case kFromRight:
        filled.left = inner.right - m_nLevel * w / 100;
        empty.right = filled.left;
        break;
    case kFromTop:
        filled.bottom = inner.top + m_nLevel * h / 100;
        empty.top = filled.bottom;
        break;
    case kFromBottom:
        filled.top = inner.bottom - m_nLevel * h / 100;
        empty.bottom = filled.top;
        break;
    default:
        filled.right = inner.left + m_nLevel * w / 100;
        empty.left = filled.right;
        break;
    }

    CFont font;
    CFont* oldFont = nullptr;
    // Without the extra text no font is selected, so oldFont stays null and nothing has to be put
    // back at the end.
    if (m_nShowExtra) {
        const LOGFONT lf = ResolveLogFont(m_font.GetLogFont());
        font.CreateFontIndirect(&lf);
        oldFont = dc->SelectObject(&font);
        FormatValueText(m_strDisplay);
    } else {
        m_strDisplay.Empty();
    }
    const CSize text = dc->GetTextExtent(m_strDisplay);
    COLORREF back = 0, fore = 0;
    GetBackColor(&back);
    GetForeColor(&fore);
    // Wide sums: a huge font must not overflow the text's place.
    auto narrow = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    // Centres the text from the outer edge. For an object 100 wide the inside is 98, and a text 20
    // wide starts at left + 39 - 1 = left + 38.
    const int x = narrow(outer.left + (static_cast<long long>(w) - text.cx) / 2 - 1);
    const int y = narrow(outer.top + (static_cast<long long>(h) - text.cy) / 2 + 1);
    // The text needs more than two spare pixels of height: 16 high text appears from an inside
    // height of 19, and lower bars are filled plainly.
    const BOOL withText = static_cast<long long>(text.cy) + 2 < h;
    const COLORREF oldBack = dc->SetBkColor(back);
    const COLORREF oldText = dc->SetTextColor(fore);
    // The percentage reads in the fore colour over the empty part and in the
    // back colour over the filled part.
    auto part = [&](const CRect& where, COLORREF ground, COLORREF ink) {
        if (where.IsRectEmpty())
            return;
        dc->SetBkColor(ground);
        dc->SetTextColor(ink);
        if (withText) {
            // Both parts print the same text at the same place, each clipped to its own rectangle,
            // so a digit crossing the level changes colour exactly there. ETO_OPAQUE also fills
            // the ground, which saves a separate fill.
            dc->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &where, m_strDisplay);
        } else {
            CBrush plain(ground);
            dc->FillRect(&where, &plain);
        }
    };
    part(empty, back, fore);
    part(filled, fore, back);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    // The font must leave the DC before the local CFont is destroyed.
    if (oldFont)
        dc->SelectObject(oldFont);
}

// --- The pointer ---------------------------------------------------------------------------------

CPointerRt::CPointerRt()
{
    // COLORREF keeps blue in the high byte and red in the low one, so this is full red plus full
    // green.
    m_crBack = 0x00FFFF;
    m_nShowExtra = 0;
}

CPropOb* CPointerRt::CreateProperty(UINT propertyId, int context)
{
    if (propertyId == kIdsPropShowExtra)
        return nullptr;
    return CUpDownRt::CreateProperty(propertyId, context);
}

// The orientation chooses the axis and the side the tip points to, not the direction of travel:
// level 0 is at the bottom or the left in every case. The middle stays half a triangle away from
// the ends. For a rectangle from 0 to 20 across and 0 to 120 down, y0 goes from 120 - 1 - 10 = 109
// at level 0 to 9 at level 100.
void CPointerRt::GetTriangle(POINT out[3])
{
    const CRect r = GetDrawRect();
    const int w = r.Width();
    const int h = r.Height();
    const int p = m_nLevel;
    switch (m_nOrientation) {
    case kFromTop:
    case kFromBottom: {
        const int y0 = r.bottom - 1 - w / 2 - p * (h - w) / 100;
        if (m_nOrientation == kFromTop) { // pointing left
            out[0] = POINT{r.left, y0};
            out[1] = POINT{r.right - 1, y0 - w / 2};
            out[2] = POINT{r.right - 1, y0 + w / 2};
        } else { // pointing right
            out[0] = POINT{r.right - 1, y0};
            out[1] = POINT{r.left, y0 - w / 2};
            out[2] = POINT{r.left, y0 + w / 2};
        }
        break;
    }
    default: {
        const int x0 = r.left + h / 2 + p * (w - h) / 100;
        if (m_nOrientation == kFromRight) { // pointing down
            out[0] = POINT{x0, r.bottom - 1};
            out[1] = POINT{x0 - h / 2, r.top};
            out[2] = POINT{x0 + h / 2, r.top};
        } else { // pointing up
            out[0] = POINT{x0, r.top};
            out[1] = POINT{x0 - h / 2, r.bottom - 1};
            out[2] = POINT{x0 + h / 2, r.bottom - 1};
        }
        break;
    }
    }
}

void CPointerRt::Draw(CDC* dc)
{
    // The old place must be refilled before the new triangle is drawn, since the two may overlap.
    // Before the first drawing the rectangle is empty and nothing is erased.
    if (!m_rcPointer.IsRectEmpty()) {
        CBrush form(GetFormBackColor());
        dc->FillRect(&m_rcPointer, &form);
        m_rcPointer.SetRectEmpty();
    }
    POINT points[3];
    GetTriangle(points);
    COLORREF fore = 0, back = 0;
    GetForeColor(&fore);
    GetBackColor(&back);
    CPen pen(PS_SOLID, 1, fore);
    CBrush brush(back);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(points, 3);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    CRect bounds(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const POINT& q : points) {
        bounds.left = std::min(bounds.left, q.x);
        bounds.top = std::min(bounds.top, q.y);
        bounds.right = std::max(bounds.right, q.x);
        bounds.bottom = std::max(bounds.bottom, q.y);
    }
    // The bounds so far end on the outermost points, but a fill leaves out the right and bottom
    // edges. Growing by one takes in the outline: points from 0 to 20 give -1 to 21, which covers
    // pixel 20.
    bounds.InflateRect(1, 1);
    m_rcPointer = bounds;
}

CRect CPointerRt::InvalidateSelection(RECT* out)
{
    CFormSite* site = GetSite();
    // m_rcPointer is in form coordinates, so it is mapped to the client area and put in order
    // before use. The background is not erased, because Draw refills the old place itself. The
    // returned rectangle is the base class's and does not include this one.
    if (site && !site->Is(CFormSite::kDesigning) && !m_rcPointer.IsRectEmpty() && site->Is(CFormSite::kWindowed)) {
        CRect device = m_rcPointer;
        site->DocToClientRect(&device);
        device.NormalizeRect();
        site->InvalidateClient(&device, FALSE);
    }
    return CUpDownRt::InvalidateSelection(out);
}
