#include "platform/core/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, GrowsInPlaceOfItsHandleKeepingItsBytes)
{
    HGLOBAL block = GlobalAlloc(GHND, 4);
    ASSERT_TRUE(block);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes[3], 0); // zeroed
    std::memcpy(bytes, "abcd", 4);
    EXPECT_FALSE(GlobalUnlock(block)); // no longer locked
    EXPECT_FALSE(GlobalUnlock(block)); // and not below zero

    EXPECT_EQ(GlobalReAlloc(block, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), 4096u);
    bytes = static_cast<BYTE*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    EXPECT_EQ(bytes[4095], 0);
    GlobalLock(block);
    EXPECT_TRUE(GlobalUnlock(block)); // still locked once
    EXPECT_EQ(GlobalFree(block), nullptr);

    // Sizes no 32-bit program could have are refused rather than reserved.
    EXPECT_EQ(GlobalAlloc(GHND, size_t(1) << 40), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
}
