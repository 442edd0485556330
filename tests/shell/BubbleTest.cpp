#include "shell/Bubble.h"

#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A text of `length` characters made of short words, so that it can be cut.
CString Words(int length)
{
    std::string text;
    while (static_cast<int>(text.size()) < length)
        text += "mot ";
    text.resize(static_cast<size_t>(length));
    return CString(text.c_str());
}

int LineCount(const CString& text, int width)
{
    CStringList lines;
    WrapBubbleText(text, width, lines);
    CString joined;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        joined += lines.GetNext(pos);
    EXPECT_EQ(joined, text) << "the lines hold the whole text";
    return lines.GetCount();
}

// Lets events through until `done` or `ms` milliseconds; the time it took.
DWORD WaitFor(const std::function<bool()>& done, DWORD ms) { return CUiTestDriver::PumpUntil(done, ms); }

// Records the prompts the bubble asks its owner to show.
class CFrameStub : public CWnd {
public:
    std::vector<WPARAM> prompts;
    CFrameStub() { EXPECT_TRUE(CreateEx(0, "", "Cadre", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0)); }
    LRESULT OnSetMessageString(WPARAM id, LPARAM)
    {
        prompts.push_back(id);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFrameStub, CWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

} // namespace

TEST(Bubble, LongTextsAreCutIntoBalancedLines)
{
    struct Case {
        int length, width, lines;
    };
    const Case cases[] = {
        {100, 70, 2},
        {141, 70, 2}, // one character over two widths: no third line
        {144, 70, 3},
        {100, 30, 1}, // 30 and less never wraps
        {300, 0, 1},
        {69, 70, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineCount(Words(c.length), c.width), c.lines) << c.length << " at " << c.width;
}

TEST(Bubble, FirstTipWaitsThenTipsShowAtOnceUntilReset)
{
    CFrameStub frame;
    CBubble bubble;
    ASSERT_TRUE(bubble.Create());
    EXPECT_TRUE(bubble.IsCreated());
    bubble.SetOwner(&frame);

    bubble.Show(100, 100, "Entité", 1234, 70);
    EXPECT_FALSE(bubble.IsWindowVisible());
    EXPECT_TRUE(bubble.IsDelayArmed());
    EXPECT_TRUE(frame.prompts.empty());
    const DWORD waited = WaitFor([&] { return bubble.IsWindowVisible() != FALSE; }, 3000);
    EXPECT_TRUE(bubble.IsWindowVisible());
    EXPECT_GE(waited, 900);
    EXPECT_TRUE(bubble.IsShowing());
    EXPECT_EQ(frame.prompts, std::vector<WPARAM>{1234});

    // A hidden bubble that was shown shows the next tip at once; hiding
    // brings back the idle prompt.
    bubble.Hide();
    EXPECT_FALSE(bubble.IsWindowVisible());
    EXPECT_EQ(frame.prompts.back(), static_cast<WPARAM>(AFX_IDS_IDLEMESSAGE));
    bubble.Show(120, 100, "Association", -1, 70);
    EXPECT_TRUE(bubble.IsWindowVisible());
    EXPECT_EQ(bubble.GetWindowText(), CString("Association"));

    bubble.HideAndReset();
    EXPECT_FALSE(bubble.IsShowing());
    bubble.Show(120, 100, "Relation", -1, 70);
    EXPECT_FALSE(bubble.IsWindowVisible());
    EXPECT_TRUE(bubble.IsDelayArmed());
    // Hiding before the delay is over cancels the tip.
    bubble.Hide();
    EXPECT_FALSE(bubble.IsDelayArmed());
    WaitFor([] { return false; }, 1200);
    EXPECT_FALSE(bubble.IsWindowVisible());
}

TEST(Bubble, ExplicitLinesShowUnlessATextReplacesThem)
{
    CBubble bubble;
    ASSERT_TRUE(bubble.Create());
    bubble.Show(10, 10, "Une ligne", -1, 70);
    CRect one;
    bubble.GetWindowRect(&one);

    bubble.AddLine("Entité CLIENT");
    bubble.AddLine("3 propriétés");
    bubble.Show(10, 10, "", -1, 70);
    CStringList lines;
    bubble.GetContentLines(lines);
    ASSERT_EQ(lines.GetCount(), 2);
    EXPECT_EQ(lines.GetHead(), CString("Entité CLIENT"));
    CRect two;
    bubble.GetWindowRect(&two);
    // Lines follow each other without the margins the single line has.
    const int margin = 6 * GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(two.Height(), 2 * (one.Height() - margin) + margin);
    EXPECT_EQ(two.left, 10);

    bubble.Show(10, 10, "Remplace", -1, 70);
    bubble.GetContentLines(lines);
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetHead(), CString("Remplace"));
    // Wider text, wider window: the width follows the text's extent.
    bubble.Show(10, 10, "Un texte nettement plus long que le premier", -1, 70);
    CRect wide;
    bubble.GetWindowRect(&wide);
    EXPECT_GT(wide.Width(), one.Width());
    EXPECT_EQ(wide.Height(), one.Height());
}

TEST(Bubble, NegativeXCentresTheBubble)
{
    CBubble bubble;
    ASSERT_TRUE(bubble.Create());
    bubble.Show(-400, 50, "Au centre", -1, 70);
    CRect rect;
    bubble.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 400 - rect.Width() / 2);
    EXPECT_EQ(rect.top, 50);
}

TEST(Bubble, PaintsBlackTextOnLightYellow)
{
    CBubble bubble;
    ASSERT_TRUE(bubble.Create());
    bubble.Show(10, 10, "Bulle", -1, 70);
    CUiTestDriver::ElapseTimers(bubble); // it shows after its delay
    std::filesystem::create_directories(VANDREL_TEST_OUTPUT_DIR);
    const std::string path = std::string(VANDREL_TEST_OUTPUT_DIR) + "/bubble.png";
    ASSERT_TRUE(CUiTestDriver::SaveImage(bubble, path));
    const CUiTestDriver::Picture image = CUiTestDriver::ScreenPicture(bubble);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.Pixel(2, 2), RGB(255, 255, 112));
    // Grey as the eye weighs it: (11 red + 16 green + 5 blue) / 32.
    const auto grey = [](COLORREF c) { return (GetRValue(c) * 11 + GetGValue(c) * 16 + GetBValue(c) * 5) / 32; };
    int dark = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 1; x < image.width - 1; ++x)
            dark += grey(image.Pixel(x, y)) < 80 && y > 0 && y < image.height - 1;
    EXPECT_GT(dark, 10); // the text
}
