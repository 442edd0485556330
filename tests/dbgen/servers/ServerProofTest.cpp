// The scripts of the shipped drivers for the model VENTES run unchanged on
// real servers, and what the servers then hold is what the model says: the
// catalogues are compared with the model's objects, never with the script.
// The trigger scripts, run after a creation script without references,
// enforce the model's referential rules.

#include "CreationScriptRequest.h"
#include "ModelCatalogue.h"
#include "ServerTools.h"
#include "VentesFixture.h"
#include "VentesModel.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "dbgen/triggers/GenerationTriggers.h"
#include "dbgen/update/UpdateDataBase.h"
#include "diagram/DiagramState.h"
#include "document/ListDriverSGBD.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using vtest::Attributes;
using vtest::Column;
using vtest::IndexColumns;
using vtest::Indexes;
using vtest::Joined;
using vtest::KeyColumns;
using vtest::Lines;
using vtest::Name;
using vtest::References;
using vtest::Sorted;
using vtest::Tables;

// Shifts the ASCII letters A to Z by the distance between 'A' and 'a' and leaves each other byte
// as it is, so the bytes of a UTF-8 accent pass through unbroken. PostgreSQL folds unquoted
// identifiers to lower case, hence a model name such as NUM_CLIENT has to become num_client before
// it is compared with the catalogue.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The type the server reports for an attribute, from its logical type.
std::string PostgresType(const CMessageDoc& doc, const CAttribut* attribute)
{
    // A user type is tested before the data type because format_type reports a column declared
    // with a domain under the domain's name, not its base type. The code is looked up in the
    // document passed in, and the result is used without a null test, so `doc` must be the model
    // that owns the attribute.
    if (attribute->GetUserType() != 0)
        return Lower(doc.GetUserTypes()->FindByCode(attribute->GetUserType())->GetGeneratedName().ToUtf8());
    const std::string length = std::to_string(attribute->GetLength());
    // The texts are spelled as format_type prints them, since they are compared as strings: code
    // 366 with length 60 gives "character varying(60)", and code 372 puts the decimals after a
    // comma without a space. An unlisted code records a test failure and returns "?", which lets
    // the rest of the comparison run.
    switch (attribute->GetDataType()) {
    case 365: return "character(" + length + ")";
    case 366: return "character varying(" + length + ")";
    case 370: return "integer";
    case 372: return "numeric(" + length + "," + std::to_string(attribute->GetDecimals()) + ")";
    case 376: return "date";
    default: ADD_FAILURE() << "no expected type for " << attribute->GetDataType(); return "?";
    }
}

// SQLite keeps a column's declared type as the text written in CREATE TABLE, so the expected value
// is the script's own upper-case spelling rather than a normalised name. Code 372 with length 8
// and 2 decimals gives "DECIMAL(8,2)". User types are not looked at here: the attribute's own data
// type decides.
std::string SqliteType(const CAttribut* attribute)
{
    const std::string length = std::to_string(attribute->GetLength());
    switch (attribute->GetDataType()) {
    case 365: return "CHAR(" + length + ")";
    case 366: return "VARCHAR(" + length + ")";
    case 370: return "INTEGER";
    case 372: return "DECIMAL(" + length + "," + std::to_string(attribute->GetDecimals()) + ")";
    case 376: return "DATE";
    default: ADD_FAILURE() << "no expected type for " << attribute->GetDataType(); return "?";
    }
}

// The model VENTES opened from its fixture, the shipped drivers installed,
// and the two runs, answered by the dialogs' double.
class ServerProof : public ::testing::Test, public vtest::VentesGeneration {
protected:
    // The creation script of `driverName`, with the options a test sets.
    std::string CreationScript(const char* driverName, const std::function<void(CScriptGenerationOptions&)>& options)
    {
        // The file name is fixed within the test's temporary directory, so a second call in the
        // same test would write to the same path. The trigger script has a different name, which
        // lets both exist side by side.
        const std::string path = scripts.File("VENTES.SQL");
        // The answer holds `path` and `options` by reference, so it is valid only while this
        // method runs. Each call therefore installs its own answer before starting the
        // transformation.
        dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
            // The order of the three steps matters: the common answer is filled in first, then
            // views are switched on, then the test's own options are applied. The test has the
            // last word, which is how the update test can set CreateViews back to 0.
            const BOOL found = vtest::AnswerCreationScript(request, doc, driverName, path, "VENTERUL.SQL", &profile);
            request.options.CreateViews = 1;
            options(request.options);
            return found;
        };
        CTransformationMLDMPD run;
        run.Run(&view);
        // A message box during the run means the generation had something to complain about, so
        // the recorded list must still be empty. As a non-fatal check it still lets the path be
        // returned, and the test goes on to show what the server makes of the script.
        EXPECT_EQ(boxes, std::vector<std::string>());
        return path;
    }

    // The trigger script of `driverName`: every kind, with drops, no
    // closing of the database, its opening when asked.
    std::string TriggerScript(const char* driverName, BOOL opening = FALSE)
    {
        const std::string path = scripts.File("VENTES_T.SQL");
        // Takes the place of the trigger dialog and fills in each answer itself. Like the creation
        // answer it refers to locals of this method, so it must be used before the method returns,
        // which the call to Generate below ensures.
        dialogs.triggerGeneration = [&](CTriggerGenerationRequest& request) {
            request.driver = request.drivers->FindDriver(driverName);
            request.outputPath = CString(path.c_str());
            request.pathProposed = FALSE;
            request.ansi = TRUE;
            request.opening = opening;
            request.closing = FALSE;
            request.lowerCase = request.upperCase = FALSE;
            request.drops = TRUE;
            request.insertTriggers = request.updateTriggers = request.deleteTriggers = TRUE;
            request.userTriggers = FALSE;
            request.preview = FALSE;
            // The list is emptied before the model's tables are collected into it, so a table
            // already proposed by the run is not present twice and its triggers are not asked for
            // twice.
            request.tables->RemoveAll();
            doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
            // An unknown driver name gives a null driver, and the answer is then FALSE, as if the
            // dialog had been cancelled.
            return request.driver != nullptr;
        };
        CGenerationTriggers generation;
        generation.Generate(&view, CString(), nullptr);
        EXPECT_EQ(boxes, std::vector<std::string>());
        return path;
    }

    // What the trigger proofs do, on either server: each statement and
    // whether the server must accept it, then what the tables hold.
    struct Step {
        std::string sql;
        // TRUE when the server has to carry out the statement, false when it has to refuse it. The
        // tests compare this with the actual result both ways, so a statement that wrongly
        // succeeds fails the test as much as one that wrongly fails.
        bool accepted;
    };
    static std::vector<Step> TriggerSteps()
    {
        return {
            {"INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE) VALUES (1, 'Dupont', 'A')", true},
            {"INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1)", true},
            {"INSERT INTO LIGNE VALUES (10, 1, 'vis', 3, 1.50)", true},
            {"INSERT INTO LIGNE VALUES (10, 2, 'écrou', 5, 0.20)", true},
            {"INSERT INTO LIVRAISON VALUES (100, 10, 1)", true},
            {"INSERT INTO LIVRAISON VALUES (101, 10, 2)", true},
            // An orphan child is refused.
            {"INSERT INTO LIGNE VALUES (99, 1, 'orphelin', 1, 1)", false},
            {"INSERT INTO COMMANDE VALUES (11, '2026-01-05', 7)", false},
            // A client with orders cannot go.
            {"DELETE FROM CLIENT WHERE NUM_CLIENT = 1", false},
            // A client's key change reaches its orders.
            {"UPDATE CLIENT SET NUM_CLIENT = 5 WHERE NUM_CLIENT = 1", true},
            // A line that goes nulls its deliveries' two columns.
            {"DELETE FROM LIGNE WHERE NUM_COMMANDE = 10 AND NUM_LIGNE = 1", true},
            // An order that goes takes its lines.
            {"DELETE FROM COMMANDE WHERE NUM_COMMANDE = 10", true},
        };
    }
    static std::string TriggerOutcome()
    {
        // Each query starts with a constant label, so the rows of four different results can be
        // compared as one text. The coalesce turns a null into -1, which no step inserts, so a
        // nulled delivery reads "livraison|100|-1|-1" instead of showing empty fields.
        return "SELECT 'commandes', count(*) FROM COMMANDE;"
               "SELECT 'lignes', count(*) FROM LIGNE;"
               "SELECT 'livraison', NUM_LIVRAISON, coalesce(NUM_COMMANDE, -1), coalesce(NUM_LIGNE, -1) FROM LIVRAISON "
               "ORDER BY NUM_LIVRAISON;"
               "SELECT 'client', NUM_CLIENT FROM CLIENT;";
    }
};

// The outcome the steps leave, on both servers: the order and its lines
// are gone (the second line's delivery nulled with them, the first's by the
// line's own deletion), the client kept its new key.
const char kTriggerOutcome[] = "commandes|0\nlignes|0\nlivraison|100|-1|-1\nlivraison|101|-1|-1\nclient|5\n";

} // namespace

// Builds, from the model alone, lists of rows with fields joined by "|", the way the queries print
// them, then compares each list with what a catalogue query returns. The field order in each
// push_back must therefore follow the column order of the matching SELECT.
TEST_F(ServerProof, PostgreSQLHoldsWhatTheModelSays)
{
    vtest::PostgresServer server;
    ASSERT_TRUE(server.Usable());
    const std::string script = CreationScript("PostgreSQL", [](CScriptGenerationOptions& o) {
        o.CreateUserTypes = 1;
        o.DeclarativeConstraints = 1;
    });
    const std::string db = server.NewDatabase("ventes");
    const vtest::ProgramRun ran = server.Psql(db, {"-f", script});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    // The client encoding is set in the same psql call as the query because each call opens a
    // session of its own. Without UTF-8 the accented comments could not be matched with the
    // model's ToUtf8 texts.
    auto query = [&](const std::string& sql) { return Lines(server.Query(db, "SET client_encoding = 'UTF8'; " + sql)); };
    const std::vector<CTable*> tables = Tables(doc);
    // Fixes the number of tables before anything is compared. If the model came up empty, the
    // expected lists would be empty too, and the comparisons would prove little.
    ASSERT_EQ(tables.size(), 4u);

    std::vector<std::string> names, columns, keys, references, indexes, checks, tableComments, columnComments;
    for (CTable* table : tables) {
        const std::string t = Lower(Name(table));
        names.push_back(t);
        tableComments.push_back(t + "|" + table->GetLibelle().ToUtf8());
        for (CAttribut* a : Attributes(table)) {
            // One row per column: table, column, type, not-null flag, default and identity. The
            // flags are "t" and "f" because that is how psql prints booleans. A counter is
            // expected as "d", the attidentity code for GENERATED BY DEFAULT, which still accepts
            // an explicit key such as the 1 inserted for CLIENT; other columns have an empty field
            // there.
            columns.push_back(t + "|" + Lower(Name(a)) + "|" + PostgresType(doc, a) + "|" + (a->IsMandatory() ? "t" : "f") +
                              "|" + a->GetDefaultValue().ToUtf8() + "|" + (a->IsCounter() ? "d" : ""));
            // An attribute without a label gets no row, since the matching query drops columns
            // whose description is null. Tables are treated differently: each has a row, and the
            // query turns a missing comment into an empty text.
            if (!a->GetLibelle().IsEmpty())
                columnComments.push_back(t + "|" + Lower(Name(a)) + "|" + a->GetLibelle().ToUtf8());
            // A coded value list, a minimum and a maximum together count as one check on the
            // column, so an attribute that has both bounds adds a single row here. Rules are
            // counted separately below.
            if (a->GetCodedValueList().GetCount() > 0 || !a->GetMinValue().IsEmpty() || !a->GetMaxValue().IsEmpty())
                checks.push_back(t + "|" + Lower(Name(a)));
            // GetNextRuleLeg moves `pos` itself, which is why the loop has no step of its own. A
            // null result adds nothing, and each rule found adds one more row for the same column,
            // to match one more check constraint on the server.
            for (int pos = a->GetFirstRuleLegPos(); pos >= 0;)
                if (a->GetNextRuleLeg(pos))
                    checks.push_back(t + "|" + Lower(Name(a)));
        }
        // The key columns are joined in key order, and the query orders them by their place in
        // conkey. A compound key with the right columns in the wrong order is therefore reported
        // as a difference.
        keys.push_back(t + "|p|" + Lower(Name(table->GetPrimaryKey())) + "|" +
                       Joined(KeyColumns(table->GetPrimaryKey()), ",", Lower));
        // Indexes of kind 4 are the alternate keys. The script is expected to declare them as
        // unique constraints, so they go into the list of keys with the code "u" and not among the
        // plain indexes, whose query leaves out any index that backs a constraint.
        for (CIndex* index : Indexes(table, {4})) {
            std::vector<std::string> cols;
            for (const Column& c : IndexColumns(index))
                cols.push_back(Lower(c.name));
            keys.push_back(t + "|u|" + Lower(Name(index)) + "|" + Joined(cols, ",", [](const std::string& s) { return s; }));
        }
        for (CIndex* index : Indexes(table, {2, 3})) {
            std::string cols;
            // An order of 0 means descending and adds " DESC" to the column; any other value
            // leaves the bare name, as the index query does for ascending columns. Two columns A
            // ascending and B descending give "a,b DESC".
            for (const Column& c : IndexColumns(index))
                cols += (cols.empty() ? "" : ",") + Lower(c.name) + (c.order == 0 ? " DESC" : "");
            indexes.push_back(t + "|" + Lower(Name(index)) + "|" + (index->IsUnique() ? "t" : "f") + "|" + cols);
        }
        for (CPatteCle* link : References(table)) {
            std::string fk, ref;
            // Both column lists grow in the same pass, one entry each per couple, so the n-th
            // foreign key column always faces the n-th referenced one. Null couples are skipped
            // for both lists alike, which keeps them aligned.
            for (int pos = link->GetFirstCouplePosition(); pos >= 0;)
                if (CCoupleAttributs* couple = link->GetNextCouple(pos)) {
                    fk += (fk.empty() ? "" : ",") + Lower(Name(couple->GetForeignKeyAttribute()));
                    ref += (ref.empty() ? "" : ",") + Lower(Name(couple->GetReferencedAttribute()));
                }
            // The rules are turned into the letters pg_constraint uses: "r" for restrict, "c" for
            // cascade, "n" for set null. Deletion rule 1 gives "r", 2 gives "c" and any other
            // value "n", while an update is either restricted or cascades.
            const LONG deletion = link->GetDeletionRule();
            references.push_back(t + "|" + Lower(Name(link)) + "|" + Lower(Name(static_cast<CTable*>(link->GetSecondEnd()))) +
                                 "|" + fk + "|" + ref + "|" + (link->IsPrimaryKeyUpdateRestricted() ? "r" : "c") + "|" +
                                 (deletion == 1 ? "r" : deletion == 2 ? "c" : "n"));
        }
    }
    // Limits a query to the public schema, so the server's own catalogues stay out of the
    // comparison. The text refers to the alias `c`, so a query that uses it must have pg_class
    // under that name before this point.
    const char* const kPublic = "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public' ";
    EXPECT_EQ(query(std::string("SELECT c.relname FROM pg_class c ") + kPublic + "WHERE c.relkind = 'r'"), Sorted(names));
    // Positive attnum values leave out the system columns, and attisdropped leaves out columns
    // that are gone but still have a catalogue row. The left join keeps columns without a default;
    // coalesce then gives them the empty text that the model's empty default also yields.
    EXPECT_EQ(Sorted(query(std::string("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                                       "coalesce(pg_get_expr(d.adbin, d.adrelid), ''), a.attidentity FROM pg_attribute a "
                                       "JOIN pg_class c ON c.oid = a.attrelid ") +
                           kPublic +
                           "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                           "WHERE c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped")),
              Sorted(columns));
    // A template for turning an array of column numbers into names. The first %s is the array and
    // the second the relation it belongs to; WITH ORDINALITY keeps each number's position so that
    // the names are joined in constraint order rather than table order.
    const std::string kColumnsOf = "(SELECT string_agg(a.attname, ',' ORDER BY k.o) FROM unnest(%s) WITH ORDINALITY k(n, o) "
                                   "JOIN pg_attribute a ON a.attrelid = %s AND a.attnum = k.n)";
    // Each replace looks for the first %s left, so the array goes in before the relation, and the
    // arguments must not contain %s themselves. For a foreign key the template is filled twice,
    // with conkey on the child table and confkey on the parent.
    auto columnsOf = [&](const char* numbers, const char* relation) {
        std::string text = kColumnsOf;
        text.replace(text.find("%s"), 2, numbers);
        text.replace(text.find("%s"), 2, relation);
        return text;
    };
    EXPECT_EQ(Sorted(query("SELECT conrelid::regclass::text, contype, conname, " + columnsOf("c.conkey", "c.conrelid") +
                           " FROM pg_constraint c WHERE contype IN ('p', 'u') AND connamespace = 'public'::regnamespace")),
              Sorted(keys));
    EXPECT_EQ(Sorted(query("SELECT conrelid::regclass::text, conname, confrelid::regclass::text, " +
                           columnsOf("c.conkey", "c.conrelid") + ", " + columnsOf("c.confkey", "c.confrelid") +
                           ", confupdtype, confdeltype FROM pg_constraint c WHERE contype = 'f' AND connamespace = 'public'::regnamespace")),
              Sorted(references));
    // Bit 1 of indoption marks a descending column. The vector counts from 0 and the ordinality
    // from 1, hence `k.o - 1`. Indexes that back a constraint are left out because primary and
    // alternate keys have already been compared with the `keys` list.
    EXPECT_EQ(Sorted(query("SELECT i.indrelid::regclass::text, ci.relname, i.indisunique, "
                           "(SELECT string_agg(a.attname || CASE WHEN i.indoption[k.o - 1] & 1 = 1 THEN ' DESC' ELSE '' END, "
                           "',' ORDER BY k.o) FROM unnest(i.indkey::int2[]) WITH ORDINALITY k(n, o) "
                           "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.n) "
                           "FROM pg_index i JOIN pg_class ci ON ci.oid = i.indexrelid "
                           "JOIN pg_namespace n ON n.oid = ci.relnamespace AND n.nspname = 'public' "
                           "WHERE NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conindid = i.indexrelid)")),
              Sorted(indexes));
    // Each value check and Check rule names its column; the values and the
    // bounds of the model are what the server tests.
    EXPECT_EQ(Sorted(query("SELECT c.conrelid::regclass::text, a.attname FROM pg_constraint c "
                           "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey) "
                           "WHERE c.contype = 'c' AND c.connamespace = 'public'::regnamespace")),
              Sorted(checks));
    // The rows above show which columns have checks, but not what they test. Here the server's own
    // rendering of the constraints is searched for the coded values and for the bound on SOLDE.
    const std::string defs = server.Query(db, "SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE contype = 'c'");
    for (const char* literal : {"'A'", "'B'", "'C'", "solde >= "})
        EXPECT_NE(defs.find(literal), std::string::npos) << literal << " in " << defs;
    // The definitions are put in lower case before the search, so the case in which the rule's
    // text was written in the model has no effect on the result.
    EXPECT_NE(Lower(defs).find("quantite > 0"), std::string::npos) << defs;

    std::vector<std::string> domains, views;
    // The domain's expected type comes from the user type's own length and decimals, held as text
    // in the model, so the result has the form "numeric(length,decimals)" that format_type prints.
    CUserType* type = doc.GetUserTypes()->FindByName("T_PRIX");
    ASSERT_NE(type, nullptr);
    domains.push_back(Lower(type->GetGeneratedName().ToUtf8()) + "|numeric(" + type->m_strLength.ToUtf8() + "," +
                      type->m_strDecimals.ToUtf8() + ")");
    CObList modelViews;
    doc.CollectObjectsOfType(CVueSQL::kTypeCode, &modelViews);
    for (POSITION pos = modelViews.GetHeadPosition(); pos != nullptr;)
        views.push_back(Lower(Name(static_cast<CMessageObject*>(modelViews.GetNext(pos)))));
    EXPECT_EQ(query("SELECT typname, format_type(typbasetype, typtypmod) FROM pg_type "
                    "WHERE typtype = 'd' AND typnamespace = 'public'::regnamespace"),
              Sorted(domains));
    EXPECT_EQ(query("SELECT viewname FROM pg_views WHERE schemaname = 'public'"), Sorted(views));
    EXPECT_EQ(Sorted(query(std::string("SELECT c.relname, coalesce(obj_description(c.oid, 'pg_class'), '') FROM pg_class c ") +
                           kPublic + "WHERE c.relkind = 'r'")),
              Sorted(tableComments));
    EXPECT_EQ(Sorted(query(std::string("SELECT c.relname, a.attname, col_description(c.oid, a.attnum) FROM pg_attribute a "
                                       "JOIN pg_class c ON c.oid = a.attrelid ") +
                           kPublic + "WHERE c.relkind = 'r' AND col_description(c.oid, a.attnum) IS NOT NULL")),
              Sorted(columnComments));
}

TEST_F(ServerProof, SQLiteHoldsWhatTheModelSays)
{
    vtest::SqliteProgram sqlite;
    ASSERT_TRUE(sqlite.Usable());
    const std::string script = CreationScript("SQLite", [](CScriptGenerationOptions& o) {
        // The references are left out so that this test deals with columns, indexes, keys, views
        // and checks alone. The next test has them declared and examines them.
        o.ForeignKeys = 0;
        o.TableComments = o.AttributeComments = 0;
    });
    const std::string db = scripts.File("ventes.db");
    const vtest::ProgramRun ran = sqlite.RunScript(db, script);
    ASSERT_EQ(ran.exitCode, 0) << ran.output;

    std::vector<std::string> objects;
    for (CTable* table : Tables(doc)) {
        const std::string t = Name(table);
        objects.push_back("table|" + t);
        // The expected columns take their types from SqliteType, passed in as a function. Names
        // are compared as the model writes them, without Lower, because SQLite keeps an
        // identifier's case.
        EXPECT_EQ(Lines(sqlite.Query(db, vtest::TableInfoQuery(t))), vtest::ExpectedColumns(table, SqliteType)) << t;
        // The model's own indexes, then its alternate keys as unique constraints.
        std::vector<std::string> listed, alternate;
        for (CIndex* index : Indexes(table, {2, 3})) {
            objects.push_back("index|" + Name(index));
            listed.push_back(Name(index) + "|" + (index->IsUnique() ? "1" : "0") + "|c");
            std::vector<std::string> xinfo;
            for (const Column& c : IndexColumns(index))
                xinfo.push_back(c.name + "|" + (c.order == 0 ? "1" : "0"));
            EXPECT_EQ(Lines(sqlite.Query(db, "SELECT name, \"desc\" FROM pragma_index_xinfo('" + Name(index) +
                                                 "') WHERE key = 1 ORDER BY seqno")),
                      xinfo)
                << Name(index);
        }
        for (CIndex* index : Indexes(table, {4})) {
            std::vector<std::string> cols;
            for (const Column& c : IndexColumns(index))
                cols.push_back(c.name);
            alternate.push_back(Joined(cols, ",", [](const std::string& s) { return s; }));
        }
        EXPECT_EQ(Sorted(Lines(sqlite.Query(db, "SELECT name, \"unique\", origin FROM pragma_index_list('" + t +
                                                    "') WHERE origin = 'c'"))),
                  Sorted(listed))
            << t;
        // Unique constraints are compared by their columns and not by name, because SQLite gives
        // the index behind such a constraint an automatic name that the model cannot know.
        EXPECT_EQ(Sorted(Lines(sqlite.Query(db, "SELECT (SELECT group_concat(name, ',') FROM pragma_index_info(l.name)) "
                                                "FROM pragma_index_list('" +
                                                    t + "') l WHERE l.origin = 'u' AND l.\"unique\" = 1"))),
                  Sorted(alternate))
            << t;
    }
    CObList modelViews;
    doc.CollectObjectsOfType(CVueSQL::kTypeCode, &modelViews);
    for (POSITION pos = modelViews.GetHeadPosition(); pos != nullptr;)
        objects.push_back("view|" + Name(static_cast<CMessageObject*>(modelViews.GetNext(pos))));
    // Names beginning with "sqlite_" belong to SQLite itself, such as the automatic indexes of
    // constraints, and have no counterpart in the model. Leaving them out makes the rest
    // comparable with the tables, indexes and views collected above.
    EXPECT_EQ(Sorted(Lines(sqlite.Query(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"))),
              Sorted(objects));
    // The checks of the model hold.
    for (const char* refused : {"INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE) VALUES (1, 'X', 'D')",
                                "INSERT INTO CLIENT (NUM_CLIENT, NOM, SOLDE) VALUES (2, 'Y', -1)",
                                "INSERT INTO LIGNE VALUES (1, 1, 'vis', 0, 1)"})
        EXPECT_NE(vtest::RunProgram(vtest::FindProgram("sqlite3"), {"-bail", db, refused}).exitCode, 0) << refused;
}

// The SQLite script run alone, as its instructions say: the references are
// inside each table's creation (SQLite takes them nowhere else) with the
// model's rules, the script leaves them enforced for what follows it, and
// its texts reach the database as UTF-8, as SQLite reads them.
TEST_F(ServerProof, SQLiteScriptAloneEnforcesTheReferencesAndSpeaksUtf8)
{
    vtest::SqliteProgram sqlite;
    ASSERT_TRUE(sqlite.Usable());
    const std::string script = CreationScript("SQLite", [](CScriptGenerationOptions& o) {
        o.ForeignKeys = o.DeclarativeConstraints = 1;
        o.TableComments = o.AttributeComments = 0;
    });
    // The script, then rows: a sound order, then an order of a client nobody knows.
    const std::vector<unsigned char> bytes = vtest::ReadAll(script);
    // The inserts are appended to the script so that one connection runs both. Foreign key
    // enforcement is a per-connection setting in SQLite, so rows sent through a second process
    // would not show whether the script leaves it switched on.
    const std::string session = scripts.File("session.sql");
    vtest::WriteAll(session, std::string(bytes.begin(), bytes.end()) +
                                 "INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE) VALUES (1, 'Dupont', 'A');\n"
                                 "INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1);\n"
                                 "INSERT INTO COMMANDE VALUES (11, '2026-01-05', 7);\n");
    const std::string db = scripts.File("ventes_references.db");
    // With -bail, sqlite3 stops at the first error and returns a non-zero exit code. Client 1 and
    // order 10 go in; order 11 names client 7, who does not exist, and has to end the session.
    const vtest::ProgramRun ran = vtest::RunProgram(vtest::FindProgram("sqlite3"), {"-bail", db}, session);
    EXPECT_NE(ran.exitCode, 0);
    EXPECT_NE(ran.output.find("FOREIGN KEY constraint failed"), std::string::npos) << ran.output;
    // Order 10 was committed by its own statement before the failure, so it stays, while order 11
    // leaves no row. This also shows that the script ran through to the inserts and did not stop
    // earlier.
    EXPECT_EQ(sqlite.Query(db, "SELECT NUM_COMMANDE FROM COMMANDE"), "10\n");

    for (CTable* table : Tables(doc)) {
        const std::string t = Name(table);
        std::vector<std::string> expected;
        for (CPatteCle* link : References(table)) {
            std::vector<std::string> fk, ref;
            for (int pos = link->GetFirstCouplePosition(); pos >= 0;)
                if (CCoupleAttributs* couple = link->GetNextCouple(pos)) {
                    fk.push_back(Name(couple->GetForeignKeyAttribute()));
                    ref.push_back(Name(couple->GetReferencedAttribute()));
                }
            const LONG deletion = link->GetDeletionRule();
            expected.push_back(Name(static_cast<CTable*>(link->GetSecondEnd())) + "|" +
                               Joined(fk, ",", [](const std::string& x) { return x; }) + "|" +
                               Joined(ref, ",", [](const std::string& x) { return x; }) + "|" +
                               (link->IsPrimaryKeyUpdateRestricted() ? "RESTRICT" : "CASCADE") + "|" +
                               (deletion == 1 ? "RESTRICT" : deletion == 2 ? "CASCADE" : "SET NULL"));
        }
        EXPECT_EQ(Sorted(Lines(sqlite.Query(db, "SELECT \"table\", group_concat(\"from\", ','), "
                                                "group_concat(\"to\", ','), on_update, on_delete FROM "
                                                "(SELECT * FROM pragma_foreign_key_list('" + t + "') ORDER BY id, seq) "
                                                "GROUP BY id"))),
                  Sorted(expected))
            << t;
    }

    // The trigger script's messages come back as the UTF-8 they were written in.
    ASSERT_EQ(sqlite.RunScript(db, TriggerScript("SQLite")).exitCode, 0);
    // Client 1 still has order 10 from the session above, so the deletion has to be refused. The
    // wording of the message comes from the trigger, whereas a declared reference would report a
    // failed foreign key constraint, so finding it also shows which of the two acted.
    const vtest::ProgramRun refused =
        vtest::RunProgram(vtest::FindProgram("sqlite3"), {"-bail", db, "DELETE FROM CLIENT WHERE NUM_CLIENT = 1"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("des lignes de COMMANDE en dépendent"), std::string::npos) << refused.output;
}

TEST_F(ServerProof, PostgreSQLTriggersEnforceTheReferences)
{
    vtest::PostgresServer server;
    ASSERT_TRUE(server.Usable());
    const std::string creation = CreationScript("PostgreSQL", [](CScriptGenerationOptions& o) {
        o.CreateUserTypes = 1;
        // Declared references would refuse or cascade by themselves and hide whether the triggers
        // work. Without them, each result in the steps below can be put down to the triggers.
        o.ForeignKeys = 0;
    });
    const std::string db = server.NewDatabase("ventes_triggers");
    vtest::ProgramRun ran = server.Psql(db, {"-f", creation});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    ran = server.Psql(db, {"-f", TriggerScript("PostgreSQL")});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    for (const Step& step : TriggerSteps()) {
        // Each step runs in a session of its own, so the encoding is set again every time; the
        // accented product name would otherwise depend on the client's default. What earlier steps
        // did is already committed and visible to the next one.
        const vtest::ProgramRun done = server.Psql(db, {"-c", "SET client_encoding = 'UTF8'; " + step.sql});
        EXPECT_EQ(done.exitCode == 0, step.accepted) << step.sql << "\n" << done.output;
    }
    // The lines are put together again with a plain newline after each, which is the form
    // kTriggerOutcome has, so the same constant serves both servers.
    std::string outcome;
    for (const std::string& line : Lines(server.Query(db, TriggerOutcome())))
        outcome += line + "\n";
    EXPECT_EQ(outcome, kTriggerOutcome);
}

// Run as the end dialog says, from another database: the creation script
// makes the database, drops it first and opens it, and the trigger script
// opens it again. The database takes its name from the model, in upper case
// as models name it, which the server folds to lower case.
TEST_F(ServerProof, PostgreSQLScriptsMakeAndOpenTheirDatabaseFromAnother)
{
    vtest::PostgresServer server;
    ASSERT_TRUE(server.Usable());
    // The process number keeps the name apart from that of another test process using the same
    // server at the same time.
    const std::string name = "VENTES_" + std::to_string(::getpid());
    // The name is set on the first submodel and as the physical target before either script is
    // generated, since both scripts have to create or open the same database.
    doc.GetFirstSubModel()->SetName(CString(name.c_str()));
    doc.SetPhysicalTargetName(CString(name.c_str()));
    const std::string creation = CreationScript("PostgreSQL", [](CScriptGenerationOptions& o) {
        o.CreateDatabase = o.DropDatabase = o.OpenDatabase = 1;
        o.CreateUserTypes = 1;
        o.ForeignKeys = 0;
    });
    // The creation script runs first because the triggers need its tables. Both start from the
    // "postgres" database: a server session cannot drop the database it is connected to, and on
    // the first run the target does not exist yet, so the scripts must switch to it by themselves.
    for (const std::string& script : {creation, TriggerScript("PostgreSQL", TRUE)}) {
        const vtest::ProgramRun ran = server.Psql("postgres", {"-f", script});
        EXPECT_EQ(ran.exitCode, 0) << script << "\n" << ran.output;
    }
    // A database name given to a connection is taken literally, unlike an unquoted name in SQL, so
    // the folding the server applied at creation has to be done by hand here.
    const std::string database = Lower(name);
    // Deletion and update of the parents CLIENT, COMMANDE and LIGNE, insertion
    // and update of the children COMMANDE, LIGNE and LIVRAISON.
    EXPECT_EQ(server.Query(database, "SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal"), "10\n");
    // The database was made by the script and not by NewDatabase, so the test removes it. The
    // command goes through "postgres" because a database cannot be dropped from one of its own
    // sessions.
    EXPECT_EQ(server.Psql("postgres", {"-c", "DROP DATABASE " + database}).exitCode, 0);
}

TEST_F(ServerProof, SQLiteTriggersEnforceTheReferences)
{
    vtest::SqliteProgram sqlite;
    ASSERT_TRUE(sqlite.Usable());
    const std::string creation = CreationScript("SQLite", [](CScriptGenerationOptions& o) {
        o.ForeignKeys = 0;
        o.TableComments = o.AttributeComments = 0;
    });
    const std::string db = scripts.File("ventes_triggers.db");
    vtest::ProgramRun ran = sqlite.RunScript(db, creation);
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    ran = sqlite.RunScript(db, TriggerScript("SQLite"));
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    const std::string program = vtest::FindProgram("sqlite3");
    for (const Step& step : TriggerSteps()) {
        const vtest::ProgramRun done = vtest::RunProgram(program, {"-bail", db, step.sql});
        // An accepted statement must both succeed and print nothing, as none of the steps returns
        // rows. An error message therefore counts as a refusal even if the exit code were 0.
        EXPECT_EQ(done.exitCode == 0 && done.output.empty(), step.accepted) << step.sql << "\n" << done.output;
    }
    std::string outcome;
    for (const std::string& line : Lines(sqlite.Query(db, TriggerOutcome())))
        outcome += line + "\n";
    EXPECT_EQ(outcome, kTriggerOutcome);
}

namespace {

// An application whose file opening hands back one model already open.
class OpenModelApplication : public vtest::InstalledApplication {
public:
    // Keeps the pointer without taking ownership: the class never deletes the model, so the model
    // has to outlive each OpenFile call.
    explicit OpenModelApplication(CDocument* model) : m_model(model) {}
    CDocument* OpenFile(LPCTSTR path, BOOL) override
    {
        // The path is recorded but not used to choose a file. The same model is returned whatever
        // is asked for, so the test has to check the recorded path to know that the right archive
        // was requested.
        opened.emplace_back(path);
        return m_model;
    }
    std::vector<std::string> opened;

private:
    CDocument* m_model;
};

// What a table holds, in the columns named, rows sorted.
std::string Rows(const vtest::PostgresServer& server, const std::string& db, const std::string& table,
                 const std::string& columns)
{
    // The sort goes by position, so `columns` must name at least two columns, and those two should
    // identify a row for the result to be stable. For LIGNE that means the order number followed
    // by the line number.
    return server.Query(db, "SELECT " + columns + " FROM " + table + " ORDER BY 1, 2");
}

} // namespace

// VENTES made on the server from its archived copy and filled, then the
// model changed the ways an update meets (a nullable column, a mandatory one
// without default, a widened and a shortened column, a renamed table) and
// the update script run on the server: the rows stay and the catalogue is
// the changed model's.
TEST_F(ServerProof, PostgreSQLUpdateScriptKeepsTheRowsAndMakesTheNewModel)
{
    vtest::PostgresServer server;
    ASSERT_TRUE(server.Usable());
    const std::string creation = CreationScript("PostgreSQL", [](CScriptGenerationOptions& o) {
        o.CreateUserTypes = 1;
        o.DeclarativeConstraints = 1;
        // The update script keeps to tables; a view over a rebuilt table would go with it.
        o.CreateViews = 0;
    });
    const std::string db = server.NewDatabase("ventes_update");
    vtest::ProgramRun ran = server.Psql(db, {"-f", creation});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    // LIVRAISON stays empty: a mandatory column without default has no
    // value to give rows that exist.
    ran = server.Psql(db, {"-c", "SET client_encoding = 'UTF8';"
                                 "INSERT INTO CLIENT (NUM_CLIENT, NOM, CATEGORIE) VALUES (1, 'Dupont', 'A'), (2, 'Durand', 'B');"
                                 "INSERT INTO COMMANDE VALUES (10, '2026-01-05', 1), (11, '2026-01-06', 2);"
                                 "INSERT INTO LIGNE VALUES (10, 1, 'vis', 3, 1.50), (10, 2, 'écrou', 5, 0.20), "
                                 "(11, 1, 'clou', 7, 0.05);"});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    // The rows are read before the update to serve as the reference afterwards. SOLDE is included
    // although the inserts do not give it, so whatever the server put there must also survive the
    // rebuilding of CLIENT.
    const std::string clients = Rows(server, db, "CLIENT", "NUM_CLIENT, NOM, CATEGORIE, SOLDE");
    const std::string orders = Rows(server, db, "COMMANDE", "NUM_COMMANDE, DATE_COMMANDE, NUM_CLIENT");
    const std::string lines = Rows(server, db, "LIGNE", "NUM_COMMANDE, NUM_LIGNE, PRODUIT, QUANTITE, PRIX");

    // The current model: the archive's file opened again and changed.
    const std::string currentPath = scripts.File("ventes2.mlr");
    // The model is copied to a file of its own and opened as a second document. The changes below
    // then touch neither the fixture's file nor `doc`, which has to stay as the state the server
    // was built from.
    const std::vector<unsigned char> fixture = vtest::ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr");
    vtest::WriteAll(currentPath, std::string(fixture.begin(), fixture.end()));
    CMessageDoc current;
    current.SetInteractive(FALSE);
    ASSERT_TRUE(current.OnOpenDocument(currentPath.c_str()));
    auto* client = static_cast<CTable*>(current.FindObject(CTable::kTypeCode, "CLIENT"));
    auto* commande = static_cast<CTable*>(current.FindObject(CTable::kTypeCode, "COMMANDE"));
    auto* ligne = static_cast<CTable*>(current.FindObject(CTable::kTypeCode, "LIGNE"));
    auto* livraison = static_cast<CTable*>(current.FindObject(CTable::kTypeCode, "LIVRAISON"));
    ASSERT_TRUE(client && commande && ligne && livraison);
    // Attributes are found under their qualified name, as in "LIGNE.PRODUIT". The prefix is read
    // from the table at the time of the call, so it follows the table's current name.
    const auto column = [&](CTable* table, const char* name) {
        return table->FindAttribute(table->GetName() + "." + name, FALSE);
    };
    const auto add = [&](CTable* table, const char* name, WORD length) {
        CAttribut* attribute = vtest::AddAttribute(current, table, name, length);
        attribute->SetDataType(vtest::VentesModel::kVarChar);
        return attribute;
    };
    add(ligne, "REMARQUE", 50);                              // nullable: added in place
    add(livraison, "TRANSPORTEUR", 20)->SetMandatory(TRUE); // no default: rebuilt
    // The two columns are checked before the next lines dereference them, so a changed fixture
    // ends the test with a failed assertion and not with a null pointer.
    ASSERT_TRUE(column(ligne, "PRODUIT") && column(client, "NOM"));
    column(ligne, "PRODUIT")->SetLength(60); // widened in place
    column(client, "NOM")->SetLength(20);    // shortened: CLIENT, which orders reference, rebuilt
    // Characteristic 1 holds the table's name, as the assertion that follows confirms. The table
    // object itself stays the same; the update sees a COMMANDE in the archive that the current
    // model no longer has under that name.
    commande->SetCharacteristic(1, "ORDRE");
    ASSERT_EQ(commande->GetName(), "ORDRE");

    // When the update opens the archived model, this application hands it `doc`, the unchanged
    // VENTES from which the database was created. It is set up before the run so that the request
    // reaches it.
    OpenModelApplication application(&doc);
    const std::string update = scripts.File("VENTES_MAJ.SQL");
    dialogs.updateGeneration = [&](CUpdateGenerationRequest& request) {
        request.driver = request.drivers->FindDriver("PostgreSQL");
        request.path = CString(update.c_str());
        request.archivePath = doc.GetPathName();
        request.checkProfile = &profile;
        return request.driver != nullptr;
    };
    std::vector<CString> offered;
    // Answers the question of what became of a missing table by picking ORDRE from the candidates.
    // Lookup writes the object straight into the caller's pointer, and IDOK confirms the choice;
    // the table asked about is recorded for the check below.
    dialogs.renamedObject = [&](CMapStringToOb* candidates, const CString& table, const CString&, CObject** chosen) {
        offered.push_back(table);
        candidates->Lookup("ORDRE", *chosen);
        return IDOK;
    };
    CDiagramState currentView(&current);
    CUpdateDataBase run;
    run.Run(&currentView);
    EXPECT_EQ(boxes, std::vector<std::string>());
    // Exactly one question is expected. COMMANDE is the one table renamed, so a second entry would
    // mean that the comparison had lost track of a table that is still there.
    EXPECT_EQ(offered, std::vector<CString>{"COMMANDE"});
    EXPECT_EQ(application.opened, std::vector<std::string>{doc.GetPathName().ToUtf8()});

    const std::vector<unsigned char> bytes = vtest::ReadAll(update);
    const std::string script(bytes.begin(), bytes.end());
    // One statement for each way of updating is looked for: a column added in place, a type
    // changed in place, a table rebuilt through a tmp_ copy, rows carried over, and a rename. This
    // makes sure the server run that follows really exercises those paths, since a script doing
    // nothing would keep the rows too.
    for (const char* statement : {"ALTER TABLE LIGNE ADD COLUMN REMARQUE", "ALTER TABLE LIGNE ALTER COLUMN PRODUIT TYPE",
                                  "CREATE TABLE tmp_LIVRAISON", "INSERT INTO tmp_CLIENT", "ALTER TABLE COMMANDE RENAME TO ORDRE"})
        EXPECT_NE(script.find(statement), std::string::npos) << statement << " in\n" << script;
    ran = server.Psql(db, {"-f", update});
    ASSERT_EQ(ran.exitCode, 0) << ran.output << "\n" << script;

    // CLIENT was rebuilt with a shorter NOM, and "Dupont" and "Durand" both fit in 20 characters,
    // so the rows must match exactly. The select names its columns, so the result keeps the same
    // shape before and after the update.
    EXPECT_EQ(Rows(server, db, "CLIENT", "NUM_CLIENT, NOM, CATEGORIE, SOLDE"), clients);
    // The rows saved from COMMANDE are compared with those of ORDRE, which shows that the rename
    // kept the data and did not leave an empty new table.
    EXPECT_EQ(Rows(server, db, "ORDRE", "NUM_COMMANDE, DATE_COMMANDE, NUM_CLIENT"), orders);
    EXPECT_EQ(Rows(server, db, "LIGNE", "NUM_COMMANDE, NUM_LIGNE, PRODUIT, QUANTITE, PRIX"), lines);
    // The rebuilt table's counter goes on after the rows it kept.
    EXPECT_EQ(server.Query(db, "INSERT INTO CLIENT (NOM) VALUES ('Martin') RETURNING NUM_CLIENT"), "3\n");

    // The catalogue: every table with its columns, keys and references, as the changed model has them.
    auto query = [&](const std::string& sql) { return Lines(server.Query(db, sql)); };
    std::vector<std::string> names, columns, keys, references;
    // The expected catalogue is built from `current` and no longer from the fixture's `doc`. User
    // types are looked up in `current` as well, since the codes have to be resolved in the model
    // that owns the attributes.
    for (CTable* table : Tables(current)) {
        const std::string t = Lower(Name(table));
        names.push_back(t);
        for (CAttribut* a : Attributes(table))
            columns.push_back(t + "|" + Lower(Name(a)) + "|" + PostgresType(current, a) + "|" +
                              (a->IsMandatory() ? "NO" : "YES"));
        keys.push_back(t + "|" + Lower(Name(table->GetPrimaryKey())) + "|" +
                       Joined(KeyColumns(table->GetPrimaryKey()), ",", Lower));
        for (CPatteCle* link : References(table))
            references.push_back(t + "|" + Lower(Name(link)) + "|" +
                                 Lower(Name(static_cast<CTable*>(link->GetSecondEnd()))));
    }
    // The whole list of tables is compared, so a tmp_ table left behind by a rebuild, or a
    // COMMANDE still standing beside ORDRE, would show up as a difference.
    EXPECT_EQ(query("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                    "AND table_type = 'BASE TABLE' ORDER BY 1"),
              Sorted(names));
    // A column based on a domain is reported under the domain's name, which is what PostgresType
    // expects for a user type; others go through format_type to include their length. REMARQUE has
    // to come back nullable as "YES" and TRANSPORTEUR as "NO".
    EXPECT_EQ(Sorted(query("SELECT c.table_name, c.column_name, "
                           "CASE WHEN c.domain_name IS NOT NULL THEN c.domain_name "
                           "ELSE format_type(a.atttypid, a.atttypmod) END, c.is_nullable "
                           "FROM information_schema.columns c "
                           "JOIN pg_attribute a ON a.attrelid = ('public.' || c.table_name)::regclass "
                           "AND a.attname = c.column_name WHERE c.table_schema = 'public'")),
              Sorted(columns));
    // Rebuilding a table creates its primary key anew, so both the constraint's name and the order
    // of its columns are compared with the model.
    EXPECT_EQ(Sorted(query("SELECT tc.table_name, tc.constraint_name, string_agg(k.column_name, ',' ORDER BY "
                           "k.ordinal_position) FROM information_schema.table_constraints tc "
                           "JOIN information_schema.key_column_usage k ON k.constraint_name = tc.constraint_name "
                           "AND k.table_schema = tc.table_schema WHERE tc.table_schema = 'public' "
                           "AND tc.constraint_type = 'PRIMARY KEY' GROUP BY 1, 2")),
              Sorted(keys));
    // Rebuilding CLIENT affects the references that point to it, so they are checked again by name
    // and target. A reference to the renamed table has to show ordre as its parent, because
    // regclass prints the table's present name.
    EXPECT_EQ(Sorted(query("SELECT conrelid::regclass::text, conname, confrelid::regclass::text FROM pg_constraint "
                           "WHERE contype = 'f' AND connamespace = 'public'::regnamespace")),
              Sorted(references));
}

