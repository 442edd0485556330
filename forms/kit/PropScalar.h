#pragma once
// The descriptors of the ordinary property values of form objects:
// integers, longs, doubles, strings, colours, fonts, file paths and choices
// out of a fixed list. Each is bound to one member of its object (by
// reference, not owned), keeps the working value and the member's value at
// construction (copied only when the property id is not 0), and tells the
// box which editor to show.

#include "forms/kit/PropertyIds.h"
#include "forms/kit/HyperLogFont.h"
#include "forms/kit/PropOb.h"

class IListItems;

// The captions of the "..." buttons the descriptors set themselves.

class CPropInt : public CPropOb {
    DECLARE_DYNAMIC(CPropInt)
public:
    CPropInt(int& member, UINT propId, BOOL checkLimits, int minimum, int maximum);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    BOOL GetValueText(CString& out) const override;
    BOOL GetInt(int& out) const override;
    BOOL SetInt(int value) override;
    BOOL ParseValue(const CString& text, CString* refusal) override;

    int m_nValue = 0;
    int m_nInitial = 0;
    int* m_pMember;
    int m_nMin;
    int m_nMax;
};

class CPropLong : public CPropOb {
    DECLARE_DYNAMIC(CPropLong)
public:
    CPropLong(LONG& member, UINT propId, BOOL checkLimits, LONG minimum, LONG maximum);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    BOOL GetValueText(CString& out) const override;
    BOOL GetLong(LONG& out) const override;
    BOOL SetLong(LONG value) override;
    BOOL ParseValue(const CString& text, CString* refusal) override;

    LONG m_lValue = 0;
    LONG m_lInitial = 0;
    LONG* m_pMember;
    LONG m_lMin;
    LONG m_lMax;
};

class CPropDbl : public CPropOb {
    DECLARE_DYNAMIC(CPropDbl)
public:
    CPropDbl(double& member, UINT propId, BOOL checkLimits, double minimum, double maximum);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    BOOL GetValueText(CString& out) const override;
    BOOL GetDouble(double& out) const override;
    BOOL SetDouble(double value) override;
    BOOL ParseValue(const CString& text, CString* refusal) override;

    double m_dValue = 0.0;
    double m_dInitial = 0.0;
    double* m_pMember;
    double m_dMin;
    double m_dMax;
};

// A string; with limits checked, no longer than its maximum length (0: no
// limit).
class CPropStr : public CPropOb {
    DECLARE_DYNAMIC(CPropStr)
public:
    CPropStr(CString& member, UINT propId, BOOL checkLimits, int maxLength);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    BOOL GetValueText(CString& out) const override;
    BOOL GetAsText(CString& out) const override;
    BOOL SetString(const char* text) override;
    BOOL ParseValue(const CString& text, CString* refusal) override;

    CString m_strValue;
    CString m_strInitial;
    int m_nMaxLength;
    CString* m_pMember;
};

// A colour, -1 for automatic, picked from the box's colour list.
class CPropColor : public CPropOb {
    DECLARE_DYNAMIC(CPropColor)
public:
    CPropColor(COLORREF& member, UINT propId);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    // "Automatic" for -1, else "red.green.blue".
    BOOL GetValueText(CString& out) const override;
    BOOL GetLong(LONG& out) const override;
    BOOL SetLong(LONG value) override;

    COLORREF m_crValue = 0;
    COLORREF m_crInitial = 0;
    COLORREF* m_pMember;
};

// A colour chosen through the "Color..." button.
class CPropCustColor : public CPropColor {
    DECLARE_DYNAMIC(CPropCustColor)
public:
    CPropCustColor(COLORREF& member, UINT propId);
    BOOL IsCustomColor() const override { return TRUE; }
};

class CPropFont : public CPropOb {
    DECLARE_DYNAMIC(CPropFont)
public:
    CPropFont(CHyperLogFont& member, UINT propId);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    // The face name; "(None)" when the height is 0.
    BOOL GetValueText(CString& out) const override;
    // The member's text form.
    BOOL GetAsText(CString& out) const override;
    // Parses the text form into the member: FALSE when it does not parse
    // (the member is then zeroed, as a failed parse leaves it).
    BOOL SetString(const char* text) override;

    CHyperLogFont m_value;
    CHyperLogFont m_initial;
    CHyperLogFont* m_pMember;
};

// A file path chosen through the "&File..." button.
class CPropFile : public CPropOb {
    DECLARE_DYNAMIC(CPropFile)
public:
    // `filterId`: the string of the file dialog's filter, 0 for none.
    CPropFile(CString& member, UINT propId, UINT filterId);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    // The file-name part in lower case; "(None)" for an empty path.
    BOOL GetValueText(CString& out) const override;
    BOOL GetAsText(CString& out) const override;
    BOOL SetString(const char* text) override;
    // Any text is a path.
    BOOL ParseValue(const CString& text, CString* refusal) override;

    CString m_strValue;
    CString m_strInitial;
    CString* m_pMember;
    UINT m_nFilterId;
};

// The choices of a choice descriptor: (text, value) pairs in the order
// added, owned.
class CPropComboList : public CObArray {
public:
    struct Choice : public CObject {
        Choice(const CString& text, int data) : m_strText(text), m_nData(data) {}
        CString m_strText;
        int m_nData;
    };

    CPropComboList() = default;
    ~CPropComboList() override;
    CPropComboList(const CPropComboList&) = delete;
    CPropComboList& operator=(const CPropComboList&) = delete;

    // Appends the string `id` with `data`; nothing when the string is missing.
    virtual void AddId(UINT id, int data);
    virtual void Add(const CString& text, int data);
    using CObArray::Add;

    const Choice* GetChoice(int index) const { return static_cast<const Choice*>(GetAt(index)); }
    // The text of the first choice holding `data`; null when none does.
    const CString* FindText(int data) const;
};

// A value chosen out of a fixed list; the working value is the choice's data.
class CPropCombo : public CPropOb {
    DECLARE_DYNAMIC(CPropCombo)
public:
    CPropCombo(int& member, UINT propId);
    BOOL IsEqual(const CPropOb& other) const override;
    void CopyValue(const CPropOb& other) override;
    void Apply() override;
    void ApplyValueOf(const CPropOb& other) override;
    void Revert() override;
    BOOL Reload() override;
    // The text of the first choice holding the value; empty when none does.
    BOOL GetValueText(CString& out) const override;
    BOOL GetLong(LONG& out) const override;
    BOOL SetLong(LONG value) override;

    // Fills the combo box with the choices (their data as item data) and
    // selects the first item holding the working value, else item 0.
    virtual void FillChoices(IListItems* combo);
    virtual void AddChoiceId(UINT id, int data) { m_choices.AddId(id, data); }
    virtual void AddChoice(const CString& text, int data) { m_choices.Add(text, data); }

    int m_nValue = 0;
    int m_nInitial = 0;
    int* m_pMember;
    CPropComboList m_choices;
};
