// The query compiler: what a text compiles into, and where and why it fails.

#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "tests/workspace/QueryFixtures.h"
#include "workspace/QueryParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class QueryCompilerTest : public ::testing::Test {
protected:
    // The compiled query as text, or "error <result> <context> <line>:<column>".
    CString Compile(const CString& text)
    {
        QueryCompileError error;
        std::unique_ptr<CRequeteCompilee> query = CompileQuery(text, error);
        if (query) {
            EXPECT_EQ(0, error.result);
            return vtest::QueryText(*query);
        }
        CString failure;
        failure.Format("error %d %u %d:%d", error.result, error.contextId, error.line, error.column);
        return failure;
    }

    vtest::QueryApplication application;
    CMessageBoxRecorder boxes;
};

TEST_F(QueryCompilerTest, FailuresReportWhatTheParserExpectedWhere)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        // "Select" is no keyword, so the kind is the first token.
        {"Select ENTITE.NOM from ENTITE", "error 1 602 1:8"},
        {"select ENTITE.NOM ENTITE", "error 1 603 1:19"},
        // A word that only begins with a keyword gives no token.
        {"select ENTITE.NOM fromage ENTITE", "error 1 603 1:27"},
        {"select ENTITE.NOM from ENTITE, RELATION", "error 1 605 1:32"},
        {"select from ENTITE", "error 1 608 1:8"},
        {"select ENTITE.NOM from ENTITE where", "error 1 608 1:31"},
        {"select Oui from ENTITE", "error 1 608 1:12"},
        {"select ENTITE from ENTITE", "error 1 609 1:15"},
        // Positions: a tab at column 1 goes to 9, at column 8 to 17; lines count from 1.
        {"\tfrom", "error 1 602 1:9"},
        {"       \tfrom", "error 1 602 1:17"},
        {"select ENTITE.NOM\nfrom ENTITE,\n  RELATION", "error 1 605 3:3"},
        // A blank in a parameter's name, an operator's name as a parameter,
        // an escape written as a string: no reduction set a context since
        // the last one (a "[" or a string is shifted without one).
        {"select [Nom Client] from ENTITE", "error 1 602 1:13"},
        {"select [And] from ENTITE", "error 1 602 1:12"},
        {"select ENTITE.NOM from ENTITE where ENTITE.NOM like 'a' escape '#'", "error 1 609 1:64"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), Compile(c.text)) << c.text;
    EXPECT_TRUE(boxes.MessageBoxes().empty());
}

TEST_F(QueryCompilerTest, TheMessageNamesLineColumnAndContextOrFallsBackWithoutAText)
{
    QueryCompileError error;
    EXPECT_EQ(nullptr, CompileQuery("select ENTITE from ENTITE", error));
    CString expected;
    expected.Format(AfxLoadString(600), 1, 15, static_cast<const char*>(AfxLoadString(609)));
    EXPECT_EQ(expected, error.message);
    EXPECT_EQ(CString("Ligne 1, colonne 15 : Caractéristique d'un objet attendu !"), error.message);
}

TEST_F(QueryCompilerTest, ConstructsBuildTheirTrees)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"select ENTITE.NOM from ENTITE", "1.1 / K1 / -"},
        {"SELECT ENTITE.NOM, 'x', 007, oui FROM ENTITE", "1.1,'x','7','oui' / K1 / -"},
        // The string keeps its backslash: a, backslash, quote, b.
        {"select 'a\\'b', '' from ENTITE", "'a\\'b','' / K1 / -"},
        {"select ENTITE.NOM from ENTITE where ENTITE.NOM <> 1", "1.1 / K1 / !=(1.1,'1')"},
        {"select ENTITE.NOM from ENTITE where ENTITE.NOM != 1", "1.1 / K1 / !=(1.1,'1')"},
        {"select ENTITE.NOM from ENTITE where not ENTITE.NOM = 'a' and ENTITE.NOM = 'b'",
         "1.1 / K1 / AND(NOT(=(1.1,'a')),=(1.1,'b'))"},
        {"select ENTITE.NOM from ENTITE where ENTITE.NOM = 'a' or ENTITE.NOM = 'b' and ENTITE.NOM = 'c'",
         "1.1 / K1 / OR(=(1.1,'a'),AND(=(1.1,'b'),=(1.1,'c')))"},
        {"select ENTITE.NOM from ENTITE where (ENTITE.NOM = 'a' or ENTITE.NOM = 'b') and ENTITE.NOM = 'c'",
         "1.1 / K1 / AND(OR(=(1.1,'a'),=(1.1,'b')),=(1.1,'c'))"},
        {"select ENTITE.NOM from ENTITE where ENTITE.OCCURRENCES not between 1 and 10 or ENTITE.NOM likenocase "
         "'x\\_y' escape '\\'",
         "1.1 / K1 / OR(NOT(BETWEEN(1.28,'1','10')),LIKENOCASE(1.1,'x\\_y','\\'))"},
        {"select ENTITE.NOM from ENTITE where ENTITE.NOM like 'A%' and not ENTITE.ALIAS is null",
         "1.1 / K1 / AND(LIKE(1.1,'A%',''),NOT(NULL(1.6)))"},
        {"select ENTITE.NOM from ENTITE where ENTITE.ALIAS is not null", "1.1 / K1 / NOT(NULL(1.6))"},
        {"select ENTITE.NOM from ENTITE, PROPRIETE where linked_by(ENTITE, PROPRIETE) and PROPRIETE.NOM = [Nom]",
         "1.1 / K1,K4 / AND(LINKED_BY(K1,K4),=(4.1,[17]))"},
        {"SELECT ENTITE.NOM, count(linked_by(ENTITE, PROPRIETE)) FROM ENTITE WHERE "
         "count(linked_by(ENTITE, PROPRIETE)) >= 2",
         "1.1,COUNT(LINKED_BY(K1,K4)) / K1 / >=(COUNT(LINKED_BY(K1,K4)),'2')"},
        // One parameter, whatever the case it is written in.
        {"select [Nom], [nom], [NOM], [Autre] from ENTITE", "[17],[17],[17],[18] / K1 / -"},
        // A kind's label is also a characteristic's: after a kind and "." it is the characteristic.
        {"select PROJET.PROJET from PROJET", "53.100 / K53 / -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), Compile(c.text)) << c.text;
}

TEST_F(QueryCompilerTest, AnInvalidCharacterIsShownAndSkipped)
{
    EXPECT_EQ(CString("'1' / K1 / -"), Compile("select -1 from ENTITE"));
    ASSERT_EQ(1u, boxes.MessageBoxes().size());
    EXPECT_EQ(CString("car invalide : '-' !\n"), boxes.MessageBoxes()[0].text);
    EXPECT_EQ(UINT(MB_OK), boxes.MessageBoxes()[0].type);
}

TEST_F(QueryCompilerTest, TheParametersAreFiledAfterTheOperators)
{
    QueryCompileError error;
    std::unique_ptr<CRequeteCompilee> query = CompileQuery("select [Nom] from ENTITE where ENTITE.NOM = [nom]", error);
    ASSERT_TRUE(query);
    CTableSymbolesRequete& symbols = query->GetSymbols();
    EXPECT_EQ(17, symbols.GetFirstParameterCode());
    const std::vector<CParametreRequete*> parameters = symbols.GetParameters();
    ASSERT_EQ(1u, parameters.size());
    EXPECT_EQ(CString("NOM"), parameters[0]->GetName());
    EXPECT_EQ(parameters[0], symbols.FindParameterByName("Nom"));
    EXPECT_EQ(nullptr, symbols.FindOperatorByName("Nom"));
    EXPECT_EQ(nullptr, symbols.FindParameterByName("between"));
    EXPECT_EQ(0, symbols.AddParameter("LikeNoCase"));
    EXPECT_EQ(0, symbols.AddOperator("like", 3, nullptr));
}

TEST_F(QueryCompilerTest, TheStackHoldsNearlyTenThousandNestingsThenOverflows)
{
    auto nested = [](int depth) {
        std::string text = "select ENTITE.NOM from ENTITE where ";
        text.append(static_cast<size_t>(depth), '(');
        text += "ENTITE.NOM = 'a'";
        text.append(static_cast<size_t>(depth), ')');
        return CString(text.c_str());
    };
    QueryCompileError error;
    EXPECT_TRUE(CompileQuery(nested(9990), error));
    EXPECT_EQ(0, error.result);
    EXPECT_FALSE(CompileQuery(nested(9999), error));
    EXPECT_EQ(2, error.result);
}

} // namespace
