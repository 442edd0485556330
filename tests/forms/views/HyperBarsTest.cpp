/*
 * Builds the layout and script toolbars on a real frame window and checks their captions, button
 * order, undo tips and drop buttons. A bar on a frame takes two calls in order: CreateEx makes the
 * window, then CreateBar gives it its caption and buttons and leaves it hidden. The Host owns the
 * frame and the settings store, so a button set saved by one bar can be read back by a second bar
 * in the same test.
 */
#include "forms/views/HyperBars.h"

#include "platform/core/Profile.h"
#include "platform/ui/Frame.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE |
                            CBRS_SIZE_DYNAMIC;

// The settings member comes first, so it is in place before the frame exists and goes away after
// the destructor body has destroyed the frame window.
struct Host {
    vtest::IsolatedSettings settings;
    CFrameWnd* frame = new CFrameWnd;
    Host()
    {
        CProfile::SetRegistryRoot("Software\\Talmir\\Vandrel\\Tests");
        EXPECT_TRUE(frame->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 760, 300)));
    }
    // DestroyWindow is enough: a CFrameWnd deletes itself when its window goes, so a delete here
    // would free it twice.
    ~Host() { frame->DestroyWindow(); }
};

// Reads the ids in bar order. A plain separator has id 0, while a place reserved for a drop button
// keeps its command id and so still shows in the list.
std::vector<UINT> Commands(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

template <class Bar> CString Caption(Bar& bar)
{
    CString text;
    bar.GetWindowText(text);
    return text;
}

} // namespace

TEST(HyperLayoutBar, CreatedHiddenWithItsFifteenButtonsAndNoDropButton)
{
    Host h;
    CHyperLayoutBar bar;
    ASSERT_TRUE(bar.CreateEx(h.frame, TBSTYLE_FLAT, kBarStyle, CRect(0, 0, 0, 0), kLayoutBarId));
    EXPECT_TRUE(bar.CreateBar(h.frame, 0));
    EXPECT_EQ(Caption(bar), CString("Layout Bar"));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{60415, 60599, 0, 60416, 60442, 0, 60434, 60443, 60576, 0, 60565,
                                                60566, 60567, 0, 18238}));
    EXPECT_FALSE(bar.IsVisible()); // the frame shows it
    EXPECT_EQ(bar.m_zoomButton.GetSafeHwnd(), nullptr);
    EXPECT_EQ(bar.m_strSection, CString("Layout Bar")); // changes are saved under the caption

    // Another caption names the profile section too.
    CHyperLayoutBar other;
    ASSERT_TRUE(other.CreateEx(h.frame, TBSTYLE_FLAT, kBarStyle, CRect(0, 0, 0, 0), kLayoutBarId));
    EXPECT_TRUE(other.CreateBar(h.frame, 27458));
    EXPECT_EQ(Caption(other), CString("Script Bar"));
}

TEST(HyperLayoutBar, UndoTipsNameTheStepOnlyForUndoAndRedo)
{
    const struct {
        UINT command;
        int kind;
        BOOL answered;
        const char* tip;
    } cases[] = {
        {57643, 26675, TRUE, "Annuler Move/Resize"},
        {57644, 26679, TRUE, "Répéter Delete"},
        {57643, 0, FALSE, ""},  // no step recorded
        {57643, -1, FALSE, ""}, // the snapshot before a test run
        {60415, 26675, FALSE, ""},
    };
    for (const auto& c : cases) {
        CString tip;
        EXPECT_EQ(CHyperLayoutBar::FormatUndoTip(c.command, c.kind, &tip), c.answered) << c.command << " " << c.kind;
        // The tip is compared in the refused cases too: a FALSE answer must leave the string
        // empty.
        EXPECT_EQ(tip, CString(c.tip));
    }
    // Without a design view, the bar leaves every tip to the command's string.
    CHyperLayoutBar bar;
    CString tip;
    EXPECT_FALSE(bar.GetButtonText(57643, &tip));
    EXPECT_FALSE(bar.GetButtonText(60415, &tip));
}

TEST(HyperScriptBar, FourDropButtonsAreMadeBeforeTheSavedSetComesBack)
{
    Host h;
    {
        // An earlier run saved a set without the find button.
        CHyperScriptBar earlier;
        ASSERT_TRUE(earlier.CreateEx(h.frame, TBSTYLE_FLAT, kBarStyle, CRect(0, 0, 0, 0), kScriptBarId));
        EXPECT_TRUE(earlier.CreateBar(h.frame, 0));
        // The button is removed by index, so the command is looked up first. The inner block then
        // destroys this bar before the second one reads the saved set.
        earlier.GetToolBarCtrl().DeleteButton(earlier.CommandToIndex(60723));
        earlier.SaveBarState("Script Bar");
    }
    CHyperScriptBar bar;
    ASSERT_TRUE(bar.CreateEx(h.frame, TBSTYLE_FLAT, kBarStyle, CRect(0, 0, 0, 0), kScriptBarId));
    EXPECT_TRUE(bar.CreateBar(h.frame, 0));
    EXPECT_EQ(Caption(bar), CString("Script Bar"));
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{60415, 60599, 0, 60718, 60717, 60716, 0, 60706, 60707, 0, 60720,
                                                60721, 60722, 0, 60705}));
    const struct {
        CCoolCombo* button;
        UINT command;
        int items;
        int columns;
    } buttons[] = {
        {&bar.m_bookmarkButton, 60720, 4, 2},
        {&bar.m_indentButton, 60721, 2, 1},
        {&bar.m_commentButton, 60722, 2, 1},
        {&bar.m_findButton, 60723, 3, 1},
    };
    CRect first;
    bar.GetItemRect(0, &first);
    for (const auto& b : buttons) {
        ASSERT_NE(b.button->GetSafeHwnd(), nullptr) << b.command;
        EXPECT_EQ(static_cast<UINT>(b.button->GetDlgCtrlID()), b.command);
        EXPECT_EQ(b.button->m_nItemCount, b.items) << b.command;
        EXPECT_EQ(b.button->m_nColumns, b.columns) << b.command;
        EXPECT_FALSE(b.button->m_bTearOff);
        const int index = bar.CommandToIndex(b.command);
        // With 60723 missing from the saved set, CommandToIndex gives -1 for the find button, and
        // there is no item rectangle to compare.
        if (index < 0) {
            // Its button went with the saved set: the control is hidden.
            EXPECT_FALSE(b.button->IsWindowVisible()) << b.command;
            continue;
        }
        EXPECT_TRUE(bar.GetButtonStyle(index) & TBBS_SEPARATOR) << b.command;
        CRect item;
        bar.GetItemRect(index, &item);
        // The place is one button wide plus half a button for the arrow, less the border. A
        // 24-pixel button gives 24 + (24 - 2) / 2 = 35.
        EXPECT_EQ(item.Width(), first.Width() + (first.Width() - 2) / 2);
    }
    EXPECT_EQ(bar.m_bookmarkButton.m_strPopupCaption, CString("Signets"));
}
