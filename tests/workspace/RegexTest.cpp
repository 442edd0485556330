// The regular expressions of the query operators: what compiles into what,
// what matches, and that no pattern or text runs away.

#include "workspace/ExpressionReguliere.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using R = CExpressionReguliere;

TEST(RegexTest, PatternsMatchWhatTheirSyntaxSays)
{
    struct Case {
        const char* pattern;
        BOOL ignoreCase;
        const char* text;
        bool matches;
    } cases[] = {
        {"^a(.*)$", FALSE, "a", true},
        {"^a(.*)$", FALSE, "abc", true},
        {"^a(.*)$", FALSE, "ba", false},
        {"ab*", FALSE, "xa", true},     // the star takes b alone
        {"^ab*$", FALSE, "abbb", true},
        {"^ab*$", FALSE, "abab", false},
        {"^abc+$", FALSE, "abccc", true}, // the plus takes c alone
        {"^abc+$", FALSE, "abcabc", false},
        {"^(ab)+$", FALSE, "ababab", true},
        {"^(ab)*$", FALSE, "", true},
        {"^a?b$", FALSE, "b", true},
        {"^(x|yz)*q$", FALSE, "xyzxq", true},
        {"^[]a]+$", FALSE, "]a]", true}, // "]" first in a list is a member
        {"^[]a]+$", FALSE, "b", false},
        {"^[a-]+$", FALSE, "-a", true},
        {"^[^a-c]$", FALSE, "d", true},
        {"^[^a-c]$", FALSE, "b", false},
        {"^[^a-c]$", FALSE, "", false},
        {"a.c", FALSE, "xxabcxx", true},
        {"a\\.c", FALSE, "abc", false},
        {"a\\.c", FALSE, "a.c", true},
        {"", FALSE, "anything", true}, // an empty branch
        {"", FALSE, "", true},
        {"\\<ab", FALSE, "ab cd", true},
        {"\\<ab", FALSE, "x ab", true},
        {"\\<ab", FALSE, "xab", false},
        {"ab\\>", FALSE, "ab cd", true},
        {"ab\\>", FALSE, "abc", false},
        {"b^", FALSE, "b", false}, // "^" anchors wherever it stands
        {"^ab$", TRUE, "AB", true},
        {"^ab$", TRUE, "aB", true},
        {"^[ab]$", TRUE, "A", false}, // a list keeps its case
        {"^\\a$", TRUE, "A", true},
    };
    for (const Case& c : cases) {
        R regex(c.pattern, c.ignoreCase);
        EXPECT_TRUE(regex.IsCompiled()) << c.pattern;
        EXPECT_EQ(c.matches, regex.Match(c.text) != FALSE) << c.pattern << " on " << c.text;
    }
}

TEST(RegexTest, BadPatternsFailWithTheirCodeAndMatchNothing)
{
    struct Case {
        const char* pattern;
        int code;
        const char* text;
    } cases[] = {
        {"(x*)*", 16, "*+ operand could be empty"},
        {"(a|)+", 16, "*+ operand could be empty"},
        {"[z-a]", 18, "invalid [] range"},
        {"[ab", 19, "unmatched []"},
        {"(ab", 13, "unterminated ()"},
        {"ab)", 14, "unmatched ()"},
        {"a**", 17, "nested *?+"},
        {"a*?", 17, "nested *?+"},
        {"*a", 21, "?+* follows nothing"},
        {"a|+b", 21, "?+* follows nothing"},
        {"ab\\", 22, "trailing \\\\"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", 12, "too many ()"},
    };
    for (const Case& c : cases) {
        R regex(c.pattern, FALSE);
        EXPECT_FALSE(regex.IsCompiled()) << c.pattern;
        EXPECT_EQ(c.code, regex.GetErrorCode()) << c.pattern;
        EXPECT_EQ(CString(c.text), regex.GetError()) << c.pattern;
        EXPECT_FALSE(regex.Match("x*ab(j)")) << c.pattern;
        EXPECT_EQ(c.code, regex.GetErrorCode()) << c.pattern; // the compile error stays
    }
    R none(nullptr, FALSE);
    EXPECT_EQ(10, none.GetErrorCode());
    R regex("a", FALSE);
    EXPECT_FALSE(regex.Match(nullptr));
    EXPECT_EQ(CString("NULL argument to regexec"), regex.GetError());
    EXPECT_TRUE(regex.Match("a"));
    EXPECT_TRUE(regex.GetError().IsEmpty());
    EXPECT_EQ(CString("Unknown error"), R::ErrorText(99));
}

TEST(RegexTest, ProgramsHoldTheNodesOfTheirPieces)
{
    // The opcodes of the node chain after the magic byte.
    auto ops = [](const char* pattern) {
        std::vector<int> found;
        const R regex(pattern, FALSE);
        const std::vector<unsigned char>& program = regex.GetProgram();
        EXPECT_FALSE(program.empty());
        if (program.empty() || program[0] != R::kMagic)
            return found;
        for (size_t at = 1; at + 3 <= program.size();) {
            const unsigned char op = program[at];
            found.push_back(op);
            at += 3;
            if (op == R::kLiteral || op == R::kOneOf || op == R::kNoneOf)
                while (at < program.size() && program[at++]) {
                }
        }
        return found;
    };
    EXPECT_EQ((std::vector<int>{R::kBranch, R::kStar, R::kLiteral, R::kEnd}), ops("x*"));
    // A group under a star is a loop of branches back to it.
    EXPECT_EQ((std::vector<int>{R::kBranch, R::kBranch, R::kOpen + 1, R::kBranch, R::kLiteral, R::kClose + 1,
                                R::kBack, R::kBranch, R::kNothing, R::kEnd}),
              ops("(x)*"));
    EXPECT_EQ((std::vector<int>{R::kBranch, R::kLiteral, R::kPlus, R::kLiteral, R::kEnd}), ops("abc+"));
}

TEST(RegexTest, GroupsRecordWhereTheyMatched)
{
    // Anchored: only the start is tried.
    R anchored("^(a+)(b*)c", FALSE);
    EXPECT_FALSE(anchored.Match("aabx aabbc"));
    R unanchored("(a+)(b*)c", FALSE);
    ASSERT_TRUE(unanchored.Match("x aabbc"));
    EXPECT_EQ(2, unanchored.GetGroupCount());
    EXPECT_EQ(2, unanchored.GetGroupStart(0));
    EXPECT_EQ(7, unanchored.GetGroupEnd(0));
    EXPECT_EQ(2, unanchored.GetGroupStart(1));
    EXPECT_EQ(4, unanchored.GetGroupEnd(1));
    EXPECT_EQ(4, unanchored.GetGroupStart(2));
    EXPECT_EQ(6, unanchored.GetGroupEnd(2));
    EXPECT_EQ(-1, unanchored.GetGroupStart(3));
}

TEST(RegexTest, CopiesShareTheProgramUntilOneMatches)
{
    R original("b+", FALSE);
    R copy = original;
    EXPECT_EQ(&original.GetProgram(), &copy.GetProgram());
    ASSERT_TRUE(copy.Match("abbb"));
    EXPECT_NE(&original.GetProgram(), &copy.GetProgram());
    EXPECT_EQ(1, copy.GetGroupStart(0));
    EXPECT_EQ(-1, original.GetGroupStart(0)); // the original's slots are its own
    EXPECT_FALSE(original.Match("aaa"));
}

TEST(RegexTest, RunawayPatternsAndLongTextsEndWithoutAMatch)
{
    // Exponential backtracking: the step bound ends it.
    const std::string as(40, 'a');
    R exponential("^(a|a)*b$", FALSE);
    EXPECT_FALSE(exponential.Match(as.c_str()));
    // Deep recursion: a group repeated once per character of a long text.
    const std::string long_(200000, 'a');
    R deep("^(a)*$", FALSE);
    EXPECT_FALSE(deep.Match(long_.c_str()));
    // Many stars over a text that fails at its end.
    R stars("^.*a.*a.*a.*a.*a.*a.*a.*a.*a.*a.*b$", FALSE);
    EXPECT_FALSE(stars.Match(std::string(5000, 'a').c_str()));
    // Simple repetitions need no recursion per character.
    R simple("^a*$", FALSE);
    EXPECT_TRUE(simple.Match(long_.c_str()));
}

} // namespace
