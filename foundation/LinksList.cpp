#include "foundation/LinksList.h"

#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"

#include <set>

IMPLEMENT_DYNAMIC(CMessageLink, CMessageObject)
IMPLEMENT_SERIAL(CServantsList, CObject, 0)
IMPLEMENT_SERIAL(CListeDataItems, CServantsList, 0)
IMPLEMENT_SERIAL(CListeInformations, CListeDataItems, 0)
IMPLEMENT_SERIAL(CListeProprietes, CListeDataItems, 0)
IMPLEMENT_SERIAL(CLinksList, CObject, 0)

namespace {

// Both families keep their ids the same way; these are the one copy of it.

CMessageObject* Resolve(const CMessageDoc* document, LONG id)
{
    return document && id != 0 ? document->FindById(id) : nullptr;
}

int FirstPosition(const CDWordArray& ids) { return ids.GetSize() > 0 ? 0 : -1; }

CMessageObject* NextObject(const CMessageDoc* document, const CDWordArray& ids, int& position)
{
    if (position < 0 || position >= ids.GetSize())
        return nullptr;
    CMessageObject* object = Resolve(document, static_cast<LONG>(ids[position]));
    ++position;
    if (position >= ids.GetSize())
        position = -1;
    return object;
}

int InsertIdAt(CDWordArray& ids, int position, LONG id)
{
    if (FindInDWordArray(ids, static_cast<DWORD>(id)) >= 0)
        return -1;
    const int count = ids.GetSize();
    if (position == -1 || position == count) {
        ids.Add(static_cast<DWORD>(id));
        return count;
    }
    if (position < 0 || position > count)
        return -1;
    ids.InsertAt(position, static_cast<DWORD>(id));
    return position;
}

int RemoveIdFrom(CDWordArray& ids, LONG id)
{
    const int index = FindInDWordArray(ids, static_cast<DWORD>(id));
    if (index >= 0)
        ids.RemoveAt(index);
    return index;
}

} // namespace

// --- CMessageLink -------------------------------------------------------------------------

CMessageObject* CMessageLink::GetFirstEnd() const { return Resolve(m_pDocument, m_lFirstEnd); }
CMessageObject* CMessageLink::GetSecondEnd() const { return Resolve(m_pDocument, m_lSecondEnd); }

void CMessageLink::SetFirstEnd(CMessageObject* end)
{
    const LONG id = end ? end->GetId() : 0;
    if (id == m_lFirstEnd)
        return;
    PrepareModify();
    if (CMessageObject* former = GetFirstEnd())
        former->RemoveReference(this, 1);
    m_lFirstEnd = id;
}

void CMessageLink::SetSecondEnd(CMessageObject* end)
{
    const LONG id = end ? end->GetId() : 0;
    if (id == m_lSecondEnd)
        return;
    PrepareModify();
    if (CMessageObject* former = GetSecondEnd())
        former->RemoveReference(this, 2);
    m_lSecondEnd = id;
}

void CMessageLink::SetLabel(const CString& label)
{
    PrepareModify();
    m_strLabel = label;
}

WORD CMessageLink::DeleteDependents(WORD mode)
{
    const WORD result = CMessageObject::DeleteDependents(mode);
    SetFirstEnd(nullptr);
    SetSecondEnd(nullptr);
    return result;
}

// --- CServantsList ------------------------------------------------------------------------

int CServantsList::GetFirstPosition() const { return FirstPosition(m_ids); }

CMessageObject* CServantsList::GetNextObject(int& position) const { return NextObject(m_pDocument, m_ids, position); }

CMessageObject* CServantsList::GetObjectAt(int index) const
{
    int position = index;
    return GetNextObject(position);
}

int CServantsList::FindId(LONG id) const { return FindInDWordArray(m_ids, static_cast<DWORD>(id)); }
int CServantsList::InsertId(int position, LONG id) { return InsertIdAt(m_ids, position, id); }
int CServantsList::RemoveId(LONG id) { return RemoveIdFrom(m_ids, id); }

void CServantsList::RemoveAt(int index)
{
    if (index >= 0 && index < m_ids.GetSize())
        m_ids.RemoveAt(index);
}

void CServantsList::RemoveAll() { m_ids.RemoveAll(); }
void CServantsList::CopyTo(CServantsList& other) const { other.m_ids.Copy(m_ids); }
int CServantsList::InsertItem(int position, CMessageObject* item) { return InsertId(position, item->GetId()); }
int CServantsList::RemoveItem(CMessageObject* item) { return RemoveId(item->GetId()); }

void CServantsList::ExportItems(CImpexpTarget* receiver, CWnd* progress, CMessageObject* owner, WORD linkKind)
{
    int n = 0;
    for (int position = GetFirstPosition(); position >= 0;) {
        CMessageObject* object = GetNextObject(position);
        if (!object)
            continue;
        object->ExportObject(receiver, progress);
        // PENDING: receiver->AddLink(linkKind, owner, object, -1, n, -1, "") (CImpexpTarget, import, export and generator bridge).
        (void)owner;
        (void)linkKind;
        ++n;
    }
}

void CServantsList::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        m_pDocument = DYNAMIC_DOWNCAST(CMessageDoc, ar.m_pDocument);
    m_ids.Serialize(ar);
}

WORD CListeDataItems::SumItemLengths() const
{
    WORD sum = 0;
    for (int position = GetFirstPosition(); position >= 0;) {
        auto* item = DYNAMIC_DOWNCAST(CDataItem, GetNextObject(position));
        if (item && item->GetItemClass() == 0)
            sum = static_cast<WORD>(sum + item->ComputeLength());
    }
    return sum;
}

int CListeProprietes::CountNonIdentifiers() const
{
    int count = 0;
    for (int position = GetFirstPosition(); position >= 0;) {
        const auto* item = DYNAMIC_DOWNCAST(CDataItem, GetNextObject(position));
        if (item && !item->IsIdentifier())
            ++count;
    }
    return count;
}

// --- CLinksList ---------------------------------------------------------------------------

int CLinksList::GetFirstPosition() const { return FirstPosition(m_ids); }

CMessageObject* CLinksList::GetNextObject(int& position) const { return NextObject(m_pDocument, m_ids, position); }

CMessageLink* CLinksList::GetNextLink(int& position) const
{
    return DYNAMIC_DOWNCAST(CMessageLink, GetNextObject(position));
}

CMessageObject* CLinksList::GetObjectAt(int index) const
{
    int position = index;
    return GetNextObject(position);
}

int CLinksList::FindId(LONG id) const { return FindInDWordArray(m_ids, static_cast<DWORD>(id)); }
int CLinksList::InsertId(int position, LONG id) { return InsertIdAt(m_ids, position, id); }
int CLinksList::RemoveId(LONG id) { return RemoveIdFrom(m_ids, id); }
void CLinksList::RemoveAll() { m_ids.RemoveAll(); }
void CLinksList::CopyTo(CLinksList& other) const { other.m_ids.Copy(m_ids); }

void CLinksList::DeleteAll()
{
    while (m_ids.GetSize() > 0) {
        const LONG id = static_cast<LONG>(m_ids[0]);
        if (CMessageObject* link = Resolve(m_pDocument, id))
            m_pDocument->DeleteObject(link, 1);
        // The deletion takes the id out through the ends; an id it left (or
        // one that did not resolve) is dropped here, so the loop always ends.
        if (m_ids.GetSize() > 0 && static_cast<LONG>(m_ids[0]) == id)
            m_ids.RemoveAt(0);
    }
}

void CLinksList::DeleteEndsOfType(WORD typeCode)
{
    // Each end is tried once: an end whose deletion did not take effect is not
    // chosen again, so the walk ends whatever the document did.
    std::set<LONG> tried;
    for (BOOL found = TRUE; found;) {
        found = FALSE;
        for (int position = GetFirstPosition(); position >= 0;) {
            CMessageLink* link = GetNextLink(position);
            if (!link)
                continue;
            CMessageObject* end = link->GetSecondEnd();
            if (!end || end->GetTypeCode() != typeCode || tried.count(end->GetId()))
                end = link->GetFirstEnd();
            if (!end || end->GetTypeCode() != typeCode || tried.count(end->GetId()))
                continue;
            tried.insert(end->GetId());
            if (CMessageDoc* document = link->GetDocument())
                document->DeleteObject(end, 99);
            found = TRUE;
            break; // the deletion changed the list: start again
        }
    }
}

int CLinksList::FindLinkBetween(CMessageObject* a, CMessageObject* b, CMessageLink** link) const
{
    if (link)
        *link = nullptr;
    for (int position = GetFirstPosition(); position >= 0;) {
        CMessageLink* candidate = GetNextLink(position);
        if (candidate && candidate->GetFirstEnd() == a && candidate->GetSecondEnd() == b) {
            if (link)
                *link = candidate;
            return 1;
        }
    }
    return 0;
}

int CLinksList::HasLinkOfType(CMessageObject* object, int direction, WORD typeCode) const
{
    for (int position = GetFirstPosition(); position >= 0;) {
        const CMessageLink* link = GetNextLink(position);
        if (!link)
            continue;
        const CMessageObject* self = direction == 1 ? link->GetFirstEnd() : link->GetSecondEnd();
        const CMessageObject* other = direction == 1 ? link->GetSecondEnd() : link->GetFirstEnd();
        if (self == object && other && other->GetTypeCode() == typeCode)
            return 1;
    }
    return 0;
}

CMessageObject* CLinksList::GetFirstMarkedSecondEnd() const
{
    for (int position = GetFirstPosition(); position >= 0;) {
        const CMessageLink* link = GetNextLink(position);
        if (link && link->GetSecondFlag())
            return link->GetSecondEnd();
    }
    return nullptr;
}

void CLinksList::SetWalkMarks(int value)
{
    for (int position = GetFirstPosition(); position >= 0;)
        if (CMessageLink* link = GetNextLink(position))
            link->SetWalkMark(value);
}

void CLinksList::InvalidateLinks(CMessageView* view, CMessageObject* object)
{
    // PENDING: nothing while the view's document has its redraw flag at 0;
    // otherwise CMessageView::RefreshObjectFigures(link) for each link that has
    // the object at an end, or every link when the object is null (diagram view).
    (void)view;
    (void)object;
}

void CLinksList::ExportLinks(CImpexpTarget* receiver, CWnd* progress)
{
    for (int position = GetFirstPosition(); position >= 0;)
        if (CMessageObject* link = GetNextObject(position))
            link->ExportObject(receiver, progress);
}

void CLinksList::Serialize(CArchive& ar) { m_ids.Serialize(ar); }
