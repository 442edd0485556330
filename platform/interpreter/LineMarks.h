#pragma once
// The marks a user sets on the lines of a script (breakpoints, bookmarks,
// the current statement): the code editor draws and edits them, the form
// bindings keep them with their procedure text and the engine host turns
// the breakpoints into positions of the compiled script.

#include "platform/core/Collections.h"

// Mark bits of a line.
enum : int { kMarkBreakpoint = 1, kMarkBookmark = 2, kMarkCurrent = 4 };

// One line's marks: 0-based line, its first character, the bits.
struct LineMark {
    int line = 0;
    int position = 0;
    int bits = 0;
};
using CLineMarkArray = CArray<LineMark, const LineMark&>;
