// The method tool bar's buttons of each model kind, as the main frame sets them.

#include "document/ModelTypes.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Wnd.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how a model type lays its method buttons on a tool bar. SetupMethodButtons hands
// position, command and image to a callback and advances the caller's position by one per button,
// so the test reads the result both from a real bar and from the final position. The fixture fills
// the application's object and model type tables before each test.
class MethodButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.GetObjetTypes().CreateAll(&m_app);
        m_app.GetModelesTypes().CreateAll(&m_app);
    }
    vtest::InstalledApplication m_app;
};

TEST_F(MethodButtons, LeaveOutTheExcludedProcessingCommands)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "", "Hôte", WS_POPUP, CRect(0, 0, 600, 100), nullptr, 0));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&host));
    ASSERT_TRUE(bar.SetButtons(nullptr, 12));

    CWordArray excluded;
    excluded.Add(20031);
    excluded.Add(19515);
    // Starts at 1, so button 0 of the bar is left alone and the read-back below begins at index 1.
    int position = 1;
    m_app.GetModeleType(4)->SetupMethodButtons(
        [&bar](int at, UINT command, int image) { bar.SetButtonInfo(at, command, TBBS_BUTTON, image); }, position,
        &excluded);
    // Eleven commands less the two excluded leave nine: 1 + 9 = 10.
    EXPECT_EQ(10, position);
    const std::vector<UINT> expected = {20090, 20063, 20018, 33019, 20205, 20211, 20224, 20253, 33045};
    for (int i = 0; i < 9; ++i) {
        UINT id = 0, style = 0;
        int image = 0;
        bar.GetButtonInfo(1 + i, id, style, image);
        EXPECT_EQ(expected[i], id) << i;
    }
    UINT id = 0, style = 0;
    int image = 0;
    bar.GetButtonInfo(1, id, style, image);
    EXPECT_EQ(52, image);

    // Exclusions only concern processing models; mock-ups have no button.
    position = 0;
    // With no callback nothing is placed, yet the position still advances.
    m_app.GetModeleType(1)->SetupMethodButtons(nullptr, position, &excluded);
    EXPECT_EQ(8, position);
    position = 0;
    m_app.GetModeleType(5)->SetupMethodButtons(nullptr, position, nullptr);
    EXPECT_EQ(0, position);
    position = 0;
    m_app.GetModeleType(4)->SetupMethodButtons(nullptr, position, nullptr);
    EXPECT_EQ(11, position);
}

} // namespace
