// The results window (26050): the lines of a reverse run go into its code
// editor in the colour and weight of entry 0 as each is written, the user
// cannot change them, and the editor has neither margin nor marks.

#include "dbgen/views/DialogResultats.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultsWindow, ReverseLinesKeepTheirColoursAndStayReadOnlyWithoutMarginOrMarks)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "STATIC", "Frame", WS_POPUP | WS_CAPTION, CRect(0, 0, 600, 200), nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    CDialogResultats results(&owner);
    ASSERT_TRUE(results.Create(CDialogResultats::IDD, &owner));
    ASSERT_TRUE(results.IsSetUp());
    CCodeEditCtrl& edit = results.GetEditCtrl();

    // As the reverse engineering writes them: one entry-0 colour per line, level 2 and above bold.
    const struct {
        const char* text;
        COLORREF colour;
        BOOL bold;
    } lines[] = {
        {"Reverse de la base ventes\n", RGB(0, 128, 128), FALSE},
        {"Table CLIENT\n", RGB(0, 0, 0), TRUE},
        {"Erreur : colonne inconnue\n", RGB(255, 0, 0), FALSE},
    };
    for (const auto& line : lines) {
        results.SetColorEntry(0, line.colour, line.bold);
        results.InsertText(line.text);
    }
    // Entry 10 of the runs' table has no place in the editor's ten: ignored.
    results.SetColorEntry(10, RGB(1, 2, 3), TRUE);
    EXPECT_EQ(results.GetText(), "Reverse de la base ventes\r\nTable CLIENT\r\nErreur : colonne inconnue\r\n");
    long at = 0;
    for (const auto& line : lines) {
        CString text = line.text;
        text.Replace("\n", "\r\n");
        edit.SetSel(at, at + text.GetLength() - 2);
        CHARFORMAT format;
        format.dwMask = CFM_COLOR | CFM_BOLD;
        edit.GetSelectionCharFormat(format);
        EXPECT_EQ(format.dwMask & (CFM_COLOR | CFM_BOLD), static_cast<DWORD>(CFM_COLOR | CFM_BOLD)) << line.text;
        EXPECT_EQ(format.crTextColor, line.colour) << line.text;
        EXPECT_EQ((format.dwEffects & CFE_BOLD) != 0, line.bold != FALSE) << line.text;
        at += text.GetLength();
    }

    // Typing, pasting or deleting is refused with a beep.
    int beeps = 0;
    const BeepHandler previous = SetBeepHandler([&](UINT) { ++beeps; });
    edit.SetSel(0, 0);
    CUiTestDriver::SendKey(edit, 0, "x");
    CUiTestDriver::SendKey(edit, 0x2E); // Delete
    SetBeepHandler(previous);
    EXPECT_EQ(results.GetText(), "Reverse de la base ventes\r\nTable CLIENT\r\nErreur : colonne inconnue\r\n");
    EXPECT_GE(beeps, 1);

    // No margin beside it, and neither breakpoints nor bookmarks.
    EXPECT_FALSE(edit.IsMarginVisible());
    EXPECT_FALSE(edit.AreBreakpointsEnabled());
    EXPECT_FALSE(edit.AreBookmarksEnabled());
    edit.ToggleBookmark(0);
    edit.ToggleBreakpoint(1);
    EXPECT_EQ(edit.GetLineMarks(0), 0);
    EXPECT_EQ(edit.GetLineMarks(1), 0);

    results.Clear();
    EXPECT_EQ(results.GetText(), "");
    results.DestroyWindow();
}

} // namespace
