/*
 * Looks up embedded pictures and raw data by kind and key in a table, then decodes or hands out
 * the bytes of the matching entry. The table is chosen on each call from the current module, so
 * the same name can give another picture once the module changes. Modules put their tables in a
 * shared map, and an unload hook takes them out again.
 */
#include "platform/draw/ResourcePictures.h"

#include <QImage>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>

extern const VandrelEmbeddedFile vandrel_pictures[];
extern const std::size_t vandrel_pictures_count;

namespace {

// Folds ASCII letters only; bytes of accented letters must match exactly.
bool SameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    // The loop ends at the shorter string, so equality here means both ended together: "OK"
    // against "OKAY" compares 0 with 'A' and fails.
    return *a == *b;
}

struct PictureSet {
    const VandrelEmbeddedFile* files;
    std::size_t count;
};

std::map<ModuleId, PictureSet>& ModulePictures()
{
    static std::map<ModuleId, PictureSet> modules;
    return modules;
}

void ForgetPicturesOf(ModuleId module) { ModulePictures().erase(module); }

// The set the loaders read: the current module's, else the program's.
PictureSet CurrentPictures()
{
    const ModuleId module = AfxGetCurrentModule();
    if (module == kProgramModule)
        return {vandrel_pictures, vandrel_pictures_count};
    // A module that registered nothing gets an empty set, so its lookups fail rather than fall
    // back to the program's pictures.
    const auto it = ModulePictures().find(module);
    return it == ModulePictures().end() ? PictureSet{nullptr, 0} : it->second;
}

// Names compare without case, as resource names do; a number is found under
// its decimal key, and so is a name written "#number".
QImage FindPicture(const char* kind, LPCTSTR name)
{
    if (!name)
        return {};
    // The number test must come before name[0] is read, since a number is no valid address.
    // MAKEINTRESOURCE(107) and "#107" both give the key "107".
    std::string key;
    if (IS_INTRESOURCE(name))
        key = std::to_string(reinterpret_cast<UINT_PTR>(name));
    else
        key = name[0] == '#' ? name + 1 : name;
    if (key.empty())
        return {};
    const PictureSet set = CurrentPictures();
    for (std::size_t i = 0; i < set.count; ++i) {
        const VandrelEmbeddedFile& file = set.files[i];
        if (std::strcmp(file.kind, kind) == 0 && SameNoCase(file.key, key.c_str())) {
            // The first match decides: data that cannot be decoded gives a null image, and later
            // entries are not tried.
            QImage image;
            image.loadFromData(file.data, static_cast<int>(file.size));
            return image;
        }
    }
    return {};
}

} // namespace

BOOL CBitmap::LoadBitmap(LPCTSTR name)
{
    if (m_hObject)
        return FALSE;
    const QImage image = FindPicture("bitmap", name);
    return !image.isNull() && CreateFromImage(image);
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }

HICON LoadIcon(HINSTANCE /*instance*/, LPCTSTR name)
{
    const QImage image = FindPicture("icon", name);
    return image.isNull() ? nullptr : CreateIconFromImage(image);
}

HANDLE LoadImage(HINSTANCE /*instance*/, LPCTSTR name, UINT type, int cx, int cy, UINT /*flags*/)
{
    if (type != IMAGE_ICON)
        return nullptr;
    QImage image = FindPicture("icon", name);
    if (image.isNull())
        return nullptr;
    // Each side falls back on its own: a 32 × 32 icon asked for with cx 16 and cy 0 becomes 16 ×
    // 32.
    const int width = cx > 0 ? cx : image.width();
    const int height = cy > 0 ? cy : image.height();
    if (width != image.width() || height != image.height())
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return CreateIconFromImage(image);
}

BOOL FindResourceData(LPCTSTR name, const unsigned char** data, std::size_t* size)
{
    // Takes text names only; a leading '#' has no special meaning here.
    if (!name || IS_INTRESOURCE(name) || !*name)
        return FALSE;
    const PictureSet set = CurrentPictures();
    for (std::size_t i = 0; i < set.count; ++i) {
        const VandrelEmbeddedFile& file = set.files[i];
        if (std::strcmp(file.kind, "rcdata") == 0 && SameNoCase(file.key, name)) {
            if (data)
                *data = file.data;
            if (size)
                *size = file.size;
            return TRUE;
        }
    }
    return FALSE;
}

// Reads the program's table whichever module is current; a type other than IMAGE_ICON lists
// bitmaps.
std::vector<std::string> ListResourcePictures(UINT type)

{
    const char* kind = type == IMAGE_ICON ? "icon" : "bitmap";
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < vandrel_pictures_count; ++i)
        if (std::strcmp(vandrel_pictures[i].kind, kind) == 0)
            keys.emplace_back(vandrel_pictures[i].key);
    return keys;
}

void AfxRegisterModulePictures(ModuleId module, const VandrelEmbeddedFile* files, std::size_t count)
{
    if (module == kProgramModule || !files)
        return;
    AfxAddModuleUnloadHook(&ForgetPicturesOf);
    // Registering a module again replaces its earlier set. Only the pointer is kept, not the
    // entries.
    ModulePictures()[module] = PictureSet{files, count};
}
