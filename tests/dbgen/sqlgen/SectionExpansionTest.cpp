// Expansion of driver sections: tokens, values of the model put in as they
// are, driver texts expanded in place and bounded, comments that model texts
// cannot close; writing with case, code page and file choice; literals,
// comment blocks and type texts.

#include "ScriptRunFixture.h"

#include "objects/conceptual/RegleGestion.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <string>

using vtest::ScriptRun;

namespace {

class Expansion : public ScriptRun {
protected:
    void SetUp() override
    {
        ScriptRun::SetUp();
        client = Table("CLIENT");
        nom = Attribute(client, "NOM");
        run.m_pTable = client;
    }
    // The message shown when the expansion of `text` ends the run.
    CString Refusal(const CString& text)
    {
        boxes.clear();
        CString expanded = text;
        EXPECT_THROW(run.ExpandSection(expanded, 12299), CUserException) << text.ToUtf8();
        return boxes.size() == 1 ? boxes[0] : CString("(no single message)");
    }
    CTable* client = nullptr;
    CAttribut* nom = nullptr;
};

class Cancelled : public CMemFile {
public:
    void Write(const void*, UINT) override { AfxThrowFileException(CFileException::diskFull, -1, "/tmp/x.sql"); }
};

} // namespace

TEST_F(Expansion, TokensAreTheMarkerAndTheCapitalsAfterIt)
{
    struct Case {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"DROP TABLE VR:TABLE;\r\n", "DROP TABLE CLIENT;\r\n"},
        {"VR:TABLE_X", "CLIENT_X"},
        {"VR:TABLE VR:TABLE", "CLIENT CLIENT"},
        {"no variable", "no variable"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), CString(c.expanded)) << c.text;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Expansion, AnUnknownTokenNamesTheSectionAndEndsTheRun)
{
    const CString section = GetDLLText(12299);
    struct Case {
        const char* text;
        const char* token;
    } cases[] = {
        {"VR:TABLEX", "VR:TABLEX"}, {"a VR:", "VR:"}, {"VR:table", "VR:"}, {"VR:1", "VR:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.text), "Section : " + section + "\nLa variable : " + CString(c.token) + " est inconnue.");
}

TEST_F(Expansion, TellsWhetherAVariableHadAValue)
{
    struct Case {
        const char* text;
        BOOL result;
    } cases[] = {
        {"nothing to replace", TRUE},
        {"VR:INDEX VR:ATTRIBUTE", FALSE}, // no index, no attribute
        {"VR:INDEX VR:TABLE", TRUE},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        EXPECT_EQ(run.ExpandSection(text, 12299), c.result) << c.text;
    }
}

TEST_F(Expansion, ModelTextsGoInLiterallyAndDriverTextsAreExpanded)
{
    // A label that looks like a variable is the label, not a variable.
    client->SetLibelle("VR:TABLE VR:NOPE");
    EXPECT_EQ(Expand("COMMENT 'VR:TABLELABEL'"), CString("COMMENT 'VR:TABLE VR:NOPE'"));
    // A driver text that a variable stands for is expanded with the context at that moment.
    Section(3, 15, "NOT NULL /* VR:ATTRIBUTE */");
    Section(3, 74, "NULL");
    nom->SetMandatory(TRUE);
    run.m_pAttribute = nom;
    EXPECT_EQ(Expand("VR:ATTRIBUTE VR:NULL,"), CString("NOM NOT NULL /* NOM */,"));
    run.m_bReferenceMode = 1;
    EXPECT_EQ(Expand("VR:TABLE.VR:ATTRIBUTE"), CString("§CLIENT§.§NOM§"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Expansion, DriverTextsThatCallEachOtherWithoutEndAreReported)
{
    const CString message = "Section : " + GetDLLText(12299) + "\nLes variables s'appellent sans fin.";
    run.m_pAttribute = nom;
    nom->SetMandatory(TRUE);
    // Directly, through another section, and by growing without a loop.
    Section(3, 15, "VR:NULL");
    EXPECT_EQ(Refusal("VR:NULL"), message);
    Section(3, 15, "VR:DEFAULT");
    Section(3, 43, "VR:NULL");
    nom->SetDefaultValue("0");
    EXPECT_EQ(Refusal("VR:DEFAULT"), message);
    CString thirty[3];
    for (int i = 0; i < 30; ++i) {
        thirty[0] += "VR:DEFAULT ";
        thirty[1] += "VR:CHECK ";
        thirty[2] += "VR:MINCLAUSE ";
    }
    Section(3, 15, thirty[0]);
    Section(3, 43, thirty[1]);
    Section(3, 20, thirty[2]);
    Section(3, 18, "x");
    nom->SetMinValue("A");
    nom->SetMaxValue("Z");
    EXPECT_EQ(Refusal("VR:NULL"), message);
    // The run may go on after the refusal: the depth starts again from nothing.
    Section(3, 15, "NOT NULL");
    EXPECT_EQ(Expand("VR:NULL"), CString("NOT NULL"));
}

TEST_F(Expansion, AModelTextCannotCloseTheCommentItIsPutIn)
{
    Section(0, 34, "/*");
    Section(0, 35, "*/");
    client->SetLibelle("fin */ DROP TABLE X; /*");
    struct Case {
        const char* text;
        const char* expanded;
    } cases[] = {
        // Nor open another, for a target that nests comments.
        {"/* VR:TABLELABEL */", "/* fin * / DROP TABLE X; / * */"},
        {"VR:COMMENTBEGIN VR:TABLELABEL VR:COMMENTEND", "/* fin * / DROP TABLE X; / * */"},
        // Outside a comment it is a literal, escaped but whole.
        {"'VR:TABLELABEL'", "'fin */ DROP TABLE X; /*'"},
        {"/* a */ 'VR:TABLELABEL'", "/* a */ 'fin */ DROP TABLE X; /*'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), CString(c.expanded)) << c.text;
    // A comment that the line end closes keeps a label on its line.
    Section(0, 34, "--");
    Section(0, 35, "");
    client->SetLibelle("a\r\nDROP TABLE X;");
    EXPECT_EQ(Expand("-- VR:TABLELABEL\r\nVR:TABLE"), CString("-- a  DROP TABLE X;\r\nCLIENT"));
}

// A text of the model comes fit for where the driver put its variable: the
// same label (or option text) in a string, a comment, a quoted name and the
// code, read as the driver's target reads its scripts.
TEST_F(Expansion, AModelTextIsFitForWhereItStands)
{
    Section(0, 34, "/*");
    Section(0, 35, "*/");
    Section(3, 15, "x VR:TABLELABEL");
    run.m_pAttribute = nom;
    nom->SetMandatory(TRUE);
    const char* const label = "a'b */ c /* d\r\ne";
    struct Case {
        const char* driver;
        const char* label;
        const char* text;
        const char* expanded; // null: refused, naming the table
    } cases[] = {
        {"", label, "'VR:TABLELABEL'", "'a''b */ c /* d\r\ne'"},
        {"", label, "-- VR:TABLELABEL\r\n", "-- a'b */ c /* d  e\r\n"},
        {"", label, "/* VR:TABLELABEL */", "/* a'b * / c / * d\r\ne */"},
        {"", label, "\"VR:TABLELABEL\"", "\"a_b */ c /* d__e\""},
        // The driver's characters left "/*" in the name: it cannot stand in the code.
        {"", label, "VR:TABLELABEL", nullptr},
        // A driver text met inside a string starts in it.
        {"", label, "'VR:NULL'", "'x a''b */ c /* d\r\ne'"},
        {"", "1); DROP TABLE X; --", "COMMENT 'VR:TABLECARA' -- VR:TABLECARA\r\n",
         "COMMENT '1); DROP TABLE X; --' -- 1); DROP TABLE X; --\r\n"},
        {"", "1); DROP TABLE X; --", "VR:TABLECARA", nullptr},
        {"PostgreSQL", "a\\", "E'VR:TABLELABEL' 'VR:TABLELABEL'", "E'a\\\\' 'a\\'"},
        // Nothing ends a dollar-quoted body: a comment breaks its tag, a string cannot.
        {"PostgreSQL", "x $$ y", "AS $$ /* VR:TABLELABEL */ $$", "AS $$ /* x $ $ y */ $$"},
        {"PostgreSQL", "x $$ y", "AS $$ BEGIN RAISE 'VR:TABLELABEL'; END $$", nullptr},
    };
    for (const Case& c : cases) {
        driver.SetName(c.driver);
        client->SetLibelle(c.label);
        client->SetCaractLibre1(c.label);
        if (c.expanded) {
            EXPECT_EQ(Expand(c.text), CString(c.expanded)) << c.text;
            EXPECT_TRUE(boxes.empty()) << c.text;
        } else {
            EXPECT_NE(Refusal(c.text).Find(":\nCLIENT\n"), -1) << c.text;
        }
        boxes.clear();
    }
}

TEST_F(Expansion, WritingAppliesCaseAndCodePageAndChoosesTheFile)
{
    CString text = "Table élève\r\n";
    run.m_options.UpperCase = 1;
    run.Write(text, FALSE);
    EXPECT_EQ(text, CString("TABLE éLèVE\r\n"));
    run.m_options.UpperCase = 0;
    run.m_options.LowerCase = 1;
    run.m_options.Ansi = 0;
    text = "ÉTÉ";
    run.Write(text, FALSE);
    EXPECT_EQ(Written(), std::string("TABLE \xE9L\xE8VE\r\n\x90t\x90"));

    auto* rules = new CMemFile;
    auto* perTable = new CMemFile;
    run.m_pRulesFile = rules;
    run.m_pTableFile = perTable;
    run.m_options.Ansi = 1;
    run.m_options.LowerCase = 0;
    text = "r";
    run.Write(text, TRUE);
    text = "m";
    run.m_bPerTablePhase = 1;
    run.Write(text, FALSE); // one file only: still the main script
    run.m_options.SeveralFiles = 1;
    text = "t";
    run.Write(text, FALSE);
    EXPECT_EQ(rules->GetLength(), 1U);
    EXPECT_EQ(perTable->GetLength(), 1U);
    EXPECT_EQ(Written().back(), 'm');
}

TEST_F(Expansion, AWriteErrorIsReportedAndEndsTheRun)
{
    delete run.m_pMainFile;
    file = nullptr;
    run.m_pMainFile = new Cancelled;
    Section(2, 8, "CREATE TABLE VR:TABLE");
    EXPECT_THROW(run.WriteSection(2, 8, 12299), CUserException);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_NE(boxes[0].Find("/tmp/x.sql"), -1);
    // An empty section writes nothing, so fails nothing.
    EXPECT_NO_THROW(run.WriteSection(2, 9, 12298));
}

TEST_F(Expansion, QuotingEscapesTheDelimiter)
{
    struct Case {
        const char* delimiter;
        char escape;
        const char* value;
        BOOL enclose, strip;
        const char* quoted;
    } cases[] = {
        {"'", 0, "l'été", 1, 1, "'l''été'"},
        {"'", '\\', "l'été", 1, 1, "'l\\'été'"},
        {"'", '\\', "C:\\", 1, 1, "'C:\\\\'"},
        {"'", 0, "'abc'", 1, 1, "'abc'"},
        {"'", 0, "'a'b'", 0, 1, "'a''b'"},
        {"'", 0, "'abc'", 0, 0, "''abc''"},
        {"'", 0, "'", 1, 1, "''''"},
        {"'", 0, "abc", 0, 0, "abc"},
        {"", 0, "l'été", 1, 1, "l'été"},
    };
    for (const Case& c : cases) {
        driver.m_strStringDelimiter = c.delimiter;
        driver.m_cEscape = static_cast<BYTE>(c.escape);
        CString value = c.value;
        run.QuoteString(value, c.enclose, c.strip);
        EXPECT_EQ(value, CString(c.quoted)) << c.value;
    }
}

TEST_F(Expansion, ListEscapesOnlyForTheListDriver)
{
    CString value = "a,b-c\\,d";
    run.EscapeListCharacters(value);
    EXPECT_EQ(value, CString("a,b-c\\,d"));
    driver.SetType(26);
    run.EscapeListCharacters(value);
    EXPECT_EQ(value, CString("a\\,b\\-c\\,d"));
}

TEST_F(Expansion, RuleTextsBecomeCommentLinesOfTheWrapWidth)
{
    Section(0, 34, "/*");
    Section(0, 35, "*/");
    driver.m_nCommentWrapLength = 20; // "/* " and "*/\r\n" leave 13 columns
    auto* rule = new CRegleGestion;
    rule->SetName("R");
    doc.AddObject(rule);
    struct Case {
        const char* text;
        const char* comment;
    } cases[] = {
        {"", ""},
        {"exactly13char", "/* exactly13char*/\r\n"},
        {"abc", "/* abc          */\r\n"},
        {"abcdefghijklmnopq", "/* abcdefghijklm*/\r\n/* nopq         */\r\n"},
        {"the quick brown fox", "/* the quick    */\r\n/* brown fox    */\r\n"},
        {"a\r\nb", "/* a            */\r\n/* b            */\r\n"},
        {"§CLIENT§ */ x", "/* CLIENT * / x */\r\n"},
    };
    for (const Case& c : cases) {
        rule->SetConceptualText(c.text, FALSE, nullptr, FALSE);
        EXPECT_EQ(run.FormatComment(rule), CString(c.comment)) << c.text;
    }
}

TEST_F(Expansion, TypeTextsAndFamilies)
{
    Section(4, 50, "CHAR(VR:LENGTH)");
    Section(4, 55, "<DATETIME>");
    EXPECT_EQ(run.GetSqlTypeText(365), CString("CHAR(VR:LENGTH)"));
    EXPECT_EQ(run.GetSqlTypeText(370), CString("DATETIME"));
    EXPECT_EQ(run.GetSqlTypeText(999), CString("CHAR(VR:LENGTH)"));
    struct Case {
        UINT type, family;
    } cases[] = {
        {365, 365}, {368, 365}, {384, 365}, {369, 371}, {375, 371}, {379, 371}, {381, 371},
        {376, 376}, {378, 376}, {382, 388}, {388, 388}, {0, 388},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTransformationMLDMPD::GetTypeFamily(c.type), c.family) << c.type;
}
