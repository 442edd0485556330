// The small entry dialogs driven through their windows: the authors of a
// model replaced, the alias of a source table (alone and from the SQL view
// wizard), a new driver's names, the database password and the text of a
// validation rule.

#include "controls/general/CheckTreeListBox.h"
#include "dialogs/WindowDocumentDialogHost.h"
#include "dialogs/WindowRelationalDialogHost.h"
#include "dialogs/general/SmallEntryDialogs.h"
#include "dialogs/relational/AssistantVueSQL.h"
#include "dialogs/relational/SqlViewWizardDialogs.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Common folder of the reference pictures that several dialogs below are compared with.
const std::string kPictures = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";

// The control must exist, as the result of GetDlgItem is used unchecked.
BOOL Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

// Types into a combo box's field as the user would, telling its dialog.
void TypeInto(CDialog& dialog, UINT id, const char* text)
{
    // Setting the text from code does not send CBN_EDITCHANGE, so it is sent by hand on the next
    // line. Without it the dialog would not learn of the new text and would not update its OK
    // button.
    dialog.SetDlgItemText(static_cast<int>(id), text);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
}

std::vector<std::string> Lines(CDialog& dialog, UINT id)
{
    // An id that is no combo box gives a null pointer, which the loop condition catches, so the
    // result is an empty list.
    auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id)));
    std::vector<std::string> lines;
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        lines.emplace_back(text.GetString());
    }
    return lines;
}

// The object goes to the document through AddObject; the returned pointer only serves to look at
// it later and is never deleted by the tests.
CMethodObject* NewObject(CMessageDoc& doc, const char* name, const char* author)
{
    auto* object = new CMethodObject;
    object->SetName(name);
    object->SetAuteur(author);
    doc.AddObject(object);
    return object;
}

// The control that has the focus once the window system has moved it.
int FocusId(UINT expected)
{
    // The outcome of the wait is ignored on purpose: if the focus never arrives, the id that
    // really has it is returned, or 0 for none, and the caller's comparison shows the difference.
    CUiTestDriver::PumpUntil(
        [&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == static_cast<int>(expected); }, 300);
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

} // namespace

// --- Authors -----------------------------------------------------------------------------------

TEST(AuthorReplacement, ExtractListsEachAuthorOnceAndReplaceGivesTheOldAuthorsObjectsToTheNewOne)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CMethodObject* a = NewObject(doc, "A", "DUPONT");
    CMethodObject* b = NewObject(doc, "B", "DUPONT");
    CMethodObject* c = NewObject(doc, "C", "Dupont");
    CMethodObject* d = NewObject(doc, "D", " martin ");
    doc.AddObject(new CMessageLink); // no author of its own: not listed
    // Other objects of this class that the document may hold get an author already in the expected
    // list. Otherwise their own author could add an entry and break the comparison of the two
    // lists.
    for (CVRObject* object : doc.GetObjects())
        if (auto* administered = DYNAMIC_DOWNCAST(CMethodObject, object);
            administered && administered != a && administered != b && administered != c && administered != d)
            administered->SetAuteur("DUPONT");
    doc.SetModifiedFlag(FALSE);

    CUiTestDriver driver;
    std::vector<BOOL> replaceEnabled;
    std::vector<std::string> oldList, newList;
    CString chosen;
    driver.OnDialog(CDialogChangementAuteur::IDD, [&](CDialog& dialog) {
        using D = CDialogChangementAuteur;
        // First of five states collected in order: nothing has been typed yet, so OK must be
        // disabled.
        replaceEnabled.push_back(Enabled(dialog, IDOK));
        CUiTestDriver::Click(dialog, D::IDC_EXTRACT);
        oldList = Lines(dialog, D::IDC_OLD_AUTHOR);
        newList = Lines(dialog, D::IDC_NEW_AUTHOR);
        // A list entry is taken trimmed.
        auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(D::IDC_OLD_AUTHOR));
        // The search starts at -1, which covers the whole list, and uses the entry with its
        // blanks, as the list shows it untrimmed.
        combo->SetCurSel(combo->FindStringExact(-1, " martin "));
        // SetCurSel does not send CBN_SELCHANGE, so the dialog is told by hand; its reaction is
        // what puts the trimmed name into the field.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_OLD_AUTHOR, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        chosen = dialog.GetDlgItemText(D::IDC_OLD_AUTHOR);
        // Both sides given and different: only then.
        TypeInto(dialog, D::IDC_OLD_AUTHOR, "DUPONT");
        replaceEnabled.push_back(Enabled(dialog, IDOK));
        // Equal to the old author once trimmed, so OK has to stay disabled.
        TypeInto(dialog, D::IDC_NEW_AUTHOR, " DUPONT ");
        replaceEnabled.push_back(Enabled(dialog, IDOK));
        // Blanks alone count as no name.
        TypeInto(dialog, D::IDC_NEW_AUTHOR, "   ");
        replaceEnabled.push_back(Enabled(dialog, IDOK));
        TypeInto(dialog, D::IDC_NEW_AUTHOR, " LEROY");
        replaceEnabled.push_back(Enabled(dialog, IDOK));
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(dialog, kPictures + "dialog-13065.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(CDialogChangementAuteur(&doc).DoModal(), IDOK);
    // In order: nothing typed, only the old author, " DUPONT " against "DUPONT", blanks, and
    // finally " LEROY". Only the last one is a real change.
    EXPECT_EQ(replaceEnabled, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE, TRUE}));
    // Sorted; the other case of a name already listed is not listed again.
    EXPECT_EQ(oldList, (std::vector<std::string>{" martin ", "DUPONT"}));
    // One click on the extract button fills both lists alike.
    EXPECT_EQ(newList, oldList);
    EXPECT_EQ(chosen, "martin");
    // Exact comparison: "Dupont" keeps its author.
    EXPECT_EQ(a->GetAuteur(), "LEROY");
    EXPECT_EQ(b->GetAuteur(), "LEROY");
    EXPECT_EQ(c->GetAuteur(), "Dupont");
    EXPECT_EQ(d->GetAuteur(), " martin ");
    ASSERT_NE(doc.GetUndoBlock(), nullptr);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), 3668);
    // A single Undo must bring back both objects, so the whole replacement has to stay in one undo
    // block.
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(a->GetAuteur(), "DUPONT");
    EXPECT_EQ(b->GetAuteur(), "DUPONT");
}

TEST(AuthorReplacement, LeftWithSortirChangesNothing)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CMethodObject* a = NewObject(doc, "A", "DUPONT");
    // NewObject has just changed the document. The flag is cleared so that IsModified at the end
    // can only speak of what the dialog did.
    doc.SetModifiedFlag(FALSE);
    CUiTestDriver driver;
    driver.OnDialog(CDialogChangementAuteur::IDD, [&](CDialog& dialog) {
        TypeInto(dialog, CDialogChangementAuteur::IDC_OLD_AUTHOR, "DUPONT");
        TypeInto(dialog, CDialogChangementAuteur::IDC_NEW_AUTHOR, "LEROY");
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    // Goes through the host instead of building the dialog directly, so the route by which the
    // dialog is opened is covered too.
    CWindowDocumentDialogHost host;
    host.ChangeAuthors(nullptr, &doc);
    EXPECT_EQ(a->GetAuteur(), "DUPONT");
    EXPECT_FALSE(doc.IsModified());
    // Cancel must not even leave an empty undo block behind.
    EXPECT_EQ(doc.GetUndoBlock(), nullptr);
}

// --- Alias of a source table -------------------------------------------------------------------

TEST(AliasChange, TheLogicalNamingRulesCheckTheAliasARefusedOneStaysForAnotherTry)
{
    // One turn of the loop: the text typed, what the field shows after a refused first OK, and the
    // alias finally given back. A null result means that the turn is left with Cancel.
    struct Case {
        const char* typed;
        const char* shownAfterFirstOk; // null: closed at once
        const char* result;
    };
    const Case cases[] = {
        {"c", nullptr, "C"},                  // accepted, normalised
        {"client a", "CLIENT_A", "CLIENT_A"}, // refused with the corrected text, accepted next
        {"   ", "", nullptr},                 // refused; the caller's text is kept after Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vtest::IsolatedSettings settings;
        CMessageDoc doc;
        // The expected texts depend on this kind: under the logical rules "c" becomes "C" and the
        // blank in "client a" becomes an underscore.
        doc.SetModelKind(CMessageDoc::kLogical);
        CUiTestDriver driver;
        // "?" and the -1 below mark values that were not read, so they cannot be taken for an
        // empty field or for zero messages.
        CString preset, afterFirst = "?";
        int messagesAfterFirst = -1;
        driver.OnDialog(CDialogChangerAlias::IDD, [&](CDialog& dialog) {
            preset = dialog.GetDlgItemText(CDialogChangerAlias::IDC_ALIAS);
            dialog.SetDlgItemText(CDialogChangerAlias::IDC_ALIAS, c.typed);
            CUiTestDriver::Click(dialog, IDOK);
            // An accepted alias has closed the window by now, so there is nothing more to read or
            // click. The "c" turn leaves here with afterFirst still "?".
            if (!dialog.GetSafeHwnd() || !dialog.IsWindowVisible())
                return;
            afterFirst = dialog.GetDlgItemText(CDialogChangerAlias::IDC_ALIAS);
            // Only the "client a" turn is compared with the picture, at the moment when the field
            // shows the corrected CLIENT_A.
            if (messagesAfterFirst < 0 && std::string(c.typed) == "client a") {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(dialog, kPictures + "dialog-20293.png", 96, 60, &why)) << why;
            }
            // Counted before the second click, so that it covers the messages of the first OK
            // only.
            messagesAfterFirst = static_cast<int>(driver.MessageBoxes().size());
            // For "client a" the second OK sends the corrected CLIENT_A, which passes. The blank
            // alias would be refused again, so that turn is ended with Cancel.
            CUiTestDriver::Click(dialog, c.result ? IDOK : IDCANCEL);
        });
        CDialogChangerAlias dialog(&doc);
        dialog.m_strAlias = "T1";
        const INT_PTR answer = dialog.DoModal();
        EXPECT_EQ(preset, "T1");
        EXPECT_EQ(answer, c.result ? IDOK : IDCANCEL);
        if (c.result) {
            EXPECT_EQ(dialog.m_strAlias, c.result);
        }
        if (c.shownAfterFirstOk) {
            EXPECT_EQ(afterFirst, c.shownAfterFirstOk);
            EXPECT_EQ(messagesAfterFirst, 1);
        } else {
            // Turning "c" into "C" is done silently; a message belongs to a refusal only.
            EXPECT_TRUE(driver.MessageBoxes().empty());
        }
    }
}

TEST(AliasChange, TheWizardRenamesTheInstanceOrRefusesAnAliasInUse)
{
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    auto* client = new CTable;
    client->SetName("CLIENT");
    doc.AddObject(client);
    auto* order = new CTable;
    order->SetName("COMMANDE");
    doc.AddObject(order);
    auto* view = new CVueSQL;
    view->SetName("V");
    doc.AddObject(view);

    // The handlers below are registered before the wizard opens, because the table choice and the
    // alias dialogs open from inside the wizard's own handler.
    CUiTestDriver driver;
    CWindowRelationalDialogHost host;
    std::vector<CString> presets;
    driver.OnDialog(CDialogSelectionTablesVues::IDD, [&](CDialog& d) {
        auto& choice = static_cast<CDialogSelectionTablesVues&>(d);
        for (CTable* table : {client, order}) {
            // The line is looked up by the table pointer, so the test does not depend on the sort
            // order or the labels of the tree. A negative value means that the table is not
            // offered.
            const int line = choice.GetTree()->FindLineByData(table);
            ASSERT_GE(line, 0);
            choice.GetTree()->SetSel(line, TRUE);
        }
        // SetSel does not send LBN_SELCHANGE; the notification is sent by hand so that the dialog
        // takes note of both lines before OK.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(choice.GetTree()->GetDlgCtrlID(), LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(choice.GetTree()->GetSafeHwnd()));
        CUiTestDriver::Click(d, IDOK);
    });
    // First an alias another instance has (in another case), then a new one.
    for (const char* typed : {"commande", "cli"})
        driver.OnDialog(CDialogChangerAlias::IDD, [&, typed](CDialog& d) {
            // Two handlers wait for the same dialog and are used one per opening, "commande" first
            // and "cli" second.
            presets.push_back(d.GetDlgItemText(CDialogChangerAlias::IDC_ALIAS));
            d.SetDlgItemText(CDialogChangerAlias::IDC_ALIAS, typed);
            CUiTestDriver::Click(d, IDOK);
        });
    CString aliasAfter;
    driver.OnDialog(CAssistantVueSQL::IDD, [&](CDialog& d) {
        auto& wizard = static_cast<CAssistantVueSQL&>(d);
        // Opens the table choice dialog, whose handler above selects both tables; when the click
        // returns they have been added to the view.
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ADD_TABLES);
        // A freshly added table goes by its own name, so that name finds the instance; the preset
        // "CLIENT" seen in the alias dialog agrees with it.
        CSqlTable* instance = wizard.FindTable(client, client->GetName());
        ASSERT_NE(instance, nullptr);
        const int line = wizard.GetTree()->FindLineByData(instance);
        ASSERT_GE(line, 0);
        wizard.GetTree()->SetSel(line, TRUE);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CAssistantVueSQL::IDC_TREE, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(wizard.GetTree()->GetSafeHwnd()));
        // This one click leads to two openings of the alias dialog: the first alias is refused,
        // and the dialog comes back for another try.
        CUiTestDriver::Click(d, CAssistantVueSQL::IDC_ALIAS);
        // Read before Cancel, so that the check does not depend on the instance outliving the
        // wizard.
        aliasAfter = instance->m_strAlias;
        CUiTestDriver::Click(d, IDCANCEL);
    });
    host.RunSqlViewWizard(nullptr, view, nullptr, nullptr);
    // The second opening starts again from the alias the instance still has, not from the refused
    // "commande".
    EXPECT_EQ(presets, (std::vector<CString>{"CLIENT", "CLIENT"}));
    // Only "commande" raises a message: it clashes with the instance COMMANDE although the case
    // differs.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(9490));
    // The typed "cli" is stored in capitals, as the logical kind of the document demands.
    EXPECT_EQ(aliasAfter, "CLI");
}

// --- New driver --------------------------------------------------------------------------------

TEST(NewDriver, BothNamesAreNeededAndNeitherMayBeAnExistingDriversOne)
{
    vtest::IsolatedSettings settings;
    // The list holds one driver, named "Oracle" with the file "ORACLE.VRD"; the cases below
    // collide with it by name or by file, or avoid it.
    CListDriverSGBD drivers;
    auto* oracle = new CDriverSGBD;
    oracle->SetName("Oracle");
    oracle->SetFileName("ORACLE.VRD");
    drivers.AddOnce(oracle);

    struct Case {
        const char* name;
        const char* file;
        // FALSE when either name is empty once trimmed, so the file name of two blanks disables OK
        // as well.
        BOOL okEnabled;
        int message; // 0: closes with OK
        // The field that must get the focus after a refusal; 0 where no refusal is expected.
        UINT focus;
    };
    using D = CDialogNouveauDriver;
    // The two names are compared differently. The driver name "Oracle" clashes only when written
    // exactly so, while the file name "oracle" clashes with "ORACLE.VRD" despite its case and the
    // missing extension.
    const Case cases[] = {
        {"", "NEUF", FALSE, 0, 0},
        {"Neuf", "  ", FALSE, 0, 0},
        {"Oracle", "AUTRE", TRUE, 13322, D::IDC_DRIVER_NAME},
        {"Neuf", "oracle", TRUE, 13321, D::IDC_FILE_NAME},
        {" Neuf ", " NEUF ", TRUE, 0, 0},
        {"oracle", "NEUF", TRUE, 0, 0}, // names compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.file);
        CUiTestDriver driver;
        // -1 is neither TRUE nor FALSE, so the comparison below fails if the dialog's handler
        // never ran.
        BOOL okEnabled = -1;
        UINT focus = 0;
        int limits[2] = {};
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            limits[0] = static_cast<int>(dynamic_cast<CEdit*>(d.GetDlgItem(D::IDC_DRIVER_NAME))->GetLimitText());
            limits[1] = static_cast<int>(dynamic_cast<CEdit*>(d.GetDlgItem(D::IDC_FILE_NAME))->GetLimitText());
            d.SetDlgItemText(D::IDC_DRIVER_NAME, c.name);
            d.SetDlgItemText(D::IDC_FILE_NAME, c.file);
            // Read before any click, as it depends on the two texts alone.
            okEnabled = Enabled(d, IDOK);
            // Only the row with blanks around both names is compared with the picture, so it has
            // to show these very texts.
            if (std::string(c.file) == " NEUF ") {
                std::string why;
                EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-13051.png", 96, 60, &why)) << why;
            }
            // With OK disabled there is nothing to confirm. The dialog is left with Cancel, which
            // explains the IDCANCEL expected for the first two rows.
            if (!okEnabled) {
                CUiTestDriver::Click(d, IDCANCEL);
                return;
            }
            CUiTestDriver::Click(d, IDOK);
            // Still visible means that the names were refused: the focus is noted and the dialog
            // is cancelled, since DoModal would not return otherwise. For accepted names the
            // window is closed and focus stays 0.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) {
                focus = static_cast<UINT>(FocusId(c.focus));
                CUiTestDriver::Click(d, IDCANCEL);
            }
        });
        D dialog(&drivers);
        const INT_PTR answer = dialog.DoModal();
        EXPECT_EQ(limits[0], 32);
        // The limit of 8 leaves no room for a full name such as "ORACLE.VRD" with its 10
        // characters; the user types the part before the extension.
        EXPECT_EQ(limits[1], 8);
        EXPECT_EQ(okEnabled, c.okEnabled);
        if (c.message) {
            ASSERT_EQ(driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(c.message));
            // The user is put back into the field to correct: the driver name for 13322, the file
            // name for 13321.
            EXPECT_EQ(focus, c.focus);
            EXPECT_EQ(answer, IDCANCEL);
        } else {
            EXPECT_TRUE(driver.MessageBoxes().empty());
            // Rows without a message end in two ways: with OK if the button was enabled, with
            // Cancel if it was not.
            EXPECT_EQ(answer, c.okEnabled ? IDOK : IDCANCEL);
        }
        if (c.okEnabled && !c.message) {
            // Both names come back trimmed: " Neuf " gives "Neuf" and " NEUF " gives "NEUF". The
            // last row keeps "oracle" as typed, next to the existing "Oracle".
            EXPECT_EQ(dialog.m_strDriverName, std::string(c.name) == " Neuf " ? "Neuf" : c.name);
            EXPECT_EQ(dialog.m_strFileName, "NEUF");
        }
    }
}

// --- Database password -------------------------------------------------------------------------

TEST(DatabasePassword, TheTypedPasswordReachesTheCallerOnlyAndCancelGivesNone)
{
    vtest::IsolatedSettings settings;
    for (const UINT button : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
        SCOPED_TRACE(button);
        CUiTestDriver driver;
        // Starts as "?" so that the empty text expected at the end has to come from reading the
        // field.
        CString left = "?";
        BOOL hidden = FALSE;
        driver.OnDialog(CDialogMotDePasseBase::IDD, [&](CDialog& d) {
            // The style bit is what makes the edit control show a mask character in place of each
            // one typed.
            hidden = (d.GetDlgItem(CDialogMotDePasseBase::IDC_PASSWORD)->GetStyle() & ES_PASSWORD) != 0;
            d.SetDlgItemText(CDialogMotDePasseBase::IDC_PASSWORD, "S3cret");
            std::string why;
            EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-131.png", 96, 60, &why)) << why;
            CUiTestDriver::Click(d, button);
            // Read after the click but before the handler returns, thus before DoModal gives
            // control back: the field has to be emptied by the closing itself.
            left = d.GetDlgItemText(CDialogMotDePasseBase::IDC_PASSWORD);
        });
        CDialogMotDePasseBase dialog;
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(button));
        EXPECT_TRUE(hidden);
        // After Cancel the member stays empty although a password had been typed.
        EXPECT_EQ(dialog.m_strPassword, button == IDOK ? "S3cret" : "");
        // Not left in the window, nothing shown about it.
        EXPECT_EQ(left, "");
        EXPECT_TRUE(driver.MessageBoxes().empty());
    }
}

// --- Validation rule ---------------------------------------------------------------------------

TEST(ValidationRuleText, ShowsTheTextReadOnly)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CString shown;
    BOOL readOnly = FALSE;
    driver.OnDialog(CDialogRegleValidation::IDD, [&](CDialog& d) {
        shown = d.GetDlgItemText(CDialogRegleValidation::IDC_TEXT);
        // Checked through the control's own style: a read-only edit refuses typing, whereas its
        // text can still be selected and copied.
        readOnly = (d.GetDlgItem(CDialogRegleValidation::IDC_TEXT)->GetStyle() & ES_READONLY) != 0;
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, kPictures + "dialog-25828.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogRegleValidation dialog;
    // Two lines on purpose: the line break must reach the edit control as "\r\n" and come back
    // unchanged for the comparison below to hold.
    dialog.m_strText = "MONTANT > 0\r\nET MONTANT < 1000";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, dialog.m_strText);
    EXPECT_TRUE(readOnly);
}
