/*
 * Lays out, draws, copies and pastes a box made of a name header, a key block, index blocks and
 * attribute rows, for tables and for SQL views. The box holds its parts and its links as figure
 * ids, looked up in the document at each use, so a lookup may give null. Synchronising with the
 * model object creates or deletes parts, layout places them and sets the separators, and drawing
 * reads those positions. In clipboard mode the parts travel as whole figures, which the box owns
 * until they are matched with new objects or dropped.
 */
#include "diagram/viewers/TableFigure.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DataItemFigures.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/TextEditorNotifier.h"
#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "foundation/SQLFormater.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "objects/relational/RelationalDialogHost.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(CViewerTable, CViewerDataObject, 0)
IMPLEMENT_SERIAL(CViewerVueSQL, CViewerTable, 0)

namespace {

// These numbers are handed to OptionOn to decide which name the header shows, which items get
// figures and whether details are shown.
constexpr int kNamesOption = 1;
constexpr int kOtherItemsOption = 11;
constexpr int kNestedItemsOption = 13;
constexpr int kKeyBlocksOption = 14;
constexpr int kIndexBlocksOption = 15;
constexpr int kKeyAttributesOption = 16;
constexpr int kForeignAttributesOption = 17;
constexpr int kViewColumnsOption = 21;
constexpr int kTableDetailOption = 30;
constexpr int kViewDetailOption = 31;
constexpr int kSecondNameLineOption = 54;
constexpr int kTableStyle = 19;
// A table whose model subscribes to a reference table, or one other models subscribe to.
constexpr int kSubscribedTableStyle = 63;
constexpr int kReferentTableStyle = 64;
constexpr int kTableState2Style = 47;
constexpr int kViewStyle = 58;
constexpr WORD kForeignKeyLink = 9;
// The SQL view's rounded corners.
constexpr int kViewCorner = 20;
// The question asked before a new view is filled from the selection.
constexpr int kBuildFromSelectionQuestion = 9501;


// Gives an existing figure the contents of a pasted one. Clone writes into the row itself, so the
// id, sub-model and document are read first and put back afterwards; the box lists the row by that
// id and would otherwise lose it.
void CloneKeepingIdentity(CFigure* pasted, CFigure* row)
{
    const LONG id = row->GetId();
    const SHORT subModel = row->GetSubModelId();
    CMessageDoc* document = row->GetDocument();
    CVRObject* target = row;
    pasted->Clone(&target, 0, 0xFFFF, FALSE);
    row->SetId(id);
    row->SetSubModelId(subModel);
    row->SetDocument(document);
}

void DeleteAll(CObList& list)
{
    // Each entry leaves the list before it is deleted, so the list does not hold a dangling
    // pointer.
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

void ListFigures(CMessageDoc* document, const VRLongDWordArray& ids, CObList& out)
{
    // Ids that name no figure are left out, and without a document the result is empty.
    for (int i = 0; document && i < ids.GetSize(); ++i)
        if (CFigure* figure = document->FindFigureById(static_cast<LONG>(ids[i])))
            out.AddTail(figure);
}

} // namespace

// --- CViewerTable -------------------------------------------------------------------------------

CViewerTable::~CViewerTable()
{
    // These are figures read from the clipboard and not yet handed on, which the box owns. The
    // figures named by the id lists are not deleted here.
    delete m_pPastedKey;
    DeleteAll(m_pastedIndexes);
    DeleteAll(m_pastedAttributes);
}

// The order of the fields is the storage format, and the loading half must follow the storing half
// step by step. The normal layout has the key id, three separator words and five id lists. The
// clipboard layout has no ids: after the three words come a flag with the key block, then the
// index and row figures themselves. Rule and foreign key links are not part of it.
void CViewerTable::Serialize(CArchive& ar)
{
    CViewerDataObject::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        if (!clipboard)
            ar << m_dwKeyFigure;
        ar << static_cast<WORD>(m_nKeySeparator) << static_cast<WORD>(m_nReserved)
           << static_cast<WORD>(m_nIndexSeparator);
        if (clipboard) {
            CViewerClePrimaire* key = GetKeyFigure();
            // The flag tells the reader whether a key object follows; without it a table with no
            // key block could not be read back.
            ar << static_cast<WORD>(key ? 1 : 0);
            if (key)
                ar.WriteObject(key);
            CObList indexes;
            CObList attributes;
            ListFigures(m_pDocument, m_indexBlocks, indexes);
            ListFigures(m_pDocument, m_attributeRows, attributes);
            indexes.Serialize(ar);
            attributes.Serialize(ar);
            return;
        }
        for (VRLongDWordArray* ids : {&m_attributeRows, &m_indexBlocks, &m_ruleLinks, &m_firstEndLinks, &m_secondEndLinks})
            ids->Serialize(ar);
        return;
    }
    if (!clipboard)
        ar >> m_dwKeyFigure;
    WORD words[3] = {};
    for (WORD& word : words)
        ar >> word;
    m_nKeySeparator = words[0];
    m_nReserved = words[1];
    m_nIndexSeparator = words[2];
    if (clipboard) {
        WORD hasKey = 0;
        ar >> hasKey;
        // Figures left from an earlier read are released before the new ones take their place.
        delete m_pPastedKey;
        m_pPastedKey = hasKey ? ar.ReadObjectOf<CViewerClePrimaire>() : nullptr;
        DeleteAll(m_pastedIndexes);
        DeleteAll(m_pastedAttributes);
        m_pastedIndexes.Serialize(ar);
        m_pastedAttributes.Serialize(ar);
        return;
    }
    for (VRLongDWordArray* ids : {&m_attributeRows, &m_indexBlocks, &m_ruleLinks, &m_firstEndLinks, &m_secondEndLinks})
        ids->Serialize(ar);
}

WORD CViewerTable::DeleteDependents(WORD mode)
{
    // The key block is deleted through the document and not with a plain delete, because the
    // document finds it by id.
    if (CViewerClePrimaire* key = GetKeyFigure(); key && m_pDocument)
        m_pDocument->DeleteObject(key, 1);
    if (m_dwKeyFigure) {
        // A key block that was not there, or that kept its link.
        PrepareModify();
        m_dwKeyFigure = 0;
    }
    for (VRLongDWordArray* ids : {&m_indexBlocks, &m_firstEndLinks, &m_secondEndLinks, &m_attributeRows, &m_ruleLinks})
        DeleteListedFigures(*ids, 99);
    return CViewerDataObject::DeleteDependents(mode);
}

void CViewerTable::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerTable;
    CViewerDataObject::Clone(copy, a, b, withIdentity);
    auto* target = dynamic_cast<CViewerTable*>(*copy);
    if (!target)
        return;
    target->m_nKeySeparator = m_nKeySeparator;
    target->m_nReserved = m_nReserved;
    target->m_nIndexSeparator = m_nIndexSeparator;
    // The separators describe the look and are copied either way. The ids name this box's own
    // parts and links, so a copy without identity must not list them.
    if (!withIdentity)
        return;
    target->m_dwKeyFigure = m_dwKeyFigure;
    target->m_attributeRows.Copy(m_attributeRows);
    target->m_indexBlocks.Copy(m_indexBlocks);
    target->m_ruleLinks.Copy(m_ruleLinks);
    target->m_firstEndLinks.Copy(m_firstEndLinks);
    target->m_secondEndLinks.Copy(m_secondEndLinks);
}

void CViewerTable::SetSeparatorWords(int keySeparator, int reserved, int indexSeparator)
{
    PrepareModify();
    m_nKeySeparator = keySeparator;
    m_nReserved = reserved;
    m_nIndexSeparator = indexSeparator;
}

CTable* CViewerTable::GetTable() const { return DYNAMIC_DOWNCAST(CTable, GetModelObject()); }

int CViewerTable::ApplyDefaultStyle()
{
    // A result of -1 means that neither subscription case applies, and the box falls back to style
    // 19; otherwise it gets 63 or 64.
    const int marked = SubscriptionStyle(this, kSubscribedTableStyle, kReferentTableStyle);
    const int style = marked != -1 ? marked : kTableStyle;
    SetStyleIndex(style);
    return style;
}

// The marks are worked out at each call and go before the stored style. The sub-model state wins
// over a subscription, so a table with both gets style 47. With a style index of -1 both marks are
// passed over and the base class decides.
CStyleSymbole* CViewerTable::GetStyle() const
{
    if (GetStyleIndex() != -1) {
        const auto* object = DYNAMIC_DOWNCAST(CMethodObject, GetModelObject());
        CStyleTables* tables = GetStyleTables();
        if (tables && object && object->HasSubModelState2(GetSubModelId()))
            return tables->GetSymbolStyle(kTableState2Style);
        const int marked = SubscriptionStyle(this, kSubscribedTableStyle, kReferentTableStyle);
        if (tables && marked != -1)
            return tables->GetSymbolStyle(marked);
    }
    return CViewerDataObject::GetStyle();
}

BOOL CViewerTable::IsDetailShown() const { return OptionOn(this, kTableDetailOption); }

BOOL CViewerTable::ShowsDetailMarker() const
{
    const CMessageObject* object = GetModelObject();
    // The exact type code is compared, so a box whose object is an SQL view gets FALSE here.
    return object && object->GetTypeCode() == CTable::kTypeCode && HasDetailSubModel();
}

void CViewerTable::CreateShapeRegion(CDC* pDC, CRgn& region, const CRect& rect)
{
    const CMessageObject* object = GetModelObject();
    if (object && object->GetTypeCode() == CTable::kTypeCode) {
        CreateDeviceRectRgn(pDC, region, rect);
        return;
    }
    // The region is built in device units, so both the rectangle and the corner size are
    // converted. The converted corner can be negative under a mapping that flips an axis, hence
    // the absolute values. The corner must stay the one DrawShape uses for views, or region and
    // outline would differ.
    CRect device = rect;
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    CSize corner(kViewCorner, kViewCorner);
    pDC->LPtoDP(&corner);
    region.CreateRoundRectRgn(device.left, device.top, device.right, device.bottom, std::abs(corner.cx),
                              std::abs(corner.cy));
}

void CViewerTable::UpdateLinks()
{
    if (!m_pDocument || !m_pDocument->IsLinkUpdateOn())
        return;
    for (VRLongDWordArray* ids : {&m_ruleLinks, &m_firstEndLinks, &m_secondEndLinks})
        InvalidateFigures(m_pDocument, *ids);
    // The rows pass the call on to links of their own, beside the three lists held by the box.
    for (int position = GetFirstAttributPosition(); position >= 0;)
        if (CFigure* row = GetNextAttributFigure(position))
            row->UpdateLinks();
}

// The offset is taken from where the corner stood before and after the base class's move, not from
// the requested rectangle. From (100, 50) to (130, 40) the parts move by (30, -10). A change of
// size that leaves the top left corner in place moves no part.
void CViewerTable::MoveTo(const CRect& rect, CDiagramState* state)
{
    const CPoint before = NormalizedRect(m_rect).TopLeft();
    CViewerDataObject::MoveTo(rect, state);
    const CPoint after = NormalizedRect(m_rect).TopLeft();
    if (after == before)
        return;
    const POINT offset{after.x - before.x, after.y - before.y};
    if (CViewerClePrimaire* key = GetKeyFigure())
        key->MoveItemBy(offset.x, offset.y);
    MoveFiguresBy(m_pDocument, m_indexBlocks, offset);
    MoveFiguresBy(m_pDocument, m_attributeRows, offset);
    // Links are redrawn, not shifted, because their other end may be on a figure that did not
    // move.
    for (VRLongDWordArray* ids : {&m_ruleLinks, &m_firstEndLinks, &m_secondEndLinks})
        InvalidateFigures(m_pDocument, *ids);
}

// Returns the part under the point, not a link. Rows are tried first, then index blocks, then the
// key block, and the first hit wins. Null means that the point is on no part.
CFigure* CViewerTable::FindLinkAt(CPoint point)
{
    for (int position = GetFirstAttributPosition(); position >= 0;)
        if (CFigure* row = GetNextAttributFigure(position); row && row->ContainsPoint(point))
            return row;
    for (int position = GetFirstIndexPosition(); position >= 0;)
        if (CFigure* block = GetNextIndexFigure(position); block && block->ContainsPoint(point))
            return block;
    if (CViewerClePrimaire* key = GetKeyFigure(); key && key->ContainsPoint(point))
        return key;
    return nullptr;
}

// Adds the key block, the rows and the index blocks to the diagram's selection; nothing is redrawn
// here.
void CViewerTable::InvalidateItems()
{
    CDiagramState* state = GetSubModelView();
    if (!state)
        return;
    if (CViewerClePrimaire* key = GetKeyFigure())
        state->AddToSelection(key);
    for (int position = GetFirstAttributPosition(); position >= 0;)
        if (CFigure* row = GetNextAttributFigure(position))
            state->AddToSelection(row);
    for (int position = GetFirstIndexPosition(); position >= 0;)
        if (CFigure* block = GetNextIndexFigure(position))
            state->AddToSelection(block);
}

void CViewerTable::DrawItems(CDC* pDC, BOOL monochrome)
{
    if (CViewerClePrimaire* key = GetKeyFigure())
        key->Draw(pDC, monochrome);
    for (int position = GetFirstIndexPosition(); position >= 0;)
        if (CFigure* block = GetNextIndexFigure(position))
            block->Draw(pDC, monochrome);
    for (int position = GetFirstAttributPosition(); position >= 0;)
        if (CFigure* row = GetNextAttributFigure(position))
            row->Draw(pDC, monochrome);
}

void CViewerTable::Draw(CDC* pDC, BOOL monochrome)
{
    const CMessageObject* object = GetModelObject();
    if (!object)
        return;
    const CString alias = object->GetAlias();
    const BOOL names = OptionOn(this, kNamesOption);
    // For a table Client with alias CLI the header reads Client with option 1 on and (CLI) with it
    // off. The second line, under option 54, shows the other of the two. Without an alias the name
    // is used in both cases and there is no second line.
    const CString text = !names && !alias.IsEmpty() ? "(" + alias + ")" : object->GetName();
    // With no text to show, neither the frame nor the parts are drawn.
    if (text.IsEmpty())
        return;
    int reliefSet = 0;
    const CRect body = DrawBoxFrame(pDC, monochrome, &reliefSet);
    // The separator offsets are counted from the top of the body and come from the last
    // LayoutItems or from the archive.
    if (GetKeyFigure())
        DrawSeparator(pDC, body, body.top + m_nKeySeparator, reliefSet, monochrome);
    if (m_indexBlocks.GetSize() > 0)
        DrawSeparator(pDC, body, body.top + m_nIndexSeparator, reliefSet, monochrome);
    CString second;
    if (OptionOn(this, kSecondNameLineOption) && !alias.IsEmpty())
        second = names ? "(" + alias + ")" : object->GetName();
    DrawHeaderText(pDC, monochrome, body, text, second);
    DrawItems(pDC, monochrome);
}

// Stacks the key block, the index blocks and the rows downwards from the bottom of the area, then
// stretches them to a common width. The area comes back enlarged to hold them. Two passes are
// needed, because the width is not known until the last part has been measured.
BOOL CViewerTable::LayoutItems(CDC* pDC, RECT* area, int headerOffset)
{
    const int left = area->left;
    int y = area->bottom;
    int width = area->right - left;
    CViewerClePrimaire* key = GetKeyFigure();
    if (key) {
        CSize size;
        key->MeasureAt(&size, pDC, left, y);
        // A part with an empty size takes no room, and for the key block the old separator also
        // stays.
        if (size.cx != 0 && size.cy != 0) {
            width = std::max(width, static_cast<int>(size.cx));
            // The line falls 1 below the block and the next part starts 3 below it. With
            // headerOffset 20, a start at 120 and a block 30 high, the separator is 51 and y
            // becomes 153.
            m_nKeySeparator = headerOffset + size.cy + 1;
            y += size.cy + 3;
        }
    }
    if (m_indexBlocks.GetSize() > 0) {
        for (int position = GetFirstIndexPosition(); position >= 0;) {
            auto* block = DYNAMIC_DOWNCAST(CViewerIndex, GetNextIndexFigure(position));
            if (!block)
                continue;
            CSize size;
            block->MeasureAt(&size, pDC, left, y);
            if (size.cx != 0 && size.cy != 0) {
                width = std::max(width, static_cast<int>(size.cx));
                y += size.cy + 1;
            }
        }
        y += 2;
        // Turns the absolute y into an offset from the top of the body, and takes off the 2 just
        // added so that the line sits in the gap. Going on from 153 with one block 25 high and an
        // area top of 120, y is 181 and the separator 181 + 20 - 120 - 2 = 79.
        m_nIndexSeparator = y + headerOffset - area->top - 2;
    }
    int widest = 0;
    for (int position = GetFirstAttributPosition(); position >= 0;) {
        auto* row = DYNAMIC_DOWNCAST(CViewerAttribut, GetNextAttributFigure(position));
        // The row gets an empty rectangle at its place and returns it enlarged to the line. A row
        // that measures nothing takes no height.
        CRect io(left, y, left, y);
        if (!row || !row->MeasureLine(pDC, &io))
            continue;
        y += io.Height();
        widest = std::max(widest, static_cast<int>(io.Width()));
    }
    width = std::max(width, widest);
    // The rows keep the place they got while measured; the right edge alone moves, so that they
    // fill the box from side to side.
    for (int position = GetFirstAttributPosition(); position >= 0;)
        if (CFigure* row = GetNextAttributFigure(position)) {
            const CRect r = row->GetRect();
            row->SetRect(r.left, r.top, r.left + width, r.bottom);
        }
    if (key) {
        const CRect r = key->GetRect();
        key->SetRect(r.left, r.top, r.left + width, r.bottom);
    }
    for (int position = GetFirstIndexPosition(); position >= 0;)
        if (auto* block = DYNAMIC_DOWNCAST(CViewerIndex, GetNextIndexFigure(position)))
            block->SetWidth(width);
    // The lists are tested, not the measured sizes. FALSE leaves the caller's area as it was.
    if (!key && m_attributeRows.GetSize() == 0 && m_indexBlocks.GetSize() == 0)
        return FALSE;
    area->bottom = y;
    area->right = left + width;
    return TRUE;
}

// Goes through the table's attributes, key and indexes and brings the figure of each into line
// with the options and the hidden items. It leaves the order and size of the parts alone.
void CViewerTable::SyncItemFigures()
{
    CTable* table = GetTable();
    if (!table || !m_pDocument)
        return;
    for (int position = table->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(position))
            SyncAttributeRow(table, attribute);
    SyncKeyBlock(table);
    for (int position = table->GetFirstIndexPos(); position >= 0;)
        if (CIndex* index = table->GetNextIndex(position))
            SyncIndexBlock(index);
}

void CViewerTable::SyncItemFigure(CMessageObject* item)
{
    CTable* table = GetTable();
    if (!table || !m_pDocument || !item)
        return;
    // An item is taken only when it belongs to this very table; something of another table, or of
    // another kind, is ignored.
    if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, item); attribute && attribute->GetTable() == table)
        SyncAttributeRow(table, attribute);
    else if (item == table->GetPrimaryKey())
        SyncKeyBlock(table);
    else if (auto* index = DYNAMIC_DOWNCAST(CIndex, item); index && index->GetTable() == table)
        SyncIndexBlock(index);
}

// Works in both directions: a row that should no longer show is deleted through the document, and
// a missing one is made when its option is on. An attribute hidden in this box gets no row,
// whatever the options say.
void CViewerTable::SyncAttributeRow(CTable* table, CAttribut* attribute)
{
    const BOOL hidden = IsItemHidden(attribute);
    if (CFigure* row = FindAttributFigure(attribute)) {
        if (!row->IsItemShown() || hidden)
            m_pDocument->DeleteObject(row, 99);
        return;
    }
    if (hidden)
        return;
    BOOL wanted = FALSE;
    if (table->GetTypeCode() == CVueSQL::kTypeCode) {
        wanted = OptionOn(this, kViewColumnsOption);
    } else if (attribute->GetItemClass() == 0 || OptionOn(this, kNestedItemsOption)) {
        int option = kOtherItemsOption;
        // The primary key is asked first, so an attribute that is in both the primary key and a
        // foreign key follows option 16, not 17. An attribute in neither follows option 11.
        if (attribute->GetPrimaryKey())
            option = kKeyAttributesOption;
        else if (table->CountForeignKeysWith(attribute))
            option = kForeignAttributesOption;
        wanted = OptionOn(this, option);
    }
    // The styles are reset only when a row was really made; rows that already exist keep theirs.
    if (wanted && AddAttributFigure(attribute))
        attribute->ResetViewerStyles();
}

void CViewerTable::SyncKeyBlock(CTable* table)
{
    CClePrimaire* key = table->GetPrimaryKey();
    CVuePartielle* subModel = GetSubModel();
    // An existing block is checked even when the table no longer has a key, so this test comes
    // before the one for the key.
    if (CViewerClePrimaire* block = GetKeyFigure()) {
        if (!block->IsItemShown() || IsItemHidden(block->GetModelObject()))
            m_pDocument->DeleteObject(block, 99);
    } else if (key && subModel && OptionOn(this, kKeyBlocksOption) && !IsItemHidden(key)) {
        if (auto* made = DYNAMIC_DOWNCAST(CViewerClePrimaire, subModel->AddFigure(key, FALSE))) {
            // The link is kept on both sides: the box stores the block's id and the block is told
            // its box. Each place in this code that attaches a key block makes both calls.
            SetKeyFigure(made, TRUE);
            made->SetTableFigure(this, TRUE);
            key->ResetViewerStyles();
        }
    }
}

void CViewerTable::SyncIndexBlock(CIndex* index)
{
    const BOOL hidden = IsItemHidden(index);
    if (CFigure* block = FindIndexFigure(index)) {
        if (!block->IsItemShown() || hidden)
            m_pDocument->DeleteObject(block, 99);
        return;
    }
    // A new block needs option 15 and an index that is not hidden in this box. An existing one is
    // kept or removed by the test above, without a look at the option here.
    if (!hidden && OptionOn(this, kIndexBlocksOption) && AddIndexFigure(index))
        index->ResetViewerStyles();
}

void CViewerTable::SetKeyFigure(CFigure* key, BOOL unlinkOld)
{
    const DWORD id = key ? static_cast<DWORD>(key->GetId()) : 0;
    // Setting the same block again does nothing, which also spares a needless PrepareModify. A
    // null key clears the id.
    if (id == m_dwKeyFigure)
        return;
    PrepareModify();
    // The former block is found through m_dwKeyFigure, so this must happen before the new id is
    // stored.
    if (CViewerClePrimaire* former = GetKeyFigure(); former && unlinkOld)
        former->SetTableFigure(nullptr, FALSE);
    m_dwKeyFigure = id;
}

// Null covers several cases: no key id, no document, an id that names no figure, and a figure of
// another kind. Callers therefore test the result and not the id.
CViewerClePrimaire* CViewerTable::GetKeyFigure() const
{
    return m_dwKeyFigure && m_pDocument
               ? DYNAMIC_DOWNCAST(CViewerClePrimaire, m_pDocument->FindFigureById(static_cast<LONG>(m_dwKeyFigure)))
               : nullptr;
}

namespace {

int InsertId(CVRObject* owner, VRLongDWordArray& ids, int position, const CFigure* figure)
{
    if (!figure)
        return -1;
    owner->PrepareModify();
    // A negative position or one past the end means append, and the place really used is returned.
    // In a list of three, -1 and 5 both give 3, while 1 stays 1.
    if (position < 0 || position > ids.GetSize())
        position = ids.GetSize();
    ids.InsertAt(position, static_cast<DWORD>(figure->GetId()));
    return position;
}

} // namespace

int CViewerTable::InsertAttributFigure(int position, CFigure* row) { return InsertId(this, m_attributeRows, position, row); }
int CViewerTable::RemoveAttributFigure(const CFigure* row) { return RemoveIdFrom(m_attributeRows, row); }
int CViewerTable::InsertIndexFigure(int position, CFigure* block) { return InsertId(this, m_indexBlocks, position, block); }
int CViewerTable::RemoveIndexFigure(const CFigure* block) { return RemoveIdFrom(m_indexBlocks, block); }

CFigure* CViewerTable::FindAttributFigure(const CMessageObject* attribute) const
{
    return FindFigureOfObject(m_attributeRows, attribute);
}

CFigure* CViewerTable::FindIndexFigure(const CMessageObject* index) const
{
    return FindFigureOfObject(m_indexBlocks, index);
}

CFigure* CViewerTable::AddAttributFigure(CAttribut* attribute)
{
    const CTable* table = GetTable();
    if (!table)
        return nullptr;
    // The function passed along gives the attribute's rank in the table, from which the row's
    // place among the rows can be found.
    return InsertItemFigure([table](const CMessageObject* o) { return table->FindAttributeIndex(o->GetId()); },
                            m_attributeRows, attribute);
}

CFigure* CViewerTable::AddIndexFigure(CIndex* index)
{
    const CTable* table = GetTable();
    if (!table)
        return nullptr;
    return InsertItemFigure(
        [table](const CMessageObject* o) {
            int found = -1;
            int n = 0;
            // The rank is counted by walking the table's indexes, so the third one gives 2. An
            // index that is not in the table gives -1.
            for (int position = table->GetFirstIndexPos(); position >= 0 && found < 0; ++n)
                if (table->GetNextIndex(position) == o)
                    found = n;
            return found;
        },
        m_indexBlocks, index);
}

// Adopts an existing figure as a part, setting the link in both directions. A figure already held
// is left alone, so the same id is not listed twice. A key block replaces the former one, while
// index blocks and rows go to the end of their lists.
void CViewerTable::TakeItemFigure(CFigure* row)
{
    if (!row || HoldsItemFigure(row->GetId()))
        return;
    if (auto* key = DYNAMIC_DOWNCAST(CViewerClePrimaire, row)) {
        SetKeyFigure(key, TRUE);
        key->SetTableFigure(this, TRUE);
    } else if (auto* block = DYNAMIC_DOWNCAST(CViewerIndex, row)) {
        InsertIndexFigure(-1, block);
        block->SetTableFigure(this, TRUE);
    } else if (auto* attribute = DYNAMIC_DOWNCAST(CViewerAttribut, row)) {
        InsertAttributFigure(-1, attribute);
        attribute->SetOwnerFigure(this);
    }
}

BOOL CViewerTable::HoldsItemFigure(LONG figureId)
{
    if (m_dwKeyFigure == static_cast<DWORD>(figureId))
        return TRUE;
    for (const VRLongDWordArray* ids : {&m_attributeRows, &m_indexBlocks})
        for (int i = 0; i < ids->GetSize(); ++i)
            if ((*ids)[i] == static_cast<DWORD>(figureId))
                return TRUE;
    return FALSE;
}

void CViewerTable::SetRowOrder(const CObList& figures) { SetIdsFromFigures(m_attributeRows, figures); }

void CViewerTable::SortRowsByAttributes()
{
    const CTable* table = GetTable();
    if (!table)
        return;
    // The wanted order is gathered first and set in one go, because the loops still read the row
    // list. Attributes without a row add nothing.
    CObList order;
    for (int position = table->GetFirstAttributePos(); position >= 0;)
        if (CFigure* row = FindAttributFigure(table->GetNextAttribute(position)))
            order.AddTail(row);
    // Rows whose attribute left the table keep their place at the end.
    for (int position = GetFirstAttributPosition(); position >= 0;)
        if (CFigure* row = GetNextAttributFigure(position); row && !order.Find(row))
            order.AddTail(row);
    SetRowOrder(order);
}

// Picks the list for a link by its kind and, for a foreign key, by the end that touches this box.
// End 1 goes to the first list and another value to the second, so a link from a table to itself
// can be in both. Null means a kind the box does not list, for which adding and removing return
// -1.
VRLongDWordArray* CViewerTable::LinkArrayOf(CFigure* link, int end)
{
    switch (LinkFigureTypeCode(link)) {
    case kForeignKeyLink: return end == 1 ? &m_firstEndLinks : &m_secondEndLinks;
    case CPatteRegle::kTypeCode: return &m_ruleLinks;
    default: return nullptr;
    }
}

int CViewerTable::AddLinkFigure(CFigure* link, int end)
{
    PrepareModify();
    VRLongDWordArray* ids = LinkArrayOf(link, end);
    return ids ? static_cast<int>(ids->Add(static_cast<DWORD>(link->GetId()))) : -1;
}

int CViewerTable::RemoveLinkFigure(CFigure* link, int end)
{
    PrepareModify();
    VRLongDWordArray* ids = LinkArrayOf(link, end);
    return ids ? RemoveIdFrom(*ids, link) : -1;
}

void CViewerTable::RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures)
{
    // Only links are handled here; the ids of the key block, the index blocks and the rows are
    // left as they are.
    for (VRLongDWordArray* ids : {&m_ruleLinks, &m_firstEndLinks, &m_secondEndLinks})
        CopyLinkFigures(m_pDocument, target, *ids, oldToNewFigures);
}

void CViewerTable::OpenEditor(CWnd* parent, int tab)
{
    if (!m_pDocument)
        return;
    CRelationalDialogHost* host = GetRelationalDialogHost();
    // Both early returns come before BeginUndo, so an undo block is not opened without being
    // closed.
    if (!host)
        return;
    const CVuePartielle* subModel = GetSubModel();
    // One undo block around the whole sheet: one undo takes back all it did.
    m_pDocument->BeginUndo(kUndoTableChange);
    if (host->EditTableDefinition(parent, subModel ? subModel->GetView() : nullptr, GetModelObject(), this, tab,
                                  nullptr) == IDOK)
        Invalidate();
    m_pDocument->EndUndo(kUndoTableChange);
}

// Copies the box through the base class, then each part, and attaches the part copies to the new
// box by id and back pointer. When the copy shows another table, the parts are paired with its
// items by short name. A result that is not a table box is returned as it came.
CFigure* CViewerTable::CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject)
{
    CFigure* copied = CViewerDataObject::CopyToView(target, offset, newObject);
    auto* copy = DYNAMIC_DOWNCAST(CViewerTable, copied);
    if (!copy)
        return copied;
    const CTable* newTable = DYNAMIC_DOWNCAST(CTable, newObject);
    const CTable* copyTable = copy->GetTable();

    if (CViewerClePrimaire* key = GetKeyFigure()) {
        CClePrimaire* newKey = newTable ? newTable->GetPrimaryKey() : nullptr;
        if (auto* keyCopy = DYNAMIC_DOWNCAST(CViewerClePrimaire, key->CopyToView(target, offset, newKey))) {
            copy->SetKeyFigure(keyCopy, TRUE);
            keyCopy->SetTableFigure(copy, TRUE);
        }
    }
    if (CClePrimaire* key = copyTable ? copyTable->GetPrimaryKey() : nullptr; key && IsItemHidden(key))
        copy->HideItem(key);

    for (int position = GetFirstIndexPosition(); position >= 0;) {
        auto* block = DYNAMIC_DOWNCAST(CViewerIndex, GetNextIndexFigure(position));
        const auto* index = block ? DYNAMIC_DOWNCAST(CIndex, block->GetModelObject()) : nullptr;
        if (!block)
            continue;
        CIndex* match = nullptr;
        // Starting at -1 skips the search when there is no new table or the block shows no index.
        // The first index with the same short name is taken; without one the block is copied with
        // a null object.
        for (int p = newTable && index ? newTable->GetFirstIndexPos() : -1; p >= 0 && !match;)
            if (CIndex* candidate = newTable->GetNextIndex(p); candidate && candidate->ShortName() == index->ShortName())
                match = candidate;
        if (auto* blockCopy = DYNAMIC_DOWNCAST(CViewerIndex, block->CopyToView(target, offset, match))) {
            copy->InsertIndexFigure(-1, blockCopy);
            blockCopy->SetTableFigure(copy, TRUE);
        }
    }
    for (int position = copyTable ? copyTable->GetFirstIndexPos() : -1; position >= 0;)
        if (CIndex* index = copyTable->GetNextIndex(position); index && IsItemHidden(index))
            copy->HideItem(index);

    for (int position = GetFirstAttributPosition(); position >= 0;) {
        auto* row = DYNAMIC_DOWNCAST(CViewerAttribut, GetNextAttributFigure(position));
        const CAttribut* attribute = row ? row->GetAttribut() : nullptr;
        if (!row)
            continue;
        CAttribut* match = nullptr;
        for (int p = newTable && attribute ? newTable->GetFirstAttributePos() : -1; p >= 0 && !match;)
            if (CAttribut* candidate = newTable->GetNextAttribute(p);
                candidate && candidate->ShortName() == attribute->ShortName())
                match = candidate;
        // The row is appended, so the copies come out in the order of this box's rows.
        if (auto* rowCopy = DYNAMIC_DOWNCAST(CViewerAttribut, row->CopyToView(target, offset, match))) {
            copy->InsertAttributFigure(-1, rowCopy);
            rowCopy->SetOwnerFigure(copy);
        }
    }
    for (int position = copyTable ? copyTable->GetFirstAttributePos() : -1; position >= 0;)
        if (CAttribut* attribute = copyTable->GetNextAttribute(position); attribute && IsItemHidden(attribute))
            copy->HideItem(attribute);
    return copy;
}

// Hands out the pasted block only if the map leads from its old object to exactly this key. The
// box still owns the block afterwards, so the caller must not delete it.
CViewerClePrimaire* CViewerTable::TakePastedKeyFigure(CMessageObject* key, CMapIdToOb* oldToNewObjects)
{
    CObject* mapped = nullptr;
    if (!m_pPastedKey || !key || !oldToNewObjects ||
        !oldToNewObjects->Lookup(m_pPastedKey->GetModelObjectId(), mapped) || mapped != key)
        return nullptr;
    return m_pPastedKey;
}

// Finds the pasted figure whose old object became this item. The figure stays in the list, and a
// caller that keeps it must take it out. The search also has a lasting effect: figures it passes
// whose object is not in the map are removed and deleted, so pointers to them must not be held
// across a call.
CFigure* CViewerTable::TakePasted(CObList& pasted, CMessageObject* item, CMapIdToOb* oldToNewObjects)
{
    for (POSITION pos = pasted.GetHeadPosition(); pos;) {
        // GetNext moves the position on, so the present one is kept for RemoveAt.
        const POSITION at = pos;
        CObject* held = pasted.GetNext(pos);
        auto* figure = DYNAMIC_DOWNCAST(CFigure, held);
        CObject* mapped = nullptr;
        if (!figure || !oldToNewObjects || !oldToNewObjects->Lookup(figure->GetModelObjectId(), mapped) || !mapped) {
            // Its item has no new object: nothing will show it.
            pasted.RemoveAt(at);
            delete held;
            continue;
        }
        if (mapped == item)
            return figure;
    }
    return nullptr;
}

CFigure* CViewerTable::TakePastedIndexFigure(CMessageObject* index, CMapIdToOb* oldToNewObjects)
{
    return TakePasted(m_pastedIndexes, index, oldToNewObjects);
}

CFigure* CViewerTable::TakePastedAttributFigure(CMessageObject* attribute, CMapIdToOb* oldToNewObjects)
{
    return TakePasted(m_pastedAttributes, attribute, oldToNewObjects);
}

// Runs on the box read from the clipboard and fills the new box on the diagram. For each key,
// index and attribute of the new table that has a pasted figure, it makes a fresh part and copies
// the pasted contents into it. Whatever happens, the pasted lists are empty at the end, even when
// there is no new box.
void CViewerTable::CopyItemFiguresFrom(CMapIdToOb* oldToNewFigures, CFigure* newFigure, CMapIdToOb* oldToNewObjects,
                                       CObList* discard)
{
    auto* newBox = DYNAMIC_DOWNCAST(CViewerTable, newFigure);
    CTable* table = newBox ? newBox->GetTable() : nullptr;
    CVuePartielle* subModel = newBox ? newBox->GetSubModel() : nullptr;
    const auto toDiscard = [discard](CObject* figure) {
        // The search keeps a figure from entering the list twice, since the list may already hold
        // entries from the caller.
        if (discard && !discard->Find(figure))
            discard->AddTail(figure);
    };
    const auto remember = [oldToNewFigures](CFigure* pasted, CFigure* made) {
        // Filed under the pasted figure's old id, so that later steps can get from the old part to
        // the new one.
        if (oldToNewFigures)
            oldToNewFigures->SetAt(pasted->GetId(), made);
    };

    if (table && subModel) {
        if (CClePrimaire* key = table->GetPrimaryKey())
            if (CViewerClePrimaire* pasted = TakePastedKeyFigure(key, oldToNewObjects); pasted && !newBox->GetKeyFigure())
                if (auto* block = DYNAMIC_DOWNCAST(CViewerClePrimaire, subModel->AddFigure(key, FALSE))) {
                    newBox->SetKeyFigure(block, TRUE);
                    block->SetTableFigure(newBox, TRUE);
                    CloneKeepingIdentity(pasted, block);
                    remember(pasted, block);
                }
        for (int position = table->GetFirstIndexPos(); position >= 0;) {
            CIndex* index = table->GetNextIndex(position);
            CFigure* pasted = index ? TakePastedIndexFigure(index, oldToNewObjects) : nullptr;
            // A part the new box already has is not overwritten. The pasted figure then stays in
            // its list and is dealt with at the end.
            if (!pasted || newBox->FindIndexFigure(index))
                continue;
            if (CFigure* block = newBox->AddIndexFigure(index)) {
                CloneKeepingIdentity(pasted, block);
                remember(pasted, block);
                // Must leave the list before it goes to the discard list; the DeleteAll below
                // would otherwise free a figure the caller still holds.
                m_pastedIndexes.RemoveAt(m_pastedIndexes.Find(pasted));
                toDiscard(pasted);
            }
        }
        for (int position = table->GetFirstAttributePos(); position >= 0;) {
            CAttribut* attribute = table->GetNextAttribute(position);
            CFigure* pasted = attribute ? TakePastedAttributFigure(attribute, oldToNewObjects) : nullptr;
            if (!pasted || newBox->FindAttributFigure(attribute))
                continue;
            if (CFigure* row = newBox->AddAttributFigure(attribute)) {
                CloneKeepingIdentity(pasted, row);
                remember(pasted, row);
                m_pastedAttributes.RemoveAt(m_pastedAttributes.Find(pasted));
                toDiscard(pasted);
            }
        }
    }
    delete m_pPastedKey;
    m_pPastedKey = nullptr;
    // Unused index blocks are deleted at once, while unused rows go to the discard list and are
    // left to the caller.
    DeleteAll(m_pastedIndexes);
    while (!m_pastedAttributes.IsEmpty())
        toDiscard(m_pastedAttributes.RemoveHead());

    // Only a box read from the clipboard hands its hidden items over.
    if (newBox && newBox != this && oldToNewObjects) {
        for (int i = 0; i < m_hiddenItems.GetSize(); ++i) {
            CObject* mapped = nullptr;
            // The hidden items are ids from the source model, so each goes through the map. An
            // item that was not pasted has no entry and is dropped.
            if (oldToNewObjects && oldToNewObjects->Lookup(static_cast<LONG>(m_hiddenItems[i]), mapped))
                newBox->HideItem(DYNAMIC_DOWNCAST(CMessageObject, mapped));
        }
        m_hiddenItems.RemoveAll();
    }
    if (newBox) {
        // New rows were added one at a time beside rows that may already have been there, so the
        // order is set again from the table.
        newBox->SortRowsByAttributes();
        newBox->SetUpdatePending(TRUE);
    }
}

// Drops the pasted figures that are still held, together with their entries in the figure map, so
// the map no longer answers for ids whose pasted figure is gone. The entry is removed before the
// delete because the id is read from the figure.
void CViewerTable::RemapItemFigures(CMapIdToOb* oldToNewFigures)
{
    const auto drop = [oldToNewFigures](CObject* held) {
        auto* figure = DYNAMIC_DOWNCAST(CFigure, held);
        CObject* mapped = nullptr;
        if (figure && oldToNewFigures && oldToNewFigures->Lookup(figure->GetId(), mapped))
            oldToNewFigures->RemoveKey(figure->GetId());
        delete held;
    };
    if (m_pPastedKey) {
        drop(m_pPastedKey);
        m_pPastedKey = nullptr;
    }
    while (!m_pastedIndexes.IsEmpty())
        drop(m_pastedIndexes.RemoveHead());
    while (!m_pastedAttributes.IsEmpty())
        drop(m_pastedAttributes.RemoveHead());
}

// --- CViewerVueSQL --------------------------------------------------------------------------------

CViewerVueSQL::CViewerVueSQL() { m_nStyleIndex = kViewStyle; }

CViewerVueSQL::~CViewerVueSQL() { delete m_pFormatter; }

void CViewerVueSQL::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // The object has to be made here, since the base class would create a plain table box for a
    // null copy.
    if (!*copy)
        *copy = new CViewerVueSQL;
    // The formatter is the figure's own: a copy makes its own at first use.
    CViewerTable::Clone(copy, a, b, withIdentity);
}

int CViewerVueSQL::ApplyDefaultStyle()
{
    // A view takes its one style without the subscription test that tables go through.
    SetStyleIndex(kViewStyle);
    return kViewStyle;
}

BOOL CViewerVueSQL::DrawShape(CDC* pDC, const RECT* rect)
{
    return pDC->RoundRect(rect->left, rect->top, rect->right, rect->bottom, kViewCorner, kViewCorner);
}

BOOL CViewerVueSQL::IsDetailShown() const { return OptionOn(this, kViewDetailOption); }

void CViewerVueSQL::OpenEditor(CWnd* parent, int mode)
{
    auto* view = DYNAMIC_DOWNCAST(CVueSQL, GetModelObject());
    if (!view)
        return;
    // Mode 0 runs the wizard; other modes open the SQL text.
    if (mode == 0) {
        const CVuePartielle* subModel = GetSubModel();
        if (CRelationalDialogHost* host = GetRelationalDialogHost())
            host->RunSqlViewWizard(parent, view, this, subModel ? subModel->GetView() : nullptr);
        return;
    }
    // The formatter is made at the first opening and kept for later ones, so the driver's keywords
    // are added once. The figure owns it and deletes it in its destructor, while the editor gets
    // just the pointer.
    if (!m_pFormatter) {
        m_pFormatter = new CSQLFormater;
        // The reserved words of the model's DBMS driver are coloured.
        if (const CDriverSGBD* driver = m_pDocument ? m_pDocument->GetDriver() : nullptr)
            m_pFormatter->AddDriverKeywords(*driver);
    }
    if (CTextEditorNotifier* app = GetTextEditorNotifier())
        app->OpenSqlTextEditor(view, m_pFormatter);
}

// Creates a column in the view and records where it comes from, at both ends of each relation.
// With a source table but no source attribute the column stands for the whole table, which
// BuildFromSelection relies on when it meets such a column in another view.
CAttribut* CViewerVueSQL::AddColumn(const CString& name, CTable* sourceTable, CAttribut* sourceAttribute)
{
    auto* view = DYNAMIC_DOWNCAST(CVueSQL, GetModelObject());
    if (!view || !m_pDocument)
        return nullptr;
    CString fullName = view->QualifyItemName(name);
    // Tries the plain name first and then numbered ones until the document has no attribute of
    // that full name. The number is added to the given name and not to the last try, so total is
    // followed by total_1 and total_2.
    for (int n = 1; m_pDocument->FindObject(CAttribut::kTypeCode, fullName); ++n) {
        CString suffixed;
        suffixed.Format("%s_%d", static_cast<LPCTSTR>(name), n);
        fullName = view->QualifyItemName(suffixed);
    }
    auto* column = new CAttribut;
    column->SetName(fullName);
    m_pDocument->AddObject(column);
    column->SetTable(view);
    view->InsertAttribute(-1, column);
    AddAttributFigure(column);
    column->ResetViewerStyles();
    if (sourceTable) {
        column->SetSourceTable(sourceTable);
        sourceTable->InsertLinkedAttributeCode(-1, column);
        // The table is entered once per view, however many of its columns are added, and the
        // matching entry on the table's side is made with it.
        if (view->FindTableCode(sourceTable->GetId()) < 0) {
            view->InsertTableCode(-1, sourceTable);
            sourceTable->InsertViewCode(-1, view);
        }
    }
    if (sourceAttribute) {
        column->SetOriginAttribute(sourceAttribute);
        sourceAttribute->InsertDerivedColumn(-1, column);
    }
    return column;
}

// Turns the selected tables, columns and foreign key links into the columns and joins of this
// view. The selection is sorted into three groups first, and nothing is changed until the user has
// agreed. Columns are added before joins, and the figures are refreshed once at the end.
void CViewerVueSQL::BuildFromSelection()
{
    auto* view = DYNAMIC_DOWNCAST(CVueSQL, GetModelObject());
    CVuePartielle* subModel = GetSubModel();
    if (!view || !subModel)
        return;
    std::vector<CTable*> wholeTables;
    std::vector<CAttribut*> columns;
    std::vector<CPatteCle*> joins;
    for (int position = subModel->GetFirstSelectedPosition(); position >= 0;) {
        CFigure* figure = subModel->GetNextSelected(position);
        CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
        // The view's own box may be selected too; the view cannot be a source for itself.
        if (!object || object == view)
            continue;
        const WORD kind = object->GetTypeCode();
        if (kind == CTable::kTypeCode || kind == CVueSQL::kTypeCode)
            wholeTables.push_back(static_cast<CTable*>(object));
        else if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object))
            columns.push_back(attribute);
        else if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, object))
            joins.push_back(link);
    }
    if (wholeTables.empty() && columns.empty() && joins.empty())
        return;
    if (AfxMessageBox(GetDLLText(kBuildFromSelectionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    std::vector<CTable*> sources;
    const auto addSource = [&sources](CTable* table) {
        // Keeps the first place of each table, so the order is that of the joins, then of the
        // picked columns.
        if (table && std::find(sources.begin(), sources.end(), table) == sources.end())
            sources.push_back(table);
    };
    for (CPatteCle* link : joins) {
        addSource(DYNAMIC_DOWNCAST(CTable, link->GetFirstEnd()));
        addSource(DYNAMIC_DOWNCAST(CTable, link->GetSecondEnd()));
    }
    for (CAttribut* attribute : columns) {
        CTable* table = attribute->GetTable();
        addSource(table);
        // Picking a column narrows its table to the picked columns. With a table and one of its
        // columns selected, the view gets that column and not the whole table.
        wholeTables.erase(std::remove(wholeTables.begin(), wholeTables.end(), table), wholeTables.end());
    }
    CStringList usedNames;
    const auto useName = [&usedNames](const CString& name) {
        if (!usedNames.Find(name))
            usedNames.AddTail(name);
    };
    for (CTable* table : wholeTables) {
        CString name;
        // The name carries the table's id: a table with id 12 gives (12)_*.
        name.Format("(%lu)_*", static_cast<unsigned long>(table->GetId()));
        AddColumn(name, table, nullptr);
        useName(table->GetName());
    }
    // The names in use must be complete before the joins are built, because the aliases below are
    // checked against them.
    for (CTable* table : sources)
        useName(table->GetName());

    // The picked columns in the order of their tables, each table's in its own order.
    for (CTable* table : sources)
        for (int position = table->GetFirstAttributePos(); position >= 0;) {
            CAttribut* attribute = table->GetNextAttribute(position);
            if (!attribute || std::find(columns.begin(), columns.end(), attribute) == columns.end())
                continue;
            CTable* source = attribute->GetSourceTable();
            // An ordinary column has no source table, or has an origin attribute as well. A source
            // table without an origin marks a column that stands for a whole table.
            if (!source || attribute->GetOriginAttribute()) {
                AddColumn(attribute->ShortName(), table, attribute);
                continue;
            }
            // A whole-table column of another view: one column per attribute it stands for.
            for (int p = source->GetFirstAttributePos(); p >= 0;)
                if (CAttribut* each = source->GetNextAttribute(p))
                    AddColumn(each->ShortName(), table, each);
        }

    for (CPatteCle* link : joins) {
        auto* referenced = DYNAMIC_DOWNCAST(CTable, link->GetSecondEnd());
        auto* referencing = DYNAMIC_DOWNCAST(CTable, link->GetFirstEnd());
        if (!referenced || !referencing)
            continue;
        CString alias;
        // A table joined to itself needs a second name to tell the two sides apart. Numbering
        // starts at 2: Employee gives Employee_2, or Employee_3 when that is taken. Storing the
        // alias makes the next such join take another one. Between two different tables the alias
        // stays empty.
        if (referenced == referencing) {
            for (int n = 2;; ++n) {
                alias.Format("%s_%d", static_cast<LPCTSTR>(referenced->GetName()), n);
                if (!usedNames.Find(alias))
                    break;
            }
            usedNames.AddTail(alias);
        }
        for (int position = link->GetFirstCouplePosition(); position >= 0;) {
            const CCoupleAttributs* couple = link->GetNextCouple(position);
            if (!couple)
                continue;
            // One join is made per pair of attributes, so a key of two columns gives two joins
            // with the same tables and alias. The referenced table is the first side and the
            // referencing table the second, which is the side the alias belongs to.
            auto* join = new CSqlJointure;
            join->m_lFirstColumn = couple->GetReferencedId();
            join->m_lFirstTable = referenced->GetId();
            join->m_lSecondColumn = couple->GetForeignKeyId();
            join->m_lSecondTable = referencing->GetId();
            join->m_wOperator = 0;
            join->m_strSecondAlias = alias;
            view->AddJoin(join);
        }
        // Enters tables that gave no column, so that a join does not name a table the view does
        // not list. For a table joined to itself the second pass finds the entry just made.
        for (CTable* table : {referenced, referencing})
            if (view->FindTableCode(table->GetId()) < 0) {
                view->InsertTableCode(-1, table);
                table->InsertViewCode(-1, view);
            }
    }
    if (CDiagramState* diagram = GetSubModelView())
        diagram->RefreshObjectFigures(view);
}
