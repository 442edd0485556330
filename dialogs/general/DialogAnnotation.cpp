/*
 * Runs the text editor dialog around m_strText, the copy of the text that callers fill before
 * opening and read after OK. DoDataExchange moves it to and from the edit control, while loading
 * and saving pass it through files. OnInitDialog must attach the edit control before LayOut can
 * place anything, and it records the first size that OnSize then enforces. The clipboard and undo
 * buttons act on the edit control alone, so m_strText lags behind the screen until OK or a save.
 */
#include "dialogs/general/DialogAnnotation.h"

#include "dbgen/host/VariableDriver.h"
#include "editor/text/DialogInsertionVariable.h"

#include "foundation/FileUtilities.h"
#include "foundation/MessageObject.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <new>
#include <vector>

BEGIN_MESSAGE_MAP(CDialogAnnotation, CDialog)
    ON_BN_CLICKED(IDC_CUT, OnCut)
    ON_BN_CLICKED(IDC_COPY, OnCopy)
    ON_BN_CLICKED(IDC_PASTE, OnPaste)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_UNDO, OnUndo)
    ON_BN_CLICKED(IDC_LOAD, OnLoad)
    ON_BN_CLICKED(IDC_SAVE, OnSave)
    ON_BN_CLICKED(IDC_VARIABLES, OnVariables)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kFileTooLarge = kIdsFileTooLarge;
constexpr UINT kNoMemory = 1050;

} // namespace

CDialogAnnotation::CDialogAnnotation(CWnd* parent, BOOL createNow) : CDialog(IDD, parent)
{
    struct Pictures {
        CVRBitmapButton& button;
        LPCTSTR normal, pressed, focused;
    };
    // Each row holds a reference to the member itself, so loading through the table fills the
    // dialog's own buttons.
    const Pictures pictures[] = {
        {m_cut, "CUTU", "CUTD", "CUTF"},       {m_copy, "COPYU", "COPYD", "COPYF"},
        {m_paste, "PASTEU", "PASTED", "PASTEF"}, {m_clear, "CLEARU", "CLEARD", "CLEARF"},
        {m_undo, "UNDOU", "UNDOD", "UNDOF"},   {m_load, "LOADU", "LOADD", "LOADF"},
        {m_save, "SAVEU", "SAVED", "SAVEF"},
    };
    for (const Pictures& p : pictures)
        if (!p.button.LoadBitmaps(p.normal, p.pressed, p.focused))
            AfxThrowResourceException();
    // The pictures must be loaded by now: creating the window runs OnInitDialog, which sizes the
    // buttons to them.
    if (createNow)
        Create(IDD, parent);
}

void CDialogAnnotation::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // No length limit on the edit: any text the caller gives is shown whole.
    DDX_Text(dx, IDC_TEXT, m_strText);
}

BOOL CDialogAnnotation::EditObjectText(CWnd* parent, CMessageObject& object, BOOL annotation)
{
    CDialogAnnotation editor(parent);
    editor.SetTitleObject(&object);
    if (!annotation)
        editor.SetCaptionId(kIdsFreeText);
    // The editor works on its own string. Cancel therefore leaves the object as it was, even after
    // a file was loaded into the editor.
    editor.SetText(annotation ? object.GetAnnotation() : object.GetText());
    if (editor.DoModal() != IDOK)
        return FALSE;
    if (annotation)
        object.SetAnnotation(editor.m_strText);
    else
        object.SetText(editor.m_strText);
    return TRUE;
}

BOOL CDialogAnnotation::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edit.SubclassDlgItem(IDC_TEXT, this);
    // Until these are recorded the client rectangle is empty, and OnSize takes that as having no
    // smallest size yet. Size messages during creation thus pass without being corrected.
    GetWindowRect(&m_rectInitialWindow);
    GetClientRect(&m_rectInitialClient);

    const std::pair<CVRBitmapButton*, UINT> buttons[] = {
        {&m_load, IDC_LOAD}, {&m_save, IDC_SAVE}, {&m_cut, IDC_CUT},   {&m_copy, IDC_COPY},
        {&m_paste, IDC_PASTE}, {&m_clear, IDC_CLEAR}, {&m_undo, IDC_UNDO},
    };
    for (const auto& [button, id] : buttons)
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();

    // Nothing in this dialog shows the definition; the button stays hidden.
    if (CWnd* definition = GetDlgItem(IDC_SHOW_DEFINITION))
        definition->ShowWindow(SW_HIDE);
    if (CWnd* variables = GetDlgItem(IDC_VARIABLES)) {
        variables->ShowWindow(m_bShowVariables ? SW_SHOW : SW_HIDE);
    }
    // A size message received before the edit control was attached laid out nothing, so the first
    // real layout is done here.
    LayOut();

    // The first source that is set wins: the object's name, then the string id (-1 means none),
    // then a title given as text. With none of them the template's caption stays.
    if (m_pTitleObject) {
        m_strTitle = m_pTitleObject->GetDisplayName(CString(), TRUE);
        SetWindowText(m_strTitle);
    } else if (m_nCaptionId != -1) {
        m_strTitle = AfxLoadString(static_cast<UINT>(m_nCaptionId));
        SetWindowText(m_strTitle);
    } else if (!m_strTitle.IsEmpty()) {
        SetWindowText(m_strTitle);
    }

    // FALSE tells Windows that the focus is already placed; TRUE would move it to the first
    // control. Selecting from -1 to -1 removes any selection, so no text is left highlighted.
    if (m_bFocusOnOk) {
        if (CWnd* ok = GetDlgItem(IDOK))
            GotoDlgCtrl(ok);
        m_edit.SetSel(-1, -1);
        return FALSE;
    }
    return TRUE;
}

void CDialogAnnotation::LayOut()
{
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* variables = GetDlgItem(IDC_VARIABLES);
    // The edit has no window before OnInitDialog attaches it, and size messages can arrive earlier
    // than that.
    if (!ok || !cancel || !variables || !m_edit.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    CRect okRect, cancelRect, variablesRect;
    ok->GetWindowRect(&okRect);
    cancel->GetWindowRect(&cancelRect);
    variables->GetWindowRect(&variablesRect);
    ScreenToClient(&okRect);
    ScreenToClient(&cancelRect);
    ScreenToClient(&variablesRect);

    const int width = client.Width();
    const int height = client.Height();
    // With a client area of 400 by 300 and an OK button of 75 by 23, the edit starts at 4, 31 and
    // measures 392 by 265, which leaves a margin of 4 at the sides and the bottom.
    m_edit.MoveWindow(4, okRect.Height() + 8, width - 8, height - okRect.Height() - 12);
    const int okX = width - okRect.Width() - 4;
    ok->MoveWindow(okX, 4, okRect.Width(), okRect.Height());
    // The distances between the buttons come from their present places, so each pass keeps them.
    // If OK stood at 300 and Cancel at 220, an OK moved to 321 puts Cancel at 241.
    const int cancelX = okX - (okRect.left - cancelRect.left);
    cancel->MoveWindow(cancelX, 4, cancelRect.Width(), cancelRect.Height());
    variables->MoveWindow(cancelX - (cancelRect.left - variablesRect.left), 4, variablesRect.Width(),
                          variablesRect.Height());
}

void CDialogAnnotation::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Narrower or lower than at opening, even in one direction, gives back the whole first size.
    // The frame is measured now: before the window is first shown its
    // thickness may not be known yet, the client size is.
    if (!m_rectInitialClient.IsRectEmpty() &&
        (cx < m_rectInitialClient.Width() || cy < m_rectInitialClient.Height())) {
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        // Window minus client is the frame: a window of 366 by 539 around a client of 350 by 500
        // adds 16 and 39. A first client of 400 by 300 then gives a window of 416 by 339. The size
        // message this causes is no longer below the minimum, so the correction does not repeat.
        SetWindowPos(nullptr, 0, 0, m_rectInitialClient.Width() + window.Width() - client.Width(),
                     m_rectInitialClient.Height() + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    // LayOut measures the client area itself, as cx and cy are out of date after a correction.
    LayOut();
}

void CDialogAnnotation::SendToEdit(UINT message)
{
    CWaitCursor wait;
    m_edit.SendMessage(message);
    // The click moved the focus to the button; it goes back so that typing can go on.
    m_edit.SetFocus();
}

void CDialogAnnotation::OnCut() { SendToEdit(WM_CUT); }
void CDialogAnnotation::OnCopy() { SendToEdit(WM_COPY); }
void CDialogAnnotation::OnPaste() { SendToEdit(WM_PASTE); }
// WM_CLEAR deletes the selected text, not the whole content.
void CDialogAnnotation::OnClear() { SendToEdit(WM_CLEAR); }
void CDialogAnnotation::OnUndo() { SendToEdit(EM_UNDO); }

void CDialogAnnotation::OnLoad()
{
    const CString filter = AfxLoadString(kIdsTextFilter);
    CFileDialog dialog(TRUE, "TXT", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        ReportFileError(path, error);
        return;
    }
    LoadResult result = LoadResult::kLoaded;
    // A failed read or a refused file leaves m_strText and the edit untouched, so what was typed
    // stays on the screen.
    try {
        result = ReadTextFile(file, m_strText);
        file.Close();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
        return;
    }
    if (result != LoadResult::kLoaded) {
        AfxMessageBox(AfxLoadString(result == LoadResult::kTooLarge ? kFileTooLarge : kNoMemory),
                      MB_ICONEXCLAMATION);
        return;
    }
    // Replaces the whole content of the edit, not just the selection.
    UpdateData(FALSE);
}

CDialogAnnotation::LoadResult CDialogAnnotation::ReadTextFile(CFile& file, CString& text)
{
    // The size is checked before any memory is taken: 31999 bytes are accepted, 32000 are refused.
    const DWORD size = file.GetLength();
    if (size > kLargestFile)
        return LoadResult::kTooLarge;
    std::vector<char> bytes;
    try {
        // The extra byte makes room for the end mark after a file that is read in full.
        bytes.resize(static_cast<size_t>(size) + 1, '\0');
    } catch (const std::bad_alloc&) {
        return LoadResult::kNoMemory;
    }
    const UINT read = file.Read(bytes.data(), static_cast<UINT>(size));
    // The mark follows what was really read: 7 bytes out of 10 put it at index 7. The index is at
    // most size, the last element.
    bytes[std::min<size_t>(read, size)] = '\0';
    // The text ends at the first zero byte, as a saved text's end mark did.
    text = CString::FromAnsi(std::string_view(bytes.data()));
    return LoadResult::kLoaded;
}

void CDialogAnnotation::OnSave()
{
    const CString filter = AfxLoadString(kIdsTextFilter);
    CFileDialog dialog(FALSE, "TXT", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter,
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // Written beside the file and renamed over it: a failed write (a full
    // disk) leaves the old text as it was.
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary, &error)) {
        ReportFileError(path, error);
        return;
    }
    // Typed text reaches m_strText only through an exchange, so it is fetched from the control. It
    // stays there even if the write then fails.
    m_strText = m_edit.GetWindowText();
    // The file holds the text alone: no end mark that other programs would show.
    try {
        file.Write(m_strText.GetString(), static_cast<UINT>(m_strText.GetLength()));
        // Commit must come last: an exception in Write skips it, and the existing file is not
        // replaced.
        file.Commit();
    } catch (const CFileException& e) {
        ReportFileError(path, e);
    }
}

void CDialogAnnotation::OnVariables()
{
    CListVariableDriver variables;
    CDialogInsertionVariable dialog(&variables, this);
    dialog.m_wCategory = m_wVariableCategory;
    if (dialog.DoModal() == IDOK) {
        // FALSE keeps the insertion out of the undo buffer, so the Undo button does not take it
        // back. Without a selection the text goes in at the caret.
        m_edit.ReplaceSel(dialog.m_strResult, FALSE);
        // Kept only on OK, so that the next opening starts in the category last used for an
        // insertion.
        m_wVariableCategory = dialog.m_wCategory;
    }
    m_edit.SetFocus();
}
