// Imports arbitrary bytes as the ".wmf" file of a picture figure, draws the
// figure stretched over a small bitmap, and reads back its archive part:
// nothing may crash, hang or allocate without bound, whatever the headers
// and records claim.

#include "diagram/figures/MetaFile.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "tests/fuzz/FuzzDocument.h"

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
    CMetaFile picture;
    if (!picture.ImportBytes(data, size))
        return 0;
    picture.SetRect(2, 3, 45, 30);
    CBitmap bitmap;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(48, 32, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    picture.Draw(&dc, FALSE);

    // The figure's archive part, written and read back.
    CMessageDoc& doc = NewFuzzDocument();
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        doc.AttachArchive(ar);
        picture.Serialize(ar);
        ar.Close();
    }
    CMemFile in(out.Detach());
    CArchive ar(&in, CArchive::load);
    doc.AttachArchive(ar);
    CMetaFile back;
    back.Serialize(ar);
    return 0;
}
