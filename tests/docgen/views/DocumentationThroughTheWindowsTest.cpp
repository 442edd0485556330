// The documentation of a model the user's way, through the windows: the
// model window's documentation command on an empty dossier folder, the
// templates of "ENTITE Liste" attached and compiled on the sheet's
// "Maquette" page, the edition added to the composition and generated, and
// the document read back by LibreOffice Writer.

#include "docgen/views/DialogAssocierMaquette.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/EditionLevel.h"
#include "docgen/views/DialogDossier.h"
#include "docgen/views/DossierPageHost.h"
#include "docgen/views/PropPages.h"
#include "docgen/views/WindowModelDialogHost.h"
#include "document/MessageDoc.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "tests/docgen/views/GenerationFixture.h"
#include "tests/docgen/views/TemplateFixture.h"
#include "tests/docgen/views/ModelWindow.h"
#include "workspace/VrItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = CDialogDossier;

// Drives the dossier dialog from a callback that runs inside the model window's documentation
// command. For two levels of the edition it selects the tree item, opens the property sheet,
// attaches a template through the nested chooser and compiles it. It then adds the edition to the
// composition, generates the document and closes the dialog. What can be checked afterwards, such
// as the dossier file, the messages and the written document, is checked once the command has
// returned.
const std::string kData = std::string(VANDREL_TEST_DATA_DIR) + "/docgen/";

// An empty dossier folder; questions are answered "Non", messages "OK".
class DocumentationThroughTheWindows : public vtest::TemplateTest {
protected:
    void SetUp() override
    {
        // The base comes first: it prepares the settings and folders that the lines below add to.
        TemplateTest::SetUp();
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDossiers), CString(m_dossiers.Path().c_str()));
        m_driver.AnswerMessageBoxes([](const MessageBoxRequest& request) {
            // The icon bits are masked out before the test: MB_YESNO with a question icon is 0x24,
            // and 0x24 & 4 is 4, so the answer is IDNO. A plain MB_OK box gives 0 and gets IDOK.
            return static_cast<int>((request.type & MB_YESNO) == MB_YESNO ? IDNO : IDOK);
        });
    }

    vtest::TempDir m_dossiers;
    vtest::GenerationOutput m_output{m_driver};
};

TEST_F(DocumentationThroughTheWindows, TheEntityListIsAttachedCompiledAndGeneratedFromTheDossierDialog)
{
    // Just the RTF sources are copied, so their compiled forms have to come from the "Maquette"
    // page.
    for (const char* name : {"entites.rtf", "proprietes.rtf"})
        std::filesystem::copy_file(kData + name, m_templates.File(name));
    auto model = std::make_unique<CMessageDoc>();
    model->SetInteractive(FALSE);
    ASSERT_TRUE(model->OnOpenDocument((kData + "gestion.mcd").c_str()));
    vtest::ModelWindow window;
    ASSERT_TRUE(window.Open(*model));

    size_t announced = 0;
    bool shown = false;
    m_driver.OnDialog(D::IDD, [&](CDialog& shownDialog) {
        auto& d = dynamic_cast<D&>(shownDialog);
        shown = true;
        // Counts the messages shown before the dialog opened. The last of them, at index announced
        // - 1, is checked after the command.
        announced = Messages().size();
        CString name;
        d.GetDlgItem(D::IDC_DOSSIER)->GetWindowText(name);
        EXPECT_EQ(name, "Standard");

        HTREEITEM listItem = d.FindTreeItem(
            [](const CVrItem* e) { return e->m_nKind == D::kEdition && e->m_strLabel == "ENTITE Liste"; });
        // A failed ASSERT leaves the callback, not the test body, so the checks after the command
        // are still reached.
        ASSERT_NE(listItem, nullptr);
        auto* list = static_cast<CEdition*>(d.GetTree().GetVrItem(listItem)->m_pData);
        CNiveauEdition* main = nullptr;
        CNiveauEdition* identifiers = nullptr;
        for (POSITION pos = list->GetLevels().GetHeadPosition(); pos;) {
            auto* level = static_cast<CNiveauEdition*>(list->GetLevels().GetNext(pos));
            if (level->m_nDepth == 0)
                main = level;
            // The identifiers' level is recognised by its kind together with its relation code;
            // the main level is the one at depth 0.
            if (level->m_nKind == 4 && level->m_nRelationCode == 6)
                identifiers = level;
        }
        ASSERT_TRUE(main && identifiers);

        // On each level's "Maquette" page: "Associer" through the chooser, then "&Compiler".
        CProperty& sheet = d.GetPropertySheet();
        for (auto [level, file] : {std::pair{main, "entites.rtf"}, std::pair{identifiers, "proprietes.rtf"}}) {
            SCOPED_TRACE(file);
            // The search starts at the edition's item and compares the data pointer, so a level of
            // another edition cannot match. A structured binding cannot be captured by name in
            // C++17, hence the copy.
            HTREEITEM item = d.FindTreeItem(
                [level = level](const CVrItem* e) { return e->m_nKind == D::kLevel && e->m_pData == level; }, listItem);
            ASSERT_NE(item, nullptr);
            d.GetTree().SelectItem(item);
            // The sheet has no window until a tree item is double-clicked. In the second pass it
            // is already open, and selecting the item is enough to change the level shown.
            if (!sheet.GetSafeHwnd()) {
                NMHDR hdr{d.GetTree().GetSafeHwnd(), D::IDC_TREE, NM_DBLCLK};
                d.SendMessage(WM_NOTIFY, D::IDC_TREE, reinterpret_cast<LPARAM>(&hdr));
            }
            ASSERT_NE(sheet.GetSafeHwnd(), nullptr);
            CPropertyPage* page = CUiTestDriver::ShowPage(sheet, CPropPage11::IDD);
            ASSERT_NE(page, nullptr);
            // The template chooser answers with the file.
            m_driver.OnDialog(CDialogAssocierMaquette::IDD, [file = file](CDialog& chooser) {
                auto* files = static_cast<CListBox*>(chooser.GetDlgItem(CDialogAssocierMaquette::IDC_FILES));
                // A start of -1 searches the whole list. SelectString sends no notification, so
                // the message below tells the chooser about the selection.
                EXPECT_GE(files->SelectString(-1, file), 0) << file;
                chooser.SendMessage(WM_COMMAND, MAKEWPARAM(CDialogAssocierMaquette::IDC_FILES, LBN_SELCHANGE),
                                    reinterpret_cast<LPARAM>(files->GetSafeHwnd()));
                CUiTestDriver::Click(chooser, IDOK);
            });
            CUiTestDriver::Click(*page, CPropPage11::IDC_ASSOCIATE);
            EXPECT_EQ(level->m_strTemplateFile, file);
            // Taken just before the click, so that the compilation must add exactly one message,
            // the one announcing its end.
            const size_t before = Messages().size();
            CUiTestDriver::Click(*page, CPropPage11::IDC_COMPILE);
            ASSERT_EQ(Messages().size(), before + 1);
            EXPECT_EQ(Messages().back(), AfxLoadString(kIdsCompilationEnded));
        }

        // ">" puts the edition in the composition; "&Générer" writes it.
        d.GetTree().SelectItem(d.FindTreeItem([list](const CVrItem* e) { return e->m_pData == list; }));
        ASSERT_TRUE(d.GetDlgItem(D::IDC_ADD)->IsWindowEnabled());
        CUiTestDriver::Click(d, D::IDC_ADD);
        EXPECT_TRUE(list->IsSelected());
        ASSERT_TRUE(d.GetDlgItem(D::IDC_GENERATE)->IsWindowEnabled());
        CUiTestDriver::Click(d, D::IDC_GENERATE);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CWindowModelDialogHost host;
    // The host is a local object, so the previous one is put back right after the command, before
    // any ASSERT can leave the test.
    CModelDialogHost* previous = SetModelDialogHost(&host);
    window.view->OnDocumentation(kCmdGenerateDocumentation);
    SetModelDialogHost(previous);

    ASSERT_TRUE(shown);
    // The folder was empty, so the command had to create the dossier file itself, with the first
    // number.
    EXPECT_TRUE(std::filesystem::exists(m_dossiers.File("DOSS0001.DSR")));
    // Guards the index below: with no message before the dialog, announced - 1 would wrap round to
    // a huge value.
    ASSERT_GE(announced, 1u);
    EXPECT_EQ(Messages()[announced - 1], AfxLoadString(47010));
    ASSERT_EQ(m_output.finished.size(), 1u);
    EXPECT_EQ(m_output.finished[0], CString("La génération du dossier Standard dans le fichier ")
                                        + m_output.path.c_str() + " s'est correctement effectuée.");

    // The header, each entity in name order followed by its identifiers, the footer.
    std::vector<std::string> shownLines;
    std::string why;
    ASSERT_TRUE(vtest::OfficeLines(m_output.path, shownLines, &why)) << why;
    EXPECT_EQ(shownLines, vtest::EntityListLines());
}

} // namespace
