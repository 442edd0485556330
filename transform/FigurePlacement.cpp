// The figures of what a run makes: each generated table, row and link is
// drawn in the logical sub-model that matches the conceptual one, at the
// place and size of the figure it comes from, so that the logical diagram
// reads like the conceptual one.

#include "transform/TransformationRun.h"

#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "diagram/viewers/ViewerInformation.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "document/ProjectMembership.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <cstdint>
#include <vector>

using namespace transform;

namespace {

// The map stores untyped pointers, so the figure's id is widened to pointer size and passed off as
// one. The result is a key only and must not be dereferenced. Entries are therefore matched by
// figure id, not by address.
void* FigureKey(const CFigure* figure) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(figure->GetId())); }

// Collects the figures into a vector first, so that callers can add figures while looping without
// walking a list that changes under them. A null object gives an empty vector and null entries are
// dropped, so callers test neither.
std::vector<CFigure*> FiguresOf(const CMessageObject* object)
{
    std::vector<CFigure*> figures;
    for (int p = object ? object->GetFirstViewerPosition() : -1; p >= 0;)
        if (CFigure* figure = object->GetNextViewer(p))
            figures.push_back(figure);
    return figures;
}

// The state of the object in the sub-model's entry of its model's header (0 without one).
CHeaderVueObject* HeaderEntry(CMessageDoc* document, CMessageObject* object, WORD subModelCode)
{
    // Each lookup depends on the one before, and a null at any stage gives a null result. The
    // object itself is not tested: it must be non-null, since its type and name are read as soon
    // as the sub-model has an entry.
    CDocumentHeader* header = document ? modeldoc::GetHeader(document) : nullptr;
    CProjectVue* entry = header ? header->FindProjectVue(subModelCode) : nullptr;
    // The header knows objects by type and name, the sub-model's entry by id. The registration
    // bridges the two, so an object that is not registered under its current name has no state
    // here.
    CProjectObject* registration = entry ? header->FindRegistrationByName(object->GetTypeCode(), object->GetName())
                                         : nullptr;
    return registration ? entry->FindObject(registration->GetObjectId()) : nullptr;
}

// Whether the table box shows the attribute's row.
BOOL ShowsAttribute(CFigure* figure, const CAttribut* attribute)
{
    // The downcast gives null for a null figure as well as for another kind of figure, so callers
    // may pass a line's end unchecked.
    auto* box = DYNAMIC_DOWNCAST(CViewerTable, figure);
    return box && attribute && box->FindAttributFigure(attribute) != nullptr;
}

// The link figure of the logical link joining the two figures, in either order.
BOOL Joined(CMessageObject* link, CFigure* first, CFigure* second)
{
    for (CFigure* figure : FiguresOf(link))
        if (auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, figure)) {
            // Ends are compared by figure, not by object: the same link drawn between two other
            // boxes of the same tables does not count as joining these.
            CFigure* a = line->GetFirstEndFigure();
            CFigure* b = line->GetSecondEndFigure();
            if ((a == first && b == second) || (a == second && b == first))
                return TRUE;
        }
    return FALSE;
}

// Whether the point lies on the segment between its neighbours, within 5 units.
BOOL OnSegment(POINT point, POINT from, POINT to)
{
    // Worked in doubles, so that the squares and products of large coordinates do not overflow.
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    // The position of the point's projection along the segment: 0 at from, 1 at to. When both
    // neighbours coincide the length is 0 and t stays 0, which turns the test into the distance to
    // that single point.
    double t = length2 > 0 ? ((point.x - from.x) * dx + (point.y - from.y) * dy) / length2 : 0;
    // A projection beyond either end means that the route doubles back there. From (0,0) to
    // (100,0), the point (120,0) gives t = 1.2 and is refused although it is on the same line.
    if (t < 0 || t > 1)
        return FALSE;
    // The gap between the point and its projection, compared squared to spare a root. Between
    // (0,0) and (100,0), the point (50,4) gives 16 and passes, while (50,6) gives 36 and fails.
    const double ex = from.x + t * dx - point.x;
    const double ey = from.y + t * dy - point.y;
    return ex * ex + ey * ey <= 25.0;
}

} // namespace

CVuePartielle* CTransformationRun::CounterpartSubModel(CVuePartielle* conceptual)
{
    if (!conceptual || !targetDocument)
        return nullptr;
    // Whatever the pairing stored is returned as it stands, so a sub-model already in the map is
    // not paired a second time.
    if (auto found = m_subModelCounterparts.find(conceptual); found != m_subModelCounterparts.end())
        return found->second;
    // The sub-models are paired before any figure is placed; one the run
    // did not pair (placed outside a run of the steps) is paired now.
    return PairSubModel(conceptual);
}

// Answers null both for a null figure and for one that nothing has been mapped to. The null test
// has to come first, because building the key reads the figure's id.
CFigure* CTransformationRun::MappedFigure(const CFigure* conceptual) const
{
    void* value = nullptr;
    if (!conceptual || !figureMap.Lookup(FigureKey(conceptual), value))
        return nullptr;
    // The cast back from an untyped pointer is valid because MapFigure stores a CFigure pointer.
    // Storing a derived class pointer directly in the map would break that assumption.
    return static_cast<CFigure*>(value);
}

// Keeps two records in step: the map from conceptual to logical figure, read by MappedFigure, and
// the set of logical figures already taken, read by ChooseFigure. Writing to one without the other
// would let a taken figure be picked again.
void CTransformationRun::MapFigure(const CFigure* conceptual, CFigure* logical)
{
    // The former figure leaves the set before the new one enters, so mapping a conceptual figure
    // to the same logical one again still leaves it marked as taken.
    if (CFigure* former = MappedFigure(conceptual))
        m_mappedFigures.erase(former);
    figureMap.SetAt(FigureKey(conceptual), logical);
    m_mappedFigures.insert(logical);
}

// Reuses a figure of the logical object in the matching sub-model, or adds one, and records the
// pair either way. Callers use created to lay out new figures only, which leaves reused ones where
// they are. Null means no matching sub-model or no figure added.
CFigure* CTransformationRun::ChooseFigure(CFigure* conceptual, CMessageObject* logical, BOOL atBottom,
                                             BOOL& created)
{
    created = FALSE;
    CVuePartielle* subModel = CounterpartSubModel(conceptual->GetSubModel());
    if (!subModel)
        return nullptr;
    POINT centre = conceptual->GetCenter();
    CFigure* figure = subModel->FindFigureOf(logical, &centre, nullptr);
    // A figure already standing for another conceptual figure is not shared.
    if (figure && m_mappedFigures.count(figure))
        figure = nullptr;
    // Two figures of one entity in one sub-model thus get two boxes: if the search returns the box
    // already taken by the first, it is dropped above and the second gets a new one.
    if (!figure) {
        figure = subModel->AddFigure(logical, atBottom);
        created = figure != nullptr;
    }
    // The latest mapping wins. When a history table is placed for an object whose table is already
    // drawn, that object's figures lead to the history box from then on, and no longer to the
    // table's own box.
    if (figure)
        MapFigure(conceptual, figure);
    return figure;
}

// Gives the table one box for each conceptual figure that has a matching sub-model, shifted by dx
// and dy. It has to run before the row and link methods, which find their boxes through the
// mapping made here.
void CTransformationRun::PlaceFigures(CMessageObject* conceptual, CTable* table, int dx, int dy)
{
    if (!conceptual || !table)
        return;
    for (CFigure* source : FiguresOf(conceptual)) {
        if (!source->GetSubModel())
            continue;
        BOOL created = FALSE;
        // The shift also decides the atBottom argument: a history table placed at 20, -20 passes
        // TRUE, a table placed at 0, 0 passes FALSE.
        CFigure* figure = ChooseFigure(source, table, dx != 0 || dy != 0, created);
        if (!figure)
            continue;
        // The expanded or alternative state the object has in its sub-model.
        if (CHeaderVueObject* entry = HeaderEntry(targetDocument, table, figure->GetSubModelId())) {
            CHeaderVueObject* from = HeaderEntry(sourceDocument, conceptual, source->GetSubModelId());
            // Only state 2 is carried over; any other state, or no entry on the conceptual side,
            // becomes 0. This precedes the test on created, so reused boxes follow the conceptual
            // state too.
            entry->SetState(from && from->GetState() == 2 ? 2 : 0);
        }
        // A reused box keeps its place, its size and its key block as they are.
        if (!created)
            continue;
        // With a shift of 20, -20, a source at (100,100,200,160) gives a box at (120,80,220,140):
        // the size does not change.
        CRect rect = source->GetRect();
        rect.OffsetRect(dx, dy);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        auto* box = DYNAMIC_DOWNCAST(CViewerTable, figure);
        CClePrimaire* key = table->GetPrimaryKey();
        // The key block is a figure of its own in the same sub-model. It is added only when the
        // box has none.
        if (box && key && !box->GetKeyFigure())
            if (auto* block = DYNAMIC_DOWNCAST(CViewerClePrimaire, figure->GetSubModel()->AddFigure(key, FALSE))) {
                // Box and block point at each other; both sides have to be set together.
                box->SetKeyFigure(block, TRUE);
                block->SetTableFigure(box, TRUE);
            }
    }
}

// Shows the attribute's row in the boxes that stand for the property's owner, and maps the
// conceptual row to it. The owner's figures should be mapped beforehand, otherwise the direct path
// finds no box.
void CTransformationRun::PlaceAttributeFigures(CDataItem* property, CAttribut* attribute)
{
    if (!property || !attribute)
        return;
    for (CFigure* row : FiguresOf(property)) {
        auto* propertyRow = DYNAMIC_DOWNCAST(CViewerPropriete, row);
        // A row figure without an owner figure gives no box to look for and is passed over.
        CFigure* owner = propertyRow ? propertyRow->GetOwnerFigure() : nullptr;
        if (!owner)
            continue;
        // Reuses the row when the box already shows the attribute, so repeated calls add no second
        // row. The mapping is recorded in both cases.
        auto addRow = [&](CFigure* tableFigure) {
            auto* box = DYNAMIC_DOWNCAST(CViewerTable, tableFigure);
            if (!box)
                return;
            CFigure* shown = box->FindAttributFigure(attribute);
            if (!shown)
                shown = box->AddAttributFigure(attribute);
            if (shown)
                MapFigure(row, shown);
        };
        if (CFigure* tableFigure = MappedFigure(owner)) {
            addRow(tableFigure);
            continue;
        }
        // A property of a relation that became a foreign key: its row goes
        // to the tables of the entities on the single-valued legs.
        auto* relation = DYNAMIC_DOWNCAST(CConceptualData, owner->GetModelObject());
        // Without a mapped box only a relation is followed further; an unmapped entity figure has
        // nowhere to send its row.
        if (!relation || relation->GetTypeCode() != kRelation)
            continue;
        for (int p = relation->GetLegs().GetFirstPosition(); p >= 0;) {
            auto* leg = DYNAMIC_DOWNCAST(CPatte, relation->GetNextLeg(p));
            // Only legs of cardinality 0,1 or 1,1 qualify, as it is the entity on such a leg whose
            // table takes the foreign key and, with it, the relation's properties.
            if (!leg || (leg->GetCardinalityChoice() != CPatte::kOneOne &&
                         leg->GetCardinalityChoice() != CPatte::kZeroOne))
                continue;
            CMessageObject* entity = leg->GetSecondEnd();
            CFigure* tableFigure = nullptr;
            // The loop runs to the end, so when several figures of the entity are mapped the last
            // one is used, and a leg leads to at most one box.
            for (CFigure* entityFigure : FiguresOf(entity))
                if (CFigure* mapped = MappedFigure(entityFigure))
                    tableFigure = mapped;
            auto* table = tableFigure ? DYNAMIC_DOWNCAST(CTable, tableFigure->GetModelObject()) : nullptr;
            // Two legs can both be single-valued while the column went to one table only. Looking
            // the attribute up by id in the table keeps the row out of the other box.
            if (table && table->FindAttributeIndex(attribute->GetId()) >= 0)
                addRow(tableFigure);
        }
    }
}

// Works on the boxes the table already has, in whichever sub-models they are, and makes none.
// Boxes that show the index are skipped, so it can be called again.
void CTransformationRun::PlaceIndexFigures(CTable* table, CIndex* index)
{
    if (!table || !index)
        return;
    for (CFigure* figure : FiguresOf(table))
        if (auto* box = DYNAMIC_DOWNCAST(CViewerTable, figure); box && !box->FindIndexFigure(index))
            box->AddIndexFigure(index);
}

// Adds the column's row to the table's boxes. With shownLike given, this happens only if at least
// one box of that column's table shows it; with null, as for the dating column, there is no such
// condition.
void CTransformationRun::PlaceColumnFigures(CTable* table, CAttribut* column, CAttribut* shownLike)
{
    if (!table || !column)
        return;
    if (shownLike) {
        bool shown = false;
        // A model column without a table has no boxes to search, so it counts as not shown and
        // nothing is added.
        for (CFigure* figure : FiguresOf(shownLike->GetTable()))
            if (auto* box = DYNAMIC_DOWNCAST(CViewerTable, figure); box && box->FindAttributFigure(shownLike))
                shown = true;
        if (!shown)
            return;
    }
    for (CFigure* figure : FiguresOf(table))
        if (auto* box = DYNAMIC_DOWNCAST(CViewerTable, figure); box && !box->FindAttributFigure(column))
            box->AddAttributFigure(column);
}

// Places the box of a top-level information and then pairs its component lines with those of the
// logical box, so that links attached to a component can find their end through the map.
void CTransformationRun::PlaceInformationFigures(CMessageObject* conceptual, CMessageObject* logical)
{
    if (!conceptual || !logical)
        return;
    for (CFigure* source : FiguresOf(conceptual)) {
        // The lines inside a composite's box follow their box.
        auto* box = DYNAMIC_DOWNCAST(CViewerInformation, source);
        if (!box || !box->IsTopLevel() || !source->GetSubModel())
            continue;
        BOOL created = FALSE;
        auto* figure = DYNAMIC_DOWNCAST(CViewerInformation, ChooseFigure(source, logical, FALSE, created));
        if (!figure)
            continue;
        // The composition is rebuilt before the loop below asks the new box for its component
        // positions.
        if (created) {
            const CRect rect = source->GetRect();
            figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
            figure->MakeTopLevel();
            figure->RebuildComposition();
        }
        // The component lines of both boxes, taken in the same order.
        for (int p = box->GetFirstComponentPosition(), q = figure->GetFirstComponentPosition(); p >= 0 && q >= 0;) {
            // Both positions advance together even when one figure is null, which keeps the pairs
            // aligned. The loop ends with the shorter list: with three lines against two, the
            // third stays unmapped.
            CFigure* from = box->GetNextComponent(&p);
            CFigure* to = figure->GetNextComponent(&q);
            if (from && to)
                MapFigure(from, to);
        }
    }
}

// Reused figures are mapped as well as new ones, and PlaceLinkFigures then finds the ends of rule
// links through that mapping. Only new figures take the conceptual rectangle.
void CTransformationRun::PlaceRuleFigures(CMessageObject* conceptual, CMessageObject* logical)
{
    if (!conceptual || !logical)
        return;
    for (CFigure* source : FiguresOf(conceptual)) {
        if (!source->GetSubModel())
            continue;
        BOOL created = FALSE;
        CFigure* figure = ChooseFigure(source, logical, FALSE, created);
        if (figure && created) {
            const CRect rect = source->GetRect();
            figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        }
    }
}

// The inheritance's figures tell which sub-models show the view. One figure serves a whole
// sub-model: a second drawing of the inheritance there finds the one made for the first. The
// view's figure is not entered in the figure map.
void CTransformationRun::PlaceViewFigures(CTable* view, CMessageObject* inheritance, CTable* table)
{
    if (!view || !inheritance || !table)
        return;
    for (CFigure* source : FiguresOf(inheritance)) {
        CVuePartielle* subModel = CounterpartSubModel(source->GetSubModel());
        if (!subModel)
            continue;
        CFigure* figure = subModel->FindFigureOf(view, nullptr, nullptr);
        if (!figure) {
            // The view is drawn just off its table's figure.
            CFigure* tableFigure = subModel->FindFigureOf(table, nullptr, nullptr);
            // The view is placed relative to its table, so a sub-model that does not draw the
            // table gets no view.
            if (!tableFigure)
                continue;
            figure = subModel->AddFigure(view, FALSE);
            if (!figure)
                continue;
            CRect rect = tableFigure->GetRect();
            rect.OffsetRect(10, 10);
            figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        }
        // Runs for an existing figure too, so columns the view has gained since it was drawn
        // appear in its box.
        if (auto* box = DYNAMIC_DOWNCAST(CViewerTable, figure))
            for (int p = view->GetFirstAttributePos(); p >= 0;)
                if (CAttribut* column = view->GetNextAttribute(p); column && !box->FindAttributFigure(column))
                    box->AddAttributFigure(column);
        figure->Redraw();
    }
}

// Redraws a conceptual link as a logical one with the same points and anchors. Each end is taken
// from the map first, because an object may be drawn several times in a sub-model and the map
// gives the drawing this line touches; a search by object is the fallback.
void CTransformationRun::PlaceLinkFigures(CMessageObject* conceptualLink, CMessageObject* logicalLink)
{
    if (!conceptualLink || !logicalLink)
        return;
    // Null when the logical object is not a link; the ends then come from the map alone.
    auto* ends = DYNAMIC_DOWNCAST(CMessageLink, logicalLink);
    for (CFigure* figure : FiguresOf(conceptualLink)) {
        auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, figure);
        CVuePartielle* subModel = line ? CounterpartSubModel(line->GetSubModel()) : nullptr;
        if (!subModel)
            continue;
        // Kept changes: only what this run made is drawn again.
        if (options.keepChanges == 1 && newTargetModel == 0 && !WasCreated(logicalLink) &&
            !m_createdSubModels.count(subModel))
            continue;
        CMessageObject* firstObject = ends ? ends->GetFirstEnd() : nullptr;
        CMessageObject* secondObject = ends ? ends->GetSecondEnd() : nullptr;
        CFigure* first = MappedFigure(line->GetFirstEndFigure());
        if (!first && firstObject)
            first = subModel->FindFigureOf(firstObject, nullptr, nullptr);
        CFigure* second = MappedFigure(line->GetSecondEndFigure());
        // Stands before the fallback for the second end, so it acts only on a second end that came
        // from the map.
        if (second && second == first && conceptualLink->GetTypeCode() == kRuleLink && secondObject)
            first = subModel->FindFigureOf(secondObject, nullptr, nullptr);
        if (!second && secondObject)
            second = subModel->FindFigureOf(secondObject, nullptr, nullptr);
        auto* a = DYNAMIC_DOWNCAST(CViewerMessageObject, first);
        auto* b = DYNAMIC_DOWNCAST(CViewerMessageObject, second);
        // A line needs a figure at both ends; with either one absent, nothing is drawn for this
        // conceptual line.
        if (!a || !b)
            continue;
        if (CViewerMessageLink* made = CreateLinkViewer(logicalLink, a, b)) {
            // Emptied first because AddPoints is given the full conceptual route; points already
            // on the line would otherwise be mixed with it.
            made->ClearPoints();
            made->AddPoints(line->GetPoints(), line->GetPointCount(), FALSE);
            made->SetFirstAnchor(line->GetFirstAnchor().x, line->GetFirstAnchor().y);
            made->SetSecondAnchor(line->GetSecondAnchor().x, line->GetSecondAnchor().y);
            made->Invalidate();
        }
    }
    // Comes after the loop because it works from the link's line figures. A logical link that is
    // not a foreign key casts to null, on which the call returns at once.
    ShowForeignKeyColumns(DYNAMIC_DOWNCAST(CPatteCle, logicalLink));
}

// The relation has no box of its own here, so its two leg lines are joined into one line from the
// child's box to the parent's, once for each drawing of the relation.
void CTransformationRun::PlaceForeignKeyFigures(CMessageObject* relation, CPatte* childLeg, CPatteCle* link)
{
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, relation);
    if (!data || !childLeg || !link)
        return;
    CPatte* parentLeg = nullptr;
    // Takes the first leg other than the child's. Legs are compared, not entities, so a relation
    // that links an entity to itself still finds its other leg.
    for (int p = data->GetLegs().GetFirstPosition(); p >= 0 && !parentLeg;)
        if (auto* leg = DYNAMIC_DOWNCAST(CPatte, data->GetNextLeg(p)); leg && leg != childLeg)
            parentLeg = leg;
    if (!parentLeg)
        return;
    // The leg figure drawn from this relation figure.
    auto legFigure = [](CPatte* leg, CFigure* relationFigure) -> CViewerMessageLink* {
        for (CFigure* figure : FiguresOf(leg))
            if (auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, figure);
                line && line->GetFirstEndFigure() == relationFigure)
                return line;
        return nullptr;
    };
    for (CFigure* relationFigure : FiguresOf(relation)) {
        CViewerMessageLink* childLine = legFigure(childLeg, relationFigure);
        CViewerMessageLink* parentLine = legFigure(parentLeg, relationFigure);
        CVuePartielle* subModel = CounterpartSubModel(relationFigure->GetSubModel());
        if (!childLine || !parentLine || !subModel)
            continue;
        // Both conditions on the options must hold for anything to be kept. Even then, a link from
        // an earlier run is drawn in a sub-model that this run created.
        if (options.keepChanges == 1 && newTargetModel == 0 && !WasCreated(link) && !m_createdSubModels.count(subModel))
            continue;
        // The child's box must be the first end: ShowForeignKeyColumns takes the first end of a
        // line as the referencing table.
        auto* first = DYNAMIC_DOWNCAST(CViewerMessageObject, MappedFigure(childLine->GetSecondEndFigure()));
        auto* second = DYNAMIC_DOWNCAST(CViewerMessageObject, MappedFigure(parentLine->GetSecondEndFigure()));
        // Two drawings of the relation between the same two boxes, or a further call, would
        // otherwise stack a second line on the first.
        if (!first || !second || Joined(link, first, second))
            continue;
        CViewerMessageLink* made = CreateLinkViewer(link, first, second);
        if (!made)
            continue;
        // From the child's entity to the relation, then on to the parent's entity.
        std::vector<POINT> route;
        const POINT* points = childLine->GetPoints();
        // Leg points run from the relation outwards, so the child's are read backwards. Child
        // points R, C and parent points R, P give the route C, R, R, P.
        for (int i = childLine->GetPointCount() - 1; i >= 0; --i)
            route.push_back(points[i]);
        points = parentLine->GetPoints();
        for (int i = 0; i < parentLine->GetPointCount(); ++i)
            route.push_back(points[i]);
        // Two straight legs become one straight line: C, R, R, P is cut to C, P, even if the
        // relation stood well off that line.
        if (childLine->GetPointCount() <= 2 && parentLine->GetPointCount() <= 2 && route.size() > 2)
            route = {route.front(), route.back()};
        // Drops inner points that make no visible bend, including the relation's point, which the
        // joining doubled. After an erase i stays put, since the next point has moved into its
        // place. Writing i + 1 < size also copes with an empty route, where size - 1 would wrap
        // around.
        for (size_t i = 1; i + 1 < route.size();)
            if (OnSegment(route[i], route[i - 1], route[i + 1]))
                route.erase(route.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        // With fewer than two points the line keeps the route CreateLinkViewer gave it.
        if (route.size() >= 2) {
            made->ClearPoints();
            made->AddPoints(route.data(), static_cast<int>(route.size()), FALSE);
        }
        made->SetFirstAnchor(50, 50);
        made->SetSecondAnchor(50, 50);
        made->Invalidate();
    }
    ShowForeignKeyColumns(link);
}

// Draws the foreign key from the destination's box to the box at the far end of the generic leg,
// and borrows that leg's route and anchors.
void CTransformationRun::PlaceInheritanceLinkFigures(CMessageObject* genericLeg, CMessageObject* destination,
                                                        CPatteCle* link)
{
    if (!genericLeg || !destination || !link)
        return;
    for (CFigure* figure : FiguresOf(genericLeg)) {
        auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, figure);
        CVuePartielle* subModel = line ? CounterpartSubModel(line->GetSubModel()) : nullptr;
        if (!subModel)
            continue;
        if (options.keepChanges == 1 && newTargetModel == 0 && !WasCreated(link) && !m_createdSubModels.count(subModel))
            continue;
        // The leg of the same inheritance figure that reaches the destination's figure.
        auto* hub = DYNAMIC_DOWNCAST(CViewerHeritage, line->GetFirstEndFigure());
        CViewerMessageLink* towards = nullptr;
        // The search stays within one inheritance figure, so an inheritance drawn twice does not
        // join boxes from different drawings. If the first end is not an inheritance figure, hub
        // is null and the loop does not start.
        for (int p = hub ? hub->GetFirstLegPosition() : -1; p >= 0 && !towards;) {
            auto* other = DYNAMIC_DOWNCAST(CViewerMessageLink, hub->GetNextLegFigure(p));
            CFigure* end = other ? other->GetSecondEndFigure() : nullptr;
            // The generic leg itself is excluded, then the leg must end on a figure of the
            // destination object.
            if (other && other->GetModelObject() != genericLeg && end && end->GetModelObject() == destination)
                towards = other;
        }
        auto* first = DYNAMIC_DOWNCAST(CViewerMessageObject, towards ? MappedFigure(towards->GetSecondEndFigure()) : nullptr);
        auto* second = DYNAMIC_DOWNCAST(CViewerMessageObject, MappedFigure(line->GetSecondEndFigure()));
        if (!first || !second)
            continue;
        if (CViewerMessageLink* made = CreateLinkViewer(link, first, second)) {
            made->ClearPoints();
            made->AddPoints(line->GetPoints(), line->GetPointCount(), FALSE);
            made->SetFirstAnchor(line->GetFirstAnchor().x, line->GetFirstAnchor().y);
            made->SetSecondAnchor(line->GetSecondAnchor().x, line->GetSecondAnchor().y);
            made->Invalidate();
        }
    }
    // Must precede the sorting below, which puts the rows added here into the table's order.
    ShowForeignKeyColumns(link);
    // The rows the referencing boxes show follow their table's attribute order.
    for (CFigure* figure : FiguresOf(link))
        if (auto* made = DYNAMIC_DOWNCAST(CViewerMessageLink, figure))
            if (auto* child = DYNAMIC_DOWNCAST(CViewerTable, made->GetFirstEndFigure())) {
                child->SortRowsByAttributes();
                child->Redraw();
            }
}

// Each line is judged on its own: where the referenced column is hidden in the box at the second
// end, the foreign key column is not added to the box at the first end.
void CTransformationRun::ShowForeignKeyColumns(CPatteCle* link)
{
    // The referencing tables show the columns whose referenced ones are shown.
    if (!link)
        return;
    for (int p = link->GetFirstCouplePosition(); p >= 0;) {
        CCoupleAttributs* couple = link->GetNextCouple(p);
        CAttribut* column = couple ? couple->GetForeignKeyAttribute() : nullptr;
        if (!column)
            continue;
        BOOL added = FALSE;
        for (CFigure* figure : FiguresOf(link)) {
            auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, figure);
            if (!line)
                continue;
            auto* child = DYNAMIC_DOWNCAST(CViewerTable, line->GetFirstEndFigure());
            // The order of the tests matters: AddAttributFigure changes the box, so it comes last
            // and runs only when the referenced row is shown and the column's own is not yet.
            if (child && ShowsAttribute(line->GetSecondEndFigure(), couple->GetReferencedAttribute()) &&
                !ShowsAttribute(child, column) && child->AddAttributFigure(column))
                added = TRUE;
        }
        // Done once per column after all its lines, and only if a row was added.
        if (added)
            column->ResetViewerStyles();
    }
}
