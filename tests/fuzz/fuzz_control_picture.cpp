// Feeds arbitrary bytes as the picture file a hosted control's picture
// property is given, under each name the loader tells apart (a metafile,
// plain or placeable; an icon or a cursor; a bitmap), then draws what it
// made: nothing may crash, hang or allocate without bound.

#include "forms/kit/NativeControl.h"
#include "forms/kit/PropAx.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / ("vandrel-fuzz-picture-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const char* name : {"fuzz.wmf", "fuzz.cur", "fuzz.bmp"}) {
        const std::filesystem::path file = Folder() / name;
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        CControlPicture* picture = LoadControlPicture(CString(file.string().c_str()));
        CBitmap bitmap;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(32, 24, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        picture->Render(&dc, CRect(0, 0, 32, 24));
        CControlPicture* copy = picture->Duplicate();
        copy->Release();
        dc.SelectObject(old);
        picture->Release();
        std::filesystem::remove(file);
    }
    return 0;
}
