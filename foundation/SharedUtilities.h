#pragma once
// Free functions that every subsystem of the program calls.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

// Cuts a text into about `lineCount` lines of about equal length, at spaces,
// for drawing a name inside a figure; each line keeps its trailing space.
// `lineCount` keeps the count asked for, whatever the number of lines made,
// except that an empty text sets it to 0 and a count below 1 becomes 1.
void SplitTextBalanced(const CString& text, CStringList& lines, int& lineCount);
