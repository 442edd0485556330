// The import menu's dispatcher: the kind of model a file holds, the schema
// shown before a Porvel 4.30 import, and what the user is told.

#include "exchange/ImportFichier.h"

#include "importers/porvel/PvReader.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/core/WinDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Seven complete lines, each ended by CR LF, so whatever a case appends starts on the eighth line
// of its file.
const std::string kHeader = "E\\EXPORT\\4.30\r\nE\\SEP\r\nE\\3\r\nE\\4\r\nE\\5\r\nE\\6\r\nE\\O\\JEU\r\n";
const std::string kPorvel = std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel/";

// The information dialog's name, group and model type after the pre-read.
struct PreRead {
    // Starts at -1 because 0 is a real result here (no kind recognised), so a value that was never
    // assigned cannot pass for it.
    int kind = -1;
    std::vector<CString> shown;
};

// The order matters: the information dialog is created first, the pre-read gives it its texts, and
// only then is it shown, read and destroyed.
PreRead PreReadFile(const std::string& path)
{
    CUiTestDriver driver;
    PreRead result;
    CreateDialogInfoImport(nullptr);
    CImportFichier import(CImportFichier::kFormatPorvel, CString::FromAnsi(path));
    result.kind = import.PreReadPorvel();
    // Registered before the dialog is shown, since the handler runs while it is up. If the dialog
    // never appeared, the list would stay empty and fail even against three expected empty
    // strings.
    driver.OnDialog(101, [&](CDialog& d) {
        for (int id : {1001, 1004, 1008})
            result.shown.push_back(d.GetDlgItemText(id));
        CUiTestDriver::Click(d, IDCANCEL);
    });
    ShowDialogInfoImport();
    DestroyDialogInfoImport();
    return result;
}

} // namespace

TEST(ImportDispatcher, PorvelKindComesFromTheFirstRecords)
{
    vtest::TempDir dir;
    struct Case {
        const char* what;
        std::string path;
        int kind;
        std::vector<CString> shown;
    };
    // Runs while the table of cases is being built, so the files exist before the loop starts.
    // ABSENT.EXP is named through dir.File alone and is therefore never written.
    const auto file = [&](const char* name, const std::string& body) {
        vtest::WriteAll(dir.File(name), kHeader + body);
        return dir.File(name);
    };
    const std::string model = "D\\DOMAINE\\G\r\nM\\MODELE\\M\r\n";
    // Naming a kind is not enough. In ENDED.EXP, Traitements would give 4, as traitements does in
    // TWICE.EXP, but the text stops before an S record and the result is 0, although the label L
    // has already reached the dialog.
    const Case cases[] = {
        {"a conceptual model, its schema described", kPorvel + "MCD.EXP", 1,
         {"BASE.SCH", "VENTES", "Modèle des commandes"}},
        {"a processing model: the activity types before the schema are passed by", kPorvel + "MGA.EXP", 4,
         {"FLUX.SCH", "", "Circuit des commandes"}},
        {"the kind named twice: the last one recognised, in any case",
         file("TWICE.EXP", model + "C\\EXECUTABLE\\Logique\r\nC\\EXECUTABLE\\traitements\r\nC\\EXECUTABLE\\Autre\r\n"
                           "S\\S1\r\n"),
         4, {"S1", "", ""}},
        {"no kind named", file("NONE.EXP", model + "C\\EXECUTABLE\\Autre\r\nS\\S1\r\n"), 0, {"S1", "", ""}},
        {"the first record is not a domain", file("NODOMAIN.EXP", "M\\MODELE\\M\r\nS\\S1\r\n"), 0, {"", "", ""}},
        {"no schema after the model", file("NOSCHEMA.EXP", model + "C\\EXECUTABLE\\Conceptuel\r\nO\\INDIVIDU\\A\r\n"),
         0, {"", "", ""}},
        {"a processing model that ends before its schema",
         file("ENDED.EXP", model + "C\\EXECUTABLE\\Traitements\r\nC\\LIBELLE\\L"), 0, {"", "", "L"}},
        {"a file that the reader cannot start", dir.File("ABSENT.EXP"), 0, {"", "", ""}},
    };
    for (const Case& c : cases) {
        const PreRead read = PreReadFile(c.path);
        EXPECT_EQ(read.kind, c.kind) << c.what;
        EXPECT_EQ(read.shown, c.shown) << c.what;
    }
    EXPECT_EQ(IsObject(), 0) << "the reader is ended";
}

TEST(ImportDispatcher, AmcKindComesFromTheFirstLineNamingOne)
{
    vtest::TempDir dir;
    struct Case {
        const char* lines;
        int kind;
    };
    // The first line that names a kind decides, and on a line with both words [ENTITES] wins. So
    // the first case gives 1, while in the second [TABLES] comes first and gives 3. Lower case is
    // not recognised, unlike in the Porvel records.
    const Case cases[] = {
        {"[MODELE]\r\n[TABLES] [ENTITES]\r\n[TABLES]\r\n", 1},
        {"[MODELE]\r\n[TABLES]\r\n[ENTITES]\r\n", 3},
        {"[MODELE]\r\n[entites]\r\n", 0},
    };
    for (const Case& c : cases) {
        vtest::WriteAll(dir.File("M.MCD"), c.lines);
        CImportFichier import(CImportFichier::kFormatAmc, CString::FromAnsi(dir.File("M.MCD")));
        // Detection reads from the opened file, so a failed open stops the test here.
        ASSERT_TRUE(import.Open());
        EXPECT_EQ(import.DetectAmcKind(), c.kind) << c.lines;
    }
}

TEST(ImportDispatcher, WhatTheUserIsTold)
{
    vtest::TempDir dir;
    // This file has its domain, model and schema but no EXECUTABLE record. The pre-read thus gets
    // far enough to show the dialog, and the refusal comes only after OK.
    vtest::WriteAll(dir.File("NONE.EXP"), kHeader + "D\\DOMAINE\\G\r\nM\\MODELE\\M\r\nS\\S1\r\n");
    vtest::WriteAll(dir.File("NONE.MCD"), "[MODELE]\r\n");
    struct Case {
        const char* what;
        int format;
        std::string path;
        int button; // of the information dialog; 0 when none shows
        std::vector<CString> boxes;
    };
    const CString notAnExport = "Ce fichier n'est pas un fichier d'export reconnu.";
    const Case cases[] = {
        {"cancelling the schema's dialog ends the import silently", CImportFichier::kFormatPorvel, kPorvel + "MCD.EXP",
         IDCANCEL, {}},
        {"a Porvel file of no known kind, confirmed", CImportFichier::kFormatPorvel, dir.File("NONE.EXP"), IDOK,
         {notAnExport}},
        {"an AMC file of no known kind", CImportFichier::kFormatAmc, dir.File("NONE.MCD"), 0, {notAnExport}},
        {"a file that does not open", CImportFichier::kFormatExchange, dir.File("ABSENT.EXP"), 0,
         {"Erreur sur le fichier " + CString::FromAnsi(dir.File("ABSENT.EXP")) + ".\n"}},
    };
    for (const Case& c : cases) {
        CUiTestDriver driver;
        std::vector<CString> boxes;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest& request) {
            // For the exchange format only the text up to and including the first line break is
            // compared; the rest is left out of the check. Without a line break, Find gives -1 and
            // Left(0) an empty string, which fails the comparison.
            boxes.push_back(request.text.Left(c.format == CImportFichier::kFormatExchange ? request.text.Find('\n') + 1
                                                                                           : request.text.GetLength()));
            if (request.text == notAnExport)
                EXPECT_EQ(request.type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP)) << c.what;
            return IDOK;
        });
        // Counted rather than just noted, so that a dialog shown twice, or shown in a case whose
        // button is 0, fails the test.
        int shown = 0;
        driver.OnDialog(101, [&](CDialog& d) {
            ++shown;
            CUiTestDriver::Click(d, c.button);
        });
        CImportFichier(c.format, CString::FromAnsi(c.path)).Run();
        EXPECT_EQ(shown, c.button ? 1 : 0) << c.what;
        EXPECT_EQ(boxes, c.boxes) << c.what;
    }
}
