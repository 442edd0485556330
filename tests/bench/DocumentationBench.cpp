// The documentation of a conceptual model of 1,000 objects: 250 entities of
// three properties each (one identifier, two others), documented by the
// dossier "Standard" with the list edition of the entities alone, its entity
// level and both property levels given templates compiled here (untimed).
// Each run writes the whole RTF document (the result file asked for, the
// head, the edition, the closing dialog answered "Non"). The baseline,
// measured in the same run, writes the bytes of that document through the
// same file class (written whole, then renamed). Prints both times (the best
// of a few runs) and their ratio; fails when the document lacks an object or
// a message is shown. Run by hand (bench_documentation [divisor], 0.5 for
// 500 entities); it is no test of the default run.

#include "BenchTiming.h"
#include "GenerationBench.h"
#include "docgen/views/DialogFinGenerationDossier.h"
#include "docgen/views/WindowModelDialogHost.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "platform/core/File.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/DocumentDialogDouble.h"
#include "tests/docgen/TemplateApplication.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int kEntities = 250;
constexpr int kRuns = 5;

// Entity and property level templates: a title, one paragraph per object
// with its name, a closing paragraph.
const char* const kEntityTemplate =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl;\\red0\\green0\\blue128;}\\pard\\plain {\\b #HEADER#}\\par "
    "\\pard\\plain \\f0\\fs28\\cf1 Liste des entit\\'e9s\\par "
    "{\\b #BODY#}\\par \\pard\\plain \\f0\\fs22\\b (*ENTITE.NOM*)\\b0 \\par "
    "{\\b #FOOTER#}\\par \\pard\\plain \\f1\\fs20 Fin de la liste\\par {\\b #END#}\\par }";
const char* const kPropertyTemplate =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
    "\\pard\\plain {\\b #HEADER#}\\par \\pard\\plain \\li567\\f0\\fs20\\i Propri\\'e9t\\'e9s\\i0\\par "
    "{\\b #BODY#}\\par \\pard\\plain \\li567\\f0\\fs20 (*PROPRIETE.NOM*)\\par "
    "{\\b #FOOTER#}\\par {\\b #END#}\\par }";

// Writes and compiles the template `name`; false, told, when it fails.
bool CompileTemplate(const vtest::TempDir& templates, CDossier* const* slot, const char* name, const char* source)
{
    vtest::WriteAll(templates.File(name), source);
    CMaquetteDocument maquette{CString(name), slot};
    if (maquette.Compile() && maquette.SaveCompiled())
        return true;
    std::fprintf(stderr, "the template %s does not compile\n", name);
    return false;
}

// How many times `what` occurs in `text`.
int Occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kEntities = vbench::TablesAsked(argc, argv, kEntities);
    vtest::IsolatedSettings settings;
    vtest::TempDir templates;
    vtest::TempDir results;
    WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), CString(templates.Path().c_str()));
    GetOptionsGenerales()->SetDossierDirectory(CString(results.Path().c_str()));
    GetOptionsGenerales()->SetShortNames(FALSE);
    vtest::TemplateApplication app;
    CUiTestDriver driver;
    // The closing dialog is the program's.
    CWindowModelDialogHost windows;
    SetModelDialogHost(&windows);
    vbench::CountedMessageBoxes boxes; // after the driver: its messages are counted here
    const std::string result = results.File("out.rtf");
    vtest::DocumentDialogDouble dialogs;
    dialogs.fileToSave = [&result](const CString&, const CString&, const CString&, CString& path, int&) {
        path = CString(result.c_str());
        return TRUE;
    };

    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    vtest::ConceptualBuilder model{doc};
    char name[32];
    for (int i = 0; i < kEntities; ++i) {
        std::snprintf(name, sizeof name, "ENT_%04d", i);
        model.Entity(name, {"ID"}, {"LIBELLE", "DATE_MAJ"});
    }

    CDossier dossier("Standard", 1);
    CDossier* const slot = &dossier;
    if (!CompileTemplate(templates, &slot, "entites.rtf", kEntityTemplate) ||
        !CompileTemplate(templates, &slot, "proprietes.rtf", kPropertyTemplate))
        return 1;
    CEdition* list = dossier.FindEdition(2); // "ENTITE Liste"
    if (!list || list->GetLevels().IsEmpty()) {
        std::fprintf(stderr, "the dossier has no list edition of the entities\n");
        return 1;
    }
    int propertyLevels = 0;
    for (POSITION pos = list->GetLevels().GetHeadPosition(); pos;) {
        auto* level = static_cast<CNiveauEdition*>(list->GetLevels().GetNext(pos));
        if (level->m_nDepth == 0) {
            level->m_strTemplateFile = "entites.rtf";
        } else if (level->m_nDepth == 1 && level->m_nKind == 4) {
            // The entity's identifiers and its other properties.
            level->m_strTemplateFile = "proprietes.rtf";
            ++propertyLevels;
        }
    }
    dossier.SetEditionIncluded(list, TRUE);
    dossier.m_bGraphics = FALSE;
    dossier.m_bHeader = dossier.m_bFooter = FALSE;
    dossier.m_nFormat = 2; // every object of the model

    BOOL generated = TRUE;
    const double documenting = vbench::BestMilliseconds(kRuns, [&] {
        driver.OnDialog(CDialogFinGenerationDossier::IDD,
                        [](CDialog& dialog) { CUiTestDriver::Click(dialog, IDCANCEL); });
        generated = generated && dossier.Generate(&doc, nullptr) == 1;
    });

    const std::vector<unsigned char> bytes = vtest::ReadAll(result);
    const std::string document(bytes.begin(), bytes.end());
    const std::string copy = results.File("copy.rtf");
    BOOL copied = TRUE;
    const double writing = vbench::BestMilliseconds(kRuns, [&] {
        CAtomicFile file;
        CFileException error;
        if (!file.Open(copy.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary,
                       &error)) {
            copied = FALSE;
            return;
        }
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Commit();
    });

    // Each entity's name, then its properties' (without the entity's).
    const int entities = Occurrences(document, "ENT_");
    const int properties = Occurrences(document, " ID\\par ") + Occurrences(document, " LIBELLE\\par ")
                           + Occurrences(document, " DATE_MAJ\\par ");
    std::printf("conceptual model: %d entities of 3 properties (%d objects), %d property levels, %zu bytes of RTF\n",
                kEntities, kEntities * 4, propertyLevels, document.size());
    std::printf("documentation with the list edition: %.1f ms\n", documenting);
    std::printf("writing the same bytes through the same file class: %.2f ms\n", writing);
    std::printf("ratio documentation / writing: %.1f\n", writing > 0 ? documenting / writing : 0.0);
    if (!generated || !copied || vtest::ReadAll(copy) != bytes || entities != kEntities ||
        properties != 3 * kEntities || boxes.count != 0) {
        std::fprintf(stderr, "unexpected result: %d entities and %d properties written (%d and %d expected), %d messages\n",
                     entities, properties, kEntities, 3 * kEntities, boxes.count);
        return 1;
    }
    return 0;
}
