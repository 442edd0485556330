/*
 * Checks which style the characters of an SQL text receive, and the keyword and name tables that
 * decide it. Styles runs Colorize and turns the style codes into letters, so an expected result
 * lines up with its text character by character. The tables are filled before colouring, and the
 * first object name added changes how text between section signs is looked up.
 */
#include "foundation/SQLFormater.h"

#include "platform/core/Collections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One letter per character: p plain, k reserved word, c comment, m marker,
// n number, s string, o object name, u unknown name.
std::string Styles(const CSQLFormater& formater, const std::wstring& text)
{
    // A character that Colorize leaves unwritten keeps 0xFFFF and shows as a question mark.
    std::vector<WORD> styles(text.size(), 0xFFFF);
    formater.Colorize(text.data(), static_cast<int>(text.size()), styles.data());
    std::string letters;
    for (WORD style : styles) {
        switch (style) {
        case 0: letters += 'p'; break;
        case 1: letters += 'k'; break;
        case 2: letters += 'c'; break;
        case 8: letters += 'm'; break;
        case 16: letters += 'n'; break;
        case 32: letters += 's'; break;
        case 1024: letters += 'o'; break;
        case 2048: letters += 'u'; break;
        default: letters += '?'; break;
        }
    }
    return letters;
}

} // namespace

TEST(SQLFormater, ColoursSqlTexts)
{
    CSQLFormater formater;
    formater.AddKeywords("SELECT;FROM;\r\nWHERE;select2");
    // A single quote opens a comment, so in the first text 'x' and what follows it get c. A
    // double-quoted string runs past an escaped quote but stops at a carriage return. In 1e+ the
    // exponent has no digits, so only the 1 is a number, while 1E-2 is one whole. A block comment
    // continues over a carriage return; a line comment takes it in and ends there.
    const struct {
        const wchar_t* text;
        const char* styles;
    } cases[] = {
        {L"SELECT 'x' -- y", "kkkkkkpcccccccc"},
        {L"select a", "kkkkkkpp"},
        {L"\"a\\\"b\" c", "sssssspp"},
        {L"\"open\rX", "ssssspp"},
        {L"12.5E3+.5", "nnnnnnpnn"},
        {L"1e+ 1E-2", "npppnnnn"},
        {L"A.B FROM", "ppppkkkk"},
        {L"/* a\rb */x", "cccccccccp"},
        {L"WHERE -- a\rFROM", "kkkkkpccccckkkk"},
        {L"x/y", "ppp"},
        {L"été", "ppp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styles);
        EXPECT_EQ(Styles(formater, c.text), c.styles);
    }
}

TEST(SQLFormater, ColoursObjectNamesBetweenMarkers)
{
    CSQLFormater formater;
    formater.AddKeywords("SELECT;CLIENT");
    // Without names, a name between markers is looked up as a keyword.
    EXPECT_EQ(Styles(formater, L"\u00A712:CLIENT\u00A7"), "mpppkkkkkkm");
    // From now on a name between markers is checked against this table: CLIENT, although a
    // keyword, gets u because only CLIENT FACTURE is known. The 12: in front stays plain either
    // way.
    formater.AddObjectName("CLIENT FACTURE", CSQLFormater::kStyleObjectName);
    EXPECT_TRUE(formater.HasObjectNames());
    const struct {
        const wchar_t* text;
        const char* styles;
    } cases[] = {
        {L"\u00A712:CLIENT FACTURE\u00A7", "mpppoooooooooooooom"},
        {L"\u00A712:CLIENT\u00A7 SELECT", "mpppuuuuuumpkkkkkk"},
        // A digit alone does not start a number inside a reference.
        {L"\u00A75\u00A7", "mpm"},
        // Comments do not open inside a reference, and a reference inside a comment is still coloured.
        {L"-- \u00A7CLIENT FACTURE\u00A7 x", "cccmoooooooooooooomcc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styles);
        EXPECT_EQ(Styles(formater, c.text), c.styles);
    }
}

TEST(SQLFormater, KeywordAndNameTables)
{
    CSQLFormater formater;
    formater.AddKeywords("SELECT;;\r\nFROM;lower");
    EXPECT_EQ(formater.GetKeywordClass("SELECT"), 1);
    EXPECT_EQ(formater.GetKeywordClass("FROM"), 1);
    EXPECT_EQ(formater.GetKeywordClass("lower"), 1);      // entered as written...
    EXPECT_EQ(Styles(formater, L"lower LOWER"), "ppppppppppp"); // ...but never matches
    EXPECT_EQ(formater.GetKeywordClass(""), 0);
    // Entering a word again replaces its class, here 1 by 4.
    formater.AddKeyword("FROM", 4);
    EXPECT_EQ(formater.GetKeywordClass("FROM"), 4);

    CMapStringToOb names;
    // The values may be null, as the names are the keys of the map.
    names.SetAt("A", nullptr);
    names.SetAt("B", nullptr);
    formater.AddObjectNames(names);
    const wchar_t a[] = L"A";
    EXPECT_EQ(formater.GetObjectNameStyle(a, 1), CSQLFormater::kStyleObjectName);
    formater.AddObjectName("A", 64);
    EXPECT_EQ(formater.GetObjectNameStyle(a, 1), 64);
    formater.RemoveObjectName("A");
    EXPECT_EQ(formater.GetObjectNameStyle(a, 1), CSQLFormater::kStyleUnknownName);
    EXPECT_TRUE(formater.HasObjectNames());
    formater.RemoveObjectName("missing");
    formater.RemoveObjectName("B");
    EXPECT_FALSE(formater.HasObjectNames());
}

TEST(SQLFormater, LongWordsStayPlain)
{
    CSQLFormater formater;
    // The same 600 letters are entered as a keyword, so the plain style comes from the word's
    // length and not from its absence in the table.
    std::wstring word(600, L'A');
    formater.AddKeyword(CString(std::string(600, 'A')), 1);
    EXPECT_EQ(Styles(formater, word), std::string(600, 'p'));
}
