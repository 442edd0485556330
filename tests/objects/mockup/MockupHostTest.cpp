/*
 * Checks that installing a mock-up host returns the previous one, that a null document has no
 * state, and uninstalls the local host before it dies.
 */
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/Document.h"

#include <gtest/gtest.h>

TEST(MockupHost, WithNoneInstalledNoDocumentIsAMockup)
{
    EXPECT_EQ(GetMockupHost(), nullptr);
    CMockupHost host;
    EXPECT_EQ(SetMockupHost(&host), nullptr);
    EXPECT_EQ(GetMockupHost(), &host);
    EXPECT_EQ(MockupStateOf(static_cast<CDocument*>(nullptr)), nullptr);
    EXPECT_EQ(SetMockupHost(nullptr), &host);
}
