/*
 * Runs three modal dialogs that hand their result back through public members. A free value passes
 * through Normalize before it is returned, a listed value comes from whichever of two combo boxes
 * is shown, and coded values are edited in place in an array of heap objects. That last dialog
 * must change its list box and its array together, since a line number is used directly as an
 * array index.
 */
#include "checks/views/ValueDialogs.h"

#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/StringIds.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

enum : UINT {
    kIdsCodeSeparators = 1035,
};

constexpr int kCodeLength = 32;
constexpr const char* kLineSeparator = " : ";

// As a C `atol` reads it, held to 32 bits.
long LeadingWhole(const CString& text)
{
    // strtoll stops at the first character that is not part of the number: "12ab" gives 12, "abc"
    // gives 0, and "3000000000" is held at 2147483647.
    const long long value = std::strtoll(static_cast<LPCTSTR>(text), nullptr, 10);
    return static_cast<long>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// As a C `atof` reads it in the "C" locale, whatever the user's locale.
double LeadingReal(const CString& text)
{
    const char* first = static_cast<LPCTSTR>(text);
    const char* last = first + text.GetLength();
    // from_chars, unlike atof, skips neither leading blanks nor a plus sign, so both are passed
    // over first; " +12.5" would otherwise fail to parse and give 0.
    while (first < last && (*first == ' ' || (*first >= '\t' && *first <= '\r')))
        ++first;
    if (first < last && *first == '+')
        ++first;
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    // Only the point is a decimal sign, so "1,5" reads as 1. A number outside the range of a
    // double is an error and gives 0.
    return result.ec == std::errc() ? value : 0.0;
}

} // namespace

// --- Free value ---------------------------------------------------------------------------------

CDialogSaisieValeurCaract::CDialogSaisieValeurCaract(WORD kind, int maxLength, CWnd* parent)
    : CDialog(IDD, parent), m_wKind(kind), m_nMaxLength(maxLength)
{
}

CString CDialogSaisieValeurCaract::Normalize(WORD kind, const CString& text)
{
    CString value;
    if (kind == kInteger) {
        // The declaration in the condition makes zero skip the Format, so "0", "000" and "abc" all
        // leave the value empty.
        if (const long number = LeadingWhole(text))
            value.Format("%ld", number);
    } else if (kind == kReal) {
        // 0.1234567 comes back as "0.123457" and 1234567 as "1.23457e+06".
        if (const double number = LeadingReal(text); number != 0.0) {
            char buffer[64];
            // "%g" as the "C" locale writes it: six significant digits.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 6);
            value = CString(std::string(buffer, result.ptr).c_str());
        }
    } else {
        value = text;
    }
    return value;
}

void CDialogSaisieValeurCaract::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
    DDX_Text(dx, IDC_VALUE, m_strValue);
}

BOOL CDialogSaisieValeurCaract::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_VALUE)); edit && m_nMaxLength > 0)
        edit->LimitText(m_nMaxLength);
    return TRUE;
}

void CDialogSaisieValeurCaract::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // UpdateData has just put the typed text in the member; the normalised form replaces it, so
    // that is what the caller reads after IDOK.
    m_strValue = Normalize(m_wKind, m_strValue);
    SetDlgItemText(IDC_VALUE, m_strValue);
    EndDialog(IDOK);
}

// --- Value among a list -------------------------------------------------------------------------

CDialogSelectionValeurCaract::CDialogSelectionValeurCaract(const CStringList& values, const CString& value,
                                                           CWnd* parent)
    : CDialog(IDD, parent), m_strValue(value), m_values(values)
{
}

// Only the label is exchanged here: the value's control depends on m_bEditable, so OnInitDialog
// and OnOK move the value themselves.
void CDialogSelectionValeurCaract::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
}

BOOL CDialogSelectionValeurCaract::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // The two combo boxes lie at one place; only the one of the mode shows.
    if (CWnd* editable = GetDlgItem(IDC_EDITABLE))
        editable->ShowWindow(m_bEditable ? SW_SHOW : SW_HIDE);
    if (CWnd* fixed = GetDlgItem(IDC_FIXED))
        fixed->ShowWindow(m_bEditable ? SW_HIDE : SW_SHOW);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(VisibleCombo())));
    if (!combo)
        return TRUE;
    for (POSITION pos = m_values.GetHeadPosition(); pos;)
        combo->AddString(m_values.GetNext(pos));
    // The line is looked up in the combo box itself, whose order may differ from m_values if its
    // style sorts. The comparison is exact, and a value not found leaves -1, which selects
    // nothing.
    int chosen = -1;
    for (int line = 0; line < combo->GetCount() && chosen < 0; ++line) {
        CString text;
        combo->GetLBText(line, text);
        if (text == m_strValue)
            chosen = line;
    }
    combo->SetCurSel(chosen);
    return TRUE;
}

void CDialogSelectionValeurCaract::OnOK()
{
    m_strValue = GetDlgItemText(VisibleCombo());
    EndDialog(IDOK);
}

// --- Coded values -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogValeursCodees, CDialog)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelChange)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
END_MESSAGE_MAP()

CListBox* CDialogValeursCodees::List() { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_LIST)); }

CString CDialogValeursCodees::LineText(const CString& code, const CString& meaning)
{
    return code + kLineSeparator + meaning;
}

BOOL CDialogValeursCodees::IsDuplicate(const CString& code, int except) const
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_LIST));
    if (!list)
        return FALSE;
    // The separator closes the prefix, so code "A" matches "a : x" but not "AB : x".
    const CString prefix = code + kLineSeparator;
    // The list's own prefix search, which ignores case; it wraps round once.
    int found = list->FindString(-1, prefix);
    const int first = found;
    while (found >= 0 && found == except) {
        found = list->FindString(found, prefix);
        if (found == first)
            return FALSE;
    }
    return found >= 0;
}

BOOL CDialogValeursCodees::AcceptsText(const CString& code, const CString& meaning)
{
    for (const CString* text : {&code, &meaning})
        if (text->FindOneOf("(),:") >= 0) {
            AfxMessageBox(AfxLoadString(kIdsCodeSeparators), MB_OK);
            return FALSE;
        }
    return TRUE;
}

BOOL CDialogValeursCodees::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    for (const UINT id : {IDC_CODE, IDC_MEANING})
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(id))))
            edit->LimitText(kCodeLength);
    CListBox* list = List();
    if (!list)
        return TRUE;
    // The index moves on only when an item is kept, because after RemoveAt the next item already
    // stands at i. Of several items with one code, the first stays.
    for (INT_PTR i = 0; i < m_values.GetSize();) {
        auto* value = static_cast<CValeurCodee*>(m_values[i]);
        if (IsDuplicate(value->GetValue(), -1)) {
            // A repeated code is dropped from the array too, so that line i stays item i.
            AfxMessageBox(AfxLoadString(kIdsValueExists), MB_OK);
            delete value;
            m_values.RemoveAt(i);
            continue;
        }
        list->AddString(LineText(value->GetValue(), value->GetMeaning()));
        ++i;
    }
    return TRUE;
}

// The array is emptied after the deletes so that the caller finds no dangling pointers in it.
// Items the caller put in are deleted too.
void CDialogValeursCodees::OnCancel()
{
    for (INT_PTR i = 0; i < m_values.GetSize(); ++i)
        delete m_values[i];
    m_values.RemoveAll();
    CDialog::OnCancel();
}

void CDialogValeursCodees::ClearFields()
{
    SetDlgItemText(IDC_CODE, "");
    SetDlgItemText(IDC_MEANING, "");
}

void CDialogValeursCodees::OnSelChange()
{
    CListBox* list = List();
    const int line = list ? list->GetCurSel() : -1;
    if (line < 0 || line >= m_values.GetSize())
        return;
    const auto* value = static_cast<CValeurCodee*>(m_values[line]);
    SetDlgItemText(IDC_CODE, value->GetValue());
    SetDlgItemText(IDC_MEANING, value->GetMeaning());
}

// An empty code is ignored without a message. Text with separators stays in the fields for
// correction, while a duplicate clears them after its message.
void CDialogValeursCodees::OnCreate()
{
    const CString code = GetDlgItemText(IDC_CODE);
    const CString meaning = GetDlgItemText(IDC_MEANING);
    if (code.IsEmpty())
        return;
    if (!AcceptsText(code, meaning))
        return;
    if (IsDuplicate(code, -1)) {
        AfxMessageBox(AfxLoadString(kIdsValueExists), MB_OK);
    } else if (CListBox* list = List()) {
        // AddString returns the position the line took, which a sorted list chooses, and the item
        // goes in at that same position. A negative result is an error, and no item is made.
        const int line = list->AddString(LineText(code, meaning));
        if (line >= 0)
            m_values.InsertAt(line, new CValeurCodee(code, meaning));
    }
    ClearFields();
    if (CWnd* edit = GetDlgItem(IDC_CODE))
        edit->SetFocus();
}

void CDialogValeursCodees::OnModify()
{
    const CString code = GetDlgItemText(IDC_CODE);
    const CString meaning = GetDlgItemText(IDC_MEANING);
    if (code.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsValueRequired), MB_OK);
        return;
    }
    CListBox* list = List();
    // A missing list box gives -1 as well, so the list is not null past the next check.
    const int line = list ? list->GetCurSel() : -1;
    if (line < 0 || line >= m_values.GetSize()) {
        AfxMessageBox(AfxLoadString(kIdsSelectValue), MB_OK);
        return;
    }
    if (!AcceptsText(code, meaning))
        return;
    // Two lines of one code would make two values the text form cannot tell apart.
    if (IsDuplicate(code, line)) {
        AfxMessageBox(AfxLoadString(kIdsValueExists), MB_OK);
        return;
    }
    // InsertString does not sort, so the new text returns to the same index as its item. The item
    // object is kept and only its texts change.
    list->DeleteString(static_cast<UINT>(line));
    list->InsertString(line, LineText(code, meaning));
    auto* value = static_cast<CValeurCodee*>(m_values[line]);
    value->SetValue(code);
    value->SetMeaning(meaning);
    ClearFields();
}

void CDialogValeursCodees::OnDelete()
{
    CListBox* list = List();
    const int line = list ? list->GetCurSel() : -1;
    if (line < 0 || line >= m_values.GetSize()) {
        AfxMessageBox(AfxLoadString(kIdsSelectValue), MB_OK);
        return;
    }
    list->DeleteString(static_cast<UINT>(line));
    // RemoveAt only drops the pointer, so the item is deleted first.
    delete m_values[line];
    m_values.RemoveAt(line);
    ClearFields();
}
