#pragma once
// What the plug-in tests share: a module loaded from KX's plug-ins folder
// as the program loads it, its exports by name, and KX filled and emptied
// around a call.

#include "platform/core/DynamicLibrary.h"
#include "platform/core/String.h"
#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/ui/CommonDialogs.h"

#include <initializer_list>
#include <string>
#include <utility>

// `VRKXGetPluginsDirectory() + name + ".so"`, loaded for the object's life;
// KX is emptied (both lists, result files) when it loads and when it goes.
class CPluginHarness {
public:
    explicit CPluginHarness(const char* name);
    ~CPluginHarness();
    CPluginHarness(const CPluginHarness&) = delete;
    CPluginHarness& operator=(const CPluginHarness&) = delete;

    BOOL IsLoaded() const { return m_module != nullptr; }
    HMODULE Module() const { return m_module; }
    // The loader's reason when it did not load.
    const CString& GetError() const { return m_strError; }
    const CString& GetPath() const { return m_strPath; }

    // The export `name` as `Proc`, null when missing.
    template <class Proc>
    Proc Export(const char* name) const
    {
        return GetProcAddressAs<Proc>(m_module, name);
    }

private:
    CString m_strPath;
    CString m_strError;
    HMODULE m_module = nullptr;
};

// The path of a module in KX's plug-ins folder.
CString PluginModulePath(const char* name);

// Empties KX of a command's model and its result files.
void ResetKx();

// A file dialog's answer: `path` (a native path) chosen with OK.
CommonDialogAnswer ChosenFile(const std::string& path);

// Small KX builders for fixtures: each answers the new object's handle.
// A table with key 1 (code) and optional key 3 (label).
int KxAddTable(const char* code, const char* label = nullptr);
// An attribute of `table` with its standard values (key, text pairs, flag 1).
int KxAddAttribute(int table, const char* code, std::initializer_list<std::pair<short, const char*>> values = {});
// An index of `table` over the attribute codes given, ascending unless the
// code starts with "-"; `unique` sets key 201.
int KxAddIndex(int table, const char* code, std::initializer_list<const char*> members, BOOL unique = FALSE);
// A user type with its standard values (flag 1).
int KxAddUserType(const char* code, std::initializer_list<std::pair<short, const char*>> values = {});
