#pragma once
// A modeless progress window the model and its services keep open while they
// work: four lines they rewrite; "Annuler" sets the program-wide cancel flag.
// Deleting it closes the window. The windows make it (a dialog host).

#include "platform/core/String.h"

class CModelProgress {
public:
    virtual ~CModelProgress() = default;
    // Line 0 to 3.
    virtual void SetLine(int line, const CString& text) = 0;
};
