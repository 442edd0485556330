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
IMPLEMENT_DYNAMIC(CPropLinkedFile, CPropOb)
IMPLEMENT_DYNAMIC(CPropColListMaq, CPropStr)
IMPLEMENT_DYNAMIC(CPropTabCtrl, CPropStr)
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
    if (const auto* same = DYNAMIC_DOWNCAST(CPropTextValue, const_cast<CPropOb*>(&other)))
        *m_pValue = same->m_value;
}

void CPropTextValue::Revert() { *m_pValue = m_initial; }

BOOL CPropTextValue::Reload()
{
    if (m_value.IsEqual(*m_pValue))
        return FALSE;
    m_value = *m_pValue;
    return TRUE;
}

BOOL CPropTextValue::GetValueText(CString& out) const
{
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
    m_pValue->SetText(CString::FromAnsi(text ? text : ""));
    return TRUE;
}

BOOL CPropTextValue::ParseValue(const CString& text, CString* refusal)
{
    (void)refusal;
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

BOOL CPropComboMAQ::IsEqual(const CPropOb& other) const
{
    const auto* same = DYNAMIC_DOWNCAST(CPropComboMAQ, const_cast<CPropOb*>(&other));
    return same && m_nValue == same->m_nValue && m_strText == same->m_strText;
}

void CPropComboMAQ::CopyValue(const CPropOb& other)
{
    if (const auto* same = DYNAMIC_DOWNCAST(CPropComboMAQ, const_cast<CPropOb*>(&other))) {
        m_nValue = same->m_nValue;
        m_strText = same->m_strText;
    }
}

void CPropComboMAQ::Apply()
{
    *m_pMember = m_nValue;
    *m_pText = m_strText;
}

void CPropComboMAQ::ApplyValueOf(const CPropOb& other)
{
    if (const auto* same = DYNAMIC_DOWNCAST(CPropComboMAQ, const_cast<CPropOb*>(&other))) {
        *m_pMember = same->m_nValue;
        *m_pText = same->m_strText;
    }
}

void CPropComboMAQ::Revert()
{
    *m_pMember = m_nInitial;
    *m_pText = m_strInitialText;
}

BOOL CPropComboMAQ::Reload()
{
    if (m_nValue == *m_pMember && m_strText == *m_pText)
        return FALSE;
    m_nValue = *m_pMember;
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

BOOL CPropComboMAQ::SetText(const CString& text)
{
    *m_pText = text;
    return TRUE;
}

int CPropComboMAQ::SelectCurrent()
{
    if (m_choices.GetSize() == 0)
        return -1;
    for (int i = 0; i < m_choices.GetSize(); ++i)
        if (m_choices.GetChoice(i)->m_nData == m_nValue)
            return i;
    m_nValue = 0;
    m_strText = m_choices.GetChoice(0)->m_strText;
    return 0;
}

void CPropComboMAQ::FillChoices(CComboBox* combo)
{
    if (!combo)
        return;
    combo->ResetContent();
    for (int i = 0; i < m_choices.GetSize(); ++i) {
        const CPropComboList::Choice* choice = m_choices.GetChoice(i);
        const int index = combo->AddString(choice->m_strText);
        if (index >= 0)
            combo->SetItemData(index, static_cast<DWORD_PTR>(static_cast<DWORD>(choice->m_nData)));
    }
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
    : CPropOb(FALSE)
    , m_strValue(member)
    , m_strInitial(member)
    , m_pMember(&member)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindLinkedFile;
    m_nButtonCaption = kIdsFileButton;
    m_nPropId = propId;
}

BOOL CPropLinkedFile::IsEqual(const CPropOb& other) const
{
    const auto* same = DYNAMIC_DOWNCAST(CPropLinkedFile, const_cast<CPropOb*>(&other));
    return same && m_strValue == same->m_strValue;
}

void CPropLinkedFile::CopyValue(const CPropOb& other)
{
    if (const auto* same = DYNAMIC_DOWNCAST(CPropLinkedFile, const_cast<CPropOb*>(&other)))
        m_strValue = same->m_strValue;
}

void CPropLinkedFile::Apply() { *m_pMember = m_strValue; }

void CPropLinkedFile::ApplyValueOf(const CPropOb& other)
{
    if (const auto* same = DYNAMIC_DOWNCAST(CPropLinkedFile, const_cast<CPropOb*>(&other)))
        *m_pMember = same->m_strValue;
}

void CPropLinkedFile::Revert() { *m_pMember = m_strInitial; }

BOOL CPropLinkedFile::Reload()
{
    if (m_strValue == *m_pMember)
        return FALSE;
    m_strValue = *m_pMember;
    return TRUE;
}

BOOL CPropLinkedFile::GetValueText(CString& out) const
{
    if (m_strValue.IsEmpty()) {
        out = AfxLoadString(kIdsNone);
        return TRUE;
    }
    out = GetLowerFileName(m_strValue);
    return TRUE;
}

BOOL CPropLinkedFile::GetAsText(CString& out) const
{
    out = *m_pMember;
    return TRUE;
}

BOOL CPropLinkedFile::SetString(const char* text)
{
    *m_pMember = CString::FromAnsi(text ? text : "");
    return TRUE;
}

BOOL CPropLinkedFile::ParseValue(const CString& text, CString* refusal)
{
    (void)refusal;
    m_strValue = text;
    return TRUE;
}

// --- String-layout descriptors -------------------------------------------------------------

CPropColListMaq::CPropColListMaq(CString& member, UINT propId)
    : CPropStr(member, propId, FALSE, 0)
{
    m_strValue = member;
    m_strInitial = member;
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindGridColumns;
}

CPropTabCtrl::CPropTabCtrl(CString& member, UINT propId)
    : CPropStr(member, propId, FALSE, 0)
{
    m_strValue = member;
    m_strInitial = member;
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindTabPages;
}

CPropGoto::CPropGoto(CString& member, UINT propId)
    : CPropFile(member, propId, 0)
{
    m_strValue = member;
    m_strInitial = member;
}
