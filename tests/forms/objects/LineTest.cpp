// The straight line and its base: arrowhead geometry and margins, the end
// points scripts read and write, the archive and its older layouts, hit
// tests by real clicks, the colour taken from a snap point, and the rotation
// angle handed to the design view.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperUndoState.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/LineOb.h"
#include "forms/objects/PropAngleDbl.h"
#include "forms/views/HyperView.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormViewDouble.h"
#include "support/formmodel/TestLine.h"
#include "tests/forms/objects/LineScriptCalls.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/ui/TestDriver.h"
#include "platform/core/EventPump.h"
#include "platform/ui/WindowSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using linetest::Call;
using linetest::GetLong;
using linetest::Put;
using Mouse = CUiTestDriver::Mouse;
using vtest::Load;
using vtest::Store;

namespace {

// The line is attached to the view but not added to its objects, so the caller owns it. Declare
// the view before the line, as the tests here do, so that the line is destroyed first.
std::unique_ptr<CLineOb> PlacedLine(vtest::CFormViewDouble& view, const CRect& r)
{
    auto line = std::make_unique<CLineOb>();
    line->AttachToView(&view, &r, TRUE);
    line->RecalcRect();
    return line;
}

// The release is posted before the press is sent. A press handler that tracks the mouse reads
// messages until the button comes up, and would wait forever if the release came after it. The
// pump then delivers the release if no handler took it.
void Click(CWnd& view, CPoint at)
{
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, at);
    AfxPumpWaitingMessages();
}

} // namespace

TEST(Line, ArrowheadsPointAlongTheSegmentAndWidenTheBounds)
{
    POINT head[5];
    ASSERT_TRUE(ComputeArrowHead(0, 0, 100, 0, 10, head));
    // The five points are the tip, the two wings, the tip again and the middle of the back edge.
    // For a head of 10 on a flat segment ending at x 100, the back edge lies at x 91 and the wings
    // 4 above and below the line.
    const POINT expected[5] = {{100, 0}, {91, -4}, {91, 4}, {100, 0}, {91, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(head[i].x, expected[i].x) << i;
        EXPECT_EQ(head[i].y, expected[i].y) << i;
    }
    EXPECT_FALSE(ComputeArrowHead(7, 7, 7, 7, 8, head)) << "a segment of no length has no head";

    struct Case {
        int arrowhead;
        UINT style;
        int margin;
    };
    // Without an arrowhead the bounds do not grow, whatever the style. With one they grow by 8 on
    // a plain line, but by just 1 on a line with the primary style.
    const Case cases[] = {{0, 0, 0}, {0, CHyperOb::kStylePrimary, 0}, {1, 0, 8}, {3, 0, 8},
                          {2, CHyperOb::kStylePrimary, 1}};
    vtest::CFormViewDouble view;
    for (const Case& c : cases) {
        auto line = PlacedLine(view, CRect(10, 10, 110, 60));
        line->m_nArrowhead = c.arrowhead;
        line->GetGeometry()->m_nStyle = c.style;
        CRect plain;
        // The qualified call goes round the override and gives the bounds without the arrowhead
        // margin, so the difference is measured on one and the same object.
        line->CHyperDrawOb::GetBoundingRect(&plain, nullptr);
        CRect bounds;
        line->GetBoundingRect(&bounds, nullptr);
        EXPECT_EQ(bounds.left, plain.left - c.margin) << c.arrowhead << " style " << c.style;
        EXPECT_EQ(bounds.bottom, plain.bottom + c.margin) << c.arrowhead << " style " << c.style;
    }
}

TEST(Line, ScriptEndPointsKeepTheirNames)
{
    vtest::CFormViewDouble view;
    auto line = PlacedLine(view, CRect(10, 20, 100, 200));
    EXPECT_EQ(GetLong(*line, "X1"), 10);
    EXPECT_EQ(GetLong(*line, "Y1"), 20);
    EXPECT_EQ(GetLong(*line, "X2"), 100);
    EXPECT_EQ(GetLong(*line, "Y2"), 200);
    // X1 moved past X2: the others stay, the rectangle flips.
    ASSERT_EQ(Put(*line, "X1", LONG(150)), S_OK);
    EXPECT_EQ(GetLong(*line, "X1"), 150);
    EXPECT_EQ(GetLong(*line, "Y1"), 20);
    EXPECT_EQ(GetLong(*line, "X2"), 100);
    EXPECT_EQ(GetLong(*line, "Y2"), 200);
    EXPECT_EQ(line->GetDrawRect(), CRect(100, 20, 150, 200));
    // End 1 is now at (150, 20) and end 2 at (100, 200), so the line falls from top right to
    // bottom left.
    EXPECT_EQ(line->GetLineDirection(), CConnectLink::kAntiDiagonal);

    // These are the ends of the first line in reverse order. The rectangle comes out the same as
    // at the start, so the order of the ends has to be kept apart from it.
    Call(*line, "SetEndPoints", {100, 200, 10, 20});
    EXPECT_EQ(GetLong(*line, "X1"), 100);
    EXPECT_EQ(GetLong(*line, "Y1"), 200);
    EXPECT_EQ(GetLong(*line, "X2"), 10);
    EXPECT_EQ(GetLong(*line, "Y2"), 20);
    EXPECT_EQ(line->GetDrawRect(), CRect(10, 20, 100, 200));

    // The slope is the rotation angle: y grows downwards.
    EXPECT_NEAR(line->GetGeometry()->m_dAngle, 63.43, 0.01);

    // The archive keeps 16 bits: a larger length is held at what reads back.
    ASSERT_EQ(Put(*line, "ArrowheadHeight", LONG(70000)), S_OK);
    // Cutting 70000 to 16 bits would give 4464; the value is held at the largest one that fits
    // instead.
    EXPECT_EQ(GetLong(*line, "ArrowheadHeight"), 65535);
    CLineOb back;
    Load(back, Store(*line));
    EXPECT_EQ(back.m_nArrowheadHeight, 65535);
    // Outside the properties box's 2 to 32 a script's value stays as given.
    ASSERT_EQ(Put(*line, "ArrowheadHeight", LONG(40)), S_OK);
    EXPECT_EQ(line->m_nArrowheadHeight, 40);
}

TEST(Line, ArchiveRoundTripsAndReadsOlderLayouts)
{
    vtest::CFormViewDouble view;
    auto line = PlacedLine(view, CRect(0, 0, 60, 30));
    line->m_nPenStyle = 2;
    line->m_nPenWidth = 3;
    line->m_crFore = 0x112233;
    line->m_nArrowhead = 2;
    line->m_nArrowheadHeight = 12;
    line->m_crLink = 0x00FF00;
    const std::vector<BYTE> stored = Store(*line);
    CLineOb back;
    Load(back, stored);
    EXPECT_EQ(back.m_nPenStyle, 2);
    EXPECT_EQ(back.m_nPenWidth, 3);
    EXPECT_EQ(back.m_crFore, 0x112233u);
    EXPECT_EQ(back.m_nArrowhead, 2);
    EXPECT_EQ(back.m_nArrowheadHeight, 12);
    EXPECT_EQ(back.m_crLink, 0x00FF00u);
    EXPECT_EQ(Store(back), stored) << "rewritten byte for byte";

    // The object base's part, then the line's own fields as each layout wrote them.
    struct Case {
        int tag; // -1: none
        int arrowhead;
        int height;
        COLORREF link;
        int direction;
    };
    // A layout is expected to give defaults for what it does not store: no arrowhead and a height
    // of 8 before tag 1, link colour -1 before tag 2, and the diagonal direction from tag 1 on,
    // where the direction is no longer written.
    const Case cases[] = {
        {-1, 0, 8, static_cast<COLORREF>(-1), CConnectLink::kVertical},
        {0, 0, 8, static_cast<COLORREF>(-1), CConnectLink::kHorizontal},
        {1, 3, 20, static_cast<COLORREF>(-1), CConnectLink::kDiagonal},
        {2, 1, 6, 0x0000FF, CConnectLink::kDiagonal},
    };
    for (const Case& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            CLineOb base;
            // The qualified call writes just the base part. The line's own Serialize would put the
            // current layout into the file.
            base.CHyperOb::Serialize(ar);
            // The low byte of the tag is the version, so version 2 is written as 0xBACDCD02. The
            // untagged layout starts straight with the pen style.
            if (c.tag >= 0)
                ar << DWORD(0xBACDCD00u | static_cast<DWORD>(c.tag));
            ar << LONG(1) << LONG(2) << DWORD(0x445566);
            if (c.tag < 1)
                ar << LONG(c.direction);
            else
                ar << LONG(c.arrowhead) << WORD(c.height);
            if (c.tag >= 2)
                ar << DWORD(c.link);
            // Closing flushes the archive's buffer into the file; the bytes are read from the file
            // after this block.
            ar.Close();
        }
        CLineOb old;
        Load(old, file.Data());
        EXPECT_EQ(old.m_nPenStyle, 1) << c.tag;
        EXPECT_EQ(old.m_nPenWidth, 2) << c.tag;
        EXPECT_EQ(old.m_crFore, 0x445566u) << c.tag;
        EXPECT_EQ(old.m_nArrowhead, c.arrowhead) << c.tag;
        EXPECT_EQ(old.m_nArrowheadHeight, c.height) << c.tag;
        EXPECT_EQ(old.m_crLink, c.link) << c.tag;
        EXPECT_EQ(old.GetLineDirection(), c.direction) << c.tag;
    }
}

// At zoom 100 a press 5 units beside a long diagonal line selects it, 6
// units beside does not; a flat line is hit within the tolerance box.
TEST(Line, ClicksHitWithinFiveUnitsAtFullSize)
{
    struct Case {
        CRect line;
        CPoint at;
        BOOL hit;
    };
    // The line 3x = 4y: a point's distance is |3x - 4y| / 5.
    const Case cases[] = {
        {{0, 0, 400, 300}, {203, 146}, TRUE},
        {{0, 0, 400, 300}, {204, 145}, FALSE},
        {{0, 0, 400, 300}, {197, 154}, TRUE},
        {{0, 0, 400, 300}, {196, 155}, FALSE},
        {{20, 100, 300, 100}, {150, 104}, TRUE},
        {{20, 100, 300, 100}, {150, 107}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // A new host for each case keeps the selection made by one click from answering for the
        // next.
        vtest::CDesignViewHost host(500, 400);
        ASSERT_TRUE(host.IsCreated());
        CHyperOb* line = host.Add(new CLineOb, c.line, "L");
        line->RecalcRect();
        Click(host.View(), c.at);
        EXPECT_EQ(host.View().GetPrimaryObject() == line, c.hit);
    }
}

TEST(Line, TakesTheColourOfTheSnapPointAtEndOne)
{
    vtest::CFormViewDouble view;
    auto* a = new CTestShapeOb;
    auto* b = new CTestShapeOb;
    const CRect placeA(0, 0, 100, 50), placeB(200, 0, 300, 50);
    view.AddObject(a, &placeA, FALSE, TRUE);
    view.AddObject(b, &placeB, FALSE, TRUE);
    a->m_strObjectCode = "A";
    b->m_strObjectCode = "B";
    CAnchorSnap* snapA = a->m_anchors.GetFormat()->GetSnap(0);
    CAnchorSnap* snapB = b->m_anchors.GetFormat()->GetSnap(0);
    ASSERT_NE(snapA, nullptr);
    ASSERT_NE(snapB, nullptr);
    snapA->m_bUseColor = TRUE;
    snapA->m_clrColor = 0x0000FF;
    snapB->m_bUseColor = TRUE;
    snapB->m_clrColor = 0x00FF00;
    auto line = PlacedLine(view, CRect(100, 25, 200, 26));
    // The ends are tied by object code and snap point id. That the line also runs from the edge of
    // A to the edge of B plays no part in the tie.
    line->m_link.GetEnd(0).code = "A";
    line->m_link.GetEnd(0).snapId = snapA->m_nId;
    line->m_link.GetEnd(1).code = "B";
    line->m_link.GetEnd(1).snapId = snapB->m_nId;
    // The link colour is worked out here and kept, so the call is repeated below after a snap
    // point changes. An own colour needs no such call.
    line->UpdateLinkColour();
    COLORREF colour = 0;
    line->GetForeColor(&colour);
    EXPECT_EQ(colour, 0x00FF00u) << "end 1 first";
    snapB->m_bUseColor = FALSE;
    line->UpdateLinkColour();
    line->GetForeColor(&colour);
    EXPECT_EQ(colour, 0x0000FFu) << "then end 0";
    line->m_crFore = 0x123456;
    line->GetForeColor(&colour);
    EXPECT_EQ(colour, 0x123456u) << "an own colour wins";
}

// The angle typed in the properties box turns every selected object as one
// "Rotate" step; it travels as a 32-bit float.
TEST(Line, RotationAngleTurnsTheSelectionInOneStep)
{
    const float third = 33.3333333f;
    uint32_t bits = 0;
    // Copying the bytes is the defined way to see a float as an integer; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&bits, &third, sizeof bits);
    EXPECT_EQ(static_cast<uint32_t>(CPropAngleDbl::PackAngle(33.3333333)), bits);

    vtest::CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    for (int i = 0; i < 3; ++i)
        host.AddEllipse(CRect(20 + 100 * i, 40, 100 + 100 * i, 80));
    view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    // Clearing the history here means the last check sees just what the rotation adds. The check
    // finds the history empty after one undo, so adding the line leaves no step either.
    view.ClearUndoHistory();
    auto* line = static_cast<CLineOb*>(host.Add(new CLineOb, CRect(20, 200, 120, 250), "L"));
    // The caller owns the descriptor it gets. The line makes it, yet the change is expected to
    // reach the three selected ellipses.
    std::unique_ptr<CPropOb> angle(line->CreateProperty(kIdsPropRotateAngle, 1));
    auto* descriptor = dynamic_cast<CPropAngleDbl*>(angle.get());
    ASSERT_NE(descriptor, nullptr);
    descriptor->m_dValue = 45.0;
    descriptor->OnValueChanged();
    // The pump lets messages that the change posted run before the ellipses are counted.
    AfxPumpWaitingMessages();
    int turned = 0;
    // Comparing for equality works because 45 is exact as a 32-bit float. An angle such as
    // 33.3333333 would come back slightly changed and need a tolerance.
    for (int i = 0; i < view.GetObjectCount(); ++i)
        if (CHyperOb* object = view.GetObjectAt(i); object && object->IsKindOf(RUNTIME_CLASS(CCircleOb)))
            turned += object->GetGeometry()->m_dAngle == 45.0 ? 1 : 0;
    EXPECT_EQ(turned, 3);
    ASSERT_NE(view.GetUndoState(FALSE), nullptr);
    EXPECT_EQ(view.GetUndoState(FALSE)->GetActionNameId(), kActionRotate);
    view.OnEditUndo();
    EXPECT_EQ(view.GetUndoState(FALSE), nullptr) << "one step";
}
