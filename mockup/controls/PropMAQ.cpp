/*
 * Implements descriptors that keep a working value and an initial value beside a link to the
 * object's own member. For the text values, and for the text half of the bound choice, Apply
 * writes the working value to the member, Revert writes the initial one, and Reload takes the
 * member's value back. The members are held by address, so they must outlive the descriptor.
 */
#include "mockup/controls/PropMAQ.h"

#include "forms/kit/DesignerDraw.h"
#include "platform/ui/ComboBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_DYNAMIC(CPropTextValue, CPropStr)
IMPLEMENT_DYNAMIC(CPropAnnot, CPropTextValue)
IMPLEMENT_DYNAMIC(CPropFreeText, CPropTextValue)
IMPLEMENT_DYNAMIC(CPropTexteRegleValid, CPropTextValue)
IMPLEMENT_DYNAMIC(CPropComboMAQ, CPropCombo)
IMPLEMENT_DYNAMIC(CPropLinkedFile, CPropFile)
IMPLEMENT_DYNAMIC(CPropDialogText, CPropStr)
IMPLEMENT_DYNAMIC(CPropColListMaq, CPropDialogText)
IMPLEMENT_DYNAMIC(CPropTabCtrl, CPropDialogText)
IMPLEMENT_DYNAMIC(CPropGoto, CPropFile)

// --- Text values ---------------------------------------------------------------------------

CPropTextValue::CPropTextValue(CValeurTexte& member, UINT propId, int valueKind)
    : CPropStr(member.m_strText, propId, FALSE, 0)
    , m_value(member)
    , m_initial(member)
    , m_pValue(&member)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = valueKind;
    m_nButtonCaption = kIdsPropMaqAnnotationButton;
}

BOOL CPropTextValue::IsEqual(const CPropOb& other) const
{
    // The const_cast only serves the macro; nothing is modified through it. A descriptor of
    // another class gives null and so compares unequal.
    const auto* same = DYNAMIC_DOWNCAST(CPropTextValue, const_cast<CPropOb*>(&other));
    return same && m_value.IsEqual(same->m_value);
}

void CPropTextValue::CopyValue(const CPropOb& other)
{
    if (const auto* same = DYNAMIC_DOWNCAST(CPropTextValue, const_cast<CPropOb*>(&other)))
        m_value = same->m_value;
}

void CPropTextValue::Apply() { *m_pValue = m_value; }

void CPropTextValue::ApplyValueOf(const CPropOb& other)
{
    // The other's edited value goes straight to the member; this descriptor's m_value stays as it
    // was until Reload.
    if (const auto* same = DYNAMIC_DOWNCAST(CPropTextValue, const_cast<CPropOb*>(&other)))
        *m_pValue = same->m_value;
}

// Restores the text value copied at construction, however often Apply has run. m_value still holds
// the edit afterwards.
void CPropTextValue::Revert() { *m_pValue = m_initial; }

BOOL CPropTextValue::Reload()
{
    // An edit not yet applied is dropped here: with member "A" and m_value "B", the call sets
    // m_value to "A" and returns TRUE.
    if (m_value.IsEqual(*m_pValue))
        return FALSE;
    m_value = *m_pValue;
    return TRUE;
}

BOOL CPropTextValue::GetValueText(CString& out) const
{
    // Reads the working value, while GetAsText reads the member; the two can differ until Apply or
    // Reload.
    out = m_value.GetText();
    return TRUE;
}

BOOL CPropTextValue::GetAsText(CString& out) const
{
    out = m_pValue->GetText();
    return TRUE;
}

BOOL CPropTextValue::SetString(const char* text)
{
    // Null counts as an empty text. Only the member changes, so Reload must come before a later
    // Apply, which would otherwise write the older m_value over it.
    m_pValue->SetText(CString::FromAnsi(text ? text : ""));
    return TRUE;
}

BOOL CPropTextValue::ParseValue(const CString& text, CString* refusal)
{
    (void)refusal;
    // Only the working value changes; the object sees the text at Apply.
    m_value.SetText(text);
    return TRUE;
}

// --- Choice bound to an integer and a text -------------------------------------------------

CPropComboMAQ::CPropComboMAQ(int& member, CString& text, UINT propId)
    : CPropCombo(member, propId)
    , m_strText(text)
    , m_strInitialText(text)
    , m_pText(&text)
{
    m_nEditorCtrl = kPropEditorChoice;
    m_nValueKind = kPropKindBoundChoice;
    m_nValue = member;
    m_nInitial = member;
}

// The integer half is the base's; the text rides along.
BOOL CPropComboMAQ::IsEqual(const CPropOb& other) const
{
    const auto* same = DYNAMIC_DOWNCAST(CPropComboMAQ, const_cast<CPropOb*>(&other));
    return same && CPropCombo::IsEqual(*same) && m_strText == same->m_strText;
}

void CPropComboMAQ::CopyValue(const CPropOb& other)
{
    if (const auto* same = DYNAMIC_DOWNCAST(CPropComboMAQ, const_cast<CPropOb*>(&other))) {
        CPropCombo::CopyValue(*same);
        m_strText = same->m_strText;
    }
}

void CPropComboMAQ::Apply()
{
    // Both halves must be written together, or the object would pair one choice's integer with
    // another's text.
    CPropCombo::Apply();
    *m_pText = m_strText;
}

void CPropComboMAQ::ApplyValueOf(const CPropOb& other)
{
    if (const auto* same = DYNAMIC_DOWNCAST(CPropComboMAQ, const_cast<CPropOb*>(&other))) {
        CPropCombo::ApplyValueOf(*same);
        *m_pText = same->m_strText;
    }
}

void CPropComboMAQ::Revert()
{
    CPropCombo::Revert();
    *m_pText = m_strInitialText;
}

BOOL CPropComboMAQ::Reload()
{
    // The base reload runs before the text test, so the integer is refreshed even when the text
    // has not changed.
    const BOOL valueChanged = CPropCombo::Reload();
    if (m_strText == *m_pText)
        return valueChanged;
    m_strText = *m_pText;
    return TRUE;
}

BOOL CPropComboMAQ::GetAsText(CString& out) const
{
    out = *m_pText;
    return TRUE;
}

BOOL CPropComboMAQ::SetString(const char* text)
{
    (void)text;
    return FALSE;
}

// Only the bound text changes; the bound integer and m_strText keep their values.
BOOL CPropComboMAQ::SetText(const CString& text)
{
    *m_pText = text;
    return TRUE;
}

int CPropComboMAQ::SelectCurrent()
{
    if (m_choices.GetSize() == 0)
        return -1;
    // When several choices hold the same integer, the first one wins, whatever m_strText says.
    for (int i = 0; i < m_choices.GetSize(); ++i)
        if (m_choices.GetChoice(i)->m_nData == m_nValue)
            return i;
    m_nValue = 0;
    m_strText = m_choices.GetChoice(0)->m_strText;
    return 0;
}

void CPropComboMAQ::FillChoices(IListItems* combo)
{
    if (!combo)
        return;
    // The index selected below counts positions in m_choices, so the list must show the choices in
    // that same order.
    CPropCombo::FillChoices(combo);
    // The selection is the choice's own index, and a value no choice holds
    // becomes the first choice.
    const int select = SelectCurrent();
    if (select >= 0)
        combo->SetCurSel(select);
}

BOOL CPropComboMAQ::HasChoiceText(const CString& text) const
{
    for (int i = 0; i < m_choices.GetSize(); ++i)
        if (m_choices.GetChoice(i)->m_strText == text)
            return TRUE;
    return FALSE;
}

// --- Linked file ---------------------------------------------------------------------------

CPropLinkedFile::CPropLinkedFile(CString& member, UINT propId)
    : CPropFile(member, propId, 0)
{
    m_nValueKind = kPropKindLinkedFile;
    m_strValue = member;
    m_strInitial = member;
}

// --- String-layout descriptors -------------------------------------------------------------

CPropDialogText::CPropDialogText(CString& member, UINT propId, int valueKind)
    : CPropStr(member, propId, FALSE, 0)
{
    m_strValue = member;
    m_strInitial = member;
    m_nEditorCtrl = kPropEditorButton;
    // The protected constructor leaves the kind to the derived classes, which differ in nothing
    // else.
    m_nValueKind = valueKind;
}

CPropColListMaq::CPropColListMaq(CString& member, UINT propId)
    : CPropDialogText(member, propId, kPropKindGridColumns)
{
}

CPropTabCtrl::CPropTabCtrl(CString& member, UINT propId)
    : CPropDialogText(member, propId, kPropKindTabPages)
{
}

CPropGoto::CPropGoto(CString& member, UINT propId)
    : CPropFile(member, propId, 0)
{
    // The value kind stays as the base constructor set it, unlike in CPropLinkedFile.
    m_strValue = member;
    m_strInitial = member;
}
