#include "importers/porvel/PvReaderResources.h"

#include "platform/ui/DialogTemplateSet.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdio>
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

const CDialogTemplateSet& Templates()
{
    static const CDialogTemplateSet set(Embedded(pvreader_dialogs_fr, pvreader_dialogs_fr_size),
                                        Embedded(pvreader_dialogs_en, pvreader_dialogs_en_size), "pvreader dialogs");
    return set;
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

const DialogTemplate* PvReaderDialogTemplate(unsigned id) { return Templates().Find(id); }
