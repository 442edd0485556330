// The consolidation dialog driven through its window: the groups of a kind
// across two models, their differing characteristics, a value chosen and
// imposed on both, the filters, the activities of one template, the
// association of two groups, the reference marks and their rule, the
// deletion from every model, the buttons' states, the information of a
// member, the dialog's picture, and the dialog of an extract run.

#include "ConsolidationFixture.h"

#include "checks/Consolidation.h"
#include "checks/views/DialogConsolidation.h"
#include "checks/views/DialogInfoObjetConsolide.h"
#include "checks/views/DialogRechercheObjet.h"
#include "checks/views/WindowCheckDialogHost.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/CommCtrl.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/CaractConsolidation.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/ConsolidationLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Dialog = CDialogConsolidation;

// These codes are compared with a record's GetCode() in LineOfCode. The first two are also the
// numbers in the expected texts: "1=Client" is the name, "7=Note de a" the annotation.
enum : short { kName = 1, kAnnotation = 7, kValidated = 20 };

// As under Win32, setting a selection or a check box from code sends the parent no notification,
// so the tests post the change themselves. The id goes in the low word, the notification code in
// the high word and the control's handle in LPARAM, as a control would send them.
void Notify(CWnd& window, UINT id, UINT code)
{
    CWnd* control = window.GetDlgItem(static_cast<int>(id));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}

// The lines given are selected, as a click and Ctrl+clicks do.
void SelectObjects(Dialog& d, const std::vector<int>& lines)
{
    CListBox& list = d.GetObjectsList();
    // An index of -1 clears the whole multiple selection first, so an empty `lines` means "nothing
    // selected". The dialog is told once, after the last line is set, and never sees a selection
    // half made.
    list.SetSel(-1, FALSE);
    for (int line : lines)
        list.SetSel(line, TRUE);
    Notify(d, Dialog::IDC_OBJECTS, LBN_SELCHANGE);
}

// For the lists with a single selection. `id` must be the id of `list` itself, because the dialog
// receives the change under that id.
void SelectLine(Dialog& d, CListBox& list, UINT id, int line)
{
    list.SetCurSel(line);
    Notify(d, id, LBN_SELCHANGE);
}

BOOL Enabled(CWnd& window, UINT id) { return window.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// The objects list as the leaders' names.
std::vector<std::string> Groups(Dialog& d)
{
    // The names keep the order of the list, so a comparison with an expected vector checks the
    // sorting as well as the contents.
    std::vector<std::string> names;
    for (int i = 0; i < d.GetObjectsList().GetCount(); ++i)
        names.push_back(d.GetObjectsList().GetItem(i)->m_pObject->GetName().ToUtf8());
    return names;
}

// Finds the header line of a characteristic. Records that carry an object are the developed values
// and are passed over, so with "1=Client", "7=Note de a" and two values under it, kAnnotation
// still gives 1. The result is -1 when the filters hide the characteristic.
int LineOfCode(Dialog& d, short code)
{
    CListeCaracteristiquesConsolidation& list = d.GetCharacteristicsList();
    for (int i = 0; i < list.GetCount(); ++i)
        if (!list.GetRecord(i)->GetObject() && list.GetRecord(i)->GetCode() == code)
            return i;
    return -1;
}

// Two conceptual models, "a" and "b", in one run, with the dialog opened on that run by Run(). A
// test fills the models first, then works in the dialog through the action it passes.
class ConsolidationDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.GetObjetTypes().CreateAll(&app);
        app.GetModelesTypes().CreateAll(&app);
        const char* titles[] = {"a", "b"};
        for (int i = 0; i < 2; ++i) {
            docs[i].SetInteractive(FALSE);
            docs[i].SetModelKind(CMessageDoc::kConceptual);
            docs[i].SetBaseTitle(titles[i]);
            run.AddModel(docs[i].GetHeader());
        }
        // The reference is b although a comes first in the run, so a test can tell the default
        // reference from the first model.
        run.SetDefaultReference(docs[1].GetHeader());
        // Each message box is recorded and answered with the value boxAnswer has at that moment; a
        // test may therefore change the answer between two runs.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return boxAnswer;
        });
    }

    // The object is handed to the document and nothing here deletes it. The pointer returned
    // serves to look at the same object after the dialog has worked on it.
    template <class T = CEntite> T* Add(int model, const char* name)
    {
        auto* object = new T;
        object->SetName(name);
        EXPECT_TRUE(docs[model].AddObject(object));
        return object;
    }
    // "Client" in a and "CLIENT" in b: the annotations differ, a's changed last.
    void AddClients()
    {
        // The names differ in case alone, which still makes one group but counts as a difference.
        // The Libelle is alike on both sides, so two characteristics differ: the name and the
        // annotation.
        client[0] = Add(0, "Client");
        client[1] = Add(1, "CLIENT");
        client[0]->SetAnnotation("Note de a");
        client[1]->SetAnnotation("Note de b");
        client[0]->SetLibelle("Clients");
        client[1]->SetLibelle("Clients");
        // The times come after the other setters, so that whatever those do to the modification
        // time, a's 2 May stays later than b's 1 May.
        client[0]->SetModificationTime(CTime(2024, 5, 2, 12, 0, 0));
        client[1]->SetModificationTime(CTime(2024, 5, 1, 12, 0, 0));
    }
    void Unmodify()
    {
        // Filling the models may mark them modified; with the marks cleared, a later IsModified()
        // tells what the dialog did.
        for (CMessageDoc& doc : docs)
            doc.MarkModified(FALSE);
    }
    // The mark is kept in the model's header under the type and name, not in the object. The
    // lookup uses the object's present name, so it follows an object that the consolidation has
    // renamed.
    BOOL IsReference(int model, const CMessageObject* object) const
    {
        return docs[model].GetHeader()->GetReferenceFlag(static_cast<short>(object->GetTypeCode()), object->GetName());
    }
    // Runs 20199 through the program's dialog host; `action` works in it,
    // then "&Sortir" closes it.
    // Without `leave` the dialog is ended as the window system would end it.
    void Run(const std::function<void(Dialog&)>& action, bool leave = true)
    {
        // Without this flag a dialog that never opened would let the test pass, since the
        // expectations inside `action` would not run at all.
        bool shown = false;
        // The handler has to be in place before the host opens the dialog, because the action runs
        // while RunConsolidationDialog is still under way.
        driver.OnDialog(Dialog::IDD, [&](CDialog& d) {
            shown = true;
            action(dynamic_cast<Dialog&>(d));
            // A failed ASSERT in the action returns from the action alone, so the click still
            // closes the dialog. The handle is tested first because the action may already have
            // ended the window.
            if (leave && d.GetSafeHwnd())
                CUiTestDriver::Click(d, IDOK);
        });
        CWindowCheckDialogHost host;
        host.RunConsolidationDialog(run, nullptr);
        EXPECT_TRUE(shown);
    }
    int Shown(UINT templateId) const
    {
        int count = 0;
        for (UINT id : driver.DialogsShown())
            count += id == templateId;
        return count;
    }

    // Members are destroyed in reverse order: the run goes before the documents whose headers it
    // lists, and the documents before the driver and the application.
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    vtest::InstalledApplication app;
    CUiTestDriver driver;
    CMessageDoc docs[2];
    CConsolidation run;
    CEntite* client[2] = {};
    std::vector<CString> boxes;
    int boxAnswer = IDOK;
};

} // namespace

TEST_F(ConsolidationDialogTest, AChosenValueGoesIntoBothModelsAndTheGroupLeavesTheList)
{
    AddClients();
    Unmodify();
    Run([&](Dialog& d) {
        auto* kinds = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(Dialog::IDC_KIND));
        CString kind;
        kinds->GetLBText(kinds->GetCurSel(), kind);
        EXPECT_EQ(kind, AfxLoadString(app.GetObjetTypes().GetLabelId(CEntite::kTypeCode)));
        EXPECT_EQ(d.GetCurrentKind(), CEntite::kTypeCode);

        // One group led by a's object; only what differs, the values of a, changed last.
        EXPECT_EQ(Groups(d), std::vector<std::string>{"Client"});
        EXPECT_EQ(d.GetCurrentObject(), client[0]);
        // The count is fatal when wrong because the two members are read by index just below. They
        // stand in the order of the run's models, a then b.
        ASSERT_EQ(d.GetPresenceList().GetCount(), 2);
        EXPECT_EQ(d.GetPresenceList().GetMember(0), client[0]);
        EXPECT_EQ(d.GetPresenceList().GetMember(1), client[1]);
        EXPECT_EQ(vtest::ConsolidationCharacteristics(d), (std::vector<std::string>{"1=Client", "7=Note de a"}));

        // Escape and the close box leave the dialog open.
        CUiTestDriver::SendKey(d, VK_ESCAPE);
        ASSERT_TRUE(d.GetSafeHwnd() && d.IsWindowVisible());
        d.SendMessage(WM_CLOSE);
        ASSERT_TRUE(d.GetSafeHwnd() && d.IsWindowVisible());

        // b's annotation is developed and chosen.
        SelectLine(d, d.GetCharacteristicsList(), Dialog::IDC_CHARACTERISTICS, LineOfCode(d, kAnnotation));
        CUiTestDriver::Click(d, Dialog::IDC_EXPAND);
        EXPECT_EQ(vtest::ConsolidationCharacteristics(d),
                  (std::vector<std::string>{"1=Client", "7=Note de a", "  Note de a", "  Note de b"}));
        SelectLine(d, d.GetCharacteristicsList(), Dialog::IDC_CHARACTERISTICS, 3);
        CUiTestDriver::Click(d, Dialog::IDC_EXPAND);
        EXPECT_EQ(vtest::ConsolidationCharacteristics(d)[1], "7=Note de b");
        // The header again: the value entries fold away.
        SelectLine(d, d.GetCharacteristicsList(), Dialog::IDC_CHARACTERISTICS, 1);
        CUiTestDriver::Click(d, Dialog::IDC_EXPAND);
        EXPECT_EQ(vtest::ConsolidationCharacteristics(d), (std::vector<std::string>{"1=Client", "7=Note de b"}));

        // The name was left as proposed and the annotation was changed, so the group takes
        // "Client" from a and "Note de b" from b.
        CUiTestDriver::Click(d, Dialog::IDC_CONSOLIDATE);
        EXPECT_TRUE(Groups(d).empty()) << "nothing differs any more";
        EXPECT_EQ(d.GetCurrentObject(), nullptr);
        EXPECT_EQ(d.GetPresenceList().GetCount(), 0);
    });
    // Each model gives up one value: a receives b's annotation and b receives a's spelling of the
    // name. That is why both must be modified.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(client[i]->GetAnnotation(), "Note de b");
        EXPECT_EQ(client[i]->GetName(), "Client");
        EXPECT_TRUE(docs[i].IsModified());
    }
    // No mark was found: the default reference model's object takes it.
    EXPECT_TRUE(IsReference(1, client[1]));
    EXPECT_FALSE(IsReference(0, client[0]));
    // The question about the reference is not asked here, as no model held a mark that disagreed
    // with the default reference.
    EXPECT_EQ(Shown(CDialogDefinitionReference::IDD), 0);

    // Saved and read again, both models keep what was chosen.
    for (int i = 0; i < 2; ++i) {
        const std::string path = dir.File(i == 0 ? "a.mcd" : "b.mcd");
        ASSERT_TRUE(docs[i].OnSaveDocument(path.c_str()));
        CMessageDoc reopened;
        reopened.SetInteractive(FALSE);
        ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
        // The name is compared after the search, so the check of the spelling does not depend on
        // how FindObject treats upper and lower case.
        const CMessageObject* kept = reopened.FindObject(CEntite::kTypeCode, "Client");
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->GetName(), "Client");
        EXPECT_EQ(kept->GetAnnotation(), "Note de b");
        // The mark has to survive the file too: b, the default reference, reads back 1 and a reads
        // back 0.
        EXPECT_EQ(reopened.GetHeader()->GetReferenceFlag(CEntite::kTypeCode, "Client"), i == 1 ? 1 : 0);
    }
}

TEST_F(ConsolidationDialogTest, ADialogEndedWithoutSortirLeavesNoLineBehind)
{
    AddClients();
    // Passing false makes Run skip the click on IDOK, so the list still holds its group when the
    // window is ended.
    Run([](Dialog& d) { EXPECT_EQ(Groups(d).size(), 1u); }, false);
    // The leak check of the sanitizer tells whether the lines' items went.
    EXPECT_EQ(driver.DialogsShown().size(), 1u);
}

TEST_F(ConsolidationDialogTest, TheFiltersChooseTheGroupsAndTheCharacteristicsShown)
{
    AddClients();
    // One group for each situation: PRODUIT is in a alone, COMMANDE differs in the case of its
    // name, ARTICLE is the same in both. With Client, which also differs, the object filter keeps
    // two groups of four.
    Add(0, "PRODUIT");
    Add(0, "COMMANDE");
    Add(1, "Commande");
    Add(0, "ARTICLE");
    Add(1, "ARTICLE");
    struct Case {
        BOOL onlyDifferingObjects;
        BOOL onlyDifferingCharacteristics;
        std::vector<std::string> groups;
        bool allCharacteristics;
    } cases[] = {
        {TRUE, TRUE, {"Client", "COMMANDE"}, false},
        {TRUE, FALSE, {"Client", "COMMANDE"}, true},
        // Present in one model only, or all alike: listed only without the filter.
        {FALSE, TRUE, {"ARTICLE", "Client", "COMMANDE", "PRODUIT"}, false},
        {FALSE, FALSE, {"ARTICLE", "Client", "COMMANDE", "PRODUIT"}, true},
    };
    // Each case opens a new dialog on the same run and sets both filters itself, so no case
    // depends on how the one before left them.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onlyDifferingObjects << c.onlyDifferingCharacteristics);
        Run([&](Dialog& d) {
            d.CheckDlgButton(Dialog::IDC_ONLY_DIFFERING_OBJECTS, c.onlyDifferingObjects);
            Notify(d, Dialog::IDC_ONLY_DIFFERING_OBJECTS, BN_CLICKED);
            d.CheckDlgButton(Dialog::IDC_ONLY_DIFFERING_CHARACTERISTICS, c.onlyDifferingCharacteristics);
            Notify(d, Dialog::IDC_ONLY_DIFFERING_CHARACTERISTICS, BN_CLICKED);
            EXPECT_EQ(Groups(d), c.groups);
            const int client = c.onlyDifferingObjects ? 0 : 1;
            SelectObjects(d, {client});
            ASSERT_EQ(d.GetCurrentObject(), this->client[0]);
            // The counts are taken from the dialog's records, not from the lines shown. `headers`
            // counts the characteristics, `differing` those whose values are not alike.
            int headers = 0, differing = 0;
            for (POSITION pos = d.GetCharacteristics().GetHeadPosition(); pos;) {
                const auto* record = static_cast<CCaractConsolidation*>(d.GetCharacteristics().GetNext(pos));
                headers += !record->GetObject();
                differing += !record->GetObject() && record->GetDiffers();
            }
            // The name and the annotation, whatever the filters: they change what the list shows,
            // not what is found to differ.
            EXPECT_EQ(differing, 2);
            // Nothing has been developed, so the list holds headers alone and its length can be
            // compared with one of the two counts.
            EXPECT_EQ(d.GetCharacteristicsList().GetCount(), c.allCharacteristics ? headers : differing);
        });
    }
}

TEST_F(ConsolidationDialogTest, ActivitiesAreGroupedWithinTheChosenTemplate)
{
    // SetUp made everything conceptual. The documents and the run each hold a model kind of their
    // own, so all three are changed before the dialog opens.
    for (CMessageDoc& doc : docs)
        doc.SetModelKind(CMessageDoc::kProcessing);
    run.SetModelKind(CMessageDoc::kProcessing);
    // T2 is in both models and b has a template with an empty name. Reading a then b gives T1, T2,
    // then T2 again and the empty name, of which T1 and T2 are expected once each.
    const char* templates[][2] = {{"T1", "T2"}, {"T2", ""}};
    for (int i = 0; i < 2; ++i)
        for (const char* name : templates[i]) {
            auto* record = new CModeleTraitement;
            record->SetName(name);
            docs[i].GetProcessingTemplates()->AddOnce(record);
        }
    // The template is the part of the name before the dot. T1.Vendre and T1.VENDRE form one group,
    // while T2.Vendre stays apart from them despite the same ending.
    CActivite* a1 = Add<CActivite>(0, "T1.Vendre");
    Add<CActivite>(0, "T2.Vendre");
    CActivite* b1 = Add<CActivite>(1, "T1.VENDRE");
    Add<CActivite>(1, "T2.Livrer");
    Run([&](Dialog& d) {
        auto* kinds = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(Dialog::IDC_KIND));
        std::vector<std::string> activityLines;
        // The item data of a kind line is the type code. The activity lines share one code and
        // differ by their text, the template's name, so both are needed to pick them out.
        for (int i = 0; i < kinds->GetCount(); ++i)
            if (kinds->GetItemData(i) == CActivite::kTypeCode) {
                CString text;
                kinds->GetLBText(i, text);
                activityLines.push_back(text.ToUtf8());
            }
        // The templates of both models, each once, in the order found; no empty name.
        EXPECT_EQ(activityLines, (std::vector<std::string>{"T1", "T2"}));
        // T2.Vendre and T2.Livrer are each in one model alone and would not be listed with the
        // filter on.
        d.CheckDlgButton(Dialog::IDC_ONLY_DIFFERING_OBJECTS, FALSE);
        Notify(d, Dialog::IDC_ONLY_DIFFERING_OBJECTS, BN_CLICKED);
        for (const char* chosen : {"T1", "T2"}) {
            // The search starts at -1, meaning from the first line. The selection is then notified
            // by hand, as it is for the lists.
            kinds->SetCurSel(kinds->FindStringExact(-1, chosen));
            Notify(d, Dialog::IDC_KIND, CBN_SELCHANGE);
            EXPECT_EQ(d.GetCurrentKind(), CActivite::kTypeCode);
            if (std::string(chosen) == "T1") {
                EXPECT_EQ(Groups(d), std::vector<std::string>{"T1.Vendre"});
                // The leader counts among its own equivalents: a1 and b1 make 2. The other member
                // points back to a1 as its leader.
                EXPECT_EQ(a1->GetEquivalents().GetCount(), 2);
                EXPECT_EQ(b1->GetLeader(), a1);
            } else {
                EXPECT_EQ(Groups(d), (std::vector<std::string>{"T2.Livrer", "T2.Vendre"}));
            }
        }
    });
}

TEST_F(ConsolidationDialogTest, AssociatedGroupsBecomeOneUntilTheListIsMadeAgain)
{
    // Different names, each in one model alone: the groups can meet only by being associated. The
    // local `client` below hides the fixture's array.
    CEntite* customer = Add(1, "Customer");
    CEntite* client = Add(0, "Client");
    Run([&](Dialog& d) {
        d.CheckDlgButton(Dialog::IDC_ONLY_DIFFERING_OBJECTS, FALSE);
        Notify(d, Dialog::IDC_ONLY_DIFFERING_OBJECTS, BN_CLICKED);
        EXPECT_EQ(Groups(d), (std::vector<std::string>{"Client", "Customer"}));
        SelectObjects(d, {0});
        CUiTestDriver::Click(d, Dialog::IDC_ASSOCIATE);
        EXPECT_EQ(Groups(d).size(), 2u) << "one line selected: nothing to associate";
        SelectObjects(d, {0, 1});
        // With several groups selected there is no current object, so nothing is shown as the one
        // being consolidated.
        EXPECT_EQ(d.GetCurrentObject(), nullptr);
        CUiTestDriver::Click(d, Dialog::IDC_ASSOCIATE);
        EXPECT_EQ(Groups(d), std::vector<std::string>{"Client"});
        // The group led by a's object takes in the other and becomes current, with b's Customer as
        // its second member.
        EXPECT_EQ(d.GetCurrentObject(), client);
        ASSERT_EQ(d.GetPresenceList().GetCount(), 2);
        EXPECT_EQ(d.GetPresenceList().GetMember(1), customer);
        EXPECT_EQ(vtest::ConsolidationCharacteristics(d).front(), "1=Client");

        // Consolidated, the name lasts: the list made again groups them by it.
        CUiTestDriver::Click(d, Dialog::IDC_CONSOLIDATE);
        // The group is alike everywhere now but stays listed, because the filter on differing
        // objects was switched off above.
        EXPECT_EQ(Groups(d), std::vector<std::string>{"Client"});
        EXPECT_EQ(d.GetPresenceList().GetCount(), 2);
    });
    EXPECT_EQ(customer->GetName(), "Client");
    // Comparing the pointer shows that b's own object was renamed, not replaced by a copy of a's.
    EXPECT_EQ(docs[1].FindObject(CEntite::kTypeCode, "Client"), customer);
}

TEST_F(ConsolidationDialogTest, TheReferenceButtonMovesTheMarkOrSwitchesItOff)
{
    AddClients();
    Unmodify();
    Run([&](Dialog& d) {
        CListePresencesConsolidation& members = d.GetPresenceList();
        // The dialog opens with a current group but no member selected, and the mark needs a
        // member to go to.
        EXPECT_FALSE(Enabled(d, Dialog::IDC_REFERENCE));
        SelectLine(d, members, Dialog::IDC_PRESENCE, 1);
        EXPECT_TRUE(Enabled(d, Dialog::IDC_REFERENCE));
        CUiTestDriver::Click(d, Dialog::IDC_REFERENCE);
        // The mark is read while the dialog is still open: the button writes it at once, without
        // any consolidation. It lies in b's header, so b becomes modified and a does not.
        EXPECT_TRUE(IsReference(1, client[1]));
        EXPECT_TRUE(docs[1].IsModified());
        EXPECT_FALSE(docs[0].IsModified());

        SelectLine(d, members, Dialog::IDC_PRESENCE, 0);
        CUiTestDriver::Click(d, Dialog::IDC_REFERENCE);
        EXPECT_TRUE(IsReference(0, client[0]));
        EXPECT_FALSE(IsReference(1, client[1])) << "the mark moved";

        // On the marked member: the group is left without a reference.
        CUiTestDriver::Click(d, Dialog::IDC_REFERENCE);
        // The member line chosen before is still selected, so the second click acts on the same
        // member and takes its mark away. The mark does not fall back to b.
        EXPECT_FALSE(IsReference(0, client[0]));
        EXPECT_FALSE(IsReference(1, client[1]));
    });
}

TEST_F(ConsolidationDialogTest, OneAnswerOfTheReferenceQuestionServesEveryGroupOfConsolidateAll)
{
    // Three groups marked in a, the default reference being b.
    std::vector<CEntite*> inA, inB;
    // Each pair differs by the annotation, set in a alone, so all three groups are listed. The
    // marks lie in a while the default reference is b, a disagreement that calls for the question.
    for (const char* name : {"CLIENT", "COMMANDE", "PRODUIT"}) {
        inA.push_back(Add(0, name));
        inB.push_back(Add(1, name));
        inA.back()->SetAnnotation("a");
        docs[0].GetHeader()->SetReferenceFlag(CEntite::kTypeCode, name, 1);
    }
    std::vector<std::string> asked;
    driver.OnDialog(CDialogDefinitionReference::IDD, [&](CDialog& d) {
        asked.push_back(d.GetDlgItemText(CDialogDefinitionReference::IDC_OBJECT).ToUtf8());
        EXPECT_EQ(d.GetDlgItemText(CDialogDefinitionReference::IDC_CURRENT_MODEL), "a");
        EXPECT_EQ(d.GetDlgItemText(CDialogDefinitionReference::IDC_DEFAULT_MODEL), "b");
        // Two radio buttons follow each other from IDC_KEEP; the second is chosen, the one that
        // moves the mark to the default model. Ticking "apply to all" lets this answer serve the
        // next two groups.
        d.CheckRadioButton(CDialogDefinitionReference::IDC_KEEP, CDialogDefinitionReference::IDC_KEEP + 1,
                           CDialogDefinitionReference::IDC_KEEP + 1);
        d.CheckDlgButton(CDialogDefinitionReference::IDC_APPLY_TO_ALL, TRUE);
        CUiTestDriver::Click(d, IDOK);
    });
    Run([&](Dialog& d) {
        EXPECT_EQ(Groups(d).size(), 3u);
        CUiTestDriver::Click(d, Dialog::IDC_CONSOLIDATE_ALL);
        EXPECT_TRUE(Groups(d).empty());
    });
    ASSERT_EQ(asked.size(), 1u) << "asked once, for the first group";
    EXPECT_NE(asked[0].find("CLIENT"), std::string::npos);
    // The marks and the values go different ways: the marks leave a for b in all three groups,
    // while the annotation "a" is carried from a to b.
    for (size_t i = 0; i < inA.size(); ++i) {
        EXPECT_FALSE(IsReference(0, inA[i]));
        EXPECT_TRUE(IsReference(1, inB[i]));
        EXPECT_EQ(inB[i]->GetAnnotation(), "a");
    }
}

TEST_F(ConsolidationDialogTest, DeletionAsksThenRemovesTheGroupFromEveryModel)
{
    AddClients();
    // The cancelled deletion comes first because it leaves both objects in place for the second
    // pass; the other order would have nothing left to delete.
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        boxAnswer = answer;
        boxes.clear();
        Run([&](Dialog& d) {
            // The dialog opens with its first group selected, so the selection is cleared to try
            // the button with nothing to delete.
            SelectObjects(d, {});
            CUiTestDriver::Click(d, Dialog::IDC_DELETE);
            EXPECT_TRUE(boxes.empty()) << "nothing selected, nothing asked";
            SelectObjects(d, {0});
            CUiTestDriver::Click(d, Dialog::IDC_DELETE);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], GetDLLText(40515));
            EXPECT_EQ(Groups(d).size(), answer == IDOK ? 0u : 1u);
            EXPECT_EQ(d.GetPresenceList().GetCount(), answer == IDOK ? 0 : 2);
        });
        const bool kept = answer != IDOK;
        // Each model is searched under its own spelling, since a deletion must reach both objects
        // and a cancelled one neither.
        EXPECT_EQ(docs[0].FindObject(CEntite::kTypeCode, "Client") != nullptr, kept);
        EXPECT_EQ(docs[1].FindObject(CEntite::kTypeCode, "CLIENT") != nullptr, kept);
    }
}

TEST_F(ConsolidationDialogTest, TheButtonsFollowTheSelections)
{
    AddClients();
    // Validated in b alone, the yes/no characteristic differs and so has a line that LineOfCode
    // can find further down. COMMANDE gives the second group that a double selection needs.
    client[1]->SetValideFlag(TRUE);
    Add(0, "COMMANDE")->SetAnnotation("a");
    Add(1, "COMMANDE");
    Run([&](Dialog& d) {
        struct State {
            UINT id;
            BOOL enabled;
        };
        // Checks the buttons named in the list and no others; `when` and the id tell which state
        // failed.
        auto expect = [&](const char* when, std::initializer_list<State> states) {
            for (const State& state : states)
                EXPECT_EQ(Enabled(d, state.id), state.enabled) << when << ": " << state.id;
        };
        // The state on opening, with the first group selected and no member or characteristic.
        // Associate is enabled even for one line, though a click then changes nothing.
        expect("first group", {{Dialog::IDC_CONSOLIDATE, TRUE}, {Dialog::IDC_DELETE, TRUE},
                               {Dialog::IDC_CONSOLIDATE_ALL, TRUE}, {Dialog::IDC_ASSOCIATE, TRUE},
                               {Dialog::IDC_EDIT_VALUE, FALSE}, {Dialog::IDC_DETAIL, FALSE},
                               {Dialog::IDC_REFERENCE, FALSE}});
        SelectObjects(d, {0, 1});
        expect("two groups", {{Dialog::IDC_CONSOLIDATE, FALSE}, {Dialog::IDC_DELETE, TRUE}});
        SelectObjects(d, {});
        expect("none", {{Dialog::IDC_CONSOLIDATE, FALSE}, {Dialog::IDC_DELETE, FALSE},
                        {Dialog::IDC_CONSOLIDATE_ALL, TRUE}});
        // Back to a single group, so that the presence list has members to select.
        SelectObjects(d, {0});
        SelectLine(d, d.GetPresenceList(), Dialog::IDC_PRESENCE, 0);
        expect("a member", {{Dialog::IDC_DETAIL, TRUE}, {Dialog::IDC_REFERENCE, TRUE}});
        // A yes/no value is toggled, any other changed.
        SelectLine(d, d.GetCharacteristicsList(), Dialog::IDC_CHARACTERISTICS, LineOfCode(d, kValidated));
        EXPECT_TRUE(Enabled(d, Dialog::IDC_EDIT_VALUE));
        // The button's text follows the selected line: text 40517 for the yes/no value, 40516 for
        // the annotation.
        EXPECT_EQ(d.GetDlgItemText(Dialog::IDC_EDIT_VALUE), GetDLLText(40517));
        SelectLine(d, d.GetCharacteristicsList(), Dialog::IDC_CHARACTERISTICS, LineOfCode(d, kAnnotation));
        EXPECT_EQ(d.GetDlgItemText(Dialog::IDC_EDIT_VALUE), GetDLLText(40516));

        // Once every group is alike the list is empty, so the buttons that act on groups are all
        // disabled.
        CUiTestDriver::Click(d, Dialog::IDC_CONSOLIDATE_ALL);
        expect("all consolidated", {{Dialog::IDC_CONSOLIDATE_ALL, FALSE}, {Dialog::IDC_ASSOCIATE, FALSE},
                                    {Dialog::IDC_CONSOLIDATE, FALSE}, {Dialog::IDC_DELETE, FALSE}});
    });
}

TEST_F(ConsolidationDialogTest, TheDetailOfAMemberShowsItsAdministrativeData)
{
    AddClients();
    client[0]->SetAuteur("Martin");
    client[0]->SetDomaine("Ventes");
    client[0]->SetValideFlag(TRUE);
    client[1]->SetAuteur("");
    client[1]->SetDomaine("");
    client[0]->SetCreationTime(CTime(2023, 3, 4, 10, 0, 0));
    // A default CTime is the zero time and is expected as an empty text, not as a date in 1970.
    client[1]->SetCreationTime(CTime());
    // The 21st cannot be a month, so the expected "21/11/2024" proves that the day comes first;
    // "04/03/2023" above shows the leading zeros.
    client[0]->SetModificationTime(CTime(2024, 11, 21, 10, 0, 0));
    client[1]->SetModificationTime(CTime(2024, 5, 1, 12, 0, 0));
    struct Case {
        CEntite* object;
        std::vector<std::string> texts; // kind, code, author, validated, created, modified, domain, model
    } cases[] = {
        {client[0], {"", "Client", "Martin", "OUI", "04/03/2023", "21/11/2024", "Ventes", "a"}},
        {client[1], {"", "CLIENT", "", "NON", "", "01/05/2024", "", "b"}},
    };
    // These ids must keep the order of Case::texts, as the texts read are compared with it
    // position by position.
    const UINT ids[] = {CDialogInfoObjetConsolide::IDC_KIND, CDialogInfoObjetConsolide::IDC_CODE,
                        CDialogInfoObjetConsolide::IDC_AUTHOR, CDialogInfoObjetConsolide::IDC_VALIDATED,
                        CDialogInfoObjetConsolide::IDC_CREATED, CDialogInfoObjetConsolide::IDC_MODIFIED,
                        CDialogInfoObjetConsolide::IDC_DOMAIN, CDialogInfoObjetConsolide::IDC_MODEL};
    // The kind's label comes from the resources, so the empty first text of each case is filled in
    // here.
    for (Case& c : cases)
        c.texts[0] = AfxLoadString(c.object->GetKindLabelId()).ToUtf8();
    std::vector<std::vector<std::string>> shown;
    // One handler is registered for each of the two openings expected. Each reads the controls,
    // keeps the texts and closes the window so that the main dialog goes on.
    for (int i = 0; i < 2; ++i)
        driver.OnDialog(CDialogInfoObjetConsolide::IDD, [&](CDialog& d) {
            std::vector<std::string> texts;
            for (UINT id : ids)
                texts.push_back(d.GetDlgItemText(static_cast<int>(id)).ToUtf8());
            shown.push_back(texts);
            CUiTestDriver::Click(d, IDOK);
        });
    Run([&](Dialog& d) {
        for (int i = 0; i < 2; ++i) {
            SelectLine(d, d.GetPresenceList(), Dialog::IDC_PRESENCE, i);
            CUiTestDriver::Click(d, Dialog::IDC_DETAIL);
        }
    });
    // Fatal when wrong, because the loop below reads both entries by index.
    ASSERT_EQ(shown.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(shown[i], cases[i].texts);
}

TEST_F(ConsolidationDialogTest, ThePictureOfTheDialogMatchesTheReviewedReference)
{
    AddClients();
    // Too long for its line: shortened, its second line never shown.
    client[1]->SetAnnotation(
        "Note de b, bien plus longue que la place que la liste lui laisse pour la montrer en entier\nSeconde ligne");
    // Given again after the annotation has changed, so that b's time stays older than a's and a's
    // value remains the one on the header line.
    client[1]->SetModificationTime(CTime(2024, 5, 1, 12, 0, 0));
    docs[1].GetHeader()->SetReferenceFlag(CEntite::kTypeCode, "CLIENT", 1);
    Add(0, "COMMANDE")->SetAnnotation("a");
    Add(1, "COMMANDE");
    Run([&](Dialog& d) {
        SelectLine(d, d.GetPresenceList(), Dialog::IDC_PRESENCE, 1);
        SelectLine(d, d.GetCharacteristicsList(), Dialog::IDC_CHARACTERISTICS, LineOfCode(d, kAnnotation));
        // Developing the annotation brings b's long two-line value into the picture as an entry of
        // its own.
        CUiTestDriver::Click(d, Dialog::IDC_EXPAND);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20199.png", 96, 60, &why))
            << why;
    });
}

namespace {

// The run of an extract e of a's "Principal", through the program's dialogs.
class ExtractDialogTest : public vtest::ConsolidationTest {
protected:
    void SetUp() override
    {
        vtest::ConsolidationTest::SetUp();
        app.GetObjetTypes().CreateAll(&app);
        app.GetModelesTypes().CreateAll(&app);
        // Sub-model 1 of a draws CLIENT and COMMANDE; PRODUIT is drawn in sub-model 2. The file is
        // saved first because the extract names its path as origin.
        a = Save("a.mcd", {{"CLIENT", 1, CRect(10, 10, 90, 60)}, {"COMMANDE", 1, CRect(300, 10, 380, 60)},
                           {"PRODUIT", 2, CRect(10, 10, 90, 60)}});
        // The extract comes from sub-model 1 of a. It keeps CLIENT, lacks COMMANDE, adds NOUVEAU
        // and holds PRODUIT without a figure, which leaves one object alone on each side.
        e = Save("e.mcd", {{"CLIENT", 1, CRect(10, 10, 90, 60)}, {"NOUVEAU", 1, CRect(20, 220, 100, 270)},
                           {"PRODUIT", 0, CRect()}},
                 a, 1);
        // Installs the real window host for the run and keeps the one it replaces, which TearDown
        // puts back before `host` is destroyed.
        previous = SetCheckDialogHost(&host);
    }
    void TearDown() override
    {
        SetCheckDialogHost(previous);
        // The groups go before their objects.
        for (const auto& doc : m_docs)
            for (CVRObject* object : doc->GetObjects())
                if (auto* member = dynamic_cast<CMessageObject*>(object))
                    member->GetEquivalents().RemoveAll();
        // Comes last: the base class closes the views and destroys the documents that the loop
        // above still walks through.
        vtest::ConsolidationTest::TearDown();
    }
    static CMessageObject* Object(CMessageDoc* doc, const char* name) { return doc->FindObject(CEntite::kTypeCode, name); }

    std::string a, e;
    CWindowCheckDialogHost host;
    CCheckDialogHost* previous = nullptr;
    vtest::InstalledClipboard clipboard;
    vtest::PropertiesRecorder properties;
};

} // namespace

TEST_F(ExtractDialogTest, WhatOneModelAloneHasIsListedAndTheExtractOnlyObjectIsCopiedToTheSource)
{
    // The extract is the current model, from which the run finds its source; a is not opened here.
    frame.current = Open(e);
    std::vector<CString> asked;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
        asked.push_back(request.text);
        return IDYES;
    });
    // Kept outside the handler so that the source can be examined once the run has ended.
    CMessageDoc* source = nullptr;
    driver.OnDialog(Dialog::IDD, [&](CDialog& shown) {
        auto& d = dynamic_cast<Dialog&>(shown);
        source = d.GetRun()->GetSourceDocument();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(d.GetDlgItem(Dialog::IDC_REFERENCE)->IsWindowVisible()) << "the source keeps the references";
        // Alone in one model, drawn in the sub-models compared; PRODUIT is drawn in neither.
        EXPECT_EQ(Groups(d), (std::vector<std::string>{"COMMANDE", "NOUVEAU"}));
        SelectObjects(d, {1});
        CUiTestDriver::Click(d, Dialog::IDC_CONSOLIDATE);
        CMessageObject* copy = Object(source, "NOUVEAU");
        ASSERT_NE(copy, nullptr);
        // The source must own an object of its own, not share the extract's.
        EXPECT_NE(copy, Object(d.GetRun()->GetExtractDocument(), "NOUVEAU"));
        EXPECT_EQ(Groups(d), std::vector<std::string>{"COMMANDE"}) << "now in both models, alike";
        // Boxes may have come up earlier in the run; the difference counts the one raised by
        // leaving.
        const size_t before = asked.size();
        CUiTestDriver::Click(d, IDOK);
        ASSERT_EQ(asked.size(), before + 1) << "leaving asks for the fold back";
        EXPECT_EQ(asked.back(), GetDLLText(40527));
    });
    CConsolidation run;
    run.Run();
    ASSERT_NE(source, nullptr) << "the dialog was shown";
    // Folded back: the source sub-model draws the copy where the extract does.
    CFigure* figure = source->GetSubModelById(1)->FindFigureOf(Object(source, "NOUVEAU"), nullptr, nullptr);
    ASSERT_NE(figure, nullptr);
    // The point is the top left corner that e.mcd gave NOUVEAU, CRect(20, 220, 100, 270).
    EXPECT_EQ(figure->GetRect().TopLeft(), CPoint(20, 220));
}
