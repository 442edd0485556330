#pragma once
// The models of the demonstration workspace (resources/demo), built as the
// program builds them: objects and figures through their own operations, the
// logical model by the transformation of the conceptual one, each drawn on
// its sub-model "Ventes". DemoWorkspaceTest checks that the shipped files are
// what these makers make (VANDREL_UPDATE_FIXTURES=1 writes them again).
//
//   ventes.mcd  CLIENT (0,n) PASSER (1,1) COMMANDE (1,n) CONTENIR (0,n)
//               PRODUIT, CONTENIR carrying QUANTITE (at least 1) and
//               PRIX_VENTE; CLIENT specialised into PARTICULIER and SOCIETE
//               (a partition, each sub-type keeping its client's number);
//               the rule R_QUANTITE, a check on CONTENIR; every property
//               typed and sized
//   ventes.mlr  its logical model, as the transformation makes and places it
//   ventes.mga  an order taken by the sales office, which reads the client
//               and the products of the conceptual model's sub-model and
//               records the order, then delivered by the warehouse

#include "diagram/VuePartielle.h"
#include "diagram/viewers/EntityFigures.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "diagram/viewers/ViewerMessage.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "diagram/viewers/ViewerRegleGestion.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Time.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vtest::demo {

// Every object made at one fixed time, with a fixed model key: the same
// maker always makes the same files.
inline constexpr std::int64_t kMadeAt = 1767603600; // 5 January 2026, 9:00 UTC
inline constexpr DWORD kModelKey = 0x44454D4F;

inline constexpr DWORD kChar = kDataTypeCharacter;
inline constexpr DWORD kVarChar = 366;
inline constexpr DWORD kDecimal = 372;
inline constexpr DWORD kDate = 376;

// The sub-model every demonstration model draws on.
inline CVuePartielle* MainSubModel(CMessageDoc& doc, WORD kind, const char* name)
{
    doc.SetModelKind(kind);
    doc.SetInteractive(FALSE);
    auto* sub = new CVuePartielle(name);
    sub->SetId(1);
    doc.AddSubModel(sub);
    doc.SetCurrentSubModelCode(1);
    return sub;
}

// The object's figure with its top left corner there, fitted to its texts.
template <class F = CViewerMessageObject> F* Place(CVuePartielle* sub, CMessageObject* object, int x, int y)
{
    auto* figure = dynamic_cast<F*>(sub->AddFigure(object, FALSE));
    EXPECT_NE(figure, nullptr) << object->GetName().ToUtf8();
    if (figure) {
        figure->SetRect(x, y, x + 1, y + 1);
        figure->Invalidate();
    }
    return figure;
}

// A property as its dialog leaves it: the type with its default size, the
// length and decimals given instead when not 0, mandatory when asked.
struct PropertyDef {
    const char* name;
    DWORD type;
    WORD length = 0;
    WORD decimals = 0;
    bool mandatory = false;
    const char* minimum = "";
};

class ConceptualMaker {
public:
    explicit ConceptualMaker(CMessageDoc& doc) : m_doc(doc) {}

    CEntite* Entity(const char* name, std::initializer_list<PropertyDef> identifiers,
                    std::initializer_list<PropertyDef> others)
    {
        auto* entity = new CEntite;
        entity->SetName(name);
        m_doc.AddObject(entity);
        for (const PropertyDef& def : identifiers)
            Property(entity, def, TRUE);
        for (const PropertyDef& def : others)
            Property(entity, def, FALSE);
        return entity;
    }
    CRelation* Relation(const char* name, std::initializer_list<PropertyDef> properties = {})
    {
        auto* relation = new CRelation;
        relation->SetName(name);
        m_doc.AddObject(relation);
        for (const PropertyDef& def : properties)
            Property(relation, def, FALSE);
        return relation;
    }
    // The leg between the two boxes, as the relationship tool draws it.
    void Leg(CViewerRelation* relationBox, CViewerMessageObject* entityBox, WORD cardinality)
    {
        CMessageObject* leg = new CPatte;
        BOOL reuse = TRUE;
        ConnectLink(leg, DYNAMIC_DOWNCAST(CMethodObject, relationBox->GetModelObject()),
                    DYNAMIC_DOWNCAST(CMethodObject, entityBox->GetModelObject()), reuse);
        static_cast<CPatte*>(leg)->SetCardinality(cardinality);
        CreateLinkViewer(leg, relationBox, entityBox);
    }

private:
    void Property(CConceptualData* owner, const PropertyDef& def, BOOL identifier)
    {
        auto* property = new CPropriete;
        property->SetName(owner->GetName() + "." + def.name);
        m_doc.AddObject(property);
        owner->InsertProperty(-1, property);
        property->SetOwnerCode(owner);
        property->SetIdentifier(identifier);
        property->SetDataType(def.type);
        property->ApplyTypeDefaults();
        if (def.length != 0) {
            property->SetLength(def.length);
            property->SetDecimals(def.decimals);
        }
        if (def.mandatory)
            property->SetMandatory(TRUE);
        property->SetMinValue(def.minimum);
    }

    CMessageDoc& m_doc;
};

// The conceptual model, drawn on its sub-model "Ventes".
inline void MakeConceptual(CMessageDoc& doc)
{
    CTime::SetFixedCurrentTime(kMadeAt);
    CVuePartielle* sub = MainSubModel(doc, CMessageDoc::kConceptual, "Ventes");
    doc.SetModelKey(kModelKey);
    ConceptualMaker model(doc);
    CEntite* client = model.Entity("CLIENT", {{"NUM_CLIENT", kDataTypeInteger}},
                                   {{"NOM", kVarChar, 40, 0, true},
                                    {"ADRESSE", kVarChar, 60},
                                    {"CODE_POSTAL", kChar, 5},
                                    {"VILLE", kVarChar, 40}});
    CEntite* person = model.Entity("PARTICULIER", {}, {{"PRENOM", kVarChar, 30}});
    CEntite* company = model.Entity("SOCIETE", {}, {{"SIRET", kChar, 14, 0, true}});
    CEntite* order =
        model.Entity("COMMANDE", {{"NUM_COMMANDE", kDataTypeInteger}}, {{"DATE_COMMANDE", kDate, 0, 0, true}});
    CEntite* product = model.Entity("PRODUIT", {{"REF_PRODUIT", kChar, 8}},
                                    {{"LIBELLE", kVarChar, 50, 0, true}, {"PRIX_UNITAIRE", kDecimal, 10, 2, true}});
    CRelation* pass = model.Relation("PASSER");
    CRelation* contain = model.Relation(
        "CONTENIR", {{"QUANTITE", kDataTypeInteger, 0, 0, true, "1"}, {"PRIX_VENTE", kDecimal, 10, 2, true}});

    auto* clientBox = Place(sub, client, 40, 40);
    auto* orderBox = Place(sub, order, 380, 40);
    auto* productBox = Place(sub, product, 620, 258);
    auto* personBox = Place(sub, person, 20, 300);
    auto* companyBox = Place(sub, company, 180, 300);
    auto* passBox = Place<CViewerRelation>(sub, pass, 230, 60);
    auto* containBox = Place<CViewerRelation>(sub, contain, 385, 260);
    sub->SyncAllItemFigures();
    for (CFigure* box :
         std::initializer_list<CFigure*>{clientBox, orderBox, productBox, personBox, companyBox, passBox, containBox})
        box->Invalidate();
    model.Leg(passBox, clientBox, CPatte::kZeroMany);
    model.Leg(passBox, orderBox, CPatte::kOneOne);
    model.Leg(containBox, orderBox, CPatte::kOneMany);
    model.Leg(containBox, productBox, CPatte::kZeroMany);

    // Every client is a person or a company, never both; each keeps its
    // client's number.
    auto* inheritance = new CHeritageSurEntite;
    inheritance->SetName("H_CLIENT");
    inheritance->SetKind(CHeritage::kPartition);
    inheritance->SetGenerationMode(0);
    doc.AddObject(inheritance);
    auto* inheritanceBox = Place<CViewerHeritage>(sub, inheritance, 105, 200);
    sub->ClearSelection();
    for (CFigure* figure : std::initializer_list<CFigure*>{personBox, companyBox, clientBox})
        sub->AddToSelection(figure); // the generic entity is the primary selection
    inheritanceBox->LinkToSelection();
    for (int position = inheritanceBox->GetFirstLegPosition(); position >= 0;)
        if (CFigure* leg = inheritanceBox->GetNextLegFigure(position))
            leg->Invalidate();

    auto* rule = new CRegleGestion;
    rule->SetName("R_QUANTITE");
    doc.AddObject(rule);
    rule->SetConceptualText("La quantité commandée\r\nd'un produit est positive", FALSE, nullptr, FALSE);
    rule->SetImplementationKind(CRegleGestion::kCheck);
    rule->SetLogicalText("QUANTITE > 0", FALSE, nullptr, FALSE);
    auto* ruleBox = Place<CViewerRegleGestion>(sub, rule, 570, 150);
    ruleBox->SetRuleDisplayWord(1);
    ruleBox->Invalidate();
    CMessageObject* ruleLeg = new CPatteRegle;
    BOOL reuse = TRUE;
    ConnectLink(ruleLeg, rule, contain, reuse);
    CreateLinkViewer(ruleLeg, ruleBox, containBox);
    sub->ClearSelection();
    CTime::SetFixedCurrentTime(0);
}

// The logical model the transformation makes of `conceptual`, shown as the
// program shows it: the figures of each sub-model fitted to what they show
// at the end of the run (the model's window does it). The message boxes of
// the run are kept and take their default answer; the failed step's name, or
// empty.
inline CString Transform(CMessageDoc& conceptual, CMessageDoc& logical, std::vector<std::string>* boxes = nullptr)
{
    logical.SetModelKind(CMessageDoc::kLogical);
    logical.SetInteractive(FALSE);
    const MessageBoxHandler previous = SetMessageBoxHandler([boxes](const MessageBoxRequest& request) {
        if (boxes)
            boxes->push_back(request.text.ToUtf8());
        return (request.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    });
    CTransformationRun run(*conceptual.GetTransformation());
    run.PrepareRun(&conceptual, &logical, TRUE);
    const CString failed = run.RunSteps();
    for (POSITION pos = logical.GetFirstSubModelPosition(); pos;)
        static_cast<CVuePartielle*>(logical.GetSubModels().GetNext(pos))->RecomputeFigures();
    SetMessageBoxHandler(previous);
    return failed;
}

template <class T> T* AddNamed(CMessageDoc& doc, const char* name)
{
    auto* object = new T;
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

// A flow between two drawn processing objects, with its condition.
inline void Flow(CViewerMessageObject* from, CViewerMessageObject* to, const char* condition = "")
{
    CMessageObject* link = new CPatteFlux;
    BOOL reuse = FALSE;
    ConnectLink(link, DYNAMIC_DOWNCAST(CMethodObject, from->GetModelObject()),
                DYNAMIC_DOWNCAST(CMethodObject, to->GetModelObject()), reuse);
    static_cast<CPatteFlux*>(link)->SetCondition(condition);
    CreateLinkViewer(link, from, to);
}

// What an activity does with the objects of the data view's sub-model,
// by name: 'r' reads, 'c' creates.
inline void DataViewLink(CViewerMessageObject* activity, CViewerMessageObject* view, CVuePartielle* shown,
                         const std::map<std::string, char>& actions)
{
    CMessageObject* made = new CPatteSousSchema;
    BOOL reuse = FALSE;
    ConnectLink(made, DYNAMIC_DOWNCAST(CMethodObject, activity->GetModelObject()),
                DYNAMIC_DOWNCAST(CMethodObject, view->GetModelObject()), reuse);
    auto* link = static_cast<CPatteSousSchema*>(made);
    EXPECT_TRUE(link->RefreshActionsFrom(shown));
    for (POSITION pos = link->GetActions().GetHeadPosition(); pos;) {
        auto* item = static_cast<CActionItem*>(link->GetActions().GetNext(pos));
        const auto action = actions.find(item->GetObjectName().ToUtf8());
        if (action == actions.end())
            continue;
        item->SetRead(action->second == 'r');
        item->SetCreated(action->second == 'c');
    }
    link->UpdateArrowFlagsFromActions();
    CreateLinkViewer(link, activity, view);
}

// An activity with its frequency (a day), duration and codes filled in.
inline CActivite* Activity(CMessageDoc& doc, const char* name, const char* detail, const char* frequency,
                           const char* duration)
{
    auto* activity = AddNamed<CActivite>(doc, name);
    activity->SetDetailText(detail);
    activity->SetFrequency(frequency);
    activity->SetTimeUnit(3);
    activity->SetDuration(duration);
    activity->SetAutomation(1);
    activity->SetResponseDelay(1);
    activity->SetOperatingMode(1);
    return activity;
}

// The processing model: an order is taken by the sales office, which reads
// the client and the products of the conceptual model's sub-model and
// records the order; once accepted, the warehouse delivers it to the client.
inline void MakeProcessing(CMessageDoc& doc, CMessageDoc& conceptual)
{
    CTime::SetFixedCurrentTime(kMadeAt);
    CVuePartielle* sub = MainSubModel(doc, CMessageDoc::kProcessing, "Ventes");
    doc.SetModelKey(kModelKey + 1);
    std::vector<CViewerPosteTravail*> stations;
    const char* stationNames[] = {"Service commercial", "Magasin"};
    for (int i = 0; i < 2; ++i) {
        auto* station = AddNamed<CPosteTravail>(doc, stationNames[i]);
        auto* frame = dynamic_cast<CViewerPosteTravail*>(sub->AddFigure(station, FALSE));
        EXPECT_NE(frame, nullptr);
        frame->SetRect(20 + 300 * i, 150, 300 + 300 * i, 390);
        frame->Invalidate();
        stations.push_back(frame);
    }
    auto* client = AddNamed<CUniteActive>(doc, "CLIENT");
    client->SetSubType("Externe");
    auto* order = AddNamed<CMessage>(doc, "COMMANDE");
    order->SetSupport("Bon de commande");
    order->SetFrequency("40");
    order->SetTimeUnit(3);
    auto* delivery = AddNamed<CMessage>(doc, "BON_LIVRAISON");
    delivery->SetSupport("Papier");
    delivery->SetFrequency("35");
    delivery->SetTimeUnit(3);
    CActivite* record =
        Activity(doc, "A1.Enregistrer", "Contrôler le client\r\nContrôler les produits\r\nEnregistrer les lignes", "40",
                 "10 min");
    record->SetSynchronisation("COMMANDE");
    record->AddCondition(new CRegleEmission("Acceptée"));
    record->AddCondition(new CRegleEmission("Refusée"));
    auto* accepted = AddNamed<CEtatObject>(doc, "COMMANDE.Traitement.Acceptée");
    CActivite* deliver =
        Activity(doc, "A2.Livrer", "Préparer les produits\r\nÉditer le bon de livraison", "35", "30 min");
    auto* dataView = AddNamed<CSousSchema>(doc, "ventes.mcd : Ventes");

    auto* clientBox = Place(sub, client, 40, 20);
    auto* orderBox = Place(sub, order, 60, 100);
    auto* deliveryBox = Place(sub, delivery, 380, 20);
    auto* recordBox = Place(sub, record, 60, 200);
    auto* acceptedBox = Place<CViewerEtatObject>(sub, accepted, 200, 315);
    acceptedBox->SetShowType(TRUE);
    acceptedBox->Invalidate();
    auto* deliverBox = Place(sub, deliver, 380, 200);
    auto* dataViewBox = Place(sub, dataView, 115, 420);
    sub->SyncAllItemFigures();
    for (CViewerPosteTravail* frame : stations)
        frame->CaptureActivities();

    Flow(clientBox, orderBox);
    Flow(orderBox, recordBox);
    Flow(recordBox, acceptedBox, "Acceptée");
    Flow(acceptedBox, deliverBox);
    Flow(deliverBox, deliveryBox);
    Flow(deliveryBox, clientBox);
    CVuePartielle* shown = conceptual.GetFirstSubModel();
    DataViewLink(recordBox, dataViewBox, shown,
                 {{"CLIENT", 'r'}, {"PRODUIT", 'r'}, {"COMMANDE", 'c'}, {"CONTENIR", 'c'}});
    sub->ClearSelection();
    CTime::SetFixedCurrentTime(0);
}

// The makers' time from its construction on.
struct MakersClock {
    MakersClock() { CTime::SetFixedCurrentTime(kMadeAt); }
};

// The three models of the workspace, created at the makers' time; the
// conceptual one as the transformation leaves it. The run's message boxes
// go to `boxes`.
struct Models {
    MakersClock clock;
    CMessageDoc conceptual;
    CMessageDoc logical;
    CMessageDoc processing;
    CString failedStep;
    std::vector<std::string> boxes;

    Models()
    {
        MakeConceptual(conceptual);
        CTime::SetFixedCurrentTime(kMadeAt);
        failedStep = Transform(conceptual, logical, &boxes);
        MakeProcessing(processing, conceptual);
        CTime::SetFixedCurrentTime(0);
    }
};

} // namespace vtest::demo
