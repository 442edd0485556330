// The generated names of a logical model for one driver: the name syntax,
// the counters that make names unique, the reserved-word questions, and the
// characters no name may hold.

#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Storage.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameSyntax, ForbiddenCharactersReplacementAndLength)
{
    struct Case {
        const char* name;
        int maxLength;
        const char* forbidden;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"NUM CLIENT-2", 0, " -", "_", "NUM_CLIENT_2"},
        {"NUM CLIENT-2", 0, " -", "", "NUM"},
        // A replacement that is itself forbidden is no replacement.
        {"NUM CLIENT-2", 0, " -", "-", "NUM"},
        {"NUM CLIENT-2", 0, "", "_", "NUM CLIENT-2"},
        {"NUM CLIENT-2", 5, "", "_", "NUM C"},
        {"NUM CLIENT-2", 5, " -", "_", "NUM_C"},
        {"- -", 0, " -", "", ""},
    };
    for (const Case& c : cases) {
        CString name = c.name;
        CTransformationMLDMPD::ApplyNameSyntax(name, c.maxLength, c.forbidden, c.replacement);
        EXPECT_EQ(name, c.expected) << c.name << " / \"" << c.forbidden << "\" / \"" << c.replacement << "\"";
    }
}

// A logical model, its driver (which the document owns) and a run on them;
// message boxes are recorded and answered by the test.
class Normalization : public ::testing::Test {
protected:
    Normalization()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        driver = new CDriverSGBD;
        driver->SetName("SGBD Test");
        driver->m_strForbiddenChars = " -";
        doc.SetDriver(driver);
        run.m_pDocument = &doc;
        run.m_pDriver = driver;
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return answer;
        });
    }
    ~Normalization() override { SetMessageBoxHandler(previous); }

    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    CDriverSGBD* driver = nullptr;
    CTransformationMLDMPD run;
    std::vector<CString> boxes;
    int answer = IDYES;
    MessageBoxHandler previous;
};

TEST_F(Normalization, NamesAreMadeUniqueByKind)
{
    driver->m_nMaxTableName = 8;
    CTable* c1 = vtest::AddTable(doc, "CLIENT");
    CTable* c2 = vtest::AddTable(doc, "CLIENT");
    CTable* c3 = vtest::AddTable(doc, "CLIENT");
    // Tables compare exactly; at the length limit the counter overwrites.
    CTable* lower = vtest::AddTable(doc, "client");
    CTable* a1 = vtest::AddTable(doc, "ABCDEFGHIJ");
    CTable* a2 = vtest::AddTable(doc, "ABCDEFGH");
    CTable* a3 = vtest::AddTable(doc, "ABCDEFGH");
    // Views compare without regard to case.
    CVueSQL* v1 = vtest::AddTable<CVueSQL>(doc, "V_Client", new CVueSQL);
    CVueSQL* v2 = vtest::AddTable<CVueSQL>(doc, "v_client", new CVueSQL);
    CIndex* i1 = vtest::AddIndex(doc, c1, "IDX");
    CIndex* i2 = vtest::AddIndex(doc, c1, "IDX");
    CIndex* i3 = vtest::AddIndex(doc, c1, "IDX");
    CIndex* other = vtest::AddIndex(doc, c2, "IDX");
    // Attribute names are unique within their table only.
    CAttribut* code1 = vtest::AddAttribute(doc, c1, "CODE");
    CAttribut* code2 = vtest::AddAttribute(doc, lower, "CODE");
    CAttribut* code3 = vtest::AddAttribute(doc, lower, "CO-DE");
    CAttribut* code4 = vtest::AddAttribute(doc, lower, "CO DE");

    run.NormalizeNames();

    const std::vector<std::pair<CMessageObject*, const char*>> expected = {
        {c1, "CLIENT"},     {c2, "CLIENT1"},    {c3, "CLIENT12"}, {lower, "client"}, {a1, "ABCDEFGH"},
        {a2, "ABCDEFG1"},   {a3, "ABCDEFG2"},   {v1, "V_Client"}, {v2, "v_client1"}, {i1, "IDX"},
        {i2, "IDX1"},       {i3, "IDX2"},       {other, "IDX"},   {code1, "CODE"},   {code2, "CODE"},
        {code3, "CO_DE"},   {code4, "CO_DE1"},
    };
    for (const auto& [object, name] : expected)
        EXPECT_EQ(object->GetGeneratedName(), name) << object->GetName().ToUtf8();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Normalization, KeysAreUniqueModelWideOnlyWhenTheDriverAsks)
{
    CTable* t1 = vtest::AddTable(doc, "T1");
    CTable* t2 = vtest::AddTable(doc, "T2");
    CClePrimaire* k1 = vtest::AddKey(doc, t1, {}, "PK");
    CClePrimaire* k2 = vtest::AddKey(doc, t2, {}, "PK");
    CPatteCle* f1 = vtest::AddLink(doc, t1, t2, {}, "FK");
    CPatteCle* f2 = vtest::AddLink(doc, t1, t2, {}, "FK");
    CPatteCle* f3 = vtest::AddLink(doc, t2, t1, {}, "FK");
    CIndex* x1 = vtest::AddIndex(doc, t1, "IX");
    CIndex* x2 = vtest::AddIndex(doc, t2, "IX");

    driver->m_bUniquePrimaryKeyName = 1;
    driver->m_bUniqueForeignKeyName = 1;
    driver->m_bUniqueIndexName = 1;
    driver->m_nMaxKeyName = 3;
    run.NormalizeNames();
    // The counter starts again from the name before the loop.
    EXPECT_EQ(k1->GetGeneratedName(), "PK");
    EXPECT_EQ(k2->GetGeneratedName(), "PK1");
    EXPECT_EQ(f1->GetGeneratedName(), "FK");
    EXPECT_EQ(f2->GetGeneratedName(), "FK1");
    EXPECT_EQ(f3->GetGeneratedName(), "FK2");
    EXPECT_EQ(x1->GetGeneratedName(), "IX");
    EXPECT_EQ(x2->GetGeneratedName(), "IX1");

    driver->m_bUniquePrimaryKeyName = 0;
    driver->m_bUniqueForeignKeyName = 0;
    driver->m_bUniqueIndexName = 0;
    run.NormalizeNames();
    // Two foreign keys of one table never share a name.
    EXPECT_EQ(k2->GetGeneratedName(), "PK");
    EXPECT_EQ(f1->GetGeneratedName(), "FK");
    EXPECT_EQ(f2->GetGeneratedName(), "FK1");
    EXPECT_EQ(f3->GetGeneratedName(), "FK");
    EXPECT_EQ(x2->GetGeneratedName(), "IX");
}

TEST_F(Normalization, NamesAreComparedWithTheModelAsItStands)
{
    // A table without a name ends the names the later ones are compared
    // with: those after it may meet again.
    CTable* first = vtest::AddTable(doc, "T");
    CTable* unnamed = vtest::AddTable(doc, "");
    unnamed->SetName(CString()); // the document names a new one
    CTable* second = vtest::AddTable(doc, "T");
    CTable* third = vtest::AddTable(doc, "T");
    // Model-wide, a key meets every key of the model: one not named yet by
    // this run with the name a former one gave it, one named already with
    // its new name.
    CClePrimaire* k1 = vtest::AddKey(doc, first, {}, "A");
    CClePrimaire* k2 = vtest::AddKey(doc, second, {}, "B");
    CClePrimaire* k3 = vtest::AddKey(doc, third, {}, "A");
    k2->SetGeneratedName("A");
    driver->m_bUniquePrimaryKeyName = 1;

    run.NormalizeNames();
    const std::vector<std::pair<CMessageObject*, const char*>> expected = {
        {first, "T"}, {unnamed, ""}, {second, "T1"}, {third, "T1"}, {k1, "A1"}, {k2, "B"}, {k3, "A"},
    };
    for (const auto& [object, name] : expected)
        EXPECT_EQ(object->GetGeneratedName(), name) << object->GetName().ToUtf8();
}

TEST_F(Normalization, ReservedWordsAskNamingTheDriver)
{
    driver->CreateDefaultSections();
    auto* words = driver->FindSection(0, 38);
    ASSERT_NE(words, nullptr);
    words->SetText("SELECT\r\nORDER");
    CTable* order = vtest::AddTable(doc, "order");
    // Storages are never asked about and always cut at 32.
    auto* storage = new CStorage;
    storage->SetName("select_0123456789012345678901234567890");
    doc.AddObject(storage);

    answer = IDNO;
    EXPECT_THROW(run.NormalizeNames(), CUserException);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("Le nom table :\norder\nest un mot réservé de\nSGBD Test."), -1) << boxes[0].ToUtf8();

    answer = IDYES;
    boxes.clear();
    run.NormalizeNames();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(order->GetGeneratedName(), "order");
    EXPECT_EQ(storage->GetGeneratedName(), "select_0123456789012345678901234");
}

TEST_F(Normalization, NamesNeverHoldQuotesSemicolonsOrControlCharacters)
{
    driver->m_strForbiddenChars.Empty();
    CTable* table = vtest::AddTable(doc, "A'B\"C;D\tE\\F");
    run.NormalizeNames();
    EXPECT_EQ(table->GetGeneratedName(), "A_B_C_D_E_F");

    // Without a replacement the name is cut; one left empty stops the run
    // with a message naming the object.
    driver->m_cReplacement = 0;
    CTable* emptied = vtest::AddTable(doc, ";DROP");
    EXPECT_THROW(run.NormalizeNames(), CUserException);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find(";DROP"), -1);
    EXPECT_NE(boxes[0].Find("SGBD Test"), -1);
    EXPECT_EQ(emptied->GetGeneratedName(), "");
}

// The database code and the value checks' constraint names reach statements
// as the other names do: fitted, asked about when reserved, never emptied.
TEST_F(Normalization, TheDatabaseCodeAndConstraintNamesAreNamesToo)
{
    driver->CreateDefaultSections();
    driver->FindSection(0, 38)->SetText("USER");
    driver->m_nMaxDatabaseName = 8;
    CTable* table = vtest::AddTable(doc, "T");
    CAttribut* checked = vtest::AddAttribute(doc, table, "A");
    checked->SetConstraintName("CK A\\!x");
    run.m_strDatabaseCode = "ws \\! touch x";
    run.NormalizeNames();
    EXPECT_EQ(run.EvaluateVariable(2), "ws__!_to");
    run.m_pAttribute = checked;
    EXPECT_EQ(run.EvaluateVariable(161), "CK_A_!x");
    EXPECT_TRUE(boxes.empty());

    // A reserved code is asked about once, though an update names two models.
    run.m_strDatabaseCode = "user";
    run.NormalizeNames();
    run.NormalizeNames();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("Le nom base de données :\nuser\n"), -1) << boxes[0].ToUtf8();

    // A name that keeps no character stops the run.
    driver->m_cReplacement = 0;
    for (const bool code : {true, false}) {
        boxes.clear();
        run.m_strDatabaseCode = code ? " ws" : "ws";
        checked->SetConstraintName(code ? "CK" : "-CK");
        EXPECT_THROW(run.NormalizeNames(), CUserException);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].Find(code ? " ws" : "T.A"), -1) << boxes[0].ToUtf8();
    }
}

} // namespace
