#pragma once
// Where a dossier's generation writes in tests: a documents folder in the
// settings, the result directory of the options, the result file "out.rtf"
// given to the file question, and the closing dialog answered "&Non" with
// its message kept.

#include "docgen/DialogFinGenerationDossier.h"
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

} // namespace vtest
