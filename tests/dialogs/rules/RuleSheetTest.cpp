// The rule definition sheet through its window: its pages by model kind,
// its caption, how it closes; the composition pages creating, reusing and
// deleting legs and applying use flags; the description page's references
// and their current names; one undo for the opener's block; and the text
// editor's return, which reopens the sheet only for a rule that still exists.

#include "dialogs/rules/RuleSheet.h"

#include "controls/general/CheckTreeListBox.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "dialogs/conceptual/DialogProprietes.h"
#include "dialogs/rules/RulesDialog.h"
#include "dialogs/WindowDialogHost.h"
#include "document/MessageDoc.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "support/model/RuleDialogDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shows the rule definition sheet and the dialogs around it in windows, works their controls as a
// user would, and checks both what they display and what stays in the model. A sheet runs modally,
// so a test registers its actions as callbacks of a CUiTestDriver before opening it and examines
// the rule, its legs and the undo once the call has returned. Two fixtures supply the model, one
// conceptual and one logical; both share a run helper that wraps the sheet in the opener's undo
// block. The small helpers set a control and then send the page the notification that a click
// would cause.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// The tab control copies the title into the caller's buffer, so the item must carry the buffer and
// its size before the call. The title is cut to fit 64 bytes, and the returned CString is a copy
// made before the buffer goes.
CString TabTitle(CPropertySheet& sheet, int index)
{
    char text[64] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    sheet.GetTabControl()->GetItem(index, &item);
    return text;
}

// Precondition of this and the next three: the page holds a control with this id, and for the
// first three it is of the class asked for, because the pointer is used without a test.
CListBox& List(CWnd& page, UINT id) { return *DYNAMIC_DOWNCAST(CListBox, page.GetDlgItem(static_cast<int>(id))); }
CComboBox& Combo(CWnd& page, UINT id) { return *DYNAMIC_DOWNCAST(CComboBox, page.GetDlgItem(static_cast<int>(id))); }
CButton& Box(CWnd& page, UINT id) { return *DYNAMIC_DOWNCAST(CButton, page.GetDlgItem(static_cast<int>(id))); }
BOOL Enabled(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// Changing a list, combo or button by code sends its parent nothing, so the page would not react
// on its own. The message carries the id in the low word, the code in the high word and the
// control's handle in lParam. SendMessage returns after the page has handled it, so the next line
// of a test may check the result.
void Notify(CWnd& page, UINT id, UINT code)
{
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
}

// A line's text; the tree lists keep theirs in their nodes.
CString LineText(CListBox& list, int i)
{
    if (auto* tree = dynamic_cast<CCheckTreeListBox*>(&list))
        return tree->GetItem(i)->m_strText;
    CString line;
    list.GetText(i, line);
    return line;
}

// Selects exactly the lines of these texts (the rest unselected).
void SelectTexts(CWnd& page, UINT id, std::initializer_list<const char*> texts)
{
    CListBox& list = List(page, id);
    // Index -1 addresses every line of a multiple-selection list, which clears what an earlier
    // step selected.
    list.SetSel(-1, FALSE);
    for (const char* text : texts) {
        bool found = false;
        for (int i = 0; i < list.GetCount(); ++i) {
            // The search goes on after a match, so lines with the same text are all selected. A
            // text that is not found fails the test with the list's lines joined by "|", and the
            // remaining texts are still tried.
            if (LineText(list, i) == text) {
                list.SetSel(i, TRUE);
                found = true;
            }
        }
        EXPECT_TRUE(found) << text << " among " << [&] { std::string all; for (int i = 0; i < list.GetCount(); ++i) all += LineText(list, i).ToUtf8() + "|"; return all; }();
    }
    // Sent once, after the last line is set: the page works out its buttons and boxes from the
    // final selection, not from a half-made one.
    Notify(page, id, LBN_SELCHANGE);
}

// Keeps the order of display, so a comparison checks the sorting as well as the content. Group
// titles count as lines too: the informations page gives "En entrée :" before "TOTAL".
std::vector<std::string> Lines(CWnd& page, UINT id)
{
    std::vector<std::string> lines;
    CListBox& list = List(page, id);
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(LineText(list, i).ToUtf8());
    return lines;
}

// The state is set before the notification, so a handler that reads the box finds the new value.
void SetBox(CWnd& page, UINT id, int state)
{
    Box(page, id).SetCheck(state);
    Notify(page, id, BN_CLICKED);
}

// Counts the legs of the whole document, not those of one rule, so a stray second leg shows up
// wherever it hangs. The list holds plain pointers, and its end leaves the legs alone.
int CountLegs(CMessageDoc& doc)
{
    CObList legs;
    doc.CollectObjectsOfType(CPatteRegle::kTypeCode, &legs);
    return static_cast<int>(legs.GetCount());
}

// Base of the sheet's tests: a document, a tool application, settings of its own and the run
// helper. The naming option it changes is reached through a global accessor and not through the
// document, so the former values are kept and put back for the next test.
class RuleSheetTest : public ::testing::Test {
protected:
    // Items named owner first ("CLIENT.NOCLI"), in the lists as in the texts.
    RuleSheetTest()
    {
        COptionsGenerales* options = GetOptionsGenerales();
        for (int kind : {1, 3}) {
            // The kind is used directly as the index, hence an array of four for two values; slots
            // 0 and 2 stay unused.
            inverted[kind] = options->GetInvertedNames(kind);
            options->SetInvertedNames(kind, FALSE);
        }
    }
    // The body of a destructor runs before the members are destroyed, so the options are written
    // back while `app` and `settings` still exist.
    ~RuleSheetTest() override
    {
        for (int kind : {1, 3})
            GetOptionsGenerales()->SetInvertedNames(kind, inverted[kind]);
    }
    // Name and family are set before the rule enters the document. The pointer is for the test to
    // look at and is not deleted here; an empty family means the rule belongs to none.
    CRegleGestion* Rule(const char* name, const char* family = "")
    {
        auto* rule = new CRegleGestion;
        rule->SetName(name);
        rule->SetFamily(family);
        doc.AddObject(rule);
        return rule;
    }
    // Runs the sheet on `rule` inside the opener's undo block, `action` on its window.
    INT_PTR Run(CRegleGestion* rule, const std::function<void(CPropertySheet&)>& action, BOOL* closedForEditor = nullptr)
    {
        CUiTestDriver driver;
        // The text left as it was keeps the composition it does not name.
        driver.AnswerMessageBoxes(answer ? answer : [](const MessageBoxRequest&) { return IDNO; });
        // Runs before the sheet opens, because a dialog opened from inside the sheet is modal too
        // and needs its answer registered by then.
        if (prepare)
            prepare(driver);
        bool shown = false;
        driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
            shown = true;
            action(sheet);
            // The action may have closed the sheet itself, through Escape or "&Editeur"; a second
            // click would then go to a window that is gone. In the other cases this click is what
            // ends the modal call.
            if (sheet.GetSafeHwnd() && sheet.IsWindowVisible())
                CUiTestDriver::Click(sheet, IDOK);
        });
        // The block must enclose the whole modal call and be closed with the same identifier: the
        // tests count on one Undo taking back everything done during a run, including what the
        // action changes directly in the model.
        doc.BeginUndo(CDialogRegleGestion::kUndoBlock);
        // From here on the local `answer` hides the member of the same name, which the message box
        // setup above has already read.
        const INT_PTR answer = RunRuleDefinitionSheet(nullptr, nullptr, rule, nullptr, nullptr, 0, closedForEditor);
        doc.EndUndo(CDialogRegleGestion::kUndoBlock);
        // Without this check a sheet that never opened would pass, since the action and its own
        // checks would simply not run.
        EXPECT_TRUE(shown);
        return answer;
    }

    // What the run's message boxes answer (none: No) and the driver's other answers.
    std::function<int(const MessageBoxRequest&)> answer;
    std::function<void(CUiTestDriver&)> prepare;
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    BOOL inverted[4] = {};
    CMessageDoc doc;
};

// CLIENT (NOCLI, NOM) and the rules R1, R2 (family TARIF), R3 (family
// !URGENT), and the constraint CU1, in a conceptual model.
class ConceptualRuleSheet : public RuleSheetTest {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kConceptual);
        client = vtest::ConceptualBuilder{doc}.Entity("CLIENT", {"NOCLI"}, {"NOM"});
        nocli = dynamic_cast<CPropriete*>(doc.FindObject(4, "CLIENT.NOCLI"));
        rule = Rule("R1");
        Rule("R2", "TARIF");
        // The exclamation mark has code 33 and the apostrophe 39, so in plain character order
        // "!URGENT" would come before "'Toutes les familles'". That makes this family the one that
        // can push the general entry out of first place.
        Rule("R3", "!URGENT");
        // Present only to be left out: the rules page must not offer a constraint as a candidate.
        auto* constraint = new CContrainteUnicite;
        constraint->SetName("CU1");
        doc.AddObject(constraint);
    }
    CEntite* client = nullptr;
    CPropriete* nocli = nullptr;
    CRegleGestion* rule = nullptr;
};

} // namespace

namespace {

// The program's main window and the built-in text editor, as "&Editeur" needs them.
struct EditorEnvironment {
    struct Host : vtest::ApplicationWithTools {
        CDocTemplate* GetEditorTemplate() const override { return editor; }
        void CloseTextEditor(CEditDocument* closed) override { closed->CloseForObject(); }
        CDocTemplate* editor = nullptr;
    };
    EditorEnvironment()
    {
        main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
        // The frame becomes the application's main window before the editor's template is added,
        // so it is in place when a test opens the first editor.
        application.m_pMainWnd = main;
        host.editor = CEditDocument::CreateTemplate();
        // The application takes the template over and deletes it at its end. `host.editor` is a
        // second pointer to the same template, which is why nothing here deletes it.
        application.AddDocTemplate(host.editor);
    }
    ~EditorEnvironment()
    {
        // Editors that a test left open are closed first, while the main window and the host still
        // exist.
        host.editor->CloseAllDocuments(TRUE);
        application.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
        // A frame window deletes its own object once its window is destroyed, hence the `new`
        // without a matching delete.
        main->DestroyWindow();
    }
    CWinApp application{"Vandrel"};
    CMDIFrameWnd* main = new CMDIFrameWnd;
    Host host;
};

} // namespace

// Each round uses a document of its own, since the model kind decides the pages; the fixture's
// `doc` plays no part. A processing model has three pages instead of four, with neither properties
// nor attributes.
TEST_F(RuleSheetTest, ThePagesFollowTheModelKindAndOkWithoutChangeIsCancel)
{
    const struct {
        WORD kind;
        std::vector<std::string> tabs;
    } cases[] = {
        {CMessageDoc::kConceptual, {"&Description", "&Règles", "&Informations", "&Propriétés"}},
        {CMessageDoc::kLogical, {"&Description", "&Règles", "&Informations", "&Attributs"}},
        {CMessageDoc::kProcessing, {"&Description", "&Règles", "&Informations"}},
    };
    for (const auto& c : cases) {
        CMessageDoc model;
        model.SetModelKind(c.kind);
        auto* rule = new CRegleGestion;
        rule->SetName("R1");
        model.AddObject(rule);
        CUiTestDriver driver;
        driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
            std::vector<std::string> tabs;
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                tabs.push_back(TabTitle(sheet, i).ToUtf8());
            EXPECT_EQ(tabs, c.tabs) << c.kind;
            EXPECT_EQ(sheet.GetWindowText(), "Composition de la règle R1");
            CUiTestDriver::Click(sheet, IDOK);
        });
        // OK was clicked, yet the answer is IDCANCEL: the sheet reports whether something changed,
        // not which button closed it.
        EXPECT_EQ(RunRuleDefinitionSheet(nullptr, nullptr, rule, nullptr, nullptr, 0, nullptr), IDCANCEL) << c.kind;
    }
}

// The counterpart of the unchanged sheet: here the close goes through Cancel and the answer is
// still IDOK, because the kind was changed. The check after the run shows that the change reached
// the rule.
TEST_F(ConceptualRuleSheet, TheCaptionFollowsTheImplementationKindAndAChangedSheetClosesWithOk)
{
    EXPECT_EQ(IDOK, Run(rule, [&](CPropertySheet& sheet) {
                  CWnd& page = *sheet.GetActivePage();
                  // A conceptual model: conceptual text, no kind to choose.
                  EXPECT_TRUE(page.IsDlgButtonChecked(COngletRegleDescription::IDC_CONCEPTUAL));
                  EXPECT_FALSE(page.GetDlgItem(COngletRegleDescription::IDC_KIND)->IsWindowVisible());
                  EXPECT_FALSE(Enabled(page, COngletRegleDescription::IDC_TEXT_EDITOR)) << "no text editor";
                  // The enumeration value serves as the line's index, so the combo box must list
                  // the kinds in the order of their values. The box is hidden in a conceptual
                  // model but still takes a choice.
                  Combo(page, COngletRegleDescription::IDC_KIND).SetCurSel(CRegleGestion::kUserTrigger);
                  Notify(page, COngletRegleDescription::IDC_KIND, CBN_SELCHANGE);
                  EXPECT_EQ(sheet.GetWindowText(), "Composition du trigger utilisateur R1");
                  // Changed: the sheet closes with OK whichever way.
                  EXPECT_EQ(sheet.GetDlgItemText(IDOK), "Fermer");
                  EXPECT_FALSE(sheet.GetDlgItem(IDCANCEL)->IsWindowEnabled());
                  EXPECT_TRUE(doc.IsModified());
                  sheet.OnCancel(); // what Escape does
              }));
    EXPECT_EQ(rule->GetImplementationKind(), CRegleGestion::kUserTrigger);
}

// Follows one property through two runs: the leg is reused and its name written in the text in the
// first, the new name shown in the second. The undo at the end must then reach the first run's
// block.
TEST_F(ConceptualRuleSheet, ArrowsReuseALegInsertWritesMarkedNamesAndTheTextShowsCurrentNames)
{
    CPatteRegle* reused = nullptr;
    EXPECT_EQ(IDOK, Run(rule, [&](CPropertySheet& sheet) {
                  CPropertyPage* page = CUiTestDriver::ShowPage(sheet, COngletRegleProprietes::IDD);
                  ASSERT_NE(page, nullptr);
                  EXPECT_EQ(Lines(*page, COngletRegleProprietes::IDC_CANDIDATES),
                            (std::vector<std::string>{"NOCLI", "NOM"}));
                  // A leg made elsewhere meanwhile: ">>" takes it instead of a second one.
                  nocli->AddRuleLeg(rule, nocli, 1, 0);
                  // Kept for the comparison after the run. A count of one leg alone would also fit
                  // a leg that was deleted and made anew; the same pointer shows that this very
                  // leg was taken.
                  reused = dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(nocli, 0));
                  SelectTexts(*page, COngletRegleProprietes::IDC_CANDIDATES, {"NOCLI"});
                  EXPECT_TRUE(Enabled(*page, COngletRegleProprietes::IDC_ADD));
                  CUiTestDriver::Click(*page, COngletRegleProprietes::IDC_ADD);
                  EXPECT_EQ(Lines(*page, COngletRegleProprietes::IDC_CANDIDATES), (std::vector<std::string>{"NOM"}));
                  EXPECT_EQ(CountLegs(doc), 1);

                  // The description page lists it; "&Insérer" writes it between markers.
                  CPropertyPage* description = CUiTestDriver::ShowPage(sheet, COngletRegleDescription::IDD);
                  ASSERT_NE(description, nullptr);
                  // Nothing is selected in the used list yet, so there is no name to insert.
                  EXPECT_FALSE(Enabled(*description, COngletRegleDescription::IDC_INSERT));
                  SelectTexts(*description, COngletRegleDescription::IDC_USED, {"CLIENT.NOCLI"});
                  CUiTestDriver::Click(*description, COngletRegleDescription::IDC_INSERT);
                  // A space follows the closing marker, so text typed next does not stick to the
                  // reference.
                  EXPECT_EQ(description->GetDlgItemText(COngletRegleDescription::IDC_EDITOR), "§CLIENT.NOCLI§ ");
              }));
    EXPECT_EQ(rule->GetCompositionLink(nocli, 0), reused);
    EXPECT_EQ(CountLegs(doc), 1);

    // Renamed, the property shows under its new name in the text.
    nocli->RenameShortName("NUMCLI");
    // The text was stored while the property was still called NOCLI, and nobody edited it since:
    // the new name must come from the property when the sheet shows the text.
    Run(rule, [&](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActivePage()->GetDlgItemText(COngletRegleDescription::IDC_EDITOR), "§CLIENT.NUMCLI§ ");
    });

    // One undo of the opener's block takes the first run back.
    ASSERT_TRUE(doc.Undo());
    CString text;
    rule->GetConceptualText(text, TRUE, nullptr);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(rule->IsComposedOf(nocli, 0));
}

TEST_F(ConceptualRuleSheet, TheRulesPageOffersOtherRulesByFamilyWithEveryFamilyFirst)
{
    Run(rule, [&](CPropertySheet& sheet) {
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, COngletRegleRegles::IDD);
        ASSERT_NE(page, nullptr);
        CComboBox& families = Combo(*page, COngletRegleRegles::IDC_FAMILIES);
        // Three entries for two families: the general one, "!URGENT" and "TARIF". R1, which has no
        // family, adds none.
        ASSERT_EQ(families.GetCount(), 3);
        CString first;
        families.GetLBText(0, first);
        EXPECT_EQ(first, "'Toutes les familles'") << "kept first, before \"!URGENT\"";
        // Neither the edited rule nor the constraint.
        EXPECT_EQ(Lines(*page, COngletRegleRegles::IDC_CANDIDATES), (std::vector<std::string>{"R2", "R3"}));
        // Index 2 is TARIF, after the general entry at 0 and "!URGENT" at 1. The selection is set
        // by code, so the notification on the next line is what filters the candidates.
        families.SetCurSel(2);
        Notify(*page, COngletRegleRegles::IDC_FAMILIES, CBN_SELCHANGE);
        EXPECT_EQ(Lines(*page, COngletRegleRegles::IDC_CANDIDATES), (std::vector<std::string>{"R2"}));

        SelectTexts(*page, COngletRegleRegles::IDC_CANDIDATES, {"R2"});
        CUiTestDriver::Click(*page, COngletRegleRegles::IDC_ADD);
        EXPECT_EQ(Lines(*page, COngletRegleRegles::IDC_USED), (std::vector<std::string>{"R2"}));
        // The leg is looked up from the model rather than trusted from the list. Its target is a
        // rule here, so it must not count as a data item's leg.
        auto* leg = dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(doc.FindObject(20, "R2"), 0));
        ASSERT_NE(leg, nullptr);
        EXPECT_FALSE(leg->IsDataItemTarget());
        EXPECT_EQ(leg->GetSecondFlag(), 1);

        // Back with family TARIF chosen: R2 is a candidate again.
        SelectTexts(*page, COngletRegleRegles::IDC_USED, {"R2"});
        CUiTestDriver::Click(*page, COngletRegleRegles::IDC_REMOVE);
        // The family filter still applies when a rule comes back: R2 fits TARIF and shows, R3
        // stays hidden.
        EXPECT_EQ(Lines(*page, COngletRegleRegles::IDC_CANDIDATES), (std::vector<std::string>{"R2"}));
        // Removing a line must delete the leg from the document, not just take it out of the list.
        EXPECT_EQ(CountLegs(doc), 0);
    });
}

// T (A1 read and updated, A2 updated, A3 read) of a logical model.
class LogicalRuleSheet : public RuleSheetTest {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        table = vtest::AddTable(doc, "T");
        rule = Rule("R1");
        // One row per attribute, read first and updated second. The rows are chosen so that pairs
        // differ: A1 and A3 share reading, A1 and A2 share updating, and in each pair the other
        // flag is mixed.
        const int flags[][2] = {{1, 1}, {0, 1}, {1, 0}};
        for (int i = 0; i < 3; ++i) {
            attributes.push_back(vtest::AddAttribute(doc, table, ("A" + std::to_string(i + 1)).c_str()));
            attributes[i]->AddRuleLeg(rule, attributes[i], 1, 1);
            // The new leg is fetched through the rule and both its flags are overwritten, so the
            // start state does not depend on what AddRuleLeg gave it.
            auto* leg = dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(attributes[i], 0));
            leg->SetRead(flags[i][0]);
            leg->SetUpdated(flags[i][1]);
        }
    }
    // Looks the link up afresh at each call and gives null once the leg has been removed, so a
    // result must be tested before use. Index 0 stands for A1.
    CPatteRegle* Leg(int i) const { return dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(attributes[i], 0)); }

    CTable* table = nullptr;
    CRegleGestion* rule = nullptr;
    std::vector<CAttribut*> attributes;
};

TEST_F(LogicalRuleSheet, UseFlagsShowWhatTheSelectedLegsShareAndModifierKeepsAFlagOnEachLeg)
{
    using P = COngletRegleAttributs;
    Run(rule, [&](CPropertySheet& sheet) {
        // A logical model opens on the logical text, the kind shown.
        EXPECT_TRUE(sheet.GetActivePage()->GetDlgItem(COngletRegleDescription::IDC_KIND)->IsWindowVisible());
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, P::IDD);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(Enabled(*page, P::IDC_READ)) << "nothing selected";
        EXPECT_TRUE(Lines(*page, P::IDC_CANDIDATES).empty());

        // A1 is {1, 1} and A3 is {1, 0}: both are read, so that box is checked; updating is 1 on
        // one and 0 on the other, so that box is indeterminate.
        SelectTexts(*page, P::IDC_USED, {"T.A1", "T.A3"});
        EXPECT_EQ(Box(*page, P::IDC_READ).GetCheck(), BST_CHECKED);
        EXPECT_EQ(Box(*page, P::IDC_UPDATE).GetCheck(), BST_INDETERMINATE);
        EXPECT_TRUE(Enabled(*page, P::IDC_APPLY));
        // Unchecked reading would leave A3 with no flag.
        SetBox(*page, P::IDC_READ, BST_UNCHECKED);
        // The indeterminate box keeps each leg's own value: A1 would become {0, 1}, but A3 {0, 0}.
        // One leg left without a use is enough to refuse the whole selection.
        EXPECT_FALSE(Enabled(*page, P::IDC_APPLY));

        // A new selection loads the boxes again from the legs, so the unchecked reading above,
        // which was not applied, is dropped. A1 is {1, 1} and A2 {0, 1}, so this time reading is
        // the mixed one.
        SelectTexts(*page, P::IDC_USED, {"T.A1", "T.A2"});
        EXPECT_EQ(Box(*page, P::IDC_READ).GetCheck(), BST_INDETERMINATE);
        EXPECT_EQ(Box(*page, P::IDC_UPDATE).GetCheck(), BST_CHECKED);
        SetBox(*page, P::IDC_READ, BST_CHECKED);
        EXPECT_TRUE(Enabled(*page, P::IDC_APPLY));
        CUiTestDriver::Click(*page, P::IDC_APPLY);

        // The last used attribute of the table comes back among the candidates.
        SelectTexts(*page, P::IDC_USED, {"T.A3"});
        CUiTestDriver::Click(*page, P::IDC_REMOVE);
        // The candidates list was empty while the three attributes were used; now it holds A3
        // alone, by its short name, whereas the used list names it with its table.
        EXPECT_EQ(Lines(*page, P::IDC_CANDIDATES), (std::vector<std::string>{"A3"}));
    });
    // Both pointers are tested before the flags are read, because a missing leg would give null.
    ASSERT_TRUE(Leg(0) && Leg(1));
    EXPECT_TRUE(Leg(0)->IsRead() && Leg(0)->IsUpdated());
    EXPECT_TRUE(Leg(1)->IsRead() && Leg(1)->IsUpdated()) << "only the determinate box applied";
    EXPECT_FALSE(rule->IsComposedOf(attributes[2], 0));
}

// R1 is a calculation rule: what it writes is calculated, inside the opener's undo block.
TEST_F(LogicalRuleSheet, ChangingWhatTheRuleWritesRecomputesTheCalculatedMark)
{
    using A = COngletRegleAttributs;
    using I = COngletRegleInformations;
    auto* total = new CInformation;
    total->SetName("TOTAL");
    doc.AddObject(total);
    // The information starts as a used line, neither output nor marked by the test, so that its
    // case only has to check one box and apply.
    total->AddRuleLeg(rule, total, 1, 0);
    // Gives the second case a mark to lose. A2 is updated by the rule as well but gets no mark
    // here, as no case looks at it.
    attributes[0]->SetComputed(TRUE);
    // Each row names a page with its used list and apply button, the line to select, the box with
    // its new state, and the item whose mark should follow. In the second row A1 goes from {1, 1}
    // to {1, 0}: it is still read, so the change can be applied.
    const struct {
        const char* title;
        UINT page, used, apply;
        const char* line;
        UINT box;
        int state;
        CDataItem* item;
        BOOL computed;
    } cases[] = {
        {"an attribute now updated", A::IDD, A::IDC_USED, A::IDC_APPLY, "T.A3", A::IDC_UPDATE, BST_CHECKED,
         attributes[2], TRUE},
        {"an attribute no longer updated", A::IDD, A::IDC_USED, A::IDC_APPLY, "T.A1", A::IDC_UPDATE, BST_UNCHECKED,
         attributes[0], FALSE},
        {"an information now output", I::IDD, I::IDC_USED, I::IDC_APPLY, "TOTAL", I::IDC_OUTPUT, BST_CHECKED, total,
         TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const BOOL before = c.item->IsComputed();
        Run(rule, [&](CPropertySheet& sheet) {
            CPropertyPage* page = CUiTestDriver::ShowPage(sheet, c.page);
            ASSERT_NE(page, nullptr);
            SelectTexts(*page, c.used, {c.line});
            SetBox(*page, c.box, c.state);
            CUiTestDriver::Click(*page, c.apply);
        });
        EXPECT_EQ(c.item->IsComputed(), c.computed);
        // A single undo must bring back the mark along with the leg's flag, which holds only if
        // the recomputing was recorded in the same block. It also hands the next case the state
        // made at the start.
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(c.item->IsComputed(), before);
    }
}

// Calls the editor's return directly, without opening an editor: the test sets on the rule what
// "&Editeur" would leave there. The same counter serves both halves, so it must reach 1 and then
// stay at 1.
TEST_F(LogicalRuleSheet, TheTextEditorsReturnReopensTheSheetOnlyForARuleThatStillExists)
{
    CWinApp application("Vandrel");
    auto* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CMessageDoc), RUNTIME_CLASS(CFrameWnd), nullptr);
    application.AddDocTemplate(kind);
    // The return receives only an identifier and a pointer, no document. The model is therefore
    // made one of the application's open documents.
    kind->AddDocument(&doc);
    CWindowDialogHosts host;

    int shown = 0;
    CUiTestDriver driver;
    driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
        ++shown;
        // The text kept for the return is the one shown again.
        EXPECT_TRUE(sheet.GetActivePage()->IsDlgButtonChecked(COngletRegleDescription::IDC_CONCEPTUAL));
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    rule->m_lReopenSheet = 1;
    // A logical model opens on its logical text by default, so choosing the conceptual one here
    // shows that the kept value decides.
    rule->m_lShownText = COngletRegleDescription::IDC_CONCEPTUAL;
    CEditDocument::OnObjectTextClosed(static_cast<WPARAM>(rule->GetId()), reinterpret_cast<LPARAM>(rule));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rule->m_lReopenSheet, 0) << "Cancel ends the reopen state";

    // Deleted while its editor was open: nothing comes back.
    rule->m_lReopenSheet = 1;
    // Read before the deletion, because the rule must not be asked for anything afterwards.
    const LONG id = rule->GetId();
    doc.BeginUndo(3659);
    doc.DeleteObject(rule, 99);
    doc.EndUndo(3659);
    // The pointer may no longer lead to a rule, so the return has to establish that the rule still
    // exists before using it.
    CEditDocument::OnObjectTextClosed(static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(rule));
    EXPECT_EQ(shown, 1);

    // The document belongs to the fixture and outlives this function, whereas the application and
    // its template end here. It must leave the template first.
    kind->RemoveDocument(&doc);
}

TEST_F(LogicalRuleSheet, PagesMatchTheirReviewedPictures)
{
    // With the built-in editor at hand "&Editeur" is offered.
    struct EditorApplication : vtest::ApplicationWithTools {
        CDocTemplate* GetEditorTemplate() const override { return editor.get(); }
        std::unique_ptr<CDocTemplate> editor{CEditDocument::CreateTemplate()};
    } application;
    Run(rule, [&](CPropertySheet& sheet) {
        EXPECT_TRUE(Enabled(*sheet.GetActivePage(), COngletRegleDescription::IDC_TEXT_EDITOR));
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(sheet, kPictures + "dialog-20365.png", 96, 60, &why)) << why;
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, COngletRegleAttributs::IDD);
        ASSERT_NE(page, nullptr);
        // Selecting A1, both read and updated, puts the use boxes in a definite state before the
        // picture is compared; without a selection they would be disabled.
        SelectTexts(*page, COngletRegleAttributs::IDC_USED, {"T.A1"});
        EXPECT_TRUE(CUiTestDriver::MatchesReference(sheet, kPictures + "dialog-20369.png", 96, 60, &why)) << why;
        // The picture's file name is built from the page's identifier, so a further page needs a
        // file named after its own.
        for (UINT id : {UINT{COngletRegleRegles::IDD}, UINT{COngletRegleInformations::IDD}}) {
            ASSERT_NE(CUiTestDriver::ShowPage(sheet, id), nullptr);
            EXPECT_TRUE(CUiTestDriver::MatchesReference(sheet, kPictures + "dialog-" + std::to_string(id) + ".png", 96,
                                                        60, &why))
                << why;
        }
    });
}

// Needs the conceptual fixture: in a logical model the sheet has an attributes page in this place.
TEST_F(ConceptualRuleSheet, ThePropertiesPageMatchesItsReviewedPicture)
{
    Run(rule, [&](CPropertySheet& sheet) {
        std::string why;
        ASSERT_NE(CUiTestDriver::ShowPage(sheet, COngletRegleProprietes::IDD), nullptr);
        EXPECT_TRUE(CUiTestDriver::MatchesReference(sheet, kPictures + "dialog-20368.png", 96, 60, &why)) << why;
    });
}

namespace {

// Opens only the one model it was given.
class OpeningApplication : public vtest::ApplicationWithTools {
public:
    // Ignores the path and gives back `opened`, which is null until ImportSource sets it. The
    // model is thus never read from the file, which may stay empty.
    CDocument* OpenFile(LPCTSTR, BOOL) override { return opened; }
    CDocument* opened = nullptr;
};

// An open logical model saved under `path` that the program opens for an
// import; its rules are made by the test.
struct ImportSource {
    ImportSource()
    {
        std::ofstream(path.GetString()) << ""; // the choice takes existing files only
        application.AddDocTemplate(kind);
        model.SetModelKind(CMessageDoc::kLogical);
        model.SetPathName(path);
        kind->AddDocument(&model);
        opening.opened = &model;
    }
    // The model is a member, not an object the template may delete, so it is taken out while both
    // still exist.
    ~ImportSource() { kind->RemoveDocument(&model); }
    CRegleGestion* AddRule(const char* name, const char* alias = "")
    {
        auto* rule = new CRegleGestion;
        rule->SetName(name);
        rule->SetAlias(alias);
        model.AddObject(rule);
        return rule;
    }

    vtest::TempDir dir;
    // Members are initialised in the order of their declaration: `dir` must stand before `path`,
    // which asks it for a file name, and both are ready when the constructor creates the file.
    const CString path = CString(dir.File("source.mld").c_str());
    CWinApp application{"Vandrel"};
    CMultiDocTemplate* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CMessageDoc), RUNTIME_CLASS(CFrameWnd), nullptr);
    CMessageDoc model;
    OpeningApplication opening;
};

} // namespace

// "&Importer" of the rules dialog: from a logical model into a conceptual one.
TEST_F(ConceptualRuleSheet, ImportedRulesSwapNameAndLogicalNameAndANamesakeIsKeptOnNo)
{
    ImportSource source;
    const CString& path = source.path;
    // Type 5 marks what comes from the source. After the import it tells the imported rule from
    // this model's R2, which has type 0 and the family TARIF.
    for (const auto& [name, alias] : {std::pair{"R_LOG", "R_CONC"}, std::pair{"R2", ""}})
        source.AddRule(name, alias)->SetRuleType(5);

    CUiTestDriver driver;
    std::vector<CString> questions;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
        questions.push_back(box.text);
        // MB_YESNO is 4 in the button bits, while a box with only OK has 0 there. Questions thus
        // get No, and plain messages get OK.
        return (box.type & MB_YESNO) == MB_YESNO ? IDNO : IDOK;
    });
    driver.OnDialog(CDialogSelectionModele::IDD, [&](CDialog& d) {
        static_cast<CDialogSelectionModele&>(d).SetDlgItemText(CDialogSelectionModele::IDC_PATH, path);
        CUiTestDriver::Click(d, IDOK);
    });
    int rulesDialogs = 0;
    // Two callbacks wait for the same dialog identifier, used in the order of registration: this
    // one serves the dialog of the importing model, the next one the source's. The click on import
    // returns only after the second dialog has closed, so the two run nested, not one after the
    // other.
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        ++rulesDialogs;
        CUiTestDriver::Click(d, CDialogRegles::IDC_IMPORT);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        ++rulesDialogs;
        // The source model's dialog, in selection mode: both rules chosen.
        auto& list = *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogRegles::IDC_LIST));
        EXPECT_EQ(list.GetCount(), 2);
        list.SetSel(-1, TRUE);
        // The selection dialog is left through the IDCANCEL button, and its selected rules are
        // taken all the same, as the lookup of R_CONC shows.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogRegles dialog(nullptr, &doc);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rulesDialogs, 2);

    // Looked up by the source's alias: R_LOG with the logical name R_CONC arrives as R_CONC with
    // the logical name R_LOG. R2 has an empty alias and keeps its own name, which is why it meets
    // the namesake.
    auto* imported = dynamic_cast<CRegleGestion*>(doc.FindObject(CRegleGestion::kTypeCode, "R_CONC"));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetAlias(), "R_LOG");
    EXPECT_EQ(imported->GetRuleType(), 5);
    EXPECT_NE(imported->GetDocument(), nullptr);
    // R2 is a namesake: the question was asked and "Non" kept this model's.
    auto* kept = dynamic_cast<CRegle*>(doc.FindObject(CRegleGestion::kTypeCode, "R2"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetFamily(), "TARIF");
    EXPECT_EQ(kept->GetRuleType(), 0);
    // An untouched R2 would also fit an import that skipped it silently, so the test also requires
    // a message that names it.
    EXPECT_TRUE(std::any_of(questions.begin(), questions.end(),
                            [](const CString& text) { return text.Find("R2") >= 0; }));
}

// "&Importer" brings this model's window back before the source's rules are
// chosen, and closing the source's dialog with OK counts as a change even
// when no rule was chosen.
TEST_F(ConceptualRuleSheet, ImportRestoresTheModelsWindowAndAClosedChoiceIsAChange)
{
    ImportSource source;
    const CString& path = source.path;
    source.AddRule("R_LOG");

    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    doc.AddSubModel(sub);
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Modèle", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    auto* view = new CMessageView;
    // The view joins the document before its window is made, so it already has one when
    // OnInitialUpdate runs.
    doc.AddView(view);
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, AFX_IDW_PANE_FIRST));
    view->OnInitialUpdate();
    frame->ShowWindow(SW_SHOW);
    frame->ShowWindow(SW_MINIMIZE);
    // Makes sure of the starting point: if the window had not been minimised, finding it restored
    // later would prove nothing.
    ASSERT_TRUE(frame->IsIconic());

    CUiTestDriver driver;
    driver.OnDialog(CDialogSelectionModele::IDD, [&](CDialog& d) {
        d.SetDlgItemText(CDialogSelectionModele::IDC_PATH, path);
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, CDialogRegles::IDC_IMPORT);
        // Checked when the import has returned: the button already reads "Fermer", although no
        // rule was chosen and R_LOG is not in this model.
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), "Fermer");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        EXPECT_FALSE(frame->IsIconic());
        // Closed with nothing selected.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    // The view is passed as the parent here, unlike in the other tests, which give null: it ties
    // the dialog to the window that must come back.
    CDialogRegles dialog(view, &doc);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(doc.FindObject(CRegleGestion::kTypeCode, "R_LOG"), nullptr);
    // Destroying the frame takes the view's window with it, and both objects delete themselves.
    // This happens while the document, a member of the fixture, still exists.
    frame->DestroyWindow();
}

// The text editor's view colours with a formatter of its own: the sheet's
// page that handed it over may go first.
TEST(RuleTextEditorView, KeepsItsOwnCopyOfTheFormatter)
{
    CVREditView view;
    {
        // The inner scope ends the formatter's life before the view is questioned, so the answers
        // below can come only from what the view holds itself.
        CSQLFormater formatter;
        formatter.AddKeywords("SELECT;UPDATE");
        formatter.AddObjectName("CLIENT.NOCLI", CSQLFormater::kStyleObjectName);
        view.SetFormatter(formatter);
    }
    ASSERT_NE(view.GetFormatter(), nullptr);
    EXPECT_EQ(view.GetFormatter()->GetKeywordClass("UPDATE"), CSQLFormater::kStyleReservedWord);
    const std::wstring name = L"CLIENT.NOCLI";
    EXPECT_EQ(view.GetFormatter()->GetObjectNameStyle(name.c_str(), static_cast<int>(name.size())),
              CSQLFormater::kStyleObjectName);
}

// "&Editeur": the text goes to the built-in editor, whose view colours with
// its own formatter, and the sheet closes leaving what its return needs.
TEST_F(LogicalRuleSheet, TheEditorButtonHandsTheTextOverAndClosesTheSheet)
{
    EditorEnvironment environment;
    BOOL closedForEditor = FALSE;
    const INT_PTR answer = Run(
        rule,
        [&](CPropertySheet& sheet) {
            CPropertyPage* page = sheet.GetActivePage();
            // A selection is made before leaving so that there is something to keep: the single
            // entry found in the rule afterwards is this one.
            SelectTexts(*page, COngletRegleDescription::IDC_USED, {"T.A2"});
            CUiTestDriver::Click(*page, COngletRegleDescription::IDC_TEXT_EDITOR);
        },
        &closedForEditor);
    // The return value and the flag answer different questions. IDCANCEL says the rule is
    // unchanged, and only `closedForEditor` tells the opener that the sheet went away in favour of
    // the editor.
    EXPECT_EQ(answer, IDCANCEL) << "nothing was changed";
    EXPECT_TRUE(closedForEditor);
    EXPECT_EQ(rule->m_lReopenSheet, 1);
    EXPECT_EQ(rule->m_lShownText, static_cast<LONG>(COngletRegleDescription::IDC_LOGICAL));
    ASSERT_EQ(rule->m_selectedUsedEntries.GetSize(), 1);
    // The editor is found by the rule's identifier after the sheet has closed. Its text kind is
    // the logical one, which a logical model's sheet shows on opening.
    auto* editor = doc.FindTextEditor(CMessageDoc::kDescriptionEditor, rule->GetId());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTextKind(), CEditDocument::kLogicalDescription);
    CVREditView* view = editor->GetEditView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetFormatter(), nullptr);
    const std::wstring name = L"T.A2";
    EXPECT_EQ(view->GetFormatter()->GetObjectNameStyle(name.c_str(), static_cast<int>(name.size())),
              CSQLFormater::kStyleObjectName);
}

// "&Composition..." of the rules dialog opens the sheet on the selected rule:
// a change makes the dialog close with OK; a text handed to the editor closes
// the dialog too, the rule keeping its line for the return.
TEST_F(LogicalRuleSheet, TheRulesDialogOpensTheSheetAndClosesBehindTheEditor)
{
    EditorEnvironment environment;
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    // Shared by both visits to the dialog. The last click opens the sheet modally, so it returns
    // only after the sheet's own callback has closed it, and what follows sees the outcome.
    const auto compose = [](CDialog& d) {
        auto& list = *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogRegles::IDC_LIST));
        ASSERT_EQ(list.GetCount(), 1);
        list.SetSel(0, TRUE);
        Notify(d, CDialogRegles::IDC_LIST, LBN_SELCHANGE);
        CUiTestDriver::Click(d, CDialogRegles::IDC_COMPOSITION);
    };
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        compose(d);
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), "Fermer") << "the sheet changed the rule";
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
        Combo(*sheet.GetActivePage(), COngletRegleDescription::IDC_KIND).SetCurSel(CRegleGestion::kProcedure);
        Notify(*sheet.GetActivePage(), COngletRegleDescription::IDC_KIND, CBN_SELCHANGE);
        CUiTestDriver::Click(sheet, IDOK);
    });
    {
        CDialogRegles dialog(nullptr, &doc);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(rule->GetImplementationKind(), CRegleGestion::kProcedure);
    // An ordinary close leaves no line to come back to, marked by -1. The second half expects 0
    // instead, the index of the only rule in the list.
    EXPECT_EQ(rule->m_lRulesDialogEntry, -1);

    // No click closes the dialog here: it must end by itself once the sheet has reported that the
    // text went to the editor.
    driver.OnDialog(CDialogRegles::IDD, [&](CDialog& d) {
        compose(d); // the dialog closes behind the editor
    });
    driver.OnPropertySheet(COngletRegleDescription::IDD, [&](CPropertySheet& sheet) {
        CUiTestDriver::Click(*sheet.GetActivePage(), COngletRegleDescription::IDC_TEXT_EDITOR);
    });
    {
        CDialogRegles dialog(nullptr, &doc);
        // The answer is IDOK again, although this time the dialog was closed by the editor's
        // opening and not by its button.
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(rule->m_lRulesDialogEntry, 0);
    EXPECT_EQ(rule->m_lReopenRulesDialog, 1);
    EXPECT_EQ(rule->m_lReopenSheet, 1);
    EXPECT_NE(doc.FindTextEditor(CMessageDoc::kDescriptionEditor, rule->GetId()), nullptr);
}

// A sheet opened from the association dialog handed its rule's text to the
// editor: the editor's return brings that dialog back on the same objects.
TEST(RuleReopen, TheAssociationDialogComesBackOnTheObjectsItWasOpenedOn)
{
    CWinApp application("Vandrel");
    auto* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CMessageDoc), RUNTIME_CLASS(CFrameWnd), nullptr);
    application.AddDocTemplate(kind);
    CMessageDoc processing;
    processing.SetModelKind(CMessageDoc::kProcessing);
    // Only the processing model is registered as an open document. The activity lives there while
    // the rule belongs to the conceptual model, so it has to be found by its identifier across
    // models.
    kind->AddDocument(&processing);
    auto* activity = new CActivite;
    activity->SetName("SAISIR");
    processing.AddObject(activity);
    CMessageDoc conceptual;
    conceptual.SetModelKind(CMessageDoc::kConceptual);
    auto* reference = new CRegleGestion;
    reference->SetName("CREDIT");
    conceptual.AddObject(reference);
    reference->m_lReopenAssociation = 1;
    // Slot 1 holds the activity's identifier and is the only one filled. That is why the dialog is
    // expected back with the activity and with a null rule.
    reference->m_lAssociationValues[1] = activity->GetId();

    vtest::RuleDialogDouble host;
    reference->ReopenEditor();
    EXPECT_EQ(host.asked, std::vector<std::string>{"AssociateRule"});
    EXPECT_EQ(host.associatedActivity, activity);
    EXPECT_EQ(host.associatedRule, nullptr);
    kind->RemoveDocument(&processing);
}

// The informations page: a returned value is neither input nor output, and
// the link's arrows follow the flags applied.
TEST_F(ConceptualRuleSheet, ReturnOnAnInformationClearsInputAndOutputAndSetsTheArrow)
{
    using P = COngletRegleInformations;
    auto* total = new CInformation;
    total->SetName("TOTAL");
    doc.AddObject(total);
    Run(rule, [&](CPropertySheet& sheet) {
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, P::IDD);
        ASSERT_NE(page, nullptr);
        SelectTexts(*page, P::IDC_CANDIDATES, {"TOTAL"});
        CUiTestDriver::Click(*page, P::IDC_ADD);
        SelectTexts(*page, P::IDC_USED, {"TOTAL"});
        EXPECT_EQ(Box(*page, P::IDC_INPUT).GetCheck(), BST_CHECKED) << "a new leg is read";
        SetBox(*page, P::IDC_OUTPUT, BST_CHECKED);
        // Set after the output box, so that at this moment both input and output are checked and
        // there is something to clear in each.
        SetBox(*page, P::IDC_RETURN, BST_CHECKED);
        EXPECT_EQ(Box(*page, P::IDC_INPUT).GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(Box(*page, P::IDC_OUTPUT).GetCheck(), BST_UNCHECKED);
        // Input and output are both off now, yet applying is allowed: the return counts as a use
        // of its own.
        EXPECT_TRUE(Enabled(*page, P::IDC_APPLY));
        CUiTestDriver::Click(*page, P::IDC_APPLY);
    });
    auto* leg = dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(total, 0));
    ASSERT_NE(leg, nullptr);
    EXPECT_TRUE(leg->IsDataItemTarget());
    EXPECT_TRUE(leg->GetReturnFlag());
    EXPECT_FALSE(leg->IsRead());
    EXPECT_FALSE(leg->IsUpdated());
    EXPECT_EQ(leg->GetFirstFlag(), 0);
    EXPECT_EQ(leg->GetSecondFlag(), 1);
}

// Informations made from the page's "&Informations..." join the rule when the
// question is answered Yes.
TEST_F(ConceptualRuleSheet, InformationsCreatedFromThePageAreUsedOnYes)
{
    using P = COngletRegleInformations;
    std::vector<CString> questions;
    // Yes goes only to the question whose text is resource 11530; other boxes get No. The lambda
    // refers to the local `questions` while the member `answer` outlives it, so it may be called
    // only during this test.
    answer = [&](const MessageBoxRequest& box) {
        questions.push_back(box.text);
        return box.text == GetDLLText(11530) ? IDYES : IDNO;
    };
    prepare = [](CUiTestDriver& driver) {
        driver.OnDialog(CDialogProprietes::IDD, [](CDialog& d) {
            d.SetDlgItemText(CDialogProprietes::IDC_NAME, "TOTAL");
            CUiTestDriver::Click(d, CDialogProprietes::IDC_CREATE);
            CUiTestDriver::Click(d, IDCANCEL); // "Fermer" after the change
        });
    };
    Run(rule, [&](CPropertySheet& sheet) {
        CPropertyPage* page = CUiTestDriver::ShowPage(sheet, P::IDD);
        ASSERT_NE(page, nullptr);
        CUiTestDriver::Click(*page, P::IDC_INFORMATIONS);
        // The new information lands under the input title, since a new leg is read by default, and
        // leaves no candidate behind.
        EXPECT_EQ(Lines(*page, P::IDC_USED), (std::vector<std::string>{"En entrée :", "TOTAL"}));
        EXPECT_TRUE(Lines(*page, P::IDC_CANDIDATES).empty());
    });
    // Exactly one: a question asked again for the same information would show up here.
    EXPECT_EQ(std::count(questions.begin(), questions.end(), GetDLLText(11530)), 1);
    CMessageObject* total = doc.FindObject(CInformation::kTypeCode, "TOTAL");
    ASSERT_NE(total, nullptr);
    EXPECT_NE(rule->GetCompositionLink(total, 0), nullptr);
}

// The text of the other model kind: no consistency, names inserted bare, and
// what was typed in the text left is kept.
TEST_F(ConceptualRuleSheet, TheOtherKindsTextTakesBareNamesAndKeepsWhatWasTypedBefore)
{
    using P = COngletRegleDescription;
    nocli->AddRuleLeg(rule, nocli, 1, 0);
    Run(rule, [&](CPropertySheet& sheet) {
        CWnd& page = *sheet.GetActivePage();
        EXPECT_TRUE(Enabled(page, P::IDC_COHERENCE));
        page.SetDlgItemText(P::IDC_EDITOR, "Contrôle du client");
        // Checks the logical button and clears the others of the range but notifies nobody. The
        // page changes its text only on the click sent next.
        page.CheckRadioButton(P::IDC_CONCEPTUAL, P::IDC_LOGICAL, P::IDC_LOGICAL);
        Notify(page, P::IDC_LOGICAL, BN_CLICKED);
        EXPECT_FALSE(Enabled(page, P::IDC_COHERENCE));
        EXPECT_TRUE(page.GetDlgItem(P::IDC_KIND)->IsWindowVisible());
        SelectTexts(page, P::IDC_USED, {"CLIENT.NOCLI"});
        CUiTestDriver::Click(page, P::IDC_INSERT);
        // No markers and no space after the name, unlike "§CLIENT.NOCLI§ " in the text of the
        // model's own kind.
        EXPECT_EQ(page.GetDlgItemText(P::IDC_EDITOR), "CLIENT.NOCLI");
    });
    // The sheet was closed while showing the logical text, so the conceptual one must have been
    // kept when the page switched.
    CString conceptual;
    rule->GetConceptualText(conceptual, TRUE, nullptr);
    EXPECT_EQ(conceptual, "Contrôle du client");
    CString logical;
    rule->GetLogicalText(logical, FALSE, nullptr);
    EXPECT_EQ(logical, "CLIENT.NOCLI");
}
