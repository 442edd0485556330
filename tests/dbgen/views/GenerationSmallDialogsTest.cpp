// The small dialogs of the database generations: the tables to generate,
// the kind of object a storage works on, the end of a generation, the
// password of a database and the progress window of the direct runs.

#include "dbgen/views/WindowGenerationDialogHost.h"
#include "dbgen/views/DialogFinGeneration.h"
#include "dbgen/views/DialogSelectionTables.h"
#include "dialogs/relational/DialogTypeObjet.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using T = CDialogSelectionTables;

// Reads the list box line by line in display order, so callers check order as well as content. A
// missing control, or one that is no CListBox, gives an empty vector.
std::vector<CString> Lines(CDialog& d, UINT id)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id)));
    std::vector<CString> texts;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// Selects by exact name, then sends LBN_SELCHANGE itself, because a selection set by code does not
// notify the dialog and its buttons would keep their old state. Nothing is deselected first, so
// two calls in a row leave two lines selected. A failed ASSERT leaves only this helper, not the
// calling test.
void Select(CDialog& d, UINT id, const char* name)
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(static_cast<int>(id)));
    ASSERT_NE(list, nullptr);
    list->SetSel(list->FindStringExact(-1, name), TRUE);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), 0);
}

// ">", ">>", "<", "<<" and OK, enabled or not.
std::string Buttons(CDialog& d)
{
    std::string states;
    const UINT ids[] = {T::IDC_ADD, T::IDC_ADD_ALL, T::IDC_REMOVE, T::IDC_REMOVE_ALL, IDOK};
    for (UINT id : ids)
        states += d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() ? '1' : '0';
    return states;
}

// Names in list order, so a comparison also checks how the dialog sorted them. The cast is
// unchecked: the list may hold nothing but tables.
std::vector<CString> Names(const CObList& tables)
{
    std::vector<CString> names;
    for (POSITION pos = tables.GetHeadPosition(); pos;)
        names.push_back(static_cast<CTable*>(tables.GetNext(pos))->GetName());
    return names;
}

} // namespace

// The list passed to the dialog is both input and output: its tables start on the chosen side, the
// model's others on the left, and OK writes the new choice back into it.
TEST(TableSelectionDialog, MovesTablesBothWaysAndOkWaitsForAMove)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    CObList tables;
    // All four tables join the model, but only COMMANDE goes into the list, so both sides have
    // content when the dialog opens.
    for (const char* name : {"LIGNE", "CLIENT", "COMMANDE", "ARTICLE"})
        if (CTable* table = vtest::AddTable(doc, name); table->GetName() == "COMMANDE")
            tables.AddTail(table);

    std::vector<std::string> states;
    std::vector<CString> model, chosen;
    // The handler must be registered before DoModal, which runs it while the dialog is open. It
    // only records what it sees; the checks follow once the dialog has closed.
    driver.OnDialog(T::IDD, [&](CDialog& d) {
        model = Lines(d, T::IDC_MODEL_TABLES);
        chosen = Lines(d, T::IDC_CHOSEN_TABLES);
        states.push_back(Buttons(d)); // nothing selected, nothing moved
        Select(d, T::IDC_MODEL_TABLES, "LIGNE");
        states.push_back(Buttons(d));
        CUiTestDriver::Click(d, T::IDC_ADD);
        states.push_back(Buttons(d));
        // The move and its reverse still count as a change.
        Select(d, T::IDC_CHOSEN_TABLES, "LIGNE");
        // A double-click on a chosen table, sent by hand like the selection change.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(T::IDC_CHOSEN_TABLES, LBN_DBLCLK), 0);
        states.push_back(Buttons(d));
        CUiTestDriver::Click(d, T::IDC_REMOVE_ALL);
        states.push_back(Buttons(d));
        CUiTestDriver::Click(d, T::IDC_ADD_ALL);
        states.push_back(Buttons(d));
        // Both selections add up, so the single click on "<" takes CLIENT and LIGNE together.
        Select(d, T::IDC_CHOSEN_TABLES, "CLIENT");
        Select(d, T::IDC_CHOSEN_TABLES, "LIGNE");
        CUiTestDriver::Click(d, T::IDC_REMOVE);
        CUiTestDriver::Click(d, IDOK);
    });
    T dialog(&doc, &tables);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(model, (std::vector<CString>{"ARTICLE", "CLIENT", "LIGNE"}));
    EXPECT_EQ(chosen, (std::vector<CString>{"COMMANDE"}));
    // Read each string as ">", ">>", "<", "<<", OK. "01010" at the start: both sides have tables,
    // none is selected and OK waits. Selecting LIGNE gives "11010", moving it "01011". With the
    // chosen side emptied "<<" goes off, "01001"; with everything chosen ">>" does, "00011".
    EXPECT_EQ(states, (std::vector<std::string>{"01010", "11010", "01011", "01011", "01001", "00011"}));
    // ">>" had chosen all four and "<" took two away. ARTICLE comes first although COMMANDE was in
    // the list before it.
    EXPECT_EQ(Names(tables), (std::vector<CString>{"ARTICLE", "COMMANDE"})); // by name

    // OK without a move cannot close; Cancel leaves the caller's list.
    BOOL okEnabled = TRUE;
    driver.OnDialog(T::IDD, [&](CDialog& d) {
        // The variable starts TRUE, so the check below also fails if this handler never ran.
        okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled();
        CUiTestDriver::Click(d, T::IDC_ADD_ALL);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    T again(&doc, &tables);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(Names(tables), (std::vector<CString>{"ARTICLE", "COMMANDE"}));
}

// A new dialog object is built for each case, so a choice made in one must not show up in the
// next. The codes are 5 for tables and 10 for indexes.
TEST(ObjectTypeDialog, StartsOnTheTablesEachTimeAndGivesTheChosenCode)
{
    CUiTestDriver driver;
    struct Case {
        UINT click; // 0: none
        int result;
        WORD code;
    };
    // The third case shows that the code follows the click even when the dialog is cancelled: it
    // reads 10 after IDCANCEL. A caller therefore has to test DoModal's result before using the
    // code.
    const Case cases[] = {{CDialogTypeObjet::IDC_INDEXES, IDOK, 10},
                          {0, IDOK, 5},
                          {CDialogTypeObjet::IDC_INDEXES, IDCANCEL, 10},
                          {CDialogTypeObjet::IDC_TABLES, IDOK, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        // Both start at the opposite of the expected value, so a handler that never ran cannot
        // pass.
        BOOL tables = FALSE, indexes = TRUE;
        driver.OnDialog(CDialogTypeObjet::IDD, [&](CDialog& d) {
            tables = d.IsDlgButtonChecked(CDialogTypeObjet::IDC_TABLES) == BST_CHECKED;
            indexes = d.IsDlgButtonChecked(CDialogTypeObjet::IDC_INDEXES) == BST_CHECKED;
            if (c.click)
                CUiTestDriver::Click(d, c.click);
            // The expected result doubles as the id of the button to click.
            CUiTestDriver::Click(d, static_cast<UINT>(c.result));
        });
        CDialogTypeObjet dialog;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(tables);
        EXPECT_FALSE(indexes);
        EXPECT_EQ(dialog.GetTypeCode(), c.code);
    }
}

// The host turns the dialog's result into a yes or no: IDOK, the button labelled "&Voir script",
// gives true and Cancel gives false.
TEST(GenerationEndDialog, ShowsTheMessageAndInstructionsAndAnswersWhetherToViewTheScript)
{
    CUiTestDriver driver;
    CWindowGenerationDialogHost host;
    for (UINT button : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
        CString message, instructions, caption, view;
        BOOL readOnly = FALSE;
        driver.OnDialog(CDialogFinGeneration::IDD, [&](CDialog& d) {
            caption = d.GetWindowText();
            message = d.GetDlgItemText(CDialogFinGeneration::IDC_MESSAGE);
            instructions = d.GetDlgItemText(CDialogFinGeneration::IDC_INSTRUCTIONS);
            view = d.GetDlgItemText(IDOK);
            // The instructions can be read but not edited, which shows only in the control's style
            // bits.
            readOnly = (d.GetDlgItem(CDialogFinGeneration::IDC_INSTRUCTIONS)->GetStyle() & ES_READONLY) != 0;
            CUiTestDriver::Click(d, button);
        });
        EXPECT_EQ(host.ShowGenerationEnd(nullptr, "La génération s'est correctement effectuée.",
                                         "psql -f VENTES.sql\r\nsqlite3 ventes.db"),
                  button == IDOK);
        EXPECT_EQ(caption, "Fin de génération de script");
        EXPECT_EQ(message, "La génération s'est correctement effectuée.");
        EXPECT_EQ(instructions, "psql -f VENTES.sql\r\nsqlite3 ventes.db");
        EXPECT_EQ(view, "&Voir script");
        EXPECT_TRUE(readOnly);
    }
}

// The password typed in dialog 131 goes to the caller only after OK, and
// the dialog keeps nothing of it.
TEST(DatabasePasswordDialog, GivesThePasswordOnOkOnly)
{
    CUiTestDriver driver;
    CWindowGenerationDialogHost host;
    for (UINT button : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
        // A placeholder, so that the empty text expected below proves that the field was read and
        // found cleared.
        CString left = "?";
        driver.OnDialog(CDialogMotDePasseBase::IDD, [&](CDialog& d) {
            // The semicolon has to reach the caller unchanged, as part of the password.
            d.SetDlgItemText(CDialogMotDePasseBase::IDC_PASSWORD, "s3cr;et");
            CUiTestDriver::Click(d, button);
            // Read after the click has been handled: by then the field is already emptied, for OK
            // and Cancel alike.
            left = d.GetDlgItemText(CDialogMotDePasseBase::IDC_PASSWORD);
        });
        // A value from before the call, which Cancel must leave in place.
        CString password = "avant";
        EXPECT_EQ(host.AskDatabasePassword(nullptr, password), button == IDOK);
        EXPECT_EQ(password, button == IDOK ? CString("s3cr;et") : CString("avant"));
        EXPECT_EQ(left, "");
    }
}

// The direct runs' progress window: its caption and button texts, the
// percentage, the main window disabled while it is shown, Escape cancels.
TEST(GenerationProgressWindow, IsModalWhileShownAndEscapeCancelsIt)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWinApp app("Vandrel");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, "", "Principale", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    // The progress window is opened below with a null parent; this makes main the application's
    // main window, the one expected to be disabled.
    app.m_pMainWnd = &main;
    CWindowGenerationDialogHost host;
    {
        std::unique_ptr<CGenerationProgressWindow> progress(host.OpenProgressWindow(nullptr, 3703, 3702));
        ASSERT_NE(progress, nullptr);
        // The host returns an interface pointer. The cast reaches the window behind it, so the
        // object must also derive from CWnd.
        auto* window = dynamic_cast<CWnd*>(progress.get());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsWindowVisible());
        EXPECT_FALSE(main.IsWindowEnabled());
        // Four steps of one: a single Advance from 0 gives 1 of 4, hence the 25% in the caption.
        progress->SetRange(0, 4, 1);
        progress->SetText("Création des tables...");
        progress->SetPosition(0);
        progress->Advance();
        EXPECT_EQ(window->GetWindowText(), "Traitement en cours... [25%]");
        // The popup's line and its button.
        ASSERT_NE(window->GetDlgItem(11), nullptr);
        ASSERT_NE(window->GetDlgItem(10), nullptr);
        EXPECT_EQ(window->GetDlgItem(11)->GetWindowText(), "Création des tables...");
        EXPECT_EQ(window->GetDlgItem(10)->GetWindowText(), "Annuler");
        EXPECT_FALSE(progress->Cancelled());
        // The key is posted, so the window's messages are pumped before Cancelled is asked again.
        CUiTestDriver::PostKey(*window, 0x1B, "\x1b");
        progress->PumpMessages();
        EXPECT_TRUE(progress->Cancelled());
    }
    // Leaving the block destroyed the progress window, and that alone must enable the main window
    // again.
    EXPECT_TRUE(main.IsWindowEnabled());
    // Cleared first, so the application never points at a destroyed window.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}
