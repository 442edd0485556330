// The dialogs of a control's annotation, free text and validation rule
// text: each edits a copy of its value and writes it back on "Ok" only.

#include "mockup/options/TextValueDialogs.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

// Looks the edit up by the annotation dialog's control id, and serves all three dialogs because
// they share that id.
CString EditText(CDialog& d) { return d.GetDlgItem(CDialogAnnotation::IDC_TEXT)->GetWindowText(); }
void SetEditText(CDialog& d, const char* text) { d.GetDlgItem(CDialogAnnotation::IDC_TEXT)->SetWindowText(text); }

using Make = std::function<std::unique_ptr<CDialog>(CValeurTexte*)>;

// The three dialogs also answer to one dialog id, so the caption is what tells a test which of
// them really opened.
const struct Kind {
    const char* caption;
    Make make;
} kKinds[] = {
    {"Annotation", [](CValeurTexte* v) { return std::make_unique<CDialogValeurTexte>(v); }},
    {"Saisie de texte libre", [](CValeurTexte* v) { return std::make_unique<CDialogTexteLibre>(v); }},
    {"Texte de la règle", [](CValeurTexte* v) { return std::make_unique<CDialogTexteRegle>(v); }},
};

} // namespace

TEST(TextValueDialogs, OkWritesTheTypedTextBackAndCancelLeavesTheValue)
{
    vtest::IsolatedSettings settings;
    for (const Kind& kind : kKinds) {
        // Three kinds times two buttons make six runs, each with its own driver and value so that
        // no text carries over.
        for (UINT how : {UINT{IDOK}, UINT{IDCANCEL}}) {
            CUiTestDriver driver;
            CString caption;
            CString shown;
            // Registered before DoModal, which returns only once a button closes the dialog; the
            // handler fills the outer locals by reference for the checks afterwards.
            driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
                caption = d.GetWindowText();
                shown = EditText(d);
                // The line break shows that text of several lines comes back unchanged.
                SetEditText(d, "nouveau\r\ntexte");
                CUiTestDriver::Click(d, how);
            });
            CValeurTexte value("avant");
            std::unique_ptr<CDialog> dialog = kind.make(&value);
            EXPECT_EQ(dialog->DoModal(), static_cast<INT_PTR>(how)) << kind.caption;
            EXPECT_EQ(caption, kind.caption);
            EXPECT_EQ(shown, "avant");
            EXPECT_EQ(value.GetText(), how == IDOK ? CString("nouveau\r\ntexte") : CString("avant")) << kind.caption;
        }
    }
}

TEST(TextValueDialogs, AnEmptyValueShowsAnEmptyEdit)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // Starts as "?" because a default CString is already empty: if the handler never ran, the
    // comparison with "" would still pass.
    CString caption = "?";
    CString shown = "?";
    driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
        caption = d.GetWindowText();
        shown = EditText(d);
        CUiTestDriver::Click(d, IDCANCEL);
    });
    CValeurTexte rule;
    CDialogTexteRegle dialog(&rule);
    dialog.DoModal();
    EXPECT_EQ(caption, "Texte de la règle");
    EXPECT_EQ(shown, "");
}

TEST(TextValueDialogs, TheLoadButtonShowsTheFileAndAGivenUpLoadKeepsWhatWasTyped)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    const std::string path = dir.File("texte.txt");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // dialog loads it.
    std::ofstream(path, std::ios::binary) << "du fichier";
    for (const bool choose : {true, false}) {
        CUiTestDriver driver;
        driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            // When choose is false the answer stays as constructed, with no path, which plays the
            // abandoned file choice.
            if (choose) {
                answer.result = IDOK;
                answer.paths.push_back(CString(path.c_str()));
            }
            return answer;
        });
        CString afterLoad;
        driver.OnDialog(CDialogAnnotation::IDD, [&](CDialog& d) {
            // Typed before the load and different from "avant", so the three possible outcomes can
            // be told apart.
            SetEditText(d, "tapé");
            CUiTestDriver::Click(d, CDialogAnnotation::IDC_LOAD);
            // Read before Ok, to check the edit itself apart from what is written back.
            afterLoad = EditText(d);
            CUiTestDriver::Click(d, IDOK);
        });
        CValeurTexte value("avant");
        CDialogTexteLibre dialog(&value);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // With a file chosen, "du fichier" replaces "tapé"; otherwise "tapé" stays and Ok stores
        // it.
        const CString expected = choose ? CString("du fichier") : CString("tapé");
        EXPECT_EQ(afterLoad, expected) << choose;
        EXPECT_EQ(value.GetText(), expected) << choose;
    }
}
