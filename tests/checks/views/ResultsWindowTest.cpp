// The check-results window of a diagram view: a run shown by criterion with
// its summary selected, the navigation that shows each message's object in
// the diagram, the regrouping, the messages of a deleted object, and the
// window's life with its diagram view; the coherence navigator follows it.
#include "diagram/view/ToolFixture.h"

#include "checks/views/CheckMessageListBox.h"
#include "checks/views/ControlesDoc.h"
#include "checks/views/ControlesView.h"
#include "checks/views/DialogCoherence.h"
#include "controls/frame/MessageStatusBar.h"

#include "objects/relational/Table.h"
#include "platform/core/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"

#include <string>
#include <vector>

namespace {

// The frame of the program as the results window sees it: a status bar,
// the coherence navigator and the current model view.
class ResultsFrame : public vtest::BubbleFrame {
public:
    CMessageStatusBar* GetMessageStatusBar() const override { return bar; }
    void ShowCoherenceNavigator(CView* owner, const CString& title) override
    {
        // The cast gives null for a view of another class, so only a results window can become the
        // navigator's owner.
        navigator->SetOwner(dynamic_cast<CControlesView*>(owner), title);
    }
    void ReleaseCoherenceNavigator(CView* owner) override
    {
        navigator->ReleaseOwner(dynamic_cast<CControlesView*>(owner));
    }
    void RefreshCoherenceNavigator() override { navigator->UpdateButtons(); }
    // Keeps the last view made current, which lets a test see that navigation brought the diagram
    // forward.
    void SetCurrentModelView(CView* view, BOOL) override { current = view; }

    CMessageStatusBar* bar = nullptr;
    CDialogCoherence* navigator = nullptr;
    CView* current = nullptr;
};

// Joins the pieces a results window needs: an application with a document template, a main frame
// with a status bar, the navigator, and a diagram of three tables. A test calls ShowRun, moves
// through the list with Command or Click, and compares the list, the diagram selection and the
// status text.
class ResultsWindowTest : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        vtest::ToolTest::SetUp();
        // On the heap and never deleted here: a frame window deletes itself when it is destroyed,
        // which TearDown does last.
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        winApp.m_pMainWnd = main;
        ASSERT_TRUE(statusBar.Create(main, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, 1001));
        const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        statusBar.SetIndicators(panes, 2);
        // Colours unlike those of a results summary, so that a test can tell whether they come
        // back when the results window closes.
        statusBar.SetPaneColors(0, RGB(10, 20, 30), RGB(200, 200, 200), FALSE);
        ASSERT_TRUE(navigator.CreateNavigator(main));
        // The base fixture's view reaches the bar and the navigator through this frame, which only
        // borrows them.
        frame.bar = &statusBar;
        frame.navigator = &navigator;
        docTemplate = CControlesDoc::CreateTemplate();
        winApp.AddDocTemplate(docTemplate);
        opener = std::make_unique<CControlesOpener>(docTemplate);
        // The opener is shared by the whole program. The previous one is kept so that TearDown can
        // put it back before this fixture's opener is destroyed.
        previousOpener = SetCheckResultsOpener(opener.get());

        doc->SetTitle("Ventes");
        client = AddTable("CLIENT", CRect(10, 10, 80, 60));
        commande = AddTable("COMMANDE", CRect(300, 300, 380, 360));
        produit = AddTable("PRODUIT", CRect(900, 700, 980, 760));
        profile.AddItem(new CControleItem(4, 3087, CTable::kTypeCode, 2, TRUE)); // mandatory: an error
        // Differs in kind from the item above only by its last argument: with TRUE the message
        // counts as an error, with FALSE as an alert. The item with 3 counts as information, so
        // one message of each gives Summary(1, 1, 1).
        profile.AddItem(new CControleItem(5, 3088, CTable::kTypeCode, 2, FALSE));
        profile.AddItem(new CControleItem(6, 3115, CTable::kTypeCode, 3, FALSE));
    }
    void TearDown() override
    {
        // Results windows go first, while the diagram view, the navigator and the status bar they
        // refer to still exist.
        docTemplate->CloseAllDocuments(TRUE);
        SetCheckResultsOpener(previousOpener);
        vtest::ToolTest::TearDown();
        navigator.DestroyWindow();
        winApp.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
        main->DestroyWindow();
    }

    CTable* AddTable(const char* name, const CRect& rect)
    {
        auto* table = new CTable;
        table->SetName(name);
        EXPECT_TRUE(doc->AddObject(table));
        // An empty rectangle asks for a table that belongs to the model but has no figure, as the
        // sub-model test needs.
        if (!rect.IsRectEmpty()) {
            CFigure* figure = sub->AddFigure(table, FALSE);
            figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        }
        return table;
    }
    // PRODUIT has no identifier (an error) and a remark, COMMANDE a warning.
    void ShowRun()
    {
        // Handed over to the view by ShowCheckResults and not deleted here. The number given to
        // AddMessage is the first argument of a profile item, which links the message to its
        // criterion.
        auto* run = new CResultatControle(&profile);
        run->AddMessage(produit, 4, CString());
        run->AddMessage(commande, 5, CString());
        run->AddMessage(produit, 6, CString());
        view->ShowCheckResults(run);
    }
    // Null when the view has no results window. List goes through it without a check, so tests
    // assert Results() before they read the list.
    CControlesView* Results() const { return dynamic_cast<CControlesView*>(view->GetCheckResultsView()); }
    CCheckMessageListBox* List() const { return Results()->GetList(); }
    // Each line as "heading <message id>", "heading <name>", "<name>" or "summary".
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < List()->GetCount(); ++i) {
            const auto* record = static_cast<CControleMessage*>(List()->GetItemDataPtr(i));
            const std::string name = record->GetObject() ? record->GetObject()->GetName().Bytes() : "";
            // The order of these tests matters. A message has an object too, so its nonzero code
            // is looked at first. Among records with code 0, an object marks an object heading, a
            // message id a criterion heading, and neither the summary.
            if (record->GetCode() != 0)
                lines.push_back(name);
            else if (record->GetObject())
                lines.push_back("heading " + name);
            else if (record->GetMessageId() != 0)
                lines.push_back("heading " + std::to_string(record->GetMessageId()));
            else
                lines.push_back("summary");
        }
        return lines;
    }
    CString Summary(int errors, int alerts, int informations) const
    {
        CString counts;
        // Takes the wording from the string table, so expectations state only the three counts.
        counts.Format(GetDLLText(3586), errors, alerts, informations);
        return "Ventes : " + counts;
    }
    BOOL Enabled(CCmdTarget* target, UINT id)
    {
        // Stands in for a menu item: the update handler calls Enable on it, and the override
        // records the answer instead of touching a menu.
        struct Probe : CCmdUI {
            void Enable(BOOL on) override { enabled = on; }
            BOOL enabled = -1;
        } probe;
        probe.m_nID = id;
        target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled;
    }
    void Command(CCmdTarget* target, UINT id) { target->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    void Click(UINT button)
    {
        // The same notice a real button sends to its parent. SendMessage returns once it is
        // handled, so the effect can be checked on the next line.
        navigator.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                              reinterpret_cast<LPARAM>(navigator.GetDlgItem(static_cast<int>(button))->m_hWnd));
    }
    CString StatusText() const { return statusBar.GetPaneText(0); }
    // For the failure messages.
    std::string Shown() const { return StatusText().Bytes() + " / model " + doc->GetTitle().Bytes(); }
    std::string Selected() const
    {
        // Nothing selected and a line without an object, such as the summary or a criterion
        // heading, both give an empty string.
        const CControleMessage* record = List()->GetSelectedRecord();
        return record && record->GetObject() ? record->GetObject()->GetName().Bytes() : "";
    }

    // Declared before the other members and so destroyed after them: it holds the template that
    // the opener uses.
    CWinApp winApp{"Vandrel"};
    CUiTestDriver driver;
    CMDIFrameWnd* main = nullptr;
    CMessageStatusBar statusBar;
    CDialogCoherence navigator;
    ResultsFrame frame;
    CDocTemplate* docTemplate = nullptr; // the application's
    std::unique_ptr<CControlesOpener> opener;
    CCheckResultsOpener* previousOpener = nullptr;
    // Runs keep a pointer to this profile, so it must outlive them; TearDown closes their windows
    // before the members go.
    CControle profile{"P1", 1, ""};
    CTable* client = nullptr;
    CTable* commande = nullptr;
    CTable* produit = nullptr;
};

TEST_F(ResultsWindowTest, ARunShowsByCriterionWithItsSummarySelected)
{
    ShowRun();
    ASSERT_NE(Results(), nullptr);
    EXPECT_EQ(Results()->GetModelView(), view);
    EXPECT_EQ(Results()->GetDocument()->GetTitle(), "P1 : " + AfxLoadString(3587) + "Ventes")
        << Results()->GetDocument()->GetTitle().Bytes();
    // The window's caption says so too, not the document's first name.
    CString frameCaption;
    ASSERT_NE(Results()->GetParentFrame(), nullptr);
    Results()->GetParentFrame()->GetWindowText(frameCaption);
    EXPECT_EQ(frameCaption, Results()->GetDocument()->GetTitle());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"heading 3087", "PRODUIT", "heading 3088", "COMMANDE",
                                                 "heading 3115", "PRODUIT", "summary"}));
    // The summary is the last of the seven lines, hence index 6.
    EXPECT_EQ(List()->GetCurSel(), 6);
    EXPECT_EQ(StatusText(), Summary(1, 1, 1)) << Shown();
    // Black on yellow replaces the colours set in SetUp while the results are shown.
    EXPECT_EQ(statusBar.GetPaneTextColor(0), RGB(0, 0, 0));
    EXPECT_EQ(statusBar.GetPaneBkColor(0), RGB(255, 255, 0));
    // The navigator follows the window, titled by the model.
    EXPECT_EQ(navigator.GetOwner(), Results());
    CString caption;
    navigator.GetWindowText(caption);
    EXPECT_EQ(caption, AfxLoadString(3588) + " : Ventes");
    EXPECT_TRUE(navigator.IsWindowVisible());

    // A second run goes to the same window.
    CControlesView* first = Results();
    ShowRun();
    // The same view object, not just an equal one: the second run refills the window instead of
    // opening another.
    EXPECT_EQ(Results(), first);
    EXPECT_EQ(docTemplate->GetFirstDocPosition() != nullptr, true);
}

TEST_F(ResultsWindowTest, NavigationShowsEachMessageOnItsFigure)
{
    ShowRun();
    ASSERT_NE(Results(), nullptr);
    // Ctrl+Home: PRODUIT's error, its figure alone selected, centred at 1:1.
    view->SetZoomIndex(3);
    // CLIENT has no message. Selecting it first shows that navigation replaces the selection
    // rather than adding to it.
    view->SelectFigure(client->GetViewerAt(0));
    Command(Results(), 32869);
    EXPECT_EQ(Selected(), "PRODUIT");
    ASSERT_EQ(view->GetSelectionCount(), 1);
    EXPECT_EQ(view->GetFirstSelected()->GetModelObject(), produit);
    EXPECT_EQ(view->GetZoom(), CDiagramState::kZoomOneToOne);
    EXPECT_EQ(frame.current, view);
    // The text is built from a prefix for the level, the object's name and the criterion's
    // message: string 3591 opens an error, 3592 an alert.
    EXPECT_EQ(StatusText(), AfxLoadString(3591) + produit->GetDisplayName(" ", TRUE) + " : " + GetDLLText(3087));

    // F4 in the diagram view moves the results list.
    EXPECT_TRUE(Enabled(view, 32866));
    EXPECT_FALSE(Enabled(view, 32865)) << "nothing before the first message";
    Command(view, 32866);
    EXPECT_EQ(Selected(), "COMMANDE");
    EXPECT_EQ(view->GetFirstSelected()->GetModelObject(), commande);
    EXPECT_TRUE(StatusText().Find(AfxLoadString(3592)) == 0);

    // A criterion heading leaves the status text as it was.
    const CString before = StatusText();
    List()->SetCurSel(0);
    // Called directly because SetCurSel sends no selection notice, so nothing would be shown
    // otherwise.
    Results()->ShowSelectedMessage();
    EXPECT_EQ(StatusText(), before);

    // By object: COMMANDE first, the selected message kept.
    Command(Results(), 32864);
    // PRODUIT's two messages now share one heading, which makes six lines instead of seven.
    // COMMANDE leads although PRODUIT came first in the run.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"heading COMMANDE", "COMMANDE", "heading PRODUIT", "PRODUIT",
                                                 "PRODUIT", "summary"}));
    // 0 groups by object and 1 by criterion; the sort button switches between them.
    EXPECT_EQ(Results()->GetSortMode(), 0);
    // An object heading shows the object, with no level prefix.
    List()->SetCurSel(2);
    Results()->ShowSelectedMessage();
    EXPECT_EQ(StatusText(), produit->GetDisplayName(" ", TRUE));
    EXPECT_EQ(view->GetFirstSelected()->GetModelObject(), produit);
    // The navigator's sort button switches back.
    Click(CDialogCoherence::kIdSort);
    EXPECT_EQ(Results()->GetSortMode(), 1);
}

TEST_F(ResultsWindowTest, TheNavigatorsButtonsMoveAsTheMenuDoes)
{
    ShowRun();
    ASSERT_NE(Results(), nullptr);
    const std::pair<UINT, UINT> cases[] = {
        {CDialogCoherence::kIdFirst, 32869},         {CDialogCoherence::kIdLast, 32870},
        {CDialogCoherence::kIdNext, 32866},          {CDialogCoherence::kIdPrevious, 32865},
        {CDialogCoherence::kIdNextBlock, 32867},     {CDialogCoherence::kIdPreviousBlock, 32868}};
    for (const auto& [button, command] : cases) {
        List()->SetCurSel(3); // COMMANDE's warning, in the middle
        Click(button);
        const int byButton = List()->GetCurSel();
        // Back to the same line, so that the button and the command start from the same place and
        // their results can be compared.
        List()->SetCurSel(3);
        Command(Results(), command);
        EXPECT_EQ(byButton, List()->GetCurSel()) << button;
    }
    // Without an owner the buttons do nothing.
    navigator.ReleaseOwner(Results());
    List()->SetCurSel(3);
    Click(CDialogCoherence::kIdFirst);
    EXPECT_EQ(List()->GetCurSel(), 3);
}

TEST_F(ResultsWindowTest, AMessageLeadsToTheSubModelThatDrawsItsObject)
{
    // LIVRAISON is drawn only in sub-model 2, ANNEXE nowhere.
    auto* second = new CVuePartielle("Deux");
    second->SetId(2);
    doc->AddSubModel(second);
    CTable* livraison = AddTable("LIVRAISON", CRect());
    CTable* annexe = AddTable("ANNEXE", CRect());
    CFigure* drawn = second->AddFigure(livraison, FALSE);
    drawn->SetRect(40, 40, 120, 90);
    // A second item with message 3088, added before the run is made. ANNEXE uses item 7 and
    // LIVRAISON item 5, so both end in the same message text.
    profile.AddItem(new CControleItem(7, 3088, CTable::kTypeCode, 2, FALSE));
    auto* run = new CResultatControle(&profile);
    run->AddMessage(livraison, 5, CString());
    run->AddMessage(annexe, 7, CString());
    view->ShowCheckResults(run);
    ASSERT_NE(Results(), nullptr);

    Command(Results(), 32869);
    EXPECT_EQ(Selected(), "LIVRAISON");
    // The view was on the sub-model of the fixture, where LIVRAISON has no figure; going to its
    // message had to switch to the one that draws it.
    EXPECT_EQ(view->GetActiveSubModel(), second);
    ASSERT_EQ(view->GetSelectionCount(), 1);
    EXPECT_EQ(view->GetFirstSelected(), drawn);

    // No figure anywhere: the diagram stays, the status text changes.
    Command(Results(), 32866);
    EXPECT_EQ(Selected(), "ANNEXE");
    EXPECT_EQ(view->GetFirstSelected(), drawn);
    EXPECT_EQ(StatusText(), AfxLoadString(3592) + annexe->GetDisplayName(" ", TRUE) + " : " + GetDLLText(3088));
}

TEST_F(ResultsWindowTest, ADeletedObjectLeavesTheListAndTheCounts)
{
    ShowRun();
    ASSERT_NE(Results(), nullptr);
    doc->RemoveObject(produit, 0);
    // Both of PRODUIT's messages are gone, and with them the headings 3087 and 3115, which had no
    // other message.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"heading 3088", "COMMANDE", "summary"}));
    List()->SetCurSel(List()->GetCount() - 1);
    Results()->ShowSelectedMessage();
    EXPECT_EQ(StatusText(), Summary(0, 1, 0));
    // Once removed, the table is no longer the document's, so the test deletes it. This comes
    // after the last look at the list and status text.
    delete produit;
    produit = nullptr;
}

TEST_F(ResultsWindowTest, ARunWithoutMessageShowsOnlyItsSummary)
{
    view->ShowCheckResults(new CResultatControle(&profile));
    ASSERT_NE(Results(), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"summary"});
    EXPECT_EQ(List()->GetCurSel(), 0);
    EXPECT_EQ(StatusText(), Summary(0, 0, 0));
    // With no message to go to, the six navigation commands are all disabled, here and for the
    // command the diagram view offers.
    for (UINT id : {32865u, 32866u, 32867u, 32868u, 32869u, 32870u})
        EXPECT_FALSE(Enabled(Results(), id)) << id;
    EXPECT_FALSE(Enabled(view, 32866));
}

TEST_F(ResultsWindowTest, TheWindowLivesNoLongerThanItsDiagramView)
{
    // Closing the results window first: the diagram view forgets it, the next run opens another.
    ShowRun();
    ASSERT_NE(Results(), nullptr);
    Results()->GetDocument()->OnCloseDocument();
    // The view must drop its pointer when the results window goes first; the next ShowRun relies
    // on that to open a new window.
    EXPECT_EQ(view->GetCheckResultsView(), nullptr);
    EXPECT_EQ(docTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(navigator.GetOwner(), nullptr);
    EXPECT_FALSE(navigator.IsWindowVisible());
    EXPECT_EQ(statusBar.GetPaneTextColor(0), RGB(10, 20, 30)) << "the bar's colours come back";
    EXPECT_EQ(statusBar.GetPaneBkColor(0), RGB(200, 200, 200));
    ShowRun();
    ASSERT_NE(Results(), nullptr);

    // Closing the diagram view closes its results window.
    view->DestroyWindow(); // the view ends with its window
    // The pointer is cleared because the view no longer exists, and TearDown still has to run.
    view = nullptr;
    EXPECT_EQ(docTemplate->GetFirstDocPosition(), nullptr);
}

} // namespace

namespace {

TEST_F(ResultsWindowTest, TheWindowAndTheNavigatorLookAsReviewed)
{
    const std::string pictures = std::string(VANDREL_TEST_DATA_DIR) + "/checks/";
    ShowRun();
    ASSERT_NE(Results(), nullptr);
    CFrameWnd* child = Results()->GetParentFrame();
    ASSERT_NE(child, nullptr);
    main->ShowWindow(SW_SHOWNORMAL);
    // A fixed size, since the window is compared with a stored picture.
    child->MoveWindow(0, 0, 420, 200);
    // PRODUIT's error selected: the navigator can go forward, not back.
    Command(Results(), 32869);
    // The condition is never true, so this pumps messages for the whole time allowed and lets
    // pending painting finish before the pictures are compared.
    CUiTestDriver::PumpUntil([] { return false; }, 50);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*child, pictures + "results-window.png", 96, 60, &why)) << why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(navigator, pictures + "coherence-navigator.png", 96, 30, &why))
        << why;
}

} // namespace
