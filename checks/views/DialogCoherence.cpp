/*
 * Turns clicks on a small window of picture buttons into moves and sort changes in the results
 * view that currently owns it. The owner is a borrowed pointer: SetOwner attaches a view and shows
 * the window, ReleaseOwner detaches it and hides the window again. Both refresh the caption and
 * the buttons, whose state is read from the owner's list. Exit and Escape merely hide the window,
 * so the next SetOwner can bring it back.
 */
#include "checks/views/DialogCoherence.h"

#include "checks/views/ControlesView.h"
#include "checks/views/CheckMessageListBox.h"
#include "platform/core/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/StringIds.h"

#include <utility>

namespace {

constexpr UINT kIdsNavigatorCaption = 3588;

} // namespace

// Two ranges are needed because the ids are not contiguous: 313 to 315, then 8064 to 8068.
BEGIN_MESSAGE_MAP(CDialogCoherence, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, CDialogCoherence::kIdFirst, CDialogCoherence::kIdPrevious, OnButton)
    ON_CONTROL_RANGE(BN_CLICKED, CDialogCoherence::kIdNext, CDialogCoherence::kIdExit, OnButton)
END_MESSAGE_MAP()

CDialogCoherence::CDialogCoherence() : CDialog(IDD, nullptr)
{
    m_exit.LoadBitmapsOrThrow("EXITU", "EXITD", "EXITU", nullptr);
    m_first.LoadBitmapsOrThrow("HOMEU", "HOMED", "HOMEU", "HOMEG");
    m_last.LoadBitmapsOrThrow("ENDU", "ENDD", "ENDU", "ENDG");
    m_previous.LoadBitmapsOrThrow("PREVU", "PREVD", "PREVU", "PREVG");
    m_next.LoadBitmapsOrThrow("NEXTU", "NEXTD", "NEXTU", "NEXTG");
    m_previousBlock.LoadBitmapsOrThrow("PREVBU", "PREVBD", "PREVBU", "PREVBG");
    m_nextBlock.LoadBitmapsOrThrow("NEXTBU", "NEXTBD", "NEXTBU", "NEXTBG");
    m_sort.LoadBitmapsOrThrow("SORTU", "SORTD", "SORTU", nullptr);
}

CDialogCoherence::~CDialogCoherence() = default;

BOOL CDialogCoherence::CreateNavigator(CWnd* parent)
{
    // Creating the dialog runs OnInitDialog, so the buttons are already attached when this
    // returns.
    if (!Create(IDD, parent))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CDialogCoherence::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::pair<CVRBitmapButton*, UINT> buttons[] = {
        {&m_exit, kIdExit},         {&m_first, kIdFirst},
        {&m_last, kIdLast},         {&m_previous, kIdPrevious},
        {&m_next, kIdNext},         {&m_previousBlock, kIdPreviousBlock},
        {&m_nextBlock, kIdNextBlock}, {&m_sort, kIdSort}};
    for (const auto& [button, id] : buttons) {
        button->SubclassDlgItem(id, this);
        button->SizeToContent();
    }
    // Both updates do nothing while there is no window, so an owner set earlier first shows up
    // here.
    UpdateCaption();
    UpdateButtons();
    return TRUE;
}

void CDialogCoherence::UpdateCaption()
{
    if (!m_hWnd)
        return;
    CString caption = AfxLoadString(kIdsNavigatorCaption);
    if (!m_strTitle.IsEmpty())
        caption += AfxLoadString(kIdsSeparator) + m_strTitle;
    SetWindowText(caption);
}

void CDialogCoherence::SetOwner(CControlesView* owner, const CString& title)
{
    // The title is taken only along with a different owner; the same owner passed with another
    // title keeps the old one. The window is shown in either case, which brings back a navigator
    // hidden by Exit or Escape.
    if (owner != m_pOwner) {
        m_pOwner = owner;
        m_strTitle = title;
        UpdateCaption();
        UpdateButtons();
    }
    if (m_pOwner && m_hWnd)
        ShowWindow(SW_SHOWNORMAL);
}

void CDialogCoherence::ReleaseOwner(CControlesView* owner)
{
    // A view that is no longer the owner changes nothing, so a late release cannot take the
    // navigator from the view that has since claimed it.
    if (!owner || owner != m_pOwner)
        return;
    m_pOwner = nullptr;
    m_strTitle.Empty();
    UpdateCaption();
    UpdateButtons();
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void CDialogCoherence::UpdateButtons()
{
    if (!m_hWnd)
        return;
    // Without an owner the list is null, and every button but Exit is disabled.
    const CCheckMessageListBox* list = m_pOwner ? m_pOwner->GetList() : nullptr;
    const BOOL back = list && list->CanGoPrevious();
    const BOOL forward = list && list->CanGoNext();
    m_exit.EnableWindow(TRUE);
    m_first.EnableWindow(back);
    m_last.EnableWindow(forward);
    m_previous.EnableWindow(back);
    m_next.EnableWindow(forward);
    m_previousBlock.EnableWindow(list && list->CanGoPreviousBlock());
    m_nextBlock.EnableWindow(list && list->CanGoNextBlock());
    m_sort.EnableWindow(m_pOwner != nullptr);
}

void CDialogCoherence::PlaceAtBottomLeft(int statusBarHeight)
{
    if (!m_hWnd)
        return;
    CRect window;
    GetWindowRect(&window);
    // For a screen 1080 high, a status bar of 20 and a window of 60, y is 998: the window ends at
    // 1058, two pixels above the bar's top at 1060.
    const int y = GetSystemMetrics(SM_CYSCREEN) - statusBarHeight - window.Height() - 2;
    SetWindowPos(nullptr, 2, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialogCoherence::OnButton(UINT id)
{
    if (id == kIdExit) {
        // The frame is brought forward before the hiding, so that Windows does not choose the next
        // active window itself.
        if (CWnd* main = AfxGetMainWnd())
            main->SetForegroundWindow();
        ShowWindow(SW_HIDE);
        return;
    }
    if (!m_pOwner)
        return;
    // Each button does what the results window's command of the same move does.
    static constexpr std::pair<UINT, UINT> kCommands[] = {
        {kIdFirst, 32869}, {kIdLast, 32870}, {kIdPrevious, 32865},
        {kIdNext, 32866},  {kIdPreviousBlock, 32868}, {kIdNextBlock, 32867}};
    // Mode 1 becomes 0 and any other mode becomes 1. The sort id is not in the table, so the loop
    // below passes it by.
    if (id == kIdSort)
        m_pOwner->SetSortMode(m_pOwner->GetSortMode() == 1 ? 0 : 1);
    for (const auto& [button, command] : kCommands)
        if (button == id)
            m_pOwner->Navigate(command);
    // A move may have reached either end of the list, or left it, so the buttons are read again.
    UpdateButtons();
}

// Escape hides the navigator: it lives as long as the frame.
void CDialogCoherence::OnCancel() { ShowWindow(SW_HIDE); }
