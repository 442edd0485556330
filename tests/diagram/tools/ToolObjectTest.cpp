// The tools that draw a model object with its figure, driven by the mouse:
// sizes of a click, the objects the selection brings along, one undo block.
#include "tests/diagram/view/ToolFixture.h"

#include "support/model/ModelFixtures.h"

#include "diagram/ViewerFigures.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/tools/ObjectTools.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/ViewerMessage.h"
#include "diagram/viewers/TableFigure.h"
#include "document/DocumentHeader.h"
#include "document/ProcessingTemplates.h"
#include "document/ProjectMembership.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/model/HostDoubles.h"
#include "support/model/ConceptualDialogDouble.h"
#include "support/model/ProcessingDialogDouble.h"
#include "support/model/RuleDialogDouble.h"

#include <string>
#include <vector>

namespace {

// Plays mouse gestures on a diagram view with a chosen drawing tool, then checks the model
// objects, figures, selection and undo entries that come out. A test sets the document's model
// kind, may place and select figures through the fixture, runs a tool and looks the results up by
// type code. Message boxes go to a handler that records their text and returns a preset answer,
// and dialog doubles answer the questions the tools ask. A derived fixture runs the same helpers
// on processing models, where a workspace double also supplies sub-models to the tools that refer
// to another model.
class ObjectTools : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // The lambda holds `this`, so it must not stay installed once the fixture is gone. The
        // handler it replaces is kept for TearDown to put back.
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(std::string(request.text));
            return answer;
        });
    }
    void TearDown() override
    {
        // Put back before the base tears down, in the reverse order of SetUp, so a box raised
        // during that step no longer reaches this fixture.
        SetMessageBoxHandler(previous);
        ToolTest::TearDown();
    }
    // Press and release fall on the same point, so the tool gets an empty rectangle and has to
    // choose the size itself.
    void Click(int tool, int x, int y)
    {
        Use(tool);
        Press(x, y);
        Release(x, y);
    }
    // Counts model objects, not figures: an object shown twice in the sub-model still counts once.
    int CountOf(WORD typeCode) const
    {
        CObList list;
        doc->CollectObjectsOfType(typeCode, &list);
        return static_cast<int>(list.GetCount());
    }
    template <class T>
    T* OnlyOf(WORD typeCode) const
    {
        CObList list;
        doc->CollectObjectsOfType(typeCode, &list);
        // Gives null when there is no object, when there are several, and when the single one is
        // not a T. A non-null result therefore also proves that the object is unique.
        return list.GetCount() == 1 ? dynamic_cast<T*>(list.GetHead()) : nullptr;
    }
    // The model object joins the document and shows at the rectangle.
    CFigure* Show(CMessageObject* object, const char* name, const CRect& rect)
    {
        // Goes past the tools: the object is named, joins the document and only then gets its
        // figure. Tests pass a newly allocated object and never delete it themselves.
        object->SetName(name);
        doc->AddObject(object);
        CFigure* figure = sub->AddFigure(object, FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        return figure;
    }
    void SelectOnly(std::initializer_list<CFigure*> figures)
    {
        // A null figure clears the whole selection. Each figure is then added with TRUE, which has
        // to keep those selected before it.
        view->DeselectFigure(nullptr);
        for (CFigure* figure : figures)
            view->SelectFigure(figure, TRUE);
    }
    // The figure selected alone after the gesture, which shows `object`.
    CFigure* SelectedFigureOf(const CMessageObject* object) const
    {
        // Anything but exactly one selected figure counts as null, and then both checks fail.
        // These are EXPECTs, so the test goes on: a caller that uses the result must test it for
        // null first, while others call this for the checks alone.
        CFigure* figure = view->GetSelectionCount() == 1 ? view->GetFirstSelected() : nullptr;
        EXPECT_NE(figure, nullptr);
        EXPECT_EQ(figure ? figure->GetModelObject() : nullptr, object);
        return figure;
    }
    // Tests that first place figures compare this with a count taken before the gesture, so that
    // the set-up does not matter.
    int UndoCount() const { return doc->GetUndoHistory().GetSize(); }

    // Cancels its questions until a test gives it a callback. Tests that declare a local `dialogs`
    // of another type hide this member.
    vtest::ConceptualDialogDouble dialogs;
    MessageBoxHandler previous;
    std::vector<std::string> boxes;
    // Questions are refused unless a test changes this, so a test that expects consent has to set
    // IDOK before the gesture.
    int answer = IDNO;
};

} // namespace

TEST_F(ObjectTools, AClickMakesTheBoxesAtTheirSmallestAndADragAtItsRectangle)
{
    struct Case {
        WORD modelKind;
        int tool;
        WORD typeCode;
        WORD label;
        CPoint from, to;
        CRect rect;
    };
    // The smallest box is 55 x 45: a click at (100, 100) ends at (155, 145). The second row drags
    // up and to the left, from (300, 200) to (200, 100), and the rectangle must come out
    // normalised. In the third, a width of 100 would do but a height of 20 is under 45, so the
    // width drops to 55 as well.
    const Case cases[] = {
        {CMessageDoc::kConceptual, 11, CEntite::kTypeCode, 3635, {100, 100}, {100, 100}, {100, 100, 155, 145}},
        {CMessageDoc::kConceptual, 11, CEntite::kTypeCode, 3635, {300, 200}, {200, 100}, {200, 100, 300, 200}},
        // Short on one side only: both come back to the smallest size.
        {CMessageDoc::kConceptual, 12, CRelation::kTypeCode, 3636, {100, 100}, {200, 120}, {100, 100, 155, 145}},
        {CMessageDoc::kLogical, 36, CVueSQL::kTypeCode, 5179, {100, 100}, {100, 100}, {100, 100, 155, 145}},
    };
    // The boxes then fit their contents; with the refitting deferred (as while
    // a paste is placed) the rectangle the tool gives stays to be seen.
    doc->SetRedrawCollection(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        doc->SetModelKind(c.modelKind);
        // Objects of earlier rows stay in the document, and two rows make entities, so each row
        // checks for one more rather than for a total.
        const int before = CountOf(c.typeCode);
        CDrawingTool* tool = Use(c.tool);
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(tool->GetReturnOnClick());
        Gesture(c.from, c.to);
        ASSERT_EQ(CountOf(c.typeCode), before + 1);
        CObList made;
        doc->CollectObjectsOfType(c.typeCode, &made);
        // Takes the last object collected as the newest one. The helper then confirms it, since
        // the figure selected alone must show that same object.
        CFigure* figure = SelectedFigureOf(static_cast<CMessageObject*>(made.GetTail()));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->GetRect(), c.rect);
        EXPECT_EQ(LastUndoLabel(), c.label);
        // The tool stays current for the next object.
        EXPECT_EQ(view->GetCurrentTool(), tool);
    }
    doc->SetRedrawCollection(FALSE);
    Click(11, 400, 300);
    CFigure* fitted = view->GetFirstSelected();
    ASSERT_NE(fitted, nullptr);
    // With refitting on again the size depends on the contents, so only the corner where the user
    // clicked can be checked.
    EXPECT_EQ(fitted->GetRect().TopLeft(), CPoint(400, 300));
}

TEST_F(ObjectTools, ATableIsMadeWithItsPrimaryKeyAndTheKeyBlock)
{
    doc->SetModelKind(CMessageDoc::kLogical);
    Click(21, 50, 60);
    auto* table = OnlyOf<CTable>(CTable::kTypeCode);
    auto* key = OnlyOf<CClePrimaire>(CClePrimaire::kTypeCode);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(key, nullptr);
    // The key's name is qualified by its table: a table named T gives "T.PK_T".
    EXPECT_EQ(key->GetName(), table->GetName() + ".PK_" + table->GetName());
    EXPECT_EQ(table->GetPrimaryKey(), key);
    EXPECT_EQ(key->GetTable(), table);
    EXPECT_EQ(LastUndoLabel(), 5049);
    // The document starts with an empty history, so a count of 1 shows that the table and its key
    // share one block. The single Undo below relies on that.
    EXPECT_EQ(UndoCount(), 1);

    auto* box = dynamic_cast<CViewerTable*>(SelectedFigureOf(table));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetRect().TopLeft(), CPoint(50, 60));
    // The key block is expected because this display option is on. The ASSERT stops the test here
    // if the default changes, rather than at a missing block.
    ASSERT_NE(box->GetDisplayOption(14, FALSE), 0) << "tables show their key by default";
    CViewerClePrimaire* block = box->GetKeyFigure();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetModelObject(), key);
    EXPECT_EQ(block->GetTableFigure(), box);

    // One Undo takes the table, its key and their figures away.
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(CountOf(CTable::kTypeCode), 0);
    EXPECT_EQ(CountOf(CClePrimaire::kTypeCode), 0);
    EXPECT_EQ(FigureCount(), 0);
}

TEST_F(ObjectTools, ARelationDrawnOverSelectedEntitiesGetsItsLegsInOneBlock)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    CFigure* client = Show(new CEntite, "CLIENT", CRect(20, 20, 120, 80));
    CFigure* order = Show(new CEntite, "COMMANDE", CRect(320, 20, 420, 80));
    SelectOnly({client, order});
    // Both counts are taken after the entities are in place, so the differences below come from
    // the gesture alone.
    const int figures = FigureCount();
    const int blocks = UndoCount();

    Use(12);
    // The rectangle starts at y = 150, well below the entities, which end at y = 80. The legs can
    // therefore come only from the selection and not from an overlap.
    Gesture(CPoint(170, 150), CPoint(270, 220));
    auto* relation = OnlyOf<CRelation>(CRelation::kTypeCode);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(CountOf(CPatte::kTypeCode), 2);
    EXPECT_EQ(UndoCount(), blocks + 1);
    EXPECT_EQ(LastUndoLabel(), 3636);
    // Called for its checks: the relation must end up selected alone, without the entities that
    // were selected before or the new legs.
    SelectedFigureOf(relation);
    EXPECT_EQ(FigureCount(), figures + 3); // the relation and two leg figures

    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(CountOf(CRelation::kTypeCode), 0);
    EXPECT_EQ(CountOf(CPatte::kTypeCode), 0);
    EXPECT_EQ(FigureCount(), figures);
    // The entities were added before the block, so undoing it must leave them in place.
    EXPECT_EQ(CountOf(CEntite::kTypeCode), 2);
}

TEST_F(ObjectTools, TheConstraintTakesItsKindFromTheSelectionOrAsks)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    CFigure* sells = Show(new CRelation, "VEND", CRect(20, 20, 120, 80));
    CFigure* buys = Show(new CRelation, "ACHETE", CRect(320, 20, 420, 80));

    // Nothing selected: the kind is asked; cancelled, nothing is made.
    view->DeselectFigure(nullptr);
    Click(13, 200, 200);
    // The double has no callback yet, so it records the question and cancels it.
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"ChooseConstraintType"});
    EXPECT_EQ(CountOf(CContrainteInter::kTypeCode) + CountOf(CContrainteUnicite::kTypeCode), 0);
    // A cancelled gesture must not leave an undo block open, or later changes would fall into it.
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);

    // Two relations selected: an inter-relation constraint linked to both, unasked.
    SelectOnly({sells, buys});
    Use(13);
    Gesture(CPoint(200, 200), CPoint(240, 240));
    // Still the one question from the first click: two selected relations are enough to settle the
    // kind.
    EXPECT_EQ(dialogs.asked.size(), 1u);
    auto* constraint = OnlyOf<CContrainteInter>(CContrainteInter::kTypeCode);
    ASSERT_NE(constraint, nullptr);
    EXPECT_EQ(CountOf(CPatteContrainte::kTypeCode), 2);
    EXPECT_EQ(LastUndoLabel(), 3638);
    SelectedFigureOf(constraint);

    // Asked and answered: not linked.
    dialogs.constraintType = [] { return WORD(13); };
    view->DeselectFigure(nullptr);
    Click(13, 400, 300);
    EXPECT_EQ(CountOf(CContrainteUnicite::kTypeCode), 1);
    // Both links belong to the earlier constraint. With nothing selected, the new one has nothing
    // to be linked to.
    EXPECT_EQ(CountOf(CPatteContrainte::kTypeCode), 2);
}

TEST_F(ObjectTools, TheInheritanceFollowsTheMoreNumerousSelectedKind)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    CFigure* person = Show(new CEntite, "PERSONNE", CRect(20, 20, 120, 80));
    CFigure* client = Show(new CEntite, "CLIENT", CRect(20, 120, 120, 180));
    CFigure* sells = Show(new CRelation, "VEND", CRect(320, 20, 420, 80));
    CFigure* buys = Show(new CRelation, "ACHETE", CRect(320, 120, 420, 180));

    // Two entities against one relation, so the inheritance is made on entities. The next
    // selection turns this round, with one entity against two relations.
    SelectOnly({person, client, sells});
    Click(14, 200, 300);
    EXPECT_EQ(CountOf(CHeritageSurEntite::kTypeCode), 1);
    EXPECT_EQ(CountOf(CHeritageSurRelation::kTypeCode), 0);
    EXPECT_EQ(LastUndoLabel(), 3640);
    // Kept as a base for the second gesture, which must add legs of its own. The exact number of
    // legs is not fixed by this test.
    const int entityLegs = CountOf(CPatteHeritage::kTypeCode);
    EXPECT_GE(entityLegs, 1);

    SelectOnly({person, sells, buys});
    Click(14, 300, 300);
    EXPECT_EQ(CountOf(CHeritageSurRelation::kTypeCode), 1);
    EXPECT_GT(CountOf(CPatteHeritage::kTypeCode), entityLegs);
    // A mixed selection with a clear majority must not bring up the question, in either direction.
    EXPECT_TRUE(dialogs.asked.empty());

    // Nothing selected: asked; cancelled, nothing more.
    view->DeselectFigure(nullptr);
    const int blocks = UndoCount();
    Click(14, 400, 300);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"ChooseInheritanceType"});
    // One inheritance of each kind from the gestures above; the cancelled click adds neither an
    // object nor an undo block.
    EXPECT_EQ(CountOf(CHeritageSurEntite::kTypeCode) + CountOf(CHeritageSurRelation::kTypeCode), 2);
    EXPECT_EQ(UndoCount(), blocks);
    // The answer 18 gives an inheritance on relations, which takes that count from 1 to 2.
    dialogs.inheritanceType = [] { return WORD(18); };
    Click(14, 400, 300);
    EXPECT_EQ(CountOf(CHeritageSurRelation::kTypeCode), 2);
}

TEST_F(ObjectTools, RulesAndInformationsAreDrawnAsDragged)
{
    doc->SetModelKind(CMessageDoc::kConceptual);
    // In a conceptual model the rule tool places the rule straight away. In a processing model the
    // same tool goes through the association dialog first, as the next tests show.
    Use(15);
    Gesture(CPoint(40, 40), CPoint(140, 90));
    auto* rule = OnlyOf<CRegleGestion>(CRegleGestion::kTypeCode);
    ASSERT_NE(rule, nullptr);
    CFigure* figure = SelectedFigureOf(rule);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(LastUndoLabel(), 3655);

    Use(37);
    Gesture(CPoint(200, 40), CPoint(300, 90));
    EXPECT_EQ(CountOf(CInformation::kTypeCode), 1);
    EXPECT_EQ(LastUndoLabel(), 5052);
}

TEST_F(ObjectTools, InProcessingModelsTheRuleWaitsForItsAssociation)
{
    // The association is cancelled: the rule is made and deleted in its block.
    doc->SetModelKind(CMessageDoc::kProcessing);
    // No rule dialog double is set up in this test, so nothing confirms the association and the
    // rule must not remain.
    Click(15, 40, 40);
    EXPECT_EQ(CountOf(CRegleGestion::kTypeCode), 0);
    EXPECT_EQ(FigureCount(), 0);
    EXPECT_EQ(view->GetSelectionCount(), 0);
}

TEST_F(ObjectTools, InProcessingModelsTheAssociationDecidesWhatIsPlaced)
{
    doc->SetModelKind(CMessageDoc::kProcessing);
    // Hides the fixture's conceptual double of the same name. From here on `dialogs` stands for
    // the rule association.
    vtest::RuleDialogDouble dialogs;
    // Cancelled in the dialog: nothing stays.
    Click(15, 40, 40);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], std::string("AssociateRule"));
    EXPECT_EQ(CountOf(CRegleGestion::kTypeCode), 0);

    // Associated: the new rule is placed and selected.
    dialogs.ruleAssociationAnswer = IDOK;
    Click(15, 40, 40);
    auto* rule = OnlyOf<CRegleGestion>(CRegleGestion::kTypeCode);
    ASSERT_NE(rule, nullptr);
    // The dialog was given the very object that stays in the document, so the rule exists before
    // the association is confirmed.
    EXPECT_EQ(dialogs.associatedRule, rule);
    CFigure* figure = SelectedFigureOf(rule);
    ASSERT_NE(figure, nullptr);

    // An existing rule chosen instead: its figure is selected, no new rule.
    dialogs.ruleAssociationFigure = figure;
    view->SelectFigure(nullptr, FALSE);
    Click(15, 200, 40);
    EXPECT_EQ(CountOf(CRegleGestion::kTypeCode), 1);
    EXPECT_EQ(FigureCount(), 1);
    EXPECT_EQ(view->GetFirstSelected(), figure);
}

// --- Processing models ---------------------------------------------------------------------

class ProcessingTools : public ObjectTools {
protected:
    void SetUp() override
    {
        ObjectTools::SetUp();
        // Set after the base set-up and before any gesture, because the tools read the model kind:
        // the rule tool, for one, behaves differently here.
        doc->SetModelKind(CMessageDoc::kProcessing);
    }
    // The figure made for the only object of the type, if its kind has one.
    CFigure* FigureOfOnly(WORD typeCode) const
    {
        // Null has several causes: no object of the type, more than one, or an object without a
        // figure in this sub-model.
        CMessageObject* object = OnlyOf<CMessageObject>(typeCode);
        return object ? sub->FindFigureOf(object, nullptr, nullptr) : nullptr;
    }
};

TEST_F(ProcessingTools, AClickMakesA110By90Activity)
{
    // The figure then fits its texts; deferred, the tool's rectangle shows.
    doc->SetRedrawCollection(TRUE);
    Click(25, 100, 120);
    doc->SetRedrawCollection(FALSE);
    ASSERT_EQ(CountOf(CActivite::kTypeCode), 1);
    EXPECT_EQ(LastUndoLabel(), 20087);
    CFigure* figure = FigureOfOnly(CActivite::kTypeCode);
    ASSERT_NE(figure, nullptr);
    // 100 + 110 = 210 across and 120 + 90 = 210 down.
    EXPECT_EQ(figure->GetRect(), CRect(100, 120, 210, 210));
    EXPECT_EQ(view->GetFirstSelected(), figure);
}

TEST_F(ProcessingTools, AnActivityTakesTheKindOfTheSubModelsTemplate)
{
    auto* templates = doc->GetProcessingTemplates();
    ASSERT_NE(templates, nullptr);
    // The template is found by name: the sub-model's type below must be spelled like the
    // template's name. Its level, 2, then becomes the kind of the new activity. Both must be in
    // place before the click.
    auto* found = new CModeleTraitement;
    found->SetName("Organisationnel");
    found->SetActivityName("Tâche");
    found->SetLevel(2);
    templates->AddOnce(found);
    sub->SetModelType("Organisationnel");
    Click(25, 100, 120);
    auto* activity = OnlyOf<CActivite>(CActivite::kTypeCode);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->GetActivityKind(), 2);
}

// An activity pasted into a sub-model that follows a template takes the
// template's word for activities as its prefix and the template's level.
TEST_F(ProcessingTools, APastedActivityTakesThePrefixAndLevelOfTheSubModelsTemplate)
{
    struct Frame : vtest::BubbleFrame {
        CView* current = nullptr;
        CView* GetCurrentModelView() const override { return current; }
    } frame;
    frame.current = view;
    auto* found = new CModeleTraitement;
    found->SetName("Organisationnel");
    found->SetActivityName("Tâche");
    found->SetLevel(2);
    doc->GetProcessingTemplates()->AddOnce(found);
    sub->SetModelType("Organisationnel");

    // A separate document plays the source of the copy, so the pasted activity is the only one in
    // `doc` and OnlyOf can find it.
    CMessageDoc source;
    source.SetInteractive(FALSE);
    source.SetModelKind(CMessageDoc::kProcessing);
    auto* copied = new CActivite;
    copied->SetName("Opération.Saisir");
    ASSERT_TRUE(source.AddObject(copied));
    CMemFile file(vtest::ClipboardCopy(source, {copied}));
    // The archive reads from `file`, which must outlive it. Declared in this order, the archive is
    // destroyed first.
    CArchive ar(&file, CArchive::load);
    doc->AttachArchive(ar);
    POINT origin{};
    // Reading comes before placing: the objects are loaded from the archive here, and
    // PasteIntoView then puts them into the sub-model.
    doc->ReadClipboardData(ar, sub, &origin);
    ASSERT_TRUE(doc->PasteIntoView(sub, CPoint(100, 100)));
    auto* pasted = OnlyOf<CActivite>(CActivite::kTypeCode);
    ASSERT_NE(pasted, nullptr);
    // The part before the dot, "Opération", gives way to the template's word "Tâche", while
    // "Saisir" is kept. The level 2 also comes from the template, since the copied activity was
    // given none.
    EXPECT_EQ(pasted->GetName(), CString("Tâche.Saisir"));
    EXPECT_EQ(pasted->GetActivityKind(), 2);
}

TEST_F(ProcessingTools, AClickMakesA200By500StationInTheRow)
{
    Click(30, 100, 50);
    ASSERT_EQ(CountOf(CPosteTravail::kTypeCode), 1);
    EXPECT_EQ(LastUndoLabel(), 20226);
    CFigure* first = FigureOfOnly(CPosteTravail::kTypeCode);
    ASSERT_NE(first, nullptr);
    // 100 + 200 = 300 across and 50 + 500 = 550 down.
    EXPECT_EQ(first->GetRect(), CRect(100, 50, 300, 550));
    // The next one joins the row at its right end, whatever was dragged.
    Use(30);
    Gesture(CPoint(600, 80), CPoint(650, 120));
    ASSERT_EQ(CountOf(CPosteTravail::kTypeCode), 2);
    CFigure* second = view->GetFirstSelected();
    ASSERT_NE(second, nullptr);
    // The drag to (600, 80), 50 x 40 in size, is ignored. The station starts at the first one's
    // right edge, 300, takes its top of 50 and has the full 200 x 500.
    EXPECT_EQ(second->GetRect(), CRect(300, 50, 500, 550));
}

TEST_F(ProcessingTools, DomainsMessagesAndActorsJoinTheModel)
{
    struct Case {
        int tool;
        WORD typeCode;
        WORD label;
    };
    const Case cases[] = {{24, 64, 20060}, {22, 61, 20017}, {23, 62, 20034}};
    // Stays on for all three tools, and the domain is measured after it is turned off. Turning it
    // off does not by itself refit the figures already made.
    doc->SetRedrawCollection(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Click(c.tool, 60, 70);
        EXPECT_EQ(CountOf(c.typeCode), 1);
        EXPECT_EQ(LastUndoLabel(), c.label);
    }
    doc->SetRedrawCollection(FALSE);
    // A domain is given at least 110 x 90 before it fits its name.
    CFigure* domain = FigureOfOnly(64);
    ASSERT_NE(domain, nullptr);
    // 60 + 110 = 170 and 70 + 90 = 160.
    EXPECT_EQ(domain->GetRect(), CRect(60, 70, 170, 160));
}

TEST_F(ProcessingTools, AReturnNeedsASavedModel)
{
    // The document has no path yet. The tool must refuse before it makes an object or opens an
    // undo block, with one message and no trace in the model.
    Click(32, 60, 70);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CString(boxes[0].c_str()), GetDLLText(38154));
    EXPECT_EQ(doc->GetObjectCount(), 0);
    EXPECT_EQ(doc->GetUndoBlock(), nullptr);
}

// The project's sub-models offered to the referring tools, and the user's choice.
class SubModelChooser : public vtest::InstalledWorkspace {
public:
    // Const in the base interface, which is why `masks` is mutable. The check inside runs on each
    // call: the tools must ask to leave out the active sub-model.
    std::vector<WorkspaceSubModel> CollectSubModels(int kindMask, BOOL skipActive) const override
    {
        masks.push_back(kindMask);
        EXPECT_TRUE(skipActive);
        return offered;
    }
    SubModelSelectionResult ChooseSubModel(const SubModelSelectionRequest& request) override
    {
        requests.push_back(request);
        // Returns the preset answer whatever was offered, so a test that changes `offered` must
        // change `answer` to match.
        return answer;
    }
    void SetDetailSubModel(CMessageObject* object, const CString& path, WORD code, const CString& name) override
    {
        // Keeps a record instead of linking anything, so a test can tell how often and with what
        // values the tool reported a sub-model.
        details.push_back({object, path, code, name});
    }
    struct Detail {
        CMessageObject* object;
        CString path;
        WORD code;
        CString name;
    };
    std::vector<WorkspaceSubModel> offered{{"/m/ventes.mcd", 3, "Clients", ""}};
    // TRUE marks the choice as accepted. A default-built result stands for a cancelled dialog, and
    // an empty path for a name typed by hand.
    SubModelSelectionResult answer{TRUE, "/m/ventes.mcd", 3, "Clients"};
    mutable std::vector<int> masks;
    std::vector<SubModelSelectionRequest> requests;
    std::vector<Detail> details;
};

TEST_F(ProcessingTools, ADataViewNamesTheChosenSubModelAndIsShownAgainOnlyWhenAsked)
{
    // Never handed to the tool: it only has to exist while the click is made.
    SubModelChooser workspace;
    doc->SetRedrawCollection(TRUE);
    Click(26, 100, 120);
    doc->SetRedrawCollection(FALSE);
    ASSERT_EQ(workspace.requests.size(), 1u);
    EXPECT_EQ(workspace.masks, std::vector<int>{6}) << "conceptual and logical models";
    const SubModelSelectionRequest& request = workspace.requests[0];
    EXPECT_EQ(request.caption, GetDLLText(10064));
    EXPECT_EQ(request.prompt, GetDLLText(10062));
    EXPECT_FALSE(request.hideDataViewEntry);
    EXPECT_FALSE(request.preselected.IsEmpty()) << "the new object's default name";
    EXPECT_EQ(request.ownerDocument, doc.get()) << "checks a typed name";
    auto* dataView = OnlyOf<CSousSchema>(CSousSchema::kTypeCode);
    ASSERT_NE(dataView, nullptr);
    // The name joins path and sub-model name with " : ", so choosing the same sub-model again
    // leads to the same object.
    EXPECT_EQ(dataView->GetName(), CString("/m/ventes.mcd : Clients"));
    EXPECT_EQ(dataView->GetSubModelCode(), 3);
    ASSERT_EQ(workspace.details.size(), 1u);
    EXPECT_EQ(workspace.details[0].object, dataView);
    EXPECT_EQ(workspace.details[0].path, CString("/m/ventes.mcd"));
    EXPECT_EQ(workspace.details[0].code, 3);
    EXPECT_EQ(workspace.details[0].name, CString("Clients"));
    EXPECT_EQ(LastUndoLabel(), 20202);
    CFigure* figure = sub->FindFigureOf(dataView, nullptr, nullptr);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetRect(), CRect(100, 120, 210, 210));

    // The same choice: the existing object, already shown, asks first.
    const int figures = FigureCount();
    Click(26, 300, 120);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CString(boxes[0].c_str()), GetDLLText(10052));
    EXPECT_EQ(FigureCount(), figures);
    answer = IDOK;
    Click(26, 300, 120);
    EXPECT_EQ(CountOf(CSousSchema::kTypeCode), 1);
    EXPECT_EQ(FigureCount(), figures + 1);
    EXPECT_EQ(LastUndoLabel(), 10141);
    EXPECT_EQ(workspace.details.size(), 1u) << "recorded once, for the new object";

    // A typed name without a model; a cancelled choice makes nothing.
    workspace.answer = {TRUE, "", 0, "Locale"};
    Click(26, 100, 300);
    EXPECT_NE(doc->FindObject(CSousSchema::kTypeCode, "Locale"), nullptr);
    EXPECT_EQ(workspace.details.size(), 1u);
    const int undos = UndoCount();
    workspace.answer = {};
    Click(26, 100, 300);
    // The first data view and "Locale"; neither the repeats nor the cancelled choice add a third.
    EXPECT_EQ(CountOf(CSousSchema::kTypeCode), 2);
    EXPECT_EQ(UndoCount(), undos);
}

TEST_F(ProcessingTools, AReturnLeadsToAChosenSubModelOfTheProject)
{
    SubModelChooser workspace;
    // Gives the model a path, as the tool refuses an unsaved one before it looks for sub-models.
    doc->SetPathName("/m/traitement.mga");
    // With nothing to offer, the tool must stop with a message and not open the chooser at all.
    workspace.offered.clear();
    Click(32, 60, 70);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CString(boxes[0].c_str()), GetDLLText(38155));
    EXPECT_TRUE(workspace.requests.empty());

    workspace.offered = {{"/m/stock.mga", 4, "Réception", ""}};
    workspace.answer = {TRUE, "/m/stock.mga", 4, "Réception"};
    // The figure then fits its name; deferred, the tool's rectangle shows.
    doc->SetRedrawCollection(TRUE);
    Click(32, 60, 70);
    doc->SetRedrawCollection(FALSE);
    EXPECT_EQ(workspace.masks.back(), 0) << "every kind";
    ASSERT_EQ(workspace.requests.size(), 1u);
    EXPECT_EQ(workspace.requests[0].prompt, GetDLLText(10063));
    auto* target = OnlyOf<CRenvoi>(CRenvoi::kTypeCode);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetName(), CString("/m/stock.mga : Réception"));
    EXPECT_EQ(target->GetSubModelCode(), 4);
    ASSERT_EQ(workspace.details.size(), 1u);
    EXPECT_EQ(workspace.details[0].path, CString("/m/stock.mga"));
    EXPECT_EQ(LastUndoLabel(), 5051);
    CFigure* figure = SelectedFigureOf(target);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetNameLines(), 2);
    // 60 + 55 = 115 and 70 + 45 = 115.
    EXPECT_EQ(figure->GetRect(), CRect(60, 70, 115, 115)) << "at least 55 x 45";
    auto* icon = DYNAMIC_DOWNCAST(CIconeLibre, figure->GetAttachedIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIconName(), CString("ICO00002.ICO"));
    const CRect own = figure->GetRect();
    // Both sides halve in whole numbers: the figure's centre is 60 + 55 / 2 = 87, and the icon's
    // must come to the same value.
    EXPECT_EQ(icon->GetRect().left + icon->GetRect().Width() / 2, own.left + own.Width() / 2) << "centred";

    // Drawn again in the same sub-model: asked, and refused here.
    const int figures = FigureCount();
    Click(32, 200, 70);
    ASSERT_EQ(boxes.size(), 2u);
    // The second box of the test, after the one about the empty list. The fixture still answers
    // IDNO, so no figure is added.
    EXPECT_EQ(CString(boxes[1].c_str()), GetDLLText(10057));
    EXPECT_EQ(FigureCount(), figures);
    EXPECT_EQ(CountOf(CRenvoi::kTypeCode), 1);
}

// The state tool asks for the state; a new one joins the model with its
// figure, an existing one only gets a figure where it has none.
TEST_F(ProcessingTools, AStateIsChosenThenMadeOrShownAgain)
{
    vtest::ProcessingDialogDouble dialogs;
    // Captured by reference: null makes the dialog answer with a new state, and setting it later
    // makes the same callback answer with an existing one.
    CEtatObject* chosen = nullptr;
    short kindOffered = -1;
    dialogs.stateChoice = [&](CProcessingDialogHost::StateChoice& choice) {
        // Read before the callback writes its own kind into the same field, otherwise the value
        // the tool offered would be lost. The initial -1 shows up a callback that never ran.
        kindOffered = choice.objectKind;
        EXPECT_TRUE(choice.allowExisting);
        choice.object = "CLIENT";
        choice.stateType = "Statut";
        choice.state = "Actif";
        choice.description = "En relation";
        choice.objectKind = 5;
        choice.showType = TRUE;
        choice.showDescription = TRUE;
        choice.found = chosen;
        return TRUE;
    };
    Click(31, 60, 70);
    // The kind offered while the model holds no state. After this click it becomes 5, the kind the
    // first state was given.
    EXPECT_EQ(kindOffered, 1);
    auto* state = OnlyOf<CEtatObject>(CEtatObject::kTypeCode);
    ASSERT_NE(state, nullptr);
    // Object, state type and state are joined by dots in this order; the editing test relies on
    // the same form to take the name apart.
    EXPECT_EQ(state->GetName(), CString("CLIENT.Statut.Actif"));
    EXPECT_EQ(state->GetObjectType(), 5);
    EXPECT_EQ(state->GetDescription(), CString("En relation"));
    EXPECT_EQ(LastUndoLabel(), 19268);
    auto* figure = DYNAMIC_DOWNCAST(CViewerEtatObject, sub->FindFigureOf(state, nullptr, nullptr));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->GetShowType());
    EXPECT_TRUE(figure->GetShowLabel());
    EXPECT_EQ(view->GetFirstSelected(), figure);

    // The same state again: already shown here, nothing more; the next tool
    // use offers the kind of the model's first state.
    chosen = state;
    const int figures = FigureCount();
    Click(31, 200, 70);
    EXPECT_EQ(kindOffered, 5);
    EXPECT_EQ(FigureCount(), figures);
    EXPECT_EQ(CountOf(CEtatObject::kTypeCode), 1);
    // Its figure gone, the state is shown again without a second state.
    doc->DeleteObject(figure, 99);
    Click(31, 200, 70);
    EXPECT_EQ(CountOf(CEtatObject::kTypeCode), 1);
    EXPECT_NE(sub->FindFigureOf(state, nullptr, nullptr), nullptr);

    // Cancelled: nothing.
    dialogs.stateChoice = nullptr;
    Click(31, 300, 70);
    EXPECT_EQ(CountOf(CEtatObject::kTypeCode), 1);
}

TEST_F(ProcessingTools, EditingAStateSymbolAppliesTheChoice)
{
    vtest::ProcessingDialogDouble dialogs;
    auto* state = new CEtatObject;
    CFigure* figure = Show(state, "CLIENT.Statut.Actif", CRect(10, 10, 80, 50));
    // The callback gets the name split at its dots. It changes only the last part and the
    // description, so the name must be rebuilt with "CLIENT" and "Statut" untouched. An existing
    // state may not be picked here, unlike with the tool.
    dialogs.stateChoice = [&](CProcessingDialogHost::StateChoice& choice) {
        EXPECT_EQ(choice.object, CString("CLIENT"));
        EXPECT_EQ(choice.stateType, CString("Statut"));
        EXPECT_EQ(choice.state, CString("Actif"));
        EXPECT_FALSE(choice.allowExisting);
        choice.state = "Radié";
        choice.description = "Parti";
        return TRUE;
    };
    figure->EditProperties(view, nullptr);
    EXPECT_EQ(state->GetName(), CString("CLIENT.Statut.Radié"));
    EXPECT_EQ(state->GetDescription(), CString("Parti"));
    // The new name leads to the same object, so the state was renamed and not replaced.
    EXPECT_EQ(doc->FindObject(CEtatObject::kTypeCode, "CLIENT.Statut.Radié"), state);
}

// "&Règles de l'activité" / "&Règles utilisant la règle" open the rule
// association on the selected activity or rule.
TEST_F(ProcessingTools, TheRulesCommandAssociatesOnTheSelectedActivityOrRule)
{
    vtest::RuleDialogDouble dialogs;
    // The click leaves the new activity selected, and the command below works on that selection.
    Click(25, 60, 70);
    CMessageObject* activity = OnlyOf<CMessageObject>(66);
    ASSERT_NE(activity, nullptr);
    view->OnCmdMsg(33025, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.associatedActivity, activity);
    EXPECT_EQ(dialogs.associatedContextRule, nullptr);
    EXPECT_EQ(dialogs.associatedRule, nullptr);

    // Needed for the next click: placing a rule opens the association too, and a cancelled one
    // would take the rule away again.
    dialogs.ruleAssociationAnswer = IDOK;
    Click(15, 300, 70);
    auto* rule = OnlyOf<CRegleGestion>(CRegleGestion::kTypeCode);
    ASSERT_NE(rule, nullptr);
    view->OnCmdMsg(33025, CN_COMMAND, nullptr, nullptr);
    // One from the activity, one from placing the rule and one from the command.
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.associatedActivity, nullptr);
    // The command passes the rule as the context of the association. Placing or editing a rule
    // passes it as `associatedRule` instead, which is why that one is null here.
    EXPECT_EQ(dialogs.associatedContextRule, rule);
    EXPECT_EQ(dialogs.associatedRule, nullptr);
}

// Editing a rule symbol of a processing model opens its association.
TEST_F(ProcessingTools, EditingARuleSymbolOpensItsAssociation)
{
    vtest::RuleDialogDouble dialogs;
    auto* rule = new CRegleGestion;
    // Placed without the tool, so no association has been asked yet and the single question below
    // can only come from the edit.
    CFigure* figure = Show(rule, "CREDIT", CRect(200, 200, 300, 260));
    figure->EditProperties(view, nullptr);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], std::string("AssociateRule"));
    EXPECT_EQ(dialogs.associatedRule, rule);
}
