#pragma once
// CEditorDialogHost: the dialogs of the text editor (tab width, page
// setup), which the dialogs' library defines above the editor. The program
// installs the implementation that opens them, tests install doubles. With
// no host installed nothing changes.

#include "platform/core/String.h"

class CWnd;

class CEditorDialogHost {
public:
    virtual ~CEditorDialogHost() = default;

    // The tab width in characters, in its dialog (1 to 16; a changed width
    // is kept in the profile); TRUE on OK. No host: FALSE.
    virtual BOOL EditTabWidth(CWnd* parent, UINT& width)
    {
        (void)parent;
        (void)width;
        return FALSE;
    }
    // The printed header and footer, in the page setup (what changed is
    // kept in the profile); TRUE on OK. No host: FALSE.
    virtual BOOL EditPageSetup(CWnd* parent, CString& header, CString& footer)
    {
        (void)parent;
        (void)header;
        (void)footer;
        return FALSE;
    }
};

// Null when none is installed.
CEditorDialogHost* GetEditorDialogHost();
// Returns the previous one.
CEditorDialogHost* SetEditorDialogHost(CEditorDialogHost* host);
