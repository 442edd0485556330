#pragma once
// CTrigger: the trigger record of a table, a plain record that travels in the
// object lists of model objects. Nothing builds one from scratch; the trigger
// scripts of database generation come from the integrity rules and the DBMS
// driver, not from these records.

#include "platform/core/Collections.h"

class CTrigger : public CObject {
    DECLARE_SERIAL(CTrigger)
public:
    CTrigger() = default;

    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    CString GetSecondText() const { return m_strSecond; }
    WORD GetWord() const { return m_wWord; }
    CString GetThirdText() const { return m_strThird; }
    // Records named by their leading text (not owned).
    CObList& GetObjects() { return m_objects; }
    const CStringList& GetNames() const { return m_names; }

    // A version word (1), the name, the second text, the word, the third
    // text, then the names. The names are rebuilt from the object list when
    // it holds any; a record read from a file keeps the names it read.
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CString m_strSecond;
    WORD m_wWord = 0;
    CString m_strThird;
    CObList m_objects;
    CStringList m_names;
};
