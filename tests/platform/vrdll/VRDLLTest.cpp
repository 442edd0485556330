#include "platform/vrdll/VRDLL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Selects a language for one test and puts French back afterwards.
struct LanguageScope {
    explicit LanguageScope(int language) { VRDLLSetLanguage(language); }
    ~LanguageScope() { VRDLLSetLanguage(VRDLL_FRENCH); }
};

std::string Text(int id) { return GetDLLString(id, 1); }

// The printf conversions of a format, in order ("%%" left out).
std::string Conversions(const std::string& text, bool* wellFormed = nullptr)
{
    static const std::regex conversion(R"(%[-+ #0]*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L)?([diouxXeEfgGcsp]))");
    std::string result;
    bool ok = true;
    for (size_t pos = text.find('%'); pos != std::string::npos; pos = text.find('%', pos)) {
        if (pos + 1 < text.size() && text[pos + 1] == '%') {
            pos += 2;
            continue;
        }
        std::smatch m;
        std::string rest = text.substr(pos);
        if (!std::regex_search(rest, m, conversion, std::regex_constants::match_continuous)) {
            ok = false;
            ++pos;
            continue;
        }
        result += m.str(4) + m.str(5);
        pos += static_cast<size_t>(m.length(0));
    }
    if (wellFormed)
        *wellFormed = ok;
    return result;
}

} // namespace

TEST(VRDLLTables, CompiledTablesLoadWithoutFaults)
{
    for (int language : {VRDLL_FRENCH, VRDLL_ENGLISH}) {
        for (const VRDLLTableError& e : VRDLLLoadErrors(language))
            ADD_FAILURE() << "language " << language << " line " << e.line << ": " << e.reason;
    }
    // The English variant only translates: it names no id that French lacks.
    const std::vector<int> french = VRDLLTableIds(VRDLL_FRENCH);
    const std::set<int> frenchIds(french.begin(), french.end());
    for (int id : VRDLLTableIds(VRDLL_ENGLISH))
        EXPECT_TRUE(frenchIds.count(id)) << id;
}

TEST(VRDLLTables, EveryFrenchIdHasATextAndTheEnglishOneKeepsItsPlaceholders)
{
    const std::vector<int> ids = VRDLLTableIds(VRDLL_FRENCH);
    ASSERT_GT(ids.size(), 2000u);
    for (int id : ids) {
        const std::string french = Text(id);
        EXPECT_FALSE(french.empty()) << id;
        bool frenchOk = true;
        const std::string frenchFormat = Conversions(french, &frenchOk);
        EXPECT_TRUE(frenchOk) << id << ": " << french;

        LanguageScope english(VRDLL_ENGLISH);
        bool englishOk = true;
        EXPECT_EQ(Conversions(Text(id), &englishOk), frenchFormat) << id;
        EXPECT_TRUE(englishOk) << id;
    }
}

TEST(VRDLLTables, WellKnownIdsHaveTheirPlaceholders)
{
    // id, the conversions its callers fill, in their order
    const struct {
        int id;
        const char* conversions;
    } cases[] = {
        {56, "d"},        // colour value names, by index
        {400, "ss"},      // mock-up export filter, extension twice
        {3586, "ddd"},    // check summary: errors, warnings, informations
        {9521, "ss"},     // reserved word: name, then driver
        {10069, "s"},     // model file too old: path
        {10159, "sd"},    // domain replaced: old name, count
        {12000, "s"},     // state type derived from a name
        {16412, "s"},     // driver listing heading
        {18513, "d"},     // default entity name
        {18526, "d"},     // default mock-up link name
        {20104, "s"},     // DDE command: the file
        {38143, "s"},     // file in use: path
        {40526, "ss"},    // extracted sub-model: file, sub-model
        {40528, "sss"},   // consolidation of an extract
        {3600, ""},       // undo menu suffix
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Conversions(Text(c.id)), c.conversions) << c.id;
        EXPECT_FALSE(Text(c.id).empty()) << c.id;
    }
}

TEST(VRDLLTables, StoredNamesAreTheSameInEveryLanguage)
{
    // Groups of the French table marked so name profile entries, files and
    // keywords: the English table must not give them another text.
    const std::string_view french = VRDLLEmbeddedTable(VRDLL_FRENCH);
    std::set<int> fixedIds;
    bool inFixedGroup = false;
    size_t start = 0;
    while (start < french.size()) {
        size_t end = french.find('\n', start);
        if (end == std::string_view::npos)
            end = french.size();
        const std::string_view line = french.substr(start, end - start);
        if (!line.empty() && line.front() == '#')
            inFixedGroup = line.find("same in every language") != std::string_view::npos;
        else if (inFixedGroup && !line.empty() && line.front() >= '0' && line.front() <= '9')
            fixedIds.insert(std::stoi(std::string(line)));
        start = end + 1;
    }
    ASSERT_TRUE(fixedIds.count(30) && fixedIds.count(16384) && fixedIds.count(13335));
    const std::vector<int> english = VRDLLTableIds(VRDLL_ENGLISH);
    for (int id : english)
        EXPECT_FALSE(fixedIds.count(id)) << id;
}

TEST(VRDLLTables, KeywordTextsFollowTheRulesOfTheirReaders)
{
    // Driver variables are "VR:" and capital letters, each name once, and the
    // editor's own examples name VR:LENGTH and VR:PRECISION.
    EXPECT_EQ(Text(13335), "VR:LENGTH");
    EXPECT_EQ(Text(13336), "VR:PRECISION");
    std::set<std::string> variables;
    for (int id : VRDLLTableIds(VRDLL_FRENCH)) {
        const std::string text = Text(id);
        if (text.rfind("VR:", 0) != 0)
            continue;
        EXPECT_TRUE(std::regex_match(text, std::regex("VR:[A-Z]+"))) << id << ": " << text;
        EXPECT_TRUE(variables.insert(text).second) << "twice: " << text;
    }
    EXPECT_EQ(variables.size(), 156u);

    // Object kind labels are written in queries and documentation templates,
    // where only capital letters are accepted.
    for (int id : {45000, 45001, 45002, 45003, 45004, 45005, 45006, 45007, 45008, 45009, 45010, 45011, 45012,
                   45016, 45017, 45018, 45019, 45020, 45021, 45022, 45023, 45024, 35007, 35013, 5180, 46012, 46075,
                   46078, 46092, 46093, 20027, 20035, 20042, 20088, 20090, 20092, 20093, 20094, 20095, 20204,
                   20205, 20222, 20249, 49031, 49084, 49085})
        EXPECT_TRUE(std::regex_match(Text(id), std::regex("[A-Z]{1,32}"))) << id << ": " << Text(id);
}

TEST(VRDLLLookup, UnknownIdsAndFlagsStillGiveATextThatLasts)
{
    for (int id : {0, -1, 1, 99999, 2147483647}) {
        const char* text = GetDLLString(id, 1);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_STREQ(text, "") << id;
    }
    const char* first = GetDLLString(30, 1);
    EXPECT_EQ(GetDLLString(30, 0), first);
    EXPECT_EQ(GetDLLString(30, 2), first);
    {
        LanguageScope english(VRDLL_ENGLISH);
        EXPECT_STRNE(GetDLLString(9025, 1), "");
    }
    // Switching the language back and forth leaves earlier texts in place.
    EXPECT_EQ(GetDLLString(30, 1), first);
    EXPECT_STREQ(first, "Chemins");
}

TEST(VRDLLLookup, EnglishTranslatesAndFallsBackToFrench)
{
    const std::string french = Text(3602);
    const std::string frenchName = Text(16384);
    LanguageScope english(VRDLL_ENGLISH);
    EXPECT_EQ(VRDLLGetLanguage(), VRDLL_ENGLISH);
    EXPECT_NE(Text(3602), french);
    EXPECT_FALSE(Text(3602).empty());
    // A stored name is not in the English table: the French text serves.
    EXPECT_EQ(Text(16384), frenchName);
    VRDLLSetLanguage(7); // anything but 1 is French
    EXPECT_EQ(VRDLLGetLanguage(), VRDLL_FRENCH);
    EXPECT_EQ(Text(3602), french);
}

TEST(VRDLLLookup, AccentedTextsComeBackAsWindows1252)
{
    // "Contrôles": one byte for "ô".
    const std::string text = Text(34);
    EXPECT_EQ(text, "Contr\xF4les");
    EXPECT_EQ(text.size(), 9u);
}

TEST(VRDLLModuleHandle, IsStableAndNotNull)
{
    HINSTANCE module = GetDLLInstance(1);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(GetDLLInstance(0), module);
}

TEST(VRDLLParse, ReadsEntriesAndReportsEveryFault)
{
    const char* table =
        "\xEF\xBB\xBF# comment\n"
        "\n"
        "1\t\"plain\"\r\n"
        "2\t\t\"caf\xC3\xA9 \xE2\x82\xAC \\\"q\\\" a\\\\b\\n\\t\"  \n"
        "3\t\"\"\n"
        "4\t\"\xE2\x82\xAC\xC5\x93\"\n";
    std::vector<VRDLLTableError> errors;
    VRDLLTable parsed = VRDLLParseTable(table, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(parsed.size(), 4u);
    EXPECT_EQ(parsed[1], "plain");
    EXPECT_EQ(parsed[2], "caf\xE9 \x80 \"q\" a\\b\n\t");
    EXPECT_EQ(parsed[3], "");
    EXPECT_EQ(parsed[4], "\x80\x9C");

    const struct {
        const char* line;
        const char* why;
    } faults[] = {
        {"x\t\"a\"", "no id"},
        {" 5\t\"a\"", "leading blank"},
        {"5 \"a\"", "blank instead of a tab"},
        {"5\ta", "text not quoted"},
        {"5\t\"a", "no closing quote"},
        {"5\t\"a\" b", "text after the quote"},
        {"5\t\"a\\x\"", "unknown escape"},
        {"5\t\"a\\", "escape at the end"},
        {"5\t\"\xE0\xA4\x85\"", "not in Windows-1252"},
        {"5\t\"\xC3\"", "broken UTF-8"},
        {"99999999999\t\"a\"", "id too large"},
        {"-5\t\"a\"", "negative id"},
    };
    for (const auto& f : faults) {
        std::vector<VRDLLTableError> found;
        VRDLLTable t = VRDLLParseTable(std::string("1\t\"ok\"\n") + f.line + "\n", &found);
        EXPECT_EQ(found.size(), 1u) << f.why;
        if (!found.empty()) {
            EXPECT_EQ(found[0].line, 2) << f.why;
            EXPECT_FALSE(found[0].reason.empty()) << f.why;
        }
        EXPECT_EQ(t.size(), 1u) << f.why;
    }

    std::vector<VRDLLTableError> twice;
    VRDLLTable t = VRDLLParseTable("7\t\"first\"\n7\t\"second\"\n", &twice);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].line, 2);
    EXPECT_EQ(t[7], "first");
}

TEST(VRDLLTipOfTheDay, ReturnsWithoutShowingAnything)
{
    EXPECT_FALSE(ExecAstuceOnDay(nullptr, "Vandrel", "/tmp/", "Vandrel"));
}
