#include "platform/vrdll/StringTable.h"

#include "platform/core/Document.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

extern const unsigned char vandrel_strings_fr[];
extern const std::size_t vandrel_strings_fr_size;
extern const unsigned char vandrel_strings_en[];
extern const std::size_t vandrel_strings_en_size;

namespace {

int g_language = 0;

std::string_view Embedded(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

void ReportErrors(const char* what, const std::vector<VRDLLTableError>& errors)
{
    for (const auto& e : errors)
        std::fprintf(stderr, "vandrel: %s, line %d: %s\n", what, e.line, e.reason.c_str());
}

const VRDLLTable& StringTable(int language)
{
    static const auto tables = [] {
        std::vector<VRDLLTableError> errors;
        auto fr = std::make_unique<VRDLLTable>(
            VRDLLParseTable(Embedded(vandrel_strings_fr, vandrel_strings_fr_size), &errors));
        ReportErrors("string table (fr)", errors);
        errors.clear();
        auto en = std::make_unique<VRDLLTable>(
            VRDLLParseTable(Embedded(vandrel_strings_en, vandrel_strings_en_size), &errors));
        ReportErrors("string table (en)", errors);
        return std::make_pair(std::move(fr), std::move(en));
    }();
    return language == 1 ? *tables.second : *tables.first;
}

} // namespace

void AfxSetResourceLanguage(int language) { g_language = language == 1 ? 1 : 0; }
int AfxGetResourceLanguage() { return g_language; }

BOOL AfxLoadString(UINT id, CString& text)
{
    for (int language : {g_language, 0}) {
        const VRDLLTable& table = StringTable(language);
        const auto it = table.find(static_cast<int>(id));
        if (it != table.end()) {
            text = CString::FromAnsi(it->second);
            return TRUE;
        }
    }
    text.Empty();
    return FALSE;
}

CString AfxLoadString(UINT id)
{
    CString text;
    AfxLoadString(id, text);
    return text;
}

namespace {
// The core's framework prompts come from this string table.
[[maybe_unused]] const bool g_frameworkStrings =
    (SetFrameworkStringLoader([](UINT id, CString& text) { return AfxLoadString(id, text); }), true);
} // namespace
