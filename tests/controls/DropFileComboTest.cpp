/*
 * Tests a combo box that keeps a list of paths, completes typed text from it and takes dropped
 * files. Most tests build a fresh ComboFixture, set the combo's public limit and flags, act on it
 * through its methods or the test driver, and compare the entries, text or selection. Type and
 * Drop stand in for the keyboard and for a file drag, while Entries and Selection read the result
 * back. The settings have to be in place before the call under test, because they decide what it
 * does to the list. The last test runs drops and completion on a combo attached to an existing
 * window.
 */
#include "controls/general/DropFileCombo.h"

#include "controls/general/PathChecks.h"
#include "platform/core/Path.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

enum : UINT { kCombo = 300, kVkBack = 0x08, kVkDelete = 0x2E };

class CHost : public CWnd {
public:
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0)); }
};

// The host is declared first, so it is destroyed last and the combo goes while its parent window
// still exists.
struct ComboFixture {
    CHost host;
    CDropFileCombo combo;
    ComboFixture()
    {
        EXPECT_TRUE(combo.Create(static_cast<DWORD>(CBS_DROPDOWN | CBS_AUTOHSCROLL) | WS_VISIBLE, CRect(10, 10, 300, 200), &host, kCombo));
    }
};

std::vector<CString> Entries(const CComboBox& combo)
{
    std::vector<CString> entries(static_cast<size_t>(combo.GetCount()));
    for (int i = 0; i < combo.GetCount(); ++i)
        combo.GetLBText(i, entries[static_cast<size_t>(i)]);
    return entries;
}

// Types as a keyboard does: letters have key codes, "/" and "." do not here.
void Type(CWnd& control, const CString& text)
{
    // Sends one char at a time, so the text should be plain ASCII. For "d" the key code is that of
    // "D" and the character stays "d"; "/" goes with key code 0.
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        CUiTestDriver::SendKey(control, upper >= 'A' && upper <= 'Z' ? static_cast<UINT>(upper) : 0, CString(c));
    }
}

// The start of the selection is in the low word and its end in the high word; equal values mean a
// bare caret.
std::pair<int, int> Selection(const CComboBox& combo)
{
    const DWORD sel = combo.GetEditSel();
    return {LOWORD(sel), HIWORD(sel)};
}

// Dropped in the middle of the combo: on its edit field.
void Drop(CWnd& target, const std::vector<std::string>& paths)
{
    std::vector<CString> files;
    for (const std::string& p : paths)
        files.push_back(FromNativePath(p));
    CUiTestDriver::DropFiles(target, files);
}

} // namespace

TEST(DropFileCombo, AddingFollowsHistoryModeAndLimit)
{
    // `results` holds the index each AddString returns. In "full", "/4" finds three entries at
    // limit 3, so "/3" at index 2 goes and "/4" takes index 2. Without history "/a" is added
    // twice, although it begins "/a/b".
    struct Case {
        const char* name;
        int limit;
        BOOL history;
        std::vector<const char*> added;
        std::vector<int> results;
        std::vector<CString> entries;
    };
    const Case cases[] = {
        // The beginning of an entry, in any case, is that entry.
        {"prefix", 10, TRUE, {"/home/Anne/projets", "/HOME/anne", "/home/bob"}, {0, 0, 1},
         {"/home/Anne/projets", "/home/bob"}},
        {"no history", 10, FALSE, {"/a/b", "/a", "/a"}, {0, 1, 2}, {"/a/b", "/a", "/a"}},
        // A full list loses its entry at limit - 1 before the new one is added.
        {"full", 3, TRUE, {"/1", "/2", "/3", "/4"}, {0, 1, 2, 2}, {"/1", "/2", "/4"}},
        {"unbounded", 0, FALSE, {"/1", "/2", "/3"}, {0, 1, 2}, {"/1", "/2", "/3"}},
    };
    for (const Case& c : cases) {
        ComboFixture f;
        f.combo.m_nMaxHistory = c.limit;
        f.combo.m_bHistory = c.history;
        std::vector<int> results;
        for (const char* text : c.added)
            results.push_back(f.combo.AddString(text));
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_EQ(Entries(f.combo), c.entries) << c.name;
    }
}

TEST(DropFileCombo, InsertingAtTheEndOfAFullListKeepsTheNewEntry)
{
    ComboFixture f;
    f.combo.m_nMaxHistory = 2;
    f.combo.AddString("/1");
    f.combo.AddString("/2");
    // The list is full at 2, so "/2" at index 1 is dropped and the asked position 2 becomes 1. The
    // next insert drops "/3" in the same way and puts "/0" ahead of "/1".
    EXPECT_EQ(f.combo.InsertString(2, "/3"), 1);
    EXPECT_EQ(f.combo.InsertString(0, "/0"), 0);
    EXPECT_EQ(Entries(f.combo), (std::vector<CString>{"/0", "/1"}));
}

TEST(DropFileCombo, DroppedListIsWidenedToTheWidestEntry)
{
    ComboFixture f;
    const CString wide = "/" + CString('w', 200);
    f.combo.AddString("/a");
    f.combo.AddString(wide);
    EXPECT_GE(ctlsupport::GetComboDroppedWidth(&f.combo), ctlsupport::ComboTextWidth(&f.combo, wide));
}

TEST(DropFileCombo, AddToHistoryPutsTheTextFirstWithinTheLimit)
{
    struct Case {
        const char* name;
        int limit;
        BOOL history;
        std::vector<CString> before;
        CString added;
        std::vector<CString> after;
    };
    std::vector<CString> ten;
    for (int i = 9; i >= 0; --i)
        ten.push_back("/p" + CString(static_cast<char>('0' + i))); // most recent first
    // The new text followed by the nine most recent entries, "/p9" to "/p1"; the oldest, "/p0",
    // falls off at limit 10.
    std::vector<CString> eleventh{"/q"};
    eleventh.insert(eleventh.end(), ten.begin(), ten.begin() + 9);
    const Case cases[] = {
        {"eleventh", 10, TRUE, ten, "/q", eleventh},
        {"present moves up", 10, TRUE, {"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}},
        // The others go back in as any entry is added: the same path in another case is dropped.
        {"other case", 10, TRUE, {"/x/A", "/y"}, "/x/a", {"/x/a", "/y"}},
        {"no history", 10, FALSE, {"/a", "/b"}, "/c", {"/c"}},
        {"no limit", 0, TRUE, {"/a"}, "/c", {}},
    };
    for (const Case& c : cases) {
        ComboFixture f;
        // Filling with history off and a high limit stores the entries just as listed, with no
        // prefix matching or trimming. The case's own settings are applied only afterwards, for
        // AddToHistory.
        f.combo.m_nMaxHistory = 100;
        f.combo.m_bHistory = FALSE;
        for (const CString& e : c.before)
            f.combo.AddString(e);
        f.combo.m_nMaxHistory = c.limit;
        f.combo.m_bHistory = c.history;
        f.combo.AddToHistory(c.added);
        EXPECT_EQ(Entries(f.combo), c.after) << c.name;
    }
}

TEST(DropFileCombo, TypingCompletesFromTheListUntilBackspace)
{
    ComboFixture f;
    f.combo.AddString("/srv/Données/Modèles");
    f.combo.AddString("/srv/archives");
    f.combo.SetFocus();

    Type(f.combo, "/SRV/d");
    EXPECT_EQ(f.combo.GetWindowText(), CString("/srv/Données/Modèles"));
    // Six characters were typed and the entry has 20, an accented letter counting as one. The
    // entry's own case replaces the typed "/SRV/d".
    EXPECT_EQ(Selection(f.combo), std::make_pair(6, 20)); // the completed part, to be typed over

    Type(f.combo, "o");
    EXPECT_EQ(f.combo.GetWindowText(), CString("/srv/Données/Modèles"));
    // The "o" replaces the selection from 6 to 20, leaving "/srv/Do", which is completed again
    // with 7 characters kept.
    EXPECT_EQ(Selection(f.combo), std::make_pair(7, 20));

    // Completing here would bring back the part just removed, and the text could never be
    // shortened with Backspace.
    CUiTestDriver::SendKey(f.combo, kVkBack, "\b");
    EXPECT_EQ(f.combo.GetWindowText(), CString("/srv/Do")); // the highlighted part goes, not completed again

    Type(f.combo, "x");
    EXPECT_EQ(f.combo.GetWindowText(), CString("/srv/Dox")); // no entry: the text stays
    EXPECT_EQ(Selection(f.combo), std::make_pair(8, 8));

    // A character without a key code completes too.
    f.combo.SetWindowText("");
    // A Delete on the empty field must not leave completion off for the next character. "/" begins
    // both entries, and the first in the list is taken.
    CUiTestDriver::SendKey(f.combo, kVkDelete);
    Type(f.combo, "/");
    EXPECT_EQ(f.combo.GetWindowText(), CString("/srv/Données/Modèles"));
}

TEST(DropFileCombo, DropTakesTheFirstFileAndFollowsLinks)
{
    vtest::TempDir dir;
    const std::string folder = dir.File("dossier");
    const std::string file = dir.File("modèle.mcd");
    std::filesystem::create_directory(folder);
    vtest::WriteAll(file, "x");
    std::filesystem::create_directory_symlink(folder, dir.File("raccourci"));

    struct Case {
        const char* name;
        std::vector<std::string> dropped;
        BOOL files, folders;
        // For "link to a folder" this is the folder itself, not the link's path.
        std::string expected; // empty: the edit is unchanged
    };
    const Case cases[] = {
        {"first of three", {file, folder, dir.File("autre")}, TRUE, TRUE, file},
        {"link to a folder", {dir.File("raccourci")}, TRUE, TRUE, folder},
        {"folders refused", {folder}, TRUE, FALSE, ""},
        {"files refused", {file}, FALSE, TRUE, ""},
        {"missing", {dir.File("absent")}, TRUE, TRUE, ""},
    };
    for (const Case& c : cases) {
        ComboFixture f;
        f.combo.m_bAcceptFiles = c.files;
        f.combo.m_bAcceptFolders = c.folders;
        // A known text beforehand lets a refused drop be told from one that emptied the field.
        f.combo.SetWindowText("avant");
        Drop(f.combo, c.dropped); // drops land on the edit field
        const CString expected = c.expected.empty() ? CString("avant") : FromNativePath(c.expected);
        EXPECT_EQ(f.combo.GetWindowText(), expected) << c.name;
        if (!c.expected.empty()) {
            // After a drop the caret stands at the end with nothing selected.
            EXPECT_EQ(Selection(f.combo), std::make_pair(expected.GetLength(), expected.GetLength())) << c.name;
        }
    }
}

TEST(DropFileCombo, ComboTakenOverFromATemplateTakesDropsAndCompletes)
{
    vtest::TempDir dir;
    CHost host;
    // A plain combo owns the window, as one created from a dialog template would. The tested
    // object then finds it by its id, so it must get its drop and completion behaviour without its
    // own Create being called.
    CComboBox original;
    ASSERT_TRUE(original.Create(static_cast<DWORD>(CBS_DROPDOWN) | WS_VISIBLE, CRect(10, 10, 300, 200), &host, kCombo));
    CDropFileCombo combo;
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
    Drop(combo, {dir.Path()});
    EXPECT_EQ(combo.GetWindowText(), FromNativePath(dir.Path()));

    combo.SetWindowText("");
    combo.AddString("/abc");
    Type(combo, "/a");
    EXPECT_EQ(combo.GetWindowText(), CString("/abc"));
}
