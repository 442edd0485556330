#pragma once
// The persisted state of one ActiveX control: the bytes the control writes
// of itself, kept opaque.

#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <vector>

class CExtOcx : public CObject {
    DECLARE_SERIAL(CExtOcx)
public:
    CExtOcx() = default;
    ~CExtOcx() override = default;
    CExtOcx(const CExtOcx&) = delete;
    CExtOcx& operator=(const CExtOcx&) = delete;

    // Tag (version 0), the byte count, the bytes. A stream without the tag
    // gives nothing and leaves the block as it was.
    void Serialize(CArchive& ar) override;

    // Takes a copy of the other's bytes.
    virtual void CopyFrom(const CExtOcx& other);
    // Same count and same bytes.
    virtual BOOL IsEqual(const CExtOcx& other) const;
    virtual BOOL IsDifferent(const CExtOcx& other) const { return !IsEqual(other); }

    DWORD GetCount() const { return static_cast<DWORD>(m_bytes.size()); }
    const BYTE* GetBytes() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    void SetBytes(const BYTE* bytes, DWORD count) { m_bytes.assign(bytes, bytes + count); }

private:
    std::vector<BYTE> m_bytes;
};
