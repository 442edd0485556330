// The view's commands on link figures: ends to the centres, a single
// segment, the leg's arrowhead.
#include "ToolFixture.h"

#include "diagram/ViewerFigures.h"
#include "diagram/viewers/ViewerPatte.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"

#include <vector>

namespace {

// Tests the link commands of the view on a leg figure built by hand, including their undo and
// their entries in the context menus. The fixture shows two objects, joins them with a leg drawn
// through given points and selects that figure, since the commands are sent to the view and not to
// the figure. Tests then send a command, read the figure's points, anchor or arrow state, and undo
// to see the earlier state return.
class CShown : public CMethodObject {
public:
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// Records what an update rule sets.
class RecordingCmdUI : public CCmdUI {
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    int enabled = -1; // -1: not set
    int checked = -1;
};

class LinkCommandTest : public vtest::ToolTest {
protected:
    // The object joins the document before a figure is made for it in the sub-model. The cast
    // relies on CShown creating a message object figure.
    CViewerMessageObject* Show(const CRect& rect)
    {
        auto* object = new CShown;
        doc->AddObject(object);
        auto* figure = static_cast<CViewerMessageObject*>(sub->AddFigure(object, FALSE));
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    // A relationship leg drawn through the points, the only selected figure.
    CViewerPatte* Leg(std::vector<POINT> points)
    {
        CViewerMessageObject* relationship = Show(CRect(0, 0, 40, 40));
        CViewerMessageObject* entity = Show(CRect(300, 300, 340, 340));
        auto* leg = new CPatte;
        doc->AddObject(leg);
        // The leg's ends are the model objects behind the same two figures that CreateLinkViewer
        // receives next, so model and drawing agree.
        leg->SetFirstEnd(relationship->GetModelObject());
        leg->SetSecondEnd(entity->GetModelObject());
        auto* figure = static_cast<CViewerPatte*>(CreateLinkViewer(leg, relationship, entity));
        // Drops whatever points the figure already has, so that the route consists of the caller's
        // points.
        figure->ClearPoints();
        figure->AddPoints(points.data(), static_cast<int>(points.size()), FALSE);
        sub->AddToSelection(figure);
        return figure;
    }
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    static std::vector<POINT> PointsOf(const CViewerMessageLink* link)
    {
        // Copies the points, so a route taken before a command stays unchanged when the figure is
        // altered.
        return std::vector<POINT>(link->GetPoints(), link->GetPoints() + link->GetPointCount());
    }
};

} // namespace

TEST_F(LinkCommandTest, SingleSegmentAndCentresAreUndoneInOneStep)
{
    const std::vector<POINT> route{{20, 20}, {100, 20}, {100, 200}, {320, 200}, {320, 320}};
    CViewerPatte* leg = Leg(route);
    // Moves the anchor off the centre, which is (50, 50), so that each command has something to
    // change.
    leg->SetFirstAnchor(0, 0);
    ASSERT_EQ(leg->GetPointCount(), 5);
    // Read back from the figure instead of reusing the route, so the comparison holds even if
    // setting the anchor moved an end.
    const std::vector<POINT> before = PointsOf(leg);

    Run(33008);
    EXPECT_EQ(PointsOf(leg), (std::vector<POINT>{before.front(), before.back()}));
    EXPECT_EQ(leg->GetFirstAnchor(), CPoint(50, 50));
    // A single undo has to bring back both the five points and the (0, 0) anchor.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(leg->GetPointCount(), 5);
    EXPECT_EQ(leg->GetFirstAnchor(), CPoint(0, 0));

    // This command only centres the ends: the anchor becomes (50, 50) while all five points stay.
    Run(33003);
    EXPECT_EQ(leg->GetFirstAnchor(), CPoint(50, 50));
    EXPECT_EQ(leg->GetPointCount(), 5);
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(leg->GetFirstAnchor(), CPoint(0, 0));
}

TEST_F(LinkCommandTest, ShowArrowSwitchesTheLegFiguresArrowhead)
{
    CViewerPatte* leg = Leg({{20, 20}, {320, 320}});
    auto* model = static_cast<CPatte*>(leg->GetModelObject());
    ASSERT_TRUE(leg->AreArrowsEnabled());

    // Without an arrow on the leg, the command is off.
    RecordingCmdUI off(33010);
    view->OnCmdMsg(33010, CN_UPDATE_COMMAND_UI, &off, nullptr);
    EXPECT_EQ(off.enabled, 0);

    // The flag on the model's second end is what turns the command from disabled to enabled; the
    // figure itself is not touched.
    model->SetSecondFlag(1);
    RecordingCmdUI on(33010);
    view->OnCmdMsg(33010, CN_UPDATE_COMMAND_UI, &on, nullptr);
    EXPECT_EQ(on.enabled, 1);
    EXPECT_EQ(on.checked, 1);

    Run(33010);
    EXPECT_FALSE(leg->AreArrowsEnabled());
    ASSERT_TRUE(doc->Undo());
    EXPECT_TRUE(leg->AreArrowsEnabled());
}

TEST_F(LinkCommandTest, EachLinkFigureOpensItsMenu)
{
    CViewerPatte* leg = Leg({{20, 20}, {320, 320}});
    // Has no ends and no document; only its menu id is read.
    CViewerMessageLink plain;
    const struct {
        UINT menu;
        UINT figureMenu;
        BOOL hasArrow;
    } cases[] = {{10014, leg->GetContextMenuId(), TRUE}, {10002, plain.GetContextMenuId(), FALSE}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.figureMenu, c.menu);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(c.menu)) << c.menu;
        CString text;
        EXPECT_GT(menu.GetMenuString(33003, text, MF_BYCOMMAND), 0) << c.menu;
        EXPECT_GT(menu.GetMenuString(33008, text, MF_BYCOMMAND), 0) << c.menu;
        // GetMenuString gives the length of the text, 0 when the menu has no such command, so a
        // positive value means the entry exists.
        EXPECT_EQ(menu.GetMenuString(33010, text, MF_BYCOMMAND) > 0, c.hasArrow) << c.menu;
    }
    CMenu reference;
    ASSERT_TRUE(reference.LoadMenu(10008));
    CString text;
    EXPECT_GT(reference.GetMenuString(25934, text, MF_BYCOMMAND), 0);
}
