/*
 * Exercises the figures that draw constraints, inheritances, business rules and the legs between
 * them, using a real document with one sub-model. A test adds model objects to the document, has
 * the sub-model make their figures, and joins two of them with a leg whose figure is then listed
 * by the figures at its ends. Text is measured with fixed cells, so sizes can be checked to the
 * pixel: Invalidate works them out from the text, the shadow and the relief. Other tests build
 * legs from the current selection, switch the model kind or display options, and delete figures
 * together with their legs. The last one writes the figure classes to an archive and reads them
 * back.
 */
#include "records/OptionsAffichage.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerContrainte.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "diagram/viewers/ViewerPattes.h"
#include "diagram/viewers/ViewerRegleGestion.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/Archive.h"
#include "platform/core/FileVersion.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/vrdll/VRDLL.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"
#include "tests/diagram/FixedCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::Load;
using vtest::Store;

// An entity or a relationship drawn by the plain named-object figure (their
// own figures are not the subject here).
class CDrawnData : public CConceptualData {
public:
    // The type code alone tells the ends apart: the tests use 1 for an entity, 2 for a
    // relationship, 5 for a table and 66 for an activity, so one class can serve for them all.
    explicit CDrawnData(WORD type) { SetTypeCode(type); }
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// Starts each test with default styles, a conceptual document and a single sub-model that receives
// the figures. Tests about other model kinds switch the document themselves.
class SymbolFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetModelKind(CMessageDoc::kConceptual);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
    }

    // Hands back the pointer with its own type, so an object is made, named and registered in one
    // expression. The tests leave the object to the document and do not delete it.
    template <class T>
    T* Add(T* object, const char* name)
    {
        object->SetName(name);
        doc.AddObject(object);
        return object;
    }
    CDrawnData* Data(WORD type, const char* name) { return Add(new CDrawnData(type), name); }
    // Null from AddFigure is passed on for the caller to assert on. Figures shown without a
    // rectangle land on the same spot, 60 x 50 at (100, 100); a test that depends on the distance
    // between two figures must give its own.
    CFigure* Show(CMessageObject* object, CRect rect = CRect(100, 100, 160, 150))
    {
        CFigure* figure = sub->AddFigure(object, FALSE);
        if (figure)
            figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    // A private copy of a default style, with or without shadow and relief.
    static void Restyle(CFigure* figure, BOOL shadow, int relief)
    {
        // Changing the style in place would reach the other figures that use the same default.
        // Since both fields are written, a second call carries nothing over from the shadow or
        // relief of the first.
        CStyleSymbole* style = figure->GetStyle()->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        figure->SetStyle(style);
    }
    // Connects two model objects with a new leg, then makes the leg's figure. The order of the
    // arguments matters: the arrow and flag checks speak of the first and second end as given
    // here. The casts are unchecked, so both figures must be object figures, not link figures.
    template <class Leg>
    CViewerMessageLink* Join(CMethodObject* first, CFigure* firstFigure, CMethodObject* second, CFigure* secondFigure,
                            Leg** made = nullptr)
    {
        CMessageObject* leg = new Leg;
        BOOL reuse = FALSE;
        // The ends are connected before the figure is made, so CreateLinkViewer receives a leg
        // that already knows both of them.
        ConnectLink(leg, first, second, reuse);
        if (made)
            *made = static_cast<Leg*>(leg);
        return CreateLinkViewer(leg, static_cast<CViewerMessageObject*>(firstFigure),
                                static_cast<CViewerMessageObject*>(secondFigure));
    }
    int CountFiguresOf(const CRuntimeClass* cls)
    {
        int count = 0;
        // GetNextFigure moves the position on and a negative one ends the walk. It may give null
        // for a place, hence the test before IsKindOf, which also accepts derived classes.
        for (int position = sub->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;)
            if (CFigure* figure = sub->GetNextFigure(position, CVuePartielle::kDrawingOrder); figure && figure->IsKindOf(cls))
                ++count;
        return count;
    }

    // The order of these members matters. The measurer scope points at the cells and has to end
    // before them, and the document comes after the style tables, so its figures are destroyed
    // while the tables still exist.
    CFixedCells cells;
    CTextMeasurerScope measurer{&cells};
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
};

} // namespace

// --- Constraint figures ---------------------------------------------------------------------

TEST_F(SymbolFigures, ConstraintCircleFollowsTheSymbolShadowAndRelief)
{
    auto* constraint = Add(new CContrainteInter, "C1"); // kind 0: "X", measured 8 x 13
    auto* figure = static_cast<CViewerContrainte*>(Show(constraint));
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->IsKindOf(RUNTIME_CLASS(CViewerContrainteInter)));
    // The size comes from the symbol, so there is nothing for the user to drag.
    EXPECT_FALSE(figure->IsResizable());
    const struct {
        BOOL shadow;
        int relief;
        int side, offset;
    } cases[] = {
        {FALSE, 0, 20, 3}, // m = 13, 6 * 13 / 5 = 15, d = 2 * trunc(10.6066) = 20; (20 - 13) / 2
        {TRUE, 0, 25, 3},  // the shadow adds 5, the offset stays
        {FALSE, 2, 30, 6}, // the relief adds 5 before and 5 after: (20 + 5 - 13) / 2
        {TRUE, 2, 35, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        Restyle(figure, c.shadow, c.relief);
        // Starting from 1 x 1 shows that Invalidate finds the size by itself and grows the figure
        // to the right and downwards, with the corner staying at (40, 30).
        figure->SetRect(40, 30, 41, 31);
        figure->Invalidate();
        EXPECT_EQ(figure->GetRect(), CRect(40, 30, 40 + c.side, 30 + c.side));
        EXPECT_EQ(figure->GetTextOffset(), c.offset);
    }
}

TEST_F(SymbolFigures, ConstraintKindsTakeTheirStylesAndWiderSymbolsGrowTheCircle)
{
    const struct {
        CContrainte* constraint;
        const CRuntimeClass* figureClass;
        int style;
    } cases[] = {
        {Add(new CContrainteInter, "I"), RUNTIME_CLASS(CViewerContrainteInter), 13},
        {Add(new CContrainteSpecialisation, "S"), RUNTIME_CLASS(CViewerContrainteSpecialisation), 14},
        {Add(new CContrainteUnicite, "U"), RUNTIME_CLASS(CViewerContrainteUnicite), 12},
    };
    for (const auto& c : cases) {
        CFigure* figure = Show(c.constraint);
        ASSERT_TRUE(figure && figure->IsKindOf(c.figureClass));
        // The call both sets the default style and returns its index, so the next line must read
        // the same number back.
        EXPECT_EQ(figure->ApplyDefaultStyle(), c.style);
        EXPECT_EQ(figure->GetStyleIndex(), c.style);
    }
    // "XT" is 16 wide: m = 16 * 6 / 5 = 19, d = 2 * trunc(13.43) = 26.
    auto* partition = Add(new CContrainteInter, "P");
    // The larger side of the symbol sets the circle. The 8 x 13 "X" went by its height of 13,
    // while this 16 x 13 symbol goes by its width.
    partition->SetKind(2);
    ASSERT_EQ(partition->GetSymbolText(), "XT");
    auto* figure = static_cast<CViewerContrainte*>(Show(partition));
    Restyle(figure, FALSE, 0);
    figure->Invalidate();
    EXPECT_EQ(figure->GetRect().Width(), 26);
}

TEST_F(SymbolFigures, ConstraintKeepsOnlyItsLegsAndDeletesThemAllEvenPastAStaleId)
{
    auto* constraint = Add(new CContrainteInter, "C");
    auto* figure = static_cast<CViewerContrainte*>(Show(constraint));
    CDrawnData* r1 = Data(2, "R1");
    CDrawnData* r2 = Data(2, "R2");
    // Making the leg's figure also enters its id in the constraint's list, which the count of two
    // below relies on.
    CViewerMessageLink* leg1 = Join<CPatteContrainte>(constraint, figure, r1, Show(r1));
    CViewerMessageLink* leg2 = Join<CPatteContrainte>(constraint, figure, r2, Show(r2));
    ASSERT_TRUE(leg1 && leg2);
    EXPECT_TRUE(leg1->IsKindOf(RUNTIME_CLASS(CViewerPatteContrainte)));
    ASSERT_EQ(figure->GetLegFigureIds().GetSize(), 2);

    // A rule leg is not the constraint's.
    auto* rule = Add(new CRegleGestion, "RG");
    CFigure* ruleFigure = Show(rule);
    // Uses the figure R1 already has; calling Show again would ask the sub-model for another one.
    CViewerMessageLink* ruleLeg = Join<CPatteRegle>(rule, ruleFigure, r1, sub->FindFigureOf(r1, nullptr, nullptr));
    ASSERT_TRUE(ruleLeg);
    // Offers the rule leg directly to the constraint: the figure must sort by the kind of leg and
    // not list whatever it is given.
    figure->AddLinkFigure(ruleLeg, 2);
    EXPECT_EQ(figure->GetLegFigureIds().GetSize(), 2);

    // The position starts at the first leg, moves on with each call and becomes -1 once the last
    // leg has been handed out, which is the end test for loops over it.
    int position = figure->GetFirstLinkFigurePosition();
    EXPECT_EQ(figure->GetNextLinkFigure(&position), leg1);
    EXPECT_EQ(figure->GetNextLinkFigure(&position), leg2);
    EXPECT_EQ(position, -1);

    // An id naming no figure in front of the live legs: every live leg goes
    // and the deletion ends.
    VRLongDWordArray& ids = const_cast<VRLongDWordArray&>(figure->GetLegFigureIds());
    // The stale id goes in front on purpose. A deletion that kept retrying the first entry until
    // the list was empty would neither end nor reach the two live legs behind it.
    ids.InsertAt(0, 99999);
    // The ids are saved now because the leg figures must not be touched once the deletion has run.
    const LONG leg1Id = leg1->GetId();
    const LONG leg2Id = leg2->GetId();
    doc.DeleteObject(figure, 99);
    EXPECT_EQ(doc.FindFigureById(leg1Id), nullptr);
    EXPECT_EQ(doc.FindFigureById(leg2Id), nullptr);
    EXPECT_EQ(CountFiguresOf(RUNTIME_CLASS(CViewerPatteContrainte)), 0);
}

TEST_F(SymbolFigures, SpecialisationJoinsTheInheritanceAndItsSubTypesNotTheGenericEntity)
{
    CDrawnData* generic = Data(1, "PERSONNE");
    CDrawnData* client = Data(1, "CLIENT");
    CDrawnData* employee = Data(1, "SALARIE");
    auto* inheritance = Add(new CHeritageSurEntite, "H");
    CFigure* inheritanceFigure = Show(inheritance);
    CPatteHeritage* genericLeg = nullptr;
    Join<CPatteHeritage>(inheritance, inheritanceFigure, generic, Show(generic), &genericLeg);
    // The second flag marks this leg as the one to the generic entity; the other two legs stay
    // unmarked and so lead to sub-types.
    genericLeg->SetSecondFlag(1);
    Join<CPatteHeritage>(inheritance, inheritanceFigure, client, Show(client));
    Join<CPatteHeritage>(inheritance, inheritanceFigure, employee, Show(employee));

    // The generic entity is selected as well, so its absence from the ends shows that
    // LinkToSelection left it out, not that it was never offered.
    for (CMessageObject* object : std::initializer_list<CMessageObject*>{inheritance, generic, client, employee})
        sub->AddToSelection(sub->FindFigureOf(object, nullptr, nullptr));
    auto* constraint = Add(new CContrainteSpecialisation, "S");
    auto* figure = static_cast<CViewerContrainte*>(Show(constraint));
    figure->LinkToSelection();

    CStringList ends;
    for (int position = figure->GetFirstLinkFigurePosition(); position >= 0;) {
        auto* leg = DYNAMIC_DOWNCAST(CViewerMessageLink, figure->GetNextLinkFigure(&position));
        ASSERT_TRUE(leg);
        // The constraint is the first end of its legs, so the joined object is read from the
        // second.
        ends.AddTail(leg->GetSecondEndFigure()->GetModelObject()->GetName());
    }
    ASSERT_EQ(ends.GetCount(), 3);
    // The inheritance is joined before its sub-types, so the first leg leads to it.
    EXPECT_EQ(ends.GetHead(), "H");
    EXPECT_FALSE(ends.Find("PERSONNE"));
    EXPECT_TRUE(ends.Find("CLIENT") && ends.Find("SALARIE"));
}

// --- Inheritance figures --------------------------------------------------------------------

TEST_F(SymbolFigures, InheritanceTriangleIsThreeSymbolsWideAndHalfAsHigh)
{
    auto* inheritance = Add(new CHeritageSurEntite, "H");
    auto* figure = static_cast<CViewerHeritage*>(Show(inheritance));
    ASSERT_TRUE(figure && figure->IsKindOf(RUNTIME_CLASS(CViewerHeritageSurEntite)));
    EXPECT_EQ(figure->ApplyDefaultStyle(), 21);
    // The menu belongs to the inheritance figure; its legs answer with another one, 10002.
    EXPECT_EQ(figure->GetContextMenuId(), 10022u);
    // With c the larger side of the symbol, the triangle is 3 * c wide and half of that high,
    // rounded down: 13 gives 39 x 19 and 16 gives 48 x 24. The shadow adds 5 both ways, so the
    // plain 39 x 19 becomes 44 x 24.
    const struct {
        short kind;
        BOOL shadow;
        int relief;
        CSize size;
        int offset;
    } cases[] = {
        {1, FALSE, 0, CSize(39, 19), 6}, // "X" 8 x 13: c = 13, 19.5 rounded down
        {1, TRUE, 0, CSize(44, 24), 6},
        {1, FALSE, 3, CSize(39, 19), 6}, // no relief on inheritances
        {0, FALSE, 0, CSize(39, 19), 6}, // a single blank: as high as the line
        {3, FALSE, 0, CSize(48, 24), 6}, // "XT" 16 wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind chooses the symbol, so it has to be set before Invalidate measures it.
        inheritance->SetKind(c.kind);
        Restyle(figure, c.shadow, c.relief);
        figure->SetRect(10, 20, 11, 21);
        figure->Invalidate();
        EXPECT_EQ(figure->GetRect(), CRect(CPoint(10, 20), c.size));
        EXPECT_EQ(figure->GetTextOffset(), c.offset);
    }
}

TEST_F(SymbolFigures, InheritanceKindComesFromTheSelection)
{
    auto* inheritance = Add(new CHeritageSurEntite, "H");
    auto* figure = static_cast<CViewerHeritage*>(Show(inheritance));
    // Makes new figures for the given numbers of entities, relationships and tables, selects them
    // and returns the kind guessed from that selection.
    const auto select = [&](int entities, int relationships, int tables) {
        // Figures of earlier calls stay in the sub-model; without this they would still be
        // selected and count in the next guess.
        sub->ClearSelection();
        for (int i = 0; i < entities; ++i)
            sub->AddToSelection(Show(Data(1, ("E" + std::to_string(i)).c_str())));
        for (int i = 0; i < relationships; ++i)
            sub->AddToSelection(Show(Data(2, ("R" + std::to_string(i)).c_str())));
        for (int i = 0; i < tables; ++i)
            sub->AddToSelection(Show(Data(5, ("T" + std::to_string(i)).c_str())));
        return figure->GuessKindFromSelection();
    };
    // An equal number of both gives 17, the kind for entities. It takes more relationships than
    // entities to get 18, as with 1 and 2 or 0 and 1, and a table counts as neither, which leaves
    // 0.
    EXPECT_EQ(select(2, 2, 0), 17);
    EXPECT_EQ(select(1, 2, 0), 18);
    EXPECT_EQ(select(0, 0, 1), 0);
    EXPECT_EQ(select(0, 1, 0), 18);
}

TEST_F(SymbolFigures, InheritanceJoinsAcceptedSelectionAndMarksThePrimaryAsGeneric)
{
    CDrawnData* a = Data(1, "A");
    CDrawnData* b = Data(1, "B");
    CDrawnData* r = Data(2, "R");
    CFigure* bFigure = Show(b);
    sub->AddToSelection(bFigure);
    sub->AddToSelection(Show(r));
    sub->AddToSelection(Show(a)); // the last selected is the primary selection
    auto* inheritance = Add(new CHeritageSurEntite, "H");
    auto* figure = static_cast<CViewerHeritage*>(Show(inheritance));
    figure->LinkToSelection();

    // Three figures were selected but only A and B are joined: an inheritance between entities
    // does not accept the relationship R.
    ASSERT_EQ(figure->GetLegFigureIds().GetSize(), 2);
    int generic = 0;
    for (int position = figure->GetFirstLegPosition(); position >= 0;) {
        auto* leg = DYNAMIC_DOWNCAST(CViewerPatteHeritage, figure->GetNextLegFigure(position));
        ASSERT_TRUE(leg);
        auto* link = static_cast<CPatteHeritage*>(leg->GetModelObject());
        if (link->GetSecondFlag()) {
            ++generic;
            EXPECT_EQ(link->GetSecondEnd(), a);
        }
    }
    // One marked leg exactly, so A is generic and B, although selected first, is an ordinary
    // sub-type.
    EXPECT_EQ(generic, 1);
    EXPECT_EQ(inheritance->GetGenericObject(), a);

    // A rule leg is neither of its lists'; a constraint leg goes to the other list.
    auto* rule = Add(new CRegleGestion, "RG");
    CViewerMessageLink* ruleLeg = Join<CPatteRegle>(rule, Show(rule), a, sub->FindFigureOf(a, nullptr, nullptr));
    figure->AddLinkFigure(ruleLeg, 2);
    EXPECT_EQ(figure->GetLegFigureIds().GetSize(), 2);
    EXPECT_EQ(figure->GetConstraintLegFigureIds().GetSize(), 0);
}

// --- Business-rule figure -------------------------------------------------------------------

TEST_F(SymbolFigures, RuleSheetFitsNameTextLinesAndMarkers)
{
    auto* rule = Add(new CRegleGestion, "R1"); // 16 x 13
    auto* figure = static_cast<CViewerRegleGestion*>(Show(rule));
    ASSERT_TRUE(figure && figure->IsKindOf(RUNTIME_CLASS(CViewerRegleGestion)));
    EXPECT_EQ(figure->ApplyDefaultStyle(), 24);
    Restyle(figure, FALSE, 0);
    rule->SetConceptualText("abc\r\n\r\ndefgh", FALSE, nullptr, FALSE);
    rule->SetLogicalText("logique", FALSE, nullptr, FALSE);
    // Shrinks the sheet to 1 x 1 and lets Invalidate grow it again, so the result is the smallest
    // size that holds the content and nothing is left of the previous check.
    const auto fit = [&] {
        figure->SetRect(0, 0, 1, 1);
        figure->Invalidate();
        return figure->GetRect().Size();
    };

    // Name only: (16 + 20) + 20 wide, 13 + 9 high; the name zone is 13 + 6.
    EXPECT_EQ(fit(), CSize(56, 22));
    EXPECT_EQ(figure->GetTextOffset(), 19);
    EXPECT_EQ(figure->GetMinimumWidth(), 56);

    // The text shown: "abc" and "defgh", the empty line dropped.
    figure->SetRuleDisplayWord(1);
    CStringList lines;
    figure->GetRuleTextLines(lines);
    ASSERT_EQ(lines.GetCount(), 2);
    // The longest line, "defgh", has 5 cells of 8, and with 10 and 20 for the margins the width is
    // 70. Two text lines and the name line of 13 each plus 9 give a height of 48.
    EXPECT_EQ(fit(), CSize(5 * 8 + 10 + 20, 2 * 13 + 13 + 9));
    // A logical model shows the logical text.
    doc.SetModelKind(CMessageDoc::kLogical);
    // The same list is passed again and ends with one line, so GetRuleTextLines replaces what the
    // list held and does not append to it.
    figure->GetRuleTextLines(lines);
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetHead(), "logique");
    doc.SetModelKind(CMessageDoc::kConceptual);
    // Back to the name alone, so that the sizes that follow can be compared with the plain 56 x
    // 22.
    figure->SetRuleDisplayWord(0);

    // Shadow and relief.
    Restyle(figure, TRUE, 2);
    // The shadow adds 5 once and the relief adds 5 on both sides, so 56 x 22 becomes 71 x 37.
    EXPECT_EQ(fit(), CSize(56 + 5 + 5 + 5, 22 + 5 + 5 + 5));
    Restyle(figure, FALSE, 0);

    // A rule detailed by a sub-model is 10 wider.
    doc.GetHeader()->SetDetailSubModel(rule->FindRegistration(), "Detail", 2, "detail.mga");
    ASSERT_TRUE(figure->HasDetailMarker());
    EXPECT_EQ(fit(), CSize(66, 22));

    // "Conserver aspect" keeps a larger size.
    figure->SetKeepAspect(TRUE);
    figure->SetRect(0, 0, 200, 100);
    figure->Invalidate();
    EXPECT_EQ(figure->GetRect().Size(), CSize(200, 100));
    EXPECT_EQ(figure->GetMinimumHeight(), 22);
}

TEST_F(SymbolFigures, RuleFigureListsItsLegsByRole)
{
    auto* rule = Add(new CRegleGestion, "RG");
    auto* figure = static_cast<CViewerRegleGestion*>(Show(rule));
    CDrawnData* entity = Data(1, "E");
    CFigure* entityFigure = Show(entity);
    // The rule is the first end and the leg is no owner leg, so it is listed as governed.
    CViewerMessageLink* governed = Join<CPatteRegle>(rule, figure, entity, entityFigure);
    CPatteRegle* ownerLink = nullptr;
    // Built by hand because Join makes the leg itself and would leave no moment to set the owner
    // flag before the figure is made and put in a list.
    CMessageObject* owner = new CPatteRegle;
    ownerLink = static_cast<CPatteRegle*>(owner);
    ownerLink->SetOwnerLeg(TRUE);
    BOOL reuse = FALSE;
    ConnectLink(owner, entity, rule, reuse);
    CViewerMessageLink* ownerLeg =
        CreateLinkViewer(owner, static_cast<CViewerMessageObject*>(entityFigure), figure);
    ASSERT_TRUE(governed && ownerLeg);
    EXPECT_EQ(figure->GetGovernedLegFigureIds().GetSize(), 1);
    EXPECT_EQ(figure->GetOwnerLegFigureIds().GetSize(), 1); // whatever its end
    // The owner leg arrives at the rule with its second end, which would make it an incoming leg;
    // the owner flag takes precedence, so it is listed once, under owner.
    EXPECT_EQ(figure->GetIncomingLegFigureIds().GetSize(), 0);

    // A flow link is ignored and its type code returned.
    auto* flow = Add(new CPatteFlux, "F");
    CViewerMessageLink* flowFigure = static_cast<CViewerMessageLink*>(sub->AddFigure(flow, FALSE));
    ASSERT_TRUE(flowFigure && flowFigure->IsKindOf(RUNTIME_CLASS(CViewerPatteFlux)));
    // 63 is the type code of the flow link itself, handed back while the lists stay as they were.
    EXPECT_EQ(figure->AddLinkFigure(flowFigure, 2), 63);
    EXPECT_EQ(figure->GetIncomingLegFigureIds().GetSize(), 0);

    // Both the governed and the owner leg must go with the rule, so the deletion has to go through
    // more than one list.
    doc.DeleteObject(figure, 99);
    EXPECT_EQ(CountFiguresOf(RUNTIME_CLASS(CViewerPatteRegle)), 0);
}

TEST_F(SymbolFigures, RuleBubbleShowsItsLabelElseTheTextOfTheModelsKind)
{
    auto* rule = Add(new CRegleGestion, "RG");
    auto* figure = static_cast<CViewerRegleGestion*>(Show(rule));
    rule->SetConceptualText("conceptuel", FALSE, nullptr, FALSE);
    rule->SetLogicalText("logique", FALSE, nullptr, FALSE);
    // The text returned is empty; the content of the bubble goes to the frame as separate lines.
    // The reference leads to the frame's own list, so it must be read before the next bubble is
    // asked for.
    const auto bubble = [&]() -> const CStringList& {
        CString text;
        EXPECT_TRUE(figure->GetBubbleText(text).IsEmpty());
        return frame.lines;
    };
    // A label wins over the text, and without one the text follows the model kind. In a processing
    // model even a label is not shown, as long as the rule has no reference.
    const struct {
        WORD kind;
        const char* label;
        const char* second; // null: no second line
    } cases[] = {
        {CMessageDoc::kConceptual, "", "conceptuel"},
        {CMessageDoc::kLogical, "", "logique"},
        {CMessageDoc::kConceptual, "Libellé", "Libellé"},
        {CMessageDoc::kProcessing, "Libellé", nullptr}, // no reference: the name alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        doc.SetModelKind(c.kind);
        rule->SetLibelle(c.label);
        const CStringList& lines = bubble();
        ASSERT_EQ(lines.GetCount(), c.second ? 2 : 1);
        EXPECT_EQ(lines.GetHead(), rule->GetDisplayName(CString(), TRUE));
        if (c.second) {
            EXPECT_EQ(lines.GetTail(), c.second);
        }
    }
}

TEST_F(SymbolFigures, ModelChoiceTitleHoldsTheWholeName)
{
    // Far longer than any fixed buffer of the title.
    const CString name(std::string(2000, 'N').c_str());
    const CString title = CViewerRegleGestion::FormatModelChoiceTitle(name);
    const CString format = GetDLLText(51048);
    ASSERT_GE(format.Find("%s"), 0);
    // The two characters of "%s" give way to the 2000 of the name; any cut in the name would make
    // the length come out shorter.
    EXPECT_EQ(title.GetLength(), format.GetLength() - 2 + 2000);
    EXPECT_GE(title.Find(name), 0);
    // A "%" in the name is taken as it stands.
    EXPECT_GE(CViewerRegleGestion::FormatModelChoiceTitle("R%s%d").Find("R%s%d"), 0);
}

// The processing models that hold the rule, and the dialog asked to show them.
class RuleModels : public vtest::InstalledWorkspace {
public:
    // Notes what was asked and answers with two fixed paths, so the test depends on no files on
    // disk.
    std::vector<CString> CollectModelsWithObject(WORD typeCode, const CString& name, int kindMask) const override
    {
        asked.push_back({typeCode, name, kindMask});
        return {"/m/traitement.mga", "/m/autre.mga"};
    }
    // Keeps the request for inspection and returns a default result, so no dialog opens during the
    // test.
    SubModelSelectionResult ChooseSubModel(const SubModelSelectionRequest& request) override
    {
        requests.push_back(request);
        return {};
    }
    struct Question {
        WORD typeCode;
        CString name;
        int kindMask;
    };
    // Mutable because CollectModelsWithObject is const yet has to record its questions.
    mutable std::vector<Question> asked;
    std::vector<SubModelSelectionRequest> requests;
};

TEST_F(SymbolFigures, ARuleOutsideProcessingShowsTheProcessingModelsHoldingItFromItsReferenceMarker)
{
    // Nothing passes this object to the figure: it takes the calls by being installed, so it must
    // exist before EditProperties runs.
    RuleModels workspace;
    auto* rule = Add(new CRegleGestion, "RG1");
    auto* figure = static_cast<CViewerRegleGestion*>(Show(rule, CRect(100, 100, 220, 170)));
    // Without shadow and relief the sheet reaches the edges of its rectangle, so the marker can be
    // found from the rectangle's corner.
    Restyle(figure, FALSE, 0);
    // The reference entry gives the rule its marker; the path is also the first of the two that
    // the workspace answers with.
    doc.GetHeader()->SetReferenceObject(rule->FindRegistration(), "RG1", "/m/traitement.mga");
    CRect r = figure->GetRect();
    r.NormalizeRect();
    // Three units inside the top right corner. Normalising first makes sure that right and top
    // really are those sides.
    const CPoint inMarker(r.right - 3, r.top + 3);
    figure->EditProperties(nullptr, &inMarker);
    // One click must lead to one search and one dialog, not to a repeated question.
    ASSERT_EQ(workspace.asked.size(), 1u);
    EXPECT_EQ(workspace.asked[0].typeCode, rule->GetTypeCode());
    EXPECT_EQ(workspace.asked[0].name, CString("RG1"));
    EXPECT_EQ(workspace.asked[0].kindMask, 1) << "processing models only";
    ASSERT_EQ(workspace.requests.size(), 1u);
    const SubModelSelectionRequest& request = workspace.requests[0];
    EXPECT_EQ(request.caption, CViewerRegleGestion::FormatModelChoiceTitle("RG1"));
    EXPECT_EQ(request.object, rule);
    // The paths appear in the order in which the workspace returned them, without being sorted or
    // reduced.
    ASSERT_EQ(request.subModels.size(), 2u);
    EXPECT_EQ(request.subModels[0].path, CString("/m/traitement.mga"));
    EXPECT_EQ(request.subModels[1].path, CString("/m/autre.mga"));
    EXPECT_EQ(request.subModels[0].code, 0) << "model lines";
}

// --- Leg figures ----------------------------------------------------------------------------

TEST_F(SymbolFigures, LegFiguresTakeTheirStylesArrowsAndLabels)
{
    auto* inheritance = Add(new CHeritageSurEntite, "H");
    CDrawnData* entity = Data(1, "E");
    CPatteHeritage* link = nullptr;
    // Join returns the general link figure; the cast gives access to what inheritance legs add to
    // it.
    auto* leg = static_cast<CViewerPatteHeritage*>(
        Join<CPatteHeritage>(inheritance, Show(inheritance), entity, Show(entity), &link));
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->GetContextMenuId(), 10002u);
    EXPECT_EQ(leg->ApplyDefaultStyle(), 23);
    // Marking the leg as generic changes its default style from 23 to 22 and puts an arrow on its
    // second end. The style is worked out when ApplyDefaultStyle is called, so it has to be called
    // again after the flag changes.
    link->SetSecondFlag(1);
    EXPECT_EQ(leg->ApplyDefaultStyle(), 22);
    EXPECT_TRUE(leg->DrawsArrow(2));
    EXPECT_FALSE(leg->DrawsArrow(1));

    // The criterion only in conceptual models, under display option 2.
    link->SetLabel("type");
    // Option 0 is switched off first, so that the label depends on option 2 and the model kind
    // alone.
    doc.GetDisplayOptions()->SetOption(0, 0);
    doc.GetDisplayOptions()->SetOption(2, 1);
    EXPECT_TRUE(leg->DrawsLabel());
    doc.GetDisplayOptions()->SetOption(2, 0);
    EXPECT_FALSE(leg->DrawsLabel());
    doc.GetDisplayOptions()->SetOption(2, 1);
    doc.SetModelKind(CMessageDoc::kLogical);
    EXPECT_FALSE(leg->DrawsLabel());
    doc.SetModelKind(CMessageDoc::kConceptual);

    // Rule legs: 26 when they update, arrows by both flag words.
    auto* rule = Add(new CRegleGestion, "RG");
    CPatteRegle* ruleLink = nullptr;
    auto* ruleLeg =
        static_cast<CViewerPatteRegle*>(Join<CPatteRegle>(rule, Show(rule), entity, sub->FindFigureOf(entity, nullptr, nullptr), &ruleLink));
    ASSERT_TRUE(ruleLeg);
    // A new rule leg updates nothing and gets 25; setting the update mark moves it to 26 at the
    // next call.
    EXPECT_EQ(ruleLeg->ApplyDefaultStyle(), 25);
    ruleLink->SetUpdated(TRUE);
    EXPECT_EQ(ruleLeg->ApplyDefaultStyle(), 26);
    ruleLink->SetFirstFlag(1);
    ruleLink->SetSecondFlag(1);
    EXPECT_TRUE(ruleLeg->DrawsArrow(1) && ruleLeg->DrawsArrow(2));

    // Constraint legs: 16 when marked.
    auto* constraint = Add(new CContrainteSpecialisation, "S");
    CPatteContrainte* constraintLink = nullptr;
    auto* constraintLeg = static_cast<CViewerPatteContrainte*>(Join<CPatteContrainte>(
        constraint, Show(constraint), inheritance, sub->FindFigureOf(inheritance, nullptr, nullptr), &constraintLink));
    ASSERT_TRUE(constraintLeg);
    EXPECT_TRUE(constraintLink->GetMarkFlag()); // a leg to an inheritance is marked
    EXPECT_EQ(constraintLeg->ApplyDefaultStyle(), 16);
}

TEST_F(SymbolFigures, FlowArrowFollowsWhatTheEndsAre)
{
    doc.SetModelKind(CMessageDoc::kProcessing);
    const struct {
        WORD first, second;
        BOOL arrow;
    } cases[] = {
        {66, 66, TRUE},  // activity to activity
        {66, 69, FALSE}, // activity to work station, though the second flag word is set
        {66, 71, TRUE},  // to a state
        {66, 72, TRUE},  // to a return
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        // The number in the names keeps the objects of one case apart from those of the others,
        // since they all stay in the same document. It is raised with the second name, so both
        // ends of a case share it.
        CDrawnData* first = Data(c.first, ("A" + std::to_string(n)).c_str());
        CDrawnData* second = Data(c.second, ("B" + std::to_string(n++)).c_str());
        CPatteFlux* link = nullptr;
        auto* flow = static_cast<CViewerPatteFlux*>(Join<CPatteFlux>(first, Show(first), second, Show(second), &link));
        ASSERT_TRUE(flow);
        // Connecting sets the second flag in all four cases, so the missing arrow towards the work
        // station comes from the type of that end and not from the flag.
        EXPECT_TRUE(link->GetSecondFlag());
        EXPECT_EQ(flow->DrawsArrow(2), c.arrow);
        EXPECT_FALSE(flow->DrawsArrow(1));
        EXPECT_EQ(flow->ApplyDefaultStyle(), 40);
        // The label whatever the display options.
        doc.GetDisplayOptions()->SetOption(0, 0);
        doc.GetDisplayOptions()->SetOption(2, 0);
        EXPECT_FALSE(flow->DrawsLabel());
        link->SetLabel("si stock");
        EXPECT_TRUE(flow->DrawsLabel());
    }
}

// A data-view link: arrowheads by both flag words, and a cross on its middle
// while its actions delete, inside the area it redraws.
TEST_F(SymbolFigures, DataViewLinkArrowsFollowBothFlagsAndADeletingActionDrawsTheCross)
{
    doc.SetModelKind(CMessageDoc::kProcessing);
    CDrawnData* activity = Data(66, "ACT");
    CDrawnData* view = Data(70, "VUE");
    CPatteSousSchema* link = nullptr;
    // The view is placed well away from the activity, so the link has a real middle on which the
    // cross can stand. The dynamic cast also checks that the leg got its own kind of figure.
    auto* figure = dynamic_cast<CViewerPatteSousSchema*>(Join<CPatteSousSchema>(
        activity, Show(activity), view, Show(view, CRect(400, 300, 460, 350)), &link));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetContextMenuId(), 10016u);
    EXPECT_EQ(figure->ApplyDefaultStyle(), 49);
    // Covers the four combinations, so an arrow that depended on the other end's flag would be
    // noticed.
    for (const auto& [first, second] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        link->SetFirstFlag(first);
        link->SetSecondFlag(second);
        EXPECT_EQ(figure->DrawsArrow(1), first != 0);
        EXPECT_EQ(figure->DrawsArrow(2), second != 0);
    }
    link->SetFirstFlag(0);
    link->SetSecondFlag(0);

    // A link without actions has nothing to delete, so the cross appears only with the action
    // added next.
    EXPECT_FALSE(figure->DrawsDeleteCross());
    auto* deleting = new CActionItem(5, "CLIENT");
    deleting->SetDeleted(TRUE);
    link->AddAction(deleting);
    EXPECT_TRUE(figure->DrawsDeleteCross());
    // Brings the rectangle up to date after the action was added; the check below needs the cross
    // to be counted in.
    figure->Invalidate();
    const CPoint c = figure->GetDeleteCrossCentre();
    CRect covered;
    // Joining a rectangle with one that lies inside it changes nothing, so equality proves that
    // the 10 x 10 square around the centre is covered. Otherwise parts of the cross would be left
    // behind when redrawing.
    covered.UnionRect(figure->GetRect(), CRect(c.x - 5, c.y - 5, c.x + 5, c.y + 5));
    EXPECT_EQ(covered, figure->GetRect());

    // A current item that reads only hides it; the link's own delete flag brings it back.
    auto* reading = new CActionItem(5, "COMMANDE");
    reading->SetRead(TRUE);
    reading->SetCurrent(TRUE);
    // The deleting action is still in the link's list, but once an item is current that item
    // decides.
    link->AddAction(reading);
    EXPECT_FALSE(figure->DrawsDeleteCross());
    link->SetDeleted(TRUE);
    EXPECT_TRUE(figure->DrawsDeleteCross());
}

// --- Archives --------------------------------------------------------------------------------

TEST_F(SymbolFigures, EveryFigureRoundTripsAtVersion142AndLeavesItsLegsOutOfTheClipboard)
{
    auto* regle = new CViewerRegleGestion;
    auto* contrainte = new CViewerContrainteUnicite;
    auto* heritage = new CViewerHeritageSurRelation;
    // These three get values other than the defaults, so that a field lost in the archive can be
    // noticed.
    for (CViewerMethodObject* f : std::initializer_list<CViewerMethodObject*>{regle, contrainte, heritage}) {
        f->SetId(40);
        f->SetRect(10, 20, 70, 60);
        f->SetMinimumSize(30, 20);
    }
    // The first word comes back as the text offset and the second as the rule display word, which
    // the checks after reading rely on.
    regle->TakeLegacyWords(19, 1);
    contrainte->TakeLegacyWords(3, 0);
    heritage->TakeLegacyWord(6);
    // The lists are read-only from outside, hence the casts. The five ids differ, and what matters
    // below is whether they are stored, not which figures they name.
    const_cast<VRLongDWordArray&>(regle->GetGovernedLegFigureIds()).Add(77);
    const_cast<VRLongDWordArray&>(regle->GetOwnerLegFigureIds()).Add(78);
    const_cast<VRLongDWordArray&>(contrainte->GetLegFigureIds()).Add(79);
    const_cast<VRLongDWordArray&>(heritage->GetLegFigureIds()).Add(80);
    const_cast<VRLongDWordArray&>(heritage->GetConstraintLegFigureIds()).Add(81);

    std::vector<CObject*> figures{regle,
                                  contrainte,
                                  heritage,
                                  new CViewerRegle,
                                  new CViewerContrainte,
                                  new CViewerContrainteInter,
                                  new CViewerContrainteSpecialisation,
                                  new CViewerHeritage,
                                  new CViewerHeritageSurEntite,
                                  new CViewerPatteContrainte,
                                  new CViewerPatteHeritage,
                                  new CViewerPatteRegle,
                                  new CViewerPatteFlux,
                                  new CViewerPatteSousSchema};
    for (CObject* figure : figures) {
        SCOPED_TRACE(figure->GetRuntimeClass()->m_lpszClassName);
        // The same figure is written in both modes, first as a file and then for the clipboard, so
        // the difference in the lists comes from the mode alone.
        for (BOOL clipboard : {FALSE, TRUE}) {
            doc.SetClipboardMode(clipboard);
            const auto write = [&](CObject* what) {
                return Store(doc, [&](CArchive& ar) {
                    // The version is set before the object is written, and again before it is
                    // read, so both directions use the same layout.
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
            ASSERT_TRUE(read);
            EXPECT_EQ(read->GetRuntimeClass(), figure->GetRuntimeClass());
            // Writing the copy again must give the same bytes. This covers the classes without
            // checks of their own, as a field written but not read back would change the result.
            EXPECT_EQ(write(read), bytes);
            if (figure == regle) {
                auto* back = static_cast<CViewerRegleGestion*>(read);
                EXPECT_EQ(back->GetTextOffset(), 19);
                EXPECT_EQ(back->GetRuleDisplayWord(), 1);
                // Equal bytes cannot show that the ids were left out, because a copy without legs
                // also writes the same data again. The lists are therefore counted: one id from a
                // file, none from the clipboard.
                EXPECT_EQ(back->GetGovernedLegFigureIds().GetSize(), clipboard ? 0 : 1);
                EXPECT_EQ(back->GetOwnerLegFigureIds().GetSize(), clipboard ? 0 : 1);
            }
            if (figure == heritage) {
                auto* back = static_cast<CViewerHeritage*>(read);
                EXPECT_EQ(back->GetTextOffset(), 6);
                EXPECT_EQ(back->GetLegFigureIds().GetSize(), clipboard ? 0 : 1);
                EXPECT_EQ(back->GetConstraintLegFigureIds().GetSize(), clipboard ? 0 : 1);
            }
            if (figure == contrainte) {
                EXPECT_EQ(static_cast<CViewerContrainte*>(read)->GetLegFigureIds().GetSize(), clipboard ? 0 : 1);
            }
            // ReadObject makes a new figure at each pass, and the test has to free it.
            delete read;
        }
    }
    doc.SetClipboardMode(FALSE);
    // These figures were not added to the document, so they have to be deleted here.
    for (CObject* figure : figures)
        delete figure;
}
