#pragma once
// One line of a consolidation characteristic list: a header (no object; its
// value is the one chosen to keep), a value entry (one equivalent's own
// value) or a component entry (code 0, the owner word naming the compared
// component list). Lists of them are plain object lists; their owner
// deletes the records.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CMessageObject;

class CCaractConsolidation : public CObject {
    DECLARE_DYNCREATE(CCaractConsolidation)
public:
    // A characteristic is labelled by the base-library text of this id plus its code.
    static constexpr UINT kDllFirstLabel = 40999;

    CCaractConsolidation() = default;
    // A header: empty value, no object, every other field 0.
    CCaractConsolidation(short code, short kind);
    // A value entry of `object`.
    CCaractConsolidation(short code, short kind, const CString& value, CMessageObject* object);

    short GetCode() const { return m_nCode; }
    short GetKind() const { return m_nKind; }
    // An associated file chosen anew is a picture or a plain file.
    void SetKind(short kind) { m_nKind = kind; }
    const CString& GetValue() const { return m_strValue; }
    void SetValue(const CString& value) { m_strValue = value; }
    CMessageObject* GetObject() const { return m_pObject; }
    LONG GetExpanded() const { return m_lExpanded; }
    void SetExpanded(LONG expanded) { m_lExpanded = expanded; }
    LONG GetDiffers() const { return m_lDiffers; }
    void SetDiffers(LONG differs) { m_lDiffers = differs; }
    // The component label: the base-library text id naming the compared list.
    DWORD GetOwnerWord() const { return m_dwOwner; }
    void SetOwnerWord(DWORD owner) { m_dwOwner = owner; }

private:
    short m_nCode = 0;
    short m_nKind = 0;
    CString m_strValue;
    CMessageObject* m_pObject = nullptr; // borrowed
    LONG m_lExpanded = 0;
    LONG m_lDiffers = 0;
    DWORD m_dwOwner = 0;
};

// Deletes every record of a characteristic list and empties it.
void DeleteConsolidationList(CObList& list);
