#include "objects/mockup/MockupHost.h"

#include <gtest/gtest.h>

TEST(MockupHost, WithNoneInstalledNoDocumentIsAMockup)
{
    EXPECT_EQ(GetMockupHost(), nullptr);
    CMockupHost host;
    EXPECT_EQ(SetMockupHost(&host), nullptr);
    EXPECT_EQ(GetMockupHost(), &host);
    EXPECT_FALSE(host.IsMockup(nullptr));
    EXPECT_EQ(SetMockupHost(nullptr), &host);
}
