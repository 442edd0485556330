#include "importers/porvel/PvReaderResources.h"

#include "platform/ui/Resources.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdio>
#include <map>
#include <string_view>

extern const unsigned char pvreader_texts_fr[];
extern const std::size_t pvreader_texts_fr_size;
extern const unsigned char pvreader_texts_en[];
extern const std::size_t pvreader_texts_en_size;
extern const unsigned char pvreader_dialogs_fr[];
extern const std::size_t pvreader_dialogs_fr_size;
extern const unsigned char pvreader_dialogs_en[];
extern const std::size_t pvreader_dialogs_en_size;

namespace {

std::string_view Embedded(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

const VRDLLTable& Table(int language)
{
    static const auto load = [](std::string_view text, const char* what) {
        std::vector<VRDLLTableError> errors;
        VRDLLTable table = VRDLLParseTable(text, &errors);
        for (const auto& e : errors)
            std::fprintf(stderr, "pvreader: %s, line %d: %s\n", what, e.line, e.reason.c_str());
        return table;
    };
    static const VRDLLTable fr = load(Embedded(pvreader_texts_fr, pvreader_texts_fr_size), "texts (fr)");
    static const VRDLLTable en = load(Embedded(pvreader_texts_en, pvreader_texts_en_size), "texts (en)");
    return language == 1 ? en : fr;
}

using TemplateMap = std::map<unsigned, DialogTemplate>;

const TemplateMap& Templates(int language)
{
    static const auto load = [](std::string_view text, const char* what) {
        std::vector<ResourceError> errors;
        TemplateMap map;
        for (auto& t : ParseDialogTemplates(text, &errors))
            map[t.id] = std::move(t);
        for (const auto& e : errors)
            std::fprintf(stderr, "pvreader: %s, line %d: %s\n", what, e.line, e.reason.c_str());
        return map;
    };
    static const TemplateMap fr = load(Embedded(pvreader_dialogs_fr, pvreader_dialogs_fr_size), "dialogs (fr)");
    static const TemplateMap en = load(Embedded(pvreader_dialogs_en, pvreader_dialogs_en_size), "dialogs (en)");
    return language == 1 ? en : fr;
}

} // namespace

bool PvReaderLoadString(int id, CString& text)
{
    // What the English table lacks (the words of the files) is the French one's.
    for (int language : {AfxGetResourceLanguage(), 0}) {
        const VRDLLTable& table = Table(language);
        if (const auto it = table.find(id); it != table.end()) {
            text = CString::FromAnsi(it->second);
            return true;
        }
    }
    text.Empty();
    return false;
}

const DialogTemplate* PvReaderDialogTemplate(unsigned id)
{
    for (int language : {AfxGetResourceLanguage(), 0}) {
        const TemplateMap& map = Templates(language);
        if (const auto it = map.find(id); it != map.end())
            return &it->second;
    }
    return nullptr;
}
