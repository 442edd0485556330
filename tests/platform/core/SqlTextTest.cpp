// Which texts may stand as they are in a statement: read the ways psql and
// sqlite3 read a script, or as the engine takes an expression.

#include "platform/core/SqlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sqltext::Fault;

// RulesOf turns each use into one set of rules. kValue is the only use held to a single line, and
// kCode the only one in which statements may follow one another.
enum class Use { kValue, kText, kSqliteText, kCode, kEngine };

// Each rule comes from one comparison, so a use is read off column by column. For example
// kSqliteText turns on script, severalLines and sqliteShell, while kEngine turns on severalLines
// and engineExpression and leaves script off.
sqltext::Rules RulesOf(Use use)
{
    sqltext::Rules rules;
    // Off for the engine alone, which has no client reading backslashes: 'x\' passes under
    // kEngine, while 0 \! touch x under kValue is kBackslash.
    rules.script = use != Use::kEngine;
    rules.severalLines = use != Use::kValue;
    rules.sqliteShell = use == Use::kSqliteText;
    // With this on, the semicolons inside BEGIN UPDATE T SET A = 1; END; give kNone. In the uses
    // without it, a semicolon that some reading sees outside strings and comments is kSemicolon.
    rules.statements = use == Use::kCode;
    rules.engineExpression = use == Use::kEngine;
    return rules;
}

// Check gives back one fault, so a row whose text breaks several rules also fixes which is told.
// CURRENT_DATE); CREATE TABLE t (a int); has both a stray parenthesis and semicolons, and
// kParentheses is expected.
TEST(SqlText, ATextStaysInsideItsStatementUnderEveryReading)
{
    struct Case {
        const char* text;
        Use use;
        Fault fault;
    } cases[] = {
        {"CURRENT_DATE", Use::kValue, Fault::kNone},
        {"CURRENT_DATE + 1 /* ; \\ ( */", Use::kValue, Fault::kNone},
        {"'it''s; a \\ (' || \"na;me\"", Use::kValue, Fault::kNone},
        {"CURRENT_DATE); CREATE TABLE t (a int);", Use::kValue, Fault::kParentheses},
        {"(1", Use::kValue, Fault::kParentheses},
        {"CURRENT_DATE; DROP TABLE t", Use::kValue, Fault::kSemicolon},
        {"0 \\! touch x", Use::kValue, Fault::kBackslash},
        {"0\r\n.shell touch x", Use::kValue, Fault::kLineBreak},
        // A line comment would swallow the rest of the statement's line.
        {"0 -- note", Use::kValue, Fault::kUnclosed},
        {"'open", Use::kValue, Fault::kUnclosed},
        {"0 /* open", Use::kValue, Fault::kUnclosed},
        // Where an escaping reading goes on past the quote.
        {"E'\\'' ; \\! touch x '", Use::kValue, Fault::kQuoteEscape},
        {"'C:\\dir\\'", Use::kValue, Fault::kQuoteEscape},
        {"'a\\\\' || 'b'", Use::kValue, Fault::kNone},
        // What one reading takes for a string or a comment the other does not.
        {"$$ ' $$ ; \\! touch x ; '", Use::kValue, Fault::kSemicolon},
        {"$$a;b$$", Use::kValue, Fault::kSemicolon},
        {"['] ; DROP TABLE t; SELECT '", Use::kValue, Fault::kSemicolon},
        {"`'` ; DROP TABLE t; SELECT '", Use::kValue, Fault::kSemicolon},
        {"/* /* */ ' */ ; \\! touch x --'", Use::kValue, Fault::kSemicolon},
        {"a$$b ; c$$", Use::kValue, Fault::kSemicolon},
        {"SELECT A\r\nFROM T -- note\r\nWHERE B = 'x;\r\ny'", Use::kText, Fault::kNone},
        {"SELECT A FROM T -- note", Use::kText, Fault::kUnclosed},
        {"SELECT A\r\n.shell touch x", Use::kText, Fault::kNone},
        {"SELECT A\r\n.shell touch x", Use::kSqliteText, Fault::kClientLine},
        {"SELECT A FROM T WHERE B = '\n  .x'", Use::kSqliteText, Fault::kClientLine},
        {"SELECT A\r\n GO -- end\r\nDROP TABLE t", Use::kSqliteText, Fault::kClientLine},
        {"SELECT A\r\n/\r\nDROP TABLE t", Use::kSqliteText, Fault::kClientLine},
        {"SELECT A\r\ngoal /* x */", Use::kSqliteText, Fault::kNone},
        {"BEGIN UPDATE T SET A = 1; END;", Use::kCode, Fault::kNone},
        {"BEGIN UPDATE T SET A = 1; END;\r\n\\! touch x", Use::kCode, Fault::kBackslash},
        // The engine's expressions: no comment, nothing empty, the client's characters allowed.
        {"SOLDE >= -(100) AND CODE IN ('A', 'B')", Use::kEngine, Fault::kNone},
        {"A = 'x\\' OR B\r\n= [c;d]", Use::kEngine, Fault::kNone},
        {"1e--5", Use::kEngine, Fault::kNone},
        {"1) , c TEXT, CHECK (1", Use::kEngine, Fault::kParentheses},
        {"A > 0 -- note", Use::kEngine, Fault::kComment},
        {"A > 0 /* note */", Use::kEngine, Fault::kComment},
        {"SELECT 1; DROP TABLE x", Use::kEngine, Fault::kSemicolon},
        {" \r\n", Use::kEngine, Fault::kEmpty},
    };
    // The rows carry no names, so the text itself is printed to tell which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(sqltext::Check(c.text, RulesOf(c.use)), c.fault) << c.text;
}

// UnquoteLiteral accepts a text only if one literal fills it from the first character to the last:
// a leading space, a second literal or an open quote is refused. Doubled quotes become one, and a
// backslash stays as it is.
TEST(SqlText, OneLiteralAloneLosesItsQuotes)
{
    struct Case {
        const char* text;
        bool literal;
        const char* value;
    } cases[] = {
        {"'x''y'", true, "x'y"},
        {"''", true, ""},
        {"'a;b\\'", true, "a;b\\"},
        {"'a' || 'b'", false, ""},
        {"'a'b'", false, ""},
        {" 'a'", false, ""},
        {"'a", false, ""},
        {"x", false, ""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a refused row, which expects an empty value, does not
        // see what the row before it left.
        std::string value;
        EXPECT_EQ(sqltext::UnquoteLiteral(c.text, value), c.literal) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Where the end of a text stands, read whole and read byte by byte (as an
// expansion reads a driver's text between its variables): the same place.
TEST(SqlText, AReaderTellsWhereTheTextReachedStands)
{
    using sqltext::Place;
    // kAny sets no dialect. The last two set no dialect either, but give the reader a comment
    // opening: a sign, or a word that must stand by itself, since XREM opens nothing.
    enum Target { kAny, kPostgres, kSqlite, kOwnComment, kWordComment };
    struct Case {
        const char* text;
        Target target;
        Place place;
        // What would end the string, name or comment the text stops in. It is not compared for
        // kCode, where nothing is open.
        const char* closing;
        // The dollar tags still open, outermost first: AS $f$ x := $$a leaves $f$ and then $$. A
        // tag that has been closed again is no longer listed.
        std::vector<std::string> tags = {};
        // The character that escapes inside the string the text stops in: a backslash after E',
        // and 0 for a plain string or outside strings.
        char escape = 0;
    } cases[] = {
        {"SELECT a, ", kAny, Place::kCode, ""},
        {"IS 'it''s ", kAny, Place::kString, "'"},
        // A quote at the end ends its string: what follows it is no doubling.
        {"IS 'x'", kAny, Place::kCode, ""},
        {"-- a 'b", kAny, Place::kLineComment, ""},
        {"-- a 'b\r\nSELECT ", kAny, Place::kCode, ""},
        {"x -", kAny, Place::kCode, ""},
        {"/* a ' -- ", kAny, Place::kBlockComment, "*/"},
        {"/* a */ '", kAny, Place::kString, "'"},
        {"\"na'me", kAny, Place::kQuotedName, "\""},
        {"'a \"b' \"c\"\" ", kAny, Place::kQuotedName, "\""},
        // PostgreSQL nests block comments, SQLite does not.
        {"/* a /* b */ ", kPostgres, Place::kBlockComment, "*/"},
        {"/* a /* b */ ", kSqlite, Place::kCode, ""},
        {"[a ", kSqlite, Place::kQuotedName, "]"},
        {"a[1] '", kPostgres, Place::kString, "'"},
        {"E'a\\' ", kPostgres, Place::kString, "'", {}, '\\'},
        {"'a\\' ", kPostgres, Place::kCode, ""},
        // A dollar-quoted body is code again, around whatever stands in it.
        {"AS $$ BEGIN RAISE '", kPostgres, Place::kString, "'", {"$$"}},
        {"AS $f$ x := $$a", kPostgres, Place::kCode, "", {"$f$", "$$"}},
        {"AS $f$ x := $$a$$ /* ", kPostgres, Place::kBlockComment, "*/", {"$f$"}},
        {"AS $f$ '$f$ ", kPostgres, Place::kCode, ""},
        {"a$$b ", kPostgres, Place::kCode, ""},
        {"AS $$ x$$ ", kPostgres, Place::kCode, ""},
        {"AS $$ x$y$ ", kPostgres, Place::kCode, "", {"$$"}},
        {"AS $$ x", kSqlite, Place::kCode, ""},
        {"# a '", kOwnComment, Place::kLineComment, ""},
        // Words and what stands between them, read at once up to what may open something.
        {"SELECT x, E'a\\' ", kPostgres, Place::kString, "'", {}, '\\'},
        {"abcE'x", kPostgres, Place::kString, "'"},
        {"x = $1 || '", kPostgres, Place::kString, "'"},
        {"a$b$ '", kPostgres, Place::kString, "'"},
        {"SELECT 1 REM a '", kWordComment, Place::kLineComment, ""},
        {"XREM a '", kWordComment, Place::kString, "'"},
    };
    for (const Case& c : cases) {
        sqltext::Syntax syntax;
        syntax.postgres = c.target == kPostgres;
        syntax.sqlite = c.target == kSqlite;
        if (c.target == kOwnComment)
            syntax.commentOpening = "#";
        if (c.target == kWordComment)
            syntax.commentOpening = "REM";
        sqltext::Reader whole(syntax);
        sqltext::Reader bytes(syntax);
        whole.Read(c.text);
        for (const char* p = c.text; *p; ++p)
            bytes.Read(std::string_view(p, 1));
        // The last byte may still be undecided: the closing quote of IS 'x' could be the first
        // half of a doubled one. Settled takes the text as ended there, which gives kCode. The
        // braced list keeps both readers alive for the loop.
        for (const sqltext::Reader& reader : {whole.Settled(), bytes.Settled()}) {
            EXPECT_EQ(reader.Where(), c.place) << c.text;
            if (reader.Where() != Place::kCode)
                EXPECT_EQ(reader.Closing(), c.closing) << c.text;
            EXPECT_EQ(reader.Tags(), c.tags) << c.text;
            EXPECT_EQ(reader.Escape(), c.escape) << c.text;
        }
    }
}

// A tag is compared as a whole name without regard to case, and escaping depends on how the
// surrounding string is read, so the same text gives different results with and without an escape
// character.
TEST(SqlText, ATagIsFoundInAnyCaseAndATextEscapedForItsString)
{
    sqltext::Syntax syntax;
    syntax.postgres = true;
    sqltext::Reader reader(syntax);
    reader.Read("AS $Body$ ");
    EXPECT_TRUE(reader.HoldsTag("a $BODY$ b"));
    // $Bod$ is only the beginning of the open tag's name and $$ has no name at all; neither would
    // close $Body$.
    EXPECT_FALSE(reader.HoldsTag("a $Bod$ $$"));

    struct Case {
        const char* text;
        const char* delimiter;
        // With 0 the delimiter is doubled, l'été giving l''été. With a backslash the delimiter
        // gets one before it, and backslashes in the text are doubled too. When the escape is the
        // quote itself, two quotes become four, not more.
        char escape;
        const char* escaped;
    } cases[] = {
        {"l'été", "'", 0, "l''été"},
        {"l'été \\", "'", '\\', "l\\'été \\\\"},
        {"a\"b'", "\"", 0, "a\"\"b'"},
        {"''", "'", '\'', "''''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqltext::EscapedInString(c.text, c.delimiter, c.escape), c.escaped) << c.text;
}

} // namespace
