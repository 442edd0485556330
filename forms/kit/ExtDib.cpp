#include "forms/kit/ExtDib.h"

#include <cstring>

IMPLEMENT_SERIAL(CExtDib, CDib, 0)

CExtDib* CExtDib::CopyFrom(const CExtDib& other)
{
    if (&other == this)
        return this;
    m_nKind = other.m_nKind;
    m_strPath = other.m_strPath;
    m_crTransparent = other.m_crTransparent;
    if (other.m_nKind != kNone) {
        CDib::CopyFrom(other);
    } else {
        Free();
        SetLoadHook(other.GetLoadHook());
        SetCompressionHook(other.GetCompressionHook());
    }
    return this;
}

BOOL CExtDib::IsEqual(const CExtDib& other) const
{
    if (m_nKind != other.m_nKind || m_strPath != other.m_strPath || m_crTransparent != other.m_crTransparent)
        return FALSE;
    if (m_nKind == kNone)
        return TRUE;
    if (m_dwSize != other.m_dwSize || m_nBitCount != other.m_nBitCount)
        return FALSE;
    return m_dwSize == 0 || std::memcmp(m_pBlock, other.m_pBlock, m_dwSize) == 0;
}
