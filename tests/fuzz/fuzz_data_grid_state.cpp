// Feeds arbitrary bytes to the mock-up's data grid control as its saved
// block: it reads what it can, keeps a block it cannot read unchanged, draws
// its columns, and saves. A block it read saves to one it reads back alike.
// Nothing may crash, read outside the block or allocate without bound.

#include "mockup/controls/WrapDataGrid.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CWrapDataGrid control;
    const BOOL read = control.LoadState(data, static_cast<DWORD>(size));
    CBitmap bitmap;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(160, 60, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    control.DrawOn(&dc, RECT{0, 0, 160, 60});
    dc.SelectObject(old);
    std::vector<BYTE> saved;
    control.SaveState(saved);
    if (!read) {
        if (saved != std::vector<BYTE>(data, data + size))
            std::abort();
        return 0;
    }
    CWrapDataGrid again;
    if (!again.LoadState(saved.data(), static_cast<DWORD>(saved.size())))
        std::abort();
    std::vector<BYTE> twice;
    again.SaveState(twice);
    if (twice != saved)
        std::abort();
    return 0;
}
