// The primary key, foreign key and index tabs of the table definition sheet
// (and the documentation buttons every tab shares),
// driven through their windows inside one undo block as the table figure
// opens the sheet.

#include "dialogs/relational/KeyTabs.h"

#include "controls/general/CheckTreeListBox.h"
#include "controls/relational/ForeignKeyListBox.h"
#include "controls/relational/IndexListBoxes.h"
#include "dialogs/relational/OngletAttribut.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/relational/IndexDialogs.h"
#include "dialogs/relational/ReferenceJoinDialogs.h"
#include "platform/kx/KX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"
#include "records/ModelOptions.h"
#include "TableSheetFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::AddAttribute;
using vtest::AddIndex;
using vtest::AddKey;
using vtest::AddLink;
using vtest::AddTable;

// Ends with a slash, so a file name can be appended directly.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// Every entry must be a CMessageObject, since the cast is unchecked. GetNext returns the entry and
// advances the position, which becomes null at the end.
std::vector<std::string> Names(CObList& items)
{
    std::vector<std::string> names;
    for (POSITION position = items.GetHeadPosition(); position;)
        names.push_back(static_cast<CMessageObject*>(items.GetNext(position))->GetShortName().ToUtf8());
    return names;
}

// Lists the key's attributes in key order. A table without a key gives the same empty list as a
// key without attributes, so tests that need the difference look at GetPrimaryKey.
std::vector<std::string> KeyNames(const CTable* table)
{
    std::vector<std::string> names;
    if (CClePrimaire* key = table->GetPrimaryKey())
        for (int position = key->GetFirstAttributePos(); position >= 0;)
            names.push_back(key->GetNextAttribute(position)->ShortName().ToUtf8());
    return names;
}

// Gives the column names in index order without their sort direction, so the result can be
// compared directly with KeyNames.
std::vector<std::string> Columns(const CIndex* index)
{
    std::vector<std::string> names;
    for (int position = index->GetFirstColumnPos(); position >= 0;)
        names.push_back(index->GetNextColumn(position)->GetAttribute()->ShortName().ToUtf8());
    return names;
}

// Writes each couple as child=parent in the link's own order, for example "CLI=ID" then "COD=CODE"
// for FK_CLIENT.
std::vector<std::string> Couples(const CPatteCle* link)
{
    std::vector<std::string> couples;
    for (int position = link->GetFirstCouplePosition(); position >= 0;) {
        CCoupleAttributs* couple = link->GetNextCouple(position);
        couples.push_back(couple->GetForeignKeyAttribute()->ShortName().ToUtf8() + "=" +
                          couple->GetReferencedAttribute()->ShortName().ToUtf8());
    }
    return couples;
}

BOOL Visible(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->IsWindowVisible(); }
BOOL IsDefault(CWnd& page, UINT id)
{
    // The low four bits of the style hold the button type. The mask removes the other style bits,
    // such as visibility, which would otherwise make the comparison fail.
    return (page.GetDlgItem(static_cast<int>(id))->GetStyle() & 0x0F) == BS_DEFPUSHBUTTON;
}

// CLIENT (ID, CODE) keyed on both; COMMANDE (NUM, CLI, COD, DATEC) keyed on
// NUM with FK_CLIENT pairing CLI=ID, COD=CODE and an index on its key; LIGNE
// (NL, LCMD) identified through COMMANDE by FK_COMMANDE (LCMD=NUM, in its
// key); DETAIL (ND, DCMD, DNL) referencing LIGNE by FK_LIGNE. COMMANDE is
// shown in a sub-model.
class KeyTabs : public vtest::TableSheetFixture {
protected:
    // Builds the chain CLIENT, COMMANDE, LIGNE, DETAIL, each table after the one it references
    // because AddLink needs both ends. The base set-up comes first, before anything is added to
    // doc.
    void SetUp() override
    {
        TableSheetFixture::SetUp();
        sub = AddSubModel("Principal", 1);

        client = AddTable(doc, "CLIENT");
        id = AddAttribute(doc, client, "ID");
        code = AddAttribute(doc, client, "CODE", 5);
        AddKey(doc, client, {id, code});
        commande = AddTable(doc, "COMMANDE");
        num = AddAttribute(doc, commande, "NUM");
        cli = AddAttribute(doc, commande, "CLI");
        cod = AddAttribute(doc, commande, "COD", 5);
        datec = AddAttribute(doc, commande, "DATEC", 4);
        key = AddKey(doc, commande, {num});
        keyIndex = AddIndex(doc, commande, "I_PK", {num});
        // The index is tied to the key and then registered with it. The primary key test relies on
        // this when it expects the index columns to follow each change of the key.
        keyIndex->SetKey(key);
        keyIndex->RegisterWithKey();
        fkClient = AddLink(doc, commande, client, {{cli, id}, {cod, code}}, "FK_CLIENT");
        ligne = AddTable(doc, "LIGNE");
        nl = AddAttribute(doc, ligne, "NL");
        lcmd = AddAttribute(doc, ligne, "LCMD");
        // LCMD is both a key column of LIGNE and the child side of FK_COMMANDE, which lets changes
        // to COMMANDE's key pass on through LIGNE to DETAIL.
        AddKey(doc, ligne, {lcmd, nl});
        fkCommande = AddLink(doc, ligne, commande, {{lcmd, num}}, "FK_COMMANDE");
        fkCommande->SetMandatory(TRUE);
        fkCommande->SetSource(1); // identifying: LIGNE's key grows with COMMANDE's
        detail = AddTable(doc, "DETAIL");
        AddKey(doc, detail, {AddAttribute(doc, detail, "ND")});
        AddLink(doc, detail, ligne, {{AddAttribute(doc, detail, "DCMD"), lcmd}, {AddAttribute(doc, detail, "DNL"), nl}},
                "FK_LIGNE");

        figure = AddTableFigure(sub, commande);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its figure.
        ASSERT_NE(figure, nullptr);
    }

    // The sheet on `table` opened at `tab`; only COMMANDE has a figure.
    INT_PTR Run(CTable* table, int tab) { return RunSheet(table, table == commande ? figure : nullptr, tab); }

    // GoogleTest makes a new fixture object for each test, so these pointers are filled again by
    // SetUp and no edit carries over to another test.
    CVuePartielle* sub = nullptr;
    CViewerTable* figure = nullptr;
    CTable *client = nullptr, *commande = nullptr, *ligne = nullptr, *detail = nullptr;
    CAttribut *id = nullptr, *code = nullptr, *num = nullptr, *cli = nullptr, *cod = nullptr, *datec = nullptr;
    CAttribut *nl = nullptr, *lcmd = nullptr;
    CClePrimaire* key = nullptr;
    CIndex* keyIndex = nullptr;
    CPatteCle *fkClient = nullptr, *fkCommande = nullptr;
};

using PK = COngletClePrimaire;
using FK = COngletCleEtrangere;
using IX = COngletIndex;

} // namespace

// --- Primary key ------------------------------------------------------------------------------

TEST_F(KeyTabs, PrimaryKeyTabAddsAForeignKeyInCoupleOrderAndRemovesDownTheChain)
{
    // The counts are taken before the sheet opens, so later checks are stated as a difference from
    // them.
    const int ligneColumns = ligne->GetAttributeCount();
    const int detailColumns = detail->GetAttributeCount();
    CUiTestDriver driver;
    driver.OnPropertySheet(PK::IDD, [&](CPropertySheet& sheet) {
        // The cast relies on the sheet opening at the tab given to Run, which the next assertion
        // confirms.
        auto& tab = *static_cast<PK*>(sheet.GetActivePage());
        ASSERT_EQ(sheet.GetActiveIndex(), CMainDialogAttribut::kPrimaryKeyTab);
        EXPECT_EQ(tab.GetDlgItemText(PK::IDC_NAME), CString("PK_COMMANDE"));
        CCheckTreeListBox& tree = tab.GetCandidates();
        // Attributes of a foreign key are offered only under their link.
        CObList offered;
        // Level 2 nodes that carry data are the direct candidates. CLI and COD are missing from
        // the expected names because they sit deeper, under FK_CLIENT.
        for (int line = 0; line < tree.GetCount(); ++line)
            if (CCheckTreeListItem* node = tree.GetItem(line); node->m_nLevel == 2 && node->m_pData)
                offered.AddTail(node->m_pData);
        EXPECT_EQ(Names(offered), (std::vector<std::string>{"DATEC", "NUM", "FK_CLIENT"}));
        EXPECT_EQ(tab.GetKeyList().GetCount(), 1);
        EXPECT_FALSE(Enabled(tab, PK::IDC_ADD)) << "nothing selected";
        EXPECT_FALSE(Enabled(tab, PK::IDC_CREATE));
        EXPECT_TRUE(IsDefault(tab, PK::IDC_MODIFY));

        // Selecting the link stands for all its child attributes. They enter the key in couple
        // order, CLI before COD, behind the existing NUM.
        SelectLines(tab, tree, PK::IDC_CANDIDATES, {tree.FindLineByData(fkClient)});
        ASSERT_TRUE(Enabled(tab, PK::IDC_ADD));
        CUiTestDriver::Click(tab, PK::IDC_ADD);
        EXPECT_EQ(KeyNames(commande), (std::vector<std::string>{"NUM", "CLI", "COD"}));
        EXPECT_TRUE(cli->IsMandatory());
        EXPECT_TRUE(cod->IsMandatory());
        EXPECT_EQ(Columns(keyIndex), KeyNames(commande)) << "the key's index follows the key";
        EXPECT_EQ(tab.GetKeyList().GetCount(), 3);
        // The identified table takes the new key columns into its key, and
        // the table referencing it gains them as well.
        EXPECT_EQ(ligne->GetAttributeCount(), ligneColumns + 2);
        // LIGNE's key had LCMD and NL, and the two columns derived from CLI and COD bring it to
        // four. FK_LIGNE references that key, so DETAIL gains two columns in turn.
        EXPECT_EQ(ligne->GetPrimaryKey()->GetAttributeCount(), 4);
        EXPECT_EQ(detail->GetAttributeCount(), detailColumns + 2);
        EXPECT_EQ(sheet.GetDlgItemText(IDOK), "Fermer");

        // Adding again adds nothing.
        SelectLines(tab, tree, PK::IDC_CANDIDATES, {tree.FindLineByData(fkClient)});
        CUiTestDriver::Click(tab, PK::IDC_ADD);
        EXPECT_EQ(KeyNames(commande).size(), 3u);

        SelectLines(tab, tab.GetKeyList(), PK::IDC_KEY_LIST, {1});
        ASSERT_TRUE(Enabled(tab, PK::IDC_REMOVE));
        CUiTestDriver::Click(tab, PK::IDC_REMOVE);
        EXPECT_EQ(KeyNames(commande), (std::vector<std::string>{"NUM", "COD"}));
        EXPECT_TRUE(cli->IsMandatory()) << "the attribute keeps its flag";
        EXPECT_EQ(Columns(keyIndex), KeyNames(commande));
        EXPECT_EQ(ligne->GetAttributeCount(), ligneColumns + 1) << "the derived column goes";
        EXPECT_EQ(detail->GetAttributeCount(), detailColumns + 1) << "and so does its copy further down";
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(Run(commande, CMainDialogAttribut::kPrimaryKeyTab), IDOK);
    // A single Undo must restore all the tables and the index, as every edit made in the sheet
    // belongs to one undo step.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(KeyNames(commande), (std::vector<std::string>{"NUM"}));
    EXPECT_EQ(ligne->GetAttributeCount(), ligneColumns);
    EXPECT_EQ(detail->GetAttributeCount(), detailColumns);
    EXPECT_EQ(Columns(keyIndex), (std::vector<std::string>{"NUM"}));
}

TEST_F(KeyTabs, PrimaryKeyTabMovesKeyLinesAndTheReferencingCouplesFollow)
{
    // Key and attribute each hold a reference to the other, so both are set by hand.
    // PropagatePrimaryKey then gives LIGNE its matching column and FK_COMMANDE a second couple,
    // which the assertion confirms before the sheet opens.
    key->InsertAttribute(-1, datec);
    datec->SetPrimaryKey(key);
    commande->PropagatePrimaryKey();
    ASSERT_EQ(Couples(fkCommande).size(), 2u);
    CUiTestDriver driver;
    driver.OnPropertySheet(PK::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<PK*>(sheet.GetActivePage());
        CListBox& list = tab.GetKeyList();
        SelectLines(tab, list, PK::IDC_KEY_LIST, {1});
        CUiTestDriver::Click(tab, PK::IDC_DOWN);
        EXPECT_EQ(KeyNames(commande), (std::vector<std::string>{"NUM", "DATEC"})) << "the last line stays";
        CUiTestDriver::Click(tab, PK::IDC_UP);
        EXPECT_EQ(KeyNames(commande), (std::vector<std::string>{"DATEC", "NUM"}));
        EXPECT_EQ(list.GetSel(0), 1) << "the moved line stays selected";
        // Only the part from "=" on is compared, because the test does not fix the name of the
        // child column that was created for DATEC.
        const std::string first = Couples(fkCommande).front();
        EXPECT_EQ(first.substr(first.find('=')), "=DATEC") << "the referencing link's couples follow the key order";
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(Run(commande, CMainDialogAttribut::kPrimaryKeyTab), IDOK);
}

// Guards against endless recursion. A reorder in A's key is passed to B through FK_A, and from B
// back to A through FK_B.
TEST_F(KeyTabs, PrimaryKeyOrderChangesEndOnKeysBuiltOnEachOther)
{
    // A and B each identified through the other: the walk of identifying links comes back to A.
    CTable* a = AddTable(doc, "A");
    CAttribut* a1 = AddAttribute(doc, a, "A1");
    CAttribut* a2 = AddAttribute(doc, a, "A2");
    CAttribut* ab = AddAttribute(doc, a, "AB");
    AddKey(doc, a, {a1, a2, ab});
    CTable* b = AddTable(doc, "B");
    CAttribut* b1 = AddAttribute(doc, b, "B1");
    CAttribut* ba = AddAttribute(doc, b, "BA");
    AddKey(doc, b, {b1, ba});
    // Both links are created before the loop body runs. FK_A pairs BA with A1 and FK_B pairs AB
    // with B1, which closes the circle.
    for (CPatteCle* link : {AddLink(doc, b, a, {{ba, a1}}, "FK_A"), AddLink(doc, a, b, {{ab, b1}}, "FK_B")}) {
        link->SetMandatory(TRUE);
        link->SetSource(1);
        // If either link were not identifying there would be no cycle, and the test would pass
        // without exercising it.
        ASSERT_TRUE(link->GetChildTable()->IsIdentifyingLink(link));
    }
    CUiTestDriver driver;
    driver.OnPropertySheet(PK::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<PK*>(sheet.GetActivePage());
        SelectLines(tab, tab.GetKeyList(), PK::IDC_KEY_LIST, {0});
        // Moves A1 below A2. The key must keep its three attributes and FK_A its single couple, so
        // going round the cycle neither adds nor loses anything.
        CUiTestDriver::Click(tab, PK::IDC_DOWN); // returns: each table is walked once
        EXPECT_EQ(KeyNames(a).size(), 3u);
        EXPECT_EQ(Couples(DYNAMIC_DOWNCAST(CPatteCle, doc.FindObject(9, "FK_A"))), (std::vector<std::string>{"BA=A1"}));
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(Run(a, CMainDialogAttribut::kPrimaryKeyTab), IDOK);
}

// One sheet goes through the whole life of a key: refused without a name, created, filled,
// deleted, and then undone as a whole.
TEST_F(KeyTabs, PrimaryKeyIsCreatedOnlyWithANameAndDeletedAfterConfirmation)
{
    CTable* bare = AddTable(doc, "BARE");
    CAttribut* a1 = AddAttribute(doc, bare, "A1");
    // With this option on, creating the key also creates its index, which the count of 1 checks
    // below.
    doc.GetOptionsMLDR()->SetPrimaryKeyIndex(TRUE);
    CUiTestDriver driver;
    // Answers Yes to each box, which the deletion needs in order to go ahead.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    // This is a reference to the driver's own list, so boxes shown later appear in it without
    // asking again.
    const std::vector<MessageBoxRequest>& boxes = driver.MessageBoxes();
    driver.OnPropertySheet(PK::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<PK*>(sheet.GetActivePage());
        EXPECT_TRUE(Enabled(tab, PK::IDC_CREATE));
        EXPECT_TRUE(IsDefault(tab, PK::IDC_CREATE));
        EXPECT_FALSE(Enabled(tab, PK::IDC_MODIFY));
        EXPECT_FALSE(Enabled(tab, PK::IDC_ANNOTATION));
        // OK with no key and no name refuses and keeps the sheet open.
        CUiTestDriver::Click(sheet, IDOK);
        EXPECT_TRUE(sheet.IsWindowVisible());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("La saisie du nom est obligatoire..."));
        EXPECT_EQ(bare->GetPrimaryKey(), nullptr);

        tab.SetDlgItemText(PK::IDC_NAME, "PK_BARE");
        CUiTestDriver::Click(tab, PK::IDC_CREATE);
        ASSERT_NE(bare->GetPrimaryKey(), nullptr);
        // The stored name is qualified by the table, although only PK_BARE was typed.
        EXPECT_EQ(bare->GetPrimaryKey()->GetName(), CString("BARE.PK_BARE"));
        EXPECT_EQ(bare->GetPrimaryKey()->GetIndexCount(), 1) << "the option asks for a key index";
        EXPECT_TRUE(Enabled(tab, PK::IDC_MODIFY));
        EXPECT_FALSE(Enabled(tab, PK::IDC_CREATE));
        CCheckTreeListBox& tree = tab.GetCandidates();
        SelectLines(tab, tree, PK::IDC_CANDIDATES, {tree.FindLineByData(a1)});
        CUiTestDriver::Click(tab, PK::IDC_ADD);
        EXPECT_EQ(KeyNames(bare), (std::vector<std::string>{"A1"}));

        CUiTestDriver::Click(tab, PK::IDC_DELETE);
        EXPECT_EQ(boxes.back().text, CString("Confirmez-vous la suppression de la clé primaire ?"));
        EXPECT_EQ(bare->GetPrimaryKey(), nullptr);
        EXPECT_EQ(tab.GetKeyList().GetCount(), 0);
        // Deleting the key returns the tab to its opening state, with Create available again and
        // Modify and Delete off.
        EXPECT_TRUE(Enabled(tab, PK::IDC_CREATE));
        EXPECT_FALSE(Enabled(tab, PK::IDC_MODIFY));
        EXPECT_FALSE(Enabled(tab, PK::IDC_DELETE));
        // Calls the handler directly. The edits have already been applied to the document, so the
        // sheet must answer IDOK and not IDCANCEL.
        sheet.OnCancel(); // Escape
    });
    EXPECT_EQ(Run(bare, CMainDialogAttribut::kPrimaryKeyTab), IDOK) << "after a change Escape closes as OK";
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(bare->GetPrimaryKey(), nullptr);
    // The attribute's own link to the key has to go too, and not only the table's.
    EXPECT_FALSE(a1->IsInPrimaryKey());
}

// --- Foreign keys -----------------------------------------------------------------------------

TEST_F(KeyTabs, ForeignKeyTabProposesAFreeNameAndCreatesTheLinkWithItsColumns)
{
    // Takes the next free name before the sheet opens. With FK_CLIENT and FK_CLIENT_2 both in use,
    // the proposal has to be FK_CLIENT_3. The link has no couples, so it fills a single line of
    // the list.
    AddLink(doc, commande, client, {}, "FK_CLIENT_2");
    const int columns = commande->GetAttributeCount();
    CUiTestDriver driver;
    driver.OnPropertySheet(FK::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<FK*>(sheet.GetActivePage());
        auto* tablesCombo = DYNAMIC_DOWNCAST(CComboBox, tab.GetDlgItem(FK::IDC_TABLES));
        ASSERT_NE(tablesCombo, nullptr);
        // CLIENT, COMMANDE, LIGNE and DETAIL. COMMANDE itself is among them, so a table may
        // reference itself.
        EXPECT_EQ(tablesCombo->GetCount(), 4) << "every table whose key has attributes";
        EXPECT_FALSE(Enabled(tab, FK::IDC_CREATE)) << "no referenced table yet";
        EXPECT_TRUE(Visible(tab, FK::IDC_HINT));
        EXPECT_EQ(tab.GetList().GetCount(), 3 + 1) << "FK_CLIENT, its two attributes, FK_CLIENT_2";

        // Picks a referenced table by its exact name, searching from the top, and sends the
        // notification that SetCurSel leaves out. The tab proposes a name and updates its controls
        // on that message.
        auto choose = [&](const char* name) {
            tablesCombo->SetCurSel(tablesCombo->FindStringExact(-1, name));
            tab.SendMessage(WM_COMMAND, MAKEWPARAM(FK::IDC_TABLES, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(tablesCombo->GetSafeHwnd()));
        };
        choose("CLIENT");
        EXPECT_EQ(tab.GetDlgItemText(FK::IDC_NAME), CString("FK_CLIENT_3"));
        EXPECT_FALSE(Visible(tab, FK::IDC_HINT));
        // Changing the table must not overwrite a name already in the field, even one the tab
        // proposed itself. The next call returns to CLIENT, so the link is created on the right
        // table.
        choose("LIGNE");
        EXPECT_EQ(tab.GetDlgItemText(FK::IDC_NAME), CString("FK_CLIENT_3")) << "a typed name is kept";
        choose("CLIENT");
        ASSERT_TRUE(Enabled(tab, FK::IDC_CREATE));
        CUiTestDriver::Click(tab, FK::IDC_CREATE);
        auto* made = DYNAMIC_DOWNCAST(CPatteCle, doc.FindObject(9, "FK_CLIENT_3"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetChildTable(), commande);
        EXPECT_EQ(made->GetParentTable(), client);
        EXPECT_EQ(made->GetCoupleCount(), 2);
        // CLIENT's key is ID and CODE, so two child columns are created and paired with them.
        EXPECT_EQ(commande->GetAttributeCount(), columns + 2) << "the referenced key's columns come in";
        // The four earlier lines are joined by the new link and its two attributes, seven in all.
        EXPECT_EQ(tab.GetList().GetCount(), 4 + 3);
        EXPECT_EQ(tab.GetDlgItemText(FK::IDC_NAME), CString()) << "fields cleared";

        // The same name again is refused.
        const std::vector<MessageBoxRequest>& boxes = driver.MessageBoxes();
        choose("CLIENT");
        // FK_CLIENT already belongs to a link of this table, so Create shows one message and the
        // name stays in the field.
        tab.SetDlgItemText(FK::IDC_NAME, "FK_CLIENT");
        CUiTestDriver::Click(tab, FK::IDC_CREATE);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("Ce nom de référence existe déjà."));
        // OK with a typed name applies it and keeps the sheet open; cleared, it closes.
        CUiTestDriver::Click(sheet, IDOK);
        EXPECT_TRUE(sheet.IsWindowVisible());
        EXPECT_EQ(boxes.size(), 2u);
        CUiTestDriver::Click(tab, FK::IDC_CLEAR);
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(Run(commande, CMainDialogAttribut::kForeignKeyTab), IDOK);
    // The undo removes the new link and the two columns it brought in. FK_CLIENT_2 was made before
    // the sheet opened, so the count returns to the value taken after it.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.FindObject(9, "FK_CLIENT_3"), nullptr);
    EXPECT_EQ(commande->GetAttributeCount(), columns);
}

TEST_F(KeyTabs, ForeignKeyTabSelectionRulesMandatoryStateAndJoinCancel)
{
    CPatteCle* optional = AddLink(doc, commande, ligne, {}, "FK_OPT");
    // The two links are given opposite flags so that selecting both yields a mixed state.
    optional->SetMandatory(FALSE);
    fkClient->SetMandatory(TRUE);
    CUiTestDriver driver;
    // Both handlers are expected to run. The flags are checked at the end, since a dialog that
    // never opened would leave its checks silently unrun.
    bool joinShown = false, questionShown = false;
    driver.OnDialog(CDialogJointureReference::IDD, [&](CDialog& dialog) {
        joinShown = true;
        auto& join = static_cast<CDialogJointureReference&>(dialog);
        // Pair 0 is CLI=ID. It is selected first, with its notification, so that the attribute
        // chosen next replaces CLI in that couple.
        join.GetPairList().SetCurSel(0);
        join.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogJointureReference::IDC_PAIRS, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(join.GetPairList().GetSafeHwnd()));
        auto* combo = DYNAMIC_DOWNCAST(CComboBox, join.GetDlgItem(CDialogJointureReference::IDC_CHILD_ATTRIBUTES));
        combo->SetCurSel(combo->FindStringExact(-1, "DATEC"));
        join.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogJointureReference::IDC_CHILD_ATTRIBUTES, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        // OK with DATEC in place of CLI leads to the coherence question, because the two
        // attributes differ. Cancelling there abandons the whole join.
        CUiTestDriver::Click(join, IDOK);
    });
    driver.OnDialog(CDialogCoherenceAttributs::IDD, [&](CDialog& d) {
        questionShown = true;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnPropertySheet(FK::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<FK*>(sheet.GetActivePage());
        CForeignKeyListBox& list = tab.GetList();
        // The list stores its items as CMessageObject pointers. Converting to that base before
        // void* keeps the comparison right even where the base does not share the object's
        // address.
        ASSERT_EQ(list.GetItemDataPtr(0), static_cast<void*>(static_cast<CMessageObject*>(fkClient)));
        // A link row then one of its attribute rows: only the link stays.
        SelectLines(tab, list, FK::IDC_LIST, {0, 1});
        EXPECT_EQ(list.GetSelCount(), 1);
        EXPECT_EQ(tab.GetDlgItemText(FK::IDC_NAME), CString("FK_CLIENT"));
        EXPECT_TRUE(Enabled(tab, FK::IDC_JOIN));
        // The referenced table is fixed once a link exists, so it cannot be changed while the link
        // is selected.
        EXPECT_FALSE(Enabled(tab, FK::IDC_TABLES));
        EXPECT_TRUE(Enabled(tab, FK::IDC_MANDATORY)) << "its attributes are in no key";
        // Two links that differ: indeterminate; "&Modifier" untouched changes neither.
        SelectLines(tab, list, FK::IDC_LIST, {0, 3});
        EXPECT_EQ(tab.IsDlgButtonChecked(FK::IDC_MANDATORY), static_cast<UINT>(BST_INDETERMINATE));
        EXPECT_FALSE(Enabled(tab, FK::IDC_NAME));
        // An indeterminate box means "leave as is", so Modify must not force a common value onto
        // the two links.
        CUiTestDriver::Click(tab, FK::IDC_MODIFY);
        EXPECT_TRUE(fkClient->IsMandatory());
        EXPECT_FALSE(optional->IsMandatory());
        // An attribute row shows the administration button.
        SelectLines(tab, list, FK::IDC_LIST, {1});
        EXPECT_TRUE(Visible(tab, FK::IDC_ADMINISTRATION));
        EXPECT_FALSE(Enabled(tab, FK::IDC_JOIN));

        // Returns to the link row, because Join is disabled while an attribute row is selected.
        SelectLines(tab, list, FK::IDC_LIST, {0});
        CUiTestDriver::Click(tab, FK::IDC_JOIN);
        sheet.OnCancel();
    });
    EXPECT_EQ(Run(commande, CMainDialogAttribut::kForeignKeyTab), IDOK);
    EXPECT_TRUE(joinShown);
    EXPECT_TRUE(questionShown) << "DATEC is shorter than ID";
    // The couples are read after the sheet has closed, to show that the cancelled question left no
    // partial change.
    EXPECT_EQ(Couples(fkClient), (std::vector<std::string>{"CLI=ID", "COD=CODE"})) << "Cancel keeps the old couples";
}

// LIGNE is opened without a figure. Its one link is identifying, and the test renames it and then
// deletes it within the same undo step.
TEST_F(KeyTabs, ForeignKeyTabRefusesMandatoryChangesOnKeyLinksAndDeletesAfterConfirmation)
{
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    const std::vector<MessageBoxRequest>& boxes = driver.MessageBoxes();
    driver.OnPropertySheet(FK::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<FK*>(sheet.GetActivePage());
        SelectLines(tab, tab.GetList(), FK::IDC_LIST, {0});
        EXPECT_EQ(tab.GetDlgItemText(FK::IDC_NAME), CString("FK_COMMANDE"));
        // A primary key column cannot be optional, so a link that has one among its attributes may
        // not change its mandatory state.
        EXPECT_FALSE(Enabled(tab, FK::IDC_MANDATORY)) << "LCMD is in LIGNE's key";
        tab.SetDlgItemText(FK::IDC_NAME, "FK_CMD");
        CUiTestDriver::Click(tab, FK::IDC_MODIFY);
        EXPECT_EQ(fkCommande->GetName(), CString("FK_CMD"));
        SelectLines(tab, tab.GetList(), FK::IDC_LIST, {0});
        CUiTestDriver::Click(tab, FK::IDC_DELETE);
        EXPECT_EQ(boxes.back().text, CString("Confirmez-vous la suppression de la clé étrangère ?"));
        EXPECT_EQ(ligne->GetForeignKeyCount(), 0);
        // The link's attribute row disappears together with the link row, which leaves the list
        // empty.
        EXPECT_EQ(tab.GetList().GetCount(), 0);
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(Run(ligne, CMainDialogAttribut::kForeignKeyTab), IDOK);
    // Undo takes back the deletion and the rename together, so the link is found as FK_COMMANDE
    // and not as FK_CMD.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(ligne->GetForeignKeyCount(), 1);
    EXPECT_NE(doc.FindObject(9, "FK_COMMANDE"), nullptr) << "the deleted link comes back under its former name";
}

// --- Indexes ----------------------------------------------------------------------------------

TEST_F(KeyTabs, IndexTabAlternateKeyAndCtrlCreateOpensTheComposition)
{
    // Puts a second index in the list, which reads I_PK, NUM, I_DATE, DATEC. The line numbers used
    // below follow from this.
    CIndex* simple = AddIndex(doc, commande, "I_DATE", {datec});
    CUiTestDriver driver;
    bool compositionShown = false;
    driver.OnDialog(CDialogCompositionIndex::IDD, [&](CDialog& d) {
        compositionShown = true;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    driver.OnPropertySheet(IX::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<IX*>(sheet.GetActivePage());
        CIndexListBox& list = tab.GetList();
        EXPECT_EQ(list.GetCount(), 4) << "each index line followed by its columns";
        EXPECT_TRUE(IsDefault(tab, IX::IDC_CREATE));
        EXPECT_EQ(tab.GetDlgItemText(IX::IDC_KIND_TEXT), CString("Index simple"));

        // The key's index: kind 1, unique forced.
        SelectLines(tab, list, IX::IDC_LIST, {0});
        EXPECT_EQ(tab.GetDlgItemText(IX::IDC_KIND_TEXT), CString("Index de clé primaire"));
        EXPECT_FALSE(Enabled(tab, IX::IDC_UNIQUE));
        // The box is checked though disabled, because the index of a primary key is unique by its
        // kind.
        EXPECT_EQ(tab.IsDlgButtonChecked(IX::IDC_UNIQUE), static_cast<UINT>(BST_CHECKED));
        // A column line joined to its index line: only the index line stays.
        SelectLines(tab, list, IX::IDC_LIST, {0, 1});
        EXPECT_EQ(list.GetSelCount(), 1);
        // A column line alone: its attribute's name, order buttons instead of the index controls.
        SelectLines(tab, list, IX::IDC_LIST, {3});
        EXPECT_EQ(tab.GetDlgItemText(IX::IDC_NAME), CString("DATEC"));
        EXPECT_FALSE(Enabled(tab, IX::IDC_NAME));
        EXPECT_TRUE(Visible(tab, IX::IDC_ASCENDING));
        EXPECT_FALSE(Visible(tab, IX::IDC_UNIQUE));
        EXPECT_FALSE(Visible(tab, IX::IDC_KIND));

        // "Clé alternative" then "&Modifier": unique and alternate; cleared again: unique stays.
        SelectLines(tab, list, IX::IDC_LIST, {2});
        // The click changes only the text on the tab. The index itself is altered by Modify.
        CUiTestDriver::Click(tab, IX::IDC_ALTERNATE);
        EXPECT_EQ(tab.GetDlgItemText(IX::IDC_KIND_TEXT), CString("Index de clé alternative"));
        CUiTestDriver::Click(tab, IX::IDC_MODIFY);
        EXPECT_TRUE(simple->IsUnique());
        EXPECT_TRUE(simple->IsAlternateKey());
        // The line is selected again so that the tab shows the index as just modified. Clearing
        // the alternate choice removes only that flag, and the uniqueness it brought stays.
        SelectLines(tab, list, IX::IDC_LIST, {2});
        CUiTestDriver::Click(tab, IX::IDC_ALTERNATE);
        CUiTestDriver::Click(tab, IX::IDC_MODIFY);
        EXPECT_TRUE(simple->IsUnique());
        EXPECT_FALSE(simple->IsAlternateKey());

        // Ctrl+"&Créer": the new index, then its composition at once.
        tab.SetDlgItemText(IX::IDC_NAME, "I_NEW");
        // Simulates a held Ctrl key for the one click. It is released at once, or the later Create
        // would be taken as Ctrl+Create as well.
        AfxSetHeldModifierKeys(FCONTROL);
        CUiTestDriver::Click(tab, IX::IDC_CREATE);
        AfxSetHeldModifierKeys(0);
        EXPECT_TRUE(compositionShown);
        // Indexes are looked up under type 10 with the table name in front, unlike the links,
        // which are found under type 9 by their bare name.
        EXPECT_NE(doc.FindObject(10, "COMMANDE.I_NEW"), nullptr);

        // The same name again is refused.
        const std::vector<MessageBoxRequest>& boxes = driver.MessageBoxes();
        // The fields are emptied before the used name is typed again, so Create starts from a
        // blank entry and must refuse it with one message.
        CUiTestDriver::Click(tab, IX::IDC_CLEAR);
        tab.SetDlgItemText(IX::IDC_NAME, "I_NEW");
        CUiTestDriver::Click(tab, IX::IDC_CREATE);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("Ce nom d'index existe déjà."));
        // Clears the refused name, so that OK has nothing left to apply and can close the sheet.
        CUiTestDriver::Click(tab, IX::IDC_CLEAR);
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(Run(commande, CMainDialogAttribut::kIndexTab), IDOK);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.FindObject(10, "COMMANDE.I_NEW"), nullptr);
    // Although the last Modify left the index unique, the undo goes back to the state before the
    // sheet opened.
    EXPECT_FALSE(simple->IsUnique());
}

// A common edit of several indexes must not write one shared key into all of them, which would
// detach each index from its own key.
TEST_F(KeyTabs, IndexTabMultipleModificationKeepsEveryIndexOnItsOwnKey)
{
    CIndex* fkIndex = AddIndex(doc, commande, "I_FK", {cli, cod});
    // As with the index in SetUp, setting the key and registering with it are both done, this time
    // for a foreign key.
    fkIndex->SetKey(fkClient);
    fkIndex->RegisterWithKey();
    CUiTestDriver driver;
    driver.OnPropertySheet(IX::IDD, [&](CPropertySheet& sheet) {
        auto& tab = *static_cast<IX*>(sheet.GetActivePage());
        CIndexListBox& list = tab.GetList();
        const int fkLine = 2; // I_PK, NUM, I_FK, CLI, COD
        SelectLines(tab, list, IX::IDC_LIST, {0, fkLine});
        EXPECT_EQ(tab.m_wKind, 5) << "mixed kinds";
        // With different kinds selected there is no common key, so the member is null. Modify must
        // read that as "keep each key" and not as "remove the key".
        EXPECT_EQ(tab.m_pKeyObject, nullptr);
        CUiTestDriver::Click(tab, IX::IDC_MODIFY);
        EXPECT_EQ(keyIndex->GetKey(), key);
        EXPECT_EQ(fkIndex->GetKey(), fkClient);
        EXPECT_EQ(Columns(fkIndex), (std::vector<std::string>{"CLI", "COD"}));
        EXPECT_EQ(list.GetCount(), 5);
        // One index line alone on a foreign key: its kind names the key.
        SelectLines(tab, list, IX::IDC_LIST, {fkLine});
        EXPECT_EQ(tab.GetDlgItemText(IX::IDC_KIND_TEXT), CString("Index de la clé étrangère FK_CLIENT"));
        // Moving it up changes places with the key's index in the table.
        CUiTestDriver::Click(tab, IX::IDC_UP);
        // The order belongs to the table and not just to the list, so I_FK must now be its index
        // 0.
        EXPECT_EQ(commande->GetIndexAt(0), fkIndex);
        EXPECT_EQ(commande->GetIndexCount(), 2);
        EXPECT_EQ(list.GetCount(), 5) << "the column lines are back";
        // Deleting an index takes its column lines with it.
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
        SelectLines(tab, list, IX::IDC_LIST, {0});
        CUiTestDriver::Click(tab, IX::IDC_DELETE);
        EXPECT_EQ(commande->GetIndexCount(), 1);
        EXPECT_EQ(list.GetCount(), 2);
        CUiTestDriver::Click(sheet, IDOK);
    });
    EXPECT_EQ(Run(commande, CMainDialogAttribut::kIndexTab), IDOK);
    // The undo brings back the deleted index and also the order from before the move, with I_PK
    // first again.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(commande->GetIndexCount(), 2);
    EXPECT_EQ(commande->GetIndexAt(0), keyIndex) << "the order comes back too";
}

// The button must show the name of the document's generator, so the choice is set before the sheet
// opens.
TEST_F(KeyTabs, IndexTabL4GButtonNamesTheModelsTarget)
{
    doc.SetGeneratorChoice(1);
    CUiTestDriver driver;
    CString caption;
    driver.OnPropertySheet(IX::IDD, [&](CPropertySheet& sheet) {
        caption = sheet.GetActivePage()->GetDlgItemText(IX::IDC_L4G);
        CUiTestDriver::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(Run(commande, CMainDialogAttribut::kIndexTab), IDCANCEL);
    EXPECT_EQ(caption, VRKXGetCodeL4G(1));
    // The first comparison alone would also pass if the lookup returned the generic caption, so
    // this one rules that out.
    EXPECT_NE(caption, CString("L4G..."));
}

// --- Documentation ----------------------------------------------------------------------------

TEST_F(KeyTabs, TheDocumentationButtonsOfEveryTabWriteItsSelectedItem)
{
    // One row for each tab: where to open the sheet, what to select, which button to press and
    // which object must receive the text.
    struct Case {
        int tab;
        UINT templateId;
        UINT listId; // 0: the tab documents the primary key
        UINT button;
        CMessageObject* object;
    };
    const Case cases[] = {
        {CMainDialogAttribut::kAttributeTab, COngletAttribut::IDD, COngletAttribut::IDC_LIST,
         CBaseOngletTable::IDC_TEXT, num},
        {CMainDialogAttribut::kPrimaryKeyTab, PK::IDD, 0, CBaseOngletTable::IDC_ANNOTATION, key},
        {CMainDialogAttribut::kForeignKeyTab, FK::IDD, FK::IDC_LIST, CBaseOngletTable::IDC_TEXT, fkClient},
        {CMainDialogAttribut::kIndexTab, IX::IDD, IX::IDC_LIST, CBaseOngletTable::IDC_ANNOTATION, keyIndex},
    };
    for (const Case& c : cases) {
        // Each row gets its own driver, so handlers registered for one tab do not remain for the
        // next.
        CUiTestDriver driver;
        CString caption;
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
            caption = d.GetWindowText();
            // The text is typed and confirmed inside the editor's own dialog, which has closed
            // again by the time the click on the tab's button returns.
            d.GetDlgItem(CDialogAnnotation::IDC_TEXT)->SetWindowText("note");
            CUiTestDriver::Click(d, IDOK);
        });
        driver.OnPropertySheet(c.templateId, [&](CPropertySheet& sheet) {
            auto& tab = *static_cast<CBaseOngletTable*>(sheet.GetActivePage());
            // The primary key tab has no line to select, as its button documents the key directly.
            if (c.listId)
                SelectLines(tab, *DYNAMIC_DOWNCAST(CListBox, tab.GetDlgItem(static_cast<int>(c.listId))), c.listId,
                            {0});
            CUiTestDriver::Click(tab, c.button);
            // The OK button reads "Fermer" once something has changed, which shows that the note
            // reached the document before the sheet closed.
            EXPECT_EQ(sheet.GetDlgItemText(IDOK), CString("Fermer")) << c.templateId;
            sheet.OnCancel(); // Escape: a selected line would make OK apply an edit
        });
        EXPECT_EQ(Run(commande, c.tab), IDOK) << c.templateId;
        // The text button writes the object's text and the other its annotation, so the value is
        // read from the matching one.
        EXPECT_EQ(c.button == CBaseOngletTable::IDC_TEXT ? c.object->GetText() : c.object->GetAnnotation(),
                  CString("note"))
            << c.templateId;
        // The caption was copied while the editor was open, and is compared with the object's own
        // display name.
        EXPECT_EQ(caption, c.object->GetDisplayName(CString(), TRUE)) << "the editor names the item";
    }
}

// --- Pictures ---------------------------------------------------------------------------------

TEST_F(KeyTabs, TheThreeTabsMatchTheirReviewedPictures)
{
    struct Case {
        int tab;
        UINT templateId;
        const char* file;
    };
    for (const Case& c : {Case{CMainDialogAttribut::kPrimaryKeyTab, PK::IDD, "tab-5176.png"},
                          Case{CMainDialogAttribut::kForeignKeyTab, FK::IDD, "tab-5177.png"},
                          Case{CMainDialogAttribut::kIndexTab, IX::IDD, "tab-5178.png"}}) {
        CUiTestDriver driver;
        driver.OnPropertySheet(c.templateId, [&](CPropertySheet& sheet) {
            std::string why;
            // Compares the active page alone, not the sheet's frame and buttons. The file name and
            // why tell which tab differs and how.
            EXPECT_TRUE(CUiTestDriver::MatchesReference(*sheet.GetActivePage(), kPictures + c.file, 96, 60, &why))
                << c.file << ": " << why;
            CUiTestDriver::Click(sheet, IDCANCEL);
        });
        // Nothing was edited, so Cancel must really answer IDCANCEL, unlike the sheets above that
        // close as OK after a change.
        EXPECT_EQ(Run(commande, c.tab), IDCANCEL);
    }
}
