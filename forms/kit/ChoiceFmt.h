#pragma once
// The choices of a combo box or a radio group: texts, each with an unsigned value.

#include "forms/kit/HyperListFmt.h"

// One choice. Archived (no tag): the text, then the value (32 bits).
class CChoiceRecord : public CObject {
public:
    CChoiceRecord() = default;
    CChoiceRecord(const CString& text, DWORD value) : m_strText(text), m_dwValue(value) {}

    void Serialize(CArchive& ar) override;

    CString m_strText;
    DWORD m_dwValue = 0;
};

class CChoiceFmt : public CHyperListFmt {
    DECLARE_SERIAL(CChoiceFmt)
public:
    CChoiceFmt() = default;

    CObject* NewItem() const override;
    void CopyItem(CObject* destination, const CObject* source) const override;
    BOOL ItemEquals(const CObject* item, const CObject* other) const override;
    UINT GetMinArchivedItemSize() const override { return 5; }

    CChoiceRecord* GetRecord(int index) const { return static_cast<CChoiceRecord*>(GetItem(index)); }
};
