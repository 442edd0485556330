#pragma once
// The base library: message and label texts by number, the resource module
// that holds its named bitmaps, and the tip of the day.
//
// Texts come from two tables compiled into the library (resources/vrdll):
// French, the program's language, and an English variant that the program
// selects when the profile value "Langue" is 1. An id missing from the English
// table takes the French text; an id missing from both gives an empty text.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Handle of the library's resource module, from which callers load bitmaps by
// name. Opaque: only the library knows what it points to.
struct VRDLLModule;
using HINSTANCE = VRDLLModule*;

// Text of an id: zero-terminated Windows-1252 bytes owned by the library and
// unchanged for the whole run, never null. `flag` is 1 at every call site; any
// other value behaves as 1.
const char* GetDLLString(int id, int flag);
// The same text as a CString (bytes taken as they are).
CString GetDLLText(int id);

// The library's resource module; never null. `flag` behaves as for GetDLLString.
HINSTANCE GetDLLInstance(int flag);

// Shows the tip of the day owned by `window`. The result is not used by callers.
BOOL ExecAstuceOnDay(void* window, LPCTSTR applicationName, LPCTSTR directory, LPCTSTR profileName);
// The window layer installs what shows the tip (none: nothing shows and
// ExecAstuceOnDay answers FALSE); answers the previous one.
using TipOfTheDayHandler = BOOL (*)(void* window, LPCTSTR applicationName, LPCTSTR directory, LPCTSTR profileName);
TipOfTheDayHandler SetTipOfTheDayHandler(TipOfTheDayHandler handler);

// Language of the texts. Chosen once at start-up, before the first text is
// asked for: a caller may keep a text's pointer for the whole run.
enum VRDLLLanguage : int { VRDLL_FRENCH = 0, VRDLL_ENGLISH = 1 };
void VRDLLSetLanguage(int language); // any value other than 1 selects French
int VRDLLGetLanguage();

// --- Text tables -----------------------------------------------------------
// A table is UTF-8 text, one text per line: the id in decimal, one or more
// tabs, the text in double quotes with the escapes \n \t \\ and \". Lines
// starting with "#" and blank lines are ignored. Texts are decoded to
// Windows-1252.

struct VRDLLTableError {
    int line = 0; // 1-based
    std::string reason;
};

using VRDLLTable = std::unordered_map<int, std::string>;

// Parses a table. Every line that is not a comment, a blank line or a
// well-formed entry is reported, as is a repeated id (the first one is kept)
// and a character that Windows-1252 cannot hold.
VRDLLTable VRDLLParseTable(std::string_view utf8, std::vector<VRDLLTableError>* errors);

// The compiled-in table of a language, as it is in the source file.
std::string_view VRDLLEmbeddedTable(int language);

// Problems found when the compiled-in table of a language was loaded; empty in
// a sound build.
const std::vector<VRDLLTableError>& VRDLLLoadErrors(int language);

// The ids of the compiled-in table of a language, ascending.
std::vector<int> VRDLLTableIds(int language);
