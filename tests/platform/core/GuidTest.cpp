#include "platform/core/Guid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CLSID Sample()
{
    CLSID g;
    g.Data1 = 0x4F2A9C61;
    g.Data2 = 0x7D3E;
    g.Data3 = 0x4B1A;
    const BYTE tail[8] = {0x8C, 0x5D, 0x00, 0x6F, 0x7A, 0x8B, 0x9C, 0x0D};
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = tail[i];
    return g;
}

} // namespace

TEST(Guid, WritesTheRegistryFormAndReadsItBack)
{
    const CLSID g = Sample();
    EXPECT_EQ(StringFromCLSID(g), CString("{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D}"));
    CLSID back;
    ASSERT_TRUE(CLSIDFromString(StringFromCLSID(g), &back));
    EXPECT_TRUE(back == g);
    // Lower case reads the same; the written form is upper case.
    ASSERT_TRUE(CLSIDFromString("{4f2a9c61-7d3e-4b1a-8c5d-006f7a8b9c0d}", &back));
    EXPECT_TRUE(back == g);
    EXPECT_EQ(StringFromCLSID(GUID_NULL), CString("{00000000-0000-0000-0000-000000000000}"));
    // Leading zeros of every group are kept.
    CLSID small;
    small.Data1 = 1;
    small.Data4[7] = 2;
    EXPECT_EQ(StringFromCLSID(small), CString("{00000001-0000-0000-0000-000000000002}"));
}

TEST(Guid, RefusesEverythingButTheExactForm)
{
    const char* const bad[] = {
        "",
        "4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D",    // no braces
        "{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D",   // one short
        "{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D}x", // one long
        "{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0}",   // a digit missing, the length made up elsewhere
        "{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9CG2}",  // not hexadecimal
        "{4F2A9C61+7D3E-4B1A-8C5D-006F7A8B9C0D}",  // hyphen replaced
        "{4F2A9C61-7D3E4B-1A-8C5D-006F7A8B9C0D}",  // hyphen moved
        "{ F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D}",  // blank for a digit
        "(4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D)",  // other brackets
        "{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D\n", // a line feed for the closing brace
    };
    for (const char* text : bad) {
        CLSID g = Sample();
        EXPECT_FALSE(CLSIDFromString(text, &g)) << text;
        EXPECT_TRUE(g == GUID_NULL) << text; // nothing half-read stays behind
    }
    CLSID g = Sample();
    EXPECT_FALSE(CLSIDFromString(nullptr, &g));
    EXPECT_TRUE(g == GUID_NULL);
    EXPECT_FALSE(CLSIDFromString("{4F2A9C61-7D3E-4B1A-8C5D-006F7A8B9C0D}", nullptr));
}

TEST(Guid, EqualityLooksAtEveryByte)
{
    const CLSID a = Sample();
    for (int i = 0; i < 8; ++i) {
        CLSID b = a;
        b.Data4[i] ^= 1;
        EXPECT_FALSE(a == b) << i;
        EXPECT_TRUE(a != b) << i;
    }
    CLSID c = a;
    c.Data3 ^= 0x100;
    EXPECT_FALSE(IsEqualGUID(a, c));
    EXPECT_TRUE(IsEqualGUID(a, Sample()));
}
