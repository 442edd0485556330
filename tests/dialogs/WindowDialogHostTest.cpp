// The program's dialog host: each question of the model opens its dialog
// with what the model gave, and hands back what the user chose; a dialog
// left without OK gives the answer the model expects on cancel.

#include "dialogs/document/SubscriptionDialogs.h"
#include "dialogs/general/DialogAssocierFichier.h"
#include "dialogs/general/DialogListeObjets.h"
#include "dialogs/diagram/DialogSuppressionRattaches.h"
#include "dialogs/relational/AttributeUpdateDialogs.h"
#include "dialogs/libraries/DialogImportDomaine.h"
#include "dialogs/diagram/PasteConflictDialogs.h"
#include "dialogs/WindowConceptualDialogHost.h"
#include "dialogs/WindowDocumentDialogHost.h"
#include "dialogs/WindowLibraryDialogHost.h"
#include "dialogs/WindowObjectDialogHost.h"
#include "dialogs/WindowRelationalDialogHost.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "platform/core/Path.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// Checks the real dialogs behind the host's questions, one question or family of questions to a
// test. A handler for the dialog's id is given to the driver first, because the host call runs the
// dialog modally and returns only once a button has closed it. Inside the handler the test reads
// what the dialog shows, sets controls and clicks; after the call it compares the returned value
// and the output arguments. What was read in the handler is kept in locals captured by reference,
// so it can be checked afterwards.
TEST(WindowDialogHost, ObjectListShowsTheCandidatesSortedAndGivesTheChosenOne)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowConceptualDialogHost host;
    CMessageDoc model;
    model.SetModelKind(1);
    model.SetInteractive(FALSE);
    // The list runs FOURNISSEUR, CLIENT while the box shows CLIENT, FOURNISSEUR. Row 1 of the box
    // is therefore the head of the list, and a host that used the row as a position in the list
    // would hand back CLIENT and fail the comparison below.
    CObList candidates;
    for (const char* name : {"FOURNISSEUR", "CLIENT"}) {
        auto* entity = new CConceptualData;
        entity->SetTypeCode(1);
        entity->SetName(name);
        model.AddObject(entity);
        candidates.AddTail(entity);
    }

    CString caption;
    driver.OnDialog(CDialogListeObjets::IDD, [&](CDialog& dialog) {
        caption = dialog.GetWindowText();
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(CDialogListeObjets::IDC_SINGLE));
        // A failed ASSERT here leaves only the handler, not the test, and the click on OK further
        // down is then not made.
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing chosen yet";
        // Selecting by code sends no notification in Win32, so the OK button can only follow once
        // LBN_SELCHANGE has been sent by hand.
        list->SetCurSel(1); // sorted: CLIENT, FOURNISSEUR
        // As the user's click would, the selection tells the dialog.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogListeObjets::IDC_SINGLE, LBN_SELCHANGE));
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        CUiTestDriver::Click(dialog, IDOK);
    });
    EXPECT_EQ(host.ChooseObject("Entité contenant l'élément", "Choisissez", candidates), candidates.GetHead());
    EXPECT_EQ(caption, CString("Entité contenant l'élément"));
    // Another handler is registered for the second opening. Cancel must give nullptr even though
    // the same candidates gave an object just before.
    driver.OnDialog(CDialogListeObjets::IDD, [](CDialog& dialog) { CUiTestDriver::Click(dialog, IDCANCEL); });
    EXPECT_EQ(host.ChooseObject("Entité contenant l'élément", "Choisissez", candidates), nullptr);
}

TEST(WindowDialogHost, TablePasteChoicesGoInAndComeBackOnlyByOk)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowRelationalDialogHost host;
    TablePasteChoices choices;
    // Set away from the ticked state so that the unchecked box seen in the handler proves the
    // value went into the dialog. The click then turns it to TRUE on the way back.
    choices.addAttributes = FALSE;
    CString shown;
    driver.OnDialog(CDialogCollerTable::IDD, [&](CDialog& d) {
        shown = d.GetDlgItemText(CDialogCollerTable::IDC_QUESTION);
        EXPECT_EQ(d.IsDlgButtonChecked(CDialogCollerTable::IDC_ADD_ATTRIBUTES), BST_UNCHECKED);
        CUiTestDriver::Click(d, CDialogCollerTable::IDC_ADD_ATTRIBUTES);
        CUiTestDriver::Click(d, CDialogCollerTable::IDC_DELETE_MISSING);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(host.AskTablePaste("La table T va être remplacée.", choices), IDOK);
    EXPECT_EQ(shown, CString("La table T va être remplacée."));
    EXPECT_TRUE(choices.addAttributes);
    // Nothing here sets this field beforehand; the click on its box is what makes it TRUE after
    // OK.
    EXPECT_TRUE(choices.deleteMissing);

    driver.OnDialog(CDialogCollerTable::IDD, [](CDialog& d) {
        // The click changes the box in the dialog only. The field was TRUE before this call, so it
        // would come back FALSE if closing the window copied the boxes out.
        CUiTestDriver::Click(d, CDialogCollerTable::IDC_REPLACE_KEY);
        d.SendMessage(WM_CLOSE);
    });
    // The exact result of WM_CLOSE is left open; callers may only rely on it not being IDOK.
    EXPECT_NE(host.AskTablePaste("?", choices), IDOK);
    EXPECT_TRUE(choices.replaceKey) << "closing the window takes nothing";
}

TEST(WindowDialogHost, ItemPasteChoicesAreTheTickedButtons)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowConceptualDialogHost host;
    CString shown;
    driver.OnDialog(CDialogCollerProprietes::IDD, [&](CDialog& d) {
        // The question and button ids come from CDialogCollerItems and serve both dialogs of this
        // test, whereas the box for missing items is addressed through CDialogCollerProprietes.
        shown = d.GetDlgItemText(CDialogCollerItems::IDC_QUESTION);
        // Buttons of one group have consecutive ids and the answer is the distance from the first:
        // IDC_KEEP + 2 gives existing = 2, and IDC_IGNORE + 0 gives added = 0. Inserting an id in
        // between would shift the answers.
        CUiTestDriver::Click(d, CDialogCollerItems::IDC_KEEP + 2);
        CUiTestDriver::Click(d, CDialogCollerItems::IDC_IGNORE);
        CUiTestDriver::Click(d, CDialogCollerProprietes::IDC_DELETE_MISSING);
        CUiTestDriver::Click(d, IDOK);
    });
    ItemPasteChoices choices;
    host.AskPropertiesPaste("L'entité CLIENT va être remplacée.", choices);
    EXPECT_EQ(shown, CString("L'entité CLIENT va être remplacée."));
    EXPECT_EQ(choices.existing, 2);
    EXPECT_EQ(choices.added, 0);
    EXPECT_TRUE(choices.deleteMissing);

    driver.OnDialog(CDialogCollerInformations::IDD, [](CDialog& d) {
        CUiTestDriver::Click(d, CDialogCollerItems::IDC_KEEP);
        CUiTestDriver::Click(d, CDialogCollerItems::IDC_IGNORE + 1);
        CUiTestDriver::Click(d, IDOK);
    });
    // The same structure goes in again with existing 2 and added 0, and must come out as 0 and 1.
    // Both values change, so neither can be left over from the first question.
    host.AskComponentsPaste("L'information ADRESSE va être remplacée.", choices);
    EXPECT_EQ(choices.existing, 0);
    EXPECT_EQ(choices.added, 1);
}

TEST(WindowDialogHost, AttachedAndJoinedAttributeAnswers)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowRelationalDialogHost host;
    // The items live on the stack; the list holds only their addresses, so they must outlast the
    // calls that use it.
    CDataItem deleted, attached;
    deleted.SetName("T.A");
    attached.SetName("U.A");
    CObList list;
    list.AddTail(&attached);
    // Pairs each button with the answer the model expects, which keeps the test independent of the
    // numeric values on either side.
    const std::pair<UINT, LONG> deletions[] = {{CDialogSuppressionRattaches::IDC_YES, CRelationalDialogHost::kDeleteAttached},
                                               {CDialogSuppressionRattaches::IDC_NO, CRelationalDialogHost::kKeepAttached},
                                               {CDialogSuppressionRattaches::IDC_ALL, CRelationalDialogHost::kDeleteAllAttached}};
    for (const auto& [button, answer] : deletions) {
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its name.
        driver.OnDialog(CDialogSuppressionRattaches::IDD, [id = button](CDialog& d) { CUiTestDriver::Click(d, id); });
        EXPECT_EQ(host.AskDeleteAttached(&deleted, list), answer) << button;
    }

    // The first flag is the expected return value, the second the expected output argument.
    // Copying for all counts as copying too, hence TRUE for both.
    struct Copy { UINT button; BOOL copied, all; };
    const Copy copies[] = {{IDOK, TRUE, FALSE}, {CDialogModificationAttribut::IDC_ALL, TRUE, TRUE}, {IDCANCEL, FALSE, FALSE}};
    for (const Copy& c : copies) {
        CString first;
        driver.OnDialog(CDialogModificationAttribut::IDD, [&](CDialog& d) {
            first = d.GetDlgItemText(CDialogModificationAttribut::IDC_FIRST);
            CUiTestDriver::Click(d, c.button);
        });
        // Reset for every case, so a TRUE can only come from the current dialog and a plain OK or
        // Cancel must leave FALSE.
        BOOL all = FALSE;
        EXPECT_EQ(host.AskCopyAttributeDefinition(nullptr, "T.A", "U.A", all), c.copied) << c.button;
        EXPECT_EQ(all, c.all) << c.button;
        // Only the presence of the attribute's name is required, not the wording of the sentence
        // around it.
        EXPECT_NE(first.Find("T.A"), -1);
    }
}

TEST(WindowDialogHost, SubscriptionQuestionReadsTheBoxWhicheverButton)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDocumentDialogHost host;
    for (UINT button : {UINT(IDOK), UINT(IDCANCEL)}) {
        driver.OnDialog(CDialogConfirmationAbonnement::IDD, [button](CDialog& d) {
            // The box is set directly, without the notification a click would send, so the dialog
            // has to read its state when it closes. Cancel must do so as well: the answer is then
            // FALSE but the box still counts.
            d.CheckDlgButton(CDialogConfirmationAbonnement::IDC_DONT_PROPOSE, BST_CHECKED);
            CUiTestDriver::Click(d, button);
        });
        BOOL dontPropose = FALSE;
        EXPECT_EQ(host.AskSubscription(dontPropose), button == IDOK) << button;
        EXPECT_TRUE(dontPropose) << button;
    }
}

TEST(WindowDialogHost, AssociatedFileIsAttachedDetachedOrLeft)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    // Gives the name typed below a real file in the folder handed to the dialog.
    vtest::WriteAll(dir.File("b.mcd"), "x");
    const CString folder = FromNativePath(dir.Path());
    CWindowObjectDialogHost host;
    // The view button is an attachment with one more flag, not an action of its own: it gives
    // kAttach with view TRUE, where plain OK gives kAttach with view FALSE.
    struct Case { UINT button; AssociatedFileChoice::Action action; BOOL view; };
    const Case cases[] = {{IDOK, AssociatedFileChoice::kAttach, FALSE},
                          {CDialogAssocierFichier::IDC_VIEW, AssociatedFileChoice::kAttach, TRUE},
                          {CDialogAssocierFichier::IDC_DETACH, AssociatedFileChoice::kDetach, FALSE},
                          {IDCANCEL, AssociatedFileChoice::kCancel, FALSE}};
    for (const Case& c : cases) {
        CUiTestDriver driver;
        CString caption;
        BOOL imageShown = FALSE;
        driver.OnDialog(CDialogAssocierFichier::IDD, [&](CDialog& d) {
            caption = d.GetWindowText();
            imageShown = d.IsDlgButtonChecked(CDialogAssocierFichier::IDC_IMAGE) == BST_CHECKED;
            // Only the bare name is typed; the returned path must be completed with the folder,
            // giving folder + "/b.mcd".
            d.SetDlgItemText(IDC_FILE_NAME, "b.mcd");
            CUiTestDriver::Click(d, c.button);
        });
        const AssociatedFileChoice choice =
            host.ChooseAssociatedFile(nullptr, "Associer un fichier", "Tous (*.*)|*.*||", CString(), folder, TRUE);
        EXPECT_EQ(caption, CString("Associer un fichier"));
        EXPECT_TRUE(imageShown);
        EXPECT_EQ(choice.action, c.action) << c.button;
        EXPECT_EQ(choice.view, c.view) << c.button;
        // Path and image are checked for attachments alone; the other two actions promise nothing
        // about them.
        if (c.action == AssociatedFileChoice::kAttach) {
            EXPECT_EQ(choice.path, folder + "/b.mcd");
            EXPECT_TRUE(choice.image);
        }
    }
}

TEST(WindowDialogHost, DomainQuestionNamesTheDomainAndEachButtonAnswers)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowLibraryDialogHost host;
    // Three buttons return their own id. The button for all domains has a private id that must be
    // translated to IDYES, the value callers compare with.
    const std::pair<UINT, int> buttons[] = {
        {IDOK, IDOK}, {IDNO, IDNO}, {CDialogImportDomaine::kAllId, IDYES}, {IDCANCEL, IDCANCEL}};
    for (const auto& [button, answer] : buttons) {
        CString shown;
        driver.OnDialog(CDialogImportDomaine::IDD, [&, button = button](CDialog& dialog) {
            shown = dialog.GetDlgItemText(CDialogImportDomaine::kTextId);
            CUiTestDriver::Click(dialog, button);
        });
        EXPECT_EQ(host.AskDomainReplace("A"), answer) << button;
        EXPECT_EQ(shown, CString("Le domaine A existe déjà. Voulez-vous le remplacer ?"));
    }
}
