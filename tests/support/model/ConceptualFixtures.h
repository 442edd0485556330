/*
 * Fills a document with small conceptual models, each object made with new and added to the
 * document in the same call. Entities and relations come first, because a leg takes pointers to
 * both and uses them at once, without a null check. Entity passes its two name lists to Property.
 */
#pragma once
// Conceptual models built in code: entities with their identifiers and
// other properties, relations and their legs, added to a document.

#include "document/MessageDoc.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"

#include <initializer_list>

namespace vtest {

struct ConceptualBuilder {
    CMessageDoc& doc;

    CEntite* Entity(const char* name, std::initializer_list<const char*> identifiers,
                    std::initializer_list<const char*> others = {})
    {
        auto* entity = new CEntite;
        entity->SetName(name);
        doc.AddObject(entity);
        for (const char* id : identifiers)
            Property(entity, id, TRUE);
        for (const char* other : others)
            Property(entity, other, FALSE);
        return entity;
    }
    CRelation* Relation(const char* name)
    {
        auto* relation = new CRelation;
        relation->SetName(name);
        doc.AddObject(relation);
        return relation;
    }
    CPatte* Leg(CRelation* relation, CEntite* entity, WORD choice, const char* role = "")
    {
        auto* leg = new CPatte;
        doc.AddObject(leg);
        leg->SetFirstEnd(relation);
        leg->SetSecondEnd(entity);
        leg->SetCardinality(choice);
        leg->SetLabel(role);
        // The link is kept from both sides: the leg has its ends, and each end lists the leg under
        // the matching number, 1 for the relation and 2 for the entity.
        relation->InsertReference(-1, leg, 1);
        entity->InsertReference(-1, leg, 2);
        return leg;
    }
    CPropriete* Property(CConceptualData* owner, const char* name, BOOL identifier = FALSE)
    {
        auto* property = new CPropriete;
        // The owner's name becomes a prefix, so NUM_CLIENT on CLIENT is stored as
        // CLIENT.NUM_CLIENT; the owner must therefore be named first.
        property->SetName(owner->GetName() + "." + name);
        doc.AddObject(property);
        property->SetIdentifier(identifier);
        property->SetOwnerCode(owner);
        owner->InsertProperty(-1, property);
        return property;
    }

    // COMMANDE (1,1) PASSER (0,n) CLIENT.
    void Orders()
    {
        // Adds nine objects: two entities, four properties, one relation and two legs.
        CEntite* client = Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
        CEntite* order = Entity("COMMANDE", {"NUM_COMMANDE"}, {"DATE_CDE"});
        CRelation* pass = Relation("PASSER");
        Leg(pass, order, CPatte::kOneOne);
        Leg(pass, client, CPatte::kZeroMany);
    }
};

} // namespace vtest
