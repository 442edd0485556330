/*
 * Edits the data type, user type and value controls of a data item on behalf of several editors.
 * Choices are first gathered in a CDataTypeFields: a menu choice, the type dialog or a user type
 * fills it, and ShowTypeChange then compares the current type with the previous one to decide
 * which edits to refresh. The remaining functions write to the item itself, covering its names,
 * bounds, flags and coded values. Nothing is kept here between calls, so the previous type and
 * name in the fields must be saved before they are overwritten.
 */
#include "dialogs/dataitems/DataItemEditing.h"

#include "dialogs/dataitems/DialogControlesValeurs.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "document/ModelAccess.h"
#include "document/UserTypes.h"
#include "foundation/DataItem.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/DataTypes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr DWORD kFirstType = kDataTypeCharacter;
constexpr DWORD kLastKnownType = kDataTypeSound;
constexpr DWORD kOtherType = kDataTypeOther;
constexpr DWORD kInteger = kDataTypeInteger; // "NS": what a counter of another kind becomes
constexpr DWORD kFirstIntegerType = kDataTypeShortInteger, kLastIntegerType = kDataTypeDoubleReal;
constexpr int kTextNoUserType = 38091; // of the base library

// Reads leading decimal digits and stops at the first other character, so "12" gives 12 and text
// without digits gives 0.
WORD NumberOf(const CString& text) { return static_cast<WORD>(std::strtoul(text.GetString(), nullptr, 10)); }

} // namespace

void ChooseMenuType(CDataTypeFields& fields, UINT index)
{
    // The former type and name must be saved before the new type is written, since ShowTypeChange
    // tells a real change from a repeated choice by comparing the two. With the first type at 365,
    // index 2 gives 367.
    fields.m_dwPreviousDataType = fields.m_dwDataType;
    fields.m_strPreviousOtherTypeName = fields.m_strOtherTypeName;
    fields.m_dwDataType = kFirstType + index;
}

void ShowTypeChange(CDialog& dialog, CDataTypeFields& fields, int defaultLength, int defaultPrecision)
{
    // Zero or less shows as a blank edit, not as "0".
    const auto showNumber = [&](UINT id, int value) {
        CString text;
        if (value > 0)
            text.Format("%d", value);
        dialog.SetDlgItemText(static_cast<int>(id), text);
    };
    // A known type has no free name, so any name left from an earlier choice is dropped.
    if (fields.m_dwDataType != kOtherType) {
        fields.m_strOtherTypeName.Empty();
        // Choosing the same type again keeps what the user typed, and so does a type without a
        // default length. The numbers go into the edits and not into the fields.
        if (fields.m_dwDataType != fields.m_dwPreviousDataType && defaultLength >= 1) {
            showNumber(kDataItemLengthEdit, defaultLength);
            showNumber(kDataItemPrecisionEdit, defaultPrecision);
        }
    } else if (fields.m_dwPreviousDataType != kOtherType || fields.m_strOtherTypeName != fields.m_strPreviousOtherTypeName) {
        // The name is compared too, because going from one free type to another leaves the type
        // number equal. Here the stored numbers are cleared along with the edits.
        fields.m_wLength = 0;
        fields.m_wPrecision = 0;
        dialog.SetDlgItemText(kDataItemLengthEdit, CString());
        dialog.SetDlgItemText(kDataItemPrecisionEdit, CString());
    }
    // A disabled button cannot usefully take the focus, so it goes to the first of the two that is
    // enabled, and stays where it is when neither is.
    if (CWnd* create = dialog.GetDlgItem(kDataItemCreate); create && create->IsWindowEnabled())
        dialog.GotoDlgCtrl(create);
    else if (CWnd* modify = dialog.GetDlgItem(kDataItemModify); modify && modify->IsWindowEnabled())
        dialog.GotoDlgCtrl(modify);
}

BOOL AskMoreTypes(CWnd* parent, CDataTypeFields& fields, BOOL threeState, BOOL repetitionAllowed)
{
    CDialogTypeDonnee dialog(parent);
    dialog.m_nRepeated = fields.m_nRepeated;
    dialog.m_nValueCount = static_cast<int>(fields.m_dwOccurrences);
    dialog.m_bThreeState = threeState ? 1 : 0;
    dialog.m_strOtherTypeName = fields.m_strOtherTypeName;
    dialog.m_bRepetitionAllowed = repetitionAllowed ? 1 : 0;
    dialog.m_bCounter = fields.m_bCounter ? 1 : 0;
    dialog.m_nInitialValue = static_cast<int>(fields.m_lInitialValue);
    dialog.m_nIncrement = static_cast<int>(fields.m_lIncrement);
    dialog.m_bOtherType = fields.m_dwDataType == kOtherType;
    // Everything above only fills the dialog, so leaving here on cancel keeps the fields intact,
    // the previous type included.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fields.m_dwPreviousDataType = fields.m_dwDataType;
    fields.m_strPreviousOtherTypeName = fields.m_strOtherTypeName;
    fields.m_nRepeated = dialog.m_nRepeated;
    // A negative count is raised to 0 before the cast, as -1 would otherwise become 4294967295 in
    // an unsigned DWORD.
    fields.m_dwOccurrences = static_cast<DWORD>(std::max(0, dialog.m_nValueCount));
    fields.m_strOtherTypeName = dialog.m_strOtherTypeName;
    fields.m_bCounter = dialog.m_bCounter != 0;
    fields.m_lInitialValue = dialog.m_nInitialValue;
    fields.m_lIncrement = dialog.m_nIncrement;
    if (dialog.m_bOtherType)
        fields.m_dwDataType = kOtherType;
    // Runs last because the rule depends on the final type: a free type chosen just above must be
    // seen as such and left alone.
    if (fields.m_bCounter)
        ApplyCounterRule(fields.m_dwDataType, fields.m_wLength, fields.m_wPrecision);
    return TRUE;
}

BOOL ApplyCounterRule(DWORD& type, WORD& length, WORD& precision)
{
    if (type == kOtherType || type > kLastKnownType)
        return FALSE;
    // An integer type of length 10 with 2 decimals keeps its type and length and loses the
    // decimals. A character type of length 20 becomes kInteger with length 2.
    if (type < kFirstIntegerType || type > kLastIntegerType) {
        type = kInteger;
        length = 2;
    }
    precision = 0;
    return TRUE;
}

void TakeUserType(const CUserType& type, CDataTypeFields& fields)
{
    fields.m_wUserType = type.m_wCode;
    // A user type without a data type leaves the current type and free name in place. The counter
    // settings below are taken over in every case.
    if (type.m_wDataType != 0) {
        fields.m_dwDataType = type.m_wDataType;
        fields.m_strOtherTypeName = type.m_strOtherTypeName;
    }
    fields.m_bCounter = type.m_dwCounter != 0;
    fields.m_lInitialValue = type.m_lInitialValue;
    fields.m_lIncrement = type.m_lIncrement;
    // Not set differs from 0 here: 0 turns repetition off, while not set leaves the fields'
    // repetition and count as they are.
    if (type.m_wMultiValued != kUserTypeNotSet) {
        fields.m_nRepeated = type.m_wMultiValued ? 1 : 0;
        fields.m_dwOccurrences = type.m_wValueCount;
    }
    // The user type holds its length and decimals as text, and an empty text means the current
    // number stays.
    if (!type.m_strLength.IsEmpty())
        fields.m_wLength = NumberOf(type.m_strLength);
    if (!type.m_strDecimals.IsEmpty())
        fields.m_wPrecision = NumberOf(type.m_strDecimals);
}

void FillUserTypeCombo(CComboBox& combo, const CMessageDoc* document)
{
    combo.ResetContent();
    if (const CUserTypesMap* types = document ? modeldoc::GetUserTypes(document) : nullptr)
        for (POSITION pos = types->GetStartPosition(); pos;)
            if (const CUserType* type = types->GetNextType(pos)) {
                // AddString returns the position the entry really got, which in a sorted combo
                // need not be the end, so the code is attached through that index at once.
                const int entry = combo.AddString(type->m_strName);
                combo.SetItemData(entry, type->m_wCode);
            }
    // The entry for no type goes first whatever the sorting says.
    const int none = combo.InsertString(0, GetDLLText(kTextNoUserType));
    combo.SetItemData(none, 0);
}

BOOL SelectUserTypeEntry(CComboBox& combo, WORD code)
{
    // The search starts at 1 because entry 0 is the one for no type, with item data 0.
    if (code != 0)
        for (int entry = 1; entry < combo.GetCount(); ++entry)
            if (combo.GetItemData(entry) == code) {
                combo.SetCurSel(entry);
                return TRUE;
            }
    combo.SetCurSel(0);
    return FALSE;
}

const CUserType* ChosenUserType(const CComboBox& combo, const CMessageDoc* document)
{
    const int entry = combo.GetCurSel();
    const CUserTypesMap* types = document ? modeldoc::GetUserTypes(document) : nullptr;
    // The test covers both entry 0 and the -1 that GetCurSel returns when nothing is selected.
    const WORD code = entry > 0 ? static_cast<WORD>(combo.GetItemData(entry)) : 0;
    return code != 0 && types ? types->FindByCode(code) : nullptr;
}

void ApplyUserTypeDefinition(const CUserType& type, CDataItem& item, BOOL withCounter)
{
    // Bounds, default and format are written even when empty and so erase the item's own. The
    // flags further down are written only when the user type sets them.
    item.SetMinValue(type.m_strMinimum);
    item.SetMaxValue(type.m_strMaximum);
    item.SetDefaultValue(type.m_strDefault);
    item.SetFormat(type.m_strFormat);
    if (withCounter) {
        item.SetCounter(type.m_dwCounter != 0);
        item.SetCounterInitialValue(type.m_lInitialValue);
        item.SetCounterIncrement(type.m_lIncrement);
    }
    if (type.m_wStable != kUserTypeNotSet)
        item.SetStable(type.m_wStable);
    if (type.m_wComputed != kUserTypeNotSet)
        item.SetComputed(type.m_wComputed);
    if (type.m_wCaseSensitive != kUserTypeNotSet)
        item.SetCaseSensitive(type.m_wCaseSensitive);
    // An identifier is never stable.
    if (item.IsIdentifier())
        item.SetStable(FALSE);
    // Upper and lower case exclude each other.
    if (type.m_wUpperCase != kUserTypeNotSet) {
        item.SetUpperCase(type.m_wUpperCase);
        if (type.m_wUpperCase)
            item.SetLowerCase(FALSE);
    }
    // Coming second, lower case wins if a user type sets both: upper case is set above, then
    // cleared again here.
    if (type.m_wLowerCase != kUserTypeNotSet) {
        item.SetLowerCase(type.m_wLowerCase);
        if (type.m_wLowerCase)
            item.SetUpperCase(FALSE);
    }
    CopyCodedValues(type.m_codedValues, item);
}

BOOL AcceptTypeChange(const CMessageDoc* document, BOOL logicalOptions, const CDataItem& item, int length, int type)
{
    if (!CDialogControlesValeurs::CheckValueDomains(document, logicalOptions))
        return TRUE;
    // The user is asked only after a misfit, and the tests stop at the first one, so the question
    // comes once at most.
    BOOL fits = IsValueValidForType(item.GetMinValue(), length, type) &&
                IsValueValidForType(item.GetMaxValue(), length, type) &&
                IsValueValidForType(item.GetDefaultValue(), length, type);
    const CObList& coded = item.GetCodedValueList();
    for (POSITION pos = coded.GetHeadPosition(); pos && fits;)
        if (const auto* value = DYNAMIC_DOWNCAST(CValeurCodee, coded.GetNext(pos)))
            fits = IsValueValidForType(value->GetValue(), length, type);
    return fits || CDialogControlesValeurs::AskKeepValues();
}

BOOL WriteItemNames(CMessageDoc& document, CDataItem& item, const CString& qualifiedName, const CString& alias,
                    const CString& label)
{
    BOOL changed = FALSE;
    if (qualifiedName != item.GetName()) {
        // The old name is copied before SetName, because RenameObject needs it while the item
        // already carries the new one.
        const CString former = item.GetName();
        item.SetName(qualifiedName);
        modeldoc::RenameObject(&document, &item, former);
        changed = TRUE;
    }
    if (alias != item.GetAlias()) {
        item.SetAlias(alias);
        changed = TRUE;
    }
    if (label != item.GetLibelle()) {
        item.SetLibelle(label);
        changed = TRUE;
    }
    return changed;
}

void CopyCodedValues(const CObList& values, CDataItem& item)
{
    // The coded values have no setter: the item's undo record is taken first.
    item.PrepareModify();
    item.DeleteCodedValues();
    // The item receives newly allocated copies, so the source list keeps its own objects. The
    // item's values are deleted before this loop, hence `values` must not be the item's own list.
    for (POSITION pos = values.GetHeadPosition(); pos;)
        if (const auto* value = DYNAMIC_DOWNCAST(CValeurCodee, values.GetNext(pos)))
            item.AddCodedValue(new CValeurCodee(value->GetValue(), value->GetMeaning()));
}

void CopyValueControls(const CDataItem& source, CDataItem& target)
{
    // Source and target must be two different items, since CopyCodedValues empties the target
    // before it reads the source's list.
    target.SetFormat(source.GetFormat());
    target.SetMinValue(source.GetMinValue());
    target.SetMaxValue(source.GetMaxValue());
    target.SetDefaultValue(source.GetDefaultValue());
    target.SetComputed(source.IsComputed());
    target.SetStable(source.IsStable());
    target.SetCaseSensitive(source.IsCaseSensitive());
    target.SetUpperCase(source.IsUpperCase());
    target.SetLowerCase(source.IsLowerCase());
    CopyCodedValues(source.GetCodedValueList(), target);
}

CString FirstFreeName(const CString& base, const std::function<BOOL(const CString&)>& taken)
{
    // With Item1 and Item3 taken, the base "Item" gives Item2, so gaps are filled. The loop ends
    // only when `taken` returns FALSE.
    for (int number = 1;; ++number) {
        CString name;
        name.Format("%s%d", base.GetString(), number);
        if (!taken(name))
            return name;
    }
}
