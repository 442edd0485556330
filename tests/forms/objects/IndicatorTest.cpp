// The level indicators: the level from a value and its range, the
// orientation that follows the shape, archive parts (current and older
// layouts), the gauge's parts and texts, and the pointer's triangle.

#include "forms/kit/PropOb.h"
#include "forms/objects/GaugeRt.h"
#include "forms/objects/GraphOb.h"
#include "forms/objects/UpDownOb.h"
#include "forms/script/Variables.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <memory>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// Writes a property the way a script does: looks the name up to get its id, then invokes a
// property put. Automation expects the new value of a put to be passed as a named argument with
// the id DISPID_PROPERTYPUT, hence one argument and one named id. A failed lookup returns its own
// HRESULT, so a misspelt name fails the caller's SUCCEEDED check.
HRESULT Put(CScriptObjectBase& object, const char* name, ScriptValue v)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&v, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

// Collects property ids in the order in which the object lists them, so a caller can check order
// as well as presence. The list holds plain pointers that this helper has to free; the id is read
// before its entry is deleted.
std::vector<UINT> PropertyIds(CHyperOb& object)
{
    CObArray list;
    object.GetProperties(list, 1);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
        delete list.GetAt(i);
    }
    return ids;
}

bool Has(const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

TEST(Indicator, LevelIsTheRoundedPercentageWithinTheRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round up (42.5 gives 43) and results are clamped to 0..100. An empty range gives 0
    // instead of a division by zero. A reversed range still counts from minimum to maximum: with
    // 100..0 the value 0 is (0 - 100) / (0 - 100), so 100 %. NaN anywhere gives 0. An infinite
    // value clamps to 100, but an infinite range gives 0, as does 1e308 - -1e308, which overflows
    // to infinity.
    const struct {
        double value, minimum, maximum;
        int level;
    } cases[] = {
        {42.5, 0, 100, 43}, {42.4, 0, 100, 42}, {-5, 0, 100, 0},  {250, 0, 100, 100}, {5, 5, 5, 0},
        {15, 10, 20, 50},   {0, 100, 0, 100},   {nan, 0, 100, 0}, {5, nan, 100, 0},   {inf, 0, 100, 100},
        {5, 0, inf, 0},     {1e308, -1e308, 1e308, 0}, // a range beyond a double: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CUpDownRt::ComputeLevel(c.value, c.minimum, c.maximum), c.level);
    }

    // Pumped from a variable: a changed level asks for a redraw, an unchanged one not.
    vartest::CStampServer server;
    auto* value = new CVarDouble;
    server.RegisterVariable(value, 12, 0, -1, nullptr);
    vtest::CFormViewDouble view;
    view.SetServer(&server);
    // Declared after the server and the view, so it is destroyed before them.
    CGaugeRt gauge;
    gauge.AttachToView(&view, nullptr, TRUE);
    // Kind 12 is the number the variable was registered under above, which ties the gauge's value
    // to it.
    gauge.m_bvValueEq.SetValue(12, "");
    gauge.PrepareRun();
    value->SetValue(42.5);
    EXPECT_TRUE(gauge.FirePumpData(1));
    EXPECT_EQ(gauge.m_nLevel, 43);
    // Nothing was written to the variable in between, so the level stays 43 and the second pump
    // asks for no redraw.
    EXPECT_FALSE(gauge.FirePumpData(1));
    gauge.ResetBindings(TRUE);

    // Automation writes constants and pumps once.
    CGaugeRt scripted;
    EXPECT_TRUE(SUCCEEDED(Put(scripted, "Value", ScriptValue(25.0))));
    EXPECT_EQ(scripted.m_nLevel, 25);
    // The stored value 25 is measured against the new maximum at once: 25 of 100 was 25 %, 25 of
    // 50 is 50 %. The number also becomes the binding's text, with six decimals.
    EXPECT_TRUE(SUCCEEDED(Put(scripted, "Maximum", ScriptValue(50.0))));
    EXPECT_EQ(scripted.m_nLevel, 50);
    EXPECT_EQ(scripted.m_bvMaximumEq.GetValueText(), CString("50.000000"));
}

TEST(Indicator, OrientationFollowsTheShape)
{
    vtest::CFormViewDouble view;
    CGaugeRt gauge;
    gauge.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(gauge.GetDrawRect(), CRect(0, 0, 40, 80));
    // If the old orientation belongs to the other axis, the shape picks a new one: 3 for vertical,
    // 0 for horizontal. If it already fits the axis, it is kept. An inverted rectangle then swaps
    // the direction, 3 with 2 or 0 with 1. So a mirrored horizontal shape turns 3 into 0 and then
    // 1, while the same shape turns 1 into 0.
    const struct {
        CRect proposed;
        int before, after;
    } cases[] = {
        {CRect(0, 0, 40, 80), 0, 3},   // vertical: from the bottom
        {CRect(0, 80, 40, 0), 0, 2},   // turned upside down: from the top
        {CRect(0, 80, 40, 0), 3, 2},   // the bottom edge dragged above the top
        {CRect(0, 80, 40, 0), 2, 3},   // and back
        {CRect(0, 0, 40, 80), 2, 2},
        {CRect(0, 0, 100, 20), 3, 0},  // horizontal: from the left
        {CRect(100, 0, 0, 20), 3, 1},  // mirrored: from the right
        {CRect(100, 0, 0, 20), 1, 0},
        {CRect(0, 0, 100, 20), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        gauge.m_nOrientation = c.before;
        gauge.SetPosition(&c.proposed);
        // The rectangle comes out normalized, so one inversion swaps the direction once.
        gauge.RecalcRect();
        EXPECT_EQ(gauge.m_nOrientation, c.after);
        CRect normal = c.proposed;
        normal.NormalizeRect();
        EXPECT_EQ(gauge.GetDrawRect(), normal);
    }
    // The orientation is archived in 16 bits: a value set stays within them.
    // A script's orientation beyond the four gets the shape's, which reads back as saved.
    gauge.SetPosition(&cases[0].proposed);
    // 70000 cut to 16 bits would be 4464, so keeping it would make the saved and the live value
    // differ. The shape is 40 x 80 again, hence 3.
    EXPECT_TRUE(SUCCEEDED(Put(gauge, "Orientation", ScriptValue(LONG(70000)))));
    EXPECT_EQ(gauge.m_nOrientation, 3);
    // 2 fits the vertical shape and is kept, although the shape alone would give 3.
    EXPECT_TRUE(SUCCEEDED(Put(gauge, "Orientation", ScriptValue(LONG(2)))));
    EXPECT_EQ(gauge.m_nOrientation, 2);
    CGaugeRt back;
    Load(back, Store(gauge));
    EXPECT_EQ(back.m_nOrientation, 2);
}

TEST(Indicator, ArchivePartsRoundTripAndReadOlderLayouts)
{
    CGaugeRt gauge;
    // The level is stored, not worked out again on loading: 77 has to come back although no value
    // here yields it.
    gauge.m_nLevel = 77;
    gauge.m_nOrientation = 2;
    gauge.m_nShowExtra = 0;
    gauge.m_strDisplay = " 77%";
    gauge.m_bvValueEq.SetValue(12, "");
    // The binding's text and the number in m_dMaximum are separate fields, so both are set and
    // both are checked after loading.
    gauge.m_bvMaximumEq.SetValue(CBoundValue::kConstant, "250.0");
    gauge.m_dMaximum = 250.0;
    const std::vector<BYTE> stored = Store(gauge);
    CGaugeRt back;
    Load(back, stored);
    EXPECT_EQ(back.m_nLevel, 77);
    EXPECT_EQ(back.m_nOrientation, 2);
    EXPECT_EQ(back.m_nShowExtra, 0);
    EXPECT_EQ(back.m_strDisplay, CString(" 77%"));
    EXPECT_EQ(back.m_bvValueEq.GetKind(), 12);
    EXPECT_EQ(back.m_bvMaximumEq.GetValueText(), CString("250.0"));
    EXPECT_DOUBLE_EQ(back.m_dMaximum, 250.0);
    // Comparing the bytes also covers fields that have no check of their own above, such as the
    // minimum.
    EXPECT_EQ(Store(back), stored) << "rewrites byte-identically";

    // Tag 0 or none: kinds value, minimum, maximum; texts minimum, maximum, value.
    for (int version : {-1, 0}) {
        SCOPED_TRACE(version);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The base class part comes first in the archive; the rest is written by hand to
            // reproduce the older layout.
            CUpDownOb base;
            base.m_nLevel = 30;
            base.Serialize(ar);
            // The low byte of the tag is the version. With -1 no tag is written and the next four
            // bytes are already the low half of the double 1.0, which are zero; the loader has to
            // take them as data and not lose them.
            if (version >= 0)
                ar << DWORD(0xBACDCD00u | static_cast<DWORD>(version));
            // Minimum and maximum, then the three kinds. The -1 belongs to the maximum and makes
            // it a script, whose text is "Retn = 9"; reading kinds and texts in one common order
            // would attach that text to the wrong binding.
            ar << 1.0 << 9.0 << LONG(12) << LONG(0) << LONG(-1);
            ar << CString("1.0") << CString("Retn = 9") << CString("");
            // Closing flushes the archive's buffer; the file's data is complete only after this.
            ar.Close();
        }
        CGaugeRt old;
        Load(old, file.Data());
        EXPECT_EQ(old.m_nLevel, 30);
        EXPECT_DOUBLE_EQ(old.m_dMinimum, 1.0);
        EXPECT_DOUBLE_EQ(old.m_dMaximum, 9.0);
        EXPECT_EQ(old.m_bvValueEq.GetKind(), 12);
        EXPECT_EQ(old.m_bvMinimumEq.GetValueText(), CString("1.0"));
        EXPECT_TRUE(old.m_bvMaximumEq.IsScript());
        EXPECT_EQ(old.m_bvMaximumEq.GetValueText(), CString("Retn = 9"));
    }
}

TEST(Indicator, PropertiesTypeNamesAndDefaults)
{
    CGaugeRt gauge;
    CPointerRt pointer;
    CString name;
    gauge.GetTypeName(name);
    EXPECT_EQ(name, CString("Gauge"));
    pointer.GetTypeName(name);
    EXPECT_EQ(name, CString("Pointer"));
    const std::vector<UINT> gaugeIds = PropertyIds(gauge);
    // Stops the test here if the list is shorter, since end() - 4 would then point before its
    // start.
    ASSERT_GE(gaugeIds.size(), 4u);
    EXPECT_EQ(std::vector<UINT>(gaugeIds.end() - 4, gaugeIds.end()), (std::vector<UINT>{27145, 27189, 27187, 27188}));
    const std::vector<UINT> pointerIds = PropertyIds(pointer);
    EXPECT_FALSE(Has(pointerIds, 27145)) << "the pointer never prints the percentage";
    EXPECT_TRUE(Has(pointerIds, 27189));
    // A COLORREF holds red in its lowest byte, so 0x00FFFF is red plus green: yellow.
    EXPECT_EQ(pointer.m_crBack, 0x00FFFFu);
    EXPECT_EQ(pointer.m_nShowExtra, 0);
    EXPECT_FALSE(pointer.GetLogFont(nullptr, TRUE));
    EXPECT_EQ(gauge.m_bvValueEq.GetKind(), 26625);
    EXPECT_EQ(gauge.m_bvMaximumEq.GetValueText(), CString("100.0"));
    CString text;
    gauge.FormatValueText(text);
    // The number is padded to three places, so the text keeps its length from " 50%" to "100%". A
    // new gauge starts at level 50.
    EXPECT_EQ(text, CString(" 50%"));
    gauge.m_nLevel = 100;
    gauge.FormatValueText(text);
    EXPECT_EQ(text, CString("100%"));
}

TEST(Indicator, GaugeFillsFromItsEdgeAndPrintsInInvertedColours)
{
    vtest::CFormViewDouble view;
    const COLORREF paper = RGB(200, 200, 200);
    CGaugeRt gauge;
    const CRect place(0, 0, 40, 82); // inner 38 x 80
    gauge.AttachToView(&view, &place, TRUE);
    gauge.m_crBack = RGB(255, 255, 255);
    gauge.m_crFore = RGB(0, 0, 255);
    gauge.m_nShowExtra = 0;
    // Captures the gauge by reference, so a call shows whatever level and orientation were set
    // just before it.
    auto draw = [&] { return CUiTestDriver::Drawn(CSize(40, 82), paper, [&](CDC& dc) { gauge.Draw(&dc); }); };
    const COLORREF white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
    // The frame takes one pixel on each side. A quarter of the 80 inner rows is 20: rows 61 to 80
    // from the bottom, 1 to 20 from the top. Half of the 38 inner columns is 19. The sample points
    // lie well inside the filled and empty parts.
    const struct {
        int orientation, level;
        CPoint filledAt, emptyAt;
    } cases[] = {
        {3, 25, CPoint(20, 70), CPoint(20, 50)}, // the lower quarter
        {2, 25, CPoint(20, 10), CPoint(20, 30)}, // the upper quarter
        {0, 50, CPoint(5, 40), CPoint(35, 40)},
        {1, 50, CPoint(35, 40), CPoint(5, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        gauge.m_nOrientation = c.orientation;
        gauge.m_nLevel = c.level;
        const auto picture = draw();
        EXPECT_EQ(picture.Pixel(c.filledAt.x, c.filledAt.y), blue);
        EXPECT_EQ(picture.Pixel(c.emptyAt.x, c.emptyAt.y), white);
        EXPECT_EQ(picture.Pixel(0, 0), GetSysColor(COLOR_BTNTEXT)) << "the frame";
    }
    // The ends must be exact: no sliver of colour at 0, no gap at 100. The orientation is still 1
    // from the last case.
    for (int level : {0, 100}) {
        SCOPED_TRACE(level);
        gauge.m_nLevel = level;
        const auto picture = draw();
        EXPECT_EQ(picture.Pixel(20, 2), level ? blue : white);
        EXPECT_EQ(picture.Pixel(20, 79), level ? blue : white);
    }
    // With its text: the display text is the percentage; in a bar too low it is left out.
    gauge.m_nShowExtra = 1;
    gauge.m_nLevel = 50;
    draw();
    EXPECT_EQ(gauge.m_strDisplay, CString(" 50%"));
    // The inner width is 98, so 50 % fills columns 1 to 49. Text over the bar would show in
    // inverted colour, so an unbroken blue row proves that none was printed.
    const CRect flat(0, 0, 100, 8);
    gauge.SetPosition(&flat);
    gauge.m_nOrientation = 0;
    const auto low = CUiTestDriver::Drawn(CSize(100, 8), paper, [&](CDC& dc) { gauge.Draw(&dc); });
    for (int x = 1; x < 49; ++x)
        EXPECT_EQ(low.Pixel(x, 4), blue) << x;
    // Drawing without the text also clears the display text left by an earlier draw.
    gauge.m_nShowExtra = 0;
    draw();
    EXPECT_TRUE(gauge.m_strDisplay.IsEmpty());
}

TEST(Indicator, PointerSlidesAndRefillsItsOldPlace)
{
    vtest::CFormViewDouble view;
    CPointerRt pointer;
    const CRect place(10, 10, 110, 30); // w 100, h 20
    pointer.AttachToView(&view, &place, TRUE);
    pointer.RecalcRect();
    EXPECT_EQ(pointer.m_nOrientation, 0);
    // The tip keeps 10 pixels, half the height, from both ends, so it travels 80 pixels from x =
    // 20: 50 % lies at 20 + 40 = 60. Orientation 1 does not mirror the scale; it puts the tip on
    // the bottom edge, whose last row is 29.
    const struct {
        int orientation, level;
        POINT tip;
    } cases[] = {
        {0, 0, {20, 10}},  {0, 100, {100, 10}}, {0, 50, {60, 10}},
        {1, 0, {20, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        pointer.m_nOrientation = c.orientation;
        pointer.m_nLevel = c.level;
        POINT points[3];
        pointer.GetTriangle(points);
        EXPECT_EQ(CPoint(points[0]), CPoint(c.tip));
    }
    const CRect tall(0, 0, 20, 100); // w 20, h 100
    pointer.SetPosition(&tall);
    // Upright, level 0 is at the bottom: y runs from 89 up to 9. Orientation 2 puts the tip on the
    // left edge, 3 on the right one, at x = 19.
    for (auto [orientation, level, tip] : {std::tuple{2, 0, CPoint(0, 89)}, std::tuple{3, 100, CPoint(19, 9)}}) {
        pointer.m_nOrientation = orientation;
        pointer.m_nLevel = level;
        POINT points[3];
        pointer.GetTriangle(points);
        EXPECT_EQ(CPoint(points[0]), tip);
    }

    // From 20 % to 80 %: the old triangle's place gets the form's colour.
    pointer.SetPosition(&place);
    pointer.m_nOrientation = 0;
    pointer.m_crFore = RGB(0, 0, 0);
    const COLORREF paper = RGB(1, 2, 3);
    pointer.m_nLevel = 20;
    // Both draws go to the same DC, because the second one has to paint over the place remembered
    // from the first. The tips are at 20 + 16 = 36 and 20 + 64 = 84, the columns sampled below.
    // The paper differs from the form's colour, so a refilled place can be told from an untouched
    // one.
    CUiTestDriver::Picture both = CUiTestDriver::Drawn(CSize(120, 40), paper, [&](CDC& dc) {
        pointer.Draw(&dc);
        EXPECT_FALSE(pointer.GetPointerRect().IsRectEmpty());
        pointer.m_nLevel = 80;
        pointer.Draw(&dc);
    });
    const COLORREF form = pointer.GetFormBackColor();
    EXPECT_EQ(both.Pixel(36, 25), form) << "the old triangle is gone";
    EXPECT_EQ(both.Pixel(84, 25), RGB(255, 255, 0)) << "the new one is filled yellow";
    EXPECT_EQ(both.Pixel(5, 25), paper) << "nothing else touched";
}

TEST(Indicator, AHugeFontFromAFileLaysOutWithoutOverflow)
{
    // Fonts come from files unbounded: texts placed with them must not wrap.
    vtest::CFormViewDouble view;
    CGaugeRt gauge;
    CGraphOb graph;
    for (CHyperOb* object : {static_cast<CHyperOb*>(&gauge), static_cast<CHyperOb*>(&graph)}) {
        // Large enough that the gauge does not leave its text out as it does in a low bar.
        const CRect place(-30000, -30000, 30000, 30000);
        object->AttachToView(&view, &place, TRUE);
        LOGFONT lf = *object->m_font.GetLogFont();
        // Just below the 32-bit limit of 2147483647: doubling such a height or adding two of them
        // would already wrap.
        lf.lfHeight = 2000000000;
        object->m_font = lf;
        CUiTestDriver::Drawn(CSize(40, 40), RGB(255, 255, 255), [&](CDC& dc) { object->Draw(&dc); });
    }
    // The picture is not examined; the display text shows that the gauge's draw got as far as its
    // text.
    EXPECT_EQ(gauge.m_strDisplay, CString(" 50%"));
}
