/*
 * Keeps each block as a small heap record holding the byte pointer, the size and a lock count, and
 * hands out the record's address as the handle. Resizing replaces only what is inside the record,
 * which is why the handle survives while an address from GlobalLock has to be fetched again. The
 * lock count is bookkeeping: it decides what GlobalUnlock answers and nothing else.
 */
#include "platform/core/GlobalMemory.h"

#include <cstdlib>
#include <new>
#include <cstring>
#include <limits>

struct HGLOBAL__ {
    BYTE* data = nullptr;
    size_t size = 0;
    unsigned locks = 0;
};

namespace {

// The original ran in a 32-bit address space: nothing larger was ever asked
// for legitimately, and a corrupt size must not reserve the machine.
constexpr size_t kMaxBlock = std::numeric_limits<LONG>::max();

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes)
{
    if (bytes > kMaxBlock)
        return nullptr;
    auto* block = new (std::nothrow) HGLOBAL__;
    if (!block)
        return nullptr;
    if (bytes) {
        block->data = static_cast<BYTE*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes, 1) : std::malloc(bytes));
        if (!block->data) {
            delete block;
            return nullptr;
        }
    }
    block->size = bytes;
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags)
{
    if (!block || bytes > kMaxBlock)
        return nullptr;
    // Zero is handled apart because realloc may answer null for it, which would look like a
    // failure.
    if (bytes == 0) {
        std::free(block->data);
        block->data = nullptr;
        block->size = 0;
        return block;
    }
    auto* data = static_cast<BYTE*>(std::realloc(block->data, bytes));
    if (!data)
        return nullptr;
    // Must run while block->size still holds the old size, where the new tail begins.
    if ((flags & GMEM_ZEROINIT) && bytes > block->size)
        std::memset(data + block->size, 0, bytes - block->size);
    block->data = data;
    block->size = bytes;
    return block;
}

void* GlobalLock(HGLOBAL block)
{
    if (!block || !block->data)
        return nullptr;
    ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL block)
{
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks != 0;
}

size_t GlobalSize(HGLOBAL block) { return block ? block->size : 0; }

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (block) {
        std::free(block->data);
        delete block;
    }
    return nullptr;
}
