/*
 * Checks the fitted sizes, cells, texts, links, archive and deletion of activity, unit and domain
 * figures against numbers worked out by hand. A test builds a model object and hands it to Show,
 * which has the sub-model make the figure and fits it at (100, 100). When the test later changes
 * something that affects the layout, it calls Invalidate before reading the new geometry. Texts
 * are measured in fixed cells of 8 x 13, so an expected size is plain arithmetic on character
 * counts. The fixture holds what the tests share: the measurer, the style tables, the document and
 * its one sub-model.
 */
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerUniteActive.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/core/Archive.h"
#include "platform/core/FileVersion.h"
#include "platform/draw/TextMeasurer.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"
#include "tests/diagram/FixedCells.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using vtest::Load;
using vtest::Store;

// An activity figure whose link arrays a test can fill directly.
class CProbeActivite : public CViewerActivite {
public:
    // Puts one id in each of the four arrays, all different: 900 gives 900, 901, 902 and 903. A
    // test can then tell by a count of 1 or 0 whether an array was kept or emptied. No figure is
    // created for these ids.
    void AddStaleIds(DWORD id)
    {
        m_ruleLinks.Add(id);
        m_subSchemaLinks.Add(id + 1);
        m_outgoingLinks.Add(id + 2);
        m_incomingLinks.Add(id + 3);
    }
};

// An activity shown by the probe figure.
class CProbedActivity : public CActivite {
public:
    // The sub-model's AddFigure gets its figure from this override, which is why
    // Show<CProbeActivite> succeeds on such an object and would return null on a plain CActivite.
    CFigure* CreateViewer() override { return new CProbeActivite; }
};

// Show and the Add helpers build on the state made in SetUp, so a test needs no set-up of its own.
// Names starting with "P." run through the tests because the figure treats that prefix apart from
// the rest of the name.
class UnitFigures : public ::testing::Test {
protected:
    // The style tables are filled before the first figure exists, since Show copies the style a
    // figure already has. The sub-model gets its id before it joins the document.
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kProcessing);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
    }

    // The name is set before the object enters the document. The concrete type comes back, so a
    // caller can go on with the setters of its own class; nothing here deletes the object
    // afterwards.
    template <class T>
    T* Add(T* object, const char* name)
    {
        object->SetName(name);
        doc.AddObject(object);
        return object;
    }
    // The figure placed at (100, 100), without shadow or relief unless asked, fitted.
    template <class Figure>
    Figure* Show(CMessageObject* object, BOOL shadow = FALSE, int relief = 0)
    {
        // The cast checks the class the object chose for its figure. A mismatch gives null, which
        // the callers catch with ASSERT_TRUE before they use the pointer.
        auto* figure = dynamic_cast<Figure*>(sub->AddFigure(object, FALSE));
        if (!figure)
            return nullptr;
        // The start of 10 x 10 is smaller than any expected size, so fitting has to enlarge the
        // figure and the result equals its minimum. The corner at (100, 100) explains the expected
        // rectangles: a height of 66 ends at 166.
        figure->SetRect(100, 100, 110, 110);
        // Shadow and relief are set on a copy, so the style the figure came with is not altered
        // for other users.
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
        // The last step, after the rectangle and the style are both in place, because the size
        // read by the tests depends on both.
        figure->Invalidate();
        return figure;
    }
    // Level 0 is the conceptual level, without a characteristics row; a test that wants frequency
    // and duration cells has to pass 1.
    CActivite* Activity(const char* name, int level = 0)
    {
        auto* activity = Add(new CActivite, name);
        activity->SetLevel(level);
        return activity;
    }
    // Sub-conditions are separate entries that follow their condition in the list. A condition
    // with two of them is added with subs = 2, then come two entries with sub = TRUE, as for "C",
    // "S1", "S2".
    static void AddCondition(CActivite* activity, const char* name, short subs = 0, BOOL sub = FALSE)
    {
        auto* condition = new CRegleEmission(name);
        condition->SetSubConditionCount(subs);
        condition->SetSubCondition(sub);
        activity->AddCondition(condition);
    }
    static CSize SizeOf(const CFigure* figure) { return figure->GetRect().Size(); }

    // Declared before the measurer scope, which keeps its address: members are destroyed in
    // reverse order, so the scope ends while the cells still exist.
    CFixedCells cells;
    CTextMeasurerScope measurer{&cells};
    // Stands before the document for the same reason: the document is destroyed first, while the
    // style tables are still there.
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
};

} // namespace

// --- Sizes from the texts ------------------------------------------------------------------------

TEST_F(UnitFigures, ActivityCellsFollowTheirTexts)
{
    // Characters are 8 x 13: a name of n characters is 8n wide.
    struct Case {
        // Names the case in a failure message through SCOPED_TRACE.
        const char* what;
        const char* name;
        int level;
        int automation;
        const char* frequency;
        int unit;
        const char* duration;
        const char* sync;
        const char* detail;
        // Serves as both the fitted size and the minimum size, which coincide because Show starts
        // below every size in the table.
        CSize size;
        // The offsets count from the left edge of the body, not from the view's origin. Zero also
        // stands for a cell or box that is absent.
        int header, nameArea, frequencyOffset, durationOffset, syncWidth, syncHeight;
    } cases[] = {
        // 4/3 of (48 + 10) = 77 wide; header 13 + 6, an empty detail area 22, + 6.
        {"name only", "P.Saisir", 0, 0, "", 0, "", "", "", {77, 47}, 19, 0, 0, 0, 0, 0},
        // A conceptual activity has no characteristics row, whatever its texts.
        {"conceptual", "P.Saisir", 0, 1, "2", 2, "5 min", "", "", {77, 47}, 19, 0, 0, 0, 0, 0},
        // No code letters: the frequency cell starts at the left edge (offset 0),
        // "2 / Jour" is 64 + 5, "5 min" 40 + 5: the row (114) sets the width.
        {"two cells", "P.Saisir", 1, 0, "2", 2, "5 min", "", "", {114, 66}, 38, 19, 0, 69, 0, 0},
        // Time unit 0: the frequency alone (8 + 5).
        {"no unit", "P.Saisir", 1, 0, "2", 0, "", "", "", {77, 66}, 38, 19, 0, 0, 0, 0},
        // Three cells (29, 69, 45 = 143) in a body of 333: each grows by 63;
        // the frequency separator moves by 63, the duration separator by 126.
        {"three cells", "P.Enregistrer la commande client", 1, 1, "2", 2, "5 min", "", "", {333, 66}, 38, 19,
         92, 224, 0, 0},
        // A synchronisation box 16 + 12 wide and 13 high over the body.
        {"synchronisation", "P.Saisir", 0, 0, "", 0, "", "ET", "", {77, 60}, 32, 0, 0, 0, 28, 13},
        // Two detail lines: 26 high, the longest (13 characters) + 10 wide.
        {"detail", "P.Saisir", 0, 0, "", 0, "", "", "Controler\r\nEnregistrer X", {114, 51}, 19, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new activity for each case, so no text is carried over from the case before. The
        // setters run ahead of Show, and the first fit already sees them all.
        CActivite* activity = Activity(c.name, c.level);
        activity->SetAutomation(c.automation);
        activity->SetFrequency(c.frequency);
        activity->SetTimeUnit(c.unit);
        activity->SetDuration(c.duration);
        activity->SetSynchronisation(c.sync);
        activity->SetDetailText(c.detail);
        auto* figure = Show<CViewerActivite>(activity);
        ASSERT_TRUE(figure);
        EXPECT_EQ(SizeOf(figure), c.size);
        EXPECT_EQ(figure->GetMinimumWidth(), c.size.cx);
        EXPECT_EQ(figure->GetMinimumHeight(), c.size.cy);
        EXPECT_EQ(figure->GetHeaderHeight(), c.header);
        EXPECT_EQ(figure->GetNameAreaHeight(), c.nameArea);
        EXPECT_EQ(figure->GetFrequencyOffset(), c.frequencyOffset);
        EXPECT_EQ(figure->GetDurationOffset(), c.durationOffset);
        EXPECT_EQ(figure->GetSyncBoxWidth(), c.syncWidth);
        EXPECT_EQ(figure->GetSyncBoxHeight(), c.syncHeight);
        EXPECT_EQ(figure->GetLineHeight(), 13);
    }
}

// The additions do not depend on how strong the relief is: 1 and 4 both add 10. Together with a
// shadow that makes 15, so 77 x 47 becomes 92 x 62.
TEST_F(UnitFigures, ShadowAndReliefAddToTheFittedSize)
{
    // The plain activity "Saisir" is 77 x 47; a shadow adds 5, a relief 10.
    const struct {
        BOOL shadow;
        int relief;
        CSize size;
    } cases[] = {{FALSE, 0, {77, 47}}, {TRUE, 0, {82, 52}}, {FALSE, 1, {87, 57}}, {TRUE, 4, {92, 62}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shadow << "/" << c.relief);
        auto* figure = Show<CViewerActivite>(Activity("P.Saisir"), c.shadow, c.relief);
        ASSERT_TRUE(figure);
        EXPECT_EQ(SizeOf(figure), c.size);
    }
}

// With the aspect kept, a rectangle of 200 x 100 survives the refit although the texts need 77 x
// 47. The minimum still comes from the texts and not from the present size.
TEST_F(UnitFigures, KeepAspectKeepsALargerSizeButRaisesTheMinimum)
{
    auto* figure = Show<CViewerActivite>(Activity("P.Saisir"));
    ASSERT_TRUE(figure);
    figure->SetKeepAspect(TRUE);
    figure->SetRect(100, 100, 300, 200);
    figure->Invalidate();
    EXPECT_EQ(SizeOf(figure), CSize(200, 100));
    EXPECT_EQ(figure->GetMinimumWidth(), 77);
    EXPECT_EQ(figure->GetMinimumHeight(), 47);
}

// A cell's width is its text plus padding plus an equal share of what the body has left. The share
// is a whole number, so a remainder stays unused at the right.
TEST_F(UnitFigures, ConditionCellsShareTheSpareWidth)
{
    CActivite* activity = Activity("P.Saisir");
    AddCondition(activity, "OK");
    AddCondition(activity, "KO");
    auto* figure = Show<CViewerActivite>(activity);
    ASSERT_TRUE(figure);
    // "OK" and "KO" are 16 + 6 wide, 13 high: the compartment is 13 + 6 high.
    EXPECT_EQ(figure->GetConditionsHeight(), 19);
    // The compartment is added under the body: 47 + 19 = 66. It therefore runs from 147 to 166.
    EXPECT_EQ(SizeOf(figure), CSize(77, 66));
    // 77 - 44 = 33 spare: 16 more for each cell.
    EXPECT_EQ(figure->GetConditionRect("OK"), CRect(100, 147, 138, 166));
    // Each cell is 22 + 16 = 38 wide, so the second ends at 176 while the figure ends at 177: the
    // odd unit of the 33 is given to neither.
    EXPECT_EQ(figure->GetConditionRect("KO"), CRect(138, 147, 176, 166));
    EXPECT_TRUE(figure->GetConditionRect("Autre").IsRectEmpty());
    EXPECT_EQ(figure->ConditionAt(CPoint(100, 147)), "OK");
    // (137, 165) is the last point of "OK". Right and bottom edges lie outside a rectangle, so x =
    // 138 already belongs to "KO" and no point is claimed twice.
    EXPECT_EQ(figure->ConditionAt(CPoint(137, 165)), "OK");
    EXPECT_EQ(figure->ConditionAt(CPoint(138, 150)), "KO");
    EXPECT_EQ(figure->ConditionAt(CPoint(120, 140)), "");

    // Hidden conditions take no room and no click.
    figure->SetShowConditions(FALSE);
    // The refit is needed for the compartment to give up its 19 units; the conditions themselves
    // remain in the activity.
    figure->Invalidate();
    EXPECT_EQ(figure->GetConditionsHeight(), 0);
    EXPECT_EQ(SizeOf(figure), CSize(77, 47));
    EXPECT_EQ(figure->ConditionAt(CPoint(100, 140)), "");
    EXPECT_TRUE(figure->GetConditionRect("OK").IsRectEmpty());
}

// Covers a condition split in two levels: its own row spans the whole cell, and the sub-cells
// share the width below. Both levels can be hit separately.
TEST_F(UnitFigures, SubConditionsSitUnderTheirConditionsName)
{
    CActivite* activity = Activity("P.Saisir");
    AddCondition(activity, "C", 2);
    AddCondition(activity, "S1", 0, TRUE);
    AddCondition(activity, "S2", 0, TRUE);
    auto* figure = Show<CViewerActivite>(activity);
    ASSERT_TRUE(figure);
    // "C" is 14 wide, its sub-cells 22 each: the cell is 44 wide; the text
    // row 13, the sub-row 13 + 3: the compartment is 16 + 13 + 6 high.
    EXPECT_EQ(figure->GetConditionsHeight(), 35);
    EXPECT_EQ(SizeOf(figure), CSize(77, 82));
    // The figure's bottom is 100 + 82 = 182, and the compartment takes the last 35 units, so it
    // starts at 147, right under the plain body.
    const LONG top = 182 - 35;
    // One condition in 77: 33 spare, 16 for each of the two sub-cells.
    EXPECT_EQ(figure->GetConditionRect("C"), CRect(100, top, 177, top + 16));
    // 22 + 16 = 38 for each sub-cell, again leaving one unit at the right. The name's row ends at
    // 163 and the sub-row starts at 166, so the two do not touch.
    EXPECT_EQ(figure->GetConditionRect("S1"), CRect(100, 182 - 16, 138, 182));
    EXPECT_EQ(figure->GetConditionRect("S2"), CRect(138, 182 - 16, 176, 182));
    // Above the line under the name: the condition; below: the sub-condition.
    EXPECT_EQ(figure->ConditionAt(CPoint(150, top + 10)), "C");
    // top + 20 is 167, one unit into the sub-row; there x decides between "S1" and "S2".
    EXPECT_EQ(figure->ConditionAt(CPoint(110, top + 20)), "S1");
    EXPECT_EQ(figure->ConditionAt(CPoint(150, top + 20)), "S2");
    // The percentage line under option 44 adds a line to each cell.
    figure->SetDisplayOption(44, 1);
    // The head of the list is "C", the first one added, and the tail is "S2", which gets no
    // percentage and so shows what a cell without one looks like.
    static_cast<CRegleEmission*>(activity->GetConditions().GetHead())->SetPercentage(30);
    CStringList lines;
    figure->GetConditionLines(*static_cast<CRegleEmission*>(activity->GetConditions().GetHead()), lines);
    ASSERT_EQ(lines.GetCount(), 2);
    EXPECT_EQ(lines.GetTail(), "30 %");
    // The same list is passed again without being emptied. A count of 1 after the earlier 2 shows
    // that GetConditionLines clears it before filling it.
    figure->GetConditionLines(*static_cast<CRegleEmission*>(activity->GetConditions().GetTail()), lines);
    EXPECT_EQ(lines.GetCount(), 1);
}

// Walks through the sources of the shown name one switch at a time, on the same figure. The order
// matters, as each step keeps the settings made before it: the alias stays set while the label is
// tried, for example.
TEST_F(UnitFigures, ActivityNameTexts)
{
    CActivite* activity = Activity("P.Saisir");
    auto* figure = Show<CViewerActivite>(activity);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->GetNameText(), "Saisir");
    activity->SetAlias("SAI");
    EXPECT_EQ(figure->GetNameText(), "Saisir"); // names shown (option 1 on)
    figure->SetDisplayOption(1, 0);
    EXPECT_EQ(figure->GetNameText(), "SAI");
    figure->SetDisplayOption(1, 1);
    // Asking for the label is not enough. As long as it is empty the figure falls back to the
    // name, so it never shows a blank header.
    figure->SetLabelAsName(TRUE);
    EXPECT_EQ(figure->GetNameText(), "Saisir"); // no label yet
    activity->SetLibelle("Saisie des commandes");
    EXPECT_EQ(figure->GetNameText(), "Saisie des commandes");
    figure->SetExpanded(TRUE);
    EXPECT_EQ(figure->GetNameText(), "P : Saisie des commandes");
    figure->SetLabelAsName(FALSE);
    // The display name with its prefix, in the order the general options say.
    EXPECT_EQ(figure->GetNameText(), activity->GetDisplayName(CString(), TRUE));

    // A name without a prefix has nothing to cut off and is shown whole.
    CActivite* plain = Activity("Saisir");
    auto* whole = Show<CViewerActivite>(plain);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->GetNameText(), "Saisir");
}

// An activity's figure counts as a unit when closed and as another kind when expanded. The counts
// must move by exactly one, even if the same state is set twice, and return to their start when it
// is closed.
TEST_F(UnitFigures, ExpandingMovesTheFigureBetweenTheKindListsOnce)
{
    CActivite* activity = Activity("P.Saisir");
    activity->SetSynchronisation("ET");
    activity->SetDetailText("Controler");
    auto* figure = Show<CViewerActivite>(activity);
    ASSERT_TRUE(figure);
    EXPECT_FALSE(figure->IsExpanded());
    EXPECT_EQ(sub->GetUnitCount(), 1);
    // Taken as a base instead of assuming zero, so the test depends on the change and not on what
    // else the sub-model holds.
    const int others = sub->GetOtherCount();

    figure->SetExpanded(TRUE);
    EXPECT_TRUE(figure->IsExpanded());
    EXPECT_EQ(sub->GetUnitCount(), 0);
    EXPECT_EQ(sub->GetOtherCount(), others + 1);
    figure->SetExpanded(TRUE); // already expanded: nothing moves
    EXPECT_EQ(sub->GetOtherCount(), others + 1);

    // Expanded: no box, no detail text; "P : Saisir" (80) in a double frame.
    figure->Invalidate();
    EXPECT_EQ(figure->GetSyncBoxHeight(), 0);
    // 4/3 of (80 + 10) = 120, and 13 + 6 = 19; the double frame adds 6 both ways. Neither "ET" nor
    // "Controler" contributes, though both are still set in the activity.
    EXPECT_EQ(SizeOf(figure), CSize(120 + 6, 19 + 6));

    figure->SetExpanded(FALSE);
    EXPECT_FALSE(figure->IsExpanded());
    EXPECT_EQ(sub->GetUnitCount(), 1);
    EXPECT_EQ(sub->GetOtherCount(), others);
}

// A link end must fall in the zone around the synchronisation box, narrower than the body: x from
// 100 + 18 = 118 to 177 - 18 = 159, y from 100 to 113. A point outside moves to the nearest edge
// on each axis, and one inside stays put.
TEST_F(UnitFigures, LinksArriveOnTheSynchronisationBox)
{
    CActivite* activity = Activity("P.Saisir");
    activity->SetSynchronisation("ET");
    auto* figure = Show<CViewerActivite>(activity);
    ASSERT_TRUE(figure);
    // 77 wide, box 28: g = (77 - 28 - 12) / 2 = 18.
    CPoint far(0, 500);
    figure->ClipPointToBody(far);
    EXPECT_EQ(far, CPoint(118, 113));
    CPoint inside(150, 105);
    figure->ClipPointToBody(inside);
    EXPECT_EQ(inside, CPoint(150, 105));
}

// Checks the anchor at both ends of a flow: the cell of its condition where it leaves, the box
// where it arrives. It then checks that deletion cleans up the other end as well.
TEST_F(UnitFigures, FlowsLeaveFromTheirConditionsCell)
{
    CActivite* source = Activity("P.Saisir");
    AddCondition(source, "OK");
    AddCondition(source, "KO");
    CActivite* target = Activity("P.Livrer");
    target->SetSynchronisation("ET");
    auto* from = Show<CViewerActivite>(source);
    auto* to = Show<CViewerActivite>(target);
    ASSERT_TRUE(from && to);
    // Moved aside to the size it already has, 77 x 60, so that the two figures do not overlap and
    // the expected rectangles differ.
    to->SetRect(300, 100, 377, 160);
    // Links the objects in the model first, then makes the figure between the two viewers. The
    // condition is set in between, so the link figure is created with it already known.
    const auto join = [&](const char* condition) {
        auto* flow = new CPatteFlux;
        CMessageObject* link = flow;
        BOOL reuse = FALSE;
        ConnectLink(link, source, target, reuse);
        flow->SetCondition(condition);
        return CreateLinkViewer(link, from, to);
    };
    CViewerMessageLink* ko = join("KO");
    ASSERT_TRUE(ko);
    // The flow joined the unit's arrays at both ends.
    EXPECT_EQ(from->GetOutgoingLinkIds().GetSize(), 1);
    EXPECT_EQ(to->GetIncomingLinkIds().GetSize(), 1);
    EXPECT_EQ(from->GetRuleLinkIds().GetSize(), 0);
    CRect anchor;
    from->GetLinkAnchorRect(&anchor, 1, ko->GetId(), TRUE);
    EXPECT_EQ(anchor, from->GetConditionRect("KO"));
    // It arrives on the synchronisation box: (77 - 28 - 12) / 2 = 18 in from each side.
    to->GetLinkAnchorRect(&anchor, 2, ko->GetId(), TRUE);
    EXPECT_EQ(anchor, CRect(318, 100, 359, 113));
    // A condition the activity lacks, or hidden conditions: the body.
    CViewerMessageLink* other = join("Autre");
    ASSERT_TRUE(other);
    from->GetLinkAnchorRect(&anchor, 1, other->GetId(), TRUE);
    // The fallback includes the conditions compartment, down to 166. Once the conditions are
    // hidden and the figure refitted, the same call ends at 147.
    EXPECT_EQ(anchor, CRect(100, 100, 177, 166));
    from->SetShowConditions(FALSE);
    from->Invalidate();
    from->GetLinkAnchorRect(&anchor, 1, ko->GetId(), TRUE);
    EXPECT_EQ(anchor, CRect(100, 100, 177, 147));
    // Deleting the activity's figure takes its link figures along.
    const LONG koId = ko->GetId();
    // The id was saved above because this call also destroys the link figures, after which ko and
    // other must not be used.
    doc.DeleteObject(from, 99);
    EXPECT_EQ(doc.FindFigureById(koId), nullptr);
    EXPECT_EQ(to->GetIncomingLinkIds().GetSize(), 0);
}

// The two kinds are fitted differently: the unit takes its text plus padding as it is, while the
// domain widens it by 4/3 first, as an activity does.
TEST_F(UnitFigures, UnitAndDomainFitTheirNames)
{
    auto* actor = Add(new CUniteActive, "Client");
    auto* unit = Show<CViewerUniteActive>(actor);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->GetContextMenuId(), 20064u);
    EXPECT_EQ(unit->GetNameAlignment(), 0);
    EXPECT_EQ(SizeOf(unit), CSize(48 + 10, 13 + 6));

    auto* domain = Add(new CDomaineObject, "Ventes");
    auto* figure = Show<CViewerDomaineObject>(domain, TRUE, 2);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->GetContextMenuId(), 20067u);
    EXPECT_EQ(figure->GetNameAlignment(), 1);
    // 4/3 of (48 + 4) = 69, + 10; with shadow and relief + 15.
    EXPECT_EQ(SizeOf(figure), CSize(79 + 15, 19 + 15));
    // The corner square lies inside the relief.
    EXPECT_EQ(figure->GetDetailMarkerRect(), CRect(105, 105, 115, 115));

    // The label replaces the name only when there is one.
    EXPECT_EQ(figure->GetNameText(), "Ventes");
    domain->SetLibelle("Service des ventes");
    EXPECT_EQ(figure->GetNameText(), "Service des ventes");
    figure->SetLabelAsName(FALSE);
    EXPECT_EQ(figure->GetNameText(), "Ventes");
}

// Kind 64 gets a fixed word in brackets, while for 66 the prefix of the name moves into the
// brackets, or nothing is added if there is none. The leading blanks are part of the text.
TEST_F(UnitFigures, DecompositionBubbleLines)
{
    EXPECT_EQ(CViewerUniteActive::FormatDecompositionUnit(64, "Ventes"), "     Ventes (Domaine)");
    EXPECT_EQ(CViewerUniteActive::FormatDecompositionUnit(66, "P.Saisir"), "     Saisir (P)");
    EXPECT_EQ(CViewerUniteActive::FormatDecompositionUnit(66, "Saisir"), "     Saisir");
}

// --- Archive, copies and deletion ----------------------------------------------------------------

TEST_F(UnitFigures, ArchiveKeepsLayoutAndLinksExceptThroughTheClipboard)
{
    // The probe pair is used so that the four link arrays can be filled without building real
    // links.
    auto* activity = Add(new CProbedActivity, "P.Saisir");
    activity->SetLevel(1);
    activity->SetFrequency("2");
    activity->SetSynchronisation("ET");
    auto* figure = Show<CProbeActivite>(activity);
    ASSERT_TRUE(figure);
    figure->SetConditionNameLines(2);
    figure->AddStaleIds(900);
    // Both passes write the same figure. Normally its link ids are stored with it; in clipboard
    // mode they are left out, since ids would mean nothing where the copy is pasted.
    for (BOOL clipboard : {FALSE, TRUE}) {
        SCOPED_TRACE(clipboard);
        doc.SetClipboardMode(clipboard);
        const auto write = [&](CObject* what) {
            return Store(doc, [&](CArchive& ar) {
                ar.SetFileVersion(kCurrentFileVersion);
                ar.WriteObject(what);
            });
        };
        const auto bytes = write(figure);
        CObject* read = nullptr;
        Load(doc, bytes, [&](CArchive& ar) {
            ar.SetFileVersion(kCurrentFileVersion);
            read = ar.ReadObject(RUNTIME_CLASS(CFigure));
        });
        auto* back = dynamic_cast<CViewerActivite*>(read);
        ASSERT_TRUE(back);
        // Writing the figure just read must give the same bytes, which also covers fields that
        // have no getter checked here.
        EXPECT_EQ(write(back), bytes);
        EXPECT_EQ(back->GetConditionNameLines(), 2);
        EXPECT_EQ(back->GetSyncBoxWidth(), figure->GetSyncBoxWidth());
        EXPECT_EQ(back->GetHeaderHeight(), figure->GetHeaderHeight());
        EXPECT_EQ(back->GetRuleLinkIds().GetSize(), clipboard ? 0 : 1);
        EXPECT_EQ(back->GetSubSchemaLinkIds().GetSize(), clipboard ? 0 : 1);
        EXPECT_EQ(back->GetOutgoingLinkIds().GetSize(), clipboard ? 0 : 1);
        EXPECT_EQ(back->GetIncomingLinkIds().GetSize(), clipboard ? 0 : 1);
        // The figure read back was never added to a sub-model, so the test has to delete it, as it
        // does with the clone below.
        delete read;
    }
    // Put back before cloning, so the missing links of the clone come from Clone itself and not
    // from the clipboard mode.
    doc.SetClipboardMode(FALSE);

    // A copy without identity keeps the layout, not the links nor the station.
    CVRObject* copy = nullptr;
    figure->Clone(&copy, 0, 0xFFFF, FALSE);
    auto* clone = dynamic_cast<CViewerActivite*>(copy);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetConditionNameLines(), 2);
    EXPECT_EQ(clone->GetRuleLinkIds().GetSize(), 0);
    EXPECT_EQ(clone->GetOutgoingLinkIds().GetSize(), 0);
    delete copy;
}

// DeleteDependents is called directly instead of deleting the figure, so the figure still exists
// and its arrays can be read afterwards.
TEST_F(UnitFigures, DeletingDropsLinkIdsThatNameNoFigure)
{
    // Ids left by a damaged file name no figure: the deletion still ends,
    // with every array empty.
    auto* figure = Show<CProbeActivite>(Add(new CProbedActivity, "P.Saisir"));
    ASSERT_TRUE(figure);
    figure->AddStaleIds(900);
    figure->DeleteDependents(99);
    EXPECT_EQ(figure->GetRuleLinkIds().GetSize(), 0);
    EXPECT_EQ(figure->GetSubSchemaLinkIds().GetSize(), 0);
    EXPECT_EQ(figure->GetOutgoingLinkIds().GetSize(), 0);
    EXPECT_EQ(figure->GetIncomingLinkIds().GetSize(), 0);
    EXPECT_EQ(figure->GetStationId(), 0u);
}

// The default style depends on the object's state at the time of the call: the same unit figure
// gives 41, then 50 once its actor is internal.
TEST_F(UnitFigures, DefaultStylesAndDetailOptions)
{
    auto* actor = Add(new CUniteActive, "Client");
    auto* unit = Show<CViewerUniteActive>(actor);
    auto* domain = Show<CViewerDomaineObject>(Add(new CDomaineObject, "Ventes"));
    auto* activity = Show<CViewerActivite>(Activity("P.Saisir"));
    ASSERT_TRUE(unit && domain && activity);
    EXPECT_EQ(unit->ApplyDefaultStyle(), 41);
    actor->SetInternal(TRUE);
    EXPECT_EQ(unit->ApplyDefaultStyle(), 50);
    EXPECT_EQ(domain->ApplyDefaultStyle(), 42);
    EXPECT_EQ(activity->ApplyDefaultStyle(), 43);
    EXPECT_EQ(activity->GetContextMenuId(), 20066u);
    EXPECT_FALSE(activity->CanAlignNameCentre());
    EXPECT_TRUE(unit->CanAlignNameBottom());
}
