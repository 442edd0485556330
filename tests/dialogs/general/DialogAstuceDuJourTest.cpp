// The tip of the day as the base library shows it: one tip per line of the
// tips file, the next one at each opening, the start-up switch kept.

#include "dialogs/general/DialogAstuceDuJour.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using D = CDialogAstuceDuJour;

struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CUiTestDriver driver;
    TipOfTheDayHandler previous = SetTipOfTheDayHandler(nullptr);
    Fixture() { D::Install(); }
    ~Fixture() { SetTipOfTheDayHandler(previous); }

    // The tips file holds Windows-1252 bytes, as the program's text files do.
    void WriteTips(const char* text) { std::ofstream(dir.File("ASTUCES.TXT"), std::ios::binary) << CString(text).Bytes(); }
    // The configured directory as the program hands it over: with a trailing backslash.
    BOOL Exec() { return ExecAstuceOnDay(nullptr, "Vandrel", CString(dir.Path().c_str()) + "\\", "Vandrel"); }
    static int Stored(const char* key) { return GetRegInt("Astuce du jour", key, -1); }
};

} // namespace

TEST(TipOfTheDay, ShowsTheNextTipAtEachOpeningAndKeepsTheSwitch)
{
    Fixture f;
    f.WriteTips("Premier\r\n\r\nDeuxième & dernier ou presque\nTroisième");
    CString shown, afterNext;
    UINT checked = 99;
    f.driver.OnDialog(D::IDD, [&](CDialog& d) {
        shown = d.GetDlgItemText(D::IDC_TIP);
        checked = d.IsDlgButtonChecked(D::IDC_SHOW_AT_START);
        CUiTestDriver::Click(d, D::IDC_NEXT);
        afterNext = d.GetDlgItemText(D::IDC_TIP);
        CUiTestDriver::Click(d, D::IDC_SHOW_AT_START);
        d.SendMessage(WM_CLOSE); // the close box keeps the choices too
    });
    EXPECT_TRUE(f.Exec());
    EXPECT_EQ(shown, "Premier");
    EXPECT_EQ(checked, static_cast<UINT>(BST_UNCHECKED)) << "the start-up switch is off by default";
    EXPECT_EQ(afterNext, "Deuxième & dernier ou presque") << "empty lines are no tips";
    EXPECT_EQ(Fixture::Stored("Afficher l'astuce"), 1);
    EXPECT_EQ(Fixture::Stored("Prochaine astuce"), 2);

    f.driver.OnDialog(D::IDD, [&](CDialog& d) {
        shown = d.GetDlgItemText(D::IDC_TIP);
        checked = d.IsDlgButtonChecked(D::IDC_SHOW_AT_START);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_TRUE(f.Exec());
    EXPECT_EQ(shown, "Troisième");
    EXPECT_EQ(checked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Fixture::Stored("Prochaine astuce"), 0) << "after the last tip comes the first";
}

TEST(TipOfTheDay, StartsOverOrShowsNothingWhenTheFileChanged)
{
    Fixture f;
    // A file that shrank below the kept place starts over.
    WriteRegInt("Astuce du jour", "Prochaine astuce", 7);
    f.WriteTips("Seule astuce\n");
    CString shown;
    f.driver.OnDialog(D::IDD, [&](CDialog& d) { shown = d.GetDlgItemText(D::IDC_TIP); });
    EXPECT_TRUE(f.Exec());
    EXPECT_EQ(shown, "Seule astuce");

    // Without tips nothing opens.
    const size_t opened = f.driver.DialogsShown().size();
    for (const char* bytes : {"", "\r\n\n"}) {
        f.WriteTips(bytes);
        EXPECT_FALSE(f.Exec());
    }
    std::remove(f.dir.File("ASTUCES.TXT").c_str());
    EXPECT_FALSE(f.Exec());
    EXPECT_EQ(f.driver.DialogsShown().size(), opened);
}
