// The index kind choice and the SQL text window.

#include "controls/relational/IndexListBoxes.h"
#include "dialogs/relational/IndexDialogs.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"
#include "platform/ui/ListBox.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using vtest::AddAttribute;
using vtest::AddKey;
using vtest::AddLink;
using vtest::AddTable;

namespace {
using D = CDialogTypeIndex;

// The control is looked up and used without a null check, so the id has to exist in the dialog
// that is open.
BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
BOOL Checked(CDialog& d, UINT id) { return d.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
// Gives the foreign-key combo as its real class, so that GetCurSel and SetCurSel can be called.
// The downcast result is dereferenced at once, which requires IDC_FOREIGN_KEYS to be a combo box.
CComboBox& Keys(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(static_cast<int>(D::IDC_FOREIGN_KEYS))); }
// Acts as a user picking a line of the foreign-key combo. The item is a position in the sorted
// list, so for COMMANDE 0 is FK_ARTICLE and 1 is FK_CLIENT.
void Choose(CDialog& d, int item)
{
    Keys(d).SetCurSel(item);
    // SetCurSel changes the selection but sends no CBN_SELCHANGE. Without this message the dialog
    // would not learn of the choice, and its radios and OK button would stay as they were.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_FOREIGN_KEYS, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(Keys(d).GetSafeHwnd()));
}

// COMMANDE (NUM key, CLI and ART) referencing CLIENT and ARTICLE; SEUL has nothing.
struct Model {
    // The attributes and the two referenced keys are made before the links that pair them.
    // FK_CLIENT is created before FK_ARTICLE, the reverse of their sorted order, so a combo filled
    // in creation order would fail the selection checks.
    Model()
    {
        doc.SetModelKind(3);
        client = AddTable(doc, "CLIENT");
        clientId = AddAttribute(doc, client, "ID");
        AddKey(doc, client, {clientId});
        article = AddTable(doc, "ARTICLE");
        CAttribut* ref = AddAttribute(doc, article, "REF");
        AddKey(doc, article, {ref});
        order = AddTable(doc, "COMMANDE");
        CAttribut* num = AddAttribute(doc, order, "NUM");
        CAttribut* cli = AddAttribute(doc, order, "CLI");
        CAttribut* art = AddAttribute(doc, order, "ART");
        key = AddKey(doc, order, {num});
        toClient = AddLink(doc, order, client, {{cli, clientId}}, "FK_CLIENT");
        toArticle = AddLink(doc, order, article, {{art, ref}}, "FK_ARTICLE");
        alone = AddTable(doc, "SEUL");
        AddAttribute(doc, alone, "X");
    }
    CMessageDoc doc;
    // These are plain pointers to objects made in doc and are never deleted here. They are usable
    // only while the Model lives.
    CTable *client, *article, *order, *alone;
    CAttribut* clientId;
    CClePrimaire* key;
    CPatteCle *toClient, *toArticle;
};

// Runs the dialog on `table` with `look` inside; answers the result.
INT_PTR RunKind(D& dialog, const std::function<void(CDialog&)>& look)
{
    // The handler must be registered before DoModal, which returns only once the dialog has
    // closed. RunKind clicks nothing itself, so look has to finish with a click on IDOK or
    // IDCANCEL.
    CUiTestDriver driver;
    driver.OnDialog(D::IDD, look);
    return dialog.DoModal();
}
} // namespace

// Each row opens a fresh dialog on the same model and cancels it, so only the constructor
// arguments and the kind decide what is seen. The label names the failing row.
TEST(IndexKindDialog, OpeningStateFollowsSourceAndKind)
{
    Model m;
    struct Case {
        const char* label;
        CTable* table;
        // Id of the key the index is built on, or 0 for none.
        LONG source;
        WORD kind;
        UINT checked;
        bool primaryEnabled, foreignEnabled, alternateEnabled, okEnabled;
        // Expected combo position, where -1 means that no foreign key is chosen.
        int comboSelection;
    };
    // The primary and foreign choices are enabled only where the table has such keys, hence both
    // are off for SEUL. The alternate choice is off only for the index on the primary key. In the
    // last row the source is FK_CLIENT but the kind is 4, and the combo stays at -1: the kind
    // picks the radio, and a source alone does not select a key.
    const Case cases[] = {
        {"bare table", m.alone, 0, 3, D::IDC_SIMPLE, false, false, true, true, -1},
        {"on the primary key", m.order, m.key->GetId(), 1, D::IDC_PRIMARY_KEY, true, true, false, true, -1},
        {"on a foreign key", m.order, m.toClient->GetId(), 2, D::IDC_FOREIGN_KEY, true, true, true, true, 1},
        {"alternate with a source", m.order, m.toClient->GetId(), 4, D::IDC_ALTERNATE_KEY, true, true, true, true, -1},
    };
    for (const Case& c : cases) {
        D dialog(c.table, c.source);
        // The constructor takes only the table and the source, so the kind is set on the member
        // before DoModal. The rows pair kind 1 with the primary key, 2 with a foreign key, 3 with
        // simple and 4 with alternate.
        dialog.m_wKind = c.kind;
        RunKind(dialog, [&](CDialog& d) {
            EXPECT_TRUE(Checked(d, c.checked)) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_SIMPLE), TRUE) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_PRIMARY_KEY), c.primaryEnabled) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_FOREIGN_KEY), c.foreignEnabled) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_FOREIGN_KEYS), c.foreignEnabled) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_ALTERNATE_KEY), c.alternateEnabled) << c.label;
            EXPECT_EQ(Enabled(d, IDOK), c.okEnabled) << c.label;
            // Sorted: FK_ARTICLE before FK_CLIENT.
            EXPECT_EQ(Keys(d).GetCurSel(), c.comboSelection) << c.label;
            CUiTestDriver::Click(d, IDCANCEL);
        });
    }
}

// Three separate dialogs are run on one model, and the result is read from m_lSource and m_wKind
// after OK. None of them sets m_wKind beforehand, so the dialog starts from the source alone.
TEST(IndexKindDialog, ClicksAndOkGiveSourceAndKind)
{
    Model m;
    {
        // The primary-key index keeps the alternate choice off while open; OK gives the key.
        D dialog(m.order, m.key->GetId());
        EXPECT_EQ(RunKind(dialog, [&](CDialog& d) {
                      // Moving to the simple kind does not enable the alternate choice, since that
                      // depends on the source the dialog was opened with and not on the radio now
                      // checked.
                      CUiTestDriver::Click(d, D::IDC_SIMPLE);
                      EXPECT_FALSE(Enabled(d, D::IDC_ALTERNATE_KEY));
                      CUiTestDriver::Click(d, D::IDC_PRIMARY_KEY);
                      CUiTestDriver::Click(d, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(dialog.m_lSource, m.key->GetId());
        EXPECT_EQ(dialog.m_wKind, 1);
    }
    {
        // Two foreign keys: the radio alone leaves OK off until a key is chosen.
        D dialog(m.order, 0);
        EXPECT_EQ(RunKind(dialog, [&](CDialog& d) {
                      CUiTestDriver::Click(d, D::IDC_FOREIGN_KEY);
                      EXPECT_EQ(Keys(d).GetCurSel(), -1);
                      EXPECT_FALSE(Enabled(d, IDOK));
                      CUiTestDriver::Click(d, D::IDC_SIMPLE);
                      // Picking a key in the combo while "simple" is checked moves the radio to
                      // the foreign key and enables OK, so the user need not click the radio
                      // first.
                      Choose(d, 1);
                      EXPECT_TRUE(Checked(d, D::IDC_FOREIGN_KEY));
                      EXPECT_TRUE(Enabled(d, IDOK));
                      CUiTestDriver::Click(d, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(dialog.m_lSource, m.toClient->GetId());
        EXPECT_EQ(dialog.m_wKind, 2);
    }
    {
        // Another radio clears the chosen key; alternate gives no source.
        D dialog(m.order, m.toClient->GetId());
        EXPECT_EQ(RunKind(dialog, [&](CDialog& d) {
                      CUiTestDriver::Click(d, D::IDC_ALTERNATE_KEY);
                      // The dialog opened with FK_CLIENT chosen. If that selection stayed, OK
                      // could still hand back its id, but an alternate key must come out with
                      // source 0.
                      EXPECT_EQ(Keys(d).GetCurSel(), -1);
                      CUiTestDriver::Click(d, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(dialog.m_lSource, 0);
        EXPECT_EQ(dialog.m_wKind, 4);
    }
}

TEST(IndexKindDialog, ASingleForeignKeyIsChosenWithItsRadio)
{
    Model m;
    CTable* child = AddTable(m.doc, "LIGNE");
    CAttribut* cli = AddAttribute(m.doc, child, "CLI");
    CPatteCle* link = AddLink(m.doc, child, m.client, {{cli, m.clientId}}, "FK_L");
    D dialog(child, 0);
    EXPECT_EQ(RunKind(dialog, [&](CDialog& d) {
                  // LIGNE is given a link but no primary key here, so that radio stays disabled.
                  EXPECT_FALSE(Enabled(d, D::IDC_PRIMARY_KEY));
                  CUiTestDriver::Click(d, D::IDC_FOREIGN_KEY);
                  EXPECT_EQ(Keys(d).GetCurSel(), 0);
                  EXPECT_TRUE(Enabled(d, IDOK));
                  CUiTestDriver::Click(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(dialog.m_lSource, link->GetId());
    EXPECT_EQ(dialog.m_wKind, 2);
}

TEST(SqlTextDialog, ShowsTheCallersTextAndTitle)
{
    CUiTestDriver driver;
    CString text, title;
    // Starts as FALSE so that the final check also fails if the handler never runs.
    BOOL readOnly = FALSE;
    driver.OnDialog(CDialogVisualisationSQL::IDD, [&](CDialog& d) {
        // The windows exist only while DoModal runs, so the values are copied out here and
        // compared afterwards.
        text = d.GetDlgItemText(CDialogVisualisationSQL::IDC_TEXT);
        title = d.GetDlgItemText(CDialogVisualisationSQL::IDC_TITLE);
        readOnly = (d.GetDlgItem(CDialogVisualisationSQL::IDC_TEXT)->GetStyle() & ES_READONLY) != 0;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogVisualisationSQL dialog;
    // Both members are filled before DoModal, as the controls take their content from them on
    // opening. The line break is the CR LF pair a Windows edit control expects, and the text must
    // come back unchanged.
    dialog.m_strText = "SELECT A\r\nFROM T;";
    dialog.m_strTitle = "V_CLIENT";
    dialog.DoModal();
    EXPECT_EQ(text, CString("SELECT A\r\nFROM T;"));
    EXPECT_EQ(title, CString("V_CLIENT"));
    EXPECT_TRUE(readOnly);
}

TEST(IndexKindDialog, AsDrawn)
{
    Model m;
    D dialog(m.order, m.toClient->GetId());
    RunKind(dialog, [&](CDialog& d) {
        std::string why;
        // The picture is compared in the opening state with FK_CLIENT chosen, before any click. On
        // a mismatch, why carries the explanation printed with the failure.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20235.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}

// --- Index composition -----------------------------------------------------------------------

namespace {
using C = CDialogCompositionIndex;

// T (A1..A5) with a primary key on A1; the index under test is made by each case.
struct Columns {
    // Position i in attributes is column A(i+1), so attributes[0] is A1, the only one in the key.
    Columns()
    {
        doc.SetModelKind(3);
        table = AddTable(doc, "T");
        for (const char* name : {"A1", "A2", "A3", "A4", "A5"})
            attributes.push_back(AddAttribute(doc, table, name));
        key = AddKey(doc, table, {attributes[0]});
    }
    // Builds an index and records it with each of its attributes. The composition tests check both
    // directions: the columns of the index and the dependents of an attribute.
    CIndex* Index(const char* name, const std::vector<CAttribut*>& columns)
    {
        CIndex* index = vtest::AddIndex(doc, table, name, columns);
        // Without this link back, the removal test could not see A1 drop from one dependent to
        // none.
        for (CAttribut* attribute : columns)
            attribute->InsertDependent(-1, index);
        return index;
    }
    CMessageDoc doc;
    CTable* table;
    std::vector<CAttribut*> attributes;
    CClePrimaire* key;
};

// Lists the columns in index order, with a trailing "-" for a descending one. An index on A2
// ascending and A3 descending gives {"A2", "A3-"}.
std::vector<std::string> Names(const CIndex& index)
{
    std::vector<std::string> names;
    // GetNextColumn moves position on by reference, so the loop has no step of its own. A negative
    // position ends it.
    for (int position = index.GetFirstColumnPos(); position >= 0;) {
        CItemIndex* column = index.GetNextColumn(position);
        CAttribut* attribute = column->GetAttribute();
        names.push_back(attribute->GetShortName().ToUtf8() + (column->GetOrder() ? "" : "-"));
    }
    return names;
}

void SelectOnly(CListBox& list, std::initializer_list<int> lines)
{
    // Index -1 addresses every line of a multiple-selection list, so the old selection is dropped
    // before the given lines are set.
    list.SetSel(-1, FALSE);
    for (const int line : lines)
        list.SetSel(line, TRUE);
    // SetSel sends no notification. The parent is told once, after all the lines are set, so it
    // sees the final selection and no step in between.
    list.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), LBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
}

// Runs the composition dialog on `index` with `act` inside; answers the changed flag.
BOOL Compose(CIndex* index, CTable* table, const std::function<void(C&)>& act)
{
    CUiTestDriver driver;
    driver.OnDialog(C::IDD, [&](CDialog& d) {
        // The cast holds because the handler is registered for this dialog's own template id.
        act(static_cast<C&>(d));
        // Edits reach the index as they are made, so closing with IDCANCEL does not take them
        // back. The tests read the changed columns after this click.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    C dialog(index, table);
    dialog.DoModal();
    return dialog.m_bChanged;
}
} // namespace

TEST(IndexCompositionDialog, AKeyIndexOnlySwitchesItsOrders)
{
    Columns m;
    CIndex* index = m.Index("PK_T", {m.attributes[0]});
    // Attaching the key turns the index into kind 1, and the assertion below stops the test if it
    // does not. That kind locks the composition and leaves only the order open to change.
    index->SetKey(m.key);
    ASSERT_EQ(index->GetKind(), 1);
    CString title, cancel;
    EXPECT_TRUE(Compose(index, m.table, [&](C& d) {
        title = d.GetWindowText();
        for (UINT id : {UINT(C::IDC_ATTRIBUTES), UINT(C::IDC_ADD), UINT(C::IDC_REMOVE), UINT(C::IDC_UP), UINT(C::IDC_DOWN)})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Checked(d, C::IDC_ASCENDING));
        // Clicking the order it already has changes nothing.
        SelectOnly(d.GetColumnList(), {0});
        CUiTestDriver::Click(d, C::IDC_ASCENDING);
        EXPECT_FALSE(d.m_bChanged);
        EXPECT_FALSE(Enabled(d, C::IDC_REMOVE));
        CUiTestDriver::Click(d, C::IDC_DESCENDING);
        EXPECT_TRUE(d.m_bChanged);
        // Read after the first change, when the Cancel button has become "Fermer" because nothing
        // is left to cancel.
        cancel = d.GetDlgItemText(IDCANCEL);
    }));
    EXPECT_EQ(title, CString("Composition de l'index  : T.PK_T"));
    EXPECT_EQ(cancel, CString("Fermer"));
    EXPECT_EQ(Names(*index), (std::vector<std::string>{"A1-"}));
}

TEST(IndexCompositionDialog, AddingTakesComponentsAndMakesAlternateKeysMandatory)
{
    Columns m;
    // A5 is made of A2 and A3; A2 is already a column of the alternate-key index.
    m.attributes[4]->InsertComponent(-1, m.attributes[1]);
    m.attributes[4]->InsertComponent(-1, m.attributes[2]);
    CIndex* index = m.Index("AK", {m.attributes[1]});
    index->SetAlternateKey(TRUE);
    ASSERT_FALSE(m.attributes[1]->IsMandatory());
    EXPECT_TRUE(Compose(index, m.table, [&](C& d) {
        EXPECT_FALSE(Enabled(d, C::IDC_ADD));
        // Only columns already in the index: nothing to add.
        SelectOnly(d.GetAttributeList(), {1});
        EXPECT_FALSE(Enabled(d, C::IDC_ADD));
        SelectOnly(d.GetAttributeList(), {4});
        EXPECT_TRUE(Enabled(d, C::IDC_ADD));
        CUiTestDriver::Click(d, C::IDC_ADD);
        EXPECT_EQ(d.GetColumnList().GetCount(), 2);
    }));
    EXPECT_EQ(Names(*index), (std::vector<std::string>{"A2", "A3"}));
    EXPECT_TRUE(m.attributes[1]->IsMandatory()); // though already a column
    EXPECT_TRUE(m.attributes[2]->IsMandatory());
    EXPECT_FALSE(m.attributes[4]->IsMandatory());
    // The new column's attribute must also know the index, which here is its first dependent.
    int position = m.attributes[2]->GetFirstDependentPos();
    EXPECT_EQ(m.attributes[2]->GetNextDependent(position), index);

    // Nothing new to add leaves the flag alone, on a simple index.
    CIndex* simple = m.Index("I", {m.attributes[3]});
    // A4 is already the only column, so nothing is added. The index is not an alternate key
    // either, so A4 stays optional.
    EXPECT_FALSE(Compose(simple, m.table, [&](C& d) {
        SelectOnly(d.GetAttributeList(), {3});
        CUiTestDriver::Click(d, C::IDC_ADD);
    }));
    EXPECT_FALSE(m.attributes[3]->IsMandatory());
}

TEST(IndexCompositionDialog, BlocksMoveTogetherAndStopAtTheEnds)
{
    Columns m;
    CIndex* index = m.Index("I", m.attributes);
    EXPECT_TRUE(Compose(index, m.table, [&](C& d) {
        SelectOnly(d.GetColumnList(), {1, 2});
        CUiTestDriver::Click(d, C::IDC_DOWN);
        CUiTestDriver::Click(d, C::IDC_DOWN);
        CUiTestDriver::Click(d, C::IDC_DOWN);
        EXPECT_EQ(d.GetColumnList().GetSel(3), 1);
        EXPECT_EQ(d.GetColumnList().GetSel(4), 1);
        EXPECT_EQ(d.GetColumnList().GetSelCount(), 2);
    }));
    EXPECT_EQ(Names(*index), (std::vector<std::string>{"A1", "A4", "A5", "A2", "A3"}));
    // A block at the top does not move.
    EXPECT_FALSE(Compose(index, m.table, [&](C& d) {
        SelectOnly(d.GetColumnList(), {0, 1});
        CUiTestDriver::Click(d, C::IDC_UP);
    }));
    EXPECT_TRUE(Compose(index, m.table, [&](C& d) {
        SelectOnly(d.GetColumnList(), {4});
        CUiTestDriver::Click(d, C::IDC_UP);
    }));
    EXPECT_EQ(Names(*index), (std::vector<std::string>{"A1", "A4", "A5", "A3", "A2"}));
    // Removing lets the attributes forget the index.
    EXPECT_TRUE(Compose(index, m.table, [&](C& d) {
        SelectOnly(d.GetColumnList(), {0, 3});
        CUiTestDriver::Click(d, C::IDC_REMOVE);
        EXPECT_EQ(d.GetColumnList().GetCount(), 3);
    }));
    EXPECT_EQ(Names(*index), (std::vector<std::string>{"A4", "A5", "A2"}));
    EXPECT_EQ(m.attributes[0]->GetDependentCount(), 0);
    EXPECT_EQ(m.attributes[1]->GetDependentCount(), 1);
}

TEST(IndexCompositionDialog, MixedOrdersClearTheRadiosAndAddingThenAscends)
{
    Columns m;
    CIndex* index = m.Index("I", {m.attributes[1], m.attributes[2]});
    index->SetColumnOrder(m.attributes[2], 0);
    // The block opens after the setup, so the descending order already given to A3 is outside it
    // and survives the undo.
    m.doc.BeginUndo(5050);
    EXPECT_TRUE(Compose(index, m.table, [&](C& d) {
        SelectOnly(d.GetColumnList(), {1});
        EXPECT_TRUE(Checked(d, C::IDC_DESCENDING));
        SelectOnly(d.GetColumnList(), {0, 1});
        EXPECT_FALSE(Checked(d, C::IDC_ASCENDING));
        EXPECT_FALSE(Checked(d, C::IDC_DESCENDING));
        SelectOnly(d.GetAttributeList(), {3});
        CUiTestDriver::Click(d, C::IDC_ADD);
        // Both selected lines turn descending at one click.
        CUiTestDriver::Click(d, C::IDC_DESCENDING);
    }));
    m.doc.EndUndo(5050);
    EXPECT_EQ(Names(*index), (std::vector<std::string>{"A2-", "A3-", "A4"}));
    // The order switch is undone with the columns, in the caller's one step.
    ASSERT_TRUE(m.doc.Undo());
    // One Undo removes A4 and returns A2 to ascending, while A3 keeps the order it had before the
    // block.
    EXPECT_EQ(Names(*index), (std::vector<std::string>{"A2", "A3-"}));
}

TEST(IndexCompositionDialog, AsDrawn)
{
    Columns m;
    CIndex* index = m.Index("I_T", {m.attributes[1], m.attributes[3]});
    index->SetColumnOrder(m.attributes[3], 0);
    Compose(index, m.table, [&](C& d) {
        // Selects the descending column A4, so the compared picture includes the buttons in the
        // state that line gives them.
        SelectOnly(d.GetColumnList(), {1});
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-14035.png",
                                                    96, 60, &why))
            << why;
    });
}
