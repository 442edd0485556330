/*
 * Draws and sizes a box with an icon above a block of centred name lines, and keeps the ids of the
 * link figures of one type code that end on it. Invalidate drives the work: it refits the box to
 * icon and text, redraws it and then has the links redrawn, since their ends depend on the new
 * rectangle. Fitting stores the line height and the line count that drawing later reads back, so a
 * box has to be fitted before its text lands in the right place. Derived classes supply the icon
 * id and the text.
 */
#include "diagram/viewers/IconBoxFigure.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/ModelAccess.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/SystemMetrics.h"
#include "platform/draw/DC.h"
#include "platform/draw/ResourcePictures.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CViewerIconBox, CViewerMethodObject)

namespace {

constexpr int kDetailOption = 38;
// The icon stands 3 below the top; the name 3 above the bottom, 3 in from the sides.
constexpr int kIconTop = 3;
constexpr int kNameMargin = 3;

// The left of the icon centred in the rectangle, truncated toward zero.
int IconLeft(const CRect& rect) { return rect.left + (rect.Width() - GetSystemMetrics(SM_CXICON)) / 2; }

} // namespace

CViewerIconBox::CViewerIconBox(WORD linkTypeCode) : m_wLinkTypeCode(linkTypeCode) { m_nNameAlignment = 2; }

// --- Archive, deletion, copies ------------------------------------------------------------------

void CViewerIconBox::Serialize(CArchive& ar)
{
    // The base part comes first on both writing and reading. In clipboard mode the list is skipped
    // both ways, so a box read from the clipboard keeps the list it had.
    CViewerMethodObject::Serialize(ar);
    if (!ar.IsClipboardMode())
        m_links.Serialize(ar);
}

WORD CViewerIconBox::DeleteDependents(WORD mode)
{
    // A box without links goes straight to the base class, with no PrepareModify for a list that
    // does not change.
    if (m_links.GetSize() > 0) {
        PrepareModify();
        DeleteFigures(m_pDocument, m_links, 99);
        // Clears whatever ids are still listed, so that the base class goes on with a box that
        // names no deleted figure.
        m_links.RemoveAll();
    }
    return CViewerMethodObject::DeleteDependents(mode);
}

void CViewerIconBox::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    // Without identity the copy gets no link ids, because those links end on this box and not on
    // the copy.
    if (auto* target = dynamic_cast<CViewerIconBox*>(*copy); target && withIdentity)
        target->m_links.Copy(m_links);
}

void CViewerIconBox::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_links, oldToNewFigures);
}

// --- Links ---------------------------------------------------------------------------------------

void CViewerIconBox::UpdateLinks()
{
    if (m_pDocument && modeldoc::IsLinkUpdateOn(m_pDocument))
        InvalidateFigures(m_pDocument, m_links);
}

int CViewerIconBox::AddLinkFigure(CFigure* link, int)
{
    PrepareModify();
    // A link of another kind is refused with -1. Otherwise the id goes to the end of the list,
    // without a search for an earlier entry, and its index is returned.
    if (LinkFigureTypeCode(link) != m_wLinkTypeCode)
        return -1;
    return static_cast<int>(m_links.Add(static_cast<DWORD>(link->GetId())));
}

int CViewerIconBox::RemoveLinkFigure(CFigure* link, int)
{
    PrepareModify();
    if (LinkFigureTypeCode(link) != m_wLinkTypeCode)
        return -1;
    for (int i = 0; i < m_links.GetSize(); ++i)
        if (m_links[i] == static_cast<DWORD>(link->GetId())) {
            m_links.RemoveAt(i);
            // Returning at once matters: the removal has shifted the later ids down by one. One
            // entry is removed per call, and its former index is the result.
            return i;
        }
    return -1;
}

// With shadow or relief the links end at the base class's rectangle. Otherwise they end at the
// icon, placed by the same IconLeft and kIconTop that Draw uses, so the two must change together.
// For a box from 100 to 180 and an icon 32 wide, the left is 100 + (80 - 32) / 2 = 124.
CRect* CViewerIconBox::GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body)
{
    CRect r;
    CViewerMethodObject::GetLinkAnchorRect(&r, end, linkFigureId, body);
    const CStyleSymbole& style = symbols::StyleOf(*this);
    if (style.m_nRelief != 0 || style.m_bShadow) {
        *out = r;
        return out;
    }
    const int x = IconLeft(r);
    *out = CRect(x, r.top + kIconTop, x + GetSystemMetrics(SM_CXICON), r.top + kIconTop + GetSystemMetrics(SM_CYICON));
    return out;
}

BOOL CViewerIconBox::IsDetailShown() const { return OptionOn(this, kDetailOption); }

// --- Size and drawing -------------------------------------------------------------------------------

void CViewerIconBox::SplitName(CStringList& lines, BOOL keepCount)
{
    // The count goes in as the wanted number of lines and may come back changed. FitToContents
    // stores the new one, while Draw passes FALSE so that painting does not modify the figure.
    int count = m_nNameLines;
    SplitTextBalanced(GetNameText(), lines, count);
    if (keepCount && count != m_nNameLines)
        SetNameLines(count);
}

// The top left corner stays where it is and the right and bottom edges follow the contents. One
// line of 60 by 16 under an icon of 32 by 32, in a plain box at (0, 0), gives a width of 60 + 10 +
// 6 = 76 and a height of 32 + 3 + 16 + 6 = 57.
void CViewerIconBox::FitToContents()
{
    const CRect box = NormalizedRect(m_rect);
    const CStyleSymbole& style = symbols::StyleOf(*this);
    CPoint corner = box.TopLeft();
    if (style.m_nRelief != 0)
        corner.Offset(symbols::kRelief, symbols::kRelief);

    CStringList lines;
    SplitName(lines, TRUE);
    int lineHeight = 0;
    int height = 0;
    int width = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CSize size = symbols::MeasureLine(*this, lines.GetNext(pos));
        lineHeight = std::max(lineHeight, static_cast<int>(size.cy));
        height += size.cy;
        width = std::max(width, static_cast<int>(size.cx));
    }
    // Draw steps from line to line by this height, that of the tallest line, instead of measuring
    // again.
    SetLineHeight(lineHeight);
    width += 10;
    if (GetIconId() != 0) {
        width = std::max(width, GetSystemMetrics(SM_CXICON));
        corner.y += GetSystemMetrics(SM_CYICON) + kIconTop;
    }
    int right = corner.x + width + 6;
    int bottom = corner.y + height + 6;
    if (style.m_bShadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (style.m_nRelief != 0) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }
    // The minimum is taken from the contents alone, before the present size can enlarge the result
    // below.
    SetMinimumSize(right - box.left, bottom - box.top);
    // With this setting the box may grow to hold its contents but does not shrink below its
    // present right and bottom edges.
    if (GetKeepAspect()) {
        right = std::max(right, static_cast<int>(box.right));
        bottom = std::max(bottom, static_cast<int>(box.bottom));
    }
    SetRect(box.left, box.top, right, bottom);
}

void CViewerIconBox::Invalidate()
{
    CViewerMethodObject::Invalidate();
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    FitToContents();
    Redraw();
    UpdateLinks();
}

void CViewerIconBox::DrawRelief(CDC* pDC, RECT* io)
{
    *io = symbols::DrawRelief(pDC, symbols::StyleOf(*this), CRect(*io), symbols::Outline::Rectangle, TRUE);
}

void CViewerIconBox::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole& style = symbols::StyleOf(*this);
    CRect r = symbols::DrawShadow(pDC, style, NormalizedRect(m_rect), monochrome, symbols::DrawRectangle);
    if (style.m_nRelief != 0)
        DrawRelief(pDC, &r);
    else
        symbols::DrawPlainBody(pDC, style, r, monochrome, symbols::DrawRectangle);

    if (HICON icon = LoadIcon(nullptr, GetIconId())) {
        DrawFigureIcon(pDC, IconLeft(r), r.top + kIconTop, icon);
        DestroyIcon(icon);
    }

    CStringList lines;
    SplitName(lines, FALSE);
    const int lineHeight = GetLineHeight();
    // The text block is built upwards from the bottom edge, so extra lines grow towards the icon.
    // In a box 57 high with one line of 16 it runs from 38 to 54.
    CRect zone(r.left + kNameMargin, r.bottom - kNameMargin - lineHeight * static_cast<int>(lines.GetCount()),
               r.right - kNameMargin, r.bottom - kNameMargin);
    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectFont(pDC, style.m_nFont);
        tables->SelectTextColor(pDC, style.m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        const CString line = lines.GetNext(pos);
        pDC->ExtTextOut(zone.left + zone.Width() / 2, zone.top, ETO_CLIPPED, &zone, line);
        // The zone loses its top line after each output, so it serves both as the place of the
        // next line and as its clipping rectangle.
        zone.top += lineHeight;
    }
    pDC->RestoreDC(saved);
}
