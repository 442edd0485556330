// The block commands of the code editors: indent, outdent, comment and
// uncomment every line the selection touches, leave the selection over the
// changed lines, and go back with one Undo.

#include "platform/interpreter/VBScriptFormater.h"
#include "platform/ui/Menu.h"
#include "tests/editor/code/CodeEditorFixture.h"

#include <algorithm>
#include <vector>

namespace codeedit_test {
namespace {

class BlockCommandsTest : public CodeEditorTest {
protected:
    void SetUp() override
    {
        CodeEditorTest::SetUp();
        editor.SetFormater(&formatter); // comments open with "'"
    }
    CHHVBScriptFormater formatter;
};

TEST_F(BlockCommandsTest, EachCommandChangesTheLinesTheSelectionTouches)
{
    const struct {
        UINT command;
        const char* text;
        LONG start, end;
        const char* expected;
        LONG newEnd; // the selection runs from the first line's start
    } cases[] = {
        // A selection that ends where a line begins leaves that line alone.
        {kCmdIndentLines, "a\r\nb\r\nc", 0, 3, "\ta\r\nb\r\nc", 2},
        {kCmdIndentLines, "a\r\nb\r\nc", 1, 4, "\ta\r\n\tb\r\nc", 6},
        // Two spaces and a tab go together; six spaces lose a tab's width (4).
        {kCmdUnindentLines, "  \tx\r\n      y\r\nz", 0, 13, "x\r\n  y\r\nz", 6},
        {kCmdUnindentLines, "\t\tx\r\ny", 0, 6, "\tx\r\ny", 5},
        // A line commented already (after its blanks) stays as it is.
        {kCmdCommentLines, "  'x\r\ny", 0, 7, "  'x\r\n'y", 8},
        // Uncommenting takes the first mark after the blanks only.
        {kCmdUncommentLines, "  ''x\r\n  y", 0, 10, "  'x\r\n  y", 9},
    };
    for (const auto& c : cases) {
        editor.SetText(c.text);
        editor.SetSel(c.start, c.end);
        Command(c.command);
        EXPECT_EQ(Text(), c.expected) << c.command << " " << c.text;
        EXPECT_EQ(Selection().cpMin, 0) << c.command << " " << c.text;
        EXPECT_EQ(Selection().cpMax, c.newEnd) << c.command << " " << c.text;
    }
}

TEST_F(BlockCommandsTest, OneUndoTakesABlockCommentBack)
{
    const CString before = "Dim a\r\na = 1\r\nMsgBox a";
    editor.SetText(before);
    editor.ResetUndo();
    editor.SetSel(2, 20);
    Command(kCmdCommentLines);
    EXPECT_EQ(Text(), "'Dim a\r\n'a = 1\r\n'MsgBox a");
    // Commented lines are coloured as comments (entry 2) at once.
    editor.SetSel(3, 5);
    CHARFORMAT format;
    format.dwMask = CFM_COLOR;
    editor.GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, editor.GetColorEntry(2).color);

    EXPECT_TRUE(editor.SendMessage(EM_CANUNDO));
    editor.SendMessage(EM_UNDO);
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(editor.SendMessage(EM_CANUNDO));
    editor.SendMessage(EM_REDO);
    EXPECT_EQ(Text(), "'Dim a\r\n'a = 1\r\n'MsgBox a");
}

TEST_F(BlockCommandsTest, CommandsNeedASelectionAndTheContextMenuOffersThem)
{
    editor.SetText("x = 1");
    editor.SetSel(2, 2);
    Command(kCmdIndentLines);
    EXPECT_EQ(Text(), "x = 1");
    // The script editor's menu, on a right click.
    std::vector<UINT> offered;
    const auto previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd* owner) -> UINT {
        EXPECT_EQ(owner, &editor);
        for (int i = 0; i < popup.GetMenuItemCount(); ++i)
            offered.push_back(popup.GetMenuItemID(i));
        return 0;
    });
    CUiTestDriver::SendMouse(editor, CUiTestDriver::Mouse::RightDown, CPoint(3, 3));
    AfxSetTrackPopupMenuHook(previous);
    // Without a selection the caret went where the button went down.
    long start = -1, end = -1;
    editor.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    // The menus' Select All takes the whole text.
    Command(ID_EDIT_SELECT_ALL);
    editor.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    for (UINT id : {static_cast<UINT>(ID_EDIT_CUT), static_cast<UINT>(kCmdMemberInfo),
                    static_cast<UINT>(kCmdToggleBreakpoint), static_cast<UINT>(kCmdToggleBookmark)})
        EXPECT_NE(std::find(offered.begin(), offered.end(), id), offered.end()) << id;
}

} // namespace
} // namespace codeedit_test
