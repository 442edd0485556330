// The figures of a generated logical model: tables where the entities and
// relations were drawn, rows for the attributes, key and index blocks, and
// links along the legs; headless.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "records/TransformationMCDMLD.h"
#include "transform/ReverseTransformation.h"
#include "transform/TransformationRun.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "tests/transform/DrawnModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vtest::DrawnModel;
using vtest::DrawnOrders;
using vtest::Generated;
using vtest::kClientPlace;
using vtest::kOrderPlace;
using vtest::kPassPlace;

// Follows one whole generation. The lookups use the type codes 5 for tables, 9 for foreign key
// links and 10 for indexes.
TEST(FigurePlacement, TablesStandWhereTheEntitiesWereWithTheirRowsKeysIndexesAndLinks)
{
    DrawnOrders model;
    Generated logical;
    // From returns the text given by RunSteps; the tests take an empty one as success and stop
    // otherwise, since the checks below need the generated objects.
    ASSERT_EQ(logical.From(model), CString());

    ASSERT_EQ(logical.doc.GetSubModelCount(), 1);
    auto* sub = static_cast<CVuePartielle*>(logical.doc.GetSubModels().GetHead());
    EXPECT_EQ(sub->GetName(), CString("Principal"));

    CViewerTable* client = logical.Box("CLIENT");
    CViewerTable* order = logical.Box("COMMANDE");
    ASSERT_TRUE(client && order);
    // Placed on the tables' rectangles, then sized to their rows as entities are.
    EXPECT_EQ(client->GetRect().TopLeft(), kClientPlace.TopLeft());
    // Only the corner is compared, because the size follows the rows: COMMANDE gains a third row
    // for the copied key, which its entity did not have.
    EXPECT_EQ(order->GetRect().TopLeft(), kOrderPlace.TopLeft());
    EXPECT_EQ(client->GetSubModel(), sub);
    EXPECT_TRUE(client->GetKeyFigure() && order->GetKeyFigure());
    EXPECT_EQ(Generated::Rows(client), "NUM_CLIENT, NOM");
    // The copied key column shows because its referenced column does.
    EXPECT_EQ(Generated::Rows(order), "NUM_COMMANDE, NUM_CLIENT_CLIENT, DATE_CDE");
    // The two indexes have different origins: one belongs to CLIENT's primary key, the other to
    // the foreign key held by COMMANDE, the child table.
    EXPECT_TRUE(client->FindIndexFigure(logical.Object(10, "CLIENT.I_PK_CLIENT")));
    EXPECT_TRUE(order->FindIndexFigure(logical.Object(10, "COMMANDE.I_FK_COMMANDE_CLIENT")));

    // The link runs from the child's box to the parent's along the two legs.
    std::vector<CFigure*> links = logical.Figures(9, "FK_COMMANDE_CLIENT");
    ASSERT_EQ(links.size(), 1u);
    auto* link = DYNAMIC_DOWNCAST(CViewerMessageLink, links[0]);
    ASSERT_TRUE(link);
    // The first end is the child, the table that holds the foreign key. COMMANDE is the child here
    // because its leg is (1,1), while CLIENT's is (0,n).
    EXPECT_EQ(link->GetFirstEndFigure(), order);
    EXPECT_EQ(link->GetSecondEndFigure(), client);
    std::vector<CPoint> inner;
    for (int i = 1; i + 1 < link->GetPointCount(); ++i)
        inner.emplace_back(link->GetPoints()[i]);
}

TEST(FigurePlacement, TwoFiguresOfAnEntityGiveTwoTableFiguresEachInItsPlace)
{
    DrawnOrders model;
    const CRect second(400, 500, 520, 580);
    // CLIENT already has the box made by DrawnOrders, so this call gives the same entity a second
    // figure, 400 units lower.
    model.Box(model.client, second);
    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    std::vector<CFigure*> figures = logical.Figures(5, "CLIENT");
    ASSERT_EQ(figures.size(), 2u);
    // Figures come back in the order of the entity's own: the box made with the model first, then
    // the added one. Box("CLIENT") would return null here, as it accepts a single figure only.
    EXPECT_EQ(figures[0]->GetRect(), kClientPlace);
    EXPECT_EQ(figures[1]->GetRect(), second);
    // Both figures show the full list of columns; the rows are not shared out between them.
    for (CFigure* figure : figures)
        EXPECT_EQ(Generated::Rows(DYNAMIC_DOWNCAST(CViewerTable, figure)), "NUM_CLIENT, NOM");
}

TEST(FigurePlacement, RegeneratingWithKeptChangesReusesTheFiguresAndLeavesTheirPlaces)
{
    DrawnOrders model;
    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    CViewerTable* client = logical.Box("CLIENT");
    ASSERT_TRUE(client);
    // A place and size unlike kClientPlace, so that a second run that placed the table anew would
    // show up in the rectangle.
    const CRect moved(600, 40, 700, 140);
    client->SetRect(moved.left, moved.top, moved.right, moved.bottom);

    // FALSE asks the run to work on the existing logical model; the default TRUE is what the first
    // call used.
    ASSERT_EQ(logical.From(model, FALSE), CString());
    // Compares pointers, so an equal but newly made figure would fail. It would fail as well if
    // the second run had added another figure beside the first, as Box would then return null.
    EXPECT_EQ(logical.Box("CLIENT"), client);
    EXPECT_EQ(client->GetRect(), moved);
    EXPECT_TRUE(logical.Box("COMMANDE"));
    // A link drawn again by the second run would make this two; the sub-model count below guards
    // against a second "Principal" in the same way.
    EXPECT_EQ(logical.Figures(9, "FK_COMMANDE_CLIENT").size(), 1u);
    EXPECT_EQ(Generated::Rows(client), "NUM_CLIENT, NOM");
    EXPECT_EQ(logical.doc.GetSubModelCount(), 1);
}

TEST(FigurePlacement, RelationTablesAndPropertiesOfSingleValuedLegs)
{
    // A many-to-many relation is a table where the relation was, linked along the legs.
    DrawnModel students;
    CEntite* student = students.Entity("ETUDIANT", {"NUM_ETUDIANT"});
    CEntite* course = students.Entity("COURS", {"CODE_COURS"});
    CRelation* follow = students.Relation("SUIVRE", {"NOTE"});
    // Both legs have a maximum of n, so neither entity's table can hold the other's key and the
    // relation needs a table of its own. With a maximum of 1 on one side, as in the second half of
    // this test, no such table is needed.
    CPatte* studentLeg = students.Leg(follow, student, CPatte::kOneMany);
    CPatte* courseLeg = students.Leg(follow, course, CPatte::kZeroMany);
    CFigure* studentBox = students.Box(student, CRect(20, 20, 120, 80));
    CFigure* courseBox = students.Box(course, CRect(400, 20, 500, 80));
    const CRect followPlace(200, 200, 300, 260);
    CFigure* followBox = students.Box(follow, followPlace);
    students.LegFigure(studentLeg, followBox, studentBox);
    students.LegFigure(courseLeg, followBox, courseBox);
    Generated logical;
    ASSERT_EQ(logical.From(students), CString());
    CViewerTable* table = logical.Box("SUIVRE");
    ASSERT_TRUE(table);
    // The whole rectangle is compared here, not just the corner as for the tables of the first
    // test.
    EXPECT_EQ(table->GetRect(), followPlace);
    // The keys of the two entities come first, in the order of the legs, and the relation's own
    // property last. They keep their plain names here, without the parent's name added.
    EXPECT_EQ(Generated::Rows(table), "NUM_ETUDIANT, CODE_COURS, NOTE");
    for (const char* name : {"FK_SUIVRE_ETUDIANT", "FK_SUIVRE_COURS"}) {
        std::vector<CFigure*> links = logical.Figures(9, name);
        ASSERT_EQ(links.size(), 1u) << name;
        // In both links the relation's table is the first end, since it holds the two foreign
        // keys; the entities' tables are the parents.
        EXPECT_EQ(DYNAMIC_DOWNCAST(CViewerMessageLink, links[0])->GetFirstEndFigure(), table) << name;
    }

    // A property of a relation whose leg towards an entity is (0,1) shows in that entity's table.
    DrawnModel staff;
    CEntite* employee = staff.Entity("EMPLOYE", {"NUM_EMPLOYE"}, {"NOM"});
    CEntite* service = staff.Entity("SERVICE", {"CODE_SERVICE"});
    CRelation* assign = staff.Relation("AFFECTER", {"DATE_AFF"});
    // The maximum of 1 on this leg means an employee has at most one service, so EMPLOYE can take
    // both the service's key and the relation's DATE_AFF.
    CPatte* employeeLeg = staff.Leg(assign, employee, CPatte::kZeroOne);
    CPatte* serviceLeg = staff.Leg(assign, service, CPatte::kOneMany);
    CFigure* employeeBox = staff.Box(employee, CRect(20, 20, 120, 80));
    CFigure* serviceBox = staff.Box(service, CRect(400, 20, 500, 80));
    CFigure* assignBox = staff.Box(assign, CRect(200, 20, 300, 80));
    staff.LegFigure(employeeLeg, assignBox, employeeBox);
    staff.LegFigure(serviceLeg, assignBox, serviceBox);
    Generated staffModel;
    ASSERT_EQ(staffModel.From(staff), CString());
    // The row order is own identifier, copied key, own property, then the relation's property. The
    // copied column is named after the column and its parent table: CODE_SERVICE from SERVICE
    // gives CODE_SERVICE_SERVICE.
    EXPECT_EQ(Generated::Rows(staffModel.Box("EMPLOYE")), "NUM_EMPLOYE, CODE_SERVICE_SERVICE, NOM, DATE_AFF");
    std::vector<CFigure*> links = staffModel.Figures(9, "FK_EMPLOYE_SERVICE");
    ASSERT_EQ(links.size(), 1u);
    // Two single-segment legs give a link between the two ends only.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CViewerMessageLink, links[0])->GetPointCount(), 2);
}

} // namespace

namespace {

// Checks one placement step by itself, on a logical model built by hand, so that the starting
// figures are exactly known.
TEST(FigurePlacement, RulesReuseAFreeFigureOnceThenTakeNewOnesInThePlaceOfTheirs)
{
    DrawnModel model;
    auto* rule = new CRegleGestion;
    rule->SetName("R1");
    model.doc.AddObject(rule);
    const CRect left(20, 20, 100, 60);
    const CRect right(400, 20, 480, 60);
    // Two figures of the same rule in one sub-model: one more than the logical model has, which
    // makes the step both reuse a figure and create one.
    model.sub->AddFigure(rule, FALSE)->SetRect(left.left, left.top, left.right, left.bottom);
    model.sub->AddFigure(rule, FALSE)->SetRect(right.left, right.top, right.right, right.bottom);

    // The logical model shows its rule once already: the first figure takes
    // it, the second gets a new one in its own place.
    Generated logical;
    // Bears the same name as the source's sub-model. The final count of one shows that the step
    // drew here and did not add a sub-model.
    auto* sub = new CVuePartielle("Principal");
    logical.doc.AddSubModel(sub);
    auto* logicalRule = new CRegleGestion;
    logicalRule->SetName("R1");
    logical.doc.AddObject(logicalRule);
    const CRect kept(300, 200, 380, 240);
    CFigure* existing = sub->AddFigure(logicalRule, FALSE);
    existing->SetRect(kept.left, kept.top, kept.right, kept.bottom);

    // Generated::From is not used because it would run all the steps. PrepareRun still has to come
    // first, as it tells the run which two documents it works on.
    CTransformationRun run(*model.doc.GetTransformation());
    run.PrepareRun(&model.doc, &logical.doc, FALSE);
    run.PlaceRuleFigures(rule, logicalRule);
    std::vector<CFigure*> figures = logical.Figures(20, "R1");
    ASSERT_EQ(figures.size(), 2u);
    // The reused figure stays at (300,200) and is not moved to the rectangle named left; only the
    // new figure takes a place from the conceptual diagram.
    EXPECT_EQ(existing->GetRect(), kept);
    // The figure made before the run comes first in the list, so the new one is at index 1.
    EXPECT_EQ(figures[1]->GetRect(), right);
    EXPECT_EQ(figures[1]->GetSubModel(), sub);
    EXPECT_EQ(logical.doc.GetSubModelCount(), 1);
}

} // namespace

namespace {

// Calls the view's placement step directly. The table, the view and their columns are made by
// hand, so no full generation is needed.
TEST(FigurePlacement, AnInheritanceViewIsDrawnOnceBesideItsTableWithEveryColumn)
{
    DrawnModel model;
    auto* inheritance = new CHeritageSurEntite;
    inheritance->SetName("H1");
    model.doc.AddObject(inheritance);
    // The inheritance must be drawn in the source for this test, but its rectangle, far from the
    // table's, is not where the view is expected.
    model.sub->AddFigure(inheritance, FALSE)->SetRect(200, 200, 240, 230);

    Generated logical;
    auto* sub = new CVuePartielle("Principal");
    logical.doc.AddSubModel(sub);
    CTable* table = vtest::AddTable(logical.doc, "CLIENT");
    vtest::AddAttribute(logical.doc, table, "NUM_CLIENT");
    const CRect place(50, 60, 150, 140);
    sub->AddFigure(table, FALSE)->SetRect(place.left, place.top, place.right, place.bottom);
    auto* view = vtest::AddTable<CVueSQL>(logical.doc, "V_CLIENT");
    vtest::AddAttribute(logical.doc, view, "NUM_CLIENT");
    vtest::AddAttribute(logical.doc, view, "NOM");

    CTransformationRun run(*model.doc.GetTransformation());
    run.PrepareRun(&model.doc, &logical.doc, FALSE);
    run.PlaceViewFigures(view, inheritance, table);
    // The second, identical call must find the figure of the first one and add nothing; the size
    // check below depends on it.
    run.PlaceViewFigures(view, inheritance, table);
    std::vector<CFigure*> figures = logical.Figures(36, "V_CLIENT");
    ASSERT_EQ(figures.size(), 1u);
    // The view has the table's size, moved by 10 both ways: (50,60,150,140) becomes
    // (60,70,160,150).
    EXPECT_EQ(figures[0]->GetRect(), CRect(60, 70, 160, 150));
    // NOM is a column of the view only, the table having just NUM_CLIENT, so the rows must come
    // from the view itself.
    EXPECT_EQ(Generated::Rows(DYNAMIC_DOWNCAST(CViewerTable, figures[0])), "NUM_CLIENT, NOM");
}

} // namespace

namespace {

// The state an object has in its sub-model's entry of the model's header.
CHeaderVueObject* StateEntry(CMessageDoc& doc, CMessageObject* object, CFigure* figure)
{
    // The search takes two steps because the header registers an object once by type and name,
    // while the state is kept for each sub-model. The registration gives the id under which the
    // sub-model's entry knows the object. A missing header, entry or registration gives null, but
    // object and figure must not be null.
    CDocumentHeader* header = doc.GetHeader();
    CProjectVue* entry = header ? header->FindProjectVue(figure->GetSubModelId()) : nullptr;
    CProjectObject* registration = entry ? header->FindRegistrationByName(object->GetTypeCode(), object->GetName())
                                         : nullptr;
    return registration ? entry->FindObject(registration->GetObjectId()) : nullptr;
}

TEST(FigurePlacement, ATableTakesTheAlternativeStateOfItsEntityInTheSubModel)
{
    DrawnOrders model;
    CHeaderVueObject* clientState = StateEntry(model.doc, model.client, model.clientBox);
    CHeaderVueObject* orderState = StateEntry(model.doc, model.order, model.orderBox);
    ASSERT_TRUE(clientState && orderState);
    // Set before the generation, which reads them. The two values differ on purpose: 2 is expected
    // to pass to the table, while 1 is not and leaves COMMANDE's table at 0.
    clientState->SetState(2);
    orderState->SetState(1);
    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    CViewerTable* client = logical.Box("CLIENT");
    CViewerTable* order = logical.Box("COMMANDE");
    ASSERT_TRUE(client && order);
    // The tables are looked up in the logical document's own header, through the sub-model that
    // holds the generated figure.
    CHeaderVueObject* clientTable = StateEntry(logical.doc, client->GetModelObject(), client);
    CHeaderVueObject* orderTable = StateEntry(logical.doc, order->GetModelObject(), order);
    ASSERT_TRUE(clientTable && orderTable);
    EXPECT_EQ(clientTable->GetState(), 2);
    EXPECT_EQ(orderTable->GetState(), 0);
}

} // namespace

namespace {

TEST(FigurePlacement, TheForeignKeyOfAnInheritanceRunsAlongTheGenericLeg)
{
    DrawnModel model;
    CEntite* person = model.Entity("PERSONNE", {"NUM_PERSONNE"}, {"NOM"});
    // CLIENT has no identifier of its own; the column that identifies it comes from PERSONNE and
    // is added by hand further down.
    CEntite* client = model.Entity("CLIENT", {}, {"CA"});
    auto* inheritance = new CHeritageSurEntite;
    inheritance->SetName("H1");
    model.doc.AddObject(inheritance);
    // Connects a leg from both sides: the leg knows its two ends, and each end holds a reference
    // to the leg. The last argument of InsertReference agrees with the end, 1 for the inheritance
    // and 2 for the entity.
    auto leg = [&](CEntite* entity) {
        auto* made = new CPatteHeritage;
        model.doc.AddObject(made);
        made->SetFirstEnd(inheritance);
        made->SetSecondEnd(entity);
        inheritance->InsertReference(-1, made, 1);
        entity->InsertReference(-1, made, 2);
        return made;
    };
    CPatteHeritage* genericLeg = leg(person);
    CPatteHeritage* clientLeg = leg(client);
    CFigure* personBox = model.Box(person, CRect(200, 20, 320, 100));
    CFigure* clientBox = model.Box(client, CRect(200, 300, 320, 360));
    CFigure* hub = model.sub->AddFigure(inheritance, FALSE);
    hub->SetRect(240, 180, 280, 210);
    // Only the generic leg has bends, two of them, and the leg to CLIENT is straight. The point
    // count compared at the end can therefore tell which of the two the link followed.
    CViewerMessageLink* genericLine = model.LegFigure(genericLeg, hub, personBox, {{100, 195}, {100, 60}});
    model.LegFigure(clientLeg, hub, clientBox);

    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    auto* parent = DYNAMIC_DOWNCAST(CTable, logical.Object(5, "PERSONNE"));
    auto* child = DYNAMIC_DOWNCAST(CTable, logical.Object(5, "CLIENT"));
    // The attribute count is checked because the link below is built on the parent's attribute 0.
    ASSERT_TRUE(parent && child && parent->GetAttributeCount() > 0);
    // The key copied in first place, as the inheritance's own step does.
    auto* column = new CAttribut;
    column->SetName("CLIENT.NUM_PERSONNE");
    logical.doc.AddObject(column);
    // The table lists the column and the column points back to its table; both directions are set
    // by hand. Position 0 puts the key before CA.
    child->InsertAttribute(0, column);
    column->SetTable(child);
    CPatteCle* link = vtest::AddLink(logical.doc, child, parent, {{column, parent->GetAttributeAt(0)}},
                                     "FK_CLIENT_PERSONNE");
    // Uses the run kept by From, which already knows both documents. Note that client is the
    // conceptual entity here, not the generated table.
    logical.run->PlaceInheritanceLinkFigures(genericLeg, client, link);

    std::vector<CFigure*> links = logical.Figures(9, "FK_CLIENT_PERSONNE");
    ASSERT_EQ(links.size(), 1u);
    auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, links[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetFirstEndFigure(), logical.Box("CLIENT"));
    EXPECT_EQ(line->GetSecondEndFigure(), logical.Box("PERSONNE"));
    EXPECT_EQ(line->GetPointCount(), genericLine->GetPointCount());
    // The copied column appears as a row although it was added after the run had ended. Rows
    // prints short names, so CLIENT.NUM_PERSONNE reads NUM_PERSONNE.
    EXPECT_EQ(Generated::Rows(logical.Box("CLIENT")), "NUM_PERSONNE, CA");
}

} // namespace

TEST(FigurePlacement, AHistoryTableIsDrawnBesideItsEntityWithItsDatingColumn)
{
    DrawnOrders model;
    // Both settings belong to the entity and must be made before From, as the history table comes
    // out of the generation itself.
    model.client->SetHistorised(TRUE);
    model.client->SetDatation(3);
    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    CViewerTable* history = logical.Box("H_CLIENT");
    ASSERT_TRUE(history);
    CRect expected = kClientPlace;
    // The history table has the size of the entity's rectangle, moved right and up:
    // (400,100,520,180) becomes (420,80,540,160).
    expected.OffsetRect(20, -20);
    EXPECT_EQ(history->GetRect(), expected);
    // Looks for the dating column only, so the other rows and their order are left open.
    EXPECT_NE(Generated::Rows(history).find("DATE_HISTO"), std::string::npos);
}

namespace {

// Turned back, the logical diagram gives the conceptual one again: entities
// where the tables stand with a row per property, the relation of a
// foreign key at the middle of the link's line and its legs along the two halves.
TEST(FigurePlacement, TheLogicalDiagramTurnedBackPutsEntitiesOnTablesAndRelationsOnLinks)
{
    DrawnOrders model;
    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    CMessageDoc conceptual;
    conceptual.SetModelKind(CMessageDoc::kConceptual);
    conceptual.SetInteractive(FALSE);
    // This run takes its documents through its fields, which must be set before TransformModel.
    // The logical model has to outlive the checks, as its link is compared with the new legs.
    CTransformationMLDMCD run;
    run.sourceDocument = &logical.doc;
    run.targetDocument = &conceptual;
    run.TransformModel();

    ASSERT_EQ(conceptual.GetSubModelCount(), 1);
    auto* sub = static_cast<CVuePartielle*>(conceptual.GetSubModels().GetHead());
    EXPECT_EQ(sub->GetName(), CString("Principal"));
    // Gives the figure only if the object has exactly one. GetNextViewer moves p on, so a p that
    // is still not negative after the first figure means there is a second, and the result is
    // null.
    auto single = [&](WORD type, const char* name) -> CFigure* {
        CMessageObject* object = conceptual.FindObject(type, name);
        if (!object || object->GetFirstViewerPosition() < 0)
            return nullptr;
        int p = object->GetFirstViewerPosition();
        CFigure* figure = object->GetNextViewer(p);
        return p < 0 ? figure : nullptr;
    };
    auto* client = DYNAMIC_DOWNCAST(CViewerConceptualData, single(1, "CLIENT"));
    auto* order = DYNAMIC_DOWNCAST(CViewerConceptualData, single(1, "COMMANDE"));
    ASSERT_TRUE(client && order);
    // Placed on the tables' rectangles, then sized to their rows as entities are.
    EXPECT_EQ(client->GetRect().TopLeft(), kClientPlace.TopLeft());
    EXPECT_EQ(order->GetRect().TopLeft(), kOrderPlace.TopLeft());
    EXPECT_EQ(client->GetSubModel(), sub);
    EXPECT_TRUE(client->FindItemFigure(conceptual.FindObject(4, "CLIENT.NOM")));
    EXPECT_TRUE(order->FindItemFigure(conceptual.FindObject(4, "COMMANDE.DATE_CDE")));

    auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, logical.Figures(9, "FK_COMMANDE_CLIENT").at(0));
    CFigure* pass = single(2, "PASSER");
    // The legs are told apart by number: PASSER_1 goes to COMMANDE, the first end of the link, and
    // PASSER_2 to CLIENT, its second end.
    auto* toOrder = DYNAMIC_DOWNCAST(CViewerMessageLink, single(3, "PASSER_1"));
    auto* toClient = DYNAMIC_DOWNCAST(CViewerMessageLink, single(3, "PASSER_2"));
    ASSERT_TRUE(line && pass && toOrder && toClient);
    EXPECT_EQ(toOrder->GetFirstEndFigure(), pass);
    EXPECT_EQ(toOrder->GetSecondEndFigure(), order);
    EXPECT_EQ(toClient->GetSecondEndFigure(), client);
    // Each leg runs from the relation's box to its entity's box through the
    // bends of its half of the link's line.
    const std::vector<CPoint> route(line->GetPoints(), line->GetPoints() + line->GetPointCount());
    // Checks one leg and returns its number of bends, so that the two halves can be added up and
    // compared with the whole line.
    auto runs = [&](CViewerMessageLink* leg, CFigure* from, CFigure* to) {
        const int count = leg->GetPointCount();
        EXPECT_GE(count, 2);
        if (count < 2)
            return 0;
        CRect start = from->GetRect();
        CRect end = to->GetRect();
        // PtInRect leaves out the right and bottom edges, so a leg that ends exactly on one of
        // them would fail without this margin.
        start.InflateRect(2, 2);
        end.InflateRect(2, 2);
        EXPECT_TRUE(start.PtInRect(leg->GetPoints()[0]));
        EXPECT_TRUE(end.PtInRect(leg->GetPoints()[count - 1]));
        // The bends next to a box follow its side, as a drawn line's do: near, not on, the line's.
        for (int i = 1; i + 1 < count; ++i) {
            const CPoint bend = leg->GetPoints()[i];
            // The two ends of the route are left out, as they are not bends. A bend of the line at
            // (460,250) accepts a leg's bend with x from 445 to 475 and y from 235 to 265.
            EXPECT_TRUE(std::any_of(route.begin() + 1, route.end() - 1, [bend](CPoint p) {
                return std::abs(p.x - bend.x) <= 15 && std::abs(p.y - bend.y) <= 15;
            })) << bend.x << "," << bend.y;
        }
        return count - 2;
    };
    const int bends = runs(toOrder, pass, order) + runs(toClient, pass, client);
    // A route with an odd number of points loses its middle bend, where the relation now stands.
    // Five points have three bends, of which two remain; four points have two, and both remain.
    EXPECT_EQ(bends, static_cast<int>(route.size()) - 2 - (route.size() % 2));
    // The relation stands where the line's middle was.
    const size_t half = route.size() / 2;
    // With five points the middle is the third one. With four, half is 2 and the middle lies
    // halfway between the second and the third.
    const CPoint middle = route.size() % 2 ? route[half]
                                           : CPoint((route[half - 1].x + route[half].x) / 2,
                                                    (route[half - 1].y + route[half].y) / 2);
    EXPECT_TRUE(pass->GetRect().PtInRect(middle));
}

} // namespace
TEST(FigurePlacement, RulesInformationsAndRuleLinksAreDrawnWhereTheConceptualOnesWere)
{
    DrawnOrders model;
    auto* rule = new CRegleGestion;
    rule->SetName("R_REMISE");
    model.doc.AddObject(rule);
    auto* rate = new CInformation;
    rate->SetName("TAUX");
    model.doc.AddObject(rate);
    const CRect rulePlace(600, 300, 680, 340);
    const CRect ratePlace(600, 420, 680, 450);
    CFigure* ruleBox = model.sub->AddFigure(rule, FALSE);
    ruleBox->SetRect(rulePlace.left, rulePlace.top, rulePlace.right, rulePlace.bottom);
    CFigure* rateBox = model.sub->AddFigure(rate, FALSE);
    rateBox->SetRect(ratePlace.left, ratePlace.top, ratePlace.right, ratePlace.bottom);
    // Makes a rule link and ties it to its two ends. The flag is TRUE for a link from an entity to
    // its rule and FALSE for one from a rule to an information.
    auto link = [](CMethodObject* first, CMethodObject* second, BOOL fromOwner) {
        auto* leg = new CPatteRegle;
        leg->SetOwnerLeg(fromOwner);
        CMessageObject* made = leg;
        BOOL reuse = FALSE;
        ConnectLink(made, first, second, reuse);
        return leg;
    };
    // The bend makes a right-angled corner: x 640 is the middle of the rule's rectangle and y 140
    // the middle of the client's. It is kept because its point count serves as the measure below.
    CViewerMessageLink* attachment = model.LegFigure(link(model.client, rule, TRUE), model.clientBox, ruleBox,
                                                     {{640, 140}});
    model.LegFigure(link(rule, rate, FALSE), ruleBox, rateBox);
    ASSERT_TRUE(attachment);

    Generated logical;
    ASSERT_EQ(logical.From(model), CString());
    std::vector<CFigure*> rules = logical.Figures(20, "R_REMISE");
    std::vector<CFigure*> informations = logical.Figures(12, "TAUX");
    ASSERT_EQ(rules.size(), 1u);
    ASSERT_EQ(informations.size(), 1u);
    EXPECT_EQ(rules[0]->GetRect(), rulePlace);
    EXPECT_EQ(informations[0]->GetRect(), ratePlace);

    // Each rule link joins the figures that stand for its conceptual ends,
    // along the same route.
    std::vector<std::pair<CFigure*, CFigure*>> ends;
    int bent = 0;
    CObList links;
    // Links of type 21 are collected by type, not looked up by name, so the test does not depend
    // on how the generation names them.
    logical.doc.CollectObjectsOfType(21, &links);
    for (POSITION pos = links.GetHeadPosition(); pos;) {
        auto* object = static_cast<CMessageObject*>(links.GetNext(pos));
        for (int p = object->GetFirstViewerPosition(); p >= 0;)
            if (auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, object->GetNextViewer(p))) {
                ends.emplace_back(line->GetFirstEndFigure(), line->GetSecondEndFigure());
                bent += line->GetPointCount() == attachment->GetPointCount() ? 1 : 0;
            }
    }
    // The comparison includes the order of collection: the rule's link to the information comes
    // first, although the source drew the client's link first. The pairs also fix the direction of
    // each link.
    EXPECT_EQ(ends, (std::vector<std::pair<CFigure*, CFigure*>>{{rules[0], informations[0]},
                                                                 {logical.Box("CLIENT"), rules[0]}}));
    // Compares the number of points, not their positions, and asks for one match at least: the
    // link that follows the bent attachment.
    EXPECT_GE(bent, 1);
}
