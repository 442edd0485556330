// The schema file of a conceptual model's export, after the header of
// Import430.cpp (little-endian; n + 1 records of each kind, none when n is 0):
//   object, 112 bytes   SHORT kind at 0 (20 relation, 21 entity, 27 property),
//                       LONG left, top, width, height at 14, 18, 22, 26, name
//                       at 94 (18 bytes, zero-ended)
//   link, 104 bytes     SHORT kind at 0 (23 a marked leg), SHORT first and second
//                       object record at 2 and 6, SHORT last point at 10 (at most
//                       8), points of two LONG from 12, leg name at 86 (18 bytes)
#include "exchange/Import430MCD.h"
#include "exchange/Import430Texts.h"

#include "diagram/DiagramState.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "document/ImpexpImporter.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>

namespace {

// Object types as the export text gives them. They form the first part of the map keys: with
// MakeKey, entity "Client" becomes "00001Client", so an entity and a relation of the same name
// don't collide.
enum : short { kEntity = 1, kRelation = 2, kLeg = 3, kProperty = 4, kRule = 20 };
enum : short { kLinkEntityProperty = 1, kLinkRelationProperty = 2, kLinkEntityLeg = 3, kLinkRelationLeg = 4 };
// Kinds in the schema file's records, a numbering of its own: a relation is 2 in the export text
// but 20 here, the number that stands for a rule there. ReadLayout translates before it builds a
// key.
enum : short { kRecordRelation = 20, kRecordEntity = 21, kRecordProperty = 27, kRecordMarkedLeg = 23 };

// The last point a link record can hold: its points end where its leg name starts.
constexpr int kMaxLinkPoint = (86 - 12) / 8 - 1;

// Works on its own copy, so the caller's text stays as it was.
CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

} // namespace

CImport430MCD::CImport430MCD(const CString& path) : CImport430(path, 1) {}

CImport430MCD::~CImport430MCD()
{
    // A leg belongs to its entry until ConnectObjects connects it, so the ones left over when a
    // run stops early are deleted here. Entries that only a link named hold no leg, and deleting
    // null does nothing.
    for (LegEntry& entry : m_legs)
        if (!entry.connected)
            delete entry.leg;
}

// --- Objects and links ----------------------------------------------------------------------

void CImport430MCD::ReadProperties()
{
    short type = 0;
    // The type is tested before the object is read, so the first object of another type stays
    // unread for the caller's loop.
    while (!EndOfImport430() && GetIdObject() == kProperty) {
        if (!ReadAndCreateObject(type))
            return;
        ReadObjectCaracts(m_pProperty);
        // The links come after the property's characteristics. CreateLink ties them to the current
        // property and to the current entity or relation, so both members must still be those of
        // this group.
        ReadObjectLinks();
    }
}

void CImport430MCD::ReadObjects()
{
    SetStep(kTextObjectsStep);
    short type = 0;
    // The sections are taken in a fixed order: entities with their properties, relations with
    // their properties and legs, then rules. An object outside that order ends its loop.
    while (!EndOfImport430() && GetIdObject() == kEntity) {
        if (!ReadAndCreateObject(type))
            return;
        ReadObjectCaracts(m_pEntity);
        // The entity's properties stand between its characteristics and its own links. m_pEntity
        // doesn't change meanwhile, which is what lets the property links find their owner.
        ReadProperties();
        ReadObjectLinks();
        CheckCancel();
    }
    // A property can also open a round, for instance one that follows the legs of a relation.
    // m_pRelation then still names the last relation read, and the property's link joins it to
    // that one.
    while (!EndOfImport430() && (GetIdObject() == kRelation || GetIdObject() == kProperty)) {
        if (GetIdObject() == kRelation) {
            if (!ReadAndCreateObject(type))
                return;
            ReadObjectCaracts(m_pRelation);
        }
        ReadProperties();
        // Legs are read while their relation is current, because a relation-leg link takes
        // m_pRelation and not the name in the link.
        while (!EndOfImport430() && GetIdObject() == kLeg) {
            if (!ReadAndCreateObject(type))
                return;
            ReadObjectCaracts(m_pLeg);
            ReadObjectLinks();
        }
        CheckCancel();
    }
    while (!EndOfImport430() && GetIdObject() == kRule) {
        if (!ReadAndCreateObject(type))
            return;
        ReadObjectCaracts(m_pCurrentRule);
        ReadObjectLinks();
        CheckCancel();
    }
}

void CImport430MCD::CreateObject(short type, const CString& name)
{
    // Rules and the other shared types are made by the base class.
    if (type != kEntity && type != kRelation && type != kLeg && type != kProperty) {
        CImport430::CreateObject(type, name);
        return;
    }
    CMessageDoc* document = GetDocument();
    // The check works on a copy and may change it. The object carries the checked name, while the
    // maps are keyed by the name as read, since links and schema records refer to objects by that
    // one.
    CString checked = name;
    document->CheckObjectName(1, nullptr, &checked, FALSE);
    ShowObjectItem(type, checked);
    const char* asRead = TextBuffer();
    CMessageObject* made = nullptr;
    switch (type) {
    case kEntity:
        m_pEntity = new CEntite;
        m_conceptual[MakeKey(type, asRead)] = m_pEntity;
        made = m_pEntity;
        break;
    case kRelation:
        m_pRelation = new CRelation;
        m_conceptual[MakeKey(type, asRead)] = m_pRelation;
        made = m_pRelation;
        break;
    // `made` stays null for a leg: it gets no name and doesn't enter the document here, because
    // its two ends are known only after the links are read.
    case kLeg: {
        m_pLeg = new CPatte;
        LegEntry& entry = LegEntryNamed(asRead);
        // The entry may exist already, made by a link that named the leg first or by an earlier
        // leg of the same name. An earlier leg that is still unconnected has no other owner, so it
        // is deleted before the new one replaces it.
        if (!entry.connected)
            delete entry.leg;
        entry.leg = m_pLeg;
        entry.connected = false;
        break;
    }
    default:
        m_pProperty = new CPropriete;
        m_objects[MakeKey(type, asRead)] = m_pProperty;
        made = m_pProperty;
        break;
    }
    if (made) {
        made->SetName(checked);
        document->AddObject(made);
    }
    ClearItem();
}

CImport430MCD::LegEntry* CImport430MCD::FindLegEntry(const char* name)
{
    const CString key = CString::FromAnsi(name);
    for (LegEntry& entry : m_legs)
        if (entry.name == key)
            return &entry;
    return nullptr;
}

CImport430MCD::LegEntry& CImport430MCD::LegEntryNamed(const char* name)
{
    if (LegEntry* found = FindLegEntry(name))
        return *found;
    // A new entry starts with the name alone; the leg and its two ends are filled in as they are
    // read, in whichever order. Use the returned reference at once, as a later insertion may move
    // the entries.
    m_legs.push_back(LegEntry{CString::FromAnsi(name)});
    return m_legs.back();
}

void CImport430MCD::CreateLink(short type, const Import430LinkRecord& link)
{
    SetItem(AfxLoadString(kIdsLinkItem) + CString::FromAnsi(link.firstName) + " / " +
            CString::FromAnsi(link.secondName));
    switch (type) {
    case kLinkEntityProperty:
    case kLinkRelationProperty: {
        // The owner is the entity or relation read last, not one looked up by the link's name. The
        // link is dropped when there is no such owner or no property yet.
        CConceptualData* owner = type == kLinkEntityProperty ? static_cast<CConceptualData*>(m_pEntity)
                                                             : static_cast<CConceptualData*>(m_pRelation);
        if (owner && m_pProperty)
            CImpexpImporter::AdoptProperty(GetDocument(), owner, m_pProperty);
        break;
    }
    case kLinkEntityLeg: {
        // Here the entity is looked up by name, because legs are read after all the entities and
        // m_pEntity would then be the last one. An unknown name leaves the leg without this end.
        const auto found = m_conceptual.find(MakeKey(link.firstType, link.firstName));
        auto* entity = found == m_conceptual.end() ? nullptr : DYNAMIC_DOWNCAST(CEntite, found->second);
        if (entity)
            LegEntryNamed(link.secondName).entity = entity;
        break;
    }
    case kLinkRelationLeg:
        if (m_pRelation)
            LegEntryNamed(link.secondName).relation = m_pRelation;
        break;
    default:
        CImport430::CreateLink(type, link);
        break;
    }
    ClearItem();
}

void CImport430MCD::ConnectObjects()
{
    SetStep(kTextLinksStep);
    const int count = static_cast<int>(m_legs.size());
    for (int i = 0; i < count; ++i) {
        LegEntry& entry = m_legs[i];
        SetItem(FormatText(kTextLinkItem, i + 1, count));
        // Skips entries that links named but for which no leg object was read.
        if (entry.connected || !entry.leg)
            continue;
        if (entry.relation && entry.entity) {
            CMessageObject* made = entry.leg;
            BOOL reuse = FALSE;
            ConnectLink(made, entry.relation, entry.entity, reuse);
            // From here on the entry no longer owns the leg, and neither the destructor nor a
            // later leg of that name deletes it.
            entry.connected = true;
        } else {
            // A leg that lacks an end can't be connected and is dropped. Its entry stays with a
            // null leg, which keeps the destructor from deleting it twice and lets FindLegOfRecord
            // see that the name is unusable.
            delete entry.leg;
            entry.leg = nullptr;
        }
    }
    // It may point to a leg just deleted.
    m_pLeg = nullptr;
    SetStep(kTextCardinalitiesStep);
    CObList legs;
    // Takes the legs from the document and not from m_legs, so this must run after the loop that
    // connects them.
    GetDocument()->CollectObjectsOfType(CPatte::kTypeCode, &legs);
    int position = 0;
    for (POSITION pos = legs.GetHeadPosition(); pos;) {
        auto* leg = DYNAMIC_DOWNCAST(CPatte, legs.GetNext(pos));
        SetItem(FormatText(kTextCardinalityItem, ++position, legs.GetCount()));
        if (leg)
            leg->SetCardinalityTexts(leg->GetMinCardinality(), leg->GetMaxCardinality());
        CheckCancel();
    }
    ClearItem();
}

// --- Layout ---------------------------------------------------------------------------------

CString CImport430MCD::CheckedRecordName(int index)
{
    // Only entity and relation records that matched an object have a name here; any other index
    // gives an empty text.
    const auto found = m_recordNames.find(index);
    if (found == m_recordNames.end())
        return CString();
    CString name = found->second;
    // The stored name is the one in the schema file. It gets the same check as in CreateObject, so
    // that it can be compared with the object's GetName.
    GetDocument()->CheckObjectName(1, nullptr, &name, FALSE);
    return name;
}

// Finds the leg that a link record draws. `reversed` tells that the record runs from the entity to
// the relation: with first "Client", second "Order" and a relation named "Order", it is true.
CImport430MCD::LegEntry* CImport430MCD::FindLegOfRecord(const unsigned char* record, bool& reversed)
{
    const CString first = CheckedRecordName(Int16At(record, 2));
    const CString second = CheckedRecordName(Int16At(record, 6));
    const CString legName = TextAt(record, 86, 18);
    reversed = false;
    const auto usable = [](const LegEntry& entry) { return entry.connected && entry.leg; };
    for (LegEntry& entry : m_legs)
        if (!legName.IsEmpty() && entry.name == legName) {
            // A leg that was named but never connected ends the search. Going on to the ends would
            // give its line to another leg between the same objects.
            if (!usable(entry))
                return nullptr;
            reversed = entry.relation->GetName() == second;
            entry.placed = true;
            return &entry;
        }
    // Without a leg of that name, the first leg between the two objects that
    // no record took yet.
    for (LegEntry& entry : m_legs) {
        // Skipping placed legs lets several legs between the same two objects take one record
        // each, in the order of m_legs.
        if (!usable(entry) || entry.placed)
            continue;
        const CString relation = entry.relation->GetName();
        const CString entity = entry.entity->GetName();
        if ((relation == first && entity == second) || (relation == second && entity == first)) {
            reversed = relation == second;
            entry.placed = true;
            return &entry;
        }
    }
    return nullptr;
}

// Puts the owner's properties in the order in which the schema file stacks their rows. With
// properties A, B, C and rows for C (bottom 20) and A (bottom 40), the result is C, A, B.
void CImport430MCD::OrderPropertiesByRows(CFigure* figure)
{
    auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, figure);
    auto* owner = box ? DYNAMIC_DOWNCAST(CConceptualData, box->GetModelObject()) : nullptr;
    if (!owner)
        return;
    std::vector<CFigure*> rows;
    for (int p = box->GetFirstRowPosition(); p >= 0;)
        if (CFigure* row = box->GetNextRowFigure(p))
            rows.push_back(row);
    // Top to bottom; rows of equal bottoms keep their order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CFigure* a, const CFigure* b) { return a->GetRect().bottom < b->GetRect().bottom; });
    CObList order;
    std::vector<CMessageObject*> placed;
    for (CFigure* row : rows) {
        order.AddTail(row);
        if (auto* property = DYNAMIC_DOWNCAST(CMessageObject, row->GetModelObject()))
            placed.push_back(property);
    }
    // The placed properties in the rows' order, then those without a row as they were.
    std::vector<CMessageObject*> others;
    for (int p = owner->GetFirstPropertyPos(); p >= 0;)
        if (CMessageObject* property = owner->GetNextProperty(p))
            if (std::find(placed.begin(), placed.end(), property) == placed.end())
                others.push_back(property);
    // All properties are taken out before any goes back in, so that appending the two lists one
    // after the other gives the whole order.
    for (CMessageObject* property : placed)
        owner->RemoveProperty(property);
    for (CMessageObject* property : others)
        owner->RemoveProperty(property);
    for (CMessageObject* property : placed)
        owner->InsertProperty(-1, property);
    for (CMessageObject* property : others)
        owner->InsertProperty(-1, property);
    box->SetRowOrder(order);
}

void CImport430MCD::ReadLayout()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    // A count of n means records 0 to n, so 3 stands for four records. A count of 0 becomes -1,
    // and the loop then reads nothing.
    const int objects = GetObjectCount() > 0 ? GetObjectCount() : -1;
    for (int i = 0; i <= objects; ++i) {
        SetItem(FormatText(kTextObjectItem, i, objects));
        CheckCancel();
        unsigned char record[kObjectRecordSize];
        // Each record is read even without a sub-model to place it in, because the link records
        // and free texts follow in the same file and are reached only by reading past these.
        ReadSchemaBytes(record, sizeof record);
        const short kind = Int16At(record, 0);
        const CString name = Trimmed(TextAt(record, 94, 18));
        const CRect rect = RecordRect(Int32At(record, 14), Int32At(record, 18), Int32At(record, 22), Int32At(record, 26));
        if (!subModel)
            continue;
        const std::string& asRead = name.Bytes();
        if (kind == kRecordRelation || kind == kRecordEntity) {
            const auto found = m_conceptual.find(MakeKey(kind == kRecordRelation ? kRelation : kEntity, asRead.c_str()));
            if (found == m_conceptual.end())
                continue;
            // Link records name their ends by this index, so it has to be the record's position in
            // the file, counting the records that were skipped.
            m_recordNames[i] = name;
            if (CFigure* figure = subModel->AddFigure(found->second, FALSE)) {
                figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
                m_placed.push_back(figure);
            }
        } else if (kind == kRecordProperty) {
            const auto found = m_objects.find(MakeKey(kProperty, asRead.c_str()));
            if (found == m_objects.end())
                continue;
            // A property record doesn't say which box it belongs to; its left top corner decides.
            // The box must therefore come earlier in the file than its rows.
            const POINT corner{rect.left, rect.top};
            auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, PlacedFigureAt(m_placed, corner));
            // The row is added only if the box shows the property's real owner, so a corner that
            // falls in another object's box places nothing.
            if (box && static_cast<CObject*>(found->second->GetOwner()) == static_cast<CObject*>(box->GetModelObject()))
                if (CFigure* row = box->AddItemFigure(found->second))
                    row->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    // Runs before the boxes are shaped, on the row rectangles that the records gave.
    for (CFigure* figure : m_placed)
        OrderPropertiesByRows(figure);
    // Fitted to their rows before the legs are routed to them.
    int position = 0;
    for (CFigure* figure : m_placed) {
        SetItem(FormatText(kTextRedrawItem, ++position, static_cast<int>(m_placed.size())));
        ShapeFigure(figure);
    }

    const int links = GetLinkCount() > 0 ? GetLinkCount() : -1;
    for (int i = 0; i <= links; ++i) {
        SetItem(FormatText(kTextLinkRecordItem, i, links));
        CheckCancel();
        unsigned char record[kLinkRecordSize];
        ReadSchemaBytes(record, sizeof record);
        bool reversed = false;
        LegEntry* entry = subModel ? FindLegOfRecord(record, reversed) : nullptr;
        if (!entry)
            continue;
        const bool marked = Int16At(record, 0) == kRecordMarkedLeg;
        if (marked)
            entry->leg->SetFirstFlag(1);
        // Keeps the index within the record: 12 becomes 8 and -1 becomes 0. There is thus at least
        // one point, which front() and back() below need, and the ninth ends at byte 84, ahead of
        // the name at 86.
        const int last = std::clamp<int>(Int16At(record, 10), 0, kMaxLinkPoint);
        std::vector<POINT> points;
        // Point p has its two coordinates at 12 + 8p and 16 + 8p, so point 2 is read at 28 and 32.
        for (int p = 0; p <= last; ++p)
            points.push_back(POINT{Coordinate(Int32At(record, 12 + 8 * p)), Coordinate(Int32At(record, 16 + 8 * p))});
        // The line's ends pick the figure of each object. They are swapped for a reversed record,
        // so that the relation is looked for at the relation's end. With a single point both ends
        // are the same.
        POINT relationEnd = points.front();
        POINT entityEnd = points.back();
        if (reversed)
            std::swap(relationEnd, entityEnd);
        auto* relationFigure = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->FindFigureOf(entry->relation, &relationEnd, nullptr));
        auto* entityFigure = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->FindFigureOf(entry->entity, &entityEnd, nullptr));
        if (CViewerMessageLink* line = CreateLinkViewer(entry->leg, relationFigure, entityFigure)) {
            // Drops any points the new line already has, leaving those of the record, before it is
            // shaped.
            line->ClearPoints();
            line->AddPoints(points.data(), static_cast<int>(points.size()), FALSE);
            ShapeFigure(line);
        }
    }
    ClearItem();
    // The free texts come last in the file, so they can be read only after all link records.
    ReadFreeTexts(GetTextCount());
}
