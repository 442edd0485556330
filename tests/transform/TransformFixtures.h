#pragma once
// Conceptual models built in code and the logical models generated from
// them, shared by the transformation tests.

#include "document/MessageDoc.h"
#include "support/model/ConceptualFixtures.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationRun.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace transform_test {

// A conceptual model of its own, built in code.
struct OwnedModel {
    CMessageDoc ownedDoc;
};
struct Conceptual : OwnedModel, vtest::ConceptualBuilder {
    Conceptual() : vtest::ConceptualBuilder{ownedDoc} {}
    Conceptual(const Conceptual&) = delete;
    Conceptual& operator=(const Conceptual&) = delete;
};

// A logical model generated from a conceptual one; the message boxes of
// the run are recorded and take their default answer (No to a question).
struct Logical {
    CMessageDoc doc;
    std::unique_ptr<CTransformationRun> run; // the last one, kept for a look at its state
    std::vector<std::string> boxes;
    MessageBoxHandler previous;

    Logical()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return (request.type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
        });
    }
    ~Logical() { SetMessageBoxHandler(previous); }

    CString Generate(Conceptual& source, BOOL newModel = TRUE)
    {
        run = std::make_unique<CTransformationRun>(*source.doc.GetTransformation());
        run->PrepareRun(&source.doc, &doc, newModel);
        return run->RunSteps();
    }
    CTable* Table(const char* name) { return DYNAMIC_DOWNCAST(CTable, doc.FindObject(5, name)); }
    CPatteCle* Link(const char* name) { return DYNAMIC_DOWNCAST(CPatteCle, doc.FindObject(9, name)); }

    // "NAME(A, B)", the short names in the table's order.
    std::string Columns(const char* name)
    {
        CTable* table = Table(name);
        if (!table)
            return "no table " + std::string(name);
        std::string text = table->GetName().ToUtf8() + "(";
        for (int p = table->GetFirstAttributePos(), n = 0; p >= 0; ++n) {
            CAttribut* attribute = table->GetNextAttribute(p);
            text += (n ? ", " : "") + attribute->ShortName().ToUtf8();
        }
        return text + ")";
    }
    // The primary key's full name and its columns.
    std::string Key(const char* name)
    {
        CTable* table = Table(name);
        CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
        if (!key)
            return "no key";
        std::string text = key->GetName().ToUtf8() + "(";
        for (int k = 0; k < key->GetAttributeCount(); ++k)
            text += (k ? ", " : "") + key->GetAttribute(k)->ShortName().ToUtf8();
        return text + ")";
    }
    // "CHILD.COLUMN->PARENT.COLUMN, ..." of a link's couples.
    std::string Couples(const char* name)
    {
        CPatteCle* link = Link(name);
        if (!link)
            return "no link " + std::string(name);
        std::string text;
        for (int p = link->GetFirstCouplePosition(); p >= 0;) {
            CCoupleAttributs* couple = link->GetNextCouple(p);
            text += (text.empty() ? "" : ", ") + couple->GetForeignKeyAttribute()->GetName().ToUtf8() + "->" +
                    couple->GetReferencedAttribute()->GetName().ToUtf8();
        }
        return text;
    }
    std::vector<std::string> Names(WORD typeCode)
    {
        CObList list;
        doc.CollectObjectsOfType(typeCode, &list);
        std::vector<std::string> names;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            names.push_back(static_cast<CMessageObject*>(list.GetNext(pos))->GetName().ToUtf8());
        return names;
    }
};

using Names = std::vector<std::string>;

// Every object of the model in order: type, name, codes; tables with their
// columns and key, links with their couples and rules.
inline std::string Snapshot(Logical& logical)
{
    std::string text;
    for (POSITION pos = logical.doc.GetFirstObjectPosition(); pos;) {
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, logical.doc.GetNext(pos));
        CString line;
        line.Format("%u %s %u/%u", object->GetTypeCode(), static_cast<LPCTSTR>(object->GetName()),
                    object->GetTransformCode(), object->GetTransformSubCode());
        text += line.ToUtf8();
        if (object->GetTypeCode() == 5) {
            const std::string name = object->GetName().ToUtf8();
            text += " " + logical.Columns(name.c_str()) + " " + logical.Key(name.c_str());
        } else if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, object)) {
            const std::string name = link->GetName().ToUtf8();
            text += " " + logical.Couples(name.c_str()) + " " + std::to_string(link->GetDeletionRule()) +
                    (link->IsMandatory() ? " mandatory" : "");
        } else if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object)) {
            text += " " + std::to_string(attribute->GetLength()) + (attribute->IsMandatory() ? " mandatory" : "");
        }
        text += "\n";
    }
    return text;
}

// The conceptual fixtures of the transformation tests.

// A: COMMANDE (1,1) PASSER (0,n) CLIENT.
inline void BuildOrders(Conceptual& model) { model.Orders(); }

// B: ETUDIANT (1,n) SUIVRE (0,n) COURS.
inline void BuildCourses(Conceptual& model)
{
    CEntite* student = model.Entity("ETUDIANT", {"NUM_ETUDIANT"});
    CEntite* course = model.Entity("COURS", {"CODE_COURS"});
    CRelation* follow = model.Relation("SUIVRE");
    model.Leg(follow, student, CPatte::kOneMany);
    model.Leg(follow, course, CPatte::kZeroMany);
}

// C: EMPLOYE (0,1) AFFECTER (1,n) SERVICE.
inline void BuildAssignments(Conceptual& model)
{
    CEntite* employee = model.Entity("EMPLOYE", {"NUM_EMPLOYE"}, {"NOM"});
    CEntite* service = model.Entity("SERVICE", {"CODE_SERVICE"});
    CRelation* assign = model.Relation("AFFECTER");
    model.Leg(assign, employee, CPatte::kZeroOne);
    model.Leg(assign, service, CPatte::kOneMany);
}

// D: ENSEIGNER, three (0,n) legs and the property NB_HEURES.
inline void BuildTeaching(Conceptual& model)
{
    CEntite* teacher = model.Entity("PROF", {"NUM_PROF"});
    CEntite* group = model.Entity("CLASSE", {"NUM_CLASSE"});
    CEntite* subject = model.Entity("MATIERE", {"CODE_MATIERE"});
    CRelation* teach = model.Relation("ENSEIGNER");
    for (CEntite* entity : {teacher, group, subject})
        model.Leg(teach, entity, CPatte::kZeroMany);
    model.Property(teach, "NB_HEURES");
}

// E: the reflexive ENCADRER on PERSONNE, legs (0,1) and (0,n) "CHEF".
inline void BuildSupervision(Conceptual& model)
{
    CEntite* person = model.Entity("PERSONNE", {"NUM_PERSONNE"}, {"NOM"});
    CRelation* manage = model.Relation("ENCADRER");
    model.Leg(manage, person, CPatte::kZeroOne);
    model.Leg(manage, person, CPatte::kZeroMany, "CHEF");
}

// F: LIGNE (1,1 relative identifier) COMPOSER (1,n) COMMANDE, and
// LIVRAISON (1,1) LIVRER (0,n) LIGNE made first.
inline void BuildOrderLines(Conceptual& model)
{
    CEntite* order = model.Entity("COMMANDE", {"NUM_COMMANDE"});
    CEntite* line = model.Entity("LIGNE", {"NUM_LIGNE"}, {"QTE"});
    CEntite* delivery = model.Entity("LIVRAISON", {"NUM_LIVRAISON"});
    CRelation* compose = model.Relation("COMPOSER");
    CPatte* relative = model.Leg(compose, line, CPatte::kOneOne);
    relative->SetRelativeIdentifier(TRUE);
    model.Leg(compose, order, CPatte::kOneMany);
    // Made after COMPOSER, made first: LIGNE's key grows under it.
    CRelation* deliver = model.Relation("LIVRER");
    model.Leg(deliver, delivery, CPatte::kOneOne);
    model.Leg(deliver, line, CPatte::kZeroMany);
    model.doc.GetObjectList().RemoveAt(model.doc.GetObjectList().Find(deliver));
    model.doc.GetObjectList().AddHead(deliver);
}

// I: PAYS <- REGION <- VILLE <- QUARTIER, each identified relatively by
// the one before; `order` gives the levels whose relation is made first
// (1 REGION, 2 VILLE, 3 QUARTIER), the top down by default.
inline void BuildDistricts(Conceptual& model, std::vector<int> order = {1, 2, 3})
{
    CEntite* levels[] = {model.Entity("PAYS", {"CODE_PAYS"}, {"NOM_PAYS"}), model.Entity("REGION", {"NUM_REGION"}),
                         model.Entity("VILLE", {"NUM_VILLE"}, {"NOM_VILLE"}),
                         model.Entity("QUARTIER", {"NUM_QUARTIER"})};
    for (int child : order) {
        CRelation* relation = model.Relation(("DANS_" + levels[child - 1]->GetName()).ToUtf8().c_str());
        model.Leg(relation, levels[child], CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
        model.Leg(relation, levels[child - 1], CPatte::kOneMany);
    }
}

// An inheritance of `subTypes` under `generic`, generated with `option`.
inline CHeritage* BuildInheritance(Conceptual& model, const char* name, CEntite* generic,
                                   std::vector<CEntite*> subTypes, long option)
{
    auto* inheritance = new CHeritageSurEntite;
    inheritance->SetName(name);
    model.doc.AddObject(inheritance);
    inheritance->SetGenerationMode(option);
    auto leg = [&](CEntite* end, BOOL isGeneric) {
        CMessageObject* made = new CPatteHeritage;
        BOOL reuse = FALSE;
        ConnectLink(made, inheritance, end, reuse);
        if (isGeneric)
            static_cast<CPatteHeritage*>(made)->SetSecondFlag(1);
    };
    leg(generic, TRUE);
    for (CEntite* subType : subTypes)
        leg(subType, FALSE);
    return inheritance;
}

// G: PERSONNE(NUM_PERSONNE, NOM) over CLIENT(CA), FOURNISSEUR(DELAI).
inline CHeritage* BuildPeople(Conceptual& model, long option)
{
    CEntite* person = model.Entity("PERSONNE", {"NUM_PERSONNE"}, {"NOM"});
    CEntite* client = model.Entity("CLIENT", {}, {"CA"});
    CEntite* supplier = model.Entity("FOURNISSEUR", {}, {"DELAI"});
    return BuildInheritance(model, "ETRE", person, {client, supplier}, option);
}

// J: G, with COMPTE identified relatively by the sub-type CLIENT and
// OPERATION by COMPTE.
inline CHeritage* BuildAccounts(Conceptual& model, long option)
{
    CHeritage* inheritance = BuildPeople(model, option);
    CEntite* client = DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "CLIENT"));
    CEntite* account = model.Entity("COMPTE", {"NUM_COMPTE"}, {"SOLDE"});
    CEntite* operation = model.Entity("OPERATION", {"NUM_OPERATION"});
    CRelation* hold = model.Relation("DETENIR");
    model.Leg(hold, account, CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
    model.Leg(hold, client, CPatte::kZeroMany);
    CRelation* record = model.Relation("PORTER");
    model.Leg(record, operation, CPatte::kOneOne)->SetRelativeIdentifier(TRUE);
    model.Leg(record, account, CPatte::kZeroMany);
    return inheritance;
}

// H: CLIENT historised "Date+Heure".
inline CEntite* BuildHistorisedClient(Conceptual& model)
{
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    client->SetHistorised(TRUE);
    client->SetDatation(3);
    return client;
}

} // namespace transform_test
