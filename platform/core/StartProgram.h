#pragma once
// Starting another program: with an argument list, never through a shell, so
// that no file name can change what is run.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

#include <string>

// Starts `program` (a path, or a name looked up along PATH) with the
// arguments, detached, without a shell. Above 32 when it started; else the
// code of the failure: 2 no such program, 3 no such directory, 5 access
// denied, 8 out of memory, 11 not an executable. With `standardInput`, the
// program reads those bytes on its standard input (a secret goes there,
// never among the arguments, which other users can list).
UINT StartProgram(const CString& program, const CStringArray& arguments,
                  const std::string* standardInput = nullptr);

// The program `name` found along PATH (absolute entries only: an empty or
// relative one stands for the working folder, from which no program named
// in the settings may start); empty when there is none.
std::string FindProgramInPath(const std::string& name);
