// The states dialogs driven through their windows: the state types and states
// of an entity edited in place inside the caller's undo block (the
// provisional type, refusals, "Fermer"), state types made from coded values,
// the multiple choice in its three modes (through the rules dialog and the
// model's host too) and the processing models offered for an update.

#include "dialogs/WindowConceptualDialogHost.h"
#include "dialogs/rules/ObjectStatesDialogs.h"
#include "dialogs/rules/RulesDialog.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "workspace/Project.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogEtatsObjet;
using Choice = CDialogCreationEtats;

// Runs the dialogs for state types, states and coded values through their windows and compares
// what the windows list with what the model holds. Small helpers turn list boxes, the type combo
// box and the model's lists into vectors of UTF-8 strings, so that one comparison covers content,
// order and count. In the fixture, Run opens an undo block, shows the states dialog and closes the
// block, while the texts of message boxes collect in shown. Callbacks must be registered before a
// dialog opens, since DoModal returns only once one of them has closed it. The last test does
// without the fixture because it needs several models registered in the project.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

using Lines = std::vector<std::string>;

// A control that is missing or is no list box gives an empty vector, because the pointer is tested
// in the loop condition; a comparison with expected lines then fails with a readable difference.
Lines ListLines(CDialog& d, UINT id)
{
    Lines lines;
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id)));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// GetSel answers a positive value for a selected line, 0 for an unselected one and a negative one
// on error, so only values above 0 count.
Lines SelectedLines(CDialog& d, UINT id)
{
    Lines lines;
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id)));
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetSel(i) > 0) {
            CString text;
            list->GetText(i, text);
            lines.push_back(text.ToUtf8());
        }
    return lines;
}

// For the states dialog only: the cast result is dereferenced directly, so the combo box must
// exist.
CComboBox& Types(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_TYPE_NAME)); }

Lines TypeLines(CDialog& d)
{
    Lines lines;
    for (int i = 0; i < Types(d).GetCount(); ++i) {
        CString text;
        Types(d).GetLBText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// SetCurSel sends no notification, so LBN_SELCHANGE is sent by hand, with the list's handle in
// lParam as a real list box does. Without it the dialog would not learn of the new selection.
void SelectState(CDialog& d, int line)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_STATES));
    list->SetCurSel(line);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_STATES, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

// What the user types: the edit's text, marked as edited.
void Type(CDialog& d, UINT id, const char* text)
{
    // Text set from code does not count as typed, so the modify flag is raised afterwards, in this
    // order. A control that is no edit gets the text only.
    d.SetDlgItemText(static_cast<int>(id), text);
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, d.GetDlgItem(static_cast<int>(id))))
        edit->SetModify(TRUE);
}

// Sends the command that Enter produces in a dialog, without going through a button.
void Enter(CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// Reads the model, not the window. GetNext moves the position on and sets it to null after the
// last element, which ends the loop.
Lines TypeNames(CDataObject& object)
{
    Lines names;
    for (POSITION pos = object.GetStateTypes().GetHeadPosition(); pos;)
        names.push_back(static_cast<CTypeEtat*>(object.GetStateTypes().GetNext(pos))->GetName().ToUtf8());
    return names;
}

// Accepts null and then gives an empty list, so the result of FindStateType can be passed in
// directly: a type that is not found shows up as a mismatch.
Lines StateNames(const CTypeEtat* type)
{
    Lines names;
    for (POSITION pos = type ? type->GetStates().GetHeadPosition() : nullptr; pos;)
        names.push_back(static_cast<CEtatItem*>(type->GetStates().GetNext(pos))->GetName().ToUtf8());
    return names;
}

// An entity COMMANDE with the properties STATUT (coded values A, B) and
// DATE_CDE, in a conceptual model, the dialog run in the panes' undo block.
class ObjectStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kConceptual);
        vtest::ConceptualBuilder build{doc};
        order = build.Entity("COMMANDE", {"NUM_COMMANDE"}, {"STATUT", "DATE_CDE"});
        // The coded values A and B belong to ETAT. Of the entity's properties it is the one the
        // choice dialog can offer for turning values into states.
        status = build.Property(order, "ETAT");
        status->AddCodedValue(new CValeurCodee("A", "Annulée"));
        status->AddCodedValue(new CValeurCodee("B", "Brouillon"));
        // Gathers the entity's properties for the dialog. GetNextProperty advances position, a
        // negative position ends the walk, and a null property is skipped.
        for (int position = order->GetFirstPropertyPos(); position >= 0;)
            if (CMessageObject* property = order->GetNextProperty(position))
                items.AddTail(property);
        // Building the entity may have marked the document as modified. The flag is reset so that
        // IsModified later tells about the dialog alone.
        doc.SetModifiedFlag(FALSE);
        // The handler captures this, so answer is read when a box appears and not when the handler
        // is set; a test can change it between runs.
        driver.AnswerMessageBoxes([this](const MessageBoxRequest& request) {
            shown.push_back(request.text.ToUtf8());
            return answer;
        });
    }
    // Shows the states dialog on the entity and returns its result. The block is opened before the
    // dialog is constructed and closed after it has ended, so whatever the dialog changes falls
    // into one undo step.
    INT_PTR Run(const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(D::IDD, action);
        doc.BeginUndo(D::kUndoBlock);
        D dialog(nullptr, order);
        // Appends the pointers held in items to the dialog's own list; the properties themselves
        // are not copied.
        dialog.m_items.AddTail(&items);
        const INT_PTR result = dialog.DoModal();
        doc.EndUndo(D::kUndoBlock);
        return result;
    }

    CMessageDoc doc;
    CEntite* order = nullptr;
    CPropriete* status = nullptr;
    CObList items;
    CUiTestDriver driver;
    // Grows over all runs of a test, so a test that checks the messages of a later run clears it
    // first.
    std::vector<std::string> shown;
    int answer = IDYES;
};

} // namespace

// An object without state types opens on a provisional one; Cancel before
// any change leaves none and records nothing to undo.
TEST_F(ObjectStatesTest, OpensOnAProvisionalTypeThatCancelTakesAway)
{
    EXPECT_EQ(IDCANCEL, Run([&](CDialog& d) {
                  EXPECT_EQ(CString("Etats de l'objet COMMANDE"), d.GetWindowText());
                  EXPECT_EQ(Lines{"Etats COMMANDE"}, TypeLines(d));
                  EXPECT_EQ(0, Types(d).GetCurSel());
                  // While the dialog is open the provisional type is already in the entity, not
                  // just in the combo box. This is why Cancel has to take it out again.
                  EXPECT_EQ(Lines{"Etats COMMANDE"}, TypeNames(*order));
                  EXPECT_EQ(CString("Prop.->Etat"), d.GetDlgItemText(D::IDC_ITEMS_TO_STATES));
                  EXPECT_EQ(CString("Etat->Prop."), d.GetDlgItemText(D::IDC_STATES_TO_ITEM));
                  // A type is current: it can be changed, not created; no state is selected.
                  EXPECT_FALSE(Enabled(d, D::IDC_TYPE_CREATE));
                  EXPECT_TRUE(Enabled(d, D::IDC_TYPE_MODIFY));
                  EXPECT_TRUE(Enabled(d, D::IDC_STATE_CREATE));
                  EXPECT_FALSE(Enabled(d, D::IDC_STATE_MODIFY));
                  std::string why;
                  EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-19518.png", 96, 60, &why)) << why;
                  // The caption still reads as a cancel because nothing has been changed; the next
                  // test sees it switch.
                  EXPECT_EQ(CString("Annuler"), d.GetDlgItemText(IDCANCEL));
                  CUiTestDriver::Click(d, IDCANCEL);
              }));
    EXPECT_TRUE(order->GetStateTypes().IsEmpty());
    // The block opened by Run stayed empty, and an empty block leaves no entry in the history.
    EXPECT_EQ(0, doc.GetUndoHistory().GetSize());
    EXPECT_FALSE(doc.IsModified());

    // Enter with nothing changed closes with OK; the untouched proposal does not stay either.
    EXPECT_EQ(IDOK, Run([&](CDialog& d) { Enter(d); }));
    EXPECT_TRUE(order->GetStateTypes().IsEmpty());
}

// A state typed and Enter creates it and keeps the dialog open; after the
// change "Annuler" reads "Fermer" and closes with OK, the provisional type
// kept; one Undo takes the whole run back.
TEST_F(ObjectStatesTest, EnterCreatesAStateAndOneUndoTakesTheRunBack)
{
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  // The blanks around the name are deliberate: the list below must show it
                  // trimmed, as OUVERTE.
                  Type(d, D::IDC_STATE_NAME, " OUVERTE ");
                  Type(d, D::IDC_STATE_DESCRIPTION, "Commande saisie");
                  Enter(d);
                  EXPECT_EQ(Lines{"OUVERTE"}, ListLines(d, D::IDC_STATES));
                  // The name is emptied after the creation, so the next state can be typed without
                  // clearing the old one.
                  EXPECT_EQ(CString(), d.GetDlgItemText(D::IDC_STATE_NAME));
                  EXPECT_EQ(CString("Fermer"), d.GetDlgItemText(IDCANCEL));
                  Type(d, D::IDC_STATE_NAME, "CLOSE");
                  CUiTestDriver::Click(d, D::IDC_STATE_CREATE);
                  // The same button identifier as a cancel, but after a change it ends the dialog
                  // with IDOK, as the expected result of Run shows.
                  CUiTestDriver::Click(d, IDCANCEL);
              }));
    ASSERT_EQ(Lines{"Etats COMMANDE"}, TypeNames(*order));
    const CTypeEtat* type = order->FindStateType("Etats COMMANDE");
    EXPECT_EQ((Lines{"OUVERTE", "CLOSE"}), StateNames(type));
    EXPECT_EQ(CString("Commande saisie"), static_cast<CEtatItem*>(type->GetStates().GetHead())->GetDescription());
    EXPECT_TRUE(doc.IsModified());
    // One type and two states were made, yet the history holds a single entry, because Run
    // encloses them all in one block.
    EXPECT_EQ(1, doc.GetUndoHistory().GetSize());
    EXPECT_TRUE(doc.Undo());
    EXPECT_TRUE(order->GetStateTypes().IsEmpty());
}

// The refusals of states and types, and the renaming that is let through
// when the description changes in the same step.
TEST_F(ObjectStatesTest, RefusesDuplicateAndEmptyNames)
{
    // The entity starts with a type of its own, so no provisional one is proposed and the type
    // names stay at CYCLE alone through all the cases.
    auto* type = new CTypeEtat;
    type->SetName("CYCLE");
    type->AddState(new CEtatItem("OUVERTE", ""));
    type->AddState(new CEtatItem("CLOSE", ""));
    order->AddStateType(type, -1);

    // One row per attempt: the action, the message it must raise and the states the type CYCLE
    // must hold afterwards.
    struct Case {
        const char* what;
        std::function<void(CDialog&)> act;
        const char* message; // "" none
        Lines states;
    };
    // The rows work on the same entity and nothing is reset between them. The rename that is
    // accepted must therefore come last, as it leaves two states named OUVERTE.
    const Case cases[] = {
        {"state in another case", [](CDialog& d) { Type(d, D::IDC_STATE_NAME, "ouverte");
                                                   // Names are compared without regard to case:
                                                   // "ouverte" collides with OUVERTE.
                                                   CUiTestDriver::Click(d, D::IDC_STATE_CREATE); },
         "Cet état existe déja!", {"OUVERTE", "CLOSE"}},
        {"empty state", [](CDialog& d) { Type(d, D::IDC_STATE_NAME, "  ");
                                         // A name of blanks only counts as empty.
                                         CUiTestDriver::Click(d, D::IDC_STATE_CREATE); },
         "La saisie du nom est obligatoire.", {"OUVERTE", "CLOSE"}},
        {"rename onto another", [](CDialog& d) { SelectState(d, 1); Type(d, D::IDC_STATE_NAME, "OUVERTE");
                                                 CUiTestDriver::Click(d, D::IDC_STATE_MODIFY); },
         "Cet état existe déja!", {"OUVERTE", "CLOSE"}},
        {"existing type", [](CDialog& d) { CUiTestDriver::Click(d, D::IDC_TYPE_CLEAR);
                                           // With the type cleared none is current, so Create
                                           // becomes available and it is the name that gets
                                           // refused.
                                           d.SetDlgItemText(D::IDC_TYPE_NAME, "CYCLE");
                                           CUiTestDriver::Click(d, D::IDC_TYPE_CREATE); },
         "Ce type d'état existe déja!", {"OUVERTE", "CLOSE"}},
        {"rename onto another with a description", [](CDialog& d) {
             // Same name as in the refused rename above, but the description changes in the same
             // step, and that lets it through without a message.
             SelectState(d, 1); Type(d, D::IDC_STATE_NAME, "OUVERTE"); Type(d, D::IDC_STATE_DESCRIPTION, "rouverte");
             CUiTestDriver::Click(d, D::IDC_STATE_MODIFY); },
         "", {"OUVERTE", "OUVERTE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects exactly its own message, so those of the case before are dropped.
        shown.clear();
        Run([&](CDialog& d) {
            c.act(d);
            // Empties the entry fields first, so that a refused name is not still standing there
            // when the dialog closes.
            CUiTestDriver::Click(d, D::IDC_STATE_CLEAR);
            CUiTestDriver::Click(d, IDCANCEL);
        });
        if (*c.message)
            EXPECT_EQ(Lines{c.message}, shown);
        else
            EXPECT_TRUE(shown.empty());
        EXPECT_EQ(c.states, StateNames(order->FindStateType("CYCLE")));
        EXPECT_EQ(Lines{"CYCLE"}, TypeNames(*order));
    }
}

// Types created, renamed (with their label) and deleted after the question;
// deleting the last one leaves no provisional type behind.
TEST_F(ObjectStatesTest, TypesAreCreatedRenamedAndDeleted)
{
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  // Clearing leaves no current type, which reverses the buttons: Create is enabled
                  // and Delete is not.
                  CUiTestDriver::Click(d, D::IDC_TYPE_CLEAR);
                  EXPECT_TRUE(Enabled(d, D::IDC_TYPE_CREATE));
                  EXPECT_FALSE(Enabled(d, D::IDC_TYPE_DELETE));
                  // The name is typed into a combo box, where the helper's modify flag for edits
                  // would not apply, so the text is set directly.
                  d.SetDlgItemText(D::IDC_TYPE_NAME, "CYCLE");
                  Type(d, D::IDC_TYPE_LABEL, "Cycle de vie");
                  CUiTestDriver::Click(d, D::IDC_TYPE_CREATE);
                  EXPECT_EQ((Lines{"Etats COMMANDE", "CYCLE"}), TypeLines(d));
                  // The new type is added behind the provisional one at index 0 and becomes the
                  // current one.
                  EXPECT_EQ(1, Types(d).GetCurSel());
                  d.SetDlgItemText(D::IDC_TYPE_NAME, "VIE");
                  CUiTestDriver::Click(d, D::IDC_TYPE_MODIFY);
                  // A rename acts on the current type and keeps its place: CYCLE at index 1
                  // becomes VIE at index 1.
                  EXPECT_EQ((Lines{"Etats COMMANDE", "VIE"}), TypeLines(d));
                  CUiTestDriver::Click(d, IDCANCEL);
              }));
    ASSERT_EQ((Lines{"Etats COMMANDE", "VIE"}), TypeNames(*order));
    // The label typed before the creation is stored as the type's description and survives the
    // rename.
    EXPECT_EQ(CString("Cycle de vie"), order->FindStateType("VIE")->GetDescription());

    shown.clear();
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  // Two clicks without a selection in between: after the first deletion another
                  // type must be current, otherwise the second question would not appear in shown.
                  for (int i = 0; i < 2; ++i)
                      CUiTestDriver::Click(d, D::IDC_TYPE_DELETE);
                  CUiTestDriver::Click(d, IDCANCEL);
              }));
    EXPECT_EQ((Lines{"Confirmez-vous la suppression du type d'état sélectionné ?",
                     "Confirmez-vous la suppression du type d'état sélectionné ?"}),
              shown);
    EXPECT_TRUE(order->GetStateTypes().IsEmpty());
}

// "Prop.->Etat" offers the items with coded values (dialog 9550, mode 0) and
// makes the chosen ones state types; the last one becomes current.
// "Etat->Prop." gives a state type's states to the item of its name.
TEST_F(ObjectStatesTest, StateTypesFromCodedValuesAndBack)
{
    // Set up ahead of Run; it comes into play when the callback of the states dialog clicks the
    // button for items.
    driver.OnDialog(Choice::IDD, [&](CDialog& c) {
        EXPECT_EQ(CString("Création des états de COMMANDE"), c.GetWindowText());
        EXPECT_EQ(CString("Données ayant des valeurs codées :"), c.GetDlgItemText(Choice::IDC_PROMPT));
        // The entity has several properties, but only ETAT carries coded values.
        EXPECT_EQ(Lines{"ETAT"}, ListLines(c, Choice::IDC_ENTRIES));
        EXPECT_TRUE(SelectedLines(c, Choice::IDC_ENTRIES).empty());
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(c, kPictures + "dialog-9550.png", 96, 60, &why)) << why;
        // SetSel is the call for a list with multiple selection; SetCurSel works on
        // single-selection lists.
        DYNAMIC_DOWNCAST(CListBox, c.GetDlgItem(Choice::IDC_ENTRIES))->SetSel(0, TRUE);
        CUiTestDriver::Click(c, IDOK);
    });
    EXPECT_EQ(IDOK, Run([&](CDialog& d) {
                  CUiTestDriver::Click(d, D::IDC_ITEMS_TO_STATES);
                  EXPECT_EQ((Lines{"Etats COMMANDE", "ETAT"}), TypeLines(d));
                  EXPECT_EQ(CString("ETAT"), Types(d).GetWindowText());
                  // The states take the values A and B as their names, not the texts "Annulée" and
                  // "Brouillon".
                  EXPECT_EQ((Lines{"A", "B"}), ListLines(d, D::IDC_STATES));
                  // The type CYCLE made here goes back to the entity as a property with its states as coded values.
                  CUiTestDriver::Click(d, D::IDC_TYPE_CLEAR);
                  d.SetDlgItemText(D::IDC_TYPE_NAME, "CYCLE");
                  CUiTestDriver::Click(d, D::IDC_TYPE_CREATE);
                  Type(d, D::IDC_STATE_NAME, "NEUVE");
                  CUiTestDriver::Click(d, D::IDC_STATE_CREATE);
                  // The entity has no property named CYCLE, so after the question one is created,
                  // with the state NEUVE as its coded value.
                  CUiTestDriver::Click(d, D::IDC_STATES_TO_ITEM);
                  CUiTestDriver::Click(d, IDCANCEL);
              }));
    // Exactly one message: the assignment to the property asks, while making a type from ETAT did
    // not.
    EXPECT_EQ((Lines{"Affectation des états de CYCLE à la propriété?"}), shown);
    EXPECT_EQ((Lines{"A", "B"}), StateNames(order->FindStateType("ETAT")));
    auto* cycle = dynamic_cast<CDataItem*>(doc.FindObject(4, "COMMANDE.CYCLE"));
    ASSERT_NE(nullptr, cycle);
    ASSERT_EQ(1, cycle->GetCodedValueList().GetCount());
    EXPECT_EQ(CString("NEUVE"), static_cast<CValeurCodee*>(cycle->GetCodedValueList().GetHead())->GetValue());
    // The types and the new property came from the same run, so one Undo removes them together.
    EXPECT_TRUE(doc.Undo());
    EXPECT_TRUE(order->GetStateTypes().IsEmpty());
    EXPECT_EQ(nullptr, doc.FindObject(4, "COMMANDE.CYCLE"));
}

// Mode 2 through the host: the state type named like the item starts
// selected, none matching selects every line; OK gives the last selected
// line only, Cancel nothing.
TEST_F(ObjectStatesTest, TheHostChoosesOneStateTypeToFill)
{
    for (const char* name : {"CYCLE", "ETAT", "SUIVI"}) {
        auto* type = new CTypeEtat;
        type->SetName(name);
        // Index -1 appends, so the types stand in the order CYCLE, ETAT, SUIVI on which the
        // expected "last selected line" rests.
        order->AddStateType(type, -1);
    }
    CWindowConceptualDialogHost host;
    struct Case {
        const char* item;
        Lines preselected;
        int pick; // a line selected before OK, -1 none
        UINT button;
        INT_PTR answer;
        const char* chosen; // "" none
    };
    const Case cases[] = {
        {"COMMANDE.ETAT", {"ETAT"}, -1, IDOK, IDOK, "ETAT"},
        {"COMMANDE.ETAT", {"ETAT"}, 2, IDOK, IDOK, "SUIVI"},
        {"COMMANDE.STATUT", {"CYCLE", "ETAT", "SUIVI"}, -1, IDOK, IDOK, "SUIVI"},
        {"COMMANDE.ETAT", {"ETAT"}, -1, IDCANCEL, IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto* item = dynamic_cast<CDataItem*>(doc.FindObject(4, c.item));
        ASSERT_NE(nullptr, item);
        driver.OnDialog(Choice::IDD, [&](CDialog& d) {
            EXPECT_EQ(CString("Type d'état à compléter"), d.GetWindowText());
            EXPECT_EQ(CString("Types d'état :"), d.GetDlgItemText(Choice::IDC_PROMPT));
            EXPECT_EQ(c.preselected, SelectedLines(d, Choice::IDC_ENTRIES));
            if (c.pick >= 0)
                DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(Choice::IDC_ENTRIES))->SetSel(c.pick, TRUE);
            CUiTestDriver::Click(d, c.button);
        });
        // Starts as an object that is no state type. If the host sets nothing, the cast below
        // gives null and the name compares as empty, which is what the cancelled row expects.
        CObject* chosen = order;
        EXPECT_EQ(c.answer, host.ChooseStateTypeToFill(nullptr, item, order->GetStateTypes(), chosen));
        auto* type = dynamic_cast<CTypeEtat*>(chosen);
        EXPECT_EQ(std::string(c.chosen), type ? type->GetName().ToUtf8() : std::string());
    }
}

// "&Rattacher" of the rules dialog offers the rules outside the filter by
// name (mode 1) and attaches the chosen ones to the filter's entity.
TEST_F(ObjectStatesTest, TheRulesDialogAttachesChosenRules)
{
    // Neither rule is linked to the entity, so both lie outside the filter and are offered.
    for (const char* name : {"R_PRIX", "R_STOCK"}) {
        auto* rule = new CRegleGestion;
        rule->SetName(name);
        doc.AddObject(rule);
    }
    driver.OnDialog(Choice::IDD, [&](CDialog& c) {
        EXPECT_EQ(CString("Création d'états"), c.GetWindowText());
        EXPECT_EQ(CString("A partir de :"), c.GetDlgItemText(Choice::IDC_PROMPT));
        EXPECT_EQ((Lines{"R_PRIX", "R_STOCK"}), ListLines(c, Choice::IDC_ENTRIES));
        DYNAMIC_DOWNCAST(CListBox, c.GetDlgItem(Choice::IDC_ENTRIES))->SetSel(1, TRUE);
        CUiTestDriver::Click(c, IDOK);
    });
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        // The filter shows the rules used by the entity, and there are none yet.
        EXPECT_TRUE(ListLines(d, CDialogRegles::IDC_LIST).size() == 0);
        ASSERT_TRUE(Enabled(d, CDialogRegles::IDC_ATTACH));
        CUiTestDriver::Click(d, CDialogRegles::IDC_ATTACH);
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogRegles::IDC_LIST));
        // The attached rule now meets the filter and appears in the list without the dialog being
        // reopened.
        ASSERT_EQ(1, list->GetCount());
        EXPECT_EQ(CString("R_STOCK"), static_cast<CRegle*>(list->GetItemDataPtr(0))->GetName());
        // One candidate is left.
        EXPECT_TRUE(Enabled(d, CDialogRegles::IDC_ATTACH));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The rules dialog has its own block identifier, and as with Run it is the caller that opens
    // and closes the block around DoModal.
    doc.BeginUndo(CDialogRegles::kUndoBlock);
    CDialogRegles dialog(nullptr, &doc);
    dialog.m_nFilter = CRuleListBox::kUsing;
    dialog.m_pFilterObject = order;
    EXPECT_EQ(IDOK, dialog.DoModal());
    doc.EndUndo(CDialogRegles::kUndoBlock);
    // Confirms in the model what the window showed: the chosen rule is linked and the other is
    // not.
    EXPECT_TRUE(order->IsAlreadyLinked(dynamic_cast<CRegle*>(doc.FindObject(CRegleGestion::kTypeCode, "R_STOCK"))));
    EXPECT_FALSE(order->IsAlreadyLinked(dynamic_cast<CRegle*>(doc.FindObject(CRegleGestion::kTypeCode, "R_PRIX"))));
}

// The update dialog offers the project's processing models only, by the
// project's name for them; OK gives the selected headers.
TEST(ObjectStatesUpdateDialog, OffersTheProjectsProcessingModels)
{
    // Declared before the documents, so it outlives them.
    vtest::IsolatedSettings settings;
    CMessageDoc flows, sales, orders;
    flows.SetModelKind(CMessageDoc::kProcessing);
    flows.SetPathName("/models/flux.mga");
    sales.SetModelKind(CMessageDoc::kConceptual);
    sales.SetPathName("/models/ventes.mcd");
    orders.SetModelKind(CMessageDoc::kProcessing);
    orders.SetPathName("/models/commandes.mga");
    CProject& project = GetWorkspaceProject();
    for (CMessageDoc* model : {&flows, &sales, &orders})
        project.AddModelHeader(model->GetHeader());
    // The entity belongs to flows, and flows is still among the models offered for it.
    auto* order = new CEntite;
    order->SetName("COMMANDE");
    flows.AddObject(order);

    CUiTestDriver driver;
    driver.OnDialog(CDialogMiseAJourEtats::IDD, [&](CDialog& d) {
        EXPECT_EQ(CString("Mise à jour des états de COMMANDE"), d.GetWindowText());
        // The conceptual model is left out. The lines are in alphabetical order, commandes before
        // flux, although flux.mga was registered first.
        EXPECT_EQ((Lines{"/models/commandes.mga", "/models/flux.mga"}), ListLines(d, CDialogMiseAJourEtats::IDC_MODELS));
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20120.png", 96, 60, &why)) << why;
        auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogMiseAJourEtats::IDC_MODELS));
        // Index -1 applies the selection to all lines of a multiple-selection list.
        list->SetSel(-1, TRUE);
        CUiTestDriver::Click(d, IDOK);
    });
    CWindowConceptualDialogHost host;
    CObList chosen;
    EXPECT_TRUE(host.ChooseStateUpdateModels(nullptr, order, chosen));
    // The headers are taken out before the checks below, because a failing ASSERT returns at once
    // and the project would keep headers of documents that are about to be destroyed.
    for (CMessageDoc* model : {&flows, &sales, &orders})
        project.RemoveModelHeader(model->GetHeader());
    ASSERT_EQ(2, chosen.GetCount());
    // The window lists commandes.mga first, yet the header of flows heads the result: the chosen
    // headers do not follow the order in which the lines are shown.
    EXPECT_EQ(flows.GetHeader(), chosen.GetHead());
    EXPECT_EQ(orders.GetHeader(), chosen.GetTail());
}
