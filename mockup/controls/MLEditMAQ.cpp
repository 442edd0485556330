#include "mockup/controls/MLEditMAQ.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CMLEditMAQ, CMLEditOb, 0)

void CMLEditMAQ::ApplySourceText(CObject* dropped, CObject* described)
{
    (void)dropped, (void)described;
    m_strText = m_assoc.m_strSourceName;
}

void CMLEditMAQ::ClearSourceText() { m_strText.Empty(); }
