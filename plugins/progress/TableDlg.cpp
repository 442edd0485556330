// The table definition dialog and the dialogs it opens.

#include "plugins/progress/TableDlg.h"

#include "plugins/progress/ExamplesDlg.h"
#include "plugins/progress/ProgressGenerator.h"
#include "plugins/progress/ProgressRules.h"

#include "plugins/framework/PluginApp.h"

#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <cstdio>
#include <string>

namespace progress {

namespace {

enum : UINT {
    idsStringLabel = 27007, idsStringColumnLabel = 27008, idsStringFormat = 27009, idsStringInitial = 27010,
    idsStringHelp = 27011, idsStringValMsg = 27012, idsTableSaved = 27017,
    idsTableModified = 27018, idsEventCreate = 27019, idsEventDelete = 27020, idsEventFind = 27021,
    idsEventWrite = 27022, idsProcedureRequired = 27042, idsTriggerSaved = 27044, idsValidationAttribute = 27054, idsValidationAttributeExpression = 27055,
    idsValidationAttributeMessage = 27056,
};

// A dialog without a parent is centred on the application's main window instead.
void CentreOnParent(CDialog& dialog)
{
    dialog.CenterWindow(dialog.GetParent() ? dialog.GetParent() : AfxGetMainWnd());
}

// A missing control is skipped without complaint. EM_LIMITTEXT restrains only what the user types
// or pastes; text set by the program may be longer, so code that fills the control must keep its
// own bounds.
void LimitEdit(CWnd& dialog, int id, int characters)
{
    if (CWnd* edit = dialog.GetDlgItem(id))
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(characters));
}

} // namespace

// --- Validation ----------------------------------------------------------------------------

CDialogValidation::CDialogValidation(int mode, CWnd* parent) : CDialog(103, parent), m_mode(mode) {}

void CDialogValidation::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 1001, m_strExpression);
    DDX_Text(dx, 1002, m_strMessage);
}

BOOL CDialogValidation::OnInitDialog()
{
    CentreOnParent(*this);
    CDialog::OnInitDialog();
    // Only mode 0 replaces the title and the two captions; with any other mode the texts of the
    // dialog template stay as they are.
    if (m_mode == 0) {
        SetWindowText(AfxLoadString(idsValidationAttribute));
        SetDlgItemText(1048, AfxLoadString(idsValidationAttributeExpression));
        SetDlgItemText(1049, AfxLoadString(idsValidationAttributeMessage));
    }
    return TRUE;
}

// --- String attributes -----------------------------------------------------------------

CDialogAttributsChaine::CDialogAttributsChaine(int mode, CWnd* parent) : CDialog(108, parent), m_mode(mode) {}

// Maps a list entry's key to the member that holds its string. The result points into this dialog,
// so writing through it changes the value the caller reads after DoModal. A key outside the six,
// including the initial -1, gives nullptr, which both callers take as "nothing shown".
CString* CDialogAttributsChaine::ValueOf(int key)
{
    switch (key) {
    case keyLabelSa: return &m_strLabel;
    case keyValMsgSa: return &m_strValMsg;
    case keyColumnLabelSa: return &m_strColumnLabel;
    case keyFormatSa: return &m_strFormat;
    case keyInitialSa: return &m_strInitial;
    case keyHelpSa: return &m_strHelp;
    default: return nullptr;
    }
}

BOOL CDialogAttributsChaine::OnInitDialog()
{
    CentreOnParent(*this);
    CDialog::OnInitDialog();
    // The combo box must be attached before the AddString calls below can reach it.
    m_entries.SubclassDlgItem(1038, this);
    LimitEdit(*this, 1001, 4);
    struct Entry {
        UINT text;
        int key;
    };
    // Mode 2 lists these four and then the two common entries, six in all; other modes list just
    // the two common ones. Each item carries its key as item data, so the code never depends on an
    // entry's position in the list.
    static const Entry attributeEntries[] = {{idsStringColumnLabel, keyColumnLabelSa},
                                             {idsStringFormat, keyFormatSa},
                                             {idsStringInitial, keyInitialSa},
                                             {idsStringHelp, keyHelpSa}};
    static const Entry commonEntries[] = {{idsStringLabel, keyLabelSa}, {idsStringValMsg, keyValMsgSa}};
    auto add = [&](const Entry& entry) {
        const int at = m_entries.AddString(AfxLoadString(entry.text));
        if (at >= 0)
            m_entries.SetItemData(at, static_cast<DWORD_PTR>(entry.key));
    };
    if (m_mode == 2)
        for (const Entry& entry : attributeEntries)
            add(entry);
    for (const Entry& entry : commonEntries)
        add(entry);
    m_entries.SetCurSel(0);
    // m_shownKey is still -1 here, so the store step inside does nothing and the blank controls
    // cannot overwrite a string the caller passed in. The call then shows the first entry.
    OnEntryChanged();
    return TRUE;
}

// The order matters: the controls are stored under the old key, then the key changes, then the
// controls are refilled. Changing m_shownKey first would write the old entry's settings into the
// newly chosen one.
void CDialogAttributsChaine::OnEntryChanged()
{
    StoreStringAttributes();
    const int selected = m_entries.GetCurSel();
    m_shownKey = selected >= 0 ? static_cast<int>(m_entries.GetItemData(selected)) : -1;
    ShowStringAttributes();
}

// Packs the controls into one string: a justification letter, then 'U' or a space, then a decimal
// number. The result goes into the member selected by m_shownKey.
void CDialogAttributsChaine::StoreStringAttributes()
{
    CString* value = ValueOf(m_shownKey);
    if (!value)
        return;
    static const char justifications[] = {' ', 'L', 'R', 'C', 'T'};
    // A space stands for radio button 1100 and also for no button checked. The array order follows
    // the ids, so 1102 gives 'R'.
    char justification = ' ';
    for (int i = 0; i < 5; ++i)
        if (IsDlgButtonChecked(1100 + i) == BST_CHECKED)
            justification = justifications[i];
    const CString digits = GetDlgItemText(1001);
    unsigned number = 0;
    const std::string& d = digits.Bytes();
    // An empty field or one with any non-digit counts as 0. The test also keeps stoul from
    // throwing on text it cannot convert.
    if (!d.empty() && d.find_first_not_of("0123456789") == std::string::npos)
        number = static_cast<unsigned>(std::stoul(d));
    // With radio 1102, the box checked and 12 typed, the text is "RU12"; with radio 1101, the box
    // clear and no number it is "L 0". The all-default "  0" is stored as an empty string, so an
    // untouched entry stays empty.
    CString text;
    text.Format("%c%c%u", justification, IsDlgButtonChecked(1006) == BST_CHECKED ? 'U' : ' ', number);
    *value = text == "  0" ? CString() : text;
}

// The inverse of StoreStringAttributes: "RU12" checks radio 1102 and the box, and puts 12 in the
// field.
void CDialogAttributsChaine::ShowStringAttributes()
{
    const CString* value = ValueOf(m_shownKey);
    if (!value)
        return;
    // Substituting the default for an empty value also guarantees that text[0] below exists.
    const std::string text = value->IsEmpty() ? std::string("  0") : value->Bytes();
    int radio = 1100;
    switch (text[0]) {
    case 'L': radio = 1101; break;
    case 'R': radio = 1102; break;
    case 'C': radio = 1103; break;
    case 'T': radio = 1104; break;
    default: break;
    }
    CheckRadioButton(1100, 1104, radio);
    CheckDlgButton(1006, text.size() > 1 && text[1] == 'U' ? BST_CHECKED : BST_UNCHECKED);
    unsigned number = 0;
    // Digits start at index 2 and reading ends at the first other character. The test against
    // 100000 stops a long run of digits after at most six, so the value cannot exceed 999999 and
    // the multiplication cannot overflow.
    for (size_t i = 2; i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 100000; ++i)
        number = number * 10 + static_cast<unsigned>(text[i] - '0');
    CString shown;
    // Zero is shown as an empty field, which StoreStringAttributes reads back as 0.
    if (number != 0)
        shown.Format("%u", number);
    SetDlgItemText(1001, shown);
}

BOOL CDialogAttributsChaine::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1038 && HIWORD(wParam) == CBN_SELCHANGE) {
        OnEntryChanged();
        return TRUE;
    }
    if (LOWORD(wParam) == 1024 && HIWORD(wParam) == BN_CLICKED)
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogAttributsChaine::OnOK()
{
    // Entries visited earlier were stored when the selection left them; the one still on screen
    // has to be stored here or its last edits would be lost.
    StoreStringAttributes();
    CDialog::OnOK();
}

// --- Triggers ------------------------------------------------------------------------------

namespace {
// Control ids are local to one dialog, so the same number can mean something else elsewhere in
// this source: 1024 is kFiles here and kTriggers in the table dialog. Use each enum only with its
// own dialog.
enum : int {
    kProcedure = 1001, kTriggerText = 1002, kOverride = 1007, kLock = 1008, kEvents = 1038, kTriggerStatus = 1049,
    kTriggerSave = 1015, kRevert = 1059, kRemove = 1060, kCut = 1041, kCopy = 1010, kPaste = 1011, kUndo = 1022,
    kTriggerHelp = 1021,
};
enum : int { kFiles = 1024, kFind = 1012, kFindPrevious = 1013, kFindNext = 1014, kReplace = 1031, kInsertFile = 1020 };
enum : UINT {
    idsProcedureFilter = 27023, idsFileTooBig = 27025, idsNotFound = 27043,
    idsReplaceThis = 27045, idsNoMoreOccurrences = 27046, idsAllReplaced = 27047,
};
// An exclusive bound: 31999 bytes are accepted, 32000 are too many.
constexpr size_t kMaxProcedureText = 32000;

// The bytes of a regular file below `limit`; FALSE with the cause otherwise.
BOOL ReadProcedure(const CString& path, std::string& bytes, BOOL& tooBig, CFileException& error)
{
    tooBig = FALSE;
    // Anything that is not a regular file, a folder for instance, is reported as fileNotFound. The
    // two callers treat that cause differently: LoadProcedureFile stays silent, InsertFile reports
    // it.
    if (!IsRegularFile(path)) {
        error.m_cause = CFileException::fileNotFound;
        return FALSE;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
        return FALSE;
    try {
        // Too much text is not a file error: it is signalled through tooBig alone, so callers must
        // test that flag before looking at the cause.
        if (!file.ReadRest(bytes, kMaxProcedureText - 1)) {
            tooBig = TRUE;
            return FALSE;
        }
    } catch (const CFileException&) {
        error.m_cause = CFileException::none; // a failed read: no message
        return FALSE;
    }
    return TRUE;
}
} // namespace

// --- Replace -------------------------------------------------------------------------------

CDialogRemplacer::CDialogRemplacer(CWnd* parent) : CDialog(113, parent) {}

BOOL CDialogRemplacer::OnInitDialog()
{
    CentreOnParent(*this);
    return CDialog::OnInitDialog();
}

void CDialogRemplacer::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, 1001, m_strFind);
    DDX_Text(dx, 1002, m_strReplace);
    DDX_Check(dx, 1006, m_matchCase);
}

BOOL CDialogRemplacer::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Replace all closes the dialog as OK does, with the flag set first so that the caller can
    // tell the two apart. Plain OK leaves the flag FALSE, and each replacement is then confirmed
    // by the user.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == 1041) {
        m_bReplaceAll = TRUE;
        OnOK();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == 1024)
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

CDialogTriggersTable::CDialogTriggersTable(CWnd* parent) : CDialog(110, parent) {}

// The text control is bound twice: to m_editor for selection and clipboard work, and to m_strText
// for its contents. m_editor is usable only after the first exchange, which CDialog::OnInitDialog
// runs.
void CDialogTriggersTable::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kTriggerText, m_editor);
    DDX_Text(dx, kProcedure, m_strProcedure);
    DDX_Check(dx, kOverride, m_override);
    DDX_Text(dx, kTriggerText, m_strText);
    DDX_Check(dx, kLock, m_lock);
}

BOOL CDialogTriggersTable::OnInitDialog()
{
    CentreOnParent(*this);
    CDialog::OnInitDialog();
    LimitEdit(*this, kProcedure, 261);
    LimitEdit(*this, kTriggerText, 32000);
    m_events.SubclassDlgItem(kEvents, this);
    // The list order, create, delete, find, write, differs from the order of the records. The
    // event number kept as item data links the two; a list position must not be used as an index
    // into m_records.
    const struct {
        UINT text;
        int event;
    } entries[] = {{idsEventCreate, evCreate}, {idsEventDelete, evDelete}, {idsEventFind, evFind},
                   {idsEventWrite, evWrite}};
    for (const auto& entry : entries) {
        const int at = m_events.AddString(AfxLoadString(entry.text));
        if (at >= 0)
            m_events.SetItemData(at, static_cast<DWORD_PTR>(entry.event));
    }
    SelectEvent(m_shownEvent);
    // Marks nothing as shown before the first OnEventChanged. With the event number left in place,
    // StoreTrigger would copy the still blank controls over that event's record.
    m_shownEvent = -1;
    OnEventChanged();
    return TRUE;
}

// SetCurSel sends no CBN_SELCHANGE, so selecting from code does not run OnEventChanged again. An
// event missing from the list leaves the selection unchanged.
void CDialogTriggersTable::SelectEvent(int event)
{
    for (int i = 0, n = m_events.GetCount(); i < n; ++i)
        if (static_cast<int>(m_events.GetItemData(i)) == event)
            m_events.SetCurSel(i);
}

void CDialogTriggersTable::SetStatusText(const CString& text)
{
    m_strStatus = text;
    SetDlgItemText(kTriggerStatus, m_strStatus);
}

// Fills the controls from the record of m_shownEvent. Edits not yet stored are overwritten, which
// is just what the kRevert button uses it for: it goes back to the last stored state, not to the
// state at opening.
void CDialogTriggersTable::ShowTrigger()
{
    if (m_shownEvent < 0 || m_shownEvent > 3)
        return;
    const TriggerRecord& record = m_records[static_cast<size_t>(m_shownEvent)];
    m_strProcedure = record.procedure;
    m_strText = record.text;
    m_override = record.override;
    m_lock = record.lock;
    UpdateData(FALSE);
}

// Copies the controls into the record of the shown event. FALSE means the entry was refused and
// the record left untouched, so callers must not switch event or close. With no event shown there
// is nothing to store and the result is TRUE.
BOOL CDialogTriggersTable::StoreTrigger()
{
    if (m_shownEvent < 0 || m_shownEvent > 3)
        return TRUE;
    UpdateData(TRUE);
    // Text or the override flag needs a procedure name to go with it. The lock alone does not, and
    // an entirely empty trigger is accepted.
    if (m_strProcedure.IsEmpty() && (!m_strText.IsEmpty() || m_override)) {
        L4GMessageBox(AfxLoadString(idsProcedureRequired), MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* edit = GetDlgItem(kProcedure))
            edit->SetFocus();
        return FALSE;
    }
    TriggerRecord& record = m_records[static_cast<size_t>(m_shownEvent)];
    BOOL changed = FALSE;
    // Assigns only fields that differ and notes that one did, so the "saved" status appears after
    // a real change and not after each switch of event.
    auto take = [&](auto& field, const auto& value) {
        if (!(field == value)) {
            field = value;
            changed = TRUE;
        }
    };
    take(record.procedure, m_strProcedure);
    take(record.text, m_strText);
    // The comparison with 0 brings the check box state to 0 or 1, so it compares correctly with
    // the flag in the record.
    take(record.override, static_cast<BOOL>(m_override != 0));
    take(record.lock, static_cast<BOOL>(m_lock != 0));
    if (changed)
        SetStatusText(AfxLoadString(idsTriggerSaved));
    return TRUE;
}

void CDialogTriggersTable::OnEventChanged()
{
    // The status is cleared before storing, because StoreTrigger may set its own message, which
    // has to remain visible.
    SetStatusText("");
    // The combo box has already moved when this runs. If the old trigger is refused, the else
    // branch moves the selection back, so the list and the controls keep naming the same event.
    if (StoreTrigger()) {
        const int selected = m_events.GetCurSel();
        m_shownEvent = selected >= 0 ? static_cast<int>(m_events.GetItemData(selected)) : -1;
        ShowTrigger();
    } else
        SelectEvent(m_shownEvent);
}

BOOL CDialogTriggersTable::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kEvents && code == CBN_SELCHANGE) {
        OnEventChanged();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    // This stores into m_records only. The table dialog takes the records back on IDOK alone, so
    // leaving with Cancel drops triggers stored this way too.
    case kTriggerSave:
        SetStatusText("");
        StoreTrigger();
        return TRUE;
    case kRevert:
        SetStatusText("");
        ShowTrigger();
        return TRUE;
    case kRemove:
        SetStatusText("");
        m_editor.ReplaceSel("");
        // Reads all controls first so that the current lock state survives the UpdateData(FALSE)
        // below. Name, text and override are then blanked on screen; the record itself changes
        // only at the next StoreTrigger.
        UpdateData(TRUE);
        m_strProcedure.Empty();
        m_strText.Empty();
        m_override = 0;
        UpdateData(FALSE);
        return TRUE;
    case kCut:
    case kCopy:
    case kPaste:
    case kUndo: {
        SetStatusText("");
        CWaitCursor wait;
        const UINT message = id == kCut ? WM_CUT : id == kCopy ? WM_COPY : id == kPaste ? WM_PASTE : EM_UNDO;
        m_editor.SendMessage(message);
        m_editor.SetFocus();
        return TRUE;
    }
    case kFind: {
        SetStatusText("");
        // Runs before the dialog is built so that text selected in the editor becomes the proposed
        // search string.
        TakeSearchFromSelection();
        CDialogRechercher dialog(this);
        dialog.m_strFind = m_strFind;
        dialog.m_matchCase = m_matchCase;
        dialog.m_wholeDocument = m_wholeDocument;
        dialog.m_direction = m_direction;
        if (dialog.DoModal() == IDOK) {
            m_strFind = dialog.m_strFind;
            m_matchCase = dialog.m_matchCase;
            m_wholeDocument = dialog.m_wholeDocument;
            m_direction = dialog.m_direction;
            FindNext(m_direction, TRUE);
        }
        return TRUE;
    }
    case kFindPrevious:
    case kFindNext:
        SetStatusText("");
        // The two buttons impose their own direction and leave m_direction, the choice made in the
        // search dialog, as it was. The search string, case and whole-document settings still
        // apply.
        FindNext(id == kFindNext ? 1 : 0, TRUE);
        return TRUE;
    case kReplace: {
        SetStatusText("");
        TakeSearchFromSelection();
        CDialogRemplacer dialog(this);
        dialog.m_strFind = m_strFind;
        dialog.m_strReplace = m_strReplace;
        dialog.m_matchCase = m_matchCase;
        if (dialog.DoModal() == IDOK) {
            m_strFind = dialog.m_strFind;
            m_strReplace = dialog.m_strReplace;
            m_matchCase = dialog.m_matchCase;
            m_bReplaceAll = dialog.m_bReplaceAll;
            ReplaceOccurrences();
        }
        return TRUE;
    }
    case kFiles:
        SetStatusText("");
        LoadProcedureFile();
        return TRUE;
    case kInsertFile:
        SetStatusText("");
        InsertFile();
        return TRUE;
    case kTriggerHelp:
        SetStatusText("");
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// Refreshes m_strText first, since the selection offsets refer to the editor's current contents
// and the member may be out of date. An empty selection keeps the previous search string.
void CDialogTriggersTable::TakeSearchFromSelection()
{
    UpdateData(TRUE);
    int start = 0, end = 0;
    m_editor.GetSel(start, end);
    if (end > start)
        m_strFind = m_strText.Mid(start, end - start);
}

// Searches onward from the selection and selects the match. A non-zero direction starts at the
// selection's end, zero looks backwards from its start. When m_wholeDocument is set, a failed
// search wraps round to the other part. Returns FALSE when nothing is found, leaving just a caret
// at the old selection's end.
BOOL CDialogTriggersTable::FindNext(int direction, BOOL showMessage)
{
    if (m_strFind.IsEmpty())
        return TRUE;
    const CString text = m_editor.GetWindowText();
    int start = 0, end = 0;
    m_editor.GetSel(start, end);
    const BOOL ignoreCase = !m_matchCase;
    int found = -1;
    // In "abcabc" with "abc" sought and 3 to 6 selected, the tail after 6 is empty, so wrapping
    // searches the first six characters and finds 0. The wrapped part includes the current
    // selection, so a lone occurrence is found again.
    if (direction) {
        found = FindText(text.Mid(end), m_strFind, ignoreCase);
        // The position is relative to the tail that was searched; adding end turns it into an
        // editor offset. With end at 10 and a match at 4, the selection starts at 14.
        if (found >= 0)
            found += end;
        else if (m_wholeDocument)
            found = FindText(text.Left(end), m_strFind, ignoreCase);
    } else {
        found = ReverseFindText(text.Left(start), m_strFind, ignoreCase);
        if (found < 0 && m_wholeDocument) {
            found = ReverseFindText(text.Mid(start), m_strFind, ignoreCase);
            if (found >= 0)
                found += start;
        }
    }
    if (found >= 0) {
        m_editor.SetSel(found, found + m_strFind.GetLength());
        return TRUE;
    }
    if (showMessage)
        L4GMessageBox(AfxLoadString(idsNotFound), MB_OK | MB_ICONEXCLAMATION);
    m_editor.SetSel(end, end);
    return FALSE;
}

// Works forward from the current selection to the end of the text, asking before each replacement
// unless m_bReplaceAll is set. The first match is looked for before anything is asked, so a search
// without result gives one message and changes nothing.
void CDialogTriggersTable::ReplaceOccurrences()
{
    // FindNext returns TRUE for an empty search string, so without this test the loop below could
    // run without end.
    if (m_strFind.IsEmpty())
        return;
    const int wholeDocument = m_wholeDocument;
    // Wrapping is switched off for the duration: replacing "a" by "aa" would otherwise keep
    // finding its own output. Each way out below must restore the saved setting.
    m_wholeDocument = 0;
    if (!FindNext(1, FALSE)) {
        L4GMessageBox(AfxLoadString(idsNotFound), MB_OK | MB_ICONEXCLAMATION);
        m_wholeDocument = wholeDocument;
        return;
    }
    BOOL more = TRUE;
    while (more) {
        int answer = IDYES;
        if (!m_bReplaceAll)
            answer = L4GMessageBox(AfxLoadString(idsReplaceThis), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            break;
        if (answer == IDYES) {
            // The caret ends up after the inserted text, so the next search does not look at the
            // replacement again.
            m_editor.ReplaceSel(m_strReplace, FALSE);
            UpdateData(TRUE);
        } else {
            int start = 0, end = 0;
            m_editor.GetSel(start, end);
            m_editor.SetSel(end, end);
        }
        more = FindNext(1, FALSE);
    }
    m_wholeDocument = wholeDocument;
    L4GMessageBox(AfxLoadString(m_bReplaceAll ? idsAllReplaced : idsNoMoreOccurrences), MB_OK | MB_ICONEXCLAMATION);
}

// Takes the chosen path as the procedure name and, if the file can be read, its contents as the
// trigger text. The name is kept even when reading fails; the text then stays as it was.
void CDialogTriggersTable::LoadProcedureFile()
{
    // The flags do not demand an existing file, so a name for a procedure not yet written can be
    // entered. This is why fileNotFound gives no message further down.
    CFileDialog dialog(TRUE, "P", nullptr, OFN_HIDEREADONLY, AfxLoadString(idsProcedureFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    UpdateData(TRUE);
    m_strProcedure = path;
    SetDlgItemText(kProcedure, m_strProcedure);
    std::string bytes;
    BOOL tooBig = FALSE;
    CFileException error;
    if (ReadProcedure(path, bytes, tooBig, error)) {
        m_strText = CString::FromAnsi(bytes);
        SetDlgItemText(kTriggerText, m_strText);
    } else if (tooBig)
        L4GMessageBox(AfxLoadString(idsFileTooBig), MB_OK | MB_ICONEXCLAMATION);
    else if (error.m_cause != CFileException::fileNotFound && error.m_cause != CFileException::none)
        ReportFileError(path, error);
}

// Puts a file's contents in place of the editor's selection, or at the caret, and leaves the
// procedure name alone. Unlike LoadProcedureFile it needs an existing file, so a missing one is
// reported.
void CDialogTriggersTable::InsertFile()
{
    CFileDialog dialog(TRUE, "P", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       AfxLoadString(idsProcedureFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    std::string bytes;
    BOOL tooBig = FALSE;
    CFileException error;
    if (!ReadProcedure(path, bytes, tooBig, error)) {
        if (tooBig)
            L4GMessageBox(AfxLoadString(idsFileTooBig), MB_OK | MB_ICONEXCLAMATION);
        else if (error.m_cause != CFileException::none)
            ReportFileError(path, error);
        return;
    }
    const CString text = m_editor.GetWindowText();
    // The whole present text counts, including a selection about to be replaced. With 20000
    // characters in the editor, a file of 11999 bytes fits and one of 12000 is refused.
    if (static_cast<size_t>(text.GetLength()) + bytes.size() >= kMaxProcedureText) {
        L4GMessageBox(AfxLoadString(idsFileTooBig), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_editor.ReplaceSel(CString::FromAnsi(bytes), FALSE);
    UpdateData(TRUE);
}

// A refused trigger keeps the dialog open with the focus on the missing name. StoreTrigger has
// already read the controls, so the dialog can be ended directly.
void CDialogTriggersTable::OnOK()
{
    if (StoreTrigger())
        EndDialog(IDOK);
}

void CDialogTriggersTable::OnCancel()
{
    SetStatusText("");
    EndDialog(IDCANCEL);
}

// --- The table -----------------------------------------------------------------------------

namespace {
enum : int {
    kTableName = 1048, kAttributeCount = 1050, kIndexCount = 1051, kDumpName = 1002, kLabel = 1003,
    kTableDescription = 1004, kHidden = 1006, kFrozen = 1007, kTableStatus = 1049, kTriggers = 1024,
    kValidation = 1041, kStringAttributes = 1010, kTableSave = 1011, kPreviousTable = 1012, kNextTable = 1013,
    kTableHelp = 1014,
};
// Written form of a flag. LoadTable compares with "T", so "F", an empty value or anything else
// loads as false.
const char* Flag(BOOL value) { return value ? "T" : "F"; }
} // namespace

CDialogDefinitionTable::CDialogDefinitionTable(int table, CWnd* parent) : CDialog(102, parent), m_table(table)
{
    // No window exists yet, so LoadTable may touch only members. The first data exchange in
    // OnInitDialog brings the values to the screen.
    LoadTable();
}

void CDialogDefinitionTable::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kTableName, m_strName);
    DDX_Text(dx, kAttributeCount, m_strAttributes);
    DDX_Text(dx, kIndexCount, m_strIndexes);
    DDX_Text(dx, kDumpName, m_strDumpName);
    DDX_Text(dx, kLabel, m_strLabel);
    DDX_Text(dx, kTableDescription, m_strDescription);
    DDX_Check(dx, kHidden, m_hidden);
    DDX_Check(dx, kFrozen, m_frozen);
    DDX_Text(dx, kTableStatus, m_strStatus);
}

BOOL CDialogDefinitionTable::OnInitDialog()
{
    CentreOnParent(*this);
    CDialog::OnInitDialog();
    LimitEdit(*this, kDumpName, 8);
    LimitEdit(*this, kLabel, 30);
    return TRUE;
}

// Fills the members from the table m_table and supplies defaults for an empty dump name, an empty
// validation message and missing procedure names. It does not update the controls; once the window
// exists, the caller has to follow with UpdateData(FALSE), as Move does.
void CDialogDefinitionTable::LoadTable()
{
    const int t = m_table;
    m_strName = ValidateCode(TableValue(t, keyCode));
    m_strDumpName = TableValue(t, keyDumpName);
    if (m_strDumpName.IsEmpty())
        MakeDumpName(m_strName, m_strDumpName);
    m_strLabel = TableValue(t, keyLabel);
    m_strDescription = TableValue(t, keyDescription);
    m_frozen = TableValue(t, keyFrozen) == "T";
    m_hidden = TableValue(t, keyHidden) == "T";
    m_strAttributes.Format("%d", VRKXGetTableAttributesCount(t));
    m_strIndexes.Format("%d", VRKXGetTableIndexesCount(t));
    m_strValExp = TableValue(t, keyValExp);
    m_strValMsg = TableValue(t, keyValMsg);
    if (m_strValMsg.IsEmpty())
        BuildDeleteValMsg(m_strName, m_strValMsg);
    m_strValMsgSa = TableValue(t, keyValMsgSa);
    m_strLabelSa = TableValue(t, keyLabelSa);
    for (int e = 0; e < 4; ++e) {
        const TriggerKeys& keys = KeysOfEvent(e);
        TriggerRecord& record = m_triggers[static_cast<size_t>(e)];
        // A lock key of 0 means the event has no lock. Its flag is then false, and a stored
        // procedure name is still kept, because the test below asks for a lock key before
        // replacing it.
        record.lock = keys.lock != 0 && TableValue(t, keys.lock) == "T";
        record.text = TableValue(t, keys.text);
        record.procedure = TableValue(t, keys.procedure);
        // An unlocked trigger is regenerated by the workbench: it takes the default name.
        if (record.procedure.IsEmpty() || (keys.lock != 0 && !record.lock))
            MakeTriggerProcName(e, m_strName, record.procedure);
        record.override = TableValue(t, keys.override) == "T";
    }
    // The snapshot is taken after the defaults are filled in, so a generated dump name does not
    // count as a change by the user.
    m_shownDumpName = m_strDumpName;
    m_shownLabel = m_strLabel;
    m_shownDescription = m_strDescription;
    m_shownHidden = m_hidden;
    m_shownFrozen = m_frozen;
}

void CDialogDefinitionTable::RememberShown()
{
    m_shownDumpName = m_strDumpName;
    m_shownLabel = m_strLabel;
    m_shownDescription = m_strDescription;
    m_shownHidden = m_hidden;
    m_shownFrozen = m_frozen;
}

// Reads the controls into the members, then compares the five fields edited in this dialog with
// the snapshot from the last load or save. Callers can rely on the members being current
// afterwards.
BOOL CDialogDefinitionTable::IsTableModified()
{
    UpdateData(TRUE);
    return !(m_strDumpName == m_shownDumpName) || !(m_strLabel == m_shownLabel) ||
           !(m_strDescription == m_shownDescription) || m_hidden != m_shownHidden || m_frozen != m_shownFrozen;
}

// Writes the members to the table m_table. The table's name and its two counts are display only
// and are not written.
void CDialogDefinitionTable::SaveTable()
{
    UpdateData(TRUE);
    const int t = m_table;
    VRKXSetTableExtAttValue(t, keyLabel, m_strLabel.GetString(), 1);
    VRKXSetTableExtAttValue(t, keyDescription, m_strDescription.GetString(), 1);
    CString defaultDump, defaultMsg;
    MakeDumpName(m_strName, defaultDump);
    BuildDeleteValMsg(m_strName, defaultMsg);
    // A value equal to the generated default is written as empty. LoadTable then derives it afresh
    // from the table's name, so the default follows a later change of name. The validation message
    // below is handled the same way.
    VRKXSetTableExtAttValue(t, keyDumpName, m_strDumpName == defaultDump ? "" : m_strDumpName.GetString(), 0);
    VRKXSetTableExtAttValue(t, keyFrozen, Flag(m_frozen), 0);
    VRKXSetTableExtAttValue(t, keyHidden, Flag(m_hidden), 0);
    VRKXSetTableExtAttValue(t, keyValExp, m_strValExp.GetString(), 0);
    VRKXSetTableExtAttValue(t, keyValMsg, m_strValMsg == defaultMsg ? "" : m_strValMsg.GetString(), 0);
    VRKXSetTableExtAttValue(t, keyValMsgSa, m_strValMsgSa.GetString(), 0);
    VRKXSetTableExtAttValue(t, keyLabelSa, m_strLabelSa.GetString(), 0);
    VRKXSetTableModified(t, 1);
    for (int e : {evCreate, evWrite, evFind, evDelete}) {
        const TriggerKeys& keys = KeysOfEvent(e);
        const TriggerRecord& record = m_triggers[static_cast<size_t>(e)];
        if (keys.lock)
            VRKXSetTableExtAttValue(t, keys.lock, Flag(record.lock), 0);
        VRKXSetTableExtAttValue(t, keys.text, record.text.GetString(), 0);
        VRKXSetTableExtAttValue(t, keys.procedure, record.procedure.GetString(), 0);
        VRKXSetTableExtAttValue(t, keys.override, Flag(record.override), 0);
    }
    // The saved values become the new reference, so moving to another table straight afterwards
    // finds nothing modified.
    RememberShown();
}

// Updates the member as well as the control, because the status takes part in the data exchange: a
// later UpdateData(FALSE) would otherwise bring back the old text.
void CDialogDefinitionTable::SetStatusText(const CString& text)
{
    m_strStatus = text;
    SetDlgItemText(kTableStatus, m_strStatus);
}

// Steps to the previous (-1) or next (+1) table without closing the dialog; when the list does not
// allow the step, the current table and its edits stay.
void CDialogDefinitionTable::Move(int step)
{
    SetStatusText("");
    if (!CanMoveInList(m_table, VRKXGetTablesCount(), step))
        return;
    // Saving has to come before m_table changes: SaveTable writes to the table m_table names, and
    // LoadTable overwrites the edited members.
    if (KeepChangesBeforeMove(IsTableModified(), idsTableModified))
        SaveTable();
    m_table += step;
    LoadTable();
    UpdateData(FALSE);
}

BOOL CDialogDefinitionTable::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kPreviousTable:
        Move(-1);
        return TRUE;
    case kNextTable:
        Move(1);
        return TRUE;
    case kTableSave:
        SetStatusText("");
        SaveTable();
        // The dialog stays open after this save and closing can no longer take it back, so the
        // Cancel button is relabelled.
        SetDlgItemText(IDCANCEL, AfxLoadString(idsClose));
        m_bSaved = TRUE;
        SetStatusText(AfxLoadString(idsTableSaved));
        return TRUE;
    case kTriggers: {
        SetStatusText("");
        CDialogTriggersTable dialog(this);
        // The trigger dialog works on a copy of the records. They return on IDOK only, and reach
        // the table at the next SaveTable.
        dialog.m_records = m_triggers;
        if (dialog.DoModal() == IDOK)
            m_triggers = dialog.m_records;
        return TRUE;
    }
    case kValidation: {
        SetStatusText("");
        CDialogValidation dialog(1, this);
        dialog.m_strExpression = m_strValExp;
        dialog.m_strMessage = m_strValMsg;
        if (dialog.DoModal() == IDOK) {
            m_strValExp = dialog.m_strExpression;
            m_strValMsg = dialog.m_strMessage;
        }
        return TRUE;
    }
    case kStringAttributes: {
        SetStatusText("");
        // Mode 1 lists just the label and the validation message, so only those two strings are
        // passed in and taken back.
        CDialogAttributsChaine dialog(1, this);
        dialog.m_strLabel = m_strLabelSa;
        dialog.m_strValMsg = m_strValMsgSa;
        if (dialog.DoModal() == IDOK) {
            m_strLabelSa = dialog.m_strLabel;
            m_strValMsgSa = dialog.m_strValMsg;
        }
        return TRUE;
    }
    case kTableHelp:
        SetStatusText("");
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// Saves without asking whether anything changed. SaveTable reads the controls itself, so the base
// class handler is not needed.
void CDialogDefinitionTable::OnOK()
{
    SetStatusText("");
    SaveTable();
    EndDialog(1);
}

void CDialogDefinitionTable::OnCancel()
{
    SetStatusText("");
    // Once the save button has been used, closing gives 1, the same result as OK; otherwise it
    // gives 2.
    EndDialog(m_bSaved ? 1 : 2);
}

} // namespace progress
