/*
 * Runs a small MDI application around the kit's document template, so that tests open forms
 * through the usual document, view and frame route. The constructor redirects the settings,
 * creates the main window with its bars and then adds the template; the destructor closes the
 * documents before the window and puts the forms directory back last. Events are pumped after each
 * open and close, so that posted work is done before a test looks at the result.
 */
#include "support/forms/FormDesignApp.h"

#include "forms/kit/HyperOb.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Profile.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

namespace vtest {

namespace {
// The program's main frame gives its bottom bars this style.
constexpr DWORD kBottomBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_FLYBY |
                                  CBRS_TOOLTIPS | CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC;
constexpr UINT kStatusPanes[] = {ID_SEPARATOR};
} // namespace

BEGIN_MESSAGE_MAP(CFormStatusBar, CStatusBar)
    ON_MESSAGE(CHyperOb::kMsgShowFrameRect, OnDesignMessage)
END_MESSAGE_MAP()

LRESULT CFormStatusBar::OnDesignMessage(WPARAM wParam, LPARAM lParam)
{
    // For code 1 lParam is a pointer to the sender's rectangle, which may not outlive the call.
    // The rectangle is copied and the value set to 0, so no pointer is kept. Other codes keep
    // lParam as it came, with an empty rectangle.
    Heard entry{wParam, lParam, CRect(0, 0, 0, 0)};
    if (wParam == 1 && lParam) {
        entry.rect = *reinterpret_cast<const RECT*>(lParam);
        entry.value = 0;
    }
    heard.push_back(entry);
    return 0;
}

BEGIN_MESSAGE_MAP(CFormMainWnd, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CFormMainWnd::OnCreate(CREATESTRUCT* cs)
{
    // The base class goes first. Returning -1 from here or from a bar that fails makes the
    // creation of the whole window fail.
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, CHyperOb::kStatusBarId)
        || !m_statusBar.SetIndicators(kStatusPanes, 1))
        return -1;
    if (!m_layoutBar.CreateEx(this, TBSTYLE_FLAT, kBottomBarStyle, CRect(0, 0, 0, 0), kLayoutBarId)
        || !m_layoutBar.CreateBar(this, 0))
        return -1;
    if (!m_scriptBar.CreateEx(this, TBSTYLE_FLAT, kBottomBarStyle, CRect(0, 0, 0, 0), kScriptBarId)
        || !m_scriptBar.CreateBar(this, 0))
        return -1;
    // The frame and both bars must allow docking before DockControlBar is called on them. The bars
    // are hidden only once they are docked.
    EnableDocking(CBRS_ALIGN_ANY);
    m_layoutBar.EnableDocking(CBRS_ALIGN_ANY);
    m_scriptBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_layoutBar);
    DockControlBar(&m_scriptBar);
    ShowControlBar(&m_layoutBar, FALSE, FALSE);
    ShowControlBar(&m_scriptBar, FALSE, FALSE);
    return 0;
}

FormDesignApp::FormDesignApp()
{
    // The registry root is set before the settings are fetched, so that profile access from here
    // on goes to the tests' own key.
    CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
    CHyperSettings* settings = HyperSettings();
    // Kept for the destructor, because the settings object is shared and outlives this one.
    m_previousForms = settings->m_strDocumentDirectory;
    settings->m_strDocumentDirectory = CString(m_forms.Path().c_str());
    settings->m_ptRunFramePosition = CPoint(-1, -1);
    m_pMain = new CFormMainWnd;
    EXPECT_TRUE(m_pMain->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 760)));
    m_app.m_pMainWnd = m_pMain;
    m_pTemplate = new CFormDocTemplate;
    m_app.AddDocTemplate(m_pTemplate);
    Pump();
}

FormDesignApp::~FormDesignApp()
{
    // Nothing asks: what a test left modified is dropped.
    for (POSITION position = m_pTemplate->GetFirstDocPosition(); position;)
        if (CDocument* doc = m_pTemplate->GetNextDoc(position))
            doc->SetModifiedFlag(FALSE);
    m_app.CloseAllDocuments(TRUE);
    Pump();
    m_app.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
    m_pMain->DestroyWindow();
    Pump();
    CHyperSettings* settings = HyperSettings();
    settings->m_strDocumentDirectory = m_previousForms;
    settings->m_ptRunFramePosition = CPoint(-1, -1);
}

CHyperOleDoc* FormDesignApp::NewForm()
{
    // A null path makes the template create an empty, untitled document instead of reading a file.
    CDocument* doc = m_pTemplate->OpenDocumentFile(nullptr);
    Pump();
    return dynamic_cast<CHyperOleDoc*>(doc);
}

CHyperOleDoc* FormDesignApp::OpenForm(const std::string& path)
{
    CDocument* doc = m_pTemplate->OpenDocumentFile(CString(path.c_str()));
    Pump();
    return dynamic_cast<CHyperOleDoc*>(doc);
}

CHyperOleView* FormDesignApp::ViewOf(CDocument* doc)
{
    auto* form = dynamic_cast<CHyperOleDoc*>(doc);
    return form ? form->GetFormView() : nullptr;
}

CHyperFrame* FormDesignApp::FrameOf(CDocument* doc)
{
    CHyperOleView* view = ViewOf(doc);
    // Null comes back when the document is null, is not a form, has no form view, or sits in
    // another kind of frame.
    return view ? dynamic_cast<CHyperFrame*>(view->GetParentFrame()) : nullptr;
}

CHyperFrame* FormDesignApp::ActiveFrame() { return dynamic_cast<CHyperFrame*>(m_pMain->MDIGetActive()); }

// The condition is never true, so the pump runs to its limit of 30 instead of stopping early.
void FormDesignApp::Pump() { CUiTestDriver::PumpUntil([] { return false; }, 30); }

} // namespace vtest
