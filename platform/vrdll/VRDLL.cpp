#include "platform/vrdll/VRDLL.h"

#include "platform/core/String.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>

extern const unsigned char vrdll_texts_fr[];
extern const std::size_t vrdll_texts_fr_size;
extern const unsigned char vrdll_texts_en[];
extern const std::size_t vrdll_texts_en_size;

struct VRDLLModule {
    const char* name;
};

namespace {

VRDLLModule g_module{"VRDLL"};
std::atomic<int> g_language{VRDLL_FRENCH};

int LanguageIndex(int language) { return language == VRDLL_ENGLISH ? 1 : 0; }

void AddError(std::vector<VRDLLTableError>* errors, int line, std::string reason)
{
    if (errors)
        errors->push_back({line, std::move(reason)});
}

// Reads the quoted text that starts at `pos` (on the opening quote). Returns
// false with a reason when the text is malformed.
bool ReadQuoted(std::string_view line, size_t pos, std::string& out, std::string& reason)
{
    ++pos; // opening quote
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
                ++pos;
            if (pos != line.size()) {
                reason = "text after the closing quote";
                return false;
            }
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos == line.size())
            break;
        switch (line[pos++]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        default:
            reason = "unknown escape \\";
            reason += line[pos - 1];
            return false;
        }
    }
    reason = "missing closing quote";
    return false;
}

struct LoadedTable {
    VRDLLTable texts;
    std::vector<VRDLLTableError> errors;
};

// Both tables are loaded once and never changed afterwards, so the pointers
// handed out stay valid for the whole run whatever the language.
const LoadedTable& Table(int language)
{
    static const std::array<LoadedTable, 2> tables = [] {
        std::array<LoadedTable, 2> loaded;
        const std::string_view sources[2] = {VRDLLEmbeddedTable(VRDLL_FRENCH), VRDLLEmbeddedTable(VRDLL_ENGLISH)};
        for (int i = 0; i < 2; ++i) {
            loaded[i].texts = VRDLLParseTable(sources[i], &loaded[i].errors);
            // A fault in our own table is a build-quality problem: make it visible.
            for (const VRDLLTableError& e : loaded[i].errors)
                std::fprintf(stderr, "VRDLL: texts.%s.txt line %d: %s\n", i ? "en" : "fr", e.line, e.reason.c_str());
        }
        return loaded;
    }();
    return tables[LanguageIndex(language)];
}

} // namespace

VRDLLTable VRDLLParseTable(std::string_view utf8, std::vector<VRDLLTableError>* errors)
{
    VRDLLTable table;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);

    int lineNumber = 0;
    while (!utf8.empty()) {
        const size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#')
            continue;

        size_t pos = 0;
        long long id = 0;
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && pos < 10)
            id = id * 10 + (line[pos++] - '0');
        if (pos == 0 || id > 0x7FFFFFFF || (pos < line.size() && line[pos] >= '0' && line[pos] <= '9')) {
            AddError(errors, lineNumber, "the line does not start with an id");
            continue;
        }
        if (pos == line.size() || line[pos] != '\t') {
            AddError(errors, lineNumber, "no tab after the id");
            continue;
        }
        while (pos < line.size() && line[pos] == '\t')
            ++pos;
        if (pos == line.size() || line[pos] != '"') {
            AddError(errors, lineNumber, "the text is not in double quotes");
            continue;
        }
        std::string text;
        std::string reason;
        if (!ReadQuoted(line, pos, text, reason)) {
            AddError(errors, lineNumber, reason);
            continue;
        }
        if (!IsValidUtf8(text)) {
            AddError(errors, lineNumber, "the text is not UTF-8");
            continue;
        }
        std::string ansi = Utf8ToAnsi(text);
        if (AnsiToUtf8(ansi) != text) {
            AddError(errors, lineNumber, "a character of the text has no Windows-1252 form");
            continue;
        }
        if (!table.emplace(static_cast<int>(id), std::move(ansi)).second)
            AddError(errors, lineNumber, "id " + std::to_string(id) + " given twice");
    }
    return table;
}

std::string_view VRDLLEmbeddedTable(int language)
{
    if (LanguageIndex(language) == 1)
        return {reinterpret_cast<const char*>(vrdll_texts_en), vrdll_texts_en_size};
    return {reinterpret_cast<const char*>(vrdll_texts_fr), vrdll_texts_fr_size};
}

const std::vector<VRDLLTableError>& VRDLLLoadErrors(int language) { return Table(language).errors; }

std::vector<int> VRDLLTableIds(int language)
{
    std::vector<int> ids;
    for (const auto& entry : Table(language).texts)
        ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void VRDLLSetLanguage(int language) { g_language = LanguageIndex(language); }

int VRDLLGetLanguage() { return g_language; }

CString GetDLLText(int id) { return CString::FromAnsi(GetDLLString(id, 1)); }

const char* GetDLLString(int id, int /*flag*/)
{
    if (g_language == VRDLL_ENGLISH) {
        const VRDLLTable& english = Table(VRDLL_ENGLISH).texts;
        if (auto it = english.find(id); it != english.end())
            return it->second.c_str();
    }
    const VRDLLTable& french = Table(VRDLL_FRENCH).texts;
    if (auto it = french.find(id); it != french.end())
        return it->second.c_str();
    return "";
}

HINSTANCE GetDLLInstance(int /*flag*/) { return &g_module; }

namespace {
TipOfTheDayHandler g_tipHandler = nullptr;
} // namespace

TipOfTheDayHandler SetTipOfTheDayHandler(TipOfTheDayHandler handler)
{
    TipOfTheDayHandler previous = g_tipHandler;
    g_tipHandler = handler;
    return previous;
}

BOOL ExecAstuceOnDay(void* window, LPCTSTR applicationName, LPCTSTR directory, LPCTSTR profileName)
{
    return g_tipHandler ? g_tipHandler(window, applicationName, directory, profileName) : FALSE;
}
