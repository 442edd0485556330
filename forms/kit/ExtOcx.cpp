#include "forms/kit/ExtOcx.h"

IMPLEMENT_SERIAL(CExtOcx, CObject, 0)

void CExtOcx::CopyFrom(const CExtOcx& other)
{
    if (&other != this)
        m_bytes = other.m_bytes;
}

BOOL CExtOcx::IsEqual(const CExtOcx& other) const { return m_bytes == other.m_bytes; }
