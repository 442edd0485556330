// The in-place text editor on a windowed view, with real key input: when it
// opens and with which text, how it ends, and what a commit does to the
// object and to the undo history.

#include "forms/kit/HyperUndoState.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperTextEdit.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/ui/Menu.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A text object whose caption may hold line breaks (as buttons' do).
class CCaptionedRect : public CRectOb {
public:
    BOOL HasCaption() override { return TRUE; }
};

// The view refusing texts when asked, counting the checks and group updates.
class CCheckingView : public vtest::CFormViewDouble {
public:
    BOOL CheckObjectText(CHyperOb*, const char*) override
    {
        ++checks;
        return accept;
    }
    BOOL UpdateGroups() override
    {
        ++groupUpdates;
        return TRUE;
    }
    BOOL accept = TRUE;
    int checks = 0;
    int groupUpdates = 0;
};

struct Fixture {
    Fixture()
    {
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        view = new CCheckingView; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 1));
        view->SetZoomValue(100);
        rect = std::make_unique<CRectOb>();
        Place(*rect);
    }
    ~Fixture()
    {
        editor.EndEdit(FALSE, 0);
        // The steps are the test's to free, whether or not the double would.
        for (CHyperUndoState* state : view->m_undoStates)
            delete state;
        view->m_undoStates.clear();
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    // A transparent rectangle captioned "Hello" in a 12-pixel font, drawn
    // once so that its text rectangles are known.
    void Place(CRectOb& ob)
    {
        const CRect r(20, 20, 220, 120);
        ob.AttachToView(view, &r, TRUE);
        ob.m_strText = "Hello";
        LOGFONT lf{};
        lf.lfHeight = -12;
        lf.lfWeight = 400;
        ob.SetFontObject(lf);
        CClientDC dc(view);
        ob.Draw(&dc);
    }
    CPoint InText() const { return rect->m_rcText.CenterPoint(); }
    CString EditorText() const { return editor.GetWindowText(); }
    void Key(UINT key, const CString& text = CString(), BYTE modifiers = 0)
    {
        CUiTestDriver::SendKey(editor, key, text, modifiers);
    }

    CWnd parent;
    CCheckingView* view = nullptr;
    std::unique_ptr<CRectOb> rect;
    CHyperTextEdit editor;
};

} // namespace

TEST(TextEdit, TypedCharacterReplacesTheTextAndEnterCommitsOneStep)
{
    Fixture f;
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'a'));
    EXPECT_TRUE(f.editor.IsEditing());
    EXPECT_TRUE(f.editor.IsEditControl(CHyperTextEdit::kControlId));
    EXPECT_FALSE(f.editor.IsEditControl(1));
    EXPECT_EQ(f.EditorText(), CString("a"));
    int start = -1, end = -1;
    f.editor.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(f.rect->m_strText, CString("Hello")) << "nothing changes before the end";

    f.Key('B', "b");
    EXPECT_EQ(f.EditorText(), CString("ab"));
    f.Key(VK_RETURN, "\r");
    EXPECT_FALSE(f.editor.IsEditing());
    EXPECT_EQ(f.editor.GetSafeHwnd(), nullptr);
    EXPECT_EQ(f.rect->m_strText, CString("ab"));
    ASSERT_EQ(f.view->m_undoStates.size(), 1u);
    EXPECT_EQ(f.view->m_undoStates[0]->GetActionNameId(), 26687) << "Text Edit";
    EXPECT_FALSE(f.view->m_undoKeepRedo[0]);
    EXPECT_EQ(f.view->checks, 1);
    EXPECT_EQ(f.view->groupUpdates, 1);
}

TEST(TextEdit, WhichCharactersKeepTheTextAndWhichOpenNothing)
{
    Fixture f;
    // '-' (and the other keeping characters) open on the text, caret first.
    for (UINT ch : {UINT('-'), UINT('.'), 13u, 27u}) {
        ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), ch)) << ch;
        EXPECT_EQ(f.EditorText(), CString("Hello")) << ch;
        int start = -1, end = -1;
        f.editor.GetSel(start, end);
        EXPECT_EQ(start, 0) << ch;
        EXPECT_TRUE(f.editor.EndEdit(FALSE, 0));
    }
    // Tab opens nothing; a click opens only on the text.
    EXPECT_FALSE(f.editor.BeginEdit(f.InText(), f.rect.get(), 9));
    EXPECT_FALSE(f.editor.BeginEdit(CPoint(200, 100), f.rect.get(), 0));
    EXPECT_FALSE(f.editor.BeginEdit(f.InText(), nullptr, 'a'));
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 0));
    EXPECT_EQ(f.EditorText(), CString("Hello"));
    EXPECT_TRUE(f.editor.HitTestText(f.rect->m_rcText2.TopLeft()));
    EXPECT_FALSE(f.editor.HitTestText(CPoint(f.rect->m_rcText2.right, f.rect->m_rcText2.top)));

    // An object without a view or without a text.
    f.editor.EndEdit(FALSE, 0);
    CRectOb loose;
    loose.m_strText = "Loose";
    loose.m_rcText = CRect(0, 0, 50, 20);
    EXPECT_FALSE(f.editor.BeginEdit(CPoint(5, 5), &loose, 'x'));
    EXPECT_FALSE(f.editor.HitTestText(CPoint(5, 5)));
}

TEST(TextEdit, TheZoomMustMakeTheTextReadable)
{
    Fixture f;
    // 900 / 12 = 75.
    const struct {
        int height;
        int zoom;
        BOOL opens;
    } cases[] = {{-12, 75, TRUE}, {-12, 50, FALSE}, {12, 100, TRUE},
                 // Height 0 measures as the kit's default font (11 high): 81 % at least.
                 {0, 75, FALSE}, {0, 100, TRUE}};
    for (const auto& c : cases) {
        LOGFONT lf{};
        lf.lfHeight = c.height;
        f.rect->SetFontObject(lf);
        f.view->SetZoomValue(c.zoom);
        EXPECT_EQ(f.editor.BeginEdit(f.InText(), f.rect.get(), 'x'), c.opens) << c.height << " at " << c.zoom;
        f.editor.EndEdit(FALSE, 0);
    }
}

TEST(TextEdit, EscapeAndTheDesignersEscapeKeepTheTextAndNoStep)
{
    Fixture f;
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'z'));
    f.Key(VK_ESCAPE);
    EXPECT_FALSE(f.editor.IsEditing());
    EXPECT_EQ(f.rect->m_strText, CString("Hello"));
    EXPECT_TRUE(f.view->m_undoStates.empty());

    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'z'));
    EXPECT_TRUE(f.editor.EndEdit(TRUE, CHyperTextEdit::kDesignerEscapeCommand));
    EXPECT_EQ(f.rect->m_strText, CString("Hello"));
    EXPECT_TRUE(f.view->m_undoStates.empty());
    EXPECT_FALSE(f.editor.EndEdit(TRUE, 0)) << "no edit open";
}

TEST(TextEdit, EditCommandsKeepTheEditorAndOthersCommit)
{
    Fixture f;
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), '-'));
    f.editor.SetSel(0, 5);
    EXPECT_TRUE(f.editor.EndEdit(TRUE, ID_EDIT_COPY));
    EXPECT_TRUE(f.editor.IsEditing()) << "Copy keeps the editor";
    EXPECT_TRUE(f.editor.EndEdit(TRUE, ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(f.editor.IsEditing());
    EXPECT_TRUE(f.editor.EndEdit(TRUE, ID_EDIT_CUT));
    EXPECT_EQ(f.EditorText(), CString(""));
    EXPECT_TRUE(f.editor.EndEdit(TRUE, ID_EDIT_PASTE));
    EXPECT_EQ(f.EditorText(), CString("Hello"));
    EXPECT_TRUE(f.view->m_undoStates.empty());

    // Any other command ends the edit with a commit: one step, even unchanged.
    EXPECT_TRUE(f.editor.EndEdit(TRUE, ID_FILE_SAVE));
    EXPECT_FALSE(f.editor.IsEditing());
    EXPECT_EQ(f.rect->m_strText, CString("Hello"));
    EXPECT_EQ(f.view->m_undoStates.size(), 1u);
    EXPECT_EQ(f.view->checks, 0) << "an unchanged text is not checked";
}

TEST(TextEdit, ClickingElsewhereCommits)
{
    Fixture f;
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'Q'));
    // Focus moves only within the active window.
    f.parent.SetForegroundWindow();
    CUiTestDriver::PumpUntil([&] { return CWnd::GetFocus() == &f.editor; }, 2000);
    ASSERT_EQ(CWnd::GetFocus(), &f.editor);
    f.view->SetFocus();
    EXPECT_FALSE(f.editor.IsEditing());
    EXPECT_EQ(f.rect->m_strText, CString("Q"));
    EXPECT_EQ(f.view->m_undoStates.size(), 1u);
}

TEST(TextEdit, ShiftEnterBreaksTheLineOfACaptionedObjectOnly)
{
    Fixture f;
    CCaptionedRect button;
    f.Place(button);
    ASSERT_TRUE(f.editor.BeginEdit(button.m_rcText.CenterPoint(), &button, 'a'));
    f.Key(VK_RETURN, "\r", FSHIFT);
    EXPECT_TRUE(f.editor.IsEditing());
    f.Key('B', "b");
    f.Key(VK_RETURN, "\r");
    EXPECT_EQ(button.m_strText, CString("a\r\nb"));

    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'a'));
    f.Key(VK_RETURN, "\r", FSHIFT);
    EXPECT_FALSE(f.editor.IsEditing()) << "no caption: Shift+Enter commits";
    EXPECT_EQ(f.rect->m_strText, CString("a"));
}

TEST(TextEdit, TheViewsCheckAndTheEditorsPlace)
{
    Fixture f;
    // A refused text is dropped, the step stays.
    f.view->accept = FALSE;
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'r'));
    EXPECT_TRUE(f.editor.EndEdit(TRUE, 0));
    EXPECT_EQ(f.rect->m_strText, CString("Hello"));
    EXPECT_EQ(f.view->m_undoStates.size(), 1u);
    EXPECT_EQ(f.view->checks, 1);
    // While the view inserts or pastes, texts are not checked.
    f.view->m_bSelectionSuppressed = TRUE;
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 's'));
    EXPECT_TRUE(f.editor.EndEdit(TRUE, 0));
    EXPECT_EQ(f.rect->m_strText, CString("s"));
    EXPECT_EQ(f.view->checks, 1);

    // Over the second text rectangle; a rectangle shorter than a line grows
    // to the line height plus 2; without a second one, over the text's.
    f.rect->m_rcText2 = CRect(30, 40, 180, 42);
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'x'));
    CRect at;
    f.editor.GetWindowRect(&at);
    f.view->ScreenToClient(&at);
    EXPECT_EQ(at.left, 30);
    EXPECT_EQ(at.top, 40);
    EXPECT_EQ(at.right, 180);
    EXPECT_GE(at.Height(), 14) << "a 12-pixel line and 2";
    f.editor.EndEdit(FALSE, 0);
    f.rect->m_rcText2.SetRectEmpty();
    ASSERT_TRUE(f.editor.BeginEdit(f.InText(), f.rect.get(), 'x'));
    f.editor.GetWindowRect(&at);
    f.view->ScreenToClient(&at);
    EXPECT_EQ(at.left, f.rect->m_rcText.left);
    EXPECT_EQ(at.top, f.rect->m_rcText.top);
}
