// The AS/400 module as a caller loads it: its code rule, the functions it
// does not offer, the state of the host over the null link, and a
// generation up to the viewer.

#include "tests/plugins/PluginHarness.h"

#include "platform/core/PrivateProfile.h"
#include "platform/draw/GdiObjects.h"
#include "platform/kx/KX.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Calls the AS/400 module's exports as a host program would and checks their answers, their
// message boxes and the dialogs they open. Each test prepares a KX document, and where needed the
// viewer setting, before the call, because the export reads them while it runs. Handlers
// registered on the driver act as the user inside that call. The connection can outlive a call, so
// it is closed after each test while the module is still loaded.
class AS400ExportsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_module.IsLoaded()) << m_module.GetError(); }
    // Runs even when SetUp failed, hence the test on the export before calling it.
    void TearDown() override
    {
        if (auto close = m_module.Export<VRAS400CloseConnexionProc>("VRAS400CloseConnexion"))
            close();
    }
    template <class Proc>
    Proc Get(const char* name)
    {
        Proc proc = m_module.Export<Proc>(name);
        EXPECT_NE(proc, nullptr) << name;
        return proc;
    }

    vtest::IsolatedSettings m_settings;
    CPluginHarness m_module{"vras400"};
};

TEST_F(AS400ExportsTest, ValidateCodeReplacesOperatorsAndKeepsTenCharacters)
{
    // Operators, parentheses and quotes each become one underscore, so the length is kept: the ten
    // characters of the fourth case give ten underscores. Dots, blanks and lower case pass
    // unchanged, and anything beyond ten characters is cut.
    const auto validate = Get<VRL4GValidateCodeProc>("VRL4GValidateCode");
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"A+B(C)", "A_B_C_"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"},
        {"", ""},
        {"+-*/!=<>'\"", "__________"},
        {"a.b c", "a.b c"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(validate(c.code), c.expected) << c.code;
}

TEST_F(AS400ExportsTest, WhatTheModuleDoesNotOfferIsToldWithItsAnswer)
{
    CUiTestDriver driver;
    // The exports are called while this table is being initialised, in the order of its rows, so
    // message box i belongs to row i. The driver has to exist before it to catch them.
    const struct {
        int result;
        int expected;
        const char* text;
    } cases[] = {
        {Get<VRL4GReverseProc>("VRL4GReverse")(nullptr), 0,
         "Fonction de reverse engineering non encore implémentée pour l'AS/400"},
        {Get<VRL4GDisplayDialogTableProc>("VRL4GDisplayDialogTable")(nullptr, 0), 2,
         "Pas de valeurs étendues pour les Tables"},
        {Get<VRL4GDisplayDialogIndexProc>("VRL4GDisplayDialogIndex")(nullptr, 0, 0), 2,
         "Pas de valeurs étendues pour les index"},
        {Get<VRL4GUpdateProc>("VRL4GUpdate")(nullptr, nullptr), 2,
         "Procédure de mise à jour de l'AS/400 non encore implémentée"},
    };
    // Guards the indexing below, which needs one message box per row.
    ASSERT_EQ(driver.MessageBoxes().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result, cases[i].expected) << cases[i].text;
        EXPECT_EQ(driver.MessageBoxes()[i].text, CString::FromUtf8(cases[i].text));
        // The mask keeps only the icon bits, leaving the button choice out of the comparison.
        EXPECT_EQ(driver.MessageBoxes()[i].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
        EXPECT_EQ(driver.MessageBoxes()[i].caption, "Interface AS/400");
    }
}

TEST_F(AS400ExportsTest, TheStateDialogShowsTheHostsProgress)
{
    const auto state = Get<VRAS400DisplayDialogStateProc>("VRAS400DisplayDialogState");
    // The null link takes its progress from the library name, in hundredths of a percent: "5000"
    // gives 50.00 %. A minus sign turns it into an error, so "-2500" gives 25.00 % with errors,
    // and a name that is not a number counts as 0.
    const struct {
        const char* library;
        const char* text;
        bool filled;
    } cases[] = {
        {"", "Aucune erreur à 0.00 %", false},
        {"BIBVR", "Aucune erreur à 0.00 %", false},
        {"5000", "Aucune erreur à 50.00 %", true},
        {"-2500", "Erreur(s) à 25.00 %", false},
    };
    for (const auto& c : cases) {
        ResetKx();
        const int document = VRKXCreateDocument();
        VRKXSetDocumentExtAttValue(document, 500, "DICTVR", 0);
        VRKXSetDocumentExtAttValue(document, 501, c.library, 0);
        CUiTestDriver driver;
        CString shown;
        // CLR_INVALID is no real colour, so a gauge that was never sampled cannot pass for a
        // filled one.
        COLORREF left = CLR_INVALID;
        driver.OnDialog(110, [&](CDialog& dialog) {
            CWnd* gauge = dialog.GetDlgItem(1042);
            ASSERT_NE(gauge, nullptr);
            const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(*gauge);
            // A point close to the left edge is covered as soon as the bar has some length. At 25
            // % with errors it is still not the highlight colour.
            left = picture.Pixel(3, picture.height / 2);
            shown = gauge->GetWindowText();
            CUiTestDriver::Click(dialog, IDOK);
        });
        EXPECT_EQ(state(nullptr, document), 1) << c.library;
        EXPECT_EQ(shown, CString::FromUtf8(c.text)) << c.library;
        EXPECT_EQ(left == GetSysColor(COLOR_HIGHLIGHT), c.filled) << c.library;
    }
}

TEST_F(AS400ExportsTest, TheStateReadsTheDocumentOfEachCall)
{
    // The connection stays open between the calls; the progress asked about
    // is the one of the document given now.
    const int first = VRKXCreateDocument();
    VRKXSetDocumentExtAttValue(first, 501, "1000", 0);
    const int second = VRKXCreateDocument();
    VRKXSetDocumentExtAttValue(second, 501, "7525", 0);
    // Opening with the first document would give 10.00 %; the text must be 75.25 %, from the
    // document passed to the state call.
    EXPECT_EQ(Get<VRAS400OpenConnexionProc>("VRAS400OpenConnexion")(nullptr, first), 1);
    CUiTestDriver driver;
    CString shown;
    driver.OnDialog(110, [&](CDialog& dialog) {
        CUiTestDriver::ScreenPicture(dialog);
        shown = dialog.GetDlgItem(1042)->GetWindowText();
    });
    EXPECT_EQ(Get<VRAS400DisplayDialogStateProc>("VRAS400DisplayDialogState")(nullptr, second), 1);
    EXPECT_EQ(shown, CString::FromUtf8("Aucune erreur à 75.25 %"));
}

TEST_F(AS400ExportsTest, AGenerationEndsOnItsDialogAndStartsTheViewer)
{
    vtest::TempDir dir;
    // The recorder's program takes the viewer's place and its full path goes into the settings,
    // which must happen before the generation reads them.
    vtest::ProgramRecorder viewer(dir, "vrvis400");
    ASSERT_TRUE(CPrivateProfile(CString(m_settings.UserDir().File("VRAS400.INI").c_str()))
                    .WriteString("Options", "Viewer", viewer.Program().c_str()));
    KxAddUserType("CODE", {{109, "365"}});
    KxAddTable("CLIENT", "Clients");
    const int document = VRKXCreateDocument();

    CUiTestDriver driver;
    driver.OnDialog(104, [&](CDialog& end) {
        // The first click starts the viewer without closing the dialog; the second one ends it.
        CUiTestDriver::Click(end, IDOK);
        EXPECT_TRUE(end.IsWindowVisible()) << "\"&Voir\" leaves the dialog open";
        CUiTestDriver::Click(end, IDCANCEL);
    });
    // Filled beforehand so that any write to the caller's buffer would show: this generation
    // answers 2 and returns no path.
    char path[260] = "unchanged";
    EXPECT_EQ(Get<VRL4GGenerateProc>("VRL4GGenerate")(nullptr, path, document), 2);
    EXPECT_STREQ(path, "unchanged");
    EXPECT_EQ(viewer.Wait(), "");
    EXPECT_TRUE(driver.MessageBoxes().empty());
    // Progress dialog 102 comes first, end dialog 104 after it.
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{102, 104}));
}

TEST_F(AS400ExportsTest, AViewerNotSetOrNotAbsoluteIsTold)
{
    // The empty case has to come first: it writes nothing and finds no viewer set, whereas the
    // name written for the second case stays in the settings.
    for (const char* viewer : {"", "vrvis400"}) {
        if (*viewer)
            CPrivateProfile(CString(m_settings.UserDir().File("VRAS400.INI").c_str()))
                .WriteString("Options", "Viewer", viewer);
        CUiTestDriver driver;
        driver.OnDialog(104, [](CDialog& end) {
            CUiTestDriver::Click(end, IDOK);
            CUiTestDriver::Click(end, IDCANCEL);
        });
        EXPECT_EQ(Get<VRL4GGenerateProc>("VRL4GGenerate")(nullptr, nullptr, VRKXCreateDocument()), 2);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u) << viewer;
        // With no setting the message names the default "VRVIS400.EXE"; a name without a full path
        // is refused and quoted as it was written.
        const CString first = *viewer ? CString(viewer) + "." : CString("VRVIS400.EXE.");
        EXPECT_EQ(driver.MessageBoxes()[0].text,
                  first + "\n" + CString::FromUtf8("Impossible de trouver le programme ou un de ses composants."));
        EXPECT_EQ(driver.MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
    }
}

TEST_F(AS400ExportsTest, CancellingTheGenerationAnswers2WithoutItsEnd)
{
    KxAddUserType("CODE", {{109, "365"}});
    CUiTestDriver driver;
    driver.OnDialog(102, [](CDialog& progress) { CUiTestDriver::Click(progress, IDCANCEL); });
    EXPECT_EQ(Get<VRL4GGenerateProc>("VRL4GGenerate")(nullptr, nullptr, VRKXCreateDocument()), 2);
    // A completed generation answers 2 as well, so it is the absence of dialog 104 that shows the
    // cancel took effect.
    EXPECT_EQ(driver.DialogsShown(), std::vector<UINT>{102});
}

} // namespace
