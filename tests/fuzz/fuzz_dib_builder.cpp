// Feeds arbitrary bytes as a pasted packed bitmap (the clipboard's CF_DIB)
// to the bitmap file builder, and what it builds to the picture reader that
// a pasted bitmap goes through. A block whose header, colours or bits
// overrun it builds nothing; what is built is a whole bitmap file.

#include "forms/kit/ExtDib.h"
#include "forms/views/Thumbnail.h"

#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> file;
    if (!BuildBitmapFileFromDib(data, size, file)) {
        if (!file.empty())
            std::abort();
        return 0;
    }
    // "BM", the file's own size, the bits at the end.
    DWORD stated = 0, offset = 0;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        std::abort();
    std::memcpy(&stated, &file[2], 4);
    std::memcpy(&offset, &file[10], 4);
    if (stated != file.size() || offset > file.size() || file.size() > size + 14)
        std::abort();
    CMemFile memory(std::move(file));
    CExtDib picture;
    COLORREF transparent = static_cast<COLORREF>(-1);
    picture.LoadFromFile(&memory, transparent, FALSE);
    return 0;
}
