#pragma once
// The program's own window resources: its dialog templates, menus and tool
// bars, French with an English variant in the language of the string table
// (platform/vrdll/StringTable.h; what the English variant lacks comes from the
// French one). They are text files under resources/, compiled into the program.

#include "platform/core/String.h"
#include "platform/vrdll/StringTable.h"

#include <string>
#include <string_view>
#include <vector>

struct DialogControlTemplate {
    UINT id = 0;
    CString className; // STATIC, BUTTON, EDIT, LISTBOX, COMBOBOX, ... or a registered custom class
    CString text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    UINT id = 0;
    CString caption;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
    DWORD exStyle = 0;
    int fontSize = 8;
    CString fontName;
    std::vector<DialogControlTemplate> controls;
};

// The template of a dialog, or null when the program has none of that id.
const DialogTemplate* AfxFindDialogTemplate(UINT id);

// Parses dialog templates. The text has one statement per line:
//   DIALOG id x y cx cy "caption"
//   STYLE name ...          EXSTYLE name ...        FONT size "face"
//   CONTROL id CLASS "text" x y cx cy [name ...]   (styles; "EX:name" for an extended style)
//   END
// "#" starts a comment line. Style names are the window and control style
// names; a number is taken as it is. Every fault is reported with its line.
struct ResourceError {
    int line = 0;
    std::string reason;
};
std::vector<DialogTemplate> ParseDialogTemplates(std::string_view utf8, std::vector<ResourceError>* errors);

// Menu and accelerator resources (resources/menus/), one statement a line:
//   MENU id                          ACCELERATORS id
//   POPUP "text" [options]             "C", id, VIRTKEY, CONTROL [, SHIFT] [, ALT]
//   MENUITEM "text\tShortcut", id [, options]   VK_DELETE, id, VIRTKEY
//   MENUITEM SEPARATOR                 "a", id        (a character)
//   END (closes POPUP, MENU and ACCELERATORS)
// Options: GRAYED, INACTIVE, CHECKED, MENUBREAK, MENUBARBREAK, HELP.
struct MenuTemplateItem {
    UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, ...
    UINT id = 0;
    CString text;
    std::vector<MenuTemplateItem> items; // of a pop-up
};
struct MenuTemplate {
    UINT id = 0;
    std::vector<MenuTemplateItem> items;
};
struct AcceleratorTemplateEntry {
    BYTE fVirt = 0; // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key = 0;
    WORD cmd = 0;
};
struct AcceleratorTemplate {
    UINT id = 0;
    std::vector<AcceleratorTemplateEntry> entries;
};
struct MenuResources {
    std::vector<MenuTemplate> menus;
    std::vector<AcceleratorTemplate> accelerators;
};
MenuResources ParseMenuResources(std::string_view utf8, std::vector<ResourceError>* errors);

// The program's menu or accelerator table of that id; null when none.
const MenuTemplate* AfxFindMenuTemplate(UINT id);
const AcceleratorTemplate* AfxFindAcceleratorTemplate(UINT id);

// Tool bar resources (resources/toolbars/, one table for both languages):
//   TOOLBAR id cx cy          (the image size; the bitmap of the same id holds the images)
//   BUTTON id [image]         (images follow the buttons in order unless given)
//   SEPARATOR
//   END
struct ToolBarTemplateItem {
    UINT id = 0; // 0 for a separator
    int image = -1;
};
struct ToolBarTemplate {
    UINT id = 0;
    int cx = 16, cy = 15;
    std::vector<ToolBarTemplateItem> items;
};
std::vector<ToolBarTemplate> ParseToolBarResources(std::string_view utf8, std::vector<ResourceError>* errors);
// The program's tool bar resource of that id; null when none.
const ToolBarTemplate* AfxFindToolBarTemplate(UINT id);

// --- A module's own resources (platform/core/Module.h) ------------------------------------
// The texts are those of the program's resources (dialogs, menus with their
// accelerators, tool bars); a module may register several, and the first
// resource of an id stays (an earlier set overrides a later one; the same
// id twice in one text is reported with `what`). While the
// module is current the AfxFind...Template lookups answer from its resources
// alone. A library's resources leave when it is freed.
void AfxRegisterModuleDialogs(ModuleId module, std::string_view frenchUtf8, std::string_view englishUtf8,
                              const char* what);
void AfxRegisterModuleMenus(ModuleId module, std::string_view frenchUtf8, std::string_view englishUtf8,
                            const char* what);
void AfxRegisterModuleToolBars(ModuleId module, std::string_view utf8, const char* what);
