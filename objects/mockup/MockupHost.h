#pragma once
// What code below the mock-up editor asks of a document that is a mock-up.
// The mock-up editor answers (mockup/WindowMockupHost) once the program
// installs it; with no host installed, no document is a mock-up.

#include "platform/core/String.h"

class CDocument;

class CMockupHost {
public:
    virtual ~CMockupHost() = default;
    // TRUE when `doc` is a mock-up document.
    virtual BOOL IsMockup(const CDocument* doc) const
    {
        (void)doc;
        return FALSE;
    }
};

// Null when none is installed.
CMockupHost* GetMockupHost();
// Returns the previous one.
CMockupHost* SetMockupHost(CMockupHost* host);
