// The AS/400 option dialogs and the edit-code table.

#include "plugins/as400/OptionDialogs.h"

#include "plugins/as400/AS400Ids.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/kx/KX.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <cstring>
#include <vector>

using namespace as400;

namespace {

// Plain ASCII ranges, so accented letters are refused and the locale has no say.
BOOL IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
BOOL IsDigit(char c) { return c >= '0' && c <= '9'; }

// The limit holds for what the user types, not for text set by the program. A longer value that
// was already stored still shows in full, so the length checks in the change handlers keep their
// use.
void LimitText(CWnd& dialog, int id, int maxChars)
{
    if (CWnd* edit = dialog.GetDlgItem(id))
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
}

void EnableOk(CWnd& dialog, BOOL enable)
{
    if (CWnd* ok = dialog.GetDlgItem(IDOK))
        ok->EnableWindow(enable);
}

void Centre(CWnd& dialog) { dialog.CenterWindow(dialog.GetParent() ? dialog.GetParent() : AfxGetMainWnd()); }

// The fields of an edit-code row ("1;Oui;...").
std::vector<CString> RowFields(const CString& row)
{
    // The rest after the last separator is always added, even when it is empty: "1;Oui;" gives
    // three fields and an empty row gives one. The callers that take front() rely on there being
    // at least one field.
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int end = row.Find(';', start);
        if (end < 0) {
            fields.push_back(row.Mid(start));
            return fields;
        }
        fields.push_back(row.Mid(start, end - start));
        start = end + 1;
    }
}

// The four values of a table's physical file, in the order of the dialog's fields.
const short kFileKeys[4] = {kKeyFileFormat, kKeyFileLibrary, kKeyFileDictionary, kKeyFileDictionaryLibrary};
// Runs in step with kFileKeys and kFileBoxes: index i means the same value in all three, so a
// change of order must be made in each.
const int kFileFields[4] = {IDC_FILE_FORMAT, IDC_FILE_LIBRARY, IDC_FILE_DICTIONARY, IDC_FILE_DICTIONARY_LIBRARY};
const int kFileBoxes[4] = {IDC_SAME_FORMAT, IDC_SAME_LIBRARY, IDC_SAME_DICTIONARY, IDC_SAME_DICTIONARY_LIBRARY};

} // namespace

// One to eight characters, a letter first, then letters or digits: F1 passes, 1F and F_1 do not.
// An empty format is refused too, and the length is tested before the first character is read.
BOOL IsValidRecordFormat(const CString& format)
{
    const int length = format.GetLength();
    if (length < 1 || length > 8 || !IsLetter(format[0]))
        return FALSE;
    for (int i = 0; i < length; ++i)
        if (!IsLetter(format[i]) && !IsDigit(format[i]))
            return FALSE;
    return TRUE;
}

// No edit word at all is valid. Otherwise it needs an apostrophe at each end and something between
// them: 'A' passes, while two apostrophes alone, length 2, do not.
BOOL IsValidEditWord(const CString& word)
{
    const int length = word.GetLength();
    return length == 0 || (length > 2 && word[0] == '\'' && word[length - 1] == '\'');
}

// --- Dictionary options ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogOptionsDictionnaire, CDialog)
    ON_EN_CHANGE(IDC_DICTIONARY_NAME, OnFieldChanged)
    ON_EN_CHANGE(IDC_DICTIONARY_LIBRARY, OnFieldChanged)
    ON_EN_CHANGE(IDC_DICTIONARY_FORMAT, OnFieldChanged)
    ON_BN_CLICKED(IDC_PHYSICAL_FILES, OnPhysicalFiles)
END_MESSAGE_MAP()

CDialogOptionsDictionnaire::CDialogOptionsDictionnaire(CWnd* parent) : CDialog(kDialogDictionary, parent) {}

INT_PTR CDialogOptionsDictionnaire::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

BOOL CDialogOptionsDictionnaire::OnInitDialog()
{
    CDialog::OnInitDialog();
    Centre(*this);
    LimitText(*this, IDC_DICTIONARY_NAME, 10);
    LimitText(*this, IDC_DICTIONARY_LIBRARY, 10);
    LimitText(*this, IDC_DICTIONARY_FORMAT, 8);
    SetDlgItemText(IDC_DICTIONARY_NAME, m_strName);
    SetDlgItemText(IDC_DICTIONARY_LIBRARY, m_strLibrary);
    SetDlgItemText(IDC_DICTIONARY_FORMAT, m_strFormat);
    // Set last, because filling the edits above sends change notifications too; OnFieldChanged
    // ignores those until the three fields are all in place.
    m_bReady = TRUE;
    return TRUE;
}

void CDialogOptionsDictionnaire::OnFieldChanged()
{
    if (!m_bReady)
        return;
    // Every field's rule, so that a wrong one is not accepted because
    // another was changed after it.
    EnableOk(*this, GetDlgItemText(IDC_DICTIONARY_NAME).GetLength() <= 10 &&
                        GetDlgItemText(IDC_DICTIONARY_LIBRARY).GetLength() <= 10 &&
                        IsValidRecordFormat(GetDlgItemText(IDC_DICTIONARY_FORMAT)));
}

void CDialogOptionsDictionnaire::OnPhysicalFiles()
{
    // What the physical-file dialog writes at once is taken back on Annuler.
    const int tables = VRKXGetTablesCount();
    // The copy must be taken before the dialog opens, since its modify button writes straight into
    // KX. Four values per table are kept, indexed by table number and by place in kFileKeys.
    std::vector<std::array<CString, 4>> saved(static_cast<size_t>(tables));
    for (int table = 0; table < tables; ++table)
        for (int i = 0; i < 4; ++i)
            saved[table][i] = VRKXGetTableExtAttValue(table, kFileKeys[i], 0);
    CDialogFichiersPhysiques dialog(this);
    // 2 stands for every way out except OK, so closing the box also brings the old values back.
    if (dialog.DoModal() != 2)
        return;
    // The dialog does not tell which tables it changed, so all of them are written back.
    for (int table = 0; table < tables; ++table) {
        for (int i = 0; i < 4; ++i)
            VRKXSetTableExtAttValue(table, kFileKeys[i], saved[table][i], 0);
        VRKXSetTableModified(table, 1);
    }
}

// The texts are copied before the base call closes the dialog: the caller reads the members once
// DoModal has returned, when the controls no longer exist.
void CDialogOptionsDictionnaire::OnOK()
{
    m_strName = GetDlgItemText(IDC_DICTIONARY_NAME);
    m_strLibrary = GetDlgItemText(IDC_DICTIONARY_LIBRARY);
    m_strFormat = GetDlgItemText(IDC_DICTIONARY_FORMAT);
    CDialog::OnOK();
}

// --- Physical files ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogFichiersPhysiques, CDialog)
    ON_LBN_SELCHANGE(IDC_TABLES, OnSelectionChanged)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
END_MESSAGE_MAP()

CDialogFichiersPhysiques::CDialogFichiersPhysiques(CWnd* parent) : CDialog(kDialogPhysicalFiles, parent) {}

INT_PTR CDialogFichiersPhysiques::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

BOOL CDialogFichiersPhysiques::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_tables has to be attached to the control before the loop below can fill the list through
    // it.
    m_tables.SubclassDlgItem(IDC_TABLES, this);
    const int tables = VRKXGetTablesCount();
    for (int table = 0; table < tables; ++table) {
        const int at = m_tables.AddString(VRKXGetTableExtAttValue(table, kKeyCode, 0));
        // The table number travels with the row, so the list may order its rows as it likes.
        // Everything that starts from a row must go through GetItemData and not take the row for
        // the table.
        m_tables.SetItemData(at, static_cast<DWORD_PTR>(table));
    }
    OnSelectionChanged();
    return TRUE;
}

// Shows a value only when all the selected tables share it: LIBA and LIBA show LIBA, LIBA and LIBB
// show an empty field. Each of the four fields is decided separately. With nothing selected the
// first row's table is shown, and an empty list leaves the fields empty.
void CDialogFichiersPhysiques::OnSelectionChanged()
{
    const int count = m_tables.GetSelCount();
    std::vector<int> rows;
    if (count > 0) {
        rows.resize(static_cast<size_t>(count));
        m_tables.GetSelItems(count, rows.data());
    } else if (m_tables.GetCount() > 0) {
        rows.push_back(0);
    }
    for (int i = 0; i < 4; ++i) {
        CString shown;
        for (size_t r = 0; r < rows.size(); ++r) {
            const int table = static_cast<int>(m_tables.GetItemData(rows[r]));
            const CString value = VRKXGetTableExtAttValue(table, kFileKeys[i], 0);
            if (r == 0) {
                shown = value;
            } else if (value != shown) {
                shown.Empty();
                break;
            }
        }
        SetDlgItemText(kFileFields[i], shown);
    }
}

// Works in two ways. With a selection, all four fields go to the selected tables, empty ones
// included, and the boxes are not looked at. Without one, only the fields whose box is checked are
// written, but to every table.
void CDialogFichiersPhysiques::OnModify()
{
    CString values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = GetDlgItemText(kFileFields[i]);
    const int tables = VRKXGetTablesCount();
    const int count = m_tables.GetSelCount();
    // The count is negative when the list reports an error; that is handled like no selection,
    // before the count is used as a size.
    if (count <= 0) {
        BOOL any = FALSE;
        for (int box : kFileBoxes)
            any = any || IsDlgButtonChecked(box);
        // With no box checked there is nothing to write, and returning here keeps the tables from
        // being marked as modified.
        if (!any)
            return;
        for (int table = 0; table < tables; ++table) {
            for (int i = 0; i < 4; ++i)
                if (IsDlgButtonChecked(kFileBoxes[i]))
                    VRKXSetTableExtAttValue(table, kFileKeys[i], values[i], 0);
            VRKXSetTableModified(table, 1);
        }
        return;
    }
    std::vector<int> rows(static_cast<size_t>(count));
    m_tables.GetSelItems(count, rows.data());
    for (int row : rows) {
        const int table = static_cast<int>(m_tables.GetItemData(row));
        for (int i = 0; i < 4; ++i)
            VRKXSetTableExtAttValue(table, kFileKeys[i], values[i], 0);
        VRKXSetTableModified(table, 1);
    }
}

// --- Edit-code list ----------------------------------------------------------------------------

CListeCodesEdition::CListeCodesEdition(const std::array<int, 8>& columns) : m_columns(columns) {}

// Draws one row of the string table as up to eight cells, aligned under the header labels of the
// dialog. The row's text stays in the list box in its raw form with separators, which the dialog
// reads back to find the code.
void CListeCodesEdition::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    // An item number of -1 comes when the list is empty and only the focus is to be drawn; there
    // is no text to fetch then.
    if (static_cast<int>(drawItem->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const RECT& item = drawItem->rcItem;
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&item, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The old mode and colour are kept and put back at the end, since the device context is lent
    // by the system and not owned here.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

    CString row;
    GetText(static_cast<int>(drawItem->itemID), row);
    const std::vector<CString> fields = RowFields(row);
    const auto draw = [&](size_t field, int left, int right) {
        // A row may have fewer fields than columns, and "NA" marks a cell that stays blank. Either
        // way the background filled above is all that shows.
        if (field >= fields.size() || fields[field] == "NA")
            return;
        const RECT cell = {left, item.top, right, item.bottom};
        dc->ExtTextOut(cell.left, cell.top, ETO_CLIPPED, &cell, fields[field]);
    };
    const int column2 = item.left + m_columns[1];
    draw(0, item.left, column2);
    // Must agree with the test in SelectedUserCode. The row of a user code has one text in place
    // of the property columns, so it runs from the second column to the right edge.
    const BOOL userCode = !fields.empty() && fields[0].GetLength() == 1 && fields[0][0] >= '5' && fields[0][0] <= '9';
    if (userCode) {
        draw(1, column2, item.right);
    } else {
        for (size_t f = 1; f < 8; ++f) {
            const int left = item.left + m_columns[f];
            // A cell ends where the next column begins, and the last, field 7, ends at the edge of
            // the item. The clipping in draw keeps a long text out of its neighbour.
            const int right = f + 1 < 8 ? item.left + m_columns[f + 1] : item.right;
            draw(f, left, right);
        }
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

// --- Edit codes --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogCodesEdition, CDialog)
    ON_LBN_SELCHANGE(IDC_CODE_LIST, OnSelectionChanged)
    ON_EN_CHANGE(IDC_USER_FORMAT, OnUserFormatChanged)
END_MESSAGE_MAP()

CDialogCodesEdition::CDialogCodesEdition(CWnd* parent) : CDialog(kDialogEditCodes, parent) {}

CDialogCodesEdition::~CDialogCodesEdition() = default;

INT_PTR CDialogCodesEdition::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

BOOL CDialogCodesEdition::OnInitDialog()
{
    CDialog::OnInitDialog();
    Centre(*this);
    CRect listRect;
    if (CWnd* list = GetDlgItem(IDC_CODE_LIST))
        list->GetWindowRect(&listRect);
    std::array<int, 8> columns{};
    for (int i = 0; i < 8; ++i) {
        CRect header;
        if (CWnd* label = GetDlgItem(IDC_FIRST_HEADER + i))
            label->GetWindowRect(&header);
        // Both rectangles are in screen coordinates, so their difference is an offset within the
        // list: a label at 150 over a list at 100 gives 50. The columns thus follow the dialog
        // template; the header ids must be consecutive.
        columns[i] = header.left - listRect.left;
    }
    // The list object needs the measured columns, so it is made only now, and it is attached
    // before the rows are added so that it is the one to draw them.
    m_list = std::make_unique<CListeCodesEdition>(columns);
    m_list->SubclassDlgItem(IDC_CODE_LIST, this);
    LimitText(*this, IDC_USER_FORMAT, 10);
    if (CWnd* label = GetDlgItem(IDC_USER_FORMAT_LABEL))
        label->ShowWindow(SW_HIDE);
    if (CWnd* edit = GetDlgItem(IDC_USER_FORMAT))
        edit->ShowWindow(SW_HIDE);
    for (int i = 0; i < kEditCodeRowCount; ++i)
        m_list->AddString(AfxLoadString(kFirstEditCodeRow + i));
    // Set before the preselection, as OnSelectionChanged does nothing until then. SetCurSel sends
    // no notification of its own, so the handler is called by hand to show or hide the user
    // format. The row is looked for by the first character of the code only.
    m_bReady = TRUE;
    if (!m_strCode.IsEmpty()) {
        for (int i = 0; i < m_list->GetCount(); ++i) {
            CString row;
            m_list->GetText(i, row);
            if (!row.IsEmpty() && row[0] == m_strCode[0]) {
                m_list->SetCurSel(i);
                OnSelectionChanged();
                break;
            }
        }
    }
    return TRUE;
}

// Gives the index into m_userFormats: code 5 is 0, code 9 is 4. -1 stands for no selection, for a
// code that is not the user's, and for a list that has not been made yet.
int CDialogCodesEdition::SelectedUserCode() const
{
    const int selected = m_list ? m_list->GetCurSel() : -1;
    if (selected < 0)
        return -1;
    CString row;
    m_list->GetText(selected, row);
    const CString code = RowFields(row).front();
    return code.GetLength() == 1 && code[0] >= '5' && code[0] <= '9' ? code[0] - '5' : -1;
}

void CDialogCodesEdition::OnSelectionChanged()
{
    if (!m_bReady)
        return;
    const int selected = m_list->GetCurSel();
    if (selected < 0)
        return;
    CString row;
    m_list->GetText(selected, row);
    // Follows each selection at once, even if the dialog is cancelled later; the caller therefore
    // takes m_strCode only when DoModal answers 1.
    m_strCode = RowFields(row).front();
    const int user = SelectedUserCode();
    const int show = user >= 0 ? SW_SHOW : SW_HIDE;
    if (CWnd* label = GetDlgItem(IDC_USER_FORMAT_LABEL))
        label->ShowWindow(show);
    if (CWnd* edit = GetDlgItem(IDC_USER_FORMAT)) {
        if (user >= 0) {
            // Shown before the edit tells its change, which would store it back.
            m_bReady = FALSE;
            edit->SetWindowText(m_userFormats[user]);
            m_bReady = TRUE;
        }
        edit->ShowWindow(show);
    }
}

// Stored at each change, so a format is not lost when the user moves on to another code. The row
// selected at that moment decides which of the five is written.
void CDialogCodesEdition::OnUserFormatChanged()
{
    if (!m_bReady)
        return;
    const int user = SelectedUserCode();
    if (user >= 0)
        m_userFormats[user] = GetDlgItemText(IDC_USER_FORMAT);
}

void CDialogCodesEdition::OnOK()
{
    // Brings m_strCode in line with the list a last time. With no row selected the handler returns
    // early, and the code that the caller passed in stays.
    OnSelectionChanged();
    CDialog::OnOK();
}

// --- Extended values ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogValeursEtendues, CDialog)
    ON_EN_CHANGE(IDC_EDIT_CODE, OnChanged)
    ON_EN_CHANGE(IDC_EDIT_WORD, OnChanged)
    ON_BN_CLICKED(IDC_CHOOSE_CODE, OnChooseCode)
END_MESSAGE_MAP()

CDialogValeursEtendues::CDialogValeursEtendues(int table, int attribute, CWnd* parent)
    : CDialog(kDialogExtendedValues, parent), m_table(table), m_attribute(attribute)
{
}

// m_userType is the switch for Get, Set and MarkModified: zero or more means a user type, a
// negative value means the attribute of a table. The other constructor does not set it, so its
// default has to stay negative.
CDialogValeursEtendues::CDialogValeursEtendues(int userType, CWnd* parent)
    : CDialog(kDialogExtendedValues, parent), m_userType(userType)
{
}

INT_PTR CDialogValeursEtendues::DoModal() { return CDialog::DoModal() == IDOK ? 1 : 2; }

CString CDialogValeursEtendues::Get(short key) const
{
    return m_userType >= 0 ? VRKXGetExtTypeExtAttValue(m_userType, key, 0)
                           : VRKXGetAttributeExtAttValue(m_table, m_attribute, key, 0);
}

// Writes to KX at once and keeps no old value, so it is called only after an OK, from this dialog
// or from the list of codes.
void CDialogValeursEtendues::Set(short key, const CString& text)
{
    if (m_userType >= 0)
        VRKXSetExtTypeExtAttValue(m_userType, key, text, 0);
    else
        VRKXSetAttributeExtAttValue(m_table, m_attribute, key, text, 0);
}

void CDialogValeursEtendues::MarkModified()
{
    if (m_userType >= 0) {
        VRKXSetExtTypeModified(m_userType, 1);
    } else {
        VRKXSetAttributeModified(m_table, m_attribute, 1);
        // A changed attribute also counts as a change of its table, so both are marked.
        VRKXSetTableModified(m_table, 1);
    }
}

BOOL CDialogValeursEtendues::OnInitDialog()
{
    CDialog::OnInitDialog();
    Centre(*this);
    // 34 characters is the room the edit word has in the field frame, positions 150 to 183 in
    // SendFieldDefinition.
    LimitText(*this, IDC_EDIT_WORD, 34);
    SetDlgItemText(IDC_EDIT_CODE, Get(kKeyEditCode));
    SetDlgItemText(IDC_EDIT_WORD, Get(kKeyEditWord));
    m_bReady = TRUE;
    return TRUE;
}

// OK needs an edit code that is not empty and a valid edit word; the word may be empty, the code
// may not.
void CDialogValeursEtendues::OnChanged()
{
    if (!m_bReady)
        return;
    // Both rules, whichever field changed.
    EnableOk(*this, !GetDlgItemText(IDC_EDIT_CODE).IsEmpty() && IsValidEditWord(GetDlgItemText(IDC_EDIT_WORD)));
}

void CDialogValeursEtendues::OnChooseCode()
{
    CDialogCodesEdition dialog(this);
    // Starts from the text in the edit and not from the stored value, so a code that was typed but
    // not yet saved is the one preselected.
    dialog.m_strCode = GetDlgItemText(IDC_EDIT_CODE);
    for (int i = 0; i < 5; ++i)
        dialog.m_userFormats[i] = Get(static_cast<short>(kKeyFirstUserFormat + i));
    if (dialog.DoModal() != 1)
        return;
    // The code only goes into the edit and waits there for OnOK; setting it also runs OnChanged,
    // which judges the OK button again. The five user formats have no field in this dialog, so
    // they are stored right here, and that is why the change is marked here as well.
    SetDlgItemText(IDC_EDIT_CODE, dialog.m_strCode);
    for (int i = 0; i < 5; ++i)
        Set(static_cast<short>(kKeyFirstUserFormat + i), dialog.m_userFormats[i]);
    MarkModified();
}

void CDialogValeursEtendues::OnOK()
{
    // Stored while the controls still exist, before the base call closes the dialog.
    Set(kKeyEditCode, GetDlgItemText(IDC_EDIT_CODE));
    Set(kKeyEditWord, GetDlgItemText(IDC_EDIT_WORD));
    MarkModified();
    CDialog::OnOK();
}
