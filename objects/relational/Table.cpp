/*
 * Implements the relational table object, which keeps its attributes, indexes, keys, links, views
 * and storages as ids and turns them into objects when they are needed. Every walk over a list
 * follows one pattern: a position that the GetNext call advances, a loop that ends when the
 * position is negative, and a null test on the object returned. Changes to the table's own fields
 * and lists go through helpers that record the modification first, while objects are added,
 * renamed and deleted through the document. Renames spread from the table to its items, and
 * changes of the primary key spread along the referencing links to the child tables. The paste
 * pointers serve clipboard transfers, where the objects themselves travel instead of their ids.
 */
#include "objects/relational/Table.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/viewers/TableFigure.h"
#include "platform/core/DataTypes.h"
#include "platform/core/Prefetch.h"
#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "records/ResultatControle.h"
#include "records/ModelOptions.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/DatabaseGenerationHost.h"
#include "diagram/DiagramState.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/CleEtrangere.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <set>
#include <utility>
#include <vector>

// The schema number stays 0: differences of layout are decided in Serialize from the file version
// of the archive. The runtime class declared here is also what the DYNAMIC_DOWNCAST calls on
// CTable rely on.
IMPLEMENT_SERIAL(CTable, CDataObject, 0)

namespace {

constexpr int kStateTypeNamePattern = kDllStatesOf;
constexpr DWORD kCharacterType = kDataTypeCharacter;
// Archives refuse a count of paste objects that cannot fit in the input.
constexpr UINT kMinObjectBytes = 2;

// The pattern must hold exactly one string placeholder, since one argument is passed; a second one
// would make Format read an argument that does not exist.
CString FormatPattern(const CString& pattern, const CString& value)
{
    CString text;
    // Format takes variable arguments, so the CString is converted explicitly to the character
    // pointer that the placeholder expects.
    text.Format(pattern, static_cast<LPCTSTR>(value));
    return text;
}

// The fault expression is evaluated by the caller whether or not the check is active, so it has to
// cope with null pointers by itself. The message goes out only when the user's run has this code
// active for tables.
void CheckIf(CResultatControle* run, CMessageObject* self, short code, BOOL fault)
{
    if (fault && run->IsCheckActive(code, CTable::kTypeCode, 0))
        run->AddMessage(self, code, CString());
}

// Deletes, through the document, each object that a list names, until the
// list is empty; an entry the deletion did not take out is dropped here, so
// that the walk always ends.
template <class Count, class IdAt, class ObjectAt, class DropFirst>
void DeleteEach(CMessageDoc* document, SHORT mode, Count count, IdAt idAt, ObjectAt objectAt, DropFirst dropFirst)
{
    while (count() > 0) {
        // The id is read before the deletion, because afterwards the object may be gone and the
        // entry may have left the list.
        const LONG id = idAt();
        if (CMessageObject* object = objectAt(); object && document)
            document->DeleteObject(object, mode);
        // With ids 12 and 15, a deletion that takes 12 out leaves 15 in front and nothing more is
        // dropped; if 12 is still in front, it is dropped here. Either way the list gets shorter
        // at each turn.
        if (count() > 0 && idAt() == id)
            dropFirst();
    }
}

// Adapts the id lists, which resolve their own objects, to DeleteEach. Raw id arrays such as the
// linked attributes pass their own lambdas instead.
template <class List> void DeleteListed(CMessageDoc* document, SHORT mode, List& list)
{
    DeleteEach(
        document, mode, [&] { return list.GetCount(); }, [&] { return list.GetIdAt(0); },
        [&] { return list.GetObjectAt(0); }, [&] { list.RemoveId(list.GetIdAt(0)); });
}

// Consolidation: each item of every equivalent under the upper-cased name of
// the first item met with that name.
template <class Walk> void GroupByName(const CObList& equivalents, CMapStringToOb& representatives, Walk walk)
{
    // The walk receives a table and a function to call for each item with the name to group by.
    // The map ends up holding one representative per name, and that representative's equivalents
    // list the whole group, itself included.
    for (POSITION pos = equivalents.GetHeadPosition(); pos;) {
        auto* table = DYNAMIC_DOWNCAST(CTable, equivalents.GetNext(pos));
        if (!table)
            continue;
        walk(table, [&](CMessageObject* item, const CString& name) {
            if (!item)
                return;
            // Drops the grouping left by an earlier consolidation. It must come before the item is
            // added to a group, since the first item of a name is added to its own list.
            item->GetEquivalents().RemoveAll();
            CString key = name;
            // The map compares keys exactly, so case is removed first: "Name" in one table and
            // "NAME" in another meet under "NAME", and the item met first represents both.
            key.MakeUpper();
            CObject* found = nullptr;
            if (!representatives.Lookup(key, found)) {
                representatives.SetAt(key, item);
                found = item;
            }
            static_cast<CMessageObject*>(found)->GetEquivalents().AddTail(item);
        });
    }
}

// Keeps the count in step with the insertions, as EnumerateForEdition returns that count to its
// caller.
void AddToResults(CResultatRequete* results, CMessageObject* object, CObject* companion, int& count)
{
    results->InsertSorted(object, companion);
    ++count;
}

// The table's figures are brought in line with its items first, and then the diagram state redraws
// from them. A document without a diagram state gets just the first step.
void RefreshTableFigures(CTable* table)
{
    for (int position = table->GetFirstViewerPosition(); position >= 0;)
        if (CFigure* figure = table->GetNextViewer(position))
            figure->SyncItemFigures();
    if (CDiagramState* state = GetFirstDiagramState(table->GetDocument()))
        state->RefreshObjectFigures(table);
}

// Follows a column to the foreign-key columns copied from it, down the chain
// of references; a column met twice (keys built on each other) is not followed again.
void DeleteMigratedColumnsOf(CTable* table, CAttribut* attribute, std::set<LONG>& visited, CObList& tables)
{
    // The set holds column ids and is shared by the whole recursion. The insertion fails for a
    // column already met, which is what ends a cycle of references.
    if (!table || !attribute || !visited.insert(attribute->GetId()).second)
        return;
    // The columns are gathered before anything is deleted, because the loop below removes couples
    // and columns that this walk over the links depends on.
    std::vector<std::pair<CPatteCle*, CAttribut*>> migrated;
    for (int position = table->GetFirstReferencingLinkPos(); position >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextReferencingLink(position)))
            if (CAttribut* column = link->FindForeignKeyAttribute(attribute))
                migrated.emplace_back(link, column);
    CMessageDoc* document = table->GetDocument();
    for (auto& [link, column] : migrated) {
        if (visited.count(column->GetId()))
            continue;
        CTable* child = column->GetTable();
        // Changed tables are noted once each, so that the caller can refresh their figures after
        // all the deletions.
        if (child && !tables.Find(child))
            tables.AddTail(child);
        // The recursion runs before the deletion, since the next table's copies are found from
        // this column. If A.id was copied to B.a_id and from there to C.a_id, C's column goes
        // first and then B's; A.id itself is not deleted here.
        DeleteMigratedColumnsOf(child, column, visited, tables);
        // The link lets go of its couple before the column is deleted, and its indexes are updated
        // last, when the couple and the column are both out of the way.
        link->RemoveCoupleByForeignKey(column);
        if (document)
            document->DeleteObject(column, 1);
        link->UpdateIndexes();
    }
}

} // namespace

CTable::CTable() { m_wTypeCode = kTypeCode; }

CTable::~CTable()
{
    relational::ClearExtendedAttributes(m_extended, 0);
    // The table owns the old display records that no placed figure has taken; InitPlacedFigure
    // deletes the ones it takes. GetNext moves the position on before the record is deleted.
    for (POSITION pos = m_oldDisplayRecords.GetHeadPosition(); pos;)
        delete m_oldDisplayRecords.GetNext(pos);
}

// --- Archive --------------------------------------------------------------------------------

void CTable::Serialize(CArchive& ar)
{
    // The base part comes first in both directions. Every field below must be read in the order in
    // which it is written, under the same version and clipboard conditions.
    CDataObject::Serialize(ar);
    const BOOL transfer = ar.IsClipboardMode();
    const WORD version = ar.GetFileVersion();

    if (ar.IsStoring()) {
        // Each field is written only in the versions that read it back, so
        // that a model saved in an older version stays readable.
        if (!transfer && version >= kFirstVersionWithPrimaryKey)
            ar << m_lPrimaryKey;
        if (version >= kFirstVersionWithNamedExtendedAttributes)
            relational::WriteExtendedAttributes(ar, m_extended);
        if (!transfer && version >= kFirstVersionWithTableStorage)
            ar << m_lStorage;
        if (!transfer && version >= kFirstVersionWithTableTablespace)
            ar << m_lTablespace;
        if (version >= kFirstVersionWithTablePrefix)
            ar << m_strAttributePrefix;
        if (!transfer) {
            // These lists hold ids, which have a meaning only inside their document, so they are
            // kept out of clipboard transfers. The reading part further down uses the same order.
            m_attributes.Serialize(ar);
            m_indexes.Serialize(ar);
            m_ruleLinks.Serialize(ar);
            m_foreignKeys.Serialize(ar);
            m_referencingLinks.Serialize(ar);
            if (version >= kFirstVersionWithTableViews) {
                m_usingViews.Serialize(ar);
                m_linkedAttributes.Serialize(ar);
            }
            return;
        }
        // The clipboard carries the key, indexes and attributes themselves.
        m_pPastePrimaryKey = GetPrimaryKey();
        // The paste lists may still hold pointers from an earlier copy or paste, so they are
        // emptied before they are filled again.
        m_pasteIndexes.RemoveAll();
        m_pasteAttributes.RemoveAll();
        for (int position = GetFirstIndexPos(); position >= 0;)
            if (CIndex* index = GetNextIndex(position))
                m_pasteIndexes.AddTail(index);
        for (int position = GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = GetNextAttribute(position))
                m_pasteAttributes.AddTail(attribute);
        // This word tells the reader whether a key object follows, because a table may have none.
        ar << static_cast<WORD>(m_pPastePrimaryKey ? 1 : 0);
        if (m_pPastePrimaryKey)
            ar.WriteObject(m_pPastePrimaryKey);
        // Indexes go before attributes, each list preceded by its count. ReadClipboardPart walks
        // its own pair of lists in this same order.
        for (CObList* list : {&m_pasteIndexes, &m_pasteAttributes}) {
            ar.WriteCount(static_cast<DWORD>(list->GetCount()));
            for (POSITION pos = list->GetHeadPosition(); pos;)
                ar.WriteObject(list->GetNext(pos));
        }
        return;
    }

    // Models from before object ids carry display records inside the table. They are kept here
    // until InitPlacedFigure applies them to the figure of their sub-model.
    if (version < kFirstVersionWithObjectIds) {
        const DWORD count = ar.ReadCount();
        // Tested before the loop so that a damaged count is refused at once: at 2 bytes per
        // object, a count of 1000 needs at least 2000 bytes of input.
        ar.CheckCount(count, kMinObjectBytes);
        for (DWORD i = 0; i < count; ++i)
            if (CObject* record = ar.ReadOwnedObject(RUNTIME_CLASS(CVueTable)))
                m_oldDisplayRecords.AddTail(record);
    }
    if (version >= kFirstVersionWithPrimaryKey && !transfer)
        ar >> m_lPrimaryKey;
    // Called for every version, unlike the writing side, and given the version so that it can tell
    // the layouts apart.
    relational::ReadExtendedAttributes(ar, m_extended, version);
    if (version >= kFirstVersionWithTableStorage && !transfer)
        ar >> m_lStorage;
    if (version >= kFirstVersionWithTableTablespace && !transfer)
        ar >> m_lTablespace;
    if (version >= kFirstVersionWithTablePrefix)
        ar >> m_strAttributePrefix;
    if (version >= kFirstVersionWithObjectIds && !transfer) {
        m_attributes.Serialize(ar);
        m_indexes.Serialize(ar);
        m_ruleLinks.Serialize(ar);
        m_foreignKeys.Serialize(ar);
        m_referencingLinks.Serialize(ar);
    }
    if (version >= kFirstVersionWithTableViews && !transfer) {
        m_usingViews.Serialize(ar);
        m_linkedAttributes.Serialize(ar);
    }
    if (transfer)
        ReadClipboardPart(ar);
}

// Fills the three paste fields or, on failure, leaves them empty and passes the exception on.
// CollectDependents later hands the objects read here to its caller.
void CTable::ReadClipboardPart(CArchive& ar)
{
    m_pPastePrimaryKey = nullptr;
    m_pasteIndexes.RemoveAll();
    m_pasteAttributes.RemoveAll();
    // The objects this read makes are known to nobody else until it ends:
    // when it breaks off, they go (a reference to an object read before
    // stays its first reader's).
    std::vector<CObject*> made;
    const auto read = [&](const CRuntimeClass* cls) {
        // An archive can return a reference to an object it has already read. Only when the
        // counter of created objects has moved was the object made by this call, and only then may
        // it be deleted on failure.
        const DWORD before = ar.GetObjectsCreated();
        CObject* object = ar.ReadObject(cls);
        if (object && ar.GetObjectsCreated() != before)
            made.push_back(object);
        return object;
    };
    try {
        WORD hasKey = 0;
        ar >> hasKey;
        m_pPastePrimaryKey = hasKey ? static_cast<CClePrimaire*>(read(RUNTIME_CLASS(CClePrimaire))) : nullptr;
        const std::pair<CObList*, const CRuntimeClass*> lists[] = {{&m_pasteIndexes, RUNTIME_CLASS(CIndex)},
                                                                   {&m_pasteAttributes, RUNTIME_CLASS(CAttribut)}};
        for (const auto& [list, cls] : lists) {
            const DWORD count = ar.ReadCount();
            ar.CheckCount(count, kMinObjectBytes);
            // An object that the stream refers to twice is listed once, and a null object is
            // skipped, so the list may end up shorter than the count.
            for (DWORD i = 0; i < count; ++i)
                if (CObject* object = read(cls); object && !list->Find(object))
                    list->AddTail(object);
        }
    } catch (...) {
        // The paste fields are cleared before the objects are deleted, so that no pointer to a
        // deleted object remains in the table.
        m_pPastePrimaryKey = nullptr;
        m_pasteIndexes.RemoveAll();
        m_pasteAttributes.RemoveAll();
        for (CObject* object : made) {
            // The archive must forget the object before the deletion; otherwise a later reference
            // in the stream could lead back to freed memory.
            ar.ForgetObject(object);
            delete object;
        }
        throw;
    }
}

// --- Root object overrides ------------------------------------------------------------------

WORD CTable::DeleteDependents(WORD mode)
{
    // The key is deleted through the document when there is one. The id is then set to 0 in every
    // case, which marks a table without a key.
    if (CClePrimaire* key = GetPrimaryKey(); key && m_pDocument)
        m_pDocument->DeleteObject(key, 1);
    m_lPrimaryKey = 0;
    DeleteEach(
        m_pDocument, 99, [&] { return m_linkedAttributes.GetSize(); },
        [&] { return static_cast<LONG>(m_linkedAttributes[0]); }, [&] { return IdAt(m_linkedAttributes, 0); },
        [&] { m_linkedAttributes.RemoveAt(0); });
    // Indexes and both kinds of links are emptied before the attributes, so by the time the
    // columns go, none of the table's lists still names an index or a link built on them. The
    // caller's mode is passed on just for the referencing links and the base class.
    DeleteListed(m_pDocument, 99, m_indexes);
    DeleteListed(m_pDocument, 1, m_foreignKeys);
    DeleteListed(m_pDocument, static_cast<SHORT>(mode), m_referencingLinks);
    DeleteListed(m_pDocument, 99, m_attributes);
    if (m_usingViews.GetSize() > 0) {
        // The view list is a plain id array that records nothing by itself, so the modification is
        // announced before it is emptied.
        PrepareModify();
        // The views are not deleted: each is asked to drop this table, and the table's own list is
        // emptied in one go afterwards.
        for (int i = 0; i < m_usingViews.GetSize(); ++i)
            if (auto* view = DYNAMIC_DOWNCAST(CVueSQL, IdAt(m_usingViews, i)))
                view->RemoveTableCode(this);
        m_usingViews.RemoveAll();
    }
    // Going through the setters with null also makes the former storage and tablespace drop the
    // table from their side.
    SetStorage(nullptr);
    SetTablespace(nullptr);
    m_ruleLinks.DeleteAll();
    return CDataObject::DeleteDependents(mode);
}

// The view and linked-attribute arrays are absent here because they are plain ids, which IdAt
// looks up through the table's own document pointer.
void CTable::SetDocument(CMessageDoc* document)
{
    CDataObject::SetDocument(document);
    m_attributes.SetDocument(document);
    m_indexes.SetDocument(document);
    m_ruleLinks.SetDocument(document);
    m_foreignKeys.SetDocument(document);
    m_referencingLinks.SetDocument(document);
}

void CTable::InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry)
{
    CDataObject::InitPlacedFigure(source, figure, placementEntry);
    const auto* entry = dynamic_cast<CLegacyDisplayRecord*>(placementEntry);
    // Take hands over the record that belongs to this sub-model, so it has to be deleted below.
    // Records left in the list stay with the destructor.
    if (CLegacyDisplayRecord* record = entry ? CLegacyDisplayRecord::Take(m_oldDisplayRecords, entry->GetSubModelCode()) : nullptr) {
        auto* table = DYNAMIC_DOWNCAST(CViewerTable, figure);
        // The separator words are set only for a record of the table kind and a table figure; in
        // other cases the record is used up without effect.
        if (const auto* words = dynamic_cast<CVueTable*>(record); words && table)
            table->SetSeparatorWords(words->m_words[0], words->m_words[1], words->m_words[2]);
        delete record;
    }
}

void CTable::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // The caller may pass an object it has already made, and a new table is created only when
    // there is none. If the object passed is not a table, only the base part is copied.
    if (!*copy)
        *copy = new CTable;
    CDataObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CTable, *copy);
    if (!target)
        return;
    relational::CopyExtendedAttributes(m_extended, target->m_extended);
    // A duplicate proposes the same prefix for its new attributes.
    target->m_strAttributePrefix = m_strAttributePrefix;
    // Without identity the copy ends here and has no key, storage, columns or links of its own.
    // With identity the ids below are copied, so both tables name the same objects.
    if (!withIdentity)
        return;
    // The ids are assigned directly instead of through the setters, so no key or storage is
    // detached or told about the copy.
    target->m_lPrimaryKey = m_lPrimaryKey;
    target->m_lStorage = m_lStorage;
    target->m_lTablespace = m_lTablespace;
    m_attributes.CopyTo(target->m_attributes);
    m_indexes.CopyTo(target->m_indexes);
    m_ruleLinks.CopyTo(target->m_ruleLinks);
    m_foreignKeys.CopyTo(target->m_foreignKeys);
    m_referencingLinks.CopyTo(target->m_referencingLinks);
    target->m_usingViews.Copy(m_usingViews);
    target->m_linkedAttributes.Copy(m_linkedAttributes);
}

// --- References -----------------------------------------------------------------------------

void CTable::RemoveReference(CMessageObject* object, int which)
{
    if (!object)
        return;
    PrepareModify();
    const LONG id = object->GetId();
    switch (object->GetTypeCode()) {
    case CPatteRegle::kTypeCode: m_ruleLinks.RemoveId(id); break;
    // A key link belongs to one of two lists: 1 means that this table is the child and holds the
    // foreign key, and any other value means that it is the table referred to.
    case CPatteCle::kTypeCode: (which == 1 ? m_foreignKeys : m_referencingLinks).RemoveId(id); break;
    default: break;
    }
}

// Returns the object's type code, even for a kind that no list here takes, and 0 for a null
// object. A kind that is not handled still counts as a modification, since PrepareModify has
// already run.
int CTable::InsertReference(int position, CMessageObject* object, int which)
{
    if (!object)
        return 0;
    PrepareModify();
    const LONG id = object->GetId();
    switch (object->GetTypeCode()) {
    case CPatteRegle::kTypeCode: m_ruleLinks.InsertId(position, id); break;
    case CPatteCle::kTypeCode: (which == 1 ? m_foreignKeys : m_referencingLinks).InsertId(position, id); break;
    default: break;
    }
    return object->GetTypeCode();
}

// The link kind selects the list, and an object whose class does not fit the kind is ignored.
// Kinds 5, 8 and 37 stand for attributes, primary key and indexes, as they do in
// CollectLinkedObjects.
void CTable::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int, const CString&)
{
    if (!object)
        return;
    switch (linkKind) {
    case 5:
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object))
            InsertAttribute(position, attribute);
        return;
    case 8:
        if (auto* key = DYNAMIC_DOWNCAST(CClePrimaire, object))
            SetPrimaryKey(key, TRUE);
        return;
    case 37:
        if (auto* index = DYNAMIC_DOWNCAST(CIndex, object))
            InsertIndex(position, index);
        return;
    // Rule links need no list choice, so -1 is passed. For key links, 154 puts the link among the
    // foreign keys and 155 among the referencing links.
    case 143: InsertReference(position, object, -1); return;
    case 154: InsertReference(position, object, 1); return;
    case 155: InsertReference(position, object, 2); return;
    default: return;
    }
}

// --- Names ----------------------------------------------------------------------------------

BOOL CTable::Rename(const CString& newName)
{
    // The old name is copied before the base class changes it, because the items are matched and
    // renamed from it. The comparison is exact, so a change of case alone also reaches the items.
    const CString oldName = m_strName;
    const BOOL renamed = CDataObject::Rename(newName);
    if (renamed && m_strName != oldName)
        RenameItems(oldName, m_strName);
    return renamed;
}

void CTable::RenameItems(const CString& oldName, const CString& newName)
{
    if (oldName == newName)
        return;
    // The item takes its new owner name first, and then the document is told with the former name,
    // so that it can find the entry to change.
    auto takeOwner = [&](CDataItem* item) {
        const CString formerName = item->GetName();
        item->SetOwnerName(newName);
        if (m_pDocument)
            m_pDocument->RenameObject(item, formerName);
    };
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position))
            takeOwner(attribute);
    if (CClePrimaire* key = GetPrimaryKey()) {
        // Keys and indexes get one step more than attributes: they follow the table's rename
        // themselves before their owner name is changed.
        key->FollowTableRename(newName);
        takeOwner(key);
    }
    for (int position = GetFirstIndexPos(); position >= 0;)
        if (CIndex* index = GetNextIndex(position)) {
            index->FollowTableRename(newName);
            takeOwner(index);
        }
    const CString pattern = GetDLLText(kStateTypeNamePattern);
    const CString from = FormatPattern(pattern, oldName);
    const CString to = FormatPattern(pattern, newName);
    for (POSITION pos = m_stateTypes.GetHeadPosition(); pos;) {
        auto* stateType = static_cast<CTypeEtat*>(m_stateTypes.GetNext(pos));
        // Only a state type that still bears the name built from the old table name follows the
        // rename; one that was given another name keeps it.
        if (stateType->GetName() == from)
            stateType->SetName(to);
    }
}

// Code 1 is the table's name, and any other code goes to the base class. An empty, unchanged or
// already used name is ignored without a message.
void CTable::SetCharacteristic(WORD code, const CString& text)
{
    if (code != 1) {
        CDataObject::SetCharacteristic(code, text);
        return;
    }
    if (text.IsEmpty() || text == m_strName)
        return;
    // When only the case changes, as from "Customer" to "CUSTOMER", the search is skipped, because
    // it could find this very table and refuse the change.
    if (CompareTextNoCase(text, m_strName) != 0 && m_pDocument && m_pDocument->FindObject(kTypeCode, text))
        return;
    const CString oldName = m_strName;
    // The items are renamed while the table still has its old name, which works because both names
    // are passed. The document hears of the table itself last, once the new name is set.
    RenameItems(oldName, text);
    SetName(text);
    if (m_pDocument)
        m_pDocument->RenameObject(this, oldName);
}

// --- Queries and editions -------------------------------------------------------------------

void CTable::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (!results || !link)
        return;
    std::set<CObject*> collected;
    // Skips objects already added by this call and those that were in the results before it.
    auto addOnce = [&](CMessageObject* object) {
        if (object && collected.insert(object).second && !results->GetResults().Find(object))
            results->InsertSorted(object);
    };
    switch (link->m_wRole) {
    case 5:
        for (int position = GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = GetNextAttribute(position))
                results->InsertSorted(attribute);
        return;
    case 8:
        results->InsertSortedIfAny(GetPrimaryKey());
        return;
    case 9:
        for (int position = GetFirstForeignKeyPos(); position >= 0;)
            addOnce(GetNextForeignKey(position));
        return;
    case 37:
        for (int position = GetFirstIndexPos(); position >= 0;)
            if (CIndex* index = GetNextIndex(position))
                results->InsertSorted(index);
        return;
    // A link's first end is the child table and its second end the parent. Foreign keys therefore
    // lead to the second end here, and referencing links to the first end in the next case.
    case 70:
        for (int position = GetFirstForeignKeyPos(); position >= 0;)
            if (CMessageLink* foreignKey = GetNextForeignKey(position); foreignKey && foreignKey->GetSecondEnd())
                results->InsertSorted(foreignKey->GetSecondEnd());
        return;
    case 71:
        for (int position = GetFirstReferencingLinkPos(); position >= 0;)
            if (CMessageLink* reference = GetNextReferencingLink(position); reference && reference->GetFirstEnd())
                results->InsertSorted(reference->GetFirstEnd());
        return;
    case 146: {
        // Rules are gathered from the table and its attributes into a local list, then filtered by
        // the kind that the link asks for, since the collection can hold rules of several type
        // codes.
        CObList rules;
        CollectRules(&rules, TRUE, TRUE);
        for (POSITION pos = rules.GetHeadPosition(); pos;) {
            auto* rule = static_cast<CMessageObject*>(rules.GetNext(pos));
            if (rule->GetTypeCode() == link->m_wTargetKind)
                addOnce(rule);
        }
        return;
    }
    case 158:
        for (int position = GetFirstReferencingLinkPos(); position >= 0;)
            addOnce(GetNextReferencingLink(position));
        return;
    case 164:
        for (int i = 0; i < m_usingViews.GetSize(); ++i)
            if (CMessageObject* view = IdAt(m_usingViews, i))
                results->InsertSorted(view);
        return;
    case 173:
        results->InsertSortedIfAny(GetStorage());
        results->InsertSortedIfAny(GetTablespace());
        return;
    case 179:
    case 180: CollectSubscriptionModels(results, link->m_wRole); return;
    case 181: CollectRegisteredMockupFiles(results); return;
    default: return;
    }
}

// Kinds other than the table's own are passed to AnswerForOtherKind. The attribute prefix is
// answered here, and the other codes go to the base class.
int CTable::GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index, BOOL formatted)
{
    // Kinds that the table answers for as its own: itself, the view and its states.
    if (kind != kTypeCode && kind != CVueSQL::kTypeCode && kind != CEtatObject::kTypeCode)
        return AnswerForOtherKind(context, kind, code, text, index, formatted);
    if (code == kAttributePrefixCode) {
        text = m_strAttributePrefix;
        return kCaractText;
    }
    return CDataObject::GetCharacteristic(context, kind, code, text, index, formatted);
}

// An item that belongs to no table gets an empty text and the plain text kind, so callers need not
// test for the table first.
int CTable::AnswerForItemTable(CTable* table, WORD code, CString& text, int index, BOOL formatted)
{
    text.Empty();
    return table ? table->GetCharacteristic(nullptr, table->GetTypeCode(), code, text, index, formatted) : kCaractText;
}

int CTable::EnumerateForEdition(int kind, int&, CObject* query)
{
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (!results)
        return 0;
    int count = 0;
    switch (kind) {
    case kTypeCode: {
        // A child table that refers to this one through several links is listed once, with the
        // first of those links as its companion.
        CObList listed;
        for (int position = GetFirstReferencingLinkPos(); position >= 0;) {
            CMessageLink* reference = GetNextReferencingLink(position);
            CMessageObject* table = reference ? reference->GetFirstEnd() : nullptr;
            if (table && !listed.Find(table)) {
                listed.AddTail(table);
                AddToResults(results, table, reference, count);
            }
        }
        return count;
    }
    case CAttribut::kTypeCode: {
        // Top-level attributes in list order, each followed by the deeper
        // attributes listed after it.
        POSITION anchor = nullptr;
        // Levels 0, 1, 1, 0 give all four attributes in list order. With 1, 0, 1 the first one has
        // no top-level attribute before it, so it is left out and the count is 2.
        for (int position = GetFirstAttributePos(); position >= 0;) {
            CAttribut* attribute = GetNextAttribute(position);
            if (!attribute)
                continue;
            if (attribute->GetLevel() == 0) {
                results->GetResults().AddTail(attribute);
                // The companion list runs in parallel with the results, so a direct addition to
                // one needs an addition to the other.
                results->GetCompanions().AddTail(this);
                anchor = results->GetResults().GetTailPosition();
                ++count;
            } else if (anchor) {
                // The anchor moves on to the attribute just inserted; otherwise the next deeper
                // one would land before it and reverse their order.
                anchor = results->InsertAfter(anchor, attribute);
                ++count;
            }
        }
        return count;
    }
    case CClePrimaire::kTypeCode:
        if (CClePrimaire* key = GetPrimaryKey())
            AddToResults(results, key, this, count);
        return count;
    case CCleEtrangere::kTypeCode:
        for (int position = GetFirstForeignKeyPos(); position >= 0;)
            if (CMessageLink* foreignKey = GetNextForeignKey(position))
                AddToResults(results, foreignKey, this, count);
        return count;
    case CIndex::kTypeCode:
        for (int position = GetFirstIndexPos(); position >= 0;)
            if (CIndex* index = GetNextIndex(position))
                AddToResults(results, index, this, count);
        return count;
    case CRegleGestion::kTypeCode: {
        CObList rules;
        CollectRules(&rules, TRUE, TRUE);
        for (POSITION pos = rules.GetHeadPosition(); pos;)
            AddToResults(results, static_cast<CMessageObject*>(rules.GetNext(pos)), this, count);
        return count;
    }
    case CVueSQL::kTypeCode:
        // An id that no longer leads to a view is skipped and not counted.
        for (int i = 0; i < m_usingViews.GetSize(); ++i)
            if (CMessageObject* view = IdAt(m_usingViews, i))
                AddToResults(results, view, this, count);
        return count;
    case CStorage::kTypeCode:
        if (CStorage* storage = GetStorage())
            AddToResults(results, storage, this, count);
        if (CStorage* tablespace = GetTablespace())
            AddToResults(results, tablespace, this, count);
        return count;
    default: return 0;
    }
}

void CTable::PlaceItemFigures(CObList* registrations)
{
    // The items are gathered first, so the walks over the table's lists are finished before any
    // figure is placed.
    std::vector<CMessageObject*> items;
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position))
            items.push_back(attribute);
    for (int position = GetFirstIndexPos(); position >= 0;)
        if (CIndex* index = GetNextIndex(position))
            items.push_back(index);
    if (CClePrimaire* key = GetPrimaryKey())
        items.push_back(key);
    for (CMessageObject* item : items) {
        item->PlaceFigures(item, registrations);
        // Each placed figure joins the table's figure of its sub-model when that one does not show it yet.
        for (int position = item->GetFirstViewerPosition(); position >= 0;) {
            CFigure* row = item->GetNextViewer(position);
            if (!row)
                continue;
            // This inner walk goes over the table's own figures, the outer one over the item's. A
            // row is taken only by a box of the same sub-model that does not hold it yet, so
            // placing twice adds no second row.
            for (int at = GetFirstViewerPosition(); at >= 0;)
                if (auto* box = DYNAMIC_DOWNCAST(CViewerTable, GetNextViewer(at));
                    box && box->GetSubModelId() == row->GetSubModelId() && !box->HoldsItemFigure(row->GetId()))
                    box->TakeItemFigure(row);
        }
    }
}

// Reports the objects carried by the clipboard, not the ids of the table's lists, so it adds
// something only after a copy or a paste has filled the paste fields. Objects already in the list
// are not repeated.
void CTable::CollectDependents(CObList* list)
{
    if (!list)
        return;
    for (CObList* source : {&m_pasteAttributes, &m_pasteIndexes})
        for (POSITION pos = source->GetHeadPosition(); pos;)
            if (CObject* object = source->GetNext(pos); !list->Find(object))
                list->AddTail(object);
    if (m_pPastePrimaryKey && !list->Find(m_pPastePrimaryKey))
        list->AddTail(m_pPastePrimaryKey);
}

// Follows foreign keys towards the parents and leaves out the tables that refer to this one.
// Either map may be null. Entries are keyed by id, so two foreign keys to the same parent give two
// links and one object.
void CTable::CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray*)
{
    for (int position = GetFirstForeignKeyPos(); position >= 0;) {
        CMessageLink* foreignKey = GetNextForeignKey(position);
        if (!foreignKey)
            continue;
        if (links)
            links->SetAt(foreignKey->GetId(), foreignKey);
        if (CMessageObject* parent = foreignKey->GetSecondEnd(); parent && objects)
            objects->SetAt(parent->GetId(), parent);
    }
}

int CTable::CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                               CWnd*)
{
    // The two arrays run in parallel by page number: page 0 has title 1073 and template 169, page
    // 1 has 1076 and 170, page 2 has 1075 and 115. A new page needs an entry in both.
    static constexpr UINT kTitles[] = {1073, 1076, 1075};
    static constexpr UINT kTemplates[] = {169, 170, 115};
    // When nothing is to be created, a null pointer is passed in place of the caller's, leaving
    // just the title and template ids to be given.
    return DescribePage(this, page, kTitles, kTemplates, titleId, templateId, create ? created : nullptr);
}

// Code that adds rows, sorts them or places item figures downcasts the table's figures to
// CViewerTable and passes over any other class, so the figure made here has to be of that class.
CFigure* CTable::CreateViewer()
{
    return new CViewerTable;
}

// --- Checks and consolidation ---------------------------------------------------------------

int CTable::RunChecks(CResultatControle* run)
{
    // The base checks run first and their result is what the caller gets; the faults found below
    // are reported as messages and do not change it.
    const int result = CDataObject::RunChecks(run);
    if (!run)
        return result;
    CClePrimaire* key = GetPrimaryKey();
    CheckIf(run, this, 43, key == nullptr);
    CheckIf(run, this, 44, m_attributes.GetCount() == 0);
    // The key test guards the call and also separates the two faults: a table without a key
    // reports 43, and a key without attributes reports 45.
    CheckIf(run, this, 45, key && key->GetAttributeCount() == 0);
    CheckIf(run, this, 47, m_indexes.GetCount() == 0);
    return result;
}

int CTable::CompareLinksForConsolidation(CObList* list)
{
    using Add = const std::function<void(CMessageObject*, const CString&)>&;
    // Each kind has its own map, so an attribute and an index of the same name are not compared
    // with each other. The result becomes 1 as soon as one kind differs, but the remaining kinds
    // are still compared so that the list is complete.
    int result = 0;
    CMapStringToOb attributes;
    GroupByName(m_equivalents, attributes, [](CTable* table, Add add) {
        for (int position = table->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = table->GetNextAttribute(position))
                add(attribute, attribute->GetShortName());
    });
    result |= CompareItemsForConsolidation(&attributes, list, kDllAttributesLabel) ? 1 : 0;
    CMapStringToOb indexes;
    GroupByName(m_equivalents, indexes, [](CTable* table, Add add) {
        for (int position = table->GetFirstIndexPos(); position >= 0;)
            if (CIndex* index = table->GetNextIndex(position))
                add(index, index->GetShortName());
    });
    result |= CompareItemsForConsolidation(&indexes, list, kDllIndexesLabel) ? 1 : 0;
    CMapStringToOb keys;
    GroupByName(m_equivalents, keys, [](CTable* table, Add add) {
        if (CClePrimaire* key = table->GetPrimaryKey())
            add(key, key->GetShortName());
    });
    result |= CompareItemsForConsolidation(&keys, list, kDllPrimaryKeysLabel) ? 1 : 0;
    CMapStringToOb foreignKeys;
    GroupByName(m_equivalents, foreignKeys, [](CTable* table, Add add) {
        for (int position = table->GetFirstForeignKeyPos(); position >= 0;)
            if (CMessageLink* foreignKey = table->GetNextForeignKey(position))
                add(foreignKey, foreignKey->GetName());
    });
    result |= CompareItemsForConsolidation(&foreignKeys, list, kDllForeignKeysLabel) ? 1 : 0;
    return result;
}

// --- Exchange -------------------------------------------------------------------------------

void CTable::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    // Calls CMessageObject's version directly, past CDataObject, because the table adds itself to
    // the receiver here and then exports its own characteristics and links.
    CMessageObject::ExportObject(receiver, progress);
    // The handle identifies the table at the receiver, so the object must be added before its
    // characteristics and links are attached to it.
    const LPARAM handle = receiver->AddObject(GetTypeCode(), GetName());
    ExportCharacteristics(receiver, handle);
    ExportLinks(receiver, handle);
}

void CTable::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    m_ruleLinks.ExportLinks(receiver, nullptr);
    // The numbers 5 and 37 are the same link kinds that AttachLinkedObject uses to put attributes
    // and indexes back into a table.
    m_attributes.ExportItems(receiver, nullptr, this, 5);
    if (CClePrimaire* key = GetPrimaryKey()) {
        // The key's own links tie it to the table.
        key->ExportObject(receiver, nullptr);
    }
    m_indexes.ExportItems(receiver, nullptr, this, 37);
    CDataObject::ExportLinks(receiver, parent);
}

void CTable::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    CDataObject::ExportCharacteristics(receiver, parent);
    ExportExchangeTexts(receiver, parent, {kAttributePrefixCode});
}

// The prefix goes through its setter, so an import that changes it is recorded like an edit.
void CTable::ImportCharacteristic(WORD code, const CString& text)
{
    if (code == kAttributePrefixCode)
        SetAttributePrefix(text);
    else
        CDataObject::ImportCharacteristic(code, text);
}

// Answers for the same code that ExportCharacteristics lists and ImportCharacteristic accepts; the
// three have to agree for the prefix to survive an exchange.
CString CTable::GetExchangeText(WORD code) const
{
    return code == kAttributePrefixCode ? m_strAttributePrefix : CDataObject::GetExchangeText(code);
}

// --- Data object ----------------------------------------------------------------------------

void CTable::UpdateCalculatedSize()
{
    // Adds up the lengths of the attributes of item class 0; the other classes take no part in the
    // total.
    DWORD length = 0;
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position); attribute && attribute->GetItemClass() == 0)
            length += attribute->ComputeLength();
    // Unchanged, the table stays out of the undo block (the editors recompute on opening).
    if (length == GetCalculatedSize())
        return;
    // This must be worked out before the calculated size changes. With both sizes at 40 and a new
    // length of 52, both become 52; an estimate of 100 entered by the user stays at 100.
    const BOOL entryFollows = GetEstimatedSize() == GetCalculatedSize();
    SetCalculatedSize(length);
    if (entryFollows)
        SetEstimatedSize(length);
}

CMessageObject* CTable::AddNewItem(const CString& itemName, const CString& label)
{
    const CString name = QualifyItemName(itemName);
    // An attribute that already has this name is reused: it loses its coded values, keeps its
    // label and type, and is returned in place of a new one.
    if (CAttribut* existing = FindAttribute(name, FALSE)) {
        existing->DeleteCodedValues();
        return existing;
    }
    auto* attribute = new CAttribut;
    attribute->SetName(name);
    attribute->SetLibelle(label);
    attribute->SetDataType(kCharacterType);
    // The attribute joins the document before its id is put into the table's list, and it learns
    // its table last.
    if (m_pDocument)
        m_pDocument->AddObject(attribute);
    InsertAttribute(-1, attribute);
    attribute->SetTable(this);
    // A row is added only to the table's figure in the current sub-model. Without a document, an
    // active sub-model or a figure there, the attribute is still created.
    CVuePartielle* active = m_pDocument ? m_pDocument->FindSubModelByCode(m_pDocument->GetCurrentSubModelCode()) : nullptr;
    if (auto* box = active ? DYNAMIC_DOWNCAST(CViewerTable, active->FindFigureOf(this, nullptr, nullptr)) : nullptr) {
        box->AddAttributFigure(attribute);
        attribute->ResetViewerStyles();
    }
    return attribute;
}

// --- Attributes -----------------------------------------------------------------------------

CAttribut* CTable::GetNextAttribute(int& position) const
{
    // A null result does not mean the end of the list: an entry may fail to give an attribute
    // while the position still moves on. Callers loop on the position and test the pointer
    // separately.
    return DYNAMIC_DOWNCAST(CAttribut, m_attributes.GetNextObject(position));
}

CAttribut* CTable::GetAttributeAt(int index) const { return DYNAMIC_DOWNCAST(CAttribut, m_attributes.GetObjectAt(index)); }

int CTable::InsertAttribute(int position, CAttribut* attribute)
{
    return InsertIdOf(m_attributes, position, attribute);
}

int CTable::RemoveAttribute(CAttribut* attribute) { return RemoveIdOf(m_attributes, attribute); }

// Compares without regard to case, against the short name or the full name as asked, and returns
// the first match in list order.
CAttribut* CTable::FindAttribute(const CString& name, BOOL shortName) const
{
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position))
            if (shortName ? CompareTextNoCase(attribute->ShortName(), name) == 0
                          : CompareTextNoCase(attribute->NameRef(), name) == 0)
                return attribute;
    return nullptr;
}

// Replaces whatever the list held. The result counts the names really found, so it can be lower
// than the number of ids when some do not resolve.
int CTable::GetAttributeNames(CStringList* names) const
{
    if (!names)
        return 0;
    names->RemoveAll();
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position))
            names->AddTail(attribute->GetName());
    return static_cast<int>(names->GetCount());
}

void CTable::MoveAttribute(CAttribut* attribute, int index)
{
    // An attribute already at the requested place is left alone, so the table is not marked as
    // modified for nothing.
    if (!attribute || m_attributes.FindId(attribute->GetId()) == index)
        return;
    PrepareModify();
    // The index is the final place, counted after the removal: moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    RemoveAttribute(attribute);
    InsertAttribute(index, attribute);
}

void CTable::MoveAttributesToFront(CObList* figures)
{
    if (!figures)
        return;
    for (POSITION pos = figures->GetHeadPosition(); pos;) {
        auto* figure = DYNAMIC_DOWNCAST(CFigure, figures->GetNext(pos));
        auto* attribute = figure ? DYNAMIC_DOWNCAST(CAttribut, figure->GetModelObject()) : nullptr;
        if (!attribute)
            continue;
        RemoveAttribute(attribute);
        // Each attribute goes to the very front, so the last figure of the list ends up first:
        // figures of X and then Y give Y, X.
        InsertAttribute(0, attribute);
    }
}

// The rows are sorted into attribute order in each figure before the diagram state redraws them.
void CTable::RefreshFigureRows()
{
    for (int position = GetFirstViewerPosition(); position >= 0;)
        if (auto* figure = DYNAMIC_DOWNCAST(CViewerTable, GetNextViewer(position)))
            figure->SortRowsByAttributes();
    if (CDiagramState* state = GetFirstDiagramState(m_pDocument))
        state->RefreshObjectFigures(this);
}

// --- Indexes --------------------------------------------------------------------------------

CIndex* CTable::GetNextIndex(int& position) const { return DYNAMIC_DOWNCAST(CIndex, m_indexes.GetNextObject(position)); }

CIndex* CTable::GetIndexAt(int index) const { return DYNAMIC_DOWNCAST(CIndex, m_indexes.GetObjectAt(index)); }

int CTable::InsertIndex(int position, CIndex* index)
{
    return InsertIdOf(m_indexes, position, index);
}

int CTable::RemoveIndex(CIndex* index) { return RemoveIdOf(m_indexes, index); }

CIndex* CTable::FindIndex(const CString& name) const
{
    for (int position = GetFirstIndexPos(); position >= 0;)
        if (CIndex* index = GetNextIndex(position); index && CompareTextNoCase(index->NameRef(), name) == 0)
            return index;
    return nullptr;
}

// --- Views and view columns -----------------------------------------------------------------

CMessageObject* CTable::IdAt(const VRLongDWordArray& ids, int index) const
{
    // An index out of range, or a table without a document, gives null instead of an error, so
    // callers can test the object alone.
    if (index < 0 || index >= ids.GetSize() || !m_pDocument)
        return nullptr;
    return m_pDocument->FindById(static_cast<LONG>(ids[index]));
}

// Returns the place where the id now stands, or -1 when it is refused. A duplicate is refused
// rather than moved, so an id appears at most once through this path.
int CTable::InsertIdCode(VRLongDWordArray& ids, int position, CMessageObject* object)
{
    if (!object || position < -1 || position > ids.GetSize())
        return -1;
    const auto id = static_cast<DWORD>(object->GetId());
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id)
            return -1;
    // Comes after the refusals, so an insertion that changes nothing is not recorded as a
    // modification.
    PrepareModify();
    // With ids 7 and 9, inserting 11 at -1 or 2 appends it and returns 2; inserting it at 1 gives
    // 7, 11, 9 and returns 1.
    if (position == -1 || position == ids.GetSize()) {
        ids.Add(id);
        return ids.GetSize() - 1;
    }
    ids.InsertAt(position, id);
    return position;
}

CMessageObject* CTable::GetNextUsingView(int& position) const
{
    if (position < 0 || position >= m_usingViews.GetSize())
        return nullptr;
    CMessageObject* view = IdAt(m_usingViews, position);
    // With two views the position goes from 0 to 1 and then to -1, which ends the caller's loop. A
    // view that cannot be found gives null, but the position still moves on.
    position = position + 1 < m_usingViews.GetSize() ? position + 1 : -1;
    return view;
}

CMessageObject* CTable::GetUsingViewAt(int index) const { return IdAt(m_usingViews, index); }
int CTable::InsertViewCode(int position, CMessageObject* view) { return InsertIdCode(m_usingViews, position, view); }
int CTable::RemoveViewCode(CMessageObject* view) { return RemoveIdCode(m_usingViews, view); }
CMessageObject* CTable::GetLinkedAttributeAt(int index) const { return IdAt(m_linkedAttributes, index); }

int CTable::InsertLinkedAttributeCode(int position, CMessageObject* column)
{
    return InsertIdCode(m_linkedAttributes, position, column);
}

int CTable::RemoveLinkedAttributeCode(CMessageObject* column) { return RemoveIdCode(m_linkedAttributes, column); }

// --- Key and placement ----------------------------------------------------------------------

CClePrimaire* CTable::GetPrimaryKey() const { return ObjectById<CClePrimaire>(m_lPrimaryKey); }

// Changes nothing in the table: it looks up the key and the foreign-key links and passes their
// addresses and sizes on for prefetching. Ids that give no object are skipped.
void CTable::PrefetchKeyAndLinks() const
{
    if (const CMessageObject* key = FindObjectById(m_lPrimaryKey))
        PrefetchBytes(key, sizeof(CClePrimaire));
    for (int i = 0; i < m_foreignKeys.GetCount(); ++i)
        if (const CMessageObject* link = FindObjectById(m_foreignKeys.GetIdAt(i)))
            PrefetchBytes(link, sizeof(CPatteCle));
}

void CTable::SetPrimaryKey(CClePrimaire* key, BOOL detach)
{
    CClePrimaire* former = nullptr;
    // Repoint changes the stored id and gives back the object it named before. When it reports no
    // change, the former key must not be touched.
    if (!Repoint(m_lPrimaryKey, key, former))
        return;
    // Without detach, the former key keeps its own pointer to this table, and the caller has to
    // deal with it.
    if (former && detach)
        former->SetTable(nullptr, FALSE);
}

CStorage* CTable::GetStorage() const { return ObjectById<CStorage>(m_lStorage); }

CStorage* CTable::GetTablespace() const { return ObjectById<CStorage>(m_lTablespace); }

void CTable::SetStorage(CStorage* storage)
{
    // Repoint fills the former storage, so it has to stand before the test of that pointer. The
    // former storage then drops the table; passing null simply releases it.
    if (CStorage* former = nullptr; Repoint(m_lStorage, storage, former) && former)
        former->RemoveTableCode(this);
}

void CTable::SetTablespace(CStorage* tablespace)
{
    // A tablespace is also a CStorage, but its id is kept apart from the storage's, so one can
    // change without the other.
    if (CStorage* former = nullptr; Repoint(m_lTablespace, tablespace, former) && former)
        former->RemoveTableCode(this);
}

void CTable::SetAttributePrefix(const CString& prefix)
{
    ModifyField(m_strAttributePrefix, prefix);
}

// --- Extended attributes --------------------------------------------------------------------

void CTable::SetExtendedAttribute(WORD target, WORD key, CExtendedAttributeItem* value)
{
    // The namespace is needed because the method has the same name as the free function and would
    // hide it in an unqualified call.
    relational::SetExtendedAttribute(m_extended, target, key, value);
}

void CTable::ClearExtendedAttributes(WORD target) { relational::ClearExtendedAttributes(m_extended, target); }

void CTable::GetExtendedAttributes(WORD target, CObArray* out) const
{
    relational::GetExtendedAttributes(m_extended, target, out);
}

// --- Rules and references -------------------------------------------------------------------

BOOL CTable::IsLinkedByRule(CMessageObject* object) const
{
    if (!object)
        return FALSE;
    // The table's own rule links are tried first, and the attributes are searched only when these
    // give nothing.
    if (m_ruleLinks.FindLink(object, 0, TRUE))
        return TRUE;
    // Else a rule joined to one of the table's attributes.
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position); attribute && attribute->GetRuleLegs().FindLink(object, 0, TRUE))
            return TRUE;
    return FALSE;
}

void CTable::CollectRules(CObList* out, BOOL attributes, BOOL clear) const
{
    if (!out)
        return;
    // Without clear, the rules are added to those already in the list, so that a caller can gather
    // over several tables; duplicates are still left out.
    if (clear)
        out->RemoveAll();
    auto collect = [&](const CRuleLinksList& links) {
        for (int position = links.GetFirstPosition(); position >= 0;) {
            CMessageLink* link = links.GetNextLink(position);
            if (!link)
                continue;
            // The rule may stand at either end of the link, so both are tried; the cast drops the
            // end that is the table or the attribute.
            for (CMessageObject* end : {link->GetFirstEnd(), link->GetSecondEnd()})
                if (DYNAMIC_DOWNCAST(CRegleGestion, end) && !out->Find(end))
                    out->AddTail(end);
        }
    };
    collect(m_ruleLinks);
    if (!attributes)
        return;
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position))
            collect(attribute->GetRuleLegs());
}

// One foreign-key column in the primary key is enough for FALSE. A link that is not a key link, or
// one without couples, gives TRUE. With one column in the key and one outside it, this method and
// AllKeyAttributesInPrimaryKey both answer FALSE.
BOOL CTable::IsNonKeyLink(CMessageLink* link) const
{
    const auto* reference = DYNAMIC_DOWNCAST(CPatteCle, link);
    for (int i = 0; reference && i < reference->GetCoupleCount(); ++i)
        if (const CAttribut* foreignKey = reference->GetCoupleAt(i)->GetForeignKeyAttribute();
            foreignKey && foreignKey->IsInPrimaryKey())
            return FALSE;
    return TRUE;
}

BOOL CTable::HasSingleKeyForeignKey() const
{
    int found = 0;
    // The walk stops at the second match, since the question is whether there is exactly one.
    for (int position = GetFirstForeignKeyPos(); position >= 0 && found < 2;)
        if (CMessageLink* link = GetNextForeignKey(position); link && !IsNonKeyLink(link))
            ++found;
    return found == 1;
}

BOOL CTable::AllKeyAttributesInPrimaryKey(CMessageLink* link) const
{
    // The link's source value is its identifying flag.
    const auto* reference = DYNAMIC_DOWNCAST(CPatteCle, link);
    if (!reference || reference->GetSource() == 0)
        return FALSE;
    // One column that is missing or outside the primary key is enough for FALSE. A flagged link
    // without couples passes the loop and gives TRUE.
    for (int i = 0; i < reference->GetCoupleCount(); ++i) {
        const CAttribut* foreignKey = reference->GetCoupleAt(i)->GetForeignKeyAttribute();
        if (!foreignKey || !foreignKey->IsInPrimaryKey())
            return FALSE;
    }
    return TRUE;
}

// Applies the same test to the columns as AllKeyAttributesInPrimaryKey, but requires the link to
// be mandatory instead of looking at its source value.
BOOL CTable::IsIdentifyingLink(CMessageLink* link) const
{
    const auto* reference = DYNAMIC_DOWNCAST(CPatteCle, link);
    if (!reference || !reference->IsMandatory())
        return FALSE;
    for (int i = 0; i < reference->GetCoupleCount(); ++i) {
        const CAttribut* foreignKey = reference->GetCoupleAt(i)->GetForeignKeyAttribute();
        if (!foreignKey || !foreignKey->IsInPrimaryKey())
            return FALSE;
    }
    return TRUE;
}

// Counts foreign keys, not couples: a key that uses the attribute in two couples counts once,
// because the inner loop stops at the first. A null attribute gives 0.
int CTable::CountForeignKeysWith(CAttribut* attribute) const
{
    int count = 0;
    for (int position = GetFirstForeignKeyPos(); attribute && position >= 0;) {
        const auto* reference = DYNAMIC_DOWNCAST(CPatteCle, GetNextForeignKey(position));
        for (int i = 0; reference && i < reference->GetCoupleCount(); ++i)
            if (reference->GetCoupleAt(i)->GetForeignKeyId() == attribute->GetId()) {
                ++count;
                break;
            }
    }
    return count;
}

int CTable::GetReferenceFlags(int* references, int* either, int* referenced) const
{
    // Any of the three pointers may be null; its value then goes to a dummy, so the code below
    // needs no tests.
    int dummy[3] = {0, 0, 0};
    int& refs = references ? *references : dummy[0];
    int& any = either ? *either : dummy[1];
    int& refd = referenced ? *referenced : dummy[2];
    // With two foreign keys and no referencing link, the flags become 1 for references, 1 for
    // either and 0 for referenced, and the result is 2.
    refs = any = refd = 0;
    if (m_referencingLinks.GetCount() > 0)
        refd = any = 1;
    if (m_foreignKeys.GetCount() > 0)
        refs = any = 1;
    return m_foreignKeys.GetCount();
}

void CTable::PropagatePrimaryKey()
{
    // A table is brought in line again each time its key grows, whichever
    // path of references the growth came through (a link that grows a child's
    // key asks the child to propagate). Only a table whose own propagation is
    // still running is left as it is: that is a cycle of keys built on each
    // other's keys, which would otherwise grow without end.
    static thread_local std::set<const CTable*> running;
    if (!running.insert(this).second)
        return;
    // The destructor takes the table out of the running set on every way out, exceptions included.
    // A table left in the set would be skipped by all later propagations on this thread.
    struct Finished {
        const CTable* table;
        ~Finished() { running.erase(table); }
    } finished{this};

    // The links are copied first, because completing one can create columns and start the
    // propagation of a child, which may change the lists being walked.
    std::vector<CPatteCle*> links;
    for (int position = GetFirstReferencingLinkPos(); position >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetNextReferencingLink(position)))
            links.push_back(link);
    CObList children;
    for (CPatteCle* link : links) {
        // The link first receives the columns it lacks from the grown key, and its indexes are
        // then updated to cover them.
        link->CompleteFromPrimaryKey();
        link->UpdateIndexes();
        if (CTable* child = link->GetChildTable(); child && !children.Find(child))
            children.AddTail(child);
    }
    // The figures are refreshed at the end, once per child, even when several links lead to the
    // same table.
    for (POSITION pos = children.GetHeadPosition(); pos;)
        RefreshTableFigures(static_cast<CTable*>(children.GetNext(pos)));
}

void CTable::DeleteMigratedColumns(CAttribut* attribute)
{
    // Both collections live for one call: the set stops cycles, and the list keeps the changed
    // tables, each refreshed once after the last deletion. The attribute passed in is left for the
    // caller to delete.
    std::set<LONG> visited;
    CObList tables;
    DeleteMigratedColumnsOf(this, attribute, visited, tables);
    for (POSITION pos = tables.GetHeadPosition(); pos;)
        RefreshTableFigures(static_cast<CTable*>(tables.GetNext(pos)));
}

// The two lists run in parallel: the first end belongs to the first link, and so on. A pair is
// added only when both parts exist, and an object reached through several links appears once for
// each of them.
void CTable::CollectReferencePairs(CObList* ends, CObList* links)
{
    if (!ends || !links)
        return;
    ends->RemoveAll();
    links->RemoveAll();
    auto add = [&](CMessageObject* end, CMessageLink* link) {
        if (end && link) {
            ends->AddTail(end);
            links->AddTail(link);
        }
    };
    for (int position = GetFirstReferencingLinkPos(); position >= 0;)
        if (CMessageLink* link = GetNextReferencingLink(position))
            add(link->GetFirstEnd(), link);
    for (int position = GetFirstForeignKeyPos(); position >= 0;)
        if (CMessageLink* link = GetNextForeignKey(position))
            add(link->GetSecondEnd(), link);
    // A rule link may hold the table or attribute at either end, so the other end is chosen by
    // comparison; key links have fixed ends and do not need this.
    auto otherEnd = [](CMessageLink* link, const CMessageObject* self) {
        return link->GetFirstEnd() == self ? link->GetSecondEnd() : link->GetFirstEnd();
    };
    for (int position = GetFirstRuleLinkPos(); position >= 0;)
        if (CMessageLink* link = GetNextRuleLink(position))
            add(otherEnd(link, this), link);
    for (int position = GetFirstAttributePos(); position >= 0;) {
        CAttribut* attribute = GetNextAttribute(position);
        if (!attribute)
            continue;
        const CRuleLinksList& legs = attribute->GetRuleLegs();
        for (int leg = legs.GetFirstPosition(); leg >= 0;)
            if (CMessageLink* link = legs.GetNextLink(leg))
                add(otherEnd(link, attribute), link);
    }
}

void CTable::GenerateTriggers(CWnd* context)
{
    const COptionsMLDR* options = GetOptionsMLDR();
    // Triggers are written by a driver named in the model options, so without options or a driver
    // name the user gets a message and nothing is generated.
    if (!options || options->GetTriggerDriver().IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNoTriggerDriver), MB_OK);
        return;
    }
    if (CDatabaseGenerationHost* host = GetDatabaseGenerationHost())
        host->ShowTableTriggers(DiagramStateOfWindow(context), options->GetTriggerDriver(), this);
}

// A table that others refer to needs triggers on deletion and modification; one that has foreign
// keys needs them on insertion and modification. With foreign keys only, deletion is FALSE and the
// other two are TRUE; with no links at all, the three are FALSE and the result is 0.
int CTable::GetNeededTriggerKinds(BOOL& insertion, BOOL& modification, BOOL& deletion) const
{
    const BOOL parent = GetReferencingLinkCount() > 0;
    const BOOL child = GetForeignKeyCount() > 0;
    deletion = parent;
    modification = parent || child;
    insertion = child;
    return GetForeignKeyCount();
}
