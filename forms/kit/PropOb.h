#pragma once
// Property descriptors: what the properties box edits. A descriptor is made
// by an object's property factory (CHyperVBPSOb::CreateProperty), points at
// one member of that object, keeps a working value while the user edits it
// and the value the member had when the descriptor was made, and can write
// the working value back (Apply), put the first value back (Revert) or
// re-read the member (Reload). The getters and setters work on the member
// itself: the designer's format commands and the data links read and write
// one property through a descriptor made for the occasion.
//
// The lists below own their descriptors; a descriptor holds a raw pointer
// into its object, so the object outlives it.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/Variant.h"

class IDataExchange;
class CFormSite;

// The box that edits descriptors, as they ask it: the site of the first
// object it edits (null when none). The properties box implements it.
class IPropertyBox {
public:
    virtual CFormSite* GetFirstSite() const = 0;

protected:
    ~IPropertyBox() = default;
};

// The properties box's editor controls (dialog 27930).
constexpr int kPropEditorNone = 0;        // the value cannot be edited
constexpr int kPropEditorColourList = 27649;
constexpr int kPropEditorText = 27650;
constexpr int kPropEditorChoice = 27651;
constexpr int kPropEditorButton = 27652;  // "..." opens a dialog

// Value kinds: how the box moves a value between a descriptor and its
// editing members. Others go to the box's extension hook.
enum PropValueKind : int {
    kPropKindInt = 0,
    kPropKindLong = 1,
    kPropKindDouble = 2,
    kPropKindString = 3,
    kPropKindChoice = 4,
    kPropKindColour = 5,
    kPropKindFont = 6,
    kPropKindFile = 7,
    kPropKindPicture = 8,
    kPropKindLocals = 9,
    kPropKindChoiceList = 10,
    kPropKindScript = 11,
    kPropKindAnchors = 12,
    kPropKindLayers = 13,
    kPropKindOle = 15,
    kPropKindActiveX = 16,
};

// Pages of the properties box (their names are strings 27027-27030).
enum PropPage : int { kPropPageNormal = 0, kPropPageEvents = 1, kPropPageData = 2, kPropPageActiveX = 3 };

class CPropOb : public CObject {
    DECLARE_DYNAMIC(CPropOb)
public:
    // No button caption, editable, not applied on change, page 0, no box;
    // the subclass sets editor, kind and property id.
    explicit CPropOb(BOOL checkLimits);
    ~CPropOb() override = default;

    // --- the working value ---
    // TRUE when this working value equals the other's.
    virtual BOOL IsEqual(const CPropOb& other) const = 0;
    // Working value := the other's (nothing for kinds the copy skips).
    virtual void CopyValue(const CPropOb& other);
    // Member := working value.
    virtual void Apply() = 0;
    // Member := the other's working value.
    virtual void ApplyValueOf(const CPropOb& other) = 0;
    // Member := the value it had when the descriptor was made.
    virtual void Revert() = 0;
    // Working value := member when they differ, and TRUE; else FALSE.
    virtual BOOL Reload();
    // A further check of a typed text when the box takes it back: FALSE
    // after telling the user; with an exchange, that exchange fails
    // (IDataExchange::Fail throws, the box keeps the field open).
    virtual BOOL Validate(IDataExchange* dx, const CString& text);
    // After the working value changed: the descriptor or its object reacts.
    virtual void OnValueChanged();

    // --- what the box shows ---
    // The text of the string whose id is the property id; empty for 0, -1, -2.
    virtual CString GetLabel() const;
    // The value as the property list shows it; the base: empty, FALSE.
    virtual BOOL GetValueText(CString& out) const;
    // The text of the button caption, which the box puts on its "..." button.
    virtual CString GetButtonText() const;
    virtual int GetPage() const { return m_nPage; }
    virtual BOOL IsCustomColor() const { return FALSE; }

    // --- the member itself (base: zero or empty, FALSE) ---
    virtual BOOL GetAsText(CString& out) const;
    virtual BOOL GetDouble(double& out) const;
    virtual BOOL GetLong(LONG& out) const;
    virtual BOOL GetInt(int& out) const;
    virtual BOOL SetString(const char* text);
    virtual BOOL SetDouble(double value);
    virtual BOOL SetLong(LONG value);
    virtual BOOL SetInt(int value);
    // The ActiveX property's DISPID; -1 for the others.
    virtual DISPID GetDispId() const { return -1; }

    // Takes a text typed into the box's text box into the working value,
    // as the box's data exchange does: it must read as the kind's value and,
    // when the descriptor checks limits, lie within them (a string: no
    // longer than its maximum length, 0 for none). FALSE with the message
    // the user is shown, the working value unchanged. The base has no text
    // form: FALSE, no message.
    virtual BOOL ParseValue(const CString& text, CString* refusal);

    // Fields the box and the factories read and set.
    int m_nEditorCtrl = kPropEditorNone;
    int m_nValueKind = kPropKindInt;
    int m_nButtonCaption = -1;           // string id of the "..." caption
    UINT m_nPropId = 0;                  // string id of the name; 0: built for itself
    BOOL m_bEditable = TRUE;
    BOOL m_bApplyOnChange = FALSE;
    int m_nPage = kPropPageNormal;
    BOOL m_bCheckLimits;
    IPropertyBox* m_pBox = nullptr;      // not owned
};

// An object array that owns its elements: the destructor deletes them.
class CAutoObArray : public CObArray {
public:
    CAutoObArray() = default;
    ~CAutoObArray() override;
    // Deletes every element and empties the array.
    void DeleteAll();
};

// The descriptors of one object, in its factory's order.
class CPropObArray : public CAutoObArray {
public:
    CPropObArray() = default;
    CPropOb* GetProp(int index) const { return static_cast<CPropOb*>(GetAt(index)); }
    // Apply on every descriptor, in order.
    void ApplyAll();
    // For every index whose flag is non-zero: descriptor i takes the
    // other list's descriptor i (ApplyValueOf). Null flags: nothing.
    void ApplyChangedFrom(const CPropObArray& other, const int* flags);
    // Revert on every descriptor.
    void RevertAll();
};

// A multiple selection: one list per selected object, in selection order,
// all from one class so that index i is one property in every list. The
// first list is the one the box edits.
class CPropObArraySet : public CAutoObArray {
public:
    CPropObArraySet() = default;
    CPropObArray* GetList(int index) const { return static_cast<CPropObArray*>(GetAt(index)); }
    // The first list applies all; each other list applies, from the first,
    // the descriptors whose flag is set.
    void ApplyAll(const int* flags);
    // Every list reverts all.
    void RevertAll();
};
