/*
 * Lays out and draws the title block figure, whose seven zones show the name, label, type,
 * project, author, path and version details of its sub-model. Layout measures the texts, stores
 * one rectangle per zone part and derives the figure's size from them; Draw, DrawTexts,
 * DrawSeparators and the click test in EditProperties then rely on those stored rectangles. Draw
 * does not lay out again, so a change of text, style or shown zones needs a Layout, which MoveTo
 * and Invalidate run. Records read from older archives wait in m_legacy until InitPlacedFigure
 * hands their values to a placed figure.
 */
#include "objects/conceptual/Cartouche.h"

#include "diagram/VuePartielle.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "foundation/Records16.h"
#include "foundation/DetailSubModelHost.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

IMPLEMENT_SERIAL(CCartouche, CFigure, 0)

namespace {

constexpr UINT kTitleBlockMenu = kMenuTitleBlock;
constexpr int kTitleBlockStyle = 28;
// Prefixes of zones 4 to 7.
constexpr UINT kIdsProject = 121;
constexpr UINT kIdsAuthor = 122;
constexpr UINT kIdsPath = 123;
constexpr UINT kIdsVersion = 124;
constexpr UINT kIdsCreated = 125;
constexpr UINT kIdsModified = 126;

// Distances shared by Layout, the drawing methods and the icon test in EditProperties. Layout
// reserves the room that Draw later takes for relief and shadow, so a new value must suit them
// all.
constexpr int kMargin = 5;
constexpr int kRelief = 5;
constexpr int kShadow = 5;
constexpr int kZoneGap = 3;
constexpr int kPartGap = 10;

CRect Normalized(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return r;
}

// Zones are numbered from 1 while m_shown and m_zones start at 0, hence the zone - 1 in the
// accessors.
BOOL ValidZone(int zone) { return zone >= 1 && zone <= CCartouche::kZones; }

// The rectangle index of a zone's part (zone 7 has three).
int RectIndex(int zone, int part) { return zone < 7 ? zone - 1 : 6 + std::clamp(part, 0, 2); }

} // namespace

CCartouche::CCartouche() { SetStyleIndex(kTitleBlockStyle); }

CCartouche::~CCartouche()
{
    // The list holds plain pointers and does not free them, so records that no placed figure took
    // are deleted here.
    for (POSITION pos = m_legacy.GetHeadPosition(); pos;)
        delete m_legacy.GetNext(pos);
    m_legacy.RemoveAll();
}

// --- Archive and copies -------------------------------------------------------------------

void CCartouche::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    const WORD version = ar.GetFileVersion();
    if (ar.IsLoading() && version < kFirstVersionWithObjectIds) {
        // Older files kept one record per sub-model; anything else is refused.
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, 2);
        for (DWORD i = 0; i < count; ++i)
            if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVueCartouche)))
                m_legacy.AddTail(record);
        // Nothing else is read in the older format: the shown flags, rectangles and zone count
        // keep their present values.
        return;
    }
    // The order is flags, rectangles, zone count, and the loading half below must read the same
    // sequence. Flags and count are stored as 16-bit words and rectangles as RECT16, narrower than
    // the fields in memory.
    if (ar.IsStoring()) {
        for (const DWORD shown : m_shown)
            ar << static_cast<WORD>(shown);
        for (const CRect& rect : m_zones) {
            RECT16 rect16;
            RectToRect16(rect16, rect);
            ar << rect16;
        }
        ar << static_cast<WORD>(m_nZoneCount);
        return;
    }
    for (DWORD& shown : m_shown) {
        WORD word = 0;
        ar >> word;
        shown = word;
    }
    for (CRect& rect : m_zones) {
        RECT16 rect16;
        ar >> rect16;
        Rect16ToRect(rect, rect16);
    }
    WORD count = 0;
    ar >> count;
    m_nZoneCount = count;
}

// Copies the zone state but not m_legacy, whose records have a single owner. When the caller
// passes an existing object of another class, the base class part is the only one copied.
void CCartouche::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CCartouche;
    CFigure::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CCartouche*>(*copy)) {
        target->m_shown = m_shown;
        target->m_zones = m_zones;
        target->m_nZoneCount = m_nZoneCount;
    }
}

// Moves the display values of an older file from this object's record into the new figure. The
// placement entry gives the sub-model code by which the record is found; without an entry or a
// matching record, the figure keeps what the base class set up.
void CCartouche::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CFigure::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    // The cast relies on Serialize, which puts nothing but CVueCartouche records into m_legacy.
    auto* record =
        entry ? static_cast<CVueCartouche*>(CLegacyDisplayRecord::Take(m_legacy, entry->GetSubModelCode())) : nullptr;
    if (!record)
        return;
    if (auto* target = dynamic_cast<CCartouche*>(figure)) {
        target->PrepareModify();
        for (int i = 0; i < kZones; ++i)
            target->m_shown[static_cast<size_t>(i)] = record->m_words[static_cast<size_t>(i)];
        for (int i = 0; i < kZoneRects; ++i)
            target->m_zones[static_cast<size_t>(i)] = record->m_rects[static_cast<size_t>(i)];
        target->m_nZoneCount = record->m_wLast;
    }
    // Taking the record passes its ownership to this method. It must have left m_legacy by now, or
    // the destructor would delete it a second time.
    delete record;
}

// --- Figure behaviour ---------------------------------------------------------------------

UINT CCartouche::GetContextMenuId() const { return kTitleBlockMenu; }

int CCartouche::ApplyDefaultStyle()
{
    SetStyleIndex(kTitleBlockStyle);
    return kTitleBlockStyle;
}

void CCartouche::EditProperties(CWnd*, const POINT* point)
{
    if (point && IsZoneShown(1) && ShowsDetailIcon()) {
        // Rebuilds the square that DrawSeparators uses for the icon: it starts at the body corner,
        // moved in by the relief if there is one, and its side is the height of zone 1. Both
        // places must change together, or clicks would miss the drawn icon.
        const CRect body = Normalized(m_rect);
        const CStyleSymbole* style = GetStyle();
        const int inset = style && style->m_nRelief != 0 ? kRelief : 0;
        const int side = m_zones[0].Height();
        const CRect icon(body.left + inset, body.top + inset, body.left + inset + side, body.top + inset + side);
        if (icon.PtInRect(*point)) {
            // The icon leads to the object this sub-model details.
            GetDetailSubModelHost().ShowObjectDetailedBy(GetSubModel());
            return;
        }
    }
    if (m_pDocument)
        m_pDocument->OnSubModelDescription();
    // The description may have changed the texts shown, so rectangles and figure size are computed
    // again.
    Layout();
}

void CCartouche::MoveTo(const CRect& rect, CDiagramState* state)
{
    // Layout keeps the top left corner of the new rectangle and replaces its width and height by
    // those the content needs, so a resize does not last.
    CFigure::MoveTo(rect, state);
    Layout();
}

void CCartouche::Invalidate()
{
    // Called before and after Layout, so that both the old rectangle and the newly computed one
    // are covered when the size changes.
    CFigure::Invalidate();
    Layout();
    CFigure::Invalidate();
}

// --- Zones --------------------------------------------------------------------------------

BOOL CCartouche::IsZoneShown(int zone) const
{
    return ValidZone(zone) && m_shown[static_cast<size_t>(zone - 1)] != 0;
}

// Sets the flag alone; the zone rectangles and the figure's size follow at the next Layout. Zone
// numbers out of range are ignored.
void CCartouche::SetZoneShown(int zone, BOOL shown)
{
    if (!ValidZone(zone))
        return;
    PrepareModify();
    m_shown[static_cast<size_t>(zone - 1)] = shown ? 1 : 0;
}

// Takes a rectangle index from 0, not a zone number: zone 1 is index 0 and the parts of zone 7 are
// 6, 7 and 8. Another index gives an empty rectangle.
CRect CCartouche::GetZoneRect(int index) const
{
    return index >= 0 && index < kZoneRects ? m_zones[static_cast<size_t>(index)] : CRect();
}

// The same test governs the measured width, the text offset, the drawing and the click area, so
// the room for the icon and its use agree.
BOOL CCartouche::ShowsDetailIcon() const
{
    return GetDetailSubModelHost().IsSubModelDetailOfObject(GetSubModel());
}

CString CCartouche::FormatDate(const CTime& time)
{
    // Day, month, year without leading zeros: 5 March 2001 gives "5/3/2001".
    CString text;
    text.Format("%d/%d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

// The part counts for zone 7 alone: 0 is the version, 1 the creation date, any other value the
// modification date. Without a sub-model, zones 4 to 7 still return their prefix.
CString CCartouche::GetZoneText(int zone, int part) const
{
    const CVuePartielle* subModel = GetSubModel();
    switch (zone) {
    case 1:
        return subModel ? subModel->GetName() : CString();
    case 2:
        return subModel ? subModel->GetLabel() : CString();
    case 3: {
        CString type = subModel ? subModel->GetModelType() : CString();
        // A sub-model without a model type falls back on the document template's name for new
        // files.
        if (type.IsEmpty() && m_pDocument && m_pDocument->GetDocTemplate())
            m_pDocument->GetDocTemplate()->GetDocString(type, CDocTemplate::fileNewName);
        return type;
    }
    case 4:
        return AfxLoadString(kIdsProject) + (subModel ? subModel->GetProjectName() : CString());
    case 5:
        return AfxLoadString(kIdsAuthor) + (subModel ? subModel->GetAuthor() : CString());
    case 6:
        return AfxLoadString(kIdsPath) + (m_pDocument ? m_pDocument->GetPathOrTitle() : CString());
    case 7:
        if (part == 0)
            return AfxLoadString(kIdsVersion) + (subModel ? subModel->GetVersion() : CString());
        if (part == 1)
            return AfxLoadString(kIdsCreated) + (subModel ? FormatDate(subModel->GetCreationTime()) : CString());
        return AfxLoadString(kIdsModified) + (subModel ? FormatDate(subModel->GetModificationTime()) : CString());
    default:
        return CString();
    }
}

// Returns the font that was selected before, for the caller to put back, or null without style
// tables or a style, when the device context keeps its font. Zone 1 gets a bold variant built in
// the caller's `bold`, which must outlive its selection.
CFont* CCartouche::SelectZoneFont(CDC* dc, int zone, CFont& bold) const
{
    CStyleTables* tables = GetStyleTables();
    const CStyleSymbole* style = GetStyle();
    if (!tables || !style)
        return nullptr;
    if (zone != 1)
        return tables->SelectFont(dc, style->m_nFont);
    LOGFONT font = tables->GetLogFont(style->m_nFont);
    font.lfWeight = FW_BOLD;
    // A CFont can take a new handle only after it has let go of the previous one.
    bold.DeleteObject();
    bold.CreateFontIndirect(&font);
    return dc->SelectObject(&bold);
}

CSize CCartouche::MeasureZone(CDC* dc, int zone, int part) const
{
    CString text = GetZoneText(zone, part);
    // A label-less sub-model still gives zone 2 a line.
    if (zone == 2 && text.IsEmpty())
        text = "H";
    if (text.IsEmpty())
        return CSize(0, 0);
    CFont bold;
    CFont* previous = SelectZoneFont(dc, zone, bold);
    CSize size = dc->GetTextExtent(text);
    // Adds a square as wide as the text is high for the icon: a 100 by 16 name measures 116 by 16.
    if (zone == 1 && ShowsDetailIcon())
        size.cx += size.cy;
    // Must come before `bold` is destroyed on return, since a font still selected in a device
    // context cannot be deleted properly.
    if (previous)
        dc->SelectObject(previous);
    return size;
}

// Stacks the shown zones from the top left corner of the frame, widens them to a common width and
// sets the figure's size. With no relief or shadow, a frame at (0, 0) and a 100 by 16 zone 1, that
// zone becomes (5, 3, 115, 19); an 80 by 16 zone 4 below it becomes (5, 25, 85, 41) and is then
// widened to 115. The figure ends up 120 by 44.
void CCartouche::Layout(CDC* measure)
{
    CScreenDC screen;
    CDC* dc = measure ? measure : &screen;
    const CStyleSymbole* style = GetStyle();
    const BOOL relief = style && style->m_nRelief != 0;
    const BOOL shadow = style && style->m_bShadow;

    const CRect frameRect = Normalized(m_rect);
    int y = frameRect.top;
    int x = frameRect.left + kMargin;
    // Starts the content inside the bevel, 5 further right and down; the far sides get their share
    // when the final size is computed.
    if (relief) {
        x = frameRect.left + 2 * kMargin;
        y = frameRect.top + kMargin;
    }
    m_nZoneCount = 0;
    int width = 0;
    for (int zone = 1; zone <= 6; ++zone) {
        CRect& rect = m_zones[static_cast<size_t>(zone - 1)];
        if (!IsZoneShown(zone)) {
            // A hidden zone takes no height, and its old rectangle must not survive.
            rect.SetRectEmpty();
            continue;
        }
        const CSize size = MeasureZone(dc, zone, 0);
        rect.SetRect(x, y + kZoneGap, x + size.cx, y + kZoneGap + size.cy);
        // Zones other than 4 and 6 get a tenth more width than their text: 100 becomes 110.
        if (zone != 4 && zone != 6)
            rect.right += size.cx / 10;
        y = rect.bottom + kZoneGap;
        width = std::max(width, static_cast<int>(rect.Width()));
        ++m_nZoneCount;
    }
    int partsWidth = 0;
    if (IsZoneShown(7)) {
        y += kZoneGap;
        int left = x;
        int bottom = y + kZoneGap;
        for (int part = 0; part < 3; ++part) {
            const CSize size = MeasureZone(dc, 7, part);
            CRect& rect = m_zones[static_cast<size_t>(6 + part)];
            rect.SetRect(left, y + kZoneGap, left + size.cx, y + kZoneGap + size.cy);
            left = rect.right + kPartGap;
            bottom = std::max(bottom, static_cast<int>(rect.bottom));
            partsWidth += size.cx;
        }
        // Spans the three parts with the two gaps between them, whereas partsWidth holds the texts
        // alone; the slack below therefore subtracts both gaps.
        width = std::max(width, static_cast<int>(m_zones[8].right - m_zones[6].left));
        y = bottom + kZoneGap;
        ++m_nZoneCount;
    } else {
        for (int i = 6; i < kZoneRects; ++i)
            m_zones[static_cast<size_t>(i)].SetRectEmpty();
    }

    // Every zone takes the content width; zone 7 gives its slack to the version.
    if (IsZoneShown(1) && m_zones[0].Width() < width)
        m_zones[0].right = m_zones[0].left + width;
    for (int zone = 2; zone <= 6; ++zone)
        if (IsZoneShown(zone))
            m_zones[static_cast<size_t>(zone - 1)].right = m_zones[static_cast<size_t>(zone - 1)].left + width;
    if (IsZoneShown(7)) {
        // With parts of 40, 50 and 60, zone 7 needs 170. If the content is 200 wide, the slack is
        // 30: the version part grows to 70 and the two dates move right by 30, which keeps the
        // gaps at 10.
        const int slack = width - partsWidth - 2 * kPartGap;
        if (slack > 0) {
            m_zones[6].right += slack;
            m_zones[7].OffsetRect(slack, 0);
            m_zones[8].OffsetRect(slack, 0);
        }
    }

    int right = frameRect.left + width + 2 * kMargin;
    int bottom = y;
    if (shadow) {
        right += kShadow;
        bottom += kShadow;
    }
    if (relief) {
        right += 2 * kRelief;
        bottom += 2 * kRelief;
    }
    SetRect(frameRect.left, frameRect.top, right, bottom);
}

// --- Drawing ------------------------------------------------------------------------------

int CCartouche::LastShownZone() const
{
    for (int zone = kZones; zone >= 1; --zone)
        if (IsZoneShown(zone))
            return zone;
    // Zero when no zone is shown, so the separator loop does not run.
    return 0;
}

void CCartouche::DrawSeparators(CDC* pDC, const CRect& body, BOOL etched, BOOL monochrome)
{
    CStyleTables* tables = GetStyleTables();
    const CStyleSymbole* style = GetStyle();
    const int set = style ? style->m_nRelief : 0;
    // The etched form: the dark line, then a light one just below (or left).
    auto line = [&](int x1, int y1, int x2, int y2, int dx, int dy) {
        // The plain form draws with the pen that Draw has already selected; the etched one selects
        // its own pair and then restores the first pen it replaced.
        CPen* previous = etched && tables ? tables->SelectSetPen3(pDC, set) : nullptr;
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
        if (etched && tables) {
            tables->SelectSetPen1(pDC, set);
            pDC->MoveTo(x1 + dx, y1 + dy);
            pDC->LineTo(x2 + dx, y2 + dy);
        }
        if (previous)
            pDC->SelectObject(previous);
    };
    (void)monochrome;
    const int last = LastShownZone();
    // Stops before the last shown zone, which has the frame below it. With zones 1, 4 and 7 shown,
    // lines go under 1 and 4.
    for (int zone = 1; zone < last; ++zone) {
        if (!IsZoneShown(zone))
            continue;
        const int y = m_zones[static_cast<size_t>(zone - 1)].bottom + kZoneGap;
        line(body.left, y, body.right, y, 0, 1);
    }
    if (IsZoneShown(1) && ShowsDetailIcon()) {
        const CRect& z = m_zones[0];
        const int side = z.Height();
        const CRect square(body.left, body.top, body.left + side, body.top + side);
        const int cx = square.CenterPoint().x;
        // A hexagon kept 2 inside the square, with its side corners at one and two thirds of the
        // height: for a side of 18, they lie 6 and 12 below the top.
        const POINT icon[6] = {{cx, square.top + 2},         {square.right - 2, square.top + side / 3},
                               {square.right - 2, square.bottom - side / 3}, {cx, square.bottom - 2},
                               {square.left + 2, square.bottom - side / 3},  {square.left + 2, square.top + side / 3}};
        pDC->Polygon(icon, 6);
        line(square.right, square.top, square.right, square.bottom, -1, 0);
    }
    if (IsZoneShown(7)) {
        const int top = m_zones[6].top - kZoneGap;
        // kMargin is half of kPartGap, so each upright line falls in the middle of the gap between
        // two parts.
        const int first = m_zones[6].right + kMargin;
        const int second = m_zones[7].right + kMargin;
        line(first, top, first, body.bottom, -1, 0);
        line(second, top, second, body.bottom, -1, 0);
    }
}

void CCartouche::DrawTexts(CDC* pDC, BOOL monochrome)
{
    CStyleTables* tables = GetStyleTables();
    const CStyleSymbole* style = GetStyle();
    // Draw may have set an opaque background for the body, which would paint a box behind each
    // text.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = tables && style ? tables->SelectTextColor(pDC, style->m_crText, monochrome) : 0;
    for (int zone = 1; zone <= kZones; ++zone) {
        if (!IsZoneShown(zone))
            continue;
        const int parts = zone == 7 ? 3 : 1;
        for (int part = 0; part < parts; ++part) {
            // A copy, because the offset for the icon must not reach the stored rectangle.
            CRect rect = m_zones[static_cast<size_t>(RectIndex(zone, part))];
            if (zone == 1 && ShowsDetailIcon())
                rect.left += rect.Height();
            const UINT align = zone <= 2 ? DT_CENTER : DT_LEFT;
            CFont bold;
            CFont* previous = SelectZoneFont(pDC, zone, bold);
            pDC->DrawText(GetZoneText(zone, part), &rect, align | DT_SINGLELINE | DT_NOPREFIX);
            if (previous)
                pDC->SelectObject(previous);
        }
    }
    if (tables && style)
        pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
}

void CCartouche::Draw(CDC* pDC, BOOL monochrome)
{
    if (!pDC)
        return;
    CStyleTables* tables = GetStyleTables();
    const CStyleSymbole* style = GetStyle();
    CRect body = Normalized(m_rect);
    // The pens, brushes and background mode selected below are undone together by RestoreDC at the
    // end, so they are not restored one by one.
    const int saved = pDC->SaveDC();

    if (style && style->m_bShadow && body.Width() > kShadow && body.Height() > kShadow) {
        CRect shadow = body;
        shadow.left += kShadow;
        shadow.top += kShadow;
        if (tables) {
            tables->SelectNullPen(pDC);
            tables->SelectShadowBrush(pDC, monochrome);
        }
        // A null pen leaves the right and bottom edges out: one more covers them.
        pDC->Rectangle(shadow.left, shadow.top, shadow.right + 1, shadow.bottom + 1);
        // Body and shadow share the figure's rectangle: over a width of 100, the shadow covers 5
        // to 100 and the body 0 to 95. Layout has added this room.
        body.right -= kShadow;
        body.bottom -= kShadow;
    }

    if (style && style->m_nRelief != 0 && tables) {
        const int set = style->m_nRelief;
        tables->SelectSetPen3(pDC, set);
        tables->SelectSetBrush2(pDC, set);
        pDC->Rectangle(&body);
        CRect inner = body;
        inner.DeflateRect(kRelief, kRelief);
        // The light bevel along the top and left edges.
        const POINT bevel[5] = {{body.left, body.top},
                                {body.right, body.top},
                                {inner.right, inner.top},
                                {inner.left, inner.bottom},
                                {body.left, body.bottom}};
        CRgn polygon;
        CRgn outer;
        polygon.CreatePolygonRgn(bevel, 5, ALTERNATE);
        outer.CreateRectRgn(body.left, body.top, body.right, body.bottom);
        polygon.CombineRgn(&polygon, &outer, RGN_AND);
        tables->SelectSetBrush1(pDC, set);
        // FillRgn needs the brush as an argument, so the one just selected is read back from the
        // device context.
        if (CBrush* light = pDC->GetCurrentBrush())
            pDC->FillRgn(&polygon, light);
        // The bevel polygon also cuts diagonally across the inside, from the inner top right
        // corner to the bottom left one. Painting the inner rectangle afterwards covers that part
        // and leaves the light colour on the top and left edges.
        tables->SelectSetBrush2(pDC, set);
        pDC->Rectangle(&inner);
        DrawTexts(pDC, monochrome);
        DrawSeparators(pDC, inner, TRUE, monochrome);
    } else {
        pDC->SetBkMode(style && style->m_bOpaque ? OPAQUE : TRANSPARENT);
        if (tables && style) {
            tables->SelectPen(pDC, style->m_nPen, monochrome);
            // A style that is not opaque gets the hollow brush, so that Rectangle draws the frame
            // and leaves what lies behind it visible.
            if (style->m_bOpaque)
                tables->SelectBrush(pDC, style->m_nBrush, monochrome);
            else
                pDC->SelectStockObject(NULL_BRUSH);
        }
        pDC->Rectangle(&body);
        DrawSeparators(pDC, body, FALSE, monochrome);
        DrawTexts(pDC, monochrome);
    }
    pDC->RestoreDC(saved);
}
