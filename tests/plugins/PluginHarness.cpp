// The plug-in tests' module loader and KX builders.

#include "tests/plugins/PluginHarness.h"

#include <string>

// Loads a plug-in module with KX emptied before and after, and fills KX with small models for the
// tests. Attributes and indexes are first built as pending objects under the owner -1, given their
// values there, and then attached to their table. The handle to use afterwards is the one the
// attaching call returns, not the pending one. Tables and user types are created directly, without
// that second step.
CString PluginModulePath(const char* name)
{
    return CString::FromAnsi(VRKXGetPluginsDirectory()) + name + ".so";
}

void ResetKx()
{
    VRKXDeleteAll();
    VRKXRemoveAllResultFiles();
}

CommonDialogAnswer ChosenFile(const std::string& path)
{
    CommonDialogAnswer answer;
    answer.result = IDOK;
    answer.paths = {CString::FromUtf8(path)};
    return answer;
}

CPluginHarness::CPluginHarness(const char* name) : m_strPath(PluginModulePath(name))
{
    ResetKx();
    m_module = LoadLibrary(m_strPath);
    // The reason is fetched straight after the failed load and kept, so a test can print it later.
    if (!m_module)
        m_strError = GetLibraryError();
}

CPluginHarness::~CPluginHarness()
{
    // KX is emptied below even when nothing was loaded.
    if (m_module)
        FreeLibrary(m_module);
    ResetKx();
}

int KxAddTable(const char* code, const char* label)
{
    const int table = VRKXCreateTable();
    VRKXSetTableExtAttValue(table, 1, code, 1);
    // Without a label, key 3 is left unset rather than written as an empty text.
    if (label)
        VRKXSetTableExtAttValue(table, 3, label, 1);
    return table;
}

int KxAddAttribute(int table, const char* code, std::initializer_list<std::pair<short, const char*>> values)
{
    const int pending = VRKXCreateAttribute(-1);
    VRKXSetAttributeExtAttValue(-1, pending, 1, code, 1);
    for (const auto& [key, text] : values)
        VRKXSetAttributeExtAttValue(-1, pending, key, text, 1);
    return VRKXSetAttributeInTable(table, pending);
}

int KxAddIndex(int table, const char* code, std::initializer_list<const char*> members, BOOL unique)
{
    const int pending = VRKXCreateIndex(-1);
    VRKXSetIndexExtAttValue(-1, pending, 1, code, 1);
    VRKXSetIndexExtAttValue(-1, pending, 201, unique ? "T" : "F", 1);
    for (const char* member : members) {
        // A leading "-" is only a marker: "-NAME" adds NAME with direction 0, "NAME" adds it with
        // direction 1.
        const bool descending = member[0] == '-';
        VRKXAddAttributeIndex(-1, pending, descending ? member + 1 : member, descending ? 0 : 1);
    }
    return VRKXSetIndexInTable(table, pending);
}

int KxAddUserType(const char* code, std::initializer_list<std::pair<short, const char*>> values)
{
    const int type = VRKXCreateExtType();
    VRKXSetExtTypeExtAttValue(type, 1, code, 1);
    for (const auto& [key, text] : values)
        VRKXSetExtTypeExtAttValue(type, key, text, 1);
    return type;
}
