#pragma once
// One section of a DBMS driver: a piece of SQL or generation template text
// that the generators fetch by list index and section id. Its label id names
// it (a base-library text); a driver option that the section depends on
// switches its enabled flag.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CBlocDriverSGBD : public CObject {
    DECLARE_SERIAL(CBlocDriverSGBD)
public:
    CBlocDriverSGBD() = default;
    CBlocDriverSGBD(WORD sectionId, WORD labelId) : m_wSectionId(sectionId), m_wLabelId(labelId) {}

    WORD GetSectionId() const { return m_wSectionId; }
    void SetSectionId(WORD id) { m_wSectionId = id; }
    WORD GetLabelId() const { return m_wLabelId; }
    void SetLabelId(WORD id) { m_wLabelId = id; }
    const CString& GetText() const { return m_strText; }
    void SetText(const CString& text) { m_strText = text; }
    BOOL IsEnabled() const { return m_bEnabled != 0; }
    void SetEnabled(BOOL enabled) { m_bEnabled = enabled ? 1 : 0; }

    // Section id, label id, enabled (three words), then the text; no version.
    void Serialize(CArchive& ar) override;

private:
    WORD m_wSectionId = 0;
    WORD m_wLabelId = 0;
    CString m_strText;
    DWORD m_bEnabled = 1;
};
