// A form of graphs and indicators painted by the run view at 100 % and
// 75 %: a graph with joined points and its zoom button, a graph of circles
// on a downward y axis, a horizontal gauge printing its percentage, a
// vertical gauge filled from the bottom, and pointers pointing up and right,
// look as reviewed.

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/GaugeRt.h"
#include "forms/objects/GraphRt.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The constructor builds the window, the view and the objects for one zoom, and the destructor
// takes the window down. The object rectangles are the same for both zooms; only the window size
// and the view's zoom value differ.
struct GraphForm {
    explicit GraphForm(int zoom)
    {
        // The product is formed before the division, so 75 gives exactly 270 by 165 in whole
        // numbers.
        const int width = 360 * zoom / 100;
        const int height = 220 * zoom / 100;
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
        view = new vtest::CFormViewDouble; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 1));
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = RGB(230, 230, 230);
        view->SetFormOb(form);
        view->SetZoomValue(zoom);

        auto* joined = new CGraphRt;
        Add(joined, CRect(10, 10, 170, 130));
        joined->m_bvYMinEq.SetValue(CBoundValue::kConstant, "0.0");
        joined->m_bvYMaxEq.SetValue(CBoundValue::kConstant, "1.0");
        joined->m_bvXMaxEq.SetValue(CBoundValue::kConstant, "10.0");
        joined->m_nXDivisions = 5;
        joined->m_nYDivisions = 4;
        joined->m_crPoint = RGB(200, 0, 0);
        // A pump with 0 copies the constant bounds into the graph's range without adding a point.
        // Left out, the points below would meet the default range, whose x ends at 1.
        joined->FirePumpData(0);
        // The remainder of the truncated x gives y values of 0.1, 0.5 or 0.9: x = 2.5 counts as 2
        // and gives 0.9.
        for (double x : {0.0, 1.0, 2.5, 4.0, 6.0, 8.0, 10.0})
            joined->AddPoint(x, 0.5 + 0.4 * ((static_cast<int>(x) % 3) - 1));
        // The zoom button depends on a constant y range, so it is built after the bounds are set.
        joined->BuildHotSpots();

        auto* circles = new CGraphOb;
        Add(circles, CRect(190, 10, 350, 130));
        // No range is set here: the y values run from -0.4 to 0.4 and fit the default of -0.5 to
        // 0.5.
        circles->m_nClockwise = 0;
        circles->m_nPointWidth = 6;
        circles->m_nConnectPoints = 0;
        circles->m_crPoint = RGB(0, 128, 0);
        circles->m_crBack = RGB(255, 255, 220);
        for (double x : {0.1, 0.3, 0.5, 0.7, 0.9})
            circles->AddPoint(x, x - 0.5);

        auto* bar = new CGaugeRt;
        Add(bar, CRect(10, 150, 170, 175));
        bar->m_crBack = RGB(255, 255, 255);
        bar->m_crFore = RGB(0, 0, 160);
        bar->m_nLevel = 62;

        auto* column = new CGaugeRt;
        Add(column, CRect(190, 145, 215, 210));
        column->m_nShowExtra = 0;
        column->m_crBack = RGB(255, 255, 255);
        column->m_crFore = RGB(0, 160, 0);
        column->m_nLevel = 25;

        auto* up = new CPointerRt;
        Add(up, CRect(10, 185, 170, 205));
        up->m_crFore = RGB(0, 0, 0);
        up->m_nLevel = 30;

        auto* right = new CPointerRt;
        Add(right, CRect(240, 145, 260, 210));
        right->m_crFore = RGB(128, 0, 0);
        right->m_nLevel = 75;

        for (int i = 0; i < view->GetObjectCount(); ++i)
            view->GetObjectAt(i)->RecalcRect();
        // The orientation is not set above; 3, pointing right, is what this rectangle, taller than
        // wide, ends up with.
        EXPECT_EQ(right->m_nOrientation, 3);
        view->Invalidate(TRUE);
    }
    ~GraphForm()
    {
        // If creating the window failed there is no handle to destroy. Otherwise the child view
        // goes with its parent.
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    void Add(CHyperOb* object, const CRect& r) { view->AddObject(object, &r, FALSE, TRUE); }

    CWnd parent;
    vtest::CFormViewDouble* view = nullptr;
};

} // namespace

TEST(GraphPicture, GraphsGaugesAndPointersLookAsReviewed)
{
    for (auto [zoom, picture] : {std::pair{100, "graphs-run-100.png"}, std::pair{75, "graphs-run-75.png"}}) {
        SCOPED_TRACE(picture);
        // A new form for each zoom, so nothing painted or computed at 100 % reaches the picture at
        // 75 %.
        GraphForm form(zoom);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*form.view, std::string(VANDREL_TEST_DATA_DIR) + "/forms/" + picture,
                                                    64, 40, &why))
            << why;
    }
}
