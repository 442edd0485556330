// The snap marks of an object in design mode, drawn at the view's zoom.

#include "forms/kit/AnchorFmt.h"
#include "forms/views/HyperRunView.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/formmodel/TestLine.h"

#include <gtest/gtest.h>

namespace {

using vtest::AppendSnap;

class CMarkView : public CHyperRunView {
public:
    // The marks belong to design mode, so the view reports it whatever its state.
    BOOL IsDesignMode() const override { return TRUE; }
};

} // namespace

TEST(AnchorHolder, DrawsMarksInDesignModeAtTheZoomedCentre)
{
    CMarkView view;
    auto* shape = new CTestShapeOb;
    // The corners give the marks their centres: (10, 10) for the first and (50, 30) for the second
    // at 100 percent.
    const RECT r{10, 10, 50, 30};
    shape->AttachToView(&view, &r, FALSE);
    view.GetObjects().Add(shape);
    AppendSnap(*shape->m_anchors.GetFormat(), 0, kSnapTopLeft, 0, 0, TRUE);
    AppendSnap(*shape->m_anchors.GetFormat(), 1, kSnapBottomRight, 0, 0, TRUE);
    shape->m_anchors.GetFormat()->GetSnap(1)->m_bUseColor = TRUE;
    shape->m_anchors.GetFormat()->GetSnap(1)->m_clrColor = RGB(255, 0, 0);
    const COLORREF background = RGB(0, 128, 0);
    const COLORREF blue = RGB(0, 0, 255);
    for (const int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        view.SetZoomValue(zoom);
        const CUiTestDriver::Picture picture =
            CUiTestDriver::Drawn(CSize(120, 80), background, [&](CDC& dc) { shape->m_anchors.DrawSnaps(&dc, TRUE); });
        // Only the centre follows the zoom; the mark stays 5 x 5.
        const int c = 10 * zoom / 100;
        // At zoom 100 c is 10, at 200 it is 20. The mark reaches from c - 2 to c + 2: its centre
        // and corners are blue, the pixel between them has the window colour, and c - 3 and c + 3
        // already show the background.
        EXPECT_EQ(picture.Pixel(c, c), blue);
        EXPECT_EQ(picture.Pixel(c - 2, c - 2), blue);
        EXPECT_EQ(picture.Pixel(c + 2, c + 2), blue);
        EXPECT_EQ(picture.Pixel(c - 1, c - 1), GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(picture.Pixel(c - 3, c), background);
        EXPECT_EQ(picture.Pixel(c + 3, c), background);
        // The second point gives its colour to its mark.
        EXPECT_EQ(picture.Pixel(50 * zoom / 100 - 2, 30 * zoom / 100), RGB(255, 0, 0));
    }
    const CUiTestDriver::Picture hidden =
        CUiTestDriver::Drawn(CSize(120, 80), background, [&](CDC& dc) { shape->m_anchors.DrawSnaps(&dc, FALSE); });
    // The loop left the zoom at 200, so (20, 20) is where the first mark's centre would be.
    EXPECT_EQ(hidden.Pixel(20, 20), background);
}
