// The slider and the data-bound slider: their archives (current and older
// layouts), properties and script members, the track bar a run makes (its
// style, mirrored positions, tick interval), the mapping of positions onto
// the bounds, and the bound slider at work under real input: the variable's
// value shown, the display variable fed at each move, the value variable
// written by the form's data exchange.

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/SliderOb.h"
#include "forms/objects/SliderRt.h"
#include "forms/objects/TicksOb.h"
#include "forms/script/Variables.h"
#include "forms/views/ControlPeers.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// Sets a property by the route a script takes: the name is resolved to an id, then the id is
// invoked. A name the object doesn't know ends the call with the lookup's failure code, so
// SUCCEEDED around Put covers both steps.
HRESULT Put(CScriptObjectBase& object, const char* name, ScriptValue v)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    DISPID named = DISPID_PROPERTYPUT;
    // A property put passes the new value as its one argument, labelled with DISPID_PROPERTYPUT.
    // Both pointers refer to locals of this function, which outlive the Invoke.
    DISPPARAMS put{&v, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

// Reads a property through the same lookup and Invoke. The checks are EXPECTs because gtest's
// ASSERTs need a function returning void, so after a failure the code carries on.
double GetDouble(CScriptObjectBase& object, const char* name)
{
    DISPID id = 0;
    EXPECT_TRUE(SUCCEEDED(object.GetIDsOfNames(name, &id))) << name;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    // Initialised before the call so that VariantClear at the end has a defined variant to work on
    // even if Invoke fails without writing a result.
    VariantInit(&result);
    EXPECT_TRUE(SUCCEEDED(object.Invoke(id, DISPATCH_PROPERTYGET, none, &result, nullptr))) << name;
    double value = 0;
    ScriptToDouble(result, &value);
    VariantClear(&result);
    return value;
}

// Lists the property ids in the order GetProperties adds them; the properties test depends on that
// order.
std::vector<UINT> PropertyIds(CHyperOb& object)
{
    CObArray list;
    object.GetProperties(list, 1);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
        // The array holds bare pointers, so each property object is freed here once its id has
        // been copied.
        delete list.GetAt(i);
    }
    return ids;
}

// A form shown in a window, with a variable server whose settable
// variables may be changed through controls.
struct RunningForm {
    RunningForm() { form.View().SetServer(&server); }
    // Ends a started run while the view and the server both still exist: the destructor's body
    // runs before the members are destroyed. A form that was never started is left alone.
    ~RunningForm()
    {
        if (running)
            form.View().ResetForm(TRUE);
    }
    // Hands the object to the view and returns it with its own type, so that a test can set fields
    // between Add and Start.
    template <class T> T* Add(T* object, const CRect& place)
    {
        form.View().AddObject(object, &place, TRUE, TRUE);
        return object;
    }
    // Registers a new variable under the id that a slider names in m_nValueID or m_nDisplayID. The
    // returned pointer lets the test set and read the variable directly.
    template <class V> V* Variable(WORD id)
    {
        auto* variable = new V;
        server.RegisterVariable(variable, id, 1, -1, static_cast<VarServerCallback>(&vartest::CStampServer::Always));
        return variable;
    }
    // Starts the run, which gives the sliders their track bars. Orientation, value, ids and bounds
    // are set before this call, because the bar is set up from them.
    void Start()
    {
        form.View().ResetForm(FALSE);
        running = true;
    }
    // The saving exchange a recording runs.
    void Record() { form.View().UpdateData(TRUE); }

    // Declared before the form, so it is built first and destroyed last; the view is given a
    // pointer to it and must not outlive it.
    vartest::CStampServer server;
    vtest::CWindowedFormView form{300, 200};
    bool running = false;
};

// The slider's control window as a track bar. Tests check the result for null before using it.
CSliderCtrl* TrackBar(CSliderOb& slider) { return ControlWindowOf<CSliderCtrl>(slider.GetTrackBar()); }

} // namespace

TEST(Slider, ANewSliderAndItsTrackBarStyle)
{
    vtest::CFormViewDouble view;
    CSliderOb slider;
    // No rectangle is given, so the slider takes its default place of 100 by 30 at the origin.
    slider.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(slider.GetDrawRect(), CRect(0, 0, 100, 30));
    EXPECT_EQ(slider.GetGeometry()->m_sizeMin, CSize(6, 6));
    EXPECT_EQ(slider.m_nValue, 50);
    CString type;
    slider.GetTypeName(type);
    EXPECT_EQ(type, CString("Slider"));
    // Tick marks on both sides, none shown, a tab stop.
    EXPECT_EQ(slider.GetWindowStyle(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_BOTH | TBS_NOTICKS);
    // The style is worked out from these fields at each call, so plain assignments show up in the
    // next GetWindowStyle.
    slider.m_nOrientation = TBS_VERT;
    slider.m_nTickStyle = TBS_TOP;
    slider.m_nAutoTicks = TBS_AUTOTICKS;
    EXPECT_EQ(slider.GetWindowStyle(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_TOP | TBS_AUTOTICKS);
    // A damaged file's style words give the window only the track bar's bits.
    slider.m_nOrientation = static_cast<int>(0x80000000u | TBS_VERT);
    // The top bit is WS_POPUP in a window style. Let through from the file, it would contradict
    // the WS_CHILD that the slider sets.
    EXPECT_EQ(slider.GetWindowStyle() & 0x80000000u, 0u);
    // No font and no colours of its own; any rectangle will do.
    LOGFONT lf{};
    COLORREF colour = 0;
    EXPECT_FALSE(slider.GetLogFont(&lf, TRUE));
    EXPECT_FALSE(slider.GetForeColor(&colour));
    EXPECT_FALSE(slider.GetBackColor(&colour));
    // Two units wide is less than the minimum width of 6, yet OnResizing accepts the rectangle and
    // leaves it unchanged: the minimum is not enforced here.
    CRect proposed(5, 5, 7, 300);
    EXPECT_TRUE(slider.OnResizing(1, &proposed));
    EXPECT_EQ(proposed, CRect(5, 5, 7, 300));
    // In the design view it makes no window.
    view.m_bDesignMode = TRUE;
    EXPECT_FALSE(slider.IsWindowNeeded());
    EXPECT_FALSE(slider.CreateControlWindow());
    EXPECT_EQ(slider.GetControlWindow(FALSE), nullptr);
}

// A vertical track bar has position 0 at its top while the slider's largest value belongs there,
// so the two are related by 100 minus the other: value 30 shows as 70, and a bar moved to 10 gives
// value 90. A horizontal bar uses the value as it is.
TEST(Slider, ARunMakesATrackBarMirroredWhenVertical)
{
    struct Case {
        int orientation;
        int value, shown;  // Value and the track bar's position
        int moved, after;  // the track bar moved there: Value after
    };
    for (const Case& c : {Case{0, 30, 30, 10, 10}, Case{TBS_VERT, 30, 70, 10, 90}}) {
        SCOPED_TRACE(c.orientation);
        RunningForm run;
        auto* slider = run.Add(new CSliderOb, CRect(10, 10, 110, 40));
        slider->m_nOrientation = c.orientation;
        slider->m_nValue = c.value;
        run.Start();
        CSliderCtrl* bar = TrackBar(*slider);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetPos(), c.shown);
        EXPECT_EQ(bar->GetRangeMin(), 0);
        EXPECT_EQ(bar->GetRangeMax(), 100);
        EXPECT_TRUE(bar->IsWindowVisible());
        bar->SetPos(c.moved);
        // Setting the position from code sends no notification, so the handler is called by hand
        // as if the user had dropped the thumb.
        slider->OnControlCommand(static_cast<UINT>(bar->GetDlgCtrlID()), TB_THUMBPOSITION);
        EXPECT_EQ(slider->m_nValue, c.after);
        EXPECT_TRUE(run.form.View().GetStateFlag()) << "the view heard of the change";
    }
}

// The interval is 100 divided by the frequency in whole numbers. Frequency 10 puts nine marks at
// 10 to 90 between the two ends, 11 in all; frequency 3 puts marks at 33, 66 and 99, 5 in all.
// Raising 0 and -4 to 1 also avoids a division by zero and leaves just the two ends.
TEST(Slider, TheTickIntervalIsTheRangeOverTheFrequency)
{
    struct Case {
        int frequency;
        UINT tics; // the ends and the marks between at the interval
    };
    // 10 gives an interval of 10, 3 one of 33; below 1 counts as 1 (an interval of 100).
    for (const Case& c : {Case{10, 11}, Case{3, 5}, Case{0, 2}, Case{-4, 2}}) {
        SCOPED_TRACE(c.frequency);
        RunningForm run;
        auto* slider = run.Add(new CSliderOb, CRect(10, 10, 210, 50));
        slider->m_nAutoTicks = TBS_AUTOTICKS;
        slider->m_nTickFrequency = c.frequency;
        run.Start();
        ASSERT_NE(TrackBar(*slider), nullptr);
        EXPECT_EQ(TrackBar(*slider)->GetNumTics(), c.tics);
    }
}

TEST(Slider, PropertiesAndScriptMembers)
{
    vtest::CFormViewDouble view;
    CSliderOb slider;
    slider.AttachToView(&view, nullptr, TRUE);
    const std::vector<UINT> ids = PropertyIds(slider);
    const std::vector<UINT> own = {kIdsPropAccelerator, kIdsPropStyleOrientation, kIdsPropTickStyle,
                                   kIdsPropAutoTicks, kIdsPropTickFrequency};
    // Must hold before the next line, which steps back from the end by the size of own; with a
    // shorter list that iterator would lie before the beginning.
    ASSERT_GE(ids.size(), own.size());
    // The slider's own properties come last and in this order, after those of its base.
    EXPECT_EQ(std::vector<UINT>(ids.end() - static_cast<std::ptrdiff_t>(own.size()), ids.end()), own);
    // These match the refusals of GetLogFont, GetForeColor and GetBackColor. The background colour
    // is still part of a data slider's archive, as the round-trip test shows.
    for (UINT absent : {kIdsPropBackColor, kIdsPropForeColor, kIdsPropFont})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << absent;

    struct Choices {
        UINT id;
        std::vector<int> values;
        BOOL atOnce;
    };
    // The values are compared as a sequence, so the order in which the choices are offered counts
    // too.
    for (const Choices& c : {Choices{kIdsPropStyleOrientation, {0, TBS_VERT}, TRUE},
                             Choices{kIdsPropTickStyle, {TBS_BOTH, TBS_TOP, TBS_BOTTOM}, TRUE},
                             Choices{kIdsPropAutoTicks, {TBS_NOTICKS, TBS_AUTOTICKS}, TRUE},
                             Choices{kIdsPropAccelerator, {}, FALSE}}) {
        SCOPED_TRACE(c.id);
        // CreateProperty hands over a new object that the caller must delete.
        std::unique_ptr<CPropOb> made(slider.CreateProperty(c.id, 1));
        auto* combo = dynamic_cast<CPropCombo*>(made.get());
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->m_bApplyOnChange, c.atOnce);
        // For the accelerator just the number of choices is checked, so its empty value list must
        // not reach the comparison below.
        if (c.id == kIdsPropAccelerator) {
            EXPECT_EQ(combo->m_choices.GetSize(), 69);
            continue;
        }
        std::vector<int> values;
        for (INT_PTR i = 0; i < combo->m_choices.GetSize(); ++i)
            values.push_back(combo->m_choices.GetChoice(i)->m_nData);
        EXPECT_EQ(values, c.values);
    }
    // Typed text is accepted from 2 to 100, both included. That limit belongs to the property's
    // parser: the field itself can hold 0 or -4, which the run then counts as 1.
    std::unique_ptr<CPropOb> frequency(slider.CreateProperty(kIdsPropTickFrequency, 1));
    CString refusal;
    EXPECT_FALSE(frequency->ParseValue("1", &refusal));
    EXPECT_TRUE(frequency->ParseValue("2", &refusal));
    EXPECT_TRUE(frequency->ParseValue("100", &refusal));
    EXPECT_FALSE(frequency->ParseValue("101", &refusal));

    // Scripts: the accelerator key moves in the view's map.
    EXPECT_TRUE(SUCCEEDED(Put(slider, "Accelerator", ScriptValue(LONG('K')))));
    EXPECT_EQ(view.ObjectFromAccelerator('K'), &slider);
    EXPECT_TRUE(SUCCEEDED(Put(slider, "Accelerator", ScriptValue(LONG('M')))));
    // Assigning a new key has to remove the old entry, or K would go on leading to this slider
    // after it moved to M.
    EXPECT_EQ(view.ObjectFromAccelerator('K'), nullptr);
    EXPECT_EQ(view.ObjectFromAccelerator('M'), &slider);
    for (const char* name : {"Orientation", "TickStyle", "AutoTicks", "TickFrequency"})
        EXPECT_TRUE(SUCCEEDED(Put(slider, name, ScriptValue(LONG(4))))) << name;
    // The script route stores the number as given; 4 is not one of the two orientations the
    // property list offers.
    EXPECT_EQ(slider.m_nOrientation, 4);
    EXPECT_EQ(slider.m_nTickFrequency, 4);
}

// Gives the fields distinct values, stores them, loads them into a fresh slider and compares. An
// archive of the older layout is then put together by hand to check that it still loads.
TEST(Slider, ArchivesRoundTripAndAVersion0DataSliderHasNoDisplayVariable)
{
    CSliderRt slider;
    slider.m_crBack = RGB(1, 2, 3);
    slider.m_nOrientation = TBS_VERT;
    slider.m_nTickStyle = TBS_TOP;
    slider.m_nValue = 42;
    slider.m_nAutoTicks = TBS_AUTOTICKS;
    slider.m_nTickFrequency = 5;
    slider.m_nAccelerator = 'S';
    // Too large for 16 bits, so a group stored in a narrower field would come back changed.
    slider.m_nGroup = 0x20000;
    slider.m_nHelpButton = 1;
    slider.m_nValueID = 12;
    // One bound is a constant and the other an expression, so both kinds pass through the archive.
    slider.m_bvMinimumEq.SetValue(CBoundValue::kConstant, "-1.5");
    slider.m_bvMaximumEq.SetExpression("Speed * 2");
    slider.m_nDisplayID = 13;
    const std::vector<unsigned char> bytes = Store(slider);

    CSliderRt read;
    Load(read, bytes);
    EXPECT_EQ(read.m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(read.m_nOrientation, TBS_VERT);
    EXPECT_EQ(read.m_nTickStyle, TBS_TOP);
    EXPECT_EQ(read.m_nValue, 42);
    EXPECT_EQ(read.m_nAutoTicks, TBS_AUTOTICKS);
    EXPECT_EQ(read.m_nTickFrequency, 5);
    EXPECT_EQ(read.m_nAccelerator, 'S');
    EXPECT_EQ(read.m_nGroup, 0x20000);
    EXPECT_EQ(read.m_nHelpButton, 1);
    EXPECT_EQ(read.m_nValueID, 12);
    EXPECT_TRUE(read.m_bvMinimumEq.IsEqual(slider.m_bvMinimumEq));
    EXPECT_TRUE(read.m_bvMaximumEq.IsEqual(slider.m_bvMaximumEq));
    EXPECT_EQ(read.m_nDisplayID, 13);
    // Storing the loaded slider again also catches differences in anything not compared field by
    // field above.
    EXPECT_EQ(Store(read), bytes) << "written back byte for byte";

    // The data part of version 0: the same fields without DisplayID.
    CSliderRt plain;
    std::vector<unsigned char> older = Store(plain);
    // A plain slider's archive is stored just to learn its length. The data slider writes that
    // base part first, so cutting its bytes at this length leaves the part both layouts share.
    const std::vector<unsigned char> plainPart = [&] {
        CSliderOb base;
        return Store(base);
    }();
    std::vector<unsigned char> version0(older.begin(), older.begin() + static_cast<std::ptrdiff_t>(plainPart.size()));
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // The 1 and the 12 come back below as m_nHelpButton and m_nValueID. The two bounds follow,
        // and then the data ends where the current layout goes on with the display id.
        ar << DWORD(0xBACDCD00) << LONG(1) << LONG(12);
        slider.m_bvMinimumEq.Serialize(ar);
        slider.m_bvMaximumEq.Serialize(ar);
        // The archive buffers its output, so it has to be closed before the file's bytes are read.
        ar.Close();
        const std::vector<BYTE> tail = file.Data();
        version0.insert(version0.end(), tail.begin(), tail.end());
    }
    CSliderRt old;
    // Set to something other than 0 beforehand, to show that loading the older layout clears the
    // field and doesn't merely leave it untouched.
    old.m_nDisplayID = 99;
    Load(old, version0);
    EXPECT_EQ(old.m_nHelpButton, 1);
    EXPECT_EQ(old.m_nValueID, 12);
    EXPECT_EQ(old.m_nDisplayID, 0);
    EXPECT_TRUE(old.m_bvMaximumEq.IsEqual(slider.m_bvMaximumEq));

    // A copy takes every property.
    CSliderRt copy;
    copy.CopyFrom(&read);
    // Comparing archives covers each stored field at once; a field that is not archived would not
    // be noticed here.
    EXPECT_EQ(Store(copy), bytes);
}

// A position is 100 * (value - low) / (high - low), rounded to the nearest whole number and kept
// within 0 to 100. ValueOfPosition goes the other way.
TEST(Slider, PositionsMapOntoTheBoundsAndStayInRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CSliderRt slider;
    struct Case {
        double value, low, high;
        int position;
    };
    // Worked through: -3 in -10..10 is 7/20, so 35; 0.994 gives 99.4 and so 99, while 0.995 gives
    // 99.5 and rounds up to 100. Bounds the wrong way round still work, as 5 in 10..0 is -5/-10,
    // so 50. Infinity goes to 0 and is not clamped to 100; NaN needs its own handling because
    // converting it to an int is undefined.
    const Case cases[] = {
        {0.25, 0.0, 1.0, 25}, {0.4, 0.0, 1.0, 40}, {0.994, 0.0, 1.0, 99}, {0.995, 0.0, 1.0, 100},
        {-3, -10, 10, 35},    {5, 10, 0, 50},      {2.0, 0.0, 1.0, 100},  {-1.0, 0.0, 1.0, 0},
        // Equal bounds and values that are no number: the first position.
        {5, 3, 3, 0},         {nan, 0, 1, 0},      {inf, 0, 1, 0},        {0.5, nan, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.low << ".." << c.high);
        EXPECT_EQ(slider.PositionOfValue(c.value, c.low, c.high), c.position);
    }
    EXPECT_DOUBLE_EQ(slider.ValueOfPosition(40, 0.0, 1.0), 0.4);
    // A quarter of the way along a span of 20 from -10 is -10 + 5.
    EXPECT_DOUBLE_EQ(slider.ValueOfPosition(25, -10, 10), -5);
    EXPECT_DOUBLE_EQ(slider.ValueOfPosition(70, 3, 3), 3) << "equal bounds read back the lower one";
}

TEST(Slider, ABoundSliderShowsTheVariableFeedsTheDisplayAndRecordsTheValue)
{
    RunningForm run;
    auto* value = run.Variable<CVarDouble>(12);
    auto* display = run.Variable<CVarDouble>(13);
    // Set before the start, so the track bar first appears at position 25 of the 0 to 1 range.
    value->SetValue(0.25);
    auto* slider = run.Add(new CSliderRt, CRect(10, 10, 210, 40));
    slider->m_nValueID = 12;
    slider->m_nDisplayID = 13;
    slider->m_bvMinimumEq.SetValue(CBoundValue::kConstant, "0.0");
    slider->m_bvMaximumEq.SetValue(CBoundValue::kConstant, "1.0");
    run.Start();
    CSliderCtrl* bar = TrackBar(*slider);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPos(), 25);
    EXPECT_TRUE(bar->IsWindowEnabled());
    EXPECT_DOUBLE_EQ(display->GetValue(FALSE), 0.25) << "the display takes the value at the start";
    EXPECT_DOUBLE_EQ(GetDouble(*slider, "Value"), 0.25);

    // Each step of the keyboard feeds the display at once; the value
    // variable waits for the form's data exchange.
    for (int step = 1; step <= 15; ++step) {
        CUiTestDriver::SendKey(*bar, VK_RIGHT);
        ASSERT_EQ(bar->GetPos(), 25 + step);
        // Compared with a tolerance, since hundredths such as 0.26 have no exact binary form.
        EXPECT_NEAR(display->GetValue(FALSE), (25 + step) / 100.0, 1e-12) << step;
    }
    EXPECT_EQ(slider->m_nValue, 40);
    // Fifteen moves have reached the display variable, but the value variable keeps its starting
    // value until the exchange on the next line.
    EXPECT_DOUBLE_EQ(value->GetValue(FALSE), 0.25);
    run.Record();
    EXPECT_NEAR(value->GetValue(FALSE), 0.4, 1e-12);
    // Nothing more to write once they agree.
    CDataExchange saving(&run.form.View(), TRUE);
    // Called with a saving exchange right after the recording: the thumb and the variable both
    // stand at 0.4, so the answer is 0.
    EXPECT_EQ(slider->OnRunIdle(&saving), 0);

    // A script puts the thumb at a value.
    EXPECT_TRUE(SUCCEEDED(Put(*slider, "Value", ScriptValue(0.75))));
    EXPECT_EQ(bar->GetPos(), 75);
    EXPECT_DOUBLE_EQ(GetDouble(*slider, "Value"), 0.75);
}

TEST(Slider, AVerticalBoundSliderAtTheUpperBoundShowsTheThumbAtTheTop)
{
    RunningForm run;
    auto* value = run.Variable<CVarDouble>(12);
    value->SetValue(10.0);
    auto* slider = run.Add(new CSliderRt, CRect(10, 10, 40, 150));
    slider->m_nOrientation = TBS_VERT;
    slider->m_nValueID = 12;
    slider->m_bvMinimumEq.SetValue(CBoundValue::kConstant, "-10");
    slider->m_bvMaximumEq.SetValue(CBoundValue::kConstant, "10");
    run.Start();
    ASSERT_NE(TrackBar(*slider), nullptr);
    // The stored value is not mirrored: 10 is the upper bound of -10..10, hence 100. Only the
    // track bar's own position is turned round, to 100 - 100 = 0.
    EXPECT_EQ(slider->m_nValue, 100);
    EXPECT_EQ(TrackBar(*slider)->GetPos(), 0) << "the top of a vertical track bar";
}

TEST(Slider, AReadOnlyVariableLeavesTheSliderDisabled)
{
    RunningForm run;
    // With just a getter under id 12 there is nothing to write a new value to. The track bar is
    // still made, but it takes no input.
    run.server.RegisterGetter(new CGetDouble, 12);
    auto* slider = run.Add(new CSliderRt, CRect(10, 10, 210, 40));
    slider->m_nValueID = 12;
    run.Start();
    ASSERT_NE(TrackBar(*slider), nullptr);
    EXPECT_FALSE(TrackBar(*slider)->IsWindowEnabled());
}

TEST(Slider, TheHelpButtonTakesItsRoomAndOpensTheVariablesTopic)
{
    vtest::CFormViewDouble view;
    CSliderRt slider;
    const CRect place(10, 10, 210, 40);
    slider.AttachToView(&view, &place, TRUE);
    slider.m_nValueID = 7;
    CRect object;
    slider.GetObjectRect(&object);
    EXPECT_EQ(object, place);
    // Setting the member by script is enough: the rectangle shrinks and the hot spot exists
    // without a further call.
    EXPECT_TRUE(SUCCEEDED(Put(slider, "HelpHotButton", ScriptValue(LONG(1)))));
    slider.GetObjectRect(&object);
    // The button takes 25 off the right end, 210 to 185; the other three edges stay.
    EXPECT_EQ(object, CRect(10, 10, 185, 40));
    ASSERT_NE(slider.GetHotSpots(), nullptr);
    ASSERT_EQ(slider.GetHotSpots()->GetSize(), 1);
    auto* spot = static_cast<CHotSpotOb*>(slider.GetHotSpots()->GetAt(0));
    EXPECT_EQ(spot->GetId(), static_cast<int>(CHotSpotOb::kHelpBitmapId));
    // In the design view an update places the help button at the new right end.
    view.m_bDesignMode = TRUE;
    const CRect wider(10, 10, 260, 40);
    // Writing the geometry directly tells nobody, so OnUpdate is called next to bring the button
    // along.
    slider.GetGeometry()->m_rect = wider;
    slider.OnUpdate(TRUE, FALSE);
    ASSERT_EQ(slider.GetHotSpots()->GetSize(), 1);
    // Fetched again from the list, since the update may have replaced the hot spot that the
    // earlier pointer referred to.
    spot = static_cast<CHotSpotOb*>(slider.GetHotSpots()->GetAt(0));
    CRect button;
    spot->GetRect(&button);
    EXPECT_EQ(button.right, 260);
    view.m_bDesignMode = FALSE;

    // Help requests go through the application object. One is made here only if the process has
    // none, and it is destroyed with this test.
    std::unique_ptr<CWinApp> own;
    if (!AfxGetApp())
        own = std::make_unique<CWinApp>("Vandrel");
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    // An application object shared with other tests may already hold requests, so the new one is
    // recognised by the count growing by one.
    const size_t asked = app->GetHelpRequests().size();
    EXPECT_TRUE(slider.OnRunCommand(spot->GetId(), spot, 0, 0, WM_LBUTTONDOWN));
    ASSERT_EQ(app->GetHelpRequests().size(), asked + 1);
    // The topic number is 0x30000 plus the id of the bound variable, here 7.
    EXPECT_EQ(app->GetHelpRequests().back().data, 0x30000u + 7);

    // The bounds are script functions answering a double.
    CHyperRecordArray records;
    slider.GetEventTable(records);
    int bounds = 0;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        auto* record = static_cast<HyperEventRecord*>(records.GetAt(i));
        // The records point at the slider's own members, so the bounds are found by address and
        // not by name.
        if (record->value == &slider.m_bvMinimumEq || record->value == &slider.m_bvMaximumEq) {
            EXPECT_EQ(record->returnType, VT_R8);
            ++bounds;
        }
    }
    EXPECT_EQ(bounds, 2);
    // Scripts set the bounds as constants.
    EXPECT_TRUE(SUCCEEDED(Put(slider, "MaximumEq", ScriptValue(2.5))));
    EXPECT_TRUE(slider.m_bvMaximumEq.IsConstant());
    // The number put by the script is kept as text with six decimals and read back from it as 2.5.
    EXPECT_EQ(slider.m_bvMaximumEq.GetValueText(), CString("2.500000"));
    EXPECT_DOUBLE_EQ(GetDouble(slider, "MaximumEq"), 2.5);
    // Without a window Value maps the stored position.
    slider.m_nValue = 40;
    // Position 40 on a range from 0 to the new maximum of 2.5 is 0.4 * 2.5 = 1.0; the minimum was
    // never set and counts as 0.
    EXPECT_DOUBLE_EQ(GetDouble(slider, "Value"), 1.0);
}

// A running data slider with its help button, moved by a script: the track
// bar goes to the new place and leaves the button its room.
TEST(Slider, AMovedRunningSliderLeavesTheHelpButtonItsRoom)
{
    RunningForm run;
    auto* value = run.Variable<CVarDouble>(12);
    value->SetValue(0.5);
    auto* slider = run.Add(new CSliderRt, CRect(10, 10, 210, 40));
    slider->m_nValueID = 12;
    slider->m_nHelpButton = 1;
    // The field was assigned directly and not through the script member, so the hot spots are
    // built by an explicit call before the start.
    slider->BuildHotSpots();
    run.Start();
    CSliderCtrl* bar = TrackBar(*slider);
    ASSERT_NE(bar, nullptr);
    // The track bar's place in the view's client coordinates; GetWindowRect answers in screen
    // coordinates, which can't be compared with the objects' rectangles.
    auto placeOf = [&] {
        CRect r;
        bar->GetWindowRect(&r);
        run.form.View().ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(placeOf(), CRect(10, 10, 185, 40));
    const CRect moved(40, 60, 340, 90);
    // The caller passes the whole object's rectangle and the slider takes the button's 25 off
    // itself: 340 becomes 315. A bar moved to the full rectangle would cover the button.
    slider->SetPosition(&moved);
    EXPECT_EQ(placeOf(), CRect(40, 60, 315, 90));
}
