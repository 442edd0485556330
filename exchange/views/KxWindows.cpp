#include "exchange/views/KxWindows.h"

#include "platform/kx/KX.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListCtrl.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr UINT kTargetButtons[] = {CDialogChoixL4G::IDC_PROGRESS, CDialogChoixL4G::IDC_MAGIC,
                                   CDialogChoixL4G::IDC_MAGIC7, CDialogChoixL4G::IDC_NATSTAR};

// The sizes of KX's odbcSource buffers, terminator included.
constexpr int kSourceSize = 256;
constexpr int kUserSize = 129;
constexpr int kPasswordSize = 129;

// Copies `text` into `buffer` of `size` bytes, cut and always terminated.
void CopyBounded(char* buffer, int size, const CString& text)
{
    const int length = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(length));
    buffer[length] = '\0';
}

// Overwrites a text that held a secret before it goes.
void Wipe(CString& text)
{
    const int length = text.GetLength();
    if (length > 0) {
        volatile char* bytes = text.GetBuffer(length);
        for (int i = 0; i < length; ++i)
            bytes[i] = '\0';
        text.ReleaseBuffer(0);
    }
}

CWnd* ParentOf(void* window) { return CWnd::FromHandle(static_cast<HWND>(window)); }

int AskChoice(const char* applicationName, void* parentWindow, int proposal)
{
    CDialogChoixL4G dialog(proposal, ParentOf(parentWindow));
    (void)applicationName;
    return dialog.DoModal() == IDOK ? dialog.GetChoice() : 0;
}

int AskOdbcSource(const char* applicationName, void* parentWindow, char* dataSource, char* user, char* password)
{
    (void)applicationName;
    if (!dataSource || !user || !password)
        return 0;
    CDialogSourceODBC dialog(dataSource, user, password, ParentOf(parentWindow));
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int AskObjects(const char* applicationName, void* parentWindow, int count, const char* const* names, int* keep)
{
    (void)applicationName;
    if (count <= 0 || !names || !keep)
        return 0;
    std::vector<CString> list;
    std::vector<int> kept;
    for (int i = 0; i < count; ++i) {
        list.push_back(CString::FromAnsi(names[i] ? names[i] : ""));
        kept.push_back(keep[i] ? 1 : 0);
    }
    CDialogChoixObjets dialog(std::move(list), std::move(kept), ParentOf(parentWindow));
    if (dialog.DoModal() != IDOK)
        return 0;
    for (int i = 0; i < count; ++i)
        keep[i] = dialog.GetKeep()[static_cast<size_t>(i)];
    return 1;
}

} // namespace

// --- The 4GL target -----------------------------------------------------------------------

CDialogChoixL4G::CDialogChoixL4G(int proposal, CWnd* parent) : CDialog(IDD, parent), m_nChoice(proposal) {}

BOOL CDialogChoixL4G::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_nChoice >= 1 && m_nChoice <= 4)
        CheckRadioButton(IDC_PROGRESS, IDC_NATSTAR, kTargetButtons[m_nChoice - 1]);
    return TRUE;
}

void CDialogChoixL4G::OnOK()
{
    const int checked = GetCheckedRadioButton(IDC_PROGRESS, IDC_NATSTAR);
    // Nothing chosen yet: the dialog stays.
    if (checked < static_cast<int>(IDC_PROGRESS) || checked > static_cast<int>(IDC_NATSTAR))
        return;
    m_nChoice = checked - static_cast<int>(IDC_PROGRESS) + 1;
    EndDialog(IDOK);
}

// --- The ODBC source ----------------------------------------------------------------------

CDialogSourceODBC::CDialogSourceODBC(char* dataSource, char* user, char* password, CWnd* parent)
    : CDialog(IDD, parent), m_pSource(dataSource), m_pUser(user), m_pPassword(password)
{
}

BOOL CDialogSourceODBC::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const std::pair<UINT, int> limits[] = {
        {IDC_SOURCE, kSourceSize - 1}, {IDC_USER, kUserSize - 1}, {IDC_PASSWORD, kPasswordSize - 1}};
    for (const auto& [id, limit] : limits)
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(id)))
            edit->SetLimitText(static_cast<UINT>(limit));
    return TRUE;
}

void CDialogSourceODBC::OnOK()
{
    CopyBounded(m_pSource, kSourceSize, GetDlgItemText(IDC_SOURCE));
    CopyBounded(m_pUser, kUserSize, GetDlgItemText(IDC_USER));
    CString password = GetDlgItemText(IDC_PASSWORD);
    CopyBounded(m_pPassword, kPasswordSize, password);
    Wipe(password);
    SetDlgItemText(IDC_PASSWORD, "");
    EndDialog(IDOK);
}

// --- The objects kept ---------------------------------------------------------------------

CDialogChoixObjets::CDialogChoixObjets(std::vector<CString> names, std::vector<int> keep, CWnd* parent)
    : CDialog(IDD, parent), m_names(std::move(names)), m_keep(std::move(keep))
{
    m_keep.resize(m_names.size(), 1);
}

BOOL CDialogChoixObjets::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    auto* list = DYNAMIC_DOWNCAST(CListCtrl, GetDlgItem(IDC_OBJECTS));
    if (!list)
        return TRUE;
    // One column as wide as the list: the boxes are drawn in the list's rows.
    CRect area;
    list->GetClientRect(&area);
    list->InsertColumn(0, "", LVCFMT_LEFT, area.Width());
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    for (size_t i = 0; i < m_names.size(); ++i) {
        const int item = list->InsertItem(static_cast<int>(i), m_names[i].GetString());
        list->SetCheck(item, m_keep[i] != 0);
    }
    return TRUE;
}

void CDialogChoixObjets::OnOK()
{
    if (auto* list = DYNAMIC_DOWNCAST(CListCtrl, GetDlgItem(IDC_OBJECTS)))
        for (int i = 0; i < list->GetItemCount() && i < static_cast<int>(m_keep.size()); ++i)
            m_keep[static_cast<size_t>(i)] = list->GetCheck(i) ? 1 : 0;
    EndDialog(IDOK);
}

void InstallKxWindows() { VRKXSetWindowHook(VRKXWindowHook{&AskChoice, &AskOdbcSource, &AskObjects}); }
