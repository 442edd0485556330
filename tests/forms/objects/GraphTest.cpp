// The graph and the data-bound graph: defaults, labels with a point in
// every locale, the pixel mapping, archive parts (current and older
// layouts), pumping points from variables, the zoom button, range
// automation, and the limits kept on values archived in 16 bits.

#include "forms/kit/HotSpot.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/objects/GaugeRt.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/GraphOb.h"
#include "forms/objects/GraphRt.h"
#include "forms/script/HyperServer.h"
#include "forms/script/Variables.h"
#include "tests/forms/script/VariableTestSupport.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// Gives an object attached to the view with its rectangles computed, owned by the caller. Declare
// the view before the result, so that the object is destroyed first.
template <class T>
std::unique_ptr<T> Placed(vtest::CFormViewDouble& view, const CRect& r)
{
    auto object = std::make_unique<T>();
    object->AttachToView(&view, &r, TRUE);
    object->RecalcRect();
    return object;
}

// The object base's part, then what `write` adds.
template <class Write>
std::vector<BYTE> WithBasePart(Write write)
{
    // The archive has to be closed before the bytes are taken, hence the inner block with the file
    // outside it.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CGraphOb base;
        // The qualified call writes the CHyperOb layer alone, so the graph's own fields do not get
        // in ahead of what `write` supplies.
        base.CHyperOb::Serialize(ar);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

// Goes the way a script does: the name is looked up to an id, then invoked. `v` is taken by value
// because DISPPARAMS needs a pointer to a value it may hold during the call. An unknown name
// returns the lookup's error.
HRESULT Put(CScriptObjectBase& object, const char* name, ScriptValue v)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    // Automation expects the value of a property put as a named argument with this id, so one
    // named argument is passed.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&v, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

// Reads a property by name and converts the result to a double, so it also serves properties that
// return another numeric type.
double GetDouble(CScriptObjectBase& object, const char* name)
{
    DISPID id = 0;
    EXPECT_TRUE(SUCCEEDED(object.GetIDsOfNames(name, &id)));
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ScriptValue out;
    EXPECT_TRUE(SUCCEEDED(object.Invoke(id, DISPATCH_PROPERTYGET, none, &out, nullptr)));
    double value = 0;
    EXPECT_TRUE(SUCCEEDED(ScriptToDouble(out, &value)));
    return value;
}

// Switches the C library's numbers to a comma locale while it lives (when
// the machine has one).
class CommaLocale {
public:
    CommaLocale()
    {
        // The first locale the machine has is used. Only LC_NUMERIC changes, so dates and texts
        // stay as they were; if all four are missing, `m_on` stays false and the C locale remains.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name)) {
                m_on = true;
                break;
            }
    }
    // Sets "C", the locale a C program starts in, and not one remembered from before, so nested
    // objects of this class would not restore each other's locale.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    bool On() const { return m_on; }

private:
    bool m_on = false;
};

} // namespace

TEST(Graph, NewGraphHasItsDefaults)
{
    vtest::CFormViewDouble view;
    CGraphOb graph;
    // No rectangle is given, so the graph takes its own default size of 100 by 100.
    graph.AttachToView(&view, nullptr, TRUE);
    EXPECT_EQ(graph.GetDrawRect(), CRect(0, 0, 100, 100));
    EXPECT_EQ(graph.m_crBack, 0xFFFFFFu);
    EXPECT_EQ(graph.m_crFore, 0xFF0000u);
    EXPECT_STREQ(graph.m_font.GetLogFont()->lfFaceName, "Courier New");
    EXPECT_DOUBLE_EQ(graph.m_dYMin, -0.5);
    EXPECT_EQ(graph.m_nXDivisions, 2);
    // A colour of -1 stands for none chosen: GetForeColor still succeeds and gives the default,
    // 0xFF0000, which as a COLORREF is blue.
    graph.m_crFore = static_cast<COLORREF>(-1);
    COLORREF fore = 0;
    EXPECT_TRUE(graph.GetForeColor(&fore));
    EXPECT_EQ(fore, 0xFF0000u);

    CGraphRt data;
    CString name;
    data.GetTypeName(name);
    EXPECT_EQ(name, CString("Graph"));
    EXPECT_EQ(data.m_bvXPointEq.GetKind(), 26625);
    EXPECT_EQ(data.m_bvXPointEq.GetValueText(), CString("$"));
    EXPECT_EQ(data.m_bvEnablePoint.GetValueText(), CString("1"));
    EXPECT_EQ(data.m_bvYMaxEq.GetValueText(), CString("0.5"));

    // Copies take the settings, never the points.
    graph.m_nXDivisions = 7;
    // The point is added before copying, so a copy that took points along would show a count of 1.
    graph.AddPoint(0.5, 0.1);
    CGraphOb copy;
    copy.CopyFrom(&graph);
    EXPECT_EQ(copy.m_nXDivisions, 7);
    EXPECT_EQ(copy.GetPointCount(), 0);
    // The result tells whether there was anything to clear: TRUE with one point, FALSE on the
    // second call.
    EXPECT_TRUE(graph.ClearData());
    EXPECT_FALSE(graph.ClearData());
}

TEST(Graph, LabelsAndRangeTextsUseAPointInEveryLocale)
{
    const struct {
        double value;
        const char* label;
    } cases[] = {{0.0, "0"}, {1.0, "1"}, {0.5, "0.5"}, {-0.5, "-0.5"}, {0.25, "0.25"}, {12.125, "12.125"},
                 {-3.0, "-3"}, {100.0, "100"}};
    // Lives to the end of the test, so the labels, the range text and the reading back of
    // "2.500000" by the pump all run with a comma as the C library's decimal sign.
    CommaLocale comma;
    if (!comma.On())
        GTEST_LOG_(INFO) << "no comma locale on this machine: the C locale only";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatGraphLabel(c.value), CString(c.label));
    }
    EXPECT_EQ(FormatRangeConstant(2.5), CString("2.500000"));

    // A range written through automation becomes a "%lf" constant.
    CGraphRt graph;
    // The put changes the bound, not the range in use. That is why reading the property first
    // still gives 1.0 and gives 2.5 after the pump.
    EXPECT_TRUE(SUCCEEDED(Put(graph, "XMaxEq", ScriptValue(2.5))));
    EXPECT_TRUE(graph.m_bvXMaxEq.IsConstant());
    EXPECT_EQ(graph.m_bvXMaxEq.GetValueText(), CString("2.500000"));
    EXPECT_DOUBLE_EQ(GetDouble(graph, "XMaxEq"), 1.0) << "the graph's range changes at the next pump";
    graph.FirePumpData(0);
    EXPECT_DOUBLE_EQ(GetDouble(graph, "XMaxEq"), 2.5);
}

TEST(Graph, ValuesMapOntoThePlotAndOddValuesStayOutside)
{
    vtest::CFormViewDouble view;
    // The place starts at (10, 20), unlike 0, so that an offset left out of the mapping would be
    // noticed.
    auto graph = Placed<CGraphOb>(view, CRect(10, 20, 110, 120));
    // The plot as Draw leaves it: 1 pixel inside a frame with 12-unit label strips.
    CUiTestDriver::Drawn(CSize(120, 140), RGB(255, 255, 255), [&](CDC& dc) { graph->Draw(&dc); });
    const CRect plot = graph->GetPlotRect();
    ASSERT_GT(plot.Width(), 0);
    CPoint p;
    EXPECT_TRUE(graph->ValueToPoint(0.0, -0.5, &p));
    // The plot rectangle is relative to the object, while ValueToPoint gives view coordinates;
    // adding the object's corner (10, 20) joins the two.
    EXPECT_EQ(p, CPoint(10 + plot.left, 20 + plot.bottom)) << "YMin at the bottom";
    EXPECT_TRUE(graph->ValueToPoint(1.0, 0.5, &p));
    EXPECT_EQ(p, CPoint(10 + plot.right, 20 + plot.top));
    graph->m_nClockwise = 0;
    // The direction of the axis is part of the computed scale, so the change of m_nClockwise takes
    // effect after ComputeScale.
    graph->ComputeScale();
    EXPECT_TRUE(graph->ValueToPoint(0.0, -0.5, &p));
    EXPECT_EQ(p.y, 20 + plot.top) << "y grows downwards: YMin at the top";

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1.5 and -0.1 lie just outside the x range of 0 to 1; the rest are infinite, not a number or
    // too large for a pixel coordinate.
    for (double odd : {inf, -inf, nan, 1e300, -1e300, 1.5, -0.1}) {
        SCOPED_TRACE(odd);
        EXPECT_FALSE(graph->ValueToPoint(odd, 0.0, &p));
        // The factor 6 brings the small values out of the y range as well: -0.1 would lie inside
        // -0.5 to 0.5, but -0.6 does not.
        EXPECT_FALSE(graph->ValueToPoint(0.5, odd * 6, &p));
    }
    // An empty range maps by 1 and draws only frame and background.
    graph->m_dXMax = graph->m_dXMin;
    graph->ComputeScale();
    EXPECT_TRUE(std::isfinite(static_cast<double>(p.x)));
}

TEST(Graph, ArchivePartsRoundTripAndReadOlderLayouts)
{
    CGraphRt graph;
    graph.m_nXDivisions = 5;
    graph.m_nYDivisions = 4;
    graph.m_nClockwise = 0;
    graph.m_crPoint = 0x123456;
    graph.m_nPointWidth = 4;
    graph.m_nConnectPoints = 0;
    // The three kinds of bound are covered: a link to variable 12, a constant and a script.
    graph.m_bvXPointEq.SetValue(12, "");
    graph.m_bvYMaxEq.SetValue(CBoundValue::kConstant, "7.5");
    graph.m_bvClearAllPoint.SetValue(CBoundValue::kScript, "Retn = 1");
    const std::vector<BYTE> stored = Store(graph);
    CGraphRt back;
    Load(back, stored);
    EXPECT_EQ(back.m_nXDivisions, 5);
    EXPECT_EQ(back.m_nYDivisions, 4);
    EXPECT_EQ(back.m_nClockwise, 0);
    EXPECT_EQ(back.m_crPoint, 0x123456u);
    EXPECT_EQ(back.m_nPointWidth, 4);
    EXPECT_EQ(back.m_nConnectPoints, 0);
    EXPECT_EQ(back.m_bvXPointEq.GetKind(), 12);
    EXPECT_EQ(back.m_bvYMaxEq.GetValueText(), CString("7.5"));
    EXPECT_TRUE(back.m_bvClearAllPoint.IsScript());
    // The comparison of bytes also covers the fields not checked by name above.
    EXPECT_EQ(Store(back), stored) << "rewrites byte-identically";

    // Older graph parts: untagged with or without each marker, and tag 0.
    struct GraphCase {
        const char* name;
        // Each flag switches one optional piece of the older bytes on. With `tag` set the other
        // four are ignored, because the tagged layout has a fixed order.
        bool tag, divisions, clockwise, noRange, style;
    } cases[] = {
        {"untagged, no marker", false, false, false, false, false},
        {"untagged, every marker", false, true, true, true, true},
        {"untagged, divisions only", false, true, false, false, false},
        {"untagged, clockwise only", false, false, true, false, false},
        {"untagged, no range", false, false, false, true, false},
        {"untagged, style only", false, false, false, false, true},
        {"tag 0", true, false, false, false, false},
    };
    for (const GraphCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = WithBasePart([&](CArchive& ar) {
            if (c.tag) {
                // Tag 0 has no markers and no range: divisions 6 and 3, the clockwise flag, the
                // background, foreground and point colours, the point width and the connect flag.
                ar << DWORD(0xBACDCD00) << WORD(6) << WORD(3) << LONG(0) << DWORD(0xEEEEEE) << DWORD(0xFF)
                   << DWORD(0xFF00) << WORD(3) << LONG(0);
            } else {
                // An untagged part without the divisions marker has two doubles in that place. The
                // values 9.0 are not taken as divisions: the graph keeps its default of 2 by 2.
                if (c.divisions)
                    ar << DWORD(0x33333333) << WORD(6) << WORD(3);
                else
                    ar << 9.0 << 9.0;
                if (c.clockwise)
                    ar << DWORD(0x55555555) << LONG(0);
                // This marker stands in place of the four range doubles and not in front of them,
                // so a reader that went on to read the doubles would run into the colours.
                if (c.noRange)
                    ar << DWORD(0x44444444);
                else
                    ar << -1.0 << -2.0 << 3.0 << 4.0;
                ar << DWORD(0xEEEEEE) << DWORD(0xFF) << DWORD(0xFF00);
                // The width and the connect flag come after the colours and may be missing, in
                // which case the next bytes are already the font.
                if (c.style)
                    ar << DWORD(0x22222222) << WORD(3) << LONG(0);
            }
            CHyperLogFont font;
            font.Serialize(ar);
        });
        CGraphOb old;
        Load(old, bytes);
        // What an older part leaves out has to come back as the default of a new graph, so the
        // expectations switch between the written and the default value.
        const bool divisions = c.tag || c.divisions;
        EXPECT_EQ(old.m_nXDivisions, divisions ? 6 : 2);
        EXPECT_EQ(old.m_nYDivisions, divisions ? 3 : 2);
        EXPECT_EQ(old.m_nClockwise, c.tag || c.clockwise ? 0 : 1);
        // Tagged parts hold no range, so they end up at the defaults 0.0 and 0.5 just like those
        // with the no-range marker.
        const bool ranged = !c.tag && !c.noRange;
        EXPECT_DOUBLE_EQ(old.m_dXMin, ranged ? -1.0 : 0.0);
        EXPECT_DOUBLE_EQ(old.m_dYMax, ranged ? 4.0 : 0.5);
        EXPECT_EQ(old.m_crBack, 0xEEEEEEu);
        EXPECT_EQ(old.m_crPoint, 0xFF00u);
        EXPECT_EQ(old.m_nPointWidth, c.tag || c.style ? 3 : 1);
        EXPECT_EQ(old.m_nConnectPoints, c.tag || c.style ? 0 : 1);
    }

    // Older data-bound parts: kinds then texts, then the point conditions.
    struct RtCase {
        const char* name;
        // Decides the tag and the conditions behind the texts: version 1 stores the enable and
        // clear kinds, version 0 the enable kind alone, and an untagged part has the enable kind
        // behind a marker, if at all.
        int version; // -1: no tag
        bool marker;
        LONG enableKind, clearKind;
        const char* enableText;
        const char* clearText;
    } rtCases[] = {
        {"untagged without marker", -1, false, 0, 0, "1", "0"},
        {"untagged with marker", -1, true, 14, 0, "$", "0"},
        {"tag 0, constant", 0, false, 0, 0, "1", "0"},
        {"tag 0, linked", 0, false, 14, 0, "$", "0"},
        {"tag 1", 1, false, 14, 15, "$", "$"},
        {"tag 1, constants", 1, false, 0, 0, "1", "0"},
    };
    for (const RtCase& c : rtCases) {
        SCOPED_TRACE(c.name);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CGraphOb base;
            // The unqualified call writes the whole current CGraphOb part, so these cases vary the
            // data-bound layer alone.
            base.Serialize(ar);
            if (c.version >= 0)
                ar << DWORD(0xBACDCD00u | static_cast<DWORD>(c.version));
            // Six kinds, for the x point, the y point and the four ends of the ranges, followed by
            // six texts in the same order. Kinds 12 and 13 are links and have empty texts.
            for (LONG kind : {12, 13, 0, 0, 0, 0})
                ar << kind;
            for (const char* text : {"", "", "-1.0", "-2.0", "10.0", "20.0"})
                ar << CString(text);
            if (c.version >= 0)
                ar << c.enableKind;
            if (c.version == 1)
                ar << c.clearKind;
            // The marker and the tag exclude each other in the table; with neither, the part ends
            // after the texts and the condition keeps its constant "1".
            if (c.marker)
                ar << DWORD(0x22222222) << c.enableKind;
            ar.Close();
        }
        CGraphRt old;
        Load(old, file.Data());
        EXPECT_EQ(old.m_bvXPointEq.GetKind(), 12);
        EXPECT_EQ(old.m_bvYPointEq.GetKind(), 13);
        EXPECT_EQ(old.m_bvXMinEq.GetValueText(), CString("-1.0"));
        EXPECT_EQ(old.m_bvYMaxEq.GetValueText(), CString("20.0"));
        EXPECT_EQ(old.m_bvEnablePoint.GetKind(), c.enableKind);
        // The older conditions have a kind but no text of their own: kind 0 gives the constant "1"
        // for enabling and "0" for clearing, while a link shows "$".
        EXPECT_EQ(old.m_bvEnablePoint.GetValueText(), CString(c.enableText));
        EXPECT_EQ(old.m_bvClearAllPoint.GetKind(), c.clearKind);
        EXPECT_EQ(old.m_bvClearAllPoint.GetValueText(), CString(c.clearText));
    }
}

TEST(Graph, SixteenBitFieldsAreKeptWithinTheirWidthWhenSet)
{
    CGraphRt graph;
    // The value is limited, not cut to its low bits: 70000 becomes 65535, where cutting would
    // leave 4464. Likewise -3 becomes 0 and not 65533.
    EXPECT_TRUE(SUCCEEDED(Put(graph, "XDivisions", ScriptValue(LONG(70000)))));
    EXPECT_TRUE(SUCCEEDED(Put(graph, "YDivisions", ScriptValue(LONG(-3)))));
    EXPECT_TRUE(SUCCEEDED(Put(graph, "PointWidth", ScriptValue(LONG(70000)))));
    EXPECT_EQ(graph.m_nXDivisions, 65535);
    EXPECT_EQ(graph.m_nYDivisions, 0);
    EXPECT_EQ(graph.m_nPointWidth, 65535);
    CGraphRt back;
    // 65535 is the largest value a WORD holds, so the limited values come through the archive
    // unchanged.
    Load(back, Store(graph));
    EXPECT_EQ(back.m_nXDivisions, 65535);
    EXPECT_EQ(back.m_nPointWidth, 65535);

    // The property box's editors have the same limits.
    CObArray list;
    graph.GetProperties(list, 1);
    int limited = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        auto* prop = static_cast<CPropOb*>(list.GetAt(i));
        if (prop->m_nPropId == kIdsPropXDivisions || prop->m_nPropId == kIdsPropYDivisions ||
            prop->m_nPropId == 27174) {
            // The cast is checked, since an editor of another type under one of these ids would
            // have no limits to compare.
            auto* number = dynamic_cast<CPropInt*>(prop);
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->m_nMin, 0);
            EXPECT_EQ(number->m_nMax, 65535);
            ++limited;
        }
        delete prop;
    }
    // Without the count the test would also pass if the list held none of these properties.
    EXPECT_EQ(limited, 3);
}

TEST(Graph, PropertiesAndEventTableFollowTheirOrder)
{
    CGraphRt graph;
    CObArray list;
    graph.GetProperties(list, 1);
    std::vector<UINT> tail;
    // Only the last 14 entries are compared, so entries before them may change. The list has to
    // hold at least that many for the index to be valid.
    for (INT_PTR i = list.GetSize() - 14; i < list.GetSize(); ++i)
        tail.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
    EXPECT_EQ(tail, (std::vector<UINT>{27216, 27174, 27240, 27143, 27217, 27218, 27241, 27242, 27220, 27222, 27224,
                                       27226, 27228, 27230}));
    // Eighth from the end is 27241, the condition for adding points. It yields a whole number,
    // while the range ends yield doubles.
    auto* enable = dynamic_cast<CPropBasic*>(static_cast<CPropOb*>(list.GetAt(list.GetSize() - 8)));
    ASSERT_NE(enable, nullptr);
    EXPECT_EQ(enable->m_nValueType, VT_I4);
    EXPECT_EQ(enable->m_nEditorCode, 5);
    auto* yMax = dynamic_cast<CPropBasic*>(static_cast<CPropOb*>(list.GetAt(list.GetSize() - 1)));
    ASSERT_NE(yMax, nullptr);
    EXPECT_EQ(yMax->m_nValueType, VT_R8);
    EXPECT_EQ(yMax->m_nEditorCode, 2);
    // Deleted in a loop of its own, after the last use: `enable` and `yMax` point into the list.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);

    CHyperRecordArray records;
    graph.GetEventTable(records);
    ASSERT_GE(records.GetSize(), 8);
    std::vector<std::pair<UINT, int>> last;
    for (INT_PTR i = records.GetSize() - 8; i < records.GetSize(); ++i) {
        auto* record = static_cast<HyperEventRecord*>(records.GetAt(i));
        last.emplace_back(record->eventNameId, record->returnType);
    }
    // The order differs from the property list: here the six point and range records come first
    // and the two conditions, 27241 and 27242, last.
    EXPECT_EQ(last, (std::vector<std::pair<UINT, int>>{{27220, VT_R8}, {27222, VT_R8}, {27224, VT_R8}, {27226, VT_R8},
                                                       {27228, VT_R8}, {27230, VT_R8}, {27241, VT_I4}, {27242, VT_I4}}));
}

namespace {

// A data-bound graph on two variables of a server, its ranges 0 to 100.
struct PumpedGraph {
    PumpedGraph()
    {
        // The second argument is the id the graph links to: kind 12 in m_bvXPointEq means the
        // variable registered as 12. `clear`, under 14, is not linked until a test does so.
        server.RegisterVariable(x, 12, 0, -1, nullptr);
        server.RegisterVariable(y, 13, 0, -1, nullptr);
        server.RegisterVariable(clear, 14, 0, -1, nullptr);
        view.SetServer(&server);
        // Off at first, because with live redraw a point outside the range empties the plot
        // instead of being dropped.
        view.SetLiveRedraw(FALSE);
        graph.m_strObjectCode = "Graph1";
        graph.AttachToView(&view, nullptr, TRUE);
        graph.m_bvXPointEq.SetValue(12, "");
        graph.m_bvYPointEq.SetValue(13, "");
        graph.m_bvXMaxEq.SetValue(CBoundValue::kConstant, "100.0");
        graph.m_bvYMinEq.SetValue(CBoundValue::kConstant, "0.0");
        graph.m_bvYMaxEq.SetValue(CBoundValue::kConstant, "100.0");
        // Comes after the bounds are set, so that the links to the variables are made from their
        // final values.
        graph.PrepareRun();
    }
    // The links are undone while the server and its variables still exist.
    ~PumpedGraph() { graph.ResetBindings(TRUE); }
    // Sets both variables before the pump, so that a point is made of a matching pair. The result
    // is the pump's own: whether a redraw is needed.
    BOOL Pump(double px, double py)
    {
        x->SetValue(px);
        y->SetValue(py);
        return graph.FirePumpData(1);
    }

    // Members are destroyed in reverse order, so the graph goes first, then the view, and the
    // server last. Keep this order.
    vartest::CStampServer server;
    CVarDouble* x = new CVarDouble;
    CVarDouble* y = new CVarDouble;
    CVarLong* clear = new CVarLong;
    vtest::CFormViewDouble view;
    CGraphRt graph;
};

} // namespace

TEST(Graph, PumpsAddPointsAndDropTheCloseAndTheOutOfRange)
{
    PumpedGraph f;
    // The graph starts with its default range, x up to 1, and this pump takes over 0 to 100 from
    // the bounds.
    EXPECT_TRUE(f.Pump(10, 10)) << "the ranges changed: redraw";
    EXPECT_DOUBLE_EQ(f.graph.m_dXMax, 100.0);
    f.Pump(10.5, 10.5); // the second point is never compared
    EXPECT_EQ(f.graph.GetPointCount(), 2);
    // The steps build on one another, starting from (10.5, 10.5). One percent of 100 is 1: a move
    // of 0.4 on both axes is dropped, 1.5 on y alone or 1.1 on x alone is enough. `count` is the
    // total after the step.
    const struct {
        double x, y;
        int count;
    } steps[] = {
        {10.9, 10.9, 2},  // within 1 % of XMax and YMax of the last: dropped
        {10.9, 12.0, 3},  // y moved enough
        {12.0, 12.0, 4},  // x moved enough
        {150.0, 50.0, 4}, // outside the x range: dropped
        {-1.0, 50.0, 4},
        {std::numeric_limits<double>::quiet_NaN(), 50.0, 4},
        {50.0, 50.0, 5},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.x);
        f.Pump(s.x, s.y);
        EXPECT_EQ(f.graph.GetPointCount(), s.count);
    }
    // The fifth point is the one inside the range that followed the three rejected ones, so none
    // of those was kept.
    EXPECT_DOUBLE_EQ(f.graph.GetPointAt(4)->GetX(), 50.0);

    // Without the pump flag only the ranges are read.
    f.x->SetValue(60.0);
    EXPECT_FALSE(f.graph.FirePumpData(0));
    EXPECT_EQ(f.graph.GetPointCount(), 5);

    // Live: a point off the range restarts the plot.
    f.view.SetLiveRedraw(TRUE);
    // The same values were merely dropped in the table above, with live redraw off.
    EXPECT_TRUE(f.Pump(150.0, 50.0));
    EXPECT_EQ(f.graph.GetPointCount(), 0);

    // A clear condition that reads non-zero empties every pump, unless the pump is locked.
    f.Pump(1, 1);
    f.Pump(20, 20);
    f.graph.m_bvClearAllPoint.SetValue(14, "");
    // The graph is already prepared, so a bound that gets a new link has to be attached by hand
    // for it to read the variable.
    f.graph.m_bvClearAllPoint.Attach(&f.graph, kIdsPropClearAllPoint);
    f.clear->SetValue(1L);
    f.view.SetPumpLock(TRUE);
    // The lock holds back the clearing but not the adding, so (40, 40) joins the two points
    // already there although the condition reads 1.
    f.Pump(40, 40);
    EXPECT_EQ(f.graph.GetPointCount(), 3);
    f.view.SetPumpLock(FALSE);
    EXPECT_TRUE(f.Pump(60, 60));
    EXPECT_EQ(f.graph.GetPointCount(), 1) << "cleared, then the new point";
    // A disabled point adds nothing.
    f.clear->SetValue(0L);
    f.graph.m_bvEnablePoint.SetValue(CBoundValue::kConstant, "0");
    f.graph.m_bvEnablePoint.Attach(&f.graph, kIdsPropEnablePoint);
    f.Pump(80, 80);
    EXPECT_EQ(f.graph.GetPointCount(), 1);
}

TEST(Graph, ZoomButtonStepsTheYRangeToNiceNumbers)
{
    vtest::CFormViewDouble view;
    CGraphRt graph;
    graph.AttachToView(&view, nullptr, TRUE);
    graph.m_bvYMinEq.SetValue(CBoundValue::kConstant, "0.0");
    graph.RecalcRect();
    // Brings the constants into the graph's range before the button is used.
    graph.FirePumpData(0);
    ASSERT_NE(graph.GetHotSpots(), nullptr);
    ASSERT_EQ(graph.GetHotSpots()->GetSize(), 1);
    CHotSpotOb* button = graph.GetHotSpots()->GetSpot(0);
    EXPECT_EQ(button->GetId(), 27933);
    CRect r;
    button->GetRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 100) << "at the bottom-left corner";

    // From 0.5 the neighbouring steps are 1.0 and 0.2. With YMin at 0 the lower end stays there;
    // with -0.5 both ends move alike, to -1 and 1 or to -0.2 and 0.2.
    const struct {
        const char* yMin;
        bool upper;
        double min, max;
    } cases[] = {
        {"0.0", false, 0.0, 1.0}, // YMin 0: only YMax moves, widening
        {"0.0", true, 0.0, 0.2},  // narrowing
        {"-0.5", false, -1.0, 1.0},
        {"-0.5", true, -0.2, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper ? "upper" : "lower");
        // Both bounds are set anew for each case, because the click before has rewritten them.
        graph.m_bvYMinEq.SetValue(CBoundValue::kConstant, c.yMin);
        graph.m_bvYMaxEq.SetValue(CBoundValue::kConstant, "0.5");
        graph.FirePumpData(0);
        // The two halves of the button act differently: a press near its top narrows the range,
        // one near its bottom widens it.
        const int y = c.upper ? r.top + 1 : r.bottom - 1;
        EXPECT_EQ(graph.OnRunCommand(button->GetId(), button, r.left + 2, y, WM_LBUTTONDOWN), 1);
        EXPECT_DOUBLE_EQ(graph.m_dYMin, c.min);
        EXPECT_DOUBLE_EQ(graph.m_dYMax, c.max);
        // The click has to change the bound as well as the graph's range; otherwise the next pump
        // would bring the old range back from the bound.
        EXPECT_DOUBLE_EQ(graph.m_bvYMaxEq.GetDouble(), c.max);
        EXPECT_DOUBLE_EQ(graph.m_bvYMinEq.GetDouble(), c.min);
    }
    // The text keeps the eight characters of "0.200000", with its five last zeros replaced.
    EXPECT_EQ(graph.m_bvYMaxEq.GetValueText(), CString("0.2     ")) << "trailing zeros become blanks";
    // Only the press acts. Releasing the button is answered with 0, so one click makes one step.
    EXPECT_EQ(graph.OnRunCommand(button->GetId(), button, r.left, r.top, WM_LBUTTONUP), 0);

    // A y range that is no constant has no button.
    graph.m_bvYMaxEq.SetValue(CBoundValue::kScript, "Retn = 3");
    // The list of spots is not updated by setting a bound, so it is built again. It then exists
    // but is empty.
    graph.BuildHotSpots();
    EXPECT_EQ(graph.GetHotSpots()->GetSize(), 0);
}

TEST(Graph, CompareRunDataExchangesTheRanges)
{
    CGraphRt a, b;
    // One bound is changed in each graph, so the exchange is seen in both directions: a's "5.0"
    // goes to b, whose default "1.0" comes back, and b's script goes to a.
    a.m_bvXMaxEq.SetValue(CBoundValue::kConstant, "5.0");
    b.m_bvYMinEq.SetValue(CBoundValue::kScript, "Retn = 1");
    EXPECT_TRUE(a.CompareRunData(&b));
    EXPECT_EQ(a.m_bvXMaxEq.GetValueText(), CString("1.0"));
    EXPECT_EQ(b.m_bvXMaxEq.GetValueText(), CString("5.0"));
    EXPECT_TRUE(a.m_bvYMinEq.IsScript());
    EXPECT_TRUE(b.m_bvYMinEq.IsConstant());
}

// --- Fuzz seeds ---------------------------------------------------------------------------------------

TEST(Graph, FuzzSeedsAreViewPartsTheReaderTakes)
{
    // An older layout: the base part, then what `write` gives for the rest.
    const auto older = [](CHyperOb* object, std::function<void(CHyperOb&, CArchive&)> write) {
        // `write` is captured by value, so this callback does not depend on the outer lambda's
        // argument.
        return vtest::ReplacedSeedViewPart(object, [write](CHyperOb& placed) {
            return vtest::OlderObjectPart(placed, [&](CArchive& ar) { write(placed, ar); });
        });
    };
    std::vector<vtest::ObjectSeed> seeds;
    auto* graph = new CGraphRt;
    graph->m_nPointWidth = 4;
    graph->m_bvXPointEq.SetValue(12, "");
    seeds.push_back({"graph.bin", "CGraphRt", vtest::SeedViewPart(graph)});
    seeds.push_back({"graph-design.bin", "CGraphOb", vtest::SeedViewPart(new CGraphOb)});
    seeds.push_back({"graph-untagged-markers.bin", "CGraphRt", older(new CGraphRt, [](CHyperOb& placed, CArchive& ar) {
                         // The untagged part with each marker present: 4 by 3 divisions, y
                         // downwards, no range, the three colours, then width 2 with joined
                         // points.
                         ar << DWORD(0x33333333) << WORD(4) << WORD(3) << DWORD(0x55555555) << LONG(0)
                            << DWORD(0x44444444) << DWORD(0xFFFFFF) << DWORD(0xFF0000) << DWORD(0)
                            << DWORD(0x22222222) << WORD(2) << LONG(1);
                         placed.m_font.Serialize(ar);
                         for (LONG kind : {12, 13, 0, 0, 0, 0})
                             ar << kind;
                         for (const char* text : {"", "", "0.0", "-1.0", "10.0", "1.0"})
                             ar << CString(text);
                         // The data-bound part has the marker again, here for the enable
                         // condition, linked to variable 14.
                         ar << DWORD(0x22222222) << LONG(14);
                     }), false});
    seeds.push_back({"graph-untagged-ranges.bin", "CGraphRt", older(new CGraphRt, [](CHyperOb& placed, CArchive& ar) {
                         // No markers at all: the first two doubles stand where the divisions
                         // marker could be, the next four are the range.
                         ar << 1.0 << 2.0 << 0.0 << -1.0 << 10.0 << 1.0 << DWORD(0xFFFFFF) << DWORD(0xFF0000)
                            << DWORD(0);
                         placed.m_font.Serialize(ar);
                         for (LONG kind : {0, 0, 0, 0, 0, 0})
                             ar << kind;
                         for (const char* text : {"0.5", "0.5", "0.0", "-1.0", "10.0", "1.0"})
                             ar << CString(text);
                     }), false});
    seeds.push_back({"graph-tag1.bin", "CGraphRt", older(new CGraphRt, [](CHyperOb& placed, CArchive& ar) {
                         ar << DWORD(0xBACDCD00) << WORD(3) << WORD(3) << LONG(1) << DWORD(0xFFFFFF)
                            << DWORD(0xFF0000) << DWORD(0xFF) << WORD(1) << LONG(1);
                         placed.m_font.Serialize(ar);
                         // The graph part above has tag 0 and the data-bound part tag 1; the two
                         // layers are versioned apart. Tag 1 ends with both kinds, enable 0 and
                         // clear 14.
                         ar << DWORD(0xBACDCD01);
                         for (LONG kind : {12, 13, 0, 0, 0, 0})
                             ar << kind;
                         for (const char* text : {"", "", "0.0", "-1.0", "10.0", "1.0"})
                             ar << CString(text);
                         ar << LONG(0) << LONG(14);
                     }), false});
    auto* gauge = new CGaugeRt;
    gauge->m_nLevel = 40;
    seeds.push_back({"gauge.bin", "CGaugeRt", vtest::SeedViewPart(gauge)});
    seeds.push_back({"pointer.bin", "CPointerRt", vtest::SeedViewPart(new CPointerRt)});
    seeds.push_back({"indicator.bin", "CUpDownRt", vtest::SeedViewPart(new CUpDownRt)});
    seeds.push_back({"gauge-tag0.bin", "CGaugeRt", older(new CGaugeRt, [](CHyperOb& placed, CArchive& ar) {
                         ar << DWORD(0xBACDCD00) << CString(" 40%") << WORD(40) << SHORT(3) << DWORD(0xFFFFFF)
                            << DWORD(0xFF0000) << LONG(1);
                         placed.m_font.Serialize(ar);
                         // The second tagged part: the limits 0 and 100 as doubles, then three
                         // kinds, then three texts.
                         ar << DWORD(0xBACDCD00) << 0.0 << 100.0 << LONG(12) << LONG(0) << LONG(0);
                         ar << CString("0.0") << CString("100.0") << CString("");
                     }), false});

    vtest::CheckObjectSeeds(seeds, [&](const vtest::ObjectSeed& seed, CHyperOb& read) {
        // The cast gives null for the gauges, the indicators and the plain CGraphOb, which are
        // skipped. "graph.bin" is left out because it keeps the default lower end, while the older
        // graph seeds hold "-1.0".
        if (auto* old = dynamic_cast<CGraphRt*>(&read); old && seed.file != "graph.bin")
            EXPECT_EQ(old->m_bvYMinEq.GetValueText(), CString("-1.0"));
    });
}

TEST(Graph, LivePointsAreDrawnAsTheyComeAsAFullRedrawWould)
{
    vtest::CWindowedFormView windowed(240, 180);
    ASSERT_TRUE(windowed.IsCreated());
    vtest::CFormViewDouble& view = windowed.View();
    vartest::CStampServer server;
    auto* x = new CVarDouble;
    auto* y = new CVarDouble;
    server.RegisterVariable(x, 12, 0, -1, nullptr);
    server.RegisterVariable(y, 13, 0, -1, nullptr);
    view.SetServer(&server);
    view.SetLiveRedraw(TRUE);
    auto* graph = new CGraphRt;
    const CRect place(10, 10, 210, 160);
    view.AddObject(graph, &place, FALSE, TRUE);
    graph->m_crPoint = RGB(255, 0, 0);
    graph->m_bvXPointEq.SetValue(12, "");
    graph->m_bvYPointEq.SetValue(13, "");
    graph->m_bvXMaxEq.SetValue(CBoundValue::kConstant, "100.0");
    graph->m_bvYMinEq.SetValue(CBoundValue::kConstant, "0.0");
    graph->m_bvYMaxEq.SetValue(CBoundValue::kConstant, "100.0");
    graph->PrepareRun();
    // Takes the ranges over before the first point, so that the pumps below do not begin with a
    // change of range.
    graph->FirePumpData(0);
    view.Invalidate(TRUE);
    // Taken for its effect, before any point exists; the picture itself is not used. What shows up
    // later has to come from the pumps.
    CUiTestDriver::ScreenPicture(windowed.Parent());
    // The three points lie more than 1 % apart and inside the range, so none is dropped.
    for (auto [px, py] : {std::pair{10.0, 10.0}, std::pair{50.0, 80.0}, std::pair{90.0, 30.0}}) {
        x->SetValue(px);
        y->SetValue(py);
        graph->FirePumpData(1);
    }
    ASSERT_EQ(graph->GetPointCount(), 3);
    CPoint middle;
    // Halfway between the last two points: (50 + 90) / 2 = 70 and (80 + 30) / 2 = 55.
    ASSERT_TRUE(graph->ValueToPoint(70.0, 55.0, &middle));
    const CUiTestDriver::Picture screen = CUiTestDriver::ScreenPicture(windowed.Parent());
    int red = 0;
    // Looks two pixels up and down as well, since rounding can move the line off the computed
    // pixel.
    for (int dy = -2; dy <= 2; ++dy)
        red += screen.Pixel(middle.x, middle.y + dy) == RGB(255, 0, 0) ? 1 : 0;
    EXPECT_GT(red, 0) << "the joining line of the last point is on the screen";
    std::string why;
    // Compares what the single steps have drawn with a complete painting, so a piece missing or
    // left over fails even if the line above was found.
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(windowed.Parent(), &why)) << why;
    // The links are dropped while the server is still there; it was declared after the window and
    // is destroyed before it.
    graph->ResetBindings(TRUE);
}
