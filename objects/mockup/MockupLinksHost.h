#pragma once
// The files a mock-up names, for the model-links dialog that checks and
// repairs them: the mock-up editor answers (mockup/WindowMockupHost) once
// the program installs it; with none installed, a mock-up names no file.

#include "platform/core/String.h"

#include <vector>

class CDocument;
class CObject;

class CMockupLinksHost {
public:
    virtual ~CMockupLinksHost() = default;
    // Kind 3 a push button's target, kind 7 the linked file of a control or
    // of the form; `holder` is the object.
    struct LinkedPath {
        int kind = 0;
        CString path;
        CObject* holder = nullptr;
    };
    virtual std::vector<LinkedPath> CollectLinkedPaths(CDocument* doc) const { (void)doc; return {}; }
    // The holder's path of that kind becomes `path` (empty: none); the
    // mock-up is marked modified.
    virtual void SetLinkedPath(CDocument* doc, CObject* holder, int kind, const CString& path) const
    {
        (void)doc; (void)holder; (void)kind; (void)path;
    }
};

// Null when none is installed.
CMockupLinksHost* GetMockupLinksHost();
// Returns the previous one.
CMockupLinksHost* SetMockupLinksHost(CMockupLinksHost* host);
