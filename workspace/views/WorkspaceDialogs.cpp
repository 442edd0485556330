/*
 * Implements four independent dialogs: a comparison of a file's state when opened and now, the
 * directory settings, the splash window and the choice of an old and a new domain. The directory
 * settings are read from the registry into members, which follow the edits as these lose the
 * focus, and are written back only by OK. The splash is modeless: Show creates it, and the
 * destructor removes its window.
 */
#include "workspace/views/WorkspaceDialogs.h"

#include "controls/general/FolderBrowser.h"
#include "controls/libraries/ModelListFillers.h"
#include "document/Domains.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// The text for a kind is at 31 + kind, so kind 2 uses text 33, and the texts must stay
// consecutive. The same text is the line in the combo box and the name of the registry value, so
// changing it also changes where the setting is stored.
enum : int {
    kDllFirstDirectoryName = 31,
    kDllChooseFolder = 14,
};


constexpr const char* kSplashBitmap = "SPLASH";

} // namespace

// --- File changed by another user -------------------------------------------------------------

CDialogFichierModifie::CDialogFichierModifie(CWnd* parent, const FileStatusInfo& opened, const FileStatusInfo& current)
    : CDialog(IDD, parent), m_opened(opened), m_current(current), m_name(DT_NOPREFIX | DT_VCENTER, TRUE)
{
    // The cut is made on the dialog's own copies: a name of 300 characters loses its last 40.
    m_opened.fullName = m_opened.fullName.Left(260);
    m_current.fullName = m_current.fullName.Left(260);
}

// The widths are minimums, so the year keeps its four digits: 5 March 2024 gives "05/03/2024".
CString CDialogFichierModifie::DateOf(const CTime& time)
{
    CString text;
    text.Format("%02d/%02d/%02d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

CString CDialogFichierModifie::TimeOf(const CTime& time)
{
    CString text;
    text.Format("%02d.%02d.%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
    return text;
}

// The division rounds down: 1535 bytes show as "1" and 1023 bytes as "0".
CString CDialogFichierModifie::KilobytesOf(unsigned long long size)
{
    CString text;
    text.Format("%llu", size / 1024);
    return text;
}

BOOL CDialogFichierModifie::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // The control is taken over before its text is set, so the path is drawn by m_name, whose
    // DT_NOPREFIX keeps an "&" in a path visible.
    m_name.SubclassDlgItem(IDC_NAME, this);
    SetDlgItemText(IDC_OPENED_DATE, DateOf(m_opened.modified));
    SetDlgItemText(IDC_OPENED_TIME, TimeOf(m_opened.modified));
    SetDlgItemText(IDC_OPENED_SIZE, KilobytesOf(m_opened.size));
    SetDlgItemText(IDC_CURRENT_DATE, DateOf(m_current.modified));
    SetDlgItemText(IDC_CURRENT_TIME, TimeOf(m_current.modified));
    SetDlgItemText(IDC_CURRENT_SIZE, KilobytesOf(m_current.size));
    SetDlgItemText(IDC_NAME, m_current.fullName);
    return TRUE;
}

// --- Directories ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogRepertoires, CDialog)
    ON_CBN_SELCHANGE(IDC_KIND, OnKindChanged)
    ON_EN_KILLFOCUS(IDC_WORKING, OnWorkingLeft)
    ON_EN_KILLFOCUS(IDC_DIRECTORY, OnDirectoryLeft)
    ON_BN_CLICKED(IDC_BROWSE_WORKING, OnBrowseWorking)
    ON_BN_CLICKED(IDC_BROWSE_DIRECTORY, OnBrowseDirectory)
END_MESSAGE_MAP()

CDialogRepertoires::CDialogRepertoires(CWnd* parent) : CDialog(IDD, parent)
{
    // The settings as they are written, not the folder a kind falls back to:
    // OK writes every kind, and a kind never set must stay unset.
    const CString directories = GetDLLText(kDllPathsSection);
    for (int kind = 0; kind < kKindCount; ++kind)
        m_directories[static_cast<size_t>(kind)] = GetRegString(directories, GetDLLText(kDllFirstDirectoryName + kind), "");
}

BOOL CDialogRepertoires::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const CString section = GetDLLText(kDllOptionsSection);
    m_strWorking = GetRegString(section, GetDLLText(kDllWorkingDirectory), "");
    m_bUseWorkspace = GetRegInt(section, GetDLLText(kDllUseWorkspaceDirectory), 0) != 0;
    SetDlgItemText(IDC_WORKING, m_strWorking);
    CheckDlgButton(IDC_USE_WORKSPACE, m_bUseWorkspace ? BST_CHECKED : BST_UNCHECKED);
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KIND))) {
        for (int kind = 0; kind < kKindCount; ++kind) {
            const int line = combo->AddString(GetDLLText(kDllFirstDirectoryName + kind));
            // The kind is stored with the line because a sorted combo box may place lines in
            // another order than they are added.
            combo->SetItemData(line, static_cast<DWORD_PTR>(kind));
        }
        combo->SetCurSel(0);
    }
    // SetCurSel sends no selection message, so the directory of the first line is shown by this
    // direct call.
    OnKindChanged();
    return TRUE;
}

// Gives -1 when no line is selected or the stored kind is out of range. The range test also
// catches a failed GetItemData, whose CB_ERR becomes -1, so callers may index m_directories with
// any result that is not negative.
int CDialogRepertoires::SelectedKind() const
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_KIND));
    const int line = combo ? combo->GetCurSel() : CB_ERR;
    if (line == CB_ERR)
        return -1;
    const auto kind = static_cast<int>(combo->GetItemData(line));
    return kind >= 0 && kind < kKindCount ? kind : -1;
}

// Replaces the text of the edit, so the old text must already be stored. It is: moving to the
// combo box takes the focus from the edit, and OnDirectoryLeft runs while the former kind is still
// selected.
void CDialogRepertoires::OnKindChanged()
{
    const int kind = SelectedKind();
    SetDlgItemText(IDC_DIRECTORY, kind >= 0 ? m_directories[static_cast<size_t>(kind)] : CString());
}

void CDialogRepertoires::OnWorkingLeft() { m_strWorking = GetDlgItemText(IDC_WORKING); }

void CDialogRepertoires::OnDirectoryLeft()
{
    if (const int kind = SelectedKind(); kind >= 0)
        m_directories[static_cast<size_t>(kind)] = GetDlgItemText(IDC_DIRECTORY);
}

void CDialogRepertoires::OnBrowseWorking()
{
    CFolderBrowser browser;
    browser.m_strCaption = GetDLLText(kDllChooseFolder);
    // Clicking the button took the focus from the edit, so m_strWorking already holds what was
    // typed there.
    browser.m_strInitialFolder = m_strWorking;
    if (browser.Browse(this)) {
        m_strWorking = browser.m_strPath;
        SetDlgItemText(IDC_WORKING, m_strWorking);
    }
}

// The chosen folder goes to the member as well as to the edit, since OK writes the members.
// Cancelling the browser changes neither.
void CDialogRepertoires::OnBrowseDirectory()
{
    const int kind = SelectedKind();
    if (kind < 0)
        return;
    CFolderBrowser browser;
    browser.m_strCaption = GetDLLText(kDllChooseFolder);
    browser.m_strInitialFolder = m_strWorking;
    if (browser.Browse(this)) {
        m_directories[static_cast<size_t>(kind)] = browser.m_strPath;
        SetDlgItemText(IDC_DIRECTORY, browser.m_strPath);
    }
}

void CDialogRepertoires::OnOK()
{
    // The edit in front may not have lost the focus yet.
    OnWorkingLeft();
    // Only the selected kind can have text not yet stored; the others were stored when their edit
    // lost the focus.
    OnDirectoryLeft();
    m_bUseWorkspace = IsDlgButtonChecked(IDC_USE_WORKSPACE) == BST_CHECKED;
    const CString section = GetDLLText(kDllOptionsSection);
    WriteRegString(section, GetDLLText(kDllWorkingDirectory), m_strWorking);
    WriteRegInt(section, GetDLLText(kDllUseWorkspaceDirectory), m_bUseWorkspace ? 1 : 0);
    const CString directories = GetDLLText(kDllPathsSection);
    // Every kind is written, an unset one as an empty string, which the constructor reads back as
    // empty.
    for (int kind = 0; kind < kKindCount; ++kind)
        WriteRegString(directories, GetDLLText(kDllFirstDirectoryName + kind), m_directories[static_cast<size_t>(kind)]);
    CDialog::OnOK();
}

// --- Splash -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogEcranAccueil, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogEcranAccueil::CDialogEcranAccueil() : CDialog(IDD, nullptr) {}

// The window is destroyed here, while the object is still a complete CDialogEcranAccueil, and not
// left to the base destructors.
CDialogEcranAccueil::~CDialogEcranAccueil()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDialogEcranAccueil::Show()
{
    // The picture must be loaded before Create, which runs OnInitDialog, where the window takes
    // its size from it.
    m_bitmap.LoadBitmap(kSplashBitmap);
    return Create(IDD, nullptr);
}

BOOL CDialogEcranAccueil::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without its picture the window keeps the template's size.
    CRect frame;
    GetWindowRect(&frame);
    // The 4 taken off here is added again below, which leaves the template's size unchanged. A
    // picture of 400 x 300 gives a window of 404 x 304.
    const CSize size = m_bitmap.GetSafeHandle() ? m_bitmap.GetSize() : CSize(frame.Width() - 4, frame.Height() - 4);
    const int width = size.cx + 4;
    const int height = size.cy + 4;
    // On a screen of 1920 x 1080 that window goes to (1920 - 404) / 2 = 758 and (1080 - 304) / 2 =
    // 388.
    MoveWindow((GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height);
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialogEcranAccueil::OnPaint()
{
    // Constructed even when there is no picture: it validates the window, without which WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    if (!m_bitmap.GetSafeHandle())
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&m_bitmap);
    const CSize size = m_bitmap.GetSize();
    dc.BitBlt(1, 1, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context before that is destroyed, so that the next paint
    // can select it again.
    memory.SelectObject(old);
}

// --- Domain replacement -----------------------------------------------------------------------

CDialogChangementDomaine::CDialogChangementDomaine(const CListDomaines& library, CWnd* parent)
    : CDialog(IDD, parent), m_library(library)
{
}

void CDialogChangementDomaine::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_CBString(dx, IDC_OLD, m_strOld);
    DDX_CBString(dx, IDC_NEW, m_strNew);
}

BOOL CDialogChangementDomaine::OnInitDialog()
{
    // The lists are filled before the base call because that call runs DoDataExchange, and
    // DDX_CBString looks for m_strOld and m_strNew among the lines already there.
    for (const UINT id : {IDC_OLD, IDC_NEW})
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)))) {
            CDomaine* selected = nullptr;
            FillDomainCombo(m_library, combo, selected);
        }
    CDialog::OnInitDialog();
    return TRUE;
}
