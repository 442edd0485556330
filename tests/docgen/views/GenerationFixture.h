#pragma once
// Where a dossier's generation writes in tests: a documents folder in the
// settings, the result directory of the options, the result file "out.rtf"
// given to the file question, and the closing dialog answered "&Non" with
// its message kept.

#include "docgen/views/DialogFinGenerationDossier.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "support/TestSupport.h"
#include "support/model/DocumentDialogDouble.h"

#include <string>
#include <vector>

namespace vtest {

struct GenerationOutput {
    explicit GenerationOutput(CUiTestDriver& driver)
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocuments), CString(documents.Path().c_str()));
        GetOptionsGenerales()->SetDossierDirectory(CString(results.Path().c_str()));
        dialogs.fileToSave = [this](const CString&, const CString&, const CString&, CString& chosen, int&) {
            chosen = CString(path.c_str());
            return TRUE;
        };
        driver.OnDialog(CDialogFinGenerationDossier::IDD, [this](CDialog& dialog) {
            finished.push_back(dialog.GetDlgItemText(CDialogFinGenerationDossier::IDC_MESSAGE));
            CUiTestDriver::Click(dialog, IDCANCEL);
        });
    }
    GenerationOutput(const GenerationOutput&) = delete;
    GenerationOutput& operator=(const GenerationOutput&) = delete;

    TempDir documents;
    TempDir results;
    std::string path = results.File("out.rtf");
    DocumentDialogDouble dialogs;
    // The messages of the closing dialogs.
    std::vector<CString> finished;
};

// What the entity list of the fixture gestion.mcd reads as: the header, each
// entity in name order followed by its identifiers, the footer.
inline std::vector<std::string> EntityListLines()
{
    return {
        "Liste des entités",
        "Entité : A{B}\\C",     "Identifiant : CODE_A",
        "Entité : CLIENT",      "Identifiant : CODE", "Identifiant : NUM_CLIENT",
        "Entité : COMMANDE",    "Identifiant : NUM_COMMANDE",
        "Entité : PRODUIT",     "Identifiant : REF_PRODUIT",
        "Entité : Élève",       "Identifiant : MATRICULE",
        "Fin de la liste des entités",
    };
}

// The non-blank lines of a text LibreOffice Writer read, each without its
// leading and trailing blanks (the head's blank after the template group
// opens the first paragraph).
inline std::vector<std::string> ShownLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(" \r") + 1);
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The lines of the text LibreOffice Writer reads from `rtf` (ShownLines).
inline bool OfficeLines(const std::string& rtf, std::vector<std::string>& lines, std::string* why)
{
    std::string text;
    if (!CUiTestDriver::OfficeText(rtf, text, why))
        return false;
    lines = ShownLines(text);
    return true;
}

} // namespace vtest
