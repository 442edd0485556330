#pragma once
// The program's string table, French with an English variant (chosen when the
// profile value "Langue" is 1; what the English variant lacks comes from the
// French one). Both are text files under resources/strings/, compiled into
// this library, so that code without windows reads its texts by number. The
// language also chooses the dialog templates and menus of the user interface.

#include "platform/core/Module.h"
#include "platform/core/String.h"

#include <string_view>

// 0 French, 1 English.
void AfxSetResourceLanguage(int language);
int AfxGetResourceLanguage();

// A text of the string table; FALSE, and an empty text, when the id has none.
BOOL AfxLoadString(UINT id, CString& text);
CString AfxLoadString(UINT id);

// A module's own texts, in the table form of resources/strings/ (French, and
// the English variant); a module may register several tables, and what is
// registered first for an id stays (an earlier table overrides a later one;
// faults of a table are reported on the standard error with `what`). While
// the module is current AfxLoadString answers from its texts alone, but the
// framework's prompts (FrameworkTextIds.h), which stay the platform's. A library's texts leave when it is freed.
void AfxRegisterModuleStrings(ModuleId module, std::string_view french, std::string_view english, const char* what);
