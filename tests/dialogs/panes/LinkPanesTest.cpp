// The definition panes of links through the real properties window: a leg
// shows its definition and costing tabs; free cardinalities are normalised at
// commit (fixed pairs become their choice, bounds swapped, junk stripped);
// the relationship's other legs restrict "1,1" and "Identifiant relatif";
// one commit is one undo step and an unchanged commit none; the constraint,
// inheritance and rule legs write their own flags and labels.

#include "diagram/ViewerFigures.h"
#include "dialogs/panes/LinkPanes.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the link panes the way a user reaches them: Show wraps a link in a figure, hands it to
// the properties window and returns the pane that the window selected. The tests then click and
// type, Enter commits by key, and the results are read from the link, the controls and the undo
// history. Every test builds its own links in the shared document, since the set-up creates only
// the windows. One pane object serves successive links of the same kind, so a test can keep its
// pointer and ignore later results of Show.
class LinkPanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(window.Create(&owner));
        window.Show(SW_SHOW);
    }
    // Returns the object with its own type, so that creation can be nested in other calls. A name,
    // if given, is set before the document receives the object.
    template <class T> T* Add(T* object, const char* name = nullptr)
    {
        if (name)
            object->SetName(name);
        doc.AddObject(object);
        return object;
    }
    // Connects in both directions: the leg knows its two ends, and each end lists the leg, under 1
    // for the first end and 2 for the second. The relationship can thus be asked for its other
    // legs, on which the limits for "1,1" and the relative identifier rest.
    CPatte* Leg(CRelation* relationship, CEntite* entity, WORD choice)
    {
        auto* leg = Add(new CPatte);
        leg->SetFirstEnd(relationship);
        leg->SetSecondEnd(entity);
        leg->SetCardinality(choice);
        relationship->InsertReference(-1, leg, 1);
        entity->InsertReference(-1, leg, 2);
        return leg;
    }
    // The object shown in the window through a figure of its own; the current pane.
    template <class Pane> Pane* Show(CMessageObject* object)
    {
        // A new figure is made even for an object shown before, and all of them are kept until the
        // test ends, because the window works with a plain pointer to the figure.
        figures.push_back(std::make_unique<CViewerMessageObject>());
        CViewerMessageObject* figure = figures.back().get();
        figure->SetDocument(&doc);
        figure->SetObject(object);
        window.SetFigure(figure);
        // Enter hid the unpinned window.
        window.Show(SW_SHOW);
        // Null if the window chose a pane of another type, which is what the tests assert on after
        // their first call.
        return dynamic_cast<Pane*>(window.GetCurrentPane());
    }
    // The key goes to the pane that is current at that moment, so Show must have run before.
    void Enter() { CUiTestDriver::SendKey(*window.GetCurrentPane(), VK_RETURN); }
    // The position moves with each recorded step. It is still 0 after the objects are built, so
    // the tests can compare it with fixed numbers.
    int UndoSteps() const { return doc.GetUndoHistory().GetPosition(); }

    CMessageDoc doc;
    CWnd owner;
    CPropertiesWindow window;
    std::vector<std::unique_ptr<CViewerMessageObject>> figures;
};

// Types each pair of bounds under the free choice, commits, and checks three things: the choice
// stored on the leg, the bounds stored on it, and what the pane shows afterwards.
TEST_F(LinkPanesTest, FreeCardinalitiesAreNormalisedAtCommit)
{
    CRelation* passer = Add(new CRelation, "PASSER");
    CEntite* client = Add(new CEntite, "CLIENT");
    CEntite* commande = Add(new CEntite, "COMMANDE");
    CPatte* leg = Leg(passer, client, CPatte::kZeroMany);
    CPatte* other = Leg(passer, commande, CPatte::kZeroMany);

    struct Case {
        const char* min;
        const char* max;
        BOOL otherOneOne; // "1,1" is taken by the other leg
        WORD choice;
        const char* storedMin;
        const char* storedMax;
    };
    // Rules behind the rows: an empty minimum becomes 0, an empty or zero maximum becomes n, "?"
    // is kept as a bound, and leading zeros go, so 007 is stored as 7. For 2x with no maximum, the
    // x is dropped and the result is 2,n. If 1,1 is typed while the other leg has it, the result
    // is 0,n, which is also the choice the leg starts from.
    const Case cases[] = {
        {"1", "1", FALSE, CPatte::kOneOne, "1", "1"},
        {"1", "N", FALSE, CPatte::kOneMany, "1", "n"},
        {"0", "1", FALSE, CPatte::kZeroOne, "0", "1"},
        {"5", "3", FALSE, CPatte::kFree, "3", "5"},
        {"2x", "", FALSE, CPatte::kFree, "2", "n"},
        {"3", "0", FALSE, CPatte::kFree, "3", "n"},
        {"?", "7", FALSE, CPatte::kFree, "?", "7"},
        {"", "?x", FALSE, CPatte::kFree, "0", "?"},
        {"1", "1", TRUE, CPatte::kZeroMany, "0", "n"},
        // Twelve digits compare as numbers, not through a 32-bit value.
        {"999999999999", "5000000000", FALSE, CPatte::kFree, "5000000000", "999999999999"},
        {"007", "12", FALSE, CPatte::kFree, "7", "12"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.min) + "/" + c.max;
        // The previous row's commit changed this leg, so each row starts again from 0,n.
        leg->SetCardinality(CPatte::kZeroMany);
        other->SetCardinality(c.otherOneOne ? CPatte::kOneOne : CPatte::kZeroMany);
        // Empties the window between rows, since both legs were just changed without the pane and
        // must be loaded anew.
        window.ShowNoSelection();
        auto* pane = Show<CPanePatte>(leg);
        ASSERT_NE(pane, nullptr) << label;
        EXPECT_EQ(window.GetTabTemplate(0), 153u);
        EXPECT_EQ(window.GetTabTemplate(1), 154u);
        EXPECT_EQ(window.GetTabLabel(1), 1076u);
        EXPECT_EQ(pane->GetDlgItemText(CPanePatte::kEntityText), CString("CLIENT"));
        EXPECT_EQ(pane->GetDlgItemText(CPanePatte::kRelationshipText), CString("PASSER"));
        // The choice constants also serve as the control ids of their radio buttons, here and in
        // the clicks and checks below.
        EXPECT_EQ(pane->GetDlgItem(CPatte::kOneOne)->IsWindowEnabled(), !c.otherOneOne) << label;
        // The free choice comes first: the typed bounds count only under it, and a fixed choice
        // leaves both fields empty.
        CUiTestDriver::Click(*pane, CPatte::kFree);
        pane->SetDlgItemText(CPanePatte::kMinEdit, c.min);
        pane->SetDlgItemText(CPanePatte::kMaxEdit, c.max);
        Enter();
        EXPECT_EQ(leg->GetCardinalityChoice(), c.choice) << label;
        EXPECT_EQ(leg->GetMinCardinality(), CString(c.storedMin)) << label;
        EXPECT_EQ(leg->GetMaxCardinality(), CString(c.storedMax)) << label;
        EXPECT_TRUE(pane->IsDlgButtonChecked(c.choice)) << label;
        // A fixed pair has its bounds stored on the leg but not shown. Typing 1 and N selects the
        // fixed button and empties the fields, while the leg holds 1 and n.
        if (c.choice != CPatte::kFree) {
            EXPECT_EQ(pane->GetDlgItemText(CPanePatte::kMinEdit), CString()) << label;
            EXPECT_EQ(pane->GetDlgItemText(CPanePatte::kMaxEdit), CString()) << label;
        }
    }
}

TEST_F(LinkPanesTest, OneCommitIsOneUndoStepAndAnUnchangedOneNone)
{
    CRelation* passer = Add(new CRelation, "PASSER");
    CPatte* leg = Leg(passer, Add(new CEntite, "CLIENT"), CPatte::kZeroMany);
    Leg(passer, Add(new CEntite, "COMMANDE"), CPatte::kZeroMany);
    // Building the model may have marked the document as changed, so the flag is cleared to test
    // the first commit alone.
    doc.SetModifiedFlag(FALSE);
    auto* pane = Show<CPanePatte>(leg);
    ASSERT_NE(pane, nullptr);

    // Nothing was edited, so this commit must neither mark the document nor record a step.
    Enter();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), 0);

    // "1,1" makes the mean cardinality known; the role is the leg's label.
    pane->SetDlgItemText(CLinkPane::kLabelEdit, "passe");
    CUiTestDriver::Click(*pane, CPatte::kOneOne);
    Enter();
    EXPECT_EQ(leg->GetCardinalityChoice(), CPatte::kOneOne);
    EXPECT_EQ(leg->GetAverageCardinality(), 1.0F);
    EXPECT_TRUE(leg->IsAverageFixed());
    EXPECT_EQ(leg->GetLabel(), CString("passe"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(UndoSteps(), 1);

    // One undo has to take back everything the step wrote: the choice, the role and the fixed
    // average.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(leg->GetCardinalityChoice(), CPatte::kZeroMany);
    EXPECT_EQ(leg->GetLabel(), CString());
    EXPECT_FALSE(leg->IsAverageFixed());
}

// A cardinality chosen by a click is written at once, one undo step a click,
// so the diagram shows it before the pane is left; "Autres" waits for its bounds.
TEST_F(LinkPanesTest, AChosenCardinalityIsWrittenAtOnce)
{
    CRelation* passer = Add(new CRelation, "PASSER");
    CPatte* leg = Leg(passer, Add(new CEntite, "LIGNE"), CPatte::kZeroMany);
    Leg(passer, Add(new CEntite, "COMMANDE"), CPatte::kZeroMany);
    auto* pane = Show<CPanePatte>(leg);
    ASSERT_NE(pane, nullptr);
    // The rows run on one leg and build on each other, with steps as the running total. 1,n gives
    // 1 and 0,1 gives 2; "Autres" writes nothing, so the leg stays at 0,1; going back to 0,1
    // matches the stored value and adds no step; the relative box brings 1,1 and step 3.
    const struct {
        UINT click;
        WORD choice;
        BOOL relative;
        int steps;
    } cases[] = {{CPatte::kOneMany, CPatte::kOneMany, FALSE, 1}, {CPatte::kZeroOne, CPatte::kZeroOne, FALSE, 2},
                 {CPatte::kFree, CPatte::kZeroOne, FALSE, 2}, {CPatte::kZeroOne, CPatte::kZeroOne, FALSE, 2},
                 {CPanePatte::kRelativeBox, CPatte::kOneOne, TRUE, 3}};
    for (const auto& c : cases) {
        CUiTestDriver::Click(*pane, c.click);
        EXPECT_EQ(leg->GetCardinalityChoice(), c.choice) << c.click;
        EXPECT_EQ(leg->IsRelativeIdentifier() != 0, c.relative != 0) << c.click;
        EXPECT_EQ(UndoSteps(), c.steps) << c.click;
        // Writing in the middle of editing must not replace the pane, or the next click would go
        // to a pane no longer shown.
        EXPECT_EQ(window.GetCurrentPane(), pane) << c.click;
    }
}

TEST_F(LinkPanesTest, RelativeIdentifierForcesOneOneAndLocks)
{
    CRelation* passer = Add(new CRelation, "PASSER");
    CPatte* leg = Leg(passer, Add(new CEntite, "LIGNE"), CPatte::kZeroMany);
    // This leg has neither 1,1 nor a relative identifier, which leaves the box free for the first
    // leg.
    CPatte* other = Leg(passer, Add(new CEntite, "COMMANDE"), CPatte::kOneMany);
    auto* pane = Show<CPanePatte>(leg);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetDlgItem(CPanePatte::kRelativeBox)->IsWindowEnabled());

    CUiTestDriver::Click(*pane, CPanePatte::kRelativeBox);
    EXPECT_TRUE(pane->IsDlgButtonChecked(CPatte::kOneOne));
    // The controls are disabled by the click itself, before Enter is pressed.
    for (UINT id : {332u, 333u, 334u, 335u, 336u, 321u, 322u, 327u, 291u})
        EXPECT_FALSE(pane->GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(pane->IsDlgButtonChecked(CPanePatte::kLockedBox));
    EXPECT_TRUE(pane->IsDlgButtonChecked(CPanePatte::kDefinitiveBox));
    // Checks that the forced values also reach the leg: the box sets not only the identifier but
    // 1,1, the lock and the definitive mark too.
    Enter();
    EXPECT_TRUE(leg->IsRelativeIdentifier());
    EXPECT_EQ(leg->GetCardinalityChoice(), CPatte::kOneOne);
    EXPECT_TRUE(leg->IsLocked());
    EXPECT_TRUE(leg->IsDefinitive());

    // The other leg of the binary relationship can be neither.
    auto* otherPane = Show<CPanePatte>(other);
    // Fatal, because the lines below go on using the pointer from the first Show.
    ASSERT_EQ(otherPane, pane) << "the pane of the same template is kept";
    EXPECT_FALSE(pane->GetDlgItem(CPanePatte::kRelativeBox)->IsWindowEnabled());
    EXPECT_FALSE(pane->GetDlgItem(CPatte::kOneOne)->IsWindowEnabled());
    EXPECT_TRUE(pane->GetDlgItem(CPatte::kOneMany)->IsWindowEnabled());

    // Unchecking gives the choices back; a lock keeps "Définitive" with it.
    Show<CPanePatte>(leg);
    // The box is cleared but the lock it had set stays on, so "Définitive" is still disabled. The
    // next click on the lock removes it, and "Définitive" becomes available, unchecked.
    CUiTestDriver::Click(*pane, CPanePatte::kRelativeBox);
    EXPECT_TRUE(pane->GetDlgItem(CPatte::kZeroMany)->IsWindowEnabled());
    EXPECT_TRUE(pane->GetDlgItem(CPanePatte::kLockedBox)->IsWindowEnabled());
    EXPECT_FALSE(pane->GetDlgItem(CPanePatte::kDefinitiveBox)->IsWindowEnabled());
    CUiTestDriver::Click(*pane, CPanePatte::kLockedBox);
    EXPECT_TRUE(pane->GetDlgItem(CPanePatte::kDefinitiveBox)->IsWindowEnabled());
    EXPECT_FALSE(pane->IsDlgButtonChecked(CPanePatte::kDefinitiveBox));

    // Three legs: no relative identifier at all.
    Leg(passer, Add(new CEntite, "PRODUIT"), CPatte::kZeroMany);
    // The pane is loaded again after the third leg was added, as the number of legs is judged for
    // the leg being shown.
    Show<CPanePatte>(other);
    EXPECT_FALSE(pane->GetDlgItem(CPanePatte::kRelativeBox)->IsWindowEnabled());
}

// The picture covers a free cardinality of 2 to 5 with a role, next to a leg that already holds
// 1,1, so the 1,1 button appears disabled in it.
TEST_F(LinkPanesTest, LegPaneLooksAsReviewed)
{
    CRelation* passer = Add(new CRelation, "PASSER");
    CPatte* leg = Leg(passer, Add(new CEntite, "CLIENT"), CPatte::kFree);
    leg->SetMinCardinality("2");
    leg->SetMaxCardinality("5");
    leg->SetLabel("passe");
    Leg(passer, Add(new CEntite, "COMMANDE"), CPatte::kOneOne);
    auto* pane = Show<CPanePatte>(leg);
    ASSERT_NE(pane, nullptr);
    std::string why;
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*pane, data + "pane-153.png", 96, 60, &why)) << why;
}

// Runs one pane through three kinds of target. An information offers input, output and return, a
// property offers read and update, and another rule offers no action. The boxes are two views of
// the same leg: input and read both stand for IsRead, output and update for IsUpdated.
TEST_F(LinkPanesTest, RuleLegActionsStayConsistent)
{
    auto* rule = Add(new CRegleGestion, "CALCUL");
    auto* info = Add(new CInformation, "MONTANT");
    auto* leg = Add(new CPatteRegle);
    leg->SetFirstEnd(rule);
    leg->SetSecondEnd(info);
    // The starting state is set explicitly, so that the input box is the one checked when the pane
    // opens.
    leg->SetRead(TRUE);
    leg->SetUpdated(FALSE);
    auto* pane = Show<CPanePatteRegle>(leg);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetDlgItem(CPanePatteRegle::kInputBox)->IsWindowVisible());
    EXPECT_FALSE(pane->GetDlgItem(CPanePatteRegle::kReadBox)->IsWindowVisible());
    EXPECT_EQ(pane->GetDlgItemText(CPanePatteRegle::kActionGroup), CString("Action sur MONTANT"));

    // Return excludes input and output; the last box cleared comes back.
    CUiTestDriver::Click(*pane, CPanePatteRegle::kReturnBox);
    EXPECT_FALSE(pane->IsDlgButtonChecked(CPanePatteRegle::kInputBox));
    EXPECT_TRUE(pane->IsDlgButtonChecked(CPanePatteRegle::kReturnBox));
    CUiTestDriver::Click(*pane, CPanePatteRegle::kReturnBox);
    EXPECT_TRUE(pane->IsDlgButtonChecked(CPanePatteRegle::kReturnBox));
    CUiTestDriver::Click(*pane, CPanePatteRegle::kOutputBox);
    EXPECT_FALSE(pane->IsDlgButtonChecked(CPanePatteRegle::kReturnBox));
    Enter();
    EXPECT_FALSE(leg->IsRead());
    EXPECT_TRUE(leg->IsUpdated());
    EXPECT_FALSE(leg->GetReturnFlag());
    // The link's two general flags tell the same story as the named ones: 0 for read, 1 for
    // updated.
    EXPECT_EQ(leg->GetFirstFlag(), 0);
    EXPECT_EQ(leg->GetSecondFlag(), 1);

    // A property: read and update; a rule at the other end: nothing to act on.
    auto* property = Add(new CPropriete, "NUMERO");
    auto* propertyLeg = Add(new CPatteRegle);
    propertyLeg->SetFirstEnd(rule);
    propertyLeg->SetSecondEnd(property);
    // Of the three rule legs, this is the one also listed by its end, the property whose computed
    // state is checked after each commit.
    property->InsertReference(-1, propertyLeg, 2);
    Show<CPanePatteRegle>(propertyLeg);
    EXPECT_TRUE(pane->GetDlgItem(CPanePatteRegle::kReadBox)->IsWindowVisible());
    EXPECT_FALSE(pane->GetDlgItem(CPanePatteRegle::kInputBox)->IsWindowVisible());
    CUiTestDriver::Click(*pane, CPanePatteRegle::kUpdateBox);
    Enter();
    EXPECT_TRUE(propertyLeg->IsUpdated());
    EXPECT_TRUE(property->IsComputed()) << "a calculation rule now writes it";
    // Loaded again and clicked once more, the update box is cleared, and the property must stop
    // counting as computed. The state thus follows the leg in both directions.
    Show<CPanePatteRegle>(propertyLeg);
    CUiTestDriver::Click(*pane, CPanePatteRegle::kUpdateBox);
    Enter();
    EXPECT_FALSE(property->IsComputed());

    auto* ruleLeg = Add(new CPatteRegle);
    ruleLeg->SetFirstEnd(rule);
    ruleLeg->SetSecondEnd(Add(new CRegleGestion, "AUTRE"));
    Show<CPanePatteRegle>(ruleLeg);
    // With a rule as target the read box is disabled and also cleared, so no action appears to be
    // chosen, and the group title is empty.
    EXPECT_FALSE(pane->GetDlgItem(CPanePatteRegle::kReadBox)->IsWindowEnabled());
    EXPECT_FALSE(pane->IsDlgButtonChecked(CPanePatteRegle::kReadBox));
    EXPECT_EQ(pane->GetDlgItemText(CPanePatteRegle::kActionGroup), CString());
}

TEST_F(LinkPanesTest, InheritanceLegChoosesTheSuperType)
{
    auto* inheritance = Add(new CHeritageSurEntite, "H");
    CEntite* personne = Add(new CEntite, "PERSONNE");
    CEntite* client = Add(new CEntite, "CLIENT");
    // Enters the leg with the inheritance and with the entity, so that the pane can reach the
    // sibling leg from the one it shows.
    auto leg = [&](CEntite* end) {
        auto* made = Add(new CPatteHeritage);
        made->SetFirstEnd(inheritance);
        made->SetSecondEnd(end);
        inheritance->InsertReference(-1, made, 1);
        end->InsertReference(-1, made, 2);
        return made;
    };
    CPatteHeritage* up = leg(personne);
    CPatteHeritage* down = leg(client);

    auto* pane = Show<CPanePatteHeritage>(up);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetDlgItemText(CPanePatteHeritage::kSuperTypeRadio),
              CString("PERSONNE est le sur-type de l'héritage."));
    // Neither leg has been marked yet, so the inheritance has no super-type at the start.
    EXPECT_FALSE(pane->IsDlgButtonChecked(CPanePatteHeritage::kSuperTypeRadio));
    CUiTestDriver::Click(*pane, CPanePatteHeritage::kSuperTypeRadio);
    pane->SetDlgItemText(CLinkPane::kLabelEdit, "statut");
    Enter();
    EXPECT_EQ(up->GetSecondFlag(), 1);
    EXPECT_EQ(up->GetLabel(), CString("statut"));
    // The generic object is derived from the marked leg, so setting the flag is enough to change
    // it.
    EXPECT_EQ(inheritance->GetGenericObject(), personne);

    // Choosing the other leg moves the mark.
    Show<CPanePatteHeritage>(down);
    CUiTestDriver::Click(*pane, CPanePatteHeritage::kSuperTypeRadio);
    Enter();
    EXPECT_EQ(down->GetSecondFlag(), 1);
    // This leg was not on display, so committing the other one had to clear its mark: an
    // inheritance keeps one super-type.
    EXPECT_EQ(up->GetSecondFlag(), 0);
}

TEST_F(LinkPanesTest, ConstraintLegTargetIsOfferedOnlyWhereTheConstraintTakesOne)
{
    auto* uniqueness = Add(new CContrainteUnicite, "U");
    // The leg is listed by the constraint alone, which is enough to find the constraint's other
    // legs when the target moves.
    auto leg = [&](CContrainte* constraint, CMessageObject* end) {
        auto* made = Add(new CPatteContrainte);
        made->SetFirstEnd(constraint);
        made->SetSecondEnd(end);
        constraint->InsertReference(-1, made, 1);
        return made;
    };
    CPatteContrainte* toClient = leg(uniqueness, Add(new CEntite, "CLIENT"));
    CPatteContrainte* toProduct = leg(uniqueness, Add(new CEntite, "PRODUIT"));
    // PRODUIT starts as the target, so the test sees the mark taken away from it, not merely set
    // on CLIENT.
    toProduct->SetMainLeg(nullptr, 1);

    auto* pane = Show<CPanePatteContrainte>(toClient);
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->GetDlgItem(CPanePatteContrainte::kTargetRadio)->IsWindowEnabled());
    EXPECT_EQ(pane->GetDlgItemText(CPanePatteContrainte::kTargetRadio),
              CString("CLIENT est la cible de la contrainte."));
    CUiTestDriver::Click(*pane, CPanePatteContrainte::kTargetRadio);
    pane->SetDlgItemText(CLinkPane::kLabelEdit, "unique");
    Enter();
    EXPECT_EQ(toClient->GetSecondFlag(), 1);
    EXPECT_EQ(toProduct->GetSecondFlag(), 0) << "one target per constraint";
    EXPECT_EQ(toClient->GetLabel(), CString("unique"));

    // A uniqueness constraint takes no target on a relationship.
    CPatteContrainte* toRelationship = leg(uniqueness, Add(new CRelation, "PASSER"));
    Show<CPanePatteContrainte>(toRelationship);
    EXPECT_FALSE(pane->GetDlgItem(CPanePatteContrainte::kTargetRadio)->IsWindowEnabled());
    EXPECT_FALSE(pane->IsDlgButtonChecked(CPanePatteContrainte::kTargetRadio));
    EXPECT_EQ(pane->GetDlgItemText(CPanePatteContrainte::kTargetRadio), CString());
}

// The flow stores its condition by name, and the list offers the names held by the activity at its
// first end.
TEST_F(LinkPanesTest, FlowConditionIsChosenAmongTheActivitysConditions)
{
    auto* activity = Add(new CActivite, "Saisir");
    activity->AddCondition(new CRegleEmission("Accord"));
    activity->AddCondition(new CRegleEmission("Refus"));
    auto* flow = Add(new CPatteFlux);
    flow->SetFirstEnd(activity);
    flow->SetSecondEnd(Add(new CMessage, "Bon"));
    flow->SetCondition("Accord");

    auto* pane = Show<CPanePatteFlux>(flow);
    ASSERT_NE(pane, nullptr);
    auto* combo = static_cast<CComboBox*>(pane->GetDlgItem(CPanePatteFlux::kConditionCombo));
    ASSERT_TRUE(combo->IsWindowVisible());
    // Two conditions were added to the activity, so two lines; the stored name decides which one
    // is selected.
    ASSERT_EQ(combo->GetCount(), 2);
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    EXPECT_EQ(text, CString("Accord"));
    // Setting the selection in code sends no notice, so it is Enter that must read the line and
    // write the name to the flow.
    combo->SetCurSel(combo->FindStringExact(-1, "Refus"));
    Enter();
    EXPECT_EQ(flow->GetCondition(), CString("Refus"));

    // A flow that leaves a message has no emission condition.
    auto* fromMessage = Add(new CPatteFlux);
    // The direction comes from the ends: the message is first and the activity second, so the
    // activity's conditions do not apply although the flow touches it.
    fromMessage->SetFirstEnd(Add(new CMessage, "Avis"));
    fromMessage->SetSecondEnd(activity);
    Show<CPanePatteFlux>(fromMessage);
    // combo can still be used because the pane for this template was kept.
    EXPECT_FALSE(combo->IsWindowVisible());
    EXPECT_FALSE(pane->GetDlgItem(CPanePatteFlux::kDefineButton)->IsWindowVisible());
    // A commit with the list hidden must not write a condition, such as the one chosen for the
    // previous flow.
    Enter();
    EXPECT_EQ(fromMessage->GetCondition(), CString());
}

} // namespace
