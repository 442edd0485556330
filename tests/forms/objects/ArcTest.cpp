// The arc: the new quarter, resizes that scale, move or mirror it, angles
// set by script, the archive and the kinds of older files, the outline that
// serves the hit test, and what it draws (arc, chord or pie).

#include "forms/kit/HyperTracker.h"
#include "forms/objects/ArcOb.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormViewDouble.h"
#include "forms/views/HyperView.h"
#include "tests/forms/objects/LineScriptCalls.h"

#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using vtest::Load;
using vtest::Store;

namespace {

// Passing no rectangle makes the arc choose its own default place, the 40 by 40 box at the origin
// that the first test checks. The arc is attached to the view, so the view has to be declared
// first and outlive it.
std::unique_ptr<CArcOb> NewArc(vtest::CFormViewDouble& view)
{
    auto arc = std::make_unique<CArcOb>();
    arc->AttachToView(&view, nullptr, TRUE);
    arc->RecalcRect();
    return arc;
}

// The rectangle is passed as it stands, without normalizing: a left side greater than the right
// one is how a drag through the opposite side is expressed. The results are read only after
// RecalcRect has run.
void Resize(CArcOb& arc, const CRect& r)
{
    arc.SetPosition(&r);
    arc.RecalcRect();
}

} // namespace

TEST(Arc, ANewArcIsTheQuarterFromZeroToMinusNinety)
{
    vtest::CFormViewDouble view;
    auto arc = NewArc(view);
    EXPECT_EQ(arc->m_dStartAngle, 0.0);
    EXPECT_EQ(arc->m_dEndAngle, -90.0);
    EXPECT_EQ(CPoint(arc->m_ptCentre), CPoint(0, 40)) << "the bottom-left corner";
    EXPECT_EQ(arc->m_nRadiusX, 40);
    EXPECT_EQ(arc->m_nRadiusY, 40);
    EXPECT_EQ(arc->GetDrawRect(), CRect(0, 0, 40, 40)) << "bounds exactly the quarter box";
    // PointOnEllipse gives offsets from the centre, not form coordinates. With the centre at (0,
    // 40), the offsets (40, 0) and (0, -40) are the points (40, 40) and (0, 0), two opposite
    // corners of the box.
    const POINT start = arc->PointOnEllipse(0.0);
    const POINT end = arc->PointOnEllipse(-90.0);
    EXPECT_EQ(CPoint(start), CPoint(40, 0));
    EXPECT_EQ(CPoint(end), CPoint(0, -40)) << "negative angles lie above the centre";
}

// Mirroring left to right turns an angle a into 180 - a, and top to bottom into -a; the ends then
// change places so that the arc still runs the same way round. For the left edge, 0 and -90 become
// 180 and 270, which is -90, and after the exchange the arc starts at -90 and ends at 180. For the
// top edge they become 0 and 90, so it runs from 90 to 0.
TEST(Arc, ResizesScaleMoveOrMirrorTheArc)
{
    struct Case {
        const char* what;
        CRect to;
        double start;
        double end;
        CPoint centre;
        CSize radii;
        CRect bounds;
    };
    const Case cases[] = {
        {"dragged through its left edge", {60, 0, 40, 40}, -90.0, 180.0, {60, 40}, {20, 40}, {40, 0, 60, 40}},
        {"dragged through its top edge", {0, 60, 40, 40}, 90.0, 0.0, {0, 40}, {40, 20}, {0, 40, 40, 60}},
        {"moved", {10, 20, 50, 60}, 0.0, -90.0, {10, 60}, {40, 40}, {10, 20, 50, 60}},
        {"widened at the right", {0, 0, 80, 40}, 0.0, -90.0, {0, 40}, {80, 40}, {0, 0, 80, 40}},
        {"heightened at the top", {0, -40, 40, 40}, 0.0, -90.0, {0, 40}, {40, 80}, {0, -40, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vtest::CFormViewDouble view;
        auto arc = NewArc(view);
        Resize(*arc, c.to);
        EXPECT_EQ(arc->m_dStartAngle, c.start);
        EXPECT_EQ(arc->m_dEndAngle, c.end);
        EXPECT_EQ(CPoint(arc->m_ptCentre), c.centre);
        // Only the sizes of the radii are compared, so this check says nothing about their signs
        // after a mirroring.
        EXPECT_EQ(CSize(std::abs(arc->m_nRadiusX), std::abs(arc->m_nRadiusY)), c.radii);
        EXPECT_EQ(arc->GetDrawRect(), c.bounds);
    }

    // An angle set by script is taken into (-180, 180] with the next update.
    vtest::CFormViewDouble view;
    auto arc = NewArc(view);
    // 270 - 360 = -90. The lower end of the range is excluded, so -180 comes back as 180, and 725
    // loses two whole turns to give 5.
    ASSERT_EQ(linetest::Put(*arc, "StartAngle", 270.0), S_OK);
    EXPECT_EQ(linetest::Get(*arc, "StartAngle").dblVal, -90.0);
    EXPECT_EQ(CArcOb::NormalizeAngle(-180.0), 180.0);
    EXPECT_EQ(CArcOb::NormalizeAngle(725.0), 5.0);
}

TEST(Arc, ArchiveRoundTripsAndReadsTheOldKinds)
{
    vtest::CFormViewDouble view;
    auto arc = NewArc(view);
    // A mirrored arc is stored on purpose: its angles, centre and bounds all differ from those of
    // a new one, so a field the reader skipped could not pass by keeping its default.
    Resize(*arc, CRect(60, 0, 40, 40));
    arc->m_nWedge = 1;
    arc->m_crBack = 0x0000FF;
    arc->m_nPenWidth = 2;
    arc->RecalcRect();
    const std::vector<BYTE> stored = Store(*arc);
    CArcOb back;
    Load(back, stored);
    EXPECT_EQ(back.m_nWedge, 1);
    EXPECT_EQ(back.m_dStartAngle, -90.0);
    EXPECT_EQ(back.m_dEndAngle, 180.0);
    EXPECT_EQ(CPoint(back.m_ptCentre), CPoint(arc->m_ptCentre));
    EXPECT_EQ(back.m_nRadiusX, arc->m_nRadiusX);
    EXPECT_EQ(back.GetDrawRect(), arc->GetDrawRect());
    // Storing the loaded arc again also covers the fields that are not compared one by one above.
    EXPECT_EQ(Store(back), stored) << "rewritten byte for byte";

    struct Case {
        WORD kind;
        double start;
        double end;
        CPoint centre;
    };
    // The old kind tells which corner of the box is the centre: 0 bottom left, 1 bottom right, 2
    // top left, 3 top right. The box runs from (10, 20) to (70, 50), so kind 1 gives (70, 50), and
    // the radii are its full sides, 60 and 30.
    const Case cases[] = {
        {0, 0.0, -90.0, {10, 50}}, {1, -90.0, 180.0, {70, 50}}, {2, 90.0, 0.0, {10, 20}}, {3, 180.0, 90.0, {70, 20}}};
    for (const Case& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CArcOb base;
            const CRect place(10, 20, 70, 50);
            base.AttachToView(&view, &place, FALSE);
            // The qualified call bypasses the arc's own Serialize and writes the base part alone.
            // The fields of the old layout follow by hand, and their order and widths are the
            // format: the kind is a WORD after four 32-bit values.
            base.CHyperOb::Serialize(ar);
            ar << DWORD(-1) << DWORD(0) << LONG(1) << LONG(0) << c.kind;
            // The archive buffers what it writes, so it has to be closed before the file's bytes
            // are read below.
            ar.Close();
        }
        CArcOb old;
        Load(old, file.Data());
        EXPECT_EQ(old.m_dStartAngle, c.start) << c.kind;
        EXPECT_EQ(old.m_dEndAngle, c.end) << c.kind;
        EXPECT_EQ(CPoint(old.m_ptCentre), c.centre) << c.kind;
        EXPECT_EQ(old.m_nRadiusX, 60) << c.kind;
        EXPECT_EQ(old.m_nRadiusY, 30) << c.kind;
        EXPECT_EQ(old.m_nWedge, 0) << c.kind;
    }
}

// The circle has its centre at (0, 40) and radius 40; its chord is the line from (0, 0) to (40,
// 40). The point (25, 20) is about 32 from the centre and beyond the chord, (38, 2) is about 54
// away, and (10, 30) is on the centre's side of the chord.
TEST(Arc, OutlineServesTheHitTest)
{
    vtest::CFormViewDouble view;
    auto arc = NewArc(view);
    // Transparent: anywhere in its rectangle.
    EXPECT_EQ(arc->HitTest(38, 2), CRectTracker::hitMiddle);
    arc->m_crBack = 0x00FF00;
    EXPECT_EQ(arc->HitTest(25, 20), CRectTracker::hitMiddle) << "between the chord and the arc";
    EXPECT_EQ(arc->HitTest(38, 2), CRectTracker::hitNothing) << "outside the circle";
    EXPECT_EQ(arc->HitTest(10, 30), CRectTracker::hitNothing) << "between the centre and the chord";

    // Two angles on the same whole degree make the whole circle, not a point.
    arc->m_dStartAngle = 10.2;
    // 10.2 and 10.4 both fall on degree 10, so the sweep is taken as a full turn. One point per
    // degree with both ends counted makes 361.
    arc->m_dEndAngle = 10.4;
    arc->RecalcBounds();
    EXPECT_EQ(arc->GetContourCount(), 361);
    // An ellipse takes its whole table.
    arc->m_nRadiusY = 20;
    arc->RecalcBounds();
    EXPECT_EQ(arc->GetContourCount(), CArcOb::kTableSize);
    // A flat ellipse, or angles far outside a turn, still give an outline.
    arc->m_nRadiusY = 0;
    // Subtracting 360 from 1e300 leaves the same double, and the value does not fit an int, so the
    // angle can be reduced neither by repeated steps nor by a plain conversion.
    arc->m_dStartAngle = 1e300;
    arc->RecalcBounds();
    EXPECT_GT(arc->GetContourCount(), 0);
    // Gives the ellipse its height back; the wedge below needs an area to enclose.
    arc->m_nRadiusY = 20;
    // A wedge closes through the centre.
    arc->m_dStartAngle = 0.0;
    arc->m_dEndAngle = -90.0;
    arc->m_nWedge = 1;
    arc->RecalcBounds();
    const std::vector<POINT>& outline = arc->GetContour();
    ASSERT_GE(outline.size(), 3u);
    // The outline repeats its first point at the end, which is what makes it a closed figure.
    EXPECT_EQ(CPoint(outline.back()), CPoint(outline.front()));
}

// Two sample points tell the shapes apart: a chord fills only the part between the chord and the
// arc, a pie also the triangle at the centre. Without a back colour neither is filled, wedge or
// not.
TEST(Arc, DrawsAnArcAChordOrAPie)
{
    struct Case {
        const char* what;
        COLORREF back;
        int wedge;
        BOOL chordFilled; // (25, 20): between the chord and the arc
        BOOL pieFilled;   // (10, 30): between the centre and the chord
    };
    const COLORREF red = RGB(255, 0, 0);
    const Case cases[] = {
        {"transparent: an open arc", static_cast<COLORREF>(-1), 0, FALSE, FALSE},
        {"a back colour: a chord", red, 0, TRUE, FALSE},
        {"a wedge: a pie", red, 1, TRUE, TRUE},
        {"a transparent wedge: its outline", static_cast<COLORREF>(-1), 1, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vtest::CFormViewDouble view;
        auto arc = NewArc(view);
        arc->m_crBack = c.back;
        arc->m_nWedge = c.wedge;
        arc->m_crFore = RGB(0, 0, 0);
        const auto picture = CUiTestDriver::Drawn(CSize(60, 60), RGB(255, 255, 255), [&](CDC& dc) { arc->Draw(&dc); });
        EXPECT_EQ(picture.Pixel(25, 20) == red, c.chordFilled);
        EXPECT_EQ(picture.Pixel(10, 30) == red, c.pieFilled);
        EXPECT_EQ(picture.Pixel(39, 1), RGB(255, 255, 255)) << "outside the ellipse";
    }
}

// Dragged by the real mouse through its opposite side, the arc mirrors: the
// design view hands it the rectangle as dragged.
TEST(Arc, ARealDragThroughItsLeftEdgeMirrorsIt)
{
    vtest::CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    auto* arc = static_cast<CArcOb*>(host.Add(new CArcOb, CRect(100, 100, 140, 140), "A"));
    arc->RecalcRect();
    // Only a selected object has handles, so without this the press at x = 97 would not start a
    // resize.
    view.SelectObjectAt(0);
    EXPECT_EQ(arc->m_dStartAngle, 0.0);
    EXPECT_EQ(arc->m_dEndAngle, -90.0);
    // The left handle, just outside the left side, dragged past the right one.
    CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::Move, CPoint(130, 120));
    CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::Move, CPoint(160, 120));
    CUiTestDriver::PostMouse(view, CUiTestDriver::Mouse::LeftUp, CPoint(160, 120));
    // The button press goes last although it comes first in the gesture. It is sent, not posted,
    // and the drag it starts reads the queue until the button is released, so the moves and the
    // release must already be waiting there.
    CUiTestDriver::SendMouse(view, CUiTestDriver::Mouse::LeftDown, CPoint(97, 120));
    AfxPumpWaitingMessages();
    EXPECT_EQ(arc->m_dStartAngle, -90.0);
    EXPECT_EQ(arc->m_dEndAngle, 180.0);
    // The left side has followed the mouse to x = 160, past the right side at 140. The bounds now
    // run from 140 to 160 and the centre lies on the dragged side.
    EXPECT_EQ(CPoint(arc->m_ptCentre), CPoint(160, 140));
    EXPECT_EQ(arc->GetDrawRect(), CRect(140, 100, 160, 140));
}
