/*
 * Runs the floating properties window: it shows one pane at a time, either a status pane (nothing,
 * a free symbol or several objects selected) or one of the tabbed panes of the selected object. A
 * selection arrives through the host functions at the end; SetFigure then commits the current
 * pane, rebuilds or retargets the object panes, lays out the tabs and selects one. A pane that
 * refuses its commit stops the change. Pin and modal lock keep the window from hiding itself, and
 * the lock also suspends commits and button actions. Panes dropped during their own commit are
 * deleted later, through a posted message.
 */
#include "dialogs/panes/PropertiesWindow.h"

#include "diagram/ViewerFigures.h"
#include "diagram/view/MessageView.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/PropertyPane.h"
#include "document/ModelAccess.h"
#include "editor/text/EditDocument.h"
#include "document/TypeRegistryHost.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "document/DictionaryHost.h"
#include "platform/draw/FontEnum.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CPropertiesWindow, CWnd)

// Posted when the commit of a replaced pane is over.
constexpr UINT kDeleteRetiredPanesMessage = WM_APP + 0x61;

// The plain and marked note buttons share their command ids, so one entry serves both pictures of
// a button.
BEGIN_MESSAGE_MAP(CPropertiesWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_COMMAND(IDC_PIN, OnPin)
    ON_COMMAND(IDC_CLOSE, OnCloseButton)
    ON_COMMAND(IDC_ANNOTATION, OnAnnotation)
    ON_COMMAND(IDC_FREE_TEXT, OnFreeText)
    ON_COMMAND(IDC_ASSOCIATED_FILE, OnAssociatedFile)
    ON_COMMAND(IDC_EXTRA, OnExtra)
    ON_COMMAND_RANGE(ID_EXTRA_FIRST, ID_EXTRA_LAST, OnExtraItem)
    ON_MESSAGE(kDeleteRetiredPanesMessage, OnDeleteRetiredPanes)
END_MESSAGE_MAP()

namespace {

constexpr UINT kCaptionId = 1018;  // "Caractéristiques"
constexpr UINT kLinkWordId = kIdsLink;  // "Lien"
// The two pixels on the left, and the rows 29 and 30 above the pane, hold the double frame line
// that DrawPaneFrame draws; moving the pane without the frame would cover it.
constexpr int kPaneLeft = 2;
constexpr int kPaneTop = 31;
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The status panes by slot.
enum : int { kNoObjectPane = 0, kSymbolPane = 1, kSeveralPane = 2 };

// Draws a connected line through the points with the pen selected in the DC. The list needs at
// least one point, since the first is read unconditionally. LineTo leaves out its end pixel, so
// the last point itself stays unpainted; the coordinates in the drawing code count on that.
void Line(CDC& dc, std::initializer_list<POINT> points)
{
    auto it = points.begin();
    dc.MoveTo(*it);
    for (++it; it != points.end(); ++it)
        dc.LineTo(*it);
}

} // namespace

CPropertiesWindow::CPropertiesWindow() = default;

// Destroying the window runs OnDestroy, which already frees the panes and gives the host back. The
// steps after it cover an object whose window never existed, and the retired panes, which
// OnDestroy leaves in their list.
CPropertiesWindow::~CPropertiesWindow()
{
    if (m_hWnd)
        DestroyWindow();
    ReleaseObjectPanes();
    for (PropertyPane* pane : std::exchange(m_retiredPanes, {}))
        delete pane;
    if (m_bHostInstalled && GetPropertiesHost() == this)
        SetPropertiesHost(m_pPreviousHost);
}

// The parent becomes the owner of this popup, so the window floats above it, and RunExtraAction
// finds it again through GetOwner. The window class must be registered before this call, or the
// creation fails.
BOOL CPropertiesWindow::Create(CWnd* parent)
{
    // The size and place come from the no-object pane once the panes exist.
    return CreateEx(0, "VandrelPropertiesWindow", "", WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION,
                    CRect(0, 0, 550, 160), parent, 0);
}

// Order matters here: the font comes before the buttons, which use it, and the status panes before
// the sizing, which measures one of them. Returning -1 makes the creation fail, and the window is
// destroyed.
int CPropertiesWindow::OnCreate(CREATESTRUCT* cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    CClientDC screen(this);
    // A negative height asks for the character height without internal leading. Eight points at 96
    // dpi give 8 * 96 / 72 = 10.67, rounded to 11, so the height passed is -11.
    m_font.CreateFont(-MulDiv(8, screen.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    CreateButtons();

    m_statusPanes[kNoObjectPane] = std::make_unique<CPaneAucunObjet>();
    m_statusPanes[kSymbolPane] = std::make_unique<CPaneSymbole>();
    m_statusPanes[kSeveralPane] = std::make_unique<CPanePlusieursObjets>();
    for (auto& pane : m_statusPanes)
        if (!pane->CreatePane(this))
            return -1;

    // The window fits the no-object pane under the button strip.
    CRect pane;
    m_statusPanes[kNoObjectPane]->GetWindowRect(&pane);
    const int clientWidth = pane.Width() + 4;
    const int clientHeight = pane.Height() + kStripHeight + 1 + 4;
    const int width = clientWidth + 2 * GetSystemMetrics(SM_CXBORDER);
    const int height = clientHeight + 2 * GetSystemMetrics(SM_CYBORDER);
    // The screen's bottom-right corner, 10 pixels in.
    MoveWindow(GetSystemMetrics(SM_CXSCREEN) - width - 10, GetSystemMetrics(SM_CYSCREEN) - height - 10, clientWidth,
               clientHeight, FALSE);
    // CreateButtons could only assume a right edge of 550; the real client width is known now.
    m_titleArea.right = clientWidth;

    // Done last, so a creation that failed above never replaces the host. The previous host is
    // kept to be put back when this window goes.
    m_pPreviousHost = SetPropertiesHost(this);
    m_bHostInstalled = TRUE;
    ShowNoSelection();
    return 0;
}

// Lays the strip out from left to right: the pin, five buttons 24 pixels apart from x = 34 to 154,
// the text button up to 231, and from 236 on the area of the tabs. Each marked note button lies on
// the same rectangle as its plain twin and starts hidden; UpdateNoteButtons swaps the two.
void CPropertiesWindow::CreateButtons()
{
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    auto make = [this](CVRBitmapButton& button, LPCTSTR normal, LPCTSTR pressed, LPCTSTR caption, const CRect& r,
                       UINT id, DWORD buttonStyle) {
        button.LoadBitmaps(normal, pressed);
        button.Create(caption, buttonStyle, r, this, id);
    };
    m_pin.m_bTwoState = TRUE;
    make(m_pin, "BMP_CLOUUP", "BMP_CLOUDOWN", "CLOU\n140\n141", CRect(5, 6, 29, 22), IDC_PIN, style);
    auto at = [](int x) { return CRect(x, 3, x + 24, 25); };
    make(m_close, "EXITU", "EXITD", "EXIT\n100", at(34), IDC_CLOSE, style);
    // No help files exist here: the help button stays, inert.
    make(m_help, "AIDEU", "AIDED", "AIDE\n101", at(58), IDC_HELP, style | WS_DISABLED);
    make(m_annotation, "ANNOTERU", "ANNOTERD", "ANNOTER\n102", at(82), IDC_ANNOTATION, style);
    make(m_freeText, "BLOCNOTEU", "BLOCNOTED", "BLOCNOTE\n103", at(106), IDC_FREE_TEXT, style);
    make(m_file, "WWU", "WWD", "WW\n104", at(130), IDC_ASSOCIATED_FILE, style);
    const DWORD hidden = style & ~WS_VISIBLE;
    make(m_annotationMarked, "ANNOTERU1", "ANNOTERD1", "ANNOTER\n102", at(82), IDC_ANNOTATION, hidden);
    make(m_freeTextMarked, "BLOCNOTEU1", "BLOCNOTED1", "BLOCNOTE\n103", at(106), IDC_FREE_TEXT, hidden);
    make(m_fileMarked, "WWU1", "WWD1", "WW\n104", at(130), IDC_ASSOCIATED_FILE, hidden);
    m_extra.Create("OL", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(159, 3, 231, 25), this, IDC_EXTRA);
    m_extra.SetFont(&m_font);
    m_titleArea = CRect(236, 0, 550, kStripHeight);
}

// Clears every pointer to a pane, object or figure while the window still exists, so that later
// calls find null instead of a stale address.
void CPropertiesWindow::OnDestroy()
{
    ReleaseObjectPanes();
    m_pCurrentPane = nullptr;
    for (auto& pane : m_statusPanes)
        pane.reset();
    m_pObject = nullptr;
    m_pFigure = nullptr;
    // The previous host returns only if this window is still the current one; a host installed
    // since then stays. Clearing the flag afterwards keeps the destructor from restoring a second
    // time.
    if (m_bHostInstalled && GetPropertiesHost() == this)
        SetPropertiesHost(m_pPreviousHost);
    m_bHostInstalled = FALSE;
    CWnd::OnDestroy();
}

// --- Showing ---------------------------------------------------------------------------

void CPropertiesWindow::Show(int showCommand)
{
    // Every showing or hiding that goes through here drops the pin, and the pin's picture has to
    // follow the flag. Direct ShowWindow calls elsewhere in the class leave the pin as it is.
    m_bPinned = FALSE;
    m_pin.RestoreBitmaps();
    ShowWindow(showCommand);
}

// Returns the new state: TRUE when the window has just been shown, FALSE when it has been hidden.
BOOL CPropertiesWindow::ToggleFromCommand()
{
    if (IsWindowVisible()) {
        Show(SW_HIDE);
        return FALSE;
    }
    Show(SW_SHOW);
    return TRUE;
}

// Unlike HideUnlessHeld, this commits first, and a refused commit leaves the window up with the
// typed values still in view.
void CPropertiesWindow::OnFrameClickActivated()
{
    if (!IsWindowVisible() || m_bPinned || m_bModalLock)
        return;
    if (!CommitPane())
        return;
    ShowWindow(SW_HIDE);
}

void CPropertiesWindow::HideUnlessHeld()
{
    if (!m_bPinned && !m_bModalLock)
        ShowWindow(SW_HIDE);
}

// The diagram is redrawn before the window may hide, as the commit can have changed what the
// figure shows. A null pane, or one without a figure, only leads to the hiding.
void CPropertiesWindow::OnPaneCommitted(PropertyPane* pane)
{
    if (CViewerMessageObject* figure = pane ? pane->GetFigure() : nullptr)
        if (CMessageView* view = DiagramViewOf(figure->GetSubModelView()))
            view->Invalidate();
    HideUnlessHeld();
}

void CPropertiesWindow::RunRenameFollowUp(CMessageObject* object)
{
    if (!m_bNameChanged)
        return;
    // Cleared before anything else runs: the question and the view update below can lead back into
    // CommitPane, which calls this function again and must then find nothing to do.
    m_bNameChanged = FALSE;
    if (!object)
        return;
    CString name;
    object->GetNameInto(name);
    {
        // Other models of the workspace may already use the new name; the
        // question about them is asked over this window, which stays.
        const ModalLock asking(this);
        GetDictionaryHost().HandleExistingObject(object, name);
    }
    // Runs after the lock has ended, because under the lock CommitPane returns at once and a
    // refresh coming from the view would not commit anything.
    if (CMessageView* view = GetFirstDiagramView(modeldoc::AsDocument(object->GetDocument())))
        view->UpdatePropertiesWindow();
    UpdateTitle();
}

void CPropertiesWindow::ShowNoSelection() { ShowStatusPane(m_statusPanes[kNoObjectPane].get()); }
void CPropertiesWindow::ShowFreeSymbol() { ShowStatusPane(m_statusPanes[kSymbolPane].get()); }
void CPropertiesWindow::ShowMultipleSelection() { ShowStatusPane(m_statusPanes[kSeveralPane].get()); }

// Replaces whatever is shown by a status pane. The commit comes first because it needs the current
// pane and figure, which are dropped further down.
void CPropertiesWindow::ShowStatusPane(PropertyPane* pane)
{
    if (!pane || pane == m_pCurrentPane)
        return;
    // A pane that refuses what was typed keeps the window on it.
    if (!CommitPane())
        return;
    // The hiding has to come before ReleaseObjectPanes, which may delete this very pane and set
    // the pointer to null.
    if (m_pCurrentPane)
        m_pCurrentPane->ShowWindow(SW_HIDE);
    if (m_nSelectedTab >= 0)
        ReleaseObjectPanes();
    // No label id is negative, so -1 means that no object tab is chosen. It also tells the next
    // call that there are no object panes to release.
    m_nSelectedTab = -1;
    m_pCurrentPane = pane;
    pane->ShowWindow(SW_SHOW);
    m_pObject = nullptr;
    m_pFigure = nullptr;
    UpdateTitle();
    HideNoteButtons();
    UpdateExtraButton();
    RepaintStrip();
}

// Empties all tab slots together: pane, template, label and rectangle describe the same tab and
// must not get out of step. The current-pane pointer is cleared before its pane goes, so nobody
// hides or refreshes a deleted one.
void CPropertiesWindow::ReleaseObjectPanes()
{
    for (int i = 0; i < kMaxTabs; ++i) {
        if (m_panes[i] == m_pCurrentPane)
            m_pCurrentPane = nullptr;
        DisposePane(std::exchange(m_panes[i], nullptr));
        m_templates[i] = 0;
        m_labels[i] = 0;
        m_tabRects[i].SetRectEmpty();
    }
}

// Takes ownership of the pane. One whose Commit is still on the call stack can't be deleted,
// because the method would return into a destroyed object; it is hidden at once and put on the
// retired list. Others are deleted directly, and null is accepted.
void CPropertiesWindow::DisposePane(PropertyPane* pane)
{
    if (!pane)
        return;
    if (pane != m_pCommitting) {
        delete pane;
        return;
    }
    pane->ShowWindow(SW_HIDE);
    m_retiredPanes.push_back(pane);
}

// Marks the pane whose commit is running and returns the one marked before, which the caller must
// put back afterwards, as CommitPane does. Only when the mark returns to null, at the end of the
// outermost commit, is the deletion of retired panes posted.
PropertyPane* CPropertiesWindow::SetCommittingPane(PropertyPane* pane)
{
    PropertyPane* const before = std::exchange(m_pCommitting, pane);
    // The handler runs after the message that ran the commit is done with the pane.
    if (!m_pCommitting && !m_retiredPanes.empty() && m_hWnd)
        PostMessage(kDeleteRetiredPanesMessage);
    return before;
}

LRESULT CPropertiesWindow::OnDeleteRetiredPanes(WPARAM, LPARAM)
{
    if (m_pCommitting)
        return 0; // the end of that commit posts again
    // The list is emptied before the first deletion, so a pane retired while these are being
    // destroyed goes into a fresh list and not into the one being walked.
    for (PropertyPane* pane : std::exchange(m_retiredPanes, {}))
        delete pane;
    return 0;
}

// Shows the object behind a figure. The commit runs even when the figure is the one already shown,
// so selecting it again still saves what was typed. If it is refused, the old figure stays.
void CPropertiesWindow::SetFigure(CViewerMessageObject* figure)
{
    if (!CommitPane())
        return;
    if (figure == m_pFigure)
        return;
    // Coming from a status pane or from nothing, the window opens on the definition tab. From one
    // figure to the next the chosen tab is kept, and SelectTab looks for it among the new object's
    // tabs.
    if (!m_pFigure)
        m_nSelectedTab = kDefinitionTab;
    m_pFigure = figure;
    CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    if (object != m_pObject) {
        m_pObject = object;
        UpdateExtraButton();
        BuildPanes();
        LayoutTabs();
    } else {
        // Another figure of the same object needs no new panes or tabs, but the panes must learn
        // which figure they now act on.
        for (PropertyPane* pane : m_panes)
            if (pane)
                pane->SetObject(m_pObject, m_pFigure);
    }
    UpdateNoteButtons();
    SelectTab();
    UpdateTitle();
}

CPropertyPage* CPropertiesWindow::CreatePane(UINT templateId, CMessageObject* object)
{
    return MakePropertyPane(templateId, object);
}

// Fits the pane slots to the current object and reuses existing panes by template. If slot 0 held
// template 20043 and the new object wants 20043 in slot 1, the same pane moves to slot 1 without a
// new window. Without an object the count stays 0 and all old panes are disposed of.
void CPropertiesWindow::BuildPanes()
{
    PropertyPane* aside[kMaxTabs];
    UINT asideTemplates[kMaxTabs];
    for (int i = 0; i < kMaxTabs; ++i) {
        aside[i] = std::exchange(m_panes[i], nullptr);
        asideTemplates[i] = std::exchange(m_templates[i], 0);
        m_labels[i] = 0;
        m_tabRects[i].SetRectEmpty();
    }

    int count = 0;
    // A first pass with FALSE creates nothing: it fills in the label and template of each slot,
    // which the matching below needs, and yields the number of tabs. The value from the last call
    // counts.
    if (m_pObject)
        for (int i = 0; i < kMaxTabs; ++i)
            count = m_pObject->CreatePropertyPage(i, FALSE, nullptr, &m_labels[i], &m_templates[i], this);
    // The count bounds the indexes into the fixed arrays, so it must stay between 0 and kMaxTabs.
    count = std::clamp(count, 0, static_cast<int>(kMaxTabs));

    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < kMaxTabs; ++j)
            if (aside[j] && asideTemplates[j] == m_templates[i]) {
                // Taking the pane out of the aside list keeps it from being matched to a second
                // slot or disposed of at the end.
                m_panes[i] = std::exchange(aside[j], nullptr);
                break;
            }
        if (m_panes[i])
            continue;
        CPropertyPage* made = nullptr;
        UINT label = 0, templateId = 0;
        m_pObject->CreatePropertyPage(i, TRUE, &made, &label, &templateId, this);
        // Only a PropertyPane has the functions this window calls on its panes. A page of another
        // class is deleted and its slot stays empty, which is why the loops over m_panes test for
        // null.
        auto* pane = DYNAMIC_DOWNCAST(PropertyPane, made);
        if (!pane) {
            delete made;
            continue;
        }
        if (!pane->GetSafeHwnd() && !pane->CreatePane(this)) {
            delete pane;
            continue;
        }
        pane->SetWindowPos(nullptr, kPaneLeft, kPaneTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_panes[i] = pane;
    }
    for (int i = count; i < kMaxTabs; ++i) {
        m_templates[i] = 0;
        m_labels[i] = 0;
    }
    for (PropertyPane* left : aside) {
        if (!left)
            continue;
        // SelectTab hides the current pane before it shows another; the pointer must not lead it
        // to a pane that is gone.
        if (left == m_pCurrentPane)
            m_pCurrentPane = nullptr;
        DisposePane(left);
    }
    // Reused panes still refer to the previous object and new ones to none, so both kinds are
    // given the object and figure here, before SelectTab refreshes one of them.
    for (PropertyPane* pane : m_panes)
        if (pane)
            pane->SetObject(m_pObject, m_pFigure);
}

// Finds the pane for the chosen tab and shows it. m_nSelectedTab holds the string id of a tab's
// label, not its index, so the choice survives a change of object even if the same tab sits in
// another slot. If the object lacks that tab, the choice falls back to the definition tab and the
// earlier one is forgotten.
void CPropertiesWindow::SelectTab()
{
    int found = -1;
    for (int i = 0; i < kMaxTabs && found < 0; ++i)
        if (m_panes[i] && static_cast<int>(m_labels[i]) == m_nSelectedTab)
            found = i;
    if (found < 0) {
        m_nSelectedTab = kDefinitionTab;
        for (int i = 0; i < kMaxTabs && found < 0; ++i)
            if (m_panes[i] && m_labels[i] == kDefinitionTab)
                found = i;
    }
    // Without a "Définition" tab the first pane shows, no tab drawn as selected.
    for (int i = 0; i < kMaxTabs && found < 0; ++i)
        if (m_panes[i])
            found = i;
    PropertyPane* pane = found >= 0 ? m_panes[found] : nullptr;
    if (pane != m_pCurrentPane) {
        if (m_pCurrentPane)
            m_pCurrentPane->ShowWindow(SW_HIDE);
        m_pCurrentPane = pane;
        if (pane)
            pane->ShowWindow(SW_SHOW);
    }
    // Runs even if the pane has not changed, because its object may have. The values are loaded
    // before the pane is told that it is selected and shown.
    if (m_pCurrentPane) {
        m_pCurrentPane->Refresh();
        m_pCurrentPane->OnSelected();
        m_pCurrentPane->AfterShow();
    }
    RepaintStrip();
}

// Places the tabs from the right edge leftwards, each as wide as its text plus 8 pixels, then
// shares out the room left over. Slots without a label take no space.
void CPropertiesWindow::LayoutTabs()
{
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    CRect client;
    GetClientRect(&client);
    int x = client.right;
    int count = 0;
    int totalRight = x;
    for (int i = kMaxTabs - 1; i >= 0; --i) {
        if (!m_labels[i])
            continue;
        const CSize text = dc.GetTextExtent(AfxLoadString(m_labels[i]));
        m_tabRects[i] = CRect(x - text.cx - 8, 5, x, kStripHeight);
        x = m_tabRects[i].left;
        ++count;
    }
    dc.SelectObject(old);
    if (count == 0)
        return;
    // The spare room of the strip widens the tabs, by at most 30 % of their width.
    int firstLeft = x;
    for (int i = 0; i < kMaxTabs; ++i)
        if (m_labels[i]) {
            firstLeft = m_tabRects[i].left;
            break;
        }
    // With a right edge of 362 and texts of 40 and 30 pixels, the tabs start at 314 and 276. From
    // 236, where the title area begins, 40 pixels are free, 20 per tab; the cap is 30 % of 86, so
    // 26, and 20 stands.
    int extra = (firstLeft - m_titleArea.left) / count;
    extra = std::min(extra, MulDiv(totalRight - firstLeft, 30, 100));
    extra = std::max(extra, 0);
    int k = 0;
    for (int i = kMaxTabs - 1; i >= 0; --i) {
        if (!m_labels[i])
            continue;
        // A tab moves left by the widening of those to its right and grows by its own share, so
        // neighbours still touch. With 20 extra pixels, 314-362 becomes 294-362 and 276-314
        // becomes 236-294, which fills the strip exactly. Too little room gives 0, never a
        // shrinking.
        m_tabRects[i].left -= (k + 1) * extra;
        m_tabRects[i].right -= k * extra;
        ++k;
    }
}

void CPropertiesWindow::RefreshPanes()
{
    if (!m_pObject)
        return;
    for (PropertyPane* pane : m_panes)
        if (pane)
            pane->Refresh();
}

// Saves the shown pane; 0 means that it refused and the caller must not leave it. Status panes
// have no figure, so they count as accepted, as does a call made during a modal lock or a running
// commit.
int CPropertiesWindow::CommitPane()
{
    // While a pane's message or dialog is up, its own commit is still running.
    if (!m_pCurrentPane || !m_pFigure || m_bModalLock || m_pCommitting)
        return 1;
    const HWND active = ::GetActiveWindow();
    // Interactive is 1 only while the window is visible and it, or the pane, is the active window.
    // A commit set off from elsewhere, for instance by a click in the diagram, passes 0.
    const int interactive =
        IsWindowVisible() && (active == m_hWnd || active == m_pCurrentPane->GetSafeHwnd()) ? 1 : 0;
    PropertyPane* const before = SetCommittingPane(m_pCurrentPane);
    const int result = m_pCurrentPane->Commit(interactive);
    // The pane is released before the follow-up work, so a commit that the rename follow-up leads
    // to is not taken for a nested one.
    SetCommittingPane(before);
    UpdateNoteButtons();
    RunRenameFollowUp(m_pObject);
    return result;
}

// For a link between A and B with the prefix P the title reads "P", the word for a link, then "A
// -> B"; a missing end leaves its name blank. For other objects a prefix replaces the display name
// entirely.
void CPropertiesWindow::UpdateTitle()
{
    CString title;
    CString prefix;
    if (m_pCurrentPane && m_pObject)
        m_pCurrentPane->GetTitlePrefix(prefix);
    if (!m_pObject) {
        title = AfxLoadString(kCaptionId);
    } else if (auto* link = DYNAMIC_DOWNCAST(CMessageLink, m_pObject); link && link->IsLink()) {
        CMessageObject* first = link->GetFirstEnd();
        CMessageObject* second = link->GetSecondEnd();
        title = prefix + " " + AfxLoadString(kLinkWordId) + " " +
                (first ? first->GetDisplayName(CString(), TRUE) : CString()) + " -> " +
                (second ? second->GetDisplayName(CString(), TRUE) : CString());
    } else {
        title = prefix.IsEmpty() ? m_pObject->GetDisplayName(CString(), TRUE) : prefix;
    }
    SetWindowText(title);
}

void CPropertiesWindow::UpdateExtraButton()
{
    if (m_pObject) {
        // The command is passed on even if the button ends up hidden. An object without a button
        // text, like no object at all, hides it.
        m_extra.m_nIDMenu = m_pObject->GetExtraButtonCommand();
        if (const UINT textId = m_pObject->GetExtraButtonTextId()) {
            m_extra.SetWindowText(AfxLoadString(textId));
            m_extra.ShowWindow(SW_SHOW);
            return;
        }
    }
    m_extra.ShowWindow(SW_HIDE);
}

// Shows exactly one button of each pair: the marked one if the object has that annotation, text or
// file, otherwise the plain one. Call it after anything that can change one of the three.
void CPropertiesWindow::UpdateNoteButtons()
{
    if (!m_pObject)
        return;
    const std::pair<CVRBitmapButton*, CVRBitmapButton*> pairs[] = {
        {&m_annotation, &m_annotationMarked}, {&m_freeText, &m_freeTextMarked}, {&m_file, &m_fileMarked}};
    const BOOL set[] = {!m_pObject->GetAnnotation().IsEmpty(), !m_pObject->GetText().IsEmpty(),
                        !m_pObject->GetAssociatedFile().IsEmpty()};
    for (int i = 0; i < 3; ++i) {
        pairs[i].second->ShowWindow(set[i] ? SW_SHOW : SW_HIDE);
        pairs[i].first->ShowWindow(set[i] ? SW_HIDE : SW_SHOW);
    }
}

void CPropertiesWindow::HideNoteButtons()
{
    for (CVRBitmapButton* button :
         {&m_annotation, &m_freeText, &m_file, &m_annotationMarked, &m_freeTextMarked, &m_fileMarked})
        button->ShowWindow(SW_HIDE);
}

// --- Messages ------------------------------------------------------------------------------

void CPropertiesWindow::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_bModalLock) {
        for (int i = 0; i < kMaxTabs; ++i) {
            if (!m_panes[i] || !m_tabRects[i].PtInRect(point))
                continue;
            // A pane that refuses what was typed keeps its tab.
            if (CommitPane()) {
                m_nSelectedTab = static_cast<int>(m_labels[i]);
                SelectTab();
                UpdateTitle();
            }
            break;
        }
    }
    CWnd::OnLButtonDown(flags, point);
}

void CPropertiesWindow::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    // The keyboard goes into the pane as into a dialog, onto one of its controls:
    // left on the pane, keys would pass it by for the main window's shortcuts.
    if (m_pCurrentPane) {
        if (CWnd* control = m_pCurrentPane->GetFocusControl())
            control->SetFocus();
        else
            m_pCurrentPane->SetFocus();
    }
}

void CPropertiesWindow::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE) {
        // Activated, the window takes the keyboard (into its pane) unless
        // one of its controls has it, as the window system gives it.
        const CWnd* focus = GetFocus();
        // Focus already on a child control is left alone, so clicking straight into an edit
        // doesn't move the keyboard to another control.
        if (!minimized && (!focus || focus == this || !::IsChild(m_hWnd, focus->GetSafeHwnd())))
            SetFocus();
        if (m_pObject && m_pCurrentPane)
            m_pCurrentPane->OnActivated();
        return;
    }
    // A dialog or message opened from the window takes the activation: the
    // window stays, and gets it back when that closes.
    if (IsOwnedBy(::GetActiveWindow(), m_hWnd))
        return;
    HideUnlessHeld();
}

void CPropertiesWindow::OnClose()
{
    // The close box hides the window; it lives as long as the frame.
    ShowWindow(SW_HIDE);
}

void CPropertiesWindow::OnPin()
{
    // The button row is inert while a pane runs a dialog: the press that
    // swapped the pin's pictures is taken back.
    if (m_bModalLock) {
        m_pin.Toggle();
        m_pin.Invalidate();
        return;
    }
    m_bPinned = !m_bPinned;
}

void CPropertiesWindow::OnCloseButton()
{
    if (!m_bModalLock)
        ShowWindow(SW_HIDE);
}

void CPropertiesWindow::OnAnnotation() { OpenNoteText(TRUE); }
void CPropertiesWindow::OnFreeText() { OpenNoteText(FALSE); }

// Opens the annotation or the descriptive text in an editor. An object that belongs to no document
// is skipped.
void CPropertiesWindow::OpenNoteText(BOOL annotation)
{
    if (!m_pObject || m_bModalLock || !m_pObject->GetDocument())
        return;
    // The editor brings forward the object's open text, or opens a new one on it.
    CTypeRegistryHost* app = GetTypeRegistryHost();
    CEditDocument::OpenObjectText(app ? app->GetEditorTemplate() : nullptr, m_pObject,
                                  annotation ? CEditDocument::kAnnotation : CEditDocument::kDescriptiveText);
}

void CPropertiesWindow::OnAssociatedFile()
{
    if (!m_pObject || m_bModalLock)
        return;
    m_pObject->AssociateFile(this);
    // The file may have been set or removed, so the button picture is chosen again.
    UpdateNoteButtons();
}

void CPropertiesWindow::OnExtra()
{
    // The click that dropped the button's menu runs nothing more.
    if (!m_extra.m_bMenuShown)
        RunExtraAction(-1);
}

// Turns the menu command into an index counted from 0: ID_EXTRA_FIRST + 2 runs action 2. The
// button itself passes -1, which no menu item can produce.
void CPropertiesWindow::OnExtraItem(UINT id) { RunExtraAction(static_cast<int>(id - ID_EXTRA_FIRST)); }

// Runs the figure's editor on saved data: the pane is committed first, and a refusal cancels the
// action.
void CPropertiesWindow::RunExtraAction(int index)
{
    if (m_bModalLock || !m_pObject)
        return;
    if (!CommitPane())
        return;
    BOOL backToDescription = FALSE;
    // The button pressed on the description tab moves to the definition tab while the editor runs
    // and comes back afterwards. Menu items leave the tab alone.
    if (index == -1 && m_nSelectedTab == static_cast<int>(kDescriptionTab)) {
        m_nSelectedTab = kDefinitionTab;
        SelectTab();
        backToDescription = TRUE;
    }
    // Tested again because the commit and the tab change above can alter the selection.
    if (!m_pObject || !m_pFigure)
        return;
    CWnd* main = GetOwner();
    // With the owner disabled, the diagram can't be used while the editor is open. It must be
    // enabled again before this window is brought to the front.
    if (main)
        main->EnableWindow(FALSE);
    m_pFigure->OpenEditor(this, index);
    if (main)
        main->EnableWindow(TRUE);
    // The editor may have changed the object or the current pane, so the pointer is read afresh; a
    // pane without an object has nothing to reload.
    if (m_pCurrentPane && m_pCurrentPane->GetObject())
        m_pCurrentPane->Refresh();
    SetForegroundWindow();
    if (backToDescription) {
        m_nSelectedTab = kDescriptionTab;
        SelectTab();
    }
}

// --- Drawing ---------------------------------------------------------------------------------

void CPropertiesWindow::RepaintStrip()
{
    if (m_hWnd)
        Invalidate(TRUE);
}

// The tabs come last because the open one paints over the top edge of the frame. The pen saved
// here also undoes the stock pens that the two helpers select and leave in the DC.
void CPropertiesWindow::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush grey(kLightGrey);
    dc.FillRect(&client, &grey);
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    Line(dc, {{0, kStripHeight}, {client.right, kStripHeight}});
    DrawPaneFrame(dc);
    DrawTabs(dc);
    dc.SelectObject(oldPen);
}

// Draws a raised edge two pixels wide: white on the left and top, dark grey on the right and
// bottom.
void CPropertiesWindow::DrawPaneFrame(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int right = client.right;
    const int bottom = client.bottom;
    dc.SelectStockObject(WHITE_PEN);
    Line(dc, {{0, bottom}, {0, 29}, {right, 29}});
    Line(dc, {{1, bottom - 1}, {1, 30}, {right - 1, 30}});
    CPen dark(PS_SOLID, 1, kDarkGrey);
    CPen* old = dc.SelectObject(&dark);
    Line(dc, {{1, bottom - 1}, {right - 1, bottom - 1}, {right - 1, 30}});
    Line(dc, {{2, bottom - 2}, {right - 2, bottom - 2}, {right - 2, 31}});
    // A pen must be out of the DC before its destructor deletes it, hence the restore before the
    // local one goes out of scope.
    dc.SelectObject(old);
}

// Clears the tab area, then draws each tab as a raised shape with its label. The loop ends at the
// first slot without a pane.
void CPropertiesWindow::DrawTabs(CDC& dc)
{
    CBrush grey(kLightGrey);
    CPen greyPen(PS_SOLID, 1, kLightGrey);
    CPen dark(PS_SOLID, 1, kDarkGrey);
    CPen white(PS_SOLID, 1, kWhite);
    CRect area = m_titleArea;
    area.bottom = kStripHeight;
    CPen* oldPen = dc.SelectObject(&greyPen);
    CBrush* oldBrush = dc.SelectObject(&grey);
    dc.Rectangle(&area);
    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < kMaxTabs && m_panes[i]; ++i) {
        const CRect& r = m_tabRects[i];
        if (r.IsRectEmpty())
            continue;
        const BOOL selected = static_cast<int>(m_labels[i]) == m_nSelectedTab;
        const LONG L = r.left, T = r.top, R = r.right, B = r.bottom;
        if (selected) {
            // The pane frame's white top lines run under the open tab.
            dc.SelectObject(&white);
            Line(dc, {{0, 29}, {client.right, 29}});
            Line(dc, {{1, 30}, {client.right - 1, 30}});
        }
        // The upper corners are cut by 3 pixels. For a tab from (100, 5) to (160, 28) the points
        // are (100,28), (100,9), (103,6), (157,6), (160,9) and (160,28); Polygon closes the bottom
        // edge itself.
        const POINT outline[] = {{L, B}, {L, T + 4}, {L + 3, T + 1}, {R - 3, T + 1}, {R, T + 4}, {R, B}};
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectObject(&grey);
        dc.Polygon(outline, 6);
        dc.SelectObject(&dark);
        Line(dc, {{R - 2, T + 3}, {R - 1, T + 4}, {R - 1, B}});
        dc.SelectObject(&white);
        Line(dc, {{L + 1, B - 1}, {L + 1, T + 4}, {L + 3, T + 2}, {R - 3, T + 2}});
        if (selected) {
            dc.SelectObject(&dark);
            Line(dc, {{R - 2, T + 4}, {R - 2, B + 2}, {R - 1, B + 1}});
            dc.SelectObject(&white);
            Line(dc, {{L + 2, B + 2}, {L + 2, T + 4}, {L + 3, T + 3}, {R - 3, T + 3}});
            dc.SelectObject(&greyPen);
            // Wipes the tab's bottom edge and the two rows below it, so the open tab runs into the
            // pane. The lines go from L + 1 to just before R, which spares the black outline on
            // both sides.
            for (LONG y = B; y <= B + 2; ++y)
                Line(dc, {{L + 1, y}, {R, y}});
        }
        const BOOL last = i == kMaxTabs - 1 || !m_panes[i + 1];
        if (last) {
            dc.SelectObject(&dark);
            Line(dc, {{R - 1, B}, {R - 1, B + 3}});
            Line(dc, {{R - 2, B}, {R - 2, B + 3}});
        }
        CRect text(L + 4, T + 4, R - 4, B - 4);
        dc.DrawText(AfxLoadString(m_labels[i]), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// --- State ----------------------------------------------------------------------------------

PropertyPane* CPropertiesWindow::GetObjectPane(int tab) const
{
    return tab >= 0 && tab < kMaxTabs ? m_panes[tab] : nullptr;
}

// Finds a status pane by its dialog template; null if none matches or the panes are already
// destroyed.
PropertyPane* CPropertiesWindow::GetStatusPane(UINT templateId) const
{
    for (const auto& pane : m_statusPanes)
        if (pane && pane->GetTemplateId() == templateId)
            return pane.get();
    return nullptr;
}

UINT CPropertiesWindow::GetTabTemplate(int tab) const { return tab >= 0 && tab < kMaxTabs ? m_templates[tab] : 0; }
UINT CPropertiesWindow::GetTabLabel(int tab) const { return tab >= 0 && tab < kMaxTabs ? m_labels[tab] : 0; }
CRect CPropertiesWindow::GetTabRect(int tab) const { return tab >= 0 && tab < kMaxTabs ? m_tabRects[tab] : CRect(); }

// For a note button the id alone doesn't tell the plain from the marked one, as both carry it; use
// GetNoteButton there.
CWnd* CPropertiesWindow::GetButton(UINT id) const { return GetDlgItem(static_cast<int>(id)); }

CWnd* CPropertiesWindow::GetNoteButton(UINT id, BOOL marked) const
{
    CVRBitmapButton* const* pair = nullptr;
    CVRBitmapButton* annotation[] = {const_cast<CVRBitmapButton*>(&m_annotation),
                                     const_cast<CVRBitmapButton*>(&m_annotationMarked)};
    CVRBitmapButton* freeText[] = {const_cast<CVRBitmapButton*>(&m_freeText),
                                   const_cast<CVRBitmapButton*>(&m_freeTextMarked)};
    CVRBitmapButton* file[] = {const_cast<CVRBitmapButton*>(&m_file), const_cast<CVRBitmapButton*>(&m_fileMarked)};
    switch (id) {
    case IDC_ANNOTATION: pair = annotation; break;
    case IDC_FREE_TEXT: pair = freeText; break;
    case IDC_ASSOCIATED_FILE: pair = file; break;
    default: return nullptr;
    }
    return pair[marked ? 1 : 0];
}

// --- CPropertiesHost ---------------------------------------------------------------------

BOOL CPropertiesWindow::IsPropertiesWindowVisible() const { return IsWindowVisible(); }

BOOL CPropertiesWindow::GetPropertiesWindowRect(RECT* rect) const
{
    if (!GetSafeHwnd())
        return FALSE;
    GetWindowRect(rect);
    return TRUE;
}

// A window already visible is left alone, which keeps its pin; going through Show would release
// it.
void CPropertiesWindow::ShowPropertiesWindow()
{
    if (!IsWindowVisible())
        Show(SW_SHOWNORMAL);
}

void CPropertiesWindow::HidePropertiesWindow() { Show(SW_HIDE); }

// OnSetFocus passes the focus on to a control of the current pane.
void CPropertiesWindow::FocusPropertiesWindow() { SetFocus(); }
void CPropertiesWindow::ShowFigureProperties(CViewerMessageObject* figure) { SetFigure(figure); }
void CPropertiesWindow::ShowFreeSymbolProperties() { ShowFreeSymbol(); }
void CPropertiesWindow::ShowNoSelectionProperties() { ShowNoSelection(); }
void CPropertiesWindow::ShowMultipleSelectionProperties() { ShowMultipleSelection(); }
void CPropertiesWindow::EnablePropertiesWindow(BOOL enable)
{
    if (GetSafeHwnd())
        EnableWindow(enable);
}

void CPropertiesWindow::RefreshPropertiesPanes() { RefreshPanes(); }
