#pragma once
// Pieces of generated code kept as records: the trigger code items of a DBMS
// driver (CCodeItem), and the records of a SQL source (CSqlItem, CSqlObject
// and their container CCodeSourceSQL), which are read and copied but never
// built by the program itself.

#include "foundation/VRCollections.h"

class CCodeItem : public CObject {
    DECLARE_SERIAL(CCodeItem)
public:
    CCodeItem() = default;

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& label) { m_strLabel = label; }
    const CString& GetCode() const { return m_strCode; }
    void SetCode(const CString& code) { m_strCode = code; }
    WORD GetScope() const { return m_wScope; }
    void SetScope(WORD scope) { m_wScope = scope; }
    WORD GetCondition() const { return m_wCondition; }
    void SetCondition(WORD condition) { m_wCondition = condition; }

    // The code is cut at its first "@f" marker, which belongs to neither
    // part: the text before it (empty without a marker), the text after it
    // (the whole code without a marker).
    CString GetFirstCodePart() const;
    CString GetSecondCodePart() const;

    // A layout word (written as 1, ignored when read), name, label, code,
    // scope, condition.
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CString m_strLabel;
    CString m_strCode;
    WORD m_wScope = 1;
    WORD m_wCondition = 0;
};

class CSqlItem : public CObject {
    DECLARE_SERIAL(CSqlItem)
public:
    CSqlItem() = default;
    // Creates the target when it is null.
    void CopyTo(CSqlItem*& target) const;
    void Serialize(CArchive& ar) override; // number (dword), text

    DWORD m_dwNumber = 0;
    CString m_strText;
};

class CSqlObject : public CObject {
    DECLARE_SERIAL(CSqlObject)
public:
    CSqlObject() = default;
    // Copies every field; the ids go in front of the target's ids. Creates
    // the target when it is null.
    void CopyTo(CSqlObject*& target) const;
    // number, third value, 16-bit value, first value, second value, the two
    // texts (the id list is not stored).
    void Serialize(CArchive& ar) override;

    VRLongDWordArray m_ids;
    DWORD m_dwNumber = 0; // given by the container
    WORD m_wValue = 0;
    DWORD m_dwFirst = 0;
    DWORD m_dwSecond = 0;
    DWORD m_dwThird = 0;
    CString m_strFirstText;
    CString m_strSecondText;
};

class CCodeSourceSQL : public CObject {
    DECLARE_SERIAL(CCodeSourceSQL)
public:
    CCodeSourceSQL();
    ~CCodeSourceSQL() override; // deletes the SQL objects
    CCodeSourceSQL(const CCodeSourceSQL&) = delete;
    CCodeSourceSQL& operator=(const CCodeSourceSQL&) = delete;

    // Numbers an unnumbered object (last number + 1), then files it under its
    // number; an object filed there before is replaced (and deleted, as the
    // container owns its objects).
    void AddSqlObject(CSqlObject* object);
    POSITION GetFirstPosition() const { return m_objects.GetStartPosition(); }
    CSqlObject* GetNextObject(POSITION& position) const;
    void RemoveAll();
    // Creates the target when it is null; copies of the objects are filed
    // through AddSqlObject, the ids appended.
    void CopyTo(CCodeSourceSQL*& target) const;
    // Last number (dword), the map, the id list.
    void Serialize(CArchive& ar) override;

    DWORD m_dwLastNumber = 0;
    VRLongDWordArray m_ids;

private:
    CMapIdToOb m_objects; // number -> CSqlObject, owned
};
