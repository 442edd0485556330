// The module's identity and resources, its application object and the guard
// of every export.

#include "plugins/framework/PluginApp.h"

#include "plugins/framework/L4GTextIds.h"

#include "platform/core/EmbeddedText.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "platform/vrdll/StringTable.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

// The module's resources, compiled in by the build (plugins/CMakeLists.txt):
// the module's own, then the framework's.
extern const unsigned char plugin_texts_fr[], plugin_texts_en[], plugin_dialogs_fr[], plugin_dialogs_en[],
    plugin_menus_fr[], plugin_menus_en[], plugin_toolbars[], plugin_framework_texts_fr[],
    plugin_framework_texts_en[], plugin_framework_dialogs_fr[], plugin_framework_dialogs_en[];
extern const std::size_t plugin_texts_fr_size, plugin_texts_en_size, plugin_dialogs_fr_size, plugin_dialogs_en_size,
    plugin_menus_fr_size, plugin_menus_en_size, plugin_toolbars_size, plugin_framework_texts_fr_size,
    plugin_framework_texts_en_size, plugin_framework_dialogs_fr_size, plugin_framework_dialogs_en_size;
extern const VandrelEmbeddedFile plugin_pictures[];
extern const std::size_t plugin_pictures_count;

namespace {


// The framework's templates of the ids the module's own templates (in
// either language) do not have: a library gives its own (its titles, its
// control ids) for most, and a framework template in one language would
// stand in for the module's in the other.
std::string MissingTemplates(std::string_view templates, std::string_view ownFrench, std::string_view ownEnglish)
{
    std::set<UINT> own;
    for (const std::string_view text : {ownFrench, ownEnglish})
        for (const DialogTemplate& t : ParseDialogTemplates(text, nullptr))
            own.insert(t.id);
    std::string kept;
    bool keep = false;
    size_t start = 0;
    while (start < templates.size()) {
        size_t end = templates.find('\n', start);
        end = end == std::string_view::npos ? templates.size() : end + 1;
        const std::string_view line = templates.substr(start, end - start);
        if (line.rfind("DIALOG ", 0) == 0)
            keep = own.count(static_cast<UINT>(std::strtoul(std::string(line.substr(7)).c_str(), nullptr, 10))) == 0;
        if (keep)
            kept.append(line);
        if (line.rfind("END", 0) == 0)
            keep = false;
        start = end;
    }
    return kept;
}

ModuleId RegisterModule()
{
    // Inside LoadLibrary the loading library's number; compiled into a
    // program (a test, a fuzz target) a module of its own all the same.
    ModuleId module = AfxGetLoadingModule();
    if (module == kProgramModule)
        module = AfxNewModule();
    const char* name = g_l4gPlugin.libraryName;
    // The first registration of an id stays: the module's own texts win
    // over the framework's of the same id; its templates replace the
    // framework's of their ids in both languages.
    AfxRegisterModuleStrings(module, EmbeddedText(plugin_texts_fr, plugin_texts_fr_size),
                             EmbeddedText(plugin_texts_en, plugin_texts_en_size), name);
    AfxRegisterModuleStrings(module, EmbeddedText(plugin_framework_texts_fr, plugin_framework_texts_fr_size),
                             EmbeddedText(plugin_framework_texts_en, plugin_framework_texts_en_size), name);
    const std::string_view ownFrench = EmbeddedText(plugin_dialogs_fr, plugin_dialogs_fr_size);
    const std::string_view ownEnglish = EmbeddedText(plugin_dialogs_en, plugin_dialogs_en_size);
    AfxRegisterModuleDialogs(module, ownFrench, ownEnglish, name);
    const std::string_view frameworkFrench = EmbeddedText(plugin_framework_dialogs_fr, plugin_framework_dialogs_fr_size);
    const std::string_view frameworkEnglish = EmbeddedText(plugin_framework_dialogs_en, plugin_framework_dialogs_en_size);
    AfxRegisterModuleDialogs(module, MissingTemplates(frameworkFrench, ownFrench, ownEnglish),
                             MissingTemplates(frameworkEnglish, ownFrench, ownEnglish), name);
    AfxRegisterModuleMenus(module, EmbeddedText(plugin_menus_fr, plugin_menus_fr_size),
                           EmbeddedText(plugin_menus_en, plugin_menus_en_size), name);
    AfxRegisterModuleToolBars(module, EmbeddedText(plugin_toolbars, plugin_toolbars_size), name);
    AfxRegisterModulePictures(module, plugin_pictures, plugin_pictures_count);
    return module;
}

// Made at the module's static initialisation (by the application object
// below), while AfxGetLoadingModule still names the library.
ModuleId ModuleNumber()
{
    static const ModuleId module = RegisterModule();
    return module;
}

CL4GPluginApp g_theApp;

} // namespace

CL4GPluginApp::CL4GPluginApp() : CWinApp(g_l4gPlugin.applicationName, ModuleNumber()) {}

BOOL CL4GPluginApp::InitInstance() { return TRUE; }

int CL4GPluginApp::ExitInstance() { return CWinApp::ExitInstance(); }

ModuleId L4GModule() { return ModuleNumber(); }

CString L4GProfilePath()
{
    CString path = GetUserConfigDirectory();
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/')
        path += "/";
    return path + g_l4gPlugin.libraryName + ".INI";
}

CL4GExportScope::CL4GExportScope(void* parentWindow) : m_module(ModuleNumber())
{
    // The caller's window owns the module's dialogs and message boxes.
    m_parent = CWnd::FromHandle(static_cast<HWND>(parentWindow));
    m_previousMainWnd = g_theApp.m_pMainWnd;
    g_theApp.m_pMainWnd = m_parent;
}

CL4GExportScope::~CL4GExportScope() { g_theApp.m_pMainWnd = m_previousMainWnd; }

void L4GReportException(const std::exception* e)
{
    // A user exception means the user was told already, or asked to stop.
    if (dynamic_cast<const CUserException*>(e))
        return;
    CString text;
    if (const auto* framework = dynamic_cast<const CException*>(e))
        text = framework->GetErrorMessage();
    if (text.IsEmpty() && e)
        text = CString::FromAnsi(e->what());
    if (text.IsEmpty())
        text = "?";
    try {
        L4GMessageBox(text, MB_OK | MB_ICONSTOP);
    } catch (...) {
    }
}

int L4GMessageBox(const CString& text, UINT type)
{
    return MessageBoxWithCaption(text, g_l4gPlugin.applicationName, type);
}

int L4GNotAvailable()
{
    L4GMessageBox(AfxLoadString(g_l4gPlugin.notAvailableTextId), MB_OK);
    return 2;
}

int L4GInformation(const CString& text, int result)
{
    L4GMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return result;
}

BOOL L4GCopyResultPath(char* resultPath, const CString& path)
{
    // The caller's buffer holds 260 bytes, the terminator included.
    constexpr int kResultPathSize = 260;
    if (!resultPath)
        return FALSE;
    if (path.GetLength() >= kResultPathSize || std::memchr(path.Bytes().data(), 0, path.Bytes().size())) {
        CString text;
        text.Format(AfxLoadString(kIdsL4GResultPathTooLong).Bytes().c_str(), path.Bytes().c_str());
        L4GMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::memcpy(resultPath, path.Bytes().c_str(), static_cast<std::size_t>(path.GetLength()) + 1);
    return TRUE;
}

const char* L4GReturnCode(const CString& code)
{
    static CString s_code;
    s_code = code;
    return s_code.Bytes().c_str();
}
