#pragma once
// The program's string table, French with an English variant (chosen when the
// profile value "Langue" is 1; what the English variant lacks comes from the
// French one). Both are text files under resources/strings/, compiled into
// this library, so that code without windows reads its texts by number. The
// language also chooses the dialog templates and menus of the user interface.

#include "platform/core/String.h"

// 0 French, 1 English.
void AfxSetResourceLanguage(int language);
int AfxGetResourceLanguage();

// A text of the string table; FALSE, and an empty text, when the id has none.
BOOL AfxLoadString(UINT id, CString& text);
CString AfxLoadString(UINT id);
