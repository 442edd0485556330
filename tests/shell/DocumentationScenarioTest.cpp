// Documentation through the running program on a fresh profile: the standard
// dossiers shipped with the program put in place by the first start,
// "Générer documentation..." on the model gestion.mcd with its diagram, and
// the document read back by LibreOffice Writer, as text and as pages.

#include "docgen/views/DialogFinGenerationDossier.h"
#include "docgen/views/DialogDossier.h"
#include "platform/ui/ComboBox.h"
#include "platform/vrdll/StringTable.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using D = CDialogDossier;

const std::string kData = std::string(VANDREL_TEST_DATA_DIR) + "/docgen/";

class DocumentationScenario : public WorkbenchScenario {
protected:
    void SetUp() override
    {
        WorkbenchScenario::SetUp();
        // The program's data folder holds the dossiers' files as the build put them there.
        const std::filesystem::path data = std::filesystem::path(m_settings.MachineDir().Path()) / "dossiers";
        std::filesystem::copy(std::filesystem::path(VANDREL_BUILT_DATA_DIR) / "dossiers", data);
        m_model = m_files.File("gestion.mcd");
        std::filesystem::copy_file(kData + "gestion.mcd", m_model);
    }

    std::string m_model;
    vtest::TempDir m_results;
};

TEST_F(DocumentationScenario, TheShippedDossierDocumentsAModelAndItsDiagramOnAFreshProfile)
{
    ASSERT_TRUE(Start(CString(m_model.c_str())));
    ASSERT_NE(CurrentView(), nullptr);
    m_boxes.clear();

    // "Standard" with its lists of entities and relations and the graphics,
    // generated as it comes.
    const std::string result = m_results.File("gestion.rtf");
    std::vector<CString> parts, editions;
    bool shown = false;
    m_driver.OnDialog(D::IDD, [&](CDialog& dialog) {
        auto& d = dynamic_cast<D&>(dialog);
        shown = true;
        CString name;
        d.GetDlgItem(D::IDC_DOSSIER)->GetWindowText(name);
        EXPECT_EQ(name, "Standard");
        for (int i = 0; i < d.GetPartsList().GetItemCount(); ++i)
            parts.push_back(d.GetPartsList().GetItemText(i, 0));
        for (int i = 0; i < d.GetEditionsList().GetItemCount(); ++i)
            editions.push_back(d.GetEditionsList().GetItemText(i, 0));
        m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(result.c_str())};
            return answer;
        });
        m_driver.OnDialog(CDialogFinGenerationDossier::IDD, [](CDialog& done) { CUiTestDriver::Click(done, IDCANCEL); });
        CUiTestDriver::Click(d, D::IDC_GENERATE);
        m_driver.AnswerCommonDialogs(nullptr);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    Command(kCmdGenerateDocumentation);
    ASSERT_TRUE(shown);
    // No message: neither the one asking for dossiers nor a template fault.
    EXPECT_TRUE(m_boxes.empty()) << (m_boxes.empty() ? CString() : m_boxes.front()).GetString();
    EXPECT_EQ(parts, (std::vector<CString>{"Dossier", "En-tête / pied de page", "Graphiques"}));
    EXPECT_EQ(editions, (std::vector<CString>{"ENTITE Liste", "RELATION Liste"}));

    // The text holds every entity with its identifiers, after the diagram
    // (whose texts are in its picture); no relation to list.
    std::string text, why;
    ASSERT_TRUE(CUiTestDriver::OfficeText(result, text, &why)) << why;
    size_t at = 0;
    for (const char* line : {"Liste des entités", "A{B}\\C", "CODE_A", "CLIENT", "CODE", "NUM_CLIENT", "COMMANDE",
                             "NUM_COMMANDE", "PRODUIT", "REF_PRODUIT", "Élève", "MATRICULE",
                             "Fin de la liste des entités"}) {
        SCOPED_TRACE(line);
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << text;
    }
    EXPECT_EQ(text.find("Liste des relations"), std::string::npos) << text;

    // The first page is the diagram, under the page header, its names whole
    // as reviewed; then the list.
    const std::string pdf = m_results.File("gestion.pdf");
    ASSERT_TRUE(CUiTestDriver::OfficePdf(result, pdf, &why)) << why;
    ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), 2);
    EXPECT_NE(CUiTestDriver::PdfPageText(pdf, 1).find("Sous-modèle GESTION"), std::string::npos);
    EXPECT_NE(CUiTestDriver::PdfPageText(pdf, 2).find("Liste des entités"), std::string::npos);
    const std::string png = m_results.File("diagramme");
    ASSERT_FALSE(CUiTestDriver::PdfPage(pdf, 1, 100, png, &why).IsEmpty()) << why;
    EXPECT_TRUE(CUiTestDriver::PngMatchesReference(png + ".png", kData + "gestion-diagramme.png", 16, 20, &why))
        << why;
}

} // namespace
