// The schema file of a logical model's export, after the header of
// Import430.cpp (little-endian; n + 1 records of each kind, none when n is 0):
//   object, 112 bytes   SHORT kind at 0 (20 table, 26 attribute), LONG left, top,
//                       width, height at 14, 18, 22, 26, name at 94 (18 bytes)
//   link, 104 bytes     SHORT kind at 0 (22 a marked link), SHORT first and second
//                       object record at 2 and 6, SHORT last point at 10 (at most
//                       8), points of two LONG from 12
#include "exchange/Import430MLR.h"
#include "exchange/Import430Texts.h"

#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "document/MessageDoc.h"
#include "exchange/TableLayoutOffer.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "transform/ReferenceRebuild.h"

#include <algorithm>
#include <vector>

namespace {

// The same number selects this class in MakeImport430 and is the model kind given to each
// CheckObjectName call below.
constexpr short kLogicalKind = 3;
constexpr short kTableType = 5;
constexpr short kAttributeType = 6;
constexpr short kRuleType = 20;

// Links of the export file.
constexpr short kLinkAttributeTable = 5;
// The second name of each of these three links becomes an alias, that of the current table for the
// first two and of the current attribute for the third.
constexpr short kLinkTableEntity = 307;
constexpr short kLinkTableRelation = 308;
constexpr short kLinkAttributeProperty = 309;

// An alias read as a characteristic of a table is not taken: a table's alias
// comes from its entity or relation.
constexpr WORD kCaractAlias = 6;

// Records of the schema file.
constexpr std::size_t kObjectRecordSize = 112;
constexpr std::size_t kLinkRecordSize = 104;
constexpr short kRecordTable = 20;
constexpr short kRecordAttribute = 26;
constexpr short kRecordMarkedLink = 22;
constexpr int kMaxRecordPoints = 9; // points of a link record: 12 to 84

} // namespace

CImport430MLR::CImport430MLR(const CString& path) : CImport430(path, kLogicalKind) {}

// Walks the export in file order, with GetIdObject telling the type of the next object before it
// is read. CreateObject and CreateLink leave their results in m_pTable and m_pAttribute, so the
// links read after an object apply to the table and attribute current at that moment. Tables must
// come first, each followed by its attributes, and the rules after them; reading stops at the
// first object of another type.
void CImport430MLR::ReadObjects()
{
    SetStep(kTextObjectsStep);
    short type = 0;
    while (GetIdObject() == kTableType) {
        if (!ReadAndCreateObject(type))
            break;
        CTable* table = m_pTable;
        // The characteristics are read even when no table was kept, so that the reader still moves
        // on to the links that follow.
        ReadCaracts(EndOfObject, [&](short code, const char* text) {
            if (table && code != kCaractAlias)
                table->SetImportedCharacteristic(static_cast<WORD>(code), CString::FromAnsi(text));
        });
        // The table, then each of its attributes: styles, then links.
        CMessageObject* last = table;
        // For a table with attributes x and y the passes read the table's links, then x's, then
        // y's; the next type is then no longer an attribute and the loop ends. The styles are
        // reset only once the characteristics of the object are in.
        for (;;) {
            if (last)
                last->ResetViewerStyles();
            ReadObjectLinks();
            if (GetIdObject() != kAttributeType)
                break;
            // Cleared first, so that an attribute that is not created leaves null here, and its
            // characteristics and links do not land on the attribute before it.
            m_pAttribute = nullptr;
            if (!ReadAndCreateObject(type))
                break;
            ReadObjectCaracts(m_pAttribute);
            last = m_pAttribute;
        }
        CheckCancel();
    }
    while (GetIdObject() == kRuleType) {
        // Cleared for the same reason as m_pAttribute above: a rule that is not created must not
        // pass its characteristics to the previous one.
        m_pCurrentRule = nullptr;
        if (!ReadAndCreateObject(type))
            break;
        CMessageObject* rule = m_pCurrentRule;
        ReadObjectCaracts(rule);
        if (rule)
            rule->ResetViewerStyles();
        ReadObjectLinks();
        CheckCancel();
    }
    // An attribute that no link put in a table has nowhere to be.
    CMessageDoc* document = GetDocument();
    // The attributes are gathered in a list of their own first, so that deleting one does not
    // disturb the walk. GetTable is null where AttachAttribute was not reached or turned the
    // attribute down.
    CObList attributes;
    document->CollectObjectsOfType(CAttribut::kTypeCode, &attributes);
    for (POSITION pos = attributes.GetHeadPosition(); pos;) {
        auto* attribute = static_cast<CAttribut*>(attributes.GetNext(pos));
        if (!attribute->GetTable()) {
            // The member may still point to the attribute about to be deleted.
            if (attribute == m_pAttribute)
                m_pAttribute = nullptr;
            document->DeleteObject(attribute, 99);
        }
    }
    ClearStep();
    ClearItem();
}

// Makes the object and leaves it as the current one for the characteristics and links that follow.
// Tables and attributes are handled here, the other types by the base class. Until AddObject
// accepts an object it belongs to this method, which on refusal removes it from the map, clears
// the current pointer and deletes it.
void CImport430MLR::CreateObject(short type, const CString& name)
{
    CMessageDoc* document = GetDocument();
    if (type == kTableType) {
        // The check works on a copy and may change it, while the name as read stays the key of
        // m_tables.
        CString checked = name;
        document->CheckObjectName(kLogicalKind, nullptr, &checked, FALSE);
        // A table named twice is one table with the characteristics of both.
        if (auto* existing = dynamic_cast<CTable*>(document->FindObject(CTable::kTypeCode, checked))) {
            m_pTable = existing;
            return;
        }
        auto* table = new CTable;
        m_pTable = table;
        // Keyed by the name as read, because ReadLayout looks tables up by the name in the schema
        // file's records.
        m_tables[name] = table;
        ShowObjectItem(type, name);
        checked = name;
        document->CheckObjectName(kLogicalKind, nullptr, &checked, FALSE);
        table->SetName(checked);
        if (!document->AddObject(table)) {
            m_tables.erase(name);
            m_pTable = nullptr;
            delete table;
        }
        ClearItem();
        return;
    }
    if (type == kAttributeType) {
        // No existing attribute is looked for, unlike with tables, since two tables may each have
        // an attribute of the same name. Whether the name is free is decided per table in
        // AttachAttribute.
        auto* attribute = new CAttribut;
        m_pAttribute = attribute;
        const std::string key = MakeKey(type, name.GetString());
        m_objects[key] = attribute;
        ShowObjectItem(type, name);
        CString checked = name;
        document->CheckObjectName(kLogicalKind, nullptr, &checked, FALSE);
        attribute->SetName(checked);
        if (!document->AddObject(attribute)) {
            m_objects.erase(key);
            m_pAttribute = nullptr;
            delete attribute;
        }
        ClearItem();
        return;
    }
    CImport430::CreateObject(type, name);
}

// Puts the current attribute in the current table; both must be set, which CreateLink checks. The
// attribute arrives with its plain name and leaves with the name qualified by the table, which is
// the name ReadLayout later searches for.
void CImport430MLR::AttachAttribute()
{
    CAttribut* attribute = m_pAttribute;
    CTable* table = m_pTable;
    const CString plain = attribute->GetName();
    const CString qualified = table->QualifyItemName(plain);
    // A name the table already holds leaves the attribute out: it is deleted
    // with those that have no table.
    if (table->FindAttribute(plain, FALSE) || table->FindAttribute(qualified, FALSE))
        return;
    // The table pointer is what spares the attribute from the deletion at the end of ReadObjects.
    // RenameObject is told the old name because the attribute already bears the new one.
    attribute->SetTable(table);
    table->InsertAttribute(-1, attribute);
    attribute->SetName(qualified);
    GetDocument()->RenameObject(attribute, plain);
}

void CImport430MLR::CreateLink(short type, const Import430LinkRecord& link)
{
    switch (type) {
    case kLinkAttributeTable: {
        SetItem(AfxLoadString(kIdsLinkItem) + " " + CString::FromAnsi(link.firstName) + " / " +
                CString::FromAnsi(link.secondName));
        if (m_pTable && m_pAttribute)
            AttachAttribute();
        // The link's first two characteristics describe the attribute.
        for (int i = 0; i < 2; ++i) {
            short code = 0;
            if (!ReadCaract(&code, TextBuffer()))
                break;
            if (m_pAttribute)
                m_pAttribute->SetImportedCharacteristic(static_cast<WORD>(code), CString::FromAnsi(TextBuffer()));
        }
        ClearItem();
        return;
    }
    // The order of the two links does not matter. With relation R then entity E the alias goes
    // from R to E; with E first, R finds the alias filled and leaves it.
    case kLinkTableEntity:
        if (m_pTable)
            m_pTable->SetAlias(CString::FromAnsi(link.secondName));
        return;
    case kLinkTableRelation:
        // An entity's name wins over a relation's.
        if (m_pTable && m_pTable->GetAlias().IsEmpty())
            m_pTable->SetAlias(CString::FromAnsi(link.secondName));
        return;
    case kLinkAttributeProperty:
        if (m_pAttribute)
            m_pAttribute->SetAlias(CString::FromAnsi(link.secondName));
        return;
    default:
        CImport430::CreateLink(type, link);
        return;
    }
}

// Places the tables and rows, then adds what depends on them. The order counts: the attributes are
// ordered before the figures are shaped, the references are rebuilt before ReadLinkRecords
// searches for them, and the link records are read only after all object records, since the file
// is read straight through.
void CImport430MLR::ReadLayout()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    std::vector<CFigure*> placed;
    const std::int32_t count = GetObjectCount();
    for (std::int32_t i = 0; count > 0 && i <= count; ++i) {
        SetItem(FormatText(kTextObjectItem, i, count));
        CheckCancel();
        unsigned char record[kObjectRecordSize];
        ReadSchemaBytes(record, sizeof record);
        CString name = TextAt(record, 94, 18);
        name.TrimLeft();
        name.TrimRight();
        const CRect rect =
            RecordRect(Int32At(record, 14), Int32At(record, 18), Int32At(record, 22), Int32At(record, 26));
        const short kind = Int16At(record, 0);
        // The record has already been read, so without a sub-model the file still advances to the
        // link records.
        if (!subModel)
            continue;
        if (kind == kRecordTable) {
            const auto table = m_tables.find(name);
            if (table == m_tables.end())
                continue;
            // Link records name their ends by object record number. Only names found in m_tables
            // are entered here, which lets ReadLinkRecords index that map directly.
            m_recordNames[i] = name;
            if (CFigure* figure = subModel->AddFigure(table->second, FALSE)) {
                figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
                placed.push_back(figure);
            }
        } else if (kind == kRecordAttribute) {
            // An attribute record does not name its table. The box is sought among the figures
            // placed so far by the top left corner of the row, so the record of a table must come
            // before those of its attributes.
            const POINT corner{rect.left, rect.top};
            auto* box = dynamic_cast<CViewerTable*>(PlacedFigureAt(placed, corner));
            CTable* table = box ? box->GetTable() : nullptr;
            CAttribut* attribute = table ? table->FindAttribute(table->QualifyItemName(name), FALSE) : nullptr;
            if (CFigure* row = attribute ? box->AddAttributFigure(attribute) : nullptr)
                row->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    OrderAttributesByFigures();
    SetItem(PvText(kTextRedrawItem));
    for (CFigure* figure : placed)
        ShapeFigure(figure);
    RebuildReferences();
    AddKeyFigures();
    ReadLinkRecords();
    ReadFreeTexts(GetTextCount());
}

// Makes the order of the attributes in each table follow the order in which their rows were drawn,
// top to bottom.
void CImport430MLR::OrderAttributesByFigures()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    for (const auto& [name, table] : m_tables) {
        auto* box = subModel ? dynamic_cast<CViewerTable*>(subModel->FindFigureOf(table, nullptr, nullptr)) : nullptr;
        if (!box)
            break;
        // Each row before the first one whose bottom is lower.
        std::vector<CFigure*> rows;
        for (int pos = box->GetFirstAttributPosition(); pos >= 0;)
            if (CFigure* row = box->GetNextAttributFigure(pos))
                rows.push_back(row);
        // Rows with the same bottom keep their former order: bottoms of 40, 20 and 40 give the
        // second row, then the first, then the third.
        std::stable_sort(rows.begin(), rows.end(),
                         [](CFigure* a, CFigure* b) { return a->GetRect().bottom < b->GetRect().bottom; });
        CObList ordered;
        int index = 0;
        for (CFigure* row : rows) {
            ordered.AddTail(row);
            // The index advances only for rows that show an attribute; another row keeps its place
            // in the box but takes no number in the table.
            if (auto* attribute = dynamic_cast<CAttribut*>(row->GetModelObject()))
                table->MoveAttribute(attribute, index++);
        }
        box->SetRowOrder(ordered);
    }
}

void CImport430MLR::AddKeyFigures()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    if (!subModel)
        return;
    std::vector<CFigure*> made;
    bool stopped = false;
    for (const auto& [name, table] : m_tables) {
        auto* box = dynamic_cast<CViewerTable*>(subModel->FindFigureOf(table, nullptr, nullptr));
        if (!box)
            continue;
        CClePrimaire* key = table->GetPrimaryKey();
        if (!key || box->GetKeyFigure()) {
            stopped = true;
            break;
        }
        // Box and key block are made to refer to each other, so both calls are needed. Shaping
        // waits until the loop is over.
        if (auto* block = dynamic_cast<CViewerClePrimaire*>(subModel->AddFigure(key, FALSE))) {
            box->SetKeyFigure(block, TRUE);
            block->SetTableFigure(box, TRUE);
            made.push_back(block);
        }
    }
    if (!stopped)
        for (CFigure* figure : made)
            ShapeFigure(figure);
}

// Gives the links made by RebuildReferences the paths drawn in the schema file. No link is made
// here: a record whose tables were not placed, or that matches no foreign key link, is read and
// passed over.
void CImport430MLR::ReadLinkRecords()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    const std::int32_t count = GetLinkCount();
    for (std::int32_t i = 0; count > 0 && i <= count; ++i) {
        SetItem(FormatText(kTextLinkRecordItem, i, count));
        CheckCancel();
        unsigned char record[kLinkRecordSize];
        ReadSchemaBytes(record, sizeof record);
        const auto first = m_recordNames.find(Int16At(record, 2));
        const auto second = m_recordNames.find(Int16At(record, 6));
        if (!subModel || first == m_recordNames.end() || second == m_recordNames.end())
            continue;
        CTable* from = m_tables[first->second];
        CTable* to = m_tables[second->second];
        CMessageLink* found = nullptr;
        BOOL reversed = FALSE;
        for (int pos = from->GetFirstForeignKeyPos(); pos >= 0 && !found;) {
            CMessageLink* link = from->GetNextForeignKey(pos);
            if (!link)
                continue;
            // The record may run from either end of the link. When its second table is the link's
            // first end, the points run against the link and reversed is set.
            if (link->GetSecondEnd() == to) {
                found = link;
            } else if (link->GetFirstEnd() == to) {
                found = link;
                reversed = TRUE;
            }
        }
        if (!found)
            continue;
        const short kind = Int16At(record, 0);
        // Set before the figures are looked up, so the mark holds even for a link that gets no
        // figure.
        if (kind == kRecordMarkedLink)
            found->SetFirstFlag(1);
        // The last point never lies past the record.
        const int last = std::clamp<int>(Int16At(record, 10), 0, kMaxRecordPoints - 1);
        std::vector<POINT> points;
        for (int p = 0; p <= last; ++p) {
            // Inside the drawing area, as the figures' corners are.
            points.push_back(POINT{Coordinate(Int32At(record, 12 + 8 * p)), Coordinate(Int32At(record, 16 + 8 * p))});
        }
        CMessageObject* firstEnd = found->GetFirstEnd();
        CMessageObject* secondEnd = found->GetSecondEnd();
        // The points tell FindFigureOf which figure of a table is meant. For a record from A to B
        // on a link from B to A, the link's first end is B, so the record's last point is the one
        // near it.
        POINT near1 = reversed ? points.back() : points.front();
        POINT near2 = reversed ? points.front() : points.back();
        auto* firstFigure = dynamic_cast<CViewerMessageObject*>(subModel->FindFigureOf(firstEnd, &near1, nullptr));
        auto* secondFigure = dynamic_cast<CViewerMessageObject*>(subModel->FindFigureOf(secondEnd, &near2, nullptr));
        if (!firstFigure || !secondFigure)
            continue;
        if (CViewerMessageLink* figure = CreateLinkViewer(found, firstFigure, secondFigure)) {
            figure->ClearPoints();
            figure->AddPoints(points.data(), static_cast<int>(points.size()), reversed);
            ShapeFigure(figure);
        }
    }
}

// Called by ReadLayout, or by AfterRun when no layout did it. Clearing the flag keeps the second
// call from rebuilding what the first one made.
void CImport430MLR::RebuildReferences()
{
    CReverseReferences(GetView(), FALSE).Run(TRUE);
    m_bLinkRebuildPending = FALSE;
    if (CVuePartielle* subModel = GetCurrentSubModel()) {
        subModel->ShowObjectLinks(nullptr, nullptr, FALSE);
        GetView()->UpdateAllFigures();
    }
}

// The rebuild needs both conditions: no key link in the document and the flag still set. The table
// layout is offered in either case.
void CImport430MLR::AfterRun()
{
    CObList links;
    GetDocument()->CollectObjectsOfType(CPatteCle::kTypeCode, &links);
    if (links.IsEmpty() && m_bLinkRebuildPending)
        RebuildReferences();
    OfferTableLayout(GetView(), FALSE);
}
