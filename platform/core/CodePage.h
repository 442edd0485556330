#pragma once
// Scripts written with the "ANSI" option off are in the OEM code page of the
// DOS tools that run them (code page 850); the program's texts are
// Windows-1252. A character that the other code page lacks becomes "?" (the
// typographic quotes, dashes and the euro sign of Windows-1252; the box
// drawing characters of 850), as the system's own conversion did.

#include "platform/core/String.h"

CString AnsiToOem(const CString& text);
CString OemToAnsi(const CString& text);
