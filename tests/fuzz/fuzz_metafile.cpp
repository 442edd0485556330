// Plays arbitrary bytes as a metafile, with or without a placeable header in
// front, onto a small bitmap: nothing may crash, hang or allocate without
// bound, whatever the records claim.

#include "platform/draw/MetaFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Text is measured and drawn through Qt, which needs no display here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlaceableMetaHeader placeable;
    if (ReadPlaceableHeader(data, size, &placeable)) {
        (void)IsPlaceableChecksumValid(placeable);
        data += kPlaceableHeaderBytes;
        size -= kPlaceableHeaderBytes;
    }
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(size), data);
    if (!metafile)
        return 0;
    CBitmap bitmap;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(48, 32, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    PlayMetaFile(dc, metafile);
    DeleteMetaFile(metafile);
    return 0;
}
