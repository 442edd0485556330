// The project's detail sub-models: recording an object's detail, and the
// states it lacks made in that sub-model, a column of figures per state type.

#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerMessage.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Opening a model hands out the detail model.
class OpeningApplication : public vtest::InstalledApplication {
public:
    // Both arguments are ignored, so whatever path is asked for, the answer is the document the
    // test put in target, or null while none is set.
    CDocument* OpenFile(LPCTSTR, BOOL) override { return target; }
    // Not owned: the test points it at a document on its own stack.
    CDocument* target = nullptr;
};

// Builds a state type from bare names. The list is a local gone at return; the states in it are
// heap objects that outlive it.
CTypeEtat* StateType(const char* name, std::initializer_list<const char*> states)
{
    CObList items;
    // The CString around the prefix makes the + a concatenation, since two char pointers cannot be
    // added. "Bon" gets the text "état Bon".
    for (const char* state : states)
        items.AddTail(new CEtatItem(state, CString("état ") + state));
    return new CTypeEtat(name, "", items);
}

TEST(ProjectDetail, TheObjectsMissingStatesAreMadeInItsDetailSubModelAColumnPerStateType)
{
    vtest::IsolatedSettings settings;
    OpeningApplication app;
    std::vector<CString> asked;
    // Answers yes to each question and keeps its text, so the run needs no user and the wording
    // can be compared afterwards.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& box) {
        asked.push_back(box.text);
        return IDYES;
    });
    CMessageDoc detail;
    detail.SetInteractive(FALSE);
    detail.SetModelKind(CMessageDoc::kProcessing);
    detail.SetPathName("/m/detail.mga");
    auto* subModel = new CVuePartielle("Détail");
    detail.AddSubModel(subModel);
    // Set before the project is called, because opening the detail path must hand back this very
    // document for the states to land in it.
    app.target = &detail;
    const WORD code = static_cast<WORD>(subModel->GetCode());

    CMessageDoc source;
    source.SetInteractive(FALSE);
    source.SetModelKind(CMessageDoc::kConceptual);
    auto* client = new CEntite;
    client->SetName("CLIENT");
    source.AddObject(client);
    client->AddStateType(StateType("Solvabilite", {"Bon", "Douteux", "Mauvais"}), -1);
    client->AddStateType(StateType("Statut", {"Actif", "Inactif"}), -1);

    // No model header is added to this project. The link is still found at the end in the source
    // document's header, so it is reached from the object itself.
    CProject project;
    // The second pass repeats the first exactly: it asks again, but must find the states already
    // there and make none.
    for (int time = 0; time < 2; ++time)
        ASSERT_TRUE(project.SetDetailSubModel(client, "/m/detail.mga", code, "Détail", TRUE));
    // One question per call, not per state type: two calls over two types give two texts, not
    // four.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], CString("L'objet CLIENT a des états.\nVoulez-vous les créer dans le sous-modèle de détail ?"));
    SetMessageBoxHandler(previous);

    // Five states, made once, each shown in the detail sub-model.
    struct Column {
        // Filled in the order of the names below, so index 0 is the head of its column.
        std::vector<CRect> rects;
        std::vector<BOOL> typeShown;
    } columns[2];
    // A state is named object, type, state, joined by dots. The second type has two states, and
    // the null fills the row up to three.
    const char* names[2][3] = {{"CLIENT.Solvabilite.Bon", "CLIENT.Solvabilite.Douteux", "CLIENT.Solvabilite.Mauvais"},
                               {"CLIENT.Statut.Actif", "CLIENT.Statut.Inactif", nullptr}};
    int states = 0;
    for (int c = 0; c < 2; ++c)
        for (const char* name : names[c]) {
            if (!name)
                continue;
            auto* state = DYNAMIC_DOWNCAST(CEtatObject, detail.FindObject(CEtatObject::kTypeCode, name));
            ASSERT_NE(state, nullptr) << name;
            EXPECT_EQ(state->GetObjectType(), CEntite::kTypeCode);
            // Finding the state in the document is not enough: it must also have a figure in the
            // sub-model that was linked.
            auto* figure = DYNAMIC_DOWNCAST(CViewerEtatObject, subModel->FindFigureOf(state, nullptr, nullptr));
            ASSERT_NE(figure, nullptr) << name;
            columns[c].rects.push_back(figure->GetRect());
            columns[c].typeShown.push_back(figure->GetShowType());
            ++states;
        }
    EXPECT_EQ(states, 5);
    // Counts every state object of the document, whatever its name. Duplicates made by the second
    // pass would give ten here, while the lookup by name above would still find five.
    int count = 0;
    for (CVRObject* object : detail.GetObjects())
        count += DYNAMIC_DOWNCAST(CEtatObject, object) != nullptr;
    EXPECT_EQ(count, 5);
    // The head of each column alone shows the type, and the states under it leave it out.
    EXPECT_EQ(columns[0].typeShown, (std::vector<BOOL>{TRUE, FALSE, FALSE}));
    EXPECT_EQ(columns[1].typeShown, (std::vector<BOOL>{TRUE, FALSE}));
    // Each column goes down from the top; the second starts right of the first.
    EXPECT_EQ(columns[0].rects[0].top, 0);
    // Two units separate neighbours: a first figure ending at 40 puts the next one's top at 42.
    EXPECT_EQ(columns[0].rects[1].top, columns[0].rects[0].bottom + 2);
    EXPECT_EQ(columns[1].rects[0].top, 0);
    EXPECT_GT(columns[1].rects[0].left, columns[0].rects[0].right);
    // The link is the object's own model's.
    const CProjectObject* registration = source.GetHeader()->FindRegistrationByName(CEntite::kTypeCode, "CLIENT");
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->GetDetailSubModelCode(), code);
    EXPECT_EQ(registration->GetDetailSubModelName(), CString("Détail"));
}

// Three processing models: A and B both hold VENTE.FACTURER, only B's
// registration records a detail sub-model, which model C holds.
class DetailLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pairs hold pointers, so the loop sets up the fixture's own documents and not copies.
        for (auto [doc, path] : {std::pair{&a, "/m/a.mga"}, std::pair{&b, "/m/b.mga"}, std::pair{&c, "/m/c.mga"}}) {
            doc->SetInteractive(FALSE);
            doc->SetModelKind(CMessageDoc::kProcessing);
            doc->SetPathName(path);
            project.AddModelHeader(doc->GetHeader());
        }
        for (CMessageDoc* doc : {&a, &b}) {
            auto* activity = new CActivite;
            activity->SetName("VENTE.FACTURER");
            doc->AddObject(activity);
        }
        inA = a.FindObject(CActivite::kTypeCode, "VENTE.FACTURER");
        inB = b.FindObject(CActivite::kTypeCode, "VENTE.FACTURER");
        detail = new CVuePartielle("Facturation");
        c.AddSubModel(detail);
        code = static_cast<WORD>(detail->GetCode());
        b.GetHeader()->SetDetailSubModel(inB->FindRegistration(), "Facturation", code, "/m/c.mga");
    }
    // Members are destroyed in reverse order, the documents before the project, so the headers are
    // withdrawn here while both still exist.
    void TearDown() override
    {
        for (CMessageDoc* doc : {&a, &b, &c})
            project.RemoveModelHeader(doc->GetHeader());
    }

    vtest::IsolatedSettings settings;
    CProject project;
    CMessageDoc a, b, c;
    // Both belong to their documents. They are distinct objects sharing one name, which is what
    // lets one answer through the other's registration.
    CMessageObject* inA = nullptr;
    CMessageObject* inB = nullptr;
    CVuePartielle* detail = nullptr;
    WORD code = 0;
};

TEST_F(DetailLinks, TheRegistrationThatCarriesTheDetailAnswersForEveryModel)
{
    // The object of A answers through B's registration.
    EXPECT_TRUE(project.HasDetailSubModel(inA));
    CString path, recorded, title;
    WORD found = 0;
    ASSERT_EQ(project.GetDetailSubModel(inA, path, found, recorded, title), 1);
    EXPECT_EQ(path, CString("/m/c.mga"));
    EXPECT_EQ(found, code);
    EXPECT_EQ(recorded, CString("Facturation"));
    // The path matches whatever its case, but the code must match as well: the next number up
    // names no detail.
    EXPECT_TRUE(project.IsDetailOfObject("/M/C.MGA", code));
    EXPECT_FALSE(project.IsDetailOfObject("/m/c.mga", static_cast<WORD>(code + 1)));
    EXPECT_TRUE(project.IsSubModelDetailOfObject(detail));
    // The two calls differ in the last flag alone. With it set, a model counts if its registration
    // has a detail, which leaves B.
    EXPECT_EQ(project.CountModelsWithObject(CActivite::kTypeCode, "VENTE.FACTURER", FALSE, FALSE), 2);
    EXPECT_EQ(project.CountModelsWithObject(CActivite::kTypeCode, "VENTE.FACTURER", FALSE, TRUE), 1);
    CStringArray owners;
    // Two models hold the activity, yet its prefix, the part before the dot, is listed once.
    EXPECT_EQ(project.CollectActivityPrefixes(owners, CProject::kAllModels), 1);
    EXPECT_EQ(owners[0], CString("VENTE"));
    // Listed once however many filters admit it.
    CObList registrations;
    // The filter matches "VENTE" though given in lower case. The list is not emptied before the
    // next call, so the final count of two covers both.
    project.CollectRegistrations(CActivite::kTypeCode, "vente", registrations, nullptr, FALSE, FALSE, FALSE, nullptr, 0);
    project.CollectRegistrations(CActivite::kTypeCode, "", registrations, b.GetHeader(), FALSE, TRUE, FALSE, nullptr, 4);
    EXPECT_EQ(registrations.GetCount(), 2);

    // Emptied, the detail leaves every answer; a link or null never has one.
    b.GetHeader()->SetDetailSubModel(inB->FindRegistration(), "", 0, "");
    EXPECT_FALSE(project.HasDetailSubModel(inA));
    EXPECT_EQ(project.GetDetailSubModel(inA, path, found, recorded, title), 0);
    // The path still held "/m/c.mga" from the earlier call, so this shows that a search finding
    // nothing clears it.
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_FALSE(project.HasDetailSubModel(nullptr));
}

TEST_F(DetailLinks, AModelExtractedFromASubModelIsKnownByItsOrigin)
{
    // Set after the header joined the project, and found all the same. Unlike the detail path
    // above, the origin path is compared with its case, and the number must agree too.
    c.GetHeader()->SetOrigin("/m/Source.mga", 3);
    EXPECT_TRUE(project.HasModelWithOrigin(3, "/m/Source.mga"));
    EXPECT_FALSE(project.HasModelWithOrigin(3, "/m/source.mga"));
    EXPECT_FALSE(project.HasModelWithOrigin(2, "/m/Source.mga"));
}

// The model the frame shows.
class CurrentModelFrame : public vtest::BubbleFrame {
public:
    // Null stands for no current model, a case the last test ends on.
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CMessageDoc* current = nullptr;
};

CActivite* AddActivity(CMessageDoc& doc, const char* name, BOOL withCondition)
{
    auto* activity = new CActivite;
    activity->SetName(name);
    doc.AddObject(activity);
    if (withCondition)
        activity->AddCondition(new CRegleEmission("OUI"));
    return activity;
}

using Names = std::map<CString, std::vector<CString>>;

TEST(ProjectActivities, TheConditionsChoiceOffersTheNamedActivitiesOfItsScope)
{
    vtest::IsolatedSettings settings;
    // The third model is really saved, so it needs a true directory; the other two paths are just
    // names.
    vtest::TempDir dir;
    CurrentModelFrame frame;
    CProject project;
    CMessageDoc current, open, closed;
    const CString closedPath(dir.File("c.mga").c_str());
    for (auto [doc, path] : {std::pair{&current, CString("/m/a.mga")}, std::pair{&open, CString("/m/b.mga")},
                             std::pair{&closed, closedPath}}) {
        doc->SetInteractive(FALSE);
        doc->SetModelKind(CMessageDoc::kProcessing);
        doc->SetPathName(path);
        project.AddModelHeader(doc->GetHeader());
    }
    AddActivity(current, "VENTE.FACTURER", TRUE); // the dialog's own activity
    AddActivity(current, "VENTE.LIVRER", TRUE);
    AddActivity(current, "SAISIR", TRUE); // no owner: never offered
    // Same name as the dialog's own activity but in another model, so it is offered: the exclusion
    // holds for the current model alone.
    AddActivity(open, "VENTE.FACTURER", TRUE);
    AddActivity(open, "STOCK.COMPTER", FALSE); // open without a condition
    // Neither activity here has a condition, yet both are offered when all models are searched.
    // The condition is required of open models, not of closed ones.
    AddActivity(closed, "VENTE.FACTURER", FALSE);
    AddActivity(closed, "STOCK.RECEVOIR", FALSE);
    // A closed model is known by the header read from its file.
    ASSERT_TRUE(closed.OnSaveDocument(closedPath));
    // A header without a document stands for a closed model. The save comes first, while the two
    // are still tied.
    closed.GetHeader()->SetDocument(nullptr);
    frame.current = &current;

    const struct {
        // The scope written as 2 takes in the open models a and b, and leaves out the closed one.
        int scope;
        // Maps the owner prefix to full activity names; the next map goes from an activity name to
        // the paths of the models offering it.
        Names byOwner;
        Names byName;
    } cases[] = {
        {CProject::kActiveModel, {{"VENTE", {"VENTE.LIVRER"}}}, {{"VENTE.LIVRER", {"/m/a.mga"}}}},
        {2,
         {{"VENTE", {"VENTE.LIVRER", "VENTE.FACTURER"}}},
         {{"VENTE.LIVRER", {"/m/a.mga"}}, {"VENTE.FACTURER", {"/m/b.mga"}}}},
        {CProject::kAllModels,
         {{"VENTE", {"VENTE.LIVRER", "VENTE.FACTURER"}}, {"STOCK", {"STOCK.RECEVOIR"}}},
         {{"VENTE.LIVRER", {"/m/a.mga"}},
          {"VENTE.FACTURER", {"/m/b.mga", closedPath}},
          {"STOCK.RECEVOIR", {closedPath}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        Names byOwner, byName;
        // The result counts owners, not activities: over all models it is 2, VENTE and STOCK, for
        // three activity names.
        EXPECT_EQ(project.CollectActivitiesForConditions(byOwner, byName, c.scope, "VENTE.FACTURER"),
                  static_cast<int>(c.byOwner.size()));
        // The vectors compare in order, so VENTE.LIVRER of the current model must come before
        // VENTE.FACTURER of the next one.
        EXPECT_EQ(byOwner, c.byOwner);
        EXPECT_EQ(byName, c.byName);
    }
    // Without a current model its scope holds nothing.
    frame.current = nullptr;
    Names byOwner, byName;
    EXPECT_EQ(project.CollectActivitiesForConditions(byOwner, byName, CProject::kActiveModel, ""), 0);
    EXPECT_TRUE(byName.empty());

    // The header gets its document back before the headers leave the project, which happens while
    // all three documents still exist.
    closed.GetHeader()->SetDocument(&closed);
    for (CMessageDoc* doc : {&current, &open, &closed})
        project.RemoveModelHeader(doc->GetHeader());
}

} // namespace
