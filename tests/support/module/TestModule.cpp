// A library with resources, classes and an application object of its own,
// for the tests of modules: its text 7113 and its dialog 110 share their ids
// with the program's; its class CSharedNameClass has the name of a class the
// test program registers first; CModuleOnlyClass is its alone.

#include "platform/core/Module.h"
#include "platform/core/Object.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const ModuleId g_module = [] {
    const ModuleId module = AfxGetLoadingModule();
    AfxRegisterModuleStrings(module, "7113\t\"Texte du module\"\n", "7113\t\"Module text\"\n", "test module");
    AfxRegisterModuleDialogs(module,
                             "DIALOG 110 0 0 100 40 \"État du module\"\n"
                             "  STYLE DS_MODALFRAME WS_POPUP WS_CAPTION\n"
                             "  CONTROL 1 BUTTON \"OK\" 10 10 50 14 BS_DEFPUSHBUTTON\n"
                             "END\n",
                             "", "test module");
    return module;
}();

} // namespace

class CSharedNameClass : public CObject {
    DECLARE_DYNCREATE(CSharedNameClass)
};
IMPLEMENT_DYNCREATE(CSharedNameClass, CObject)

class CModuleOnlyClass : public CObject {
    DECLARE_DYNCREATE(CModuleOnlyClass)
};
IMPLEMENT_DYNCREATE(CModuleOnlyClass, CObject)

namespace {
CWinApp g_app("Application du module", g_module);
} // namespace

TEST_MODULE_EXPORT int TestModuleId(void) { return g_module; }

// The module's own class object, to tell it from the program's.
TEST_MODULE_EXPORT const CRuntimeClass* TestModuleSharedClass(void) { return RUNTIME_CLASS(CSharedNameClass); }
