/*
 * Drives a DAO-style layer over SQLite through tables, indexes, relations, queries, replacement
 * files and transactions. Small helpers build the field, index and relation records, and MakeTable
 * turns them into a table. The fixture gives a test its own directory and the sqlite3 program, so
 * what the layer writes can be read back both through the layer and from outside it. In the sales
 * schema the tables come first, then the relations between them, then the view. Expected refusals
 * go through ErrorOf, which turns a thrown CDaoException into its number.
 */
#include "platform/dao/Dao.h"

#include "support/Programs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// The static counter runs on across tables and tests, so an ordinal means something only relative
// to the others of its table. Braced lists are evaluated from left to right, which makes the
// fields of one MakeTable call ascend in the order they are written.
CDaoFieldInfo Field(const char* name, short type, long size, long attributes = dbFixedField, bool required = false,
                    const char* defaultValue = "", const char* rule = "")
{
    static short ordinal = 0;
    CDaoFieldInfo f;
    f.m_strName = name;
    f.m_nType = type;
    f.m_lSize = size;
    f.m_lAttributes = attributes;
    f.m_bRequired = required;
    f.m_strDefaultValue = defaultValue;
    f.m_strValidationRule = rule;
    f.m_nOrdinalPosition = ++ordinal;
    return f;
}

// Each pair in fields is a column name and whether it is descending, so {"NOM", true}, {"CODE",
// false} sorts NOM downwards and then CODE upwards.
CDaoIndexInfo Index(const char* name, std::vector<std::pair<const char*, bool>> fields, bool primary, bool unique,
                    bool required = false, bool foreign = false)
{
    CDaoIndexInfo info;
    info.m_strName = name;
    for (const auto& [field, descending] : fields) {
        CDaoIndexFieldInfo f;
        f.m_strName = field;
        f.m_bDescending = descending;
        info.m_fields.push_back(f);
    }
    // Taken after the last push_back: a vector that grows moves its elements, and a pointer taken
    // earlier would be left behind.
    info.m_pFieldInfos = info.m_fields.data();
    info.m_nFields = static_cast<short>(info.m_fields.size());
    info.m_bPrimary = primary;
    info.m_bUnique = unique;
    info.m_bRequired = required;
    info.m_bForeign = foreign;
    return info;
}

// Each couple names the referenced column first and the referencing one second. With table CLIENT
// and foreign table LIGNE, {"NUM", "CLIENT"} says that LIGNE.CLIENT refers to CLIENT.NUM.
CDaoRelationInfo Relation(const char* name, const char* table, const char* foreignTable, long attributes,
                          std::vector<std::pair<const char*, const char*>> couples)
{
    CDaoRelationInfo info;
    info.m_strName = name;
    info.m_strTable = table;
    info.m_strForeignTable = foreignTable;
    info.m_lAttributes = attributes;
    for (const auto& [referenced, referencing] : couples) {
        CDaoRelationFieldInfo f;
        f.m_strName = referenced;
        f.m_strForeignName = referencing;
        info.m_fields.push_back(f);
    }
    info.m_pFieldInfos = info.m_fields.data();
    info.m_nFields = static_cast<short>(info.m_fields.size());
    return info;
}

// Goes through the layer's steps in their order: name the table, give its fields, then the indexes
// that name those fields, then append. A table the layer or SQLite refuses throws a CDaoException
// out of here, which callers expecting it catch with ErrorOf.
void MakeTable(CDaoDatabase& db, const char* name, std::vector<CDaoFieldInfo> fields, std::vector<CDaoIndexInfo> indexes)
{
    CDaoTableDef table(&db);
    table.Create(name);
    for (CDaoFieldInfo& f : fields)
        table.CreateField(f);
    for (CDaoIndexInfo& i : indexes)
        table.CreateIndex(i);
    table.Append();
}

// Gives 0 when the action throws nothing, so a test expecting success compares with 0 and one
// expecting any refusal uses EXPECT_NE. An exception of another type is not caught here and fails
// the test.
long ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CDaoException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Runs a statement, failing the test with the engine's own words.
void Execute(CDaoDatabase& db, const char* sql)
{
    try {
        db.Execute(sql);
    } catch (const CDaoException& e) {
        // Records the failure without leaving the test, so the checks that follow still run,
        // perhaps without the rows this statement was to write.
        ADD_FAILURE() << sql << ": " << e.GetDescription().GetString();
    }
}

// GoogleTest builds a new object for each test, so each starts with its own directory and no
// database in it; the tests create the file themselves.
class DaoTest : public ::testing::Test {
protected:
    std::string Path() const { return m_dir.File("ventes.db"); }
    // Goes through the sqlite3 program and not the layer's connection, so it shows what has
    // reached the file. Columns come separated by a bar and rows end with a line feed. A null
    // prints as nothing, which is why some queries wrap a column in quote().
    std::string Query(const std::string& sql) { return m_sqlite.Query(Path(), sql); }

    // The sales fixture: clients, orders keyed on two columns, deliveries
    // referring to an order line on both, a view, rules and defaults.
    void MakeSales(CDaoDatabase& db)
    {
        // dbDecrypt is an option beside the version and not part of it: after reopening,
        // GetVersionFormat is expected to give dbVersion30 alone.
        db.Create(Path().c_str(), dbLangGeneral, dbVersion30 | dbDecrypt);
        MakeTable(db, "CLIENT",
                  {Field("NUM", dbLong, 4, dbFixedField | dbAutoIncrField, true),
                   Field("NOM", dbText, 30, dbVariableField, true),
                   Field("CODE", dbText, 5, dbFixedField, false, "A", "CODE IN ('A', 'B')"),
                   Field("SOLDE", dbCurrency, 8, dbFixedField, false, "0", "SOLDE >= -(100)"),
                   Field("NOTE", dbMemo, 0, dbVariableField)},
                  {Index("PK_CLIENT", {{"NUM", false}}, true, true, true),
                   Index("IX_NOM", {{"NOM", true}, {"CODE", false}}, false, true, true)});
        // The key spans CMD and RANG, so the relation from LIVRAISON has to name both. CLIENT is
        // not required, which lets the delete rule of its relation set it to null.
        MakeTable(db, "LIGNE",
                  {Field("CMD", dbLong, 4, dbFixedField, true), Field("RANG", dbInteger, 2, dbFixedField, true),
                   Field("CLIENT", dbLong, 4), Field("QTE", dbDouble, 8, dbFixedField, false, "1"),
                   Field("JOUR", dbDate, 8), Field("OK", dbBoolean, 1), Field("OCTET", dbByte, 1),
                   Field("PRIX", dbSingle, 4), Field("IMAGE", dbLongBinary, 0), Field("CLE", dbGUID, 16)},
                  {Index("PK_LIGNE", {{"CMD", false}, {"RANG", false}}, true, true, true),
                   Index("FK_LIGNE_CLIENT", {{"CLIENT", false}}, false, false, false, true)});
        // Made without an index, so NUM cannot be an AUTOINCREMENT column of SQLite, which needs
        // an INTEGER PRIMARY KEY. RebuildsKeepRowsAndReferences adds that key later.
        MakeTable(db, "LIVRAISON",
                  {Field("NUM", dbLong, 4, dbFixedField | dbAutoIncrField), Field("CMD", dbLong, 4),
                   Field("RANG", dbInteger, 2)},
                  {});
        CDaoRelationInfo toClient = Relation("FK_LIGNE_CLIENT", "CLIENT", "LIGNE", dbRelationDeleteSetNull, {{"NUM", "CLIENT"}});
        db.CreateRelation(toClient);
        CDaoRelationInfo toLine = Relation("FK_LIVRAISON_LIGNE", "LIGNE", "LIVRAISON",
                                           dbRelationDeleteCascade | dbRelationUpdateCascade, {{"CMD", "CMD"}, {"RANG", "RANG"}});
        db.CreateRelation(toLine);
        CDaoQueryDef query(&db);
        // The line breaks must come back as written, while the final semicolon is not part of the
        // query read back.
        query.Create("V_CLIENTS", "SELECT NUM, NOM\nFROM CLIENT\nWHERE CODE = 'A';");
        query.Append();
    }

    vtest::TempDir m_dir;
    vtest::SqliteProgram m_sqlite;
};

TEST_F(DaoTest, MadeDatabaseReadsBackThroughTheLayer)
{
    CDaoWorkspace workspace;
    workspace.Create("VersionWorkspace", "Admin", "");
    EXPECT_EQ(workspace.GetVersion(), "3.6");
    CDaoDatabase db(&workspace);
    MakeSales(db);
    // Closed and opened again so that the checks below rest on what the file holds, not on what
    // the layer remembers from making it.
    db.Close();
    db.Open(Path().c_str());
    EXPECT_EQ(db.GetVersionFormat(), dbVersion30);

    ASSERT_EQ(db.GetTableDefCount(), 3); // not the layer's own table
    CDaoTableDefInfo tableInfo;
    db.GetTableDefInfo(0, tableInfo);
    EXPECT_EQ(tableInfo.m_strName, "CLIENT");
    // Names are looked up without regard to case, and the stored spelling is what comes back.
    db.GetTableDefInfo("livraison", tableInfo);
    EXPECT_EQ(tableInfo.m_strName, "LIVRAISON");

    struct FieldCase {
        const char* table;
        const char* name;
        short type;
        long size;
        long attributes;
        BOOL required;
        const char* defaultValue;
        const char* rule;
    };
    // What a column type alone cannot say must survive too. Fixed and variable text are told apart
    // by CHAR(5) and VARCHAR(30), and the default A comes back without the quotes it has in the
    // file.
    const FieldCase fields[] = {
        {"CLIENT", "NUM", dbLong, 4, dbFixedField | dbAutoIncrField, TRUE, "", ""},
        {"CLIENT", "NOM", dbText, 30, dbVariableField, TRUE, "", ""},
        {"CLIENT", "CODE", dbText, 5, dbFixedField, FALSE, "A", "CODE IN ('A', 'B')"},
        {"CLIENT", "SOLDE", dbCurrency, 8, dbFixedField, FALSE, "0", "SOLDE >= -(100)"},
        {"CLIENT", "NOTE", dbMemo, 0, dbVariableField, FALSE, "", ""},
        {"LIGNE", "RANG", dbInteger, 2, dbFixedField, TRUE, "", ""},
        {"LIGNE", "QTE", dbDouble, 8, dbFixedField, FALSE, "1", ""},
        {"LIGNE", "JOUR", dbDate, 8, dbFixedField, FALSE, "", ""},
        {"LIGNE", "OK", dbBoolean, 1, dbFixedField, FALSE, "", ""},
        {"LIGNE", "OCTET", dbByte, 1, dbFixedField, FALSE, "", ""},
        {"LIGNE", "PRIX", dbSingle, 4, dbFixedField, FALSE, "", ""},
        {"LIGNE", "IMAGE", dbLongBinary, 0, dbFixedField, FALSE, "", ""},
        {"LIGNE", "CLE", dbGUID, 16, dbFixedField, FALSE, "", ""},
        // Not the sole key column: a plain integer, its auto-increment kept by the layer.
        {"LIVRAISON", "NUM", dbLong, 4, dbFixedField | dbAutoIncrField, FALSE, "", ""},
    };
    for (const FieldCase& c : fields) {
        // Names the table and field in any failure below, as the checks are the same for every
        // row.
        SCOPED_TRACE(std::string(c.table) + "." + c.name);
        CDaoTableDef table(&db);
        table.Open(c.table);
        CDaoFieldInfo f;
        table.GetFieldInfo(c.name, f);
        EXPECT_EQ(f.m_nType, c.type);
        EXPECT_EQ(f.m_lSize, c.size);
        EXPECT_EQ(f.m_lAttributes, c.attributes);
        EXPECT_EQ(f.m_bRequired, c.required);
        EXPECT_EQ(f.m_strDefaultValue, c.defaultValue);
        EXPECT_EQ(f.m_strValidationRule, c.rule);
    }

    CDaoTableDef client(&db);
    client.Open("CLIENT");
    // The layer counts the primary key as an index, although SQLite keeps none for an INTEGER
    // PRIMARY KEY; its own index list for CLIENT shows IX_NOM alone.
    ASSERT_EQ(client.GetIndexCount(), 2);
    CDaoIndexInfo index;
    client.GetIndexInfo(0, index);
    EXPECT_EQ(index.m_strName, "PK_CLIENT");
    EXPECT_TRUE(index.m_bPrimary && index.m_bUnique && index.m_bRequired);
    ASSERT_EQ(index.m_nFields, 1);
    EXPECT_EQ(index.m_pFieldInfos[0].m_strName, "NUM");
    client.GetIndexInfo("ix_nom", index);
    EXPECT_EQ(index.m_strName, "IX_NOM");
    // SQLite has no notion of a required index, so this flag comes back from the layer's own
    // record of the index.
    EXPECT_TRUE(!index.m_bPrimary && index.m_bUnique && index.m_bRequired && !index.m_bForeign);
    ASSERT_EQ(index.m_nFields, 2);
    EXPECT_TRUE(index.m_pFieldInfos[0].m_bDescending);
    EXPECT_EQ(index.m_pFieldInfos[1].m_strName, "CODE");
    EXPECT_FALSE(index.m_pFieldInfos[1].m_bDescending);
    CDaoTableDef line(&db);
    line.Open("LIGNE");
    line.GetIndexInfo("PK_LIGNE", index);
    EXPECT_EQ(index.m_nFields, 2);
    line.GetIndexInfo("FK_LIGNE_CLIENT", index);
    EXPECT_TRUE(index.m_bForeign && !index.m_bUnique && !index.m_bRequired);

    ASSERT_EQ(db.GetRelationCount(), 2);
    CDaoRelationInfo relation;
    db.GetRelationInfo("FK_LIVRAISON_LIGNE", relation);
    EXPECT_EQ(relation.m_strTable, "LIGNE");
    EXPECT_EQ(relation.m_strForeignTable, "LIVRAISON");
    EXPECT_EQ(relation.m_lAttributes, dbRelationDeleteCascade | dbRelationUpdateCascade);
    ASSERT_EQ(relation.m_nFields, 2);
    // The second couple is checked because the order of the columns matters: CMD has to stay
    // matched with CMD and RANG with RANG.
    EXPECT_EQ(relation.m_pFieldInfos[1].m_strName, "RANG");
    EXPECT_EQ(relation.m_pFieldInfos[1].m_strForeignName, "RANG");
    db.GetRelationInfo("fk_ligne_client", relation);
    EXPECT_EQ(relation.m_lAttributes, dbRelationDeleteSetNull);

    ASSERT_EQ(db.GetQueryDefCount(), 1);
    CDaoQueryDefInfo query;
    db.GetQueryDefInfo(0, query);
    EXPECT_EQ(query.m_strName, "V_CLIENTS");
    EXPECT_EQ(query.m_strSQL, "SELECT NUM, NOM\nFROM CLIENT\nWHERE CODE = 'A'");
}

TEST_F(DaoTest, MadeDatabaseReadsBackThroughSqlite3AndEnforcesItsRules)
{
    {
        // The block destroys the database object before the sqlite3 program looks at the file.
        CDaoDatabase db;
        MakeSales(db);
    }
    // The filter leaves out what SQLite makes for itself, such as the automatic index behind
    // LIGNE's two-column key and the sequence table of AUTOINCREMENT. The underscore sorts after
    // the capitals, so the layer's table comes last.
    EXPECT_EQ(Query("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY name;"),
              "table|CLIENT\nindex|FK_LIGNE_CLIENT\nindex|IX_NOM\ntable|LIGNE\ntable|LIVRAISON\nview|V_CLIENTS\n"
              "table|_vandrel_dao\n");
    // Defaults are written according to the field's type: the text default A becomes the literal
    // 'A', while the currency default 0 stays a bare number. The last column is the place in the
    // primary key, 0 for none.
    EXPECT_EQ(Query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('CLIENT');"),
              "NUM|INTEGER|1||1\nNOM|VARCHAR(30)|1||0\nCODE|CHAR(5)|0|'A'|0\nSOLDE|DECIMAL(19,4)|0|0|0\nNOTE|TEXT|0||0\n");
    EXPECT_EQ(Query("SELECT name, type, pk FROM pragma_table_info('LIGNE') WHERE pk > 0 OR name IN ('QTE', 'CLE');"),
              "CMD|INTEGER|1\nRANG|SMALLINT|2\nQTE|DOUBLE|0\nCLE|GUID|0\n");
    // The primary key is absent because an INTEGER PRIMARY KEY is the row id itself and has no
    // index. Origin c marks an index made by CREATE INDEX.
    EXPECT_EQ(Query("SELECT name, \"unique\", origin FROM pragma_index_list('CLIENT');"), "IX_NOM|1|c\n");
    // index_xinfo also lists the row id that SQLite adds to the end of an index; key = 1 keeps the
    // declared columns only.
    EXPECT_EQ(Query("SELECT name, \"desc\" FROM pragma_index_xinfo('IX_NOM') WHERE key = 1;"), "NOM|1\nCODE|0\n");
    EXPECT_EQ(Query("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('LIVRAISON');"),
              "LIGNE|CMD|CMD|CASCADE|CASCADE\nLIGNE|RANG|RANG|CASCADE|CASCADE\n");
    // The relation asked for nothing on update, and this is written as RESTRICT. That is what
    // makes the change of a client's number fail further down.
    EXPECT_EQ(Query("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('LIGNE');"),
              "CLIENT|CLIENT|NUM|RESTRICT|SET NULL\n");
    EXPECT_NE(Query("SELECT sql FROM sqlite_master WHERE name = 'CLIENT';").find("AUTOINCREMENT"), std::string::npos);

    // SQLite applies foreign keys per connection, so the refusals below have to be asked of the
    // layer's connection and not of Query.
    CDaoDatabase db;
    db.Open(Path().c_str());
    // NUM is left out and becomes 1, the number the order line below refers to. CODE takes its
    // default A, which its rule allows.
    Execute(db, "INSERT INTO CLIENT (NOM) VALUES ('Dupont')");
    Execute(db, "INSERT INTO LIGNE (CMD, RANG, CLIENT) VALUES (1, 1, 1)");
    Execute(db, "INSERT INTO LIVRAISON (CMD, RANG) VALUES (1, 1)");
    for (const char* refused : {"INSERT INTO LIVRAISON (CMD, RANG) VALUES (1, 2)",     // an orphan
                                "INSERT INTO LIGNE (CMD, RANG, CLIENT) VALUES (2, 1, 9)", // no such client
                                "INSERT INTO CLIENT (NOM, CODE) VALUES ('X', 'Z')",     // the CHECK
                                "INSERT INTO CLIENT (CODE) VALUES ('A')",               // NOT NULL
                                "UPDATE CLIENT SET NUM = 5"}) {                          // RESTRICT on update
        // A refused statement must leave the rows as they were, since the cascades below count on
        // one client, one line and one delivery.
        SCOPED_TRACE(refused);
        EXPECT_NE(ErrorOf([&] { db.Execute(refused); }), 0);
    }
    // The delivery's RANG goes from 1 to 3 along with the line it refers to; without the cascade
    // the update would be refused.
    Execute(db, "UPDATE LIGNE SET RANG = 3");      // ON UPDATE CASCADE
    Execute(db, "DELETE FROM CLIENT");             // ON DELETE SET NULL
    EXPECT_EQ(Query("SELECT RANG FROM LIVRAISON; SELECT quote(CLIENT) FROM LIGNE;"), "3\nNULL\n");
    Execute(db, "DELETE FROM LIGNE");              // ON DELETE CASCADE
    EXPECT_EQ(Query("SELECT count(*) FROM LIVRAISON;"), "0\n");

    // A renamed table takes the views and references that name it along.
    CDaoTableDef renamed(&db);
    renamed.Open("CLIENT");
    renamed.SetName("CLIENTS");
    // The clients were all deleted above, so the count is 0; the point is that the view still
    // finds its table under the new name.
    EXPECT_EQ(Query("SELECT count(*) FROM V_CLIENTS; SELECT \"table\" FROM pragma_foreign_key_list('LIGNE');"), "0\nCLIENTS\n");
}

TEST_F(DaoTest, RebuildsKeepRowsAndReferences)
{
    CDaoDatabase db;
    MakeSales(db);
    // Dupont gets number 1 and Durand number 2. The line added below refers to client 2, so a
    // rebuild that lost or renumbered rows would show in the later checks.
    Execute(db, "INSERT INTO CLIENT (NOM, CODE) VALUES ('Dupont', 'B')");
    Execute(db, "INSERT INTO CLIENT (NOM, NOTE) VALUES ('Durand', 'fidèle')");
    Execute(db, "INSERT INTO LIGNE (CMD, RANG, CLIENT, QTE) VALUES (1, 1, 2, 7)");
    Execute(db, "INSERT INTO LIVRAISON (CMD, RANG) VALUES (1, 1)");
    Execute(db, "INSERT INTO CLIENT (NOM) VALUES ('parti')");
    Execute(db, "DELETE FROM CLIENT WHERE NOM = 'parti'"); // number 3 is used up

    CDaoTableDef client(&db);
    client.Open("CLIENT");
    // The rows already there need a value for the new column and get its default: both clients
    // read Paris afterwards.
    CDaoFieldInfo added = Field("VILLE", dbText, 20, dbVariableField, false, "Paris");
    client.CreateField(added);
    CDaoFieldInfo longer = Field("NOM", dbText, 60, dbVariableField, true);
    client.ModifyField("NOM", longer);
    // A field given under another name renames the column and keeps its values: Durand's note is
    // found again under COMMENTAIRE.
    CDaoFieldInfo renamed = Field("COMMENTAIRE", dbMemo, 0, dbVariableField);
    client.ModifyField("NOTE", renamed);
    CDaoIndexInfo byTown = Index("IX_VILLE", {{"VILLE", false}}, false, false);
    client.CreateIndex(byTown);
    // The five fields of the fixture and VILLE; the two calls to ModifyField add none.
    EXPECT_EQ(client.GetFieldCount(), 6);
    // A required field without a default has nothing for the kept rows: refused, nothing changed.
    CDaoFieldInfo mandatory = Field("OBLIGATOIRE", dbLong, 4, dbFixedField, true);
    EXPECT_EQ(ErrorOf([&] { client.CreateField(mandatory); }), 3000);
    EXPECT_EQ(client.GetFieldCount(), 6);
    EXPECT_EQ(Query("SELECT count(*) FROM CLIENT;"), "2\n");
    CDaoFieldInfo f;
    client.GetFieldInfo("NOM", f);
    EXPECT_EQ(f.m_lSize, 60);
    EXPECT_EQ(f.m_lAttributes, dbVariableField);
    EXPECT_EQ(ErrorOf([&] { client.DeleteField("CODE"); }), 3280); // part of IX_NOM
    // The index has to go first, as CODE cannot be deleted while IX_NOM still uses it.
    client.DeleteIndex("IX_NOM");
    client.DeleteField("CODE");

    CDaoTableDef line(&db);
    line.Open("LIGNE");
    // The key LIVRAISON refers to cannot go; the table stays as it was.
    EXPECT_EQ(ErrorOf([&] { line.DeleteIndex("PK_LIGNE"); }), 3000);
    EXPECT_EQ(line.GetIndexCount(), 2);
    CDaoFieldInfo remark = Field("REMARQUE", dbText, 10, dbVariableField);
    line.CreateField(remark);
    // A primary key made later: the auto-increment field becomes the row key.
    CDaoTableDef delivery(&db);
    delivery.Open("LIVRAISON");
    CDaoIndexInfo key = Index("PK_LIVRAISON", {{"NUM", false}}, true, true, true);
    delivery.CreateIndex(key);
    // The key's name is part of the text looked for, so the rebuild has to keep the constraint's
    // name as well as turn the column into an AUTOINCREMENT one.
    EXPECT_NE(Query("SELECT sql FROM sqlite_master WHERE name = 'LIVRAISON';").find("\"PK_LIVRAISON\" PRIMARY KEY AUTOINCREMENT"),
              std::string::npos);

    EXPECT_EQ(Query("SELECT NUM, NOM, VILLE, quote(COMMENTAIRE) FROM CLIENT ORDER BY NUM;"),
              "1|Dupont|Paris|NULL\n2|Durand|Paris|'fidèle'\n");
    // Gets 4 and not 3: the number used by the deleted row stays used, so a rebuild must carry
    // over SQLite's AUTOINCREMENT counter and not start again from the highest row left.
    Execute(db, "INSERT INTO CLIENT (NOM) VALUES ('Martin')");
    EXPECT_EQ(Query("SELECT NUM FROM CLIENT WHERE NOM = 'Martin';"), "4\n");
    // LIGNE was rebuilt while a delivery referred to it with a delete cascade. Dropping a table
    // with foreign keys on deletes its rows first, which would have emptied LIVRAISON; the count
    // of 1 shows that this did not happen.
    EXPECT_EQ(Query("SELECT CMD, RANG, CLIENT, QTE FROM LIGNE; SELECT count(*) FROM LIVRAISON;"), "1|1|2|7.0\n1\n");
    EXPECT_EQ(Query("PRAGMA foreign_key_check;"), "");
    // IX_VILLE was made before CODE was deleted, so it had to come through that rebuild, and
    // IX_NOM must not come back with it.
    EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE tbl_name = 'CLIENT' AND type = 'index';"), "IX_VILLE\n");
    // The references of the rebuilt tables and those pointing at them still hold.
    EXPECT_NE(ErrorOf([&] { db.Execute("INSERT INTO LIVRAISON (CMD, RANG) VALUES (5, 5)"); }), 0);
    // Client 2 is the one the line refers to, and its delete rule still sets the reference to null
    // after both tables were rebuilt.
    Execute(db, "DELETE FROM CLIENT WHERE NUM = 2");
    EXPECT_EQ(Query("SELECT quote(CLIENT) FROM LIGNE;"), "NULL\n");
    CDaoRelationInfo stillThere;
    db.GetRelationInfo("FK_LIVRAISON_LIGNE", stillThere);
    EXPECT_EQ(stillThere.m_nFields, 2);

    // A relation that kept rows would break is refused and changes nothing.
    CDaoFieldInfo who = Field("CLIENT", dbLong, 4);
    delivery.CreateField(who);
    // There is no client 99. The update passes because no relation covers this column yet, which
    // gives the next one a row it cannot accept.
    Execute(db, "UPDATE LIVRAISON SET CLIENT = 99");
    CDaoRelationInfo orphan = Relation("FK_LIVRAISON_CLIENT", "CLIENT", "LIVRAISON", 0, {{"NUM", "CLIENT"}});
    EXPECT_EQ(ErrorOf([&] { db.CreateRelation(orphan); }), 3201);
    EXPECT_EQ(ErrorOf([&] { db.GetRelationInfo("FK_LIVRAISON_CLIENT", stillThere); }), kDaoNotInCollection);
    EXPECT_EQ(Query("SELECT CMD, RANG, CLIENT FROM LIVRAISON; SELECT count(*) FROM pragma_foreign_key_list('LIVRAISON');"),
              "1|1|99\n2\n");
    // Foreign keys must still be applied on this connection after the refused relation, not left
    // off by it.
    EXPECT_NE(ErrorOf([&] { db.Execute("INSERT INTO LIVRAISON (CMD, RANG) VALUES (8, 8)"); }), 0);

    // Deleting a relation rebuilds without it; an unenforced one constrains nothing.
    db.DeleteRelation("FK_LIVRAISON_LIGNE");
    // With dbRelationDontEnforce the relation lives only in the layer's record. SQLite lists no
    // foreign key for it, and client 42, who does not exist, is accepted.
    CDaoRelationInfo loose = Relation("R_LOOSE", "CLIENT", "LIVRAISON", dbRelationDontEnforce, {{"NUM", "CLIENT"}});
    db.CreateRelation(loose);
    Execute(db, "INSERT INTO LIVRAISON (CMD, RANG, CLIENT) VALUES (8, 8, 42)");
    // FK_LIGNE_CLIENT and R_LOOSE, the relation to LIGNE having just been deleted.
    ASSERT_EQ(db.GetRelationCount(), 2);
    db.GetRelationInfo("R_LOOSE", stillThere);
    EXPECT_EQ(stillThere.m_lAttributes, dbRelationDontEnforce);
    EXPECT_EQ(stillThere.m_strForeignTable, "LIVRAISON");
    EXPECT_EQ(Query("SELECT count(*) FROM pragma_foreign_key_list('LIVRAISON'); SELECT count(*) FROM LIVRAISON;"), "0\n2\n");

    // A renamed table keeps its rows, and the references to it follow.
    CDaoTableDef renamedTable(&db);
    renamedTable.Open("CLIENT");
    renamedTable.SetName("CLIENTS");
    db.GetRelationInfo("FK_LIGNE_CLIENT", stillThere);
    EXPECT_EQ(stillThere.m_strTable, "CLIENTS");
    // SQLite knows nothing of this relation, so its own renaming cannot reach it; the layer has to
    // change the name in its record.
    db.GetRelationInfo("R_LOOSE", stillThere);
    EXPECT_EQ(stillThere.m_strTable, "CLIENTS");
    // Dupont and Martin are left. The row for client 42 is not reported, as no foreign key stands
    // behind it.
    EXPECT_EQ(Query("SELECT count(*) FROM CLIENTS; PRAGMA foreign_key_check;"), "2\n");
}

TEST_F(DaoTest, NamesAndValuesNeverChangeWhatAStatementDoes)
{
    CDaoDatabase db;
    db.Create(Path().c_str());
    // Holds a double quote, single quotes and brackets, the signs that quote something in SQLite,
    // so a name put into a statement without doubling its quotes would end early.
    const char* table = "Cli\"ent 'A' [x]";
    MakeTable(db, table,
              {Field("N\"um", dbLong, 4, dbFixedField, true), Field("Nom de l'élève", dbText, 20, dbVariableField, false,
                                                                      "l'été \"chaud\"'); DROP TABLE x; --")},
              {Index("P K\"1", {{"N\"um", false}}, true, true, true), Index("I 'x'", {{"Nom de l'élève", true}}, false, false)});
    MakeTable(db, "Child; DROP", {Field("ref \"1\"", dbLong, 4)}, {});
    CDaoRelationInfo relation = Relation("R \"1\" 'x'", table, "Child; DROP", dbRelationDeleteCascade, {{"N\"um", "ref \"1\""}});
    db.CreateRelation(relation);
    CDaoQueryDef view(&db);
    // The query is SQL text and not a name, so the quotes are doubled by hand here: N"um is
    // written "N""um".
    view.Create("V \"1\"", "SELECT \"N\"\"um\" FROM \"Cli\"\"ent 'A' [x]\"");
    view.Append();

    EXPECT_EQ(db.GetTableDefCount(), 2);
    CDaoTableDef read(&db);
    read.Open(table);
    EXPECT_EQ(read.GetName(), table);
    CDaoFieldInfo f;
    read.GetFieldInfo(1, f);
    EXPECT_EQ(f.m_strName, "Nom de l'élève");
    // The text contains a quote and a parenthesis that would end the default and a whole statement
    // after them; it has to come back letter for letter as plain text.
    EXPECT_EQ(f.m_strDefaultValue, "l'été \"chaud\"'); DROP TABLE x; --");
    CDaoIndexInfo index;
    read.GetIndexInfo(0, index);
    EXPECT_EQ(index.m_strName, "P K\"1");
    read.GetIndexInfo(1, index);
    EXPECT_EQ(index.m_strName, "I 'x'");
    CDaoRelationInfo back;
    db.GetRelationInfo(0, back);
    EXPECT_EQ(back.m_strName, "R \"1\" 'x'");
    EXPECT_EQ(back.m_strTable, table);
    EXPECT_EQ(back.m_pFieldInfos[0].m_strForeignName, "ref \"1\"");
    CDaoQueryDefInfo query;
    db.GetQueryDefInfo("V \"1\"", query);
    EXPECT_EQ(query.m_strSQL, "SELECT \"N\"\"um\" FROM \"Cli\"\"ent 'A' [x]\"");
    // In LIKE an underscore matches any character, so it is escaped to leave out only names that
    // begin with one, such as the layer's own table.
    EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\' ORDER BY name;"),
              "Child; DROP\nCli\"ent 'A' [x]\n");

    // Texts that would close what holds them are refused, and nothing runs.
    MakeTable(db, "x", {Field("a", dbLong, 4)}, {});
    CDaoTableDef rules(&db);
    rules.Create("ruled");
    // Put between the parentheses of a CHECK, this gives CHECK (1) , c TEXT, CHECK (1), which is
    // well-formed SQL with one more column. SQLite would not object, so the layer has to see that
    // the first parenthesis closes too much.
    CDaoFieldInfo escaping = Field("b", dbLong, 4, dbFixedField, false, "", "1) , c TEXT, CHECK (1");
    rules.CreateField(escaping);
    // Describing the field is accepted; the refusal is expected when the table is appended.
    EXPECT_NE(ErrorOf([&] { rules.Append(); }), 0);
    for (const char* sql : {"SELECT 1; DROP TABLE x", ""}) {
        SCOPED_TRACE(sql);
        CDaoQueryDef bad(&db);
        // The two texts get different names so that the query at the end can look for both and
        // show that neither view was made.
        bad.Create(*sql ? "bad" : "empty", sql);
        EXPECT_NE(ErrorOf([&] { bad.Append(); }), 0);
    }
    EXPECT_EQ(ErrorOf([&] { db.Execute("SELECT 1; DROP TABLE x"); }), 3000);
    // Only x is there: the DROP TABLE in the refused texts did not run, and none of the refused
    // objects was written.
    EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE name IN ('x', 'ruled', 'bad', 'empty');"), "x\n");
}

// SQLite opens only a plain file: a pipe (whose first read would wait
// forever), a link to an endless device, are refused at once with their
// path; a name that is there in any form, a link to nothing included, is
// never made into a database through it.
TEST_F(DaoTest, OnlyAPlainFileIsOpenedAndNoLinkIsCreatedThrough)
{
    const vtest::NotPlainFiles others(m_dir, "base", ".db");
    for (const std::string& path : {others.pipe, others.endless}) {
        SCOPED_TRACE(path);
        // Run in a child process so that an open that waits on the pipe or reads the device
        // without end cannot hang the test program itself.
        const int result = vtest::RunInChild(
            [&] {
                try {
                    CDaoDatabase db;
                    db.Open(path.c_str());
                } catch (const CDaoException& e) {
                    // 0 is a refusal with the right number that names the path, 1 a refusal with
                    // another number or without the path, and 2 below means that the file was
                    // opened.
                    return e.GetErrorCode() == kDaoNotDatabase && e.GetDescription().Find(path.c_str()) >= 0 ? 0 : 1;
                }
                return 2;
            },
            5);
        EXPECT_EQ(result, 0);
    }
    const std::string dangling = m_dir.File("made.db"), target = m_dir.File("elsewhere.db");
    // The link's target does not exist, so following the link would find nothing there and create
    // the database elsewhere.
    std::filesystem::create_symlink(target, dangling);
    CDaoDatabase db;
    // The name counts as taken although the link leads nowhere. Opening the same name gives
    // kDaoFileNotFound, because there is no file behind it.
    EXPECT_EQ(ErrorOf([&] { db.Create(dangling.c_str()); }), kDaoDatabaseExists);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(ErrorOf([&] { db.Open(dangling.c_str()); }), kDaoFileNotFound);
}

TEST_F(DaoTest, FailuresThrowTheirNumbers)
{
    const std::string notDatabase = m_dir.File("notes.txt");
    // The stream is a temporary, so the text is written out and the file closed by the end of this
    // statement.
    std::ofstream(notDatabase) << "this is no database, only a text long enough to fill the header of one.\n";
    {
        CDaoDatabase made;
        MakeSales(made);
    }
    CDaoDatabase db;
    db.Open(Path().c_str(), FALSE, FALSE, ";PWD=secret"); // no password in SQLite: accepted, not used
    CDaoTableDef table(&db);
    CDaoQueryDef query(&db);
    CDaoTableDefInfo tableInfo;
    CDaoRelationInfo relationInfo;
    CDaoQueryDefInfo queryInfo;
    // Every open and create tried on it in the table fails, so it is still closed when the last
    // row asks for its tables and expects 3420.
    CDaoDatabase other;
    struct Case {
        const char* what;
        // Held as a function and run in the loop, so the exception is thrown inside ErrorOf and
        // not while the table of cases is being built.
        std::function<void()> action;
        long code;
    };
    // The sales tables stand at positions 0 to 2, so 3 is the first one past the end. The table
    // named client collides with CLIENT because names are compared without regard to case.
    const Case cases[] = {
        {"open a missing file", [&] { other.Open(m_dir.File("none.db").c_str()); }, kDaoFileNotFound},
        {"create over a file", [&] { other.Create(Path().c_str()); }, kDaoDatabaseExists},
        {"open no database", [&] { other.Open(notDatabase.c_str()); }, kDaoNotDatabase},
        {"a missing table", [&] { db.GetTableDefInfo("NONE", tableInfo); }, kDaoNotInCollection},
        {"a table past the end", [&] { db.GetTableDefInfo(3, tableInfo); }, kDaoNotInCollection},
        {"open a missing table", [&] { table.Open("NONE"); }, kDaoNotInCollection},
        {"delete a missing table", [&] { db.DeleteTableDef("NONE"); }, kDaoNotInCollection},
        {"a missing relation", [&] { db.GetRelationInfo("NONE", relationInfo); }, kDaoNotInCollection},
        {"delete a missing relation", [&] { db.DeleteRelation("NONE"); }, kDaoNotInCollection},
        {"a missing query", [&] { db.GetQueryDefInfo("NONE", queryInfo); }, kDaoNotInCollection},
        {"delete a missing query", [&] { db.DeleteQueryDef("NONE"); }, kDaoNotInCollection},
        {"open a missing query", [&] { query.Open("NONE"); }, kDaoNotInCollection},
        {"a table of the name exists", [&] { MakeTable(db, "client", {Field("A", dbLong, 4)}, {}); }, 3000},
        {"a closed database", [&] { other.GetTableDefCount(); }, 3420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.action), c.code);
    }
    // The attempt in the table above was refused, so the table is opened under a real name before
    // its fields and indexes are asked for.
    table.Open("CLIENT");
    CDaoFieldInfo f;
    EXPECT_EQ(ErrorOf([&] { table.GetFieldInfo("NONE", f); }), kDaoNotInCollection);
    CDaoIndexInfo i;
    EXPECT_EQ(ErrorOf([&] { table.GetIndexInfo("NONE", i); }), kDaoNotInCollection);
    EXPECT_EQ(ErrorOf([&] { table.DeleteField("NONE"); }), kDaoNotInCollection);

    // The failed create left the existing file as it was.
    EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master WHERE name = 'CLIENT';"), "1\n");
    // Caught here and not by ErrorOf, which gives back the number only, because the description
    // and the message are checked as well.
    try {
        other.Open(m_dir.File("none.db").c_str());
        ADD_FAILURE() << "opened a missing file";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.GetErrorCount(), 1);
        EXPECT_NE(e.GetDescription().Find("none.db"), -1);
        EXPECT_EQ(e.GetErrorMessage().Left(11), "Erreur 3024");
    }
}

TEST_F(DaoTest, ReadsAFileAnotherProgramMade)
{
    const std::string script = m_dir.File("other.sql");
    // Covers forms the layer would not write itself: a UNIQUE without a name, a reference that
    // names no column, a column without a type, and foreign keys without names.
    std::ofstream(script) << "CREATE TABLE parent (id INTEGER PRIMARY KEY, code TEXT UNIQUE, label NVARCHAR(40) DEFAULT 'x');\n"
                             "CREATE TABLE child (id INT, parent_id REFERENCES parent, amount NUMERIC,"
                             " FOREIGN KEY (amount) REFERENCES parent (id) ON DELETE CASCADE);\n"
                             "CREATE INDEX child_parent ON child (parent_id DESC);\n"
                             "CREATE VIEW v AS SELECT * FROM child;\n";
    const vtest::ProgramRun made = m_sqlite.RunScript(Path(), script);
    ASSERT_EQ(made.exitCode, 0) << made.output;

    CDaoDatabase db;
    db.Open(Path().c_str());
    EXPECT_EQ(db.GetTableDefCount(), 2);
    CDaoTableDef parent(&db);
    parent.Open("parent");
    // The primary key and the unique rule on code, neither of which was made by a CREATE INDEX.
    ASSERT_EQ(parent.GetIndexCount(), 2);
    CDaoIndexInfo index;
    parent.GetIndexInfo(0, index);
    EXPECT_TRUE(index.m_bPrimary);
    // The file gives this key no name, so the layer has to supply one by which it can be asked
    // for.
    EXPECT_FALSE(index.m_strName.IsEmpty());
    parent.GetIndexInfo(1, index);
    EXPECT_TRUE(index.m_bUnique);
    // SQLite calls the index behind an unnamed UNIQUE sqlite_autoindex and so on, a prefix it
    // reserves; the layer must not hand out that name.
    EXPECT_EQ(index.m_strName.Find("sqlite_"), -1);
    CDaoFieldInfo f;
    parent.GetFieldInfo("label", f);
    EXPECT_EQ(f.m_nType, dbText);
    EXPECT_EQ(f.m_lSize, 40);
    EXPECT_EQ(f.m_strDefaultValue, "x");
    ASSERT_EQ(db.GetRelationCount(), 2);
    CDaoRelationInfo a, b;
    db.GetRelationInfo(0, a);
    db.GetRelationInfo(1, b);
    // Both foreign keys are unnamed and lead from child to parent, so a name made from the two
    // tables alone would be the same for both.
    EXPECT_NE(a.m_strName, b.m_strName);
    for (const CDaoRelationInfo* r : {&a, &b}) {
        EXPECT_EQ(r->m_strTable, "parent");
        ASSERT_EQ(r->m_nFields, 1);
        EXPECT_EQ(r->m_pFieldInfos[0].m_strName, "id"); // "REFERENCES parent" names its key
    }
    CDaoQueryDefInfo query;
    db.GetQueryDefInfo(0, query);
    // Only the SELECT is given back, without CREATE VIEW v AS before it or the semicolon after it.
    EXPECT_EQ(query.m_strSQL, "SELECT * FROM child");
    // What the other program changes while the file is open shows at once.
    const std::string more = m_dir.File("more.sql");
    std::ofstream(more) << "CREATE TABLE grandchild (child_id INT CONSTRAINT to_child REFERENCES parent (id));\n";
    const vtest::ProgramRun changed = m_sqlite.RunScript(Path(), more);
    ASSERT_EQ(changed.exitCode, 0) << changed.output;
    EXPECT_EQ(db.GetRelationCount(), 3);
    ASSERT_EQ(db.GetTableDefCount(), 3);
    CDaoTableDefInfo listed;
    // Position 1 lies between child and parent, so the tables are listed by name; in the order
    // they were made, grandchild would come last.
    db.GetTableDefInfo(1, listed);
    EXPECT_EQ(listed.m_strName, "grandchild");
    CDaoRelationInfo c;
    db.GetRelationInfo("TO_CHILD", c);
    EXPECT_EQ(c.m_strForeignTable, "grandchild");
    // A rebuild of such a table keeps its rows and its unique index.
    Execute(db, "INSERT INTO parent (code) VALUES ('a')");
    CDaoFieldInfo added = Field("extra", dbLong, 4);
    parent.CreateField(added);
    EXPECT_EQ(Query("SELECT id, code, label FROM parent;"), "1|a|x\n");
    // The unique rule was written inside the CREATE TABLE, so it survives only if the rebuild
    // writes it into the new table as well.
    EXPECT_NE(ErrorOf([&] { db.Execute("INSERT INTO parent (code) VALUES ('a')"); }), 0);
}

// A table made with its references in its CREATE TABLE, before the table
// they refer to: they hold once that table is there, and the reason shows
// for one that cannot.
TEST_F(DaoTest, ATableTakesItsReferencesBeforeItIsAppended)
{
    CDaoDatabase db;
    db.Create(Path().c_str());
    CDaoTableDef order(&db);
    order.Create("COMMANDE");
    // Taken by value because the elements of a braced list are const, and the copy is what
    // CreateField receives.
    for (CDaoFieldInfo f : {Field("NUM", dbLong, 4, dbFixedField, true), Field("CLIENT", dbLong, 4),
                            Field("CODE", dbText, 5), Field("AUTRE", dbLong, 4)}) {
        order.CreateField(f);
    }
    CDaoIndexInfo key = Index("PK_COMMANDE", {{"NUM", false}}, true, true);
    order.CreateIndex(key);
    // The two numbers belong to two moments. A relation refused at once never reaches the second,
    // so its unverified value is not read.
    struct Case {
        CDaoRelationInfo relation;
        long refused; // by the table being made
        long unverified; // once every table is there
    };
    // SQLite lets a table refer to one that does not exist yet, so FK_NONE and FK_CODE are taken
    // at first and fail only when verified. Refused at once are a name already used in another
    // case, a column COMMANDE does not have, and a relation that starts from another table.
    Case cases[] = {
        {Relation("FK_CLIENT", "CLIENT", "COMMANDE", dbRelationDeleteCascade, {{"NUM", "CLIENT"}}), 0, 0},
        {Relation("FK_SELF", "COMMANDE", "COMMANDE", 0, {{"NUM", "AUTRE"}}), 0, 0},
        {Relation("FK_CODE", "CLIENT", "COMMANDE", 0, {{"NOM", "CODE"}}), 0, 3000}, // no key of CLIENT
        {Relation("FK_NONE", "NULLE_PART", "COMMANDE", 0, {{"NUM", "CODE"}}), 0, kDaoNotInCollection},
        {Relation("fk_client", "CLIENT", "COMMANDE", 0, {{"NUM", "CLIENT"}}), kDaoObjectExists, 0},
        {Relation("FK_MISSING", "CLIENT", "COMMANDE", 0, {{"NUM", "NONE"}}), kDaoNotInCollection, 0},
        {Relation("FK_OTHER", "CLIENT", "LIVRAISON", 0, {{"NUM", "CLIENT"}}), 3000, 0},
    };
    for (Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { order.CreateRelation(c.relation); }), c.refused) << c.relation.m_strName.GetString();
    order.Append();
    // Made after the table that refers to it. Its only key is NUM, so FK_CLIENT can be verified,
    // while FK_CODE, which points to NOM, cannot.
    MakeTable(db, "CLIENT", {Field("NUM", dbLong, 4, dbFixedField, true), Field("NOM", dbText, 30)},
              {Index("PK_CLIENT", {{"NUM", false}}, true, true)});
    for (const Case& c : cases)
        if (!c.refused)
            EXPECT_EQ(ErrorOf([&] { db.VerifyRelation(c.relation.m_strName); }), c.unverified)
                << c.relation.m_strName.GetString();
    // It was refused while the table was being described, so nothing of that name was written with
    // it.
    EXPECT_EQ(ErrorOf([&] { db.VerifyRelation("FK_MISSING"); }), kDaoNotInCollection);
    // Written once, with the table: the rules hold in the file.
    EXPECT_EQ(Query("SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list('COMMANDE') ORDER BY \"from\", \"table\""),
              "COMMANDE|AUTRE|NUM|RESTRICT\nCLIENT|CLIENT|NUM|CASCADE\nCLIENT|CODE|NOM|RESTRICT\nNULLE_PART|CODE|NUM|RESTRICT\n");
    CDaoRelationInfo read;
    db.GetRelationInfo("FK_CLIENT", read);
    EXPECT_EQ(read.m_strForeignTable, "COMMANDE");
    EXPECT_EQ(read.m_lAttributes, dbRelationDeleteCascade);
}

// A replacement is made beside its target and takes its place only when
// committed, keeping the target's link and mode; closed without a commit it
// leaves the target as it was and nothing beside it.
TEST_F(DaoTest, AReplacementTakesTheTargetsPlaceOnlyWhenCommitted)
{
    const std::string real = m_dir.File("real.db");
    const std::string link = m_dir.File("link.db");
    {
        CDaoDatabase db;
        db.Create(real.c_str());
        MakeTable(db, "ANCIENNE", {Field("A", dbLong, 4)}, {});
    }
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // The link holds a relative name, which is resolved from the link's own directory.
    ASSERT_EQ(::symlink("real.db", link.c_str()), 0);
    // Sorted because a directory is listed in no particular order, and the result is compared with
    // a fixed list.
    const auto listed = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> alone{"link.db", "real.db"};
    const std::vector<unsigned char> before = vtest::ReadAll(real);

    CDaoDatabase db;
    // With FALSE a name that is already there is refused. The same argument is accepted in
    // TablesOfATransactionAreWrittenTogether, where no file exists yet.
    EXPECT_EQ(ErrorOf([&] { db.CreateReplacement(link.c_str(), FALSE); }), kDaoDatabaseExists);
    // The round without a commit has to come first: both rounds compare the target with the bytes
    // read before the loop, and a commit changes them.
    for (bool commit : {false, true}) {
        db.CreateReplacement(link.c_str(), TRUE, dbLangGeneral, dbVersion30);
        // The database goes by the name that was asked for, the link, and not by that of the file
        // being made beside it.
        EXPECT_EQ(db.GetName(), CString(link.c_str()));
        MakeTable(db, "NOUVELLE", {Field("B", dbLong, 4)}, {});
        EXPECT_EQ(vtest::ReadAll(real), before) << "the target is untouched while the file is made";
        // The link, its target and the one file being made.
        EXPECT_EQ(listed().size(), 3u);
        if (commit)
            db.CommitReplacement();
        else
            db.Close();
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(listed(), alone);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Read through the link, so this also shows that the link still leads to the file that now
    // holds the new database.
    EXPECT_EQ(m_sqlite.Query(link, "SELECT name FROM sqlite_master WHERE type = 'table'; PRAGMA user_version"),
              "NOUVELLE\n32\n");
    // Committing closed the database, so a second commit gets the number of a closed one.
    EXPECT_EQ(ErrorOf([&] { db.CommitReplacement(); }), 3420);
}

// The tables made between BeginTrans and CommitTrans reach the file in one
// commit; a table refused among them goes alone, the others stay. Rollback,
// or a file that cannot take them, undoes them all, and the layer knows it.
TEST_F(DaoTest, TablesOfATransactionAreWrittenTogether)
{
    CDaoDatabase db;
    db.CreateReplacement(Path().c_str(), FALSE);
    int commits = 0;
    // SQLite calls the hook at each commit on this connection. Returning 0 lets the commit go on,
    // while any other value would turn it into a rollback. The lambda captures nothing, as a C
    // callback requires, so the counter is passed as a pointer.
    sqlite3_commit_hook(
        db.GetHandle(),
        [](void* counted) {
            ++*static_cast<int*>(counted);
            return 0;
        },
        &commits);
    const auto tables = [&] {
        std::vector<CString> names;
        for (int i = 0; i < db.GetTableDefCount(); ++i) {
            CDaoTableDefInfo info;
            db.GetTableDefInfo(i, info);
            names.push_back(info.m_strName);
        }
        return names;
    };
    // Each with a record of the layer (a required index), which goes with
    // it; SQLite refuses an index name another table has.
    const auto make = [&](const std::string& name, const std::string& index) {
        // Each table calls its primary key PK, which is harmless for a constraint's name. The
        // second index is a real one, and such names are shared by the whole file, so the caller
        // has to choose a free one or provoke the refusal.
        MakeTable(db, name.c_str(), {Field("NUM", dbLong, 4, dbFixedField, true), Field("NOM", dbText, 30)},
                  {Index("PK", {{"NUM", false}}, true, true, true),
                   Index(index.c_str(), {{"NOM", false}}, false, false, true)});
    };

    db.BeginTrans();
    make("A", "IX_A");
    make("B", "IX_B");
    // IX_A belongs to table A. Only this table is undone and the transaction stays open, as C can
    // still be added and no commit has been counted.
    EXPECT_EQ(ErrorOf([&] { make("REFUSEE", "IX_A"); }), 3000);
    make("C", "IX_C");
    EXPECT_EQ(commits, 0);
    db.CommitTrans();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(tables(), (std::vector<CString>{"A", "B", "C"}));

    db.BeginTrans();
    make("D", "IX_D");
    db.Rollback();
    // D was rolled back with its index, so IX_D is free again and E can take it.
    EXPECT_EQ(ErrorOf([&] { make("E", "IX_D"); }), 0) << "each table commits alone again";
    // One for the first transaction and one for E; the transaction rolled back adds none.
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(tables(), (std::vector<CString>{"A", "B", "C", "E"}));
    EXPECT_EQ(ErrorOf([&] { CDaoTableDef(&db).Open("D"); }), kDaoNotInCollection);

    {
        // Eight pages of 4096 bytes. Each of the twenty tables needs at least a page for itself
        // and one for its index, so they cannot fit. The failure is expected at the commit, since
        // the calls to make are not guarded, and the limit ends with the block.
        vtest::FileSizeLimit full(4096 * 8);
        db.BeginTrans();
        for (int i = 0; i < 20; ++i)
            make("F" + std::to_string(i), "IX_F" + std::to_string(i));
        EXPECT_EQ(ErrorOf([&] { db.CommitTrans(); }), kDaoStorageFailed);
    }
    EXPECT_EQ(tables(), (std::vector<CString>{"A", "B", "C", "E"}));
    CDaoTableDef e(&db);
    e.Open("E");
    // Its primary key and IX_D; the failed commit has taken nothing from a table written before
    // it.
    EXPECT_EQ(e.GetIndexCount(), 2);
    db.CommitReplacement();
    EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\' ORDER BY 1"),
              "A\nB\nC\nE\n");
    // The layer's own records must have gone with the tables they describe: nothing is left of
    // REFUSEE, of D or of the F tables.
    EXPECT_EQ(Query("SELECT DISTINCT tbl FROM _vandrel_dao ORDER BY 1"), "A\nB\nC\nE\n");
}

} // namespace
