#include "docgen/views/Property.h"

#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/views/DialogDossier.h"
#include "platform/ui/CommCtrl.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/VrItem.h"

#include <algorithm>

namespace {

// Help topics are the template ids of the tabs, from this base.
constexpr UINT kHelpTopicBase = 0x20000;

// The edition a level belongs to, among the dossier's.
CEdition* EditionOfLevel(const CDossier* dossier, const CObject* level)
{
    if (!dossier || !level)
        return nullptr;
    const CObList& editions = dossier->GetEditions();
    for (POSITION pos = editions.GetHeadPosition(); pos;) {
        auto* edition = static_cast<CEdition*>(editions.GetNext(pos));
        if (edition->GetLevels().Find(const_cast<CObject*>(level)))
            return edition;
    }
    return nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CProperty, CPropertySheet)
    ON_WM_ACTIVATE()
    ON_BN_CLICKED(IDC_PIN, OnPin)
    ON_BN_CLICKED(IDC_EXIT, OnExit)
    ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelpButton)
END_MESSAGE_MAP()

CProperty::CProperty()
{
    m_pinButton.LoadBitmaps("BMP_CLOUUP", "BMP_CLOUDOWN");
    m_pinButton.m_bTwoState = TRUE;
    m_helpButton.LoadBitmaps("AIDEU", "AIDED");
    m_exitButton.LoadBitmaps("EXITU", "EXITD");
}

CProperty::~CProperty()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CProperty::Attach(CDialogDossier* dialog)
{
    m_pOwner = dialog;
    m_bClosing = FALSE;
    SetTitle("");
    while (GetPageCount() > 0)
        RemovePage(0);
    AddPage(&m_page00);
    m_nPageSet = kSetNone;
}

BOOL CProperty::CreateSheet()
{
    if (GetSafeHwnd())
        return TRUE;
    m_bPinned = TRUE;
    if (!Create(m_pOwner))
        return FALSE;
    // A sheet made at the user's request is active at once: it takes the
    // request if its activation has not already done so.
    TakeOpenRequest();
    return TRUE;
}

BOOL CProperty::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CreateSheetButtons();
    return result;
}

void CProperty::CreateSheetButtons()
{
    struct Button {
        CVRBitmapButton* button;
        LPCTSTR text;
        CRect rect;
        UINT id;
    };
    const Button buttons[] = {{&m_pinButton, "CLOU\n140\n141", CRect(426, 6, 450, 22), IDC_PIN},
                              {&m_helpButton, "AIDE\n101", CRect(397, 3, 421, 25), IDC_HELP_BUTTON},
                              {&m_exitButton, "EXIT\n100", CRect(373, 3, 397, 25), IDC_EXIT}};
    for (const Button& b : buttons)
        if (!b.button->GetSafeHwnd())
            b.button->Create(b.text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, b.rect, this, b.id);
    m_pinButton.m_bTwoState = TRUE;
}

std::vector<CPropertyPage*> CProperty::PagesOf(int set)
{
    switch (set) {
    case kSetDossier: return {&m_page01, &m_page02};
    case kSetGraphics: return {&m_page03};
    case kSetCover: return {&m_page04};
    case kSetHeaderFooter: return {&m_page05};
    case kSetContents: return {&m_page06};
    case kSetIndex: return {&m_page07};
    case kSetEdition: return {&m_page08, &m_page11, &m_page09};
    case kSetLevel: return {&m_page10, &m_page11};
    default: return {&m_page00};
    }
}

void CProperty::BindPages(int set, CVrItem* element)
{
    CDossier** dossier = m_pOwner ? m_pOwner->GetCurrentDossier() : nullptr;
    CMessageDoc* document = m_pOwner ? m_pOwner->GetModelDocument() : nullptr;
    CEdition* edition = nullptr;
    CNiveauEdition* level = nullptr;
    if (set == kSetEdition && element && element->m_pData && element->m_pData->IsKindOf(RUNTIME_CLASS(CEdition)))
        edition = static_cast<CEdition*>(element->m_pData);
    if (set == kSetLevel && element && element->m_pData && element->m_pData->IsKindOf(RUNTIME_CLASS(CNiveauEdition))) {
        level = static_cast<CNiveauEdition*>(element->m_pData);
        edition = EditionOfLevel(dossier ? *dossier : nullptr, level);
    }
    for (CPropertyPage* page : PagesOf(set))
        if (auto* bound = dynamic_cast<CDossierPropertyPage*>(page))
            bound->Bind(element, m_pOwner, dossier, edition, level, document);
}

CString CProperty::TitleOf(int set, const CVrItem* element) const
{
    static constexpr UINT kTitles[] = {0,
                                       kIdsDossierElement,
                                       kIdsGraphicsElement,
                                       kIdsCoverElement,
                                       kIdsHeaderFooterElement,
                                       kIdsContentsElement,
                                       kIdsIndexElement,
                                       kIdsEditionElement,
                                       kIdsLevelElement};
    if (set <= kSetNone || set > kSetLevel)
        return CString();
    CString title = AfxLoadString(kIdsSeparator) + AfxLoadString(kTitles[set]);
    if (set == kSetEdition && element)
        title += " (" + element->m_strLabel + ")";
    return title;
}

void CProperty::SetCurrentItem(CVrItem* element)
{
    if (!GetSafeHwnd())
        return;
    const BOOL visible = IsWindowVisible();
    if (visible)
        SetRedraw(FALSE);
    const int set = element ? element->GetPropertyPage() : kSetNone;
    if (element && m_pShownItem && m_pShownItem != element)
        m_nRememberedTab = GetActiveIndex();
    BindPages(set, element);
    SetTitle(TitleOf(set, element), PSH_PROPTITLE);
    if (set != m_nPageSet) {
        const std::vector<CPropertyPage*> oldPages = PagesOf(m_nPageSet);
        if (m_nPageSet == kSetEdition || m_nPageSet == kSetLevel)
            RemovePage(&m_page11);
        const std::vector<CPropertyPage*> newPages = PagesOf(set);
        for (CPropertyPage* page : newPages)
            if (GetPageIndex(page) < 0)
                AddPage(page);
        // What stays of the old set goes, which leaves the new pages in tab order.
        for (CPropertyPage* page : oldPages)
            if (std::find(newPages.begin(), newPages.end(), page) == newPages.end() && GetPageIndex(page) >= 0)
                RemovePage(page);
        m_nPageSet = set;
    }
    if (element) {
        if (m_nRememberedTab >= GetPageCount())
            m_nRememberedTab = 1;
        if (element != m_pLastActivated && m_nRememberedTab < GetPageCount())
            SetActivePage(m_nRememberedTab);
        m_pLastActivated = element;
    }
    m_pShownItem = element;
    if (visible) {
        SetRedraw(TRUE);
        Invalidate();
    }
}

void CProperty::ForgetItem(const CVrItem* element)
{
    if (m_pShownItem == element)
        m_pShownItem = nullptr;
    if (m_pLastActivated == element)
        m_pLastActivated = nullptr;
}

void CProperty::SetPinPicture(BOOL alternate)
{
    // Toggle swaps to the other state: start from the opposite one.
    m_pinButton.m_bAlternate = !alternate;
    m_pinButton.Toggle();
    if (m_pinButton.GetSafeHwnd())
        m_pinButton.Invalidate();
}

void CProperty::TakeOpenRequest()
{
    if (!m_pOwner || !m_pOwner->m_bOpenSheetRequest)
        return;
    SetPinPicture(FALSE);
    m_bPinned = TRUE;
    m_bClosing = FALSE;
    m_pOwner->m_bOpenSheetRequest = FALSE;
    SetCurrentItem(m_pOwner->GetCurrentItem());
}

void CProperty::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CPropertySheet::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE) {
        if (!m_bPinned && m_pOwner && other && other->GetSafeHwnd() == m_pOwner->GetSafeHwnd())
            CloseSheet();
        return;
    }
    if (state == WA_ACTIVE)
        TakeOpenRequest();
}

void CProperty::CloseSheet()
{
    SetPinPicture(TRUE);
    if (m_bClosing)
        return;
    m_bClosing = TRUE;
    EndDialog(IDCANCEL);
}

void CProperty::OnPin() { m_bPinned = !m_bPinned; }

void CProperty::OnExit()
{
    SetPinPicture(TRUE);
    m_bPinned = FALSE;
    m_bClosing = FALSE;
    SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                reinterpret_cast<LPARAM>(m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr));
}

UINT CProperty::GetHelpTopic() const
{
    const CPropertyPage* page = GetActivePage();
    return page ? kHelpTopicBase + page->GetTemplateId() : 0;
}

void CProperty::OnHelpButton()
{
    // No help files: the topic is worked out for a help system to open.
    (void)GetHelpTopic();
}

void CProperty::RefreshElementState(CVrItem* element, int hasContent)
{
    if (!element)
        element = m_pShownItem;
    if (!element || !m_pOwner)
        return;
    const BOOL content = hasContent < 0 ? element->HasContent() : hasContent;
    CDragTreeCtrl& tree = m_pOwner->GetTree();
    HTREEITEM inTree = m_pOwner->FindTreeItem([element](const CVrItem* item) { return item == element; });
    if (inTree) {
        tree.SetItemState(inTree, TVIS_SELECTED | (content ? TVIS_BOLD : 0), TVIS_SELECTED | TVIS_BOLD);
    } else if (content) {
        m_pOwner->SetModified();
        m_pOwner->UpdateButtons();
        return;
    } else {
        m_pOwner->OnRemove();
        tree.SetFocus();
    }
    tree.Invalidate();
    m_pOwner->SetModified();
    m_pOwner->UpdateButtons();
}
