// The application object as the model reaches it: its meta-model, its
// registries of object and model types, and the host it installs for the
// model while it lives.

#include "document/ModelTypes.h"
#include "platform/ui/DocTemplate.h"
#include "platform/vrdll/VRDLL.h"
#include "shell/WorkbenchApp.h"

#include <gtest/gtest.h>

namespace {

// Code 0 is the answer for a label that is not found. The same label text is looked up before and
// after InitMetaModel, so the change from 0 to 1 shows that the constructor alone does not fill
// the meta-model.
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
    // A round trip: text 46001 was the label of code 5 above, and here it leads back to 5. The
    // maximum length comes back through the reference; length starts at 0, so the 100 must come
    // from this call.
    EXPECT_EQ(5, app.FindMetaCaractCode(GetDLLText(46001), length));
    EXPECT_EQ(100, length);
}

TEST(WorkbenchAppHost, TheModelFindsTheTypesAndTemplatesTheApplicationRegisters)
{
    CWorkbenchApp app;
    // Object types are created before the model types, which take theirs from the application;
    // kind 3 is checked below for type 36.
    app.GetObjetTypes().CreateAll(&app);
    app.GetModelesTypes().CreateAll(&app);

    ASSERT_NE(nullptr, app.GetObjetType(20));
    EXPECT_EQ(20, app.GetObjetType(20)->m_wTypeCode);
    EXPECT_EQ(2005, app.GetObjetTypeNameId(20));
    EXPECT_EQ(nullptr, app.GetObjetType(8));
    ASSERT_NE(nullptr, app.GetModeleType(3));
    EXPECT_EQ(3, app.GetModeleType(3)->GetKind());
    EXPECT_TRUE(app.GetModeleType(3)->HasObjetType(36)) << "the kinds take the application's object types";
    EXPECT_EQ(nullptr, app.GetModeleType(2));

    // The templates are the application's documents' templates, in kind order.
    std::vector<CDocTemplate*> registered;
    // GetNextDocTemplate also advances pos, which becomes null after the last template and ends
    // the loop.
    for (POSITION pos = app.GetFirstDocTemplatePosition(); pos;)
        registered.push_back(app.GetNextDocTemplate(pos));
    ASSERT_EQ(4u, registered.size());
    // Kind numbers have a gap at 2, so a kind is not an index: registered[1] belongs to kind 3.
    const WORD kinds[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(registered[i], app.GetDocTemplate(kinds[i])) << kinds[i];
    EXPECT_EQ(nullptr, app.GetDocTemplate(2));
    CString name;
    registered[0]->GetDocString(name, CDocTemplate::filterName);
    EXPECT_EQ(CString("M.C.D (*.mcd)"), name);
}

TEST(WorkbenchAppHost, TheApplicationIsTheModelsHostWhileItLives)
{
    // This also needs every application built by earlier tests in the process to have withdrawn
    // itself on destruction.
    EXPECT_EQ(GetTypeRegistryHost(), nullptr);
    {
        CWorkbenchApp app;
        EXPECT_EQ(GetWorkbenchApp(), &app);
        EXPECT_EQ(GetTypeRegistryHost(), &app);
    }
    EXPECT_EQ(GetTypeRegistryHost(), nullptr);
}

} // namespace
