// What the diagram view tells the workspace project: the models it shows,
// and a subscribed object's reference model moved to another file.

#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/DocumentDialogDouble.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Members end in reverse order of declaration, so m_parents releases its windows while the
// application, the driver and the temporary folder still exist. m_views holds plain pointers and
// owns nothing: an entry stays in the vector after its window has gone, and must not be used
// again.
class ViewProject : public ::testing::Test {
protected:
    // A conceptual model holding CLIENT, saved as `name`; its object's id.
    LONG SaveModel(const std::string& name)
    {
        CMessageDoc doc;
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        auto* entity = new CEntite;
        entity->SetName("CLIENT");
        doc.AddObject(entity);
        EXPECT_TRUE(doc.OnSaveDocument(m_dir.File(name).c_str()));
        // The id is copied out before doc ends here; callers keep the number and the saved file,
        // not the object.
        return entity->GetId();
    }
    // `doc` in a view, inside a window of its own.
    CMessageView* Show(CMessageDoc& doc)
    {
        // A second Show of the same document finds the sub-model added by the first and shares it.
        // Without this test the model would get two sub-models with id 1.
        if (!doc.GetFirstSubModel()) {
            auto* sub = new CVuePartielle("Principal");
            sub->SetId(1);
            doc.AddSubModel(sub);
            doc.SetCurrentSubModelCode(1);
        }
        auto* view = new CMessageView; // ends with its window
        // The order is the one MFC follows when a frame opens a view: the view joins its document,
        // its window is created, and OnInitialUpdate comes last because it needs both.
        doc.AddView(view);
        auto* parent = new CWnd;
        m_parents.emplace_back(parent);
        EXPECT_TRUE(parent->CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), parent, 1));
        view->OnInitialUpdate();
        m_views.push_back(view);
        return view;
    }
    // As its frame closes it.
    void Close(size_t window) { m_views[window]->DestroyWindow(); }
    // A conceptual model of that file holding CLIENT, not yet shown.
    CEntite* AddClient(CMessageDoc& doc, const std::string& name)
    {
        doc.SetInteractive(FALSE);
        doc.SetModelKind(CMessageDoc::kConceptual);
        // Gives the document a path without saving it, so it can be told apart by file name
        // although nothing has been written.
        doc.SetPathName(m_dir.File(name).c_str());
        auto* entity = new CEntite;
        entity->SetName("CLIENT");
        doc.AddObject(entity);
        return entity;
    }
    // `doc` shown, `entity`'s figure selected, nothing changed yet.
    CMessageView* ShowSelected(CMessageDoc& doc, CEntite* entity)
    {
        CMessageView* view = Show(doc);
        CFigure* figure = doc.GetFirstSubModel()->AddFigure(entity, FALSE);
        figure->SetRect(20, 20, 140, 100);
        view->SelectFigure(figure);
        // Cleared last, after the sub-model, the figure and the selection are in place, so that
        // IsModified later reports the effect of the command under test and not of this
        // preparation.
        doc.SetModifiedFlag(FALSE);
        return view;
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    vtest::ApplicationWithTools m_app;
    CUiTestDriver m_driver;
    std::vector<std::unique_ptr<CWnd>> m_parents;
    std::vector<CMessageView*> m_views;
};

TEST_F(ViewProject, AModelShownInAWindowIsOneOfTheProjectsUntilItsLastViewCloses)
{
    SaveModel("a.mcd");
    const CString path(m_dir.File("a.mcd").c_str());
    CProject& project = GetWorkspaceProject();
    project.AddModelHeader(CProject::ReadModelHeader(path)); // the model closed, in the project
    ASSERT_NE(project.FindModelHeader(path), nullptr);

    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // OnOpenDocument is called directly here. In MFC the path is set by the code that opens the
    // document, so the test sets it itself, before the view is shown and the project looks headers
    // up by path.
    doc.SetPathName(path);
    Show(doc);
    EXPECT_EQ(project.FindModelHeader(path), doc.GetHeader()) << "the open model's header, in place of the one read";
    Show(doc);
    // Indices follow the order of the Show calls: 0 is the first view, 1 the second. Closing one
    // removes nothing from m_views, so the other keeps its index.
    Close(0);
    EXPECT_EQ(project.FindModelHeader(path), doc.GetHeader()) << "another view still shows it";
    Close(1);
    // The document is still alive at this point, so it is the closing of the last view that takes
    // the header out. The header read from the file does not come back either.
    EXPECT_EQ(project.FindModelHeader(path), nullptr);
}

TEST_F(ViewProject, TheReferencePathMovesOnlyToAFileHoldingTheFollowedObject)
{
    const LONG followedId = SaveModel("source.mcd");
    SaveModel("other.mcd"); // CLIENT made anew: the same id in a fresh model
    {
        CMessageDoc stray;
        stray.SetInteractive(FALSE);
        stray.SetModelKind(CMessageDoc::kConceptual);
        // AUTRE goes in first and takes the id that CLIENT has in source.mcd. The file therefore
        // does hold a CLIENT, but not under the followed id.
        for (const char* name : {"AUTRE", "CLIENT"}) {
            auto* entity = new CEntite;
            entity->SetName(name);
            stray.AddObject(entity);
        }
        ASSERT_TRUE(stray.OnSaveDocument(m_dir.File("stray.mcd").c_str()));
    }
    // The temporary stream closes at the end of the statement, which leaves a file of zero bytes
    // on disk before the cases run.
    std::ofstream(m_dir.File("empty.mcd")) << "";

    struct Case {
        const char* chosen;
        const char* said; // null: moved
    };
    const Case cases[] = {
        {"empty.mcd", "Objet non trouvé dans le modèle sélectionné !"},
        {"stray.mcd", "Identificateur interne invalide !"},
        {"other.mcd", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A fresh document and registration for each case, so a path moved by one case cannot
        // influence the next.
        CMessageDoc doc;
        CEntite* entity = AddClient(doc, "subscriber.mcd");
        CProjectObject* registration = entity->FindRegistration();
        const CString source(m_dir.File("source.mcd").c_str());
        registration->AddSubscription(followedId, 0, source);
        CMessageView* view = ShowSelected(doc, entity);

        const CString chosen(m_dir.File(c.chosen).c_str());
        // Both handlers capture locals of this pass by reference, so each pass installs its own
        // pair before running the command.
        m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {chosen};
            return answer;
        });
        std::vector<std::string> said;
        m_driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
            said.push_back(request.text.ToUtf8());
            return IDOK;
        });
        view->OnCmdMsg(kCmdChangeReferencePath, CN_COMMAND, nullptr, nullptr);
        // The registration was given one subscription, so the head of the list is the one whose
        // path the command may move.
        const auto* followed = static_cast<const CAbonnementObjet*>(registration->GetSubscriptions().GetHead());
        // A refusal has to leave everything as it was: one message, the old path and an unmodified
        // document. A move is silent, and shows in the path and the modified flag.
        if (c.said) {
            EXPECT_EQ(said, std::vector<std::string>{c.said});
            EXPECT_EQ(followed->GetRecord()->GetPath(), source);
            EXPECT_FALSE(doc.IsModified());
        } else {
            EXPECT_TRUE(said.empty());
            EXPECT_EQ(followed->GetRecord()->GetPath(), chosen);
            EXPECT_TRUE(doc.IsModified());
        }
        // The entries of earlier passes are still in m_views, so the view of this pass is the last
        // one. It closes while its document is still alive.
        Close(m_views.size() - 1);
    }
}

// "Abonner aux modifications" on a figure: the reference picked is followed
// and the dictionary copies its definition in; cancelled, nothing is.
TEST_F(ViewProject, SubscribingFollowsThePickedReferenceAndCopiesItsDefinition)
{
    struct Workspace : vtest::InstalledWorkspace {
        // Records the registration instead of copying a definition, so the test can see which
        // object was handed over and how often.
        void CopyReferenceDefinition(CProjectObject* registration) override { copied.push_back(registration); }
        std::vector<CProjectObject*> copied;
    } workspace;
    vtest::DocumentDialogDouble dialogs;
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    doc.SetModelKind(CMessageDoc::kConceptual);
    auto* entity = new CEntite;
    entity->SetName("CLIENT");
    doc.AddObject(entity);
    CMessageView* view = Show(doc);
    CFigure* figure = doc.GetFirstSubModel()->AddFigure(entity, FALSE);
    figure->SetRect(20, 20, 140, 100);
    view->SelectFigure(figure);
    CProjectObject* registration = entity->FindRegistration();
    doc.SetModifiedFlag(FALSE);

    // No answer has been installed in the dialog double yet, so the reference is asked for but
    // none is chosen, which stands for a cancelled dialog.
    view->OnCmdMsg(kCmdSubscribe, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"ChooseSubscriptionReference"});
    EXPECT_TRUE(workspace.copied.empty());
    EXPECT_FALSE(registration->IsSubscribed());
    EXPECT_FALSE(doc.IsModified());

    dialogs.subscriptionReference = [](const CStringList&, SubscriptionReference& chosen) {
        chosen.path = "/m/reference.mcd";
        chosen.objectId = 12;
        return TRUE;
    };
    view->OnCmdMsg(kCmdSubscribe, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(registration->IsSubscribed());
    // The list was empty after the cancelled run, so a single entry proves one copy for the one
    // accepted reference.
    EXPECT_EQ(workspace.copied, std::vector<CProjectObject*>{registration});
    EXPECT_TRUE(doc.IsModified());
    Close(m_views.size() - 1);
}

// "Désabonner tous les objets" on a reference object: its subscribers go,
// each subscriber's model is told, and the object is no longer a reference.
TEST_F(ViewProject, UnsubscribingAllDropsTheReferencesSubscribers)
{
    CMessageDoc doc;
    CEntite* entity = AddClient(doc, "reference.mcd");
    CProjectObject* registration = entity->FindRegistration();
    const CString subscriber(m_dir.File("subscriber.mcd").c_str());
    // The object id 7 and the path are the values expected back in the notice below.
    registration->AddSubscriber(7, 0x1234, subscriber);
    CMessageView* view = ShowSelected(doc, entity);

    view->OnCmdMsg(kCmdUnsubscribeAll, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(registration->GetSubscriptions().IsEmpty());
    EXPECT_FALSE(registration->IsReferent());
    // The two notice lists are separate: removing a subscriber must add to the subscriber notices
    // and leave the subscription notices empty.
    EXPECT_TRUE(doc.GetHeader()->GetPendingSubscriptionNotices().IsEmpty());
    CObList& told = doc.GetHeader()->GetPendingSubscriberNotices();
    ASSERT_EQ(told.GetCount(), 1);
    const auto* notice = static_cast<const CAbonnementReferent*>(told.GetHead());
    EXPECT_EQ(notice->GetKind(), CAbonnementReferent::kRemoved);
    EXPECT_EQ(notice->GetSubscriberPath(), subscriber);
    EXPECT_EQ(notice->GetSubscriberObjectId(), 7);
    EXPECT_TRUE(doc.IsModified());
    Close(m_views.size() - 1);
}

} // namespace
