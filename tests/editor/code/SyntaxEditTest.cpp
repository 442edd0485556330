// The syntax edit control by real input: its settings and their profile
// section, the colouring of a text and while typing, its own undo history,
// keyword case, the status pane and its notifications.

#include "SyntaxEditFixture.h"

#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

#include <cstring>

using edtest::EditorHost;

namespace {

constexpr const char* kSection = "ScriptEditor";

void ExpectDefaults(CSyntaxEditCtrl& edit)
{
    EXPECT_STREQ(edit.GetEditorLogFont().lfFaceName, "Courier New");
    EXPECT_EQ(edit.GetEditorLogFont().lfHeight, -13);
    EXPECT_EQ(edit.GetTabSize(), 4);
    for (int i = 0; i < kSyntaxColorCount; ++i) {
        EXPECT_EQ(edit.GetColorEntry(i).color, CSyntaxEditCtrl::DefaultColorEntry(i).color) << i;
        EXPECT_EQ(edit.GetColorEntry(i).bold, CSyntaxEditCtrl::DefaultColorEntry(i).bold) << i;
    }
}

} // namespace

TEST(SyntaxEdit, WithoutStoredSettingsTheDefaultsApply)
{
    EditorHost host;
    EXPECT_FALSE(host.edit.LoadSettings(nullptr));
    ExpectDefaults(host.edit);
    EXPECT_EQ(CSyntaxEditCtrl::DefaultColorEntry(5).bold, TRUE);
    EXPECT_EQ(CSyntaxEditCtrl::DefaultColorEntry(2).color, 0x008000u);
    // Tab sizes outside 0..20 change nothing.
    host.edit.SetTabSize(21);
    host.edit.SetTabSize(-1);
    EXPECT_EQ(host.edit.GetTabSize(), 4);
    // Every character carries the protected effect, so that changes are announced.
    host.edit.SetText("Dim a");
    EXPECT_NE(host.FormatAt(1).dwEffects & CFE_PROTECTED, 0u);
}

TEST(SyntaxEdit, SettingsGoToTheProfileAndComeBack)
{
    EditorHost host;
    host.edit.SetFont("Lucida Console", -16);
    host.edit.SetTabSize(8);
    host.edit.SetColorEntry(3, 0x123456, TRUE);
    EXPECT_EQ(host.edit.SetColorEntry(10, 0xFFFFFF, TRUE), 10); // ignored
    host.edit.SetAutoIndent(FALSE);
    host.edit.SaveSettings(nullptr);

    EXPECT_EQ(CProfile::GetProfileString(kSection, "", ""), CString("1"));
    EXPECT_EQ(CProfile::GetProfileString(kSection, "Font", ""), CString("Lucida Console,-16"));
    EXPECT_EQ(CProfile::GetProfileString(kSection, "Color3", ""), CString("0x00123456,1"));
    EXPECT_EQ(CProfile::GetProfileString(kSection, "Color5", ""), CString("0x00000000,1"));
    EXPECT_EQ(CProfile::GetProfileString(kSection, "Color6", ""), CString("0x00800000,0"));
    EXPECT_EQ(CProfile::GetProfileInt(kSection, "TabSize", 0), 8u);
    EXPECT_EQ(CProfile::GetProfileInt(kSection, "Autoindent", 7), 0u);
    EXPECT_EQ(CProfile::GetProfileInt(kSection, "SyntaxColoring", 7), 1u);

    // A second editor starting with the stored settings.
    CCodeEditCtrl other;
    ASSERT_TRUE(other.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 100), &host.parent, 450));
    ASSERT_TRUE(other.Initialize(TRUE));
    EXPECT_TRUE(other.LoadSettings(nullptr));
    EXPECT_STREQ(other.GetEditorLogFont().lfFaceName, "Lucida Console");
    EXPECT_EQ(other.GetEditorLogFont().lfHeight, -16);
    EXPECT_EQ(other.GetTabSize(), 8);
    EXPECT_EQ(other.GetColorEntry(3).color, 0x123456u);
    EXPECT_TRUE(other.GetColorEntry(3).bold);
    EXPECT_FALSE(other.GetAutoIndent());
    EXPECT_TRUE(other.GetKeywordCase());
    other.DestroyWindow();
}

TEST(SyntaxEdit, UntrustedProfileValuesTakeTheirDefaults)
{
    struct Case {
        const char* key;
        const char* value; // null: an integer value below
        int number;
    };
    const Case cases[] = {
        {"TabSize", nullptr, 99},
        {"TabSize", nullptr, -3},
        {"Color2", "0x7FFFFFFF,0", 0},      // no COLORREF
        {"Color4", "purple,1", 0},          // no number
        {"Font", "Courier New,-5000", 0},   // no font height
        {"Font", "Arial,0", 0},
        {"Color7", "0x00123456", 0},        // no comma: the entry stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.value ? c.value : std::to_string(c.number)));
        EditorHost host(FALSE);
        CProfile::WriteProfileString(kSection, "", "1");
        if (c.value)
            CProfile::WriteProfileString(kSection, c.key, c.value);
        else
            CProfile::WriteProfileInt(kSection, c.key, c.number);
        ASSERT_TRUE(host.edit.LoadSettings(nullptr));
        EXPECT_EQ(host.edit.GetTabSize(), 4);
        EXPECT_EQ(host.edit.GetEditorLogFont().lfHeight, -13);
        for (int i = 0; i < kSyntaxColorCount; ++i)
            EXPECT_EQ(host.edit.GetColorEntry(i).color, CSyntaxEditCtrl::DefaultColorEntry(i).color) << i;
    }
    // A sound entry beside them is taken.
    EditorHost host(FALSE);
    CProfile::WriteProfileString(kSection, "", "1");
    CProfile::WriteProfileString(kSection, "Color4", "0x00010203,1");
    CProfile::WriteProfileString(kSection, "Font", "Arial,-20");
    ASSERT_TRUE(host.edit.LoadSettings(nullptr));
    EXPECT_EQ(host.edit.GetColorEntry(4).color, 0x010203u);
    EXPECT_TRUE(host.edit.GetColorEntry(4).bold);
    EXPECT_STREQ(host.edit.GetEditorLogFont().lfFaceName, "Arial");
    EXPECT_EQ(host.edit.GetEditorLogFont().lfHeight, -20);
}

TEST(SyntaxEdit, AScriptIsColouredByTheClassOfEachCharacter)
{
    EditorHost host;
    const CString text = "Dim x ' note\r\nx = \"s\" & 12\r\nMsgBox vbCrLf\r\ny = \"{\\}\"";
    host.edit.SetText(text);
    EXPECT_EQ(host.Text(), text); // backslash and braces intact, CR LF one break each
    EXPECT_EQ(host.edit.GetLineCount(), 4);
    struct Expect {
        long position;
        COLORREF color;
        BOOL bold;
    };
    const Expect expected[] = {
        {1, 0xFF0000, FALSE},  // Dim: statement keyword
        {4, 0x000000, FALSE},  // x: plain
        {8, 0x008000, FALSE},  // the comment
        {16, 0x000000, TRUE},  // =: operator
        {19, 0xFF00FF, FALSE}, // the string
        {25, 0xFF00FF, FALSE}, // 12: number
        {30, 0xFF0000, FALSE}, // MsgBox: built-in function
        {37, 0x800000, FALSE}, // vbCrLf: constant
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(host.ColorAt(e.position), e.color) << e.position;
        EXPECT_EQ(host.BoldAt(e.position), e.bold) << e.position;
    }
    // A typed line is coloured as it is typed.
    host.Caret(host.edit.GetTextLength());
    host.Type("\r' later");
    const long comment = host.edit.GetTextLength() - 3;
    EXPECT_EQ(host.ColorAt(comment), 0x008000u);

    // Colouring off: everything in entry 0's colour.
    host.edit.SetSyntaxColoring(FALSE);
    for (const Expect& e : expected)
        EXPECT_EQ(host.ColorAt(e.position), 0x000000u) << e.position;
    EXPECT_EQ(host.Text().Left(text.GetLength()), text);
}

TEST(SyntaxEdit, TextsThatLookLikeTheControlsOwnFormatLoadAsTyped)
{
    EditorHost host;
    const struct {
        const char* text;
        const char* shown; // the text read back
    } cases[] = {
        {"{\\rtf1 \\par x}", "{\\rtf1 \\par x}"},
        {"x = \"Été à ç\" ' déjà", "x = \"Été à ç\" ' déjà"},
        {"a\nb", "a\r\nb"},      // a line feed alone is a line break
        {"a\rb", "a\r\nb"},
        {"\\\r\n}\r\n{", "\\\r\n}\r\n{"},
        {"s = \"a\\\"\r\nb", "s = \"a\\\"\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        host.edit.SetText(CString(c.text));
        EXPECT_EQ(host.Text(), CString(c.shown));
    }
}

TEST(SyntaxEdit, BlockCommentsPairWithinTheirSpan)
{
    CHHGenericFormater sql;
    sql.SetBlockComment("/*", "*/");
    sql.SetLineComment("--");
    sql.SetOperators("=<>+-*/");
    // The closer starts 1023 (paired) or 1024 (not paired) characters after the opener.
    for (const int distance : {1023, 1024}) {
        SCOPED_TRACE(distance);
        EditorHost host(TRUE, &sql);
        std::string inner;
        while (static_cast<int>(inner.size()) < distance - 2)
            inner += inner.size() % 60 == 58 ? "\r\n" : "a";
        inner.resize(static_cast<size_t>(distance - 2));
        if (inner.back() == '\r')
            inner.back() = 'a';
        host.edit.SetText(CString(("/*" + inner + "*/ b").c_str()));
        ASSERT_EQ(host.Text().Find("*/"), distance);
        ASSERT_EQ(host.Text()[500], 'a');
        EXPECT_EQ(host.ColorAt(500), distance == 1023 ? 0x008000u : 0x000000u);
        EXPECT_EQ(host.ColorAt(distance + 3), 0x000000u); // b, behind the closer
    }
}

TEST(SyntaxEdit, UndoAndRedoKeysRunTheEditorsOwnHistory)
{
    EditorHost host;
    host.edit.SetText("");
    host.Type("abc d");
    // Ctrl+Z and Ctrl+Y go to the editor's history, not the control's.
    host.Press('Z', 1, FCONTROL);
    EditorHost::Pump();
    EXPECT_EQ(host.Text(), CString("abc"));
    host.Press(0x08, 1, FALT);
    EditorHost::Pump();
    EXPECT_EQ(host.Text(), CString(""));
    EXPECT_FALSE(host.edit.SendMessage(EM_CANUNDO));
    host.Press('Y', 1, FCONTROL);
    EditorHost::Pump();
    EXPECT_EQ(host.Text(), CString("abc"));
    EXPECT_TRUE(host.edit.SendMessage(EM_CANREDO));
    // Recording after an undo drops the redo steps.
    host.Caret(3);
    host.Type("!");
    EXPECT_FALSE(host.edit.SendMessage(EM_CANREDO));
    EXPECT_EQ(host.Text(), CString("abc!"));
    // The menu commands reach the history through the editor.
    host.edit.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(host.Text(), CString("abc"));
}

TEST(SyntaxEdit, TheFortyFirstStepDropsTheOldest)
{
    EditorHost host;
    host.edit.SetText("");
    // Each blank starts a step of its own.
    host.Type(std::string(41, ' '));
    CEditUndoManager& undo = host.edit.GetUndoManager();
    EXPECT_EQ(undo.GetCount(), 40);
    int undone = 0;
    while (host.edit.SendMessage(EM_CANUNDO) && host.edit.SendMessage(EM_UNDO))
        ++undone;
    EXPECT_EQ(undone, 40);
    EXPECT_EQ(host.Text(), CString(" "));
}

TEST(SyntaxEdit, AKeywordChangesCaseOnceTheCaretLeavesIt)
{
    EditorHost host;
    host.edit.SetText("");
    host.Type("dim");
    EXPECT_EQ(host.Text(), CString("dim"));
    host.Type(" x");
    EXPECT_EQ(host.Text(), CString("Dim x"));
    // A constant keeps its "vb" prefix; a function keeps its case.
    host.Type(" = vbcrlf & msgbox");
    host.Caret(0);
    EXPECT_EQ(host.Text(), CString("Dim x = vbCrlf & msgbox"));
    // Keyword case off: nothing changes.
    host.edit.SetKeywordCase(FALSE);
    host.Caret(host.edit.GetTextLength());
    host.Type(" if ");
    EXPECT_EQ(host.Text().Right(4), CString(" if "));
}

TEST(SyntaxEdit, EveryCompletedChangeIsNotifiedAndMarksTheTextModified)
{
    EditorHost host;
    host.edit.SetText("a");
    host.edit.SetModified(FALSE);
    const int before = host.parent.changes;
    host.Caret(1);
    host.Type("bc");
    host.Press(0x08);
    EXPECT_EQ(host.parent.changes - before, 3);
    EXPECT_TRUE(host.edit.IsModified());
    // Loading a text is no user change.
    host.edit.SetModified(FALSE);
    host.edit.SetText("x");
    EXPECT_FALSE(host.edit.IsModified());
    // A bulk insertion is neither recorded for undo nor a modification.
    const int steps = host.edit.GetUndoManager().GetCount();
    host.edit.InsertText("yz", -1);
    EXPECT_EQ(host.Text(), CString("xyz"));
    EXPECT_EQ(host.edit.GetUndoManager().GetCount(), steps);
    EXPECT_FALSE(host.edit.IsModified());
}

TEST(SyntaxEdit, AReadOnlyEditorBeepsAndKeepsItsText)
{
    EditorHost host;
    host.edit.SetText("Dim a");
    host.edit.SetReadOnly(TRUE);
    host.Caret(5);
    host.Type("b");
    host.Press(0x08);
    EXPECT_EQ(host.Text(), CString("Dim a"));
    EXPECT_EQ(host.beeps, 2);
    // Copying is never refused; pasting is not offered.
    host.edit.SetSel(0, 3);
    host.edit.SendMessage(WM_COPY);
    EXPECT_EQ(host.beeps, 2);
    EXPECT_TRUE(edtest::IsEnabled(host.edit, ID_EDIT_COPY));
    EXPECT_FALSE(edtest::IsEnabled(host.edit, ID_EDIT_PASTE));
    host.edit.SetReadOnly(FALSE);
    EXPECT_TRUE(edtest::IsEnabled(host.edit, ID_EDIT_PASTE));
    host.Caret(0);
    EXPECT_FALSE(edtest::IsEnabled(host.edit, ID_EDIT_CUT));
}

TEST(SyntaxEdit, EnterKeepsTheIndentationAndTabTypesATab)
{
    EditorHost host;
    host.edit.SetText("\t  x = 1");
    host.Caret(host.edit.GetTextLength());
    host.Type("\r");
    host.Type("y");
    EXPECT_EQ(host.Text(), CString("\t  x = 1\r\n\t  y"));
    host.edit.SetAutoIndent(FALSE);
    host.Type("\r\tz");
    EXPECT_EQ(host.Text(), CString("\t  x = 1\r\n\t  y\r\n\tz"));
}

TEST(SyntaxEdit, TheStatusPaneShowsLineAndColumn)
{
    std::unique_ptr<CWinApp> app;
    if (!AfxGetApp())
        app = std::make_unique<CWinApp>();
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(frame));
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(bar.SetIndicators(panes, 2));
    bar.SetPaneInfo(1, kEditorStatusPane, 0, 100);
    CWnd* previousMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    {
        EditorHost host;
        host.edit.SetText("ab\r\n\tx\r\n");
        host.edit.SetFocus();
        EditorHost::Pump();
        host.Caret(6); // after the tab and x: the tab counts the tab size
        EXPECT_EQ(bar.GetPaneText(1), CString("Ln 2, Col 6"));
        host.Press(0x27); // Right: the end of the line break
        host.Caret(0);
        EXPECT_EQ(bar.GetPaneText(1), CString("Ln 1, Col 1"));
        // Without the focus the pane is empty.
        host.parent.SetFocus();
        EditorHost::Pump();
        EXPECT_EQ(bar.GetPaneText(1), CString(""));
    }
    AfxGetApp()->m_pMainWnd = previousMain;
    bar.DestroyWindow();
    frame->DestroyWindow();
}

TEST(SyntaxEdit, PastedAndInsertedTextIsColouredAsTyped)
{
    EditorHost host;
    host.edit.SetText("x = 1");
    // A long insertion goes through the big-range colouring in one sweep.
    CString block;
    for (int i = 0; i < 200; ++i)
        block += "Dim v ' c\r\n";
    ASSERT_GT(block.GetLength(), kBigRecolorRange);
    host.edit.InsertText(block, 0);
    EXPECT_EQ(host.edit.GetLineCount(), 201);
    const long last = block.GetLength() - 11;
    for (long start : {0L, last}) {
        EXPECT_EQ(host.ColorAt(start + 1), 0xFF0000u) << start;       // Dim
        EXPECT_EQ(host.ColorAt(start + 4), 0x000000u) << start;       // v
        EXPECT_EQ(host.ColorAt(start + 7), 0x008000u) << start;       // the comment
        EXPECT_FALSE(host.BoldAt(start + 4)) << start;
    }
    EXPECT_EQ(host.ColorAt(block.GetLength() + 2), 0x000000u);
    EXPECT_TRUE(host.BoldAt(block.GetLength() + 2)); // "=" of the old text keeps its entry

    // Ctrl+V pastes the clipboard's plain text as one undo step, coloured.
    host.edit.SetText("Dim a");
    host.edit.SetSel(0, 3);
    host.edit.SendMessage(WM_COPY);
    host.Caret(5);
    host.Type(" ");
    const int steps = host.edit.GetUndoManager().GetCount();
    host.Press('V', 1, FCONTROL);
    EditorHost::Pump();
    EXPECT_EQ(host.Text(), CString("Dim a Dim"));
    EXPECT_EQ(host.ColorAt(7), 0xFF0000u);
    EXPECT_EQ(host.edit.GetUndoManager().GetCount(), steps + 1);
    // Ctrl+Backspace takes one character, not the word.
    host.Press(0x08, 1, FCONTROL);
    EXPECT_EQ(host.Text(), CString("Dim a Di"));
}

TEST(SyntaxEdit, BlockCommentMarksFollowTheEditsAndPairAsTyped)
{
    CHHGenericFormater sql;
    sql.SetBlockComment("/*", "*/");
    sql.SetLineComment("--");
    EditorHost host(TRUE, &sql);
    host.edit.SetText("a\r\nb /* c\r\nd */ e");
    auto marks = [&host] {
        std::string out;
        const CCommentMarkArray& all = host.edit.GetCommentMarks();
        for (int i = 0; i < static_cast<int>(all.GetSize()); ++i)
            out += std::to_string(all[i].start) + (all[i].opener ? "o" : "c") + std::to_string(all[i].pairState) + " ";
        return out;
    };
    EXPECT_EQ(marks(), "5o1 13c1 ");
    // Backspace at a line's first character takes the whole break; the marks behind move back by two.
    host.Caret(3);
    host.Press(0x08);
    EXPECT_EQ(host.Text(), CString("ab /* c\r\nd */ e"));
    EXPECT_EQ(marks(), "3o1 11c1 ");
    EXPECT_EQ(host.ColorAt(9), 0x008000u);  // d, inside
    EXPECT_EQ(host.ColorAt(14), 0x000000u); // e, behind

    // A pair that forms while typing colours what lies between; one that breaks gives it back.
    host.edit.SetText("x\r\ny\r\nz");
    host.Caret(0);
    host.Type("/*");
    EXPECT_EQ(host.ColorAt(5), 0x000000u); // y: an opener alone starts nothing
    host.Caret(host.edit.GetTextLength());
    host.Type("*/");
    EXPECT_EQ(marks(), "0o1 9c1 ");
    EXPECT_EQ(host.ColorAt(5), 0x008000u);
    host.Press(0x08);
    EXPECT_EQ(host.ColorAt(5), 0x000000u);
    EXPECT_EQ(marks(), "0o0 ");
}

TEST(SyntaxEdit, KeyRunsShareAnUndoStepAndOtherChangesStartOne)
{
    // Keys: letters and blanks typed, B Backspace, D Delete, @ caret to the end of the first line.
    struct Case {
        const char* text;
        long caret;
        const char* keys;
        int steps;
        const char* after;
    };
    const Case cases[] = {
        {"", 0, "abc d", 2, "abc d"},
        {"abcdef", 6, "BBBBB", 1, "a"},
        {"abcdef", 0, "DDD", 1, "def"},
        {"abcdef", 0, "DxDx", 4, "xxcdef"},
        {"abc\r\ndef", 8, "B@B", 2, "ab\r\nde"},
        {"ab", 2, "BxB", 3, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EditorHost host;
        host.edit.SetText(c.text);
        host.Caret(c.caret);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == 'B')
                host.Press(0x08);
            else if (*k == 'D')
                host.Press(0x2E);
            else if (*k == '@')
                host.Caret(host.edit.LineLength(0));
            else
                host.Type(std::string(1, *k));
        }
        EXPECT_EQ(host.Text(), CString(c.after));
        EXPECT_EQ(host.edit.GetUndoManager().GetCount(), c.steps);
        // One undo per step brings the text back.
        for (int i = 0; i < c.steps; ++i)
            host.edit.SendMessage(EM_UNDO);
        EXPECT_EQ(host.Text(), CString(c.text));
    }
}
