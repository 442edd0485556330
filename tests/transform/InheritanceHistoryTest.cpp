// Inheritances and history tables in the generated logical model, headless.

#include "foundation/Polylines.h"
#include "objects/conceptual/Heritage.h"
#include "objects/relational/Index.h"
#include "objects/relational/VueSQL.h"
#include "support/TestSupport.h"
#include "transform/TransformFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace transform_test;

namespace {

// Lists the short index names of a table in the table's own order, so comparisons with it depend
// on that order. A missing table gives an empty list.
std::vector<std::string> IndexNames(Logical& logical, const char* table)
{
    std::vector<std::string> names;
    CTable* found = logical.Table(table);
    // The position starts at -1 when the table is missing, which skips the loop. GetNextIndex
    // moves p forward, and a negative value ends the walk.
    for (int p = found ? found->GetFirstIndexPos() : -1; p >= 0;)
        if (CIndex* index = found->GetNextIndex(p))
            names.push_back(index->ShortName().ToUtf8());
    return names;
}

// A missing column also gives FALSE, so a check for "not mandatory" needs another check, such as
// the one on Columns, to show that the column exists.
BOOL IsMandatory(Logical& logical, const char* name)
{
    auto* attribute = DYNAMIC_DOWNCAST(CAttribut, logical.doc.FindObject(6, name));
    return attribute && attribute->IsMandatory();
}

} // namespace

TEST(TransformationInheritance, EachOptionReshapesTheTablesOfTheHierarchy)
{
    // One row per option holds the expected text of each table. "no table X" and "no key" are what
    // the fixture answers for something absent, so removal is checked through the same comparison.
    struct Case {
        long option;
        const char* person;
        const char* client;
        const char* clientKey;
        const char* supplier;
        bool link;
    };
    // Option 0 gives the sub-types the generic key only, 1 also copies NOM to them, 2 does so and
    // removes PERSONNE, and 3 folds CA and DELAI into PERSONNE and removes the sub-type tables. A
    // link to PERSONNE can exist only for 0 and 1, where both of its tables remain.
    const Case cases[] = {
        {0, "PERSONNE(NUM_PERSONNE, NOM)", "CLIENT(NUM_PERSONNE, CA)", "CLIENT.PK_CLIENT(NUM_PERSONNE)",
         "FOURNISSEUR(NUM_PERSONNE, DELAI)", true},
        {1, "PERSONNE(NUM_PERSONNE, NOM)", "CLIENT(NUM_PERSONNE, CA, NOM)", "CLIENT.PK_CLIENT(NUM_PERSONNE)",
         "FOURNISSEUR(NUM_PERSONNE, DELAI, NOM)", true},
        {2, "no table PERSONNE", "CLIENT(NUM_PERSONNE, CA, NOM)", "CLIENT.PK_CLIENT(NUM_PERSONNE)",
         "FOURNISSEUR(NUM_PERSONNE, DELAI, NOM)", false},
        {3, "PERSONNE(NUM_PERSONNE, NOM, CA, DELAI)", "no table CLIENT", "no key", "no table FOURNISSEUR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option));
        Conceptual model;
        BuildPeople(model, c.option);
        Logical logical;
        EXPECT_EQ(logical.Generate(model), "");
        EXPECT_EQ(logical.Columns("PERSONNE"), c.person);
        EXPECT_EQ(logical.Columns("CLIENT"), c.client);
        EXPECT_EQ(logical.Key("CLIENT"), c.clientKey);
        EXPECT_EQ(logical.Columns("FOURNISSEUR"), c.supplier);
        EXPECT_EQ(logical.Link("FK_CLIENT_PERSONNE") != nullptr, c.link);
        if (c.link) {
            EXPECT_EQ(logical.Couples("FK_CLIENT_PERSONNE"), "CLIENT.NUM_PERSONNE->PERSONNE.NUM_PERSONNE");
            // NUM_PERSONNE is both the primary key and the link's column, so the key's index is
            // expected alone, with no second one for the link.
            EXPECT_EQ(IndexNames(logical, "CLIENT"), (Names{"I_PK_CLIENT"}));
        }
        // Rows of both sub-types now share PERSONNE. A supplier has no CA and a client no DELAI,
        // so neither column can be mandatory.
        if (c.option == 3) {
            EXPECT_EQ(logical.Key("PERSONNE"), "PERSONNE.PK_PERSONNE(NUM_PERSONNE)");
            EXPECT_FALSE(IsMandatory(logical, "PERSONNE.CA"));
            EXPECT_FALSE(IsMandatory(logical, "PERSONNE.DELAI"));
        }
        EXPECT_TRUE(logical.boxes.empty());
    }
}

TEST(TransformationInheritance, RegeneratingKeepingChangesChangesNothing)
{
    // Options 1 to 3 copy or remove columns and tables, so a second pass over the result could add
    // NOM twice or bring back a removed table. Equal snapshots rule this out for each option.
    for (long option = 0; option <= 3; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        Conceptual model;
        BuildPeople(model, option);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        const std::string first = Snapshot(logical);
        ASSERT_EQ(logical.Generate(model, FALSE), "");
        EXPECT_EQ(Snapshot(logical), first);
    }
}

TEST(TransformationInheritance, HierarchiesRunTopDownAndCyclesAreDropped)
{
    // C's table takes B's columns, which B took from A first, whatever the
    // order of the inheritances in the model.
    Conceptual model;
    // Only A has an identifier; B and C can get a key through the inheritances alone.
    CEntite* a = model.Entity("A", {"NUM_A"}, {"NOM_A"});
    CEntite* b = model.Entity("B", {}, {"NOM_B"});
    CEntite* c = model.Entity("C", {}, {"NOM_C"});
    // The lower inheritance is declared first on purpose. Handled in model order, C would be
    // filled before B had received anything from A.
    BuildInheritance(model, "B_C", b, {c}, 1);
    BuildInheritance(model, "A_B", a, {b}, 1);
    // Two entities each the other's sub-type: neither inheritance applies.
    CEntite* x = model.Entity("X", {"NUM_X"}, {"NOM_X"});
    CEntite* y = model.Entity("Y", {"NUM_Y"}, {"NOM_Y"});
    BuildInheritance(model, "X_Y", x, {y}, 1);
    BuildInheritance(model, "Y_X", y, {x}, 1);
    Logical logical;
    ASSERT_EQ(logical.Generate(model), "");
    // Option 1 traced: B takes NUM_A as its key and NOM_A after its own NOM_B. C then takes from
    // the finished B, ending with NOM_C, NOM_B, NOM_A.
    EXPECT_EQ(logical.Columns("B"), "B(NUM_A, NOM_B, NOM_A)");
    EXPECT_EQ(logical.Columns("C"), "C(NUM_A, NOM_C, NOM_B, NOM_A)");
    EXPECT_EQ(logical.Key("C"), "C.PK_C(NUM_A)");
    // In a cycle no entity is on top, so X and Y keep exactly their own columns and neither
    // receives the other's.
    EXPECT_EQ(logical.Columns("X"), "X(NUM_X, NOM_X)");
    EXPECT_EQ(logical.Columns("Y"), "Y(NUM_Y, NOM_Y)");
}

TEST(TransformationInheritance, LinksOfARemovedTableMoveToTheTablesThatReplaceIt)
{
    // Option 2: PERSONNE's link to PAYS and COMMANDE's link to PERSONNE move
    // to each sub-type table; the link between the pair is not moved.
    Conceptual model;
    BuildPeople(model, 2);
    CEntite* country = model.Entity("PAYS", {"CODE_PAYS"});
    // The entity made by BuildPeople is looked up by name under type code 1, so that relations can
    // be added to it.
    CEntite* person = DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "PERSONNE"));
    CRelation* live = model.Relation("HABITER");
    // PERSONNE is on the "one, one" side here and on the "many" side of PASSER below, so the
    // removed table is once the child of a link and once the parent.
    model.Leg(live, person, CPatte::kOneOne);
    model.Leg(live, country, CPatte::kZeroMany);
    CEntite* order = model.Entity("COMMANDE", {"NUM_COMMANDE"});
    CRelation* pass = model.Relation("PASSER");
    model.Leg(pass, order, CPatte::kOneOne);
    model.Leg(pass, person, CPatte::kZeroMany);
    Logical logical;
    ASSERT_EQ(logical.Generate(model), "");
    EXPECT_EQ(logical.Table("PERSONNE"), nullptr);
    EXPECT_EQ(logical.Couples("FK_PERSONNE_PAYS_1"), "no link FK_PERSONNE_PAYS_1");
    CTable* client = logical.Table("CLIENT");
    ASSERT_NE(client, nullptr);
    std::vector<std::string> parents;
    // Collects the parent of each foreign key of CLIENT. A single PAYS shows that the link moved
    // once and that no link to the vanished PERSONNE stayed.
    for (int p = client->GetFirstForeignKeyPos(); p >= 0;)
        if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, client->GetNextForeignKey(p)))
            parents.push_back(link->GetParentTable()->GetName().ToUtf8());
    EXPECT_EQ(parents, (Names{"PAYS"}));
    // The moved link to PAYS does not identify the client, so the key stays NUM_PERSONNE alone.
    EXPECT_EQ(logical.Key("CLIENT"), "CLIENT.PK_CLIENT(NUM_PERSONNE)");
    // A single reference to PERSONNE becomes two, one for each table that replaced it, and neither
    // enters COMMANDE's key.
    EXPECT_NE(logical.Link("FK_COMMANDE_CLIENT"), nullptr);
    EXPECT_NE(logical.Link("FK_COMMANDE_FOURNISSEUR"), nullptr);
    EXPECT_EQ(logical.Key("COMMANDE"), "COMMANDE.PK_COMMANDE(NUM_COMMANDE)");
}

TEST(TransformationHistory, AHistorisedEntityGetsItsHistoryTable)
{
    Conceptual model;
    BuildHistorisedClient(model);
    Logical logical;
    ASSERT_EQ(logical.Generate(model), "");
    // The source table's key comes first, then the date, then the recorded columns.
    EXPECT_EQ(logical.Columns("H_CLIENT"), "H_CLIENT(NUM_CLIENT, DATE_HISTO, NOM)");
    // The date belongs to the key so that one client can have several history rows; NUM_CLIENT
    // alone would allow just one.
    EXPECT_EQ(logical.Key("H_CLIENT"), "H_CLIENT.PK_H_CLIENT(NUM_CLIENT, DATE_HISTO)");
    auto* dating = DYNAMIC_DOWNCAST(CAttribut, logical.doc.FindObject(6, "H_CLIENT.DATE_HISTO"));
    ASSERT_NE(dating, nullptr);
    EXPECT_EQ(dating->GetDataType(), 378u);
    EXPECT_EQ(dating->GetLength(), 8);
    EXPECT_TRUE(dating->IsMandatory());
    EXPECT_EQ(logical.Couples("FK_H_CLIENT_CLIENT"), "H_CLIENT.NUM_CLIENT->CLIENT.NUM_CLIENT");
    EXPECT_EQ(logical.Table("H_CLIENT")->GetLibelle(), "Table d'historisation des modifications de la table CLIENT");
    // The historised table itself gains no column; the date exists only in its history.
    EXPECT_EQ(logical.Columns("CLIENT"), "CLIENT(NUM_CLIENT, NOM)");

    const std::string first = Snapshot(logical);
    ASSERT_EQ(logical.Generate(model, FALSE), "");
    EXPECT_EQ(Snapshot(logical), first);
}

TEST(TransformationHistory, PropertiesDatingAndWhatGivesNoTable)
{
    Conceptual model;
    CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM"});
    // Only this property is historised, not the entity, so its table holds the key, the date and
    // ADRESSE, without NOM.
    model.Property(client, "ADRESSE")->SetHistorised(TRUE);
    // The dating choice shows in the type of DATE_HISTO: 376 is expected here, against 378 in the
    // test above, which leaves the choice to its fixture.
    client->SetDatation(2);
    // Historised as a whole, but nothing to record.
    model.Entity("VIDE", {})->SetHistorised(TRUE);
    Logical logical;
    ASSERT_EQ(logical.Generate(model), "");
    EXPECT_EQ(logical.Columns("H_ADRESSE_CLIENT"), "H_ADRESSE_CLIENT(NUM_CLIENT, DATE_HISTO, ADRESSE)");
    auto* dating = DYNAMIC_DOWNCAST(CAttribut, logical.doc.FindObject(6, "H_ADRESSE_CLIENT.DATE_HISTO"));
    ASSERT_NE(dating, nullptr);
    EXPECT_EQ(dating->GetDataType(), 376u);
    // Historising one property creates no table for the whole entity. VIDE, which has no
    // properties, gets none although it is marked.
    EXPECT_EQ(logical.Table("H_CLIENT"), nullptr);
    EXPECT_EQ(logical.Table("H_VIDE"), nullptr);
}

TEST(TransformationHistory, AFoldedSubTypeIsRecordedAgainstTheGenericTable)
{
    Conceptual model;
    BuildPeople(model, 3);
    // Option 3 removes the CLIENT table, while the history marked here still needs that sub-type's
    // own columns.
    DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "CLIENT"))->SetHistorised(TRUE);
    Logical logical;
    ASSERT_EQ(logical.Generate(model), "");
    // The sub-type's table is gone, but only after its history table read it.
    EXPECT_EQ(logical.Table("CLIENT"), nullptr);
    // Only CA is recorded, not the NOM of the generic table, and the key is the one inherited from
    // PERSONNE.
    EXPECT_EQ(logical.Columns("H_CLIENT"), "H_CLIENT(NUM_PERSONNE, DATE_HISTO, CA)");
    // The history link cannot refer to CLIENT any more, so it refers to PERSONNE, where the
    // client's rows now are.
    EXPECT_EQ(logical.Couples("FK_H_CLIENT_PERSONNE"), "H_CLIENT.NUM_PERSONNE->PERSONNE.NUM_PERSONNE");
}

TEST(TransformationInheritance, SubTypesWithTheirOwnIdentifiersKeepThemAndIndexTheGenericOne)
{
    // The index lists are compared whole, so a surplus index fails the test as surely as a missing
    // one.
    struct Case {
        long option;
        const char* client;
        const char* clientKey;
        Names clientIndexes;
        Names personIndexes;
    };
    // The alternate key's index serves the link as well.
    const Case cases[] = {
        {0, "CLIENT(NUM_CLIENT, NUM_PERSONNE_PERSONNE, CA)", "CLIENT.PK_CLIENT(NUM_CLIENT)",
         {"IDX_AK_PERSONNE", "I_PK_CLIENT"}, {"I_PK_PERSONNE"}},
        // The generic table goes: its key's copy stays, optional and unique.
        {2, "CLIENT(NUM_CLIENT, NUM_PERSONNE_PERSONNE, CA, NOM)", "CLIENT.PK_CLIENT(NUM_CLIENT)",
         {"IDX_AK_PERSONNE", "I_NUM_PERSONNE_PERSONNE", "I_PK_CLIENT"}, {}},
        {3, "no table CLIENT", "no key", {}, {"I_NUM_CLIENT", "I_NUM_FOURN", "I_PK_PERSONNE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option));
        Conceptual model;
        // Unlike the people of BuildPeople, these sub-types have identifiers of their own. The
        // generic key therefore comes in as the extra column NUM_PERSONNE_PERSONNE instead of
        // becoming their primary key.
        CEntite* person = model.Entity("PERSONNE", {"NUM_PERSONNE"}, {"NOM"});
        CEntite* client = model.Entity("CLIENT", {"NUM_CLIENT"}, {"CA"});
        CEntite* supplier = model.Entity("FOURNISSEUR", {"NUM_FOURN"}, {"DELAI"});
        BuildInheritance(model, "ETRE", person, {client, supplier}, c.option);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        EXPECT_EQ(logical.Columns("CLIENT"), c.client);
        EXPECT_EQ(logical.Key("CLIENT"), c.clientKey);
        EXPECT_EQ(IndexNames(logical, "CLIENT"), c.clientIndexes);
        EXPECT_EQ(IndexNames(logical, "PERSONNE"), c.personIndexes);
        // The alternate key guarantees one client row per person: it is unique and covers the
        // single copied column.
        if (c.option == 0) {
            CIndex* alternate = DYNAMIC_DOWNCAST(CIndex, logical.doc.FindObject(10, "CLIENT.IDX_AK_PERSONNE"));
            ASSERT_NE(alternate, nullptr);
            EXPECT_TRUE(alternate->IsUnique());
            EXPECT_TRUE(alternate->IsAlternateKey());
            EXPECT_EQ(alternate->GetColumnCount(), 1);
        }
        // With PERSONNE gone the copied key refers to no table, so it may be empty, but a value
        // that is present must still be unique.
        if (c.option == 2) {
            EXPECT_FALSE(IsMandatory(logical, "CLIENT.NUM_PERSONNE_PERSONNE"));
            auto* unique = DYNAMIC_DOWNCAST(CIndex, logical.doc.FindObject(10, "CLIENT.I_NUM_PERSONNE_PERSONNE"));
            ASSERT_NE(unique, nullptr);
            EXPECT_TRUE(unique->IsUnique());
        }
        // The extra indexes are part of what a second run must find again instead of adding them
        // once more.
        const std::string first = Snapshot(logical);
        ASSERT_EQ(logical.Generate(model, FALSE), "");
        EXPECT_EQ(Snapshot(logical), first);
    }
}

TEST(TransformationInheritance, TheSqlViewOfAnInheritanceJoinsOrSelectsItsTables)
{
    // Writes each view column as its source table and original column, so the text shows which
    // table supplies it and not just its name. A missing view gives "no view NAME", which no real
    // list can equal.
    auto columns = [](Logical& logical, const char* name) {
        auto* view = DYNAMIC_DOWNCAST(CVueSQL, logical.doc.FindObject(36, name));
        if (!view)
            return "no view " + std::string(name);
        std::string text;
        for (int p = view->GetFirstAttributePos(); p >= 0;) {
            CAttribut* column = view->GetNextAttribute(p);
            text += (text.empty() ? "" : ", ") + column->GetSourceTable()->GetName().ToUtf8() + "." +
                    column->GetOriginAttribute()->ShortName().ToUtf8();
        }
        return text;
    };
    {
        // Duplicated identifier: the sub-type's view joins it to the generic table.
        Conceptual model;
        // BuildPeople returns the inheritance, which lets the view flag be set before generation.
        BuildPeople(model, 0)->SetSqlViewFlag(TRUE);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        // NUM_PERSONNE is in both tables but appears once, taken from PERSONNE; CLIENT adds only
        // CA.
        EXPECT_EQ(columns(logical, "PERSONNE_CLIENT"), "PERSONNE.NUM_PERSONNE, PERSONNE.NOM, CLIENT.CA");
        auto* view = DYNAMIC_DOWNCAST(CVueSQL, logical.doc.FindObject(36, "PERSONNE_CLIENT"));
        ASSERT_NE(view, nullptr);
        // Fatal, because the next line reads join 0.
        ASSERT_EQ(view->GetJoinCount(), 1);
        // The join refers to its column by object id, so it is compared with the id of
        // CLIENT.NUM_PERSONNE, not with a name.
        EXPECT_EQ(view->GetJoinAt(0)->m_lSecondColumn, logical.doc.FindObject(6, "CLIENT.NUM_PERSONNE")->GetId());
        EXPECT_EQ(view->GetTableCodeCount(), 2);
        const std::string first = Snapshot(logical) + columns(logical, "PERSONNE_CLIENT");
        ASSERT_EQ(logical.Generate(model, FALSE), "");
        EXPECT_EQ(Snapshot(logical) + columns(logical, "PERSONNE_CLIENT"), first);
    }
    {
        // Folded sub-types: each view selects its rows of the generic table by the criterion.
        Conceptual model;
        CHeritage* inheritance = BuildPeople(model, 3);
        inheritance->SetSqlViewFlag(TRUE);
        auto* person = DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, "PERSONNE"));
        // TYPE is added to the generic entity and named as the criterion: in the folded table, its
        // value tells a client from a supplier.
        inheritance->SetCriterion(model.Property(person, "TYPE"));
        // GetNextLeg moves p and the walk ends when p is negative. Legs with the second flag set
        // are skipped; each of the others gets as its label the criterion value of the sub-type it
        // ends on, "C" for CLIENT and "F" for the other.
        for (int p = 0; p >= 0;)
            if (CMessageLink* leg = inheritance->GetNextLeg(p); leg && !leg->GetSecondFlag())
                leg->SetLabel(leg->GetSecondEnd()->GetName() == "CLIENT" ? "C" : "F");
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        // Both views read PERSONNE, yet each leaves out the column of the other sub-type: DELAI is
        // missing here and CA from the next one.
        EXPECT_EQ(columns(logical, "PERSONNE_CLIENT"),
                  "PERSONNE.NUM_PERSONNE, PERSONNE.NOM, PERSONNE.TYPE, PERSONNE.CA");
        EXPECT_EQ(columns(logical, "PERSONNE_FOURNISSEUR"),
                  "PERSONNE.NUM_PERSONNE, PERSONNE.NOM, PERSONNE.TYPE, PERSONNE.DELAI");
        auto* view = DYNAMIC_DOWNCAST(CVueSQL, logical.doc.FindObject(36, "PERSONNE_FOURNISSEUR"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetSelectionCount(), 1);
        // The "F" put on the FOURNISSEUR leg has become the selection value, applied to the id of
        // the TYPE column.
        EXPECT_EQ(view->GetSelectionAt(0)->m_strValue, "F");
        EXPECT_EQ(view->GetSelectionAt(0)->m_lColumn, logical.doc.FindObject(6, "PERSONNE.TYPE")->GetId());
    }
}

// COMPTE is identified relatively by the sub-type CLIENT, which only gets
// its key from the inheritance: that key reaches COMPTE's key, and
// OPERATION's under it, whichever table ends up holding the clients.
TEST(TransformationInheritance, AnEntityIdentifiedByASubTypeHoldsTheSubTypeKey)
{
    struct Case {
        long option;
        const char* parent;      // the table COMPTE refers to
        const char* accountLink; // COMPTE's link to it
    };
    // CLIENT keeps a table under options 0 to 2 and holds the clients there. Option 3 folds it, so
    // the same link has to end on PERSONNE.
    const Case cases[] = {
        {0, "CLIENT", "FK_COMPTE_CLIENT"},
        {1, "CLIENT", "FK_COMPTE_CLIENT"},
        {2, "CLIENT", "FK_COMPTE_CLIENT"},
        {3, "PERSONNE", "FK_COMPTE_PERSONNE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option));
        Conceptual model;
        BuildAccounts(model, c.option);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        // The expected key is built from the row's table name, for instance
        // "CLIENT.PK_CLIENT(NUM_PERSONNE)".
        EXPECT_EQ(logical.Key(c.parent), std::string(c.parent) + ".PK_" + c.parent + "(NUM_PERSONNE)");
        // COMPTE's columns do not depend on the option: only the table its link refers to changes.
        EXPECT_EQ(logical.Columns("COMPTE"), "COMPTE(NUM_PERSONNE, NUM_COMPTE, SOLDE)");
        EXPECT_EQ(logical.Key("COMPTE"), "COMPTE.PK_COMPTE(NUM_PERSONNE, NUM_COMPTE)");
        // The key grows by one column per level: NUM_PERSONNE from the client, NUM_COMPTE from the
        // account, then OPERATION's own number.
        EXPECT_EQ(logical.Key("OPERATION"), "OPERATION.PK_OPERATION(NUM_PERSONNE, NUM_COMPTE, NUM_OPERATION)");
        EXPECT_EQ(logical.Couples(c.accountLink),
                  "COMPTE.NUM_PERSONNE->" + std::string(c.parent) + ".NUM_PERSONNE");
        EXPECT_EQ(logical.Couples("FK_OPERATION_COMPTE"),
                  "OPERATION.NUM_PERSONNE->COMPTE.NUM_PERSONNE, OPERATION.NUM_COMPTE->COMPTE.NUM_COMPTE");
        CTable* account = logical.Table("COMPTE");
        ASSERT_NE(account, nullptr);
        std::vector<std::string> links;
        // Each link of COMPTE must lie wholly inside its primary key, since the account is
        // identified through the client.
        for (int p = account->GetFirstForeignKeyPos(); p >= 0;)
            if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, account->GetNextForeignKey(p))) {
                links.push_back(link->GetName().ToUtf8());
                EXPECT_TRUE(account->AllKeyAttributesInPrimaryKey(link)) << link->GetName().ToUtf8();
            }
        // Exactly one link is expected. Under option 3 this also shows that no link to the folded
        // CLIENT stayed beside the one to PERSONNE.
        EXPECT_EQ(links, (Names{c.accountLink}));
        const std::string first = Snapshot(logical);
        ASSERT_EQ(logical.Generate(model, FALSE), "");
        EXPECT_EQ(Snapshot(logical), first);
    }
}

// What a removed table's links become: each moved link is carried by the
// columns the receiving table holds already, takes the identifying flag it
// is moved with, and leaves no column of the removed link behind.
TEST(TransformationInheritance, MovedLinksKeepOneColumnPerReferencedColumn)
{
    // Finds an entity that BuildPeople has already put in the model; the cases use it to attach
    // new relations to the hierarchy.
    auto entity = [](Conceptual& model, const char* name) {
        return DYNAMIC_DOWNCAST(CEntite, model.doc.FindObject(1, name));
    };
    // The child's "one, one" leg makes its table carry the foreign key. With relative set, the
    // child is also identified by the parent, so the parent's key enters the child's primary key.
    auto relate = [](Conceptual& model, const char* name, CEntite* child, CEntite* parent, BOOL relative) {
        CRelation* relation = model.Relation(name);
        model.Leg(relation, child, CPatte::kOneOne)->SetRelativeIdentifier(relative);
        model.Leg(relation, parent, CPatte::kZeroMany);
    };
    // Each row adds its own relation to the same people, then names the one table and link where
    // the moved reference must end up.
    struct Case {
        const char* label;
        long option;
        std::function<void(Conceptual&)> build;
        const char* table; // the table that holds the moved link
        const char* columns;
        const char* key;
        const char* link;
        const char* couples;
        bool mandatory;
        bool regenerated; // also checked after a regeneration keeping changes
    };
    // In the second row COMPTE referred once to PERSONNE and now refers to two tables, so it needs
    // two columns, suffixed _CLIENT and _FOURNISSEUR. In the fold to PERSONNE one column is
    // enough. Where a folded sub-type held the link, it becomes optional, since supplier rows have
    // no agency.
    const Case cases[] = {
        {"generic identified by AGENCE, removed", 2,
         [&](Conceptual& m) {
             relate(m, "RATTACHER", entity(m, "PERSONNE"), m.Entity("AGENCE", {"NUM_AGENCE"}), TRUE);
         },
         "CLIENT", "CLIENT(NUM_AGENCE, NUM_PERSONNE, CA, NOM)", "CLIENT.PK_CLIENT(NUM_AGENCE, NUM_PERSONNE)",
         "FK_PERSONNE_AGENCE_2", "CLIENT.NUM_AGENCE->AGENCE.NUM_AGENCE", true, true},
        {"generic referred to by COMPTE, removed", 2,
         [&](Conceptual& m) { relate(m, "DETENIR", m.Entity("COMPTE", {"NUM_COMPTE"}), entity(m, "PERSONNE"), FALSE); },
         "COMPTE", "COMPTE(NUM_COMPTE, NUM_PERSONNE_CLIENT, NUM_PERSONNE_FOURNISSEUR)", "COMPTE.PK_COMPTE(NUM_COMPTE)",
         "FK_COMPTE_CLIENT", "COMPTE.NUM_PERSONNE_CLIENT->CLIENT.NUM_PERSONNE", true, true},
        {"sub-type referred to by COMPTE, folded", 3,
         [&](Conceptual& m) { relate(m, "DETENIR", m.Entity("COMPTE", {"NUM_COMPTE"}), entity(m, "CLIENT"), FALSE); },
         "COMPTE", "COMPTE(NUM_COMPTE, NUM_PERSONNE_ETRE)", "COMPTE.PK_COMPTE(NUM_COMPTE)", "FK_COMPTE_PERSONNE",
         "COMPTE.NUM_PERSONNE_ETRE->PERSONNE.NUM_PERSONNE", true, true},
        {"sub-type referring to AGENCE, folded", 3,
         [&](Conceptual& m) { relate(m, "RATTACHER", entity(m, "CLIENT"), m.Entity("AGENCE", {"NUM_AGENCE"}), FALSE); },
         "PERSONNE", "PERSONNE(NUM_PERSONNE, NOM, NUM_AGENCE_AGENCE, CA, DELAI)", "PERSONNE.PK_PERSONNE(NUM_PERSONNE)",
         "FK_CLIENT_AGENCE_2", "PERSONNE.NUM_AGENCE_AGENCE->AGENCE.NUM_AGENCE", false, true},
        // AGENCE gets its key from SITE only after the fold: the moved link,
        // no longer identifying, carries it outside PERSONNE's key.
        {"sub-type identified by a later sub-type, folded", 3,
         [&](Conceptual& m) {
             // AGENCE has no identifier of its own. Its NUM_SITE arrives through ETRE_SITE, an
             // inheritance declared after the one that folds CLIENT, so the link moves before its
             // column is known.
             CEntite* agency = m.Entity("AGENCE", {}, {"VILLE"});
             BuildInheritance(m, "ETRE_SITE", m.Entity("SITE", {"NUM_SITE"}), {agency}, 0);
             relate(m, "RATTACHER", entity(m, "CLIENT"), agency, TRUE);
         },
         "PERSONNE", "PERSONNE(NUM_PERSONNE, NUM_SITE, NOM, CA, DELAI)", "PERSONNE.PK_PERSONNE(NUM_PERSONNE)",
         "FK_CLIENT_AGENCE_2", "PERSONNE.NUM_SITE->AGENCE.NUM_SITE", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Conceptual model;
        BuildPeople(model, c.option);
        // The relation is added after BuildPeople because the builders look up PERSONNE or CLIENT
        // by name, and before generation so that it is part of the first run.
        c.build(model);
        Logical logical;
        ASSERT_EQ(logical.Generate(model), "");
        // The whole column list is compared, so a column left over from the removed link would
        // show up here.
        EXPECT_EQ(logical.Columns(c.table), c.columns);
        EXPECT_EQ(logical.Key(c.table), c.key);
        EXPECT_EQ(logical.Couples(c.link), c.couples);
        CPatteCle* link = logical.Link(c.link);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->IsMandatory(), c.mandatory);
        // The identifying flag and the key must agree. In the first row NUM_AGENCE is in CLIENT's
        // key, so the flag is set; in the last one NUM_SITE stays outside PERSONNE's key, so it is
        // clear.
        EXPECT_EQ(link->GetSource() != 0, link->GetChildTable()->AllKeyAttributesInPrimaryKey(link))
            << "the flag follows the columns";
        if (c.regenerated) {
            // Here a second run starts from links already moved, and must neither move them again
            // nor add a second column for the same reference.
            const std::string first = Snapshot(logical);
            ASSERT_EQ(logical.Generate(model, FALSE), "");
            EXPECT_EQ(Snapshot(logical), first);
        }
    }
}
