/*
 * Draws a link between two figures and makes the model object that the types of its ends call for.
 * Clicks collect a route and the two end figures; the click on the second one runs Create, where
 * Dispatch puts boxes in place of rows, picks a maker from a table of type pairs and sets the
 * direction flags. Makers that can refuse do so before opening the undo block; they then connect
 * the objects, show the link along the route and close the block in Finish. Ends and flags are
 * members shared by these steps, and ClearEnds resets them after the gesture.
 */
#include "diagram/tools/LinkTool.h"

#include "diagram/viewers/ViewerActivite.h"

#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "objects/relational/RelationalDialogHost.h"
#include "foundation/MethodObject.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/mockup/PatteMaquette.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CLienTool, CPolylineTool)

namespace {

// The object kinds the tool tells apart, by type code.
enum : WORD {
    // These values are compared with GetTypeCode, so they must match the codes of the model
    // classes. Zero is kept out: TypeOf returns it for a figure without an object.
    kEntity = 1, kRelation = 2, kProperty = 4, kTable = 5, kAttribute = 6, kPrimaryKey = 7, kIndex = 10,
    kInformation = 12, kUniqueness = 13, kInterRelation = 14, kSpecialisation = 15, kInheritanceOnEntities = 17,
    kInheritanceOnRelations = 18, kRule = 20, kMessage = 61, kActiveUnit = 62, kDomain = 64, kActivity = 66,
    kSubSchema = 67, kState = 71, kReturn = 72, kMockup = 73,
};

// Undo labels: texts of the base library naming the undo and redo entries.
enum : WORD {
    kUndoLeg = 3637, kUndoConstraintLeg = 3639, kUndoInheritanceLeg = 3641,
    kUndoRuleLeg = 3656, kUndoForeignKey = 5161, kUndoFlow = 20041,
    kUndoSubSchemaLeg = 20224, kUndoMockupLeg = 20255,
};

// The outside message shown when the parent table has no key to refer to.
constexpr int kDllParentWithoutKey = 10146;

// Half sizes of the objects made at the middle of a route.
constexpr int kRelationHalfWidth = 27;
constexpr int kRelationHalfHeight = 22;
constexpr int kMessageHalfWidth = 27;
constexpr int kMessageHalfHeight = 10;

CMessageObject* ObjectOf(const CFigure* figure) { return figure ? figure->GetModelObject() : nullptr; }

// Gives 0 for a null figure as well, so the tests in Dispatch need no null checks of their own.
WORD TypeOf(const CFigure* figure)
{
    const CMessageObject* object = ObjectOf(figure);
    return object ? object->GetTypeCode() : 0;
}

CMethodObject* MethodObjectOf(const CFigure* figure) { return DYNAMIC_DOWNCAST(CMethodObject, ObjectOf(figure)); }

// The box that shows an item's row; the figure itself for anything else.
CFigure* OwnerBoxOf(CFigure* figure)
{
    if (auto* row = DYNAMIC_DOWNCAST(CViewerDataItem, figure))
        return row->GetOwnerBox();
    return figure;
}

BOOL IsOneOf(WORD type, std::initializer_list<WORD> types)
{
    for (WORD candidate : types)
        if (type == candidate)
            return TRUE;
    return FALSE;
}

BOOL IsMessageObject(const CFigure* figure)
{
    const CMessageObject* object = ObjectOf(figure);
    return object && object->IsMessage();
}

void Refuse() { MessageBeep(MB_OK); }

// The link joined to the two objects (ConnectLink), which may give another one back.
CMessageObject* Connected(CMessageObject* link, CMethodObject* first, CMethodObject* second, BOOL reuse)
{
    // Here link and reuse are copies, so a replacement made by ConnectLink reaches the caller
    // through the return value alone; the caller must go on with that and not with the object it
    // passed in.
    ConnectLink(link, first, second, reuse);
    return link;
}

// A route's halves from SplitPolyline, freed with the scope.
struct SplitRoute {
    SplitRoute(const POINT* points, int count)
    {
        // SplitPolyline sets the pointers and counts. The member defaults are in place before this
        // body runs, so the destructor finds nulls if a half is not set.
        middle = SplitPolyline(points, count, first, firstCount, second, secondCount);
    }
    ~SplitRoute()
    {
        delete[] first;
        delete[] second;
    }
    SplitRoute(const SplitRoute&) = delete;
    SplitRoute& operator=(const SplitRoute&) = delete;

    POINT middle{0, 0};
    POINT* first = nullptr;
    POINT* second = nullptr;
    int firstCount = 0;
    int secondCount = 0;
};

} // namespace

CLienTool::CLienTool() : CPolylineTool(kToolId, kCursorId, FALSE, 0) {}

// --- Mouse -----------------------------------------------------------------------------------

void CLienTool::OnLButtonDown(CMessageView* view, UINT flags, CPoint point)
{
    // The hit test needs logical units; the untouched client point is what goes on to the base
    // class.
    CPoint logical = point;
    view->ClientToLogical(&logical);
    CVuePartielle* subModel = view->GetActiveSubModel();
    CFigure* figure = subModel ? subModel->FindFigureAt(&logical, FALSE) : nullptr;
    // A free icon stands for the figure it is attached to.
    if (auto* icon = DYNAMIC_DOWNCAST(CIconeLibre, figure))
        figure = icon->GetOwnerFigure();

    // A link figure, or one without a model object, cannot be an end, so a click on it counts as a
    // click on empty space.
    if (figure && !figure->IsLinkViewer() && figure->GetModelObject()) {
        if (!m_bDragging) {
            m_pFirstEnd = figure;
            CPolylineTool::OnLButtonDown(view, flags, point);
            return;
        }
        // The click on the second figure ends the route there.
        m_pSecondEnd = figure;
        // Read later by CreateForeignKey and CreateFlow. ClearEnds leaves it alone, as the closing
        // click sets it afresh.
        m_bShiftAtEnd = (flags & MK_SHIFT) != 0;
        // Erased before the last point moves, since inversion removes the line where it was drawn
        // and nowhere else.
        ToggleFeedbackOnView(view);
        if (!m_points.empty())
            m_points.back() = logical;
        // Released before Create, which can open message boxes and dialogs that need the mouse.
        if (CWnd::GetCapture() == view)
            CWnd::ReleaseCapture();
        Create(view);
        EndGesture(view);
        return;
    }
    // Elsewhere a click bends the route; before it starts, nothing happens.
    if (m_bDragging)
        CPolylineTool::OnLButtonDown(view, flags, point);
}

BOOL CLienTool::OnRButtonDown(CMessageView* view, UINT flags, CPoint point)
{
    if (!m_bDragging)
        return CPolylineTool::OnRButtonDown(view, flags, point);
    CancelRoute(view);
    // FALSE keeps the view from replaying the click: the right click has been used up by dropping
    // the route.
    return FALSE;
}

void CLienTool::OnLButtonDblClk(CMessageView* view, UINT flags, CPoint point)
{
    if (m_bDragging)
        CancelRoute(view);
    CDrawingTool::OnLButtonDblClk(view, flags, point);
}

void CLienTool::CancelRoute(CMessageView* view)
{
    ToggleFeedbackOnView(view);
    if (CWnd::GetCapture() == view)
        CWnd::ReleaseCapture();
    EndGesture(view);
    ClearEnds();
}

// The pointers are borrowed from the diagram and must not outlive the gesture. The two flags go
// back to FALSE here, which is the value that a table row marked kLeave in Dispatch then leaves in
// place.
void CLienTool::ClearEnds()
{
    m_pFirstEnd = nullptr;
    m_pSecondEnd = nullptr;
    m_pFirstItem = nullptr;
    m_pSecondItem = nullptr;
    m_bReverse = FALSE;
    m_bEndFlag = FALSE;
}

void CLienTool::Exchange()
{
    // The ends and their rows trade places but m_points keeps the drawn order. Whoever swaps
    // therefore also sets m_bReverse to TRUE, so that ShowLink is told the points run the other
    // way.
    std::swap(m_pFirstEnd, m_pSecondEnd);
    std::swap(m_pFirstItem, m_pSecondItem);
}

// --- Dispatch --------------------------------------------------------------------------------

void CLienTool::Create(CMessageView* view)
{
    // ClearEnds runs after every way out of Dispatch, including its refusals and early returns.
    if (m_pFirstEnd && m_pSecondEnd && view->GetDocument())
        Dispatch(view);
    ClearEnds();
}

void CLienTool::Dispatch(CMessageView* view)
{
    // A row stands for its box unless the other end is a rule, which governs
    // the row itself; a key or index block always stands for its table.
    if (IsOneOf(TypeOf(m_pFirstEnd), {kProperty, kAttribute}) && TypeOf(m_pSecondEnd) == kRule) {
        Exchange();
        m_bReverse = TRUE;
        CreateRuleLeg(view);
        return;
    }
    if (IsOneOf(TypeOf(m_pSecondEnd), {kProperty, kAttribute}) && TypeOf(m_pFirstEnd) == kRule) {
        m_bReverse = FALSE;
        CreateRuleLeg(view);
        return;
    }
    // The row is kept in the item member while its box takes over as the end; both parameters are
    // references, so the members themselves change.
    const auto toBox = [](CFigure*& end, CFigure*& item) {
        if (IsOneOf(TypeOf(end), {kProperty, kAttribute, kPrimaryKey, kIndex})) {
            item = end;
            end = OwnerBoxOf(end);
        }
    };
    toBox(m_pFirstEnd, m_pFirstItem);
    toBox(m_pSecondEnd, m_pSecondItem);
    if (!ObjectOf(m_pFirstEnd) || !ObjectOf(m_pSecondEnd))
        return;

    const WORD c = TypeOf(m_pFirstEnd);
    const WORD f = TypeOf(m_pSecondEnd);
    if (c == kInformation && f == kRule) {
        Exchange();
        m_bReverse = TRUE;
        CreateRuleLeg(view);
        return;
    }
    if (c == kRule && f == kInformation) {
        m_bReverse = FALSE;
        CreateRuleLeg(view);
        return;
    }

    // An activity links to any message object by a flow.
    if (c == kActivity && IsMessageObject(m_pSecondEnd)) {
        // Placed before the table, whose kActivity rows do not list kMessage; without this branch
        // such a link would be refused.
        CreateFlow(view);
        return;
    }

    // Each row of the table: a first end's type, the second types it accepts,
    // what it makes, whether the ends swap first, then the reverse and end
    // flags (kLeave: as they are). A first end that has rows refuses any other
    // second end; one without rows starts no link.
    using Make = void (CLienTool::*)(CMessageView*);
    // Unused places in seconds are filled with zeros, and 0 is also what TypeOf gives for no
    // object; the test of f against 0 below keeps the two from matching.
    struct Row {
        WORD first;
        WORD seconds[4];
        Make make;
        BOOL exchange;
        int reverse;
        int endFlag;
    };
    constexpr int kLeave = -1;
    const Make entityLink = &CLienTool::CreateEntityLink;
    const Make constraintLeg = &CLienTool::CreateConstraintLeg;
    const Make inheritanceLeg = &CLienTool::CreateInheritanceLeg;
    const Make ruleLeg = &CLienTool::CreateRuleLeg;
    const Make flow = &CLienTool::CreateFlow;
    // Drawing from a rule to an entity finds the kRule row: the ends swap so that the entity is
    // first, m_bReverse becomes TRUE, m_bEndFlag stays as it was and CreateRuleLeg runs. For
    // entityLink the flags differ when one end is a relationship (TRUE and FALSE, or FALSE and
    // TRUE) and are equal for two entities, which is how CreateEntityLink tells the cases apart.
    const Row rows[] = {
        {kEntity, {kEntity}, entityLink, FALSE, TRUE, TRUE},
        {kEntity, {kRelation}, entityLink, FALSE, TRUE, FALSE},
        {kEntity, {kUniqueness, kInterRelation, kSpecialisation}, constraintLeg, TRUE, TRUE, TRUE},
        {kEntity, {kInheritanceOnEntities}, inheritanceLeg, TRUE, TRUE, kLeave},
        {kEntity, {kRule}, ruleLeg, FALSE, kLeave, kLeave},
        {kRelation, {kEntity}, entityLink, FALSE, FALSE, TRUE},
        {kRelation, {kUniqueness, kInterRelation, kSpecialisation}, constraintLeg, TRUE, TRUE, TRUE},
        {kRelation, {kInheritanceOnRelations}, inheritanceLeg, TRUE, TRUE, kLeave},
        {kRelation, {kRule}, ruleLeg, FALSE, kLeave, kLeave},
        {kTable, {kTable}, &CLienTool::CreateForeignKey, FALSE, FALSE, kLeave},
        {kTable, {kRule}, ruleLeg, FALSE, kLeave, kLeave},
        {kUniqueness, {kEntity, kRelation}, constraintLeg, FALSE, FALSE, TRUE},
        {kInterRelation, {kEntity, kRelation}, constraintLeg, FALSE, FALSE, TRUE},
        {kSpecialisation, {kEntity, kRelation}, constraintLeg, FALSE, FALSE, TRUE},
        {kSpecialisation, {kInheritanceOnEntities, kInheritanceOnRelations}, constraintLeg, FALSE, FALSE, FALSE},
        {kInheritanceOnEntities, {kEntity}, inheritanceLeg, FALSE, FALSE, kLeave},
        {kInheritanceOnEntities, {kSpecialisation}, constraintLeg, TRUE, TRUE, FALSE},
        {kInheritanceOnRelations, {kRelation}, inheritanceLeg, FALSE, FALSE, kLeave},
        {kInheritanceOnRelations, {kSpecialisation}, constraintLeg, TRUE, TRUE, FALSE},
        {kRule, {kEntity, kRelation, kTable, kActivity}, ruleLeg, TRUE, TRUE, kLeave},
        {kRule, {kRule}, ruleLeg, FALSE, FALSE, kLeave},
        {kMessage, {kActiveUnit, kDomain, kActivity}, flow, FALSE, kLeave, kLeave},
        {kActiveUnit, {kMessage, kActiveUnit, kDomain, kActivity}, flow, FALSE, kLeave, kLeave},
        {kDomain, {kMessage, kActiveUnit, kDomain, kActivity}, flow, FALSE, kLeave, kLeave},
        {kActivity, {kActiveUnit, kDomain, kActivity}, flow, FALSE, kLeave, kLeave},
        {kActivity, {kRule}, ruleLeg, FALSE, kLeave, kLeave},
        {kActivity, {kSubSchema}, &CLienTool::CreateSubSchemaLeg, FALSE, kLeave, kLeave},
        {kActivity, {kMockup}, &CLienTool::CreateMockupLeg, FALSE, kLeave, kLeave},
        {kSubSchema, {kActivity}, &CLienTool::CreateSubSchemaLeg, TRUE, TRUE, kLeave},
        {kMockup, {kActivity}, &CLienTool::CreateMockupLeg, TRUE, TRUE, kLeave},
        {kState, {kActivity}, flow, FALSE, kLeave, kLeave},
        {kReturn, {kActivity}, flow, FALSE, kLeave, kLeave},
    };
    BOOL hasRows = FALSE;
    // A type can have several rows. The first row that accepts the second end wins, and a miss
    // moves on to the next, so the refusal has to wait until the loop is over.
    for (const Row& row : rows) {
        if (row.first != c)
            continue;
        hasRows = TRUE;
        if (f == 0 || std::find(std::begin(row.seconds), std::end(row.seconds), f) == std::end(row.seconds))
            continue;
        if (row.exchange)
            Exchange();
        if (row.reverse != kLeave)
            m_bReverse = row.reverse;
        if (row.endFlag != kLeave)
            m_bEndFlag = row.endFlag;
        (this->*row.make)(view);
        return;
    }
    if (hasRows)
        Refuse();
}

// --- Shared steps ----------------------------------------------------------------------------

CViewerMessageLink* CLienTool::ShowLink(CMessageObject* link, CFigure* from, CFigure* to, const POINT* points,
                                        int count, BOOL reversed)
{
    CViewerMessageLink* figure = CreateLinkViewer(link, DYNAMIC_DOWNCAST(CViewerMessageObject, from),
                                                  DYNAMIC_DOWNCAST(CViewerMessageObject, to));
    // With no figure made, the link has still been connected in the model; callers have to accept
    // the null, as Finish does.
    if (!figure)
        return nullptr;
    figure->ClearPoints();
    figure->AddPoints(points, count, reversed);
    figure->Invalidate();
    return figure;
}

BOOL CLienTool::RouteLeaves(const CFigure* figure) const
{
    CRect rect = figure->GetRect();
    // PtInRect finds nothing inside a rectangle with swapped edges, so without this step a route
    // within the figure would count as leaving it.
    rect.NormalizeRect();
    // One point outside is enough, and an empty route does not leave. The right and bottom edges
    // count as outside: with a box from 0 to 100 and a point level with it, x = 100 leaves it and
    // x = 0 does not.
    for (auto point = m_points.rbegin(); point != m_points.rend(); ++point)
        if (!rect.PtInRect(*point))
            return TRUE;
    return FALSE;
}

namespace {

// What every link does once made: drawn, the block closed, the window
// brought up to date and the new figure the only selection.
void Finish(CMessageView* view, CFigure* shown, WORD label)
{
    // A null figure is accepted: the undo block is closed all the same, so each BeginUndo in the
    // makers keeps its partner.
    if (shown)
        view->InvalidateObject(shown);
    view->GetDocument()->EndUndo(label);
    view->UpdateWindow();
    if (shown)
        view->SelectFigure(shown, FALSE);
}

} // namespace

void CLienTool::LinkAlongRoute(CMessageView* view, CMessageObject* link, CMethodObject* first, CMethodObject* second,
                               BOOL reuse, WORD undoLabel)
{
    // No checks are made here: callers refuse before the call, because once the block is open the
    // link is made.
    view->GetDocument()->BeginUndo(undoLabel);
    // After this, link may point to another object, and the figure is made for that one.
    ConnectLink(link, first, second, reuse);
    CFigure* shown = ShowLink(link, m_pFirstEnd, m_pSecondEnd, m_points.data(), static_cast<int>(m_points.size()),
                              m_bReverse);
    Finish(view, shown, undoLabel);
}

// --- Relationship legs -----------------------------------------------------------------------

void CLienTool::CreateEntityLink(CMessageView* view)
{
    CMessageDoc* document = view->GetDocument();
    const POINT* points = m_points.data();
    const int count = static_cast<int>(m_points.size());

    if (m_bReverse != m_bEndFlag) {
        // An entity and a relationship: the leg goes from the relationship.
        CFigure* relationFigure = m_bReverse ? m_pSecondEnd : m_pFirstEnd;
        CFigure* entityFigure = m_bReverse ? m_pFirstEnd : m_pSecondEnd;
        document->BeginUndo(kUndoLeg);
        CMessageObject* leg = new CPatte;
        BOOL reuse = FALSE;
        ConnectLink(leg, MethodObjectOf(relationFigure), MethodObjectOf(entityFigure), reuse);
        CFigure* shown = ShowLink(leg, relationFigure, entityFigure, points, count, m_bReverse);
        Finish(view, shown, kUndoLeg);
        return;
    }

    // Two entities: a new relationship at the middle of the route joins them.
    CVuePartielle* subModel = view->GetActiveSubModel();
    const SplitRoute route(points, count);
    const POINT m = route.middle;
    // One undo block covers the relationship, its figure and both legs, so a single undo step
    // takes them together.
    document->BeginUndo(kUndoRelation);
    auto* relation = new CRelation;
    document->AddObject(relation);
    CFigure* relationFigure = subModel ? subModel->AddFigure(relation, FALSE) : nullptr;
    // A middle at (200,100) gives the rectangle (173,78)-(227,122).
    if (relationFigure)
        relationFigure->SetRect(m.x - kRelationHalfWidth, m.y - kRelationHalfHeight, m.x + kRelationHalfWidth,
                                m.y + kRelationHalfHeight);
    CMessageObject* first = new CPatte;
    BOOL reuse = FALSE;
    ConnectLink(first, relation, MethodObjectOf(m_pFirstEnd), reuse);
    // The first half runs from the first entity to the middle, while the leg starts at the
    // relationship, so its points are handed over reversed. The second half already starts at the
    // middle and keeps its order.
    ShowLink(first, relationFigure, m_pFirstEnd, route.first, route.firstCount, TRUE);
    CMessageObject* second = new CPatte;
    reuse = FALSE;
    ConnectLink(second, relation, MethodObjectOf(m_pSecondEnd), reuse);
    ShowLink(second, relationFigure, m_pSecondEnd, route.second, route.secondCount, FALSE);
    if (relationFigure)
        relationFigure->Invalidate();
    Finish(view, relationFigure, kUndoRelation);
}

// --- Constraint and inheritance legs ---------------------------------------------------------

void CLienTool::CreateConstraintLeg(CMessageView* view)
{
    // Dispatch has swapped the ends where needed, so the constraint is first whichever way the
    // route was drawn.
    auto* constraint = DYNAMIC_DOWNCAST(CContrainte, ObjectOf(m_pFirstEnd));
    CMethodObject* other = MethodObjectOf(m_pSecondEnd);
    // An existing leg to the object, or a member the constraint does not take.
    if (!constraint || !other || !constraint->AcceptsLegTo(other)) {
        Refuse();
        return;
    }
    CMessageDoc* document = view->GetDocument();
    document->BeginUndo(kUndoConstraintLeg);
    // The leg comes from the constraint itself, not from a new object given to ConnectLink as in
    // the other makers.
    CPatteContrainte* leg = constraint->JoinTo(other);
    CFigure* shown = ShowLink(leg, m_pFirstEnd, m_pSecondEnd, m_points.data(), static_cast<int>(m_points.size()),
                              m_bReverse);
    if (shown)
        shown->ApplyDefaultStyle();
    if (leg)
        leg->ShowInOtherSubModels(FALSE, view->GetActiveSubModel());
    Finish(view, shown, kUndoConstraintLeg);
}

void CLienTool::CreateInheritanceLeg(CMessageView* view)
{
    CMethodObject* inheritance = MethodObjectOf(m_pFirstEnd);
    CMethodObject* other = MethodObjectOf(m_pSecondEnd);
    if (!inheritance || !other || inheritance->FindLinkWith(other, nullptr)) {
        Refuse();
        return;
    }
    // An inheritance on entities takes entities, one on relationships relationships.
    if (auto* symbol = DYNAMIC_DOWNCAST(CViewerHeritage, m_pFirstEnd);
        symbol && !symbol->AcceptsLinkedType(static_cast<short>(other->GetTypeCode()))) {
        Refuse();
        return;
    }
    // Both objects are checked by now, and the leg is created last so that a refusal has nothing
    // to free.
    LinkAlongRoute(view, new CPatteHeritage, inheritance, other, FALSE, kUndoInheritanceLeg);
}

// --- Rule legs -------------------------------------------------------------------------------

void CLienTool::CreateRuleLeg(CMessageView* view)
{
    // Entities, relationships, tables and activities come first here after the swap in Dispatch; a
    // rule comes first when the other end is a row, an information or another rule.
    CMethodObject* owner = MethodObjectOf(m_pFirstEnd);
    CMethodObject* other = MethodObjectOf(m_pSecondEnd);
    if (!owner || !other) {
        Refuse();
        return;
    }
    // An object that owns rules keeps its own record of them; the leg then
    // starts at the object.
    BOOL ownerLeg = TRUE;
    BOOL linked = FALSE;
    // The class of the owner decides who is asked about an existing link. An owner outside these
    // three classes falls back on FindLinkWith, and its leg is then not marked as an owner leg.
    if (auto* activity = DYNAMIC_DOWNCAST(CActivite, owner))
        linked = activity->HasRule(other);
    else if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner))
        linked = data->IsAlreadyLinked(other) != 0;
    else if (auto* table = DYNAMIC_DOWNCAST(CTable, owner))
        linked = table->IsLinkedByRule(other);
    else {
        ownerLeg = FALSE;
        linked = owner->FindLinkWith(other, nullptr);
    }
    if (linked) {
        Refuse();
        return;
    }
    // A leg from a figure to itself must leave it somewhere.
    if (m_pFirstEnd == m_pSecondEnd && !RouteLeaves(m_pFirstEnd)) {
        // Two clicks on the same rule get here; a route that stays inside the box would leave no
        // visible link.
        Refuse();
        return;
    }
    CMessageDoc* document = view->GetDocument();
    document->BeginUndo(kUndoRuleLeg);
    auto* leg = new CPatteRegle;
    leg->SetOwnerLeg(ownerLeg);
    // An information end shows its arrowhead at the first end.
    if (owner->GetTypeCode() == kInformation || other->GetTypeCode() == kInformation)
        leg->SetFirstFlag(1);
    CMessageObject* link = leg;
    BOOL reuse = TRUE;
    ConnectLink(link, owner, other, reuse);
    CFigure* shown = ShowLink(link, m_pFirstEnd, m_pSecondEnd, m_points.data(), static_cast<int>(m_points.size()),
                              m_bReverse);
    // From here on link is used rather than leg, for ConnectLink may have put another object in
    // its place.
    if (auto* made = DYNAMIC_DOWNCAST(CMessageLink, link)) {
        made->ShowInOtherSubModels(FALSE, view->GetActiveSubModel());
        made->ResetViewerStyles();
    }
    Finish(view, shown, kUndoRuleLeg);
}

// --- Referential links -----------------------------------------------------------------------

void CLienTool::CreateForeignKey(CMessageView* view)
{
    // The drag runs from the child table, which will hold the foreign key, to the parent table it
    // refers to. Dispatch has already put the table's box in place of a row that was clicked.
    auto* child = DYNAMIC_DOWNCAST(CTable, ObjectOf(m_pFirstEnd));
    auto* parent = DYNAMIC_DOWNCAST(CTable, ObjectOf(m_pSecondEnd));
    if (!child || !parent)
        return;
    CClePrimaire* key = parent->GetPrimaryKey();
    // A key without attributes is treated like no key, as there would be nothing to pair. The user
    // is told before the undo block opens, so no empty entry is left.
    if (!key || key->GetAttributeCount() == 0) {
        AfxMessageBox(GetDLLText(kDllParentWithoutKey), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CMessageDoc* document = view->GetDocument();
    const CString name = CPatteCle::MakeNewName(document, parent->GetName());
    document->BeginUndo(kUndoForeignKey);
    auto* reference = new CPatteCle;
    reference->SetName(name);
    CMessageObject* link = Connected(reference, child, parent, TRUE);
    // Cast again because Connected may return another link; if that is not a CPatteCle the result
    // is null and the steps on the key are skipped.
    reference = DYNAMIC_DOWNCAST(CPatteCle, link);
    CFigure* shown = ShowLink(link, m_pFirstEnd, m_pSecondEnd, m_points.data(), static_cast<int>(m_points.size()),
                              m_bReverse);
    if (shown)
        shown->ApplyDefaultStyle();
    if (reference) {
        if (m_bShiftAtEnd) {
            // Shift held at the end: the user pairs the attributes by hand.
            if (CRelationalDialogHost* host = GetRelationalDialogHost())
                host->EditReferenceJoin(view, parent, child, reference);
        } else {
            reference->CompleteFromPrimaryKey();
            reference->RefreshForeignKeyFigures();
        }
        // Comes after the pairing on both paths; moved up, CreateIndex would run before the
        // attributes are paired.
        if (const COptionsMLDR* options = document->GetOptionsMLDR(); options && options->GetForeignKeyIndex())
            reference->CreateIndex();
    }
    // The child shows its new foreign-key rows.
    m_pFirstEnd->SyncItemFigures();
    view->RefreshObjectFigures(m_pFirstEnd);
    Finish(view, shown, kUndoForeignKey);
}

// --- Processing links ------------------------------------------------------------------------

void CLienTool::CreateFlow(CMessageView* view)
{
    CMessageDoc* document = view->GetDocument();
    CMethodObject* source = MethodObjectOf(m_pFirstEnd);
    CMethodObject* target = MethodObjectOf(m_pSecondEnd);
    if (!source || !target)
        return;
    // Null when the flow starts elsewhere; no condition is then asked for and the duplicate test
    // is the plain one.
    auto* activity = DYNAMIC_DOWNCAST(CActivite, source);
    const BOOL sameFigure = m_pFirstEnd == m_pSecondEnd;

    BOOL direct = FALSE;
    if (source->GetTypeCode() == kActivity && target->GetTypeCode() == kActivity) {
        if (sameFigure && !RouteLeaves(m_pFirstEnd)) {
            Refuse();
            return;
        }
        // Shift draws a flow through a message, else the activities are chained.
        direct = !m_bShiftAtEnd;
        // The dialog starts from the choice Shift implies: with Shift held direct is FALSE, so
        // flow is passed as TRUE. Its answer replaces that choice. Cancelling, or having no dialog
        // host, ends here with nothing made and no option changed.
        if (COptionsMGA* options = document->GetOptionsMGA(); options && options->GetConfirmActivityLinks()) {
            CProcessingDialogHost* host = GetProcessingDialogHost();
            BOOL flow = !direct;
            BOOL dontShowAgain = FALSE;
            if (!host || !host->ChooseActivityLinkKind(view, flow, dontShowAgain))
                return;
            direct = !flow;
            options->SetConfirmActivityLinks(!dontShowAgain);
            options->SaveAsDefaults();
        }
    }

    view->DeselectFigure(nullptr);
    CString condition;
    if (activity) {
        // The condition cell under the route's first point, else the user's choice.
        if (const auto* box = DYNAMIC_DOWNCAST(CViewerActivite, m_pFirstEnd); box && !m_points.empty())
            condition = box->ConditionAt(m_points.front());
        // Also reached when the route has no points or the figure is not a CViewerActivite; the
        // choice then starts from an empty text.
        if (condition.IsEmpty())
            condition = activity->EditEmissionConditions(CString(), FALSE);
    }

    const POINT* points = m_points.data();
    const int count = static_cast<int>(m_points.size());
    if (source->IsMessage() || target->IsMessage() || direct) {
        // From an activity the condition takes part in the test, so what is refused is a flow to
        // the same target with that condition; from other sources a link found by FindLinkWith is
        // enough.
        const BOOL linked =
            activity ? activity->FindFlowLink(target, condition, nullptr) : source->FindLinkWith(target, nullptr);
        if (linked) {
            Refuse();
            return;
        }
        document->BeginUndo(kUndoFlow);
        auto* flow = new CPatteFlux;
        flow->SetCondition(condition);
        CMessageObject* link = Connected(flow, source, target, FALSE);
        CFigure* shown = ShowLink(link, m_pFirstEnd, m_pSecondEnd, points, count, m_bReverse);
        Finish(view, shown, kUndoFlow);
        return;
    }

    // Otherwise the flow goes through a new message at the middle of the route.
    if (sameFigure && !activity) {
        // An active unit or a domain cannot send to itself through a message. An activity can,
        // since its route was checked above to leave the box.
        Refuse();
        return;
    }
    const SplitRoute route(points, count);
    const POINT m = route.middle;
    CVuePartielle* subModel = view->GetActiveSubModel();
    document->BeginUndo(kUndoMessage);
    auto* message = new CMessage;
    document->AddObject(message);
    CFigure* messageFigure = subModel ? subModel->AddFigure(message, FALSE) : nullptr;
    if (messageFigure) {
        // A middle at (200,100) gives (173,90)-(227,110).
        messageFigure->SetRect(m.x - kMessageHalfWidth, m.y - kMessageHalfHeight, m.x + kMessageHalfWidth,
                               m.y + kMessageHalfHeight);
        messageFigure->Invalidate();
    }
    auto* in = new CPatteFlux;
    // The condition belongs to the leg out of the source; the one from the message to the target
    // gets none.
    in->SetCondition(condition);
    CMessageObject* first = in;
    BOOL reuse = TRUE;
    ConnectLink(first, source, message, reuse);
    // Both halves keep the drawn order, unlike in CreateEntityLink: the first leg runs from the
    // source to the message and the second from the message to the target.
    if (CFigure* shown = ShowLink(first, m_pFirstEnd, messageFigure, route.first, route.firstCount, FALSE))
        view->InvalidateObject(shown);
    CMessageObject* second = new CPatteFlux;
    reuse = TRUE;
    ConnectLink(second, message, target, reuse);
    if (CFigure* shown = ShowLink(second, messageFigure, m_pSecondEnd, route.second, route.secondCount, FALSE))
        view->InvalidateObject(shown);
    Finish(view, messageFigure, kUndoMessage);
}

// The two callers differ in the query for an existing link and in the leg class, so they pass a
// member function and a factory. The factory is called after the checks, so a refusal leaves no
// leg to free.
void CLienTool::CreateActivityLeg(CMessageView* view, BOOL (CActivite::*linked)(CMessageObject*, CMessageObject**),
                                  CMessageObject* (*make)(), WORD undoLabel)
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, ObjectOf(m_pFirstEnd));
    CMethodObject* other = MethodObjectOf(m_pSecondEnd);
    if (!activity || !other || (activity->*linked)(other, nullptr)) {
        Refuse();
        return;
    }
    LinkAlongRoute(view, make(), activity, other, TRUE, undoLabel);
}

void CLienTool::CreateSubSchemaLeg(CMessageView* view)
{
    // The explicit return type is needed: the lambda converts to the function pointer because it
    // returns exactly CMessageObject*, not the derived type.
    CreateActivityLeg(view, &CActivite::FindSubSchemaLink, []() -> CMessageObject* { return new CPatteSousSchema; },
                      kUndoSubSchemaLeg);
}

void CLienTool::CreateMockupLeg(CMessageView* view)
{
    // The activity is first here even when the route began at the mockup, since that row of the
    // table swaps the ends and sets m_bReverse.
    CreateActivityLeg(view, &CActivite::FindMockupLink, []() -> CMessageObject* { return new CPatteMaquette; },
                      kUndoMockupLeg);
}
