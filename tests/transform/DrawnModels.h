/*
 * Draws a small conceptual model, runs the transformation on it and gives tests short ways to
 * reach the resulting figures. DrawnModel holds the source document; objects come first, then
 * legs, then boxes, and last the lines, which need a leg and two boxes. Generated holds the target
 * document, and its From hands both documents to a fresh run. Its lookups go from a type code and
 * a name to the object, then to the figures that show it. The message box handler is state outside
 * both documents, replaced while a Generated lives.
 */
#pragma once
// A conceptual model drawn in code and the logical model generated from it,
// for the tests of the generated figures and of their picture.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/TableFigure.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/Attribut.h"
#include "platform/core/MessageBox.h"
#include "records/TransformationMCDMLD.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/HostDoubles.h"
#include "transform/TransformationRun.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vtest {

// A conceptual model drawn in its "Principal" sub-model: boxes with a row
// per property, legs from the relation's box to the entities' boxes.
struct DrawnModel {
    // The order of these members matters: settings, application and style tables are built before
    // the document and destroyed after it, so they are there for its whole life.
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    vtest::ConceptualBuilder builder{doc};
    CVuePartielle* sub = nullptr;

    DrawnModel()
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc.SetInteractive(FALSE);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
        doc.SetCurrentSubModelCode(1);
    }
    CFigure* Box(CConceptualData* object, CRect rect)
    {
        CFigure* figure = sub->AddFigure(object, FALSE);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        // Only boxes of conceptual data get rows; other figures keep just their rectangle. Rows
        // come from the properties the object has now, so add the properties before calling Box.
        if (auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, figure))
            for (int p = object->GetFirstPropertyPos(); p >= 0;)
                if (CMessageObject* property = object->GetNextProperty(p))
                    box->AddItemFigure(property);
        return figure;
    }
    CEntite* Entity(const char* name, std::initializer_list<const char*> identifiers,
                    std::initializer_list<const char*> others = {})
    {
        return builder.Entity(name, identifiers, others);
    }
    CRelation* Relation(const char* name, std::initializer_list<const char*> properties = {})
    {
        CRelation* relation = builder.Relation(name);
        for (const char* property : properties)
            builder.Property(relation, property, FALSE);
        return relation;
    }
    CPatte* Leg(CRelation* relation, CEntite* entity, WORD choice) { return builder.Leg(relation, entity, choice); }
    CViewerMessageLink* LegFigure(CMessageLink* leg, CFigure* relationBox, CFigure* entityBox,
                                  std::vector<POINT> bends = {})
    {
        CViewerMessageLink* line = CreateLinkViewer(leg, DYNAMIC_DOWNCAST(CViewerMessageObject, relationBox),
                                                    DYNAMIC_DOWNCAST(CViewerMessageObject, entityBox));
        // With bends, the points made by CreateLinkViewer are replaced by centre, bends, centre.
        // For boxes centred on (260,320) and (80,140) with the bend (80,400), the route is those
        // two centres with the bend between them. Without bends the line is left as created.
        if (line && !bends.empty()) {
            std::vector<POINT> route{relationBox->GetCenter()};
            route.insert(route.end(), bends.begin(), bends.end());
            route.push_back(entityBox->GetCenter());
            line->ClearPoints();
            line->AddPoints(route.data(), static_cast<int>(route.size()), FALSE);
        }
        return line;
    }
    void Property(CConceptualData* owner, const char* name, BOOL identifier)
    {
        builder.Property(owner, name, identifier);
    }
};

struct Generated {
    CMessageDoc doc;
    MessageBoxHandler previous;
    std::unique_ptr<CTransformationRun> run; // the last one, kept for a look at its state

    Generated()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        // No test can wait for a click: yes/no questions get No, other boxes OK. The mask drops
        // icon and default-button flags, which would otherwise defeat the comparison.
        previous = SetMessageBoxHandler([](const MessageBoxRequest& request) {
            return (request.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
        });
    }
    ~Generated() { SetMessageBoxHandler(previous); }

    CString From(DrawnModel& source, BOOL newModel = TRUE)
    {
        // The new run replaces the one kept from an earlier call, while doc stays, so a second
        // call with newModel FALSE works on the figures already there.
        run = std::make_unique<CTransformationRun>(*source.doc.GetTransformation());
        run->PrepareRun(&source.doc, &doc, newModel);
        return run->RunSteps();
    }
    CMessageObject* Object(WORD type, const char* name) { return doc.FindObject(type, name); }
    std::vector<CFigure*> Figures(WORD type, const char* name)
    {
        std::vector<CFigure*> figures;
        CMessageObject* object = Object(type, name);
        for (int p = object ? object->GetFirstViewerPosition() : -1; p >= 0;)
            figures.push_back(object->GetNextViewer(p));
        return figures;
    }
    CViewerTable* Box(const char* table)
    {
        std::vector<CFigure*> figures = Figures(5, table);
        // Null stands for no figure as well as for several, so a non-null result also proves that
        // the table is drawn exactly once.
        return figures.size() == 1 ? DYNAMIC_DOWNCAST(CViewerTable, figures[0]) : nullptr;
    }
    // The short names of the attribute rows a box shows, in row order.
    static std::string Rows(CViewerTable* box)
    {
        std::string text;
        for (int p = box ? box->GetFirstAttributPosition() : -1; p >= 0;) {
            // GetNextAttributFigure moves p on, and a negative p ends the loop. A null box gives
            // an empty text.
            CFigure* row = box->GetNextAttributFigure(p);
            auto* attribute = row ? DYNAMIC_DOWNCAST(CAttribut, row->GetModelObject()) : nullptr;
            text += (text.empty() ? "" : ", ") + (attribute ? attribute->ShortName().ToUtf8() : std::string("?"));
        }
        return text;
    }
};

inline const CRect kClientPlace(400, 100, 520, 180);
inline const CRect kOrderPlace(20, 100, 140, 180);
inline const CRect kPassPlace(220, 300, 300, 340);

// A: COMMANDE (1,1) PASSER (0,n) CLIENT, the relation drawn below the two
// entities with a bend on each leg.
struct DrawnOrders : DrawnModel {
    // Initialisers run in declaration order, after DrawnModel's constructor has made sub. Keep
    // objects before legs, legs and boxes before lines.
    CEntite* client = Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    CEntite* order = Entity("COMMANDE", {"NUM_COMMANDE"}, {"DATE_CDE"});
    CRelation* pass = Relation("PASSER");
    CPatte* orderLeg = Leg(pass, order, CPatte::kOneOne);
    CPatte* clientLeg = Leg(pass, client, CPatte::kZeroMany);
    CFigure* clientBox = Box(client, kClientPlace);
    CFigure* orderBox = Box(order, kOrderPlace);
    CFigure* passBox = Box(pass, kPassPlace);
    CViewerMessageLink* orderLine = LegFigure(orderLeg, passBox, orderBox, {{80, 400}});
    CViewerMessageLink* clientLine = LegFigure(clientLeg, passBox, clientBox, {{460, 250}});
};

} // namespace vtest
