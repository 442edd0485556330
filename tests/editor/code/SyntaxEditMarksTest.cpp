// The script edit control's line marks, its margin and its editable range,
// by real input.

#include "SyntaxEditFixture.h"

using edtest::EditorHost;
using edtest::IsEnabled;

namespace {

CRect RectInParent(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    wnd.GetParent()->ScreenToClient(&rect);
    return rect;
}

const char* const kFiveLines = "a = 1\r\nb = 2\r\nc = 3\r\nd = 4\r\ne = 5";

} // namespace

TEST(SyntaxEditMarks, ToggleSetAndClearKeepOneRecordPerLine)
{
    EditorHost host;
    host.edit.SetText(kFiveLines);
    host.edit.ToggleBreakpoint(1);
    host.edit.ToggleBookmark(1);
    EXPECT_EQ(host.edit.GetLineMarks(1), kMarkBreakpoint | kMarkBookmark);
    EXPECT_EQ(host.edit.GetMarks().GetSize(), 1);
    host.edit.ToggleBreakpoint(1);
    host.edit.ToggleBookmark(1);
    EXPECT_EQ(host.edit.GetMarks().GetSize(), 0);
    // Beyond the last line: ignored, the line count answered.
    EXPECT_EQ(host.edit.SetLineMarks(5, kMarkBookmark, kMarksSet), 5);
    EXPECT_EQ(host.edit.GetMarks().GetSize(), 0);
    // -1 is the caret's line; the commands act there.
    host.Caret(15);
    host.edit.SendMessage(WM_COMMAND, kCmdToggleBreakpoint);
    host.edit.SendMessage(WM_COMMAND, kCmdToggleBookmark);
    EXPECT_EQ(host.edit.GetLineMarks(2), kMarkBreakpoint | kMarkBookmark);
    host.edit.SetLineMarks(3, kMarkCurrent, kMarksSet);
    host.edit.SendMessage(WM_COMMAND, kCmdClearBreakpoints);
    EXPECT_EQ(host.edit.GetLineMarks(2), kMarkBookmark);
    host.edit.SendMessage(WM_COMMAND, kCmdClearBookmarks);
    EXPECT_EQ(host.edit.GetLineMarks(2), 0);
    EXPECT_EQ(host.edit.GetLineMarks(3), kMarkCurrent);
    // Saved and restored as the script view keeps them per procedure.
    CLineMarkArray kept;
    host.edit.CopyMarksTo(kept);
    host.edit.ClearLineMarks(kMarkCurrent);
    host.edit.SetMarksFrom(kept);
    EXPECT_EQ(host.edit.GetLineMarks(3), kMarkCurrent);
}

TEST(SyntaxEditMarks, DisabledKindsIgnoreCommandsAndClicks)
{
    EditorHost host;
    host.edit.SetText(kFiveLines);
    host.edit.SetDisabledMarks(kDisableBreakpoints | kDisableBookmarks);
    host.Caret(0);
    host.Press(0x71); // F2-family keys and the commands do nothing
    host.edit.SendMessage(WM_COMMAND, kCmdToggleBookmark);
    host.edit.SendMessage(WM_COMMAND, kCmdToggleBreakpoint);
    host.edit.AddBookmark(2);
    CUiTestDriver::SendMouse(host.edit.GetMargin(), CUiTestDriver::Mouse::RightDown, CPoint(5, 3));
    CUiTestDriver::SendMouse(host.edit.GetMargin(), CUiTestDriver::Mouse::LeftDown, CPoint(5, 3));
    EXPECT_EQ(host.edit.GetMarks().GetSize(), 0);
    for (UINT id : {kCmdToggleBreakpoint, kCmdClearBreakpoints, kCmdToggleBookmark, kCmdNextBookmark, kCmdClearBookmarks})
        EXPECT_FALSE(IsEnabled(host.edit, id)) << id;
    host.edit.EnableBookmarks(TRUE);
    EXPECT_TRUE(IsEnabled(host.edit, kCmdNextBookmark));
    EXPECT_FALSE(IsEnabled(host.edit, kCmdToggleBreakpoint));
    host.edit.AddBookmark(2);
    EXPECT_EQ(host.edit.GetLineMarks(2), kMarkBookmark);
}

TEST(SyntaxEditMarks, MarksMoveWithTheEditsAroundThem)
{
    EditorHost host;
    host.edit.SetText(kFiveLines);
    host.edit.ToggleBreakpoint(2);
    host.edit.ToggleBookmark(3);
    // Lines typed above a breakpoint move it down with its text.
    host.Caret(0);
    host.Type("\r\r");
    EXPECT_EQ(host.edit.GetLineMarks(4), kMarkBreakpoint);
    EXPECT_EQ(host.edit.GetLineMarks(5), kMarkBookmark);
    // Deleting the line break before the bookmarked line joins its marks to the line above.
    host.Caret(host.edit.LineIndex(5));
    host.Press(0x08);
    EXPECT_EQ(host.edit.GetLineMarks(4), kMarkBreakpoint | kMarkBookmark);
    EXPECT_EQ(host.edit.GetMarks().GetSize(), 1);
    // Deleting a whole line (from the end of the one above) takes its marks.
    host.edit.ToggleBookmark(2); // "a = 1"
    host.edit.SetSel(host.edit.LineIndex(2) - 2, host.edit.LineIndex(3) - 2);
    host.Press(0x2E);
    EXPECT_EQ(host.Text(), CString("\r\n\r\nb = 2\r\nc = 3d = 4\r\ne = 5"));
    EXPECT_EQ(host.edit.GetLineMarks(2), 0);
    EXPECT_EQ(host.edit.GetLineMarks(3), kMarkBreakpoint | kMarkBookmark);
    EXPECT_EQ(host.edit.GetMarks().GetSize(), 1);
}

TEST(SyntaxEditMarks, BookmarksAreVisitedInTurnAndWrap)
{
    EditorHost host;
    host.edit.SetText(kFiveLines);
    host.edit.ToggleBookmark(1);
    host.edit.ToggleBookmark(3);
    auto caretLine = [&host] {
        EditorHost::Pump();
        long a = 0, b = 0;
        host.edit.GetSel(a, b);
        return host.edit.LineFromChar(a);
    };
    host.Caret(host.edit.LineIndex(2));
    host.edit.GoToBookmark(TRUE);
    EXPECT_EQ(caretLine(), 3);
    host.edit.GoToBookmark(TRUE);
    EXPECT_EQ(caretLine(), 1);
    host.edit.GoToBookmark(FALSE);
    EXPECT_EQ(caretLine(), 3);
    long a = 0, b = 0;
    host.edit.GetSel(a, b);
    EXPECT_EQ(a, host.edit.LineIndex(3));
    // A single bookmark on the caret's own line: nothing happens.
    host.edit.ClearBookmarks();
    host.edit.ToggleBookmark(2);
    host.Caret(host.edit.LineIndex(2) + 3);
    host.edit.GoToBookmark(TRUE);
    EditorHost::Pump();
    host.edit.GetSel(a, b);
    EXPECT_EQ(a, host.edit.LineIndex(2) + 3);
}

TEST(SyntaxEditMarks, TheMarginStandsBesideTheEditorAndTogglesByMouse)
{
    EditorHost host;
    host.edit.SetText(kFiveLines);
    CEditMarginWnd& margin = host.edit.GetMargin();
    ASSERT_TRUE(margin.GetSafeHwnd());
    EXPECT_TRUE(host.edit.IsMarginVisible());
    const CRect marginRect = RectInParent(margin);
    EXPECT_EQ(marginRect.left, 10);
    EXPECT_EQ(marginRect.Width(), kMarginWidth);
    EXPECT_EQ(RectInParent(host.edit).left, marginRect.right + 1);
    EXPECT_EQ(RectInParent(host.edit).right, 500);

    // A left click toggles the breakpoint, a right click the bookmark, of the line there.
    const CPoint line1(0, host.edit.PosFromChar(static_cast<UINT>(host.edit.LineIndex(1))).y + 2);
    CPoint inMargin = line1;
    host.edit.ClientToScreen(&inMargin);
    margin.ScreenToClient(&inMargin);
    inMargin.x = 5;
    CUiTestDriver::SendMouse(margin, CUiTestDriver::Mouse::LeftDown, inMargin);
    CUiTestDriver::SendMouse(margin, CUiTestDriver::Mouse::LeftUp, inMargin);
    EXPECT_EQ(host.edit.GetLineMarks(1), kMarkBreakpoint);
    CUiTestDriver::SendMouse(margin, CUiTestDriver::Mouse::RightDown, inMargin);
    CUiTestDriver::SendMouse(margin, CUiTestDriver::Mouse::RightUp, inMargin);
    EXPECT_EQ(host.edit.GetLineMarks(1), kMarkBreakpoint | kMarkBookmark);

    // The breakpoint's dark red disc is drawn on line 1's rows, nothing on line 0's.
    const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(margin);
    ASSERT_FALSE(picture.IsEmpty());
    auto reddish = [&picture](int y0, int y1) {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y)
            for (int x = 0; x < picture.width; ++x) {
                const COLORREF c = picture.Pixel(x, y);
                if (GetRValue(c) > 100 && GetGValue(c) < 60 && GetBValue(c) < 60)
                    ++count;
            }
        return count;
    };
    const int h = host.edit.GetLineHeight();
    EXPECT_GT(reddish(inMargin.y - h, inMargin.y + h), 0);
    EXPECT_EQ(reddish(0, inMargin.y - h - 2), 0);

    // Hidden, the editor takes the margin's place again.
    host.edit.ShowMargin(FALSE);
    EXPECT_FALSE(host.edit.IsMarginVisible());
    EXPECT_EQ(RectInParent(host.edit).left, 10);
    host.edit.ShowMargin(TRUE);
    EXPECT_EQ(RectInParent(host.edit).left, marginRect.right + 1);
}

TEST(SyntaxEditMarks, TheMarginFollowsTheTextAsItScrolls)
{
    EditorHost host;
    CString text;
    for (int i = 0; i < 120; ++i)
        text += "x = 1\r\n";
    host.edit.SetText(text);
    for (int line = 24; line <= 36; ++line)
        host.edit.ToggleBreakpoint(line);
    CEditMarginWnd& margin = host.edit.GetMargin();
    auto redRowsNearTop = [&margin](int rows) {
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(margin);
        int count = 0;
        for (int y = 0; y < std::min(rows, picture.height); ++y)
            for (int x = 0; x < picture.width; ++x) {
                const COLORREF c = picture.Pixel(x, y);
                count += GetRValue(c) > 100 && GetGValue(c) < 60 && GetBValue(c) < 60;
            }
        return count;
    };
    const int rows = 2 * host.edit.GetLineHeight() + 4;
    EXPECT_EQ(redRowsNearTop(rows), 0);
    host.edit.LineScroll(30);
    EditorHost::Pump();
    ASSERT_GE(host.edit.GetFirstVisibleLine(), 24);
    ASSERT_LE(host.edit.GetFirstVisibleLine(), 34);
    EXPECT_GT(redRowsNearTop(rows), 0);
}

TEST(SyntaxEditMarks, OnlyTheEditableRangeTakesChanges)
{
    EditorHost host;
    const CString head = "Sub A()\r\n", body = "\tx = 1\r\n", tail = "End Sub\r\n";
    host.edit.SetText(head + body + tail);
    host.edit.SetEditableRange(head.GetLength(), tail.GetLength());
    // In the head: refused with a beep.
    host.Caret(3);
    host.Type("z");
    host.Press(0x2E);
    EXPECT_EQ(host.Text(), head + body + tail);
    EXPECT_EQ(host.beeps, 2);
    // Backspace at the start of the body would take the head's line break.
    host.Caret(head.GetLength());
    host.Press(0x08);
    EXPECT_EQ(host.Text(), head + body + tail);
    // In the body: taken.
    host.Caret(head.GetLength() + 1);
    host.Type("y");
    EXPECT_EQ(host.Text(), head + "\tyx = 1\r\n" + tail);
    // A selection from the head into the body: only its body part is replaced.
    host.edit.SetSel(2, head.GetLength() + 3);
    host.Type("Q");
    EXPECT_EQ(host.Text(), head + "Q = 1\r\n" + tail);
    // The line break before the tail belongs to the tail.
    const long bodyEnd = host.Text().GetLength() - tail.GetLength();
    host.Caret(bodyEnd - 2);
    host.Press(0x2E);
    EXPECT_EQ(host.Text(), head + "Q = 1\r\n" + tail);

    // Only a tail protected: the rest takes changes.
    host.edit.SetEditableRange(0, tail.GetLength());
    host.Caret(0);
    host.Type("'");
    EXPECT_EQ(host.Text().Left(2), CString("'S"));
    int start = -1, margin = -1;
    host.edit.GetEditableRangeValues(start, margin);
    EXPECT_EQ(start * 100 + margin, tail.GetLength());
}
