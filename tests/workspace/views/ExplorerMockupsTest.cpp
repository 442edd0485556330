// The explorer's mock-up entries with the mock-up editor answering: the
// header and the open document know each other, closing the workspace's
// mock-ups asks, saves and closes each, a refusal keeps it, renaming an
// entry renames the open document, a click activates an open mock-up, and
// a file that is no mock-up gives no entry.

#include "objects/mockup/MaquetteHeader.h"
#include "platform/core/Document.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/MockupHostDouble.h"
#include "workspace/VrItem.h"
#include "workspace/views/ExplorerView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class CHost : public CWnd {
public:
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 400), nullptr, 0)); }
};

// The frame's current mock-up and model view, as the main frame keeps them.
class MockupFrame : public vtest::BubbleFrame {
public:
    CDocument* GetCurrentMockup() const override { return mockup; }
    void SetCurrentMockup(CDocument* document) override { mockup = document; }
    void SetCurrentModelView(CView* view, BOOL) override { modelView = view; }
    CDocument* mockup = nullptr;
    CView* modelView = reinterpret_cast<CView*>(1);
};

class ExplorerMockups : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view = new CExplorerView;
        ASSERT_TRUE(m_view->Create(&m_host, CRect(0, 0, 320, 400), 1));
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text.ToUtf8());
            return m_answer;
        });
    }
    void TearDown() override
    {
        m_view->DestroyWindow();
        delete m_view;
        m_host.DestroyWindow();
    }

    // An open mock-up of the workspace at `path`, titled `title`.
    vtest::MockupDocument* OpenMockup(const char* title, const std::string& path)
    {
        m_docs.push_back(std::make_unique<vtest::MockupDocument>());
        vtest::MockupDocument* doc = m_docs.back().get();
        doc->SetPathName(path.c_str());
        doc->SetTitle(title);
        doc->Part().m_strSourceModelPath = "/espace/clients.mlr";
        CVrItem* item = m_view->AddOpenMockupItem(doc, FALSE);
        EXPECT_NE(item, nullptr);
        m_view->IncludeMockup(doc->GetHeader(), path.c_str());
        return doc;
    }

    vtest::MockupHostDouble m_mockups;
    MockupFrame m_frame;
    CUiTestDriver m_driver;
    std::vector<std::string> m_boxes;
    int m_answer = IDYES;
    CHost m_host;
    CExplorerView* m_view = nullptr;
    std::vector<std::unique_ptr<vtest::MockupDocument>> m_docs;
    vtest::TempDir m_dir;
};

} // namespace

TEST_F(ExplorerMockups, AnOpenMockupAndItsHeaderKnowEachOtherUntilTheEntryGoes)
{
    const std::string path = m_dir.File("saisie.maq");
    CDocument* doc = OpenMockup("Saisie", path);
    CMaquetteHeader* header = m_view->FindEntryByPath(path.c_str());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_pDocument, doc);
    EXPECT_EQ(MockupStateOf(doc)->GetHeader(), header);
    EXPECT_TRUE(m_view->IsWorkspaceMockup(path.c_str()));

    // A second entry asked for the same document shares the header.
    EXPECT_EQ(m_view->AddOpenMockupItem(doc, FALSE)->GetDataObject(), header);

    m_view->RemoveMockupItems(path.c_str());
    EXPECT_EQ(m_view->FindEntryByPath(path.c_str()), nullptr);
    EXPECT_EQ(MockupStateOf(doc)->GetHeader(), nullptr);

    // A header deleted while its document is open leaves the document without it.
    auto* loose = new CMaquetteHeader;
    loose->m_pDocument = doc;
    MockupStateOf(doc)->SetHeader(loose);
    delete loose;
    EXPECT_EQ(MockupStateOf(doc)->GetHeader(), nullptr);
}

TEST_F(ExplorerMockups, ClosingTheOpenMockupsAsksSavesAndClosesEachAndStopsAtARefusal)
{
    CDocument* first = OpenMockup("Saisie", m_dir.File("saisie.maq"));
    OpenMockup("Liste", m_dir.File("liste.maq"));

    // No to the question: nothing is saved or closed.
    m_answer = IDNO;
    EXPECT_EQ(m_view->CloseOpenMockups(TRUE), 0);
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_mockups.calls.empty());

    // The user cancels saving one: the closing stops there, that one stays.
    m_answer = IDYES;
    m_boxes.clear();
    m_mockups.Add(first).saveModifiedResult = FALSE;
    m_mockups.Add(m_docs[1].get()).saveModifiedResult = FALSE;
    EXPECT_EQ(m_view->CloseOpenMockups(FALSE), 0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_mockups.calls.empty());

    // Both accept: each is closed; a document that stays open (the double
    // does not close it) still refuses the workspace's closing.
    m_mockups.Add(first).saveModifiedResult = TRUE;
    m_mockups.Add(m_docs[1].get()).saveModifiedResult = TRUE;
    EXPECT_EQ(m_view->CloseOpenMockups(FALSE), 0);
    ASSERT_EQ(m_mockups.calls.size(), 1u);
    EXPECT_TRUE(m_mockups.calls[0] == "Close Saisie" || m_mockups.calls[0] == "Close Liste") << m_mockups.calls[0];
}

TEST_F(ExplorerMockups, SavingAllSavesTheModifiedMockupsThatAreNotProtected)
{
    CDocument* plain = OpenMockup("Saisie", m_dir.File("saisie.maq"));
    vtest::MockupDocument* locked = OpenMockup("Liste", m_dir.File("liste.maq"));
    OpenMockup("Fiche", m_dir.File("fiche.maq"));
    plain->SetModifiedFlag(TRUE);
    locked->SetModifiedFlag(TRUE);
    locked->SetPassword("x");
    locked->SetProtected(TRUE);
    m_view->SetModified(FALSE);
    m_view->SaveAll();
    EXPECT_EQ(m_mockups.calls, std::vector<std::string>{"Save Saisie"});
}

TEST_F(ExplorerMockups, RenamingTheEntryRenamesTheOpenDocument)
{
    const std::string path = m_dir.File("saisie.maq");
    CDocument* doc = OpenMockup("Saisie", path);
    CVrItem* item = m_view->AddOpenMockupItem(doc, FALSE);
    ASSERT_TRUE(m_view->EndLabelEdit(item->m_hTreeItem, "Saisie des clients"));
    ASSERT_EQ(m_mockups.calls.size(), 1u);
    EXPECT_EQ(m_mockups.calls[0].rfind("Rename ", 0), 0u);
    EXPECT_EQ(doc->GetTitle(), "Saisie des clients");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(m_view->FindEntryByPath(path.c_str())->m_strName, "Saisie des clients");

    // The same name again changes nothing more.
    m_mockups.calls.clear();
    ASSERT_TRUE(m_view->EndLabelEdit(item->m_hTreeItem, "Saisie des clients"));
    EXPECT_TRUE(m_mockups.calls.empty());
}

TEST_F(ExplorerMockups, AClickOnAnOpenMockupMakesItTheFramesCurrentMockup)
{
    const std::string path = m_dir.File("saisie.maq");
    CDocument* doc = OpenMockup("Saisie", path);
    CVrItem* item = m_view->AddOpenMockupItem(doc, FALSE);
    m_view->SelectItem(item->m_hTreeItem, TRUE);
    CUiTestDriver::PumpUntil([] { return false; }, 20);
    EXPECT_EQ(m_frame.mockup, doc);
    EXPECT_EQ(m_frame.modelView, nullptr);
    EXPECT_EQ(m_mockups.calls, std::vector<std::string>{"Open " + path});
    // Once current, another click opens nothing.
    m_mockups.calls.clear();
    m_view->SelectItem(item->m_hTreeItem, TRUE);
    CUiTestDriver::PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(m_mockups.calls.empty());
}

TEST_F(ExplorerMockups, AFileThatIsNoMockupGivesNoHeaderAndSaysSo)
{
    const std::string good = m_dir.File("saisie.maq");
    const std::string bad = m_dir.File("autre.maq");
    std::ofstream(good) << "x";
    std::ofstream(bad) << "x";
    m_mockups.readableHeaders.insert(good);

    CMaquetteHeader* header = m_view->ReadMockupHeader(good.c_str());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_strName, "saisie");
    EXPECT_EQ(m_view->FindEntryByPath(good.c_str()), header);
    EXPECT_EQ(m_view->ReadMockupHeader(good.c_str()), header);
    EXPECT_TRUE(m_boxes.empty());

    EXPECT_EQ(m_view->ReadMockupHeader(bad.c_str()), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("autre.maq"), std::string::npos);
    EXPECT_EQ(m_view->FindEntryByPath(bad.c_str()), nullptr);
    // The known header is the explorer's: it goes with its entries.
    m_view->AddMockupItem(header, nullptr, FALSE);
    m_view->RemoveMockupItems(good.c_str());
}
