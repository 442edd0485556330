// A small form of one-dimensional objects and arcs painted by the run view
// at 100 % and 75 %, as reviewed: lines with arrowheads at either or both
// ends (wide, dashed, anti-diagonal, flat), an open polyline with both
// arrowheads, a hatched closed polygon with its shadow, an open arc, a chord,
// a pie and a connector.

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/ArcOb.h"
#include "forms/objects/ConnectOb.h"
#include "forms/objects/LineOb.h"
#include "forms/objects/PolyLineOb.h"
#include "tests/forms/objects/LineScriptCalls.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The constructor does all the work: it opens a window, puts a view with a fresh form in it, adds
// the objects and recalculates them, so a finished form is ready to paint once the value exists.
// The view and its objects live until the destructor takes the window down, so nothing may use the
// view pointer after that.
struct LineForm {
    explicit LineForm(int zoom)
    {
        // The window shrinks with the zoom so that the same scene fills it: at 75 it is 270 by
        // 165, at 100 it is 360 by 220.
        const int width = 360 * zoom / 100;
        const int height = 220 * zoom / 100;
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
        view = new vtest::CFormViewDouble; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 1));
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = RGB(255, 255, 255);
        view->SetFormOb(form);
        view->SetZoomValue(zoom);

        // The CRect serves as four plain numbers here, not as an area. The dashed line runs from y
        // 120 up to y 90, so normalising it would swap the two and lose the line's direction.
        const struct {
            CRect ends; // end 1 to end 0
            int arrowhead;
            int width;
            int style;
            COLORREF colour;
        } lines[] = {
            {{20, 20, 120, 20}, 1, 1, kPenStyleSolid, RGB(0, 0, 0)},
            {{20, 45, 120, 75}, 2, 2, kPenStyleSolid, RGB(0, 0, 160)},
            {{20, 120, 120, 90}, 3, 1, kPenStyleDash, RGB(160, 0, 0)},
            {{140, 20, 140, 100}, 3, 3, kPenStyleSolid, RGB(0, 120, 0)},
        };
        for (const auto& l : lines) {
            auto* line = new CLineOb;
            // This rectangle is provisional; SetEndPoints below moves the line to its real place
            // once the other fields are set.
            Add(line, CRect(0, 0, 20, 20));
            line->m_nArrowhead = l.arrowhead;
            line->m_nArrowheadHeight = 10;
            line->m_nPenWidth = l.width;
            line->m_nPenStyle = l.style;
            line->m_crFore = l.colour;
            linetest::Call(*line, "SetEndPoints", {l.ends.left, l.ends.top, l.ends.right, l.ends.bottom});
        }

        auto* open = new CPolyLineOb;
        Add(open, CRect(0, 0, 10, 10));
        const std::vector<POINT> zigzag{{170, 20}, {210, 60}, {240, 25}, {280, 70}};
        open->SetPoints(zigzag.data(), static_cast<int>(zigzag.size()));
        open->m_nArrowhead = 3;
        open->m_nArrowheadHeight = 9;
        open->m_crFore = RGB(128, 0, 128);

        auto* closed = new CPolyLineOb;
        Add(closed, CRect(0, 0, 10, 10));
        // The first point is repeated as the last, which closes the triangle; the zigzag above
        // ends away from its start and stays open.
        const std::vector<POINT> triangle{{180, 110}, {260, 110}, {200, 170}, {180, 110}};
        closed->SetPoints(triangle.data(), static_cast<int>(triangle.size()));
        closed->m_nHatchStyle = 2;
        closed->m_crBack = RGB(255, 255, 200);
        closed->m_crFore = RGB(0, 0, 128);
        closed->m_nShadowStyle = 2;

        // The back colour and the wedge flag tell the three shapes apart: -1 with wedge 0 is the
        // open arc, a colour with wedge 0 the chord, and a colour with wedge 1 the pie.
        const struct {
            CRect box;
            COLORREF back;
            int wedge;
        } arcs[] = {
            {{20, 140, 80, 200}, static_cast<COLORREF>(-1), 0},
            {{90, 140, 150, 200}, RGB(200, 230, 255), 0},
            {{290, 110, 340, 160}, RGB(255, 220, 180), 1},
        };
        for (const auto& a : arcs) {
            auto* arc = new CArcOb;
            Add(arc, a.box);
            arc->m_crBack = a.back;
            arc->m_nWedge = a.wedge;
            arc->m_nPenWidth = 2;
            arc->m_crFore = RGB(0, 0, 0);
        }

        auto* connector = new CConnectOb;
        Add(connector, CRect(0, 0, 10, 10));
        // The points go straight into the field and lie outside the 10 by 10 rectangle given to
        // Add, so NormalizeShape has to follow.
        connector->m_aContour = {{300, 30}, {340, 90}};
        connector->NormalizeShape(FALSE);
        connector->m_nArrowhead = 2;
        connector->m_crFore = RGB(0, 100, 100);

        view->SetLoading(TRUE); // the connector's free ends stay
        // Recalculation comes last because arrowheads, pen widths and the shadow were set after
        // the objects were added, and arrowheads widen a line's bounds.
        for (int i = 0; i < view->GetObjectCount(); ++i)
            view->GetObjectAt(i)->RecalcRect();
        view->SetLoading(FALSE);
        view->Invalidate(TRUE);
    }
    ~LineForm()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    void Add(CHyperOb* object, const CRect& r) { view->AddObject(object, &r, FALSE, TRUE); }

    CWnd parent;
    vtest::CFormViewDouble* view = nullptr;
};

} // namespace

TEST(LinePicture, LinesArrowheadsPolylinesAndArcsLookAsReviewed)
{
    // A new form is built for each zoom and destroyed at the end of the round, and the zoom is
    // part of the picture's name, as in lines-run-75.png.
    for (int zoom : {100, 75}) {
        SCOPED_TRACE(zoom);
        LineForm form(zoom);
        std::string why;
        const std::string reference =
            std::string(VANDREL_TEST_DATA_DIR) + "/forms/lines-run-" + std::to_string(zoom) + ".png";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*form.view, reference, 64, 40, &why)) << why;
    }
}
