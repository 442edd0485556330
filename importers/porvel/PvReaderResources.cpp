#include "importers/porvel/PvReaderResources.h"

#include "platform/core/EmbeddedText.h"
#include "platform/core/Module.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/StringTable.h"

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


// The library's resources are a module of their own: their numbers are
// those of the program's texts and templates, with other meanings.
ModuleId Module()
{
    static const ModuleId module = [] {
        const ModuleId own = AfxNewModule();
        AfxRegisterModuleStrings(own, EmbeddedText(pvreader_texts_fr, pvreader_texts_fr_size),
                                 EmbeddedText(pvreader_texts_en, pvreader_texts_en_size), "pvreader texts");
        AfxRegisterModuleDialogs(own, EmbeddedText(pvreader_dialogs_fr, pvreader_dialogs_fr_size),
                                 EmbeddedText(pvreader_dialogs_en, pvreader_dialogs_en_size), "pvreader dialogs");
        return own;
    }();
    return module;
}

} // namespace

bool PvReaderLoadString(int id, CString& text)
{
    // What the English table lacks (the words of the files) is the French one's.
    CModuleScope scope(Module());
    return AfxLoadString(static_cast<UINT>(id), text) != FALSE;
}

const DialogTemplate* PvReaderDialogTemplate(unsigned id)
{
    CModuleScope scope(Module());
    return AfxFindDialogTemplate(id);
}
