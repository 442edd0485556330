/*
 * Keeps the ordered entries of data groups and external views, and copies, compares, stores and
 * consolidates them. An entry holds a member's object code and a repetition text, and the member
 * is looked up in the document whenever it is needed, so walks have to cope with a null member.
 * Membership has two sides: the entry in the holder, and the holder's mention in the member.
 * AddMember sets both for a group, while ReleaseAll makes the member let go before its entry is
 * removed. Walks through nested groups share a visited set, so they end even when a loaded file
 * contains a cycle.
 */
#include "objects/conceptual/Groupe.h"

#include "platform/vrdll/TextIds.h"
#include "records/CaractConsolidation.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ResultatRequete.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/Attribut.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CItemRepeat, CObject, 0)
IMPLEMENT_SERIAL(CGroupe, CDataItem, 0)

namespace {

constexpr DWORD kEntriesLabelId = kDllCompositionLabel;
// An entry is at least its class reference and object code.
constexpr UINT kMinEntryBytes = 2;

// The counterpart in `model` of a member: itself when it is of that model,
// else the same type and name; a missing group is copied there without
// identity, a missing item found or made there.
CMessageObject* FindCounterpart(CMessageObject* member, CMessageDoc* model)
{
    if (!member || !model)
        return nullptr;
    // An object already in the model is its own counterpart. CopyEntries detects this case and
    // does not descend into such a group, which would mean copying it onto itself.
    if (member->GetDocument() == model)
        return member;
    if (CMessageObject* same = model->FindObject(member->GetTypeCode(), member->GetName()))
        return same;
    if (auto* group = DYNAMIC_DOWNCAST(CGroupe, member)) {
        CVRObject* copy = nullptr;
        // Without identity, CEntryHolder::Clone leaves the entries out. That is needed here,
        // because entries refer to members by ids of the source model; CopyEntries fills the new
        // group afterwards through its nested callback.
        group->Clone(&copy, 0, 0, FALSE);
        // An id taken from the source model has no meaning in this one.
        copy->SetId(0);
        // Until AddObject accepts the copy, it belongs to this function, so a refused copy is
        // deleted here.
        if (!model->AddObject(copy)) {
            delete copy;
            return nullptr;
        }
        return static_cast<CMessageObject*>(copy);
    }
    // An item without namesake: its counterpart found or made in the model.
    if (auto* item = DYNAMIC_DOWNCAST(CDataItem, member))
        return item->FindOrCreateInModel(model);
    return nullptr;
}

// The counterpart used by consolidation: same type and name, else the
// information found or created for it.
CDataItem* FindOrCreateForConsolidation(CMessageObject* member, CMessageDoc* model)
{
    if (!member || !model)
        return nullptr;
    // A namesake that is not a data item fails the cast and counts as not found. Unlike
    // FindCounterpart, this lookup does not clone a missing group but goes on to look for or
    // create an information.
    if (auto* same = DYNAMIC_DOWNCAST(CDataItem, model->FindObject(member->GetTypeCode(), member->GetName())))
        return same;
    auto* item = DYNAMIC_DOWNCAST(CDataItem, member);
    if (!item)
        return nullptr;
    // An information gets a second search by name alone before a new one may be created.
    if (member->GetTypeCode() == CInformation::kTypeCode)
        if (auto* same = DYNAMIC_DOWNCAST(CDataItem, item->FindSameNamedItem(model)))
            return same;
    return item->FindOrCreateInformation(model);
}

} // namespace

// --- Entry record ---------------------------------------------------------------------------

void CItemRepeat::Serialize(CArchive& ar)
{
    // Code first, then text: loading reads in the same order, so a change on one side must be made
    // on the other.
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_lObjectCode);
        ar << m_strRepeat;
        return;
    }
    m_pDocument = CMessageDoc::OfArchive(ar);
    DWORD code = 0;
    ar >> code;
    m_lObjectCode = static_cast<LONG>(code);
    ar >> m_strRepeat;
}

// Nothing is cached, so the result can turn null between two calls once the member has left the
// document. Callers test it each time.
CMessageObject* CItemRepeat::GetObject() const
{
    if (m_lObjectCode == 0 || !m_pDocument)
        return nullptr;
    return m_pDocument->FindById(m_lObjectCode);
}

// "1,n" gives "1", and an empty text gives "0".
CString CItemRepeat::GetMinRepeat() const
{
    const int comma = m_strRepeat.Find(',');
    return comma < 0 ? CString("0") : m_strRepeat.Left(comma);
}

// Only the first comma separates: "1,n" gives "n", "1,2,3" gives "2,3", and an empty text gives
// "1".
CString CItemRepeat::GetMaxRepeat() const
{
    const int comma = m_strRepeat.Find(',');
    return comma < 0 ? CString("1") : m_strRepeat.Mid(comma + 1);
}

// An entry whose member no longer resolves shows an empty name, for example " (0,n)".
CString CItemRepeat::GetDisplayText() const
{
    const CMessageObject* member = GetObject();
    return (member ? member->GetName() : CString()) + " (" + m_strRepeat + ")";
}

// One leading "|" is skipped and the field runs to the next "|" or to the end. For "|0,n|x", start
// is 1 and end is 4, so the field is "0,n".
CString CItemRepeat::RepeatTextFromLink(const CString& linkText, WORD fileVersion)
{
    int start = linkText.GetLength() > 0 && linkText[0] == '|' ? 1 : 0;
    int end = linkText.Find('|', start);
    if (end < 0)
        end = linkText.GetLength();
    const CString field = linkText.Mid(start, end - start);
    if (fileVersion >= kFirstVersionWithAliases)
        return field;
    // strtol stops at the first character that is not part of the number and returns 0 when there
    // is none, so an empty field becomes "0", not the empty text that stands for 1.
    const long number = std::strtol(static_cast<LPCTSTR>(field), nullptr, 10);
    if (number == -1)
        return "n";
    if (number == 1)
        return CString();
    CString text;
    text.Format("%ld", number);
    return text;
}

// --- Entry array ----------------------------------------------------------------------------

void CItemRepeatArray::ReleaseAll(CMessageObject* owner, int (CDataItem::*leave)(CMessageObject*))
{
    // The first entry is taken until none remains. `leave` must change the member's side only,
    // because index 0 is removed straight after it and would otherwise be a different entry.
    while (GetCount() > 0) {
        if (auto* member = DYNAMIC_DOWNCAST(CDataItem, GetAt(0)->GetObject()))
            (member->*leave)(owner);
        owner->PrepareModify();
        RemoveAt(0);
    }
}

CItemRepeat* CItemRepeatArray::InsertThrough(CMessageObject* owner, int position, const CMessageObject* object,
                                             const CString& text, CMessageDoc* document)
{
    // Insert makes the same checks, but they are needed here too so that the owner's modification
    // hook is not called for an insertion that is then refused.
    if (!object || Find(object, nullptr) || position < -1 || position > GetCount())
        return nullptr;
    owner->PrepareModify();
    return Insert(position, object, text, document);
}

void CItemRepeatArray::RemoveThrough(CMessageObject* owner, const CMessageObject* object)
{
    // The hook is likewise skipped when there is nothing to remove.
    if (!Find(object, nullptr))
        return;
    owner->PrepareModify();
    Remove(object);
}

BOOL CItemRepeatArray::CollectEntryLinks(const CMessageObject* owner, CResultatRequete* results,
                                         const CLienMetaModele* link, WORD entriesRole) const
{
    // TRUE means that the role was handled, even if no member matched. FALSE tells the caller to
    // pass the link on to its base class.
    if (link->m_wRole == entriesRole)
        CollectOfKind(results, link->m_wTargetKind);
    else if (link->m_wRole == 181)
        owner->CollectRegisteredMockupFiles(results);
    else
        return FALSE;
    return TRUE;
}

void CItemRepeatArray::CollectOfKind(CResultatRequete* results, WORD kind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (CMessageObject* member = GetAt(i)->GetObject(); member && member->GetTypeCode() == kind)
            results->InsertSorted(member);
}

// The cast relies on the array holding nothing but CItemRepeat records, which Insert, CopyFrom and
// Serialize ensure.
CItemRepeat* CItemRepeatArray::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<CItemRepeat*>(m_entries[index]);
}

// With three entries the position goes 0, 1, 2, -1. A position out of range also becomes -1, so a
// loop testing for a position of at least 0 ends.
CItemRepeat* CItemRepeatArray::GetNext(int& position) const
{
    CItemRepeat* entry = GetAt(position);
    if (!entry) {
        position = -1;
        return nullptr;
    }
    position = position + 1 < GetCount() ? position + 1 : -1;
    return entry;
}

// Members are compared by id, not by pointer, so the object has to come from the document the
// entries refer to. `index` is set to -1 first and keeps that value when nothing is found.
CItemRepeat* CItemRepeatArray::Find(const CMessageObject* object, int* index) const
{
    if (index)
        *index = -1;
    if (!object)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->GetObjectCode() == object->GetId()) {
            if (index)
                *index = i;
            return GetAt(i);
        }
    return nullptr;
}

// Both -1 and the current count append. With three entries, position 1 puts the new one before the
// present second entry. The object must already have its final id, since the entry keeps only
// that.
CItemRepeat* CItemRepeatArray::Insert(int position, const CMessageObject* object, const CString& text,
                                      CMessageDoc* document)
{
    if (!object || Find(object, nullptr) || position < -1 || position > GetCount())
        return nullptr;
    auto* entry = new CItemRepeat(object->GetId(), text, document);
    if (position == -1 || position == GetCount())
        m_entries.Add(entry);
    else
        m_entries.InsertAt(position, entry);
    return entry;
}

BOOL CItemRepeatArray::Remove(const CMessageObject* object)
{
    int index = -1;
    if (!Find(object, &index))
        return FALSE;
    RemoveAt(index);
    return TRUE;
}

// Deletes the entry record, not the member it refers to. Pointers obtained earlier from GetAt or
// Find for this entry are invalid afterwards.
void CItemRepeatArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    delete GetAt(index);
    m_entries.RemoveAt(index);
}

// CObArray does not own what its pointers refer to, so the records are deleted before the array is
// cleared.
void CItemRepeatArray::DeleteAll()
{
    for (int i = 0; i < GetCount(); ++i)
        delete GetAt(i);
    m_entries.RemoveAll();
}

void CItemRepeatArray::CopyFrom(const CItemRepeatArray& source, CMessageDoc* document)
{
    // Copying onto itself would delete the source entries before they were read.
    if (&source == this)
        return;
    DeleteAll();
    for (int i = 0; i < source.GetCount(); ++i) {
        const CItemRepeat* entry = source.GetAt(i);
        // The codes are taken over unchanged, so they must denote the same objects in `document`.
        // For a copy into another model, CopyEntries looks up counterparts instead.
        m_entries.Add(new CItemRepeat(entry->GetObjectCode(), entry->GetRepeatText(), document));
    }
}

void CItemRepeatArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (int i = 0; i < GetCount(); ++i)
            ar.WriteObject(GetAt(i));
        return;
    }
    // Loading replaces the present entries rather than adding to them.
    DeleteAll();
    const DWORD count = ar.ReadCount();
    // The count comes from the file, so it is checked before it drives the loop. A null read is
    // not added, because the other walks use GetAt(i) without a test; the array may therefore end
    // up shorter than the stored count.
    ar.CheckCount(count, kMinEntryBytes);
    // Each entry is owned from here on, even when a later one fails.
    for (DWORD i = 0; i < count; ++i)
        if (auto* entry = static_cast<CItemRepeat*>(ar.ReadOwnedObject(RUNTIME_CLASS(CItemRepeat))))
            m_entries.Add(entry);
}

void CItemRepeatArray::CollectSubGroupNames(CStringList* names, std::set<const CGroupe*>& visited) const
{
    if (!names)
        return;
    // The groups of this level are named before any of them is entered. For entries A and B, with
    // C inside A, the names come out as A, B, C.
    std::vector<const CGroupe*> groups;
    for (int i = 0; i < GetCount(); ++i)
        if (const auto* group = DYNAMIC_DOWNCAST(CGroupe, GetAt(i)->GetObject())) {
            if (!names->Find(group->GetName()))
                names->AddTail(group->GetName());
            groups.push_back(group);
        }
    // `visited` keeps a group reached by two paths from being walked twice, while the name test
    // above keeps two groups of the same name from being listed twice.
    for (const CGroupe* group : groups)
        if (visited.insert(group).second)
            group->GetEntryArray().CollectSubGroupNames(names, visited);
}

CItemRepeat* CItemRepeatArray::FindEntry(const CString& name, WORD kind, int& count, CString& text, BOOL recurse,
                                         std::set<const CGroupe*>& visited) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CItemRepeat* entry = GetAt(i);
        // Counted before any test, so unresolved members count too. The caller sets the starting
        // value. With entries X, G and Z, and Y inside G, finding Z from 0 gives 4 with recursion
        // and 3 without.
        ++count;
        CMessageObject* member = entry->GetObject();
        if (!member)
            continue;
        BOOL match = FALSE;
        if (kind == 1 || kind == 5) {
            const auto* item = DYNAMIC_DOWNCAST(CDataItem, member);
            match = item && item->OwnerName() == name;
        } else {
            match = member->GetName() == name && member->GetTypeCode() == kind;
        }
        if (match) {
            text = entry->GetRepeatText();
            return entry;
        }
        // A group that matches has already been returned, so only its contents are searched here.
        // A group shared by several parents is searched, and its entries counted, just once.
        if (const auto* group = DYNAMIC_DOWNCAST(CGroupe, member); recurse && group && visited.insert(group).second)
            if (CItemRepeat* found = group->GetEntryArray().FindEntry(name, kind, count, text, recurse, visited))
                return found;
    }
    return nullptr;
}

BOOL CItemRepeatArray::Differs(const CItemRepeatArray& other) const
{
    if (GetCount() != other.GetCount())
        return TRUE;
    // Order matters: A, B differs from B, A even when texts and names are the same.
    for (int i = 0; i < GetCount(); ++i) {
        const CItemRepeat* mine = GetAt(i);
        const CItemRepeat* theirs = other.GetAt(i);
        if (mine->GetRepeatText() != theirs->GetRepeatText())
            return TRUE;
        const CMessageObject* a = mine->GetObject();
        const CMessageObject* b = theirs->GetObject();
        // Names are compared instead of codes, because the two lists may belong to different
        // models. An unresolved member counts as an empty name, so two unresolved members match if
        // their texts do.
        const CString nameA = a ? a->GetName() : CString();
        const CString nameB = b ? b->GetName() : CString();
        if (nameA.CompareNoCase(nameB) != 0)
            return TRUE;
    }
    return FALSE;
}

void CItemRepeatArray::ListEntries(CObList* list) const
{
    if (!list)
        return;
    // The list receives pointers to records that this array still owns; its user must not delete
    // them.
    for (int i = 0; i < GetCount(); ++i)
        list->AddTail(GetAt(i));
}

// --- Data group -----------------------------------------------------------------------------

CGroupe::CGroupe()
{
    PrepareModify();
    m_wTypeCode = kTypeCode;
    m_bIdentifier = FALSE;
    m_bMandatory = FALSE;
    m_bHistorisable = FALSE;
    m_wDatation = 0;
    m_wValuesKept = 0;
}

// Destruction frees the entry records but does not call the members. Telling them to let go of the
// group is the task of DeleteDependents, which has to run first.
CGroupe::~CGroupe() = default;

void CGroupe::Serialize(CArchive& ar)
{
    // The data-item part comes before the entries in the file, so this order is part of the
    // format.
    CDataItem::Serialize(ar);
    SerializeEntries(ar);
}

CString CGroupe::GetDisplayName(const CString& separator, BOOL withKind) const
{
    // Naming CMessageObject directly bypasses the CDataItem level of this virtual method.
    return CMessageObject::GetDisplayName(separator, withKind);
}

void CGroupe::CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link)
{
    if (results && link && !m_entries.CollectEntryLinks(this, results, link, 152))
        CDataItem::CollectLinkedObjects(results, link);
}

int CGroupe::EnumerateForEdition(int kind, int& position, CObject* query)
{
    // A query of another type gives null here. The objects are then counted but not collected, so
    // the return value is right either way.
    auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query);
    if (kind == CPropriete::kTypeCode || kind == CAttribut::kTypeCode || kind == CInformation::kTypeCode ||
        (kind == kTypeCode && position == 98)) {
        const WORD wanted = static_cast<WORD>(kind);
        int found = 0;
        for (int i = 0; i < m_entries.GetCount(); ++i)
            if (CMessageObject* member = m_entries.GetAt(i)->GetObject(); member && member->GetTypeCode() == wanted) {
                if (results)
                    results->AddToObList(member);
                ++found;
            }
        return found;
    }
    // Reached only when the position is not 98: the direction is reversed, and the groups that
    // contain this one are listed.
    if (kind == kTypeCode) {
        int found = 0;
        for (int pos = GetFirstGroupPos(); pos >= 0;)
            if (CMessageObject* group = GetNextGroup(pos)) {
                if (results)
                    results->AddToObList(group);
                ++found;
            }
        return found;
    }
    return CDataItem::EnumerateForEdition(kind, position, query);
}

BOOL CGroupe::ApplyConsolidation(BOOL testOnly)
{
    // Empties an equivalent group from both sides: the member lets go of the group, then the group
    // drops its entry.
    const auto empty = [](CGroupe* target) {
        while (target->m_entries.GetCount() > 0) {
            CItemRepeat* entry = target->m_entries.GetAt(0);
            if (auto* member = DYNAMIC_DOWNCAST(CDataItem, entry->GetObject())) {
                member->RemoveGroup(target);
                target->RemoveEntry(member);
            }
            // An entry whose member no longer resolves is dropped as well.
            if (target->m_entries.GetCount() > 0 && target->m_entries.GetAt(0) == entry) {
                // Without this removal, an entry with an unresolved member would stay at index 0
                // and the loop would never end.
                target->PrepareModify();
                target->m_entries.RemoveAt(0);
            }
        }
    };
    return ApplyEntriesConsolidation(testOnly, empty, &AddMember);
}

void CGroupe::AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text)
{
    if (linkKind == 152 && side == 1) {
        // Only the entry is made here; the item's own list of groups is not touched. Without a
        // document the text is read as in the current file version. The link counts as handled
        // even if the object is no data item or the insertion is refused.
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, object))
            InsertItem(position, item, CItemRepeat::RepeatTextFromLink(text, m_pDocument ? m_pDocument->GetFileVersion()
                                                                                        : CMessageDoc::kCurrentFileVersion));
        return;
    }
    CDataItem::AttachLinkedObject(linkKind, object, position, side, text);
}

// Uses an explicit stack instead of recursion and gives TRUE for the group itself. If A holds B
// and B holds C, A contains C, so InsertItem refuses to put A into C.
BOOL CGroupe::Contains(const CGroupe* group) const
{
    if (!group)
        return FALSE;
    std::set<const CGroupe*> visited{this};
    std::vector<const CGroupe*> pending{this};
    while (!pending.empty()) {
        const CGroupe* current = pending.back();
        pending.pop_back();
        if (current == group)
            return TRUE;
        // Groups are marked when they are pushed, so one that is reachable by several paths waits
        // in the stack only once.
        for (int i = 0; i < current->m_entries.GetCount(); ++i)
            if (const auto* member = DYNAMIC_DOWNCAST(CGroupe, current->m_entries.GetAt(i)->GetObject()))
                if (visited.insert(member).second)
                    pending.push_back(member);
    }
    return FALSE;
}

CItemRepeat* CGroupe::InsertItem(int position, CDataItem* item, const CString& repeatText)
{
    if (!item)
        return nullptr;
    // A group inside itself would make every walk over members endless.
    if (const auto* group = DYNAMIC_DOWNCAST(CGroupe, item); group && group->Contains(this))
        return nullptr;
    return m_entries.InsertThrough(this, position, item, repeatText, m_pDocument);
}

void CGroupe::GetEntries(CObArray& objects, CStringArray& texts) const
{
    // The two arrays stay parallel: an unresolved member is added as null, not skipped. Entries
    // are appended to whatever the arrays already hold.
    for (int i = 0; i < m_entries.GetCount(); ++i) {
        objects.Add(m_entries.GetAt(i)->GetObject());
        texts.Add(m_entries.GetAt(i)->GetRepeatText());
    }
}

void CGroupe::CollectSubGroupNames(CStringList* names) const
{
    std::set<const CGroupe*> visited{this};
    m_entries.CollectSubGroupNames(names, visited);
}

CItemRepeat* CGroupe::FindEntry(const CString& name, WORD kind, int& count, CString& text, BOOL recurse) const
{
    std::set<const CGroupe*> visited{this};
    return m_entries.FindEntry(name, kind, count, text, recurse, visited);
}

// `level` is the value given to this group itself. Called with 0, a group without member groups
// gives 0, and A holding B holding C gives 2.
int CGroupe::GetNestingDepth(int level) const
{
    std::set<const CGroupe*> visited{this};
    return NestingDepth(level, visited);
}

int CGroupe::NestingDepth(int level, std::set<const CGroupe*>& visited) const
{
    int deepest = level;
    for (int i = 0; i < m_entries.GetCount(); ++i)
        if (const auto* group = DYNAMIC_DOWNCAST(CGroupe, m_entries.GetAt(i)->GetObject());
            group && visited.insert(group).second) {
            deepest = std::max(deepest, group->NestingDepth(level + 1, visited));
            // The set holds only the current path, so a group shared by two parents is measured on
            // each path. If A lists C and then B, and B also lists C, the paths give 1 and 2.
            // Keeping C marked would skip the second path and return 1.
            visited.erase(group);
        }
    return deepest;
}

void CGroupe::CopyEntriesTo(CMessageDoc* viewModel, CGroupe* target) const
{
    std::set<const CGroupe*> visited{this};
    CopyEntriesInto(viewModel, target, visited);
}

void CGroupe::CopyEntriesInto(CMessageDoc* viewModel, CGroupe* target, std::set<const CGroupe*>& visited) const
{
    // Each source group is filled into its counterpart once, however many parents it has. The
    // later parents still receive the counterpart as an entry, since that happens before this
    // callback.
    CopyEntries(viewModel, target, &AddMember, [&](const CGroupe* group, CGroupe* counterpart) {
        if (visited.insert(group).second)
            group->CopyEntriesInto(viewModel, counterpart, visited);
    });
}

void CGroupe::AddMember(CGroupe* target, CDataItem* item, const CString& repeatText)
{
    // The item learns of the group only if the entry was accepted, so a duplicate or a cycle
    // leaves both sides unchanged.
    if (target->InsertItem(-1, item, repeatText))
        item->InsertGroup(-1, target);
}

// --- Entry holder ---------------------------------------------------------------------------

template <class Base, class Self>
WORD CEntryHolder<Base, Self>::DeleteDependents(WORD mode)
{
    // Done before the base part, while the members can still be reached through the entries.
    m_entries.ReleaseAll(this, Self::kMemberLeaves);
    return Base::DeleteDependents(mode);
}

template <class Base, class Self>
void CEntryHolder<Base, Self>::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Created before the base call so that the base copies into an object of the derived class.
    if (!*copy)
        *copy = new Self;
    Base::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(Self, *copy);
    // A copy without identity starts with no entries, which FindCounterpart relies on. With
    // identity the entries keep their codes and the same document.
    if (withIdentity && target)
        target->m_entries.CopyFrom(m_entries, this->m_pDocument);
}

template <class Base, class Self>
int CEntryHolder<Base, Self>::CompareLinksForConsolidation(CObList* list)
{
    // Stands in for an equivalent of another class, which thus differs as soon as this object has
    // an entry.
    static const CItemRepeatArray none;
    BOOL differs = FALSE;
    for (POSITION pos = this->GetEquivalents().GetHeadPosition(); pos && !differs;) {
        CObject* other = this->GetEquivalents().GetNext(pos);
        if (other && other != this) {
            const auto* same = DYNAMIC_DOWNCAST(Self, other);
            differs = m_entries.Differs(same ? same->m_entries : none);
        }
    }
    // Reported once, also when nothing differs; the loop stops at the first equivalent that does.
    return this->ReportLinkDifference(list, kEntriesLabelId, differs);
}

template <class Base, class Self>
void CEntryHolder<Base, Self>::SerializeEntries(CArchive& ar)
{
    // The entries are written whatever the version, but read only if the file has them. Reading
    // them from an older file would consume data that belongs to what follows.
    if (ar.IsStoring() || ar.GetFileVersion() >= kFirstVersionWithObjectIds)
        m_entries.Serialize(ar);
}

template <class Base, class Self>
void CEntryHolder<Base, Self>::CopyEntries(CMessageDoc* viewModel, Self* target,
                                           void (*add)(Self*, CDataItem*, const CString&),
                                           const std::function<void(const CGroupe*, CGroupe*)>& nested) const
{
    if (!target)
        return;
    for (int i = 0; i < m_entries.GetCount(); ++i) {
        const CItemRepeat* entry = m_entries.GetAt(i);
        CMessageObject* member = entry->GetObject();
        auto* counterpart = DYNAMIC_DOWNCAST(CDataItem, FindCounterpart(member, viewModel));
        // Skips members that do not resolve or have no counterpart; the remaining entries keep
        // their relative order.
        if (!counterpart)
            continue;
        // If the target already lists the counterpart, a group refuses the duplicate and keeps its
        // own repetition text. A namesake group found in the model is therefore completed, not
        // replaced.
        add(target, counterpart, entry->GetRepeatText());
        auto* group = DYNAMIC_DOWNCAST(CGroupe, member);
        auto* counterpartGroup = DYNAMIC_DOWNCAST(CGroupe, counterpart);
        // When both are the same object, the member already belongs to the target model and needs
        // no filling.
        if (group && counterpartGroup && group != counterpartGroup)
            nested(group, counterpartGroup);
    }
}

template <class Base, class Self>
BOOL CEntryHolder<Base, Self>::ApplyEntriesConsolidation(BOOL testOnly, const std::function<void(Self*)>& empty,
                                                         void (*add)(Self*, CDataItem*, const CString&))
{
    BOOL ok = TRUE;
    for (POSITION pos = this->GetEquivalents().GetHeadPosition(); pos;) {
        auto* target = DYNAMIC_DOWNCAST(Self, this->GetEquivalents().GetNext(pos));
        // The list of equivalents may include this object, and emptying it would destroy the
        // entries about to be copied.
        if (!target || target == this)
            continue;
        if (testOnly) {
            // A test changes nothing: it fails once there is an equivalent and this object has
            // entries. A real run returns TRUE.
            ok = ok && m_entries.GetCount() == 0;
            continue;
        }
        // The target is emptied first so that it ends with these entries in this order, without
        // leftovers of its own. Entries for which no counterpart can be found or created are left
        // out.
        empty(target);
        for (int i = 0; i < m_entries.GetCount(); ++i) {
            const CItemRepeat* entry = m_entries.GetAt(i);
            if (CDataItem* counterpart = FindOrCreateForConsolidation(entry->GetObject(), target->GetDocument()))
                add(target, counterpart, entry->GetRepeatText());
        }
    }
    return ok;
}

// The holder's larger methods are defined only in this source file, so each class built on it must
// be instantiated here, with its full definition included above. Another holder class without such
// a line would fail to link.
template class CEntryHolder<CDataItem, CGroupe>;
template class CEntryHolder<CMethodObject, CVueExterne>;
