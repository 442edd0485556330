#pragma once
// Data groups: named, ordered collections of data items and other groups,
// each member carried with a repetition text ("min,max"). The entry record
// CItemRepeat, the entry array and the entry holder are shared with
// external views.
// Containment of groups is kept free of cycles: a group never becomes a
// member of itself or of one of its members, at any depth, and the walks
// over member groups still carry a visited set for files written elsewhere.

#include "foundation/DataItem.h"

#include <functional>
#include <set>

class CMessageDoc;
class CGroupe;
class CLienMetaModele;
class CResultatRequete;

// One entry of a group or external view: the member's id and how often it
// occurs. The member is resolved through the document at each use.
class CItemRepeat : public CObject {
    DECLARE_SERIAL(CItemRepeat)
public:
    CItemRepeat() = default;
    CItemRepeat(LONG objectCode, const CString& repeatText, CMessageDoc* document)
        : m_lObjectCode(objectCode), m_strRepeat(repeatText), m_pDocument(document)
    {
    }

    // The object code as a DWORD, then the repetition text; the document
    // comes from the archive when loading.
    void Serialize(CArchive& ar) override;

    LONG GetObjectCode() const { return m_lObjectCode; }
    CString GetRepeatText() const { return m_strRepeat; }
    void SetRepeatText(const CString& text) { m_strRepeat = text; }
    CMessageDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }

    // Null for code 0 or a code that no longer resolves.
    CMessageObject* GetObject() const;
    // Before the first comma; "0" without one.
    CString GetMinRepeat() const;
    // After the first comma; "1" without one.
    CString GetMaxRepeat() const;
    BOOL IsMinOne() const { return GetMinRepeat() == "1"; }
    BOOL IsMaxOne() const { return GetMaxRepeat() == "1"; }
    // "NAME (min,max)".
    CString GetDisplayText() const;

    // The repetition text of an entry restored from a link of an old file:
    // from version 50 the link text's next "|" field itself; before, a
    // number (-1 "n", 1 empty, other numbers their decimal form).
    static CString RepeatTextFromLink(const CString& linkText, WORD fileVersion);

private:
    LONG m_lObjectCode = 0;
    CString m_strRepeat;
    CMessageDoc* m_pDocument = nullptr; // not archived
};

// The ordered entries of a group or an external view (CItemRepeat, owned).
class CItemRepeatArray {
public:
    CItemRepeatArray() = default;
    ~CItemRepeatArray() { DeleteAll(); }
    CItemRepeatArray(const CItemRepeatArray&) = delete;
    CItemRepeatArray& operator=(const CItemRepeatArray&) = delete;

    int GetCount() const { return static_cast<int>(m_entries.GetSize()); }
    CItemRepeat* GetAt(int index) const;
    // Start 0, or -1 when empty; -1 after the last.
    int GetStartPosition() const { return GetCount() > 0 ? 0 : -1; }
    CItemRepeat* GetNext(int& position) const;
    // Null and -1 when the object is no member.
    CItemRepeat* Find(const CMessageObject* object, int* index) const;
    // Null when the object is already a member or the position is neither -1
    // nor within 0..count.
    CItemRepeat* Insert(int position, const CMessageObject* object, const CString& text, CMessageDoc* document);
    // FALSE when the object is no member.
    BOOL Remove(const CMessageObject* object);
    void RemoveAt(int index);
    void DeleteAll();
    // New records with the same codes and texts, resolved in `document`.
    void CopyFrom(const CItemRepeatArray& source, CMessageDoc* document);

    // An object array: count, then each entry with its class.
    void Serialize(CArchive& ar);

    // Once each, depth first through member groups.
    void CollectSubGroupNames(CStringList* names, std::set<const CGroupe*>& visited) const;
    // See CGroupe::FindEntry.
    CItemRepeat* FindEntry(const CString& name, WORD kind, int& count, CString& text, BOOL recurse,
                           std::set<const CGroupe*>& visited) const;
    // The consolidation comparison: counts, then pairwise repetition texts
    // (exact) and member names (ignoring case).
    BOOL Differs(const CItemRepeatArray& other) const;
    // Appends every entry record.
    void ListEntries(CObList* list) const;
    // Empties the list through `owner`'s modification hook, each member data
    // item first letting go of `owner` through `leave`.
    void ReleaseAll(CMessageObject* owner, int (CDataItem::*leave)(CMessageObject*));
    // The members of type `kind`, sorted into `results`.
    void CollectOfKind(CResultatRequete* results, WORD kind) const;
    // The links a group and a view answer alike: `entriesRole` the members of
    // the wanted type, 181 the mock-up files registered for `owner`. FALSE for
    // another role.
    BOOL CollectEntryLinks(const CMessageObject* owner, CResultatRequete* results, const CLienMetaModele* link,
                           WORD entriesRole) const;
    // Through `owner`'s modification hook: the object in at `position`
    // (refused, null, for no object, a member or a bad position), or out.
    CItemRepeat* InsertThrough(CMessageObject* owner, int position, const CMessageObject* object,
                               const CString& text, CMessageDoc* document);
    void RemoveThrough(CMessageObject* owner, const CMessageObject* object);

private:
    CObArray m_entries;
};

// What data groups and external views share over their own bases: the
// ordered entries, their accessors and the overrides that treat them alike.
// `Self` is the group or view class; its kMemberLeaves is how a member data
// item lets go of it. Files know only the two classes: this one registers
// no class of its own.
template <class Base, class Self>
class CEntryHolder : public Base {
public:
    // The members let go of the owner, then the base part.
    WORD DeleteDependents(WORD mode) override;
    // A new object of the class when `*copy` is null; the entries go with
    // the identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    BOOL IsContainer() const override { return TRUE; }
    // One record whose "differs" value compares the entries with each
    // equivalent's (one of another class has none).
    int CompareLinksForConsolidation(CObList* list) override;
    void ListConsolidationEntries(CObList* list) override { m_entries.ListEntries(list); }

    // --- Entries -------------------------------------------------------------------------
    void RemoveEntry(CMessageObject* object) { m_entries.RemoveThrough(this, object); }
    CItemRepeat* GetNextEntry(int& position) const { return m_entries.GetNext(position); }
    int GetFirstEntryPos() const { return m_entries.GetStartPosition(); }
    CItemRepeat* GetEntryAt(int index) const { return m_entries.GetAt(index); }
    int GetEntryCount() const { return m_entries.GetCount(); }
    CItemRepeat* FindEntryOf(const CMessageObject* object, int& index) const { return m_entries.Find(object, &index); }
    CItemRepeatArray& GetEntryArray() { return m_entries; }
    const CItemRepeatArray& GetEntryArray() const { return m_entries; }

protected:
    CEntryHolder() = default;
    // The entries, from version 100 (older files restore them from their
    // links).
    void SerializeEntries(CArchive& ar);
    // Into `target` (of the view's model) the counterpart in that model of
    // each entry (same type and name; a missing group is copied there
    // without identity), through `add`; then for each member group `nested`
    // with its counterpart group.
    void CopyEntries(CMessageDoc* viewModel, Self* target, void (*add)(Self*, CDataItem*, const CString&),
                     const std::function<void(const CGroupe* group, CGroupe* counterpart)>& nested) const;
    // Consolidation: each equivalent `target` (of the class) is emptied by
    // `empty`, then takes through `add` the counterpart of each entry (same
    // type and name, else the information found or created for it). A test
    // only asks that there are no entries when there is an equivalent.
    BOOL ApplyEntriesConsolidation(BOOL testOnly, const std::function<void(Self*)>& empty,
                                   void (*add)(Self*, CDataItem*, const CString&));

    CItemRepeatArray m_entries;
};

class CGroupe : public CEntryHolder<CDataItem, CGroupe> {
    DECLARE_SERIAL(CGroupe)
public:
    static constexpr WORD kTypeCode = 35;
    static constexpr int (CDataItem::*kMemberLeaves)(CMessageObject*) = &CDataItem::RemoveGroup;

    CGroupe();
    ~CGroupe() override;

    // After the data-item part: the entries.
    void Serialize(CArchive& ar) override;

    // Group names are never inverted.
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    UINT GetKindLabelId() const override { return 2017; }
    // 152 the members of the wanted type; other links as a data item.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // 4, 6, 12 members of that type; 35/98 member groups; 35 otherwise the
    // groups containing this one.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    BOOL ApplyConsolidation(BOOL testOnly) override;

    // Links of files before version 100: 152 with side 1 makes the object an
    // entry; the rest as a data item.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // --- Entries -------------------------------------------------------------------------
    // Refused (null) for an item already listed, a bad position, or a group
    // that is this one or contains it at any depth. The caller also calls
    // CDataItem::InsertGroup on the item.
    CItemRepeat* InsertItem(int position, CDataItem* item, const CString& repeatText);
    void GetEntries(CObArray& objects, CStringArray& texts) const;
    void CollectSubGroupNames(CStringList* names) const;
    // Entries counted in walk order; kinds 1 and 5 match the member's owner
    // name, other kinds its name and type code. Null when nothing matches.
    CItemRepeat* FindEntry(const CString& name, WORD kind, int& count, CString& text, BOOL recurse) const;
    int GetNestingDepth(int level) const;
    // Whether `group` is this group or reachable through its member groups.
    BOOL Contains(const CGroupe* group) const;
    // Into `target` (of the view's model), recursively for member groups.
    void CopyEntriesTo(CMessageDoc* viewModel, CGroupe* target) const;
    // The item joins the group, which it lists then among its groups.
    static void AddMember(CGroupe* target, CDataItem* item, const CString& repeatText);

private:
    int NestingDepth(int level, std::set<const CGroupe*>& visited) const;
    void CopyEntriesInto(CMessageDoc* viewModel, CGroupe* target, std::set<const CGroupe*>& visited) const;
};

extern template class CEntryHolder<CDataItem, CGroupe>;
