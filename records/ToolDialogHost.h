#pragma once
// CToolDialogHost: the dialog an external tool opens at its start (its
// arguments), which the windows define. The program installs the
// implementation that opens it, tests install doubles. With no host
// installed the tool is not started.

#include "platform/core/String.h"

class CWnd;

class CToolDialogHost {
public:
    virtual ~CToolDialogHost() = default;

    // The arguments of a tool that asks for them at each start, typed into
    // an empty field; TRUE on OK (the text may be empty). No host: FALSE.
    virtual BOOL AskToolArguments(CWnd* parent, CString& arguments)
    {
        (void)parent;
        (void)arguments;
        return FALSE;
    }
};

// Null when none is installed.
CToolDialogHost* GetToolDialogHost();
// Returns the previous one.
CToolDialogHost* SetToolDialogHost(CToolDialogHost* host);
