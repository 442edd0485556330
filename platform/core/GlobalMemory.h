#pragma once
// Movable global memory blocks, as the clipboard and the picture code hand
// them around: a handle that stays the same while the block behind it grows
// or moves, locked to get at its bytes.

#include "platform/core/Types.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

enum : UINT {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
    GPTR = GMEM_FIXED | GMEM_ZEROINIT,
};

// Null when the memory cannot be had. Every block here is movable: a fixed
// one is simply never moved by its owner.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Same handle with the block resized (contents kept, the new tail zeroed with
// GMEM_ZEROINIT); null when it cannot grow, the block then being unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags);
// The block's bytes (null for a null handle or an empty block), valid until
// the block is re-allocated or freed.
void* GlobalLock(HGLOBAL block);
// FALSE once the block is no longer locked.
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// Null on success, as the original answered.
HGLOBAL GlobalFree(HGLOBAL block);
