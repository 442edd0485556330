// The documentation of a model from end to end: a conceptual model read from
// its file, two templates re-saved by LibreOffice Writer compiled, the dossier
// "Standard" writing its list of entities through them into an RTF document,
// and that document read back by LibreOffice Writer, as text and as a page.

#include "GenerationFixture.h"
#include "TemplateFixture.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/EditionLevel.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "support/model/ConceptualFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kData = std::string(VANDREL_TEST_DATA_DIR) + "/docgen/";
const std::string kModel = kData + "gestion.mcd";

// Every object made at one fixed time, with a fixed model key: the same maker
// always makes the same file.
constexpr std::int64_t kMadeAt = 1767603600; // 5 January 2026, 9:00 UTC

// The model of the fixture gestion.mcd: five entities, two of them with names
// that RTF must escape or that need the page's code set, each with one or two
// identifiers and a property that is not one, drawn on its sub-model.
void MakeModel(CMessageDoc& doc)
{
    CTime::SetFixedCurrentTime(kMadeAt);
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    auto* subModel = new CVuePartielle("GESTION");
    subModel->SetId(1);
    doc.AddSubModel(subModel);
    doc.SetCurrentSubModelCode(1);
    doc.SetModelKey(0x47455354);
    vtest::ConceptualBuilder model{doc};
    model.Entity("PRODUIT", {"REF_PRODUIT"}, {"LIBELLE"});
    model.Entity("CLIENT", {"NUM_CLIENT", "CODE"}, {"NOM"});
    model.Entity("Élève", {"MATRICULE"}, {"NOM"});
    model.Entity("COMMANDE", {"NUM_COMMANDE"}, {"DATE_CDE"});
    model.Entity("A{B}\\C", {"CODE_A"}, {"TEXTE"});
    // Two rows of boxes with their properties, each fitted to its texts.
    std::vector<CFigure*> boxes;
    for (CVRObject* object : doc.GetObjects()) {
        if (!dynamic_cast<CEntite*>(object))
            continue;
        const int x = 40 + 200 * (static_cast<int>(boxes.size()) % 3), y = 40 + 160 * (static_cast<int>(boxes.size()) / 3);
        CFigure* figure = subModel->AddFigure(object, FALSE);
        ASSERT_NE(figure, nullptr);
        figure->SetRect(x, y, x + 1, y + 1);
        boxes.push_back(figure);
    }
    subModel->SyncAllItemFigures();
    for (CFigure* box : boxes)
        box->Invalidate();
    CTime::SetFixedCurrentTime(0);
}

std::vector<unsigned char> Saved(CMessageDoc& doc, const std::string& path)
{
    CTime::SetFixedCurrentTime(kMadeAt); // the save stamps the model
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    CTime::SetFixedCurrentTime(0);
    return vtest::ReadAll(path);
}

// The fixture is its maker's model, saved: VANDREL_UPDATE_FIXTURES=1 writes it again.
TEST(DocumentationModel, TheFixtureIsTheMakersModelAndKeepsItsBytes)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CMessageDoc doc;
    MakeModel(doc);
    const std::vector<unsigned char> made = Saved(doc, dir.File("gestion.mcd"));
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        vtest::WriteAll(kModel, std::string(made.begin(), made.end()));
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(vtest::ReadAll(kModel), "gestion"),
              vtest::ModelBytesBeforeClosingRecord(made, "gestion"));

    // Read and saved again, it keeps its bytes.
    vtest::TempDir other;
    const std::string copy = other.File("gestion.mcd");
    std::filesystem::copy_file(kModel, copy);
    CMessageDoc reread;
    reread.SetInteractive(FALSE);
    ASSERT_TRUE(reread.OnOpenDocument(copy.c_str()));
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(Saved(reread, copy), "gestion"),
              vtest::ModelBytesBeforeClosingRecord(vtest::ReadAll(kModel), "gestion"));
}

class DocumentationEndToEnd : public vtest::TemplateTest {
protected:
    // The fixture template `name` in the templates folder, compiled.
    void Compile(const std::string& name)
    {
        std::filesystem::copy_file(kData + name, m_templates.File(name));
        CMaquetteDocument maquette(CString(name.c_str()), &m_slot);
        ASSERT_TRUE(maquette.Compile()) << (Messages().empty() ? CString() : Messages().back()).GetString();
        ASSERT_TRUE(maquette.SaveCompiled());
    }

    vtest::GenerationOutput m_output{m_driver};
    CDossier m_dossier{"Standard", 1};
    CDossier* m_slot = &m_dossier;
};

TEST_F(DocumentationEndToEnd, TheEntityListReadsBackInTheWordProcessorInNameOrder)
{
    Compile("entites.rtf");
    Compile("proprietes.rtf");
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    ASSERT_TRUE(doc.OnOpenDocument(kModel.c_str()));

    // "ENTITE Liste": entites.rtf on its main level, proprietes.rtf on the identifiers' level.
    CEdition* list = nullptr;
    for (POSITION pos = m_dossier.GetEditions().GetHeadPosition(); pos;) {
        auto* edition = static_cast<CEdition*>(m_dossier.GetEditions().GetNext(pos));
        if (edition->GetTitle() == "ENTITE Liste")
            list = edition;
    }
    ASSERT_NE(list, nullptr);
    int identifierLevels = 0;
    for (POSITION pos = list->GetLevels().GetHeadPosition(); pos;) {
        auto* level = static_cast<CNiveauEdition*>(list->GetLevels().GetNext(pos));
        if (level->m_nDepth == 0)
            level->m_strTemplateFile = "entites.rtf";
        if (level->m_nKind == 4 && level->m_nRelationCode == 6) {
            level->m_strTemplateFile = "proprietes.rtf";
            ++identifierLevels;
        }
    }
    ASSERT_EQ(identifierLevels, 1);
    m_dossier.SetEditionIncluded(list, TRUE);
    m_dossier.m_nFormat = 2; // every object of the model: no diagram is open here

    ASSERT_EQ(m_dossier.Generate(&doc, nullptr), 1);
    ASSERT_EQ(m_output.finished.size(), 1u);
    EXPECT_EQ(m_output.finished[0], CString("La génération du dossier Standard dans le fichier ")
                                        + m_output.path.c_str() + " s'est correctement effectuée.");
    std::string why;
    EXPECT_TRUE(CUiTestDriver::IsSoundRtf(m_output.path, &why)) << why;
    // Every font the text names is in the document's font table (the
    // templates' fonts carry alternative names in groups of their own).
    const std::vector<unsigned char> bytes = vtest::ReadAll(m_output.path);
    const std::string rtf(bytes.begin(), bytes.end());
    const size_t tableEnd = rtf.find("}}", rtf.find("{\\fonttbl"));
    ASSERT_NE(tableEnd, std::string::npos);
    std::set<std::string> declared, named;
    const std::regex font(R"(\\f[0-9]+)");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), font); it != std::sregex_iterator(); ++it)
        (static_cast<size_t>(it->position()) < tableEnd ? declared : named).insert(it->str());
    for (const std::string& used : named)
        EXPECT_TRUE(declared.count(used)) << used << " is named but not declared";

    // The header, each entity in name order followed by its identifiers, the footer.
    std::vector<std::string> shown;
    ASSERT_TRUE(vtest::OfficeLines(m_output.path, shown, &why)) << why;
    EXPECT_EQ(shown, vtest::EntityListLines());

    // Page 1 as a reader sees it.
    const std::string pdf = m_output.results.File("out.pdf");
    ASSERT_TRUE(CUiTestDriver::OfficePdf(m_output.path, pdf, &why)) << why;
    const CUiTestDriver::Picture page = CUiTestDriver::PdfPage(pdf, 1, 50, m_output.results.File("page"), &why);
    ASSERT_FALSE(page.IsEmpty()) << why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(page, kData + "entites-page1.png", 0, 0, &why)) << why;
}

} // namespace
