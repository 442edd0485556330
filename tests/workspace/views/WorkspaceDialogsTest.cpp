// The workspace dialogs driven through their windows: the protection
// dialogs, the start-up assistant, the new sub-model and sub-model list
// dialogs, and the small dialogs (rename, changed file, progress, directories).

#include "diagram/VuePartielle.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/WindowProcessingDialogHost.h"
#include "dialogs/diagram/SubModelDialogs.h"
#include "dialogs/general/DialogAssistantDemarrage.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "dialogs/general/ProgressDialog.h"
#include "dialogs/general/SmallEntryDialogs.h"
#include "workspace/views/WorkspaceDialogs.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "document/Protection.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A bare document object with just a type code and a name, used to occupy names that a new
// sub-model may then clash with.
class CNamed : public CMessageObject {
public:
    CNamed(WORD type, const CString& name)
    {
        SetTypeCode(type);
        m_strName = name;
    }
};

// The control that has the focus once the window system has moved it.
int FocusId(UINT expected)
{
    // The focus may be nowhere while it moves, hence the null test before the id is read. The wait
    // ends early once the expected control has it.
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == static_cast<int>(expected); }, 300);
    // Read again after the wait: if that ran out, the caller gets the control that really has the
    // focus, or 0 for none, and the failed comparison shows it.
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

} // namespace

// --- Protection ------------------------------------------------------------------------------

TEST(ProtectionDialogs, ProtectNeedsAConfirmationThatMatchesIgnoringCase)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CDialogProtegerModele dialog("Gestion.mcd");
    CString caption;
    int focusAfterEmpty = 0, focusAfterMismatch = 0;
    CString passwordAfterMismatch = "?";
    // The handler runs inside DoModal and goes through three rounds in one dialog: no
    // confirmation, a wrong one, then one that differs only in case. What it sees is kept in
    // locals and checked once the dialog has closed.
    driver.OnDialog(CDialogProtegerModele::IDD, [&](CDialog& d) {
        caption = d.GetWindowText();
        d.SetDlgItemText(8850, "Secret");
        CUiTestDriver::Click(d, IDOK);
        focusAfterEmpty = FocusId(8851);
        d.SetDlgItemText(8851, "autre");
        CUiTestDriver::Click(d, IDOK);
        focusAfterMismatch = FocusId(8850);
        passwordAfterMismatch = d.GetDlgItemText(8850);
        // The mismatch has emptied the password field, so both fields are filled again.
        d.SetDlgItemText(8850, "Secret");
        d.SetDlgItemText(8851, "SECRET");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CString expected;
    expected.Format(static_cast<LPCTSTR>(GetDLLText(9027)), "Gestion.mcd");
    EXPECT_EQ(caption, expected);
    EXPECT_EQ(focusAfterEmpty, 8851);
    EXPECT_EQ(focusAfterMismatch, 8850);
    EXPECT_EQ(passwordAfterMismatch, "");
    // One box for two refusals: a missing confirmation only moves the focus to 8851, while a
    // mismatch also warns.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(9025));
    // The password is kept as typed in the first field, not in the case of the confirmation.
    EXPECT_EQ(dialog.m_strPassword, "Secret");
}

TEST(ProtectionDialogs, WrongPasswordKeepsTheDialogAndAnotherCaseUnlocks)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetPathName("/data/Gestion.mcd");
    doc.SetPassword("TRESOR");
    // The dialog knows no administrator password: the caller passes a function that compares the
    // typed text with this hash.
    const CString administrator = protection::HashPassword("ADMIN");
    struct Case {
        int mode;
        const char* right;
    };
    // Model mode checks against the document's password and administrator mode through the
    // function. In both, the stored word is in capitals and the right answer in small letters.
    for (const Case& c : {Case{CDialogDeprotegerModele::kModel, "tresor"}, Case{CDialogDeprotegerModele::kAdministrator, "admin"}}) {
        SCOPED_TRACE(c.mode);
        // A new driver for each mode, so that the count of message boxes starts from zero.
        CUiTestDriver driver;
        CString typedBack = "?";
        int limit = 0;
        driver.OnDialog(CDialogDeprotegerModele::IDD, [&](CDialog& d) {
            auto* edit = dynamic_cast<CEdit*>(d.GetDlgItem(8850));
            ASSERT_NE(edit, nullptr);
            limit = static_cast<int>(edit->GetLimitText());
            d.SetDlgItemText(8850, "faux");
            CUiTestDriver::Click(d, IDOK);
            // The field can still be read after OK, so the wrong password has left the dialog
            // open; it is expected to be empty by then.
            typedBack = d.GetDlgItemText(8850);
            d.SetDlgItemText(8850, c.right);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogDeprotegerModele dialog(c.mode, &doc, nullptr,
            [&](const CString& typed) { return protection::CheckPassword(administrator, typed); });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(limit, 32);
        EXPECT_EQ(typedBack, "");
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, GetDLLText(9025));
    }
    // Without a check, the administrator's dialog opens nothing.
    CUiTestDriver driver;
    driver.OnDialog(CDialogDeprotegerModele::IDD, [&](CDialog& d) {
        d.SetDlgItemText(8850, "admin");
        CUiTestDriver::Click(d, IDOK);
        // OK does not close the dialog here, so Cancel has to end it. The IDCANCEL returned by
        // DoModal proves that "admin" was not accepted.
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogDeprotegerModele unchecked(CDialogDeprotegerModele::kAdministrator, nullptr);
    EXPECT_EQ(unchecked.DoModal(), IDCANCEL);
}

TEST(ProtectionDialogs, UnprotectionKindAndAdministratorNotice)
{
    vtest::IsolatedSettings settings;
    for (const UINT radio : {8900u, 8901u}) {
        CUiTestDriver driver;
        driver.OnDialog(CDialogTypeDeprotection::IDD, [&](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(8900), BST_CHECKED);
            // Choosing a radio button ends the dialog with IDOK; no click on OK follows. This also
            // holds for 8900, which is already checked at the start.
            CUiTestDriver::Click(d, radio);
        });
        CDialogTypeDeprotection dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Exactly one of the two flags is set: 8900 gives session 1 and for good 0, 8901 the
        // reverse.
        EXPECT_EQ(dialog.m_nSession, radio == 8900 ? 1 : 0);
        EXPECT_EQ(dialog.m_nForGood, radio == 8901 ? 1 : 0);
    }
    for (const bool dontShow : {true, false}) {
        CUiTestDriver driver;
        CString shown;
        driver.OnDialog(CDialogProtectionAdministrateur::IDD, [&](CDialog& d) {
            shown = d.GetDlgItemText(8750);
            EXPECT_EQ(d.IsDlgButtonChecked(8950), BST_UNCHECKED);
            if (dontShow)
                CUiTestDriver::Click(d, 8950);
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogProtectionAdministrateur notice(GetDLLText(10070));
        EXPECT_EQ(notice.DoModal(), IDOK);
        EXPECT_EQ(shown, GetDLLText(10070));
        // The member is the inverse of the check box: ticked gives 0, left alone gives 1.
        EXPECT_EQ(notice.m_nAllowNotices, dontShow ? 0 : 1);
    }
}

// --- Start-up assistant ------------------------------------------------------------------------

// Each action shows its picture (the demonstration, the last workspace, the
// reverse and leaving used to show letters).
TEST(StartupAssistant, LooksAsReviewed)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    driver.OnDialog(CDialogAssistantDemarrage::IDD, [&](CDialog& d) {
        std::string why;
        // An expectation and not an assertion, so that the click below still ends the modal dialog
        // when the pictures differ.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            d, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-9554.png", 96, 60, &why))
            << why;
        CUiTestDriver::Click(d, 8806);
    });
    CDialogAssistantDemarrage dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(StartupAssistant, LastWorkspaceLabelAndTheShowAgainSwitch)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    // 45 letters and ".ws" make 48 characters, long enough for the label to be shortened.
    const std::string longName = std::string(45, 'w') + ".ws";
    const std::string path = dir.Path() + "/" + longName;
    // The file has to exist, since the button for the last workspace is enabled only when there is
    // something to open.
    std::ofstream(path) << "x";
    WriteRegString(AfxLoadString(19687), AfxLoadString(19688), CString(path.c_str()));

    // A short name such as "court.ws" is shown whole and followed by the closing bracket.
    EXPECT_EQ(CDialogAssistantDemarrage::LastWorkspaceLabel("court.ws"), GetDLLText(12023) + "court.ws)");

    CUiTestDriver driver;
    CString label;
    BOOL lastEnabled = FALSE;
    driver.OnDialog(CDialogAssistantDemarrage::IDD, [&](CDialog& d) {
        label = d.GetDlgItemText(8750);
        lastEnabled = d.GetDlgItem(8804)->IsWindowEnabled();
        CUiTestDriver::Click(d, 8950); // "Ne plus afficher cet assistant."
        CUiTestDriver::Click(d, 8807);
    });
    CDialogAssistantDemarrage dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nChoice, CDialogAssistantDemarrage::kReverse);
    EXPECT_TRUE(lastEnabled);
    // Of the 48 characters the first 40 are kept, then "... )" is added, so the extension is no
    // longer visible.
    EXPECT_EQ(label, GetDLLText(12023) + CString(std::string(45, 'w').substr(0, 40).c_str()) + "... )");
    // The ticked box was stored because an action, here the reverse, ended the dialog.
    EXPECT_FALSE(CDialogAssistantDemarrage::IsWanted());

    // Unchecked again and an action: 1 is written; Cancel writes nothing.
    driver.OnDialog(CDialogAssistantDemarrage::IDD, [&](CDialog& d) {
        // The box opens ticked because the previous dialog stored that the assistant is not
        // wanted.
        EXPECT_EQ(d.IsDlgButtonChecked(8950), BST_CHECKED);
        CUiTestDriver::Click(d, 8950);
        CUiTestDriver::Click(d, 8806);
    });
    CDialogAssistantDemarrage second;
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.m_nChoice, CDialogAssistantDemarrage::kQuit);
    EXPECT_TRUE(CDialogAssistantDemarrage::IsWanted());
    driver.OnDialog(CDialogAssistantDemarrage::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, 8950);
        d.SendMessage(WM_COMMAND, IDCANCEL, 0); // the close box
    });
    CDialogAssistantDemarrage third;
    EXPECT_EQ(third.DoModal(), IDCANCEL);
    // The box was ticked before the cancel, but the setting is still the one the second dialog
    // wrote.
    EXPECT_TRUE(CDialogAssistantDemarrage::IsWanted());

    // A last workspace that is not a ".ws" file leaves the button disabled.
    WriteRegString(AfxLoadString(19687), AfxLoadString(19688), CString((dir.Path() + "/absent.ws").c_str()));
    // No "absent.ws" was created in the folder, so the path names no file. The variable is still
    // TRUE from the first dialog, so FALSE can only come from this one.
    driver.OnDialog(CDialogAssistantDemarrage::IDD, [&](CDialog& d) {
        lastEnabled = d.GetDlgItem(8804)->IsWindowEnabled();
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CDialogAssistantDemarrage fourth;
    fourth.DoModal();
    EXPECT_FALSE(lastEnabled);
}

// --- Sub-models --------------------------------------------------------------------------------

TEST(NewSubModelDialog, RefusesTakenNamesAndDecompositionNames)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowDialogHosts hosts;
    CWindowProcessingDialogHost host;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    for (const char* name : {"MCT", "MOT"}) {
        auto* entry = new CModeleTraitement;
        entry->SetName(name);
        // The comparison goes through CString because two plain char pointers would be compared by
        // address, not by text.
        entry->SetActivityName(name == CString("MCT") ? "Opération" : "Tâche");
        doc.GetProcessingTemplates()->AddOnce(entry);
    }
    auto* shown = new CVuePartielle("Principal");
    shown->SetModelType("MOT");
    doc.AddSubModel(shown);
    // The sub-model on show decides which template the dialog selects at first: "MOT", although
    // "MCT" was added before it.
    doc.ShowSubModel(shown);
    // These two objects make names unavailable: "Domaine Clients" meets "Clients", and "Tâche 1"
    // meets "Tâche.1" in spite of the dot. There is no "Fournisseurs", so "Domaine Fournisseurs"
    // passes.
    ASSERT_TRUE(doc.AddObject(new CNamed(64, "Clients")));
    ASSERT_TRUE(doc.AddObject(new CNamed(66, "Tâche.1")));

    // "principal" differs from the existing sub-model only in case and gets the message for a
    // taken name; the two decomposition names share another message.
    const struct {
        const char* name;
        UINT message; // 0: accepted
    } cases[] = {
        {"principal", 1116}, {"Domaine Clients", 25236}, {"Tâche 1", 25236}, {"Domaine Fournisseurs", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUiTestDriver cased;
        CString selected;
        BOOL okEnabledEmpty = TRUE;
        cased.OnDialog(CDialogNouveauSousModele::IDD, [&](CDialog& d) {
            auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(8650));
            list->GetText(list->GetCurSel(), selected);
            // Spaces alone count as no name, so OK must be disabled.
            d.SetDlgItemText(225, "   ");
            okEnabledEmpty = d.GetDlgItem(IDOK)->IsWindowEnabled();
            d.SetDlgItemText(225, c.name);
            CUiTestDriver::Click(d, IDOK);
            // A refusal leaves the dialog open and Cancel has to end it. An accepted name has
            // already closed it, and then there is no message box.
            if (!cased.MessageBoxes().empty())
                CUiTestDriver::Click(d, IDCANCEL);
        });
        // The name passed in is the proposal; on acceptance it is replaced by the typed one.
        CString name = "Sous-modèle2";
        CString type;
        const BOOL accepted = host.AskNewSubModel(&doc, name, type);
        EXPECT_EQ(selected, "MOT"); // the shown sub-model's template
        EXPECT_FALSE(okEnabledEmpty);
        EXPECT_EQ(accepted, c.message == 0);
        if (c.message) {
            ASSERT_EQ(cased.MessageBoxes().size(), 1u);
            EXPECT_EQ(cased.MessageBoxes()[0].text, AfxLoadString(c.message));
            EXPECT_EQ(cased.MessageBoxes()[0].caption, AfxLoadString(20148));
        } else {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(type, "MOT");
        }
    }

    // The document's command creates the sub-model the dialog names.
    CUiTestDriver create;
    create.OnDialog(CDialogNouveauSousModele::IDD, [&](CDialog& d) {
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(8650));
        list->SetCurSel(0);
        d.SetDlgItemText(225, " Flux ");
        CUiTestDriver::Click(d, IDOK);
    });
    CVuePartielle* created = doc.CreateSubModel();
    ASSERT_NE(created, nullptr);
    // The spaces typed around the name have been removed.
    EXPECT_EQ(created->GetName(), "Flux");
    EXPECT_EQ(created->GetModelType(), "MCT");
    create.OnDialog(CDialogNouveauSousModele::IDD, [&](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    // A cancelled dialog creates nothing and gives a null pointer.
    EXPECT_EQ(doc.CreateSubModel(), nullptr);
    // Only OK is clicked, so the proposed name and type are taken as they were passed in.
    create.OnDialog(CDialogNouveauSousModele::IDD, [&](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    EXPECT_EQ(doc.CreateNamedSubModel("Détail", "MCT"), "Détail");
    ASSERT_NE(doc.FindSubModelByName("Détail"), nullptr);
    EXPECT_EQ(doc.FindSubModelByName("Détail")->GetModelType(), "MCT");
}

TEST(SubModelListOptions, DeselectedTypesAreExcludedAndUnknownOnesDropped)
{
    vtest::IsolatedSettings settings;
    CStringList types;
    for (const char* t : {"MCT", "MOT", "MCT", "MLT"})
        types.AddTail(t);
    // OK rewrites this list, so it is both the input and the result of the dialog.
    CStringList excluded;
    excluded.AddTail("MOT");
    excluded.AddTail("Ancien");
    CUiTestDriver driver;
    std::vector<int> selectedAtStart;
    driver.OnDialog(CDialogOptionsGestionnaireSousModeles::IDD, [&](CDialog& d) {
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(8650));
        // "MCT" occurs twice among the types but gets one line, which leaves MCT, MOT and MLT.
        EXPECT_EQ(list->GetCount(), 3);
        for (int line = 0; line < list->GetCount(); ++line)
            selectedAtStart.push_back(list->GetSel(line) ? 1 : 0);
        // Taking away every selection excludes all three types.
        for (int line = 0; line < list->GetCount(); ++line)
            list->SetSel(line, FALSE);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogOptionsGestionnaireSousModeles dialog(excluded, types);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A selected line is a type that is not excluded: only MOT, the second line, starts
    // unselected.
    EXPECT_EQ(selectedAtStart, (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(dialog.m_bChanged);
    // Three and not four: "Ancien" is not among the types, so it has no line and is not written
    // back.
    EXPECT_EQ(excluded.GetCount(), 3);

    // Reopened: all selected but the excluded ones; OK unchanged.
    driver.OnDialog(CDialogOptionsGestionnaireSousModeles::IDD, [&](CDialog& d) {
        auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(8650));
        EXPECT_EQ(list->GetSelCount(), 0);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogOptionsGestionnaireSousModeles again(excluded, types);
    EXPECT_EQ(again.DoModal(), IDOK);
    // The selection gives the same exclusions as before, so OK reports no change.
    EXPECT_FALSE(again.m_bChanged);
}

// --- Small dialogs -----------------------------------------------------------------------------

TEST(SmallWorkspaceDialogs, RenameRefusesTheOldNameAndListedNamesIgnoringCase)
{
    vtest::IsolatedSettings settings;
    CWnd host;
    // The list box is a child window and needs a parent; this pop-up serves only as that.
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 100, 100), &host, 1));
    list.AddString("Outils");
    list.AddString("Scripts");
    CUiTestDriver driver;
    BOOL okAtStart = TRUE;
    driver.OnDialog(CDialogRenommer::IDD, [&](CDialog& d) {
        okAtStart = d.GetDlgItem(IDOK)->IsWindowEnabled();
        EXPECT_EQ(d.GetWindowText(), "Renommer une catégorie");
        // "Outils" is the old name and "SCRIPTS" matches "Scripts" in another case. Each is
        // refused with one message box and leaves the dialog open for the next try, which makes
        // the two boxes counted below.
        for (const char* refused : {"Outils", "SCRIPTS"}) {
            d.SetDlgItemText(8850, refused);
            CUiTestDriver::Click(d, IDOK);
        }
        d.SetDlgItemText(8850, "Macros");
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogRenommer dialog(&list, "Renommer une catégorie", "Outils");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(dialog.m_strNewName, "Macros");
}

// The splash window is a pop-up without a title bar, its picture's size
// with two pixels round it, centred on the screen, showing the picture.
TEST(SmallWorkspaceDialogs, TheSplashWindowShowsItsPictureWithoutTitleBar)
{
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap("SPLASH"));
    const CUiTestDriver::Picture expected = CUiTestDriver::PictureOf(picture);
    CDialogEcranAccueil splash;
    ASSERT_TRUE(splash.Show());
    EXPECT_FALSE(CUiTestDriver::HasTitleBar(splash));
    CRect rect;
    splash.GetWindowRect(&rect);
    // Two pixels on each side add 4 to the width and 4 to the height.
    EXPECT_EQ(rect.Size(), CSize(expected.width + 4, expected.height + 4));
    EXPECT_EQ(rect.TopLeft(), CPoint((GetSystemMetrics(SM_CXSCREEN) - rect.Width()) / 2,
                                     (GetSystemMetrics(SM_CYSCREEN) - rect.Height()) / 2));
    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(splash);
    // The pixel loop relies on this size, so a picture of another size must stop the test before
    // it.
    ASSERT_EQ(shown.Size(), rect.Size());
    int off = 0;
    // Pixel (0, 0) of the picture is looked up at (1, 1) of the window. Differences are counted so
    // that a wrong picture gives one failure and not one per pixel.
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            off += shown.Pixel(x + 1, y + 1) != expected.Pixel(x, y);
    EXPECT_EQ(off, 0);
    // A dialog with a caption keeps its title bar.
    CDialog titled(CDialogRenommer::IDD, nullptr);
    ASSERT_TRUE(titled.Create(CDialogRenommer::IDD, nullptr));
    EXPECT_TRUE(CUiTestDriver::HasTitleBar(titled));
    // Opened with Create and not DoModal, so the test has to destroy the window itself.
    titled.DestroyWindow();
}

TEST(SmallWorkspaceDialogs, ChangedFileShowsKilobytesAndTimes)
{
    // Kilobytes are rounded down: 2047 / 1024 gives 1, and one byte more gives 2.
    EXPECT_EQ(CDialogFichierModifie::KilobytesOf(2047), "1");
    EXPECT_EQ(CDialogFichierModifie::KilobytesOf(2048), "2");
    const CTime t(2024, 3, 5, 7, 8, 9);
    // The day comes first, and day and month are padded to two digits; the time uses dots as
    // separators.
    EXPECT_EQ(CDialogFichierModifie::DateOf(t), "05/03/2024");
    EXPECT_EQ(CDialogFichierModifie::TimeOf(t), "07.08.09");
    FileStatusInfo opened, current;
    // Both states carry the same time and differ by one byte in size, chosen so that the displayed
    // kilobytes differ: 8752 shows 1 for the opened file, 8755 shows 2 for the current one.
    opened.modified = t;
    opened.size = 2047;
    current.modified = t;
    current.size = 2048;
    current.fullName = "/data/Gestion.mcd";
    CUiTestDriver driver;
    CString sizes;
    driver.OnDialog(CDialogFichierModifie::IDD, [&](CDialog& d) {
        sizes = d.GetDlgItemText(8752) + "," + d.GetDlgItemText(8755);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogFichierModifie dialog(nullptr, opened, current);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(sizes, "1,2");
}

TEST(SmallWorkspaceDialogs, ProgressCancelIsClearedByTheNextProgressDialog)
{
    {
        // The constructor opens the window without a modal loop, so the test can click in it
        // directly. The text with the given id appears in control 8500.
        ProgressDialog progress(nullptr, 3594);
        ASSERT_TRUE(progress.GetSafeHwnd());
        EXPECT_EQ(progress.GetDlgItemText(8500), AfxLoadString(3594));
        CUiTestDriver::Click(progress, IDCANCEL);
        // The request is read through free functions, not from the dialog, so it is shared state
        // that a following operation could otherwise take for its own.
        EXPECT_TRUE(CancelRequested());
        EXPECT_TRUE(PumpMessagesCheckCancel());
    }
    ProgressDialog next(nullptr, 0);
    EXPECT_FALSE(CancelRequested());
}

TEST(SmallWorkspaceDialogs, DirectoriesShowEachKindsOwnFolderAndOkWritesWhatWasTyped)
{
    vtest::IsolatedSettings settings;
    const CString paths = GetDLLText(kDllPathsSection);
    // Reads the stored entry directly, its name being text 31 + kind. The empty default makes an
    // unset folder visible as "" with no other folder put in its place.
    auto raw = [&](int kind) { return GetRegString(paths, GetDLLText(31 + kind), "").ToUtf8(); };
    SetConfiguredDirectory(kDirWorking, "/srv/travail");
    SetConfiguredDirectory(kDirDossiers, "/srv/dossiers");
    const CString options = GetDLLText(kDllOptionsSection);
    // This working directory in the options section is a separate value from the folder stored for
    // kDirWorking, hence the two different paths.
    WriteRegString(options, GetDLLText(kDllWorkingDirectory), "/home/u/projets");
    WriteRegInt(options, GetDLLText(kDllUseWorkspaceDirectory), 1);

    using D = CDialogRepertoires;
    CUiTestDriver driver;
    std::vector<std::string> shown;
    CString working;
    UINT useWorkspace = 0;
    int kinds = 0;
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        working = d.GetDlgItemText(D::IDC_WORKING);
        useWorkspace = d.IsDlgButtonChecked(D::IDC_USE_WORKSPACE);
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(D::IDC_KIND));
        ASSERT_NE(combo, nullptr);
        kinds = combo->GetCount();
        // Selecting in the combo box by code sends no notification, so CBN_SELCHANGE is sent by
        // hand before the folder is read. The lines are in the order of the kinds, which lets the
        // kind serve as the index.
        auto choose = [&](int kind) {
            combo->SetCurSel(kind);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_KIND, CBN_SELCHANGE), 0);
            shown.push_back(d.GetDlgItemText(D::IDC_DIRECTORY).ToUtf8());
        };
        // The folder shown before any choice is the first of the four recorded values; it is
        // empty.
        shown.push_back(d.GetDlgItemText(D::IDC_DIRECTORY).ToUtf8());
        choose(kDirDossiers);
        choose(kDirWorking);
        d.SetDlgItemText(D::IDC_DIRECTORY, "/srv/requetes");
        // Losing the focus hands the typed text to the kind in front, here kDirWorking. It is sent
        // by hand because setting the text moves no focus.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DIRECTORY, EN_KILLFOCUS), 0);
        choose(kDirIcons);
        d.SetDlgItemText(D::IDC_DIRECTORY, "/srv/icones"); // OK takes the edit in front
        d.CheckDlgButton(D::IDC_USE_WORKSPACE, BST_UNCHECKED);
        CUiTestDriver::Click(d, IDOK);
    });
    D dialog;
    // The checks below rely on what the handler recorded and on what OK wrote, so the test stops
    // if the dialog ended otherwise.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(working, "/home/u/projets");
    EXPECT_EQ(useWorkspace, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(kinds, kDirKindCount);
    // A kind of its own shows its folder; one never set shows nothing, not the working folder.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "/srv/dossiers", "/srv/travail", ""}));

    // What was typed is written; a kind never set stays unset, so it keeps following the working folder.
    EXPECT_EQ(raw(kDirWorking), "/srv/requetes");
    EXPECT_EQ(raw(kDirIcons), "/srv/icones");
    EXPECT_EQ(raw(kDirDossiers), "/srv/dossiers");
    for (const int kind : {kDirProgram, kDirDomains, kDirDrivers, kDirNorms})
        EXPECT_EQ(raw(kind), "") << kind;
    // Typing a folder for kDirWorking has not touched the working directory of the options
    // section.
    EXPECT_EQ(GetRegString(options, GetDLLText(kDllWorkingDirectory), ""), "/home/u/projets");
    // The default is 1, so a 0 can only be the value written when the box was unchecked.
    EXPECT_EQ(GetRegInt(options, GetDLLText(kDllUseWorkspaceDirectory), 1), 0);
}
