#pragma once
// User types: named, reusable data definitions (logical type, length,
// repetition, counter, value controls, coded values, generator attributes)
// that data items refer to by a 16-bit code. Every model owns a map of them;
// the installation may provide "VANDREL.UST", merged into a model whose map
// is empty.

#include "platform/core/Collections.h"

class CDataItem;
class CMessageDoc;

// The value of a three-state setting that leaves the data item's own alone.
enum : WORD { kUserTypeNotSet = 2 };

class CUserType : public CObject {
    DECLARE_SERIAL(CUserType)
public:
    CUserType() = default;
    ~CUserType() override; // deletes the coded values and extended attributes
    CUserType(const CUserType&) = delete;
    CUserType& operator=(const CUserType&) = delete;

    // Creates the target when it is null. The coded values and extended
    // attributes are copied as new objects; the modified flag and the
    // exchange handle are not copied.
    void CopyTo(CUserType*& target) const;

    // Generator 0: every extended attribute.
    void RemoveExtAttributes(WORD generator);
    // Empties `attributes`, then lists the generator's attributes (all for
    // 0) under their attribute numbers; the items stay this type's.
    void GetExtAttributes(WORD generator, CMapWordToOb& attributes) const;
    // The type owns the item from then on (one stored under the same numbers is deleted).
    void SetExtAttribute(WORD generator, WORD attribute, CObject* item);
    const CMapStringToOb& GetExtAttributeMap() const { return m_extAttributes; }

    // The name; the type text (left as given when the type has no data
    // type): the other type name for "Autre", else the short type name,
    // with "[n]" when multi-valued; the length, with ",decimals" when given.
    void Describe(CString& name, CString& typeText, CString& lengthText) const;

    // The data items of the document (type codes 4, 12, 6) that use this
    // type, in registry order; `mixed` is set when they are of several kinds.
    void CollectUsers(const CMessageDoc* document, CObList& users, BOOL& mixed) const;
    void ApplyToItems(const CObList& items) const;
    void ApplyToItem(CDataItem* item) const;

    // Record version 3 (2 into a document older than file version 132);
    // reading follows the version read: counters from 3, extended
    // attributes from 2.
    void Serialize(CArchive& ar) override;

    // The name under which the type is written into a database, left by the
    // last name normalisation; neither stored nor copied.
    CString GetGeneratedName() const { return m_strGeneratedName; }
    void SetGeneratedName(const CString& name) { m_strGeneratedName = name; }

    // Stored as given: nothing is noted for undo nor marked modified; a
    // caller that needs it notes the owning object itself.
    void SetName(const CString& name) { m_strName = name; }
    void SetLength(const CString& length) { m_strLength = length; }
    void SetDecimals(const CString& decimals) { m_strDecimals = decimals; }
    // The free type name of data type 388.
    void SetOtherTypeName(const CString& name) { m_strOtherTypeName = name; }
    void SetFormat(const CString& format) { m_strFormat = format; }
    void SetMinValue(const CString& value) { m_strMinimum = value; }
    void SetMaxValue(const CString& value) { m_strMaximum = value; }
    void SetDefaultValue(const CString& value) { m_strDefault = value; }

    WORD m_wCode = 0;
    CString m_strName;
    CString m_strLabel;
    CString m_strLength;   // decimal digits; empty = not given
    CString m_strDecimals; // decimal digits; empty = not given
    WORD m_wDataType = 0;  // 0 none, else 365 to 388
    CString m_strOtherTypeName;
    WORD m_wMultiValued = kUserTypeNotSet;
    WORD m_wValueCount = 0;
    DWORD m_dwCounter = 0;
    LONG m_lInitialValue = 1;
    LONG m_lIncrement = 1;
    CString m_strFormat;
    CString m_strMinimum;
    CString m_strDefault;
    CString m_strMaximum;
    WORD m_wCaseSensitive = kUserTypeNotSet;
    WORD m_wUpperCase = kUserTypeNotSet;
    WORD m_wLowerCase = kUserTypeNotSet;
    WORD m_wStable = kUserTypeNotSet;
    WORD m_wComputed = kUserTypeNotSet;
    CObList m_codedValues{10}; // CValeurCodee, owned
    DWORD m_bModified = 0;     // set by the editor; neither stored nor copied
    DWORD m_dwExchangeHandle = 0; // while a generator runs; neither stored nor copied

    // Deletes the coded values and empties the list.
    void DeleteCodedValues();

private:
    CString m_strGeneratedName;
    CMapStringToOb m_extAttributes; // "%05u%05u" -> CExtendedAttributeItem, owned
};

class CUserTypesMap : public CMapWordToOb {
    DECLARE_SERIAL(CUserTypesMap)
public:
    CUserTypesMap() = default;
    ~CUserTypesMap() override; // deletes the types
    CUserTypesMap(const CUserTypesMap&) = delete;
    CUserTypesMap& operator=(const CUserTypesMap&) = delete;

    static constexpr const char* kFileName = "VANDREL.UST";

    // Deletes every type; the last code given goes back to 0.
    void DeleteAll();
    // Names compare without regard to (ASCII) case; the first in iteration order.
    CUserType* FindByName(const CString& name) const;
    CUserType* FindByCode(WORD code) const;
    // The type of the same name when there is one (the given type is then
    // not added, and stays the caller's); else the type is stored under its
    // code, deleting a different type stored there, and returned.
    CUserType* AddType(CUserType* type);
    // Takes the type out without deleting it.
    BOOL RemoveType(CUserType* type);
    // The target's types are deleted; it receives copies of these with
    // their codes, and this map's last code.
    void CopyTo(CUserTypesMap& target) const;
    // Copies the source's types in with new codes. Where a name is taken
    // already the user is asked, type by type, whether to replace it: the
    // replacement keeps the replaced type's code so that the data items that
    // use it stay valid; a type not replaced is kept and the copy dropped.
    // 0 when the source is empty or the user cancelled (nothing merged).
    BOOL MergeFrom(const CUserTypesMap& source);
    // Reads "VANDREL.UST": 1 when the file was opened. A damaged file keeps
    // the types read before the damage.
    BOOL Load();

    WORD GetLastCode() const { return m_wLastCode; }
    void SetLastCode(WORD code) { m_wLastCode = code; }
    // The types in iteration order.
    CUserType* GetNextType(POSITION& pos) const;

    // The number of types, the last code, then per type its code and the type.
    void Serialize(CArchive& ar) override;

private:
    WORD m_wLastCode = 0;
};
