#include "document/ResultatRequete.h"

#include "foundation/MessageObject.h"
#include "platform/core/Archive.h"
#include "platform/core/Time.h"

IMPLEMENT_SERIAL(CResultatRequete, CObject, 0)

namespace {

int CompareText(const CString& a, const CString& b)
{
    const int order = a.Compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int CompareTime(const CTime& a, const CTime& b) { return a < b ? -1 : b < a ? 1 : 0; }

} // namespace

CResultatRequete::CResultatRequete() = default;

CResultatRequete::~CResultatRequete() { RemoveAll(); }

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
}

void CResultatRequete::DeleteContents()
{
    for (POSITION pos = m_results.GetHeadPosition(); pos;)
        delete m_results.GetNext(pos);
    for (POSITION pos = m_companions.GetHeadPosition(); pos;)
        delete m_companions.GetNext(pos);
    RemoveAll();
}
