#pragma once
// Small records that model objects own and archive inside themselves: the
// state types of a data object with their states, the coded values of a
// data item's domain of values, and the values of extended attributes. None
// of them is a model object: they have no id.

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CDataObject;

// One state of a state type.
class CEtatItem : public CObject {
    DECLARE_SERIAL(CEtatItem)
public:
    CEtatItem() = default;
    CEtatItem(const CString& name, const CString& description) : m_strName(name), m_strDescription(description) {}

    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& description) { m_strDescription = description; }

    // The name, then the description.
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CString m_strDescription;
};

// A state type: a named, ordered list of states that the occurrences of an
// entity, relationship or table go through. It owns its states.
class CTypeEtat : public CObject {
    DECLARE_SERIAL(CTypeEtat)
public:
    CTypeEtat() = default;
    // Takes the listed states over (the list itself stays the caller's).
    CTypeEtat(const CString& name, const CString& description, const CObList& states);
    // Deletes every state.
    ~CTypeEtat() override;
    CTypeEtat(const CTypeEtat&) = delete;
    CTypeEtat& operator=(const CTypeEtat&) = delete;

    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    // The description is the state type's label.
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& description) { m_strDescription = description; }
    // The states (CEtatItem), in order.
    const CObList& GetStates() const { return m_states; }

    // FALSE for a state already listed; -1 or the count appends, another
    // position inserts before the state at that index.
    BOOL AddState(CEtatItem* state, int position = -1);
    // Takes the state out of the list without deleting it; FALSE when absent.
    BOOL RemoveState(CEtatItem* state);
    // Destroys every state.
    void DeleteStates();
    // Whether another state of the list has that name (ignoring case).
    BOOL HasOtherStateNamed(const CEtatItem* state, const CString& name) const;

    // Gives the data object's item of this state type's name one coded
    // value per state (value: the state's name, meaning: its description).
    void CreateItemWithStates(CDataObject* owner) const;
    // Before the state type takes `newName`: the state objects of every open
    // processing model that name this owner and this state type follow.
    void RenameInStateObjects(CDataObject* owner, const CString& newName) const;

    // The name, the description, then the states as an object list (count,
    // then each state with its class).
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CString m_strDescription;
    CObList m_states; // CEtatItem, owned
};

// A coded value of a domain of values: the value and its meaning.
class CValeurCodee : public CObject {
    DECLARE_SERIAL(CValeurCodee)
public:
    CValeurCodee() = default;
    CValeurCodee(const CString& value, const CString& meaning) : m_strValue(value), m_strMeaning(meaning) {}

    CString GetValue() const { return m_strValue; }
    void SetValue(const CString& value) { m_strValue = value; }
    CString GetMeaning() const { return m_strMeaning; }
    void SetMeaning(const CString& meaning) { m_strMeaning = meaning; }

    // The value, then the meaning.
    void Serialize(CArchive& ar) override;

private:
    CString m_strValue;
    CString m_strMeaning;
};

// The value of one extended attribute, kept by its owner in a map keyed
// "%05u%05u" (the attribute's group and code).
class CExtendedAttributeItem : public CObject {
    DECLARE_SERIAL(CExtendedAttributeItem)
public:
    CExtendedAttributeItem() = default;

    CString GetValue() const { return m_strValue; }
    void SetValue(const CString& value) { m_strValue = value; }
    // Two 16-bit codes held in 32-bit words.
    DWORD GetFirstCode() const { return m_dwFirstCode; }
    void SetFirstCode(DWORD code) { m_dwFirstCode = code; }
    DWORD GetSecondCode() const { return m_dwSecondCode; }
    void SetSecondCode(DWORD code) { m_dwSecondCode = code; }
    // Not archived; copied with the second code.
    DWORD GetTransientWord() const { return m_dwTransient; }
    void SetTransientWord(DWORD word) { m_dwTransient = word; }

    // The value, then each code as a 16-bit word (read back zero-extended).
    void Serialize(CArchive& ar) override;

private:
    CString m_strValue;
    DWORD m_dwFirstCode = 0;
    DWORD m_dwSecondCode = 0;
    DWORD m_dwTransient = 0;
};
