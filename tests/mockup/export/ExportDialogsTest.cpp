// The dialogs of a mock-up export: the target and its options (25812), the
// mock-ups and the names of their files (25837), the two projects (25838,
// 25842) and the objects of a data environment (25844). Values come from
// the profile and go back to it on OK only.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/RegistryKey.h"
#include "mockup/export/ExportDialogs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/kx/KxMockup.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/mockup/MockupFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CString ExportProfile(UINT id) { return GetRegString(GetDLLText(kDllExportSection), GetDLLText(id), "<none>"); }
int ProfileInt(UINT id) { return GetRegInt(GetDLLText(kDllExportSection), GetDLLText(id), -99); }
void SetExportProfile(UINT id, const char* text) { WriteRegString(GetDLLText(kDllExportSection), GetDLLText(id), text); }
void SetProfileInt(UINT id, int value) { WriteRegInt(GetDLLText(kDllExportSection), GetDLLText(id), value); }

CString TextOf(CDialog& d, UINT id) { return d.GetDlgItem(id)->GetWindowText(); }
void EnterText(CDialog& d, UINT id, const char* text) { d.GetDlgItem(id)->SetWindowText(text); }
void LoseFocus(CDialog& d, UINT id)
{
    // SetWindowText moves no focus, so the notification an edit sends when it is left is sent by
    // hand: control id and EN_KILLFOCUS packed in wParam, window handle in lParam. The dialog
    // tidies a typed name on this message.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
}
// The id must be that of a combo box: the downcast gives null for another class, and the result is
// dereferenced at once.
CComboBox& Combo(CDialog& d, UINT id) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(id)); }
CString Selected(CDialog& d, UINT id)
{
    CString text;
    CComboBox& combo = Combo(d, id);
    // GetCurSel is negative when nothing is selected; the text then stays empty.
    if (combo.GetCurSel() >= 0)
        combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

// The ids of the messages shown, by their VRDLL text.
std::vector<UINT> Messages(const CUiTestDriver& driver)
{
    std::vector<UINT> ids;
    // Ids come out in the order the boxes were shown, so a test can compare a whole sequence of
    // refusals. A box whose text is none of 300 to 312 adds no id; such a message has to be
    // compared by its text, as the applet warning is.
    for (const MessageBoxRequest& box : driver.MessageBoxes())
        for (UINT id = 300; id <= 312; ++id)
            if (box.text == GetDLLText(id))
                ids.push_back(id);
    return ids;
}

} // namespace

TEST(MockupExportDialogs, TheTargetIsFoundByItsNameAndOkKeepsTheChoices)
{
    vtest::IsolatedSettings settings;
    SetProfileInt(kDllExportTarget, 2);
    SetExportProfile(kDllDataSource, "VENTES");
    // The opposite of what the dialog should report if it ignored the profile; m_bExportEvents is
    // read back as FALSE after OK.
    SetProfileInt(kDllExportEvents, 0);
    CUiTestDriver driver;
    CString shown;
    driver.OnDialog(CDialogExportMaquette::IDD, [&](CDialog& d) {
        shown = Selected(d, CDialogExportMaquette::IDC_TARGET);
        EnterText(d, CDialogExportMaquette::IDC_DATA_SOURCE, "Base clients");
        LoseFocus(d, CDialogExportMaquette::IDC_DATA_SOURCE);
        EXPECT_EQ(TextOf(d, CDialogExportMaquette::IDC_DATA_SOURCE), "Base_clients");
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogExportMaquette dialog;
    // Given before DoModal as the parent folder; on OK the dialog appends the directory name of
    // the chosen target to it.
    dialog.m_strExportDir = "/modeles/";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The list is sorted: the third target is found by its name, not its place.
    EXPECT_EQ(shown, GetDLLText(kDllFirstExportTarget + 2));
    // The member holds the target's number, as stored in the profile, and not its row in the
    // sorted list.
    EXPECT_EQ(dialog.m_nTarget, 2);
    EXPECT_EQ(dialog.m_strExportDir, "/modeles/" + GetDLLText(kDllFirstExportDirectory + 2));
    EXPECT_FALSE(dialog.m_bExportEvents);
    EXPECT_EQ(ExportProfile(kDllDataSource), "Base_clients");
    // Nothing seeded this value, so the 1 is the dialog's own default written on OK; had OK
    // skipped it, the helper would give -99.
    EXPECT_EQ(ProfileInt(kDllExportRules), 1);

    // Cancel writes nothing.
    driver.OnDialog(CDialogExportMaquette::IDD, [&](CDialog& d) {
        EnterText(d, CDialogExportMaquette::IDC_DATA_SOURCE, "AUTRE");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogExportMaquette again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    // The value left by the first dialog's OK is still there, not AUTRE.
    EXPECT_EQ(ExportProfile(kDllDataSource), "Base_clients");
}

TEST(MockupExportDialogs, GeneratedFilesAreRenamedWithinTheRules)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string exportDir = dir.File("EXPORT");
    CUiTestDriver driver;
    // Each refusal shows a message box; the answer lets the handler go on with the dialog still
    // open.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    std::vector<CString> names;
    driver.OnDialog(CDialogSelectionMaquettes::IDD, [&](CDialog& d) {
        auto& list = *DYNAMIC_DOWNCAST(CListCtrl, d.GetDlgItem(CDialogSelectionMaquettes::IDC_LIST));
        // Both mock-ups are ticked when the dialog opens; the count follows the ticks and drops to
        // 0 once the rows are cleared below.
        EXPECT_EQ(TextOf(d, CDialogSelectionMaquettes::IDC_COUNT), "2");
        // An empty folder, then no mock-up ticked, are refused.
        EnterText(d, CDialogSelectionMaquettes::IDC_DIRECTORY, "");
        CUiTestDriver::Click(d, IDOK);
        EnterText(d, CDialogSelectionMaquettes::IDC_DIRECTORY, exportDir.c_str());
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetCheck(row, FALSE);
        EXPECT_EQ(TextOf(d, CDialogSelectionMaquettes::IDC_COUNT), "0");
        CUiTestDriver::Click(d, IDOK);
        // Only the first row is ticked again, which is why the result holds a single pair at the
        // end.
        list.SetCheck(0, TRUE);
        // The file names a user types, as the cell editor ends them.
        for (const char* typed : {"A:B", "ECRAN"}) {
            NMLVDISPINFO info{};
            info.hdr.hwndFrom = list.GetSafeHwnd();
            info.hdr.idFrom = CDialogSelectionMaquettes::IDC_LIST;
            info.hdr.code = LVN_ENDLABELEDIT;
            info.item.iItem = 0;
            info.item.iSubItem = 1;
            std::string text = typed;
            // The notification takes a writable buffer, so the literal is copied into a string
            // that outlives the SendMessage call.
            info.item.pszText = text.data();
            // The cell already shows the typed name when the dialog is notified. For "A:B" the
            // dialog must therefore put the earlier name back itself, and the name is read from
            // the cell only after the message returns.
            list.SetItemText(0, 1, typed);
            d.SendMessage(WM_NOTIFY, CDialogSelectionMaquettes::IDC_LIST, reinterpret_cast<LPARAM>(&info));
            names.push_back(list.GetItemText(0, 1));
        }
        CUiTestDriver::Click(d, IDOK);
    });
    // The argument is the target number; the extension added to "ECRAN" is looked up with the same
    // 2.
    CDialogSelectionMaquettes dialog(2);
    dialog.m_mockups.SetAt("/maq/FICHE.maq", nullptr);
    dialog.m_mockups.SetAt("/maq/LISTE.maq", nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // One message for each refused step, in order: the empty folder, the OK without a tick, then
    // "A:B". "ECRAN" and the last OK add none.
    const std::vector<UINT> expected{kDllExportDirectoryMissing, kDllNoMockupChecked, kDllForbiddenFileCharacter};
    EXPECT_EQ(Messages(driver), expected);
    // A name refused keeps the one before; one without extension gets the target's.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "ECRAN." + GetDLLText(kDllFirstExportExtension + 2));
    EXPECT_NE(names[0], "A:B");
    ASSERT_EQ(dialog.m_result.size(), 1u);
    EXPECT_EQ(dialog.m_result[0].second, names[1]);
    // The folder is made and kept with its closing separator.
    EXPECT_EQ(dialog.m_strExportDir, CString::FromAnsi(exportDir + "/"));
    EXPECT_EQ(ExportProfile(kDllExportDirectory), CString::FromAnsi(exportDir + "/"));
    // The temporary folder holds just the new EXPORT directory: choosing names writes no mock-up
    // file beside it.
    EXPECT_TRUE(vtest::Listing(dir.Path()).size() == 1u);
}

TEST(MockupExportDialogs, TheProposedFileNameFollowsTheTarget)
{
    struct Case {
        int target;
        const char* entry;
        const char* expected;
    };
    // With target 0 the name comes from the mock-up's path even though an entry is given:
    // "/maq/FICHE.maq" becomes "FICHE.frm". Target 2 uses the entry, spaces included, and falls
    // back on the path's name when the entry is empty.
    for (const Case& c : {Case{0, "Fiche client", "FICHE.frm"}, Case{2, "Fiche client", "Fiche client.htm"},
                          Case{2, "", "FICHE.htm"}, Case{1, "", "FICHE.java"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(CDialogSelectionMaquettes::ProposedFileName(c.target, "/maq/FICHE.maq", c.entry), c.expected);
    }
}

TEST(MockupExportDialogs, TheBasicProjectTakesItsNamesFromTheModel)
{
    vtest::IsolatedSettings settings;
    vtest::MockupSourceModel model;
    model.Doc().SetBaseTitle("VENTES");
    struct Case {
        const char* storedFile;
        const char* expected;
    };
    // An empty stored file takes the model's title, "APPLI" only gains the extension, and
    // "APPLI.MAK" keeps the one it has.
    for (const Case& c : {Case{"", "VENTES.vbp"}, Case{"APPLI", "APPLI.vbp"}, Case{"APPLI.MAK", "APPLI.MAK"}}) {
        SCOPED_TRACE(c.expected);
        SetExportProfile(kDllProjectFile, c.storedFile);
        // Emptied on every pass, because OK stores the name typed in the pass before; the dialog
        // would otherwise open with APPLI instead of the title VENTES.
        SetExportProfile(kDllProjectName, "");
        // A new driver for each pass keeps the message list to that pass, so exactly one refusal
        // is expected below.
        CUiTestDriver driver;
        driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
        CString startup;
        driver.OnDialog(CDialogExportVB::IDD, [&](CDialog& d) {
            EXPECT_EQ(TextOf(d, CDialogExportVB::IDC_PROJECT_FILE), CString(c.expected));
            EXPECT_EQ(TextOf(d, CDialogExportVB::IDC_PROJECT_NAME), "VENTES");
            startup = Selected(d, CDialogExportVB::IDC_STARTUP);
            EnterText(d, CDialogExportVB::IDC_PROJECT_NAME, "");
            CUiTestDriver::Click(d, IDOK); // refused: no project name
            EnterText(d, CDialogExportVB::IDC_PROJECT_NAME, "APPLI");
            EnterText(d, CDialogExportVB::IDC_DATA_ENV_FILE, "DONNEES");
            CUiTestDriver::Click(d, IDOK);
        });
        CDialogExportVB dialog(&model.Doc());
        dialog.m_strDataEnvName = "VENTES";
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(Messages(driver), std::vector<UINT>{kDllProjectNameEmpty});
        EXPECT_EQ(startup, "Sub Main");
        EXPECT_EQ(dialog.m_strProjectFile, c.expected);
        EXPECT_EQ(dialog.m_strDataEnvFile, "DONNEES.dsr");
        // One profile value serves as 25812's data source and this data environment's name.
        EXPECT_EQ(ExportProfile(kDllDataSource), "VENTES");
    }
}

TEST(MockupExportDialogs, AnAppletWithEventsIsWarnedOf)
{
    vtest::IsolatedSettings settings;
    vtest::MockupSourceModel model;
    model.Doc().SetBaseTitle("VENTES");
    // The profile asks for an applet, but the TRUE given to the constructor says events are
    // exported, and that wins when the dialog opens.
    SetProfileInt(kDllProjectApplet, 1);
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    BOOL windowsChecked = FALSE;
    CString startup;
    driver.OnDialog(CDialogExportJPP::IDD, [&](CDialog& d) {
        windowsChecked = d.GetDlgItem(CDialogExportJPP::IDC_WINDOWS_APP)->SendMessage(BM_GETCHECK) == BST_CHECKED;
        // BM_SETCHECK alters the button without notifying its parent; the click that follows tells
        // the dialog. The startup choice is read after both, so that it is the applet's.
        d.GetDlgItem(CDialogExportJPP::IDC_APPLET)->SendMessage(BM_SETCHECK, BST_CHECKED);
        CUiTestDriver::Click(d, CDialogExportJPP::IDC_APPLET);
        startup = Selected(d, CDialogExportJPP::IDC_STARTUP);
        CUiTestDriver::Click(d, IDOK);
    });
    CDialogExportJPP dialog(&model.Doc(), TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(windowsChecked) << "events exported: a Windows application first";
    // The warning does not block: a single box is shown and answered, and DoModal still returns
    // IDOK with the applet kept.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, AfxLoadString(kIdsAppletWithEvents));
    EXPECT_EQ(startup, "Page1.htm");
    EXPECT_TRUE(dialog.m_bApplet);
    EXPECT_EQ(dialog.m_strProjectFile, "VENTES.vjp");
}

TEST(MockupExportDialogs, DataEnvironmentObjectsAreTickedWhenUsed)
{
    // The kind list works without a document or an open window. FindKind gives a position counted
    // from 0, or -1 for a kind that is not in the list, so 36 stands second.
    CDialogSelectionObjets filter(nullptr);
    EXPECT_TRUE(filter.SetKindFilter(0));
    EXPECT_EQ(filter.FindKind(36), 1);
    EXPECT_FALSE(filter.AddKind(20));
    EXPECT_TRUE(filter.AddKind(73));
    EXPECT_FALSE(filter.SetKindFilter(1));
    EXPECT_EQ(filter.FindKind(5), -1);

    vtest::IsolatedSettings settings;
    vtest::MockupWorkbench bench; // the application and its object kinds
    vtest::MockupSourceModel model;
    CDocumentHeader* header = model.Doc().GetHeader();
    ASSERT_NE(header, nullptr);
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });

    // Nothing used: nothing ticked, OK refused with 310.
    driver.OnDialog(CDialogSelectionObjets::IDD, [&](CDialog& d) {
        // The refused OK leaves the dialog open, so Cancel is needed to end the modal loop.
        CUiTestDriver::Click(d, IDOK);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CDialogSelectionObjets untouched(&model.Doc());
    untouched.SetKindFilter(0);
    // Both the kind filter and this flag are set before DoModal, since the ticks are made as the
    // dialog opens.
    untouched.m_bPreCheck = TRUE;
    EXPECT_EQ(untouched.DoModal(), IDCANCEL);
    EXPECT_EQ(Messages(driver), std::vector<UINT>{kDllNoObjectChecked});

    // CLIENT used through one of its attributes only opens ticked.
    ASSERT_NE(header->FindRegistrationByName(6, model.nom->GetName()), nullptr);
    // The use is recorded on the attribute's id alone; nothing is recorded on the table, so the
    // dialog has to get from the attribute to its owner.
    header->AddRegistrationMockupFile(model.nom->GetId(), 1, "/maq/FICHE.maq", FALSE);
    // The handler ticks nothing itself: OK can succeed only if CLIENT was already ticked.
    driver.OnDialog(CDialogSelectionObjets::IDD, [&](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    CDialogSelectionObjets dialog(&model.Doc());
    dialog.SetKindFilter(0);
    dialog.m_bPreCheck = TRUE;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_selection.GetCount(), 1);
    // The selection holds the table, not the attribute through which it was used.
    EXPECT_EQ(dialog.m_selection.GetHead(), static_cast<CObject*>(model.client));
}
