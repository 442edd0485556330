#pragma once
// CObjectDialogHost: the dialogs every model object may open (the file
// attached to it), which the windows define. The program installs the
// implementation that opens them, tests install doubles. With no host
// installed nothing is attached.

#include "platform/core/String.h"

class CWnd;

// The choices of the file attached to an object.
struct AssociatedFileChoice {
    enum Action { kCancel, kAttach, kDetach };
    Action action = kCancel;
    CString path; // the file chosen (kAttach)
    BOOL image = FALSE;
    BOOL view = FALSE; // the file is to be shown once attached
};

class CObjectDialogHost {
public:
    virtual ~CObjectDialogHost() = default;

    // The file attached to an object: `path` the one attached now, `folder`
    // where the choice starts, `image` whether it is shown as a picture.
    // No host: kCancel.
    virtual AssociatedFileChoice ChooseAssociatedFile(CWnd* parent, const CString& title, const CString& filter,
                                                      const CString& path, const CString& folder, BOOL image) = 0;
};

// Null when none is installed.
CObjectDialogHost* GetObjectDialogHost();
// Returns the previous one.
CObjectDialogHost* SetObjectDialogHost(CObjectDialogHost* host);
