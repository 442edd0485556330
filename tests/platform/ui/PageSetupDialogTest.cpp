// The page-setup dialog: what it asks for (the margins in the unit of its
// flags, the paper of its mode), what it keeps of the answer, and the
// window it shows when nobody answers for the user.

#include "platform/core/EventPump.h"
#include "platform/ui/Printing.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PageSetupDialog, AsksWithTheMarginsAndKeepsTheAnswerSound)
{
    CUiTestDriver driver;
    CommonDialogRequest asked;
    driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
        asked = request;
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.print = request.print;
        answer.print.orientation = DMORIENT_LANDSCAPE;
        answer.margins = RECT{250, -40, 1000, 0}; // a negative margin means nothing
        return answer;
    });
    CPageSetupDialog dialog;
    dialog.m_psd.rtMargin = RECT{500, 500, 750, 1000};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(asked.kind, CommonDialogKind::PageSetup);
    EXPECT_NE(asked.flags & PSD_INTHOUSANDTHSOFINCHES, 0u);
    EXPECT_EQ(asked.margins, (RECT{500, 500, 750, 1000}));
    EXPECT_EQ(asked.print.paperSize, DMPAPER_A4);
    EXPECT_EQ(dialog.m_psd.rtMargin, (RECT{250, 0, 1000, 0}));
    ASSERT_NE(dialog.m_psd.hDevMode, nullptr);
    EXPECT_EQ(dialog.m_psd.hDevMode->dmOrientation, DMORIENT_LANDSCAPE);

    // Cancelled: nothing changes.
    driver.AnswerCommonDialogs({});
    const auto mode = dialog.m_psd.hDevMode;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_psd.rtMargin, (RECT{250, 0, 1000, 0}));
    EXPECT_EQ(dialog.m_psd.hDevMode, mode);
}

TEST(PageSetupDialog, TheWindowShowsTheMarginsInTheirUnit)
{
    AfxPumpWaitingMessages();
    std::vector<CString> labels;
    CUiTestDriver::LookAtNextModalWindow([&](const CUiTestDriver::ModalWindowView& view) { labels = view.labels; });
    CPageSetupDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const auto shows = [&](const char* text) {
        return std::any_of(labels.begin(), labels.end(), [&](const CString& label) { return label.Find(text) >= 0; });
    };
    for (const char* margin : {"Gauche :", "Haut :", "Droite :", "Bas :"})
        EXPECT_TRUE(shows(margin)) << margin;
}

} // namespace
