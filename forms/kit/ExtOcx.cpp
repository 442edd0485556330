/*
 * Holds a control's state as a block of bytes that is copied, compared and archived whole, without
 * looking inside. Loading fills a separate vector and swaps it in at the end, so a read that
 * throws leaves the earlier bytes in place.
 */
#include "forms/kit/ExtOcx.h"

#include "forms/script/ObjectArchiveTag.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CExtOcx, CObject, 0)

void CExtOcx::CopyFrom(const CExtOcx& other)
{
    if (&other != this)
        m_bytes = other.m_bytes;
}

BOOL CExtOcx::IsEqual(const CExtOcx& other) const { return m_bytes == other.m_bytes; }

void CExtOcx::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        tag.Write();
        ar << GetCount();
        if (!m_bytes.empty())
            ar.Write(m_bytes.data(), GetCount());
        return;
    }
    if (!tag.Read())
        return;
    DWORD count = 0;
    ar >> count;
    // A count the file cannot hold is a damaged file, not an allocation.
    ar.CheckCount(count, 1);
    std::vector<BYTE> bytes(count);
    if (count != 0)
        ar.ReadExact(bytes.data(), count);
    m_bytes.swap(bytes);
}
