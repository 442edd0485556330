// Modules: a library loaded at run time answers with its own texts, dialog
// templates and application object while it is current, never takes a
// class name the program has, and leaves nothing behind once freed.

#include "platform/core/DynamicLibrary.h"
#include "platform/core/Module.h"
#include "platform/core/Object.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

// The program's class of the name the module registers too.
class CSharedNameClass : public CObject {
    DECLARE_DYNCREATE(CSharedNameClass)
};
IMPLEMENT_DYNCREATE(CSharedNameClass, CObject)

namespace {

using ModuleIdProc = int (*)();
using ClassProc = const CRuntimeClass* (*)();

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_library = LoadLibrary(CString::FromUtf8(VANDREL_TEST_MODULE_PATH));
        ASSERT_NE(m_library, nullptr) << GetLibraryError().ToUtf8();
        m_module = GetProcAddressAs<ModuleIdProc>(m_library, "TestModuleId")();
    }
    void TearDown() override
    {
        if (m_library)
            FreeLibrary(m_library);
    }

    HMODULE m_library = nullptr;
    ModuleId m_module = kProgramModule;
};

TEST_F(ModuleTest, AModuleAnswersWithItsOwnResourcesOnlyWhileCurrent)
{
    ASSERT_NE(m_module, kProgramModule);
    const CString programText = AfxLoadString(7113);
    const DialogTemplate* programDialog = AfxFindDialogTemplate(110);
    ASSERT_NE(programDialog, nullptr);
    const CString programCaption = programDialog->caption;
    CWinApp* programApp = AfxGetApp();
    {
        CModuleScope scope(m_module);
        EXPECT_EQ(AfxLoadString(7113), CString("Texte du module"));
        const DialogTemplate* own = AfxFindDialogTemplate(110);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->caption, CString::FromUtf8("État du module"));
        // What the module lacks is not the program's; the framework's prompts are.
        EXPECT_EQ(AfxFindDialogTemplate(25843), nullptr);
        EXPECT_TRUE(AfxLoadString(7114).IsEmpty());
        EXPECT_FALSE(AfxLoadString(61700).IsEmpty());
        ASSERT_NE(AfxGetApp(), nullptr);
        EXPECT_EQ(AfxGetApp()->m_pszAppName, CString("Application du module"));
        {
            // A nested scope of the program's code returns to the module's.
            CModuleScope program(kProgramModule);
            EXPECT_EQ(AfxLoadString(7113), programText);
        }
        EXPECT_EQ(AfxLoadString(7113), CString("Texte du module"));
    }
    EXPECT_EQ(AfxLoadString(7113), programText);
    EXPECT_EQ(AfxFindDialogTemplate(110)->caption, programCaption);
    EXPECT_EQ(AfxGetApp(), programApp);
}

TEST_F(ModuleTest, AClassRegisteredTwiceKeepsTheFirstAndAFreedModulesClassesAreGone)
{
    // The program's class keeps its name; the module's own class is found while it is loaded.
    EXPECT_EQ(CRuntimeClass::FromName("CSharedNameClass"), RUNTIME_CLASS(CSharedNameClass));
    EXPECT_NE(GetProcAddressAs<ClassProc>(m_library, "TestModuleSharedClass")(), RUNTIME_CLASS(CSharedNameClass));
    EXPECT_NE(CRuntimeClass::FromName("CModuleOnlyClass"), nullptr);

    ASSERT_TRUE(FreeLibrary(m_library));
    m_library = nullptr;
    EXPECT_EQ(CRuntimeClass::FromName("CModuleOnlyClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CSharedNameClass"), RUNTIME_CLASS(CSharedNameClass));
    CModuleScope scope(m_module);
    EXPECT_TRUE(AfxLoadString(7113).IsEmpty());
    EXPECT_EQ(AfxFindDialogTemplate(110), nullptr);
}

TEST_F(ModuleTest, ALibraryOpenedTwiceLeavesAtItsLastFree)
{
    HMODULE again = LoadLibrary(CString::FromUtf8(VANDREL_TEST_MODULE_PATH));
    ASSERT_EQ(again, m_library);
    ASSERT_TRUE(FreeLibrary(again));
    EXPECT_NE(CRuntimeClass::FromName("CModuleOnlyClass"), nullptr);
    CModuleScope scope(m_module);
    EXPECT_EQ(AfxLoadString(7113), CString("Texte du module"));
}

} // namespace
