#pragma once
// A link record of model files older than version 100: the link kind, both
// ends by type code and name, the side of each end (-1 when that end is not
// told) and a text. The loader of such files reads the records into the
// document's legacy link list, replays them to the ends and deletes them.

#include "platform/core/Archive.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CTempLink : public CObject {
    DECLARE_SERIAL(CTempLink)
public:
    CTempLink() = default;

    int GetLinkKind() const { return m_nKind; }
    void SetLinkKind(int kind) { m_nKind = kind; }
    int GetFirstType() const { return m_nFirstType; }
    CString GetFirstName() const { return m_strFirstName; }
    void SetFirstEnd(int type, const CString& name)
    {
        m_nFirstType = type;
        m_strFirstName = name;
    }
    int GetSecondType() const { return m_nSecondType; }
    CString GetSecondName() const { return m_strSecondName; }
    void SetSecondEnd(int type, const CString& name)
    {
        m_nSecondType = type;
        m_strSecondName = name;
    }
    CString GetText() const { return m_strText; }
    void SetText(const CString& text) { m_strText = text; }
    int GetFirstSide() const { return m_nFirstSide; }
    int GetSecondSide() const { return m_nSecondSide; }
    void SetSides(int first, int second)
    {
        m_nFirstSide = first;
        m_nSecondSide = second;
    }

    // Every value as 16 bits. The 32-bit values come back sign-extended, so a
    // side of -1 ("not told") stays -1 for the replay.
    void Serialize(CArchive& ar) override;

private:
    int m_nKind = 0;
    int m_nFirstType = 0;
    CString m_strFirstName;
    int m_nSecondType = 0;
    CString m_strSecondName;
    CString m_strText;
    int m_nFirstSide = -1;
    int m_nSecondSide = -1;
};
