#pragma once
// The saved block of a native control fed arbitrary bytes: it reads what it
// can, keeps a block it cannot read unchanged, draws, and saves. A block it
// read saves to one it reads back alike. Nothing may crash or read outside
// the block.

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

template <typename Control>
int FuzzControlState(const std::uint8_t* data, std::size_t size, int width, int height)
{
    Control control;
    const BOOL read = control.LoadState(data, static_cast<DWORD>(size));
    CBitmap bitmap;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    control.DrawOn(&dc, RECT{0, 0, width, height});
    dc.SelectObject(old);
    std::vector<BYTE> saved;
    control.SaveState(saved);
    if (!read) {
        // A block it could not read goes back as it came.
        if (saved != std::vector<BYTE>(data, data + size))
            std::abort();
        return 0;
    }
    Control again;
    if (!again.LoadState(saved.data(), static_cast<DWORD>(saved.size())))
        std::abort();
    std::vector<BYTE> twice;
    again.SaveState(twice);
    if (twice != saved)
        std::abort();
    return 0;
}
