// The explorer pane, its tab window's pages and the views they hold.

#include "workspace/views/PanneauExplorateur.h"

#include "platform/draw/ResourcePictures.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/views/ExplorerOptions.h"

#include <utility>

namespace {

// Builds the explorer pane: a dialog holding a tab window, whose three pages are child dialogs
// with one view each. The pane creates the pages, adds them to the tabs and then gives each its
// view; the tab window keeps plain pointers to pages the pane owns. A size change runs from the
// pane to the tab window and from there to each page through FitToParent. Selecting a tab hides
// one page, shows the other and moves the focus.
struct PageSpec {
    UINT templateId;
    UINT titleId;
    UINT iconId;
};
// Explorateur, Dictionnaire, Requêtes; each view's window id is its tab's icon id.
constexpr PageSpec kPages[3] = {{20371, 48600, 20382}, {20372, 48601, 20384}, {26028, 48602, 20383}};

} // namespace

CRect InsetClientRect(const CWnd& window, int inset)
{
    CRect rect;
    window.GetClientRect(&rect);
    rect.DeflateRect(inset, inset);
    // A window smaller than twice the inset gives an empty rectangle, not an inverted one: 6 wide
    // with an inset of 4 gives left 4 and right 2, and right is then raised to 4.
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    return rect;
}

// --- A page -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageOnglet, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPageOnglet::CPageOnglet(UINT templateId, UINT titleId, BOOL fillChild)
    : CDialog(templateId), m_nTemplate(templateId), m_strTitle(AfxLoadString(titleId)), m_bFillChild(fillChild)
{
}

BOOL CPageOnglet::CreatePage(CFenetreOnglets* tabs)
{
    if (!Create(m_nTemplate, tabs))
        return FALSE;
    // The dialog is turned from a popup into a child before SetParent, so that it moves and clips
    // with the tab window.
    ModifyStyle(WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetParent(tabs);
    MoveWindow(tabs->GetPageRect());
    // Set when the window really exists; OnInitDialog tests it before creating a view.
    m_bCreated = TRUE;
    return TRUE;
}

void CPageOnglet::FitToParent()
{
    auto* tabs = dynamic_cast<CBarreOnglets*>(GetParent());
    if (!GetSafeHwnd() || !tabs)
        return;
    CRect place = tabs->GetPageRect();
    CRect now;
    GetWindowRect(&now);
    // GetWindowRect answers in screen coordinates while the page rectangle is in the tab window's,
    // so it is converted before the comparison.
    tabs->ScreenToClient(&now);
    // MoveWindow can send WM_SIZE, which calls this method again through OnSize; leaving a page
    // that is already in place alone ends that recursion.
    if (now != place)
        MoveWindow(place);
    if (m_bFillChild && m_pView && m_pView->GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        m_pView->MoveWindow(client);
    }
}

void CPageOnglet::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    FitToParent();
}

BOOL CPageOnglet::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(message, wParam, lParam);
    switch (wParam) {
    case VK_RETURN:
    // TRUE swallows the key, so Enter and Escape cannot close the page as they would an ordinary
    // dialog. With the focus in an edit control they are let through.
    case VK_ESCAPE:
        // An entry's label being edited takes them (ending or cancelling the edit).
        return dynamic_cast<CEdit*>(CWnd::GetFocus()) == nullptr;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    // Movement keys skip both the accelerators and the dialog's own navigation, and so reach the
    // view that has the focus.
    case VK_DOWN: return FALSE;
    default: break;
    }
    // The main frame's accelerators work from the pane, docked or floating.
    if (CWnd* main = AfxGetMainWnd(); main && main != this && main->PreTranslateMessage(message, wParam, lParam))
        return TRUE;
    return CDialog::PreTranslateMessage(message, wParam, lParam);
}

// --- The tab window ---------------------------------------------------------------------------

CPageOnglet* CFenetreOnglets::GetPage(int index) const
{
    // An index outside the list gives null, which OnSelChange relies on for both its arguments.
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

// Plain items are refused, because each tab must have a page at the same index in m_pages; AddPage
// calls the base class's version instead.
int CFenetreOnglets::AddItem(const CString&, DWORD, HICON) { return -1; }

CElementOnglet* CFenetreOnglets::AddPage(CPageOnglet* page, HICON icon, DWORD value)
{
    if (!page || !GetSafeHwnd() || !page->CreatePage(this))
        return nullptr;
    const int index = CBarreOnglets::AddItem(page->GetTitle(), value, icon);
    // Stored before SelectItem, so that GetPage already finds the new page when the selection
    // changes.
    m_pages.push_back(page);
    SelectItem(index);
    RecalcLayout();
    return GetItem(index);
}

void CFenetreOnglets::OnSelChange(int oldIndex, int newIndex)
{
    // The old page is hidden first so that the two never overlap. The focus goes to the page's
    // view, or to the page itself while it has none.
    if (CPageOnglet* old = GetPage(oldIndex); old && old->GetSafeHwnd())
        old->ShowWindow(SW_HIDE);
    if (CPageOnglet* page = GetPage(newIndex); page && page->GetSafeHwnd()) {
        page->ShowWindow(SW_SHOW);
        if (CWnd* view = page->GetView(); view && view->GetSafeHwnd())
            view->SetFocus();
        else
            page->SetFocus();
    }
}

void CFenetreOnglets::RecalcLayout()
{
    // The base class lays out the tabs first, since the pages then take the rectangle it leaves.
    CBarreOnglets::RecalcLayout();
    for (CPageOnglet* page : m_pages)
        page->FitToParent();
}

// --- The pane ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPanneauExplorateur, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPanneauExplorateur::CPanneauExplorateur(CWnd* parent) : CDialog(IDD, parent) {}

CPanneauExplorateur::~CPanneauExplorateur()
{
    // Destroying the window runs OnDestroy, which already releases the views. The call after it
    // covers a pane that never had a window, so ReleaseViews must bear being called twice.
    if (GetSafeHwnd())
        DestroyWindow();
    ReleaseViews();
    for (HICON& icon : m_icons)
        if (icon)
            DestroyIcon(std::exchange(icon, nullptr));
}

BOOL CPanneauExplorateur::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The rectangle is provisional; PlaceTabWindow sets the real one. If creation fails, the pane
    // stays without pages and m_bInitialised is not set.
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 2, CRect(70, 50, 200, 100), this,
                       kTabWindowId))
        return TRUE;
    for (int i = 0; i < 3; ++i) {
        m_pages[i] = std::make_unique<CPageOnglet>(kPages[i].templateId, kPages[i].titleId);
        m_icons[i] = LoadIcon(nullptr, kPages[i].iconId);
        m_tabs.AddPage(m_pages[i].get(), m_icons[i], 0);
    }
    for (int i = 0; i < 3; ++i) {
        CPageOnglet* page = m_pages[i].get();
        // A page whose dialog could not be created gets no view, and its slot in m_views stays as
        // it was.
        if (!page->IsCreated())
            continue;
        m_views[i] = CreateTabView(i, page);
        page->SetView(m_views[i]);
        page->FitToParent();
    }
    // AddPage selects each page as it is added, so the last would remain in front; this returns to
    // the first, now that the views exist.
    m_tabs.SelectItem(0);
    m_bInitialised = TRUE;
    PlaceTabWindow();
    return TRUE;
}

void CPanneauExplorateur::PlaceTabWindow()
{
    // WM_SIZE can arrive while the dialog is still being built, before there is anything to place.
    if (!m_bInitialised || !m_tabs.GetSafeHwnd())
        return;
    m_tabs.MoveWindow(InsetClientRect(*this, kTabInset));
    m_tabs.RecalcLayout();
}

void CPanneauExplorateur::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    PlaceTabWindow();
}

void CPanneauExplorateur::OnDestroy()
{
    // The views are released before the base class handles the destruction.
    ReleaseViews();
    CDialog::OnDestroy();
}

void CPanneauExplorateur::OnShown()
{
    SetRedraw(TRUE);
    Invalidate();
    // The selected tab may have no view, in which case the focus stays where it is.
    if (CWnd* view = GetTabView(GetSelectedTab()); view && view->GetSafeHwnd())
        view->SetFocus();
}

CWnd* CPanneauExplorateur::GetTabView(int tab) const { return tab >= 0 && tab < 3 ? m_views[tab] : nullptr; }

BOOL CPanneauExplorateur::ShowDisplayOptions(int tab)
{
    if (!m_pOptionsSheet)
        return FALSE;
    // Any tab but the dictionary's leads to the models page. Without an options sheet the answer
    // is already FALSE.
    const auto page = tab == kDictionaryTab ? CFeuilleOptionsExplorateur::kDictionaryPage
                                            : CFeuilleOptionsExplorateur::kModelsPage;
    return m_pOptionsSheet->ShowOnPage(page, AfxGetMainWnd());
}

CPanneauExplorateur* CPanneauExplorateur::OfWindow(const CWnd* window)
{
    // The search starts at the parent, so passing the pane itself does not find it; a null window
    // gives null.
    for (CWnd* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* pane = dynamic_cast<CPanneauExplorateur*>(parent))
            return pane;
    return nullptr;
}
