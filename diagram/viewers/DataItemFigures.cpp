/*
 * Draws, measures and stores the rows of text inside a box figure: attributes and key or index
 * blocks in a table figure, properties in a conceptual one. A row keeps the id of its box and
 * looks it up in the document when needed; its display options are read from and written to that
 * box. Measuring sets a row's rectangle, and drawing then works inside it, so measuring has to
 * come first. Rule links attached to a row are held as figure ids and deleted together with it.
 */
#include "diagram/viewers/DataItemFigures.h"

#include "diagram/BubbleHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "document/ModelAccess.h"
#include "foundation/DataItem.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/DataTypes.h"
#include "platform/core/FileVersion.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

// IMPLEMENT_SERIAL writes the class name into archives, so renaming one of these classes makes
// saved files unreadable. CViewerTableBlock is just dynamic: it is built through its key and index
// classes.
IMPLEMENT_SERIAL(CViewerDataItem, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerAttribut, CViewerDataItem, 0)
IMPLEMENT_DYNAMIC(CViewerTableBlock, CViewerDataItem)
IMPLEMENT_SERIAL(CViewerClePrimaire, CViewerTableBlock, 0)
IMPLEMENT_SERIAL(CViewerIndex, CViewerTableBlock, 0)
IMPLEMENT_SERIAL(CViewerPropriete, CViewerDataItem, 0)

namespace {

constexpr int kNamesOption = 1;
constexpr int kRepeatOption = 3;
constexpr int kTypeOption = 4;
constexpr int kLengthOption = 5;
constexpr int kComputedOption = 7;
constexpr int kStableOption = 8;
constexpr int kHistoryOption = 9;
constexpr int kOtherItemsOption = 11;
constexpr int kIdentifierItemsOption = 12;
constexpr int kNestedItemsOption = 13;
constexpr int kKeyBlocksOption = 14;
constexpr int kIndexBlocksOption = 15;
constexpr int kKeyAttributesOption = 16;
constexpr int kForeignAttributesOption = 17;
constexpr int kViewColumnsOption = 21;
constexpr int kDetailOption = 22;
constexpr int kPropertyDetailOption = 24;
constexpr int kAttributeDetailOption = 32;
constexpr int kKeyDetailOption = 33;
constexpr int kIndexDetailOption = 34;
constexpr DWORD kOtherType = kDataTypeOther;
constexpr UINT kFirstTypeString = kIdsFirstShortType;
constexpr int kLevelIndent = 10;

// Table definition tabs the rows open.
constexpr int kAttributesTab = 0;
constexpr int kKeyTab = 1;
constexpr int kIndexesTab = 3;

// Bubble texts.
constexpr UINT kIdsPrimaryKey = 5054;
constexpr UINT kIdsAlternateKey = 72;


// Gives null for id 0, for a row without a document and for a figure of another class, so callers
// test the result before use.
CViewerTable* TableFigureById(const CFigure* row, DWORD id)
{
    CMessageDoc* document = row->GetDocument();
    return id && document ? DYNAMIC_DOWNCAST(CViewerTable, modeldoc::FindFigureById(document, static_cast<LONG>(id)))
                          : nullptr;
}

// The short name of an item, or its alias when names are off and it has one.
CString ItemText(const CFigure* row, const CDataItem* item)
{
    if (!item)
        return CString();
    const CString alias = item->GetAlias();
    return !OptionOn(row, kNamesOption) && !alias.IsEmpty() ? alias : item->ShortName();
}

// " NR(10, 2)": the type under the type or the length option, the length
// under the length option.
CString TypeSuffix(const CFigure* row, const CDataItem* item, const char* twoNumbers, int typeOption = kTypeOption,
                   int lengthOption = kLengthOption)
{
    CString text;
    if (!OptionOn(row, typeOption) && !OptionOn(row, lengthOption))
        return text;
    // The type is shown under either option, the numbers under the length option with a nonzero
    // length. Length 10 gives (10) without decimals and both numbers with 2 decimals. twoNumbers
    // is used as a format string, so it must hold two %u.
    text = " " + ShortTypeName(item->GetDataType(), item->GetOtherTypeName());
    if (OptionOn(row, lengthOption) && item->GetLength() != 0) {
        CString numbers;
        if (item->GetDecimals() != 0)
            numbers.Format(twoNumbers, static_cast<unsigned>(item->GetLength()), static_cast<unsigned>(item->GetDecimals()));
        else
            numbers.Format("(%u)", static_cast<unsigned>(item->GetLength()));
        text += numbers;
    }
    return text;
}

// The former pen is not kept, so the caller must have saved the DC; PrepareRowText does this for
// the drawing methods here.
void SelectRowPen(CDC* pDC, const CFigure* row, BOOL monochrome)
{
    const CStyleSymbole* style = row->GetStyle();
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectPen(pDC, style->m_nPen, monochrome);
}

// The measured size of a single-line text in the DC's font.
CSize MeasureText(CDC* pDC, const CString& text)
{
    CRect rect(0, 0, 0, 0);
    pDC->DrawText(text, &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    return CSize(rect.Width(), rect.Height());
}

// The key or index block: its name, then one line per attribute hanging from it.
void DrawBlock(CDC* pDC, const CFigure* block, const CDataItem* owner, const CViewerTableBlock::BlockAttributes* object,
               int lineHeight, BOOL monochrome)
{
    // An item without a short name leaves the whole block undrawn, its attributes included.
    if (!owner || owner->ShortName().IsEmpty())
        return;
    const int saved = PrepareRowText(pDC, block, monochrome);
    SelectRowPen(pDC, block, monochrome);
    CRect line = NormalizedRect(block->GetRect());
    line.bottom = line.top + lineHeight;
    pDC->ExtTextOut(line.left, line.top, ETO_CLIPPED, &line, ItemText(block, owner));
    line.left += kLevelIndent;
    // The attributes are gathered first so that the loop below can tell the last one, whose
    // connecting line ends half way. Positions of 0 or more mean that another attribute may
    // follow; null ones are passed over.
    CObList attributes;
    for (int position = object ? object->GetFirstAttributePosition() : -1; position >= 0;)
        if (CAttribut* attribute = object->GetNextAttribute(position))
            attributes.AddTail(attribute);
    for (POSITION pos = attributes.GetHeadPosition(); pos;) {
        const auto* attribute = static_cast<CAttribut*>(attributes.GetNext(pos));
        line.OffsetRect(0, lineHeight);
        pDC->ExtTextOut(line.left, line.top, ETO_CLIPPED, &line, ItemText(block, attribute));
        const int middle = line.top + lineHeight / 2;
        pDC->MoveTo(line.left - 5, line.top);
        // GetNext has already moved pos on, so it is null for the last attribute. With a line from
        // 100 to 120, the vertical stroke runs to 120 while others follow and to 110 for the last,
        // where the short horizontal stroke meets it.
        pDC->LineTo(line.left - 5, pos ? line.bottom : middle);
        pDC->MoveTo(line.left - 5, middle);
        pDC->LineTo(line.left, middle);
    }
    pDC->RestoreDC(saved);
}

// Measures a key or index block at (left, top): the widest line + 10, the
// lines' heights; the largest line height goes to `lineHeight`.
CSize MeasureBlock(CDC* pDC, CFigure* block, const CDataItem* owner, const CViewerTableBlock::BlockAttributes* object,
                   int& lineHeight)
{
    lineHeight = 0;
    const CStyleSymbole* style = block->GetStyle();
    CStyleTables* tables = GetStyleTables();
    CFont* previous = tables && style ? tables->SelectFont(pDC, style->m_nFont) : nullptr;
    CSize size(0, 0);
    const CSize name = MeasureText(pDC, ItemText(block, owner));
    // The extra 10 matches the indent DrawBlock gives the attribute lines. A name 60 wide and
    // attributes of 80 and 40, all 12 high, give a block of 90 by 36 with a line height of 12.
    size.cx = name.cx + 10;
    size.cy = name.cy;
    lineHeight = std::max(lineHeight, static_cast<int>(name.cy));
    for (int position = object ? object->GetFirstAttributePosition() : -1; position >= 0;) {
        // ItemText gives an empty text for a null attribute, so it adds no line.
        const CString text = ItemText(block, object->GetNextAttribute(position));
        if (text.IsEmpty())
            continue;
        const CSize line = MeasureText(pDC, text);
        size.cx = std::max(size.cx, line.cx + 10);
        size.cy += line.cy;
        lineHeight = std::max(lineHeight, static_cast<int>(line.cy));
    }
    if (previous)
        pDC->SelectObject(previous);
    return size;
}

} // namespace

// Selects the style's font and text colour for a row's text; the DC is
// saved first and the saved state returned.
int PrepareRowText(CDC* pDC, const CFigure* row, BOOL monochrome)
{
    // The caller must pass the returned number to RestoreDC. Without a style the font stays as it
    // is, and monochrome output still gets black text.
    const int saved = pDC->SaveDC();
    const CStyleSymbole* style = row->GetStyle();
    if (CStyleTables* tables = GetStyleTables(); tables && style) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    } else if (monochrome) {
        pDC->SetTextColor(RGB(0, 0, 0));
    }
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetBkMode(TRANSPARENT);
    return saved;
}

// Appends the parts in a fixed order: occurrences, flags, type. With the options on, an item named
// Total that is repeated 5 times, historised and computed, with length 10 and 2 decimals, reads
// Total [5] (HC), then its type and (10,2). The item must not be null.
CString DataItemLineText(const CFigure* figure, const CDataItem* item, const CString& name,
                         const ItemTextOptions& options)
{
    CString text = name;
    if (item->IsRepeated() && OptionOn(figure, options.repeat)) {
        CString count;
        count.Format(" [%d]", static_cast<int>(item->GetOccurrences()));
        text += count;
    }
    const BOOL history = item->IsHistorised() && OptionOn(figure, options.history);
    const BOOL computed = item->IsComputed() && OptionOn(figure, options.computed);
    const BOOL stable = item->IsStable() && !item->IsIdentifier() && OptionOn(figure, options.stable);
    if (history || computed || stable) {
        text += " (";
        if (history)
            text += "H";
        if (computed)
            text += "C";
        if (stable)
            text += "S";
        text += ")";
    }
    return text + TypeSuffix(figure, item, "(%u,%u)", options.type, options.length);
}

// The short type names are consecutive strings in the order of the type codes, so a new type needs
// its string at the matching place. The other type has no fixed name and uses the one passed in.
CString ShortTypeName(DWORD typeCode, const CString& otherTypeName)
{
    if (typeCode == kOtherType)
        return otherTypeName;
    return AfxLoadString(static_cast<UINT>(typeCode + kFirstTypeString));
}

// --- CViewerDataItem ---------------------------------------------------------------------------

void CViewerDataItem::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    // Link ids stay out of clipboard data, when reading as well as when writing, so both
    // directions agree on the layout.
    if (!ar.IsClipboardMode())
        m_ruleLinks.Serialize(ar);
}

WORD CViewerDataItem::DeleteDependents(WORD mode)
{
    // The box is queued for refresh while it can still be found; the derived classes clear their
    // owner id after this method.
    CViewerMessageObject* holder = GetOptionsHolder();
    if (holder && holder != this)
        if (CDiagramState* state = GetSubModelView())
            state->AddPendingRefresh(holder);
    CViewerMethodObject::DeleteDependents(mode);
    DeleteFigures(m_pDocument, m_ruleLinks);
    m_ruleLinks.RemoveAll();
    return mode;
}

void CViewerDataItem::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Derived classes create their own object before calling this, so an object is made here just
    // when the caller supplied none. Without identity the rule links are not copied.
    if (!*copy)
        *copy = new CViewerDataItem;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerDataItem*>(*copy); target && withIdentity)
        target->m_ruleLinks.Copy(m_ruleLinks);
}

const CViewerMessageObject* CViewerDataItem::Holder() const
{
    return const_cast<CViewerDataItem*>(this)->GetOptionsHolder();
}

CViewerMessageObject* CViewerDataItem::GetOwnerBox() const
{
    const CViewerMessageObject* holder = Holder();
    return holder && holder != this ? const_cast<CViewerMessageObject*>(holder) : nullptr;
}

int CViewerDataItem::GetDisplayOption(int index, BOOL raw) const
{
    const CViewerMessageObject* holder = Holder();
    // The comparison with this matters: a row without a box is its own holder, and asking it again
    // would call this method without end.
    if (holder && holder != this)
        return holder->GetDisplayOption(index, raw);
    return CViewerMethodObject::GetDisplayOption(index, raw);
}

void CViewerDataItem::SetDisplayOption(int index, int value)
{
    CViewerMessageObject* holder = GetOptionsHolder();
    // An option set on a row goes to the box, so it changes for the box's other rows as well.
    if (holder && holder != this)
        holder->SetDisplayOption(index, value);
    else
        CViewerMethodObject::SetDisplayOption(index, value);
}

// m_nAlwaysShown wins over the options. Otherwise a nested item, that is one with a class other
// than 0, needs two options switched on: the one for identifiers or other items, and the one for
// nested items.
BOOL CViewerDataItem::IsItemShown() const
{
    if (m_nAlwaysShown)
        return TRUE;
    const auto* item = DYNAMIC_DOWNCAST(CDataItem, GetModelObject());
    if (!item)
        return FALSE;
    if (!OptionOn(this, item->IsIdentifier() ? kIdentifierItemsOption : kOtherItemsOption))
        return FALSE;
    return item->GetItemClass() == 0 || OptionOn(this, kNestedItemsOption);
}

BOOL CViewerDataItem::IsDetailShown() const { return OptionOn(this, kDetailOption); }

void CViewerDataItem::Invalidate()
{
    CViewerMessageObject* holder = GetOptionsHolder();
    if (!holder || holder == this)
        return;
    holder->Invalidate();
    UpdateLinks();
}

void CViewerDataItem::MoveTo(const CRect& rect, CDiagramState* state)
{
    CViewerMethodObject::MoveTo(rect, state);
    UpdateLinks();
}

void CViewerDataItem::UpdateLinks()
{
    if (m_pDocument && modeldoc::IsLinkUpdateOn(m_pDocument))
        InvalidateFigures(m_pDocument, m_ruleLinks);
}

int CViewerDataItem::AddLinkFigure(CFigure* link, int)
{
    PrepareModify();
    if (LinkFigureTypeCode(link) != CPatteRegle::kTypeCode)
        return -1;
    return static_cast<int>(m_ruleLinks.Add(static_cast<DWORD>(link->GetId())));
}

// Returns the index the link had, or -1 if it was not in the list. PrepareModify is called once a
// match is found and before the list changes.
int CViewerDataItem::RemoveLinkFigure(CFigure* link, int)
{
    if (LinkFigureTypeCode(link) != CPatteRegle::kTypeCode || !link)
        return -1;
    for (int i = 0; i < m_ruleLinks.GetSize(); ++i)
        if (m_ruleLinks[i] == static_cast<DWORD>(link->GetId())) {
            PrepareModify();
            m_ruleLinks.RemoveAt(i);
            return i;
        }
    return -1;
}

void CViewerDataItem::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    CopyLinkFigures(m_pDocument, target, m_ruleLinks, oldToNewFigures);
}

void CViewerDataItem::SetOwnerFigure(CFigure*) {}

// The right and bottom edges are excluded, so on the border between two adjoining rows the point
// belongs to just one. A query for handles alone gets 0, as a row offers none.
int CViewerDataItem::HitRowRect(int x, int y, BOOL handlesOnly) const
{
    if (handlesOnly)
        return 0;
    const CRect r = NormalizedRect(m_rect);
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? 1 : 0;
}

void CViewerDataItem::InvertRow(CDC* pDC, int state) const
{
    if (state != 1 && state != 2)
        return;
    const CRect r = NormalizedRect(m_rect);
    // Inverting twice brings the first picture back, so the same call both sets and removes the
    // highlight.
    pDC->PatBlt(r.left, r.top, r.Width(), r.Height(), DSTINVERT);
}

void CViewerDataItem::OffsetRow(int dx, int dy)
{
    CRect r = NormalizedRect(m_rect);
    r.OffsetRect(dx, dy);
    SetRect(r.left, r.top, r.right, r.bottom);
}

// --- CViewerAttribut --------------------------------------------------------------------------

void CViewerAttribut::Serialize(CArchive& ar)
{
    CViewerDataItem::Serialize(ar);
    if (ar.IsClipboardMode())
        return;
    if (ar.IsStoring())
        ar << m_dwTableFigure;
    else
        ar >> m_dwTableFigure;
}

WORD CViewerAttribut::DeleteDependents(WORD mode)
{
    // The base class goes first, because it reaches the table through the id that SetOwnerFigure
    // then clears.
    CViewerDataItem::DeleteDependents(mode);
    SetOwnerFigure(nullptr);
    return mode;
}

void CViewerAttribut::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerAttribut;
    CViewerDataItem::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerAttribut*>(*copy); target && withIdentity)
        target->m_dwTableFigure = m_dwTableFigure;
}

CAttribut* CViewerAttribut::GetAttribut() const { return DYNAMIC_DOWNCAST(CAttribut, GetModelObject()); }

CViewerTable* CViewerAttribut::GetTableFigure() const { return TableFigureById(this, m_dwTableFigure); }

// Falls back to the row itself, so the result is not null; the base class compares it with this to
// detect a missing table.
CViewerMessageObject* CViewerAttribut::GetOptionsHolder()
{
    CViewerTable* table = GetTableFigure();
    return table ? static_cast<CViewerMessageObject*>(table) : this;
}

// The old table is found through the stored id, so it is told before the id changes. The new table
// is not told here: adding the row to its list is up to the caller.
void CViewerAttribut::SetOwnerFigure(CFigure* owner)
{
    const DWORD id = owner ? static_cast<DWORD>(owner->GetId()) : 0;
    if (id == m_dwTableFigure)
        return;
    PrepareModify();
    if (CViewerTable* former = GetTableFigure())
        former->RemoveAttributFigure(this);
    m_dwTableFigure = id;
}

BOOL CViewerAttribut::IsItemShown() const
{
    // A row without its table figure has no options to follow: it is not shown.
    const CViewerTable* table = GetTableFigure();
    if (!table)
        return FALSE;
    if (m_nAlwaysShown)
        return TRUE;
    const CMessageObject* tableObject = table->GetModelObject();
    // In the figure of an SQL view one option rules the columns; keys and nesting play no part.
    if (tableObject && tableObject->GetTypeCode() == CVueSQL::kTypeCode)
        return OptionOn(this, kViewColumnsOption);
    const CAttribut* attribute = GetAttribut();
    if (!attribute)
        return FALSE;
    const CTable* owner = attribute->GetTable();
    // A primary key attribute that is also a foreign key follows the key option, since that test
    // comes first.
    int option = kOtherItemsOption;
    if (attribute->GetPrimaryKey())
        option = kKeyAttributesOption;
    else if (owner && owner->CountForeignKeysWith(const_cast<CAttribut*>(attribute)))
        option = kForeignAttributesOption;
    if (!OptionOn(this, option))
        return FALSE;
    return attribute->GetItemClass() == 0 || OptionOn(this, kNestedItemsOption);
}

BOOL CViewerAttribut::IsDetailShown() const { return OptionOn(this, kAttributeDetailOption); }

// The first matching test decides: primary key, foreign key, alternate key, components, mandatory.
// A mandatory foreign key therefore gets style 38 and not 8. Style 7 is left for a plain attribute
// or a row without one.
int CViewerAttribut::ApplyDefaultStyle()
{
    int style = 7;
    CAttribut* attribute = GetAttribut();
    const CViewerTable* tableFigure = GetTableFigure();
    const CTable* table = tableFigure ? tableFigure->GetTable() : nullptr;
    if (!attribute)
        style = 7;
    else if (attribute->GetPrimaryKey())
        style = 37;
    else if (table && table->CountForeignKeysWith(attribute))
        style = 38;
    else if (attribute->IsInAlternateKey())
        style = 67;
    else if (attribute->GetComponentCount() != 0)
        style = 9;
    else if (attribute->IsMandatory())
        style = 8;
    SetStyleIndex(style);
    return style;
}

CString CViewerAttribut::GetLineText() const
{
    const CAttribut* attribute = GetAttribut();
    if (!attribute)
        return CString();
    CString text;
    const CAttribut* origin = attribute->GetOriginAttribute();
    const CTable* source = attribute->GetSourceTable();
    // A column taken from a source shows where it comes from. If its logical name is empty and the
    // source table is Client, it reads Client.Name for a column with short name Name, and Client.*
    // when no origin attribute is set. The alias and the names option do not apply here.
    if (origin || source) {
        text = attribute->GetLogicalName();
        if (text.IsEmpty() && source)
            text = source->GetName();
        text += origin ? "." + attribute->ShortName() : CString(".*");
    } else {
        text = ItemText(this, attribute);
    }
    if (attribute->IsRepeated() && OptionOn(this, kRepeatOption)) {
        CString count;
        count.Format(" [%d]", static_cast<int>(attribute->GetOccurrences()));
        text += count;
    }
    if (attribute->IsComputed() && OptionOn(this, kComputedOption))
        text += " (C)";
    return text + TypeSuffix(this, attribute, "(%u, %u)");
}

// On entry io gives the top left corner, on return the whole rectangle, which the row also takes
// as its own. io is left untouched when there is no attribute.
BOOL CViewerAttribut::MeasureLine(CDC* pDC, RECT* io)
{
    const CAttribut* attribute = GetAttribut();
    if (!attribute)
        return FALSE;
    const CStyleSymbole* style = GetStyle();
    CStyleTables* tables = GetStyleTables();
    CFont* previous = tables && style ? tables->SelectFont(pDC, style->m_nFont) : nullptr;
    CRect rect(io->left, io->top, io->left, io->top);
    pDC->DrawText(GetLineText(), &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    if (previous)
        pDC->SelectObject(previous);
    // One indent per level plus one spare: a text 80 wide at level 2 gives 80 + 10 + 20 = 110.
    // Draw starts the text 20 further right, so it still fits. Change one and the other must
    // follow.
    rect.right += kLevelIndent + kLevelIndent * static_cast<int>(attribute->GetItemClass());
    SetRect(rect.left, rect.top, rect.right, rect.bottom);
    UpdateLinks();
    *io = rect;
    return TRUE;
}

void CViewerAttribut::Draw(CDC* pDC, BOOL monochrome)
{
    const CAttribut* attribute = GetAttribut();
    if (!attribute || !GetTableFigure())
        return;
    const int level = static_cast<int>(attribute->GetItemClass());
    CRect rect = NormalizedRect(m_rect);
    rect.left += kLevelIndent * level;
    const int saved = PrepareRowText(pDC, this, monochrome);
    pDC->ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, GetLineText());
    if (level != 0) {
        SelectRowPen(pDC, this, monochrome);
        const int middle = rect.top + rect.Height() / 2;
        pDC->MoveTo(rect.left - 5, rect.top);
        pDC->LineTo(rect.left - 5, rect.bottom);
        pDC->MoveTo(rect.left - 5, middle);
        pDC->LineTo(rect.left, middle);
    }
    pDC->RestoreDC(saved);
}

CString CViewerAttribut::GetBubbleText(CString&)
{
    CBubbleHost* frame = GetBubbleHost();
    const CAttribut* attribute = GetAttribut();
    if (!frame || !attribute)
        return CString();
    // The lines go straight to the bubble host, so old ones are cleared first and the returned
    // text is empty.
    frame->ClearBubbleLines();
    frame->ClearBubbleShown();
    const CTable* table = attribute->GetTable();
    const BOOL primary = attribute->IsInPrimaryKey();
    const BOOL alternate = attribute->IsInAlternateKey();
    const BOOL foreign = table && table->CountForeignKeysWith(const_cast<CAttribut*>(attribute)) != 0;
    if (primary || alternate || foreign) {
        CString roles;
        if (primary)
            roles = AfxLoadString(kIdsPrimaryKey);
        else if (alternate)
            roles = AfxLoadString(kIdsAlternateKey);
        if (foreign)
            roles += (roles.IsEmpty() ? CString() : CString("/")) + AfxLoadString(kIdsForeignKey);
        frame->AddBubbleLine(AfxLoadString(attribute->GetKindLabelId()) + " " + roles + AfxLoadString(kIdsSeparator) +
                             attribute->GetName());
    } else {
        frame->AddBubbleLine(attribute->GetDisplayName(CString(), TRUE));
    }
    const CString label = attribute->GetLibelle();
    if (!label.IsEmpty())
        frame->AddBubbleLine(label);
    return CString();
}

void CViewerAttribut::MoveItemBy(int dx, int dy)
{
    OffsetRow(dx, dy);
    UpdateLinks();
}

namespace {

// A row's editor is its table figure's, on the row's tab.
void OpenTableEditor(CFigure* row, CViewerTable* table, CWnd* parent, int tab)
{
    if (!table)
        return;
    if (CDiagramState* state = row->GetSubModelView())
        state->Notifier().SelectFigure(table, FALSE);
    // The sheet is modal on the main window, which it disables while it runs.
    table->OpenEditor(parent, tab);
}

} // namespace

void CViewerAttribut::OpenEditor(CWnd* parent, int) { OpenTableEditor(this, GetTableFigure(), parent, kAttributesTab); }

// --- CViewerTableBlock ----------------------------------------------------------------------------

void CViewerTableBlock::Serialize(CArchive& ar)
{
    CViewerDataItem::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        // The line height travels on the clipboard too, the table id does not. The reader must
        // follow the same order and conditions.
        ar << static_cast<WORD>(m_nBlockLineHeight);
        if (!clipboard)
            ar << m_dwTableFigure;
        return;
    }
    WORD word = 0;
    ar >> word;
    m_nBlockLineHeight = word;
    // Files older than the kind's first version hold no table id, and the member then keeps its
    // value. For the key block that version is 0, so the id is read whatever the file's version.
    if (!clipboard && ar.GetFileVersion() >= m_kind->firstVersionWithTableId)
        ar >> m_dwTableFigure;
}

WORD CViewerTableBlock::DeleteDependents(WORD mode)
{
    CViewerDataItem::DeleteDependents(mode);
    SetTableFigure(nullptr, TRUE);
    return mode;
}

void CViewerTableBlock::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // CreateObject on the runtime class makes a key or index block as the source is, so this one
    // method serves both classes.
    if (!*copy)
        *copy = static_cast<CVRObject*>(GetRuntimeClass()->CreateObject());
    CViewerDataItem::Clone(copy, a, b, withIdentity);
    auto* target = dynamic_cast<CViewerTableBlock*>(*copy);
    if (!target)
        return;
    target->m_nBlockLineHeight = m_nBlockLineHeight;
    if (withIdentity)
        target->m_dwTableFigure = m_dwTableFigure;
}

void CViewerTableBlock::SetTableFigure(CFigure* table, BOOL unlinkOld)
{
    const DWORD id = table ? static_cast<DWORD>(table->GetId()) : 0;
    if (id == m_dwTableFigure)
        return;
    PrepareModify();
    // With unlinkOld FALSE the former table is not told that the block leaves; the caller then has
    // to deal with it.
    if (CViewerTable* former = GetTableFigure(); former && unlinkOld)
        LeaveTableFigure(former);
    m_dwTableFigure = id;
}

CViewerTable* CViewerTableBlock::GetTableFigure() const { return TableFigureById(this, m_dwTableFigure); }

CViewerMessageObject* CViewerTableBlock::GetOptionsHolder()
{
    CViewerTable* table = GetTableFigure();
    return table ? static_cast<CViewerMessageObject*>(table) : this;
}

BOOL CViewerTableBlock::IsItemShown() const { return m_nAlwaysShown || OptionOn(this, m_kind->blocksOption); }
BOOL CViewerTableBlock::IsDetailShown() const { return OptionOn(this, m_kind->detailOption); }

int CViewerTableBlock::ApplyDefaultStyle()
{
    SetStyleIndex(m_kind->style);
    return m_kind->style;
}

const CDataItem* CViewerTableBlock::BlockAttributes::Item() const
{
    return key ? static_cast<const CDataItem*>(key) : index;
}

int CViewerTableBlock::BlockAttributes::GetFirstAttributePosition() const
{
    // With neither key nor index set this would follow a null pointer, so callers check Item()
    // first; Draw and MeasureAt pass no object in that case.
    return key ? key->GetFirstAttributePos() : index->GetFirstColumnPos();
}

CAttribut* CViewerTableBlock::BlockAttributes::GetNextAttribute(int& position) const
{
    return key ? key->GetNextAttribute(position) : index->GetNextAttribute(position);
}

// A block whose model object is of another class than its kind's draws nothing.
CViewerTableBlock::BlockAttributes CViewerTableBlock::Attributes() const
{
    CMessageObject* model = GetModelObject();
    // After this check one of the two casts below succeeds and the other gives null.
    if (!model || !model->IsKindOf(m_kind->model))
        return BlockAttributes{};
    return BlockAttributes{DYNAMIC_DOWNCAST(CClePrimaire, model), DYNAMIC_DOWNCAST(CIndex, model)};
}

void CViewerTableBlock::Draw(CDC* pDC, BOOL monochrome)
{
    const BlockAttributes attributes = Attributes();
    const CDataItem* item = attributes.Item();
    DrawBlock(pDC, this, item, item ? &attributes : nullptr, m_nBlockLineHeight, monochrome);
}

void CViewerTableBlock::MeasureAt(CSize* out, CDC* pDC, int left, int top)
{
    PrepareModify();
    const BlockAttributes attributes = Attributes();
    const CDataItem* item = attributes.Item();
    // MeasureBlock writes the line height into the member by reference. Draw spaces the lines with
    // it and Serialize saves it, so a block read from a file has the height it was last measured
    // with.
    const CSize size = MeasureBlock(pDC, this, item, item ? &attributes : nullptr, m_nBlockLineHeight);
    SetRect(left, top, left + size.cx, top + size.cy);
    *out = size;
}

void CViewerTableBlock::OpenEditor(CWnd* parent, int)
{
    OpenTableEditor(this, GetTableFigure(), parent, m_kind->editorTab);
}

// --- CViewerClePrimaire and CViewerIndex ---------------------------------------------------------

namespace {
// What sets the two kinds of block apart: model class, options for showing the block and its
// detail, style, editor tab and the first file version with a table id.
const CViewerTableBlock::Kind kKeyBlockKind{RUNTIME_CLASS(CClePrimaire), kKeyBlocksOption, kKeyDetailOption, 10,
                                            kKeyTab, 0};
const CViewerTableBlock::Kind kIndexBlockKind{RUNTIME_CLASS(CIndex), kIndexBlocksOption, kIndexDetailOption, 36,
                                              kIndexesTab, kFirstVersionWithObjectIds};
} // namespace

CViewerClePrimaire::CViewerClePrimaire() : CViewerTableBlock(kKeyBlockKind) {}

// A table has a single key figure, so its reference is just emptied; an index block is taken out
// by naming itself.
void CViewerClePrimaire::LeaveTableFigure(CViewerTable* former) { former->SetKeyFigure(nullptr, FALSE); }

CViewerIndex::CViewerIndex() : CViewerTableBlock(kIndexBlockKind) {}

void CViewerIndex::LeaveTableFigure(CViewerTable* former) { former->RemoveIndexFigure(this); }

void CViewerIndex::SetWidth(int width)
{
    const CRect r = GetRect();
    SetRect(r.left, r.top, r.left + width, r.bottom);
}

// --- CViewerPropriete --------------------------------------------------------------------------

void CViewerPropriete::Serialize(CArchive& ar)
{
    CViewerDataItem::Serialize(ar);
    if (ar.IsClipboardMode())
        return;
    if (ar.IsStoring())
        ar << m_dwOwnerFigure;
    else
        ar >> m_dwOwnerFigure;
}

WORD CViewerPropriete::DeleteDependents(WORD mode)
{
    CViewerDataItem::DeleteDependents(mode);
    SetOwnerFigure(nullptr);
    return mode;
}

void CViewerPropriete::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerPropriete;
    CViewerDataItem::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CViewerPropriete*>(*copy); target && withIdentity)
        target->m_dwOwnerFigure = m_dwOwnerFigure;
}

CViewerConceptualData* CViewerPropriete::GetOwnerFigure() const
{
    return m_dwOwnerFigure && m_pDocument
               ? DYNAMIC_DOWNCAST(CViewerConceptualData,
                                  modeldoc::FindFigureById(m_pDocument, static_cast<LONG>(m_dwOwnerFigure)))
               : nullptr;
}

CViewerMessageObject* CViewerPropriete::GetOptionsHolder()
{
    CViewerConceptualData* box = GetOwnerFigure();
    return box ? static_cast<CViewerMessageObject*>(box) : this;
}

void CViewerPropriete::SetOwnerFigure(CFigure* owner)
{
    const DWORD id = owner ? static_cast<DWORD>(owner->GetId()) : 0;
    if (id == m_dwOwnerFigure)
        return;
    PrepareModify();
    if (CViewerConceptualData* former = GetOwnerFigure())
        former->RemoveRowFigure(this);
    m_dwOwnerFigure = id;
}

void CViewerPropriete::MoveItemBy(int dx, int dy)
{
    OffsetRow(dx, dy);
    UpdateLinks();
}

// Identifier comes first, then an item with components, then a mandatory one; a mandatory item
// with components gets style 6.
int CViewerPropriete::ApplyDefaultStyle()
{
    const auto* item = DYNAMIC_DOWNCAST(CDataItem, GetModelObject());
    int style = 3;
    if (item && item->IsIdentifier())
        style = 4;
    else if (item && item->GetComponentCount() != 0)
        style = 6;
    else if (item && item->IsMandatory())
        style = 5;
    SetStyleIndex(style);
    return style;
}

BOOL CViewerPropriete::IsDetailShown() const { return OptionOn(this, kPropertyDetailOption); }

void CViewerPropriete::GetLineText(CString* out) const
{
    const auto* item = DYNAMIC_DOWNCAST(CDataItem, GetModelObject());
    // The values follow the order of the fields in ItemTextOptions; as they are all plain int
    // constants, a swapped pair would still compile.
    const ItemTextOptions options{kRepeatOption, kComputedOption, kStableOption, kHistoryOption, kTypeOption,
                                  kLengthOption};
    *out = item ? DataItemLineText(this, item, ItemText(this, item), options) : CString();
}

// Unlike the attribute row, this one also measures without a model object: the text is empty, the
// width is the spare 10 and the result is TRUE.
BOOL CViewerPropriete::MeasureLine(CDC* pDC, RECT* io)
{
    CString text;
    GetLineText(&text);
    const CStyleSymbole* style = GetStyle();
    CStyleTables* tables = GetStyleTables();
    CFont* previous = tables && style ? tables->SelectFont(pDC, style->m_nFont) : nullptr;
    CRect rect(io->left, io->top, io->left, io->top);
    pDC->DrawText(text, &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    if (previous)
        pDC->SelectObject(previous);
    const CMessageObject* item = GetModelObject();
    rect.right += kLevelIndent + kLevelIndent * static_cast<int>(item ? item->GetItemClass() : 0);
    SetRect(rect.left, rect.top, rect.right, rect.bottom);
    *io = rect;
    return TRUE;
}

void CViewerPropriete::Draw(CDC* pDC, BOOL monochrome)
{
    CString text;
    GetLineText(&text);
    const CMessageObject* item = GetModelObject();
    const int level = item ? static_cast<int>(item->GetItemClass()) : 0;
    const CRect r = NormalizedRect(m_rect);
    // With the row's left at 100 and level 2, the text starts at 120 and the connecting lines at
    // 115. The clip starts at the text and ends at the row's right edge, so a long text is cut
    // off.
    const int x = r.left + kLevelIndent * level;
    const CRect clip(x, r.top, r.right, r.bottom);
    const int saved = PrepareRowText(pDC, this, monochrome);
    pDC->ExtTextOut(x, r.top, ETO_CLIPPED, &clip, text);
    if (level != 0) {
        SelectRowPen(pDC, this, monochrome);
        const int height = m_rect.bottom - m_rect.top;
        pDC->MoveTo(x - 5, m_rect.top);
        pDC->LineTo(x - 5, m_rect.top + height);
        pDC->MoveTo(x - 5, m_rect.top + height / 2);
        pDC->LineTo(x, m_rect.top + height / 2);
    }
    pDC->RestoreDC(saved);
}

void CViewerPropriete::OpenEditor(CWnd* parent, int)
{
    CViewerConceptualData* box = GetOwnerFigure();
    if (!box)
        return;
    // The box is selected before its editor opens, since it is the box that gets edited. A
    // property without a box opens nothing.
    if (CDiagramState* state = GetSubModelView())
        state->Notifier().SelectFigure(box, FALSE);
    box->OpenEditor(parent, -1);
}
