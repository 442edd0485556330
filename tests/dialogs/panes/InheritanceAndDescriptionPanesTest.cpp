// The inheritance tabs ("Critères", "Transfo. MLR") and the description tab
// of constraints and management rules: what they show when reused for
// another object, what a commit writes, and that an unchanged commit leaves
// no undo step.

#include "diagram/viewers/ViewerRegleGestion.h"
#include "dialogs/panes/InheritancePanes.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/PaneDescriptionRegle.h"
#include "dialogs/rules/RulesDialog.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Criterion = CPaneCritereSpecialisation;
using Transfo = CPaneTransfoHeritage;
using Description = CPaneDescriptionRegle;

// Builds a small conceptual model, two entities joined by one inheritance plus three management
// rules, and drives one property pane at a time over it. Make replaces the pane, creates its
// window under owner and loads the object; the tests then act on the controls, call Commit and
// compare the model, the controls and the undo history. The small helpers read whatever pane Make
// stored last, so Make has to run before them. Refresh and SetObject load that same pane again.
// The last test compares the panes with stored pictures.
class InheritancePanesTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up and Google Test then skips the test body, so the tests
    // can rely on owner being a real window.
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 700, 300), nullptr, 0));
        owner.ShowWindow(SW_SHOW);
        // The description test depends on this kind: its pane opens on the conceptual text here
        // and on the logical one once the test has switched the kind.
        doc.SetModelKind(CMessageDoc::kConceptual);
        person = AddEntity("PERSONNE");
        client = AddEntity("CLIENT");
        status = AddProperty(person, "STATUT");
        AddProperty(person, "AGE");
        // Insertion order differs from name order: rules[0] is R_ZETA, rules[1] R_ALPHA and
        // rules[2] R_BETA, while a list sorted by name shows R_ALPHA, R_BETA, R_ZETA.
        for (const char* name : {"R_ZETA", "R_ALPHA", "R_BETA"})
            rules.push_back(AddRule(name));
        inheritance = AddInheritance(person, client);
    }
    CConceptualData* AddEntity(const char* name)
    {
        auto* entity = new CConceptualData;
        entity->SetTypeCode(1);
        entity->SetName(name);
        doc.AddObject(entity);
        return entity;
    }
    CPropriete* AddProperty(CConceptualData* entity, const char* name)
    {
        auto* property = new CPropriete;
        // The stored name is qualified, for instance PERSONNE.STATUT, while the criterion pane and
        // the leg's label are expected to show STATUT alone.
        property->SetName(entity->GetName() + "." + name);
        doc.AddObject(property);
        // The relation is kept on both sides: the property knows its entity and the entity lists
        // the property.
        property->SetOwnerCode(entity);
        entity->InsertProperty(-1, property);
        return property;
    }
    CRegleGestion* AddRule(const char* name)
    {
        auto* rule = new CRegleGestion;
        rule->SetName(name);
        doc.AddObject(rule);
        return rule;
    }
    // Joins the two entities by two legs, the generic one first. Each call overwrites genericLeg,
    // so a label check made after a second call would look at the leg of the newer inheritance.
    CHeritage* AddInheritance(CConceptualData* generic, CConceptualData* specific)
    {
        auto* made = new CHeritageSurEntite;
        doc.AddObject(made);
        for (auto [end, isGeneric] : {std::pair{generic, TRUE}, std::pair{specific, FALSE}}) {
            CMessageObject* leg = new CPatteHeritage;
            BOOL reuse = FALSE;
            ConnectLink(leg, made, end, reuse);
            if (isGeneric) {
                // A second flag of 1 marks the leg that leads to the generic entity; the specific
                // leg keeps its initial value.
                static_cast<CMessageLink*>(leg)->SetSecondFlag(1);
                genericLeg = static_cast<CMessageLink*>(leg);
            }
        }
        return made;
    }
    // Asks the factory for the pane of template P::IDD and checks that it is a P; if not, no
    // window is created and the result is null. The earlier pane is destroyed, so pointers
    // returned by previous calls must not be used any more. EXPECT stands here because the fatal
    // ASSERT macros cannot be used in a function that returns a value.
    template <class P>
    P* Make(CMessageObject* object, CViewerMessageObject* figure = nullptr)
    {
        pane.reset(MakePropertyPane(P::IDD, object));
        auto* made = dynamic_cast<P*>(pane.get());
        EXPECT_NE(made, nullptr);
        if (made) {
            EXPECT_TRUE(made->CreatePane(&owner));
            made->ShowWindow(SW_SHOW);
            // Loading comes after CreatePane, because the controls it fills must exist by then.
            made->SetObject(object, figure);
        }
        return made;
    }
    CComboBox& List(UINT id) const { return *dynamic_cast<CComboBox*>(pane->GetDlgItem(static_cast<int>(id))); }
    // An empty result means that no line is selected, GetCurSel being negative then; the tests use
    // this to see that a list was deselected.
    CString Selected(UINT id) const
    {
        CString text;
        if (List(id).GetCurSel() >= 0)
            List(id).GetLBText(List(id).GetCurSel(), text);
        return text;
    }
    BOOL Enabled(UINT id) const { return pane->GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
    BOOL Checked(UINT id) const { return pane->IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
    // CheckRadioButton only moves the mark within the group; the click that follows makes the pane
    // react, for example by enabling the matching list.
    void Choose(UINT id)
    {
        pane->CheckRadioButton(Criterion::IDC_NONE, Criterion::IDC_ON_RULE, static_cast<int>(id));
        CUiTestDriver::Click(*pane, id);
    }
    // SelectString takes an item that begins with the text, searching from the top because of -1.
    // Like its Win32 counterpart it sends no selection notice, so the commit has to read the list
    // itself.
    void Pick(UINT list, const char* text)
    {
        List(list).SelectString(-1, text);
    }
    int UndoSteps() const { return doc.GetUndoHistory().GetSize(); }

    CWnd owner;
    CMessageDoc doc;
    CConceptualData* person = nullptr;
    CConceptualData* client = nullptr;
    CPropriete* status = nullptr;
    std::vector<CRegleGestion*> rules;
    CHeritage* inheritance = nullptr;
    CMessageLink* genericLeg = nullptr;
    // Declared last and therefore destroyed first, while the document and the owner window still
    // exist.
    std::unique_ptr<PropertyPane> pane;
};

TEST_F(InheritancePanesTest, CriterionOnPropertyOrRuleAndBackToNone)
{
    Criterion* criterion = Make<Criterion>(inheritance);
    ASSERT_NE(criterion, nullptr);
    EXPECT_TRUE(Checked(Criterion::IDC_NONE));
    EXPECT_FALSE(Enabled(Criterion::IDC_PROPERTIES));
    EXPECT_FALSE(Enabled(Criterion::IDC_RULE_LIST));
    EXPECT_FALSE(pane->GetDlgItem(Criterion::IDC_CRITERION_TEXT)->IsWindowVisible());
    // PERSONNE holds STATUT and AGE and CLIENT holds nothing, which gives 2.
    EXPECT_EQ(List(Criterion::IDC_PROPERTIES).GetCount(), 2);
    // The rules sorted by name.
    CString first;
    List(Criterion::IDC_RULE_LIST).GetLBText(0, first);
    EXPECT_EQ(first, "R_ALPHA");

    // "Sur règle" and the last rule: its name goes on the generic leg.
    Choose(Criterion::IDC_ON_RULE);
    EXPECT_TRUE(Enabled(Criterion::IDC_RULE_LIST));
    EXPECT_FALSE(Enabled(Criterion::IDC_PROPERTIES));
    Pick(Criterion::IDC_RULE_LIST, "R_ZETA");
    EXPECT_EQ(criterion->Commit(1), 1);
    EXPECT_EQ(inheritance->GetCriterion(), rules[0]);
    EXPECT_EQ(genericLeg->GetLabel(), "R_ZETA");

    // Reloaded, the criterion is selected though other rules sort before it.
    criterion->Refresh();
    EXPECT_TRUE(Checked(Criterion::IDC_ON_RULE));
    EXPECT_EQ(Selected(Criterion::IDC_RULE_LIST), "R_ZETA");
    // Taken after the first real commit, so the next one, with nothing edited in between, must
    // leave the count as it is.
    const int steps = UndoSteps();
    criterion->Commit(1);
    EXPECT_EQ(UndoSteps(), steps);

    // A property: its short name on the leg.
    Choose(Criterion::IDC_ON_PROPERTY);
    // Switching to a property also drops the selected rule, so the two lists never offer a
    // criterion together at this point.
    EXPECT_EQ(Selected(Criterion::IDC_RULE_LIST), "");
    Pick(Criterion::IDC_PROPERTIES, "STATUT");
    criterion->Commit(1);
    EXPECT_EQ(inheritance->GetCriterion(), status);
    EXPECT_EQ(genericLeg->GetLabel(), "STATUT");

    // "Aucun" clears both.
    Choose(Criterion::IDC_NONE);
    criterion->Commit(1);
    EXPECT_EQ(inheritance->GetCriterion(), nullptr);
    EXPECT_EQ(genericLeg->GetLabel(), "");

    // Reused for an inheritance without criterion after one with: "Aucun".
    inheritance->ChooseCriterion(status);
    // The criterion was set on the object directly, behind the pane's back, so the pane has to
    // reload it.
    criterion->Refresh();
    EXPECT_TRUE(Checked(Criterion::IDC_ON_PROPERTY));
    EXPECT_EQ(Selected(Criterion::IDC_PROPERTIES), "STATUT");
    // Neither new entity has a property, so the count of 0 below also proves that the lines of the
    // previous inheritance were removed.
    CHeritage* other = AddInheritance(AddEntity("VEHICULE"), AddEntity("VOITURE"));
    criterion->SetObject(other, nullptr);
    EXPECT_TRUE(Checked(Criterion::IDC_NONE));
    EXPECT_FALSE(Checked(Criterion::IDC_ON_PROPERTY));
    EXPECT_EQ(List(Criterion::IDC_PROPERTIES).GetCount(), 0);
}

TEST_F(InheritancePanesTest, TheRuleCriterionIsShownAgainAfterTheRulesDialog)
{
    inheritance->ChooseCriterion(rules[0]); // R_ZETA
    Make<Criterion>(inheritance);
    ASSERT_EQ(Selected(Criterion::IDC_RULE_LIST), "R_ZETA");
    CUiTestDriver driver;
    // The handler is registered before the click below, since that click opens the dialog and the
    // handler is what closes it.
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        AddRule("R_AAA"); // sorts first: the criterion's line moves down
        // The name is emptied before OK; the count of 4 below, three rules from the set-up plus
        // R_AAA, shows that closing the dialog added no other rule.
        d.SetDlgItemText(CDialogRegles::IDC_NAME, "");
        CUiTestDriver::Click(d, IDOK);
    });
    CUiTestDriver::Click(*pane, Criterion::IDC_EDIT_RULES);
    EXPECT_EQ(List(Criterion::IDC_RULE_LIST).GetCount(), 4);
    EXPECT_EQ(Selected(Criterion::IDC_RULE_LIST), "R_ZETA");
    EXPECT_TRUE(Enabled(Criterion::IDC_RULE_LIST));
}

TEST_F(InheritancePanesTest, TransformationOptionsFollowTheKind)
{
    // One row holds the stored state and the controls expected for it. Row two, for example, has
    // type 17, kind 1 and option 1: the third option and the SQL view box must be disabled, and
    // only the second option checked.
    struct Case {
        WORD type;
        short kind;
        long option;
        BOOL sqlView;
        std::vector<BOOL> enabled; // 8352 to 8355
        BOOL sqlEnabled;
    } cases[] = {
        {17, 3, 0, TRUE, {TRUE, TRUE, TRUE, TRUE}, TRUE},
        {17, 1, 1, FALSE, {TRUE, TRUE, FALSE, TRUE}, FALSE},
        {18, 2, 3, TRUE, {FALSE, TRUE, TRUE, TRUE}, TRUE},
    };
    for (const Case& c : cases) {
        // All four values are overwritten in each round, so nothing leaks from one row into the
        // next although the inheritance is shared.
        inheritance->SetTypeCode(c.type);
        inheritance->SetKind(c.kind);
        inheritance->SetGenerationMode(c.option);
        inheritance->SetSqlViewFlag(c.sqlView);
        Make<Transfo>(inheritance);
        for (UINT i = 0; i < 4; ++i) {
            EXPECT_EQ(Enabled(Transfo::IDC_OPTION + i) != FALSE, c.enabled[i] != FALSE) << c.type << " option " << i;
            // Checks the whole group, not just the expected button: with option 3 the buttons 0 to
            // 2 must be clear.
            EXPECT_EQ(Checked(Transfo::IDC_OPTION + i), static_cast<long>(i) == c.option) << i;
        }
        EXPECT_EQ(Enabled(Transfo::IDC_SQL_VIEW) != FALSE, c.sqlEnabled != FALSE);
        EXPECT_EQ(Checked(Transfo::IDC_SQL_VIEW), c.sqlView && c.sqlEnabled);
    }

    // Option 2 clears "Générer vue SQL" and the commit stores 0 for it.
    inheritance->SetTypeCode(17);
    Transfo* transfo = Make<Transfo>(inheritance);
    ASSERT_NE(transfo, nullptr);
    pane->CheckRadioButton(Transfo::IDC_OPTION, Transfo::IDC_LAST_OPTION, Transfo::IDC_OPTION + 2);
    CUiTestDriver::Click(*pane, Transfo::IDC_OPTION + 2);
    EXPECT_FALSE(Checked(Transfo::IDC_SQL_VIEW));
    EXPECT_FALSE(Enabled(Transfo::IDC_SQL_VIEW));
    EXPECT_EQ(transfo->Commit(1), 1);
    EXPECT_EQ(inheritance->GetGenerationMode(), 2);
    EXPECT_FALSE(inheritance->GetSqlViewFlag());
    const int steps = UndoSteps();
    transfo->Commit(1);
    EXPECT_EQ(UndoSteps(), steps);
    // A single undo restores both the option and the SQL view flag, so the commit wrote them as
    // one step.
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(inheritance->GetGenerationMode(), 3);
    EXPECT_TRUE(inheritance->GetSqlViewFlag());

    // On relationships a stored option 0 shows no button and is stored as 1.
    inheritance->SetTypeCode(18);
    inheritance->SetGenerationMode(0);
    // This destroys the pane behind transfo, which is why the commit below goes through pane.
    Make<Transfo>(inheritance);
    for (UINT i = 0; i < 4; ++i)
        EXPECT_FALSE(Checked(Transfo::IDC_OPTION + i));
    // No button was clicked, yet this commit does write: the stored 0 becomes 1.
    pane->Commit(1);
    EXPECT_EQ(inheritance->GetGenerationMode(), 1);
}

TEST_F(InheritancePanesTest, DescriptionOfConstraintsAndRules)
{
    auto* constraint = new CContrainteInter;
    constraint->SetName("C1");
    doc.AddObject(constraint);
    constraint->SetConceptualText("Texte conceptuel", FALSE, nullptr, FALSE);
    // Building the constraint may have marked the document as changed; clearing the flag makes the
    // later check speak for the pane alone.
    doc.SetModifiedFlag(FALSE);
    Description* description = Make<Description>(constraint);
    ASSERT_NE(description, nullptr);
    // The kind of text is expressed as the id of its radio button.
    EXPECT_EQ(description->GetDescriptionKind(), Description::IDC_CONCEPTUAL);
    for (const UINT id : {Description::IDC_SHOW_DESCRIPTION, Description::IDC_CONCEPTUAL, Description::IDC_LOGICAL})
        EXPECT_FALSE(pane->GetDlgItem(static_cast<int>(id))->IsWindowVisible()) << id;
    EXPECT_EQ(pane->GetDlgItemText(Description::IDC_EDITOR), "Texte conceptuel");
    const int steps = UndoSteps();
    description->Commit(1);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(doc.IsModified());

    // A management rule of a logical model opens on its logical text; a
    // switch keeps what was typed, in a step that undo takes back.
    doc.SetModelKind(CMessageDoc::kLogical);
    CRegleGestion* rule = rules[1];
    rule->SetLogicalText("Avant", FALSE, nullptr, FALSE);
    rule->SetConceptualText("Conceptuel", FALSE, nullptr, FALSE);
    CViewerRegleGestion figure;
    figure.SetDocument(&doc);
    figure.SetObject(rule);
    // The same pane goes from a constraint to a rule, so the choice controls hidden for the
    // constraint must come back.
    description->SetObject(rule, &figure);
    EXPECT_EQ(description->GetDescriptionKind(), Description::IDC_LOGICAL);
    EXPECT_TRUE(pane->GetDlgItem(Description::IDC_SHOW_DESCRIPTION)->IsWindowVisible());
    EXPECT_TRUE(Checked(Description::IDC_LOGICAL));
    EXPECT_EQ(pane->GetDlgItemText(Description::IDC_EDITOR), "Avant");
    pane->SetDlgItemText(Description::IDC_EDITOR, "Après");
    pane->CheckRadioButton(Description::IDC_CONCEPTUAL, Description::IDC_LOGICAL, Description::IDC_CONCEPTUAL);
    // No Commit is called here: the click itself has to store the typed text as the logical one
    // before it loads the conceptual one.
    CUiTestDriver::Click(*pane, Description::IDC_CONCEPTUAL);
    EXPECT_EQ(pane->GetDlgItemText(Description::IDC_EDITOR), "Conceptuel");
    CString text;
    rule->GetLogicalText(text, FALSE, nullptr);
    EXPECT_EQ(text, "Après");
    EXPECT_TRUE(doc.Undo());
    rule->GetLogicalText(text, FALSE, nullptr);
    EXPECT_EQ(text, "Avant");

    // "Afficher description" is the figure's.
    description->Refresh();
    EXPECT_FALSE(Checked(Description::IDC_SHOW_DESCRIPTION));
    CUiTestDriver::Click(*pane, Description::IDC_SHOW_DESCRIPTION);
    EXPECT_EQ(description->Commit(1), 1);
    // The check box ends up in the figure's display word, so this test needs a figure where the
    // constraint did without.
    EXPECT_NE(figure.GetRuleDisplayWord(), 0);
}

} // namespace

namespace {

// Fonts are checked first and stop the test if they differ, as text drawn in another font would
// make the picture comparisons meaningless. Each Make replaces the pane, so each comparison sees
// just the pane made before it.
TEST_F(InheritancePanesTest, LookAsReviewed)
{
    CString reason;
    ASSERT_TRUE(CReferenceTextMeasurer::CheckFonts(&reason)) << reason.GetString();
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    std::string why;
    inheritance->ChooseCriterion(status);
    Make<Criterion>(inheritance);
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*pane, data + "pane-13015.png", 96, 60, &why)) << why;
    Make<Transfo>(inheritance);
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*pane, data + "pane-13050.png", 96, 60, &why)) << why;
    // The model kind is still conceptual here, so this is the text on which the pane opens.
    rules[0]->SetConceptualText("Le montant d'une commande est la somme de ses lignes.", FALSE, nullptr, FALSE);
    CViewerRegleGestion figure;
    figure.SetDocument(&doc);
    figure.SetObject(rules[0]);
    Make<Description>(rules[0], &figure);
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*pane, data + "pane-13022.png", 96, 60, &why)) << why;
}

} // namespace
