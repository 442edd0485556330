#include "platform/ui/CommCtrl.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowQueries.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ResourcePictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

enum : UINT {
    ID_TEST_ALL = 0x7100,      // every target handles it: the first on the route wins
    ID_TEST_DOC = 0x7101,      // the documents and the frames
    ID_TEST_FRAME = 0x7102,    // the child frame and the main frame
    ID_TEST_MAIN = 0x7103,     // the main frame only
    ID_TEST_APP = 0x7104,      // the application only
    ID_TEST_DISABLED = 0x7105, // the document disables it
    ID_TEST_NOBODY = 0x7106,   // nobody handles it
    ID_TEST_OTHER = 0x7107,    // the main frame runs `onOther`
    ID_TEST_BUTTON = 0x7108,   // the child frame takes it in its OnCommand
};

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    void OnAll() { g_log.push_back("doc " + GetTitle().ToUtf8()); }
    void OnDoc() { g_log.push_back("doc " + GetTitle().ToUtf8()); }
    void OnDisabled() { g_log.push_back("disabled ran"); }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_TEST_ALL, OnAll)
    ON_COMMAND(ID_TEST_DOC, OnDoc)
    ON_COMMAND(ID_TEST_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_TEST_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

// A second kind of document, with its own menu.
class COtherDoc : public CTestDoc {
    DECLARE_DYNCREATE(COtherDoc)
};
IMPLEMENT_DYNCREATE(COtherDoc, CTestDoc)

class CTestView : public CScrollView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC* dc) override
    {
        ++m_draws;
        CPoint origin(0, 0);
        dc->LPtoDP(&origin, 1);
        m_drawnOrigin = origin;
    }
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override
    {
        g_log.push_back(std::string(activate ? "activate " : "deactivate ") + GetDocument()->GetTitle().ToUtf8());
        CScrollView::OnActivateView(activate, activateView, deactiveView);
    }
    void OnAll() { g_log.push_back("view " + GetDocument()->GetTitle().ToUtf8()); }
    int m_draws = 0;
    CPoint m_drawnOrigin{-1, -1};
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CScrollView)
BEGIN_MESSAGE_MAP(CTestView, CScrollView)
    ON_COMMAND(ID_TEST_ALL, OnAll)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChild)
public:
    void OnDoc() { g_log.push_back("child"); }
    void OnFrame() { g_log.push_back("child"); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != ID_TEST_BUTTON)
            return CMDIChildWnd::OnCommand(wParam, lParam);
        g_log.push_back("child's own");
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_COMMAND(ID_TEST_DOC, OnDoc)
    ON_COMMAND(ID_TEST_FRAME, OnFrame)
END_MESSAGE_MAP()

class CTestMain : public CMDIFrameWnd {
public:
    void OnAll() { g_log.push_back("main"); }
    void OnOther() { onOther(); }
    std::function<void()> onOther;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestMain, CMDIFrameWnd)
    ON_COMMAND(ID_TEST_ALL, OnAll)
    ON_COMMAND(ID_TEST_FRAME, OnAll)
    ON_COMMAND(ID_TEST_MAIN, OnAll)
    ON_COMMAND(ID_TEST_OTHER, OnOther)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Vandrel") {}
    void OnApp() { g_log.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_TEST_ALL, OnApp)
    ON_COMMAND(ID_TEST_APP, OnApp)
END_MESSAGE_MAP()

// A menu "Test" with the given command items.
void FillMenu(CMenu& bar, const char* title, std::initializer_list<UINT> ids)
{
    bar.CreateMenu();
    CMenu popup;
    popup.CreatePopupMenu();
    for (UINT id : ids)
        popup.AppendMenu(MF_STRING, id, "item");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), title);
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        m_main = new CTestMain;
        ASSERT_TRUE(m_main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 900, 700)));
        FillMenu(m_mainMenu, "Main", {ID_TEST_MAIN});
        m_main->m_hMenuDefault = m_mainMenu.m_hMenu;
        m_main->OnUpdateFrameMenu(nullptr);
        m_app.m_pMainWnd = m_main;
        m_main->ShowWindow(SW_SHOW);

        m_kindA = new CMultiDocTemplate(0, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CTestView));
        m_kindB = new CMultiDocTemplate(0, RUNTIME_CLASS(COtherDoc), RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CTestView));
        FillMenu(m_menuA, "A", {ID_TEST_ALL, ID_TEST_DOC, ID_TEST_DISABLED, ID_TEST_NOBODY, ID_WINDOW_CASCADE});
        FillMenu(m_menuB, "B", {ID_TEST_ALL});
        m_kindA->m_hMenuShared = m_menuA.m_hMenu;
        m_kindB->m_hMenuShared = m_menuB.m_hMenu;
        m_app.AddDocTemplate(m_kindA);
        m_app.AddDocTemplate(m_kindB);
    }
    void TearDown() override
    {
        // The test frame is not the program's window: destroying it must not end the run.
        m_app.m_pMainWnd = nullptr;
        if (m_main && m_main->GetSafeHwnd())
            m_main->DestroyWindow();
    }

    static CMDIChildWnd* FrameOf(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return static_cast<CMDIChildWnd*>(doc->GetNextView(pos)->GetViewFrame());
    }
    static CTestView* ViewOf(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return static_cast<CTestView*>(doc->GetNextView(pos));
    }
    static int DocCount(CDocTemplate* docTemplate)
    {
        int count = 0;
        for (POSITION pos = docTemplate->GetFirstDocPosition(); pos; docTemplate->GetNextDoc(pos))
            ++count;
        return count;
    }
    std::string Route(UINT id)
    {
        g_log.clear();
        AfxSendMenuCommand(m_main, id, 0);
        return g_log.empty() ? "" : g_log.front();
    }

    CTestApp m_app;
    CTestMain* m_main = nullptr;
    CMultiDocTemplate* m_kindA = nullptr;
    CMultiDocTemplate* m_kindB = nullptr;
    CMenu m_mainMenu, m_menuA, m_menuB;
    CUiTestDriver m_driver;
};

TEST_F(FrameTest, CommandsGoToTheActiveViewThenDocumentThenFramesThenApplication)
{
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    CDocument* b = m_kindB->OpenDocumentFile(nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(m_main->MDIGetActive(), FrameOf(b));
    EXPECT_EQ(b->GetTitle(), "Sans titre1");

    const struct {
        UINT id;
        const char* first;
    } cases[] = {
        {ID_TEST_ALL, "view Sans titre1"}, {ID_TEST_DOC, "doc Sans titre1"}, {ID_TEST_FRAME, "child"},
        {ID_TEST_MAIN, "main"},            {ID_TEST_APP, "app"},             {ID_TEST_NOBODY, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Route(c.id), c.first) << c.id;
    // A command of the main window's bars reaches the active document
    // window as its own message first (a form's palette); the others once.
    for (const auto& c : {std::pair<UINT, const char*>{ID_TEST_BUTTON, "child's own"}, {ID_TEST_MAIN, "main"}}) {
        g_log.clear();
        m_main->SendMessage(WM_COMMAND, c.first, 0);
        EXPECT_EQ(g_log, std::vector<std::string>{c.second});
    }

    // Another child frame active: its view takes the command, and only it.
    b->SetTitle("B");
    m_main->MDIActivate(FrameOf(a));
    a->SetTitle("A");
    EXPECT_EQ(Route(ID_TEST_ALL), "view A");
    EXPECT_EQ(g_log.size(), 1u);

    // Without any child the main frame and then the application are left.
    m_app.CloseAllDocuments(FALSE);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(Route(ID_TEST_ALL), "main");
    EXPECT_EQ(Route(ID_TEST_DOC), "");
}

TEST_F(FrameTest, MenuFollowsTheActiveDocumentKindAndUpdateUiGreysItems)
{
    EXPECT_EQ(m_main->GetMenu()->m_hMenu, m_mainMenu.m_hMenu);
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    EXPECT_EQ(m_main->GetMenu()->m_hMenu, m_menuA.m_hMenu);
    CDocument* b = m_kindB->OpenDocumentFile(nullptr);
    EXPECT_EQ(m_main->GetMenu()->m_hMenu, m_menuB.m_hMenu);
    m_main->MDIActivate(FrameOf(a));
    ASSERT_EQ(m_main->GetMenu()->m_hMenu, m_menuA.m_hMenu);

    // The pop-up is updated through the main frame's route, as before it opens.
    CMenu* popup = m_main->GetMenu()->GetSubMenu(0);
    m_main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);
    auto grey = [&](UINT id) { return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_FALSE(grey(ID_TEST_ALL));
    EXPECT_FALSE(grey(ID_TEST_DOC));
    EXPECT_TRUE(grey(ID_TEST_DISABLED));
    EXPECT_TRUE(grey(ID_TEST_NOBODY));
    EXPECT_FALSE(grey(ID_WINDOW_CASCADE));

    FrameOf(b)->SendMessage(WM_CLOSE);
    FrameOf(a)->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_main->GetMenu()->m_hMenu, m_mainMenu.m_hMenu);
    EXPECT_EQ(DocCount(m_kindA) + DocCount(m_kindB), 0);
}

// An item chosen with the mouse whose command opens a document of another
// kind, whose menus replace the bar's, and lets the events through (as the
// program's reverse engineering does from a conceptual model): the command
// runs once the click has been delivered, so that the pop-up it was chosen
// in is not deleted under its own click, and the new menus answer.
TEST_F(FrameTest, AMenuCommandMayReplaceTheMenuItWasChosenIn)
{
    CMenu bar;
    bar.CreateMenu();
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, ID_TEST_OTHER, "&Autre modèle...");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "&Fichier");
    m_kindA->m_hMenuShared = bar.m_hMenu;
    m_main->onOther = [this] {
        m_kindB->OpenDocumentFile(nullptr);
        AfxPumpWaitingMessages();
        g_log.push_back("other opened");
    };
    m_kindA->OpenDocumentFile(nullptr);
    ASSERT_EQ(m_main->GetMenu()->m_hMenu, bar.m_hMenu);

    const auto logged = [](const char* line) { return std::find(g_log.begin(), g_log.end(), line) != g_log.end(); };
    g_log.clear();
    ASSERT_TRUE(CUiTestDriver::ChooseMenuItem(*m_main, {"Fichier", "Autre modèle..."}));
    EXPECT_FALSE(logged("other opened")) << "the command ran inside the click on its menu";
    CUiTestDriver::PumpUntil([&] { return logged("other opened"); }, 5000);
    ASSERT_TRUE(logged("other opened"));
    EXPECT_EQ(m_main->GetMenu()->m_hMenu, m_menuB.m_hMenu);
    g_log.clear();
    ASSERT_TRUE(CUiTestDriver::ChooseMenuItem(*m_main, {"B", "item"}));
    CUiTestDriver::PumpUntil([] { return !g_log.empty(); }, 5000);
    EXPECT_EQ(g_log, std::vector<std::string>{"view Sans titre1"});
    m_app.CloseAllDocuments(FALSE);
    m_kindA->m_hMenuShared = m_menuA.m_hMenu;
}

// A document retitled later (saved under a new name, say) retitles its
// windows at once, and the main window's title when its window is active.
TEST_F(FrameTest, ANewDocumentTitleShowsInItsWindowsAtOnce)
{
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    a->SetTitle("model");
    CDocument* b = m_kindB->OpenDocumentFile(nullptr);
    b->SetTitle("other");
    m_main->MDIActivate(FrameOf(a));
    a->SetTitle("saved");
    EXPECT_EQ(FrameOf(a)->GetWindowText(), "saved");
    EXPECT_EQ(m_main->GetWindowText(), "Vandrel - saved");
    b->SetTitle("elsewhere");
    EXPECT_EQ(FrameOf(b)->GetWindowText(), "elsewhere");
    EXPECT_EQ(m_main->GetWindowText(), "Vandrel - saved");
    FrameOf(b)->SendMessage(WM_CLOSE);
    FrameOf(a)->SendMessage(WM_CLOSE);
}

TEST_F(FrameTest, ActivationTellsTheViewsAndTitlesNumberSecondWindows)
{
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    a->SetTitle("model");
    CDocument* b = m_kindB->OpenDocumentFile(nullptr);
    b->SetTitle("other");
    CMDIChildWnd* frameA = FrameOf(a);
    CMDIChildWnd* frameB = FrameOf(b);

    g_log.clear();
    m_main->MDIActivate(frameA);
    EXPECT_EQ(g_log, (std::vector<std::string>{"deactivate other", "activate model"}));
    g_log.clear();
    m_main->MDINext();
    EXPECT_EQ(m_main->MDIGetActive(), frameB);
    m_main->MDINext();
    EXPECT_EQ(m_main->MDIGetActive(), frameA);

    // A second window on the document: "model:1" and "model:2"; the main title follows.
    m_main->MDIActivate(frameA);
    AfxSendMenuCommand(m_main, ID_WINDOW_NEW, 0);
    CMDIChildWnd* second = m_main->MDIGetActive();
    ASSERT_NE(second, frameA);
    EXPECT_EQ(a->GetViewCount(), 2);
    EXPECT_EQ(frameA->GetWindowText(), "model:1");
    EXPECT_EQ(second->GetWindowText(), "model:2");
    EXPECT_EQ(m_main->GetWindowText(), "Vandrel - model:2");

    // Closing one of two windows asks nothing and keeps the document.
    a->SetModifiedFlag(TRUE);
    second->SendMessage(WM_CLOSE);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(a->GetViewCount(), 1);
    EXPECT_EQ(frameA->GetWindowText(), "model");
    a->SetModifiedFlag(FALSE);

    m_main->MDICascade();
    m_main->MDITile(MDITILE_VERTICAL);
    CRect ra, rb;
    frameA->GetWindowRect(&ra);
    frameB->GetWindowRect(&rb);
    EXPECT_EQ(ra.top, rb.top);
    EXPECT_NE(ra.left, rb.left);
}

// The keyboard focus follows the document window the user works in: the
// window made active gives it to its view, and a click in the view of
// another window activates that one.
TEST_F(FrameTest, TheActiveDocumentWindowsViewHoldsTheFocusAndAClickMovesIt)
{
    m_main->SetForegroundWindow();
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    CDocument* b = m_kindB->OpenDocumentFile(nullptr);
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    ASSERT_EQ(m_main->MDIGetActive(), FrameOf(b));
    EXPECT_EQ(CWnd::GetFocus(), ViewOf(b));

    CUiTestDriver::SendMouse(*ViewOf(a), CUiTestDriver::Mouse::LeftDown, CPoint(20, 20));
    CUiTestDriver::SendMouse(*ViewOf(a), CUiTestDriver::Mouse::LeftUp, CPoint(20, 20));
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    EXPECT_EQ(m_main->MDIGetActive(), FrameOf(a));
    EXPECT_EQ(CWnd::GetFocus(), ViewOf(a));

    m_main->MDIActivate(FrameOf(b));
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    EXPECT_EQ(CWnd::GetFocus(), ViewOf(b));
    m_app.CloseAllDocuments(FALSE);
}

// A key no window of a modeless pop-up takes (a floating bar, a tool window
// the user activated by its title bar) reaches the main window's shortcuts,
// the active document window's among them; a dialog keeps its keys for its
// controls, and nothing passes while the main window is disabled.
TEST_F(FrameTest, AKeyAPopUpLeavesReachesTheMainWindowsShortcuts)
{
    m_main->SetForegroundWindow();
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'G', ID_TEST_ALL}};
    HACCEL table = CreateAcceleratorTable(keys, 1);
    FrameOf(a)->m_hAccelTable = table;
    CWnd bar, button;
    ASSERT_TRUE(bar.CreateEx(WS_EX_TOOLWINDOW, "", "Barre", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 300, 160),
                             m_main, 0));
    ASSERT_TRUE(button.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &bar, 1));
    std::vector<ResourceError> errors;
    const auto templates = ParseDialogTemplates("DIALOG 920 0 0 80 30 \"Boîte\"\n"
                                                "  STYLE WS_POPUP WS_CAPTION\n"
                                                "  CONTROL 5 EDIT \"\" 4 4 60 12 WS_TABSTOP\n"
                                                "END\n",
                                                &errors);
    ASSERT_TRUE(errors.empty());
    CDialog box;
    ASSERT_TRUE(box.CreateIndirect(&templates.at(0), m_main));
    const std::vector<std::string> ran{"view " + a->GetTitle().ToUtf8()};
    struct Case {
        CWnd* at;
        BOOL mainEnabled;
        bool runs;
    } const cases[] = {{&button, TRUE, true}, {&bar, TRUE, true}, {box.GetDlgItem(5), TRUE, false}, {&button, FALSE, false}};
    for (const Case& c : cases) {
        m_main->EnableWindow(c.mainEnabled);
        g_log.clear();
        CUiTestDriver::SendKey(*c.at, 'G', CString(), FCONTROL);
        EXPECT_EQ(g_log, c.runs ? ran : std::vector<std::string>()) << c.at->GetDlgCtrlID() << " " << c.mainEnabled;
    }
    m_main->EnableWindow(TRUE);
    FrameOf(a)->m_hAccelTable = nullptr;
    DestroyAcceleratorTable(table);
    m_app.CloseAllDocuments(FALSE);
}

TEST_F(FrameTest, ActivatingAMinimisedDocumentWindowRestoresIt)
{
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    CDocument* b = m_kindB->OpenDocumentFile(nullptr);
    CMDIChildWnd* frameA = FrameOf(a);
    frameA->ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(frameA->IsIconic());
    EXPECT_FALSE(FrameOf(b)->IsIconic());

    frameA->ActivateFrame();
    EXPECT_FALSE(frameA->IsIconic());
    EXPECT_EQ(m_main->MDIGetActive(), frameA);

    // An explicit size state is obeyed.
    frameA->ShowWindow(SW_MINIMIZE);
    frameA->ShowWindow(SW_RESTORE);
    EXPECT_FALSE(frameA->IsIconic());
    frameA->ActivateFrame(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frameA->IsZoomed());
}

// A document window moved and sized by code takes that place in the main
// window's area, with its sub-window's frame round it, and shows whole: its
// far corner is its view's, not the area's. So it is sized hidden, before its
// sub-window has ever laid it out, and only sized, in place.
TEST_F(FrameTest, AMovedDocumentWindowTakesThePlaceAskedAndShowsWhole)
{
    enum class Way { Move, Pos, PosHidden, SizeOnly };
    for (const Way way : {Way::Move, Way::Pos, Way::PosHidden, Way::SizeOnly}) {
        SCOPED_TRACE(static_cast<int>(way));
        CDocument* doc = m_kindA->OpenDocumentFile(nullptr);
        CMDIChildWnd* frame = FrameOf(doc);
        CRect was;
        frame->GetWindowRect(&was);
        m_main->GetMDIClient()->ScreenToClient(&was);
        CPoint at(30, 20);
        switch (way) {
        case Way::Move: frame->MoveWindow(30, 20, 700, 500); break;
        case Way::Pos: frame->SetWindowPos(nullptr, 30, 20, 700, 500, SWP_NOZORDER); break;
        case Way::PosHidden:
            frame->ShowWindow(SW_HIDE);
            frame->SetWindowPos(nullptr, 30, 20, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
            frame->ShowWindow(SW_SHOW);
            break;
        case Way::SizeOnly:
            frame->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
            at = was.TopLeft();
            break;
        }
        QApplication::processEvents();
        CRect placed;
        frame->GetWindowRect(&placed);
        m_main->GetMDIClient()->ClientToScreen(&at);
        EXPECT_EQ(placed, CRect(at, CSize(700, 500)));
        CRect client;
        frame->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(700, 500));
        EXPECT_EQ(WindowFromPoint(CPoint(placed.right - 5, placed.bottom - 5)), ViewOf(doc)->GetSafeHwnd());
        doc->OnCloseDocument();
    }
}

TEST_F(FrameTest, ClosingAModifiedDocumentAsksToSave)
{
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    a->SetModifiedFlag(TRUE);
    int answer = IDCANCEL;
    m_driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
        EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
        return answer;
    });

    // Cancel keeps everything, from the child frame and from the main frame.
    FrameOf(a)->SendMessage(WM_CLOSE);
    m_main->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_NE(m_driver.MessageBoxes()[0].text.Find("Sans titre1"), -1);
    ASSERT_EQ(DocCount(m_kindA), 1);
    EXPECT_TRUE(m_main->GetSafeHwnd());

    // Yes on an untitled document asks for a file; cancelling that keeps it open.
    answer = IDYES;
    SetCommonDialogHook([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
    FrameOf(a)->SendMessage(WM_CLOSE);
    SetCommonDialogHook({});
    EXPECT_EQ(DocCount(m_kindA), 1);

    // No closes the frame, and the document with its last window.
    answer = IDNO;
    FrameOf(a)->SendMessage(WM_CLOSE);
    EXPECT_EQ(DocCount(m_kindA), 0);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
}

// SIGTERM (the end of the desktop session, `kill`) closes the program's
// window as its close box does: the save question first, whose Cancel keeps
// the program running; No then ends the run as a close does.
TEST_F(FrameTest, SigtermClosesTheProgramsWindowAsItsCloseBoxDoes)
{
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    a->SetModifiedFlag(TRUE);
    std::vector<int> answers{IDCANCEL, IDNO};
    m_driver.AnswerMessageBoxes([&](const MessageBoxRequest&) {
        const int answer = answers.empty() ? IDCANCEL : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return answer;
    });
    static int ticks;
    ticks = 0;
    // A signal each tick while the run lasts; a run still going after a few ends as a failure.
    const UINT_PTR timer = AfxSetThreadTimer(20, [](UINT_PTR) {
        if (++ticks <= 2)
            std::raise(SIGTERM);
        else
            AfxPostQuitMessage(7);
    });
    const int code = m_app.Run();
    AfxKillThreadTimer(timer);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(DocCount(m_kindA), 0);
    // The window is gone, and with it its object.
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    m_main = nullptr;
}

TEST_F(FrameTest, WindowMenuListsTheOpenWindowsAndChoosingOneActivatesIt)
{
    CMenu* popupA = m_menuA.GetSubMenu(0); // holds ID_WINDOW_CASCADE: the Window menu
    const int ownItems = popupA->GetMenuItemCount();
    auto listing = [&] {
        std::vector<std::string> items;
        for (int i = ownItems; i < popupA->GetMenuItemCount(); ++i) {
            CString text;
            popupA->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const UINT state = popupA->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR) {
                items.push_back("-");
                continue;
            }
            char id[16];
            std::snprintf(id, sizeof id, "%04X ", popupA->GetMenuItemID(i));
            items.push_back(id + text.ToUtf8() + ((state & MF_CHECKED) ? " *" : ""));
        }
        return items;
    };
    using Items = std::vector<std::string>;
    // A new title reaches the list through the frame's title.
    auto rename = [](CDocument* doc, const char* title) {
        doc->SetTitle(title);
        FrameOf(doc)->OnUpdateFrameTitle(TRUE);
    };

    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    EXPECT_EQ(listing(), (Items{"-", "FF00 &1 Sans titre1 *"}));
    rename(a, "model");
    CDocument* c = m_kindA->OpenDocumentFile(nullptr);
    rename(c, "third");
    EXPECT_EQ(listing(), (Items{"-", "FF00 &1 model", "FF01 &2 third *"}));

    // Chosen from the menu, an entry activates its window; a second window is numbered in its title.
    AfxSendMenuCommand(m_main, AFX_IDM_FIRST_MDICHILD, 0);
    EXPECT_EQ(m_main->MDIGetActive(), FrameOf(a));
    AfxSendMenuCommand(m_main, ID_WINDOW_NEW, 0);
    EXPECT_EQ(listing(), (Items{"-", "FF00 &1 model:1", "FF01 &2 third", "FF02 &3 model:2 *"}));

    // A menu without window commands shows no list, and the list leaves the menu no longer shown.
    CDocument* b = m_kindB->OpenDocumentFile(nullptr);
    ASSERT_EQ(m_main->GetMenu()->m_hMenu, m_menuB.m_hMenu);
    EXPECT_EQ(listing(), Items{});
    EXPECT_EQ(m_menuB.GetSubMenu(0)->GetMenuItemCount(), 1);

    // Closing windows renumbers the rest; with none left the list is gone.
    FrameOf(b)->SendMessage(WM_CLOSE);
    FrameOf(c)->SendMessage(WM_CLOSE);
    EXPECT_EQ(listing(), (Items{"-", "FF00 &1 model:1", "FF01 &2 model:2 *"}));
    m_app.CloseAllDocuments(FALSE);
    EXPECT_EQ(popupA->GetMenuItemCount(), ownItems);
}

// The main window and every document window show the icon of their
// resource: the program's, and the one of the document's kind; a window
// without one shows the program's.
TEST_F(FrameTest, FramesShowTheIconsOfTheirResources)
{
    const auto iconOf = [](UINT id) {
        HICON icon = LoadIcon(nullptr, id);
        const QImage image = icon ? IconImage(icon)->convertToFormat(QImage::Format_ARGB32) : QImage();
        DestroyIcon(icon);
        return image;
    };
    const auto shown = [](const QWidget* window) {
        return window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    constexpr UINT kProgram = 2, kConceptualModels = 3;
    ASSERT_FALSE(iconOf(kProgram).isNull());
    ASSERT_FALSE(iconOf(kConceptualModels).isNull());
    ASSERT_NE(iconOf(kProgram), iconOf(kConceptualModels));

    ASSERT_TRUE(AfxSetProgramIcon(kProgram));
    EXPECT_EQ(shown(m_main->GetWidget()), iconOf(kProgram));

    auto* main = new CMDIFrameWnd; // goes with its window
    ASSERT_TRUE(main->LoadFrame(kProgram));
    EXPECT_EQ(shown(main->GetWidget()), iconOf(kProgram));
    main->DestroyWindow();

    auto* models = new CMultiDocTemplate(kConceptualModels, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                         RUNTIME_CLASS(CTestView));
    m_app.AddDocTemplate(models);
    CDocument* doc = models->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(FrameOf(doc)->GetWidget()->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(shown(sub), iconOf(kConceptualModels));
    // The child's icon is its own: the main window keeps what it showed.
    EXPECT_EQ(shown(m_main->GetWidget()), iconOf(kProgram));
    m_app.CloseAllDocuments(FALSE);
    QApplication::setWindowIcon(QIcon());
}

TEST_F(FrameTest, DelayedBarLayoutWaitsForIdleTime)
{
    CStatusBar status;
    CStatusBar* bar = &status;
    ASSERT_TRUE(bar->Create(m_main, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    m_main->AddControlBar(bar);
    m_main->RecalcLayout();
    CWnd* client = m_main->GetMDIClient();
    CRect below;
    client->GetWindowRect(&below);
    CRect placed;

    // Hidden with a delay: the area keeps its place until the next idle pass.
    m_main->ShowControlBar(bar, FALSE, TRUE);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_TRUE(m_main->IsLayoutDelayed());
    client->GetWindowRect(&placed);
    EXPECT_EQ(placed, below);
    m_app.OnIdle(0);
    EXPECT_FALSE(m_main->IsLayoutDelayed());
    client->GetWindowRect(&placed);
    EXPECT_LT(placed.top, below.top);

    // Without delay the layout is immediate.
    m_main->ShowControlBar(bar, TRUE, FALSE);
    EXPECT_FALSE(m_main->IsLayoutDelayed());
    client->GetWindowRect(&placed);
    EXPECT_EQ(placed, below);

    // A frame gone before idle time is not laid out any more.
    auto* other = new CFrameWnd;
    ASSERT_TRUE(other->Create(nullptr, "other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    other->DelayRecalcLayout();
    other->DestroyWindow();
    m_app.OnIdle(0);

    m_main->RemoveControlBar(bar);
}

TEST_F(FrameTest, ScrollViewKeepsItsPositionInsideTheTotalSize)
{
    CDocument* a = m_kindA->OpenDocumentFile(nullptr);
    CTestView* view = ViewOf(a);
    view->MoveWindow(0, 0, 200, 100);
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(150, 80), CSize(10, 10));

    view->ScrollToPosition(CPoint(5000, -5));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(800, 0));
    EXPECT_TRUE(view->OnScroll((SB_PAGEDOWN << 8) | SB_LINEUP, 0));
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(790, 80));
    EXPECT_TRUE(view->OnScroll((SB_BOTTOM << 8) | SB_LEFT, 0));
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 700));
    EXPECT_FALSE(view->OnScrollBy(CSize(0, 50)));

    // Drawing sees the scrolled origin.
    view->Invalidate();
    view->UpdateWindow();
    QApplication::processEvents();
    EXPECT_GT(view->m_draws, 0);
    EXPECT_EQ(view->m_drawnOrigin, CPoint(0, -700));

    // Metric units go up the page: the logical position below the origin is negative.
    view->SetScrollSizes(MM_LOMETRIC, CSize(2540, 2540));
    view->ScrollToPosition(CPoint(254, -254));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(254, -254));
    const CPoint device = view->GetDeviceScrollPosition();
    EXPECT_EQ(device.x, device.y);
    EXPECT_GT(device.x, 0);
}

} // namespace
