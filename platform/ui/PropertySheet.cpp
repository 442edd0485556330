/*
 * Shows a set of dialog pages in one frame, either as tabs or as a wizard. DoModal and Create
 * build the frame's template in memory from the pages' templates; OnInitDialog then adds the tabs,
 * lays everything out and shows the start page. A page's window is made when the page is first
 * shown, and leaving a page by tab, button or SetActivePage first asks its OnKillActive, which may
 * refuse. The sheet does not own its pages: the list and each page's m_pSheet point at each other,
 * and both sides must be updated together.
 */
#include "platform/ui/PropertySheet.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/TabCtrl.h"

#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_COMMAND(ID_WIZBACK, OnWizardBack)
    ON_COMMAND(ID_WIZNEXT, OnWizardNext)
    ON_COMMAND(ID_WIZFINISH, OnWizardFinish)
    ON_COMMAND(IDHELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// Texts of the sheet's buttons and title in the string table.
enum : UINT {
    IDS_SHEET_OK = 61960,
    IDS_SHEET_CANCEL = 61961,
    IDS_SHEET_APPLY = 61962,
    IDS_SHEET_BACK = 61964,
    IDS_SHEET_NEXT = 61965,
    IDS_SHEET_FINISH = 61966,
    IDS_SHEET_CLOSE = 61967,
    IDS_SHEET_PROPTITLE = 61968, // the properties prefix, "%s" standing for the title
};

// Margins and button sizes in dialog units, as the system lays out its sheets.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

DialogControlTemplate Control(UINT id, const char* className, const CString& text, DWORD style)
{
    DialogControlTemplate c;
    c.id = id;
    c.className = className;
    c.text = text;
    c.style = style;
    return c;
}

DialogControlTemplate Button(UINT id, UINT textId, DWORD style = BS_PUSHBUTTON)
{
    return Control(id, "BUTTON", AfxLoadString(textId), style | WS_TABSTOP);
}

} // namespace

// ---------------------------------------------------------------------------
// CPropertyPage

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId)
{
    Construct(templateId, captionId);
}

// Takes the page out of its sheet, so that the sheet's list does not keep a pointer to a destroyed
// page. If the page was showing, a neighbour takes its place.
CPropertyPage::~CPropertyPage()
{
    if (m_pSheet)
        m_pSheet->Forget(this);
}

void CPropertyPage::Construct(UINT templateId, UINT captionId)
{
    m_nIDTemplate = templateId;
    if (captionId != 0)
        m_strCaption = AfxLoadString(captionId);
}

// A caption set on the page wins; without one the tab shows the caption of the page's dialog
// template, or nothing if there is no template.
CString CPropertyPage::GetCaption() const
{
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    const DialogTemplate* t = GetDialogTemplate();
    return t ? t->caption : CString();
}

bool CPropertyPage::CreatePage(CPropertySheet* sheet)
{
    // The sheet pointer is set before the window is created, so that code running during creation,
    // such as a call to SetModified, already finds the sheet.
    m_pSheet = sheet;
    m_bFirstSetActive = TRUE;
    return CreateFromTemplate(sheet, false) != FALSE;
}

QWidget* CPropertyPage::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    // A plain child: keys it does not use (Escape, Enter) reach the sheet.
    return CWnd::CreateWidget(cs, parent);
}

DWORD CPropertyPage::TemplateStyle(const DialogTemplate& t) const
{
    // A template drawn as a free-standing dialog has to work as a child: the frame and popup
    // styles go, WS_VISIBLE goes because ShowPage decides when the page appears, and WS_DISABLED
    // goes so that the page takes input.
    return (t.style & ~(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_DISABLED)) | WS_CHILD;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows directly on the creation of the window and loads nothing again.
    // Later ones refill the controls from the members, so values that changed while another page
    // was in front show up, and text not yet read back is overwritten.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// Reads the controls into the members; FALSE, when that fails, keeps the user on this page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
// What Back and Next answer steers the wizard: 0 goes to the neighbouring page, -1 stays, and any
// other value is the template id of the page to go to.
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// The flag is kept per page; the sheet's Apply button stays enabled as long as one page still has
// it set.
void CPropertyPage::SetModified(BOOL changed)
{
    m_bModified = changed;
    if (m_pSheet)
        m_pSheet->PageModified();
}

// For changes that can no longer be taken back: OK becomes a close button and Cancel is disabled.
// A modeless sheet has no such buttons and is left alone. A wizard has no OK button, so there only
// Cancel changes.
void CPropertyPage::CancelToClose()
{
    if (!m_pSheet || !m_pSheet->GetSafeHwnd() || m_pSheet->m_modeless)
        return;
    if (CWnd* ok = m_pSheet->GetDlgItem(IDOK))
        ok->SetWindowText(AfxLoadString(IDS_SHEET_CLOSE));
    if (CWnd* cancel = m_pSheet->GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
}

// ---------------------------------------------------------------------------
// CPropertySheet

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
{
    if (captionId != 0)
        m_strCaption = AfxLoadString(captionId);
    Construct(parent, selectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage) : m_strCaption(caption ? caption : "")
{
    Construct(parent, selectPage);
}

void CPropertySheet::Construct(CWnd* parent, UINT selectPage)
{
    m_pParentWnd = parent;
    // Not checked against the pages, which are added later; OnInitDialog limits it to the last
    // one.
    m_psh.nStartPage = selectPage;
}

// The pages may outlive the sheet. Clearing their pointers keeps a page's destructor from calling
// Forget on a sheet that is gone.
CPropertySheet::~CPropertySheet()
{
    if (GetSafeHwnd())
        DestroyWindow();
    for (CPropertyPage* page : m_pages)
        page->m_pSheet = nullptr;
}

void CPropertySheet::BuildTemplate(bool modeless)
{
    DialogTemplate t;
    t.caption = m_strCaption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.fontName = "MS Sans Serif";
    // The pages' font, so that the sheet measures its page area as the pages do.
    int maxCx = 0, maxCy = 0;
    bool fontTaken = false;
    for (CPropertyPage* page : m_pages)
        if (const DialogTemplate* pt = page->GetDialogTemplate()) {
            // The first page that has a template decides the font. Dialog units depend on it, so
            // pages with different fonts would measure differently from the sheet.
            if (!fontTaken) {
                t.fontName = pt->fontName;
                t.fontSize = pt->fontSize;
                fontTaken = true;
            }
            maxCx = std::max(maxCx, pt->cx);
            maxCy = std::max(maxCy, pt->cy);
        }
    // A first guess; OnInitDialog lays the sheet out from the tab control's real size.
    t.cx = maxCx + 2 * kMargin + 4;
    // For pages of at most 200 by 100 units this gives 218 by 160 with the button row, or 218 by
    // 139 for a modeless sheet, which has no buttons.
    t.cy = maxCy + 3 * kMargin + 18 + (modeless ? 0 : kButtonHeight + kMargin);
    t.controls.push_back(Control(AFX_IDC_TAB_CONTROL, "SysTabControl32", "", WS_TABSTOP));
    if (!modeless) {
        if (IsWizard()) {
            t.controls.push_back(Control(IDC_STATIC, "STATIC", "", SS_ETCHEDHORZ));
            t.controls.push_back(Button(ID_WIZBACK, IDS_SHEET_BACK));
            t.controls.push_back(Button(ID_WIZNEXT, IDS_SHEET_NEXT, BS_DEFPUSHBUTTON));
            t.controls.push_back(Button(ID_WIZFINISH, IDS_SHEET_FINISH));
            t.controls.push_back(Button(IDCANCEL, IDS_SHEET_CANCEL));
        } else {
            t.controls.push_back(Button(IDOK, IDS_SHEET_OK, BS_DEFPUSHBUTTON));
            t.controls.push_back(Button(IDCANCEL, IDS_SHEET_CANCEL));
            // Apply starts disabled, since no change has been reported yet; PageModified enables
            // it. With PSH_NOAPPLYNOW the button does not exist, so code that looks it up must
            // accept null.
            if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
                t.controls.push_back(Button(ID_APPLY_NOW, IDS_SHEET_APPLY, WS_DISABLED));
        }
        if (m_psh.dwFlags & PSH_HASHELP)
            t.controls.push_back(Button(IDHELP, AFX_IDS_HELP_CAPTION));
    }
    // Kept in a member because InitModalIndirect and CreateIndirect are given its address.
    m_template = std::move(t);
}

INT_PTR CPropertySheet::DoModal()
{
    // Set before anything else, because Layout, EndDialog and CancelToClose behave differently for
    // modal and modeless sheets.
    m_modeless = false;
    BuildTemplate(false);
    if (!InitModalIndirect(&m_template, m_pParentWnd))
        return -1;
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle)
{
    m_modeless = true;
    BuildTemplate(true);
    // A style of -1 asks for the default frame. Any other value replaces it whole, so the caller
    // must then include WS_VISIBLE and the frame styles itself if they are wanted.
    m_template.style = style == static_cast<DWORD>(-1)
                           ? (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE)
                           : style;
    m_template.exStyle = exStyle;
    return CreateIndirect(&m_template, parent);
}

BOOL CPropertySheet::DestroyWindow()
{
    // The pages' windows go first, while the page objects still hear it.
    for (CPropertyPage* page : m_pages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
        page->m_bModified = FALSE;
    }
    // The pages stay in the list and no page is active, so the sheet can be opened again and
    // starts afresh from its start page.
    m_active = -1;
    return CDialog::DestroyWindow();
}

void CPropertySheet::EndDialog(int result)
{
    // A modeless sheet has no modal loop to end, so closing it means destroying its window; the
    // result is dropped.
    if (m_modeless) {
        if (GetSafeHwnd())
            DestroyWindow();
        return;
    }
    CDialog::EndDialog(result);
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CTabCtrl* tab = GetTabControl())
        for (int i = 0; i < GetPageCount(); ++i)
            tab->InsertItem(i, m_pages[static_cast<size_t>(i)]->GetCaption());
    // Must come before ShowPage: it sets m_pageArea, from which the page windows take their size
    // and place. It comes after the tabs are inserted because it asks the tab control how much
    // room its frame needs.
    Layout();
    ApplyTitle();
    if (IsWizard())
        SetWizardButtons(m_wizardButtons);
    if (m_pages.empty())
        return TRUE;
    // A start page beyond the end becomes the last one: 5 with three pages gives index 2. The
    // return for an empty list comes first because size() - 1 would wrap around there.
    ShowPage(static_cast<int>(std::min<size_t>(m_psh.nStartPage, m_pages.size() - 1)));
    // The focus starts in the page: where its initialisation put it, else on its first tab stop.
    if (CPropertyPage* page = GetActivePage(); page && page->GetWidget()) {
        const QWidget* focus = m_pWidget ? m_pWidget->focusWidget() : nullptr;
        if (!focus || !page->GetWidget()->isAncestorOf(focus))
            if (CWnd* first = page->GetFirstTabStop())
                first->GetWidget()->setFocus(Qt::TabFocusReason);
    }
    // FALSE tells the dialog code that the focus has already been placed and must not be moved to
    // the first control.
    return FALSE;
}

// Works out the sheet from the inside: the largest page in pixels, then the frame around it, then
// the button row, and last the window's fixed size.
void CPropertySheet::Layout()
{
    CTabCtrl* tab = GetTabControl();
    RECT unit{0, 0, kMargin, kMargin};
    MapDialogRect(&unit);
    const int mx = unit.right, my = unit.bottom;
    CRect page(0, 0, 0, 0);
    for (CPropertyPage* p : m_pages)
        if (const DialogTemplate* pt = p->GetDialogTemplate()) {
            RECT r{0, 0, pt->cx, pt->cy};
            MapDialogRect(&r);
            page.right = std::max(page.right, r.right);
            page.bottom = std::max(page.bottom, r.bottom);
        }
    int contentRight = 0, contentBottom = 0;
    if (IsWizard() || !tab) {
        // Wizards show no tabs: the page takes the top of the sheet.
        if (tab)
            tab->ShowWindow(SW_HIDE);
        page.OffsetRect(mx, my);
        contentRight = page.right;
        contentBottom = page.bottom;
    } else {
        CRect frame = page;
        // With TRUE, AdjustRect grows the page rectangle to the tab control around it. Say a 300
        // by 200 page gives (-4, -24) to (304, 204) and the margins are 10: the shift is 14 and
        // 34, which puts the frame at (10, 10) and the page at (14, 34).
        tab->AdjustRect(TRUE, &frame);
        const int dx = mx - frame.left, dy = my - frame.top;
        frame.OffsetRect(dx, dy);
        page.OffsetRect(dx, dy);
        tab->MoveWindow(frame);
        contentRight = frame.right;
        contentBottom = frame.bottom;
    }
    m_pageArea = page;

    RECT button{0, 0, kButtonWidth, kButtonHeight};
    MapDialogRect(&button);
    RECT gapRect{0, 0, kButtonGap, kButtonGap};
    MapDialogRect(&gapRect);
    const int bw = button.right, bh = button.bottom, gap = gapRect.right;
    const int width = contentRight + mx;
    int height = contentBottom + my;
    if (!m_modeless) {
        int top = contentBottom + my;
        if (CWnd* line = IsWizard() ? GetDlgItem(IDC_STATIC) : nullptr) {
            line->MoveWindow(mx, top, contentRight - mx, 2);
            top += my;
        }
        // Buttons from the right edge leftwards; Next and Finish share one place.
        static const UINT kOrder[] = {IDHELP, ID_APPLY_NOW, IDCANCEL, ID_WIZFINISH, ID_WIZNEXT, ID_WIZBACK, IDOK};
        int right = width - mx;
        // Buttons the sheet does not have are skipped and leave no hole. Next follows Finish in
        // the order, so stepping back by one button before placing it puts both on the same spot.
        // With a sheet 400 wide, margin 10, buttons 80 and gap 6, and no Help, Cancel spans 310 to
        // 390, Finish and Next both 224 to 304, and Back 138 to 218.
        for (UINT id : kOrder) {
            CWnd* b = GetDlgItem(static_cast<int>(id));
            if (!b)
                continue;
            if (id == ID_WIZNEXT)
                right += bw + gap;
            b->MoveWindow(right - bw, top, bw, bh);
            right -= bw + gap;
        }
        height = top + bh + my;
    }
    if (m_pWidget)
        m_pWidget->setFixedSize(width, height);
}

// The prefix goes only into the window text. m_strCaption stays bare, so calling this again does
// not add the prefix twice. Before the window exists nothing happens; OnInitDialog calls it then.
void CPropertySheet::ApplyTitle()
{
    if (!GetSafeHwnd())
        return;
    CString title = m_strCaption;
    if (m_titleStyle & PSH_PROPTITLE)
        title.Format(static_cast<LPCTSTR>(AfxLoadString(IDS_SHEET_PROPTITLE)), static_cast<LPCTSTR>(m_strCaption));
    SetWindowText(title);
}

void CPropertySheet::SetTitle(LPCTSTR text, UINT style)
{
    m_strCaption = text ? text : "";
    m_titleStyle = style;
    ApplyTitle();
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return dynamic_cast<CTabCtrl*>(GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL)));
}

// --- Pages -----------------------------------------------------------------

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Null and a page already in this sheet are ignored, so a page has one index at most.
    if (!page || GetPageIndex(page) >= 0)
        return;
    // A page belongs to one sheet at a time, so it leaves the old one first, with its window
    // there.
    if (page->m_pSheet && page->m_pSheet != this)
        page->m_pSheet->RemovePage(page);
    page->m_pSheet = this;
    m_pages.push_back(page);
    if (!GetSafeHwnd())
        return;
    if (CTabCtrl* tab = GetTabControl()) {
        tab->InsertItem(GetPageCount() - 1, page->GetCaption());
        // Puts the selection back on the active page in case the insertion moved it. If no page is
        // active, the new one is shown below.
        tab->SetCurSel(m_active);
    }
    if (m_active < 0)
        ShowPage(GetPageCount() - 1);
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

// Takes the page out of the list, destroys its window and clears its link to the sheet, but does
// not delete the object. An index out of range does nothing, which also covers the -1 that
// GetPageIndex gives for an unknown page.
void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (GetSafeHwnd()) {
        // The active page gives way to its neighbour without being asked: it is going.
        if (index == m_active) {
            // The following page is preferred, and the one before it when the last page goes.
            // Removing active page 1 of three shows page 2; once the list has closed up, the
            // correction below makes m_active 1, which is the same page.
            const int next = index + 1 < GetPageCount() ? index + 1 : index - 1;
            if (next >= 0)
                ShowPage(next);
            else
                m_active = -1;
        }
        if (CTabCtrl* tab = GetTabControl())
            tab->DeleteItem(index);
        if (page->GetSafeHwnd())
            page->DestroyWindow();
    }
    m_pages.erase(m_pages.begin() + index);
    page->m_pSheet = nullptr;
    page->m_bModified = FALSE;
    if (m_active > index)
        --m_active;
    if (GetSafeHwnd()) {
        if (CTabCtrl* tab = GetTabControl())
            tab->SetCurSel(m_active);
        // The removed page may have been the only modified one, so the Apply button is worked out
        // anew.
        PageModified();
    }
}

void CPropertySheet::Forget(CPropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index >= 0)
        RemovePage(index);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int CPropertySheet::IndexOfTemplate(UINT templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)]->GetTemplateId() == templateId)
            return i;
    return -1;
}

// Without a window there is no active page yet, and the start page stands in for it.
CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetSafeHwnd() ? GetPage(m_active) : GetPage(static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const
{
    return GetSafeHwnd() ? m_active : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    // Before the sheet is open this just picks the start page, and no page is asked. Once it is
    // open, the current page can refuse and the answer is FALSE.
    if (!GetSafeHwnd()) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return ChangePage(index) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

// Makes the window on first use, with the size and place Layout worked out, and leaves it hidden
// for ShowPage. A page the user has not visited therefore usually has no window, and applying or
// resetting passes it by.
bool CPropertySheet::CreatePageWindow(CPropertyPage* page)
{
    if (page->GetSafeHwnd())
        return true;
    if (!page->CreatePage(this))
        return false;
    if (QWidget* widget = page->GetWidget()) {
        widget->setFixedSize(m_pageArea.right - m_pageArea.left, m_pageArea.bottom - m_pageArea.top);
        widget->move(m_pageArea.left, m_pageArea.top);
        widget->hide();
    }
    return true;
}

// Switches without asking the page that is left; callers that must respect a refusal ask
// OnKillActive first. If the window cannot be created, the old page stays active and visible.
void CPropertySheet::ShowPage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page || !CreatePageWindow(page))
        return;
    for (CPropertyPage* other : m_pages)
        if (other != page && other->GetSafeHwnd())
            other->ShowWindow(SW_HIDE);
    // Set before OnSetActive runs, so that a page which calls back into the sheet from there
    // already finds itself active.
    m_active = index;
    if (CTabCtrl* tab = GetTabControl())
        tab->SetCurSel(index);
    page->ShowWindow(SW_SHOW);
    page->OnSetActive();
}

bool CPropertySheet::ChangePage(int index)
{
    if (index == m_active)
        return true;
    CPropertyPage* current = GetPage(m_active);
    if (current && current->GetSafeHwnd() && !current->OnKillActive())
        return false;
    ShowPage(index);
    // False if the new page's window could not be made, or if its OnSetActive moved the sheet on
    // to yet another page.
    return m_active == index;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == AFX_IDC_TAB_CONTROL) {
        // Comes before the tab changes; TRUE as the result forbids the change, so a page whose
        // data is refused stays in front.
        if (header->code == TCN_SELCHANGING) {
            CPropertyPage* current = GetPage(m_active);
            *result = current && current->GetSafeHwnd() && !current->OnKillActive() ? TRUE : FALSE;
            return TRUE;
        }
        // The tab has already moved and the old page has agreed in TCN_SELCHANGING. ShowPage is
        // called directly because ChangePage would ask OnKillActive a second time.
        if (header->code == TCN_SELCHANGE) {
            if (CTabCtrl* tab = GetTabControl())
                ShowPage(tab->GetCurSel());
            *result = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// --- OK, Cancel, Apply -----------------------------------------------------

bool CPropertySheet::ApplyPages()
{
    // The active page reads its controls back first, so that the OnApply calls work with what was
    // just typed.
    CPropertyPage* current = GetPage(m_active);
    if (current && current->GetSafeHwnd() && !current->OnKillActive())
        return false;
    // A page may remove pages or switch pages while it applies: walk a copy.
    const std::vector<CPropertyPage*> pages = m_pages;
    // The index check must come first: it only compares pointers, so a page removed meanwhile is
    // not touched. The first refusal stops the loop; pages before it have already applied, and the
    // modified flags stay set.
    for (CPropertyPage* page : pages)
        if (GetPageIndex(page) >= 0 && page->GetSafeHwnd() && !page->OnApply())
            return false;
    for (CPropertyPage* page : m_pages)
        page->m_bModified = FALSE;
    PageModified();
    return true;
}

void CPropertySheet::ResetPages()
{
    const std::vector<CPropertyPage*> pages = m_pages;
    for (CPropertyPage* page : pages)
        if (GetPageIndex(page) >= 0 && page->GetSafeHwnd())
            page->OnReset();
}

void CPropertySheet::OnOK()
{
    if (!ApplyPages())
        return;
    EndDialog(IDOK);
}

// Only the active page is asked whether cancelling is allowed. After that every page with a window
// gets OnReset, before the windows are destroyed.
void CPropertySheet::OnCancel()
{
    CPropertyPage* current = GetPage(m_active);
    if (current && current->GetSafeHwnd() && !current->OnQueryCancel())
        return;
    ResetPages();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow()
{
    // The command can arrive without a click on the button, so the button's state is checked here
    // as well.
    if (!ButtonEnabled(ID_APPLY_NOW) || !ApplyPages())
        return;
    // The active page was left to apply; it is back in front.
    if (CPropertyPage* current = GetPage(m_active))
        current->OnSetActive();
}

void CPropertySheet::PageModified()
{
    if (!GetSafeHwnd())
        return;
    const bool any = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) { return p->m_bModified; });
    if (CWnd* apply = GetDlgItem(static_cast<int>(ID_APPLY_NOW)))
        apply->EnableWindow(any ? TRUE : FALSE);
}

// False also for a button the sheet does not have, so the handlers ignore commands that do not
// belong to its kind.
bool CPropertySheet::ButtonEnabled(UINT id) const
{
    const CWnd* button = GetDlgItem(static_cast<int>(id));
    return button && button->IsWindowEnabled();
}

// Passes the request on as the ID_HELP command, so that the active page's own command handling can
// answer it.
void CPropertySheet::OnHelp()
{
    if (CPropertyPage* current = GetPage(m_active))
        current->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), 0), 0);
}

// --- Wizard ----------------------------------------------------------------

void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    // Remembered even without a window, so the buttons can be chosen before the wizard opens;
    // OnInitDialog applies them.
    m_wizardButtons = flags;
    if (!GetSafeHwnd())
        return;
    // Finish and Next share one place, so exactly one of them is shown. PSWIZB_BACK with
    // PSWIZB_FINISH hides Next and shows Finish enabled; PSWIZB_DISABLEDFINISH shows it greyed.
    // With PSWIZB_BACK alone, Next is visible but disabled.
    const bool finish = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    if (CWnd* back = GetDlgItem(static_cast<int>(ID_WIZBACK)))
        back->EnableWindow((flags & PSWIZB_BACK) ? TRUE : FALSE);
    if (CWnd* next = GetDlgItem(static_cast<int>(ID_WIZNEXT))) {
        next->EnableWindow((flags & PSWIZB_NEXT) ? TRUE : FALSE);
        next->ShowWindow(finish ? SW_HIDE : SW_SHOW);
    }
    if (CWnd* end = GetDlgItem(static_cast<int>(ID_WIZFINISH))) {
        end->EnableWindow((flags & PSWIZB_FINISH) ? TRUE : FALSE);
        end->ShowWindow(finish ? SW_SHOW : SW_HIDE);
    }
    // The default button follows the visible one, so that Enter does not go to a hidden button.
    SetDefID(finish ? ID_WIZFINISH : ID_WIZNEXT);
}

void CPropertySheet::OnWizardBack()
{
    CPropertyPage* current = GetPage(m_active);
    if (!current || !ButtonEnabled(ID_WIZBACK))
        return;
    const LRESULT target = current->OnWizardBack();
    if (target == -1)
        return;
    // On the first page the index becomes -1, as it does for a template id that no page has, and
    // the wizard stays where it is.
    const int index = target == 0 ? m_active - 1 : IndexOfTemplate(static_cast<UINT>(target));
    if (index >= 0)
        ChangePage(index);
}

void CPropertySheet::OnWizardNext()
{
    CPropertyPage* current = GetPage(m_active);
    if (!current || !ButtonEnabled(ID_WIZNEXT))
        return;
    // Runs before ChangePage calls OnKillActive, so the page's members do not yet hold what was
    // just typed. A handler that chooses the target from those values has to call UpdateData
    // itself.
    const LRESULT target = current->OnWizardNext();
    if (target == -1)
        return;
    const int index = target == 0 ? m_active + 1 : IndexOfTemplate(static_cast<UINT>(target));
    if (index >= 0 && index < GetPageCount())
        ChangePage(index);
}

// Here OnKillActive comes before the page's own handler, the reverse of Next, and either can keep
// the wizard open. The pages' OnApply is not called on this path, so saving belongs in
// OnWizardFinish or after the sheet has closed. The dialog result is ID_WIZFINISH, not IDOK.
void CPropertySheet::OnWizardFinish()
{
    CPropertyPage* current = GetPage(m_active);
    if (!ButtonEnabled(ID_WIZFINISH))
        return;
    // What was typed on the last page is read back before the wizard ends.
    if (current && (!current->OnKillActive() || !current->OnWizardFinish()))
        return;
    EndDialog(ID_WIZFINISH);
}
