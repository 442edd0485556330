// The state choice driven through its window: candidates from the objects'
// state types and the model's own states, the lists following each other,
// and the checks of OK.

#include "dialogs/rules/StateRuleDialogs.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/model/ConceptualFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The trailing slash matters, because the tests append the bare file name of a reference picture
// to this string.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// Reads a list box back as UTF-8 lines in display order, so they compare directly with the
// literals in the tests. An id that does not lead to a list box gives an empty vector, the same
// result as an empty list.
std::vector<std::string> Lines(CDialog& dialog, UINT id)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(static_cast<int>(id)));
    std::vector<std::string> lines;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text.ToUtf8());
    }
    return lines;
}

// Gives -1 when no line is selected, as GetCurSel does. Unlike Lines, it does not check the cast,
// so the id must belong to a list box of the dialog.
int Selected(CDialog& dialog, UINT id)
{
    return DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(static_cast<int>(id)))->GetCurSel();
}

// Imitates a user's click on a line. The text must match a whole line; if none does,
// FindStringExact gives -1 and SetCurSel(-1) clears the selection.
void Pick(CDialog& dialog, UINT id, const char* text)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(static_cast<int>(id)));
    list->SetCurSel(list->FindStringExact(-1, text));
    // SetCurSel changes the selection without notifying the parent, so LBN_SELCHANGE is sent by
    // hand. Without it the dialog would not refresh the lists and fields that depend on this one.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
}

void AddStateType(CDataObject* owner, const char* name, std::initializer_list<std::pair<const char*, const char*>> states)
{
    // The list holds only pointers, so the items created below outlive it when the function
    // returns.
    CObList items;
    for (const auto& [state, description] : states)
        items.AddTail(new CEtatItem(state, description));
    owner->AddStateType(new CTypeEtat(name, "", items), -1);
}

// CLIENT with one state type (Actif, Radié), COMMANDE with two; the model
// holds the states COMMANDE.Suivi.Livrée (an entity's) and STOCK.Niveau.Bas
// (a free object's).
class StateChoiceTest : public ::testing::Test {
protected:
    // Each entity covers one situation: CLIENT has a single state type, COMMANDE has two with the
    // second left empty, and PRODUIT has none but must still be offered as an object. STOCK is not
    // an entity; it exists only as the first part of a state's name.
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kConceptual);
        CEntite* client = build.Entity("CLIENT", {"NUM"});
        AddStateType(client, "Statut", {{"Actif", "En relation"}, {"Radié", "Plus de commande"}});
        CEntite* order = build.Entity("COMMANDE", {"NUM"});
        AddStateType(order, "Suivi", {{"Livrée", "Chez le client"}});
        AddStateType(order, "Paiement", {});
        build.Entity("PRODUIT", {"REF"});
        // This state repeats one that COMMANDE's own type Suivi already declares, which gives the
        // dialog two sources for the same line. The pointer is kept so that a test can check that
        // exactly this object is found.
        delivered = State("COMMANDE.Suivi.Livrée", 1);
        State("STOCK.Niveau.Bas", 0);
    }
    // Adds a state to the model under its full name, object.type.state. In this fixture kind 1
    // marks a state of an entity and 0 one of a free object.
    CEtatObject* State(const char* name, short kind)
    {
        auto* state = new CEtatObject;
        state->SetName(name);
        state->SetObjectType(kind);
        state->SetDescription("existant");
        doc.AddObject(state);
        return state;
    }
    // DoModal returns only once the dialog has ended, so the action must be registered and the
    // model set before the call. The action itself has to end the dialog, as the tests do by
    // clicking OK or Cancel. The result is the button's id.
    INT_PTR Run(CDialogChoixEtat& dialog, const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(CDialogChoixEtat::IDD, action);
        dialog.m_pModel = &doc;
        return dialog.DoModal();
    }

    // The document must stay declared before the builder, which is initialised from it.
    CMessageDoc doc;
    vtest::ConceptualBuilder build{doc};
    CUiTestDriver driver;
    CEtatObject* delivered = nullptr;
};

} // namespace

TEST_F(StateChoiceTest, ListsFollowTheObjectAndStateTypeChosen)
{
    CDialogChoixEtat dialog(nullptr);
    Run(dialog, [&](CDialog& d) {
        // PRODUIT is listed although it has no state type, while STOCK is missing because it
        // belongs to the free objects.
        EXPECT_EQ((std::vector<std::string>{"CLIENT", "COMMANDE", "PRODUIT"}), Lines(d, CDialogChoixEtat::IDC_OBJECTS));
        // With entities chosen, the object can only be picked from the list, so its edit is
        // disabled. Switching to free objects enables it further down.
        EXPECT_FALSE(d.GetDlgItem(CDialogChoixEtat::IDC_OBJECT)->IsWindowEnabled());
        EXPECT_EQ(GetDLLText(12002), d.GetDlgItemText(CDialogChoixEtat::IDC_OBJECT_LABEL));
        // One state type: selected at once, its states listed.
        Pick(d, CDialogChoixEtat::IDC_OBJECTS, "CLIENT");
        EXPECT_EQ(CString("CLIENT"), d.GetDlgItemText(CDialogChoixEtat::IDC_OBJECT));
        EXPECT_EQ(0, Selected(d, CDialogChoixEtat::IDC_STATE_TYPES));
        EXPECT_EQ(CString("Statut"), d.GetDlgItemText(CDialogChoixEtat::IDC_STATE_TYPE));
        EXPECT_EQ((std::vector<std::string>{"Actif", "Radié"}), Lines(d, CDialogChoixEtat::IDC_STATES));
        Pick(d, CDialogChoixEtat::IDC_STATES, "Radié");
        EXPECT_EQ(CString("Plus de commande"), d.GetDlgItemText(CDialogChoixEtat::IDC_DESCRIPTION));
        // Two state types: none chosen; the model's state of an entity is listed once.
        Pick(d, CDialogChoixEtat::IDC_OBJECTS, "COMMANDE");
        EXPECT_EQ((std::vector<std::string>{"Suivi", "Paiement"}), Lines(d, CDialogChoixEtat::IDC_STATE_TYPES));
        EXPECT_EQ(-1, Selected(d, CDialogChoixEtat::IDC_STATE_TYPES));
        EXPECT_TRUE(Lines(d, CDialogChoixEtat::IDC_STATES).empty());
        Pick(d, CDialogChoixEtat::IDC_STATE_TYPES, "Suivi");
        // Livrée comes both from the type Suivi and from the model's state COMMANDE.Suivi.Livrée,
        // so a plain merge of the two sources would show it twice.
        EXPECT_EQ(std::vector<std::string>{"Livrée"}, Lines(d, CDialogChoixEtat::IDC_STATES));
        // Free objects: the model's states of free objects, the object typed.
        d.CheckRadioButton(CDialogChoixEtat::IDC_ENTITIES, CDialogChoixEtat::IDC_FREE_OBJECTS,
                           CDialogChoixEtat::IDC_FREE_OBJECTS);
        // CheckRadioButton only moves the mark and sends no notification, so the click is sent
        // separately to make the dialog refill its lists.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogChoixEtat::IDC_FREE_OBJECTS, BN_CLICKED), 0);
        // The name STOCK.Niveau.Bas is split at its dots: STOCK appears here as the object and Bas
        // below as the state.
        EXPECT_EQ(std::vector<std::string>{"STOCK"}, Lines(d, CDialogChoixEtat::IDC_OBJECTS));
        EXPECT_TRUE(d.GetDlgItem(CDialogChoixEtat::IDC_OBJECT)->IsWindowEnabled());
        EXPECT_EQ(GetDLLText(12006), d.GetDlgItemText(CDialogChoixEtat::IDC_OBJECT_LABEL));
        Pick(d, CDialogChoixEtat::IDC_OBJECTS, "STOCK");
        // Niveau is never picked. It is STOCK's only state type, so the states appear at once, as
        // they did for CLIENT.
        EXPECT_EQ(std::vector<std::string>{"Bas"}, Lines(d, CDialogChoixEtat::IDC_STATES));
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

TEST_F(StateChoiceTest, OkChecksTheNameAgainstTheModel)
{
    // One row is one press of OK. Every row that expects a message also expects IDABORT, since the
    // refused OK does not end the dialog with IDOK. OK on an untouched dialog counts as a cancel.
    struct Case {
        const char* title;
        // Only object is tested for null, so a row that gives an object must give the other two as
        // well, if only as empty strings.
        const char *object, *stateType, *state; // typed, null leaves the field
        BOOL check;
        BOOL allowExisting;
        INT_PTR ending;
        UINT message; // 0 none; a string id, or a base-library one for 12001
        // TRUE when the dialog must hand back the state already in the model. In the last row
        // Actif is declared by CLIENT's type, but no state object CLIENT.Statut.Actif exists, so
        // it counts as new and found stays null.
        BOOL found;
        // Compared only for an accepted new state, which here means the last row; the FALSE in the
        // other rows is a filler.
        BOOL showType;
    };
    const Case cases[] = {
        {"nothing changed", nullptr, nullptr, nullptr, FALSE, FALSE, IDCANCEL, 0, FALSE, FALSE},
        {"only the box", nullptr, nullptr, nullptr, TRUE, FALSE, IDABORT, 19512, FALSE, FALSE},
        {"no state type", "CLIENT", "", "", FALSE, FALSE, IDABORT, 19513, FALSE, FALSE},
        {"no state", "CLIENT", "Statut", "", FALSE, FALSE, IDABORT, 19514, FALSE, FALSE},
        {"existing refused", "COMMANDE", "Suivi", "Livrée", FALSE, FALSE, IDABORT, 12001, FALSE, FALSE},
        {"existing taken", "COMMANDE", "Suivi", "Livrée", FALSE, TRUE, IDOK, 0, TRUE, FALSE},
        {"new state", "CLIENT", "Statut", "Actif", FALSE, FALSE, IDOK, 0, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new driver for each row, so the count of message boxes below starts at zero and cannot
        // include those of earlier rows.
        CUiTestDriver local;
        CDialogChoixEtat dialog(nullptr);
        // This is input for the dialog and must be set before DoModal. It alone separates the two
        // rows on COMMANDE.Suivi.Livrée: refused with a message, or accepted with the state found.
        dialog.m_choice.allowExisting = c.allowExisting;
        local.OnDialog(CDialogChoixEtat::IDD, [&](CDialog& d) {
            if (c.object) {
                // The object edit is disabled while entities are chosen, but setting its text from
                // code works all the same.
                d.SetDlgItemText(CDialogChoixEtat::IDC_OBJECT, c.object);
                d.SetDlgItemText(CDialogChoixEtat::IDC_STATE_TYPE, c.stateType);
                d.SetDlgItemText(CDialogChoixEtat::IDC_STATE, c.state);
            }
            if (c.check)
                d.CheckDlgButton(CDialogChoixEtat::IDC_SHOW_DESCRIPTION, BST_CHECKED);
            CUiTestDriver::Click(d, IDOK);
            if (c.message == 12001) // the name goes back to what it was
                EXPECT_EQ(CString(), d.GetDlgItemText(CDialogChoixEtat::IDC_OBJECT));
        });
        dialog.m_pModel = &doc;
        EXPECT_EQ(c.ending, dialog.DoModal());
        if (c.message) {
            // An ASSERT rather than an EXPECT, because the first box is indexed next. A failure
            // here leaves the whole test, so the remaining rows do not run.
            ASSERT_EQ(1u, local.MessageBoxes().size());
            EXPECT_EQ(c.message == 12001 ? GetDLLText(12001) : AfxLoadString(c.message),
                      local.MessageBoxes()[0].text);
        } else {
            EXPECT_TRUE(local.MessageBoxes().empty());
        }
        // Compares addresses, not names: the dialog must return the model's own object, and null
        // in all the rows where found is FALSE.
        EXPECT_EQ(c.found ? delivered : nullptr, dialog.m_choice.found);
        if (c.ending == IDOK && !c.found)
            EXPECT_EQ(c.showType, dialog.m_choice.showType);
    }
}

TEST_F(StateChoiceTest, StateTypeNamedAfterTheObjectIsNotShownAndTheCallersTextsWin)
{
    CString defaultType;
    // Builds the state type name that is derived from the object's name, using the same text
    // resource. Typed later with CLIENT, it is the case where showType must come back FALSE; the
    // table above expects TRUE for Statut.
    defaultType.Format(static_cast<LPCTSTR>(GetDLLText(12000)), "CLIENT");
    CDialogChoixEtat dialog(nullptr);
    // Lower case on purpose: the list line CLIENT must be selected for "client", while the edit
    // keeps the caller's spelling.
    dialog.m_choice.object = "client";
    dialog.m_choice.stateType = "statut";
    dialog.m_choice.description = "Texte";
    dialog.m_choice.showDescription = TRUE;
    EXPECT_EQ(IDOK, Run(dialog, [&](CDialog& d) {
                  // The lines of the caller's names are selected, but its own texts stay in the edits.
                  EXPECT_EQ(CString("CLIENT"), [&] {
                      CString text;
                      DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogChoixEtat::IDC_OBJECTS))
                          ->GetText(Selected(d, CDialogChoixEtat::IDC_OBJECTS), text);
                      return text;
                  }());
                  EXPECT_EQ(CString("client"), d.GetDlgItemText(CDialogChoixEtat::IDC_OBJECT));
                  EXPECT_EQ(CString("Texte"), d.GetDlgItemText(CDialogChoixEtat::IDC_DESCRIPTION));
                  EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(CDialogChoixEtat::IDC_SHOW_DESCRIPTION));
                  std::string why;
                  // The picture is compared before the edits are overwritten below, so it shows
                  // the caller's texts. On a mismatch, why carries the reason into the test
                  // output.
                  EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-19516.png", 96, 60, &why))
                      << why;
                  d.SetDlgItemText(CDialogChoixEtat::IDC_OBJECT, "CLIENT");
                  d.SetDlgItemText(CDialogChoixEtat::IDC_STATE_TYPE, defaultType);
                  d.SetDlgItemText(CDialogChoixEtat::IDC_STATE, "Nouveau");
                  CUiTestDriver::Click(d, IDOK);
              }));
    EXPECT_FALSE(dialog.m_choice.showType);
    EXPECT_EQ(CString("Nouveau"), dialog.m_choice.state);
}

// --- Rule description --------------------------------------------------------------------------

TEST(RuleDescriptionDialog, OpensOnTheModelsDescriptionAndSwitchingShowsTheStoredOne)
{
    // The same steps run for both kinds of model. The kind decides which of the two descriptions
    // the dialog opens on, so own and other swap roles between the passes.
    for (const WORD kind : {CMessageDoc::kConceptual, CMessageDoc::kLogical}) {
        SCOPED_TRACE(kind);
        CMessageDoc doc;
        doc.SetModelKind(kind);
        auto* rule = new CRegleGestion;
        rule->SetName("R1");
        doc.AddObject(rule);
        // Both texts are stored and differ, so the edit's content tells which description is being
        // shown.
        rule->SetConceptualText("Tout client a un nom", FALSE, nullptr, FALSE);
        rule->SetLogicalText("NOM NOT NULL", FALSE, nullptr, FALSE);
        const BOOL conceptual = kind == CMessageDoc::kConceptual;
        CUiTestDriver driver;
        driver.OnDialog(CDialogDescriptionRegle::IDD, [&](CDialog& d) {
            CString title;
            d.GetWindowText(title);
            CString expected;
            expected.Format(static_cast<LPCTSTR>(AfxLoadString(1063)), "R1");
            EXPECT_EQ(expected, title);
            const UINT own = conceptual ? CDialogDescriptionRegle::IDC_CONCEPTUAL : CDialogDescriptionRegle::IDC_LOGICAL;
            const UINT other = conceptual ? CDialogDescriptionRegle::IDC_LOGICAL : CDialogDescriptionRegle::IDC_CONCEPTUAL;
            EXPECT_EQ(BST_CHECKED, d.IsDlgButtonChecked(static_cast<int>(own)));
            EXPECT_EQ(CString(conceptual ? "Tout client a un nom" : "NOM NOT NULL"),
                      d.GetDlgItemText(CDialogDescriptionRegle::IDC_TEXT));
            // Only the conceptual pass has a reference picture; the logical pass relies on the
            // checks of texts and buttons.
            if (conceptual) {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-5033.png", 96, 60, &why)) << why;
            }
            // What was typed before a switch is dropped.
            d.SetDlgItemText(CDialogDescriptionRegle::IDC_TEXT, "brouillon");
            d.CheckRadioButton(CDialogDescriptionRegle::IDC_CONCEPTUAL, CDialogDescriptionRegle::IDC_LOGICAL,
                               static_cast<int>(other));
            d.SendMessage(WM_COMMAND, MAKEWPARAM(other, BN_CLICKED), 0);
            d.CheckRadioButton(CDialogDescriptionRegle::IDC_CONCEPTUAL, CDialogDescriptionRegle::IDC_LOGICAL,
                               static_cast<int>(own));
            d.SendMessage(WM_COMMAND, MAKEWPARAM(own, BN_CLICKED), 0);
            // After own, other and own again, the edit holds the rule's stored text and not
            // "brouillon": each switch reloads it from the rule.
            EXPECT_EQ(CString(conceptual ? "Tout client a un nom" : "NOM NOT NULL"),
                      d.GetDlgItemText(CDialogDescriptionRegle::IDC_TEXT));
            d.CheckRadioButton(CDialogDescriptionRegle::IDC_CONCEPTUAL, CDialogDescriptionRegle::IDC_LOGICAL,
                               static_cast<int>(other));
            d.SendMessage(WM_COMMAND, MAKEWPARAM(other, BN_CLICKED), 0);
            // Typed after the last switch, since an earlier text would be replaced by the stored
            // one. This is the text that OK hands back.
            d.SetDlgItemText(CDialogDescriptionRegle::IDC_TEXT, "nouveau");
            CUiTestDriver::Click(d, IDOK);
        });
        // The dialog receives only the rule, not the kind of model, yet must open on the matching
        // description.
        CDialogDescriptionRegle dialog(rule);
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(CString("nouveau"), dialog.m_strText);
        // The choice is returned as the id of the checked radio button, here the one switched to
        // last and not the model's own.
        EXPECT_EQ(conceptual ? CDialogDescriptionRegle::IDC_LOGICAL : CDialogDescriptionRegle::IDC_CONCEPTUAL,
                  dialog.m_nDescription);
    }
}
