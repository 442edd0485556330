// Conceptual models turned into logical ones, headless, with the default
// options and a new logical model unless a test says otherwise.

#include "document/MessageDoc.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "records/ModelOptions.h"
#include "records/TransformationMCDMLD.h"
#include "support/TestSupport.h"
#include "transform/TransformFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace transform_test;

namespace {


// The expected strings show how a foreign key is named and filled. The parent's key column
// NUM_CLIENT is copied into the child with the parent table's name as suffix, giving
// NUM_CLIENT_CLIENT, and stands after the child's own identifier and before its plain columns. A
// couple reads child column -> parent column.
TEST(TransformationFixtures, OneToManyGivesAForeignKeyWithTheParentKeyCopied)
{
    Conceptual model;
    BuildOrders(model);
    Logical logical;
    EXPECT_EQ(logical.Generate(model), "");
    EXPECT_EQ(logical.Columns("CLIENT"), "CLIENT(NUM_CLIENT, NOM)");
    EXPECT_EQ(logical.Columns("COMMANDE"), "COMMANDE(NUM_COMMANDE, NUM_CLIENT_CLIENT, DATE_CDE)");
    EXPECT_EQ(logical.Key("CLIENT"), "CLIENT.PK_CLIENT(NUM_CLIENT)");
    EXPECT_EQ(logical.Key("COMMANDE"), "COMMANDE.PK_COMMANDE(NUM_COMMANDE)");
    CPatteCle* link = logical.Link("FK_COMMANDE_CLIENT");
    // Stops the test here when the link is absent, since the checks below dereference it; an
    // EXPECT would carry on into a null pointer.
    ASSERT_TRUE(link);
    EXPECT_EQ(logical.Couples("FK_COMMANDE_CLIENT"), "COMMANDE.NUM_CLIENT_CLIENT->CLIENT.NUM_CLIENT");
    EXPECT_EQ(link->GetChildTable(), logical.Table("COMMANDE"));
    EXPECT_EQ(link->GetParentTable(), logical.Table("CLIENT"));
    EXPECT_TRUE(link->IsMandatory());
    EXPECT_FALSE(link->IsNullAllowed());
    EXPECT_EQ(link->GetLabel(), "PASSER");
    EXPECT_EQ(link->GetDeletionRule(), CPatteCle::kRestrict); // "Interdite si occ. fille"
    EXPECT_TRUE(logical.Table("COMMANDE")->FindAttribute("COMMANDE.NUM_CLIENT_CLIENT", FALSE)->IsMandatory());
    // The list isn't sorted before the comparison, so the order is checked too: one index per
    // primary key, then the one on the foreign key.
    EXPECT_EQ(logical.Names(10),
              (Names{"CLIENT.I_PK_CLIENT", "COMMANDE.I_PK_COMMANDE", "COMMANDE.I_FK_COMMANDE_CLIENT"}));
    // The table's alias is the entity's conceptual name.
    EXPECT_EQ(logical.Table("COMMANDE")->GetAlias(), "COMMANDE");
}

// Here the relation itself becomes a table, the child of both entities' tables. Its copied columns
// enter the primary key, so they keep their bare names: NUM_ETUDIANT, not NUM_ETUDIANT_ETUDIANT.
TEST(TransformationFixtures, ManyToManyGivesATableKeyedOnBothCopies)
{
    Conceptual model;
    BuildCourses(model);
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("SUIVRE"), "SUIVRE(NUM_ETUDIANT, CODE_COURS)");
    EXPECT_EQ(logical.Key("SUIVRE"), "SUIVRE.PK_SUIVRE(NUM_ETUDIANT, CODE_COURS)");
    for (const char* name : {"FK_SUIVRE_ETUDIANT", "FK_SUIVRE_COURS"}) {
        CPatteCle* link = logical.Link(name);
        ASSERT_TRUE(link) << name;
        EXPECT_TRUE(link->IsMandatory()) << name;
        EXPECT_EQ(link->GetDeletionRule(), CPatteCle::kCascade) << name; // "Supprime occ. filles"
        EXPECT_FALSE(link->IsForeignKeyUpdateAllowed()) << name;         // identifying
    }
}

// Optionality has to show in three places at once: the link, its null rule and the copied column.
// The deletion rule follows it, set null here against restrict for the mandatory link of the
// orders model.
TEST(TransformationFixtures, OptionalLegGivesAnOptionalColumn)
{
    Conceptual model;
    BuildAssignments(model);
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("EMPLOYE"), "EMPLOYE(NUM_EMPLOYE, CODE_SERVICE_SERVICE, NOM)");
    CPatteCle* link = logical.Link("FK_EMPLOYE_SERVICE");
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->IsMandatory());
    EXPECT_TRUE(link->IsNullAllowed());
    EXPECT_EQ(link->GetDeletionRule(), CPatteCle::kSetNull); // "Clé étrangère nulle"
    EXPECT_FALSE(logical.Table("EMPLOYE")->FindAttribute("EMPLOYE.CODE_SERVICE_SERVICE", FALSE)->IsMandatory());
}

// Same scheme as a many-to-many relation, with one more leg: every copy is in the key under its
// bare name, and NB_HEURES follows as a plain column outside it.
TEST(TransformationFixtures, TernaryRelationGivesATableKeyedOnTheThreeCopies)
{
    Conceptual model;
    BuildTeaching(model);
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("ENSEIGNER"), "ENSEIGNER(NUM_PROF, NUM_CLASSE, CODE_MATIERE, NB_HEURES)");
    EXPECT_EQ(logical.Key("ENSEIGNER"), "ENSEIGNER.PK_ENSEIGNER(NUM_PROF, NUM_CLASSE, CODE_MATIERE)");
    for (const char* name : {"FK_ENSEIGNER_PROF", "FK_ENSEIGNER_CLASSE", "FK_ENSEIGNER_MATIERE"})
        EXPECT_TRUE(logical.Link(name)) << name;
}

// A uniqueness constraint designating CLASSE: a class follows from the
// teacher and the subject, so its copy stays out of the key; with every leg
// (0,1) the last one alone forms the key.
TEST(TransformationFixtures, TernaryRelationKeepsTheDesignatedEntityOutOfTheKey)
{
    // Each cardinality gets its own models, so nothing generated by the first pass can influence
    // the second.
    for (WORD cardinality : {CPatte::kZeroMany, CPatte::kZeroOne}) {
        Conceptual model;
        CEntite* teacher = model.Entity("PROF", {"NUM_PROF"});
        CEntite* group = model.Entity("CLASSE", {"NUM_CLASSE"});
        CEntite* subject = model.Entity("MATIERE", {"CODE_MATIERE"});
        CRelation* teach = model.Relation("ENSEIGNER");
        // The order of this list matters: it makes MATIERE the last leg, so with (0,1) everywhere
        // CODE_MATIERE alone is the key, and it also gives the order of the key columns with
        // (0,n).
        for (CEntite* entity : {teacher, group, subject})
            model.Leg(teach, entity, cardinality);
        // The constraint is wired by hand with two legs of its own, one to the relation and one to
        // the entity. Both start at the constraint and are listed in it by id, and the relation
        // also gets a reference to its leg.
        auto* constraint = new CContrainteUnicite;
        model.doc.AddObject(constraint);
        auto* toRelation = new CPatteContrainte;
        model.doc.AddObject(toRelation);
        toRelation->SetFirstEnd(constraint);
        toRelation->SetSecondEnd(teach);
        teach->InsertReference(-1, toRelation, 2);
        constraint->GetLegs().InsertId(-1, toRelation->GetId());
        auto* toGroup = new CPatteContrainte;
        model.doc.AddObject(toGroup);
        toGroup->SetFirstEnd(constraint);
        toGroup->SetSecondEnd(group);
        toGroup->SetSecondFlag(1); // the designated entity
        constraint->GetLegs().InsertId(-1, toGroup->GetId());
        Logical logical;
        logical.Generate(model);
        // A copy out of the key is named after its table, as any plain foreign key's.
        EXPECT_EQ(logical.Columns("ENSEIGNER"), cardinality == CPatte::kZeroMany
                                                    ? "ENSEIGNER(NUM_PROF, CODE_MATIERE, NUM_CLASSE_CLASSE)"
                                                    : "ENSEIGNER(CODE_MATIERE, NUM_PROF_PROF, NUM_CLASSE_CLASSE)");
        // With (0,n), PROF and MATIERE share the key and only CLASSE is left out. With (0,1), PROF
        // drops out as well, which is why its copy becomes NUM_PROF_PROF in the columns above
        // while CODE_MATIERE keeps its bare name.
        EXPECT_EQ(logical.Key("ENSEIGNER"), cardinality == CPatte::kZeroMany
                                                ? "ENSEIGNER.PK_ENSEIGNER(NUM_PROF, CODE_MATIERE)"
                                                : "ENSEIGNER.PK_ENSEIGNER(CODE_MATIERE)");
        CPatteCle* link = logical.Link("FK_ENSEIGNER_CLASSE");
        ASSERT_TRUE(link);
        EXPECT_FALSE(link->IsMandatory()) << "out of the key, optional";
    }
}

// Parent and child are the same table, so the copy can't be called NUM_PERSONNE again. The role
// CHEF serves as the suffix where other foreign keys take the parent table's name, giving
// NUM_PERSONNE_CHEF.
TEST(TransformationFixtures, ReflexiveRelationCopiesTheKeyUnderTheRole)
{
    Conceptual model;
    BuildSupervision(model);
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("PERSONNE"), "PERSONNE(NUM_PERSONNE, NUM_PERSONNE_CHEF, NOM)");
    CPatteCle* link = logical.Link("FK_PERSONNE_PERSONNE");
    ASSERT_TRUE(link);
    EXPECT_FALSE(link->IsMandatory());
    EXPECT_EQ(logical.Couples("FK_PERSONNE_PERSONNE"), "PERSONNE.NUM_PERSONNE_CHEF->PERSONNE.NUM_PERSONNE");
}

// A relative identifier puts the parent's key in front of the child's own: COMMANDE gives
// NUM_COMMANDE, then comes NUM_LIGNE. The link is then identifying, so it cascades on deletion and
// its foreign key can't be updated, as with the links of a relation table.
TEST(TransformationFixtures, RelativeIdentifierExtendsTheKeyDownTheChain)
{
    Conceptual model;
    BuildOrderLines(model);
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("LIGNE"), "LIGNE(NUM_COMMANDE, NUM_LIGNE, QTE)");
    EXPECT_EQ(logical.Key("LIGNE"), "LIGNE.PK_LIGNE(NUM_COMMANDE, NUM_LIGNE)");
    CPatteCle* link = logical.Link("FK_LIGNE_COMMANDE");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->GetDeletionRule(), CPatteCle::kCascade);
    EXPECT_FALSE(link->IsForeignKeyUpdateAllowed());
    // The table that references LIGNE holds both of its key columns, in the key's order.
    EXPECT_EQ(logical.Couples("FK_LIVRAISON_LIGNE"),
              "LIVRAISON.NUM_COMMANDE->LIGNE.NUM_COMMANDE, LIVRAISON.NUM_LIGNE_LIGNE->LIGNE.NUM_LIGNE");
}

// Each level's key is the whole key of the level above, then its own
// identifier, and each link carries that whole key, whichever relation of
// the chain is made first.
TEST(TransformationFixtures, RelativeIdentifiersCarryTheWholeKeyDownAChain)
{
    // Must start in ascending order: next_permutation returns false once it wraps round to the
    // sorted sequence, so from here the loop goes through all six orders, while another start
    // would leave some out.
    std::vector<int> order = {1, 2, 3};
    do {
        SCOPED_TRACE("relations made in the order " + std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]));
        Conceptual model;
        BuildDistricts(model, order);
        Logical logical;
        // Without a generated model the checks below mean little, so the first order that fails
        // ends the whole test; the trace above tells which one it was.
        ASSERT_EQ(logical.Generate(model), "");
        EXPECT_EQ(logical.Key("REGION"), "REGION.PK_REGION(CODE_PAYS, NUM_REGION)");
        EXPECT_EQ(logical.Key("VILLE"), "VILLE.PK_VILLE(CODE_PAYS, NUM_REGION, NUM_VILLE)");
        EXPECT_EQ(logical.Key("QUARTIER"), "QUARTIER.PK_QUARTIER(CODE_PAYS, NUM_REGION, NUM_VILLE, NUM_QUARTIER)");
        EXPECT_EQ(logical.Columns("VILLE"), "VILLE(CODE_PAYS, NUM_REGION, NUM_VILLE, NOM_VILLE)");
        EXPECT_EQ(logical.Columns("QUARTIER"), "QUARTIER(CODE_PAYS, NUM_REGION, NUM_VILLE, NUM_QUARTIER)");
        // The order in which links are made may change with the order of the relations, so the
        // names are sorted before they are compared.
        Names links = logical.Names(9);
        std::sort(links.begin(), links.end());
        EXPECT_EQ(links, (Names{"FK_QUARTIER_VILLE", "FK_REGION_PAYS", "FK_VILLE_REGION"})) << "one link per relation";
        EXPECT_EQ(logical.Couples("FK_REGION_PAYS"), "REGION.CODE_PAYS->PAYS.CODE_PAYS");
        EXPECT_EQ(logical.Couples("FK_VILLE_REGION"),
                  "VILLE.CODE_PAYS->REGION.CODE_PAYS, VILLE.NUM_REGION->REGION.NUM_REGION");
        // The link carries the three columns of VILLE's key, two of which VILLE itself received
        // from above. QUARTIER's own NUM_QUARTIER is in its key but not in the link.
        EXPECT_EQ(logical.Couples("FK_QUARTIER_VILLE"),
                  "QUARTIER.CODE_PAYS->VILLE.CODE_PAYS, QUARTIER.NUM_REGION->VILLE.NUM_REGION, "
                  "QUARTIER.NUM_VILLE->VILLE.NUM_VILLE");
        for (const char* name : {"FK_REGION_PAYS", "FK_VILLE_REGION", "FK_QUARTIER_VILLE"}) {
            CPatteCle* link = logical.Link(name);
            ASSERT_TRUE(link) << name;
            // Two signs of an identifying link are checked together: a non-zero source on the
            // link, and all of its child columns lying in the child's primary key. One without the
            // other would leave the link and the key in disagreement.
            EXPECT_NE(link->GetSource(), 0) << name << ": identifying";
            EXPECT_TRUE(link->GetChildTable()->AllKeyAttributesInPrimaryKey(link)) << name;
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace

namespace {

// The second call, with FALSE, runs again into the same logical model instead of a new one. It
// must find every object it made before: a duplicate, a lost object or a renamed one would change
// the snapshot text, and a message would show in the boxes.
TEST(TransformationRegeneration, KeepingChangesOfAnUnchangedModelChangesNothing)
{
    Conceptual model;
    BuildOrders(model);
    BuildAssignments(model);
    Logical logical;
    logical.Generate(model);
    const std::string first = Snapshot(logical);
    EXPECT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(Snapshot(logical), first);
    EXPECT_TRUE(logical.boxes.empty());
}

// Edits are made on both sides between two runs. The kept run has to merge them: the user's name,
// length and extra table stay, the new property arrives, and what came from the deleted objects
// disappears.
TEST(TransformationRegeneration, KeptChangesStayAndWhatTheModelLostGoes)
{
    Conceptual model;
    BuildOrders(model);
    BuildAssignments(model);
    Logical logical;
    logical.Generate(model);
    // The user's changes in the logical model.
    CTable* client = logical.Table("CLIENT");
    // A rename takes three steps: the table's own name, the document's record of it under the old
    // name, then the items whose names start with the table's. The lookup of CLIENTS.NOM just
    // below depends on the last step.
    client->SetName("CLIENTS");
    logical.doc.RenameObject(client, "CLIENT");
    client->RenameItems("CLIENT", "CLIENTS");
    logical.Table("CLIENTS")->FindAttribute("CLIENTS.NOM", FALSE)->SetLength(60);
    // AUDIT has no counterpart in the conceptual model, so it shows what happens to a table the
    // transformation didn't make: it stays while changes are kept and goes once they aren't.
    auto* audit = new CTable;
    audit->SetName("AUDIT");
    logical.doc.AddObject(audit);
    // And in the conceptual model.
    model.Property(DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "CLIENT")), "EMAIL");
    // Deleting the relation and then its entity must remove three things on the next run: the
    // table SERVICE, the link FK_EMPLOYE_SERVICE and the copied column CODE_SERVICE_SERVICE in
    // EMPLOYE.
    model.doc.DeleteObject(model.doc.FindObject(2, "AFFECTER"), 1);
    model.doc.DeleteObject(model.doc.FindObject(1, "SERVICE"), 1);

    EXPECT_EQ(logical.Generate(model, FALSE), "");
    // EMAIL lands in the renamed table, so the run has matched it to the entity CLIENT although
    // their names now differ. A match by name alone would have made a second table, which the
    // check on CLIENT below excludes.
    EXPECT_EQ(logical.Columns("CLIENTS"), "CLIENTS(NUM_CLIENT, NOM, EMAIL)");
    EXPECT_EQ(logical.Table("CLIENTS")->FindAttribute("CLIENTS.NOM", FALSE)->GetLength(), 60);
    EXPECT_FALSE(logical.Table("CLIENT"));
    EXPECT_TRUE(logical.Table("AUDIT"));
    EXPECT_FALSE(logical.Table("SERVICE"));
    EXPECT_FALSE(logical.Link("FK_EMPLOYE_SERVICE"));
    EXPECT_EQ(logical.Columns("EMPLOYE"), "EMPLOYE(NUM_EMPLOYE, NOM)");
    // The link follows the parent's new name on its right-hand side, while the child column keeps
    // the name it was first given.
    EXPECT_EQ(logical.Couples("FK_COMMANDE_CLIENT"), "COMMANDE.NUM_CLIENT_CLIENT->CLIENTS.NUM_CLIENT");

    // Without keeping changes the generated names come back.
    model.doc.GetTransformation()->keepChanges = 0;
    // This still runs into the existing model; only the option differs. The rename is undone and
    // the table without a conceptual source is dropped.
    logical.Generate(model, FALSE);
    EXPECT_TRUE(logical.Table("CLIENT"));
    EXPECT_FALSE(logical.Table("AUDIT"));
}

// The keys and links of a logical model, in name order: each table's key
// and column counts, each link's couple count (the columns' names may stay
// as a run keeping changes found them).
std::string Shape(Logical& logical)
{
    std::string text;
    // Sorted because a model brought up to date and one made from scratch may hold the same tables
    // in a different order.
    Names tables = logical.Names(5);
    std::sort(tables.begin(), tables.end());
    for (const std::string& name : tables) {
        CTable* table = logical.Table(name.c_str());
        CClePrimaire* key = table->GetPrimaryKey();
        // One line per table, key count before column count: LIGNE(NUM_COMMANDE, NUM_LIGNE, QTE)
        // with its key on the first two gives "LIGNE 2/3". A table without a primary key shows -1,
        // which sets it apart from a key that has no columns.
        text += name + " " + std::to_string(key ? key->GetAttributeCount() : -1) + "/" +
                std::to_string(table->GetAttributeCount()) + "\n";
    }
    Names links = logical.Names(9);
    std::sort(links.begin(), links.end());
    for (const std::string& name : links)
        text += name + " " + std::to_string(logical.Link(name.c_str())->GetCoupleCount()) + "\n";
    return text;
}

// A relation whose leg loses its relative identifier takes its columns out
// of the key, and their copies out of the keys down the chain, on the next
// run as a run into a new model would.
TEST(TransformationRegeneration, ALinkNoLongerIdentifyingLeavesTheKeysDownItsChain)
{
    // Finds a leg by its two ends, the relation first and the entity second, comparing the objects
    // themselves. It gives the first match, so it suits relations that meet the entity once, and
    // nullptr when there is none.
    auto leg = [](Conceptual& model, const char* relation, const char* entity) -> CPatte* {
        CMessageObject* from = model.doc.FindObject(2, relation);
        CMessageObject* to = model.doc.FindObject(1, entity);
        for (CVRObject* object : model.doc.GetObjects())
            if (auto* found = DYNAMIC_DOWNCAST(CPatte, object);
                found && found->GetFirstEnd() == from && found->GetSecondEnd() == to)
                return found;
        return nullptr;
    };
    // BuildOrderLines fits the build member directly. BuildDistricts takes the order as a second,
    // defaulted parameter, and default arguments are lost when a function is stored in a
    // std::function, hence the lambdas around it.
    const struct {
        const char* label;
        std::function<void(Conceptual&)> build;
        const char* relation;
        const char* entity;
        const char* changedKey;
        const char* changedLink; // and its couples after the change
        const char* couples;
    } cases[] = {
        {"LIGNE no longer identified by COMMANDE", BuildOrderLines, "COMPOSER", "LIGNE", "LIGNE.PK_LIGNE(NUM_LIGNE)",
         "FK_LIVRAISON_LIGNE", "LIVRAISON.NUM_LIGNE_LIGNE->LIGNE.NUM_LIGNE"},
        {"REGION no longer identified by PAYS", [](Conceptual& m) { BuildDistricts(m); }, "DANS_PAYS", "REGION",
         "QUARTIER.PK_QUARTIER(NUM_REGION, NUM_VILLE, NUM_QUARTIER)", "FK_QUARTIER_VILLE",
         "QUARTIER.NUM_REGION->VILLE.NUM_REGION, QUARTIER.NUM_VILLE->VILLE.NUM_VILLE"},
        {"the lower levels made first", [](Conceptual& m) { BuildDistricts(m, {3, 2, 1}); }, "DANS_PAYS", "REGION",
         "QUARTIER.PK_QUARTIER(NUM_REGION, NUM_VILLE, NUM_QUARTIER)", "FK_QUARTIER_VILLE",
         "QUARTIER.NUM_REGION->VILLE.NUM_REGION, QUARTIER.NUM_VILLE->VILLE.NUM_VILLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Conceptual model;
        c.build(model);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        CPatte* changed = leg(model, c.relation, c.entity);
        ASSERT_TRUE(changed);
        // The change falls between the two runs: the first has already put the parent's columns in
        // the keys, and the next must take them out again all the way down, not just in the table
        // next to the relation.
        changed->SetRelativeIdentifier(FALSE);
        ASSERT_EQ(logical.Generate(model, FALSE), "");
        // The yardstick is a new model made from the same, already changed conceptual model. It
        // comes after the kept run because generating into it makes it the conceptual model's
        // current target.
        Logical fresh;
        ASSERT_EQ(fresh.Generate(model), "");
        EXPECT_EQ(Shape(logical), Shape(fresh));
        const std::string key = c.changedKey;
        // The table's name is the part of the expected key before the dot:
        // "LIGNE.PK_LIGNE(NUM_LIGNE)" gives "LIGNE".
        const std::string table = key.substr(0, key.find('.'));
        EXPECT_EQ(logical.Key(table.c_str()), key);
        EXPECT_EQ(logical.Couples(c.changedLink), c.couples);
        for (const std::string& name : logical.Names(9)) {
            CPatteCle* link = logical.Link(name.c_str());
            // Checked in both directions on every link: the source is non-zero exactly when all
            // the link's columns are in the child's key. A link that left the key but kept its
            // source would fail here.
            EXPECT_EQ(link->GetSource() != 0, link->GetChildTable()->AllKeyAttributesInPrimaryKey(link)) << name;
        }
    }
}

TEST(TransformationRelations, CardinalitiesDecideWhatARelationGives)
{
    struct Case {
        const char* min1;
        const char* max1;
        const char* min2;
        const char* max2;
        int relationTables;
        int links;
    };
    // Free cardinalities: "?" as a minimum is 0, "?", "n" or "N" and numbers
    // above 1 as a maximum are many; a negative minimum counts nowhere.
    const Case cases[] = {
        {"1", "1", "0", "n", 0, 1},  {"1", "1", "1", "N", 0, 1}, {"?", "?", "1", "1", 0, 1},
        {"1", "3", "0", "n", 1, 2},  {"0", "1", "0", "1", 0, 2}, {"0", "1", "1", "1", 0, 1},
        {"1", "1", "1", "1", 0, 0},  {"-1", "n", "1", "1", 0, 0},
    };
    // Two examples from the table: "1,3 - 0,n" counts as many on both sides, so R becomes a table
    // with two links; "0,1 - 0,1" gives no table but two links. "1,1 - 1,1" and the negative
    // minimum give nothing, which brings the warning.
    for (const Case& c : cases) {
        Conceptual model;
        CEntite* a = model.Entity("A", {"ID_A"});
        CEntite* b = model.Entity("B", {"ID_B"});
        CRelation* r = model.Relation("R");
        // The legs are created with the free cardinality so that the texts set right after decide
        // the result.
        model.Leg(r, a, CPatte::kFree)->SetCardinalityTexts(c.min1, c.max1);
        model.Leg(r, b, CPatte::kFree)->SetCardinalityTexts(c.min2, c.max2);
        Logical logical;
        logical.Generate(model);
        const std::string label = std::string(c.min1) + "," + c.max1 + " - " + c.min2 + "," + c.max2;
        EXPECT_EQ(logical.Table("R") ? 1 : 0, c.relationTables) << label;
        EXPECT_EQ(static_cast<int>(logical.Names(9).size()), c.links) << label;
        // A relation that gives nothing is named in a warning.
        const BOOL nothing = c.relationTables == 0 && c.links == 0;
        // The count is asserted, not just expected, because the message is then read at index 0,
        // which must exist.
        ASSERT_EQ(logical.boxes.size(), nothing ? 1U : 0U) << label;
        if (nothing) {
            EXPECT_NE(logical.boxes[0].find(": R"), std::string::npos) << logical.boxes[0];
        }
    }
}

TEST(TransformationEntities, RepeatedPropertiesAndClashingNames)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"});
    // The occurrence count decides the form: ADRESSE with 3 becomes ADRESSE, ADRESSE_2 and
    // ADRESSE_3, none of them repeated, while TELEPHONE with 5 becomes a single attribute that
    // carries the count.
    auto repeated = [&](const char* name, DWORD count) {
        CPropriete* property = model.Property(client, name);
        property->SetRepeated(TRUE);
        property->SetOccurrences(count);
    };
    repeated("ADRESSE", 3);   // below the threshold: one attribute each
    repeated("TELEPHONE", 5); // at the threshold: one repeated attribute
    repeated("FAX", 0);       // no count: one plain attribute
    CEntite* customer = model.Entity("CUSTOMER", {"ID"});
    // An entity's alias becomes the table's name, and its own name becomes the table's alias, so
    // the two change places. As both aliases are CLI, the second table has to be told apart as
    // CLI_2.
    client->SetAlias("CLI");
    customer->SetAlias("CLI");
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("CLI"), "CLI(NUM_CLIENT, ADRESSE, ADRESSE_2, ADRESSE_3, TELEPHONE, FAX)");
    EXPECT_EQ(logical.Columns("CLI_2"), "CLI_2(ID)");
    CTable* table = logical.Table("CLI");
    EXPECT_FALSE(table->FindAttribute("CLI.ADRESSE_2", FALSE)->IsRepeated());
    EXPECT_TRUE(table->FindAttribute("CLI.TELEPHONE", FALSE)->IsRepeated());
    EXPECT_EQ(table->FindAttribute("CLI.TELEPHONE", FALSE)->GetOccurrences(), 5U);
    EXPECT_EQ(table->GetAlias(), "CLIENT");
    // Regenerated, each occurrence finds its own attribute again.
    const std::string first = Snapshot(logical);
    // Three attributes come from the one property ADRESSE, so the property alone can't tell which
    // is which. A wrong match would swap or add columns, and the snapshot would differ.
    logical.Generate(model, FALSE);
    EXPECT_EQ(Snapshot(logical), first);
}

TEST(TransformationNames, MadeUniqueWithinTheMaximumLength)
{
    Conceptual model;
    Logical logical;
    // The empty model is generated only to obtain a run bound to a logical model; the names are
    // then tested on that run directly.
    logical.Generate(model);
    CTransformationRun* run = logical.run.get();
    // Set after the run was made, so the limit of 7 applies to the calls below and not to the
    // generation above.
    logical.doc.GetOptionsMLDR()->SetNameMaxLength(7);
    auto* attribute = new CAttribut;
    attribute->SetName("CLIENT.ADRESSE");
    logical.doc.AddObject(attribute);
    // The run looks for clashes in its own list of target objects, so the attribute is entered
    // there as well as in the document.
    run->targetObjects.AddByName(attribute);
    // The part after the dot may hold 7 characters and the suffix counts among them: ADRESSE is
    // cut to ADRES so that ADRES_2 fits.
    EXPECT_EQ(run->MakeUnique("CLIENT.ADRESSE", 6, nullptr), "CLIENT.ADRES_2");
    // The object passed last is the one being named, so its own name doesn't count as taken;
    // without that, each new run would add a suffix.
    EXPECT_EQ(run->MakeUnique("CLIENT.ADRESSE", 6, attribute), "CLIENT.ADRESSE");
    EXPECT_EQ(run->MakeUnique("CLIENT.ADRESSE", 5, nullptr), "CLIENT.ADRESSE"); // another type
    EXPECT_EQ(run->MakeUnique("FACTURATION", 5, nullptr), "FACTURA");
    // A free name that fits stands as it is; the length counts after the first dot only.
    EXPECT_EQ(run->MakeUnique("CLIENT.NOM", 6, nullptr), "CLIENT.NOM");
    // The owner is A, and the rest, B.CDEFGHIJ, is cut to 7 characters with its dot counted:
    // B.CDEFG.
    EXPECT_EQ(run->MakeUnique("A.B.CDEFGHIJ", 6, nullptr), "A.B.CDEFG");
    EXPECT_EQ(run->MakeUnique("ABCDEFG", 6, nullptr), "ABCDEFG");
    EXPECT_EQ(run->MakeUnique(".NOM", 6, nullptr), "NOM"); // no owner before the dot
}

TEST(TransformationNames, MergeRules)
{
    CTransformationMCDMLD options;
    // The run works on these very options and not on a snapshot of them, so the loop can change a
    // setting between calls and see its effect.
    CTransformationRun run(options);
    struct Case {
        int keep;
        int newModel;
        int freeTexts;
        WORD entry; // 6 is checked by default, 1 is not
        const char* newText;
        const char* existing;
        BOOL freeText;
        const char* expected;
    };
    const Case cases[] = {
        {1, 0, 1, 1, "NEW", "OLD", FALSE, "OLD"},    // kept
        {1, 0, 1, 1, "NEW", "", FALSE, "NEW"},       // nothing to keep
        {1, 0, 1, 1, "", "OLD", FALSE, "OLD"},       // an empty text never erases
        {1, 1, 1, 1, "NEW", "OLD", FALSE, "NEW"},    // a new model takes the conceptual values
        {0, 0, 1, 1, "NEW", "OLD", FALSE, "NEW"},    // not keeping
        {1, 0, 1, 6, "NEW", "OLD", FALSE, "NEW"},    // the entry is checked
        {1, 0, 1, 6, "", "OLD", FALSE, ""},          // ... even when empty
        {1, 0, 0, 0xFFFF, "NEW", "OLD", TRUE, "OLD"}, // free text, not updated
        {1, 0, 1, 0xFFFF, "NEW", "OLD", TRUE, "NEW"}, // free text, updated
    };
    // The cases show which rule wins: a new target or changes not being kept gives the new text;
    // otherwise a checked entry takes it, even empty, and an unchecked one keeps the old text
    // unless only one of the two has content. For free text the separate option decides.
    for (const Case& c : cases) {
        options.keepChanges = c.keep;
        run.newTargetModel = c.newModel;
        options.updateFreeTexts = c.freeTexts;
        EXPECT_EQ(run.MergeText(c.newText, c.existing, c.freeText, c.entry), c.expected)
            << c.newText << "/" << c.existing << " entry " << c.entry;
    }
    options.keepChanges = 1;
    run.newTargetModel = 0;
    // The arguments are the new value, the existing one and the entry. Entry 1 is unchecked and
    // keeps 7; entry 6 is checked and takes 5.
    EXPECT_EQ(run.MergeValue(5, 7, 1), 7U);
    EXPECT_EQ(run.MergeValue(5, 7, 6), 5U);
    EXPECT_EQ(run.MergeNonZero(0, 7, 0xFFFF), 7U);
    options.keepChanges = 0;
    EXPECT_EQ(run.MergeValue(5, 7, 1), 5U);
    EXPECT_EQ(run.MergeNonZero(0, 7, 0xFFFF), 7U); // a zero never replaces a value
    EXPECT_EQ(run.MergeNonZero(3, 7, 0xFFFF), 3U);
}

} // namespace

namespace {

// The two prefixes add up. CLIENT's key is already CLI_NUM_CLIENT when it is copied; the suffix
// _CLIENT follows it and COMMANDE's own prefix goes in front, giving CMD_CLI_NUM_CLIENT_CLIENT.
// The second run must not prefix the names again.
TEST(TransformationKeys, ForeignKeyColumnsTakeThePrefixOfTheirTable)
{
    Conceptual model;
    BuildOrders(model);
    DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "CLIENT"))->SetAttributePrefix("CLI_");
    DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "COMMANDE"))->SetAttributePrefix("CMD_");
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("CLIENT"), "CLIENT(CLI_NUM_CLIENT, CLI_NOM)");
    EXPECT_EQ(logical.Columns("COMMANDE"), "COMMANDE(CMD_NUM_COMMANDE, CMD_CLI_NUM_CLIENT_CLIENT, CMD_DATE_CDE)");
    const std::string first = Snapshot(logical);
    logical.Generate(model, FALSE);
    EXPECT_EQ(Snapshot(logical), first);
}

} // namespace

namespace {

TEST(TransformationCodes, ConceptualObjectsGetUniqueCodesThatAreNeverZero)
{
    Conceptual model;
    CEntite* first = model.Entity("A", {"ID_A"});
    CEntite* copy = model.Entity("B", {"ID_B"});
    CEntite* last = model.Entity("C", {"ID_C"});
    // A copy shares its original's codes; the counter is about to wrap.
    first->SetTransformCode(7);
    // The first holder of a shared code keeps it and the later one gets a new code, so the
    // duplicate is resolved the same way whatever the counter says.
    copy->SetTransformCode(7);
    // Starting at the highest 16-bit value takes the numbering past the wrap, where 0 has to be
    // skipped.
    model.doc.SetNextTransformCode(0xFFFF);
    // Cleared so that the check further down proves that assigning codes during the generation
    // marks the conceptual document as modified.
    model.doc.MarkModified(FALSE);
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(first->GetTransformCode(), 7);
    EXPECT_NE(copy->GetTransformCode(), 7);
    EXPECT_NE(copy->GetTransformCode(), 0);
    EXPECT_NE(last->GetTransformCode(), 0);
    EXPECT_NE(copy->GetTransformCode(), last->GetTransformCode());
    EXPECT_TRUE(model.doc.IsModified());
    // Each table carries its entity's code.
    EXPECT_EQ(logical.Table("B")->GetTransformCode(), copy->GetTransformCode());
    EXPECT_EQ(logical.doc.GetModelKey(), model.doc.GetModelKey());
    EXPECT_NE(model.doc.GetModelKey(), 0U);
}

} // namespace

namespace {

TEST(TransformationEntities, ComposedPropertiesKeepTheirCompositionOutsideIdentifiers)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {});
    // The composite is created before its parts, which gives the order ADRESSE, RUE, VILLE in the
    // table. Each part is tied both ways, as a component of the composite and through its parent.
    // The parts aren't declared as identifiers themselves, even those of CODE.
    auto composed = [&](const char* name, BOOL identifier, std::initializer_list<const char*> parts) {
        CPropriete* composite = model.Property(client, name, identifier);
        for (const char* part : parts) {
            CPropriete* component = model.Property(client, part);
            composite->InsertComponent(-1, component);
            component->SetParent(composite, TRUE);
        }
        return composite;
    };
    // In an identifier the composite gives way to its parts: CODE yields no column, while PAYS and
    // NUMERO form the key and become mandatory through it. ADRESSE, outside the identifier, keeps
    // its own column above its parts.
    composed("CODE", TRUE, {"PAYS", "NUMERO"});
    composed("ADRESSE", FALSE, {"RUE", "VILLE"});
    Logical logical;
    logical.Generate(model);
    EXPECT_EQ(logical.Columns("CLIENT"), "CLIENT(PAYS, NUMERO, ADRESSE, RUE, VILLE)");
    EXPECT_EQ(logical.Key("CLIENT"), "CLIENT.PK_CLIENT(PAYS, NUMERO)");
    CTable* table = logical.Table("CLIENT");
    EXPECT_TRUE(table->FindAttribute("CLIENT.NUMERO", FALSE)->IsMandatory());
    CAttribut* address = table->FindAttribute("CLIENT.ADRESSE", FALSE);
    ASSERT_EQ(address->GetComponentCount(), 2);
    EXPECT_EQ(address->GetComponent(1)->GetName(), "CLIENT.VILLE");
    EXPECT_EQ(table->FindAttribute("CLIENT.RUE", FALSE)->GetParent(), address);

    // Without composed properties only the leaves become attributes.
    model.doc.GetTransformation()->generateComposedProperties = 0;
    // A new logical model, so that nothing of the earlier composition can be kept. ADRESSE goes,
    // its parts stay, and the key's columns are as before, since they were already leaves.
    Logical flat;
    flat.Generate(model);
    EXPECT_EQ(flat.Columns("CLIENT"), "CLIENT(PAYS, NUMERO, RUE, VILLE)");
}

TEST(TransformationRegeneration, AKeptTypeChangeStaysUnlessItsCharacteristicIsChecked)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"});
    CPropriete* name = model.Property(client, "NOM");
    name->SetDataType(365);
    name->SetLength(40);
    Logical logical;
    logical.Generate(model);
    // This pointer is used across both later runs, which holds only because regenerating updates
    // the attribute in place instead of replacing it.
    CAttribut* attribute = logical.Table("CLIENT")->FindAttribute("CLIENT.NOM", FALSE);
    EXPECT_EQ(attribute->GetLength(), 40);
    attribute->SetLength(60);
    attribute->SetLibelle("mine");
    logical.Generate(model, FALSE);
    EXPECT_EQ(attribute->GetLength(), 60);
    EXPECT_EQ(attribute->GetLibelle(), "mine"); // an empty conceptual text erases nothing
    // Once this entry is checked, the conceptual length wins over the user's change, and 60 goes
    // back to 40.
    model.doc.GetTransformation()->updatedCharacteristics[2] = 1;
    logical.Generate(model, FALSE);
    EXPECT_EQ(attribute->GetLength(), 40);
}

} // namespace

namespace {

TEST(TransformationRun, GeneratingIntoAnotherModelLeavesTheFormerTargetItsOwnSettings)
{
    Conceptual model;
    BuildOrders(model);
    // Held by pointer so that the test can choose when each target is destroyed. The conceptual
    // model is declared first and outlives both.
    auto first = std::make_unique<Logical>();
    first->Generate(model);
    auto second = std::make_unique<Logical>();
    second->Generate(model);
    CTransformationMCDMLD* shared = model.doc.GetTransformation();
    EXPECT_EQ(second->doc.GetTransformation(), shared);
    // The conceptual model's settings object serves its current target. When the second model
    // takes that place, the first must be left with an object of its own, or its settings would
    // change with every later run.
    EXPECT_NE(first->doc.GetTransformation(), shared);
    // Closing the new target, then the former one, leaves the conceptual
    // model's object alive (the sanitizer builds see a use after free).
    second.reset();
    first.reset();
    // After both targets are gone, the shared object still points to its source, and its target
    // pointer has been cleared instead of being left on a destroyed document.
    EXPECT_EQ(shared->sourceDocument, &model.doc);
    EXPECT_EQ(shared->targetDocument, nullptr);
}

} // namespace
