/*
 * Runs the DAO helper on a real database file in a temporary folder and checks what each call
 * answers, together with the error code and text it leaves in the helper. The fixture builds a
 * small database with one table, its field and index, a relation of the table to itself and a
 * query. One test then goes through duplicate names, missing objects and bad files, and ends by
 * deleting the objects over a second connection; the other passes null objects. The helper's error
 * state belongs to its latest call, so it is read before the next one is made.
 */
#include "dbgen/access/DaoDatabaseHelper.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// What a call must leave behind: its answer, with BOOL answers compared as 0 or 1, and the error
// state to be found in the helper afterwards.
struct Outcome {
    int result;
    long code;
    const char* text; // the error text; a trailing '*' stands for the engine's description after it
};

void ExpectOutcome(const CDaoDatabaseHelper& helper, int result, const Outcome& expected)
{
    EXPECT_EQ(result, expected.result);
    EXPECT_EQ(helper.GetErrorCode(), expected.code);
    const std::string text = expected.text;
    const std::string actual = helper.GetErrorText().ToUtf8();
    // "Impossible de supprimer le champ : *" is compared up to the star, and the actual text must
    // be longer than that; a text without a star must match whole. The test for empty comes first
    // because back() needs at least one character.
    if (!text.empty() && text.back() == '*') {
        EXPECT_EQ(actual.substr(0, text.size() - 1), text.substr(0, text.size() - 1));
        EXPECT_GT(actual.size(), text.size() - 1) << "the engine's description follows the prefix";
    } else {
        EXPECT_EQ(actual, text);
    }
}

class DaoDatabaseHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_helper.CreateDatabase(&m_db, m_dir.File("base.db").c_str(), dbVersion40 | dbDecrypt), 1);
        ASSERT_EQ(m_helper.CreateTableDef(m_db, &m_table, "Client"), 1);
        // The definition receives its field, then the index that names this field, and is appended
        // to the database only when complete.
        CDaoFieldInfo field;
        field.m_strName = "NUM";
        field.m_nType = dbLong;
        field.m_lSize = 4;
        field.m_bRequired = TRUE;
        ASSERT_EQ(m_helper.CreateField(m_table, &field), 1);
        CDaoIndexFieldInfo key;
        key.m_strName = "NUM";
        CDaoIndexInfo index;
        index.m_strName = "PK_CLIENT";
        // The index info only points to its key, so the key has to live until CreateIndex has
        // returned.
        index.m_pFieldInfos = &key;
        index.m_nFields = 1;
        index.m_bPrimary = index.m_bUnique = index.m_bRequired = TRUE;
        ASSERT_EQ(m_helper.CreateIndex(m_table, &index), 1);
        ASSERT_TRUE(m_helper.AppendTableDef(m_db, m_table));
        // The couple is a member because m_relation keeps a pointer to it and is used again by the
        // tests, where creating the same relation must be refused.
        m_couple.m_strName = "NUM";
        m_couple.m_strForeignName = "NUM";
        m_relation.m_strName = "R_SELF";
        m_relation.m_strTable = "Client";
        m_relation.m_strForeignTable = "Client";
        m_relation.m_pFieldInfos = &m_couple;
        m_relation.m_nFields = 1;
        ASSERT_EQ(m_helper.CreateRelation(m_db, &m_relation), 1);
        CDaoQueryDefInfo query;
        query.m_strName = "V_CLIENT";
        query.m_strSQL = "SELECT NUM FROM Client";
        CDaoQueryDef* made = nullptr;
        ASSERT_EQ(m_helper.AddQueryDef(m_db, &made, &query), 1);
        // The object belongs to the caller. Deleting it leaves the stored query in place: the
        // tests still find V_CLIENT.
        delete made;
    }
    void TearDown() override
    {
        // The table definition goes before the database it came from. If SetUp stopped early, both
        // pointers may still be null, which delete and CloseDatabase accept.
        delete m_table;
        m_helper.CloseDatabase(&m_db);
        EXPECT_EQ(m_db, nullptr);
    }

    // Declared first and so destroyed last: the folder outlives the helper, and the database is
    // already closed by TearDown.
    vtest::TempDir m_dir;
    CDaoDatabaseHelper m_helper;
    CDaoDatabase* m_db = nullptr;
    CDaoTableDef* m_table = nullptr;
    CDaoRelationFieldInfo m_couple;
    CDaoRelationInfo m_relation;
};

TEST_F(DaoDatabaseHelperTest, EdgeCasesAnswerTheirResultsAndTexts)
{
    EXPECT_EQ(m_helper.GetEngineVersion(), "3.6");
    const std::string notDatabase = m_dir.File("notes.txt");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the helper opens it.
    std::ofstream(notDatabase) << "no database here, only a text long enough to be read as a header.\n";

    CDaoDatabase* other = nullptr;
    CDaoTableDef* table = nullptr;
    CDaoQueryDef* query = nullptr;
    CDaoFieldInfo sameField;
    // This name and the index name below differ from the existing ones only in case, which must be
    // enough to refuse them.
    sameField.m_strName = "num";
    CDaoIndexInfo sameIndex;
    sameIndex.m_strName = "pk_client";
    CDaoQueryDefInfo badQuery;
    badQuery.m_strName = "V_BAD";
    badQuery.m_strSQL = "SELECT 1; DROP TABLE Client";
    struct Case {
        const char* what;
        std::function<int()> action;
        Outcome expected;
    };
    // The rows depend on their order. The lambdas capture by reference, so they see the value of
    // table when they run: it is set by "open an existing table", and the field, index and
    // existence rows after it use it. The answer alone does not tell success from failure: -1 with
    // code 0 is a table that was opened, -1 with code 3000 a failed call. Duplicate names give 0
    // with code -1.
    const Case cases[] = {
        {"create over an existing file",
         [&] { return m_helper.CreateDatabase(&other, m_dir.File("base.db").c_str(), dbVersion30); },
         {0, kDaoDatabaseExists, "Impossible de créer la base de données : *"}},
        {"create where no folder is",
         [&] { return m_helper.CreateDatabase(&other, m_dir.File("none/base.db").c_str(), dbVersion30); },
         {-1, 3000, "Impossible de créer la base de données : *"}},
        {"open a missing file", [&] { return m_helper.OpenDatabase(&other, m_dir.File("none.db").c_str(), ""); },
         {0, kDaoFileNotFound, "Impossible d'ouvrir la base de données *"}},
        {"open no database", [&] { return m_helper.OpenDatabase(&other, notDatabase.c_str(), "secret"); },
         {-1, kDaoNotDatabase, "Impossible d'ouvrir la base de données *"}},
        {"a missing table", [&] { return static_cast<int>(m_helper.TableExists(m_db, "NONE")); },
         {FALSE, kDaoNotInCollection, "no such table: NONE"}},
        {"a table of the name, case aside", [&] { return m_helper.CreateTableDef(m_db, &table, "CLIENT"); },
         {0, -1, "Une table avec le même nom existe déjà"}},
        {"open an existing table", [&] { return m_helper.OpenTableDef(m_db, &table, "client"); }, {-1, 0, ""}},
        {"a field of the name", [&] { return m_helper.CreateField(table, &sameField); },
         {0, -1, "Un champ avec le même nom existe déjà"}},
        {"an index of the name", [&] { return m_helper.CreateIndex(table, &sameIndex); },
         {0, -1, "Un index avec le même nom existe déjà"}},
        {"delete a missing field", [&] { return static_cast<int>(m_helper.DeleteField(table, "NONE")); },
         {FALSE, kDaoNotInCollection, "Impossible de supprimer le champ : *"}},
        {"a relation of the name", [&] { return m_helper.CreateRelation(m_db, &m_relation); },
         {0, -1, "Une relation avec le même nom existe déjà"}},
        {"a query of the name", [&] { return m_helper.CreateQueryDef(m_db, &query, "v_client"); },
         {0, -1, "Une requête avec le même nom existe déjà"}},
        {"a query of two statements", [&] { return m_helper.AddQueryDef(m_db, &query, &badQuery); },
         {0, 3000, "Impossible d'ajouter la requête : *"}},
        {"delete a missing table", [&] { return static_cast<int>(m_helper.DeleteTableDef(m_db, "NONE")); },
         {FALSE, kDaoNotInCollection, "no such table: NONE"}},
        {"delete a missing relation", [&] { return static_cast<int>(m_helper.DeleteRelation(m_db, "NONE")); },
         {FALSE, 0, ""}},
        {"delete a missing query", [&] { return static_cast<int>(m_helper.DeleteQueryDef(m_db, "NONE")); },
         {FALSE, kDaoNotInCollection, "Impossible de supprimer la requête : *"}},
        {"existence answers", [&] {
             // Each answer takes one decimal digit, so 1111 means four times yes, and 1011 would
             // show that the index was missed. This also requires TRUE to be exactly 1.
             return m_helper.FieldExists(table, "NUM") * 1000 + m_helper.IndexExists(table, "PK_CLIENT") * 100
                    + m_helper.QueryDefExists(m_db, "V_CLIENT") * 10 + m_helper.RelationExists(m_db, "R_SELF");
         }, {1111, 0, ""}},
        {"nothing answers no", [&] {
             // These four leave code 0 when the object is missing, unlike TableExists, which
             // leaves kDaoNotInCollection.
             return m_helper.FieldExists(table, "X") * 1000 + m_helper.IndexExists(table, "X") * 100
                    + m_helper.QueryDefExists(m_db, "X") * 10 + m_helper.RelationExists(m_db, "X");
         }, {0, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int result = c.action();
        // The expected code 0 in rows that follow a failure also shows that no error is carried
        // over from an earlier call.
        ExpectOutcome(m_helper, result, c.expected);
        EXPECT_EQ(other, nullptr) << "a failed open or create leaves no database object";
    }
    EXPECT_NE(table, nullptr);
    delete query; // the caller's, whatever AddQueryDef answered

    // Opening a missing table clears the pointer; an existing one sets it (and answers -1).
    delete table;
    // The variable must not hand the address of the deleted object to the next call.
    table = nullptr;
    EXPECT_EQ(m_helper.OpenTableDef(m_db, &table, "NONE"), 0);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(m_helper.GetErrorCode(), kDaoNotInCollection);

    // The password opens like none (SQLite files have none) and is shown nowhere.
    EXPECT_EQ(m_helper.OpenDatabase(&other, m_dir.File("base.db").c_str(), "s3cret"), 1);
    // The engine's files hold no password: no connect text carries one more copy of it.
    EXPECT_EQ(CDaoDatabaseHelper::ConnectString("s3cret"), "");
    // m_db is still open on the same file: this second connection sees the table created through
    // the first.
    EXPECT_TRUE(m_helper.TableExists(other, "Client"));
    // The query and the relation go before the table that both refer to.
    EXPECT_EQ(m_helper.DeleteQueryDef(other, "V_CLIENT"), TRUE);
    EXPECT_EQ(m_helper.DeleteRelation(other, "R_SELF"), TRUE);
    EXPECT_EQ(m_helper.DeleteTableDef(other, "client"), TRUE);
    // Read before the next TableExists, which leaves kDaoNotInCollection once the table is gone.
    EXPECT_EQ(m_helper.GetErrorCode(), 0);
    EXPECT_FALSE(m_helper.TableExists(other, "Client"));
    m_helper.CloseDatabase(&other);
    EXPECT_EQ(other, nullptr);
}

TEST_F(DaoDatabaseHelperTest, NullObjectsAreRefusedWithoutACall)
{
    CDaoTableDef* table = nullptr;
    CDaoQueryDef* query = nullptr;
    CDaoFieldInfo field;
    CDaoIndexInfo index;
    CDaoQueryDefInfo info;
    // The lambdas bring all refusals to the same -1. Calls that answer 0 here, the BOOL ones and
    // AddQueryDef, have 1 subtracted: FALSE gives 0 - 1 = -1, while a wrong TRUE would give 0 and
    // fail.
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"TableExists", [&] { return static_cast<int>(m_helper.TableExists(nullptr, "Client")) - 1; }},
        {"CreateTableDef", [&] { return m_helper.CreateTableDef(nullptr, &table, "T"); }},
        {"OpenTableDef", [&] { return m_helper.OpenTableDef(nullptr, &table, "Client"); }},
        {"AppendTableDef", [&] { return static_cast<int>(m_helper.AppendTableDef(m_db, nullptr)) - 1; }},
        {"DeleteTableDef", [&] { return static_cast<int>(m_helper.DeleteTableDef(nullptr, "Client")) - 1; }},
        {"CreateField", [&] { return m_helper.CreateField(nullptr, &field); }},
        {"CreateField without field", [&] { return m_helper.CreateField(m_table, nullptr); }},
        {"CreateIndex", [&] { return m_helper.CreateIndex(nullptr, &index); }},
        {"CreateQueryDef", [&] { return m_helper.CreateQueryDef(nullptr, &query, "Q"); }},
        {"AddQueryDef", [&] { return m_helper.AddQueryDef(nullptr, &query, &info) - 1; }},
        {"CreateRelation", [&] { return m_helper.CreateRelation(nullptr, &m_relation); }},
        {"CreateRelation without relation", [&] { return m_helper.CreateRelation(m_db, nullptr); }},
    };
    for (const auto& [what, action] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(action(), -1);
        // The answer is the only sign of such a refusal; the error code stays 0.
        EXPECT_EQ(m_helper.GetErrorCode(), 0);
    }
    // No refused call may have stored anything through the output pointers.
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(query, nullptr);
    CDaoDatabase* none = nullptr;
    m_helper.CloseDatabase(&none); // nothing to close: nothing happens
}

} // namespace
