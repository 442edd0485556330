// The index kind choice and the SQL text window.

#include "dialogs/IndexDialogs.h"
#include "document/MessageDoc.h"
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

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
BOOL Checked(CDialog& d, UINT id) { return d.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
// Dereferences the result of the cast without a check, so it may be called only while the index
// kind dialog is open and its key list exists.
CComboBox& Keys(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(static_cast<int>(D::IDC_FOREIGN_KEYS))); }
// Chooses a line of the key list as a user would. Setting the selection from code sends no
// notification, so CBN_SELCHANGE is sent by hand, with the handle of the list in lParam as Windows
// does for a control. The item is a position in the sorted list: 0 is FK_ARTICLE and 1 is
// FK_CLIENT for COMMANDE.
void Choose(CDialog& d, int item)
{
    Keys(d).SetCurSel(item);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_FOREIGN_KEYS, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(Keys(d).GetSafeHwnd()));
}

// COMMANDE (NUM key, CLI and ART) referencing CLIENT and ARTICLE; SEUL has nothing.
struct Model {
    // The tables come first, then their attributes and keys, and the links last, because a link
    // pairs an attribute of the referencing table with one of the referenced table and needs both
    // to exist.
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
    // Raw pointers to what the constructor added through doc. Nothing here deletes them, and they
    // are meant to be used while the model exists.
    CTable *client, *article, *order, *alone;
    CAttribut* clientId;
    CClePrimaire* key;
    CPatteCle *toClient, *toArticle;
};

// Runs the dialog on `table` with `look` inside; answers the result.
INT_PTR RunKind(D& dialog, const std::function<void(CDialog&)>& look)
{
    // The driver lives for one call, so each dialog gets a fresh one. The look function must close
    // the dialog itself, otherwise DoModal does not return.
    CUiTestDriver driver;
    driver.OnDialog(D::IDD, look);
    return dialog.DoModal();
}
} // namespace

TEST(IndexKindDialog, OpeningStateFollowsSourceAndKind)
{
    Model m;
    // source is the id of the key or link the index is built on, with 0 for none. The flags say
    // which controls must be enabled at opening, and comboSelection is the line chosen in the key
    // list, -1 for no line.
    struct Case {
        const char* label;
        CTable* table;
        LONG source;
        WORD kind;
        UINT checked;
        bool primaryEnabled, foreignEnabled, alternateEnabled, okEnabled;
        int comboSelection;
    };
    // The kinds 3, 1, 2 and 4 open on the simple, primary, foreign and alternate choice. A table
    // without keys or links has the two key choices disabled, and an index on the primary key
    // disables the alternate one. In the last row the kind decides: the link given as source is
    // not selected in the list.
    const Case cases[] = {
        {"bare table", m.alone, 0, 3, D::IDC_SIMPLE, false, false, true, true, -1},
        {"on the primary key", m.order, m.key->GetId(), 1, D::IDC_PRIMARY_KEY, true, true, false, true, -1},
        {"on a foreign key", m.order, m.toClient->GetId(), 2, D::IDC_FOREIGN_KEY, true, true, true, true, 1},
        {"alternate with a source", m.order, m.toClient->GetId(), 4, D::IDC_ALTERNATE_KEY, true, true, true, true, -1},
    };
    for (const Case& c : cases) {
        D dialog(c.table, c.source);
        // The kind must be set before DoModal, since the state checked below is the one the dialog
        // opens with.
        dialog.m_wKind = c.kind;
        RunKind(dialog, [&](CDialog& d) {
            EXPECT_TRUE(Checked(d, c.checked)) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_SIMPLE), TRUE) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_PRIMARY_KEY), c.primaryEnabled) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_FOREIGN_KEY), c.foreignEnabled) << c.label;
            // The key list follows the same flag as its radio button: it is enabled whenever the
            // table has a foreign key, even when another kind is checked.
            EXPECT_EQ(Enabled(d, D::IDC_FOREIGN_KEYS), c.foreignEnabled) << c.label;
            EXPECT_EQ(Enabled(d, D::IDC_ALTERNATE_KEY), c.alternateEnabled) << c.label;
            EXPECT_EQ(Enabled(d, IDOK), c.okEnabled) << c.label;
            // Sorted: FK_ARTICLE before FK_CLIENT.
            EXPECT_EQ(Keys(d).GetCurSel(), c.comboSelection) << c.label;
            CUiTestDriver::Click(d, IDCANCEL);
        });
    }
}

TEST(IndexKindDialog, ClicksAndOkGiveSourceAndKind)
{
    Model m;
    {
        // The primary-key index keeps the alternate choice off while open; OK gives the key.
        D dialog(m.order, m.key->GetId());
        EXPECT_EQ(RunKind(dialog, [&](CDialog& d) {
                      CUiTestDriver::Click(d, D::IDC_SIMPLE);
                      // The alternate choice stays disabled after moving to the simple kind: it
                      // depends on the source the dialog was opened with and not on the button
                      // checked now.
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
                      // With FK_ARTICLE and FK_CLIENT both possible, the dialog picks neither for
                      // the user, so there is no source yet and OK must stay disabled.
                      EXPECT_EQ(Keys(d).GetCurSel(), -1);
                      EXPECT_FALSE(Enabled(d, IDOK));
                      // Moves the check mark away from the foreign key choice first. Otherwise the
                      // next step could not show that picking a line in the list checks that radio
                      // button by itself.
                      CUiTestDriver::Click(d, D::IDC_SIMPLE);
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
                      // The dialog opened on FK_CLIENT, so a line was selected before the click.
                      // It must be cleared, or the old link could still be handed back as the
                      // source.
                      EXPECT_EQ(Keys(d).GetCurSel(), -1);
                      CUiTestDriver::Click(d, IDOK);
                  }),
                  IDOK);
        // A source of 0 replaces the id passed to the constructor, so the caller sees that the
        // index no longer follows a foreign key.
        EXPECT_EQ(dialog.m_lSource, 0);
        EXPECT_EQ(dialog.m_wKind, 4);
    }
}

TEST(IndexKindDialog, ASingleForeignKeyIsChosenWithItsRadio)
{
    Model m;
    // LIGNE gets one link and no primary key, which gives the case the shared model lacks: a
    // foreign key list with a single line.
    CTable* child = AddTable(m.doc, "LIGNE");
    CAttribut* cli = AddAttribute(m.doc, child, "CLI");
    CPatteCle* link = AddLink(m.doc, child, m.client, {{cli, m.clientId}}, "FK_L");
    D dialog(child, 0);
    EXPECT_EQ(RunKind(dialog, [&](CDialog& d) {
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
    BOOL readOnly = FALSE;
    driver.OnDialog(CDialogVisualisationSQL::IDD, [&](CDialog& d) {
        text = d.GetDlgItemText(CDialogVisualisationSQL::IDC_TEXT);
        title = d.GetDlgItemText(CDialogVisualisationSQL::IDC_TITLE);
        // The style is a set of bits, and the comparison with 0 turns the masked one into a plain
        // TRUE or FALSE.
        readOnly = (d.GetDlgItem(CDialogVisualisationSQL::IDC_TEXT)->GetStyle() & ES_READONLY) != 0;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogVisualisationSQL dialog;
    // Text and title are plain fields to be filled in before DoModal. The line break inside the
    // text must come back from the control unchanged.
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
    // The picture is of COMMANDE with the FK_CLIENT link as source, so a change to the names or
    // links of the model can make it differ from the reference.
    D dialog(m.order, m.toClient->GetId());
    RunKind(dialog, [&](CDialog& d) {
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-20235.png",
                                                    96, 60, &why))
            << why;
        CUiTestDriver::Click(d, IDCANCEL);
    });
}
