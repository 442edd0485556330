#include "ToolFixture.h"

#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "document/ProcessingTemplates.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/PosteTravail.h"
#include "platform/core/Archive.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/TestDriver.h"
#include "tests/diagram/FixedCells.h"
#include "tests/diagram/view/PictureScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An activity shown by the activity figure, whatever the model class makes.
class CShownActivity : public CActivite {
public:
    CFigure* CreateViewer() override { return new CViewerActivite; }
};

class StationFigures : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        vtest::ToolTest::SetUp();
        doc->SetModelKind(CMessageDoc::kProcessing);
    }
    CViewerPosteTravail* Station(const char* name, const CRect& r, CVuePartielle* in = nullptr)
    {
        auto* object = new CPosteTravail;
        object->SetName(name);
        doc->AddObject(object);
        auto* figure = DYNAMIC_DOWNCAST(CViewerPosteTravail, (in ? in : sub)->AddFigure(object, FALSE));
        if (figure)
            figure->SetRect(r.left, r.top, r.right, r.bottom);
        return figure;
    }
    CViewerActivite* Activity(const char* name, const CRect& r)
    {
        auto* object = new CShownActivity;
        object->SetName(name);
        doc->AddObject(object);
        auto* figure = DYNAMIC_DOWNCAST(CViewerActivite, sub->AddFigure(object, FALSE));
        if (figure)
            figure->SetRect(r.left, r.top, r.right, r.bottom);
        return figure;
    }
    // Three stations side by side, from x 0, 200 wide, from y 50 to 350.
    void Row()
    {
        a = Station("A", CRect(0, 50, 200, 350));
        b = Station("B", CRect(200, 50, 400, 350));
        c = Station("C", CRect(400, 50, 600, 350));
        ASSERT_TRUE(a && b && c);
    }
    static void Restyle(CFigure* figure, BOOL shadow, int relief)
    {
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
    }

    CFixedCells cells;
    CTextMeasurerScope measurer{&cells};
    CViewerPosteTravail* a = nullptr;
    CViewerPosteTravail* b = nullptr;
    CViewerPosteTravail* c = nullptr;
};

} // namespace

TEST_F(StationFigures, HandlesFollowThePlaceInTheRow)
{
    Row();
    const struct {
        CViewerPosteTravail** station;
        int count;
        std::vector<CPoint> handles;
        std::vector<int> cursors;
    } cases[] = {
        {&a, 6, {{0, 50}, {0, 200}, {0, 350}, {100, 50}, {100, 350}, {200, 200}},
         {IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENS, IDC_SIZENS, IDC_SIZEWE}},
        {&b, 3, {{300, 50}, {300, 350}, {400, 200}}, {IDC_SIZENS, IDC_SIZENS, IDC_SIZEWE}},
        {&c, 5, {{500, 50}, {500, 350}, {600, 200}, {600, 50}, {600, 350}},
         {IDC_SIZENS, IDC_SIZENS, IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENWSE}},
    };
    for (const auto& t : cases) {
        CViewerPosteTravail* station = *t.station;
        SCOPED_TRACE(station->GetRect().left);
        ASSERT_EQ(station->GetHandleCount(), t.count);
        for (int n = 1; n <= t.count; ++n) {
            EXPECT_EQ(station->GetHandle(n), t.handles[n - 1]) << n;
            EXPECT_EQ(station->GetHandleCursor(n), t.cursors[n - 1]) << n;
        }
    }
    // The first station's left-bottom handle carries its left and bottom edges only.
    EXPECT_EQ(a->GetHandleRect(3, -10, 400), CRect(-10, 50, 200, 400));
    EXPECT_EQ(c->GetHandleRect(4, 650, 20), CRect(400, 20, 650, 350));

    // A station alone offers the usual eight.
    auto* other = new CVuePartielle("Autre");
    doc->AddSubModel(other);
    CViewerPosteTravail* alone = Station("D", CRect(0, 0, 200, 500), other);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->GetHandleCount(), 8);
    EXPECT_EQ(alone->GetHandle(4), CPoint(200, 250));
}

TEST_F(StationFigures, AResizeGoesToTheWholeRowOrNowhere)
{
    Row();
    // +30 on the middle one's right edge widens it and shifts the third.
    b->MoveHandleTo(3, 400, 200, 30, 0, view);
    EXPECT_EQ(a->GetRect(), CRect(0, 50, 200, 350));
    EXPECT_EQ(b->GetRect(), CRect(200, 50, 430, 350));
    EXPECT_EQ(c->GetRect(), CRect(430, 50, 630, 350));

    // The first station's top edge moves the top edge of every station.
    a->MoveHandleTo(4, 100, 50, 0, -20, view);
    EXPECT_EQ(a->GetRect(), CRect(0, 30, 200, 350));
    EXPECT_EQ(b->GetRect(), CRect(200, 30, 430, 350));
    EXPECT_EQ(c->GetRect(), CRect(430, 30, 630, 350));

    // Pushing the last one beyond the drawing area's width changes nothing at all.
    const CSize area = view->GetDrawingAreaSize();
    c->MoveHandleTo(3, 630, 200, area.cx - 630 + 1, 0, view);
    EXPECT_EQ(b->GetRect(), CRect(200, 30, 430, 350));
    EXPECT_EQ(c->GetRect(), CRect(430, 30, 630, 350));
    // Nor does a top edge above the area's top.
    b->MoveHandleTo(1, 315, 30, 0, -31, view);
    EXPECT_EQ(a->GetRect(), CRect(0, 30, 200, 350));
}

TEST_F(StationFigures, TheActivitiesHeldBoundTheResize)
{
    Row();
    CViewerActivite* held = Activity("ACT.Saisir", CRect(250, 150, 350, 200));
    ASSERT_TRUE(held);
    b->InsertMember(-1, held);
    b->SetHeaderHeight(20);
    const struct {
        int handle, x, y, dy;
        BOOL shadow;
        CRect expected;
    } cases[] = {
        {1, 300, 50, 200, FALSE, CRect(200, 120, 400, 350)}, // top at most 150 - 20 - 10
        {2, 300, 350, -250, FALSE, CRect(200, 50, 400, 210)}, // bottom at least 200 + 10
        {2, 300, 350, -250, TRUE, CRect(200, 50, 400, 215)},  // and 5 more under a shadow
        {2, 300, 350, -320, FALSE, CRect(200, 50, 400, 210)}, // dragged above the top
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.dy);
        Restyle(b, t.shadow, 0);
        EXPECT_EQ(b->ComputeResize(t.handle, t.x, t.y, 0, t.dy), t.expected);
    }
    // Without members only the minimum size binds: a right edge dragged past
    // the left one leaves the minimum width.
    b->RemoveMember(held);
    b->SetMinimumSize(60, 40);
    EXPECT_EQ(b->ComputeResize(3, 400, 200, -250, 0), CRect(200, 50, 260, 350));
}

TEST_F(StationFigures, DraggingAStationMovesTheRowWithWhatItHolds)
{
    a = Station("A", CRect(0, 50, 200, 350));
    b = Station("B", CRect(200, 50, 400, 350));
    CViewerActivite* first = Activity("ACT.Un", CRect(50, 100, 150, 150));
    CViewerActivite* second = Activity("ACT.Deux", CRect(250, 100, 350, 150));
    ASSERT_TRUE(a && b && first && second);
    CMessageObject* flow = new CPatteFlux;
    BOOL reuse = FALSE;
    ConnectLink(flow, static_cast<CMethodObject*>(first->GetModelObject()),
                static_cast<CMethodObject*>(second->GetModelObject()), reuse);
    CViewerMessageLink* link = CreateLinkViewer(flow, first, second);
    ASSERT_TRUE(link);
    // A bend inside the first station that lands in the second one's former place.
    const POINT route[3] = {{100, 125}, {190, 300}, {300, 125}};
    link->ClearPoints();
    link->AddPoints(route, 3, FALSE);

    a->MoveTo(CRect(40, 60, 240, 360), view);
    EXPECT_EQ(a->GetRect(), CRect(40, 60, 240, 360));
    EXPECT_EQ(b->GetRect(), CRect(240, 60, 440, 360));
    EXPECT_EQ(first->GetRect(), CRect(90, 110, 190, 160));
    EXPECT_EQ(second->GetRect(), CRect(290, 110, 390, 160));
    ASSERT_EQ(link->GetPointCount(), 3);
    EXPECT_EQ(CPoint(link->GetPoints()[1]), CPoint(230, 310)) << "moved once";

    // The row stops at the area's left and top edges.
    b->MoveTo(CRect(140, -40, 340, 260), view);
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 200, 300));
    EXPECT_EQ(b->GetRect(), CRect(200, 0, 400, 300));
    EXPECT_EQ(first->GetRect(), CRect(50, 50, 150, 100));
    CRect row;
    a->GetDisplayRect(row);
    EXPECT_EQ(row, CRect(0, 0, 400, 300));
    EXPECT_EQ(sub->GetStationsExtent(), CRect(0, 0, 400, 300));
}

TEST_F(StationFigures, OnlyTheHeaderBandAndTheOutlineAreHit)
{
    Row();
    b->SetHeaderHeight(20);
    const struct {
        CPoint point;
        int hit;
    } cases[] = {
        {{300, 60}, 1},  // header band
        {{300, 69}, 1},  // its last row
        {{300, 200}, 0}, // body: reaches what lies inside
        {{201, 200}, 1}, // within 2 of the left edge
        {{203, 200}, 0},
        {{399, 340}, 1}, // within 2 of the right edge
        {{300, 351}, 1}, // just outside the bottom
        {{300, 353}, 0},
    };
    for (const auto& t : cases)
        EXPECT_EQ(b->HitTest(t.point.x, t.point.y, FALSE), t.hit) << t.point.x << "," << t.point.y;
    EXPECT_TRUE(b->ContainsPoint(CPoint(300, 60)));
    EXPECT_TRUE(b->ContainsPoint(CPoint(300, 350)));
    EXPECT_FALSE(b->ContainsPoint(CPoint(300, 200)));

    // A header taller than the station hangs below it, and is found there
    // by the sub-model's search too, after one made before it grew.
    CPoint overhang(300, 370);
    EXPECT_EQ(sub->FindFigureAt(&overhang, TRUE), nullptr);
    b->SetHeaderHeight(330);
    EXPECT_EQ(sub->FindFigureAt(&overhang, TRUE), b);
}

TEST_F(StationFigures, FittingSizesTheHeaderAndWidensThroughTheRow)
{
    Row();
    // Stations are raised by default: 5 more each way.
    b->Invalidate();
    EXPECT_EQ(b->GetMinimumWidth(), 33);
    EXPECT_EQ(b->GetMinimumHeight(), 34);
    // "B" is 8 x 13: a header of 19, a minimum of 8 + 10 + 10 by 19 + 10.
    Restyle(b, FALSE, 0);
    Restyle(a, FALSE, 0);
    b->Invalidate();
    EXPECT_EQ(b->GetHeaderHeight(), 19);
    EXPECT_EQ(b->GetMinimumWidth(), 28);
    EXPECT_EQ(b->GetMinimumHeight(), 29);
    EXPECT_EQ(b->GetRect(), CRect(200, 50, 400, 350));

    // 30 characters need 240 + 20: the stations to the right make room.
    b->GetModelObject()->SetName("UNE STATION DONT LE NOM EST LON");
    b->Invalidate();
    EXPECT_EQ(b->GetRect(), CRect(200, 50, 468, 350));
    EXPECT_EQ(c->GetRect(), CRect(468, 50, 668, 350));

    // A member reaching below the bottom lowers the station at its own fitting.
    CViewerActivite* held = Activity("ACT.Bas", CRect(20, 300, 120, 380));
    ASSERT_TRUE(held);
    a->InsertMember(-1, held);
    a->Invalidate();
    EXPECT_EQ(a->GetMinimumHeight(), 380 - 50 + 10);
    EXPECT_EQ(a->GetRect().bottom, 390);
}

TEST_F(StationFigures, CaptureTakesInTheActivitiesInsideOnce)
{
    Row();
    CViewerActivite* inside = Activity("ACT.Dedans", CRect(220, 100, 320, 150));
    CViewerActivite* across = Activity("ACT.Travers", CRect(350, 100, 450, 150));
    ASSERT_TRUE(inside && across);
    EXPECT_EQ(b->CaptureActivities(), 1);
    EXPECT_EQ(b->CaptureActivities(), 0) << "already a member";
    ASSERT_EQ(b->GetMemberCount(), 1);
    EXPECT_EQ(b->GetMemberFigure(0), inside);
    EXPECT_EQ(b->GetMemberFigure(1), nullptr);
    EXPECT_EQ(b->GetMembersBounds(), CRect(220, 100, 320, 150));
}

TEST_F(StationFigures, DeletingAStationReleasesEveryMemberPastStaleIds)
{
    Row();
    CViewerActivite* held = Activity("ACT.Tenue", CRect(220, 100, 320, 150));
    ASSERT_TRUE(held);
    held->SetStationId(b);
    b->InsertMember(-1, held);
    // An id that names no figure (a damaged file) sits first.
    auto* stale = new CFigure;
    sub->AddFigure(stale, FALSE);
    b->InsertMember(0, stale);
    doc->DeleteObject(stale, 99);
    ASSERT_EQ(b->GetMemberCount(), 2);

    doc->DeleteObject(b, 99);
    EXPECT_EQ(held->GetStationId(), 0u);
    EXPECT_TRUE(doc->FindFigureById(held->GetId()) == held) << "the activity stays";
    // The gap closes.
    EXPECT_EQ(c->GetRect(), CRect(200, 50, 400, 350));
}

TEST_F(StationFigures, HeaderAndMembersAreArchivedButNotThroughTheClipboard)
{
    Row();
    CViewerActivite* held = Activity("ACT.Gardee", CRect(220, 100, 320, 150));
    b->SetHeaderHeight(19);
    b->InsertMember(-1, held);
    for (const BOOL clipboard : {FALSE, TRUE}) {
        SCOPED_TRACE(clipboard);
        CViewerPosteTravail back;
        const auto bytes = vtest::Store(*doc, [&](CArchive& ar) {
            ar.SetClipboardMode(clipboard);
            b->Serialize(ar);
        });
        vtest::Load(*doc, bytes, [&](CArchive& ar) {
            ar.SetClipboardMode(clipboard);
            back.Serialize(ar);
        });
        EXPECT_EQ(back.GetHeaderHeight(), 19);
        EXPECT_EQ(back.GetMemberCount(), clipboard ? 0 : 1);
    }
    CVRObject* copy = nullptr;
    b->Clone(&copy, 0, 0, FALSE);
    auto* bare = DYNAMIC_DOWNCAST(CViewerPosteTravail, copy);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetHeaderHeight(), 19);
    EXPECT_EQ(bare->GetMemberCount(), 0);
    delete copy;
}

TEST_F(StationFigures, TheStationListsItsActivitiesThroughItsFigures)
{
    Row();
    auto* station = static_cast<CPosteTravail*>(b->GetModelObject());
    CViewerActivite* held = Activity("ACT.Une", CRect(220, 100, 320, 150));
    EXPECT_TRUE(station->GetActivities().empty());
    b->InsertMember(-1, held);
    // A second figure of the station holding the same activity lists it once.
    auto* other = new CVuePartielle("Autre");
    doc->AddSubModel(other);
    CViewerPosteTravail* again = static_cast<CViewerPosteTravail*>(other->AddFigure(station, FALSE));
    ASSERT_TRUE(again);
    again->InsertMember(-1, held);
    EXPECT_EQ(station->GetActivities(), std::vector<CMessageObject*>{held->GetModelObject()});

    // Files before version 100: link 137 puts the activity's figure in the station's of the same sub-model.
    CViewerActivite* loose = Activity("ACT.Deux", CRect(420, 100, 520, 150));
    auto* cStation = static_cast<CPosteTravail*>(c->GetModelObject());
    cStation->AttachLinkedObject(137, loose->GetModelObject(), -1, 1, CString());
    cStation->AttachLinkedObject(137, loose->GetModelObject(), -1, 1, CString());
    EXPECT_EQ(c->GetMemberCount(), 1);
    EXPECT_EQ(c->GetMemberFigure(0), loose);
}

TEST_F(StationFigures, AnActivityDraggedIntoAnotherStationMovesItsIdAndRefitsBoth)
{
    Row();
    for (CViewerPosteTravail* station : {a, b, c})
        Restyle(station, FALSE, 0);
    CViewerActivite* moving = Activity("ACT.Mobile", CRect(230, 150, 330, 200));
    CViewerActivite* staying = Activity("ACT.Reste", CRect(230, 250, 330, 300));
    ASSERT_TRUE(moving && staying);
    ASSERT_EQ(b->CaptureActivities(), 2);
    EXPECT_EQ(moving->GetStationFigure(), b);

    // Dragged from the view into the third station.
    moving->MoveTo(CRect(430, 150, 530, 200), view);
    EXPECT_EQ(moving->GetStationFigure(), c);
    EXPECT_EQ(b->FindMember(moving), -1);
    EXPECT_EQ(c->FindMember(moving), 0);
    // Both refitted: headers measured, minimum heights reaching their members.
    EXPECT_EQ(b->GetHeaderHeight(), 19);
    EXPECT_EQ(c->GetHeaderHeight(), 19);
    EXPECT_EQ(b->GetMinimumHeight(), 300 - 50 + 10);
    EXPECT_EQ(c->GetMinimumHeight(), 200 - 50 + 10);

    // Deleting the station releases what it holds.
    doc->DeleteObject(c, 99);
    EXPECT_EQ(moving->GetStationId(), 0u);
    EXPECT_TRUE(doc->FindFigureById(moving->GetId()) == moving);
}

// --- Decomposition layout ----------------------------------------------------------------------

using Decomposition = StationFigures;

TEST_F(Decomposition, DetailLinesBecomeSubActivitiesStackedOnceInTheMiddle)
{
    auto* model = new CModeleTraitement;
    model->SetName("MOT");
    model->SetActivityName("ACT");
    model->SetLevel(1);
    doc->GetProcessingTemplates()->AddOnce(model);
    CViewerActivite* unit = Activity("ACT.Traiter", CRect(100, 100, 210, 190));
    ASSERT_TRUE(unit);
    auto* activity = static_cast<CActivite*>(unit->GetModelObject());
    activity->SetDetailText("Saisir\r\n  Contrôler \r\nArchiver\r\nValider");
    auto* target = new CVuePartielle("Détail");
    target->SetModelType("MOT");
    doc->AddSubModel(target);

    // "Archiver" is not among the chosen names.
    CStringList names;
    for (const char* name : {"Saisir", "Contrôler", "Valider"})
        names.AddTail(name);
    const int before = doc->GetObjectCount();
    unit->LayoutDecomposition(target, CPoint(50, 60), &names);

    std::vector<CMessageObject*> made;
    for (const char* name : {"ACT.Saisir", "ACT.Contrôler", "ACT.Valider"}) {
        CMessageObject* object = doc->FindObject(CActivite::kTypeCode, name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->GetActivityKind(), 1);
        made.push_back(object);
    }
    EXPECT_EQ(made[1]->GetLibelle(), CString("Contrôler"));
    EXPECT_FALSE(doc->FindObject(CActivite::kTypeCode, "ACT.Archiver"));
    EXPECT_EQ(doc->GetObjectCount(), before + 3);

    // Their figures stand 20 apart, the stack's corner at the origin (when
    // the activity class makes figures).
    const int figures = target->GetFigureCount(CVuePartielle::kDrawingOrder);
    std::vector<CRect> placed;
    for (CMessageObject* object : made)
        if (CFigure* figure = target->FindFigureOf(object, nullptr, nullptr))
            placed.push_back(figure->GetRect());
    EXPECT_FALSE(placed.empty());
    if (!placed.empty()) {
        ASSERT_EQ(placed.size(), 3u);
        EXPECT_EQ(placed[0].TopLeft(), CPoint(50, 60));
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(placed[i].left, 50);
            EXPECT_EQ(placed[i].top - placed[i - 1].bottom, 20);
        }
    }

    // A second update finds everything in place and adds nothing.
    unit->LayoutDecomposition(target, CPoint(50, 60), &names);
    EXPECT_EQ(doc->GetObjectCount(), before + 3);
    EXPECT_EQ(target->GetFigureCount(CVuePartielle::kDrawingOrder), figures);
}

// --- Picture -----------------------------------------------------------------------------------

TEST(StationPicture, ARowOfStationsLooksAsReviewed)
{
    CPictureScene scene(CMessageDoc::kProcessing);
    CMessageDoc* doc = scene.doc.get();
    CVuePartielle* sub = scene.sub;
    // Plain with a name on two lines, shadowed, raised.
    const struct {
        const char* name;
        int lines;
        BOOL shadow;
        int relief;
    } stations[] = {{"Accueil clients", 2, FALSE, 0}, {"Comptabilité", 1, TRUE, 0}, {"Expédition", 1, FALSE, 2}};
    int x = 10;
    for (const auto& s : stations) {
        auto* object = new CPosteTravail;
        object->SetName(s.name);
        doc->AddObject(object);
        CFigure* figure = sub->AddFigure(object, FALSE);
        ASSERT_TRUE(figure);
        figure->SetRect(x, 10, x + 140, 170);
        figure->SetNameLines(s.lines);
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = s.shadow;
        style->m_nRelief = s.relief;
        figure->SetStyle(style);
        figure->Invalidate();
        x += 140;
    }

    EXPECT_TRUE(scene.LooksLike("view-stations.png", 460, 200));
}
