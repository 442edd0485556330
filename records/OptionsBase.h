#pragma once
// Storage option records of a DBMS driver: an option's name and its values,
// kept as one definition text "///.default///:other///:other".

#include "platform/core/Object.h"
#include "platform/core/String.h"

class COptionsBase : public CObject {
    DECLARE_SERIAL(COptionsBase)
public:
    COptionsBase() = default;
    COptionsBase(const CString& name, const CString& definition) : m_strName(name), m_strDefinition(definition) {}

    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetDefinition() const { return m_strDefinition; }
    void SetDefinition(const CString& definition) { m_strDefinition = definition; }
    // The definition without its first four characters, cut before the next "///".
    CString GetFirstValue() const;

    void Serialize(CArchive& ar) override; // name, definition

private:
    CString m_strName;
    CString m_strDefinition;
};

// The option record of driver files of versions 14 to 29 (name and a single
// value); turned into a COptionsBase as soon as it is read.
class COptionStorage : public CObject {
    DECLARE_SERIAL(COptionStorage)
public:
    COptionStorage() = default;
    void Serialize(CArchive& ar) override; // name, value

    CString m_strName;
    CString m_strValue;
};
