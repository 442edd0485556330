// The external view content dialog, driven by control id on views built in
// code: the source list, grouping, removing, moving, shared groups copied for
// one view, the repetition boxes, and Cancel, OK and undo around it all.

#include "dialogs/document/DialogSelectionModele.h"
#include "dialogs/conceptual/DialogSuppressionGroupe.h"
#include "dialogs/conceptual/DialogContenuVueExterne.h"
#include "dialogs/WindowConceptualDialogHost.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/VueExterne.h"
#include "records/OptionsGenerales.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogContenuVueExterne;
using Texts = std::vector<std::string>;

// The dialog with the questions of the dialogs it opens answered by the test.
class ContentDialog : public D {
public:
    // Both constructor arguments are null; the view comes later through SetExternalView, which has
    // to be called before DoModal.
    ContentDialog() : D(nullptr, nullptr) {}

    // What "Regrouper" answers; records what it was asked.
    CString attachAnswer;
    // When TRUE the question is still recorded, then answered as cancelled. This lets a test look
    // at the candidates without changing the composition.
    BOOL attachCancels = FALSE;
    Texts candidatesSeen;
    BOOL groupOnlySeen = FALSE, allowNewSeen = FALSE, attachToViewSeen = FALSE;
    int attachAsked = 0;

    // What "&Ajouter" gets back from the definition dialog.
    std::function<INT_PTR(CMessageObject*, const CStringList&, CObList&)> define;

protected:
    // Takes the place of the nested dialog, so clicking the group button returns at once with the
    // prepared answer. The arguments are kept for the test to compare after the click.
    BOOL AskAttachTarget(const CStringList& candidates, BOOL groupOnly, BOOL allowNewGroup, BOOL attachToView,
                         CString& groupName) override
    {
        ++attachAsked;
        // Emptied at each question, so the field describes the latest one and does not pile up
        // candidates.
        candidatesSeen.clear();
        for (POSITION pos = candidates.GetHeadPosition(); pos;)
            candidatesSeen.push_back(candidates.GetNext(pos).ToUtf8());
        groupOnlySeen = groupOnly;
        allowNewSeen = allowNewGroup;
        attachToViewSeen = attachToView;
        groupName = attachAnswer;
        return !attachCancels;
    }
    INT_PTR RunDefinitionDialog(CMessageObject* owner, const CStringList& names, CObList& created) override
    {
        // Without a function the definition counts as cancelled, so a test that does not expect
        // this dialog gets no new items from it.
        return define ? define(owner, names, created) : static_cast<INT_PTR>(IDCANCEL);
    }
};

// Packs the message as Windows does for a control: the id in the low word, the notification code
// in the high word.
void Notify(CDialog& d, UINT id, UINT code) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0); }

void Select(CDialog& d, CListBox& list, UINT id, std::initializer_list<int> lines)
{
    // Every line is cleared first, so the selection ends up as exactly the lines given; an empty
    // list deselects all. SetSel sends no notification, hence the single one at the end, without
    // which the dialog would not update its buttons and boxes.
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetSel(i, FALSE);
    for (int line : lines)
        list.SetSel(line, TRUE);
    Notify(d, id, LBN_SELCHANGE);
}

// The list and its control id must go together: the id tells the dialog which list changed, and it
// clears the selection of the other one.
void SelectContent(D& d, std::initializer_list<int> lines) { Select(d, d.GetContentList(), D::IDC_CONTENT, lines); }
void SelectSource(D& d, std::initializer_list<int> lines) { Select(d, d.GetSourceList(), D::IDC_SOURCE, lines); }

// Each line as its level and the text it shows.
Texts ContentLines(D& d)
{
    Texts out;
    CViewContentListBox& list = d.GetContentList();
    for (int i = 0; i < list.GetCount(); ++i) {
        // The cast relies on this list holding CViewContentLine records only. Only lines currently
        // shown are read, so the entries of a collapsed group do not appear.
        const auto* line = static_cast<const CViewContentLine*>(TreeRecordAt(list, i));
        // The text carries the repetition in brackets except for the plain "0,1": an entry "1,n"
        // of a group reads "2 CLIENT.NOM [1,n]", and the same entry with "0,1" just "2
        // CLIENT.NOM".
        out.push_back(std::to_string(line->level) + " " + CViewContentListBox::GetLineText(*line).ToUtf8());
    }
    return out;
}

Texts SourceLines(D& d)
{
    Texts out;
    CFilterTreeListBox& list = d.GetSourceList();
    for (int i = 0; i < list.GetCount(); ++i) {
        // Source lines have another record type than content lines and carry no repetition, only
        // the name under its owner.
        const auto* line = static_cast<const CFilterTreeLine*>(TreeRecordAt(list, i));
        out.push_back(std::to_string(line->level) + " " + line->text.ToUtf8());
    }
    return out;
}

// "NAME (min,max)" of every entry, groups followed by their own in braces.
std::string Composition(const CItemRepeatArray& entries)
{
    // Reads the stored entries, not the list box, so it shows what the model holds after the
    // dialog has closed. It calls itself for each group; a group G with one item gives "G (0,1)
    // {CLIENT.NOM (0,1)}", and no entries give an empty string.
    std::string out;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const CItemRepeat* entry = entries.GetAt(i);
        if (!out.empty())
            out += " ";
        out += entry->GetDisplayText().ToUtf8();
        // The cast gives null for anything but a group, so plain items get no braces.
        if (const auto* group = DYNAMIC_DOWNCAST(CGroupe, entry->GetObject()))
            out += " {" + Composition(group->GetEntryArray()) + "}";
    }
    return out;
}

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

// Members are built in the order declared: the document exists before the builder that takes it,
// and the option values are read before the constructor body changes them. Reordering the fields
// would break this.
struct Fixture {
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CMessageDoc doc;
    vtest::ConceptualBuilder model{doc};
    CVueExterne* view = nullptr;
    CEntite* client = nullptr;

    // The lines are read with the names as stored ("CLIENT.NOM"): the
    // inverted presentation of the general options is off meanwhile.
    BOOL inverted[2] = {GetOptionsGenerales()->GetInvertedNames(CMessageDoc::kConceptual),
                        GetOptionsGenerales()->GetInvertedNames(CMessageDoc::kLogical)};

    Fixture()
    {
        // Set before anything is built or shown, since the expected texts in these tests have the
        // owner first.
        GetOptionsGenerales()->SetInvertedNames(CMessageDoc::kConceptual, FALSE);
        GetOptionsGenerales()->SetInvertedNames(CMessageDoc::kLogical, FALSE);
        model.Orders();
        // The entity exists only once Orders() has filled the document, so the lookup has to
        // follow it.
        client = DYNAMIC_DOWNCAST(CEntite, doc.FindObject(1, "CLIENT"));
        view = View("V1");
    }
    ~Fixture()
    {
        // The options are reached through a global function and outlive the fixture; without this,
        // later tests would run with the values forced here.
        GetOptionsGenerales()->SetInvertedNames(CMessageDoc::kConceptual, inverted[0]);
        GetOptionsGenerales()->SetInvertedNames(CMessageDoc::kLogical, inverted[1]);
    }
    CVueExterne* View(const char* name)
    {
        auto* v = new CVueExterne;
        v->SetName(name);
        v->SetFamily("F");
        doc.AddObject(v);
        return v;
    }
    // Gives null when the model has no such object. The name is the full one, owner included, such
    // as "CLIENT.NOM".
    CDataItem* Item(WORD type, const char* name) { return DYNAMIC_DOWNCAST(CDataItem, doc.FindObject(type, name)); }
    CGroupe* Group(const char* name, std::initializer_list<CDataItem*> members = {})
    {
        // An existing group of that name is reused, so a second call with the same name adds
        // members to it. A group is itself a data item, which lets members be groups and so builds
        // nested ones.
        auto* group = DYNAMIC_DOWNCAST(CGroupe, doc.FindObject(35, name));
        if (!group) {
            group = new CGroupe;
            group->SetName(name);
            doc.AddObject(group);
        }
        for (CDataItem* member : members)
            Put(group, member, "0,1");
        return group;
    }
    static void Put(CGroupe* group, CDataItem* item, const char* repeat)
    {
        // The link has two sides: the group's entry and the item's own list of groups. Both must
        // be set, because the dialog's work is checked from either side. The index -1 appends, so
        // members keep the order in which they are put.
        ASSERT_NE(group->InsertItem(-1, item, repeat), nullptr);
        item->InsertGroup(-1, group);
    }
    static void Put(CVueExterne* target, CDataItem* item, const char* repeat)
    {
        // The same two-sided link for an entry standing directly in a view; the type of the first
        // argument picks the overload.
        ASSERT_NE(target->AddEntry(-1, item, repeat), nullptr);
        item->InsertExternalView(-1, target);
    }
    // Opens the dialog on `edited`, runs `act`, leaves with `leave`.
    INT_PTR Run(ContentDialog& dialog, const std::function<void(ContentDialog&)>& act, UINT leave = IDOK,
                CVueExterne* edited = nullptr)
    {
        // A null view means V1. It is set before DoModal because the dialog fills its lists from
        // it on opening.
        dialog.SetExternalView(edited ? edited : view);
        driver.OnDialog(D::IDD, [&](CDialog&) {
            // The steps run inside the modal loop. A failed ASSERT in them returns from the steps
            // alone, so the click that follows still closes the dialog and the test can end.
            act(dialog);
            CUiTestDriver::Click(dialog, leave);
        });
        return dialog.DoModal();
    }
    INT_PTR Run(const std::function<void(ContentDialog&)>& act, UINT leave = IDOK, CVueExterne* edited = nullptr)
    {
        // For tests that need no prepared answers or records: the dialog object is gone when this
        // returns.
        ContentDialog dialog;
        return Run(dialog, act, leave, edited);
    }
    // Answers the next question about a shared group: `every` for every view.
    void AnswerGroupQuestion(BOOL every, UINT leave = IDOK)
    {
        // The flags are captured by value because the handler runs long after this function has
        // returned. It must be registered before the dialog whose action raises the question.
        driver.OnDialog(CDialogSuppressionGroupe::IDD, [every, leave](CDialog& d) {
            // Without this click the question keeps the choice it opens with, which is the change
            // for the present view only.
            if (every)
                CUiTestDriver::Click(d, CDialogSuppressionGroupe::IDC_EVERY_VIEW);
            CUiTestDriver::Click(d, leave);
        });
    }
};

} // namespace

TEST(ExternalViewContent, ComposesGroupsRepetitionsAndIsUndoneByCancelOrUndo)
{
    Fixture f;
    vtest::TempDir dir;
    CVueExterne* v1 = f.view;

    // Run twice, first left by Cancel and then by OK. The second run expects the same starting
    // lists, so anything the cancelled one left behind would show up here too.
    const auto compose = [&](ContentDialog& d) {
        EXPECT_EQ(d.GetWindowText(), GetDLLText(9034) + "V1");
        EXPECT_EQ(d.GetDlgItemText(D::IDC_PROPERTIES_MODE), GetDLLText(9043));
        EXPECT_EQ(SourceLines(d), (Texts{"1 CLIENT", "1 COMMANDE"}));
        // A double-click on the owner shows its properties.
        SelectSource(d, {0});
        Notify(d, D::IDC_SOURCE, LBN_DBLCLK);
        ASSERT_EQ(SourceLines(d), (Texts{"1 CLIENT", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM", "1 COMMANDE"}));
        SelectSource(d, {1, 2});
        EXPECT_TRUE(Enabled(d, D::IDC_ADD));
        d.attachAnswer = "G";
        CUiTestDriver::Click(d, D::IDC_GROUP);
        EXPECT_EQ(d.attachAsked, 1);
        // The view has no group yet, so there is nothing to offer; the answer "G" has to create
        // one.
        EXPECT_TRUE(d.candidatesSeen.empty());
        EXPECT_TRUE(d.attachToViewSeen);
        // An identifier is mandatory: "1,1"; the other "0,1".
        ASSERT_EQ(ContentLines(d), (Texts{"1 G", "2 CLIENT.NUM_CLIENT [1,1]", "2 CLIENT.NOM"}));

        // "0,n" shows the boxes so; "&Obligatoire" then "&Multiple" change it.
        SelectContent(d, {2});
        // The maximum goes from 1 to n, turning the entry from "0,1" into "0,n".
        CUiTestDriver::Click(d, D::IDC_MULTIPLE);
        EXPECT_EQ(d.GetDlgItemText(D::IDC_MAX_REPEAT), "n");
        // Selecting another line and coming back makes the boxes load again from the entry.
        // Checking them right after the click would only show what the click itself left.
        SelectContent(d, {0});
        SelectContent(d, {2});
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_MANDATORY), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_MULTIPLE), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_MAX_REPEAT), "n");
        // Only the minimum changes, from 0 to 1, and n is kept. Unticking the other box then
        // brings the maximum back to 1, giving "1,1".
        CUiTestDriver::Click(d, D::IDC_MANDATORY);
        EXPECT_EQ(ContentLines(d)[2], "2 CLIENT.NOM [1,n]");
        CUiTestDriver::Click(d, D::IDC_MULTIPLE);
        EXPECT_EQ(ContentLines(d)[2], "2 CLIENT.NOM [1,1]");
    };

    ASSERT_EQ(f.Run(compose, IDCANCEL), IDCANCEL);
    // Cancel has to undo three things: the view's entry, the group created for it, and the item's
    // link to that group.
    EXPECT_EQ(v1->GetEntryCount(), 0);
    EXPECT_EQ(f.doc.FindObject(35, "G"), nullptr);
    EXPECT_EQ(f.Item(4, "CLIENT.NOM")->GetGroupCount(), 0);

    ASSERT_EQ(f.Run(compose, IDOK), IDOK);
    // G has the default repetition of a new entry. CLIENT.NOM was put in as "0,1" and ended at
    // "1,1" through the clicks on the boxes.
    const std::string composed = "G (0,1) {CLIENT.NUM_CLIENT (1,1) CLIENT.NOM (1,1)}";
    EXPECT_EQ(Composition(v1->GetEntryArray()), composed);
    EXPECT_TRUE(f.doc.IsModified());

    // One undo step takes the whole composition away; redone, it is saved.
    CString label;
    f.doc.GetUndoMenuText(label);
    EXPECT_NE(label.Find(GetDLLText(D::kUndoLabel)), -1) << label.ToUtf8();
    ASSERT_TRUE(f.doc.Undo());
    // Grouping and the four repetition clicks were separate actions in the dialog, yet a single
    // Undo() must remove them together with the group object.
    EXPECT_EQ(v1->GetEntryCount(), 0);
    EXPECT_EQ(f.doc.FindObject(35, "G"), nullptr);
    ASSERT_TRUE(f.doc.Redo());
    EXPECT_EQ(Composition(v1->GetEntryArray()), composed);

    // Saved and read again, the composition stays.
    const std::string path = dir.File("vues.mcd");
    ASSERT_TRUE(f.doc.OnSaveDocument(path.c_str()));
    CMessageDoc reopened;
    // Set before opening, so that it already applies while the file is read.
    reopened.SetInteractive(FALSE);
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    auto* again = DYNAMIC_DOWNCAST(CVueExterne, reopened.FindObject(34, "V1"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetFamily(), "F");
    EXPECT_EQ(Composition(again->GetEntryArray()), composed);
}

TEST(ExternalViewContent, UndoAfterTheViewsCommandTakesTheCompositionThenTheView)
{
    Fixture f;
    // The view is added in an undo step of its own, closed with the same number before the dialog
    // opens. The dialog's changes then form a second step.
    f.doc.BeginUndo(19273);
    CVueExterne* v2 = f.View("V2");
    f.doc.EndUndo(19273);
    ASSERT_EQ(f.Run(
                  [](ContentDialog& d) {
                      SelectSource(d, {0});
                      Notify(d, D::IDC_SOURCE, LBN_DBLCLK);
                      SelectSource(d, {1});
                      Notify(d, D::IDC_SOURCE, LBN_DBLCLK);
                  },
                  IDOK, v2),
              IDOK);
    EXPECT_EQ(Composition(v2->GetEntryArray()), "CLIENT.NUM_CLIENT (1,1)");
    // The latest step goes first: the view is emptied but still in the document. Only the second
    // Undo() removes the view itself.
    ASSERT_TRUE(f.doc.Undo());
    EXPECT_EQ(v2->GetEntryCount(), 0);
    ASSERT_NE(f.doc.FindObject(34, "V2"), nullptr);
    ASSERT_TRUE(f.doc.Undo());
    EXPECT_EQ(f.doc.FindObject(34, "V2"), nullptr);
}

TEST(ExternalViewContent, SourceListOwnersAndModes)
{
    Fixture f;
    // A relation named like an entity adds its properties to the same owner.
    CRelation* sameName = f.model.Relation("CLIENT");
    // The relation gets one property, which must be listed after the entity's own two under the
    // single owner CLIENT.
    f.model.Property(sameName, "REMISE");
    auto* info = new CInformation;
    info->SetName("TAUX");
    f.doc.AddObject(info);
    f.Run([](ContentDialog& d) {
        // PASSER has no property: not offered.
        EXPECT_EQ(SourceLines(d), (Texts{"1 CLIENT", "1 COMMANDE"}));
        EXPECT_FALSE(Enabled(d, D::IDC_ADD));
        SelectSource(d, {0});
        Notify(d, D::IDC_SOURCE, LBN_DBLCLK);
        EXPECT_EQ(SourceLines(d),
                  (Texts{"1 CLIENT", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM", "2 CLIENT.REMISE", "1 COMMANDE"}));
        // Selecting in one list clears the other.
        Notify(d, D::IDC_SOURCE, LBN_DBLCLK); // collapses
        SelectSource(d, {1});
        Notify(d, D::IDC_SOURCE, LBN_DBLCLK);
        SelectSource(d, {2});
        Notify(d, D::IDC_SOURCE, LBN_DBLCLK);
        SelectContent(d, {0});
        EXPECT_EQ(d.GetSourceList().GetSelCount(), 0);
        SelectSource(d, {0});
        // The reverse direction: selecting a source line has to clear the content list, so that
        // commands act on one list at a time.
        EXPECT_EQ(d.GetContentList().GetSelCount(), 0);

        CUiTestDriver::Click(d, D::IDC_INFORMATIONS_MODE);
        EXPECT_EQ(d.GetMode(), 12);
        // The owners disappear in this mode and the items stand alone at level 1.
        EXPECT_EQ(SourceLines(d), (Texts{"1 TAUX"}));
        EXPECT_TRUE(Enabled(d, D::IDC_ADD)); // without selection in this mode
    });
}

TEST(ExternalViewContent, RegrouperOffersNoNestingDeeperThanThree)
{
    Fixture f;
    CGroupe* c = f.Group("C", {f.Item(4, "CLIENT.NOM")});
    CGroupe* b = f.Group("B", {c});
    CGroupe* a = f.Group("A", {b});
    CGroupe* e = f.Group("E");
    CGroupe* dd = f.Group("D", {e});
    // Gives two trees of groups in the view: A with B and C, three deep, and D with E, two deep.
    // The depth counts groups only, so the item in C may still stand at level 4.
    Fixture::Put(f.view, a, "0,1");
    Fixture::Put(f.view, dd, "0,1");
    f.Run([&](ContentDialog& d) {
        CUiTestDriver::Click(d, D::IDC_EXPAND_ALL);
        ASSERT_EQ(ContentLines(d), (Texts{"1 A", "2 B", "3 C", "4 CLIENT.NOM", "1 D", "2 E"}));
        // A holds B holding C: three levels already.
        SelectContent(d, {0});
        // One more group around A would make four levels. Its name can still be edited, since a
        // new name changes no depth.
        EXPECT_FALSE(Enabled(d, D::IDC_GROUP));
        EXPECT_TRUE(Enabled(d, D::IDC_GROUP_NAME));
        EXPECT_EQ(d.GetDlgItemText(D::IDC_GROUP_NAME), "A");
        SelectContent(d, {1});
        EXPECT_TRUE(Enabled(d, D::IDC_GROUP));
        // The question is recorded and then cancelled, so the tree stays as it is and the line
        // numbers used below remain right.
        d.attachCancels = TRUE;
        CUiTestDriver::Click(d, D::IDC_GROUP);
        // B itself, its member C, its holder A go; E (inside D) would be a fourth level.
        EXPECT_EQ(d.candidatesSeen, (Texts{"D"}));
        EXPECT_FALSE(d.attachToViewSeen);
        EXPECT_TRUE(d.allowNewSeen);
        // A data item line: the group frame is off.
        SelectContent(d, {3});
        EXPECT_FALSE(Enabled(d, D::IDC_GROUP_NAME));
        EXPECT_FALSE(Enabled(d, D::IDC_ADMINISTRATION));
        // Nothing selected: only a group can be made, no candidate.
        SelectContent(d, {});
        EXPECT_FALSE(Enabled(d, D::IDC_REMOVE));
        // With no selection the click is still accepted, and the question is limited to making a
        // group.
        CUiTestDriver::Click(d, D::IDC_GROUP);
        EXPECT_TRUE(d.groupOnlySeen);
        EXPECT_TRUE(d.candidatesSeen.empty());
    });
}

TEST(ExternalViewContent, AnItemTheTargetHoldsStaysWhereItWas)
{
    Fixture f;
    CDataItem* nom = f.Item(4, "CLIENT.NOM");
    CGroupe* g = f.Group("G", {nom});
    // CLIENT.NOM is in the view twice, once inside G and once directly, with different
    // repetitions. That shows which of the two entries survives.
    Fixture::Put(f.view, g, "0,1");
    Fixture::Put(f.view, nom, "1,1");
    f.Run([&](ContentDialog& d) {
        SelectContent(d, {1});
        d.attachAnswer = "G";
        CUiTestDriver::Click(d, D::IDC_GROUP);
        EXPECT_EQ(ContentLines(d), (Texts{"1 G", "1 CLIENT.NOM [1,1]"}));
        // A group name used in the view but not offered is refused.
        SelectContent(d, {0});
        d.attachAnswer = "G";
        CUiTestDriver::Click(d, D::IDC_GROUP);
    });
    // Neither attempt may change anything: the composition is the one built before opening.
    EXPECT_EQ(Composition(f.view->GetEntryArray()), "G (0,1) {CLIENT.NOM (0,1)} CLIENT.NOM (1,1)");
    // One message per refused attempt, in the order they were made. The ASSERT protects the two
    // indexed reads that follow.
    ASSERT_EQ(f.driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(f.driver.MessageBoxes()[0].text, "L'élément CLIENT.NOM figure déjà dans le groupe G.");
    EXPECT_EQ(f.driver.MessageBoxes()[1].text, "Impossible de créer le groupe, il existe déjà !");
}

TEST(ExternalViewContent, ARemovedGroupLeavesItsItemsInTheView)
{
    Fixture f;
    CDataItem* num = f.Item(4, "CLIENT.NUM_CLIENT");
    CDataItem* nom = f.Item(4, "CLIENT.NOM");
    CDataItem* date = f.Item(4, "COMMANDE.DATE_CDE");
    CGroupe* inner = f.Group("ADRESSE", {nom});
    // A repetition other than the default, to show that an item keeps its own when its group is
    // taken away.
    Fixture::Put(inner, date, "1,n");
    CGroupe* outer = f.Group("CLIENTELE", {num, inner});
    Fixture::Put(f.view, outer, "0,1");
    Fixture::Put(f.view, f.Item(4, "COMMANDE.NUM_COMMANDE"), "0,1");
    // Two answers are prepared before the dialog opens, one for each group removed below.
    f.AnswerGroupQuestion(FALSE);
    f.AnswerGroupQuestion(FALSE);
    f.Run([&](ContentDialog& d) {
        CUiTestDriver::Click(d, D::IDC_EXPAND_ALL);
        ASSERT_EQ(ContentLines(d)[2], "2 ADRESSE");
        // Inside a group: the items take the group's place there.
        SelectContent(d, {2});
        CUiTestDriver::Click(d, D::IDC_REMOVE);
        EXPECT_EQ(ContentLines(d), (Texts{"1 CLIENTELE", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM",
                                          "2 COMMANDE.DATE_CDE [1,n]", "1 COMMANDE.NUM_COMMANDE"}));
        // At the top: at the end of the view.
        SelectContent(d, {0});
        CUiTestDriver::Click(d, D::IDC_REMOVE);
        EXPECT_EQ(ContentLines(d), (Texts{"1 COMMANDE.NUM_COMMANDE", "1 CLIENT.NUM_CLIENT", "1 CLIENT.NOM",
                                          "1 COMMANDE.DATE_CDE [1,n]"}));
    });
    EXPECT_EQ(Composition(f.view->GetEntryArray()),
              "COMMANDE.NUM_COMMANDE (0,1) CLIENT.NUM_CLIENT (0,1) CLIENT.NOM (0,1) COMMANDE.DATE_CDE (1,n)");
    // Taken out of this view only, the groups stay in the model.
    EXPECT_NE(f.doc.FindObject(35, "ADRESSE"), nullptr);
    // The item now stands directly in the view, so its own list of views must know it; the index
    // would be -1 if only the view's side had been updated.
    EXPECT_EQ(nom->FindExternalView(f.view) >= 0, true);
}

TEST(ExternalViewContent, ASharedGroupChangedForThisViewOnlyIsCopied)
{
    Fixture f;
    CDataItem* num = f.Item(4, "CLIENT.NUM_CLIENT");
    CDataItem* nom = f.Item(4, "CLIENT.NOM");
    CGroupe* g = f.Group("G", {num, nom});
    f.Group("G_1"); // taken: the copy takes the next number
    CVueExterne* other = f.View("V2");
    Fixture::Put(f.view, g, "0,1");
    // The second view uses the same group with another repetition, so the test can tell the
    // group's content, which is shared, from the repetition, which belongs to each view's entry.
    Fixture::Put(other, g, "1,1");
    f.AnswerGroupQuestion(FALSE);
    f.Run([&](ContentDialog& d) {
        SelectContent(d, {0});
        Notify(d, D::IDC_CONTENT, LBN_DBLCLK);
        ASSERT_EQ(ContentLines(d), (Texts{"1 G", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM"}));
        SelectContent(d, {1});
        // Removing an item from inside the group changes the group itself and so would reach the
        // other view. Answered for this view only, the change is made on a copy named G_2, which
        // takes G's place here.
        CUiTestDriver::Click(d, D::IDC_REMOVE);
        EXPECT_EQ(ContentLines(d), (Texts{"1 G_2", "2 CLIENT.NOM"}));
    });
    // The exact list shows that the question came once, after the content dialog had opened.
    EXPECT_EQ(f.driver.DialogsShown(), (std::vector<UINT>{D::IDD, CDialogSuppressionGroupe::IDD}));
    // The copy keeps the entry's repetition "0,1" and has lost only the removed item. The other
    // view still has G with both items.
    EXPECT_EQ(Composition(f.view->GetEntryArray()), "G_2 (0,1) {CLIENT.NOM (0,1)}");
    EXPECT_EQ(Composition(other->GetEntryArray()), "G (1,1) {CLIENT.NUM_CLIENT (0,1) CLIENT.NOM (0,1)}");

    // Changed for every view: no copy.
    f.AnswerGroupQuestion(TRUE);
    f.Run(
        [&](ContentDialog& d) {
            SelectContent(d, {0});
            Notify(d, D::IDC_CONTENT, LBN_DBLCLK);
            SelectContent(d, {2});
            CUiTestDriver::Click(d, D::IDC_MOVE_UP);
            EXPECT_EQ(ContentLines(d), (Texts{"1 G [1,1]", "2 CLIENT.NOM", "2 CLIENT.NUM_CLIENT"}));
        },
        IDOK, other);
    EXPECT_EQ(Composition(other->GetEntryArray()), "G (1,1) {CLIENT.NOM (0,1) CLIENT.NUM_CLIENT (0,1)}");
    // G_3 would be the next free copy name, so its absence shows that no copy was made.
    EXPECT_EQ(f.doc.FindObject(35, "G_3"), nullptr);
}

TEST(ExternalViewContent, MovesStayAmongSiblings)
{
    Fixture f;
    CDataItem* num = f.Item(4, "CLIENT.NUM_CLIENT");
    CDataItem* nom = f.Item(4, "CLIENT.NOM");
    CDataItem* date = f.Item(4, "COMMANDE.DATE_CDE");
    CGroupe* g = f.Group("G", {num, nom});
    Fixture::Put(f.view, date, "0,1");
    Fixture::Put(f.view, g, "0,1");
    f.Run([&](ContentDialog& d) {
        // Expanded, the lines are COMMANDE.DATE_CDE, G and its two items at 2 and 3.
        CUiTestDriver::Click(d, D::IDC_EXPAND_ALL);
        // The first entry of a group does not leave it upwards.
        SelectContent(d, {2});
        CUiTestDriver::Click(d, D::IDC_MOVE_UP);
        EXPECT_EQ(ContentLines(d), (Texts{"1 COMMANDE.DATE_CDE", "1 G", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM"}));
        // Down past a group: after what the group shows.
        SelectContent(d, {0});
        CUiTestDriver::Click(d, D::IDC_MOVE_DOWN);
        EXPECT_EQ(ContentLines(d), (Texts{"1 G", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM", "1 COMMANDE.DATE_CDE"}));
        EXPECT_EQ(d.GetContentList().GetSel(3), 1);
        // A group moves with its entries shown.
        SelectContent(d, {3});
        CUiTestDriver::Click(d, D::IDC_MOVE_UP);
        EXPECT_EQ(ContentLines(d), (Texts{"1 COMMANDE.DATE_CDE", "1 G", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM"}));
    });
    // The last move reversed the one before and the first had no effect, so the stored order is
    // the starting one.
    EXPECT_EQ(Composition(f.view->GetEntryArray()),
              "COMMANDE.DATE_CDE (0,1) G (0,1) {CLIENT.NUM_CLIENT (0,1) CLIENT.NOM (0,1)}");
}

TEST(ExternalViewContent, RepetitionChangesAreRevertedByCancel)
{
    Fixture f;
    CDataItem* nom = f.Item(4, "CLIENT.NOM");
    Fixture::Put(f.view, nom, "0,1");
    // Clears the mark left by building the view, so that the check inside the dialog can only see
    // a change made there.
    f.doc.MarkModified(FALSE);
    f.Run(
        [&](ContentDialog& d) {
            SelectContent(d, {0});
            // A maximum of 1 shows as an empty field; a text appears once the entry is multiple.
            EXPECT_EQ(d.GetDlgItemText(D::IDC_MAX_REPEAT), "");
            // The entry becomes "1,1". Only the maximum is edited afterwards, which is why the
            // line reads "[1,12]" at the end.
            CUiTestDriver::Click(d, D::IDC_MANDATORY);
            // Entering the maximum checks "&Multiple" and proposes "n".
            Notify(d, D::IDC_MAX_REPEAT, EN_SETFOCUS);
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_MULTIPLE), static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(d.GetDlgItemText(D::IDC_MAX_REPEAT), "n");
            d.SetDlgItemText(D::IDC_MAX_REPEAT, "12");
            // Text set by code leaves the edit's modified flag off, while typing turns it on. It
            // is raised by hand so that leaving the field counts as an edit.
            DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(D::IDC_MAX_REPEAT))->SetModify(TRUE);
            Notify(d, D::IDC_MAX_REPEAT, EN_KILLFOCUS);
            EXPECT_EQ(ContentLines(d), (Texts{"1 CLIENT.NOM [1,12]"}));
            EXPECT_TRUE(f.doc.IsModified());
        },
        IDCANCEL);
    // The changes were already in the document while the dialog was open; Cancel has to bring back
    // both the minimum and the maximum.
    EXPECT_EQ(Composition(f.view->GetEntryArray()), "CLIENT.NOM (0,1)");
}

TEST(ExternalViewContent, OkTakesATypedGroupNameFirstAndStaysOpen)
{
    Fixture f;
    CGroupe* g = f.Group("G", {f.Item(4, "CLIENT.NOM")});
    Fixture::Put(f.view, g, "0,1");
    // Written out instead of using Run(), because the clicks on OK are themselves the steps being
    // checked.
    ContentDialog dialog;
    dialog.SetExternalView(f.view);
    f.driver.OnDialog(D::IDD, [&](CDialog&) {
        SelectContent(dialog, {0});
        // The name is typed but the field is not left: no EN_KILLFOCUS is sent, so the click on OK
        // is the first occasion to take it.
        dialog.SetDlgItemText(D::IDC_GROUP_NAME, "ADRESSE");
        DYNAMIC_DOWNCAST(CEdit, dialog.GetDlgItem(D::IDC_GROUP_NAME))->SetModify(TRUE);
        // This OK only renames the group. The checks below still find the dialog open with the new
        // name in its list.
        CUiTestDriver::Click(dialog, IDOK);
        EXPECT_EQ(g->GetName(), "ADRESSE");
        EXPECT_EQ(ContentLines(dialog), (Texts{"1 ADRESSE"}));
        EXPECT_TRUE(dialog.IsWindowVisible());
        // A name another group has is refused; the typed text stays.
        f.Group("AUTRE");
        dialog.SetDlgItemText(D::IDC_GROUP_NAME, "AUTRE");
        DYNAMIC_DOWNCAST(CEdit, dialog.GetDlgItem(D::IDC_GROUP_NAME))->SetModify(TRUE);
        // Leaving the field tries the name; AUTRE belongs to another group by now, so the group
        // keeps ADRESSE and a message is shown.
        Notify(dialog, D::IDC_GROUP_NAME, EN_KILLFOCUS);
        EXPECT_EQ(g->GetName(), "ADRESSE");
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_GROUP_NAME), "AUTRE");
        dialog.SetDlgItemText(D::IDC_GROUP_NAME, "ADRESSE");
        // With the current name back and the flag cleared, there is no pending edit and the last
        // OK closes the dialog.
        DYNAMIC_DOWNCAST(CEdit, dialog.GetDlgItem(D::IDC_GROUP_NAME))->SetModify(FALSE);
        CUiTestDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_FALSE(f.driver.MessageBoxes().empty());
    EXPECT_EQ(f.driver.MessageBoxes().back().text, "Un groupe nommé AUTRE existe déjà.");
    // The lookup gives the same object as before, so the group was renamed in place and not
    // replaced by a copy.
    EXPECT_EQ(f.doc.FindObject(35, "ADRESSE"), g);
}

TEST(ExternalViewContent, DefinedItemsJoinTheViewOnYes)
{
    Fixture f;
    CDataItem* created = nullptr;
    // Yes to questions, OK to plain messages. The view only receives the new items because of the
    // Yes.
    f.driver.AnswerMessageBoxes([](const MessageBoxRequest& box) { return box.type & MB_YESNO ? IDYES : IDOK; });
    f.Run([&](ContentDialog& d) {
        // Plays the definition dialog: it creates one property on the entity and reports it
        // through the output list, from which the content dialog takes what it offers to the view.
        d.define = [&](CMessageObject* owner, const CStringList& names, CObList& made) {
            EXPECT_EQ(owner, f.client);
            EXPECT_EQ(names.GetCount(), 1);
            created = f.model.Property(f.client, "VILLE");
            // A mandatory property must enter the view with a minimum of 1, hence "[1,1]" below.
            created->SetMandatory(TRUE);
            made.AddTail(created);
            return IDOK;
        };
        SelectSource(d, {0});
        Notify(d, D::IDC_SOURCE, LBN_DBLCLK);
        SelectSource(d, {2});
        CUiTestDriver::Click(d, D::IDC_ADD);
        EXPECT_EQ(ContentLines(d), (Texts{"1 CLIENT.VILLE [1,1]"}));
        // The owner was shown: it is shown again with the new property.
        EXPECT_EQ(SourceLines(d),
                  (Texts{"1 CLIENT", "2 CLIENT.NUM_CLIENT", "2 CLIENT.NOM", "2 CLIENT.VILLE", "1 COMMANDE"}));
    });
    // One question covers the whole definition; its text names the view.
    ASSERT_EQ(f.driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(f.driver.MessageBoxes()[0].text, "Voulez-vous ajouter les propriétés créées à la vue externe V1 ?");
    EXPECT_EQ(Composition(f.view->GetEntryArray()), "CLIENT.VILLE (1,1)");
}

TEST(ExternalViewContent, OpensThroughTheDialogHostAndLooksAsReviewed)
{
    Fixture f;
    CGroupe* g = f.Group("ADRESSE", {f.Item(4, "CLIENT.NOM")});
    Fixture::Put(f.view, g, "0,1");
    Fixture::Put(f.view, f.Item(4, "CLIENT.NUM_CLIENT"), "1,1");
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    f.driver.OnDialog(D::IDD, [&](CDialog& d) {
        // The host creates the dialog itself, so the test has only the base reference. The cast
        // holds because the dialog opened under this id is a CDialogContenuVueExterne.
        auto& dialog = static_cast<D&>(d);
        SelectSource(dialog, {0});
        Notify(dialog, D::IDC_SOURCE, LBN_DBLCLK);
        // The picture is compared in a fixed state: CLIENT open on the source side, every group
        // expanded and the first content line selected. Changing these steps calls for a new
        // reference picture.
        CUiTestDriver::Click(dialog, D::IDC_EXPAND_ALL);
        SelectContent(dialog, {0});
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-22012.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CWindowConceptualDialogHost host;
    // The host passes on the dialog's own result, here the Cancel clicked at the end of the
    // handler.
    EXPECT_EQ(host.EditExternalViewContent(nullptr, nullptr, f.view), IDCANCEL);
    EXPECT_EQ(f.driver.DialogsShown(), (std::vector<UINT>{D::IDD}));
}

TEST(ExternalViewContent, RenamingASharedGroupAsksOnlyWhereTheAnswerCounts)
{
    Fixture f;
    CDataItem* nom = f.Item(4, "CLIENT.NOM");
    CGroupe* g = f.Group("G", {nom});
    CVueExterne* other = f.View("V2");
    Fixture::Put(f.view, g, "0,1");
    Fixture::Put(other, g, "0,1");
    // Types the name as a user would, then leaves the field, which is what triggers the renaming.
    const auto rename = [](ContentDialog& d, const char* name) {
        SelectContent(d, {0});
        d.SetDlgItemText(D::IDC_GROUP_NAME, name);
        DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(D::IDC_GROUP_NAME))->SetModify(TRUE);
        Notify(d, D::IDC_GROUP_NAME, EN_KILLFOCUS);
    };
    // Used by two views and held by no group: this view only gets a new group.
    f.AnswerGroupQuestion(FALSE);
    f.Run([&](ContentDialog& d) {
        // The group cannot be renamed in place without changing V2, so V1's entry goes to a new
        // group ADRESSE with the same item, and G stays as it was.
        rename(d, "ADRESSE");
        EXPECT_EQ(ContentLines(d), (Texts{"1 ADRESSE"}));
    });
    EXPECT_EQ(Composition(f.view->GetEntryArray()), "ADRESSE (0,1) {CLIENT.NOM (0,1)}");
    EXPECT_EQ(Composition(other->GetEntryArray()), "G (0,1) {CLIENT.NOM (0,1)}");

    // Held by a group: renamed in place, without a question.
    CGroupe* holder = f.Group("CLIENTELE", {g});
    Fixture::Put(f.view, holder, "0,1");
    // Counted beforehand, since the driver has already seen the dialogs of the first part.
    const size_t asked = f.driver.DialogsShown().size();
    f.Run([&](ContentDialog& d) {
        CUiTestDriver::Click(d, D::IDC_EXPAND_ALL);
        ASSERT_EQ(ContentLines(d)[2], "1 CLIENTELE");
        SelectContent(d, {3});
        d.SetDlgItemText(D::IDC_GROUP_NAME, "CONTACT");
        DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(D::IDC_GROUP_NAME))->SetModify(TRUE);
        Notify(d, D::IDC_GROUP_NAME, EN_KILLFOCUS);
        EXPECT_EQ(ContentLines(d)[3], "2 CONTACT");
    });
    EXPECT_EQ(f.driver.DialogsShown().size(), asked + 1); // the content dialog alone
    EXPECT_EQ(g->GetName(), "CONTACT");
    // V2 uses the very object that was renamed, so the new name shows there too.
    EXPECT_EQ(Composition(other->GetEntryArray()), "CONTACT (0,1) {CLIENT.NOM (0,1)}");
}

TEST(ExternalViewContent, RegrouperMovesTheSelectionIntoANewGroupKeepingItsShape)
{
    Fixture f;
    CDataItem* num = f.Item(4, "CLIENT.NUM_CLIENT");
    CDataItem* nom = f.Item(4, "CLIENT.NOM");
    CGroupe* inner = f.Group("ADRESSE", {nom});
    Fixture::Put(f.view, num, "1,1");
    // Both entries get repetitions other than "0,1", so losing them in the move would show.
    Fixture::Put(f.view, inner, "0,n");
    f.Run([&](ContentDialog& d) {
        CUiTestDriver::Click(d, D::IDC_EXPAND_ALL);
        SelectContent(d, {0, 1});
        d.attachAnswer = "CLIENTELE";
        CUiTestDriver::Click(d, D::IDC_GROUP);
        // The one group in the view is itself selected and cannot be its own target, so no
        // candidate is left.
        EXPECT_EQ(d.candidatesSeen, Texts{});
        EXPECT_EQ(ContentLines(d),
                  (Texts{"1 CLIENTELE", "2 CLIENT.NUM_CLIENT [1,1]", "2 ADRESSE [0,n]", "3 CLIENT.NOM"}));
    });
    EXPECT_EQ(Composition(f.view->GetEntryArray()),
              "CLIENTELE (0,1) {CLIENT.NUM_CLIENT (1,1) ADRESSE (0,n) {CLIENT.NOM (0,1)}}");
    // Moving has to update the item's side as well: it no longer stands directly in the view and
    // now belongs to CLIENTELE.
    EXPECT_EQ(num->FindExternalView(f.view), -1);
    EXPECT_GE(num->FindGroup(f.doc.FindObject(35, "CLIENTELE")), 0);
}

namespace {

// Opens every path as the one model it was given, noting the paths.
class OpeningApplication : public vtest::InstalledApplication {
public:
    explicit OpeningApplication(CDocument* model) : m_model(model) {}
    CDocument* OpenFile(LPCTSTR path, BOOL) override
    {
        // The path is noted and the prepared model returned without reading the file, so its
        // content does not matter. The test keeps ownership of the model.
        opened.push_back(path);
        return m_model;
    }
    std::vector<std::string> opened;

private:
    CDocument* m_model;
};

class ImportingDialog : public ContentDialog {
public:
    int imports = 0;
    CMessageDoc* source = nullptr;

protected:
    // Stands in for the import dialog, noting how often it was started and with which model. It
    // answers IDOK without importing anything.
    INT_PTR RunGroupImport(CMessageDoc* from) override
    {
        ++imports;
        source = from;
        return IDOK;
    }
};

} // namespace

TEST(ExternalViewContent, OtherGroupsComeFromAChosenModel)
{
    Fixture f;
    vtest::TempDir dir;
    const std::string path = dir.File("autre.mcd");
    // Creates an empty file, so that the chosen path exists on disk.
    std::fclose(std::fopen(path.c_str(), "w"));
    CMessageDoc other;
    // Has to exist before the dialog runs, since opening the chosen path must end in its
    // OpenFile() and give back the empty model above.
    OpeningApplication app(&other);
    // Prepares one answer to the model selection, so it is called before each run. It types the
    // path and confirms.
    const auto chooseModel = [&] {
        f.driver.OnDialog(CDialogSelectionModele::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), GetDLLText(15804));
            d.GetDlgItem(CDialogSelectionModele::IDC_PATH)->SetWindowText(path.c_str());
            CUiTestDriver::Click(d, IDOK);
        });
    };
    // A model without groups: said so, nothing imported.
    chooseModel();
    ImportingDialog empty;
    f.Run(empty, [](ContentDialog& d) { CUiTestDriver::Click(d, D::IDC_OTHER_GROUPS); });
    EXPECT_EQ(app.opened, (std::vector<std::string>{path}));
    // The model was opened and found to have no group, so the run stops at the message and the
    // import is not started.
    EXPECT_EQ(empty.imports, 0);
    ASSERT_EQ(f.driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(f.driver.MessageBoxes()[0].text, GetDLLText(15806));

    // With groups: the import runs on that model.
    auto* group = new CGroupe;
    group->SetName("ADRESSE");
    // The same document now has a group. The application returns it again for the same path, and
    // only its content makes the second run go further.
    other.AddObject(group);
    chooseModel();
    ImportingDialog importing;
    f.Run(importing, [](ContentDialog& d) { CUiTestDriver::Click(d, D::IDC_OTHER_GROUPS); });
    EXPECT_EQ(importing.imports, 1);
    // The import must receive the very document the application returned, not another one.
    EXPECT_EQ(importing.source, &other);
}
