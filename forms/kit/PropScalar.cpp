/*
 * Implements the descriptors for plain values: numbers, strings, colours, fonts, file names and
 * choices. Typed text goes through ParseValue into the working value, Apply moves that into the
 * member, and Revert restores the value read at construction. Value texts show the working value,
 * whereas typed getters and setters such as GetInt and SetInt bypass it and use the member
 * directly. Number parsing is shared by helpers that write their result only on success, so a
 * refused text leaves the working value as it was. Choices keep their texts in an owned list that
 * also fills the box's combo.
 */
#include "forms/kit/PropScalar.h"

#include "forms/kit/DesignerDraw.h"

#include "platform/core/FrameworkTextIds.h"
#include "platform/core/ListItems.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPropInt, CPropOb)
IMPLEMENT_DYNAMIC(CPropLong, CPropOb)
IMPLEMENT_DYNAMIC(CPropDbl, CPropOb)
IMPLEMENT_DYNAMIC(CPropStr, CPropOb)
IMPLEMENT_DYNAMIC(CPropColor, CPropOb)
IMPLEMENT_DYNAMIC(CPropCustColor, CPropColor)
IMPLEMENT_DYNAMIC(CPropFont, CPropOb)
IMPLEMENT_DYNAMIC(CPropFile, CPropOb)
IMPLEMENT_DYNAMIC(CPropCombo, CPropOb)

namespace {


// The other descriptor of a list built from the same class; the box only
// pairs descriptors of one index, hence of one class.
template <class T>
const T& Same(const CPropOb& other)
{
    // Unchecked cast: a descriptor of another class passed here would be read with the wrong
    // layout.
    return static_cast<const T&>(other);
}

void Refuse(CString* refusal, const CString& text)
{
    // A caller that does not want the message passes null.
    if (refusal)
        *refusal = text;
}

CString Trimmed(const CString& text)
{
    CString t = text;
    t.TrimLeft();
    t.TrimRight();
    return t;
}

// A whole text as a 32-bit integer, as the box's data exchange reads it.
bool ParseInteger(const CString& text, LONG& out)
{
    const CString t = Trimmed(text);
    if (t.IsEmpty())
        return false;
    char* end = nullptr;
    // Reads in 64 bits so that a value beyond 32 bits is seen as such and not cut: "2147483648"
    // parses and then fails the range test. Still larger input is clamped by strtoll and fails
    // there too. Base 10 is fixed, so "010" is 10.
    const long long v = std::strtoll(t.GetString(), &end, 10);
    // The end pointer must reach the end of the trimmed text: " 42 " is taken, "12a" stops after
    // two characters and is refused.
    if (end != t.GetString() + t.GetLength() || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<LONG>(v);
    return true;
}

// A whole text as a finite double; the French decimal comma is accepted.
bool ParseReal(const CString& text, double& out)
{
    CString t = Trimmed(text);
    // "1,5" becomes "1.5". A thousands separator is not supported: "1,234.5" turns into "1.234.5",
    // where strtod stops at the second point, and the text is refused.
    t.Replace(',', '.');
    if (t.IsEmpty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(t.GetString(), &end);
    // strtod also reads "inf" and "nan" and returns infinity on overflow, as for "1e999"; the
    // finite test refuses these.
    if (end != t.GetString() + t.GetLength() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

CString IntRangeText(LONG minimum, LONG maximum)
{
    CString text;
    text.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_INT_RANGE)), static_cast<int>(minimum),
                static_cast<int>(maximum));
    return text;
}

// Checks in two steps, each with its own message: first that the text is an integer, then that it
// lies within the limits, both ends included. With limits 1 to 10, "abc" gets the integer message
// and "12" the range message. `refusal` is written only on failure.
bool TakeInteger(const CString& text, BOOL checkLimits, LONG minimum, LONG maximum, LONG& out, CString* refusal)
{
    LONG v = 0;
    if (!ParseInteger(text, v)) {
        Refuse(refusal, AfxLoadString(AFX_IDP_PARSE_INT));
        return false;
    }
    if (checkLimits && (v < minimum || v > maximum)) {
        Refuse(refusal, IntRangeText(minimum, maximum));
        return false;
    }
    out = v;
    return true;
}

} // namespace

// --- CPropInt ---

CPropInt::CPropInt(int& member, UINT propId, BOOL checkLimits, int minimum, int maximum)
    : CPropOb(checkLimits)
    , m_pMember(&member)
    , m_nMin(minimum)
    , m_nMax(maximum)
{
    m_nEditorCtrl = kPropEditorText;
    m_nValueKind = kPropKindInt;
    m_nPropId = propId;
    // With id 0 the member is not read, so such a descriptor serves the direct getter and setter;
    // its working and initial values say nothing about the member.
    if (propId != 0) {
        m_nInitial = member;
        m_nValue = m_nInitial;
    }
}

BOOL CPropInt::IsEqual(const CPropOb& other) const
{
    return m_nValue == Same<CPropInt>(other).m_nValue;
}

void CPropInt::CopyValue(const CPropOb& other)
{
    m_nValue = Same<CPropInt>(other).m_nValue;
}

void CPropInt::Apply()
{
    *m_pMember = m_nValue;
}

void CPropInt::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropInt>(other).m_nValue;
}

void CPropInt::Revert()
{
    *m_pMember = m_nInitial;
}

BOOL CPropInt::Reload()
{
    // The result tells the caller whether the shown value is out of date; on equality nothing is
    // written.
    if (m_nValue == *m_pMember)
        return FALSE;
    m_nValue = *m_pMember;
    return TRUE;
}

BOOL CPropInt::GetValueText(CString& out) const
{
    out.Format("%d", m_nValue);
    return TRUE;
}

BOOL CPropInt::GetInt(int& out) const
{
    // Reads the member, so an edit that has not been applied yet is not seen here.
    out = *m_pMember;
    return TRUE;
}

// Writes past the limits, which only ParseValue checks, and leaves the working value alone until
// Reload. The initial value stays too, so Revert can still undo the change.
BOOL CPropInt::SetInt(int value)
{
    *m_pMember = value;
    return TRUE;
}

BOOL CPropInt::ParseValue(const CString& text, CString* refusal)
{
    // The helper needs a LONG to write to, a different type from the int working value, hence the
    // local.
    LONG v = 0;
    if (!TakeInteger(text, m_bCheckLimits, m_nMin, m_nMax, v, refusal))
        return FALSE;
    m_nValue = static_cast<int>(v);
    return TRUE;
}

// --- CPropLong ---

CPropLong::CPropLong(LONG& member, UINT propId, BOOL checkLimits, LONG minimum, LONG maximum)
    : CPropOb(checkLimits)
    , m_pMember(&member)
    , m_lMin(minimum)
    , m_lMax(maximum)
{
    m_nEditorCtrl = kPropEditorText;
    m_nValueKind = kPropKindLong;
    m_nPropId = propId;
    if (propId != 0) {
        m_lInitial = member;
        m_lValue = m_lInitial;
    }
}

BOOL CPropLong::IsEqual(const CPropOb& other) const
{
    return m_lValue == Same<CPropLong>(other).m_lValue;
}

void CPropLong::CopyValue(const CPropOb& other)
{
    m_lValue = Same<CPropLong>(other).m_lValue;
}

void CPropLong::Apply()
{
    *m_pMember = m_lValue;
}

void CPropLong::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropLong>(other).m_lValue;
}

void CPropLong::Revert()
{
    *m_pMember = m_lInitial;
}

BOOL CPropLong::Reload()
{
    if (m_lValue == *m_pMember)
        return FALSE;
    m_lValue = *m_pMember;
    return TRUE;
}

BOOL CPropLong::GetValueText(CString& out) const
{
    out.Format("%ld", static_cast<long>(m_lValue));
    return TRUE;
}

BOOL CPropLong::GetLong(LONG& out) const
{
    out = *m_pMember;
    return TRUE;
}

BOOL CPropLong::SetLong(LONG value)
{
    *m_pMember = value;
    return TRUE;
}

BOOL CPropLong::ParseValue(const CString& text, CString* refusal)
{
    // The working value can be handed over directly because the helper assigns it only after both
    // checks have passed.
    return TakeInteger(text, m_bCheckLimits, m_lMin, m_lMax, m_lValue, refusal) ? TRUE : FALSE;
}

// --- CPropDbl ---

CPropDbl::CPropDbl(double& member, UINT propId, BOOL checkLimits, double minimum, double maximum)
    : CPropOb(checkLimits)
    , m_pMember(&member)
    , m_dMin(minimum)
    , m_dMax(maximum)
{
    m_nEditorCtrl = kPropEditorText;
    m_nValueKind = kPropKindDouble;
    m_nPropId = propId;
    if (propId != 0) {
        m_dInitial = member;
        m_dValue = m_dInitial;
    }
}

BOOL CPropDbl::IsEqual(const CPropOb& other) const
{
    // Exact comparison without tolerance: 0.1 + 0.2 and 0.3 count as different.
    return m_dValue == Same<CPropDbl>(other).m_dValue;
}

void CPropDbl::CopyValue(const CPropOb& other)
{
    m_dValue = Same<CPropDbl>(other).m_dValue;
}

void CPropDbl::Apply()
{
    *m_pMember = m_dValue;
}

void CPropDbl::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropDbl>(other).m_dValue;
}

void CPropDbl::Revert()
{
    *m_pMember = m_dInitial;
}

BOOL CPropDbl::Reload()
{
    if (m_dValue == *m_pMember)
        return FALSE;
    m_dValue = *m_pMember;
    return TRUE;
}

BOOL CPropDbl::GetValueText(CString& out) const
{
    // Shows six significant digits while the working value keeps full precision: 1234567 appears
    // as 1.23457e+06. Typing the shown text back would therefore change the value.
    out.Format("%lg", m_dValue);
    return TRUE;
}

BOOL CPropDbl::GetDouble(double& out) const
{
    out = *m_pMember;
    return TRUE;
}

BOOL CPropDbl::SetDouble(double value)
{
    *m_pMember = value;
    return TRUE;
}

BOOL CPropDbl::ParseValue(const CString& text, CString* refusal)
{
    double v = 0.0;
    if (!ParseReal(text, v)) {
        Refuse(refusal, AfxLoadString(AFX_IDP_PARSE_REAL));
        return FALSE;
    }
    // Both limits are allowed values. With limits 0 and 1, "1,5" reads as 1.5 and is refused,
    // while "1" is taken.
    if (m_bCheckLimits && (v < m_dMin || v > m_dMax)) {
        CString message = AfxLoadString(AFX_IDP_PARSE_REAL_RANGE);
        CString number;
        number.Format("%lg", m_dMin);
        // The inserted number holds no percent sign, so the second replacement can only meet the
        // message's own placeholder.
        message.Replace("%1", number);
        number.Format("%lg", m_dMax);
        message.Replace("%2", number);
        Refuse(refusal, message);
        return FALSE;
    }
    m_dValue = v;
    return TRUE;
}

// --- CPropStr ---

CPropStr::CPropStr(CString& member, UINT propId, BOOL checkLimits, int maxLength)
    : CPropOb(checkLimits)
    , m_nMaxLength(maxLength)
    , m_pMember(&member)
{
    m_nEditorCtrl = kPropEditorText;
    m_nValueKind = kPropKindString;
    m_nPropId = propId;
    if (propId != 0) {
        m_strInitial = member;
        m_strValue = m_strInitial;
    }
}

BOOL CPropStr::IsEqual(const CPropOb& other) const
{
    return m_strValue == Same<CPropStr>(other).m_strValue;
}

void CPropStr::CopyValue(const CPropOb& other)
{
    m_strValue = Same<CPropStr>(other).m_strValue;
}

void CPropStr::Apply()
{
    *m_pMember = m_strValue;
}

void CPropStr::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropStr>(other).m_strValue;
}

void CPropStr::Revert()
{
    *m_pMember = m_strInitial;
}

BOOL CPropStr::Reload()
{
    if (m_strValue == *m_pMember)
        return FALSE;
    m_strValue = *m_pMember;
    return TRUE;
}

BOOL CPropStr::GetValueText(CString& out) const
{
    out = m_strValue;
    return TRUE;
}

BOOL CPropStr::GetAsText(CString& out) const
{
    out = *m_pMember;
    return TRUE;
}

BOOL CPropStr::SetString(const char* text)
{
    *m_pMember = CString::FromAnsi(text ? text : "");
    return TRUE;
}

BOOL CPropStr::ParseValue(const CString& text, CString* refusal)
{
    // A maximum of 0 means no limit. The text is not trimmed, so blanks count and are kept: with a
    // maximum of 5, "abcde" is taken and "abcde " is refused.
    if (m_bCheckLimits && m_nMaxLength > 0 && text.GetLength() > m_nMaxLength) {
        CString count;
        count.Format("%d", m_nMaxLength);
        CString message;
        message.Format(static_cast<LPCTSTR>(AfxLoadString(AFX_IDP_PARSE_STRING_SIZE)), count.GetString());
        Refuse(refusal, message);
        return FALSE;
    }
    m_strValue = text;
    return TRUE;
}

// --- CPropColor, CPropCustColor ---

CPropColor::CPropColor(COLORREF& member, UINT propId)
    : CPropOb(FALSE)
    , m_pMember(&member)
{
    m_nEditorCtrl = kPropEditorColourList;
    m_nValueKind = kPropKindColour;
    m_nPropId = propId;
    if (propId != 0) {
        m_crInitial = member;
        m_crValue = m_crInitial;
    }
}

BOOL CPropColor::IsEqual(const CPropOb& other) const
{
    return m_crValue == Same<CPropColor>(other).m_crValue;
}

void CPropColor::CopyValue(const CPropOb& other)
{
    m_crValue = Same<CPropColor>(other).m_crValue;
}

void CPropColor::Apply()
{
    *m_pMember = m_crValue;
}

void CPropColor::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropColor>(other).m_crValue;
}

void CPropColor::Revert()
{
    *m_pMember = m_crInitial;
}

BOOL CPropColor::Reload()
{
    if (m_crValue == *m_pMember)
        return FALSE;
    m_crValue = *m_pMember;
    return TRUE;
}

BOOL CPropColor::GetValueText(CString& out) const
{
    // The automatic colour has to be tested first, because its low three bytes would otherwise
    // show as 255.255.255. Red is the lowest byte: 0x000000FF shows as 255.0.0.
    if (m_crValue == static_cast<COLORREF>(-1))
        out = AfxLoadString(kIdsAutomaticColour);
    else
        out.Format("%d.%d.%d", int{GetRValue(m_crValue)}, int{GetGValue(m_crValue)}, int{GetBValue(m_crValue)});
    return TRUE;
}

BOOL CPropColor::GetLong(LONG& out) const
{
    // The automatic colour 0xFFFFFFFF comes out as -1, and SetLong turns -1 back into it.
    out = static_cast<LONG>(*m_pMember);
    return TRUE;
}

BOOL CPropColor::SetLong(LONG value)
{
    *m_pMember = static_cast<COLORREF>(value);
    return TRUE;
}

CPropCustColor::CPropCustColor(COLORREF& member, UINT propId)
    : CPropColor(member, propId)
{
    // Runs after the base constructor and replaces its colour list with a button; the value kind
    // stays colour, so the value itself is handled as in the base.
    m_nEditorCtrl = kPropEditorButton;
    m_nButtonCaption = kIdsColourButton;
}

// --- CPropFont ---

CPropFont::CPropFont(CHyperLogFont& member, UINT propId)
    : CPropOb(FALSE)
    , m_pMember(&member)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindFont;
    m_nButtonCaption = kIdsFontButton;
    m_nPropId = propId;
    if (propId != 0) {
        m_initial = member;
        m_value = m_initial;
    }
}

BOOL CPropFont::IsEqual(const CPropOb& other) const
{
    return m_value.IsEqual(Same<CPropFont>(other).m_value);
}

void CPropFont::CopyValue(const CPropOb& other)
{
    m_value = Same<CPropFont>(other).m_value;
}

void CPropFont::Apply()
{
    *m_pMember = m_value;
}

void CPropFont::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropFont>(other).m_value;
}

void CPropFont::Revert()
{
    *m_pMember = m_initial;
}

BOOL CPropFont::Reload()
{
    if (m_value.IsEqual(*m_pMember))
        return FALSE;
    m_value = *m_pMember;
    return TRUE;
}

BOOL CPropFont::GetValueText(CString& out) const
{
    // An empty font has no face name to show, so it gets the "none" text.
    out = m_value.IsEmpty() ? AfxLoadString(kIdsNone) : m_value.GetFaceName();
    return TRUE;
}

BOOL CPropFont::GetAsText(CString& out) const
{
    out = m_pMember->FormatText();
    return TRUE;
}

BOOL CPropFont::SetString(const char* text)
{
    // The result is the font's own verdict on the text, and null is passed on as it is.
    return m_pMember->SetFromString(text);
}

// --- CPropFile ---

CPropFile::CPropFile(CString& member, UINT propId, UINT filterId)
    : CPropOb(FALSE)
    , m_pMember(&member)
    , m_nFilterId(filterId)
{
    m_nEditorCtrl = kPropEditorButton;
    m_nValueKind = kPropKindFile;
    m_nButtonCaption = kIdsFileButton;
    m_nPropId = propId;
    if (propId != 0) {
        m_strInitial = member;
        m_strValue = m_strInitial;
    }
}

BOOL CPropFile::IsEqual(const CPropOb& other) const
{
    return m_strValue == Same<CPropFile>(other).m_strValue;
}

void CPropFile::CopyValue(const CPropOb& other)
{
    m_strValue = Same<CPropFile>(other).m_strValue;
}

void CPropFile::Apply()
{
    *m_pMember = m_strValue;
}

void CPropFile::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropFile>(other).m_strValue;
}

void CPropFile::Revert()
{
    *m_pMember = m_strInitial;
}

BOOL CPropFile::Reload()
{
    if (m_strValue == *m_pMember)
        return FALSE;
    m_strValue = *m_pMember;
    return TRUE;
}

BOOL CPropFile::GetValueText(CString& out) const
{
    // Only the file name is shown, in lower case; the full path stays in the working value, and
    // GetAsText gives the member's path in full.
    out = m_strValue.IsEmpty() ? AfxLoadString(kIdsNone) : GetLowerFileName(m_strValue);
    return TRUE;
}

BOOL CPropFile::GetAsText(CString& out) const
{
    out = *m_pMember;
    return TRUE;
}

BOOL CPropFile::SetString(const char* text)
{
    *m_pMember = CString::FromAnsi(text ? text : "");
    return TRUE;
}

BOOL CPropFile::ParseValue(const CString& text, CString* refusal)
{
    // Any text is taken, even an empty one, so a message left from an earlier refusal is cleared.
    if (refusal)
        refusal->Empty();
    m_strValue = text;
    return TRUE;
}

// --- CPropComboList ---

CPropComboList::~CPropComboList()
{
    // The base array does not delete its elements, so the entries made in Add are freed here.
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CPropComboList::AddId(UINT id, int data)
{
    CString text;
    // An id without a string adds no entry, which keeps blank lines out of the list.
    if (AfxLoadString(id, text))
        Add(text, data);
}

void CPropComboList::Add(const CString& text, int data)
{
    // Qualified because the two-argument Add of this class hides the base's. The list owns the new
    // entry from here on.
    CObArray::Add(new Choice(text, data));
}

const CString* CPropComboList::FindText(int data) const
{
    // The first match wins when two entries carry the same number. The pointer returned leads into
    // the entry and is valid only until the list is emptied or rebuilt.
    for (int i = 0; i < GetSize(); ++i)
        if (GetChoice(i)->m_nData == data)
            return &GetChoice(i)->m_strText;
    return nullptr;
}

// --- CPropCombo ---

CPropCombo::CPropCombo(int& member, UINT propId)
    : CPropOb(FALSE)
    , m_pMember(&member)
{
    m_nEditorCtrl = kPropEditorChoice;
    m_nValueKind = kPropKindChoice;
    m_nPropId = propId;
    // `member` is read during construction, so it must already hold a number when the id is not 0;
    // CPropComboBasic passes a scratch number for this reason.
    if (propId != 0) {
        m_nInitial = member;
        m_nValue = m_nInitial;
    }
}

BOOL CPropCombo::IsEqual(const CPropOb& other) const
{
    // Compares the numbers; the texts of the choices play no part.
    return m_nValue == Same<CPropCombo>(other).m_nValue;
}

void CPropCombo::CopyValue(const CPropOb& other)
{
    m_nValue = Same<CPropCombo>(other).m_nValue;
}

void CPropCombo::Apply()
{
    *m_pMember = m_nValue;
}

void CPropCombo::ApplyValueOf(const CPropOb& other)
{
    *m_pMember = Same<CPropCombo>(other).m_nValue;
}

void CPropCombo::Revert()
{
    *m_pMember = m_nInitial;
}

BOOL CPropCombo::Reload()
{
    if (m_nValue == *m_pMember)
        return FALSE;
    m_nValue = *m_pMember;
    return TRUE;
}

BOOL CPropCombo::GetValueText(CString& out) const
{
    const CString* text = m_choices.FindText(m_nValue);
    // A number without an entry gives an empty text but still TRUE.
    out = text ? *text : CString();
    return TRUE;
}

BOOL CPropCombo::GetLong(LONG& out) const
{
    out = *m_pMember;
    return TRUE;
}

BOOL CPropCombo::SetLong(LONG value)
{
    *m_pMember = value;
    return TRUE;
}

void CPropCombo::FillChoices(IListItems* combo)
{
    if (!combo)
        return;
    combo->ResetContent();
    for (int i = 0; i < m_choices.GetSize(); ++i) {
        const CPropComboList::Choice* choice = m_choices.GetChoice(i);
        // A sorted list may insert the text elsewhere than at i, so the number is attached at the
        // index returned; a negative index means the text was not added.
        const int index = combo->AddString(choice->m_strText);
        if (index >= 0)
            combo->SetItemData(index, static_cast<DWORD_PTR>(static_cast<DWORD>(choice->m_nData)));
    }
    // If no entry carries the working value, the first line is selected although m_nValue keeps
    // its number.
    int select = 0;
    for (int i = 0; i < combo->GetCount(); ++i) {
        // Searches by the attached number, not by position, since the order may differ from that
        // of m_choices. The narrowing to 32 bits mirrors the store above, so a negative number
        // such as -1 compares equal again.
        if (static_cast<int>(static_cast<DWORD>(combo->GetItemData(i))) == m_nValue) {
            select = i;
            break;
        }
    }
    combo->SetCurSel(select);
}
