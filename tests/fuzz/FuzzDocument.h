#pragma once
// One model document per fuzzing process, returned to the state of a new one
// before each input: making a document costs more than reading most inputs.

#include "document/MessageDoc.h"

// The process's document, first returned to the state of a new one.
inline CMessageDoc& NewFuzzDocument()
{
    // Left as made: the option records that a new document reads from the profile.
    static CMessageDoc fresh;
    static CMessageDoc document;
    document.ResetToNew(fresh);
    return document;
}
