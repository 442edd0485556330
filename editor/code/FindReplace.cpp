/*
 * Keeps the search state and text histories shared by the code editors, and runs the two dialogs
 * that feed them. The find dialog collects its values, records the text and ends with the pressed
 * button's id, leaving the search to its caller. The replace dialog stays open: Act exchanges the
 * data, records both texts and sends the editor a message carrying the button and the dialog
 * itself. The editor's answer then decides which button becomes the default.
 */
#include "editor/code/FindReplace.h"

#include "editor/code/SyntaxEditCtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"

#include <map>
#include <string>

// The state is created at the first call and the same object is returned from then on, so a change
// through the reference is seen by later callers.
CEditFindState& EditFindState()
{
    static CEditFindState state;
    return state;
}

std::vector<CString>& EditFindHistory()
{
    static std::vector<CString> history;
    return history;
}

std::vector<CString>& EditReplaceHistory()
{
    static std::vector<CString> history;
    return history;
}

// Recording "a" into "b", "a" gives "a", "b". The text must not be a reference to an entry of the
// same history, because the erase shifts the entries before the insert reads it; the dialogs pass
// their own members.
void RecordEditHistory(std::vector<CString>& history, const CString& text)
{
    for (auto it = history.begin(); it != history.end(); ++it)
        if (*it == text) {
            history.erase(it);
            // The erase invalidates the iterator, so the loop has to end here. One removal is
            // enough, as recording this way never leaves two equal entries.
            break;
        }
    history.insert(history.begin(), text);
}

namespace {

// Registered messages take numbers from 0xC000 on, one per name, as the window system gives them.
UINT RegisterMessageName(const char* name)
{
    static std::map<std::string, UINT> names;
    const auto found = names.find(name);
    if (found != names.end())
        return found->second;
    // The count is taken before the name is added: the first name gets 0xC000, the second 0xC001,
    // and a repeated name gets its earlier number.
    const UINT number = 0xC000 + static_cast<UINT>(names.size());
    names.emplace(name, number);
    return number;
}

void FillCombo(CWnd& dialog, UINT id, const std::vector<CString>& entries)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, dialog.GetDlgItem(static_cast<int>(id)));
    if (!combo)
        return;
    combo->ResetContent();
    for (const CString& entry : entries)
        combo->AddString(entry);
}

void HideItem(CWnd& dialog, UINT id)
{
    if (CWnd* item = dialog.GetDlgItem(static_cast<int>(id)))
        item->ShowWindow(SW_HIDE);
}

} // namespace

UINT EditorFindReplaceMessage()
{
    // Sender and receiver must both get the number from this function; the static makes the
    // registration run once.
    static const UINT message = RegisterMessageName("DEZUVORIZIZURUZAROVA");
    return message;
}

// --- Find --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditFindDlg, CDialog)
    ON_BN_CLICKED(IDC_EDITFIND_NEXT, OnNext)
    ON_BN_CLICKED(IDC_EDITFIND_MARK_ALL, OnMarkAll)
END_MESSAGE_MAP()

CEditFindDlg::CEditFindDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CEditFindDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_CBString(dx, IDC_EDITFIND_TEXT, m_strFind);
    DDX_Check(dx, IDC_EDITFIND_MATCH_CASE, m_bMatchCase);
    DDX_Check(dx, IDC_EDITFIND_WHOLE_WORD, m_bWholeWord);
    DDX_Check(dx, IDC_EDITFIND_REGEXP, m_bRegularExpression);
    DDX_Radio(dx, IDC_EDITFIND_UP, m_nDirection);
}

BOOL CEditFindDlg::OnInitDialog()
{
    // The history first: the exchange would otherwise pick an entry that merely begins with the text.
    FillCombo(*this, IDC_EDITFIND_TEXT, EditFindHistory());
    CDialog::OnInitDialog();
    // Written after the exchange so that the box shows exactly m_strFind: with "foobar" in the
    // history and "foo" to find, it shows "foo".
    SetDlgItemText(IDC_EDITFIND_TEXT, m_strFind);
    // The search runs forward only and knows no patterns: neither choice is offered.
    for (const UINT id : {static_cast<UINT>(IDC_EDITFIND_REGEXP), static_cast<UINT>(IDC_EDITFIND_DIRECTION),
                          static_cast<UINT>(IDC_EDITFIND_UP), static_cast<UINT>(IDC_EDITFIND_DOWN)})
        HideItem(*this, id);
    return TRUE;
}

void CEditFindDlg::Finish(UINT button)
{
    // A failed exchange keeps the dialog open with nothing recorded.
    if (!UpdateData(TRUE))
        return;
    // An empty text ends as a cancel and stays out of the history, whichever button was pressed.
    if (m_strFind.IsEmpty()) {
        EndDialog(IDCANCEL);
        return;
    }
    RecordEditHistory(EditFindHistory(), m_strFind);
    EndDialog(static_cast<int>(button));
}

// --- Replace -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditReplaceDlg, CDialog)
    ON_BN_CLICKED(IDC_EDITFIND_NEXT, OnNext)
    ON_BN_CLICKED(IDC_EDITFIND_REPLACE, OnReplace)
    ON_BN_CLICKED(IDC_EDITFIND_REPLACE_ALL, OnReplaceAll)
    ON_CBN_EDITCHANGE(IDC_EDITFIND_TEXT, OnFindTextEdited)
    ON_BN_CLICKED(IDC_EDITFIND_IN_FILE, OnReplaceInClicked)
    ON_BN_CLICKED(IDC_EDITFIND_IN_SELECTION, OnReplaceInClicked)
END_MESSAGE_MAP()

CEditReplaceDlg::CEditReplaceDlg(CSyntaxEditCtrl* editor) : CDialog(IDD, editor), m_pEditor(editor) {}

void CEditReplaceDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_CBString(dx, IDC_EDITFIND_TEXT, m_strFind);
    DDX_CBString(dx, IDC_EDITFIND_REPLACE_TEXT, m_strReplace);
    DDX_Check(dx, IDC_EDITFIND_MATCH_CASE, m_bMatchCase);
    DDX_Check(dx, IDC_EDITFIND_WHOLE_WORD, m_bWholeWord);
    DDX_Check(dx, IDC_EDITFIND_REGEXP, m_bRegularExpression);
    DDX_Radio(dx, IDC_EDITFIND_IN_FILE, m_nReplaceIn);
}

BOOL CEditReplaceDlg::OnInitDialog()
{
    // Has to precede the base call, whose exchange sets the radio buttons from m_nReplaceIn;
    // otherwise the disabled selection choice could come up checked.
    if (!m_bSelectionAvailable)
        m_nReplaceIn = 0;
    FillCombo(*this, IDC_EDITFIND_TEXT, EditFindHistory());
    FillCombo(*this, IDC_EDITFIND_REPLACE_TEXT, EditReplaceHistory());
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_EDITFIND_TEXT, m_strFind);
    // The first replacement in the list takes precedence over m_strReplace, which is shown just
    // when the list is empty.
    if (auto* replace = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_EDITFIND_REPLACE_TEXT)); replace && replace->GetCount() > 0)
        replace->SetCurSel(0);
    else
        SetDlgItemText(IDC_EDITFIND_REPLACE_TEXT, m_strReplace);
    if (!m_bSelectionAvailable)
        if (CWnd* selection = GetDlgItem(IDC_EDITFIND_IN_SELECTION))
            selection->EnableWindow(FALSE);
    HideItem(*this, IDC_EDITFIND_REGEXP);
    SetButtons(IDC_EDITFIND_NEXT);
    return TRUE;
}

void CEditReplaceDlg::StoreInto(CEditFindState& state) const
{
    // Copies the values of the last data exchange. The choice between file and selection stays in
    // the dialog, and the state's direction is left alone.
    state.findText = m_strFind;
    state.replaceText = m_strReplace;
    state.matchCase = m_bMatchCase;
    state.wholeWord = m_bWholeWord;
    state.regularExpression = m_bRegularExpression;
}

void CEditReplaceDlg::SetButtons(UINT defaultId)
{
    // Asks the radio button directly, since m_nReplaceIn is not updated by a click.
    const BOOL inSelection = IsDlgButtonChecked(IDC_EDITFIND_IN_SELECTION) == BST_CHECKED;
    // Within a selection only "replace all" makes sense: stepping would leave it.
    if (inSelection)
        defaultId = IDC_EDITFIND_REPLACE_ALL;
    for (const UINT id : {static_cast<UINT>(IDC_EDITFIND_NEXT), static_cast<UINT>(IDC_EDITFIND_REPLACE),
                          static_cast<UINT>(IDC_EDITFIND_REPLACE_ALL), static_cast<UINT>(IDCANCEL)}) {
        auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(id)));
        if (!button)
            continue;
        // With the selection choice checked, Next and Replace are disabled while Replace All and
        // Cancel stay usable.
        button->EnableWindow(!inSelection || (id != IDC_EDITFIND_NEXT && id != IDC_EDITFIND_REPLACE));
        const UINT style = id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // The low four bits hold the button's type. Comparing them first avoids restyling a button
        // that already looks right, and the former default falls back to a plain one.
        if ((button->GetButtonStyle() & 0x0F) != style)
            button->SetButtonStyle(style);
    }
    SetDefID(defaultId);
}

void CEditReplaceDlg::Act(UINT button)
{
    if (!UpdateData(TRUE))
        return;
    if (!m_strFind.IsEmpty())
        RecordEditHistory(EditFindHistory(), m_strFind);
    // Unlike the search text, an empty replacement is recorded as well, since it is a valid way to
    // delete what is found.
    RecordEditHistory(EditReplaceHistory(), m_strReplace);
    // SendMessage returns after the editor has handled the request, so the handler can read this
    // dialog's fresh values through lParam.
    const LRESULT found =
        m_pEditor ? m_pEditor->SendMessage(EditorFindReplaceMessage(), button, reinterpret_cast<LPARAM>(this)) : 0;
    // After Replace All the default moves to Cancel. Otherwise a hit makes Replace the default and
    // a miss makes it Cancel; with the selection choice checked, SetButtons overrides this with
    // Replace All.
    if (button == IDC_EDITFIND_REPLACE_ALL)
        SetButtons(static_cast<UINT>(IDCANCEL));
    else
        SetButtons(found ? IDC_EDITFIND_REPLACE : static_cast<UINT>(IDCANCEL));
}
