// The link tool driven by mouse messages on a real view: what each pair of
// object kinds makes, the route it keeps, the refusals that beep and record
// nothing, and the referential links between tables through saving.
#include "tests/diagram/view/ToolFixture.h"

#include "diagram/ViewerFigures.h"
#include "diagram/tools/LinkTool.h"
#include "diagram/viewers/EntityFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "support/model/ProcessingDialogDouble.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// An activity that shows a plain object figure, for a branch where the
// activity's own figure does not exist yet.
class CStandInActivite : public CActivite {
public:
    // The caller owns the new figure, as ActivityHasOwnFigure shows by putting the result of the
    // same call into a unique_ptr.
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

BOOL ActivityHasOwnFigure()
{
    CActivite probe;
    std::unique_ptr<CFigure> figure(probe.CreateViewer());
    return figure != nullptr;
}

// Fixture of the link tests. Show puts objects on the view, Route and Link play the clicks, and
// the small readers return links, points and undo steps for comparison. Beeps are counted and
// message boxes are answered with OK, their texts kept.
class LinkToolTest : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // Both handlers capture this, so TearDown must put the previous ones back before the
        // fixture is gone.
        previousBeep = SetBeepHandler([this](UINT) { ++beeps; });
        previousBox = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetBeepHandler(previousBeep);
        SetMessageBoxHandler(previousBox);
        ToolTest::TearDown();
    }

    // The object joins the model and shows in the sub-model at the rectangle's
    // corner, fitted to its texts.
    CFigure* Show(CMessageObject* object, const char* name, int x, int y)
    {
        object->SetName(name);
        doc->AddObject(object);
        CFigure* figure = sub->AddFigure(object, FALSE);
        // This check does not stop the test, and a null figure is returned to the caller. The
        // tests therefore assert on their figures before they use them.
        EXPECT_NE(figure, nullptr) << name;
        if (figure) {
            // 60 x 40 is only a starting size, since the figure is then fitted to its texts. Tests
            // take click points from Centre and not from these numbers.
            figure->SetRect(x, y, x + 60, y + 40);
            figure->Invalidate();
        }
        return figure;
    }
    static CPoint Centre(const CFigure* figure)
    {
        CRect rect = figure->GetRect();
        rect.NormalizeRect();
        return rect.CenterPoint();
    }
    // The link tool's clicks: the mouse moves to each point and presses
    // there; flags go with the last click.
    void Route(const std::vector<CPoint>& points, UINT lastFlags = 0)
    {
        Use(CLienTool::kToolId);
        for (size_t i = 0; i < points.size(); ++i) {
            const UINT flags = i + 1 == points.size() ? lastFlags : 0;
            if (i > 0)
                Drag(points[i].x, points[i].y, flags);
            // Each point is a full click. The release does not end the route; it goes on until a
            // click lands on a second figure or the route is dropped.
            Press(points[i].x, points[i].y, flags);
            Release(points[i].x, points[i].y, flags);
        }
    }
    // Three clicks: the first figure, a bend straight below it at height 360, and the second
    // figure. The bend lies below the figures the tests place, so it falls on an empty place.
    void Link(CFigure* from, CFigure* to, UINT lastFlags = 0)
    {
        Route({Centre(from), CPoint(Centre(from).x, 360), Centre(to)}, lastFlags);
    }
    // Where a click at the logical point lands once it went through client units.
    CPoint Seen(CPoint logical) const
    {
        // The way to client units and back may round. Expected positions go through the same
        // conversion, so they can be compared exactly with what the tool received.
        CPoint point = Client(logical.x, logical.y);
        view->ClientToLogical(&point);
        return point;
    }
    // Keeps the drawing order, on which tests that read links by index rely.
    std::vector<CViewerMessageLink*> LinkFigures() const
    {
        std::vector<CViewerMessageLink*> links;
        for (int i = 0; i < FigureCount(); ++i)
            if (auto* link = dynamic_cast<CViewerMessageLink*>(sub->GetFigureAt(i, CVuePartielle::kDrawingOrder)))
                links.push_back(link);
        return links;
    }
    static std::vector<CPoint> PointsOf(const CViewerMessageLink* link)
    {
        // Copies the points, so the result stays valid when the link changes or is undone.
        return std::vector<CPoint>(link->GetPoints(), link->GetPoints() + link->GetPointCount());
    }
    int UndoSteps() const { return doc->GetUndoHistory().GetSize(); }

    CFakeTextMeasurer fake;
    // Must follow the fake measurer it points to: destruction runs backwards, so the scope ends
    // first.
    CTextMeasurerScope measurer{&fake};
    vtest::ProcessingDialogDouble dialogs;
    int beeps = 0;
    std::vector<CString> boxes;
    BeepHandler previousBeep;
    MessageBoxHandler previousBox;
};

} // namespace

// Walks a table of figure pairs. An accepted pair must give one link of the expected class under
// the expected undo label, selected alone; a refused pair must beep once and leave figures and
// undo block untouched.
TEST_F(LinkToolTest, EachPairOfKindsMakesItsLinkOrBeepsWithoutRecording)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    CFigure* client = Show(new CEntite, "CLIENT", 20, 20);
    CFigure* order = Show(new CEntite, "COMMANDE", 420, 20);
    CFigure* passes = Show(new CRelation, "PASSER", 220, 160);
    CFigure* unique = Show(new CContrainteUnicite, "CU", 120, 260);
    CFigure* isa = Show(new CHeritageSurEntite, "H", 320, 260);
    CFigure* rule = Show(new CRegleGestion, "RG", 500, 260);
    ASSERT_TRUE(client && order && passes && unique && isa && rule);

    // One pair in click order with its outcome. The link's first end depends on the kinds and not
    // on the click order: client to passes and passes to order both give a link whose first end is
    // passes.
    struct Case {
        CFigure* first;
        CFigure* second;
        WORD label; // 0: refused
        const char* linkClass;
        CFigure* linkFirstEnd; // the link figure's first end figure
    } const cases[] = {
        {client, passes, 3637, "CPatte", passes},
        {passes, order, 3637, "CPatte", passes},
        {unique, passes, 3639, "CPatteContrainte", unique},
        {passes, unique, 3639, "CPatteContrainte", unique},
        // A uniqueness constraint reaches an entity only through its relationship.
        {unique, client, 0, nullptr, nullptr},
        {isa, client, 3641, "CPatteHeritage", isa},
        {order, isa, 3641, "CPatteHeritage", isa},
        {isa, passes, 0, nullptr, nullptr},
        {rule, order, 3656, "CPatteRegle", order},
        {client, rule, 3656, "CPatteRegle", client},
        {rule, rule, 3656, "CPatteRegle", rule}, // the route leaves the rule below it
        {passes, passes, 0, nullptr, nullptr},
        {isa, unique, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first->GetModelObject()->GetName()) + " -> " +
                     static_cast<const char*>(c.second->GetModelObject()->GetName()));
        const int figuresBefore = FigureCount();
        // Kept to compare the pointer itself: a refusal must not even open an empty undo block.
        CUndoBloc* blockBefore = doc->GetUndoBlock();
        const int beepsBefore = beeps;
        Link(c.first, c.second);
        EXPECT_FALSE(view->GetCurrentTool()->IsDragging());
        if (c.label == 0) {
            EXPECT_EQ(beeps, beepsBefore + 1);
            EXPECT_EQ(doc->GetUndoBlock(), blockBefore);
            EXPECT_EQ(FigureCount(), figuresBefore);
            continue;
        }
        EXPECT_EQ(beeps, beepsBefore);
        ASSERT_EQ(FigureCount(), figuresBefore + 1);
        EXPECT_EQ(LastUndoLabel(), c.label);
        // The new link is found by its ends. If the first click was on the link's first end, the
        // other end is the second click, otherwise it is the first. For client to passes the first
        // end is passes, so the second must be client; for rule to rule both are the rule.
        CViewerMessageLink* link = nullptr;
        for (CViewerMessageLink* candidate : LinkFigures())
            if (candidate->GetFirstEndFigure() == c.linkFirstEnd &&
                (candidate->GetSecondEndFigure() == (c.first == c.linkFirstEnd ? c.second : c.first)))
                link = candidate;
        ASSERT_NE(link, nullptr);
        EXPECT_STREQ(link->GetModelObject()->GetRuntimeClass()->m_lpszClassName, c.linkClass);
        EXPECT_EQ(view->GetFirstSelected(), link);
        EXPECT_EQ(view->GetSelectionCount(), 1);
        // The route's bend below both figures is kept (the figure lines
        // it up with the anchor of its end).
        const std::vector<CPoint> points = PointsOf(link);
        // The start, the bend and the end. A route that lost its bend would have two points.
        ASSERT_EQ(points.size(), 3u);
        EXPECT_EQ(points[1].y, Seen(CPoint(0, 360)).y);
        EXPECT_NEAR(points[1].x, Centre(c.first).x, 3);
        // Undone after each case, so the next pair meets a model without this link. Otherwise
        // passes to unique would find the link that unique to passes had just made.
        ASSERT_TRUE(doc->Undo());
        EXPECT_EQ(FigureCount(), figuresBefore);
    }
}

TEST_F(LinkToolTest, TwoEntitiesGetARelationshipAtTheRouteMiddleInOneBlock)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    CFigure* client = Show(new CEntite, "CLIENT", 20, 20);
    CFigure* product = Show(new CEntite, "PRODUIT", 420, 20);
    ASSERT_TRUE(client && product);
    const int before = FigureCount();
    const int stepsBefore = UndoSteps();

    // Entity, two empty places, entity: the middle of the four points lies
    // between the two empty places.
    Route({Centre(client), CPoint(100, 300), CPoint(300, 300), Centre(product)});
    EXPECT_EQ(beeps, 0);
    // Three new figures: the relationship and its two legs.
    ASSERT_EQ(FigureCount(), before + 3);
    EXPECT_EQ(LastUndoLabel(), 3636);
    EXPECT_EQ(UndoSteps(), stepsBefore + 1);
    auto* relation = dynamic_cast<CViewerRelation*>(view->GetFirstSelected());
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(view->GetSelectionCount(), 1);
    // It is made 54 x 44 around the middle, then fits its name.
    const CPoint left = Seen(CPoint(100, 300));
    const CPoint right = Seen(CPoint(300, 300));
    // With clicks at 100, 300 and 300, 300 and no rounding, the middle is 200, 300. Half of 54 is
    // 27 and half of 44 is 22, so the corner is expected at 173, 278. The far corner is not
    // compared because the size changes with the name.
    const CPoint middle((left.x + right.x) / 2, (left.y + right.y) / 2);
    EXPECT_EQ(relation->GetRect().TopLeft(), CPoint(middle.x - 27, middle.y - 22));
    const std::vector<CViewerMessageLink*> legs = LinkFigures();
    ASSERT_EQ(legs.size(), 2u);
    for (CViewerMessageLink* leg : legs) {
        EXPECT_EQ(leg->GetFirstEndFigure(), relation);
        EXPECT_STREQ(leg->GetModelObject()->GetRuntimeClass()->m_lpszClassName, "CPatte");
    }
    // The leg to the first entity clicked comes first in the drawing order.
    EXPECT_EQ(legs[0]->GetSecondEndFigure(), client);
    EXPECT_EQ(legs[1]->GetSecondEndFigure(), product);
    // Each leg runs from the relationship to its entity along its half.
    // (a nearly level segment is straightened onto the relationship's anchor).
    EXPECT_EQ(PointsOf(legs[0])[1].x, left.x);
    EXPECT_NEAR(PointsOf(legs[0])[1].y, left.y, 8);
    // Point 1 is the empty place clicked on this leg's half of the route; point 0 is the end at
    // the relationship.
    EXPECT_EQ(PointsOf(legs[1])[1].x, right.x);
    EXPECT_NEAR(PointsOf(legs[1])[1].y, right.y, 8);

    // One Undo takes the relationship and both legs away.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(FigureCount(), before);
    EXPECT_TRUE(LinkFigures().empty());
}

TEST_F(LinkToolTest, RouteIsCancelledByRightClickAndStartsOnlyOnAnObjectFigure)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    CFigure* client = Show(new CEntite, "CLIENT", 20, 20);
    CFigure* passes = Show(new CRelation, "PASSER", 320, 20);
    ASSERT_TRUE(client && passes);
    const int before = FigureCount();
    CDrawingTool* tool = Use(CLienTool::kToolId);

    // An empty place starts nothing.
    Press(200, 300);
    // The press fell on no figure, so the tool has no first end and the route has not begun.
    EXPECT_FALSE(tool->IsDragging());
    // A right click during the route drops it; the tool stays.
    Press(Centre(client).x, Centre(client).y);
    EXPECT_TRUE(tool->IsDragging());
    Drag(200, 300);
    Press(200, 300);
    view->OnRButtonDown(MK_RBUTTON, Client(200, 300));
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(view->GetCurrentTool(), tool);
    // The first end must be forgotten along with the route, or the next press would be taken as a
    // second end.
    EXPECT_EQ(static_cast<CLienTool*>(tool)->GetFirstEnd(), nullptr);
    Press(Centre(passes).x, Centre(passes).y); // a new route starts here
    view->OnLButtonDblClk(MK_LBUTTON, Client(Centre(passes).x, Centre(passes).y));
    EXPECT_FALSE(tool->IsDragging());
    // A double click drops the route and also leaves the tool, whereas the right click above kept
    // it.
    EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 1);
    EXPECT_EQ(FigureCount(), before);
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);

    // A link figure as first end starts nothing either.
    Link(client, passes);
    ASSERT_EQ(LinkFigures().size(), 1u);
    CViewerMessageLink* leg = LinkFigures().front();
    // The bend of the leg, away from both objects, so the press there hits the link itself.
    const CPoint onLeg = PointsOf(leg)[1];
    Use(CLienTool::kToolId);
    Press(onLeg.x, onLeg.y);
    EXPECT_FALSE(view->GetCurrentTool()->IsDragging());
}

TEST_F(LinkToolTest, RuleLinkedToItselfNeedsAPointOutside)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    CFigure* rule = Show(new CRegleGestion, "RG", 100, 100);
    ASSERT_NE(rule, nullptr);
    const CPoint c = Centre(rule);
    const int before = FigureCount();

    // Both clicks lie inside the rule, one unit apart, and the route has no point outside it. The
    // tool refuses with one beep.
    Route({c, CPoint(c.x + 1, c.y + 1)});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(FigureCount(), before);
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);

    // The same ends with a bend at height 300, below the rule, are accepted. The beep count stays
    // at the 1 from the refusal.
    Route({c, CPoint(c.x, 300), CPoint(c.x + 1, c.y)});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(FigureCount(), before + 1);
    EXPECT_EQ(LastUndoLabel(), 3656);
}

TEST_F(LinkToolTest, ActivitiesAreChainedOrJoinedThroughAMessageWithShift)
{
    doc->SetModelKind(CMessageDoc::kProcessing);
    // The dialog that asks for the link kind stays closed.
    doc->GetOptionsMGA()->SetConfirmActivityLinks(FALSE);
    const BOOL ownFigure = ActivityHasOwnFigure();
    // Activities go in one row at height 40, so the bend that Link adds at 360 lies below them.
    const auto activity = [&](const char* name, int x) {
        CActivite* made = ownFigure ? new CActivite : new CStandInActivite;
        return Show(made, name, x, 40);
    };
    CFigure* take = activity("PRENDRE", 20);
    CFigure* deliver = activity("LIVRER", 360);
    ASSERT_TRUE(take && deliver);
    auto* source = static_cast<CActivite*>(take->GetModelObject());
    const int before = FigureCount();

    // Without Shift one chaining flow joins them.
    Link(take, deliver);
    EXPECT_EQ(LastUndoLabel(), 20041);
    // The model is checked as well as the drawing: the flow must be among the outgoing links of
    // the first activity and lead to the second.
    EXPECT_EQ(source->GetOutgoingLinks().GetCount(), 1);
    EXPECT_TRUE(source->FindFlowLink(deliver->GetModelObject(), CString(), nullptr));
    EXPECT_EQ(FigureCount(), before + 1);
    // The same chaining again is refused.
    Link(take, deliver);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(source->GetOutgoingLinks().GetCount(), 1);
    // Takes the chaining away before the Shift case, so the single outgoing link found there is
    // the one to the message.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(source->GetOutgoingLinks().GetCount(), 0);

    // With Shift a message between them, with a flow to and from it.
    Link(take, deliver, MK_SHIFT);
    EXPECT_EQ(LastUndoLabel(), 20017);
    ASSERT_EQ(source->GetOutgoingLinks().GetCount(), 1);
    int position = source->GetOutgoingLinks().GetFirstPosition();
    // GetNextLink moves the position on, so it needs a variable and not the result of
    // GetFirstPosition itself.
    CMessageLink* flowIn = source->GetOutgoingLinks().GetNextLink(position);
    ASSERT_NE(flowIn, nullptr);
    auto* message = dynamic_cast<CMessage*>(flowIn->GetSecondEnd());
    ASSERT_NE(message, nullptr);
    // The second half of the path: the message must also have a link with the activity that was
    // clicked last.
    EXPECT_TRUE(message->FindLinkWith(static_cast<CMethodObject*>(deliver->GetModelObject()), nullptr));
    CFigure* messageFigure = sub->FindFigureOf(message, nullptr, nullptr);
    // The position and the figure count are checked only if the message has a figure; the model
    // checks above hold either way.
    if (messageFigure) {
        // The message is made 54 x 20 around the middle of the route.
        const CRect rect = messageFigure->GetRect();
        // The bend is the middle of the three points of the route. Half of 54 x 20 is 27 x 10,
        // which gives the corner.
        EXPECT_EQ(rect.TopLeft(), Seen(CPoint(Centre(take).x, 360)) - CSize(27, 10));
        EXPECT_EQ(FigureCount(), before + 3);
        EXPECT_EQ(view->GetFirstSelected(), messageFigure);
    }
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(source->GetOutgoingLinks().GetCount(), 0);
    // One undo removes the message and both flows.
    EXPECT_EQ(FigureCount(), before);
}

TEST_F(LinkToolTest, LinkKindDialogChoosesTheKindAndItsBoxTurnsTheQuestionOff)
{
    // Declared first, so it is in force before the option is written and until the objects below
    // it are gone.
    vtest::IsolatedSettings settings; // the option is saved to the profile
    doc->SetModelKind(CMessageDoc::kProcessing);
    const BOOL ownFigure = ActivityHasOwnFigure();
    const auto activity = [&](const char* name, int x) {
        CActivite* made = ownFigure ? new CActivite : new CStandInActivite;
        return Show(made, name, x, 40);
    };
    CFigure* take = activity("PRENDRE", 20);
    CFigure* deliver = activity("LIVRER", 360);
    ASSERT_TRUE(take && deliver);
    auto* source = static_cast<CActivite*>(take->GetModelObject());
    COptionsMGA* options = doc->GetOptionsMGA();
    // The question is on to begin with. Were it off, the dialog double would not be called and the
    // presets below would stay empty.
    ASSERT_TRUE(options->GetConfirmActivityLinks());

    // Cancel draws nothing and keeps the question on; the preset follows Shift.
    std::vector<BOOL> presets;
    // Stands for the dialog. Both parameters are references: they bring in the preset and carry
    // out the choice, and FALSE means Cancel.
    dialogs.activityLinkKind = [&](BOOL& flow, BOOL& dontShowAgain) {
        presets.push_back(flow);
        EXPECT_FALSE(dontShowAgain);
        return FALSE;
    };
    const int undoBefore = UndoSteps();
    Link(take, deliver);
    Link(take, deliver, MK_SHIFT);
    // One entry for each of the two links tried: FALSE for the plain one and TRUE for the one with
    // Shift.
    EXPECT_EQ(presets, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_EQ(source->GetOutgoingLinks().GetCount(), 0);
    EXPECT_EQ(UndoSteps(), undoBefore);
    EXPECT_TRUE(options->GetConfirmActivityLinks());

    // Without Shift, "Un flux" with "Ne plus afficher ce message": a message
    // between them, and the question is not asked again.
    dialogs.activityLinkKind = [&](BOOL& flow, BOOL& dontShowAgain) {
        // Goes against the preset, which is FALSE without Shift. A message in the result then
        // proves that the dialog's choice was used and not the key.
        flow = TRUE;
        dontShowAgain = TRUE;
        return TRUE;
    };
    Link(take, deliver);
    EXPECT_EQ(LastUndoLabel(), 20017);
    ASSERT_EQ(source->GetOutgoingLinks().GetCount(), 1);
    int position = source->GetOutgoingLinks().GetFirstPosition();
    EXPECT_NE(dynamic_cast<CMessage*>(source->GetOutgoingLinks().GetNextLink(position)->GetSecondEnd()), nullptr);
    EXPECT_FALSE(options->GetConfirmActivityLinks());
    // A fresh options object read from the profile shows that the setting was stored and not just
    // changed in the document.
    COptionsMGA saved;
    saved.LoadFromProfile();
    EXPECT_FALSE(saved.GetConfirmActivityLinks());
    // Undo brings back the model but does not turn the question on again. The next link opens no
    // dialog and makes a plain chaining, so the earlier choice of a message is not remembered;
    // without the question Shift decides.
    const size_t asked = dialogs.asked.size();
    ASSERT_TRUE(doc->Undo());
    Link(take, deliver);
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_EQ(LastUndoLabel(), 20041);
}

TEST_F(LinkToolTest, ParentTableWithoutKeyShowsTheMessageAndMakesNothing)
{
    doc->SetModelKind(CMessageDoc::kLogical);
    // The parent table has an attribute but no key, so a referential link would have nothing to
    // copy into the child.
    auto* clientTable = vtest::AddTable(*doc, "CLIENT");
    vtest::AddAttribute(*doc, clientTable, "NUM_CLIENT");
    auto* orderTable = vtest::AddTable(*doc, "COMMANDE");
    CFigure* client = sub->AddFigure(clientTable, FALSE);
    CFigure* order = sub->AddFigure(orderTable, FALSE);
    ASSERT_TRUE(client && order);
    client->SetRect(20, 20, 120, 80);
    order->SetRect(320, 20, 420, 80);
    sub->SyncAllItemFigures();
    const int before = FigureCount();

    // The child table is clicked first and the parent second.
    Link(order, client);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], GetDLLText(10146));
    // This refusal explains itself in a message box and does not beep as well.
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(FigureCount(), before);
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
    // The figures alone would not show a link object left in the model without a figure, so its
    // name is looked up too.
    EXPECT_EQ(doc->FindObject(CPatteCle::kTypeCode, "FK_CLIENT"), nullptr);
}

namespace {

// A figure of the sub-model as the scenario compares it after reopening.
std::string Describe(CFigure* figure)
{
    // Puts class, id, rectangle and style of a figure into one line of text, so a difference after
    // reopening can be read in the test output. Ids are included, so saving must keep them.
    const CRect r = figure->GetRect();
    std::string text = std::string(figure->GetRuntimeClass()->m_lpszClassName) + " #" +
                       std::to_string(figure->GetId()) + " " + std::to_string(r.left) + "," + std::to_string(r.top) +
                       "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + " style " +
                       std::to_string(figure->GetStyleIndex());
    // A figure need not have a model object; then its line ends with the style.
    if (CMessageObject* object = figure->GetModelObject())
        text += std::string(" ") + static_cast<const char*>(object->GetName()) + " #" + std::to_string(object->GetId());
    return text;
}

// Describes the drawing order first and the item figures after it. The order of the lines counts
// in the comparison, so figures that changed places make it fail.
std::vector<std::string> DescribeAll(CVuePartielle* subModel)
{
    std::vector<std::string> all;
    for (int list : {CVuePartielle::kDrawingOrder, CVuePartielle::kItemFigures})
        for (int i = 0; i < subModel->GetFigureCount(list); ++i)
            all.push_back(Describe(subModel->GetFigureAt(i, list)));
    return all;
}

// Names of the table's attributes in their order. A negative position ends the walk, and a null
// attribute is skipped.
std::vector<std::string> Rows(CTable* table)
{
    std::vector<std::string> rows;
    for (int position = table->GetFirstAttributePos(); position >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(position))
            rows.push_back(static_cast<const char*>(attribute->GetName()));
    return rows;
}

} // namespace

// Draws two links from the same child to the same parent, checks names, copied attribute and
// arrows, then saves the document and compares a reopened copy with what was drawn.
TEST_F(LinkToolTest, ScenarioReferentialLinksAreNamedCopyTheKeyAndSurviveSaving)
{
    doc->SetModelKind(CMessageDoc::kLogical);
    auto* clientTable = vtest::AddTable(*doc, "CLIENT");
    CAttribut* number = vtest::AddAttribute(*doc, clientTable, "NUM_CLIENT");
    vtest::AddAttribute(*doc, clientTable, "NOM", 30);
    // The key of CLIENT is the one attribute NUM_CLIENT, so a link to it needs exactly one couple.
    // NOM is outside the key and must not be copied.
    vtest::AddKey(*doc, clientTable, {number});
    auto* orderTable = vtest::AddTable(*doc, "COMMANDE");
    vtest::AddKey(*doc, orderTable, {vtest::AddAttribute(*doc, orderTable, "NUM_CDE")});
    auto* client = dynamic_cast<CViewerTable*>(sub->AddFigure(clientTable, FALSE));
    auto* order = dynamic_cast<CViewerTable*>(sub->AddFigure(orderTable, FALSE));
    ASSERT_TRUE(client && order);
    client->SetRect(20, 20, 21, 21);
    order->SetRect(320, 20, 321, 21);
    sub->SyncAllItemFigures();
    client->Invalidate();
    order->Invalidate();

    // From COMMANDE (the child) to CLIENT (the parent), bent below them.
    Link(order, client);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(LastUndoLabel(), 5161);
    // The link is named FK_ followed by the name of the parent table.
    auto* first = dynamic_cast<CPatteCle*>(doc->FindObject(CPatteCle::kTypeCode, "FK_CLIENT"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetChildTable(), orderTable);
    EXPECT_EQ(first->GetParentTable(), clientTable);
    ASSERT_EQ(first->GetCoupleCount(), 1);
    // The couple joins two attributes: the new one in COMMANDE and the key attribute of CLIENT it
    // refers to. The copy has the same short name but is an object of its own in the child table.
    CAttribut* copied = first->GetCoupleAt(0)->GetForeignKeyAttribute();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(first->GetCoupleAt(0)->GetReferencedAttribute(), number);
    EXPECT_EQ(copied->GetTable(), orderTable);
    EXPECT_EQ(copied->ShortName(), CString("NUM_CLIENT"));
    // The copied attribute must also show as a row of the child's figure, without the test asking
    // for it.
    CFigure* row = order->FindAttributFigure(copied);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetStyleIndex(), 38);
    std::vector<CViewerMessageLink*> links = LinkFigures();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->GetModelObject(), first);
    // The ends follow the clicks: the child first, the parent second.
    EXPECT_EQ(links[0]->GetFirstEndFigure(), order);
    EXPECT_EQ(links[0]->GetSecondEndFigure(), client);
    EXPECT_TRUE(links[0]->HasSecondEndArrow()); // the arrow points at CLIENT
    EXPECT_FALSE(links[0]->HasFirstEndArrow());
    EXPECT_EQ(view->GetFirstSelected(), links[0]);

    // Again, ending on a row, which stands for its table: the name takes
    // the first free number.
    int position = client->GetFirstAttributPosition();
    CFigure* clientRow = position >= 0 ? client->GetNextAttributFigure(position) : nullptr;
    ASSERT_NE(clientRow, nullptr);
    POINT onRow = Centre(clientRow);
    // Makes sure that a click there hits the row and not the table around it; otherwise the next
    // link would not test a row as an end.
    ASSERT_EQ(sub->FindFigureAt(&onRow, FALSE), clientRow);
    Link(order, clientRow);
    auto* second = dynamic_cast<CPatteCle*>(doc->FindObject(CPatteCle::kTypeCode, "FK_CLIENT_1"));
    ASSERT_NE(second, nullptr);
    // The link belongs to the table, although the click was on one of its rows.
    EXPECT_EQ(second->GetParentTable(), clientTable);
    EXPECT_EQ(LinkFigures().size(), 2u);

    // Taken before saving, so the reopened document is compared with what was on the view and not
    // with a state the saving may have changed.
    const std::vector<std::string> drawn = DescribeAll(sub);
    const std::vector<std::string> rows = Rows(orderTable);
    vtest::TempDir dir;
    const std::string path = dir.Path() + "/Commandes.mld";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    CMessageDoc reopened;
    // Set before the file is opened, so that opening does not depend on someone answering
    // questions.
    reopened.SetInteractive(FALSE);
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    CVuePartielle* back = reopened.GetFirstSubModel();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DescribeAll(back), drawn);
    auto* orderBack = dynamic_cast<CTable*>(reopened.FindObject(CTable::kTypeCode, "COMMANDE"));
    ASSERT_NE(orderBack, nullptr);
    // The order of the attributes must survive too, including those the links copied into
    // COMMANDE.
    EXPECT_EQ(Rows(orderBack), rows);
    auto* firstBack = dynamic_cast<CPatteCle*>(reopened.FindObject(CPatteCle::kTypeCode, "FK_CLIENT"));
    ASSERT_NE(firstBack, nullptr);
    EXPECT_EQ(firstBack->GetId(), first->GetId());
    ASSERT_EQ(firstBack->GetCoupleCount(), 1);
    // After reopening, the couple must name the copied attribute by the id it had before, or the
    // link would have lost its column.
    EXPECT_EQ(firstBack->GetCoupleAt(0)->GetForeignKeyId(), copied->GetId());
    EXPECT_NE(reopened.FindObject(CPatteCle::kTypeCode, "FK_CLIENT_1"), nullptr);
}
