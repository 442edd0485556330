/*
 * Answers text lookups by number from tables compiled into the library and from tables that
 * modules register at run time. AfxLoadString starts from the current module: its own texts come
 * first, and the program's are used for the program itself or for framework ids. Within either
 * source the chosen language is tried before French. The language is one global read at each
 * lookup, so a change takes effect at the next call, with no reloading.
 */
#include "platform/vrdll/StringTable.h"

#include "platform/core/Document.h"
#include "platform/core/EmbeddedText.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

extern const unsigned char vandrel_strings_fr[];
extern const std::size_t vandrel_strings_fr_size;
extern const unsigned char vandrel_strings_en[];
extern const std::size_t vandrel_strings_en_size;

namespace {

int g_language = 0;


void ReportErrors(const char* what, const std::vector<VRDLLTableError>& errors)
{
    for (const auto& e : errors)
        std::fprintf(stderr, "vandrel: %s, line %d: %s\n", what, e.line, e.reason.c_str());
}

const VRDLLTable& StringTable(int language)
{
    // Both languages are parsed once, at the first lookup, and live until the program ends, so the
    // references handed out stay valid. Faulty lines are reported on standard error, and whatever
    // the parser returned is still used.
    static const auto tables = [] {
        std::vector<VRDLLTableError> errors;
        auto fr = std::make_unique<VRDLLTable>(
            VRDLLParseTable(EmbeddedText(vandrel_strings_fr, vandrel_strings_fr_size), &errors));
        ReportErrors("string table (fr)", errors);
        errors.clear();
        auto en = std::make_unique<VRDLLTable>(
            VRDLLParseTable(EmbeddedText(vandrel_strings_en, vandrel_strings_en_size), &errors));
        ReportErrors("string table (en)", errors);
        return std::make_pair(std::move(fr), std::move(en));
    }();
    return language == 1 ? *tables.second : *tables.first;
}

// The texts of the modules that have their own, French and English.
struct ModuleTables {
    VRDLLTable french;
    VRDLLTable english;
};

std::map<ModuleId, ModuleTables>& ModuleStrings()
{
    // Made at first use, so a module may register its texts while static objects are still being
    // constructed.
    static std::map<ModuleId, ModuleTables> modules;
    return modules;
}

void ForgetStringsOf(ModuleId module) { ModuleStrings().erase(module); }

// The framework's own prompts (0xE000 and up) stay the platform's in every module.
constexpr UINT kFirstFrameworkText = 0xE000;

BOOL LoadFrom(const VRDLLTable& french, const VRDLLTable& english, UINT id, CString& text)
{
    // With French chosen both entries are the same table, and a missing id is merely looked up
    // twice. On failure `text` is left untouched; the callers empty it.
    for (const VRDLLTable* table : {g_language == 1 ? &english : &french, &french}) {
        const auto it = table->find(static_cast<int>(id));
        if (it != table->end()) {
            text = CString::FromAnsi(it->second);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL LoadProgramString(UINT id, CString& text)
{
    if (LoadFrom(StringTable(0), StringTable(1), id, text))
        return TRUE;
    text.Empty();
    return FALSE;
}

} // namespace

void AfxRegisterModuleStrings(ModuleId module, std::string_view french, std::string_view english, const char* what)
{
    if (module == kProgramModule)
        return; // the program's texts are compiled into this library
    AfxAddModuleUnloadHook(&ForgetStringsOf);
    ModuleTables& tables = ModuleStrings()[module];
    // An id the module has already keeps its text: an earlier table
    // overrides a later one (a library's own over the framework's).
    const auto merge = [&](VRDLLTable& into, std::string_view text, const char* language) {
        std::vector<VRDLLTableError> errors;
        VRDLLTable parsed = VRDLLParseTable(text, &errors);
        const std::string name = std::string(what ? what : "module") + " (" + language + ")";
        ReportErrors(name.c_str(), errors);
        // merge moves over only the ids not yet present: if the first table gives 5 the text "A"
        // and a later one "B", 5 stays "A".
        into.merge(parsed);
    };
    merge(tables.french, french, "fr");
    merge(tables.english, english, "en");
}

// Every value but 1 means French, so the getter returns nothing but 0 or 1.
void AfxSetResourceLanguage(int language) { g_language = language == 1 ? 1 : 0; }
int AfxGetResourceLanguage() { return g_language; }

BOOL AfxLoadString(UINT id, CString& text)
{
    const ModuleId module = AfxGetCurrentModule();
    if (module != kProgramModule) {
        const auto it = ModuleStrings().find(module);
        if (it != ModuleStrings().end() && LoadFrom(it->second.french, it->second.english, id, text))
            return TRUE;
        // An ordinary id missing from the module fails here rather than falling through, since the
        // program may use the same number for an unrelated text. From 0xE000 (57344) on, the
        // lookup goes on to the program's table.
        if (id < kFirstFrameworkText) {
            text.Empty();
            return FALSE;
        }
    }
    return LoadProgramString(id, text);
}

CString AfxLoadString(UINT id)
{
    // An id without a text gives an empty string here, so a caller who must tell the two apart
    // needs the other overload.
    CString text;
    AfxLoadString(id, text);
    return text;
}

namespace {
// The core's framework prompts come from this string table.
[[maybe_unused]] const bool g_frameworkStrings =
    (SetFrameworkStringLoader([](UINT id, CString& text) { return LoadProgramString(id, text); }), true);
} // namespace
