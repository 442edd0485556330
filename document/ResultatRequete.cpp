#include "document/ResultatRequete.h"

#include "foundation/MessageObject.h"
#include "platform/core/Archive.h"
#include "platform/core/Time.h"

#include <map>
#include <utility>

IMPLEMENT_SERIAL(CResultatRequete, CObject, 0)

namespace {

int CompareText(const CString& a, const CString& b)
{
    const int order = a.Compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int CompareTime(const CTime& a, const CTime& b) { return a < b ? -1 : b < a ? 1 : 0; }

BOOL IsTimeKey(WORD key) { return key == 11 || key == 12; }

BOOL IsSortKey(WORD key)
{
    switch (key) {
    case 1:
    case 6:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16: return TRUE;
    default: return FALSE;
    }
}

// What Compare reads of an object on a key (for the names, the short name
// when the entries are owned items).
struct SortValue {
    CString text;
    CTime time;
};

SortValue ValueOf(CMessageObject* object, WORD key, BOOL shortNames)
{
    SortValue value;
    switch (key) {
    case 1: value.text = shortNames ? object->GetShortName() : object->GetName(); break;
    case 6: value.text = object->GetAlias(); break;
    case 10: value.text = object->GetAuteur(); break;
    case 11: object->GetCreationTime(value.time); break;
    case 12: object->GetModificationTime(value.time); break;
    case 13: value.text = object->GetDomaine(); break;
    case 14: value.text = object->GetCaractLibre1(); break;
    case 15: value.text = object->GetCaractLibre2(); break;
    case 16: value.text = object->GetCaractLibre3(); break;
    default: break;
    }
    return value;
}

} // namespace

// The entries in list order, each with its value and its positions: the
// first entry that is not before a new object is the lower bound of its
// value, and a new object goes before entries equal to it as the map places
// an element given that bound as its hint.
struct CResultatRequete::SortIndex {
    struct Order {
        BOOL byTime;
        BOOL ascending;
        bool operator()(const SortValue& a, const SortValue& b) const
        {
            const SortValue& first = ascending ? a : b;
            const SortValue& second = ascending ? b : a;
            return byTime ? first.time < second.time : first.text.Compare(second.text) < 0;
        }
    };
    struct Slot {
        POSITION result;
        POSITION companion; // while `paired`
    };

    explicit SortIndex(Order order) : entries(order) {}

    std::multimap<SortValue, Slot, Order> entries;
    WORD key = 0;
    BOOL ascending = FALSE;
    BOOL shortNames = FALSE; // the names compared are the short names of owned items
    // In order, model objects all, and (on names) all owned items or none:
    // else the walk finds the place.
    BOOL usable = FALSE;
    BOOL paired = FALSE; // the lists are as long, each entry's companion recorded
    UINT resultsSeen = 0;
    UINT companionsSeen = 0;
};

CResultatRequete::CResultatRequete() = default;

CResultatRequete::~CResultatRequete() { RemoveAll(); }

BOOL CResultatRequete::IndexMatches() const
{
    return m_index && m_index->key == m_wSortKey && m_index->ascending == (m_bAscending != FALSE) &&
           m_index->resultsSeen == m_results.GetChangeCount() &&
           m_index->companionsSeen == m_companions.GetChangeCount();
}

void CResultatRequete::RebuildIndex()
{
    auto index = std::make_unique<SortIndex>(SortIndex::Order{IsTimeKey(m_wSortKey), m_bAscending != FALSE});
    index->key = m_wSortKey;
    index->ascending = m_bAscending != FALSE;
    index->usable = TRUE;
    index->paired = m_companions.GetCount() == m_results.GetCount();
    POSITION companion = index->paired ? m_companions.GetHeadPosition() : nullptr;
    const SortValue* previous = nullptr;
    for (POSITION pos = m_results.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const POSITION partner = companion;
        if (companion)
            m_companions.GetNext(companion);
        auto* entry = dynamic_cast<CMessageObject*>(m_results.GetNext(pos));
        const BOOL owned = entry && m_wSortKey == 1 && entry->IsOwnedItem();
        if (!entry || (previous && owned != index->shortNames)) {
            index->usable = FALSE;
            break;
        }
        index->shortNames = owned;
        SortValue value = ValueOf(entry, m_wSortKey, owned);
        if (previous && index->entries.key_comp()(value, *previous)) {
            index->usable = FALSE; // out of order: the walk decides
            break;
        }
        previous = &index->entries.emplace_hint(index->entries.end(), std::move(value), SortIndex::Slot{here, partner})
                        ->first;
    }
    if (!index->usable)
        index->entries.clear();
    index->resultsSeen = m_results.GetChangeCount();
    index->companionsSeen = m_companions.GetChangeCount();
    m_index = std::move(index);
}

int CResultatRequete::Compare(CObject* entryObject, CObject* newObject, bool& comparable) const
{
    comparable = true;
    auto* entry = dynamic_cast<CMessageObject*>(entryObject);
    auto* object = dynamic_cast<CMessageObject*>(newObject);
    if (!entry || !object) {
        comparable = false;
        return 0;
    }
    switch (m_wSortKey) {
    case 1:
        // Owned items (data items) compare by their own short names.
        if (entry->IsOwnedItem())
            return CompareText(entry->GetShortName(), object->GetShortName());
        return CompareText(entry->GetName(), object->GetName());
    case 6: return CompareText(entry->GetAlias(), object->GetAlias());
    case 10: return CompareText(entry->GetAuteur(), object->GetAuteur());
    case 11:
    case 12: {
        CTime a;
        CTime b;
        if (m_wSortKey == 11) {
            entry->GetCreationTime(a);
            object->GetCreationTime(b);
        } else {
            entry->GetModificationTime(a);
            object->GetModificationTime(b);
        }
        return CompareTime(a, b);
    }
    case 13: return CompareText(entry->GetDomaine(), object->GetDomaine());
    case 14: return CompareText(entry->GetCaractLibre1(), object->GetCaractLibre1());
    case 15: return CompareText(entry->GetCaractLibre2(), object->GetCaractLibre2());
    case 16: return CompareText(entry->GetCaractLibre3(), object->GetCaractLibre3());
    default: comparable = false; return 0;
    }
}

void CResultatRequete::InsertSorted(CObject* object, CObject* companion)
{
    auto* model = dynamic_cast<CMessageObject*>(object);
    // Unsorted, on a key without comparison, into no entries or for an object
    // that does not compare: at the end, as the walk would put it.
    if (!m_bSorted || !IsSortKey(m_wSortKey) || !model || m_results.IsEmpty()) {
        m_results.AddTail(object);
        if (companion)
            m_companions.AddTail(companion);
        return;
    }
    if (!IndexMatches())
        RebuildIndex();
    SortIndex& index = *m_index;
    if (!index.usable || (companion && !index.paired)) {
        InsertByWalk(object, companion);
        if (index.usable) {
            m_index.reset(); // its positions do not cover the new entry
        } else {
            // Out of order the entries stay so: no use rebuilding before
            // the lists change otherwise.
            index.resultsSeen = m_results.GetChangeCount();
            index.companionsSeen = m_companions.GetChangeCount();
        }
        return;
    }
    SortValue value = ValueOf(model, m_wSortKey, index.shortNames);
    const auto bound = index.entries.lower_bound(value);
    const BOOL atEnd = bound == index.entries.end();
    const POSITION placed = atEnd ? m_results.AddTail(object) : m_results.InsertBefore(bound->second.result, object);
    POSITION partner = nullptr;
    if (companion)
        partner = atEnd ? m_companions.AddTail(companion) : m_companions.InsertBefore(bound->second.companion, companion);
    else
        index.paired = FALSE; // the companions are one short from now on
    index.entries.emplace_hint(bound, std::move(value), SortIndex::Slot{placed, partner});
    // An object of the other kind of names makes the order one the walk decides.
    if (m_wSortKey == 1 && (model->IsOwnedItem() != FALSE) != (index.shortNames != FALSE)) {
        index.usable = FALSE;
        index.entries.clear();
    }
    index.resultsSeen = m_results.GetChangeCount();
    index.companionsSeen = m_companions.GetChangeCount();
}

void CResultatRequete::InsertByWalk(CObject* object, CObject* companion)
{
    if (m_bSorted) {
        int index = 0;
        for (POSITION pos = m_results.GetHeadPosition(); pos; ++index) {
            const POSITION here = pos;
            bool comparable = true;
            const int order = Compare(m_results.GetNext(pos), object, comparable);
            if (!comparable)
                break;
            if ((order < 0 && !m_bAscending) || (order > 0 && m_bAscending) || order == 0) {
                m_results.InsertBefore(here, object);
                // A companion list shorter than the results takes it at its end.
                if (companion) {
                    if (const POSITION at = m_companions.FindIndex(index))
                        m_companions.InsertBefore(at, companion);
                    else
                        m_companions.AddTail(companion);
                }
                return;
            }
        }
    }
    m_results.AddTail(object);
    if (companion)
        m_companions.AddTail(companion);
}

BOOL CResultatRequete::Contains(CObject* object) const { return m_results.Find(object) != nullptr; }

POSITION CResultatRequete::InsertAfter(POSITION position, CObject* object)
{
    return m_results.InsertAfter(position, object);
}

void CResultatRequete::AddToObList(CObject* object) { m_results.AddTail(object); }

void CResultatRequete::RemoveAll()
{
    m_results.RemoveAll();
    m_companions.RemoveAll();
    m_index.reset();
}

void CResultatRequete::DeleteContents()
{
    for (POSITION pos = m_results.GetHeadPosition(); pos;)
        delete m_results.GetNext(pos);
    for (POSITION pos = m_companions.GetHeadPosition(); pos;)
        delete m_companions.GetNext(pos);
    RemoveAll();
}
