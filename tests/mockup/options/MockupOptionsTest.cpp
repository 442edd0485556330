// The mock-up options through their windows: the general page's settings,
// and the norm editor: the built-in norm saved as a golden STD.VRN
// (VANDREL_UPDATE_FIXTURES=1 writes it again), the default norm written at
// once, a norm held by another user, the fields' rules and the tree's rows.

#include "mockup/options/DialogOptionsMaquette.h"

#include "dialogs/general/SmallDialogs.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/mockup/NormeMaq.h"
#include "platform/core/File.h"
#include "platform/ui/Edit.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using P = COngletNormalisation;

std::string GoldenNorm() { return std::string(VANDREL_TEST_DATA_DIR) + "/mockup/STD.VRN"; }

CString Profile(UINT key) { return GetRegString(GetDLLText(kDllMockupSection), GetDLLText(key), "?"); }

class MockupOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetConfiguredDirectory(kDirNorms, CString(norms.Path().c_str())));
        WriteRegString(GetDLLText(kDllMockupSection), GetDLLText(kDllWorkingPath), CString(norms.Path().c_str()));
    }
    // Runs the sheet; `action` on the norm page, then the sheet closes by `how`.
    INT_PTR RunOnNormPage(const std::function<void(P&)>& action, UINT how = IDCANCEL)
    {
        BOOL shown = FALSE;
        driver.OnPropertySheet(COngletGeneralMaquette::IDD, [&](CPropertySheet& sheet) {
            shown = TRUE;
            auto* page = dynamic_cast<P*>(CUiTestDriver::ShowPage(sheet, P::IDD));
            ASSERT_NE(page, nullptr);
            action(*page);
            if (sheet.GetSafeHwnd())
                CUiTestDriver::Click(sheet, how);
        });
        CDialogOptionsMaquette sheet;
        const INT_PTR result = sheet.DoModal();
        EXPECT_TRUE(shown);
        return result;
    }
    void SaveAs(P& page, const char* name)
    {
        driver.OnDialog(CDialogSaisieNom::IDD, [name](CDialog& d) {
            d.GetDlgItem(CDialogSaisieNom::IDC_NAME)->SetWindowText(name);
            CUiTestDriver::Click(d, IDOK);
        });
        CUiTestDriver::Click(page, P::IDC_SAVE_AS);
    }
    static void Type(CWnd& page, UINT id, const char* text)
    {
        page.GetDlgItem(static_cast<int>(id))->SetWindowText(text);
    }
    static CString Text(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->GetWindowText(); }
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : driver.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir norms;
    CUiTestDriver driver;
};

} // namespace

TEST_F(MockupOptions, SaveAsWritesTheBuiltInNormAndTheDefaultIsWrittenAtOnce)
{
    const std::string path = norms.File("STD.VRN");
    RunOnNormPage([&](P& page) {
        // No file yet: the built-in norm, no name selected, nothing locked.
        EXPECT_EQ(Text(page, P::IDC_DESCRIPTION), "Standard");
        EXPECT_EQ(Text(page, P::IDC_EXAMPLE), "cmb_Nom logique1");
        EXPECT_FALSE(page.HoldsLock());
        SaveAs(page, "STD");
        if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr) {
            const std::vector<unsigned char> bytes = vtest::ReadAll(path);
            vtest::WriteAll(GoldenNorm(), std::string(bytes.begin(), bytes.end()));
        }
        EXPECT_EQ(vtest::Hex(vtest::ReadAll(path)), vtest::Hex(vtest::ReadAll(GoldenNorm())));
        // The saved norm is shown, selected and locked.
        EXPECT_EQ(page.GetDlgItem(P::IDC_NAMES)->GetWindowText(), "STD");
        EXPECT_TRUE(page.HoldsLock());
        EXPECT_EQ(page.IsDlgButtonChecked(P::IDC_DEFAULT), UINT{BST_UNCHECKED});
        CUiTestDriver::Click(page, P::IDC_DEFAULT);
        EXPECT_EQ(Profile(kDllDefaultNorm), "STD");
    });
    // Cancelled: the default stays; the page's lock went with it.
    EXPECT_EQ(Profile(kDllDefaultNorm), "STD");
    CFile* holder = nullptr;
    EXPECT_EQ(AcquireFileLock(CString(path.c_str()), holder), 0);
    ReleaseFileLock(holder);

    // Read by the registry, the saved norm names as the built-in one.
    CNormeRegistry registry;
    CNormeMaq* norm = registry.GetNorme("");
    ASSERT_NE(norm, nullptr);
    EXPECT_EQ(norm->FormName(CNormeMaq::kKindEdit, 365, "CLIENT", "", "CLIENT_NOM"), "edt_CLIENT_NOM");

    // Reopened, the default norm comes ticked; unticking clears the value at once.
    RunOnNormPage([&](P& page) {
        EXPECT_EQ(page.IsDlgButtonChecked(P::IDC_DEFAULT), UINT{BST_CHECKED});
        CUiTestDriver::Click(page, P::IDC_DEFAULT);
        EXPECT_EQ(Profile(kDllDefaultNorm), "");
    });
}

TEST_F(MockupOptions, SaveAsRefusesANameOutOfTheNormsDirectory)
{
    for (const char* name : {"../STD", "a/b", "c:d", "x\\y"}) {
        RunOnNormPage([&](P& page) { SaveAs(page, name); });
        EXPECT_EQ(vtest::Listing(norms.Path()), std::vector<std::string>{}) << name;
    }
    EXPECT_EQ(driver.MessageBoxes().size(), 4U);
}

TEST_F(MockupOptions, ANormHeldElsewhereShowsFichierLockeAndIsNotWritten)
{
    CNormeMaq built;
    built.SetDefaults();
    const CString path(norms.File("STD.VRN").c_str());
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        built.WriteTo(file);
        file.Close();
    }
    const std::vector<unsigned char> before = vtest::ReadAll(norms.File("STD.VRN"));
    CNormeRegistry::SetDefaultNormeName("STD");
    CFile* other = nullptr;
    ASSERT_EQ(AcquireFileLock(path, other), 0);
    int asked = 0;
    driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
        if (box.text == "Fichier Locké !")
            return ++asked < 2 ? IDYES : IDNO; // once more, then give up
        return IDYES;
    });
    RunOnNormPage(
        [&](P& page) {
            EXPECT_EQ(Text(page, P::IDC_DESCRIPTION), "Standard");
            EXPECT_FALSE(page.HoldsLock());
            Type(page, P::IDC_DESCRIPTION, "Changée");
            page.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_DESCRIPTION, EN_CHANGE), 0); // as typing tells
            EXPECT_TRUE(page.IsModified());
        },
        IDOK);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(vtest::ReadAll(norms.File("STD.VRN")), before);
    ReleaseFileLock(other);
}

// Norms sit in a shared folder: a norm file that another user swaps for a
// link while the page shows it is not written through at the save; the save
// is refused with a message. Saved as a new name where a link to nothing
// stands, nothing is made where it points.
TEST_F(MockupOptions, ALinkAtANormsNameIsNeverWrittenThrough)
{
    CNormeMaq built;
    built.SetDefaults();
    const std::string path = norms.File("STD.VRN"), victim = norms.File("victim.txt");
    {
        CFile file(CString(path.c_str()), CFile::modeCreate | CFile::modeWrite);
        built.WriteTo(file);
        file.Close();
    }
    vtest::WriteAll(victim, "another user's file\n");
    CNormeRegistry::SetDefaultNormeName("STD");
    RunOnNormPage(
        [&](P& page) {
            ASSERT_TRUE(page.HoldsLock());
            Type(page, P::IDC_DESCRIPTION, "Changée");
            page.SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_DESCRIPTION, EN_CHANGE), 0);
            std::filesystem::remove(path);
            std::filesystem::create_symlink(victim, path);
        },
        IDOK);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    const std::vector<unsigned char> bytes = vtest::ReadAll(victim);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "another user's file\n");
    EXPECT_EQ(Messages().size(), 2u); // the question to save, then the refusal

    std::filesystem::remove(path);
    std::filesystem::create_symlink(norms.File("made.VRN"), norms.File("NEW.VRN"));
    RunOnNormPage([&](P& page) { SaveAs(page, "NEW"); });
    EXPECT_FALSE(std::filesystem::exists(norms.File("made.VRN")));
    EXPECT_TRUE(std::filesystem::is_symlink(norms.File("NEW.VRN")));
}

TEST_F(MockupOptions, FieldsKeepTheirRules)
{
    struct Case {
        const char* forbidden;
        const char* replacement;
        const char* length;
        const char* forbiddenAfter;
        const char* replacementAfter;
        const char* lengthAfter;
        size_t messages;
    };
    const Case cases[] = {
        {"*?_x", "_", "", "*?", "_", "", 1},       // appended, then cut before "_"
        {"*?", "_", "", "*?\\/:.", "_", "", 1},   // appended, kept
        {"_", "_", "", "", "_", "", 1},            // only "_": empty
        {"\\/:.", "a.b", "", "\\/:.", "a", "", 1}, // replacement cut before "."
        {"\\/:.", "", "0", "\\/:.", "_", "", 0},   // empty replacement, no limit
        {"\\/:.", "-", "-3", "\\/:.", "-", "", 0},
        {"\\/:.;", "-", "8", "\\/:.;", "-", "8", 0},
    };
    RunOnNormPage([&](P& page) {
        for (const Case& c : cases) {
            const size_t before = driver.MessageBoxes().size();
            Type(page, P::IDC_FORBIDDEN, c.forbidden);
            Type(page, P::IDC_REPLACEMENT, c.replacement);
            Type(page, P::IDC_MAX_LENGTH, c.length);
            page.ValidateFields();
            EXPECT_EQ(Text(page, P::IDC_FORBIDDEN), c.forbiddenAfter) << c.forbidden;
            EXPECT_EQ(Text(page, P::IDC_REPLACEMENT), c.replacementAfter) << c.forbidden;
            EXPECT_EQ(Text(page, P::IDC_MAX_LENGTH), c.lengthAfter) << c.forbidden;
            EXPECT_EQ(driver.MessageBoxes().size() - before, c.messages) << c.forbidden;
        }
        // The example follows the fields: case, length, duplicate.
        CUiTestDriver::Click(page, P::IDC_UPPER);
        Type(page, P::IDC_MAX_LENGTH, "4");
        Type(page, P::IDC_DUPLICATE, "01");
        page.ValidateFields();
        EXPECT_EQ(Text(page, P::IDC_EXAMPLE), "CMB_01");
    });
}

TEST_F(MockupOptions, TreeRowsAreAddedInsertedAndOnlyFreeTextsRemoved)
{
    RunOnNormPage([&](P& page) {
        CTreeListCtrl& tree = page.GetTree();
        // Naming order, top down: Objets, Texte libre, Types, Source, Nom logique, Nom conceptuel.
        std::vector<LONG> codes;
        for (HTREEITEM row = tree.GetRootItem(); row; row = tree.GetNextSiblingItem(row))
            codes.push_back(page.GetRowCode(row));
        EXPECT_EQ(codes, (std::vector<LONG>{2, 0, 1, 3, 4, 5}));
        HTREEITEM objects = tree.GetRootItem();
        EXPECT_EQ(tree.GetItemText(tree.GetChildItem(objects), 0), "ComboBox");
        EXPECT_EQ(tree.GetItemText(tree.GetChildItem(objects), 1), "cmb");

        // "Ajouter": a ticked "Champ Libre" first; the example starts with its "_".
        page.SendMessage(WM_COMMAND, P::IDM_ADD, 0);
        HTREEITEM added = tree.GetRootItem();
        EXPECT_EQ(tree.GetItemText(added, 0), "Champ Libre");
        EXPECT_EQ(Text(page, P::IDC_EXAMPLE), "_cmb_Nom logique1");
        // A kind cannot go; a free text can.
        tree.SelectItem(tree.GetChildItem(tree.GetNextSiblingItem(added)));
        page.SendMessage(WM_COMMAND, P::IDM_REMOVE, 0);
        EXPECT_EQ(tree.GetItemText(tree.GetChildItem(tree.GetNextSiblingItem(added)), 0), "ComboBox");
        // "Insérer" on a child goes before its group.
        page.SendMessage(WM_COMMAND, P::IDM_INSERT, 0);
        EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(added), 0), "Champ Libre");
        tree.SelectItem(added);
        page.SendMessage(WM_COMMAND, P::IDM_REMOVE, 0);
        EXPECT_EQ(page.GetRowCode(tree.GetNextSiblingItem(tree.GetRootItem())), 2);

        // A free text's code edited in place; an empty text leaves the cell.
        HTREEITEM free = tree.GetRootItem();
        page.EditCell(free, P::kCodeColumn);
        Type(page, P::IDC_CELL_EDIT, "");
        page.EndCellEdit();
        EXPECT_EQ(tree.GetItemText(free, 1), "_");
        Type(page, P::IDC_CELL_EDIT, "frm");
        page.EndCellEdit();
        EXPECT_EQ(tree.GetItemText(free, 1), "frm");

        // Dragging: a top-level row onto another goes just after it; children stay put.
        HTREEITEM kinds = tree.GetNextSiblingItem(free);
        HTREEITEM target = tree.GetNextSiblingItem(kinds);
        HTREEITEM after = TVI_LAST;
        ASSERT_TRUE(tree.m_acceptDrop);
        EXPECT_TRUE(tree.m_acceptDrop(tree, free, target, after, FALSE));
        EXPECT_EQ(target, TVI_ROOT);
        EXPECT_EQ(after, tree.GetNextSiblingItem(kinds));
        HTREEITEM onChild = tree.GetChildItem(kinds);
        EXPECT_FALSE(tree.m_acceptDrop(tree, free, onChild, after, FALSE));
        HTREEITEM top = tree.GetRootItem();
        EXPECT_FALSE(tree.m_acceptDrop(tree, tree.GetChildItem(kinds), top, after, FALSE));

        // Built into a norm: the tree's order is the naming order.
        CNormeMaq norm;
        page.FillNorme(norm);
        EXPECT_EQ(norm.FormName(CNormeMaq::kKindEdit, 0, "", "", "NOM"), "frmedt_NOM");
    });
}

TEST_F(MockupOptions, TheGeneralPageKeepsItsValuesAndRefusesAnEmptyPath)
{
    WriteRegInt(GetDLLText(kDllMockupSection), GetDLLText(kDllNormRefreshPolicy), 7);
    BOOL shown = FALSE;
    driver.OnPropertySheet(COngletGeneralMaquette::IDD, [&](CPropertySheet& sheet) {
        shown = TRUE;
        CPropertyPage& page = *sheet.GetActivePage();
        // Any other policy ticks "Poser la question".
        EXPECT_EQ(page.IsDlgButtonChecked(COngletGeneralMaquette::IDC_ASK), UINT{BST_CHECKED});
        page.GetDlgItem(COngletGeneralMaquette::IDC_PATH)->SetWindowText("");
        EXPECT_EQ(CUiTestDriver::ShowPage(sheet, P::IDD), nullptr);
        EXPECT_EQ(Messages(), std::vector<CString>{"Ce n'est pas un répertoire valide !"});
        page.GetDlgItem(COngletGeneralMaquette::IDC_PATH)->SetWindowText("/tmp/decl\\");
        page.CheckRadioButton(COngletGeneralMaquette::IDC_APPLY_NORM, COngletGeneralMaquette::IDC_ASK,
                              COngletGeneralMaquette::IDC_DO_NOT_APPLY);
        page.CheckDlgButton(COngletGeneralMaquette::IDC_USE_WORKSPACE, BST_CHECKED);
        CUiTestDriver::Click(sheet, IDOK);
    });
    CDialogOptionsMaquette sheet;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Profile(kDllWorkingPath), "/tmp/decl");
    const CString section = GetDLLText(kDllMockupSection);
    EXPECT_EQ(GetRegInt(section, GetDLLText(kDllMockupUseWorkspace), -1), 1);
    EXPECT_EQ(mockupoptions::GetRefreshPolicy(), mockupoptions::kDoNotApplyNorm);
}

// A fresh profile: no folder chosen for the declarations nor for the norms,
// the shipped norm the default one, as the machine's settings give it.
TEST_F(MockupOptions, AFreshProfileOpensBothPagesOnTheProgramsOwnFolders)
{
    const CString section = GetDLLText(kDllMockupSection);
    ASSERT_TRUE(DeleteRegValue(section, GetDLLText(kDllWorkingPath)));
    ASSERT_TRUE(SetConfiguredDirectory(kDirNorms, ""));
    ASSERT_TRUE(CNormeRegistry::InstallShippedNorme());
    CNormeRegistry::SetDefaultNormeName(CNormeRegistry::kShippedNormeName);
    BOOL shown = FALSE;
    driver.OnPropertySheet(COngletGeneralMaquette::IDD, [&](CPropertySheet& sheet) {
        shown = TRUE;
        CPropertyPage& general = *sheet.GetActivePage();
        EXPECT_EQ(Text(general, COngletGeneralMaquette::IDC_PATH), GetOwnDeclarationsDirectory());
        auto* page = dynamic_cast<P*>(CUiTestDriver::ShowPage(sheet, P::IDD));
        ASSERT_NE(page, nullptr) << "the general page let go";
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Text(*page, P::IDC_NAMES), CString(CNormeRegistry::kShippedNormeName));
        EXPECT_EQ(page->IsDlgButtonChecked(P::IDC_DEFAULT), UINT{BST_CHECKED});
        CUiTestDriver::Click(sheet, IDOK);
    });
    CDialogOptionsMaquette sheet;
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(EnsureDirectory(GetOwnDeclarationsDirectory(), FALSE));
    // The folder proposed and kept is not written: it does not become the working folder.
    EXPECT_EQ(Profile(kDllWorkingPath), "?");
}

TEST_F(MockupOptions, TheNormPageMatchesItsReviewedPicture)
{
    RunOnNormPage([&](P& page) {
        std::string why;
        CPropertySheet* sheet = page.GetSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            *sheet, std::string(VANDREL_TEST_DATA_DIR) + "/mockup/options/dialog-25836.png", 96, 60, &why))
            << why;
    });
}
