// The SQL view wizard driven as a user would: instances added through the
// table choice, columns taken from the tree, instances removed, OK and the
// undo of it; and the join, condition and column dialogs it opens.

#include "controls/general/CheckTreeListBox.h"
#include "dialogs/WindowRelationalDialogHost.h"
#include "dialogs/relational/AssistantVueSQL.h"
#include "dialogs/relational/SqlViewWizardDialogs.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the text into a std::string, so that gtest compares characters and prints both sides when
// an expectation fails.
std::string S(const CString& text) { return std::string(text.GetString()); }

// Ends with a slash because the tests append the bare file name of a picture to it.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// T defaults to CTable and NewTable<CVueSQL> makes a view the same way. The document is handed the
// raw pointer and nothing here deletes it; tests keep the pointer to look up tree lines by
// identity.
template <class T = CTable> T* NewTable(CMessageDoc& doc, const char* name)
{
    auto* table = new T;
    table->SetName(name);
    doc.AddObject(table);
    return table;
}

// The full name carries the table, as in "CLIENT.NOM", while the column checks below compare short
// names such as "NOM". The link is made on both sides: the table lists the attribute and the
// attribute points back to its table. Call it after NewTable, since it reads the table's name.
CAttribut* NewAttribute(CMessageDoc& doc, CTable* table, const char* name)
{
    auto* attribute = new CAttribut;
    attribute->SetName(table->GetName() + "." + name);
    doc.AddObject(attribute);
    table->InsertAttribute(-1, attribute);
    attribute->SetTable(table);
    return attribute;
}

// CLIENT (ID, NOM), COMMANDE (NUM, CLIENT_ID → CLIENT.ID), an empty view V
// and another view W.
struct Model {
    // Members are built in the order they are declared, and that order matters: the settings and
    // the application exist before the document, and the document before the initialisers below
    // that pass it to NewTable and NewAttribute. At the end they go in the reverse order.
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    CMessageDoc doc;
    CTable* client = NewTable(doc, "CLIENT");
    CAttribut* clientId = NewAttribute(doc, client, "ID");
    CAttribut* clientName = NewAttribute(doc, client, "NOM");
    CTable* order = NewTable(doc, "COMMANDE");
    CAttribut* orderNumber = NewAttribute(doc, order, "NUM");
    CAttribut* orderClient = NewAttribute(doc, order, "CLIENT_ID");
    CVueSQL* view = NewTable<CVueSQL>(doc, "V");
    CVueSQL* other = NewTable<CVueSQL>(doc, "W");

    // Adds the foreign key from COMMANDE to CLIENT, from which the wizard derives a join without
    // being asked.
    Model()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        auto* link = new CPatteCle;
        link->SetName("FK_CLIENT");
        doc.AddObject(link);
        // The first end is the table holding the foreign key, the second the table it refers to.
        // The last argument of InsertReference follows the same numbering, 1 for the order and 2
        // for the client, so the ends and these calls must be changed together.
        link->SetFirstEnd(order);
        link->SetSecondEnd(client);
        order->InsertReference(-1, link, 1);
        client->InsertReference(-1, link, 2);
        // The referring column comes first, matching the ends. This pair is the source of
        // "CLIENT.ID = COMMANDE.CLIENT_ID" in the SQL expected below.
        link->AddCouple(orderClient, clientId);
    }
};

// Selects the tree's line of `data` as a click would and tells the dialog.
void Pick(CDialog& dialog, CCheckTreeListBox& tree, const CObject* data, bool multiple = true)
{
    // The result is negative when the tree shows no such line, which includes a column under a
    // closed table; expand the table first in that case. The ASSERT after it leaves only this
    // helper, so the calling test or handler goes on after a failed pick.
    const int line = tree.FindLineByData(data);
    ASSERT_GE(line, 0);
    if (multiple)
        tree.SetSel(line, TRUE);
    else
        tree.SetCurSel(line);
    // Selecting a line from code does not notify the dialog, so the message a click would cause is
    // sent by hand. Without it the dialog would not learn of the new selection and its buttons
    // would keep their old state.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(tree.GetDlgCtrlID(), LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(tree.GetSafeHwnd()));
}

// The id must belong to a control of this dialog, as the pointer is used without a check.
BOOL Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }

// Lists short names in the table's own order, so a comparison checks the order of the columns as
// well as their names. A view is accepted too, CVueSQL being a CTable.
std::vector<std::string> ColumnNames(CTable* table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table->GetAttributeCount(); ++i)
        names.push_back(S(table->GetAttributeAt(i)->ShortName()));
    return names;
}

// Ids tell whether the attributes themselves were kept, which equal names alone would not show.
std::vector<LONG> ColumnIds(CTable* table)
{
    std::vector<LONG> ids;
    for (int i = 0; i < table->GetAttributeCount(); ++i)
        ids.push_back(table->GetAttributeAt(i)->GetId());
    return ids;
}

// Finds the instance bearing the table's own name first, then the column in it by attribute id. A
// null attribute becomes id 0, which is the "*" entry. The returned entry is what the trees hold
// as line data, so it can be passed straight to Pick.
CSqlAttribut* EntryOf(CAssistantVueSQL& wizard, CTable* table, CAttribut* attribute)
{
    return wizard.FindColumnOfTable(wizard.FindTable(table, table->GetName()), attribute ? attribute->GetId() : 0);
}

} // namespace

// The handlers are registered first and run later, inside RunSqlViewWizard, while their dialogs
// are open. The click on the add button opens the table choice from within the wizard's handler,
// so the two handlers nest. What must be compared after closing is kept in the captured strings.
TEST(SqlViewWizard, BuildsAViewFromTheTablesChosenAndTheirColumns)
{
    Model m;
    CUiTestDriver driver;
    CWindowRelationalDialogHost host;
    std::string preview, shownPreview;
    driver.OnDialog(CDialogSelectionTablesVues::IDD, [&](CDialog& d) {
        auto& choice = static_cast<CDialogSelectionTablesVues&>(d);
        // The view being defined is never offered; the other view is.
        EXPECT_LT(choice.GetTree()->FindLineByData(m.view), 0);
        EXPECT_GE(choice.GetTree()->FindLineByData(m.other), 0);
        // Nothing is selected yet, and a choice of no table cannot be confirmed.
        EXPECT_FALSE(Enabled(d, IDOK));
        Pick(d, *choice.GetTree(), m.client);
        Pick(d, *choice.GetTree(), m.order);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20241.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDOK);
    });
    driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) {
        auto& wizard = static_cast<CAssistantVueSQL&>(d);
        EXPECT_FALSE(Enabled(d, IDOK)); // no result column yet
        EXPECT_FALSE(Enabled(d, CAssistantVueSQL::IDC_ADD_JOIN));
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_TABLES);
        // A failing ASSERT inside a handler ends that handler only, and the clicks that follow it,
        // OK included, are then not made.
        ASSERT_EQ(wizard.GetTables().size(), 2u);
        EXPECT_EQ(wizard.GetJoinList().GetCount(), 1); // implied by the foreign key
        // The picks accumulate, as this tree takes a multiple selection: one click on the add
        // button then brings both columns, giving the two result lines checked below.
        Pick(d, *wizard.GetTree(), EntryOf(wizard, m.client, m.clientName));
        Pick(d, *wizard.GetTree(), EntryOf(wizard, m.order, m.orderNumber));
        ASSERT_TRUE(Enabled(d, CAssistantVueSQL::IDC_ADD_ENTRIES));
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_ENTRIES);
        EXPECT_EQ(wizard.GetResultList().GetCount(), 2);
        EXPECT_TRUE(Enabled(d, IDOK));
        EXPECT_TRUE(Enabled(d, CAssistantVueSQL::IDC_PREVIEW));
        // Taken while the wizard is open, to be compared first with the preview window and then
        // with the expected SQL once the run is over.
        preview = S(wizard.GetPreviewText());
        // The preview button shows that text in the SQL text window.
        driver.OnDialog(20302, [&](CDialog& shown) {
            shownPreview = S(shown.GetDlgItemText(8850));
            CUiTestDriver::Click(shown, IDCANCEL);
        });
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_PREVIEW);
        EXPECT_EQ(shownPreview, preview);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20283.png", 96, 60, &why)) << why;
        // The second page holds the selections and their buttons.
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_PAGE_SELECTIONS);
        // Pages count from 0, so the selections are page 1. The lists of both pages exist
        // throughout; changing page shows one and hides the other.
        EXPECT_EQ(wizard.GetPage(), 1);
        EXPECT_TRUE(wizard.GetSelectionList().IsWindowVisible());
        EXPECT_FALSE(wizard.GetResultList().IsWindowVisible());
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_PAGE_RESULTS);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_TRUE(host.RunSqlViewWizard(nullptr, m.view, nullptr, nullptr));
    // NOM and NUM are the picked columns and give both the view's column list and the SELECT. The
    // WHERE clause comes from the foreign key alone: neither CLIENT.ID nor CLIENT_ID was picked.
    // Lines end in CR LF, and the comparison is exact to the last one.
    EXPECT_EQ(preview, "CREATE VIEW V (NOM, NUM) AS\r\nSELECT CLIENT.NOM, COMMANDE.NUM\r\nFROM CLIENT, COMMANDE\r\n"
                       "WHERE\r\n     CLIENT.ID = COMMANDE.CLIENT_ID;\r\n");
    EXPECT_EQ(ColumnNames(m.view), (std::vector<std::string>{"NOM", "NUM"}));
    EXPECT_EQ(m.view->GetJoinCount(), 1);
    // Each source table records the view that reads it; the count goes from 0 to 1 at OK.
    EXPECT_EQ(m.order->GetUsingViewCount(), 1);
    EXPECT_EQ(m.client->GetUsingViewCount(), 1);
}

// Runs the wizard three times on one model: to build the view, to confirm it unchanged and to
// remove a table. Each run has its own driver in its own block, so handlers and recorded message
// boxes of one run do not mix with those of the next.
TEST(SqlViewWizard, RemovingAnInstanceAndUndoingTheOk)
{
    Model m;
    CWindowRelationalDialogHost host;
    // The view as the first run leaves it.
    {
        CUiTestDriver driver;
        driver.OnDialog(CDialogSelectionTablesVues::IDD, [&](CDialog& d) {
            auto& choice = static_cast<CDialogSelectionTablesVues&>(d);
            Pick(d, *choice.GetTree(), m.client);
            Pick(d, *choice.GetTree(), m.order);
            CUiTestDriver::Click(d, IDOK);
        });
        driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) {
            auto& wizard = static_cast<CAssistantVueSQL&>(d);
            CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_TABLES);
            Pick(d, *wizard.GetTree(), EntryOf(wizard, m.client, m.clientName));
            Pick(d, *wizard.GetTree(), EntryOf(wizard, m.order, m.orderNumber));
            CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_ENTRIES);
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_TRUE(host.RunSqlViewWizard(nullptr, m.view, nullptr, nullptr));
    }
    // The reference for two later checks: reopening must keep these very attributes, and so must
    // the undo after the removal.
    const std::vector<LONG> ids = ColumnIds(m.view);
    ASSERT_EQ(ids.size(), 2u);
    // Opened again and left with OK: the same attributes.
    {
        CUiTestDriver driver;
        // No table choice is answered here: the wizard fills its tables, join and columns from the
        // saved view.
        driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) {
            auto& wizard = static_cast<CAssistantVueSQL&>(d);
            EXPECT_EQ(wizard.GetTables().size(), 2u);
            EXPECT_EQ(wizard.GetJoinList().GetCount(), 1);
            EXPECT_EQ(wizard.GetResultList().GetCount(), 2);
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_TRUE(host.RunSqlViewWizard(nullptr, m.view, nullptr, nullptr));
        EXPECT_EQ(ColumnIds(m.view), ids);
    }
    // The order's instance removed (the question answered yes): its column,
    // its join and the view's use of the table go at OK.
    {
        CUiTestDriver driver;
        // Must be in place before the run, because the question comes up during the click on the
        // remove button and its answer decides whether the table goes.
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
        driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) {
            auto& wizard = static_cast<CAssistantVueSQL&>(d);
            EXPECT_FALSE(Enabled(d, CAssistantVueSQL::IDC_REMOVE_TABLES));
            // Picks the line of the table instance itself, not one of its columns; that is what
            // turns the remove button on.
            Pick(d, *wizard.GetTree(), wizard.FindTable(m.order, "COMMANDE"));
            ASSERT_TRUE(Enabled(d, CAssistantVueSQL::IDC_REMOVE_TABLES));
            CUiTestDriver::Click(d, CAssistantVueSQL::IDC_REMOVE_TABLES);
            // Of two tables CLIENT stays. The single join needed both tables, so it drops from 1
            // to 0, and of the two result columns NUM goes with COMMANDE while NOM remains.
            EXPECT_EQ(wizard.GetTables().size(), 1u);
            EXPECT_EQ(wizard.GetJoinList().GetCount(), 0);
            EXPECT_EQ(wizard.GetResultList().GetCount(), 1);
            CUiTestDriver::Click(d, IDOK);
        });
        ASSERT_TRUE(host.RunSqlViewWizard(nullptr, m.view, nullptr, nullptr));
        ASSERT_FALSE(driver.MessageBoxes().empty());
        EXPECT_EQ(driver.MessageBoxes().front().text,
                  CString("Voulez-vous retirer les tables sélectionnées de la requête ?"));
    }
    EXPECT_EQ(ColumnNames(m.view), std::vector<std::string>{"NOM"});
    EXPECT_EQ(m.view->GetJoinCount(), 0);
    EXPECT_EQ(m.order->GetUsingViewCount(), 0);
    EXPECT_EQ(m.view->GetTableCodeCount(), 1);
    // One undo gives the view back as it was before that OK.
    ASSERT_TRUE(m.doc.Undo());
    // Equal ids show that NUM came back as the same attribute rather than as a new one of that
    // name.
    EXPECT_EQ(ColumnIds(m.view), ids);
    EXPECT_EQ(m.view->GetJoinCount(), 1);
    EXPECT_EQ(m.order->GetUsingViewCount(), 1);
    EXPECT_EQ(m.view->GetTableCodeCount(), 2);
}

// Checks three things in turn: a cancelled wizard changes nothing, a hand-written view brings up a
// warning, and the table choice hides a group with nothing in it. The first two share one driver,
// so its count of message boxes carries over.
TEST(SqlViewWizard, CancelLeavesTheViewAndTheTableChoiceShowsOnlyItsGroups)
{
    Model m;
    CUiTestDriver driver;
    CWindowRelationalDialogHost host;
    driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) {
        // No handler is registered for the table choice at this point, so nothing is picked in it
        // and the wizard stays without tables.
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_TABLES); // the choice is cancelled
        EXPECT_TRUE(static_cast<CAssistantVueSQL&>(d).GetTables().empty());
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_FALSE(host.RunSqlViewWizard(nullptr, m.view, nullptr, nullptr));
    EXPECT_EQ(m.view->GetAttributeCount(), 0);
    // A cancelled run must not leave an undo block on the document.
    EXPECT_EQ(m.doc.GetUndoBlock(), nullptr);
    // Also the starting point for the next part: with none recorded so far, the single box counted
    // there must be the warning.
    EXPECT_TRUE(driver.MessageBoxes().empty());
    // A view whose text the user wrote is told so first.
    m.view->SetUserSql(TRUE);
    driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    EXPECT_FALSE(host.RunSqlViewWizard(nullptr, m.view, nullptr, nullptr));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text,
              CString("Le texte SQL de cette vue a été saisi par l'utilisateur : l'assistant le remplacera."));

    // Without another view only the group "Table" shows.
    CMessageDoc alone;
    auto* table = NewTable(alone, "T");
    auto* view = NewTable<CVueSQL>(alone, "V");
    // Receives the chosen tables when the dialog ends with OK. It holds pointers to the document's
    // own tables, which is why its head can be compared with the table itself.
    CObList chosen;
    driver.OnDialog(CDialogSelectionTablesVues::IDD, [&](CDialog& d) {
        CCheckTreeListBox& tree = *static_cast<CDialogSelectionTablesVues&>(d).GetTree();
        // Two lines are the "Table" group and T. V is the view being defined, so it is left out,
        // and with no other view its group has no line either.
        EXPECT_EQ(tree.GetCount(), 2);
        EXPECT_GE(tree.FindLineByText("Table"), 0);
        EXPECT_LT(tree.FindLineByText("Vue SQL"), 0);
        Pick(d, tree, table);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogSelectionTablesVues dialog(view, &alone, chosen);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(chosen.GetCount(), 1);
    EXPECT_EQ(chosen.GetHead(), table);
}

// Works on a CSqlViewDraft without opening the wizard window. For each operator the dialog is
// opened with one column on both sides, OK is refused with a message, and the handler then
// cancels.
TEST(SqlViewWizard, TheJoinDialogRefusesOneColumnOnBothSidesAndOffersNoStar)
{
    Model m;
    CSqlViewDraft wizard(&m.doc, m.view);
    wizard.AddTable(m.client, FALSE, CString());
    CSqlAttribut* id = wizard.FindColumnOfTable(wizard.FindTable(m.client, "CLIENT"), m.clientId->GetId());
    // Id 0 asks for the "*" entry, used below to check that the join's tree does not list it.
    CSqlAttribut* star = wizard.FindColumnOfTable(wizard.FindTable(m.client, "CLIENT"), 0);
    struct Case {
        int op;
        const char* message;
    };
    // The operator decides the wording: 0 and 4 speak of the child and parent columns, 1 of a
    // column compared with itself.
    const Case cases[] = {{0, "La colonne fille doit être différente de la colonne mère."},
                          {4, "La colonne fille doit être différente de la colonne mère."},
                          {1, "Une colonne ne peut pas être comparée à elle-même."}};
    for (const Case& c : cases) {
        CUiTestDriver driver;
        // Starts as false, so the test fails as well if the handler is not reached.
        bool stillOpen = false;
        driver.OnDialog(CDialogJointure::IDD, [&](CDialog& d) {
            auto& join = static_cast<CDialogJointure&>(d);
            // Opened on the join's columns: both selected, so OK is on.
            EXPECT_TRUE(Enabled(d, IDOK));
            EXPECT_LT(join.GetParentTree()->FindLineByData(star), 0);
            EXPECT_FALSE(d.GetDlgItem(CDialogJointure::IDC_VALUE)->IsWindowVisible());
            // The picture shows operator 0, so the other two cases are not compared with it.
            if (c.op == 0) {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20284.png", 96, 60, &why)) << why;
            }
            CUiTestDriver::Click(d, IDOK);
            // Read between the refused OK and the cancel, the one moment that tells a refusal from
            // an accepted join. The cancel after it is needed to end DoModal.
            stillOpen = d.IsWindowVisible();
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        CDialogJointure dialog(&m.doc, &wizard);
        // These fields take the draft's own column number, not the attribute's id, and must be set
        // before DoModal for the dialog to open on them.
        dialog.m_nParentColumn = dialog.m_nChildColumn = id->m_nNumber;
        dialog.m_nOperator = c.op;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, CString(c.message));
    }
}

// The join dialog serves for conditions too, with a value in place of the second column. OK needs
// both a column and a value, and the test supplies them one at a time to see the button change
// only after the second.
TEST(SqlViewWizard, TheConditionDialogNeedsAValueAndInsertsCodedValues)
{
    Model m;
    // Added before the dialog opens, so that its list of codes holds exactly this one entry.
    m.clientName->AddCodedValue(new CValeurCodee("A", "actif"));
    CSqlViewDraft wizard(&m.doc, m.view);
    wizard.AddTable(m.client, FALSE, CString());
    CSqlAttribut* name = wizard.FindColumnOfTable(wizard.FindTable(m.client, "CLIENT"), m.clientName->GetId());
    CUiTestDriver driver;
    driver.OnDialog(CDialogJointure::IDD, [&](CDialog& d) {
        auto& condition = static_cast<CDialogJointure&>(d);
        EXPECT_EQ(d.GetWindowText(), CString("Définir une condition"));
        EXPECT_FALSE(d.GetDlgItem(CDialogJointure::IDC_CHILD)->IsWindowVisible());
        EXPECT_FALSE(Enabled(d, IDOK)); // no column, no value
        Pick(d, *condition.GetParentTree(), name, false);
        EXPECT_FALSE(Enabled(d, IDOK)); // still no value
        auto* codes = static_cast<CComboBox*>(d.GetDlgItem(CDialogJointure::IDC_CODES));
        ASSERT_EQ(codes->GetCount(), 1);
        EXPECT_FALSE(Enabled(d, CDialogJointure::IDC_ADD));
        codes->SetCurSel(0);
        // Choosing an entry from code sends no notification, so it is sent here; the add button is
        // enabled in response to it.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogJointure::IDC_CODES, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(codes->GetSafeHwnd()));
        ASSERT_TRUE(Enabled(d, CDialogJointure::IDC_ADD));
        CUiTestDriver::Click(d, CDialogJointure::IDC_ADD);
        EXPECT_TRUE(Enabled(d, IDOK));
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20284-condition.png", 96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogJointure dialog(&m.doc, &wizard);
    // Mode 1 turns the dialog into the condition form; the title and the hidden child tree checked
    // in the handler depend on it.
    dialog.m_nConditionMode = 1;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nParentColumn, name->m_nNumber);
    // The code "A" is inserted, not its label "actif", and it arrives between double quotes.
    EXPECT_EQ(S(dialog.m_strCondition), "\"A\"");
}

// Opens the column dialog twice on the same draft, first with no column and then on an existing
// one. One driver serves both, so the single message box counted at the end also shows that the
// first opening raised none.
TEST(SqlViewWizard, TheColumnDialogTakesStarAtOnceAndProposesAliases)
{
    Model m;
    CSqlViewDraft wizard(&m.doc, m.view);
    CSqlTable* client = wizard.AddTable(m.client, FALSE, CString());
    wizard.AddTable(m.order, FALSE, CString());
    CSqlAttribut* star = wizard.FindColumnOfTable(client, 0);
    CSqlAttribut* name = wizard.FindColumnOfTable(client, m.clientName->GetId());
    wizard.AddResultColumn("LIBELLE", CString(), name->m_nNumber);

    CUiTestDriver driver;
    // "*": the alias is emptied and disabled, and OK ends at once.
    driver.OnDialog(CDialogColonneRequete::IDD, [&](CDialog& d) {
        auto& column = static_cast<CDialogColonneRequete&>(d);
        // No column yet: every table is closed.
        EXPECT_LT(column.GetTree()->FindLineByData(star), 0);
        // The lines under a table cannot be found while it is closed, so Pick would fail without
        // this.
        column.GetTree()->Expand(column.GetTree()->FindLineByText("CLIENT"));
        Pick(d, *column.GetTree(), star, false);
        EXPECT_FALSE(Enabled(d, CDialogColonneRequete::IDC_ALIAS));
        CUiTestDriver::Click(d, IDOK);
    });
    {
        CDialogColonneRequete dialog(&m.doc, &wizard);
        // A non-empty alias to begin with, so that the empty one read back shows that the dialog
        // cleared it.
        dialog.m_strAlias = "X";
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nOrigin, star->m_nNumber);
        EXPECT_EQ(S(dialog.m_strAlias), "");
    }
    // Modifying the column built on NOM opens on it, its alias proposed;
    // "Expression" removes the tree selection, and back on "Attribut" OK
    // asks for an attribute again.
    driver.OnDialog(CDialogColonneRequete::IDD, [&](CDialog& d) {
        auto& column = static_cast<CDialogColonneRequete&>(d);
        EXPECT_EQ(column.GetTree()->GetSelectedCount(), 1);
        EXPECT_EQ(S(d.GetDlgItemText(CDialogColonneRequete::IDC_ALIAS)), "LIBELLE");
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-20296.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, CDialogColonneRequete::IDC_EXPRESSION_MODE);
        EXPECT_EQ(column.GetTree()->GetSelectedCount(), 0);
        EXPECT_FALSE(Enabled(d, CDialogColonneRequete::IDC_TREE));
        // Going back to attribute mode does not bring back the selection that expression mode
        // removed. OK therefore finds no attribute, shows its message and leaves the dialog open.
        CUiTestDriver::Click(d, CDialogColonneRequete::IDC_ATTRIBUTE);
        CUiTestDriver::Click(d, IDOK);
        EXPECT_TRUE(d.IsWindowVisible());
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    {
        CDialogColonneRequete dialog(&m.doc, &wizard);
        dialog.m_strAlias = "LIBELLE";
        dialog.m_nOrigin = name->m_nNumber;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Sélectionnez un seul attribut."));
    }
}

namespace {

// Selects exactly these lines of a wizard list and tells the wizard.
void SelectLines(CDialog& dialog, CListBox& box, std::initializer_list<int> lines)
{
    // SetSel adds to what is selected, so the old lines are cleared first. The wizard is told
    // once, at the end, and so sees just the final selection.
    for (int line = 0; line < box.GetCount(); ++line)
        box.SetSel(line, FALSE);
    for (int line : lines)
        box.SetSel(line, TRUE);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
}

// Reads the join behind a list line and glues its three displayed parts together, as in
// "CLIENT.NOM <> COMMANDE.NUM". The line must exist, and the cast relies on the list keeping
// CSqlJointure pointers as item data.
std::string JoinLine(CAssistantVueSQL& wizard, int line)
{
    const auto* join = static_cast<CSqlJointure*>(wizard.GetJoinList().GetItemDataPtr(line));
    const CJoinListBox::Texts texts = wizard.GetJoinList().GetTexts(*join);
    return S(texts.left + texts.op + texts.right);
}

// Answers the join dialog with these columns (a condition: `child` null and a value).
void AnswerJoin(CUiTestDriver& driver, CAssistantVueSQL*& wizard, CTable* parentTable, CAttribut* parent, int op,
                CTable* childTable, CAttribut* child, const char* value = nullptr)
{
    // The handler runs after this function has returned, so the arguments are captured by value.
    // The wizard pointer is captured by reference instead: the caller's variable must stay alive
    // until the dialog has been answered.
    driver.OnDialog(CDialogJointure::IDD, [=, &wizard](CDialog& d) {
        auto& dialog = static_cast<CDialogJointure&>(d);
        Pick(d, *dialog.GetParentTree(), EntryOf(*wizard, parentTable, parent), false);
        if (child)
            Pick(d, *dialog.GetChildTree(), EntryOf(*wizard, childTable, child), false);
        if (value)
            d.GetDlgItem(CDialogJointure::IDC_VALUE)->SetWindowText(value);
        // Sent for joins as well as conditions, after the columns and any value are in place.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogJointure::IDC_VALUE, EN_CHANGE), 0);
        // The operator is a position in the combo box. The texts expected below show 0 as "=", 1
        // as "<>", 2 as ">" and 5 as "<=".
        static_cast<CComboBox*>(d.GetDlgItem(CDialogJointure::IDC_OPERATOR))->SetCurSel(op);
        CUiTestDriver::Click(d, IDOK);
    });
}

} // namespace

// One long session in a single wizard run: joins are added, moved, edited and removed, then
// columns, then conditions. Later steps use line numbers that depend on earlier ones, so a step
// cannot be moved or dropped without checking the rest. The view is examined after OK.
TEST(SqlViewWizard, JoinsColumnsAndConditionsAreEditedThroughTheirDialogs)
{
    Model m;
    CUiTestDriver driver;
    CWindowRelationalDialogHost host;
    // The low four bits of a box's type hold its button set. A yes/no question with a question
    // icon is 0x24, and 0x24 & 0xF is 4, MB_YESNO, so it gets yes; other boxes get OK.
    driver.AnswerMessageBoxes(
        [](const MessageBoxRequest& box) { return (box.type & 0xF) == MB_YESNO ? IDYES : IDOK; });
    driver.OnDialog(CDialogSelectionTablesVues::IDD, [&](CDialog& d) {
        auto& choice = static_cast<CDialogSelectionTablesVues&>(d);
        Pick(d, *choice.GetTree(), m.client);
        Pick(d, *choice.GetTree(), m.order);
        CUiTestDriver::Click(d, IDOK);
    });
    CAssistantVueSQL* wizard = nullptr;
    driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) {
        wizard = &static_cast<CAssistantVueSQL&>(d);
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_TABLES);
        ASSERT_EQ(wizard->GetJoinList().GetCount(), 1);

        // A join of its own, then the same again: refused.
        AnswerJoin(driver, wizard, m.client, m.clientName, 1, m.order, m.orderNumber);
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_JOIN);
        AnswerJoin(driver, wizard, m.client, m.clientName, 1, m.order, m.orderNumber);
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_JOIN);
        // Two, not three: the join implied by the foreign key and the new one. The repeated join
        // raised a message and added no line.
        ASSERT_EQ(wizard->GetJoinList().GetCount(), 2);
        EXPECT_EQ(JoinLine(*wizard, 1), "CLIENT.NOM <> COMMANDE.NUM");
        // Moved up, edited to "<=", then the implied join removed.
        SelectLines(d, wizard->GetJoinList(), {1});
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_JOIN_UP);
        EXPECT_EQ(JoinLine(*wizard, 0), "CLIENT.NOM <> COMMANDE.NUM");
        AnswerJoin(driver, wizard, m.client, m.clientName, 5, m.order, m.orderNumber);
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_EDIT_JOIN);
        EXPECT_EQ(JoinLine(*wizard, 0), "CLIENT.NOM <= COMMANDE.NUM");
        SelectLines(d, wizard->GetJoinList(), {1});
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_REMOVE_JOINS);
        ASSERT_EQ(wizard->GetJoinList().GetCount(), 1);

        // An expression column and a column taken from CLIENT.ID, then shown always.
        driver.OnDialog(CDialogColonneRequete::IDD, [&](CDialog& c) {
            CUiTestDriver::Click(c, CDialogColonneRequete::IDC_EXPRESSION_MODE);
            c.GetDlgItem(CDialogColonneRequete::IDC_ALIAS)->SetWindowText("TOTAL");
            c.GetDlgItem(CDialogColonneRequete::IDC_EXPRESSION)->SetWindowText("1 + 1");
            CUiTestDriver::Click(c, IDOK);
        });
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_COLUMN);
        driver.OnDialog(CDialogColonneRequete::IDD, [&](CDialog& c) {
            CCheckTreeListBox& tree = *static_cast<CDialogColonneRequete&>(c).GetTree();
            tree.Expand(tree.FindLineByText("CLIENT"));
            Pick(c, tree, EntryOf(*wizard, m.client, m.clientId), false);
            // The alias is proposed from the picked column's short name and is left as it is,
            // which gives the view its column ID.
            EXPECT_EQ(c.GetDlgItemText(CDialogColonneRequete::IDC_ALIAS), CString("ID"));
            CUiTestDriver::Click(c, IDOK);
        });
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_COLUMN);
        ASSERT_EQ(wizard->GetResultList().GetCount(), 2);
        SelectLines(d, wizard->GetResultList(), {1});
        auto* display = static_cast<CComboBox*>(d.GetDlgItem(CAssistantVueSQL::IDC_DISPLAY));
        EXPECT_EQ(display->GetCurSel(), 0);
        display->SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CAssistantVueSQL::IDC_DISPLAY, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(display->GetSafeHwnd()));
        EXPECT_EQ(static_cast<CSqlAttribut*>(wizard->GetResultList().GetItemDataPtr(1))->m_nDisplay, 1);
        SelectLines(d, wizard->GetResultList(), {0, 1});
        // With display states 0 and 1 selected together there is no common value to show, so the
        // combo box has no selection.
        EXPECT_EQ(display->GetCurSel(), -1); // the states differ

        // Two conditions joined by OR, the first in parentheses.
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_PAGE_SELECTIONS);
        AnswerJoin(driver, wizard, m.client, m.clientName, 0, nullptr, nullptr, "'A'");
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_SELECTION);
        AnswerJoin(driver, wizard, m.order, m.orderNumber, 2, nullptr, nullptr, "10");
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_SELECTION);
        ASSERT_EQ(wizard->GetSelectionList().GetCount(), 2);
        // The OR and both parentheses apply to the selected condition, hence all three clicks land
        // on the first one.
        SelectLines(d, wizard->GetSelectionList(), {0});
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_OR);
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_OPEN);
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_CLOSE);
        CUiTestDriver::Click(d, IDOK);
    });
    ASSERT_TRUE(host.RunSqlViewWizard(nullptr, m.view, nullptr, nullptr));
    // The warnings and questions, in order: the duplicate join, the removal of the join.
    ASSERT_GE(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Cette jointure existe déjà."));
    EXPECT_EQ(driver.MessageBoxes()[1].text, CString("Voulez-vous supprimer les jointures sélectionnées ?"));
    EXPECT_EQ(ColumnNames(m.view), (std::vector<std::string>{"TOTAL", "ID"}));
    ASSERT_EQ(m.view->GetJoinCount(), 1);
    // The stored operator is the combo position chosen in the edit, 5 for "<=", and not the 1 the
    // join was created with.
    EXPECT_EQ(m.view->GetJoinAt(0)->m_wOperator, 5);
    EXPECT_EQ(m.view->GetJoinAt(0)->m_lFirstColumn, m.clientName->GetId());
    ASSERT_EQ(m.view->GetSelectionCount(), 2);
    // The connector is kept on the condition before it, so "OR" on the first condition links it to
    // the second.
    EXPECT_EQ(S(m.view->GetSelectionAt(0)->m_strConnector), "OR");
    EXPECT_EQ(m.view->GetSelectionAt(0)->m_wOpenParenthesis, 1);
    EXPECT_EQ(m.view->GetSelectionAt(0)->m_wCloseParenthesis, 1);
    EXPECT_EQ(m.view->GetSelectionAt(1)->m_lColumn, m.orderNumber->GetId());
    EXPECT_EQ(S(m.view->GetSelectionAt(1)->m_strValue), "10");
    CString text;
    m.view->GetSqlText(&text, FALSE, TRUE);
    // The edited join comes first and is tied by AND to the conditions; the parentheses enclose
    // the first condition alone. The removed foreign key join is absent, yet both tables stay in
    // FROM. This text has no closing semicolon, unlike the wizard's preview in the first test.
    EXPECT_EQ(S(text), "CREATE VIEW V (TOTAL, ID) AS\r\nSELECT 1 + 1, CLIENT.ID\r\nFROM CLIENT, COMMANDE\r\nWHERE\r\n"
                       "     CLIENT.NOM <= COMMANDE.NUM AND\r\n     (CLIENT.NOM = 'A') OR\r\n     COMMANDE.NUM > 10\r\n");
}
