#include "vredit/VREditResources.h"

#include "platform/core/EmbeddedText.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/StringTable.h"

#include <cstddef>
#include <string_view>

extern const unsigned char vredit_texts_fr[];
extern const std::size_t vredit_texts_fr_size;
extern const unsigned char vredit_dialogs_fr[];
extern const std::size_t vredit_dialogs_fr_size;
extern const unsigned char vredit_menus_fr[];
extern const std::size_t vredit_menus_fr_size;
extern const unsigned char vredit_toolbars[];
extern const std::size_t vredit_toolbars_size;
extern const VandrelEmbeddedFile vredit_pictures[];
extern const std::size_t vredit_pictures_count;

namespace {


} // namespace

ModuleId VREditModule()
{
    static const ModuleId module = [] {
        const ModuleId id = AfxNewModule();
        // French only: the English variant of a text is the French one.
        AfxRegisterModuleStrings(id, EmbeddedText(vredit_texts_fr, vredit_texts_fr_size), {}, "vredit texts");
        AfxRegisterModuleDialogs(id, EmbeddedText(vredit_dialogs_fr, vredit_dialogs_fr_size), {}, "vredit dialogs");
        AfxRegisterModuleMenus(id, EmbeddedText(vredit_menus_fr, vredit_menus_fr_size), {}, "vredit menus");
        AfxRegisterModuleToolBars(id, EmbeddedText(vredit_toolbars, vredit_toolbars_size), "vredit tool bars");
        AfxRegisterModulePictures(id, vredit_pictures, vredit_pictures_count);
        return id;
    }();
    return module;
}
