// The fuzz seeds of the tick marks, sliders and spinners: view parts of one
// object each, in the current layouts and the data slider's version 0,
// which the run view reads back (a current one byte for byte).
// VANDREL_UPDATE_FIXTURES=1 writes them again.

#include "forms/objects/SliderOb.h"
#include "forms/objects/SliderRt.h"
#include "forms/objects/SpinnerOb.h"
#include "forms/objects/SpinnerRt.h"
#include "forms/objects/TicksOb.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/CommCtrl.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// Fills a list with six seeds, each the bytes of a view part around one object that a setup lambda
// has configured, then hands the list to CheckObjectSeeds. The callback there sees each object as
// read back, together with its seed, and compares the data slider's IDs. The seed's current flag
// ties the two halves together: it tells the callback which layout the bytes were in and so which
// value to expect.
TEST(RangeControlSeeds, FuzzSeedsAreViewPartsTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;
    // The class name has to match the object made in the same call. Only the version 0 slider
    // passes false for current.
    const auto add = [&](const char* file, const char* className, std::vector<BYTE> bytes, bool current = true) {
        seeds.push_back({file, className, std::move(bytes), current, "form_controls"});
    };

    add("ticks.bin", "CTicksOb", vtest::SeedViewPart(new CTicksOb, [](CHyperOb& placed) {
            auto& ticks = static_cast<CTicksOb&>(placed);
            ticks.m_nTickStyle = 1;
            ticks.m_nTickFrequency = 4;
            ticks.m_crBack = RGB(255, 255, 200);
        }));
    add("slider.bin", "CSliderOb", vtest::SeedViewPart(new CSliderOb, [](CHyperOb& placed) {
            auto& slider = static_cast<CSliderOb&>(placed);
            slider.m_nOrientation = TBS_VERT;
            slider.m_nTickStyle = TBS_LEFT;
            slider.m_nAutoTicks = TBS_AUTOTICKS;
            slider.m_nValue = 30;
        }));
    // Both data slider seeds are set up here, so they differ in layout alone. One bound is a
    // constant and the other an expression, which puts both kinds of bound value into the bytes.
    const auto bound = [](CHyperOb& placed) {
        auto& slider = static_cast<CSliderRt&>(placed);
        slider.m_nHelpButton = 1;
        slider.m_nValueID = 12;
        slider.m_nDisplayID = 13;
        slider.m_bvMinimumEq.SetValue(CBoundValue::kConstant, "0.0");
        slider.m_bvMaximumEq.SetExpression("Limit * 2");
    };
    add("slider-data.bin", "CSliderRt", vtest::SeedViewPart(new CSliderRt, bound));
    add("slider-data-version0.bin", "CSliderRt",
        vtest::ReplacedSeedViewPart(new CSliderRt,
                                    [](CHyperOb& placed) {
                                        auto& slider = static_cast<CSliderRt&>(placed);
                                        CMemFile file;
                                        {
                                            CArchive ar(&file, CArchive::store);
                                            // The qualified call writes the base slider's part
                                            // only; a plain Serialize would add the data slider's
                                            // current part as well.
                                            slider.CSliderOb::Serialize(ar);
                                            // The display ID is not written in this layout, so the
                                            // 13 set by bound is lost here and the reader is
                                            // expected to end with 0.
                                            ar << DWORD(0xBACDCD00) << LONG(slider.m_nHelpButton)
                                               << LONG(slider.m_nValueID);
                                            slider.m_bvMinimumEq.Serialize(ar);
                                            slider.m_bvMaximumEq.Serialize(ar);
                                            // Closing flushes the archive's buffer into the memory
                                            // file, which has to happen before Data is taken
                                            // below.
                                            ar.Close();
                                        }
                                        return file.Data();
                                    },
                                    bound),
        false);
    add("spinner.bin", "CSpinnerOb", vtest::SeedViewPart(new CSpinnerOb, [](CHyperOb& placed) {
            auto& spinner = static_cast<CSpinnerOb&>(placed);
            spinner.m_nOrientation = UDS_HORZ;
            spinner.m_nEditBuddy = UDS_SETBUDDYINT | UDS_AUTOBUDDY;
            spinner.m_nIncrAccelerator = 5;
        }, CRect(10, 10, 40, 23)));
    // Taller than wide, 13 by 22, where the horizontal spinner above is 30 by 13.
    add("spinner-data.bin", "CSpinnerRt", vtest::SeedViewPart(new CSpinnerRt, [](CHyperOb& placed) {
            auto& spinner = static_cast<CSpinnerRt&>(placed);
            spinner.m_nValueID = 12;
            spinner.m_bvMinimumEq.SetValue(CBoundValue::kConstant, "-10");
            spinner.m_bvMaximumEq.SetValue(CBoundValue::kConstant, "10");
        }, CRect(10, 10, 23, 32)));

    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        // The cast is null for the ticks, the plain slider and the spinners, so only the two data
        // sliders are compared here.
        if (auto* slider = dynamic_cast<CSliderRt*>(&read)) {
            EXPECT_EQ(slider->m_nValueID, 12);
            EXPECT_EQ(slider->m_nDisplayID, seed.current ? 13 : 0);
        }
    });
}
