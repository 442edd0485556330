// A logical model exports its mock-ups as a project: 25812, 25837, then
// 25838 (Visual Basic: the form, the project and the data environment,
// golden) or 25842 (Java: the frame, golden); a second dialog cancelled
// leaves KX untouched.
// VANDREL_UPDATE_FIXTURES=1 writes the golden files again.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "mockup/WindowMockupHost.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/TextMAQ.h"
#include "mockup/export/ExportDialogs.h"
#include "mockup/export/MockupExport.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/kx/KxMockup.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/mockup/MockupFixture.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using vtest::ReadAll;
using vtest::WriteAll;

// The bytes go into the string one for one, with no decoding or line-end change here, so a golden
// comparison also sees differences in line ends and accented characters.
std::string Read(const std::string& path)
{
    // ReadAll gives unsigned bytes; the iterator pair also keeps any zero byte, where building
    // from a char pointer would stop at the first one.
    const std::vector<unsigned char> bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// When VANDREL_UPDATE_FIXTURES is set, whatever its value (even "0"), the golden file is written
// before it is read, so the comparison then only checks the new file against the text it came
// from.
void ExpectGolden(const std::string& name, const std::string& text)
{
    const std::string path = std::string(VANDREL_TEST_DATA_DIR) + "/mockup/export/" + name;
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        WriteAll(path, text);
    EXPECT_EQ(Read(path), text) << path;
}

// Both the section and the value name are looked up as string ids, so callers pass a kDll constant
// and never a literal name.
void SetProfileInt(UINT id, int value) { WriteRegInt(GetDLLText(kDllExportSection), GetDLLText(id), value); }

// The workspace opens the mock-ups the test holds open.
class OpenMockups : public vtest::InstalledWorkspace {
public:
    CDocument* OpenOrActivateModelInWorkspace(const CString& path, BOOL& newlyOpened) override
    {
        // Reported as not newly opened even when the path is found: the documents belong to the
        // test, so a caller must not take itself for the one that opened them.
        newlyOpened = FALSE;
        // The lookup needs the same CString as the key. ProjectDesk uses its one mockupPath for
        // the map and for the linked file, so the two agree; any other path gives null.
        const auto found = documents.find(path);
        return found == documents.end() ? nullptr : found->second;
    }
    // Borrowed pointers: the map deletes nothing, and the entry made by ProjectDesk is the address
    // of its own mockup member.
    std::map<CString, CDocument*> documents;
};

// The model CLIENT's mock-up FICHE: a label and an edit bound to
// CLIENT.NOM, a check box bound to CLIENT.ACTIF.
class ProjectDesk {
public:
    ProjectDesk() : m_host(500, 300, new CMaquetteView)
    {
        // The hosts are global to the program, so the ones replaced here are kept and put back by
        // the destructor; otherwise a later test would call a host that no longer exists.
        m_previousHost = SetMockupHost(&m_mockups);
        m_previousFiles = SetMockupFileHost(&m_mockups);
        // KX keeps its list outside the desk, so this call stands at both ends of the desk's life.
        // The cancel test relies on it: the code it adds next is expected at index 0.
        VRKXStartExportProjet();
        // Only a path is made; no file is written here. The export gets the document in memory
        // through the workspace, and the transfer test writes the file itself.
        mockupPath = CString::FromAnsi(dir.File("FICHE.maq"));
        mockup.SetFormIdentifier("FICHE");
        mockup.SetPathName(mockupPath);
        mockup.AddView(&m_host.View());
        workspace.documents[mockupPath] = &mockup;
        model.Doc().GetHeader()->AddLinkedFile(1, mockupPath);
        // CLIENT is used by the mock-up: the data environment offers it ticked.
        model.Doc().GetHeader()->AddRegistrationMockupFile(model.nom->GetId(), 1, mockupPath, FALSE);

        auto* label = new CTextMAQ;
        label->m_strText = "Nom";
        m_host.Add(label, CRect(10, 10, 60, 30), "lbl_NOM");
        auto* edit = new CEditCtrlMAQ;
        edit->m_assoc.m_strSourceName = "CLIENT.NOM";
        m_host.Add(edit, CRect(70, 10, 280, 30), "edt_NOM");
        auto* check = new CCheckMAQ;
        check->m_strCaption = "Actif";
        check->m_assoc.m_strSourceName = "CLIENT.ACTIF";
        m_host.Add(check, CRect(10, 40, 120, 60), "chk_ACTIF");
    }
    ~ProjectDesk()
    {
        VRKXStartExportProjet();
        // The view belongs to m_host, which is declared after mockup and so destroyed before it.
        // Detached here, it leaves no dangling pointer in the document's list of views.
        mockup.RemoveView(&m_host.View());
        // Restored in the destructor's body, while m_mockups still exists: members are destroyed
        // only after the body ends.
        SetMockupFileHost(m_previousFiles);
        SetMockupHost(m_previousHost);
    }

    // 25812 with the target chosen by its name, then 25837 on the export folder.
    void AnswerFirstDialogs(CUiTestDriver& driver, int target)
    {
        // The handlers are only registered here and run later, when the export opens each dialog.
        // That is why target is captured by value: the parameter is gone by then.
        driver.OnDialog(CDialogExportMaquette::IDD, [target](CDialog& d) {
            auto* combo = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(CDialogExportMaquette::IDC_TARGET));
            // The target names are consecutive strings: target 0 reads the first one, used for
            // Visual Basic, and target 1 the next, used for Java. Searching from -1 starts at the
            // top of the list.
            combo->SelectString(-1, GetDLLText(kDllFirstExportTarget + target));
            // Selecting an entry from code sends no CBN_SELCHANGE, so it is sent by hand; without
            // it the dialog would not learn of the choice.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogExportMaquette::IDC_TARGET, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
            d.GetDlgItem(CDialogExportMaquette::IDC_DATA_SOURCE)->SetWindowText("VENTES");
            CUiTestDriver::Click(d, IDOK);
        });
        driver.OnDialog(CDialogSelectionMaquettes::IDD, [this](CDialog& d) {
            // The output goes to a subfolder of its own, so that a listing of it counts generated
            // files only and not the other files of the temporary folder.
            d.GetDlgItem(CDialogSelectionMaquettes::IDC_DIRECTORY)->SetWindowText(dir.File("out").c_str());
            CUiTestDriver::Click(d, IDOK);
        });
    }

    // Members are built in this order and destroyed in reverse: the settings and the temporary
    // folder come before the model, the workspace and the document that use them, and outlive
    // them.
    vtest::IsolatedSettings settings;
    vtest::MockupWorkbench bench;
    vtest::TempDir dir;
    vtest::MockupSourceModel model;
    OpenMockups workspace;
    CMaquetteDoc mockup;
    CString mockupPath;

private:
    CWindowMockupHost m_mockups;
    CMockupHost* m_previousHost = nullptr;
    CMockupFileHost* m_previousFiles = nullptr;
    vtest::CDesignViewHost m_host;
};

} // namespace

TEST(MockupExport, GeneratedFilesGetTheLanguageExtensionOnlyWhenTheyHaveNone)
{
    // Languages 0, 1 and 2 add .frm, .java and .htm. An extension already there is kept even when
    // it belongs to another language: "Ecran.frm" with language 2 stays as it is.
    const struct {
        const char* name;
        int language;
        const char* expected;
    } cases[] = {
        {"Ecran", 0, "Ecran.frm"}, {"Ecran", 1, "Ecran.java"}, {"Ecran", 2, "Ecran.htm"},
        {"Ecran.txt", 0, "Ecran.txt"}, {"Ecran.frm", 2, "Ecran.frm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetMockupExportFileName(c.name, c.language), CString(c.expected)) << c.name;
}

TEST(MockupProjectExport, VisualBasicWritesTheFormTheProjectAndTheDataEnvironment)
{
    ProjectDesk desk;
    CUiTestDriver driver;
    // Any message box is answered so that it cannot block the run, and the check that none was
    // shown then makes it a failure.
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    SetProfileInt(kDllExportEvents, 0);
    desk.AnswerFirstDialogs(driver, 0);
    driver.OnDialog(CDialogExportVB::IDD, [](CDialog& d) {
        d.GetDlgItem(CDialogExportVB::IDC_PROJECT_NAME)->SetWindowText("APPLI");
        d.GetDlgItem(CDialogExportVB::IDC_DESCRIPTION)->SetWindowText("Gestion des clients");
        // Typed without an extension, as is the data environment's name below; the files read back
        // are APPLI.vbp and VENTES.dsr.
        d.GetDlgItem(CDialogExportVB::IDC_PROJECT_FILE)->SetWindowText("APPLI");
        d.GetDlgItem(CDialogExportVB::IDC_DATA_ENV_FILE)->SetWindowText("VENTES");
        CUiTestDriver::Click(d, IDOK);
    });
    // Nothing is ticked here: CLIENT is already ticked because the desk registered the mock-up on
    // the attribute NOM.
    driver.OnDialog(CDialogSelectionObjets::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    ExportMockupProject(desk.model.Doc());

    const std::vector<UINT> shown{CDialogExportMaquette::IDD, CDialogSelectionMaquettes::IDD, CDialogExportVB::IDD,
                                  CDialogSelectionObjets::IDD};
    // The whole list is compared, so a dialog that is missing, repeated or out of order fails the
    // test.
    EXPECT_EQ(driver.DialogsShown(), shown);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    ExpectGolden("fiche.frm", Read(desk.dir.File("out/FICHE.frm")));
    ExpectGolden("fiche-appli.vbp", Read(desk.dir.File("out/APPLI.vbp")));
    // The template folder given to KX is the test's settings folder.
    std::string environment = Read(desk.dir.File("out/VENTES.dsr"));
    // The folders belong to the run, so a golden file cannot hold them. Each search starts again
    // from the beginning, and the loop ends because "<settings>" does not contain the folder's
    // path.
    for (const std::string& folder : {desk.settings.UserDir().Path(), desk.settings.MachineDir().Path()})
        for (size_t at = environment.find(folder); at != std::string::npos; at = environment.find(folder))
            environment.replace(at, folder.size(), "<settings>");
    ExpectGolden("fiche-ventes.dsr", environment);
}

TEST(MockupProjectExport, JavaWritesTheFrame)
{
    ProjectDesk desk;
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    desk.AnswerFirstDialogs(driver, 1);
    // Cancelling this dialog gives up the project only: FICHE.java is still expected, alone in the
    // output folder.
    driver.OnDialog(CDialogExportJPP::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    ExportMockupProject(desk.model.Doc());
    ExpectGolden("fiche.java", Read(desk.dir.File("out/FICHE.java")));
    // Without a project only the mock-up was written.
    EXPECT_EQ(vtest::Listing(desk.dir.File("out")).size(), 1u);
}

TEST(MockupProjectExport, CancellingTheMockupChoiceLeavesKxUntouched)
{
    ProjectDesk desk;
    // A marker put into KX before the export. Had the export started a new project in KX before
    // the second dialog was accepted, this code would no longer be first in the list.
    VRKXAddCodeObjMaq(-1, "AVANT", 0);
    CUiTestDriver driver;
    driver.OnDialog(CDialogExportMaquette::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDOK); });
    driver.OnDialog(CDialogSelectionMaquettes::IDD, [](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    ExportMockupProject(desk.model.Doc());
    // An assertion that stops the test, because the next line indexes the list and would read
    // through a null pointer.
    ASSERT_NE(VRKXGetListeCodeMaq(), nullptr);
    EXPECT_STREQ(VRKXGetListeCodeMaq()[0], "AVANT");
}

TEST(MockupTransfer, TheMockupTakesThisModelAndIsSaved)
{
    ProjectDesk desk;
    // The model is saved first so that it has a path, which the mock-up must hold as its source
    // model after the transfer.
    ASSERT_TRUE(desk.model.SaveAs(desk.dir.File("clients.mlr")));
    // Known content under the mock-up's path: if it is still there at the end, the mock-up was not
    // saved to the file.
    WriteAll(desk.dir.File("FICHE.maq"), "before");
    CUiTestDriver driver;
    driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    CStringList list;
    list.AddTail(desk.mockupPath);
    EXPECT_TRUE(desk.model.Doc().TransferMockups("", &list));
    EXPECT_EQ(desk.mockup.GetSourceModelPath(), desk.model.Path());
    // The transfer changes the mock-up's source model, so a cleared modified flag shows that the
    // save came after that change.
    EXPECT_FALSE(desk.mockup.IsModified());
    EXPECT_NE(Read(desk.dir.File("FICHE.maq")), "before");
}
