#include "mockup/controls/CheckMAQ.h"

#include "foundation/MessageObject.h"

IMPLEMENT_SERIAL(CCheckMAQ, CCheckOb, 0)

void CCheckMAQ::ApplySourceText(CObject* dropped, CObject* described)
{
    (void)described;
    auto* object = DYNAMIC_DOWNCAST(CMessageObject, dropped);
    const CString alias = object ? object->GetAlias() : CString();
    m_strCaption = alias.IsEmpty() ? m_assoc.m_strSourceName : alias;
}

void CCheckMAQ::ClearSourceText() { m_strCaption = m_strObjectCode; }

int CCheckMAQ::GetFittedWidth(int length, int category) const
{
    (void)length, (void)category;
    return -1;
}
