// Sliders in the design view at 100 %, drawn as their design image: tick
// rows on both sides, one side or none, horizontal and vertical, the thumb
// at its value with the dot toward one-sided ticks; a tick-mark row beside
// them. The picture is the view's screen as reviewed.

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/SliderOb.h"
#include "forms/objects/SliderRt.h"
#include "forms/objects/TicksOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/ui/CommCtrl.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

TEST(SliderPicture, TickRowsAndThumbsLookAsReviewed)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 240), nullptr, 0));
    auto* view = new vtest::CFormViewDouble; // deleted with its window
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 240), &parent, 1));
    auto* form = new CHyperViewOb; // the view's
    form->m_crColor = RGB(255, 255, 255);
    view->SetFormOb(form);
    view->m_bDesignMode = TRUE;

    struct Slider {
        CRect place;
        int orientation, tickStyle, autoTicks, value, frequency;
    };
    const Slider sliders[] = {
        {CRect(10, 10, 190, 50), 0, TBS_BOTH, TBS_AUTOTICKS, 50, 10},
        {CRect(10, 60, 190, 90), 0, TBS_TOP, TBS_AUTOTICKS, 0, 5},
        {CRect(10, 100, 190, 130), 0, TBS_BOTTOM, TBS_AUTOTICKS, 100, 4},
        {CRect(10, 140, 190, 170), 0, TBS_BOTH, TBS_NOTICKS, 25, 10},
        {CRect(210, 10, 250, 200), TBS_VERT, TBS_BOTH, TBS_AUTOTICKS, 75, 10},
        {CRect(260, 10, 290, 200), TBS_VERT, TBS_LEFT, TBS_AUTOTICKS, 100, 2},
        {CRect(300, 10, 330, 200), TBS_VERT, TBS_RIGHT, TBS_AUTOTICKS, 20, 3},
    };
    for (const Slider& s : sliders) {
        auto* slider = new CSliderOb;
        view->AddObject(slider, &s.place, FALSE, TRUE);
        slider->m_nOrientation = s.orientation;
        slider->m_nTickStyle = s.tickStyle;
        slider->m_nAutoTicks = s.autoTicks;
        slider->m_nValue = s.value;
        slider->m_nTickFrequency = s.frequency;
    }
    // A bound slider leaves its help button's room.
    auto* bound = new CSliderRt;
    const CRect boundPlace(10, 180, 190, 210);
    view->AddObject(bound, &boundPlace, FALSE, TRUE);
    bound->m_nHelpButton = 1;
    auto* ticks = new CTicksOb;
    const CRect ticksPlace(340, 10, 360, 200);
    view->AddObject(ticks, &ticksPlace, FALSE, TRUE);
    ticks->m_nTickStyle = 1;
    ticks->m_crFore = RGB(0, 0, 160);
    ticks->m_crBack = RGB(255, 255, 200);
    for (int i = 0; i < view->GetObjectCount(); ++i)
        view->GetObjectAt(i)->RecalcRect();
    view->Invalidate(TRUE);

    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, std::string(VANDREL_TEST_DATA_DIR) + "/forms/slider-ticks.png", 16,
                                                0, &why))
        << why;
    parent.DestroyWindow();
}
