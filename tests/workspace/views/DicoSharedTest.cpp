// An entry of the dictionary placed in another model's diagram (a drop
// with the move effect): the copy and its figure come in one undo block,
// which one Undo takes away; a copy goes through the private transfer and
// leaves the user's clipboard alone.

#include "controls/general/DragTreeCtrl.h"
#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "document/UndoHistory.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/DocumentDialogDouble.h"
#include "support/model/HostDoubles.h"
#include "support/view/PropertiesRecorder.h"
#include "workspace/Project.h"
#include "workspace/views/DicoView.h"
#include "DictionaryFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs the dictionary's commands across two conceptual models, m_target, which is the active one,
// and m_source, from which definitions are taken. Both headers go into the shared workspace
// project, and UpdateModel then builds a tree in which an object's entry has model entries beneath
// it, found by model title. Tests pick such an entry, call a command of the view and check the
// documents, their registrations and the tree's own flags. The derived fixture adds a diagram
// view, a dialog driver and a temporary directory for the commands that paste, ask or read files.
// Changes made directly on a registration reach the tree through another UpdateModel.
class DicoSharedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
        ASSERT_TRUE(m_host.CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 500), nullptr, 0));
        m_view = std::make_unique<CDicoView>();
        ASSERT_TRUE(m_view->CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 500), &m_host, 1));
        m_view->BuildCategoryTable();
        for (auto* doc : {&m_target, &m_source}) {
            doc->SetInteractive(FALSE);
            doc->SetModelKind(CMessageDoc::kConceptual);
        }
        m_target.SetTitle("Achats");
        m_source.SetTitle("Ventes");
        m_subModel = new CVuePartielle("Vue 1");
        // The document receives the sub-model; the fixture keeps a raw pointer as a drop and paste
        // destination and never deletes it.
        m_target.AddSubModel(m_subModel);
        // CLIENT exists in both models with different properties, NUM_CLIENT and NOM here against
        // CODE in the target, so a test can tell whose definition it sees. COMMANDE and ACHAT
        // belong to one model each and serve the cases without a namesake.
        vtest::ConceptualBuilder{m_source}.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        vtest::ConceptualBuilder{m_source}.Entity("COMMANDE", {"NUM_COMMANDE"});
        vtest::ConceptualBuilder{m_target}.Entity("CLIENT", {"CODE"});
        vtest::ConceptualBuilder{m_target}.Entity("ACHAT", {"NUM_ACHAT"});
        GetWorkspaceProject().AddModelHeader(m_source.GetHeader());
        GetWorkspaceProject().AddModelHeader(m_target.GetHeader());
        // The target is the active model, which decides the entries that the subscription commands
        // accept.
        m_frame.current = &m_target;
        m_view->UpdateModel(nullptr, 0, FALSE);
    }
    void TearDown() override
    {
        m_view->DestroyWindow();
        m_view.reset();
        m_host.DestroyWindow();
        // Both documents are members and die after TearDown, so the project has to let go of their
        // headers here.
        GetWorkspaceProject().RemoveModelHeader(m_source.GetHeader());
        GetWorkspaceProject().RemoveModelHeader(m_target.GetHeader());
    }
    // The model entry of the source's CLIENT.
    HTREEITEM SourceEntry()
    {
        // Two steps: the object's entry by type and name, then its child titled after the model.
        // Null comes back when either is absent.
        const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
        return client ? m_view->FindChildEntry(client, "Ventes", kDicoModel) : nullptr;
    }

    vtest::InstalledApplication m_app;
    vtest::DictionaryFrame m_frame;
    CWnd m_host;
    std::unique_ptr<CDicoView> m_view; // a pane's view: its owner deletes it
    CMessageDoc m_target;
    CMessageDoc m_source;
    CVuePartielle* m_subModel = nullptr;
};

// The two commands that end subscriptions act on the active model's entry only.
TEST_F(DicoSharedTest, UnsubscribingEndsTheActiveModelsSubscriptionOrItsSubscribers)
{
    // Subscriptions are kept on the registrations in the document's header, not on the model
    // objects, so the test works on those.
    CDocumentHeader* header = m_target.GetHeader();
    CProjectObject* client = header->FindRegistrationByName(CEntite::kTypeCode, "CLIENT");
    CProjectObject* achat = header->FindRegistrationByName(CEntite::kTypeCode, "ACHAT");
    ASSERT_TRUE(client && achat);
    // The two directions are set up separately: CLIENT follows an object elsewhere, while ACHAT is
    // followed by one.
    client->AddSubscription(m_source.FindObject(CEntite::kTypeCode, "CLIENT")->GetId(), 0, "/m/Ventes.mcd");
    achat->AddSubscriber(7, 0, "/m/Autre.mcd");
    ASSERT_TRUE(client->IsSubscribed() && achat->IsReferent());
    // The registrations were changed behind the view's back; the flags on the tree items are right
    // only after this update, and the entries are looked up after it.
    m_view->UpdateModel(nullptr, 0, FALSE);
    auto entryOf = [&](const char* name) {
        const HTREEITEM object = m_view->FindObjectEntry(CEntite::kTypeCode, name);
        return object ? m_view->FindChildEntry(object, "Achats", kDicoModel) : nullptr;
    };
    const HTREEITEM clientEntry = entryOf("CLIENT");
    const HTREEITEM achatEntry = entryOf("ACHAT");
    ASSERT_TRUE(clientEntry && achatEntry);
    ASSERT_TRUE(m_view->GetItemDico(clientEntry)->m_bSubscribed && m_view->GetItemDico(achatEntry)->m_bReference);

    // Another model's entry is left alone.
    m_target.SetModifiedFlag(FALSE);
    // Both commands get the entry of Ventes, which is not the active model; the cleared modified
    // flag shows that neither touched the target.
    m_view->Unsubscribe(SourceEntry());
    m_view->UnsubscribeAll(SourceEntry());
    EXPECT_TRUE(client->IsSubscribed());
    EXPECT_FALSE(m_target.IsModified());

    m_view->Unsubscribe(clientEntry);
    EXPECT_FALSE(client->IsSubscribed());
    EXPECT_TRUE(client->GetSubscriptions().IsEmpty());
    // No UpdateModel was called since the command, so Unsubscribe itself has to bring the entry's
    // flag up to date.
    EXPECT_FALSE(m_view->GetItemDico(clientEntry)->m_bSubscribed);
    EXPECT_TRUE(m_target.IsModified());
    // Ending CLIENT's subscription must not disturb the subscribers of another object.
    EXPECT_TRUE(achat->IsReferent());

    m_view->UnsubscribeAll(achatEntry);
    EXPECT_FALSE(achat->IsReferent());
    EXPECT_TRUE(achat->GetSubscriptions().IsEmpty());
    EXPECT_FALSE(m_view->GetItemDico(achatEntry)->m_bReference);
}

// The target model shown in a diagram view, which a copied definition is pasted into.
class DicoExistingObjectTest : public DicoSharedTest {
protected:
    void SetUp() override
    {
        // The base comes first: it creates m_host, the parent of the diagram window, and gives the
        // target its kind and sub-model.
        DicoSharedTest::SetUp();
        auto* view = new CMessageView; // ends with its window
        // The view is attached before its window is created, so its document is in place when
        // OnInitialUpdate runs.
        m_target.AddView(view);
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &m_host, 2));
        view->OnInitialUpdate();
        m_diagram = view;
    }
    // The target's entry of CLIENT, the one the subscription commands act on.
    HTREEITEM TargetEntry()
    {
        // The same lookup as SourceEntry, with the target's title.
        const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
        return client ? m_view->FindChildEntry(client, "Achats", kDicoModel) : nullptr;
    }
    // A model file holding CLIENT with its NOM property; the entity's id.
    LONG SaveReference(const CString& path)
    {
        // The document is local: after the return there remain the file and the entity's id, which
        // is how a subscription names the object it follows.
        CMessageDoc reference;
        reference.SetInteractive(FALSE);
        reference.SetModelKind(CMessageDoc::kConceptual);
        CEntite* client = vtest::ConceptualBuilder{reference}.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        // A mark that no other model carries, by which a test recognises this definition once it
        // has been copied.
        client->SetAnnotation("Client de référence");
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(reference.OnSaveDocument(path));
        return client->GetId();
    }
    // One driver serves the whole test, so the dialogs it reports add up over successive calls.
    CUiTestDriver m_driver;
    CMessageView* m_diagram = nullptr;
    vtest::TempDir m_dir;
};

TEST_F(DicoSharedTest, PlacedEntryComesInOneUndoBlockThatUndoTakesAway)
{
    const HTREEITEM entry = SourceEntry();
    ASSERT_NE(entry, nullptr);
    // Drops whatever the setup recorded, so the block examined below can come from the placement
    // alone.
    m_target.ClearUndo();
    CFigure* figure = m_view->PlaceEntryObject(entry, m_subModel, CPoint(50, 60));
    ASSERT_NE(figure, nullptr);
    // A name of its own beside the target's CLIENT, a figure at the drop point, selected.
    CMessageObject* copy = m_target.FindObject(CEntite::kTypeCode, "CLIENT_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_source.FindObject(CEntite::kTypeCode, "CLIENT"));
    CRect rect;
    figure->GetDisplayRect(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(50, 60));
    EXPECT_TRUE(m_subModel->IsSelected(figure));
    ASSERT_NE(m_target.GetUndoBlock(), nullptr);
    EXPECT_EQ(m_target.GetUndoBlock()->GetLabel(), CDicoView::kUndoPlaceEntry);

    // A single step must remove the copy and leave the target's own CLIENT, which shares the start
    // of its name, in place.
    EXPECT_TRUE(m_target.Undo());
    EXPECT_EQ(m_target.FindObject(CEntite::kTypeCode, "CLIENT_1"), nullptr);
    EXPECT_NE(m_target.FindObject(CEntite::kTypeCode, "CLIENT"), nullptr);
    // The source is left as it was.
    EXPECT_NE(m_source.FindObject(CEntite::kTypeCode, "CLIENT"), nullptr);
}

TEST_F(DicoSharedTest, CopiedEntryGoesThroughThePrivateTransferAndPastesThere)
{
    // The clipboard never sees the copy.
    vtest::InstalledClipboard clipboard;
    CMemFile transfer;
    ASSERT_TRUE(m_view->CopyEntryObject(SourceEntry(), transfer));
    EXPECT_FALSE(clipboard.IsFormatAvailable(CMessageDoc::GetClipboardFormat()));
    // An object's own entry does not say which model is meant, here Ventes or Achats, so the copy
    // is refused.
    EXPECT_FALSE(m_view->CopyEntryObject(m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT"), transfer));
    // Writing left the position at the end of the memory file; without the rewind the paste would
    // find nothing to read.
    transfer.SeekToBegin();
    ASSERT_TRUE(m_target.PasteFromFile(transfer, m_subModel));
    // The pasted entity is drawn in the target's sub-model.
    CMessageObject* pasted = m_target.FindObject(CEntite::kTypeCode, "CLIENT_1");
    // The paste may keep its name or be renamed; the test accepts both, since what it checks is
    // the figure in the sub-model.
    if (!pasted)
        pasted = m_target.FindObject(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(m_subModel->FindFigureOf(pasted, nullptr, nullptr), nullptr);
}

TEST_F(DicoSharedTest, ANewObjectNamedAfterAnotherModelsIsOfferedForImport)
{
    const CString sourcePath = CDicoView::GetEntryModelPath(*m_view->GetItemDico(SourceEntry()));
    // The answer is what the message box returns, and the remaining fields are expectations.
    // "commande" in lower case finds COMMANDE, so case does not count. CLIENT lies in both models,
    // so after Yes a second dialog asks which one. The rows that expect no question still carry
    // IDYES: had a question been asked, it would have been accepted and counted.
    struct Case {
        const char* what;
        WORD type;
        const char* name;
        int answer;
        BOOL result;
        CString path;
        size_t questions;
        std::vector<UINT> dialogs;
    } cases[] = {
        {"only another model holds it: Yes takes that model", CEntite::kTypeCode, "commande", IDYES, TRUE,
         sourcePath, 1, {}},
        {"No makes a new object", CEntite::kTypeCode, "COMMANDE", IDNO, FALSE, "", 1, {}},
        {"two models hold it: the model is chosen, here cancelled", CEntite::kTypeCode, "CLIENT", IDYES, FALSE, "",
         1, {CDialogSelectionModele::IDD}},
        {"a name the workspace does not know", CEntite::kTypeCode, "PRODUIT", IDYES, FALSE, "", 0, {}},
        {"information is never looked up", 12, "COMMANDE", IDYES, FALSE, "", 0, {}},
        {"an empty name", CEntite::kTypeCode, "", IDYES, FALSE, "", 0, {}},
    };
    for (const Case& c : cases) {
        // A new driver for each row, so questions and dialogs are counted from zero.
        CUiTestDriver driver;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return c.answer; });
        // Filled beforehand on purpose: the rows that return FALSE expect an empty path, so the
        // call has to clear it and not just leave it alone.
        CString path = "reste";
        EXPECT_EQ(m_view->AskImportExistingObject(c.type, c.name, path), c.result) << c.what;
        EXPECT_EQ(path, c.path) << c.what;
        // The count is asserted first because the text check below reads the first message box.
        ASSERT_EQ(driver.MessageBoxes().size(), c.questions) << c.what;
        if (c.questions)
            EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(CDicoView::kIdsImportExisting)) << c.what;
        EXPECT_EQ(driver.DialogsShown(), c.dialogs) << c.what;
    }
}

// "Objet existant" has no Cancel: closed any other way, the choice shown
// (copy, by default) is carried out, and the other model's definition comes in.
TEST_F(DicoExistingObjectTest, ARenamedObjectTakesTheDefinitionOfItsNamesakeElsewhere)
{
    CMessageObject* client = m_target.FindObject(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(client, nullptr);
    // Shows that the two definitions differ before the call.
    ASSERT_EQ(m_target.FindObject(CPropriete::kTypeCode, "CLIENT.NOM"), nullptr);
    // The annotation tells the source's definition from the target's, which has none.
    m_source.FindObject(CEntite::kTypeCode, "CLIENT")->SetAnnotation("Client des ventes");
    m_view->HandleExistingObject(client, "CLIENT");
    EXPECT_EQ(m_driver.DialogsShown(), (std::vector<UINT>{CDicoView::kIddExistingObject}));
    // The object itself receives the copy's contents.
    EXPECT_EQ(m_target.FindObject(CEntite::kTypeCode, "CLIENT"), client);
    EXPECT_EQ(client->GetAnnotation(), "Client des ventes");
    // A copy pasted beside CLIENT would be called CLIENT_1; none may be left over once its
    // contents have been taken.
    EXPECT_EQ(m_target.FindObject(CEntite::kTypeCode, "CLIENT_1"), nullptr);
    EXPECT_FALSE(m_target.IsForcedSubscription());
}

TEST_F(DicoExistingObjectTest, LeavingItOrANameOnlyItsOwnModelUsesChangesNothing)
{
    CMessageObject* client = m_target.FindObject(CEntite::kTypeCode, "CLIENT");
    // The handler has to be in place before the call, which shows the dialog; it picks the choice
    // to leave things as they are, then confirms.
    m_driver.OnDialog(CDicoView::kIddExistingObject, [](CDialog& dialog) {
        CUiTestDriver::Click(dialog, CDicoView::kIdcLeaveExisting);
        CUiTestDriver::Click(dialog, IDOK);
    });
    // Had the definition been copied in spite of that choice, this text would turn up on the
    // target's CLIENT.
    m_source.FindObject(CEntite::kTypeCode, "CLIENT")->SetAnnotation("Client des ventes");
    m_view->HandleExistingObject(client, "CLIENT");
    EXPECT_EQ(client->GetAnnotation(), "");
    // Only this model knows ACHAT; an owned property is never looked up.
    m_view->HandleExistingObject(m_target.FindObject(CEntite::kTypeCode, "ACHAT"), "ACHAT");
    // The name passed is CLIENT, which the source does hold, so it is the property's type that
    // prevents the question.
    m_view->HandleExistingObject(m_target.FindObject(CPropriete::kTypeCode, "CLIENT.CODE"), "CLIENT");
    // Three calls and one dialog: the last two asked nothing.
    EXPECT_EQ(m_driver.DialogsShown(), (std::vector<UINT>{CDicoView::kIddExistingObject}));
}

// "Abonner aux modifications" on the active model's entry: the reference
// picked is followed and its definition, read from a model loaded only for
// this, replaces the subscriber's own; cancelled, nothing changes.
TEST_F(DicoExistingObjectTest, SubscribingFollowsThePickedReferenceAndTakesItsDefinition)
{
    const CString path(m_dir.File("reference.mcd").c_str());
    const LONG referenceId = SaveReference(path);
    m_frame.view = m_diagram;
    // Stands in for the dialog that picks a reference and notes each request in asked. With no
    // callback set, the first Subscribe below counts as cancelled.
    vtest::DocumentDialogDouble dialogs;
    CMessageObject* client = m_target.FindObject(CEntite::kTypeCode, "CLIENT");
    CProjectObject* registration = m_target.GetHeader()->FindRegistrationByName(CEntite::kTypeCode, "CLIENT");
    const HTREEITEM entry = TargetEntry();
    ASSERT_TRUE(client && registration && entry);
    // Cleared so that the cancelled attempt can be seen to leave the document unmodified.
    m_target.SetModifiedFlag(FALSE);

    m_view->Subscribe(entry);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"ChooseSubscriptionReference"});
    EXPECT_FALSE(registration->IsSubscribed());
    EXPECT_FALSE(m_target.IsModified());
    // Only the active model's own entry subscribes.
    m_view->Subscribe(SourceEntry());
    // Still one request: the entry of the other model is turned down before any dialog is shown.
    EXPECT_EQ(dialogs.asked.size(), 1u);

    // From now on the choice is accepted, with the saved file's path and the id of the CLIENT in
    // it.
    dialogs.subscriptionReference = [&](const CStringList&, SubscriptionReference& chosen) {
        chosen.path = path;
        chosen.objectId = referenceId;
        chosen.modelKey = 0x31;
        return TRUE;
    };
    m_view->Subscribe(entry);
    ASSERT_TRUE(registration->IsSubscribed());
    const auto* followed = static_cast<const CAbonnementObjet*>(registration->GetSubscriptions().GetHead());
    EXPECT_EQ(followed->GetObjectId(), referenceId);
    EXPECT_EQ(followed->GetRecord()->GetPath(), path);
    // The entry was fetched before subscribing and there has been no UpdateModel, so the command
    // updates the tree item itself.
    EXPECT_TRUE(m_view->GetItemDico(entry)->m_bSubscribed);
    EXPECT_TRUE(m_target.IsModified());
    // The same object, now with the reference's contents and properties.
    EXPECT_EQ(m_target.FindObject(CEntite::kTypeCode, "CLIENT"), client);
    EXPECT_EQ(client->GetAnnotation(), "Client de référence");
    EXPECT_NE(m_target.FindObject(CPropriete::kTypeCode, "CLIENT.NOM"), nullptr);
    // The definition is replaced, not merged: NOM arrives and the subscriber's own CODE goes.
    EXPECT_EQ(m_target.FindObject(CPropriete::kTypeCode, "CLIENT.CODE"), nullptr);
    EXPECT_EQ(m_target.FindObject(CEntite::kTypeCode, "CLIENT_1"), nullptr);
    // The namesake in Ventes does not bring up the existing-object question while the reference's
    // definition is taken.
    EXPECT_TRUE(m_driver.DialogsShown().empty());
}

// "Changer le chemin de l'objet de référence" on the active model's entry:
// a file without the followed object is refused, the reference's file taken.
TEST_F(DicoExistingObjectTest, TheReferencePathMovesOnlyToAFileHoldingTheFollowedObject)
{
    const CString moved(m_dir.File("moved.mcd").c_str());
    // The id returned is the one the subscription will follow, so moved.mcd is the file that holds
    // the followed object.
    const LONG referenceId = SaveReference(moved);
    const CString stray(m_dir.File("stray.mcd").c_str());
    {
        CMessageDoc other;
        other.SetInteractive(FALSE);
        other.SetModelKind(CMessageDoc::kConceptual);
        // A valid model, but without the followed entity, which makes the refusal depend on the
        // contents and not on an unreadable file.
        vtest::ConceptualBuilder{other}.Entity("AUTRE", {"ID"});
        ASSERT_TRUE(other.OnSaveDocument(stray));
    }
    CProjectObject* registration = m_target.GetHeader()->FindRegistrationByName(CEntite::kTypeCode, "CLIENT");
    registration->AddSubscription(referenceId, 0x31, "/ailleurs/reference.mcd");
    // The subscription was added directly to the registration, so the tree is updated before its
    // entry is fetched.
    m_view->UpdateModel(nullptr, 0, FALSE);
    const HTREEITEM entry = TargetEntry();
    ASSERT_NE(entry, nullptr);
    // Fetched once and read in both passes, so the command must change the path of this same
    // subscription and not put another in its place.
    const auto* followed = static_cast<const CAbonnementObjet*>(registration->GetSubscriptions().GetHead());
    // The order matters: the refused file comes first, while the record still has its initial path
    // to compare with. After moved.mcd is accepted, that path is gone.
    for (const CString& chosen : {stray, moved}) {
        SCOPED_TRACE(chosen.ToUtf8());
        m_target.SetModifiedFlag(FALSE);
        // Both answers are set again in each pass, as they capture that pass's chosen file and
        // message list by reference.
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
        m_view->ChangeReferencePath(entry);
        const bool refused = chosen == stray;
        // The refusal is announced once, and an accepted file raises no message at all.
        EXPECT_EQ(said, refused ? std::vector<std::string>{"Objet non trouvé dans le modèle sélectionné !"}
                                : std::vector<std::string>{});
        EXPECT_EQ(followed->GetRecord()->GetPath(), refused ? CString("/ailleurs/reference.mcd") : moved);
        // A refused file must not mark the document as modified; an accepted one must.
        EXPECT_EQ(m_target.IsModified(), !refused);
    }
}

// A click on an object's entry shows its figure in the properties window,
// when that window shows.
TEST_F(DicoExistingObjectTest, AClickShowsTheFigureInAVisiblePropertiesWindow)
{
    vtest::PropertiesRecorder properties;
    properties.visible = FALSE;
    m_frame.view = m_diagram;
    CMessageObject* client = m_target.FindObject(CEntite::kTypeCode, "CLIENT");
    // The figure goes into the sub-model that the diagram has active, where the click is expected
    // to find and select it.
    CFigure* figure = m_diagram->GetActiveSubModel()->AddFigure(client, FALSE);
    ASSERT_NE(figure, nullptr);
    const HTREEITEM entry = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(entry, nullptr);
    // The tree gives no rectangle for an item under a collapsed parent, so the category is
    // expanded before GetItemRect.
    m_view->GetTreeCtrl().Expand(m_view->GetTreeCtrl().GetParentItem(entry), TVE_EXPAND);
    CRect rect;
    ASSERT_TRUE(m_view->GetTreeCtrl().GetItemRect(entry, &rect, TRUE));
    // The cursor is moved in screen coordinates and the mouse messages are sent in client
    // coordinates. Both are needed to agree for code that asks for the cursor position instead of
    // reading the message.
    auto click = [&] {
        CPoint screen = rect.CenterPoint();
        m_view->GetTreeCtrl().ClientToScreen(&screen);
        CUiTestDriver::PlaceCursor(screen);
        CUiTestDriver::SendMouse(m_view->GetTreeCtrl(), CUiTestDriver::Mouse::LeftDown, rect.CenterPoint());
        CUiTestDriver::SendMouse(m_view->GetTreeCtrl(), CUiTestDriver::Mouse::LeftUp, rect.CenterPoint());
    };
    click();
    EXPECT_TRUE(properties.shown.empty());
    // With the window hidden the click still selects the figure; it is just not passed on to the
    // properties.
    EXPECT_TRUE(m_diagram->GetActiveSubModel()->IsSelected(figure));
    properties.visible = TRUE;
    click();
    // One element: the first click added nothing, so this figure comes from the second.
    EXPECT_EQ(properties.shown, std::vector<CViewerMessageObject*>{dynamic_cast<CViewerMessageObject*>(figure)});
}

// The subscription dialog is offered the references the workspace holds, and
// told to take the first at once when there is one only.
TEST_F(DicoSharedTest, ASingleReferenceIsTakenAtOnceAndTwoAreOffered)
{
    // What the program's workspace host answers from its dictionary.
    struct Workspace : vtest::InstalledWorkspace {
        // The dictionary answers in two parts, the paths through its list argument and, as its
        // result, whether there is a single one. This override hands them on as a vector and
        // through single, which must not be null.
        std::vector<CString> CollectObjectModels(CProjectObject* registration, BOOL* single) const override
        {
            CStringList paths;
            *single = dictionary->CollectObjectModels(paths, registration);
            std::vector<CString> found;
            for (POSITION pos = paths.GetHeadPosition(); pos;)
                found.push_back(paths.GetNext(pos));
            return found;
        }
        // Not owned. It has to be set before the first Subscribe, as the override uses it
        // unchecked.
        CDicoView* dictionary = nullptr;
    } workspace;
    workspace.dictionary = m_view.get();
    vtest::TempDir dir;
    CMessageDoc stocks;
    stocks.SetInteractive(FALSE);
    stocks.SetModelKind(CMessageDoc::kConceptual);
    vtest::ConceptualBuilder{stocks}.Entity("CLIENT", {"ID"});
    const CString sourcePath(dir.File("Ventes.mcd").c_str()), stocksPath(dir.File("Stocks.mcd").c_str());
    ASSERT_TRUE(m_source.OnSaveDocument(sourcePath));
    ASSERT_TRUE(stocks.OnSaveDocument(stocksPath));
    // Saving wrote the file; the path is set separately so that the open model goes by it as a
    // candidate.
    m_source.SetPathName(sourcePath);
    stocks.SetPathName(stocksPath);
    // A third model with a CLIENT. TearDown does not know it, so the test removes its header
    // itself.
    GetWorkspaceProject().AddModelHeader(stocks.GetHeader());
    vtest::DocumentDialogDouble dialogs;
    std::vector<CString> offered;
    dialogs.subscriptionReference = [&](const CStringList& candidates, SubscriptionReference&) {
        // The callback runs twice, and the second list must not be added to the first.
        offered.clear();
        for (POSITION pos = candidates.GetHeadPosition(); pos;)
            offered.push_back(candidates.GetNext(pos));
        // Declining keeps the target's CLIENT unsubscribed, so the second round starts from the
        // same state as the first.
        return FALSE;
    };
    auto subscribe = [&] {
        // Each round follows a new AddSubscriber on a registration, so the tree is updated and the
        // entry looked up afresh before subscribing.
        m_view->UpdateModel(nullptr, 0, FALSE);
        const HTREEITEM client = m_view->FindObjectEntry(CEntite::kTypeCode, "CLIENT");
        m_view->Subscribe(client ? m_view->FindChildEntry(client, "Achats", kDicoModel) : nullptr);
    };
    CString lowerSource = sourcePath, lowerStocks = stocksPath;
    // Candidates come back in lower case, so the expected path is lowered before it is compared.
    lowerSource.MakeLower();
    lowerStocks.MakeLower();

    // A subscriber is what makes an object a reference. Stocks holds a CLIENT too, but nobody
    // follows it yet, so Ventes alone is offered.
    m_source.GetHeader()->FindRegistrationByName(CEntite::kTypeCode, "CLIENT")->AddSubscriber(5, 0, "/m/Achats.mcd");
    subscribe();
    EXPECT_EQ(offered, std::vector<CString>{lowerSource});
    EXPECT_TRUE(dialogs.singleReference);

    // Now Stocks is a reference as well: two candidates, and the first is no longer to be taken
    // unasked.
    stocks.GetHeader()->FindRegistrationByName(CEntite::kTypeCode, "CLIENT")->AddSubscriber(6, 0, "/m/Achats.mcd");
    subscribe();
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_FALSE(dialogs.singleReference);
    // stocks is a local and dies with this test, before TearDown runs, so the project must release
    // its header here.
    GetWorkspaceProject().RemoveModelHeader(stocks.GetHeader());
}

} // namespace
