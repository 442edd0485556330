// The rules dialog driven through its window: what it lists, creating,
// changing and deleting rules in place, sorting, the filter dialog, and its
// closing answer; one undo takes back what it did.

#include "dialogs/rules/RulesDialog.h"
#include "dialogs/rules/StateRuleDialogs.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogRegles;

// Built from a macro the build must define as a string. The picture tests append a file name
// straight to it, so the closing slash has to stay.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// The cast gives null for a control of another class and the result is dereferenced at once, so
// call this only while the dialog's window exists, that is, inside an action run by the driver.
CListBox& List(CDialog& d) { return *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_LIST)); }

CComboBox& Combo(CDialog& d, UINT id) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(static_cast<int>(id))); }

// Reads the rule behind each line rather than the line's text, so the tests check which objects
// are listed and in what order, however a line is drawn. It relies on the dialog storing a CRegle
// pointer as the item data of its lines.
std::vector<std::string> Shown(CDialog& d)
{
    std::vector<std::string> names;
    for (int i = 0; i < List(d).GetCount(); ++i)
        names.push_back(static_cast<CRegle*>(List(d).GetItemDataPtr(i))->GetName().ToUtf8());
    return names;
}

// Replaces the whole selection with the given zero-based lines, counted in the order shown. An
// empty list of lines leaves nothing selected.
void Select(CDialog& d, std::initializer_list<int> lines)
{
    // In a multiple-selection list box, index -1 applies to all lines, so this clears what an
    // earlier step selected.
    List(d).SetSel(-1, FALSE);
    for (int line : lines)
        List(d).SetSel(line, TRUE);
    // A selection set by code sends no LBN_SELCHANGE, so the notification is sent by hand. It goes
    // out once, after the last line, so the dialog reacts to the final selection and not to the
    // steps on the way.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_LIST, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(List(d).GetSafeHwnd()));
}

// Like Select, this sends the notification that SetCurSel leaves out. Without it the fields that
// depend on the combo box would not follow.
void ChooseCombo(CDialog& d, UINT id, int line)
{
    Combo(d, id).SetCurSel(line);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Combo(d, id).GetSafeHwnd()));
}

// The state is set before the click is reported, because a handler for BN_CLICKED reads the button
// as it then stands. CheckDlgButton alone would change the mark without telling the dialog.
void Check(CDialog& d, UINT id, UINT state = BST_CHECKED)
{
    d.CheckDlgButton(id, state);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// A conceptual model with the constraint CU1 before the rules R_CALC
// (Calcul, family TARIF) and R_AUTRE (Autre, family STOCK), in model order.
class RulesDialogTest : public ::testing::Test {
protected:
    // The constraint is added first on purpose: the model order is CU1, R_CALC, R_AUTRE while the
    // dialog lists R_CALC, R_AUTRE, CU1, so a list that merely copied the model order would fail.
    // The line numbers used with Select in the tests depend on this set-up.
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kConceptual);
        auto* constraint = new CContrainteUnicite;
        constraint->SetName("CU1");
        doc.AddObject(constraint);
        Rule("R_CALC", 0, "TARIF");
        Rule("R_AUTRE", 5, "STOCK");
    }
    // The name is set before the rule enters the document, and Find looks it up by that name
    // later.
    CRegleGestion* Rule(const char* name, short type, const char* family)
    {
        auto* rule = new CRegleGestion;
        rule->SetName(name);
        rule->SetRuleType(type);
        rule->SetFamily(family);
        doc.AddObject(rule);
        return rule;
    }
    // CLIENT with its property NOCLI.
    std::pair<CEntite*, CPropriete*> ClientWithNumber()
    {
        auto* client = new CEntite;
        client->SetName("CLIENT");
        doc.AddObject(client);
        auto* number = new CPropriete;
        number->SetName("CLIENT.NOCLI");
        doc.AddObject(number);
        // The link is made from both sides: the property learns its owner and the entity gets the
        // property in its list. The rules dialog needs this link to reach a rule from CLIENT
        // through NOCLI.
        number->SetOwnerCode(client);
        client->InsertProperty(-1, number);
        return {client, number};
    }
    // Returns the dialog's closing answer: IDCANCEL if nothing was changed, IDOK once something
    // was, even when the action leaves through the cancel button. DoModal blocks until the dialog
    // closes, so the action is registered first and has to end with a click that closes it.
    INT_PTR Run(const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(D::IDD, action);
        D dialog(nullptr, &doc);
        return dialog.DoModal();
    }
    // Gives null when no management rule has the name. Constraints have another type code, so CU1
    // has to be looked up separately.
    CRegleGestion* Find(const char* name)
    {
        return dynamic_cast<CRegleGestion*>(doc.FindObject(CRegleGestion::kTypeCode, name));
    }

    // Members are destroyed in reverse order, so the driver goes before the document. The driver
    // gathers message boxes over the whole test, which is why the tests compare the total count.
    CMessageDoc doc;
    CUiTestDriver driver;
};

} // namespace

TEST_F(RulesDialogTest, ListsRulesThenConstraintsAndFollowsTheSelection)
{
    EXPECT_EQ(IDCANCEL, Run([&](CDialog& d) {
                  EXPECT_EQ((std::vector<std::string>{"R_CALC", "R_AUTRE", "CU1"}), Shown(d));
                  EXPECT_EQ(CString("Règles"), d.GetWindowText());
                  EXPECT_EQ(5, Combo(d, D::IDC_IMPLEMENTATION).GetCount());
                  // Nothing selected: a rule can be created, not changed.
                  EXPECT_TRUE(Enabled(d, IDOK));
                  EXPECT_FALSE(Enabled(d, D::IDC_MODIFY));
                  EXPECT_FALSE(Enabled(d, D::IDC_COMPOSITION));
                  // The sort keys stay disabled until sorting itself is switched on; the sorting
                  // test covers the other side.
                  EXPECT_FALSE(Enabled(d, D::IDC_SORT_NAME));
                  // A constraint: no figure of its own, no rule type to choose.
                  Select(d, {2});
                  EXPECT_EQ(CString("CU1"), d.GetDlgItemText(D::IDC_NAME));
                  EXPECT_FALSE(Enabled(d, D::IDC_SHOWN));
                  EXPECT_FALSE(Enabled(d, D::IDC_RULE_TYPE));
                  // The combo box is disabled but still shows a line for the constraint, rather
                  // than being left blank.
                  EXPECT_EQ(3, Combo(d, D::IDC_RULE_TYPE).GetCurSel());
                  EXPECT_FALSE(Enabled(d, IDOK));
                  EXPECT_TRUE(Enabled(d, D::IDC_MODIFY));
                  // Two rules of different families.
                  Select(d, {0, 1});
                  // A name belongs to a single rule, so it cannot be edited for two at once.
                  EXPECT_FALSE(Enabled(d, D::IDC_NAME));
                  EXPECT_EQ(CString("Multiple sélection..."), d.GetDlgItemText(D::IDC_FAMILY));
                  // The rules have types 0 and 5, and with no common value the combo box shows
                  // none.
                  EXPECT_EQ(-1, Combo(d, D::IDC_RULE_TYPE).GetCurSel());
                  EXPECT_FALSE(Enabled(d, D::IDC_ANNOTATION));
                  CUiTestDriver::Click(d, IDCANCEL);
              }));
}

TEST_F(RulesDialogTest, CreatesRefusesATakenNameAndClosesOnAnEmptyOne)
{
    // The undo step is opened around the dialog, not inside it. That lets the single Undo at the
    // end take back all that was done while it was open.
    doc.BeginUndo(3659);
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  // The spaces around the name are dropped: the list and the later lookup both
                  // expect plain R_NEW.
                  d.SetDlgItemText(D::IDC_NAME, "  R_NEW ");
                  d.SetDlgItemText(D::IDC_LABEL, "Nouvelle");
                  d.SetDlgItemText(D::IDC_FAMILY, "TARIF");
                  // The enumerator is used directly as a line number, so the combo box must list
                  // the implementation kinds in the order of their values.
                  ChooseCombo(d, D::IDC_IMPLEMENTATION, CRegleGestion::kCheck);
                  // A CHECK constraint is a control.
                  EXPECT_EQ(4, Combo(d, D::IDC_RULE_TYPE).GetCurSel());
                  CUiTestDriver::Click(d, IDOK);
                  // After the first change the button no longer offers to cancel but to close,
                  // since the work is already in the document. The emptied name field shows the
                  // dialog is ready for another rule.
                  EXPECT_EQ(CString("Fermer"), d.GetDlgItemText(IDCANCEL));
                  EXPECT_EQ(CString(), d.GetDlgItemText(D::IDC_NAME));
                  // The new rule is appended after CU1 and not placed among the rules, although a
                  // freshly opened dialog lists rules first.
                  EXPECT_EQ((std::vector<std::string>{"R_CALC", "R_AUTRE", "CU1", "R_NEW"}), Shown(d));
                  // The name is taken: warned, nothing created.
                  d.SetDlgItemText(D::IDC_NAME, "R_CALC");
                  CUiTestDriver::Click(d, IDOK);
                  // A failed ASSERT here leaves only this action, not the test body.
                  ASSERT_EQ(1u, driver.MessageBoxes().size());
                  EXPECT_EQ(AfxLoadString(6256), driver.MessageBoxes()[0].text);
                  EXPECT_EQ(4, List(d).GetCount());
                  // An empty name closes the dialog.
                  d.SetDlgItemText(D::IDC_NAME, "");
                  // The answer is still IDOK because R_NEW was created before, although this last
                  // click creates nothing.
                  CUiTestDriver::Click(d, IDOK);
              }));
    doc.EndUndo(3659);
    CRegleGestion* created = Find("R_NEW");
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(CString("Nouvelle"), created->GetLibelle());
    EXPECT_EQ(CString("TARIF"), created->GetFamily());
    EXPECT_EQ(4, created->GetRuleType());
    EXPECT_EQ(CRegleGestion::kCheck, created->GetImplementationKind());
    // One undo takes the dialog's work back.
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(nullptr, Find("R_NEW"));
}

TEST_F(RulesDialogTest, ModifiesOneOrSeveralRulesAndDeletes)
{
    doc.BeginUndo(3659);
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  // Another rule's name is refused.
                  Select(d, {0});
                  d.SetDlgItemText(D::IDC_NAME, "R_AUTRE");
                  CUiTestDriver::Click(d, D::IDC_MODIFY);
                  ASSERT_EQ(1u, driver.MessageBoxes().size());
                  EXPECT_EQ(AfxLoadString(6256), driver.MessageBoxes()[0].text);
                  EXPECT_EQ(CString("Annuler"), d.GetDlgItemText(IDCANCEL));
                  d.SetDlgItemText(D::IDC_NAME, "R_TARIF");
                  CUiTestDriver::Click(d, D::IDC_MODIFY);
                  EXPECT_EQ(CString("Fermer"), d.GetDlgItemText(IDCANCEL));
                  // Both rules: the type changes, each keeps its family.
                  Select(d, {0, 1});
                  // Only the type is chosen. The family field shows the multiple-selection text
                  // for TARIF and STOCK, and that text must not be written into the rules as a
                  // family.
                  ChooseCombo(d, D::IDC_RULE_TYPE, 2);
                  CUiTestDriver::Click(d, D::IDC_MODIFY);
                  // The constraint goes after the question.
                  Select(d, {2});
                  CUiTestDriver::Click(d, D::IDC_DELETE);
                  EXPECT_EQ((std::vector<std::string>{"R_TARIF", "R_AUTRE"}), Shown(d));
                  // Leaves through the cancel button, yet Run answers IDOK because changes were
                  // made.
                  CUiTestDriver::Click(d, IDCANCEL);
              }));
    doc.EndUndo(3659);
    ASSERT_NE(nullptr, Find("R_TARIF"));
    EXPECT_EQ(nullptr, Find("R_CALC"));
    EXPECT_EQ(CString("TARIF"), Find("R_TARIF")->GetFamily());
    EXPECT_EQ(CString("STOCK"), Find("R_AUTRE")->GetFamily());
    EXPECT_EQ(2, Find("R_TARIF")->GetRuleType());
    EXPECT_EQ(2, Find("R_AUTRE")->GetRuleType());
    EXPECT_EQ(nullptr, doc.FindObject(CContrainteUnicite::kTypeCode, "CU1"));
    // One step takes back the rename, the change of type and the deletion: R_CALC is found under
    // its old name with type 0 instead of 2, and CU1 exists again.
    EXPECT_TRUE(doc.Undo());
    ASSERT_NE(nullptr, Find("R_CALC"));
    EXPECT_EQ(0, Find("R_CALC")->GetRuleType());
    EXPECT_NE(nullptr, doc.FindObject(CContrainteUnicite::kTypeCode, "CU1"));
}

TEST_F(RulesDialogTest, SortsByTheTypeTextAndBackToModelOrder)
{
    Run([&](CDialog& d) {
        // Switching sorting on starts with the name as key, which gives CU1, R_AUTRE, R_CALC
        // without touching the sort keys.
        Check(d, D::IDC_SORT);
        EXPECT_TRUE(Enabled(d, D::IDC_SORT_TYPE));
        EXPECT_EQ((std::vector<std::string>{"CU1", "R_AUTRE", "R_CALC"}), Shown(d));
        // The name key is taken off first so that the order rests on the type alone. R_AUTRE has
        // type 5 and R_CALC type 0, so sorting by number would put R_CALC first.
        Check(d, D::IDC_SORT_NAME, BST_UNCHECKED);
        Check(d, D::IDC_SORT_TYPE);
        // "Autre" before "Calcul" before "Contrainte", whatever their numbers.
        EXPECT_EQ((std::vector<std::string>{"R_AUTRE", "R_CALC", "CU1"}), Shown(d));
        Check(d, D::IDC_SORT, BST_UNCHECKED);
        EXPECT_FALSE(Enabled(d, D::IDC_SORT_TYPE));
        EXPECT_EQ((std::vector<std::string>{"R_CALC", "R_AUTRE", "CU1"}), Shown(d));
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

TEST_F(RulesDialogTest, TheSelectionDialogFiltersTheList)
{
    // One way of filtering: the option to tick, what to choose once it is ticked, and the list and
    // window title expected afterwards.
    struct Case {
        const char* title;
        UINT filter;
        std::function<void(CDialog&)> choose;
        std::vector<std::string> shown;
        const char* caption;
    };
    using S = CDialogSelectionRegles;
    // The last case chooses nothing. The model has no object to pick there, so the filter matches
    // no rule and the title stays the plain "Règles".
    const Case cases[] = {
        {"family", S::IDC_OF_FAMILY,
         [](CDialog& s) { Combo(s, S::IDC_FAMILIES).SelectString(-1, "STOCK"); },
         {"R_AUTRE"}, "Règles de la famille STOCK"},
        {"type", S::IDC_OF_TYPE, [](CDialog& s) { Combo(s, S::IDC_TYPES).SetCurSel(0); }, {"R_CALC"},
         "Règles de type Calcul"},
        {"using a missing object", S::IDC_USING, [](CDialog&) {}, {}, "Règles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A driver of its own for each case, so that no action registered for one case can answer
        // a dialog of the next.
        CUiTestDriver local;
        local.OnDialog(D::IDD, [&](CDialog& d) {
            // Registered from within the outer action but before the click that opens the filter
            // dialog. That click returns only after the inner dialog has closed, so the checks
            // after it see the filtered list.
            local.OnDialog(S::IDD, [&](CDialog& s) {
                // Families listed once each, object types of a conceptual model.
                EXPECT_EQ(2, Combo(s, S::IDC_FAMILIES).GetCount());
                EXPECT_EQ(5, Combo(s, S::IDC_OBJECT_TYPES).GetCount());
                EXPECT_TRUE(s.IsDlgButtonChecked(S::IDC_ALL));
                EXPECT_FALSE(s.GetDlgItem(S::IDC_FAMILIES)->IsWindowEnabled());
                // The option is ticked before the value is chosen, because the combo box of
                // families is disabled while "all" is selected.
                Check(s, c.filter);
                c.choose(s);
                CUiTestDriver::Click(s, IDOK);
            });
            CUiTestDriver::Click(d, D::IDC_SELECTIONS);
            EXPECT_EQ(c.shown, Shown(d));
            EXPECT_EQ(CString(c.caption), d.GetWindowText());
            // Under a family filter the field is fixed to that family, so it cannot be edited away
            // from what the list shows.
            if (c.filter == S::IDC_OF_FAMILY) {
                EXPECT_FALSE(Enabled(d, D::IDC_FAMILY));
                EXPECT_EQ(CString("STOCK"), d.GetDlgItemText(D::IDC_FAMILY));
            }
            CUiTestDriver::Click(d, IDCANCEL);
        });
        D dialog(nullptr, &doc);
        // Filtering changes only the view, so the answer remains IDCANCEL.
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }
}

TEST_F(RulesDialogTest, LooksAsReviewed)
{
    Run([&](CDialog& d) {
        // The picture is taken with R_CALC selected, so it covers filled fields and not just the
        // blank state.
        Select(d, {0});
        std::string why;
        // On a mismatch the explanation lands in why and is printed with the failure.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-5002.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

TEST_F(RulesDialogTest, SelectionDialogLooksAsReviewed)
{
    using S = CDialogSelectionRegles;
    driver.OnDialog(S::IDD, [&](CDialog& s) {
        Check(s, S::IDC_USING);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(s, kPictures + "dialog-5000.png", 96, 60, &why)) << why;
        // "Utilisant" lists the entities of the model, none here.
        EXPECT_EQ(0, Combo(s, S::IDC_OBJECT_TYPES).GetCurSel());
        EXPECT_EQ(0, Combo(s, S::IDC_OCCURRENCES).GetCount());
        CUiTestDriver::Click(s, IDCANCEL);
    });
    // The filter dialog is opened here on its own, without the rules dialog behind it.
    CDialogSelectionRegles selection(&doc, CMessageDoc::kConceptual, nullptr);
    EXPECT_EQ(IDCANCEL, selection.DoModal());
}

TEST_F(RulesDialogTest, UsingAnEntityAttachesNewRulesAndDetachesThem)
{
    auto [client, number] = ClientWithNumber();
    // R_CALC reaches CLIENT only through its property.
    number->AddRuleLeg(Find("R_CALC"), number, 1, 1);

    doc.BeginUndo(3659);
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(CString("Règles utilisant l'entité CLIENT"), d.GetWindowText());
        EXPECT_EQ(std::vector<std::string>{"R_CALC"}, Shown(d));
        // Created while the list is filtered on CLIENT, the rule is attached to it at once;
        // otherwise it would not appear in the filtered list.
        d.SetDlgItemText(D::IDC_NAME, "R_CLIENT");
        CUiTestDriver::Click(d, IDOK);
        EXPECT_EQ((std::vector<std::string>{"R_CALC", "R_CLIENT"}), Shown(d));
        // Through a property: nothing to detach.
        Select(d, {0});
        EXPECT_FALSE(Enabled(d, D::IDC_DETACH));
        Select(d, {0, 1});
        // One detachable rule in the selection is enough to enable the button. The click then
        // detaches R_CLIENT and leaves R_CALC, which stays listed through the property.
        EXPECT_TRUE(Enabled(d, D::IDC_DETACH));
        CUiTestDriver::Click(d, D::IDC_DETACH);
        EXPECT_EQ(std::vector<std::string>{"R_CALC"}, Shown(d));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, &doc);
    // The filter has to be set before DoModal, since the title and list are already checked at the
    // start of the action.
    dialog.m_nFilter = CRuleListBox::kUsing;
    dialog.m_pFilterObject = client;
    EXPECT_EQ(IDOK, dialog.DoModal());
    doc.EndUndo(3659);
    ASSERT_NE(nullptr, Find("R_CLIENT"));
    // Detaching removes the link and not the rule: R_CLIENT still exists until the undo takes back
    // its creation.
    EXPECT_FALSE(client->IsAlreadyLinked(Find("R_CLIENT")));
    EXPECT_TRUE(Find("R_CALC")->IsComposedOf(client, 4));
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(nullptr, Find("R_CLIENT"));
}

namespace {

// The rule legs from `from` to `to`, as the model holds them.
std::vector<CPatteRegle*> LegsBetween(CMessageDoc& doc, CMessageObject* from, CMessageObject* to)
{
    CObList all;
    doc.CollectObjectsOfType(CPatteRegle::kTypeCode, &all);
    std::vector<CPatteRegle*> legs;
    for (POSITION pos = all.GetHeadPosition(); pos;)
        if (auto* leg = dynamic_cast<CPatteRegle*>(all.GetNext(pos));
            leg && leg->GetFirstEnd() == from && leg->GetSecondEnd() == to)
            legs.push_back(leg);
    return legs;
}

} // namespace

// A rule created under "Utilisant" is attached to the object by a leg whose
// flags depend on the object; "&Détacher" deletes that leg, whichever of the
// rule's lists holds it.
TEST_F(RulesDialogTest, AttachingSetsTheLegFlagsOfTheObjectAndDetachingDeletesTheLeg)
{
    auto [client, number] = ClientWithNumber();
    auto* total = new CInformation;
    total->SetName("TOTAL");
    doc.AddObject(total);
    // The expected flags by kind of object. The entity is attached as a whole, the property and
    // the information as data items, and the rule as neither; the second flag is 1 for the
    // information and the rule, 0 for the others.
    const struct {
        const char* title;
        CMessageObject* object;
        BOOL wholeObject, item;
        int arrow;
    } cases[] = {
        {"entity", client, TRUE, FALSE, 0},
        {"property", number, FALSE, TRUE, 0},
        {"information", total, FALSE, TRUE, 1},
        {"management rule", Find("R_AUTRE"), FALSE, FALSE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CUiTestDriver local;
        // Each case has its own undo step. The undo at its end removes R_NEW, without which the
        // next case would be refused the same name.
        doc.BeginUndo(3659);
        local.OnDialog(D::IDD, [&](CDialog& d) {
            d.SetDlgItemText(D::IDC_NAME, "R_NEW");
            CUiTestDriver::Click(d, IDOK);
            CRegleGestion* rule = Find("R_NEW");
            ASSERT_NE(nullptr, rule);
            const std::vector<CPatteRegle*> legs = LegsBetween(doc, rule, c.object);
            ASSERT_EQ(1u, legs.size());
            EXPECT_EQ(c.wholeObject, legs[0]->IsOwnerLeg());
            EXPECT_EQ(c.item, legs[0]->IsDataItemTarget());
            EXPECT_EQ(c.arrow, legs[0]->GetSecondFlag());
            if (c.item)
                EXPECT_TRUE(legs[0]->IsRead() && legs[0]->IsUpdated());
            // An attached whole object is not part of what the rule is composed of.
            EXPECT_EQ(!c.wholeObject, rule->IsComposedOf(c.object, 0));
            const std::vector<std::string> shown = Shown(d);
            // The line is searched for because other rules may be listed beside R_NEW, depending
            // on the object. If it is missing, find gives the end and line equals the size, which
            // the next check catches.
            const auto line = std::find(shown.begin(), shown.end(), "R_NEW") - shown.begin();
            ASSERT_LT(line, static_cast<long>(shown.size()));
            Select(d, {static_cast<int>(line)});
            CUiTestDriver::Click(d, D::IDC_DETACH);
            // The rule pointer is still usable here, as detaching deletes the leg alone.
            EXPECT_TRUE(LegsBetween(doc, rule, c.object).empty());
            CUiTestDriver::Click(d, IDCANCEL);
        });
        D dialog(nullptr, &doc);
        dialog.m_nFilter = CRuleListBox::kUsing;
        dialog.m_pFilterObject = c.object;
        EXPECT_EQ(IDOK, dialog.DoModal());
        doc.EndUndo(3659);
        ASSERT_TRUE(doc.Undo());
    }

    // A leg drawn from the entity to the rule, as the diagram makes one.
    auto* drawn = new CPatteRegle;
    // This leg runs the other way from those above, with the entity as first end and the rule as
    // second. Detaching must find it too.
    drawn->SetOwnerLeg(TRUE);
    CMessageObject* link = drawn;
    BOOL reuse = FALSE;
    ConnectLink(link, client, Find("R_AUTRE"), reuse);
    ASSERT_EQ(1u, LegsBetween(doc, client, Find("R_AUTRE")).size());
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        ASSERT_EQ(std::vector<std::string>{"R_AUTRE"}, Shown(d));
        Select(d, {0});
        CUiTestDriver::Click(d, D::IDC_DETACH);
        EXPECT_TRUE(Shown(d).empty());
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, &doc);
    dialog.m_nFilter = CRuleListBox::kUsing;
    dialog.m_pFilterObject = client;
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(LegsBetween(doc, client, Find("R_AUTRE")).empty());
    EXPECT_FALSE(client->IsAlreadyLinked(Find("R_AUTRE")));
}

// In a processing model "Desc..." edits the conceptual description; a text
// shown through the other radio button is stored as the logical one.
TEST(RulesDialogProcessing, TheDescriptionButtonEditsTheConceptualText)
{
    using R = CDialogDescriptionRegle;
    // The text typed is "Nouveau" in both cases. Only the description whose radio button is chosen
    // may take it, and the other must keep its starting text.
    const struct {
        const char* title;
        UINT radio;
        const char* conceptual;
        const char* logical;
    } cases[] = {
        {"conceptual as opened", R::IDC_CONCEPTUAL, "Nouveau", "NOM NOT NULL"},
        {"logical chosen", R::IDC_LOGICAL, "Tout client a un nom", "Nouveau"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CMessageDoc doc;
        doc.SetModelKind(CMessageDoc::kProcessing);
        auto* rule = new CRegleGestion;
        rule->SetName("R1");
        doc.AddObject(rule);
        rule->SetConceptualText("Tout client a un nom", FALSE, nullptr, FALSE);
        rule->SetLogicalText("NOM NOT NULL", FALSE, nullptr, FALSE);
        CUiTestDriver driver;
        // Both actions are registered before DoModal. The one for the description dialog runs
        // during the click on the composition button, so the button text checked after that click
        // already reflects the stored description.
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            EXPECT_EQ(CString("Desc...."), d.GetDlgItemText(D::IDC_COMPOSITION));
            Select(d, {0});
            CUiTestDriver::Click(d, D::IDC_COMPOSITION);
            EXPECT_EQ(CString("Fermer"), d.GetDlgItemText(IDCANCEL));
            CUiTestDriver::Click(d, IDCANCEL);
        });
        driver.OnDialog(R::IDD, [&](CDialog& r) {
            EXPECT_EQ(BST_CHECKED, r.IsDlgButtonChecked(R::IDC_CONCEPTUAL));
            EXPECT_EQ(CString("Tout client a un nom"), r.GetDlgItemText(R::IDC_TEXT));
            if (c.radio != R::IDC_CONCEPTUAL) {
                // Ticks the chosen button and clears the other of the group, but reports no click,
                // so the click is sent separately. The text is filled in only afterwards, so that
                // it replaces the logical description and not the conceptual one.
                r.CheckRadioButton(R::IDC_CONCEPTUAL, R::IDC_LOGICAL, static_cast<int>(c.radio));
                r.SendMessage(WM_COMMAND, MAKEWPARAM(c.radio, BN_CLICKED), 0);
            }
            r.SetDlgItemText(R::IDC_TEXT, "Nouveau");
            CUiTestDriver::Click(r, IDOK);
        });
        D dialog(nullptr, &doc);
        EXPECT_EQ(IDOK, dialog.DoModal());
        CString conceptual;
        rule->GetConceptualText(conceptual, FALSE, nullptr);
        CString logical;
        rule->GetLogicalText(logical, FALSE, nullptr);
        EXPECT_EQ(CString(c.conceptual), conceptual);
        EXPECT_EQ(CString(c.logical), logical);
    }
}

// Families that differ only in letter case are different families.
TEST_F(RulesDialogTest, FamiliesDifferingInCaseAreListedAndChosenApart)
{
    using S = CDialogSelectionRegles;
    // Adds a third family spelled like TARIF except for case, and gives it to one rule only so
    // that the filtered list shows which of the two was taken.
    Rule("R_TARIF", 1, "Tarif");
    // Sorted so that the order of the combo box does not matter. The comparison goes by character
    // code, which puts "TARIF" before "Tarif", as in the expected list.
    auto familyLines = [](CComboBox& box) {
        std::vector<std::string> lines;
        CString line;
        for (int i = 0; i < box.GetCount(); ++i) {
            box.GetLBText(i, line);
            lines.push_back(line.ToUtf8());
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> all{"STOCK", "TARIF", "Tarif"};
    // "Tarif" chosen in the filter, then the filter opened again on it.
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_EQ(all, familyLines(Combo(d, D::IDC_FAMILY)));
        // The two clicks are answered by the two filter actions registered below, in that order.
        // The second confirms the dialog unchanged, so the list must stay the same.
        CUiTestDriver::Click(d, D::IDC_SELECTIONS);
        EXPECT_EQ(std::vector<std::string>{"R_TARIF"}, Shown(d));
        CUiTestDriver::Click(d, D::IDC_SELECTIONS);
        EXPECT_EQ(std::vector<std::string>{"R_TARIF"}, Shown(d));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(S::IDD, [&](CDialog& s) {
        CComboBox& families = Combo(s, S::IDC_FAMILIES);
        EXPECT_EQ(all, familyLines(families));
        Check(s, S::IDC_OF_FAMILY);
        // Clearing the choice first makes sure the line confirmed below comes from the loop. The
        // loop compares exactly, since SelectString ignores case and could stop at "TARIF".
        families.SetCurSel(-1);
        CString line;
        for (int i = 0; i < families.GetCount(); ++i) {
            families.GetLBText(i, line);
            if (line == "Tarif")
                families.SetCurSel(i);
        }
        CUiTestDriver::Click(s, IDOK);
    });
    driver.OnDialog(S::IDD, [&](CDialog& s) {
        CComboBox& families = Combo(s, S::IDC_FAMILIES);
        CString chosen;
        // Without a selection the index would be -1, which is no line to read the text from.
        ASSERT_GE(families.GetCurSel(), 0);
        families.GetLBText(families.GetCurSel(), chosen);
        EXPECT_EQ(CString("Tarif"), chosen);
        CUiTestDriver::Click(s, IDOK);
    });
    D dialog(nullptr, &doc);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

// In selection mode the dialog tells how to choose once it is on screen.
TEST_F(RulesDialogTest, SelectionModeShowsItsNoticeOnceOpen)
{
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        EXPECT_TRUE(driver.MessageBoxes().empty()) << "not while the dialog is built";
        EXPECT_FALSE(d.GetDlgItem(D::IDC_IMPORT)->IsWindowVisible());
        // The notice arrives through the message loop after the dialog has opened, so messages are
        // pumped until it shows up. The limit keeps a missing notice from blocking the test, and
        // the next check then reports it.
        CUiTestDriver::PumpUntil([&] { return !driver.MessageBoxes().empty(); }, 2000);
        ASSERT_EQ(1u, driver.MessageBoxes().size());
        EXPECT_EQ(GetDLLText(10800), driver.MessageBoxes()[0].text);
        EXPECT_EQ(GetDLLText(10803), driver.MessageBoxes()[0].caption);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    D dialog(nullptr, &doc);
    dialog.m_bSelectionMode = TRUE;
    // In selection mode the answer is IDOK although nothing was changed and the cancel button was
    // used, unlike the ordinary mode.
    EXPECT_EQ(IDOK, dialog.DoModal());
}
