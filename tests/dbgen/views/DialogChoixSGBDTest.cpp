// The choice of the current DBMS: the drivers it offers, where the choice
// goes (the profile, the document's name and driver), and the question that
// follows on a model with objects.

#include "dbgen/views/WindowGenerationDialogHost.h"
#include "dialogs/relational/DialogChoixSGBD.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using D = CDialogChoixSGBD;

// Drives the real dialog through its host against three driver files written to a temporary
// folder, and checks the three places a choice ends up in: this profile value, the document's DBMS
// name and the document's driver. Each test sets the profile and the model first, then passes
// Choose an action that plays the user while the dialog is open. The results are read after it has
// closed.
const CString kSection = "Generation SQL";
const CString kValue = "Dernier SGBD";

struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::TempDir directory;
    CUiTestDriver driver;
    CMessageDoc document;

    Fixture()
    {
        // The folder must be set before the drivers are written, because WriteDriver names its
        // files without a path.
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((directory.Path() + "/").c_str()));
        document.SetModelKind(CMessageDoc::kLogical);
        document.SetInteractive(FALSE);
        WriteDriver("ORACLE.VRD", "Oracle", FALSE);
        WriteDriver("SQLITE.VRD", "SQLite", FALSE);
        WriteDriver("ARCHIVE.VRD", "Archives", TRUE);
    }
    // Names lose their spaces and hyphens; "ORDER" is reserved.
    static void WriteDriver(const char* file, const char* name, BOOL notForGeneration)
    {
        // The object is gone when this function returns; what the dialog lists comes from the
        // saved file.
        CDriverSGBD made;
        made.SetName(name);
        made.SetFileName(file);
        made.m_bNotForGeneration = notForGeneration;
        made.CreateDefaultSections();
        // The default sections have to exist first, since the result of FindSection is used
        // without a test for null.
        made.FindSection(0, 38)->SetText("ORDER");
        made.m_strForbiddenChars = " -";
        // A fatal assertion needs a function returning void, which a constructor is not, so it
        // sits in this helper. If it fails, only the helper is left and the constructor goes on.
        ASSERT_EQ(made.Save(), 1);
    }
    INT_PTR Choose(const std::function<void(CDialog&)>& action, CString* chosen = nullptr)
    {
        // The action is registered before the call, which returns only once the dialog has closed.
        // The action must therefore end by closing it, with OK or Cancel.
        driver.OnDialog(D::IDD, action);
        return CWindowGenerationDialogHost().ChooseCurrentDbms(nullptr, &document, chosen);
    }
};

CComboBox& Combo(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_DRIVERS)); }

// Gives empty text when no line is selected, so a test can tell that state from a chosen driver.
CString Selected(CDialog& d)
{
    CString text;
    if (Combo(d).GetCurSel() >= 0)
        Combo(d).GetLBText(Combo(d).GetCurSel(), text);
    return text;
}

// Setting the selection from code sends no notification, so CBN_SELCHANGE is sent by hand for the
// dialog to react as it does to a user. The search starts at -1, which is before the first line.
void Pick(CDialog& d, const char* name)
{
    Combo(d).SetCurSel(Combo(d).FindStringExact(-1, name));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DRIVERS, CBN_SELCHANGE), 0);
}

} // namespace

TEST(CurrentDbmsDialog, OffersTheGenerationDriversFromTheProfilesChoice)
{
    struct Case {
        const char* profile;
        const char* selected;
        BOOL okEnabled;
    };
    const Case cases[] = {
        {"SQLite", "SQLite", TRUE},
        {"", "Oracle", TRUE},            // nothing chosen yet: the line shown is taken
        {"Sybase", "Oracle", TRUE},      // gone since: the first line
        {"Archives", "Oracle", TRUE},    // not for generation: never listed
    };
    for (const Case& c : cases) {
        Fixture f;
        WriteRegString(kSection, kValue, c.profile);
        std::vector<CString> listed;
        CString selected;
        // Starts as the opposite of the expected value, so the check fails if the action never
        // runs.
        BOOL okEnabled = !c.okEnabled, okAfterPick = FALSE;
        EXPECT_EQ(f.Choose([&](CDialog& d) {
            for (int i = 0; i < Combo(d).GetCount(); ++i) {
                CString text;
                Combo(d).GetLBText(i, text);
                listed.push_back(text);
            }
            selected = Selected(d);
            okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled();
            Pick(d, "Oracle");
            okAfterPick = d.GetDlgItem(IDOK)->IsWindowEnabled();
            CUiTestDriver::Click(d, IDCANCEL);
        }),
                  IDCANCEL);
        // The same two lines are expected whatever the profile holds, which also shows that
        // "Archives" stays out even when it is the stored choice.
        EXPECT_EQ(listed, (std::vector<CString>{"Oracle", "SQLite"})) << c.profile;
        EXPECT_EQ(selected, c.selected) << c.profile;
        EXPECT_EQ(okEnabled, c.okEnabled) << c.profile;
        EXPECT_TRUE(okAfterPick) << c.profile;
        // Cancel changes nothing.
        EXPECT_EQ(GetRegString(kSection, kValue, ""), c.profile);
        // The document began without a driver or a DBMS name, and a line picked and then cancelled
        // must not leave either behind.
        EXPECT_EQ(f.document.GetDriver(), nullptr);
        EXPECT_EQ(f.document.GetDbmsName(), "");
    }
}

// On a fresh profile the first line shows with OK enabled; choosing that
// very line in the dropped list, which changes no selection, keeps it so.
TEST(CurrentDbmsDialog, ChoosingTheLineShownOnAFreshProfileEnablesOk)
{
    Fixture f;
    BOOL before = TRUE, after = FALSE;
    CString chosen;
    EXPECT_EQ(f.Choose(
                  [&](CDialog& d) {
                      before = d.GetDlgItem(IDOK)->IsWindowEnabled();
                      // The key goes to the control with the focus, so the combo box takes it
                      // before the list drops. Return then accepts the highlighted line, which is
                      // already the current one.
                      Combo(d).SetFocus();
                      Combo(d).ShowDropDown(TRUE);
                      CUiTestDriver::SendKeyToFocus(VK_RETURN);
                      after = d.GetDlgItem(IDOK)->IsWindowEnabled();
                      CUiTestDriver::Click(d, IDOK);
                  },
                  &chosen),
              IDOK);
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
    EXPECT_EQ(chosen, "Oracle");
    EXPECT_EQ(GetRegString(kSection, kValue, ""), "Oracle");
}

TEST(CurrentDbmsDialog, OkMakesTheDriverTheProfilesAndTheModelsAndAnEmptyModelIsAskedNothing)
{
    Fixture f;
    // The profile starts on another driver than the one picked, so finding "SQLite" afterwards
    // proves that the choice was written.
    WriteRegString(kSection, kValue, "Oracle");
    CString chosen;
    EXPECT_EQ(f.Choose(
                  [&](CDialog& d) {
                      Pick(d, "SQLite");
                      CUiTestDriver::Click(d, IDOK);
                  },
                  &chosen),
              IDOK);
    EXPECT_EQ(chosen, "SQLite");
    EXPECT_TRUE(f.driver.MessageBoxes().empty());
    EXPECT_EQ(GetRegString(kSection, kValue, ""), "SQLite");
    EXPECT_EQ(f.document.GetDbmsName(), "SQLite");
    // The document keeps the driver after the dialog and its list are gone.
    ASSERT_NE(f.document.GetDriver(), nullptr);
    EXPECT_EQ(f.document.GetDriver()->GetName(), "SQLite");
    EXPECT_EQ(f.document.GetDriver()->GetFileName(), "SQLITE.VRD");

    // A second choice replaces the document's driver.
    EXPECT_EQ(f.Choose([&](CDialog& d) {
        Pick(d, "Oracle");
        CUiTestDriver::Click(d, IDOK);
    }),
              IDOK);
    EXPECT_EQ(f.document.GetDriver()->GetName(), "Oracle");
    EXPECT_EQ(GetRegString(kSection, kValue, ""), "Oracle");
}

TEST(CurrentDbmsDialog, AModelWithObjectsIsAskedWhetherToNormaliseItsNamesInOneUndoStep)
{
    for (const int answer : {IDNO, IDYES}) {
        Fixture f;
        WriteRegString(kSection, kValue, "Oracle");
        CTable* tables[2] = {};
        // Each name breaks one rule of the Oracle driver file: the first contains a forbidden
        // space, the second is a reserved word and raises a question of its own.
        const char* names[2] = {"client commande", "ORDER"};
        for (int i = 0; i < 2; ++i) {
            tables[i] = new CTable;
            tables[i]->SetTypeCode(CTable::kTypeCode);
            tables[i]->SetName(names[i]);
            f.document.AddObject(tables[i]);
        }
        std::vector<CString> asked;
        std::vector<int> blockLabels; // the open undo block at each question, 0 for none
        // The same answer serves every box, so with Yes it also answers the question about the
        // reserved word. The undo block is looked at here, while the question is open, because it
        // is closed by the time Choose returns.
        f.driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
            asked.push_back(box.text);
            const CUndoBloc* open = f.document.GetUndoHistory().GetOpenBlock();
            blockLabels.push_back(open ? open->GetLabel() : 0);
            return answer;
        });
        // No line is picked: OK accepts Oracle, already selected from the profile.
        EXPECT_EQ(f.Choose([&](CDialog& d) { CUiTestDriver::Click(d, IDOK); }), IDOK);
        EXPECT_EQ(f.document.GetDbmsName(), "Oracle");
        EXPECT_FALSE(f.document.IsRecordingUndo());
        // Must be fatal, since the lines below read the first entry.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], GetDLLText(51041) + GetDLLText(51042));
        EXPECT_EQ(f.driver.MessageBoxes()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
        if (answer == IDNO) {
            // The names stay as they were.
            EXPECT_EQ(asked.size(), 1u);
            // With No, even the name with a forbidden space gets no generated name.
            EXPECT_EQ(tables[0]->GetGeneratedName(), "");
            continue;
        }
        // Yes: the normalisation for the chosen driver runs inside the block
        // labelled "Normalisation des noms" (its reserved-word question shows it).
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_NE(asked[1].Find("ORDER"), -1);
        EXPECT_NE(asked[1].Find("Oracle"), -1);
        // The first question comes before any block is open, hence 0, so answering No leaves no
        // empty undo step. The second is asked inside the block.
        EXPECT_EQ(blockLabels, (std::vector<int>{0, 38163}));
        EXPECT_EQ(tables[0]->GetGeneratedName(), "client_commande");
    }
}
