// Feeds arbitrary bytes to the picture readers: as a picture file (icon or
// bitmap), as an archive record with and without a compression hook, and as
// a packed bitmap; whatever was read is then drawn into a small memory DC.
// Nothing may crash, hang, read or write outside its buffers, or allocate
// without bound.

#include "platform/draw/Dib.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A file in memory that has a name, so that the icon reader is tried too.
class NamedMemFile : public CMemFile {
public:
    explicit NamedMemFile(std::vector<BYTE> data) : CMemFile(std::move(data)) { m_strFileName = "fuzz.ico"; }
};

BOOL Identity(int, const BYTE* input, DWORD length, BYTE** output, DWORD* outputLength)
{
    *output = new BYTE[length ? length : 1];
    std::memcpy(*output, input, length);
    *outputLength = length;
    return TRUE;
}

void Draw(CDib& dib)
{
    // A run-length picture of a few bytes may stand for millions of pixels:
    // legal, and drawn by the product, but each draw then takes long enough
    // under the sanitizers to stall the fuzzer. Reading is still exercised.
    if (std::int64_t(dib.GetWidth()) * dib.GetHeight() > (1 << 20))
        return;
    CBitmap surface;
    CDC dc;
    if (!surface.CreateBitmap(16, 16, 1, 32, nullptr) || !dc.CreateCompatibleDC(nullptr))
        return;
    CBitmap* old = dc.SelectObject(&surface);
    dib.DrawAt(&dc, 1, 1);
    dib.StretchDraw(&dc, 0, 0, 16, 16);
    dib.DrawTransparent(&dc, 0, 0, 7, 9, RGB(255, 255, 255));
    CDC other;
    other.CreateCompatibleDC(nullptr);
    CSize size;
    if (CBitmap* previous = dib.SelectIntoDC(&other, size))
        other.SelectObject(previous);
    if (HGLOBAL packed = dib.CopyToPackedDIB()) {
        CDib copy;
        copy.CreateFromPackedDIB(packed);
        copy.DrawAt(&dc, 0, 0);
        GlobalFree(packed);
    }
    dc.SelectObject(old);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<BYTE> bytes(data, data + size);
    {
        NamedMemFile file(bytes);
        CDib dib;
        COLORREF colour = 0;
        if (dib.LoadFromFile(&file, colour, FALSE))
            Draw(dib);
    }
    for (int hooked = 0; hooked < 2; ++hooked) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CDib dib;
        if (hooked)
            dib.SetCompressionHook(Identity);
        try {
            dib.Serialize(ar);
        } catch (const CException&) {
            // Refusing a corrupt record is the expected outcome.
        }
        Draw(dib);
    }
    {
        HGLOBAL packed = GlobalAlloc(GHND, size);
        if (void* p = GlobalLock(packed)) {
            std::memcpy(p, data, size);
            GlobalUnlock(packed);
        }
        CDib dib;
        if (dib.CreateFromPackedDIB(packed))
            Draw(dib);
        GlobalFree(packed);
    }
    return 0;
}
