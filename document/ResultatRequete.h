#pragma once
// The ordered set of model objects that a query, a documentation edition
// block or a collection of linked objects works through. Objects keep their
// insertion order, or are sorted on one characteristic; a second list,
// parallel to the first, may carry a companion object per result. The set
// owns nothing unless its owner empties it with DeleteContents.

#include "platform/core/Collections.h"

#include <memory>

class CResultatRequete : public CObject {
    DECLARE_SERIAL(CResultatRequete)
public:
    CResultatRequete();
    ~CResultatRequete() override;

    // Sorted: before the first entry whose value is greater or equal (ascending)
    // or less or equal (descending); unsorted, or on a key without comparison, at the end.
    // The place is found in logarithmic time while the entries are in order on
    // one kind of value and the lists changed only through this call since
    // (an entry's value is read when it joins); otherwise by a walk.
    void InsertSorted(CObject* object, CObject* companion = nullptr);
    // InsertSorted for an object that may be missing: nothing for null.
    void InsertSortedIfAny(CObject* object)
    {
        if (object)
            InsertSorted(object);
    }
    BOOL Contains(CObject* object) const;
    // Into the results only, after `position`.
    POSITION InsertAfter(POSITION position, CObject* object);
    // Appends to the results only.
    void AddToObList(CObject* object);
    // Empties both lists; the objects stay.
    void RemoveAll();
    // Deletes every object of both lists, then empties them.
    void DeleteContents();

    CObList& GetResults() { return m_results; }
    CObList& GetCompanions() { return m_companions; }

    CObList m_results;    // not owned
    CObList m_companions; // not owned, same index as their result
    BOOL m_bSorted = FALSE;
    WORD m_wSortKey = 0;  // the characteristic sorted on
    BOOL m_bAscending = FALSE;

private:
    // <0, 0, >0 as the entry's value compares with the object's; nullopt-like
    // `comparable` false for a key without comparison.
    int Compare(CObject* entry, CObject* object, bool& comparable) const;
    // The insertion by a walk from the head.
    void InsertByWalk(CObject* object, CObject* companion);
    // The entries' values in list order, with their positions.
    struct SortIndex;
    BOOL IndexMatches() const;
    void RebuildIndex();
    std::unique_ptr<SortIndex> m_index;
};
