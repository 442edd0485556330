// The design view's mouse and keyboard with real input: clicks with Shift
// and Ctrl, rubber bands and their edges, locked objects, Tab, groups that
// follow their leader, the right button, the snap-point marker and the
// scroll that ends on the grid.
#include "forms/views/HyperView.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/RectOb.h"
#include "forms/objects/TextOb.h"
#include "support/forms/DesignViewHost.h"
#include "support/formmodel/TestLine.h"

#include "platform/core/EventPump.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using vtest::CDesignViewHost;
using Mouse = CUiTestDriver::Mouse;

namespace {

void Click(CWnd& view, CPoint at, BYTE keys = 0)
{
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, at);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, at, keys);
    AfxPumpWaitingMessages();
}

void Band(CWnd& view, CPoint from, CPoint to)
{
    CUiTestDriver::PostMouse(view, Mouse::Move, to);
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, to);
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, from);
    AfxPumpWaitingMessages();
}

CString CodeOf(CObject* object)
{
    auto* ob = DYNAMIC_DOWNCAST(CHyperOb, object);
    return ob ? ob->GetObjectCode() : CString("-");
}

// "primary | entries" as the view holds them: the primary object's code,
// then the selection array's codes in order.
std::string SelectionOf(CHyperView& view)
{
    std::string text = view.GetPrimaryObject() ? CodeOf(view.GetPrimaryObject()).ToUtf8() : "-";
    text += " |";
    for (INT_PTR i = 0; i < view.GetSelection().GetSize(); ++i)
        text += " " + CodeOf(view.GetSelection().GetAt(i)).ToUtf8();
    return text;
}

// A rectangle without a back colour is transparent: only a band along its
// edges takes a press. The rows' rectangles are filled, so that their
// bodies do.
CHyperOb* Filled(CHyperOb* object)
{
    object->m_crBack = RGB(255, 255, 255);
    return object;
}

// Three filled rectangles in a row: A (20..80), B (120..180), C (220..280),
// all from y 20 to 60.
struct Row {
    CDesignViewHost host;
    Row()
    {
        Filled(host.AddRectangle(CRect(20, 20, 80, 60), "A"));
        Filled(host.AddRectangle(CRect(120, 20, 180, 60), "B"));
        Filled(host.AddRectangle(CRect(220, 20, 280, 60), "C"));
    }
    CHyperView& View() { return host.View(); }
};

const CPoint kA(50, 40), kB(150, 40), kC(250, 40), kEmpty(300, 200);

// A design view whose snap points mode a test switches.
class CSnapPointsView : public CHyperView {
public:
    void SetSnapPoints(BOOL on) { m_bSnapPoints = on; }
};

} // namespace

// Clicks with and without Shift and Ctrl, as a table of click sequences.
TEST(DesignViewInput, ClicksSelectWithShiftAndCtrl)
{
    struct Step {
        CPoint at;
        BYTE keys;
    };
    struct Case {
        const char* what;
        std::vector<Step> clicks;
        std::string selection;
        BOOL clearA = FALSE; // A without a back colour: transparent
    };
    const Case cases[] = {
        {"a click selects alone", {{kA, 0}}, "A |"},
        {"the inside of a transparent rectangle takes no click", {{kA, 0}}, "- |", TRUE},
        {"its edge does", {{CPoint(21, 40), 0}}, "A |", TRUE},
        {"a click elsewhere moves the selection", {{kA, 0}, {kB, 0}}, "B |"},
        {"a click on empty space clears it", {{kA, 0}, {kEmpty, 0}}, "- |"},
        {"Shift adds", {{kA, 0}, {kB, FSHIFT}}, "A | A B"},
        {"Shift adds a third", {{kA, 0}, {kB, FSHIFT}, {kC, FSHIFT}}, "A | A B C"},
        {"Shift on the primary of two leaves the other alone", {{kA, 0}, {kB, FSHIFT}, {kA, FSHIFT}}, "B |"},
        {"Shift on the body of the only selection clears it", {{kA, 0}, {kA, FSHIFT}}, "- |"},
        {"Ctrl makes a selected object primary", {{kA, 0}, {kB, FSHIFT}, {kB, FCONTROL}}, "B | B A"},
        {"Ctrl on the primary changes nothing", {{kA, 0}, {kB, FSHIFT}, {kA, FCONTROL}}, "A | A B"},
        {"a plain click on another selected object keeps the selection",
         {{kA, 0}, {kB, FSHIFT}, {kB, 0}},
         "A | A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row row;
        ASSERT_TRUE(row.host.IsCreated());
        if (c.clearA)
            row.host.Find("A")->m_crBack = static_cast<COLORREF>(-1);
        for (const Step& step : c.clicks)
            Click(row.View(), step.at, step.keys);
        EXPECT_EQ(SelectionOf(row.View()), c.selection);
    }
}

// A band selects what it encloses wholly; an edge on the band's right or
// bottom border is outside; locked objects are never taken.
TEST(DesignViewInput, RubberBandsTakeWhatTheyEncloseButLockedObjects)
{
    struct Case {
        const char* what;
        CPoint from;
        CPoint to;
        const char* locked; // an object locked first, or null
        std::string selection;
    };
    const Case cases[] = {
        {"around A", {10, 10}, {81, 61}, nullptr, "A |"},
        {"right edge on A's right edge", {10, 10}, {80, 61}, nullptr, "- |"},
        {"bottom edge on A's bottom edge", {10, 10}, {81, 60}, nullptr, "- |"},
        {"touching A only", {10, 70}, {50, 10}, nullptr, "- |"},
        {"around A and B, the front one primary", {10, 10}, {190, 70}, nullptr, ""},
        {"around all but A locked", {10, 10}, {290, 70}, "A", ""},
        {"dragged up and left", {190, 70}, {10, 10}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row row;
        ASSERT_TRUE(row.host.IsCreated());
        if (c.locked)
            row.host.Find(c.locked)->m_bLocked = 1;
        Band(row.View(), c.from, c.to);
        const std::string got = SelectionOf(row.View());
        if (!c.selection.empty()) {
            EXPECT_EQ(got, c.selection);
            continue;
        }
        // Several taken: the primary one is the frontmost taken, the entries
        // every one taken, in array order.
        std::vector<std::string> taken;
        for (int i = 0; i < row.View().GetObjectCount(); ++i) {
            CHyperOb* object = row.View().GetObjectAt(i);
            const CRect r = object->GetDrawRect();
            CRect band(c.from, c.to);
            band.NormalizeRect();
            if (!object->m_bLocked && band.PtInRect(r.TopLeft()) && band.PtInRect(r.BottomRight()))
                taken.push_back(object->GetObjectCode().ToUtf8());
        }
        ASSERT_GE(taken.size(), 2u);
        std::string expected = taken[0] + " |";
        for (const std::string& code : taken)
            expected += " " + code;
        EXPECT_EQ(got, expected);
    }
    // A locked object takes no click either.
    Row row;
    row.host.Find("B")->m_bLocked = 1;
    Click(row.View(), kB);
    EXPECT_EQ(SelectionOf(row.View()), "- |");
}

// Tab steps the primary object through the array, cyclically, towards the
// front; Shift+Tab the other way; selected and locked objects are skipped.
TEST(DesignViewInput, TabStepsThroughTheObjects)
{
    Row row;
    ASSERT_TRUE(row.host.IsCreated());
    CHyperView& view = row.View();
    const int n = view.GetObjectCount();
    ASSERT_EQ(n, 3);
    view.SelectObjectAt(1);
    CUiTestDriver::SendKey(view, VK_TAB);
    EXPECT_EQ(view.GetPrimaryIndex(), 0);
    CUiTestDriver::SendKey(view, VK_TAB);
    EXPECT_EQ(view.GetPrimaryIndex(), 2); // wraps to the back
    CUiTestDriver::SendKey(view, VK_TAB, CString(), FSHIFT);
    EXPECT_EQ(view.GetPrimaryIndex(), 0); // and back round the other way
    view.GetObjectAt(2)->m_bLocked = 1;
    CUiTestDriver::SendKey(view, VK_TAB);
    EXPECT_EQ(view.GetPrimaryIndex(), 1);
    EXPECT_FALSE(view.HasSelection());
}

// A click on one member of a group selects the whole group; the drag of a
// member moves every member.
TEST(DesignViewInput, GroupMembersFollowTheirLeader)
{
    Row row;
    ASSERT_TRUE(row.host.IsCreated());
    CHyperView& view = row.View();
    CHyperOb* a = row.host.Find("A");
    CHyperOb* b = row.host.Find("B");
    a->m_nGroupId = 0;
    b->m_nGroupId = 0;
    a->m_pGroupInfo = a->CreateGroupInfo();
    a->m_pGroupInfo->m_rect = CRect(20, 20, 180, 60);
    Click(view, kB);
    ASSERT_TRUE(view.HasSelection());
    EXPECT_EQ(view.GetSelection().GetSize(), 2);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(row.host.Find("C")->IsSelected());
    // Dragging a member drags the group.
    CUiTestDriver::PostMouse(view, Mouse::Move, CPoint(150, 60));
    CUiTestDriver::PostMouse(view, Mouse::Move, CPoint(150, 80));
    CUiTestDriver::PostMouse(view, Mouse::LeftUp, CPoint(150, 80));
    CUiTestDriver::SendMouse(view, Mouse::LeftDown, kB);
    AfxPumpWaitingMessages();
    EXPECT_EQ(a->GetDrawRect(), CRect(20, 60, 80, 100));
    EXPECT_EQ(b->GetDrawRect(), CRect(120, 60, 180, 100));
    EXPECT_EQ(row.host.Find("C")->GetDrawRect(), CRect(220, 20, 280, 60));
}

// The right button keeps a multiple selection it presses on, and makes an
// unselected object the only selection.
TEST(DesignViewInput, RightPressKeepsASelectionItHits)
{
    Row row;
    ASSERT_TRUE(row.host.IsCreated());
    CHyperView& view = row.View();
    Click(view, kA);
    Click(view, kB, FSHIFT);
    CUiTestDriver::SendMouse(view, Mouse::RightDown, kB);
    CUiTestDriver::SendMouse(view, Mouse::RightUp, kB);
    EXPECT_EQ(SelectionOf(view), "A | A B");
    CUiTestDriver::SendMouse(view, Mouse::RightDown, kC);
    CUiTestDriver::SendMouse(view, Mouse::RightUp, kC);
    EXPECT_EQ(SelectionOf(view), "C |");
    CUiTestDriver::SendMouse(view, Mouse::RightDown, kEmpty);
    CUiTestDriver::SendMouse(view, Mouse::RightUp, kEmpty);
    EXPECT_EQ(SelectionOf(view), "- |");
}

// At the end of a scroll the position goes back to a whole grid step in
// pixels (the raw step, whatever the grid flags, times the zoom).
TEST(DesignViewInput, AScrollEndsOnTheGrid)
{
    struct Case {
        int position;
        int grid;
        int zoom;
        int landed;
    };
    const Case cases[] = {{35, 8, 100, 32}, {32, 8, 100, 32}, {47, 8, 200, 32}, {29, 10, 150, 15}, {7, 8, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        SCOPED_TRACE(c.zoom);
        CDesignViewHost host(300, 200);
        ASSERT_TRUE(host.IsCreated());
        CHyperView& view = host.View();
        view.SetGridSteps(c.grid, c.grid);
        view.SetGridFlags(0);
        view.SetZoomValue(c.zoom);
        view.SetFormExtent(3000, 3000);
        view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, c.position), 0);
        ASSERT_EQ(view.GetDeviceScrollPosition().x, c.position);
        view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        EXPECT_EQ(view.GetDeviceScrollPosition().x, c.landed);
        view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, c.position), 0);
        view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        EXPECT_EQ(view.GetDeviceScrollPosition().y, c.landed);
    }
}

// The snap marker follows the mouse over snap points that still take an
// end, moves from one to the next and goes when the mouse leaves them.
TEST(DesignViewInput, TheSnapMarkerFollowsFreeSnapPoints)
{
    CDesignViewHost host(400, 300, new CSnapPointsView);
    ASSERT_TRUE(host.IsCreated());
    auto& view = host.ViewAs<CSnapPointsView>();
    auto* shape = static_cast<CTestShapeOb*>(host.Add(new CTestShapeOb, CRect(100, 100, 200, 160), "S"));
    CAnchorFmt* format = shape->GetAnchorFmt(1);
    ASSERT_NE(format, nullptr);
    ASSERT_GT(format->GetCount(), 0);
    // The points' places, as the holder computes them.
    std::vector<CPoint> points;
    for (int k = 0; k < format->GetCount(); ++k) {
        CPoint p(-1, -1);
        int ref = k, colour = 0;
        shape->GetAnchorHolder(0)->GetSnapPoint(&p, &ref, &colour, TRUE);
        points.push_back(p);
    }
    // Off: nothing.
    view.TrackSnapPoint(points[0].x, points[0].y);
    EXPECT_FALSE(view.IsSnapMarkerShown());
    view.SetSnapPoints(TRUE);
    view.TrackSnapPoint(points[0].x + 5, points[0].y - 5);
    EXPECT_TRUE(view.IsSnapMarkerShown());
    EXPECT_EQ(view.GetSnapMarkerPoint(), points[0]);
    view.TrackSnapPoint(points.back().x, points.back().y);
    EXPECT_EQ(view.GetSnapMarkerPoint(), points.back());
    view.TrackSnapPoint(380, 280);
    EXPECT_FALSE(view.IsSnapMarkerShown());
    EXPECT_EQ(view.GetSnapMarkerPoint(), CPoint(-1, -1));
    // A point whose ends are all taken is no snap point.
    CAnchorSnap* full = format->GetSnap(0);
    full->m_nMaxSnappedIn = 0;
    full->m_nMaxSnappedOut = 0;
    view.TrackSnapPoint(points[0].x, points[0].y);
    EXPECT_FALSE(view.IsSnapMarkerShown() && view.GetSnapMarkerPoint() == points[0]);
}

// Alt-dragging on a scrolling form zooms to the dragged band and selects
// nothing; with Shift too, or on a form without scroll bars, the drag is a
// plain press (here a rubber band around A).
TEST(DesignViewInput, AnAltDragZoomsToTheBandOnAScrollingForm)
{
    struct Case {
        const char* what;
        BYTE keys;
        BOOL scrolling;
        BOOL zooms;
    };
    const Case cases[] = {
        {"Alt on a scrolling form", FALT, TRUE, TRUE},
        {"Shift and Alt", static_cast<BYTE>(FALT | FSHIFT), TRUE, FALSE},
        {"Alt without scroll bars", FALT, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row row;
        ASSERT_TRUE(row.host.IsCreated());
        CHyperView& view = row.View();
        if (c.scrolling) {
            view.GetFormOb()->m_nScrollBars = 3;
            view.GetFormOb()->SetScrollSize(2000, 2000);
            view.SetFormExtent(2000, 2000);
        }
        CUiTestDriver::PostMouse(view, Mouse::Move, CPoint(60, 50));
        CUiTestDriver::PostMouse(view, Mouse::Move, CPoint(100, 75));
        CUiTestDriver::PostMouse(view, Mouse::LeftUp, CPoint(100, 75));
        CUiTestDriver::SendMouse(view, Mouse::LeftDown, CPoint(10, 10), c.keys);
        AfxPumpWaitingMessages();
        if (c.zooms) {
            EXPECT_GT(view.GetZoom(), 100);
            EXPECT_EQ(SelectionOf(view), "- |");
        } else {
            EXPECT_EQ(view.GetZoom(), 100);
            EXPECT_EQ(SelectionOf(view), "A |");
        }
    }
}

// Typing on an object opens the in-place editor in the object's colours:
// its text in the fore colour, its field in the back colour, or in the
// form's when the object has none.
TEST(DesignViewInput, TheTextEditorPaintsInTheObjectsColours)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    ASSERT_NE(view.GetFormOb(), nullptr);
    view.GetFormOb()->m_crColor = RGB(255, 255, 200);
    struct Case {
        COLORREF back;
        COLORREF field;
    };
    const Case cases[] = {{RGB(0, 0, 160), RGB(0, 0, 160)}, {static_cast<COLORREF>(-1), RGB(255, 255, 200)}};
    const COLORREF fore = RGB(220, 0, 0);
    CRectOb* rect = host.AddRectangle(CRect(20, 20, 300, 140), "R");
    LOGFONT lf{};
    lf.lfHeight = -28;
    lf.lfWeight = 700;
    rect->SetFontObject(lf);
    rect->m_crFore = fore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        rect->m_strText = "Hello";
        rect->m_crBack = c.back;
        {
            CClientDC dc(&view);
            rect->Draw(&dc); // the text rectangle is known from here on
        }
        view.SelectObjectAt(0);
        CUiTestDriver::SendKey(view, 0, "W");
        CHyperTextEdit& editor = view.GetTextEditor();
        ASSERT_TRUE(editor.IsEditing());
        ASSERT_EQ(editor.GetEditedObject(), rect);
        CUiTestDriver::SendKey(editor, 0, "WWW");
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(editor);
        ASSERT_FALSE(picture.IsEmpty());
        EXPECT_EQ(picture.Pixel(picture.width - 3, picture.height - 3), c.field);
        int text = 0, black = 0;
        for (COLORREF pixel : picture.pixels) {
            text += pixel == fore;
            black += pixel == RGB(0, 0, 0);
        }
        EXPECT_GT(text, 20) << "the typed text is in the fore colour";
        EXPECT_EQ(black, 0) << "nothing in the edit's own text colour";
        editor.EndEdit(TRUE, 0);
        view.ClearSelection(FALSE);
    }
}

// A click in the text of the selected object opens the editor with the text
// just where the object drew it, in the same font: nothing moves. The edit
// lays its glyphs out as widgets do, a pixel or two narrower than a device
// context's over a word: the text holds its top, its bottom and the place
// its alignment anchors it to.
TEST(DesignViewInput, TheTextEditorOpensOnTheDrawnText)
{
    enum Kind { kLabel, kButton, kRectangle };
    enum Anchor { kLeft, kCentre, kRight };
    struct Case {
        Kind kind;
        int alignment; // of a label
        CRect at;
        Anchor anchor;
    };
    const Case cases[] = {
        {kLabel, CTextOb::kAlignLeft, CRect(20, 20, 260, 110), kLeft},
        {kLabel, CTextOb::kAlignCenter, CRect(20, 20, 260, 110), kCentre},
        {kLabel, CTextOb::kAlignRight, CRect(20, 20, 260, 110), kRight},
        {kLabel, CTextOb::kAlignCenter, CRect(20, 20, 110, 48), kCentre},
        {kButton, 0, CRect(20, 20, 200, 80), kCentre},
        {kRectangle, 0, CRect(20, 20, 260, 110), kLeft},
    };
    const COLORREF fore = RGB(220, 0, 0);
    // The box around the text's strokes, in the view's client coordinates.
    const auto strokes = [&](CHyperView& view) {
        const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(view);
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const COLORREF p = picture.Pixel(x, y);
                if (GetRValue(p) > GetGValue(p) + 100 && GetRValue(p) > GetBValue(p) + 100)
                    box.UnionRect(box, CRect(x, y, x + 1, y + 1));
            }
        return box;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", alignment " << c.alignment << ", height "
                                        << c.at.Height());
        CDesignViewHost host(400, 300);
        ASSERT_TRUE(host.IsCreated());
        CHyperView& view = host.View();
        CHyperOb* object = nullptr;
        if (c.kind == kLabel) {
            auto* label = new CTextOb;
            label->m_strText = "Hello";
            label->m_nAlignment = c.alignment;
            object = label;
        } else if (c.kind == kButton) {
            auto* button = new CBtnCtrlOb;
            button->m_strCaption = "Hello";
            object = button;
        } else {
            auto* rect = new CRectOb;
            rect->m_strText = "Hello";
            object = rect;
        }
        host.Add(object, c.at, "T");
        LOGFONT lf{};
        lf.lfHeight = -16;
        lf.lfWeight = 400;
        object->SetFontObject(lf);
        object->m_crFore = fore;
        view.SelectObjectAt(0);
        view.Invalidate();
        const CRect drawn = strokes(view);
        ASSERT_FALSE(drawn.IsRectEmpty());

        CPoint click = object->m_rcText.CenterPoint();
        view.DocToClient(&click);
        Click(view, click);
        CHyperTextEdit& editor = view.GetTextEditor();
        ASSERT_TRUE(editor.IsEditing());
        EXPECT_EQ(editor.GetWindowText(), CString("Hello"));
        const CRect shown = strokes(view);
        EXPECT_EQ(shown.top, drawn.top);
        EXPECT_EQ(shown.bottom, drawn.bottom);
        EXPECT_LE(std::abs(shown.Width() - drawn.Width()), 2) << shown.Width() << " for " << drawn.Width();
        switch (c.anchor) {
        case kLeft: EXPECT_EQ(shown.left, drawn.left); break;
        case kRight: EXPECT_EQ(shown.right, drawn.right); break;
        case kCentre: EXPECT_LE(std::abs((shown.left + shown.right) - (drawn.left + drawn.right)), 2); break;
        }
        editor.EndEdit(FALSE, 0);
    }
}
