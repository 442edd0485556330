#pragma once
// Modules: the program, and each library that LoadLibrary opens (the 4GL
// generator plug-ins) or a program whose resources stand apart from the
// platform's (the text editor). A module has its own resources (texts,
// dialog templates, menus, accelerators, tool bars, pictures) and its own
// application object. While one of a library's exports runs, a CModuleScope
// makes it the current module, and the lookups by number answer from it, so
// that its ids never meet the program's. What a library registered while it
// loaded (resources, creatable classes, its application object) leaves when
// FreeLibrary frees it, before its code is unmapped.

// 0 is the program (the platform's own resources); every other module has
// a number of its own, never reused.
using ModuleId = int;
inline constexpr ModuleId kProgramModule = 0;

// The library whose static initialisers run now, inside LoadLibrary; the
// program outside. A library's module is this number: its initialisers
// register their resources under it.
ModuleId AfxGetLoadingModule();

// A new module that no library owns (a program's own resources); it lives
// as long as the process.
ModuleId AfxNewModule();

// The module whose code runs: the one the innermost CModuleScope set, else
// the default module (the program's unless AfxSetDefaultModule changed it).
ModuleId AfxGetCurrentModule();
void AfxSetDefaultModule(ModuleId module);
ModuleId AfxGetDefaultModule();

// Makes `module` current for its life (one export's call) and restores the
// caller's on every way out. Scopes nest; a thread has its own.
class CModuleScope {
public:
    explicit CModuleScope(ModuleId module);
    ~CModuleScope();
    CModuleScope(const CModuleScope&) = delete;
    CModuleScope& operator=(const CModuleScope&) = delete;

private:
    ModuleId m_previous;
    bool m_hadScope;
};

// Called, in the order added, with the module of a library that FreeLibrary
// is about to unmap, so that each table forgets what that library
// registered. A hook is added once, by the layer that keeps a table.
using ModuleUnloadHook = void (*)(ModuleId module);
void AfxAddModuleUnloadHook(ModuleUnloadHook hook);

// For the library loader (DynamicLibrary.cpp): brackets a library's loading
// and announces its unloading.
ModuleId AfxBeginModuleLoad();
void AfxEndModuleLoad();
void AfxUnloadModule(ModuleId module);
