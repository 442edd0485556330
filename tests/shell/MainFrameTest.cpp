#include "shell/Bubble.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

// The first frame made is the application's: figures find its style tables
// and its bubble, until it goes.
TEST(MainFrame, TheFirstFrameInstallsItsTablesAndItselfUntilItGoes)
{
    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_EQ(GetStyleTables(), nullptr);
    EXPECT_EQ(GetFrameHost(), nullptr);
    {
        CMainFrame frame;
        CMainFrame other;
        EXPECT_EQ(GetMainFrame(), &frame);
        EXPECT_EQ(GetFrameHost(), &frame);
        ASSERT_NE(GetStyleTables(), nullptr);
        const SHORT pen = frame.AddPen(PS_DOT, 3, 0x123456);
        EXPECT_EQ(GetStyleTables()->FindPen(PS_DOT, 3, 0x123456), pen);
        EXPECT_EQ(other.FindPen(PS_DOT, 3, 0x123456), 0);

        GetFrameHost()->ClearBubbleLines();
        GetFrameHost()->AddBubbleLine("CLIENT");
        CStringList lines;
        frame.GetBubble()->GetContentLines(lines);
        ASSERT_EQ(lines.GetCount(), 1);
        EXPECT_EQ(lines.GetHead(), "CLIENT");
    }
    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_EQ(GetStyleTables(), nullptr);
    EXPECT_EQ(GetFrameHost(), nullptr);
}
