#pragma once
// A module of the test's own for the framework's classes: the framework's
// texts and templates, and the target strings of one library, current for
// the fixture's life. The profile folder is the test's.

#include "platform/core/Module.h"
#include "platform/core/String.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/StringTable.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

inline std::string ReadSourceFile(const char* relative)
{
    std::ifstream in(std::string(VANDREL_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A module whose texts are `libraryTexts` (string table lines), then the framework's.
inline ModuleId MakeFrameworkModule(const std::string& libraryTexts, const std::string& libraryDialogs = {})
{
    const ModuleId module = AfxNewModule();
    AfxRegisterModuleStrings(module, libraryTexts, "", "test library");
    AfxRegisterModuleStrings(module, ReadSourceFile("resources/plugins/framework/texts.fr.txt"),
                             ReadSourceFile("resources/plugins/framework/texts.en.txt"), "framework");
    if (!libraryDialogs.empty())
        AfxRegisterModuleDialogs(module, libraryDialogs, "", "test library");
    AfxRegisterModuleDialogs(module, ReadSourceFile("resources/plugins/framework/dialogs.fr.rc"),
                             ReadSourceFile("resources/plugins/framework/dialogs.en.rc"), "framework");
    return module;
}

// The strings of each library's types and sections, as its own table holds them.
inline const std::string kMagicTexts =
    "26000\t\"Alpha\"\n26001\t\"Numérique\"\n26002\t\"Numérique(l,p)\"\n26003\t\"Logique\"\n"
    "26004\t\"Date\"\n26005\t\"Temps\"\n26006\t\"Mémo\"\n26007\t\"Blob\"\n"
    "27135\t\"Magic vers VR\"\n27136\t\"VR vers Magic\"\n27137\t\"Types Magic v7\"\n27138\t\"Types Vandrel\"\n"
    "2001\t\"Impossibe d'ouvrir le script\"\n2002\t\"Symbole '=' attendu\"\n"
    "2003\t\"Accolade ouvrante attendue\"\n2004\t\"guillemet attendu\"\n2005\t\"Numéro de champ incorrect\"\n"
    "31000\t\"FILE\"\n31001\t\"NAME\"\n";
inline const std::string kProgressTexts =
    "26000\t\"CHARACTER\"\n26001\t\"DATE\"\n26002\t\"DECIMAL\"\n26003\t\"INTEGER\"\n26004\t\"LOGICAL\"\n"
    "26005\t\"RECID\"\n27135\t\"Progress vers VR\"\n27136\t\"VR vers Progress\"\n";
inline const std::string kAS400Texts =
    "26000\t\"Alphanumérique\"\n26001\t\"Numérique condensé\"\n26002\t\"Numérique étendu\"\n"
    "26003\t\"Numérique flottant\"\n26004\t\"Numérique binaire\"\n26005\t\"Hexadécimal\"\n26006\t\"Date\"\n"
    "26007\t\"Heure\"\n26008\t\"Date/Heure\"\n27001\t\"AS/400 vers VR\"\n27002\t\"VR vers AS/400\"\n";
inline const std::string kNatstarTexts =
    "26000\t\"NONE\"\n26001\t\"INTEGER\"\n26002\t\"FLOAT\"\n26003\t\"DECIMAL\"\n26004\t\"STRING\"\n"
    "26005\t\"BOOLEAN\"\n26006\t\"PASSWORD\"\n26007\t\"DATE\"\n26008\t\"TIME\"\n26009\t\"DATETIME\"\n"
    "26010\t\"TEXT\"\n26011\t\"ARRAY\"\n26012\t\"STRUCTURE\"\n26013\t\"GRAPHIC\"\n"
    "27135\t\"Natstar vers VR\"\n27136\t\"VR vers Natstar\"\n";

// Each library's module, made once for the program.
inline ModuleId MagicModule()
{
    static const ModuleId module = MakeFrameworkModule(kMagicTexts);
    return module;
}
inline ModuleId ProgressModule()
{
    static const ModuleId module = MakeFrameworkModule(kProgressTexts);
    return module;
}
inline ModuleId AS400Module()
{
    static const ModuleId module = MakeFrameworkModule(kAS400Texts);
    return module;
}
inline ModuleId NatstarModule()
{
    static const ModuleId module = MakeFrameworkModule(kNatstarTexts);
    return module;
}

// The library's module current and a profile folder of the test's own.
class CFrameworkScope {
public:
    explicit CFrameworkScope(ModuleId module) : m_scope(module) {}

private:
    vtest::IsolatedSettings m_settings;
    CModuleScope m_scope;
};
