#pragma once
// What KX's reverse engines reach of the store beyond KX.h: the longest name
// they read, and the windows and text sink the program installed. Not for
// callers outside platform/kx.

#include "platform/kx/KX.h"

// The longest name of the current run: set to 0 when a run starts, then
// raised by each name read. VRKXGetTailleCodeMaxi answers it.
void KxSetLongestCode(int length);
// Raises the longest name to the length of `code` (bytes) when it is longer;
// a null code counts as empty.
void KxNoteCodeLength(const char* code);

// The windows the program installed (members null when none).
const VRKXWindowHook& KxWindowHook();
// The installed sink, null when none.
VRKXTextSink KxTextSink();
