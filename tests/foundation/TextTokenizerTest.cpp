/*
 * Pins down how the tokenizer cuts a text into words and delimiters, looks one token ahead and
 * reads quoted text up to its terminator. The calls share one reading position, so each test takes
 * its tokens in order, and an empty token means the text is used up. The last test joins writer
 * and reader: what EscapeDelimiter produces must come back unchanged from ReadUntil with the same
 * escape.
 */
#include "foundation/TextTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Uses up the tokenizer: it reads until the first empty token, which is the end mark and is not
// added.
std::vector<std::string> AllTokens(CTextTokenizer& tokenizer)
{
    std::vector<std::string> tokens;
    for (CString token = tokenizer.NextToken(); !token.IsEmpty(); token = tokenizer.NextToken())
        tokens.push_back(token.Bytes());
    return tokens;
}

} // namespace

TEST(TextTokenizer, CutsWordsDelimitersAndSkipsComments)
{
    const struct {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a--b", "", {"a"}},
        {"\"AB\" CD", "\"", {"\"", "AB", "\"", "CD"}},
        {"   \tfirst second", "", {"first", "second"}},
        {"/* note */ first", "", {"first"}},
        {"-- all comment\r\nfirst", "", {"first"}},
        {"/*/ x", "", {"x"}},
        {"/* runs\nover\nlines */ y -- tail\nz", "", {"y", "z"}},
        {"a/*c*/b", "", {"a", "b"}},
        {"\n\n\r\n  last", "", {"last"}},
        {"open /* never closed\nmore", "", {"open"}},
        {"", "", {}},
        {"x(y)", "()", {"x", "(", "y", ")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CTextTokenizer tokenizer;
        tokenizer.SetDelimiters(c.delimiters);
        tokenizer.SetText(CString::FromAnsi(c.text));
        EXPECT_EQ(AllTokens(tokenizer), c.tokens);
        EXPECT_TRUE(tokenizer.NextToken().IsEmpty()); // stays used up
    }
}

TEST(TextTokenizer, PeekAndExpect)
{
    CTextTokenizer tokenizer;
    tokenizer.SetText("@VERNUM 12 next");
    EXPECT_EQ(tokenizer.PeekToken(), CString("@VERNUM"));
    EXPECT_EQ(tokenizer.PeekToken(), CString("@VERNUM"));
    // A token is taken only when it matches and the flag is TRUE, so a failed expectation can be
    // followed by another one on the same token.
    EXPECT_FALSE(tokenizer.ExpectToken("@code", TRUE)); // stays peeked
    EXPECT_TRUE(tokenizer.ExpectKeyword(51, FALSE));     // "@vernum", case ignored, not taken
    EXPECT_TRUE(tokenizer.ExpectKeyword(51, TRUE));
    EXPECT_EQ(tokenizer.NextToken(), CString("12"));
    EXPECT_TRUE(tokenizer.ExpectToken("NEXT", TRUE));
    EXPECT_TRUE(tokenizer.PeekToken().IsEmpty());
    // At the end of the text an expectation simply fails.
    EXPECT_FALSE(tokenizer.ExpectToken("x", TRUE));
}

TEST(TextTokenizer, ReadUntilTakesEscapedAndDoubledTerminators)
{
    const struct {
        const char* text;
        // Both '\0' and the terminator itself select the doubled form, in which two quotes stand
        // for one.
        char escape;
        // TRUE puts the terminator in the result and takes it from the text, so "rest" comes next;
        // FALSE leaves it to be read as the next token.
        BOOL include;
        // Without it a line end makes the read fail, and the line is used up all the same: the
        // token after "one" is "two".
        BOOL cross;
        BOOL read;
        const char* out;
        const char* next; // the token after the read
    } cases[] = {
        {"\"A\\\"B\" rest", '\\', FALSE, FALSE, TRUE, "A\"B", "\""},
        {"\"A\"\"B\" rest", '\0', FALSE, FALSE, TRUE, "A\"B", "\""},
        {"\"A\"\"B\" rest", '"', FALSE, FALSE, TRUE, "A\"B", "\""},
        {"\"AB\" rest", '\\', TRUE, FALSE, TRUE, "AB\"", "rest"},
        {"\"never closed", '\\', FALSE, FALSE, FALSE, "", ""},
        {"\"one\r\ntwo\" rest", '\\', FALSE, TRUE, TRUE, "one\r\ntwo", "\""},
        {"\"one\ntwo\" rest", '\\', FALSE, FALSE, FALSE, "", "two"},
        {"\"one\nlast\"", '\\', FALSE, TRUE, TRUE, "one\nlast", "\""},
        {"\"one\nnever", '\\', FALSE, TRUE, FALSE, "", ""},
        // An escape escapes itself, so a text may end with one; a lone one stays.
        {"\"A\\\\B\" rest", '\\', FALSE, FALSE, TRUE, "A\\B", "\""},
        {"\"A\\\\\" rest", '\\', FALSE, FALSE, TRUE, "A\\", "\""},
        {"\"C:\\dir\" rest", '\\', FALSE, FALSE, TRUE, "C:\\dir", "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CTextTokenizer tokenizer;
        tokenizer.SetDelimiters("\"");
        tokenizer.SetText(CString::FromAnsi(c.text));
        // The opening quote has to be taken first, or the read would stop at it straight away.
        ASSERT_TRUE(tokenizer.ExpectToken("\"", TRUE));
        // A failed read must empty the result, so the old text may not survive.
        CString out = "stale";
        EXPECT_EQ(tokenizer.ReadUntil(out, "\"", c.escape, c.include, c.cross), c.read);
        EXPECT_EQ(out.Bytes(), c.out);
        EXPECT_EQ(tokenizer.NextToken().Bytes(), c.next);
    }
}

TEST(TextTokenizer, ReadUntilPutsAPeekedTokenBack)
{
    CTextTokenizer tokenizer;
    tokenizer.SetText("word and more;");
    // The peek has already cut "word" from the text. The read has to start before it again, or the
    // result would begin at " and more;".
    EXPECT_EQ(tokenizer.PeekToken(), CString("word"));
    CString out;
    EXPECT_TRUE(tokenizer.ReadUntil(out, ";", '\\', TRUE, FALSE));
    EXPECT_EQ(out, CString("word and more;"));
}

TEST(TextTokenizer, EscapeDelimiterIsReadBack)
{
    // With '\\' each quote and each backslash gets one in front: the fifth text has 5 characters,
    // 3 of them special, and grows to 8. With '\0' only quotes are doubled and a backslash stays
    // single.
    const struct {
        const char* text;
        char escape;
        const char* escaped;
    } cases[] = {
        {"A\"B", '\\', "A\\\"B"},
        {"A\"B", '\0', "A\"\"B"},
        {"\"\"", '\\', "\\\"\\\""},
        {"plain", '\\', "plain"},
        {"A\\\"B\\", '\\', "A\\\\\\\"B\\\\"},
        {"A\\B", '\0', "A\\B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString text = CString::FromAnsi(c.text);
        // The text is changed in place, and the result is no count of changes: it is 1 for
        // "plain", with none, and for the text of two quotes.
        EXPECT_EQ(EscapeDelimiter(text, '"', c.escape), 1);
        EXPECT_EQ(text.Bytes(), c.escaped);
        // What the writer produces, the reader gives back.
        CTextTokenizer tokenizer;
        tokenizer.SetDelimiters("\"");
        tokenizer.SetText("\"" + text + "\"");
        CString out;
        ASSERT_TRUE(tokenizer.ExpectToken("\"", TRUE));
        ASSERT_TRUE(tokenizer.ReadUntil(out, "\"", c.escape, FALSE, FALSE));
        EXPECT_EQ(out.Bytes(), c.text);
        // The read left the closing quote in place, which shows that it stopped there and not at
        // an escaped one.
        EXPECT_TRUE(tokenizer.ExpectToken("\"", TRUE));
    }
}
