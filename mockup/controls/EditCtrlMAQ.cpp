#include "mockup/controls/EditCtrlMAQ.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CEditCtrlMAQ, CEditCtrlL0, 0)

void CEditCtrlMAQ::ApplySourceText(CObject* dropped, CObject* described)
{
    (void)dropped, (void)described;
    m_strText = m_assoc.m_strSourceName;
}

void CEditCtrlMAQ::ClearSourceText() { m_strText.Empty(); }
