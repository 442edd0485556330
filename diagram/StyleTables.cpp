// The tables of pens, brushes and fonts. They belong to the diagram editor,
// which draws with them; the main frame only owns the application's.

#include "diagram/StyleTables.h"

#include "diagram/Figure.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/GraphicStyles.h"
#include "diagram/SymbolStyles.h"
#include "document/MessageDoc.h"
#include "platform/core/EventPump.h"
#include "platform/draw/DC.h"

#include <set>
#include <utility>
#include <vector>

namespace {

// Not owned: whoever installs tables keeps ownership. ~CStyleTables leaves this pointer alone, so
// installed tables have to be replaced or uninstalled before they are destroyed.
CStyleTables* g_styleTables = nullptr;

// Indexes below this belong to the fixed default records, which code such as SetIndex addresses by
// number; adding and purging work from here upward.
constexpr SHORT kFirstAddedIndex = 100;
constexpr SHORT kLastIndex = 32767;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// Five colour sets of three shades (light, medium, dark) under indexes 1-15,
// then black. Entry 15 repeats entry 12: the dark shade of the green set has
// always been this colour, and stored styles depend on it.
constexpr COLORREF kDefaultColours[17] = {
    0,
    0xFFFFFF, 0xC0C0C0, 0x808080, // grey
    0x00FFFF, 0x00C0C0, 0x004040, // yellow
    0x0000FF, 0x0000C0, 0x000040, // red
    0xFFFF00, 0xC0C000, 0x404000, // blue
    0x00FF00, 0x00C000, 0x404000, // green
    0x000000,
};
// Pens stop at 15, while brushes also take entry 16, the black one. Both counts must stay below
// 17, the size of kDefaultColours.
constexpr int kDefaultPenCount = 15;
constexpr int kDefaultBrushCount = 16;

// The index of the light (1), medium (2) or dark (3) shade of a colour set, 0 outside sets 1-5.
SHORT SetIndex(int set, int shade)
{
    if (set < 1 || set > 5)
        return 0;
    // Set 3, shade 2 gives (3 - 1) * 3 + 2 = 8, the medium red of kDefaultColours. The shade is
    // not checked: 4 would run into the next set.
    return static_cast<SHORT>((set - 1) * 3 + shade);
}

// The maps hold plain CObject pointers and the cast is unchecked, so Record must be the type this
// table is filled with.
template <class Record>
Record* Lookup(const CMapWordToOb& table, SHORT index)
{
    CObject* ob = nullptr;
    return table.Lookup(static_cast<WORD>(index), ob) ? static_cast<Record*>(ob) : nullptr;
}

// The lowest index whose record satisfies `matches`, 0 when none.
template <class Record, class Pred>
SHORT FindLowest(const CMapWordToOb& table, Pred matches)
{
    // The map gives its entries in no useful order, so the whole table is walked and the smallest
    // index kept. This decides between equal records: brushes 12 and 15 are both solid 0x404000,
    // and a search for that colour gives 12. Index 0 can mean no match because records start at 1.
    SHORT found = 0;
    for (POSITION pos = table.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* ob = nullptr;
        table.GetNextAssoc(pos, key, ob);
        const SHORT index = static_cast<SHORT>(key);
        if (matches(*static_cast<Record*>(ob)) && (found == 0 || index < found))
            found = index;
    }
    return found;
}

SHORT NextFreeIndex(const CMapWordToOb& table)
{
    CObject* ob = nullptr;
    // The counter is an int because a SHORT could not step past 32767 to end the loop. Gaps are
    // filled first: with 100 and 102 held the result is 101, so an index can come back with
    // another meaning after its record was removed.
    for (int i = kFirstAddedIndex; i <= kLastIndex; ++i)
        if (!table.Lookup(static_cast<WORD>(i), ob))
            return static_cast<SHORT>(i);
    return 0;
}

template <class Record>
void RemoveRecord(CMapWordToOb& table, SHORT index)
{
    if (Record* record = Lookup<Record>(table, index)) {
        table.RemoveKey(static_cast<WORD>(index));
        delete record;
    }
}

template <class Record>
void DeleteAll(CMapWordToOb& table)
{
    // Only the records are deleted during the walk; the entries stay until RemoveAll, because
    // removing keys would disturb the position.
    for (POSITION pos = table.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* ob = nullptr;
        table.GetNextAssoc(pos, key, ob);
        delete static_cast<Record*>(ob);
    }
    table.RemoveAll();
}

template <class Record, class Fn>
void ForEach(const CMapWordToOb& table, Fn fn)
{
    for (POSITION pos = table.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* ob = nullptr;
        table.GetNextAssoc(pos, key, ob);
        fn(*static_cast<Record*>(ob));
    }
}

// Indexes from 100 upward that `unused` accepts, gathered before any is removed.
template <class Pred>
std::vector<SHORT> AddedIndexes(const CMapWordToOb& table, Pred unused)
{
    std::vector<SHORT> indexes;
    for (POSITION pos = table.GetStartPosition(); pos;) {
        WORD key = 0;
        CObject* ob = nullptr;
        table.GetNextAssoc(pos, key, ob);
        const SHORT index = static_cast<SHORT>(key);
        // The range is tested first, so default records are kept even when nothing uses them.
        if (index >= kFirstAddedIndex && unused(index))
            indexes.push_back(index);
    }
    return indexes;
}

void DeleteGdiObjects(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete static_cast<CGdiObject*>(list.GetNext(pos));
    list.RemoveAll();
}

CPen* StockPen(int index) { return CPen::FromHandle(static_cast<HPEN>(GetStockObject(index))); }
CBrush* StockBrush(int index) { return CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(index))); }

} // namespace

CStyleTables* GetStyleTables() { return g_styleTables; }

CStyleTables* SetStyleTables(CStyleTables* tables) { return std::exchange(g_styleTables, tables); }

CStyleTables::CStyleTables() : m_pSymbolStyles(new CListStylesSymbole) {}

CStyleTables::~CStyleTables()
{
    // Drawing objects go before the records that hold them. The styles hold only indexes, so their
    // list can go last.
    DeleteTemporaryGdiObjects();
    ReleaseStyleGdiObjects();
    DeletePens();
    DeleteBrushes();
    DeleteFonts();
    delete m_pSymbolStyles;
}

// --- Filling the tables ---------------------------------------------------------

void CStyleTables::InitStyleTables()
{
    // The order matters: the default styles name brushes such as 10 and 16 by number, saved values
    // then replace default ones, and drawing objects are made last, for the records that remain.
    // CreateDefaults and LoadFromProfile reach the tables through GetStyleTables(), so this object
    // must already be installed.
    CreateDefaultPens();
    CreateDefaultBrushes();
    m_pSymbolStyles->CreateDefaults();
    m_pSymbolStyles->LoadFromProfile();
    CreateStyleGdiObjects();
}

void CStyleTables::CreateDefaultPens()
{
    for (int i = 1; i <= kDefaultPenCount; ++i) {
        // Removing first lets the defaults be made again: SetAt alone replaces the pointer and
        // would leak the old record.
        RemovePen(static_cast<SHORT>(i));
        auto* pen = new CVRPen;
        pen->SetIndex(static_cast<SHORT>(i));
        pen->Set(PS_SOLID, 1, kDefaultColours[i]);
        m_pens.SetAt(static_cast<WORD>(i), pen);
    }
}

void CStyleTables::CreateDefaultBrushes()
{
    for (int i = 1; i <= kDefaultBrushCount; ++i) {
        RemoveBrush(static_cast<SHORT>(i));
        auto* brush = new CVRBrush;
        brush->SetIndex(static_cast<SHORT>(i));
        // The argument order is style, hatch, colour, whereas FindBrush and AddBrush take style,
        // colour, hatch. The number types convert silently, so a swap would compile.
        brush->Set(BS_SOLID, 0, kDefaultColours[i]);
        m_brushes.SetAt(static_cast<WORD>(i), brush);
    }
}

// --- Finding and adding ---------------------------------------------------------

SHORT CStyleTables::FindPen(UINT style, LONG width, COLORREF colour) const
{
    return FindLowest<CVRPen>(m_pens, [&](const CVRPen& p) { return p.Matches(style, width, colour); });
}

SHORT CStyleTables::FindBrush(UINT style, COLORREF colour, LONG hatch) const
{
    return FindLowest<CVRBrush>(m_brushes, [&](const CVRBrush& b) { return b.Matches(style, colour, hatch); });
}

SHORT CStyleTables::FindFont(const LOGFONT& font) const
{
    return FindLowest<CVRFont>(m_fonts, [&](const CVRFont& f) { return f.Matches(font); });
}

SHORT CStyleTables::NextFreePenIndex() const { return NextFreeIndex(m_pens); }
SHORT CStyleTables::NextFreeBrushIndex() const { return NextFreeIndex(m_brushes); }
SHORT CStyleTables::NextFreeFontIndex() const { return NextFreeIndex(m_fonts); }

SHORT CStyleTables::AddPen(UINT style, LONG width, COLORREF colour, BOOL create)
{
    // An existing match is returned as it is and `create` is then ignored. The result may also be
    // a default pen below 100.
    if (const SHORT found = FindPen(style, width, colour))
        return found;
    const SHORT index = NextFreePenIndex();
    if (index == 0)
        return 0;
    auto* pen = new CVRPen;
    pen->SetIndex(index);
    pen->Set(style, width, colour);
    m_pens.SetAt(static_cast<WORD>(index), pen);
    // Start-up leaves `create` unset, since CreateStyleGdiObjects handles all records at the end;
    // a style read from a document sets it, because no such pass follows.
    if (create)
        pen->CreatePen();
    return index;
}

SHORT CStyleTables::AddBrush(UINT style, COLORREF colour, LONG hatch, BOOL create)
{
    if (const SHORT found = FindBrush(style, colour, hatch))
        return found;
    const SHORT index = NextFreeBrushIndex();
    if (index == 0)
        return 0;
    auto* brush = new CVRBrush;
    brush->SetIndex(index);
    brush->Set(style, hatch, colour);
    m_brushes.SetAt(static_cast<WORD>(index), brush);
    if (create)
        brush->CreateBrush();
    return index;
}

SHORT CStyleTables::AddFont(const LOGFONT& font, BOOL create)
{
    if (const SHORT found = FindFont(font))
        return found;
    const SHORT index = NextFreeFontIndex();
    if (index == 0)
        return 0;
    auto* record = new CVRFont;
    record->SetIndex(index);
    record->Set(font);
    m_fonts.SetAt(static_cast<WORD>(index), record);
    if (create)
        record->CreateFont();
    return index;
}

void CStyleTables::RemovePen(SHORT index) { RemoveRecord<CVRPen>(m_pens, index); }
void CStyleTables::RemoveBrush(SHORT index) { RemoveRecord<CVRBrush>(m_brushes, index); }
void CStyleTables::RemoveFont(SHORT index) { RemoveRecord<CVRFont>(m_fonts, index); }

CVRPen* CStyleTables::LookupPen(SHORT index) const { return Lookup<CVRPen>(m_pens, index); }
CVRBrush* CStyleTables::LookupBrush(SHORT index) const { return Lookup<CVRBrush>(m_brushes, index); }
CVRFont* CStyleTables::LookupFont(SHORT index) const { return Lookup<CVRFont>(m_fonts, index); }

LOGPEN CStyleTables::GetPenData(SHORT index) const
{
    const CVRPen* pen = LookupPen(index);
    return pen ? pen->GetLogPen() : LOGPEN{};
}

LONG CStyleTables::GetWidestPenWidth() const
{
    // The cached width holds while the map's change count stays the same. The flag covers the
    // first call, when the stored count of 0 could equal that of an untouched table. A width
    // changed inside a record, without touching the map, would go unnoticed.
    if (!m_bWidestPenKnown || m_nWidestPenChanges != m_pens.GetChangeCount()) {
        LONG widest = 0;
        ForEach<CVRPen>(m_pens, [&](const CVRPen& pen) { widest = std::max(widest, pen.GetWidth()); });
        m_nWidestPen = widest;
        m_nWidestPenChanges = m_pens.GetChangeCount();
        m_bWidestPenKnown = true;
    }
    return m_nWidestPen;
}

LOGBRUSH CStyleTables::GetBrushData(SHORT index) const
{
    const CVRBrush* brush = LookupBrush(index);
    return brush ? brush->GetLogBrush() : LOGBRUSH{};
}

LOGFONT CStyleTables::GetLogFont(SHORT index) const
{
    const CVRFont* font = LookupFont(index);
    return font ? font->GetLogFont() : LOGFONT{};
}

// --- Selecting ------------------------------------------------------------------

CPen* CStyleTables::SelectPen(CDC* pDC, SHORT index, BOOL monochrome)
{
    CVRPen* record = LookupPen(index);
    if (!record || !pDC)
        return nullptr;
    if (!monochrome)
        return record->SelectInto(pDC);

    RetireTemporaryGdiObjects();
    const COLORREF colour = record->GetColor();
    // Thin solid pens need no object of their own: white stays white, and any other colour, say
    // 0x0000C0, becomes black.
    if (record->GetStyle() == PS_SOLID && record->GetWidth() == 1)
        return pDC->SelectObject(StockPen(colour == kWhite ? WHITE_PEN : BLACK_PEN));
    // Reached by wide or patterned pens. Those already black or white keep their own object below;
    // the rest get a black copy of the same style.
    if (colour != kBlack && colour != kWhite) {
        const LONG width = record->GetWidth();
        // Width 1 becomes 0, which GDI draws one pixel wide whatever the scaling; a dotted or
        // dashed pen needs that to keep its pattern when the mapping enlarges units.
        auto* black = new CPen(static_cast<int>(record->GetStyle()), width == 1 ? 0 : width, kBlack);
        m_temporaryGdiObjects.AddTail(black);
        return pDC->SelectObject(black);
    }
    return record->SelectInto(pDC);
}

CBrush* CStyleTables::SelectBrush(CDC* pDC, SHORT index, BOOL monochrome)
{
    CVRBrush* record = LookupBrush(index);
    if (!record || !pDC)
        return nullptr;
    if (!monochrome)
        return record->SelectInto(pDC);

    RetireTemporaryGdiObjects();
    // Solid fills turn white whatever their colour, even the black brush 16.
    if (record->GetStyle() == BS_SOLID)
        return pDC->SelectObject(StockBrush(WHITE_BRUSH));
    // Hatched and patterned fills keep their pattern, drawn in white.
    if (record->GetStyle() != BS_NULL && record->GetColor() != kWhite) {
        auto* white = new CBrush;
        const LOGBRUSH lb{record->GetStyle(), kWhite, record->GetHatch()};
        // If the white brush cannot be made, the record's own brush is selected below, so the fill
        // keeps its colour.
        if (white->CreateBrushIndirect(&lb)) {
            m_temporaryGdiObjects.AddTail(white);
            return pDC->SelectObject(white);
        }
        delete white;
    }
    return record->SelectInto(pDC);
}

CFont* CStyleTables::SelectFont(CDC* pDC, SHORT index)
{
    CVRFont* record = LookupFont(index);
    return record && pDC ? record->SelectInto(pDC) : nullptr;
}

COLORREF CStyleTables::SelectTextColor(CDC* pDC, COLORREF colour, BOOL monochrome)
{
    return pDC->SetTextColor(monochrome ? kBlack : colour);
}

CPen* CStyleTables::SelectSetPen1(CDC* pDC, int set)
{
    const SHORT index = SetIndex(set, 1);
    return index ? SelectPen(pDC, index, FALSE) : nullptr;
}

CPen* CStyleTables::SelectSetPen2(CDC* pDC, int set)
{
    const SHORT index = SetIndex(set, 2);
    return index ? SelectPen(pDC, index, FALSE) : nullptr;
}

CPen* CStyleTables::SelectSetPen3(CDC* pDC, int set)
{
    const SHORT index = SetIndex(set, 3);
    return index ? SelectPen(pDC, index, FALSE) : nullptr;
}

CBrush* CStyleTables::SelectSetBrush1(CDC* pDC, int set)
{
    const SHORT index = SetIndex(set, 1);
    return index ? SelectBrush(pDC, index, FALSE) : nullptr;
}

CBrush* CStyleTables::SelectSetBrush2(CDC* pDC, int set)
{
    const SHORT index = SetIndex(set, 2);
    return index ? SelectBrush(pDC, index, FALSE) : nullptr;
}

CBrush* CStyleTables::SelectSetBrush3(CDC* pDC, int set)
{
    const SHORT index = SetIndex(set, 3);
    return index ? SelectBrush(pDC, index, FALSE) : nullptr;
}

CBrush* CStyleTables::GetSetBrush3(int set)
{
    // An invalid set gives index 0, which the table does not hold, so no separate test is needed.
    // The brush stays with its record, and the caller must not delete it.
    CVRBrush* record = LookupBrush(SetIndex(set, 3));
    return record ? record->GetBrush() : nullptr;
}

CPen* CStyleTables::SelectNullPen(CDC* pDC) { return pDC->SelectObject(StockPen(NULL_PEN)); }

CBrush* CStyleTables::SelectShadowBrush(CDC* pDC, BOOL monochrome)
{
    if (monochrome)
        return pDC->SelectObject(StockBrush(BLACK_BRUSH));
    return SelectBrush(pDC, 3, FALSE);
}

// --- Drawing objects and records ------------------------------------------------

void CStyleTables::CreateStyleGdiObjects()
{
    ForEach<CVRPen>(m_pens, [](CVRPen& p) { p.CreatePen(); });
    ForEach<CVRBrush>(m_brushes, [](CVRBrush& b) { b.CreateBrush(); });
    ForEach<CVRFont>(m_fonts, [](CVRFont& f) { f.CreateFont(); });
}

void CStyleTables::ReleaseStyleGdiObjects()
{
    ForEach<CVRPen>(m_pens, [](CVRPen& p) { p.ReleasePen(); });
    ForEach<CVRBrush>(m_brushes, [](CVRBrush& b) { b.ReleaseBrush(); });
    ForEach<CVRFont>(m_fonts, [](CVRFont& f) { f.ReleaseFont(); });
}

void CStyleTables::RetireTemporaryGdiObjects()
{
    // AddTail with a list appends all its pointers, and RemoveAll then forgets them without
    // deleting, so an object is on one list at a time and is deleted once.
    m_retiredGdiObjects.AddTail(&m_temporaryGdiObjects);
    m_temporaryGdiObjects.RemoveAll();
}

void CStyleTables::DeleteTemporaryGdiObjects()
{
    // None of these objects may still be selected in a DC here, so the drawing must have put its
    // earlier pens and brushes back.
    DeleteGdiObjects(m_temporaryGdiObjects);
    DeleteGdiObjects(m_retiredGdiObjects);
}

void CStyleTables::DeletePens() { DeleteAll<CVRPen>(m_pens); }
void CStyleTables::DeleteBrushes() { DeleteAll<CVRBrush>(m_brushes); }
void CStyleTables::DeleteFonts() { DeleteAll<CVRFont>(m_fonts); }

void CStyleTables::PurgeUnusedStyleItems()
{
    CWaitCursor wait;
    // Figures with a style of their own in the open model views keep theirs too.
    std::set<SHORT> pens, brushes, fonts;
    if (const CModelViewsHost* frame = GetModelViewsHost()) {
        POSITION viewPos = frame->GetFirstModelViewPosition();
        while (viewPos) {
            const auto* document = DYNAMIC_DOWNCAST(CMessageDoc, frame->GetNextModelViewDocument(viewPos));
            if (!document)
                continue;
            for (POSITION pos = document->GetFirstFigurePosition(); pos;) {
                const CFigure* figure = document->GetNextFigure(pos);
                // Index -1 marks a figure with its own style, which the list does not know; other
                // figures draw through a listed style and are covered by the counts below.
                const CStyleSymbole* own = figure && figure->GetStyleIndex() == -1 ? figure->GetStyle() : nullptr;
                if (own) {
                    pens.insert(own->m_nPen);
                    brushes.insert(own->m_nBrush);
                    fonts.insert(own->m_nFont);
                }
            }
        }
    }
    const CListStylesSymbole& styles = *m_pSymbolStyles;
    // AddedIndexes ends its walk before the first removal, so the map is not changed under it. A
    // pen goes only when neither a listed style nor a collected figure style names it: an index
    // left behind would find nothing, or later a different pen added in its place.
    for (SHORT index : AddedIndexes(m_pens, [&](SHORT i) { return styles.CountPenUsers(i) == 0 && !pens.count(i); }))
        RemovePen(index);
    for (SHORT index :
         AddedIndexes(m_brushes, [&](SHORT i) { return styles.CountBrushUsers(i) == 0 && !brushes.count(i); }))
        RemoveBrush(index);
    for (SHORT index : AddedIndexes(m_fonts, [&](SHORT i) { return styles.CountFontUsers(i) == 0 && !fonts.count(i); }))
        RemoveFont(index);
}

CStyleSymbole* CStyleTables::GetSymbolStyle(SHORT index) const { return m_pSymbolStyles->GetStyle(index); }

BOOL CStyleTables::EditSymbolStyles(int modelKind, CFigure* figure)
{
    const BOOL changed = m_pSymbolStyles->EditStyles(modelKind, figure);
    // Purging waits until the edited values are in the styles, so records that the edit just
    // dropped count as unused.
    if (changed)
        PurgeUnusedStyleItems();
    return changed;
}
