// The application object as the model reaches it: its meta-model, and the
// host it installs for the model while it lives.

#include "platform/vrdll/VRDLL.h"
#include "shell/WorkbenchApp.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkbenchAppMetaModel, QueriesGoThroughTheApplicationsMetaModel)
{
    CWorkbenchApp app;
    EXPECT_EQ(0, app.FindMetaObjectCode(GetDLLText(45000))); // empty before its initialisation
    app.InitMetaModel();
    EXPECT_EQ(1, app.FindMetaObjectCode(GetDLLText(45000)));
    EXPECT_EQ(GetDLLText(45022), app.GetMetaObjectLabel(20));
    EXPECT_EQ(GetDLLText(46001), app.GetMetaCaractLabel(5));
    EXPECT_EQ(100, app.GetMetaCaractMaxLength(5));
    LONG length = 0;
    EXPECT_EQ(5, app.FindMetaCaractCode(GetDLLText(46001), length));
    EXPECT_EQ(100, length);
}

TEST(WorkbenchAppHost, TheApplicationIsTheModelsHostWhileItLives)
{
    EXPECT_EQ(GetApplicationHost(), nullptr);
    {
        CWorkbenchApp app;
        EXPECT_EQ(GetWorkbenchApp(), &app);
        EXPECT_EQ(GetApplicationHost(), &app);
    }
    EXPECT_EQ(GetApplicationHost(), nullptr);
}

} // namespace
