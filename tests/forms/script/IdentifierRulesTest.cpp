// Names made identifiers: the plain rules of script text and the folding
// rules of typed or loaded names, the member names built from them.

#include "forms/script/IdentifierRules.h"

#include <gtest/gtest.h>

namespace {

TEST(IdentifierRules, BothRulesMakeIdentifiersOfLettersDigitsAndUnderscores)
{
    // Blanks become one underscore, but none is added after an existing one: "a_ b" gives "a_b",
    // while "a _b" gives "a__b". Leading underscores are dropped. The basic rule drops a point or
    // an accented letter where the script rule replaces it. The split literal keeps the hex escape
    // from taking in the letters "ce".
    const struct {
        const char* text;
        const char* basic;
        const char* script;
    } cases[] = {
        {"<Total TTC>", "Total_TTC", "Total_TTC"},
        {"a  b", "a_b", "a_b"},
        {"a.b", "ab", "a_b"},
        {"Num\xE9ro", "Numro", "Numero"},
        {" 2 trucs", "2_trucs", "2_trucs"},
        {"Num\xE9ro de pi\xE8" "ce", "Numro_de_pice", "Numero_de_piEce"},
        {"H\xF4tel", "Htel", "HOtel"},
        {"H\xD4TEL", "HTEL", "HoTEL"},
        {"@dresse", "dresse", "adresse"},
        {"\xC9lan", "lan", "lan"},
        {"a _b", "a__b", "a__b"},
        {"a_ b", "a_b", "a_b"},
        {"_x_", "x_", "x_"},
        {".,;!", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        CString text = CString::FromAnsi(c.text);
        CString copy;
        // The argument is rewritten: an edit field shows it.
        EXPECT_EQ(*MakeBasicIdentifier(&copy, text), CString::FromAnsi(c.basic)) << c.text;
        EXPECT_EQ(text, copy);
        // The first call has overwritten the text, so the second rule needs a fresh one.
        text = CString::FromAnsi(c.text);
        EXPECT_EQ(*MakeScriptIdentifier(&copy, text), CString::FromAnsi(c.script)) << c.text;
        EXPECT_EQ(text, copy);
    }
}

TEST(IdentifierRules, FoldAccentFollowsItsTableInOrder)
{
    EXPECT_EQ(FoldAccent('\xE9'), 'e');
    EXPECT_EQ(FoldAccent('\xE8'), 'E'); // the fourth set, consulted after the third
    // The case of the result does not follow that of the input: small \xF4 gives a capital and
    // capital \xD4 a small letter.
    EXPECT_EQ(FoldAccent('\xF4'), 'O');
    EXPECT_EQ(FoldAccent('\xD4'), 'o');
    EXPECT_EQ(FoldAccent('\xE7'), 'c');
    // Not in the table, so it gets the same underscore as a hyphen. In "\xC9lan" that underscore
    // leads and is dropped.
    EXPECT_EQ(FoldAccent('\xC9'), '_');
    EXPECT_EQ(FoldAccent('-'), '_');
}

TEST(IdentifierRules, MemberNamesJoinThePrefixAndTheNormalisedName)
{
    CString name;
    EXPECT_EQ(*BuildMemberName(&name, "Button1", "Click", 0, '_'), CString("Button1_Click"));
    // The number is appended only when it is not 0.
    EXPECT_EQ(*BuildMemberName(&name, "Button1", "Click", 2, '_'), CString("Button1_Click_2"));
    // Both letters are dropped, and with an empty second part the separator is left out too.
    EXPECT_EQ(*BuildMemberName(&name, "Button1", "\xE9\xE9", 0, '_'), CString("Button1"));
    EXPECT_EQ(*JoinMemberName(&name, "Form", "On Load", '_'), CString("Form_On_Load"));
    EXPECT_EQ(*ScriptTypeName(&name, 8), CString("String"));
    EXPECT_EQ(*ScriptTypeName(&name, 3, TRUE), CString(" As Long"));
    // Type 7 has no name here, so the " As " is omitted with it.
    EXPECT_EQ(*ScriptTypeName(&name, 7, TRUE), CString(""));
}

} // namespace
