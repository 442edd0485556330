#pragma once
// What the attribute tab and the property list do alike to the data type,
// the user type and the value controls of a data item: the two edit the same
// fields, one on a table's attributes, the other on properties and
// informations.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <functional>

class CComboBox;
class CDialog;
class CDataItem;
class CMessageDoc;
class CObList;
class CUserType;
class CWnd;

// The data type part of an edit state: what the type menu, "Plus..." and a
// user type choose. The property list holds it as its own; the attribute
// tab hands its fields over and takes them back.
struct CDataTypeFields {
    DWORD m_dwDataType = 365; // 0 mixed
    DWORD m_dwPreviousDataType = 365;
    CString m_strOtherTypeName;
    CString m_strPreviousOtherTypeName;
    WORD m_wLength = 0; // 0 shows an empty field
    WORD m_wPrecision = 0;
    DWORD m_dwOccurrences = 0;
    int m_nRepeated = 0; // 0, 1, 2 mixed
    BOOL m_bCounter = FALSE;
    LONG m_lInitialValue = 1;
    LONG m_lIncrement = 1;
    WORD m_wUserType = 0;
};

// The type of the menu's `index`-th entry (365 + index), the former one kept.
void ChooseMenuType(CDataTypeFields& fields, UINT index);

// The edits and buttons both editors name alike.
enum : UINT { kDataItemLengthEdit = 215, kDataItemPrecisionEdit = 216, kDataItemCreate = 405, kDataItemModify = 361 };

// After a menu choice or "Plus...": a known type changed to shows its default
// length and precision (when it has a length), the free type clears length and
// precision when it or its name changed; then the focus goes to "Créer", or
// else "Modifier". Only the edits change: create and modify read them back.
void ShowTypeChange(CDialog& dialog, CDataTypeFields& fields, int defaultLength, int defaultPrecision);

// "Plus...": the data type dialog run on the fields; FALSE when cancelled
// (nothing changed). A counter's type is forced as ApplyCounterRule says.
BOOL AskMoreTypes(CWnd* parent, CDataTypeFields& fields, BOOL threeState, BOOL repetitionAllowed);

// A counter is an integer: an integer type loses its decimals, another known
// type becomes "NS" of length 2 without decimals. FALSE (nothing changed) for
// the free type, which stays as it is.
BOOL ApplyCounterRule(DWORD& type, WORD& length, WORD& precision);

// The fields a user type sets: its code, type, counter, repetition, length
// and decimals where it gives them.
void TakeUserType(const CUserType& type, CDataTypeFields& fields);

// The user type list: "no type" first (item data 0), then the model's types
// with their codes as item data.
void FillUserTypeCombo(CComboBox& combo, const CMessageDoc* document);
// The entry of `code` selected; FALSE, and "no type" selected, when the code
// is 0 or not listed.
BOOL SelectUserTypeEntry(CComboBox& combo, WORD code);
// The user type of the selected entry; null for "no type" or none selected.
const CUserType* ChosenUserType(const CComboBox& combo, const CMessageDoc* document);

// A user type's definition written to the item: value controls, flags,
// coded values, and the counter when asked. The item's user type code is
// the caller's to set.
void ApplyUserTypeDefinition(const CUserType& type, CDataItem& item, BOOL withCounter);

// Before a type or length change: TRUE when the model checks no domains (by
// its logical or conceptual options), when the item's bounds, default and
// coded values fit the new type, or when the user keeps them anyway.
BOOL AcceptTypeChange(const CMessageDoc* document, BOOL logicalOptions, const CDataItem& item, int length, int type);

// The item renamed (the document told), its alias and label written; TRUE
// when any of them changed.
BOOL WriteItemNames(CMessageDoc& document, CDataItem& item, const CString& qualifiedName, const CString& alias,
                    const CString& label);

// The item's coded values replaced by copies of `values` (CValeurCodee).
void CopyCodedValues(const CObList& values, CDataItem& item);
// What "Copier" takes from the copied item besides the fields: format,
// bounds, default, flags and coded values.
void CopyValueControls(const CDataItem& source, CDataItem& target);

// `base` followed by the first number from 1 that `taken` refuses.
CString FirstFreeName(const CString& base, const std::function<BOOL(const CString&)>& taken);
