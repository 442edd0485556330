/*
 * Drives a real status bar in a popup frame and checks it through pane texts, child controls and
 * pixels read back from the screen. The bar tests share a two-pane layout: prompts and progress
 * use the stretching pane 0, colours and the double click use pane 1. Progress runs from
 * BeginProgress through StepProgress to an end, either by count or by EndProgress, and each end
 * puts the idle prompt back. The last test covers the path label, whose painted ink is compared
 * with the same text drawn by DrawText.
 */
#include "controls/frame/MessageStatusBar.h"
#include "controls/general/EllipsisStatic.h"

#include "platform/core/CommandIds.h"
#include "platform/draw/DC.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

namespace {

const CString kIdle = "Appuyez sur F1 pour l'aide";

// A top-level window with the bar along its bottom: pane 0 stretches, pane 1
// is a bordered pane of 80 pixels at the right end.
struct BarFixture {
    // The bar is a child of this frame, so Create needs the frame's window first. The panes must
    // also exist before SetPaneInfo can give pane 1 its width.
    CWnd frame;
    CMessageStatusBar bar;
    BarFixture()
    {
        frame.CreateEx(0, "", "Vandrel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 240), nullptr, 0);
        bar.Create(&frame);
        const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        bar.SetIndicators(panes, 2);
        bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 80);
        bar.MoveWindow(0, 210, 400, 30);
        bar.UpdateWindow();
    }
    // Destroying the frame takes the bar's window with it while both C++ objects are still alive.
    ~BarFixture() { frame.DestroyWindow(); }
    CRect Pane(int index)
    {
        CRect rect;
        bar.GetItemRect(index, &rect);
        return rect;
    }
};

TEST(MessageStatusBar, PromptsLoseTheirLastLine)
{
    BarFixture f;
    // The cut is made at the last line break: two breaks leave the first two lines, no break
    // leaves the text whole, and a break at the very start leaves an empty pane.
    const struct {
        const char* sent;
        const char* shown;
    } cases[] = {
        {"a\nb", "a"},
        {"Ajoute une entité\nEntité\nsuite", "Ajoute une entité\nEntité"},
        {"Chargement...", "Chargement..."},
        {"\nseul conseil", ""},
    };
    for (const auto& c : cases) {
        f.bar.SetWindowText(c.sent);
        EXPECT_EQ(f.bar.GetPaneText(0), CString(c.shown)) << c.sent;
    }
    // A prompt the bar is given as a message string goes the same way.
    const CString prompt = "a\nb";
    // With 0 as the string id, the message carries the text itself through lParam.
    f.bar.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(prompt.GetString()));
    EXPECT_EQ(f.bar.GetPaneText(0), CString("a"));
}

// A progress of n steps closes on call n + 2. For 3 steps, calls 1 to 4 leave it shown, with the
// position already at 3 on the third, and call 5 removes the control and restores the idle prompt.
TEST(MessageStatusBar, ProgressSitsRightOfItsTextAndEndsOnTheFifthStepOfThree)
{
    BarFixture f;
    f.bar.BeginProgress("Vérification", 3);
    ASSERT_TRUE(f.bar.IsProgressShown());
    EXPECT_EQ(f.bar.GetPaneText(0), CString("Vérification"));
    auto* progress = static_cast<CProgressCtrl*>(f.bar.GetDlgItem(CMessageStatusBar::kProgressId));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress, f.bar.GetProgressCtrl());
    EXPECT_TRUE(progress->IsWindowVisible());
    int low = -1, high = -1;
    progress->GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 3);
    CRect place;
    progress->GetWindowRect(&place);
    // GetWindowRect answers in screen coordinates while pane rectangles are relative to the bar,
    // so the two can be compared only after this conversion.
    f.bar.ScreenToClient(&place);
    const CRect pane = f.Pane(0);
    EXPECT_GT(place.left, pane.left + 10); // after the text and its gap
    EXPECT_LT(place.left, pane.left + 120);
    EXPECT_EQ(place.right, pane.right);
    EXPECT_EQ(place.top, pane.top);

    for (int call = 1; call <= 4; ++call) {
        f.bar.StepProgress();
        EXPECT_TRUE(f.bar.IsProgressShown()) << "step " << call;
        if (call == 3) {
            EXPECT_EQ(progress->GetPos(), 3); // full, yet two more calls before the end
        }
    }
    f.bar.StepProgress();
    EXPECT_FALSE(f.bar.IsProgressShown());
    EXPECT_EQ(f.bar.GetProgressCtrl(), nullptr);
    EXPECT_EQ(f.bar.GetDlgItem(CMessageStatusBar::kProgressId), nullptr);
    EXPECT_EQ(f.bar.GetPaneText(0), kIdle);

    f.bar.StepProgress(); // nothing shown: nothing happens
    EXPECT_FALSE(f.bar.IsProgressShown());
}

TEST(MessageStatusBar, EndAtOnceAndANewProgressReplacesTheOldOne)
{
    BarFixture f;
    f.bar.BeginProgress("Premier", 3);
    f.bar.StepProgress();
    // One step out of three has been made, so it is this call and not the count that removes the
    // control.
    f.bar.EndProgress();
    EXPECT_FALSE(f.bar.IsProgressShown());
    EXPECT_EQ(f.bar.GetDlgItem(CMessageStatusBar::kProgressId), nullptr);
    EXPECT_EQ(f.bar.GetPaneText(0), kIdle);

    f.bar.BeginProgress("Premier", 10);
    ASSERT_NE(f.bar.GetDlgItem(CMessageStatusBar::kProgressId), nullptr);
    // Starting again while a progress is shown needs no EndProgress first. The text, the control
    // and the range all become those of the second call.
    f.bar.BeginProgress("Second", 2);
    EXPECT_EQ(f.bar.GetPaneText(0), CString("Second"));
    CProgressCtrl* second = f.bar.GetProgressCtrl();
    ASSERT_NE(second, nullptr);
    // The only bar of that id is the new one (the old one, of range 10, is gone;
    // the new one may take its memory, so addresses prove nothing).
    EXPECT_EQ(f.bar.GetDlgItem(CMessageStatusBar::kProgressId), second);
    int low = 0, high = 0;
    second->GetRange(low, high);
    EXPECT_EQ(high, 2);

    // Without a progress, ending still puts the idle message back.
    f.bar.EndProgress();
    // A different text is set first, otherwise the last check would pass on the idle prompt left
    // by the call before.
    f.bar.SetWindowText("Prêt");
    f.bar.EndProgress();
    EXPECT_EQ(f.bar.GetPaneText(0), kIdle);
}

TEST(MessageStatusBar, PaneColoursShowAtTheRedrawTheyAskFor)
{
    BarFixture f;
    const COLORREF red = RGB(255, 0, 0);
    const CRect pane = f.Pane(1);
    // The sample lies inside pane 1, four pixels in from its right edge and at mid-height, so it
    // shows the background and not the edge.
    const CPoint inside(pane.right - 4, pane.CenterPoint().y);
    // This reads what is on the screen without invalidating the bar first, so it can tell a stored
    // colour from a painted one.
    auto shown = [&] { return CUiTestDriver::ScreenPicture(f.bar).Pixel(inside.x, inside.y); };
    EXPECT_EQ(shown(), GetSysColor(COLOR_MENU));

    // With FALSE the colour is stored and can be read back at once, but the pane keeps its old
    // look until something repaints it.
    f.bar.SetPaneColors(1, 0, red, FALSE);
    EXPECT_EQ(f.bar.GetPaneBkColor(1), red);
    EXPECT_NE(shown(), red); // not until the next repaint
    f.bar.Invalidate();
    f.bar.UpdateWindow();
    EXPECT_EQ(shown(), red);

    // With TRUE the pane is repainted by the call itself, with no Invalidate or UpdateWindow here.
    f.bar.SetPaneColors(1, 0, 0xC0C0C0, TRUE);
    EXPECT_EQ(shown(), static_cast<COLORREF>(0xC0C0C0));
    f.bar.SetPaneColors(10, 0, red, TRUE); // no such pane colour: ignored
    EXPECT_EQ(f.bar.GetPaneBkColor(10), 0u);
}

TEST(MessageStatusBar, ADoubleClickOnTheWorkspacePaneAsksTheFrameForTheUpdate)
{
    // The frame counts the workspace updates it is asked for.
    struct Frame : CWnd {
        int updates = 0;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            // The low word of wParam is the command id. Other commands are not counted, and all of
            // them still go on to CWnd.
            if (LOWORD(wParam) == kCmdUpdateWorkspace)
                ++updates;
            return CWnd::OnCommand(wParam, lParam);
        }
    } frame;
    frame.CreateEx(0, "", "Vandrel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 240), nullptr, 0);
    CMessageStatusBar bar;
    bar.Create(&frame);
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
    bar.SetIndicators(panes, 2);
    bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 80);
    bar.MoveWindow(0, 210, 400, 30);
    CRect text, workspace;
    bar.GetItemRect(0, &text);
    bar.GetItemRect(1, &workspace);
    const struct {
        CPoint at;
        int updates;
    } cases[] = {{text.CenterPoint(), 0}, {workspace.CenterPoint(), 1}};
    for (const auto& c : cases) {
        frame.updates = 0;
        // These four messages are what Windows delivers for a double click. The count must be
        // exactly 1 on the workspace pane, so the first press and release must not ask for an
        // update too.
        CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::LeftDown, c.at);
        CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::LeftUp, c.at);
        CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::LeftDoubleClick, c.at);
        CUiTestDriver::SendMouse(bar, CUiTestDriver::Mouse::LeftUp, c.at);
        EXPECT_EQ(frame.updates, c.updates) << c.at.x;
    }
    frame.DestroyWindow();
}

TEST(MessageStatusBar, SizeGripOnlyWhenTheFrameIsNotMaximised)
{
    BarFixture f;
    // Samples the last pixel at the bottom right, where the grip is drawn. The bar is repainted on
    // each call, so the picture reflects the frame's state at that moment.
    auto corner = [&] {
        CRect client;
        f.bar.GetClientRect(&client);
        f.bar.Invalidate();
        f.bar.UpdateWindow();
        return CUiTestDriver::ScreenPicture(f.bar).Pixel(client.right - 1, client.bottom - 1);
    };
    EXPECT_EQ(corner(), GetSysColor(COLOR_BTNSHADOW));
    f.frame.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(f.frame.IsZoomed());
    EXPECT_NE(corner(), GetSysColor(COLOR_BTNSHADOW));
}

TEST(EllipsisStatic, LongPathEndsWithAnEllipsisOnOneLineAndKeepsItsAmpersand)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Dialogue", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CWnd original;
    // SubclassDlgItem attaches to a control that already exists, so a plain STATIC with this id is
    // created first, as a dialog would do.
    ASSERT_TRUE(original.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 130, 40), &parent, 8146));
    CEllipsisStatic path(DT_NOPREFIX | DT_VCENTER, FALSE);
    ASSERT_TRUE(path.SubclassDlgItem(8146, &parent));

    // Returns the rightmost column holding a pure black pixel and gives the first and last such
    // rows. Without any ink it returns -1, so a blank control fails the checks on the width below.
    auto inkColumns = [&](const CUiTestDriver::Picture& picture, int& top, int& bottom) {
        int right = -1;
        top = picture.height, bottom = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.Pixel(x, y) == RGB(0, 0, 0)) {
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right;
    };

    path.SetWindowText("court");
    path.UpdateWindow();
    CUiTestDriver::ScreenPicture(path); // painted once: the new text must repaint it
    path.SetWindowText("/R&D/atelier/modèles/un très long chemin de modèle.mcd");
    // The ellipsis exists only in the painting: the window text remains the full path.
    EXPECT_EQ(path.GetWindowText(), CString("/R&D/atelier/modèles/un très long chemin de modèle.mcd"));
    path.UpdateWindow();
    int top = 0, bottom = 0;
    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(path);
    const int right = inkColumns(shown, top, bottom);
    EXPECT_GT(right, 60);
    EXPECT_LT(right, shown.width); // cut to the width
    EXPECT_LT(bottom - top, 20);   // one line

    // The ink is the text drawn as the control should draw it: end ellipsis,
    // no prefix (an underline under "D" would differ), the parent's font.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, shown.width, shown.height));
    CBitmap* old = dc.SelectObject(&bitmap);
    CRect all(0, 0, shown.width, shown.height);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    if (parent.GetFont())
        dc.SelectObject(parent.GetFont());
    CString text = path.GetWindowText();
    dc.DrawText(text, &all, DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
    // The bitmap is taken out of the DC before its pixels are read, because GDI does not let
    // GetDIBits read a bitmap that is still selected.
    dc.SelectObject(old);
    const CUiTestDriver::Picture drawn = CUiTestDriver::PictureOf(bitmap);
    ASSERT_EQ(drawn.Size(), shown.Size());
    int different = 0;
    // Only black against not black is compared. The reference is drawn on white, and the control's
    // own background may be another colour.
    for (size_t i = 0; i < drawn.pixels.size(); ++i)
        different += (drawn.pixels[i] == RGB(0, 0, 0)) != (shown.pixels[i] == RGB(0, 0, 0));
    EXPECT_EQ(different, 0);
    parent.DestroyWindow();
}

} // namespace
