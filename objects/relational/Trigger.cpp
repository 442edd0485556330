#include "objects/relational/Trigger.h"

#include "foundation/MessageObject.h"

IMPLEMENT_SERIAL(CTrigger, CObject, 0)

namespace {

constexpr WORD kRecordVersion = 1;

// The leading text of a listed record: a model object's name, a trigger's name.
CString LeadingText(CObject* object)
{
    if (auto* named = DYNAMIC_DOWNCAST(CMessageObject, object))
        return named->GetName();
    if (auto* trigger = DYNAMIC_DOWNCAST(CTrigger, object))
        return trigger->GetName();
    return CString();
}

} // namespace

void CTrigger::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kRecordVersion << m_strName << m_strSecond << m_wWord << m_strThird;
        // A record read from a file has names but no objects: rebuilding from
        // the empty list would lose them at the next save.
        if (!m_objects.IsEmpty()) {
            m_names.RemoveAll();
            for (POSITION pos = m_objects.GetHeadPosition(); pos;)
                m_names.AddTail(LeadingText(m_objects.GetNext(pos)));
        }
        m_names.Serialize(ar);
        return;
    }
    WORD version = 0;
    ar >> version >> m_strName >> m_strSecond >> m_wWord >> m_strThird;
    m_names.RemoveAll();
    m_names.Serialize(ar);
}
