// The attribute tab of the table definition sheet through its window, opened
// from the table's figure as the diagram does: creating (names refused,
// Ctrl adding to the key), modifying one or several attributes, deleting,
// the data type menu and "Plus...", what a selection shows, order and
// composition, insertion and copy from the context menu, turning attributes
// into informations, one undo for the whole sheet, and its picture.

#include "dialogs/relational/OngletAttribut.h"

#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/dataitems/AttachDialogs.h"
#include "dialogs/libraries/DialogTypesUtilisateur.h"
#include "document/UserTypes.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/VueExterne.h"
#include "foundation/MethodObject.h"
#include "foundation/LinksList.h"
#include "platform/ui/Menu.h"
#include "platform/kx/KX.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"
#include "records/ModelOptions.h"
#include "TableSheetFixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using vtest::AddAttribute;
using vtest::AddTable;
using Tab = COngletAttribut;

// T of a logical model, shown in one sub-model with every row.
class AttributeTab : public vtest::TableSheetFixture {
protected:
    void SetUp() override
    {
        TableSheetFixture::SetUp();
        sub = AddSubModel("Principal", 1);
        table = AddTable(doc, "T");
    }
    // Made at the first request and then reused, so whatever a test adds to the table before that
    // is already there when the figure is built. `Run` asks for it just before opening the sheet.
    CViewerTable* Figure()
    {
        if (!figure)
            figure = AddTableFigure(sub, table);
        return figure;
    }
    // The attributes come back in the order of the names, so `a[0]` in a test is the first name
    // given.
    std::vector<CAttribut*> Add(std::initializer_list<const char*> names)
    {
        std::vector<CAttribut*> added;
        for (const char* name : names)
            added.push_back(AddAttribute(doc, table, name));
        return added;
    }
    std::vector<std::string> Order() const { return AttributeOrder(table); }
    // The sheet opened as the figure opens it (undo block 5050 around it),
    // the action run on its attribute tab; the sheet's result.
    INT_PTR Run(const std::function<void(CPropertySheet&, Tab&)>& action, CUiTestDriver* given = nullptr,
                bool fromFigure = false)
    {
        // One driver answers at a time: the test's own when it gives one.
        std::optional<CUiTestDriver> own;
        // `own` is filled only when the test gave no driver, and the next line dereferences it
        // only in that case.
        if (!given)
            own.emplace();
        CUiTestDriver& driver = given ? *given : *own;
        // Without this flag a sheet that never opened would let the test pass, since all the
        // checks of `action` sit inside the handler.
        bool shown = false;
        driver.OnPropertySheet(5175, [&](CPropertySheet& sheet) {
            shown = true;
            auto* tab = DYNAMIC_DOWNCAST(Tab, sheet.GetActivePage());
            ASSERT_NE(tab, nullptr);
            action(sheet, *tab);
            // Many actions close the sheet themselves, with Cancel or a second OK, so OK is
            // clicked only on a sheet still showing. OK with a name typed creates the attribute
            // and leaves the sheet open, so an action should end with its edits applied or
            // cleared, or close the sheet.
            if (sheet.GetSafeHwnd() && sheet.IsWindowVisible())
                CUiTestDriver::Click(sheet, IDOK);
        });
        // This path goes through the figure's own command, which brings its undo block along.
        // OpenEditor's outcome is not passed on, so the -1 returned here is no result of the sheet
        // and must not be compared with IDOK.
        if (fromFigure) {
            Figure()->OpenEditor(nullptr, -1);
            EXPECT_TRUE(shown);
            return -1;
        }
        const INT_PTR result = RunSheet(table, Figure(), -1);
        EXPECT_TRUE(shown);
        return result;
    }
    static void Select(Tab& tab, std::initializer_list<int> lines)
    {
        SelectLines(tab, tab.GetList(), Tab::IDC_LIST, lines);
    }
    // The conversion options accepted, keeping an information of the same name.
    static void KeepNamesakes(CUiTestDriver& driver)
    {
        driver.OnDialog(CDialogTransformerProprietes::IDD, [](CDialog& d) {
            DYNAMIC_DOWNCAST(CButton, d.GetDlgItem(CDialogTransformerProprietes::IDC_REPLACE))->SetCheck(BST_UNCHECKED);
            CUiTestDriver::Click(d, IDOK);
        });
    }
    static BOOL Visible(Tab& tab, UINT id)
    {
        // Reads the control's own style bit. IsWindowVisible would also depend on the parents
        // being visible.
        return (tab.GetDlgItem(static_cast<int>(id))->GetStyle() & WS_VISIBLE) != 0;
    }
    static int Checked(Tab& tab, UINT id)
    {
        return DYNAMIC_DOWNCAST(CButton, tab.GetDlgItem(static_cast<int>(id)))->GetCheck();
    }
    // The id fills wParam, leaving the notification code 0, as for a menu command. Menu entries
    // can thus be tried without opening the menu.
    static void Command(Tab& tab, UINT id) { tab.SendMessage(WM_COMMAND, id); }
    // Attributes are registered under their table's name: "Client" is looked up as "T.Client". The
    // result is null when the document has no such attribute, which the tests also use to check
    // that one is gone.
    CAttribut* Find(const char* shortName) const
    {
        return DYNAMIC_DOWNCAST(CAttribut, doc.FindObject(CAttribut::kTypeCode, table->GetName() + "." + shortName));
    }

    CVuePartielle* sub = nullptr;
    CViewerTable* figure = nullptr;
    CTable* table = nullptr;
};

} // namespace

TEST_F(AttributeTab, CreatesOnceRefusesTheSameNameAndOneUndoTakesTheSheetBack)
{
    // The key must exist before the sheet opens, because Ctrl adds to a key the table already has;
    // the test after this one covers a table without one.
    CClePrimaire* key = vtest::AddKey(doc, table, {Add({"ID"}).front()});
    CUiTestDriver driver;
    Run(
        [&](CPropertySheet& sheet, Tab& tab) {
            // The Cancel button still reads "Annuler" because nothing has changed yet; after the
            // first creation OK reads "Fermer".
            EXPECT_EQ(sheet.GetDlgItemText(IDCANCEL), "Annuler");
            tab.SetDlgItemText(Tab::IDC_NAME, "Client");
            CUiTestDriver::Click(tab, Tab::IDC_CREATE);
            EXPECT_NE(Find("Client"), nullptr);
            EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_NAME), "") << "the fields are cleared";
            EXPECT_EQ(sheet.GetDlgItemText(IDOK), "Fermer");

            tab.SetDlgItemText(Tab::IDC_NAME, "Client");
            CUiTestDriver::Click(tab, Tab::IDC_CREATE);
            // Checked with ASSERT, as the next line reads the first message.
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].text, "Ce nom attribut existe déjà.");
            EXPECT_EQ(table->GetAttributeCount(), 2);

            // Ctrl+"&Créer": a member of the key, mandatory.
            tab.SetDlgItemText(Tab::IDC_NAME, "Code");
            // A click made by the test carries no keyboard state, so the held key is set around
            // it. It is cleared straight away, or later clicks would count as Ctrl clicks too.
            AfxSetHeldModifierKeys(FCONTROL);
            CUiTestDriver::Click(tab, Tab::IDC_CREATE);
            AfxSetHeldModifierKeys(0);
            CAttribut* code = Find("Code");
            ASSERT_NE(code, nullptr);
            EXPECT_EQ(code->GetPrimaryKey(), key);
            EXPECT_TRUE(code->IsMandatory());
            // ID, Client and Code: the refused second "Client" is not counted.
            EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_COUNT), "3");
        },
        &driver, true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"ID", "Client", "Code"}));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Order(), (std::vector<std::string>{"ID"})) << "one undo (5050) restores T";
    EXPECT_EQ(Find("Client"), nullptr);
    // The undo also takes Code out of the key, not just out of the table, and leaves ID as its one
    // member.
    EXPECT_EQ(key->GetAttributeCount(), 1);
}

TEST_F(AttributeTab, CtrlHasNoEffectWithoutAKeyAndCancelBeforeAChangeEndsWithCancel)
{
    // The action closes the sheet itself, so the OK that `Run` adds is skipped and the sheet's
    // result stays IDCANCEL.
    EXPECT_EQ(Run([&](CPropertySheet& sheet, Tab&) { CUiTestDriver::Click(sheet, IDCANCEL); }), IDCANCEL);
    Run([&](CPropertySheet&, Tab& tab) {
        tab.SetDlgItemText(Tab::IDC_NAME, "Client");
        // T has no key in this test, so there is nothing for Ctrl to add to: the attribute is
        // created as a plain one and stays optional.
        AfxSetHeldModifierKeys(FCONTROL);
        CUiTestDriver::Click(tab, Tab::IDC_CREATE);
        AfxSetHeldModifierKeys(0);
    });
    ASSERT_NE(Find("Client"), nullptr);
    EXPECT_FALSE(Find("Client")->IsMandatory());
}

TEST_F(AttributeTab, OkWithANameCreatesAndStaysOpenAndOkWithEmptyFieldsCloses)
{
    int oks = 0;
    const INT_PTR result = Run([&](CPropertySheet& sheet, Tab& tab) {
        tab.SetDlgItemText(Tab::IDC_NAME, "Client");
        CUiTestDriver::Click(sheet, IDOK);
        // Counts the passes beyond the first OK. Exactly one shows that the sheet survived that
        // click and that the handler ran once.
        ++oks;
        EXPECT_TRUE(sheet.IsWindowVisible()) << "the edit is applied, the sheet stays";
        EXPECT_NE(Find("Client"), nullptr);
        // The first OK created the attribute and emptied the name, so this one finds nothing to
        // apply and closes the sheet. The single attribute counted at the end shows that it
        // created nothing more.
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(table->GetAttributeCount(), 1);
}

TEST_F(AttributeTab, WhatASelectionShows)
{
    // Each attribute serves one case below: A1 and A2 differ in type, A3 has a precision and is in
    // the key, and A4 becomes composite through P1.
    const auto a = Add({"A1", "A2", "A3", "A4"});
    a[0]->SetDataType(365);
    a[1]->SetDataType(371);
    a[2]->SetDataType(365);
    a[2]->SetDecimals(3);
    vtest::AddKey(doc, table, {a[2]});
    AddAttribute(doc, table, "P1", 4, a[3]);
    Run([&](CPropertySheet&, Tab& tab) {
        // No selection: the defaults of "Caractère".
        EXPECT_TRUE(Enabled(tab, Tab::IDC_CREATE));
        EXPECT_FALSE(Enabled(tab, Tab::IDC_MODIFY));
        EXPECT_FALSE(Enabled(tab, Tab::IDC_ANNOTATION));
        EXPECT_FALSE(Enabled(tab, Tab::IDC_UP));
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_TYPE_LABEL), "A");
        // Components count as well: A1 to A4 and P1 make 5.
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_COUNT), "5");

        // Two types and two precisions: no label, the common length, no precision.
        Select(tab, {0, 1});
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_TYPE_LABEL), "");
        // Neither attribute was given a length of its own here, so both have the one the helper
        // sets and the tab can show it as common to the two.
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_LENGTH), "10");
        EXPECT_FALSE(Enabled(tab, Tab::IDC_NAME));
        EXPECT_TRUE(Enabled(tab, Tab::IDC_MODIFY));

        // A member of the key reads mandatory; its box cannot change it.
        Select(tab, {2});
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_NAME), "A3");
        // Nothing set A3 mandatory in this test; the box is checked because of its place in the
        // key.
        EXPECT_EQ(Checked(tab, Tab::IDC_MANDATORY), BST_CHECKED);
        EXPECT_FALSE(Enabled(tab, Tab::IDC_MANDATORY));
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_PRECISION), "3");

        // A composite's length is computed; a leaf shows its edits again.
        Select(tab, {3});
        // The editable length and the computed one are two controls that trade places, so both are
        // checked, here and again after going back to a leaf.
        EXPECT_TRUE(Visible(tab, Tab::IDC_COMPUTED_LENGTH));
        EXPECT_FALSE(Visible(tab, Tab::IDC_LENGTH));
        EXPECT_FALSE(Enabled(tab, Tab::IDC_L4G));
        Select(tab, {0});
        EXPECT_FALSE(Visible(tab, Tab::IDC_COMPUTED_LENGTH));
        EXPECT_TRUE(Visible(tab, Tab::IDC_LENGTH));
        EXPECT_TRUE(Enabled(tab, Tab::IDC_ANNOTATION));
        CUiTestDriver::Click(tab, Tab::IDC_CLEAR);
        EXPECT_EQ(tab.GetList().GetSelCount(), 0);
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_NAME), "");
    });
}

TEST_F(AttributeTab, DataTypeMenuAndACounterFromPlus)
{
    COptionsMLDR* options = doc.GetOptionsMLDR();
    Run([&](CPropertySheet&, Tab& tab) {
        // Typed before the type is chosen, to see whether choosing a type overwrites it.
        tab.SetDlgItemText(Tab::IDC_LENGTH, "7");
        Command(tab, 9604); // "Entier &court"
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_TYPE_LABEL), "NT");
        // The options hold their lengths by type code counted from 365, so type 369 has index 4.
        // The typed 7 has to survive only if that type has no default length; with one, the length
        // is not checked here.
        if (options->GetTypeLength(369 - 365) <= 0) {
            EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_LENGTH), "7") << "no default: the edits stay";
        }

        // "Plus...", "utiliser le type compteur": "Caractère" becomes "NS" of length 2.
        Command(tab, 9600);
        // One driver answers at a time, so this one, made while the sheet is already open, takes
        // the dialog that the command below opens. It has to be registered before that command,
        // which returns only when the dialog is closed.
        CUiTestDriver driver;
        driver.OnDialog(CDialogTypeDonnee::IDD, [](CDialog& d) {
            DYNAMIC_DOWNCAST(CButton, d.GetDlgItem(CDialogTypeDonnee::IDC_COUNTER))->SetCheck(BST_CHECKED);
            CUiTestDriver::Click(d, IDOK);
        });
        Command(tab, Tab::kMoreTypesCommand);
        EXPECT_EQ(tab.m_nDataType, 370);
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_TYPE_LABEL), "Compteur (NS)");
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_LENGTH), "2");
        // Creating from the fields just filled shows that the counter reaches the attribute itself
        // and not only the tab's label.
        tab.SetDlgItemText(Tab::IDC_NAME, "NUM");
        CUiTestDriver::Click(tab, Tab::IDC_CREATE);
    });
    CAttribut* number = Find("NUM");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetDataType(), 370u);
    EXPECT_EQ(number->GetLength(), 2);
    EXPECT_EQ(number->GetDecimals(), 0);
    EXPECT_TRUE(number->IsCounter());
}

TEST_F(AttributeTab, ACounterKeepsNumericTypesAndLeavesAutreAlone)
{
    struct Case {
        UINT command; // menu command before "Plus...", 0 for "Autre"
        DWORD type;
    };
    // The counter box is ticked in all three rounds, so the type left in the tab depends on what
    // was chosen before: 373 after command 9608, 370 after 9610, and 388 when another type is
    // named.
    for (const Case& c : {Case{9608, 373}, Case{9610, 370}, Case{0, 388}}) {
        Run([&](CPropertySheet& sheet, Tab& tab) {
            if (c.command)
                Command(tab, c.command);
            CUiTestDriver driver;
            driver.OnDialog(CDialogTypeDonnee::IDD, [&](CDialog& d) {
                DYNAMIC_DOWNCAST(CButton, d.GetDlgItem(CDialogTypeDonnee::IDC_COUNTER))->SetCheck(BST_CHECKED);
                // With no menu command the type is chosen in the dialog itself, under the name
                // MONEY. The counter is ticked as well but must not replace that choice.
                if (!c.command) {
                    DYNAMIC_DOWNCAST(CButton, d.GetDlgItem(CDialogTypeDonnee::IDC_OTHER_TYPE))->SetCheck(BST_CHECKED);
                    d.SetDlgItemText(CDialogTypeDonnee::IDC_OTHER_TYPE_NAME, "MONEY");
                }
                CUiTestDriver::Click(d, IDOK);
            });
            Command(tab, Tab::kMoreTypesCommand);
            EXPECT_EQ(static_cast<DWORD>(tab.m_nDataType), c.type) << c.command;
            // Cancelled without creating anything, so every round opens a new sheet on the same
            // empty table.
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
    }
}

TEST_F(AttributeTab, ModifyingOneAndSeveralAttributes)
{
    const auto a = Add({"A1", "A2"});
    a[0]->SetDecimals(1);
    a[1]->SetDecimals(2);
    // A2 is put in the key so that the first Modify has a key member to write as mandatory without
    // its box being touched.
    CClePrimaire* key = vtest::AddKey(doc, table, {a[1]});
    (void)key;
    Run([&](CPropertySheet&, Tab& tab) {
        // One: renamed, labelled, and a key member written mandatory.
        Select(tab, {1});
        tab.SetDlgItemText(Tab::IDC_NAME, "B2");
        tab.SetDlgItemText(Tab::IDC_LABEL, "second");
        CUiTestDriver::Click(tab, Tab::IDC_MODIFY);
        // The field takes the short name "B2", while the attribute's full name keeps the table in
        // front.
        EXPECT_EQ(a[1]->GetName(), "T.B2");
        EXPECT_EQ(a[1]->GetLibelle(), "second");
        EXPECT_TRUE(a[1]->IsMandatory());

        // Several: the common length goes to both, each keeps its precision;
        // a chosen type goes to both.
        Select(tab, {0, 1});
        // The precisions are 1 and 2, so there is no common value and the field is blank. On
        // Modify a blank field means "leave each as it is", not zero, which the checks on both
        // attributes below confirm.
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_PRECISION), "");
        tab.SetDlgItemText(Tab::IDC_LENGTH, "12");
        CUiTestDriver::Click(tab, Tab::IDC_MODIFY);
        for (CAttribut* attribute : a)
            EXPECT_EQ(attribute->GetLength(), 12);
        EXPECT_EQ(a[0]->GetDecimals(), 1);
        EXPECT_EQ(a[1]->GetDecimals(), 2);
        EXPECT_EQ(a[0]->GetDataType(), 365u) << "a mixed type is left alone";
        Select(tab, {0, 1});
        // Choosing a type while several are selected turns it into a value for all of them, so
        // Modify writes 371 to both.
        Command(tab, 9606); // "Entier &Long"
        CUiTestDriver::Click(tab, Tab::IDC_MODIFY);
    });
    for (CAttribut* attribute : a)
        EXPECT_EQ(attribute->GetDataType(), 371u);
}

TEST_F(AttributeTab, ATypeChangeThatNoLongerFitsTheValuesAsksAndNoKeepsTheType)
{
    CAttribut* amount = Add({"AMOUNT"}).front();
    amount->SetDataType(365);
    amount->SetDefaultValue("abc");
    // With the domain check on, the default value "abc" no longer fits once the integer type is
    // chosen below, and that raises the question. The handler answers it with No.
    doc.GetOptionsMLDR()->SetCheckDomains(TRUE);
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    Run(
        [&](CPropertySheet&, Tab& tab) {
            Select(tab, {0});
            Command(tab, 9605); // "&Entier"
            // Edited in the same Modify as the type, to show that the refusal holds back the type
            // alone and not the whole change.
            tab.SetDlgItemText(Tab::IDC_LABEL, "montant");
            CUiTestDriver::Click(tab, Tab::IDC_MODIFY);
        },
        &driver);
    // One message for the whole Modify: the question is not asked again for the label.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(amount->GetDataType(), 365u) << "Non keeps the type";
    EXPECT_EQ(amount->GetLibelle(), "montant") << "the other fields are still written";
}

TEST_F(AttributeTab, DeletingAComposedAttributeKeepsItsComponentsOneLevelUp)
{
    const auto a = Add({"A1", "A2"});
    CAttribut* part = AddAttribute(doc, table, "P1", 4, a[0]);
    CUiTestDriver driver;
    // Captured by reference, so the same handler says No to the first deletion and Yes to the
    // second once the variable is changed.
    int answer = IDNO;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return answer; });
    Run(
        [&](CPropertySheet&, Tab& tab) {
            Select(tab, {0});
            CUiTestDriver::Click(tab, Tab::IDC_DELETE);
            // The component counts too: A1, A2 and P1.
            EXPECT_EQ(table->GetAttributeCount(), 3) << "Non keeps everything";
            answer = IDYES;
            Select(tab, {0});
            CUiTestDriver::Click(tab, Tab::IDC_DELETE);
        },
        &driver);
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "Confirmez-vous la suppression des attributs sélectionnés ?");
    EXPECT_EQ(Order(), (std::vector<std::string>{"A2", "P1"}));
    EXPECT_EQ(part->GetParent(), nullptr);
    // The item class follows the nesting: 0 at the top level, 1 for a component of a top-level
    // attribute. It has to change together with the parent, so both are checked.
    EXPECT_EQ(part->GetItemClass(), 0u);
}

TEST_F(AttributeTab, UpDownAndComposition)
{
    Add({"A1", "A2", "A3", "A4"});
    Run([&](CPropertySheet& sheet, Tab& tab) {
        // The first line going up: no move, but the tab is changed.
        Select(tab, {0});
        CUiTestDriver::Click(tab, Tab::IDC_UP);
        EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
        EXPECT_EQ(sheet.GetDlgItemText(IDOK), "Fermer");

        // A2 and A3 move as a block: A4, the line below them, passes in front and the order
        // becomes A1, A4, A2, A3.
        Select(tab, {1, 2});
        CUiTestDriver::Click(tab, Tab::IDC_DOWN);
        EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "A4", "A2", "A3"}));
        EXPECT_EQ(tab.GetList().GetSelCount(), 2) << "the moved lines stay selected";

        // A held button's repeat report is one more move.
        tab.SendMessage(WM_LBUTTONUP, Tab::IDC_UP, 0);
        EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));

        // ">" makes a component of the line above; "<" brings it back after it.
        CAttribut* a1 = Find("A1");
        CAttribut* a2 = Find("A2");
        CAttribut* a3 = Find("A3");
        Select(tab, {2});
        CUiTestDriver::Click(tab, Tab::IDC_RIGHT);
        EXPECT_EQ(a3->GetParent(), a2);
        EXPECT_EQ(a3->GetItemClass(), 1u);
        // A3 is the one component of A2, so the computed length is A3's own 10.
        EXPECT_EQ(a2->GetLength(), 10) << "the composite's length is its component's";
        Select(tab, {0});
        CUiTestDriver::Click(tab, Tab::IDC_RIGHT);
        EXPECT_EQ(a1->GetParent(), nullptr) << "a first line stays where it is";
        Select(tab, {2});
        CUiTestDriver::Click(tab, Tab::IDC_LEFT);
        EXPECT_EQ(a3->GetParent(), nullptr);
        EXPECT_EQ(a3->GetItemClass(), 0u);
        EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));

        // Sorted, up and down are off.
        DYNAMIC_DOWNCAST(CButton, tab.GetDlgItem(Tab::IDC_SORTED))->SetCheck(BST_CHECKED);
        // SetCheck changes the box without notifying the parent, so the click is sent by hand;
        // without it the list would not be rebuilt.
        tab.SendMessage(WM_COMMAND, MAKEWPARAM(Tab::IDC_SORTED, BN_CLICKED));
        EXPECT_FALSE(Enabled(tab, Tab::IDC_UP));
        EXPECT_FALSE(Enabled(tab, Tab::IDC_DOWN));
        // The names are already in alphabetical order, so A1 comes first in the sorted list too.
        EXPECT_EQ(tab.GetList().GetItemDataPtr(0), Find("A1"));
        DYNAMIC_DOWNCAST(CButton, tab.GetDlgItem(Tab::IDC_SORTED))->SetCheck(BST_UNCHECKED);
        // Unticking has to give the buttons back, since the list then shows the table's real order
        // again and moving a line has a meaning.
        tab.SendMessage(WM_COMMAND, MAKEWPARAM(Tab::IDC_SORTED, BN_CLICKED));
        EXPECT_TRUE(Enabled(tab, Tab::IDC_UP));
    });
}

TEST_F(AttributeTab, InsertAndCopyFromTheContextMenu)
{
    const auto a = Add({"ATTRIBUT1", "ATTRIBUT2", "CODE"});
    a[2]->SetDataType(372);
    a[2]->SetLength(6);
    a[2]->SetFormat("999");
    a[2]->AddCodedValue(new CValeurCodee("1", "un"));
    a[2]->AddCodedValue(new CValeurCodee("2", "deux"));
    Run([&](CPropertySheet&, Tab& tab) {
        Select(tab, {1});
        // The new attribute goes in front of the selected ATTRIBUT2 and gets the next number after
        // the two in use, 3.
        Command(tab, Tab::kInsertCommand);
        EXPECT_EQ(Order(), (std::vector<std::string>{"ATTRIBUT1", "ATTRIBUT3", "ATTRIBUT2", "CODE"}));
        EXPECT_EQ(tab.GetList().GetSel(1), 1);

        Select(tab, {3});
        Command(tab, Tab::kCopyCommand);
    });
    // The copy takes the source's name with a number added and, like an inserted attribute, goes
    // in front of the selected line.
    EXPECT_EQ(Order(), (std::vector<std::string>{"ATTRIBUT1", "ATTRIBUT3", "ATTRIBUT2", "CODE1", "CODE"}));
    CAttribut* copy = Find("CODE1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDataType(), 372u);
    EXPECT_EQ(copy->GetLength(), 6);
    EXPECT_EQ(copy->GetFormat(), "999");
    // An ASSERT, because the head of the list is read next and an empty list has none.
    ASSERT_EQ(copy->GetCodedValueList().GetCount(), 2);
    const auto* first = static_cast<CValeurCodee*>(copy->GetCodedValueList().GetHead());
    EXPECT_EQ(first->GetMeaning(), "un");
    EXPECT_NE(first, a[2]->GetCodedValueList().GetHead()) << "copies, not shared values";
}

TEST_F(AttributeTab, DetachingTurnsAttributesIntoInformations)
{
    const auto a = Add({"CODE", "NOM"});
    a[0]->SetDataType(372);
    a[0]->SetLength(8);
    // An information called NOM is already in the document, so detaching the attribute NOM meets a
    // namesake while CODE meets none.
    auto* kept = new CInformation;
    kept->SetName("NOM");
    doc.AddObject(kept);
    CUiTestDriver driver;
    // Registered before the sheet opens, because the Detach click brings up the options dialog and
    // waits for an answer.
    KeepNamesakes(driver);
    Run(
        [&](CPropertySheet&, Tab& tab) {
            Select(tab, {0, 1});
            CUiTestDriver::Click(tab, Tab::IDC_DETACH);
        },
        &driver);
    // Both attributes leave the table, also NOM, whose information existed already.
    EXPECT_EQ(table->GetAttributeCount(), 0);
    // An information belongs to no table, so it is looked up as "CODE" and not "T.CODE". Its type
    // and length below come from the attribute.
    auto* code = DYNAMIC_DOWNCAST(CInformation, doc.FindObject(CInformation::kTypeCode, "CODE"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetDataType(), 372u);
    EXPECT_EQ(code->GetLength(), 8);
    EXPECT_EQ(doc.FindObject(CInformation::kTypeCode, "NOM"), kept) << "the namesake is kept, not replaced";
}

TEST_F(AttributeTab, AKeptNamesakeTakesOverTheRuleLinksAndViewsOfTheDetachedAttribute)
{
    CAttribut* nom = Add({"NOM"}).front();
    auto* kept = new CInformation;
    kept->SetName("NOM");
    doc.AddObject(kept);
    auto* rule = new CMethodObject;
    rule->SetTypeCode(20);
    rule->SetName("CONTROLE");
    doc.AddObject(rule);
    // The rule link starts out on the attribute; after the detachment the kept information has to
    // hold it.
    nom->AddRuleLeg(rule, nom, 1, 0);
    auto* view = new CVueExterne;
    view->SetName("SAISIE");
    doc.AddObject(view);
    // The link between view and attribute is entered on both sides, in the view's entries here and
    // in the attribute's list of views on the next line.
    view->AddEntry(-1, nom, "1,1");
    nom->InsertExternalView(-1, view);
    CUiTestDriver driver;
    KeepNamesakes(driver);
    Run(
        [&](CPropertySheet&, Tab& tab) {
            Select(tab, {0});
            CUiTestDriver::Click(tab, Tab::IDC_DETACH);
        },
        &driver);
    EXPECT_EQ(table->GetAttributeCount(), 0);
    // The information was created without any rule link, so the one counted here can only have
    // come over from the attribute.
    ASSERT_EQ(kept->GetRuleLegs().GetCount(), 1);
    auto* leg = DYNAMIC_DOWNCAST(CMessageLink, kept->GetRuleLegs().GetObjectAt(0));
    ASSERT_NE(leg, nullptr);
    // One end of the link is still the same rule; what changed is the object holding the link.
    EXPECT_EQ(leg->GetFirstEnd(), rule);
    // Receives the position of the entry found. The test needs only the returned entry, which is
    // null if the view does not show the information.
    int index = -1;
    EXPECT_NE(view->FindEntryOf(kept, index), nullptr) << "the view shows the information instead";
}

TEST_F(AttributeTab, TheInsertKeyAndTheRightButtonOfTheList)
{
    Add({"ATTRIBUT1", "ATTRIBUT2"});
    std::vector<UINT> menus;
    // Stands in for the popup menu, which would otherwise wait for a user. It notes the first
    // item's id, to tell which menu was shown, and returns 0 for "nothing chosen", so no command
    // follows.
    TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
        menus.push_back(popup.GetMenuItemID(0));
        return UINT{0};
    });
    Run([&](CPropertySheet&, Tab& tab) {
        // Insert on the first line: ATTRIBUT3 before it.
        Select(tab, {0});
        // The tab gets the list's keys with the list's id in wParam and the key in lParam, unlike
        // an ordinary WM_KEYDOWN, which has the key in wParam.
        tab.SendMessage(WM_KEYDOWN, Tab::IDC_LIST, 0x2D);
        EXPECT_EQ(Order(), (std::vector<std::string>{"ATTRIBUT3", "ATTRIBUT1", "ATTRIBUT2"}));
        // The right button on a line selects it alone and shows the menu.
        CRect line;
        tab.GetList().GetItemRect(1, &line);
        Select(tab, {0, 2});
        tab.SendMessage(WM_RBUTTONDOWN, Tab::IDC_LIST, MAKELPARAM(line.left + 5, line.top + 2));
        EXPECT_EQ(tab.GetList().GetSelCount(), 1);
        EXPECT_EQ(tab.GetList().GetSel(1), 1);
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0], Tab::kInsertCommand);
        // Below the last line: nothing selected, no menu.
        tab.SendMessage(WM_RBUTTONDOWN, Tab::IDC_LIST, MAKELPARAM(line.left + 5, line.bottom + 60));
        EXPECT_EQ(tab.GetList().GetSelCount(), 0);
        EXPECT_EQ(menus.size(), 1u);
    });
    // The hook holds a reference to the local `menus`, so it must be taken out before the test
    // returns.
    AfxSetTrackPopupMenuHook(previous);
}

TEST_F(AttributeTab, TheNamesAskedAreSelectedAndTheCreatedComeBack)
{
    Add({"A1", "A2", "A3"});
    CObList created;
    CUiTestDriver driver;
    // `Run` is not used here because the tab's members have to be set between building the sheet
    // and showing it.
    driver.OnPropertySheet(5175, [&](CPropertySheet& sheet) {
        auto* tab = DYNAMIC_DOWNCAST(Tab, sheet.GetActivePage());
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetList().GetSelCount(), 1);
        EXPECT_EQ(tab->GetList().GetSel(2), 1);
        EXPECT_EQ(tab->GetDlgItemText(Tab::IDC_NAME), "A3");
        // A3 came up selected, so the selection is cleared first; the name typed next is then for
        // a new attribute and not a change to A3.
        CUiTestDriver::Click(*tab, Tab::IDC_CLEAR);
        tab->SetDlgItemText(Tab::IDC_NAME, "NEW");
        CUiTestDriver::Click(*tab, Tab::IDC_CREATE);
        CUiTestDriver::Click(sheet, IDOK);
    });
    CMainDialogAttribut sheet(table, Figure(), nullptr, -1);
    auto* tab = DYNAMIC_DOWNCAST(Tab, sheet.GetTab(CMainDialogAttribut::kAttributeTab));
    ASSERT_NE(tab, nullptr);
    // The request uses the full name, table included, whereas the name field shows only "A3".
    tab->m_namesToSelect.AddTail(CString("T.A3"));
    // The tab writes to the test's own list, which therefore has to live until DoModal has
    // returned.
    tab->m_pCreated = &created;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Only NEW is reported: A3 was selected on opening but not created there.
    ASSERT_EQ(created.GetCount(), 1);
    EXPECT_EQ(created.GetHead(), Find("NEW"));
}

TEST_F(AttributeTab, TheL4GButtonNamesTheModelsTarget)
{
    // A choice without a target, 0 or 5 here, gives an empty string and not null; EXPECT_STREQ
    // would fail on null.
    EXPECT_STREQ(VRKXGetCodeL4G(0), "");
    EXPECT_STREQ(VRKXGetCodeL4G(5), "");
    doc.SetGeneratorChoice(1);
    Run([&](CPropertySheet& sheet, Tab& tab) {
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_L4G), VRKXGetCodeL4G(1));
        // Also rules out the general caption, which would mean that the button was not renamed for
        // the target.
        EXPECT_NE(tab.GetDlgItemText(Tab::IDC_L4G), "L4G...");
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    // The user types dialog names the same target.
    doc.SetGeneratorChoice(4);
    // The driver inside `Run` ended with that call, so the second dialog needs one of its own.
    CUiTestDriver driver;
    driver.OnDialog(CDialogTypesUtilisateur::IDD, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(CDialogTypesUtilisateur::IDC_L4G), VRKXGetCodeL4G(4));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogTypesUtilisateur types(nullptr, FALSE, nullptr, &doc);
    types.DoModal();
    // Makes sure the dialog really came up, since the check on its button is inside the handler.
    EXPECT_EQ(driver.DialogsShown().size(), 1u);
}

TEST_F(AttributeTab, AUserTypeChosenFillsTheTypeAndModifyAppliesIt)
{
    CUserTypesMap* types = doc.GetUserTypes();
    ASSERT_NE(types, nullptr);
    auto* money = new CUserType;
    // The code is what links an attribute to its user type: the checks at the end expect 7 on the
    // attribute, not the name.
    money->m_wCode = 7;
    money->m_strName = "MONTANT";
    money->m_wDataType = 372;
    // A user type holds its length and decimals as text, while the attribute has them as numbers:
    // "12" ends up as 12.
    money->m_strLength = "12";
    money->m_strDecimals = "2";
    money->m_strDefault = "0";
    money->m_wUpperCase = 1;
    money->m_codedValues.AddTail(new CValeurCodee("0", "zéro"));
    types->AddType(money);
    CAttribut* amount = Add({"AMOUNT"}).front();
    // Set beforehand so that applying an upper case type has something to clear.
    amount->SetLowerCase(TRUE);
    Run([&](CPropertySheet&, Tab& tab) {
        Select(tab, {0});
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, tab.GetDlgItem(Tab::IDC_USER_TYPE));
        // "No user type" is entry 0, which puts MONTANT, the one type added, at entry 1.
        ASSERT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetCurSel(), 0) << "no user type";
        combo->SetCurSel(1);
        // SetCurSel sends no notification, so the tab is told of the choice by hand, with the
        // combo's handle in lParam as a real one would have.
        tab.SendMessage(WM_COMMAND, MAKEWPARAM(Tab::IDC_USER_TYPE, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_TYPE_LABEL), "DEC");
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_LENGTH), "12");
        EXPECT_EQ(tab.GetDlgItemText(Tab::IDC_PRECISION), "2");
        CUiTestDriver::Click(tab, Tab::IDC_MODIFY);
    });
    EXPECT_EQ(amount->GetUserType(), 7);
    EXPECT_EQ(amount->GetDataType(), 372u);
    EXPECT_EQ(amount->GetLength(), 12);
    EXPECT_EQ(amount->GetDefaultValue(), "0");
    EXPECT_TRUE(amount->IsUpperCase());
    EXPECT_FALSE(amount->IsLowerCase()) << "upper case clears lower case";
    // The attribute had no coded values before, so this one comes from the type.
    EXPECT_EQ(amount->GetCodedValueList().GetCount(), 1);
}

TEST_F(AttributeTab, LooksAsReviewed)
{
    const auto a = Add({"CODE_CLIENT", "NOM", "ADRESSE"});
    // The data set here shows in the picture: a key member, an alias, a composite with its
    // component, and the selected NOM. Changing any of it means a new reference picture.
    a[0]->SetDataType(370);
    a[0]->SetLength(6);
    a[1]->SetAlias("Nom du client");
    a[1]->SetLength(30);
    vtest::AddKey(doc, table, {a[0]});
    AddAttribute(doc, table, "RUE", 40, a[2]);
    Run([&](CPropertySheet& sheet, Tab& tab) {
        Select(tab, {1});
        // Filled by the comparison and printed on failure, so that the test log says what differs.
        std::string why;
        const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(sheet, data + "sheet-5175-attributes.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
}

// On a sheet just opened (as after every create), the display list offers
// "Selon les options", and the attributes created show in the table figure
// of a new table, its key empty: a plain one among the rows, one made a key
// member with Ctrl under the key block.
TEST_F(AttributeTab, AttributesCreatedOnAFreshSheetAreDrawnInTheFigure)
{
    // The key has no members yet but exists, which is what Ctrl needs in order to add one.
    CClePrimaire* key = vtest::AddKey(doc, table, {});
    // This first call builds the figure, after the key was added, so that the figure has a key
    // block for the member created below.
    ASSERT_NE(Figure()->GetKeyFigure(), nullptr);
    Run(
        [&](CPropertySheet&, Tab& tab) {
            auto* display = DYNAMIC_DOWNCAST(CComboBox, tab.GetDlgItem(Tab::IDC_DISPLAY));
            ASSERT_NE(display, nullptr);
            const auto shown = [display] {
                CString text;
                // GetCurSel is negative when nothing is selected. The text then stays empty and
                // the comparison fails plainly instead of reading an entry that does not exist.
                if (display->GetCurSel() >= 0)
                    display->GetLBText(display->GetCurSel(), text);
                return text;
            };
            EXPECT_EQ(shown(), "Selon les options");
            tab.SetDlgItemText(Tab::IDC_NAME, "RAISON_SOCIALE");
            CUiTestDriver::Click(tab, Tab::IDC_CREATE);
            // Creating clears the tab's fields, and the display list has to be back at its default
            // afterwards, not blank.
            EXPECT_EQ(shown(), "Selon les options");
            tab.SetDlgItemText(Tab::IDC_NAME, "ID_FOURNISSEUR");
            AfxSetHeldModifierKeys(FCONTROL);
            CUiTestDriver::Click(tab, Tab::IDC_CREATE);
            AfxSetHeldModifierKeys(0);
        },
        nullptr, true);
    for (const char* name : {"RAISON_SOCIALE", "ID_FOURNISSEUR"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Find(name), nullptr);
        // Looked up in the same figure the sheet was opened from, so the new rows must have been
        // added to it while it existed and not by building another.
        EXPECT_NE(Figure()->FindAttributFigure(Find(name)), nullptr);
    }
    EXPECT_EQ(Find("ID_FOURNISSEUR")->GetPrimaryKey(), key);
}

// A name longer than its column runs on over an empty alias; beside an alias
// it stops short of it.
TEST_F(AttributeTab, ALongNameRunsOnOverAnEmptyAlias)
{
    // Both names are too long for the name column; only the second attribute has an alias.
    const auto a = Add({"ID_FOURNISSEUR_PRINCIPAL", "ID_FOURNISSEUR_SECOND"});
    a[1]->SetAlias("Second");
    Run([&](CPropertySheet& sheet, Tab& tab) {
        CDataItemListBox& list = tab.GetList();
        CRect item;
        list.GetItemRect(0, &item);
        // Whether the line of `attribute` draws anything in the gap the name
        // leaves before the alias column.
        const auto inks = [&](CAttribut* attribute) {
            const int line = list.FindLine(attribute);
            const CUiTestDriver::Picture drawn =
                CUiTestDriver::Drawn(item.Size(), RGB(255, 255, 255), [&](CDC& dc) {
                    // The structure is zeroed, so the item state says neither selected nor
                    // focused. A selection's background would otherwise count as ink in every
                    // pixel.
                    DRAWITEMSTRUCT d{};
                    d.CtlType = ODT_LISTBOX;
                    d.itemID = static_cast<UINT>(line);
                    d.itemAction = ODA_DRAWENTIRE;
                    d.hDC = dc.GetSafeHdc();
                    // Moved to the origin, because the picture is just one line high whatever line
                    // is drawn.
                    d.rcItem = CRect(CPoint(0, 0), item.Size());
                    d.itemData = list.GetItemData(line);
                    list.DrawItem(&d);
                });
            // Looks at the 19 pixel columns that end two before the alias column: with the alias
            // at 150, x runs from 130 to 148. Anything not white there is the name running on.
            for (int x = list.m_nAliasColumn - 20; x < list.m_nAliasColumn - 1; ++x)
                for (int y = 0; y < drawn.height; ++y)
                    if (drawn.Pixel(x, y) != RGB(255, 255, 255))
                        return true;
            return false;
        };
        EXPECT_TRUE(inks(a[0]));
        EXPECT_FALSE(inks(a[1]));
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
}
