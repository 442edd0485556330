#pragma once
// The pictures compiled into the program (resources/bitmaps, drawn by
// scripts/make-pictures.py): the bitmaps that picture buttons and owner-drawn
// lists load by name from the base library's module, and the bitmaps and
// icons loaded by number. The program and the base library share one set, so
// the module handle given to the loaders only stands for where the original
// looked; any handle, null included, finds the same pictures.
//
// CBitmap::LoadBitmap (GdiObjects.h) loads by name or number from this set.

#include "platform/core/Module.h"
#include "platform/draw/GdiObjects.h"
#include "platform/vrdll/VRDLL.h"

#include <cstddef>
#include <string>
#include <vector>

using HANDLE = void*;

// A number where a resource name is expected, as the loaders take it.
inline LPCTSTR MAKEINTRESOURCE(UINT id)
{
    return reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCTSTR name) { return (reinterpret_cast<UINT_PTR>(name) >> 16) == 0; }

enum : UINT { IMAGE_BITMAP = 0, IMAGE_ICON = 1 };
enum : UINT { LR_DEFAULTCOLOR = 0x0, LR_DEFAULTSIZE = 0x40, LR_SHARED = 0x8000 };
// The size of an icon loaded without a size of its own.
inline constexpr int kDefaultIconSize = 32;

// An icon of the set (by MAKEINTRESOURCE number or name), at its own size;
// null when the set has none. The caller destroys it (DestroyIcon).
HICON LoadIcon(HINSTANCE instance, LPCTSTR name);
inline HICON LoadIcon(HINSTANCE instance, UINT id) { return LoadIcon(instance, MAKEINTRESOURCE(id)); }
// IMAGE_ICON only: the icon scaled to cx × cy (0 for its own size). Null for
// another type or a missing picture.
HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int cx, int cy, UINT flags);

// The keys of the set's bitmaps (names, or numbers in decimal) or icons, in
// the order of the set's index; for checking the set whole.
std::vector<std::string> ListResourcePictures(UINT type);

// The bytes of a user-defined resource of the set ("rcdata" entries, by name
// without case, as the loaders above find theirs); FALSE when there is none.
// The bytes stay the set's.
BOOL FindResourceData(LPCTSTR name, const unsigned char** data, std::size_t* size);

// One entry of an embedded set, as the build writes the set
// (cmake/EmbedFiles.cmake): "bitmap", "icon" or "rcdata", its name or number,
// its bytes.
struct VandrelEmbeddedFile {
    const char* kind;
    const char* key;
    const unsigned char* data;
    std::size_t size;
};
// A module's own pictures (platform/core/Module.h): while the module is
// current the loaders above answer from them alone. The set stays the
// module's (it must outlive the registration); a library's set leaves when
// the library is freed.
void AfxRegisterModulePictures(ModuleId module, const VandrelEmbeddedFile* files, std::size_t count);
