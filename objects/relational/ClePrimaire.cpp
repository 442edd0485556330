/*
 * Holds a table's primary key as ids: its table, its ordered member attributes and its supporting
 * indexes, looked up in the document when they are needed, so a lookup may give null. Membership
 * is recorded on both sides, in the key's list and in the attribute, and the insert and remove
 * calls here change only the key's side. Deletion settles the referential links first, then lets
 * go of the table and the members, and deletes the indexes last. Consolidation matches the members
 * of equivalent keys by short name. For files without object ids, the references arrive through
 * AttachLinkedObject instead of Serialize.
 */
#include "objects/relational/ClePrimaire.h"
#include "foundation/ImpexpTarget.h"

#include "diagram/viewers/DataItemFigures.h"
#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "records/ResultatControle.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/relational/RelationalDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ExtendedAttributes.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_SERIAL(CClePrimaire, CTableItem, 0)

namespace {

// Base-library text: the prefix of a supporting index's name.
constexpr int kIndexPrefixText = kDllIndexPrefix;
constexpr short kNoMemberCheck = 45;
// Meta-model links.
constexpr WORD kMemberLink = 6;
constexpr WORD kTableLink = 66;
constexpr CTableItem::Kind kKeyKind{CClePrimaire::kTypeCode, kMemberLink, kTableLink, 14032, 5123, kNoMemberCheck};

// A position outside 0 to the size appends, so -1 means "at the end". With three ids, -1 and 7
// both append and return 3, while 1 shifts the last two ids up. Ids already listed are not looked
// for.
int InsertIdAt(VRLongDWordArray& ids, int position, LONG id)
{
    if (position < 0 || position > ids.GetSize()) {
        ids.Add(static_cast<DWORD>(id));
        return ids.GetSize() - 1;
    }
    ids.InsertAt(position, static_cast<DWORD>(id));
    return position;
}

// Gives the first match, or -1. The array stores DWORD, so the element is cast back to LONG to
// compare like with like.
int FindIdIn(const VRLongDWordArray& ids, LONG id)
{
    for (int i = 0; i < ids.GetSize(); ++i)
        if (static_cast<LONG>(ids[i]) == id)
            return i;
    return -1;
}

} // namespace

CClePrimaire::CClePrimaire() : CTableItem(kKeyKind)
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
}

CClePrimaire::~CClePrimaire() = default;

// Reading must follow the order of writing: data item, table id, extended attributes from their
// first version on, then the two lists. The clipboard form leaves out the table id and the
// extended attributes.
void CClePrimaire::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    const BOOL clipboard = ar.IsClipboardMode();
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        if (!clipboard) {
            ar << m_lTable;
            if (version >= kFirstVersionWithKeyExtendedAttributes)
                relational::WriteExtendedAttributes(ar, m_extended);
        }
        m_attributes.Serialize(ar);
        m_indexes.Serialize(ar);
        // The list has been written as it stood; zero ids leave memory only now, and loading drops
        // them again after reading.
        DropNullMembers();
        return;
    }
    if (!clipboard) {
        // These files hold a single word here and neither ids nor lists. Returning early keeps the
        // archive in step; members are then kept by name in AttachLinkedObject.
        if (version < kFirstVersionWithObjectIds) {
            ar >> m_wLegacyDisplay;
            return;
        }
        ar >> m_lTable;
        if (version >= kFirstVersionWithKeyExtendedAttributes)
            relational::ReadExtendedAttributes(ar, m_extended, version);
    }
    m_attributes.Serialize(ar);
    m_indexes.Serialize(ar);
    DropNullMembers();
}

void CClePrimaire::DropNullMembers()
{
    // Runs from the end so that a removal does not shift entries still to be visited.
    for (int i = m_attributes.GetSize() - 1; i >= 0; --i)
        if (m_attributes[i] == 0)
            m_attributes.RemoveAt(i);
}

// Mode 0 may ask what becomes of the referential links, 1 leaves them alone, and any other value
// deletes them with that mode. An answer given to the question replaces mode and is also what the
// data item's part receives at the end.
WORD CClePrimaire::DeleteDependents(WORD mode)
{
    CTable* table = GetTable();
    // The referential links that point at the table rest on this key.
    std::vector<LONG> links;
    // The links are gathered before any is deleted, because deletion may change the list being
    // walked. Ids are kept for deleting, looked up afresh each time so that a link already gone is
    // skipped; the pointers in shown serve the figure test and the question.
    CObList shown;
    for (int position = table ? table->GetFirstReferencingLinkPos() : -1; position >= 0;)
        if (CMessageLink* link = table->GetNextReferencingLink(position)) {
            links.push_back(link->GetId());
            shown.AddTail(link);
        }
    auto deleteLinks = [&](WORD linkMode) {
        for (LONG id : links)
            if (CMessageObject* link = m_pDocument ? m_pDocument->FindById(id) : nullptr)
                m_pDocument->DeleteObject(link, static_cast<SHORT>(linkMode));
    };
    if (mode == 0 && !links.empty()) {
        // Links all drawn in the shown sub-model are the user's business there.
        CVuePartielle* subModel = m_pDocument ? m_pDocument->GetShownSubModel() : nullptr;
        // Without a shown sub-model this starts false, so the question is asked. One link without
        // a figure is enough to ask as well. Without a dialog host the links are kept.
        BOOL allShown = subModel != nullptr;
        for (POSITION pos = shown.GetHeadPosition(); pos && allShown;)
            allShown = subModel->FindFigureOf(static_cast<CMessageObject*>(shown.GetNext(pos)), nullptr, nullptr) != nullptr;
        if (!allShown) {
            CRelationalDialogHost* host = GetRelationalDialogHost();
            mode = static_cast<WORD>(host ? host->AskDeleteAttached(this, shown) : CRelationalDialogHost::kKeepAttached);
            if (mode != CRelationalDialogHost::kKeepAttached)
                deleteLinks(mode);
        }
    } else if (mode != 0 && mode != 1) {
        deleteLinks(mode);
    }
    // Comes after the links were collected, since they are reached through the table.
    SetTable(nullptr, TRUE);
    RemoveAllMembers();
    // Deleting an index may already take its id out of the list, so the front is removed only if
    // it is still the same id. With 7 and 9 listed, a deletion that unlists 7 leaves 9 in front
    // for the next pass; otherwise 7 is removed here. Either way the loop advances, even for an id
    // that finds no object.
    while (m_indexes.GetSize() > 0) {
        const DWORD id = m_indexes[0];
        if (CMessageObject* index = GetIndexAt(0); index && m_pDocument)
            m_pDocument->DeleteObject(index, 99);
        if (m_indexes.GetSize() > 0 && m_indexes[0] == id)
            m_indexes.RemoveAt(0);
    }
    return CDataItem::DeleteDependents(mode);
}

// SetPrimaryKey(nullptr) makes the member leave this list by itself. The check on the front id
// covers what remains, such as an id that no longer finds an attribute, which would otherwise keep
// the loop running forever.
void CClePrimaire::RemoveAllMembers()
{
    while (m_attributes.GetSize() > 0) {
        const DWORD id = m_attributes[0];
        if (CAttribut* member = GetAttribute(0))
            member->SetPrimaryKey(nullptr);
        if (m_attributes.GetSize() > 0 && m_attributes[0] == id) {
            PrepareModify();
            m_attributes.RemoveAt(0);
        }
    }
}

void CClePrimaire::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CClePrimaire;
    CDataItem::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CClePrimaire, *copy);
    if (!target)
        return;
    relational::CopyExtendedAttributes(m_extended, target->m_extended);
    // Without identity the copy belongs to no table and has no members or indexes. With it, the id
    // lists are copied and name the same objects as the original.
    if (!withIdentity)
        return;
    target->m_lTable = m_lTable;
    target->m_attributes.Copy(m_attributes);
    target->m_indexes.Copy(m_indexes);
}

void CClePrimaire::SetTable(CTable* table, BOOL detach)
{
    CTable* former = nullptr;
    if (!Repoint(m_lTable, table, former))
        return;
    // The former table is cleared only if it still names this key, so a key it has received
    // meanwhile is not lost.
    if (former && detach && former->GetPrimaryKey() == this)
        former->SetPrimaryKey(nullptr, FALSE);
}

CAttribut* CClePrimaire::GetAttribute(int index) const
{
    if (index < 0 || index >= m_attributes.GetSize() || !m_pDocument)
        return nullptr;
    return DYNAMIC_DOWNCAST(CAttribut, m_pDocument->FindById(static_cast<LONG>(m_attributes[index])));
}

// The position is an index that becomes -1 after the last member: with two members it goes 0, 1,
// -1. Loops must test the position and not the result, because an id that finds no attribute gives
// null in mid-walk.
CAttribut* CClePrimaire::GetNextAttribute(int& position) const
{
    if (position < 0 || position >= m_attributes.GetSize())
        return nullptr;
    CAttribut* attribute = GetAttribute(position);
    position = position + 1 < m_attributes.GetSize() ? position + 1 : -1;
    return attribute;
}

int CClePrimaire::FindAttribute(LONG id) const { return FindIdIn(m_attributes, id); }

// The caller also sets the attribute's own key, as ApplyConsolidation does, and makes sure that
// the attribute is not listed yet.
int CClePrimaire::InsertAttribute(int position, CAttribut* attribute)
{
    if (!attribute)
        return -1;
    PrepareModify();
    return InsertIdAt(m_attributes, position, attribute->GetId());
}

// Returns the place the attribute had, which InsertAttribute accepts to put it back. When it is
// not listed, the result is -1 and the key is not marked as modified.
int CClePrimaire::RemoveAttribute(CAttribut* attribute)
{
    const int at = attribute ? FindIdIn(m_attributes, attribute->GetId()) : -1;
    if (at < 0)
        return -1;
    PrepareModify();
    m_attributes.RemoveAt(at);
    return at;
}

CMessageObject* CClePrimaire::GetIndexAt(int index) const
{
    if (index < 0 || index >= m_indexes.GetSize() || !m_pDocument)
        return nullptr;
    return m_pDocument->FindById(static_cast<LONG>(m_indexes[index]));
}

int CClePrimaire::FindIndex(LONG id) const { return FindIdIn(m_indexes, id); }

int CClePrimaire::InsertIndex(int position, CMessageObject* index)
{
    if (!index)
        return -1;
    PrepareModify();
    return InsertIdAt(m_indexes, position, index->GetId());
}

int CClePrimaire::RemoveIndex(CMessageObject* index)
{
    const int at = index ? FindIdIn(m_indexes, index->GetId()) : -1;
    if (at < 0)
        return -1;
    PrepareModify();
    m_indexes.RemoveAt(at);
    return at;
}

void CClePrimaire::FollowTableRename(const CString& newTableName)
{
    // Only a name made of the default prefix and the table name follows; one chosen by hand stays.
    // OwnerName must still give the old table name at this point. If the prefix were "P_", P_ORDER
    // would become P_CLIENT when ORDER is renamed CLIENT.
    const CString prefix = AfxLoadString(kDefaultPrefixId);
    if (ShortName() == prefix + OwnerName())
        RenameShortName(prefix + newTableName);
}

// --- Supporting indexes ---------------------------------------------------------------------

CIndex* CClePrimaire::CreateIndex()
{
    CTable* table = GetTable();
    const CString owner = table ? table->GetName() : OwnerName();
    const CString base = GetDLLText(kIndexPrefixText) + ShortName();
    auto qualified = [&](const CString& shortName) { return owner.IsEmpty() ? shortName : owner + "." + shortName; };
    CString name = qualified(base);
    // Tries the plain name, then _1, _2 and so on until the document has no index of that name. If
    // X and X_1 are taken, the result is X_2. Without a document the plain name is used untested.
    for (UINT suffix = 1; m_pDocument && m_pDocument->FindObject(CIndex::kTypeCode, name); ++suffix) {
        CString numbered;
        numbered.Format("_%u", suffix);
        name = qualified(base + numbered);
    }
    auto* index = new CIndex;
    index->SetName(name);
    if (m_pDocument)
        m_pDocument->AddObject(index);
    // The index is tied to its table and then to this key before RebuildFromKey runs, which comes
    // last because it works from the key.
    index->SetTable(table, TRUE);
    if (table)
        table->InsertIndex(-1, index);
    index->SetKey(this);
    index->RegisterWithKey();
    index->RebuildFromKey();
    return index;
}

// InsertAttribute and RemoveAttribute do not call this, so whoever changes the members must do it
// for the indexes to follow.
void CClePrimaire::RebuildIndexes()
{
    for (int i = 0; i < m_indexes.GetSize(); ++i)
        if (auto* index = DYNAMIC_DOWNCAST(CIndex, GetIndexAt(i)))
            index->RebuildFromKey();
}

// --- Figures and legacy links ---------------------------------------------------------------

void CClePrimaire::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side,
                                      const CString& text)
{
    if (!object)
        return;
    // The code takes five digits, so the name starts at a fixed place: attribute ORDER.NUM is kept
    // as "00006ORDER.NUM".
    auto keepByName = [&](int code) {
        CString entry;
        entry.Format("%05d%s", code, static_cast<LPCTSTR>(object->GetName()));
        m_legacyReferences.AddTail(entry);
    };
    switch (linkKind) {
    case CAttribut::kTypeCode:
        if (m_pDocument && m_pDocument->GetFileVersion() >= kFirstVersionWithObjectIds) {
            if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object))
                InsertAttribute(position, attribute);
        } else {
            keepByName(CAttribut::kTypeCode);
        }
        return;
    case 8:
        if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
            SetTable(table, TRUE);
        return;
    // Filed under code 8, not under its own link kind.
    case 36: keepByName(8); return;
    default: CDataItem::AttachLinkedObject(linkKind, object, position, side, text); return;
    }
}

// --- Queries, editions, characteristics -----------------------------------------------------

CFigure* CClePrimaire::CreateViewer()
{
    return new CViewerClePrimaire;
}

// --- Checks and consolidation ---------------------------------------------------------------

int CClePrimaire::CompareLinksForConsolidation(CObList* list)
{
    // Members are compared place by place, so keys (A, B) and (B, A) differ. Short names are used
    // because the full names carry the table. A member that cannot be found counts as a
    // difference, and the first difference ends the search.
    BOOL differs = FALSE;
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos && !differs;) {
        auto* other = DYNAMIC_DOWNCAST(CClePrimaire, m_equivalents.GetNext(pos));
        if (!other || other == this)
            continue;
        if (other->m_attributes.GetSize() != m_attributes.GetSize()) {
            differs = TRUE;
            break;
        }
        for (int i = 0; i < m_attributes.GetSize() && !differs; ++i) {
            const CAttribut* a = GetAttribute(i);
            const CAttribut* b = other->GetAttribute(i);
            differs = !a || !b || CompareTextNoCase(a->ShortName(), b->ShortName()) != 0;
        }
    }
    return ReportLinkDifference(list, kDllKeyAttributesLabel, differs);
}

void CClePrimaire::ListConsolidationEntries(CObList* list)
{
    if (!list)
        return;
    for (int position = GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = GetNextAttribute(position))
            list->AddTail(attribute);
}

// Appends to found, in this key's order, the attributes of the other key's table that bear the
// members' short names. FALSE means at least one is missing, yet found still holds the others. The
// caller passes an empty vector and a non-null key.
BOOL CClePrimaire::MatchMembers(const CClePrimaire* other, std::vector<CAttribut*>& found) const
{
    CTable* table = other->GetTable();
    BOOL all = TRUE;
    for (int i = 0; i < m_attributes.GetSize(); ++i) {
        const CAttribut* mine = GetAttribute(i);
        CAttribut* theirs = mine && table ? table->FindAttribute(mine->ShortName(), TRUE) : nullptr;
        if (theirs)
            found.push_back(theirs);
        else
            all = FALSE;
    }
    return all;
}

BOOL CClePrimaire::ApplyConsolidation(BOOL testOnly)
{
    BOOL passed = TRUE;
    for (POSITION pos = m_equivalents.GetHeadPosition(); pos;) {
        auto* other = DYNAMIC_DOWNCAST(CClePrimaire, m_equivalents.GetNext(pos));
        if (!other || other == this)
            continue;
        std::vector<CAttribut*> found;
        const BOOL all = MatchMembers(other, found);
        // A test changes nothing and stops at the first equivalent that lacks a member. A real run
        // goes through them all, gives each the members that were found, and reports any gap in
        // the result.
        if (testOnly) {
            if (!all)
                return FALSE;
            continue;
        }
        passed = passed && all;
        // The old members must go first: a found attribute may be among them, and InsertAttribute
        // would list it twice. Appending then gives the other key the same order as this one.
        other->RemoveAllMembers();
        for (CAttribut* attribute : found) {
            other->InsertAttribute(-1, attribute);
            attribute->SetPrimaryKey(other);
        }
    }
    return passed;
}

// --- Exchange -------------------------------------------------------------------------------

void CClePrimaire::ExportLinks(CImpexpTarget* receiver, LPARAM parent)
{
    // A key without a table adds no table link, but the data item's links are still exported.
    if (CTable* table = GetTable())
        receiver->AddLink(8, table, this, -1, -1, -1, CString());
    CDataItem::ExportLinks(receiver, parent);
}
