/*
 * Keeps pieces of generated code as archived records and copies them. A code item is one text that
 * is cut in two at a marker when its parts are asked for. SQL objects live in a container that
 * files them by number, owns them and deletes them when they are replaced or cleared. Loading and
 * copying the container rest on the same number map and on the last number given.
 */
#include "foundation/CodeItem.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_SERIAL(CCodeItem, CObject, 0)
IMPLEMENT_SERIAL(CSqlItem, CObject, 0)
IMPLEMENT_SERIAL(CSqlObject, CObject, 0)
IMPLEMENT_SERIAL(CCodeSourceSQL, CObject, 0)

namespace {

// The marker between the two parts of a code item is a text of the string
// table, so that generated code and editor agree on it.
CString CodePartMarker()
{
    CString marker = AfxLoadString(57);
    // The fixed marker stands in when the string table yields no text, since a search for an empty
    // marker could not cut the code.
    return marker.IsEmpty() ? CString("@f") : marker;
}

} // namespace

CString CCodeItem::GetFirstCodePart() const
{
    const int at = m_strCode.Find(CodePartMarker());
    return at < 0 ? CString() : m_strCode.Left(at);
}

CString CCodeItem::GetSecondCodePart() const
{
    const CString marker = CodePartMarker();
    const int at = m_strCode.Find(marker);
    // Only the first marker cuts: with "@f" as the marker, "x@fy@fz" gives "x" as the first part
    // and "y@fz" as the second.
    return at < 0 ? m_strCode : m_strCode.Mid(at + marker.GetLength());
}

void CCodeItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(1) << m_strName << m_strLabel << m_strCode << m_wScope << m_wCondition;
    } else {
        WORD layout = 0;
        ar >> layout >> m_strName >> m_strLabel >> m_strCode >> m_wScope >> m_wCondition;
    }
}

void CSqlItem::CopyTo(CSqlItem*& target) const
{
    if (target == nullptr)
        target = new CSqlItem;
    target->m_dwNumber = m_dwNumber;
    target->m_strText = m_strText;
}

void CSqlItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dwNumber << m_strText;
    else
        ar >> m_dwNumber >> m_strText;
}

void CSqlObject::CopyTo(CSqlObject*& target) const
{
    if (target == nullptr)
        target = new CSqlObject;
    // The other fields are overwritten, but ids add up: copying twice into the same target leaves
    // the ids there twice.
    target->m_ids.InsertAt(0, &m_ids);
    target->m_dwNumber = m_dwNumber;
    target->m_wValue = m_wValue;
    target->m_dwFirst = m_dwFirst;
    target->m_dwSecond = m_dwSecond;
    target->m_dwThird = m_dwThird;
    target->m_strFirstText = m_strFirstText;
    target->m_strSecondText = m_strSecondText;
}

void CSqlObject::Serialize(CArchive& ar)
{
    // One order in both directions (the 16-bit value before the first value).
    if (ar.IsStoring())
        ar << m_dwNumber << m_dwThird << m_wValue << m_dwFirst << m_dwSecond << m_strFirstText << m_strSecondText;
    else
        ar >> m_dwNumber >> m_dwThird >> m_wValue >> m_dwFirst >> m_dwSecond >> m_strFirstText >> m_strSecondText;
}

CCodeSourceSQL::CCodeSourceSQL()
{
    m_objects.InitHashTable(17);
    m_objects.SetElementClass(RUNTIME_CLASS(CSqlObject));
}

CCodeSourceSQL::~CCodeSourceSQL()
{
    RemoveAll();
}

void CCodeSourceSQL::AddSqlObject(CSqlObject* object)
{
    if (object == nullptr)
        return;
    if (object->m_dwNumber == 0)
        object->m_dwNumber = ++m_dwLastNumber;
    const LONG key = static_cast<LONG>(object->m_dwNumber);
    CObject* previous = nullptr;
    // Filing the same object again under its number must not delete it, hence the comparison with
    // the one found.
    if (m_objects.Lookup(key, previous) && previous != object)
        delete previous;
    m_objects.SetAt(key, object);
}

CSqlObject* CCodeSourceSQL::GetNextObject(POSITION& position) const
{
    LONG key = 0;
    CObject* object = nullptr;
    m_objects.GetNextAssoc(position, key, object);
    return static_cast<CSqlObject*>(object);
}

void CCodeSourceSQL::RemoveAll()
{
    POSITION pos = m_objects.GetStartPosition();
    // GetNextObject moves the position on before the object is deleted. The map holds stale
    // pointers until RemoveAll empties it just below, so nothing may look an object up in between.
    while (pos != nullptr)
        delete GetNextObject(pos);
    m_objects.RemoveAll();
    m_ids.RemoveAll();
}

void CCodeSourceSQL::CopyTo(CCodeSourceSQL*& target) const
{
    if (target == nullptr)
        target = new CCodeSourceSQL;
    // The copies bring their numbers with them, so AddSqlObject does not count them; the counter
    // has to be copied for later objects to be numbered as in the source.
    target->m_dwLastNumber = m_dwLastNumber;
    POSITION pos = GetFirstPosition();
    while (pos != nullptr) {
        CSqlObject* copy = nullptr;
        GetNextObject(pos)->CopyTo(copy);
        target->AddSqlObject(copy);
    }
    target->m_ids.Append(m_ids);
}

void CCodeSourceSQL::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwLastNumber;
    } else {
        // Loading replaces the content: the objects held so far are deleted before the map is read
        // over them.
        RemoveAll();
        ar >> m_dwLastNumber;
    }
    m_objects.Serialize(ar);
    m_ids.Serialize(ar);
}
