#pragma once
// CLibraryDialogHost: the dialogs of the libraries and options the
// documents use (the options of each model kind, the domain library, the
// user types, the workspace's typologies), which the windows define. The
// program installs the implementation that opens them, tests install
// doubles. With no host installed every question gets the answer its
// dialog gives when it is closed without OK (told at each function).

#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

class CDiagramState;
class CListDomaines;
class COptionsMCD;
class COptionsMGA;
class COptionsMLDR;
class CWnd;

class CLibraryDialogHost {
public:
    virtual ~CLibraryDialogHost() = default;

    // The options of a model kind, written back on OK. No host: FALSE.
    virtual BOOL EditOptionsMCD(COptionsMCD& options) = 0;
    virtual BOOL EditOptionsMLDR(COptionsMLDR& options) = 0;
    virtual BOOL EditOptionsMGA(COptionsMGA& options) = 0;

    // An imported domain whose name the library has already: IDOK replaces
    // it, IDNO keeps the library's, IDYES replaces it and every other one,
    // IDCANCEL stops the import. No host: IDCANCEL.
    virtual int AskDomainReplace(const CString& domainName) = 0;

    // --- Domain library
    // The library dialog on the working copy `working`, which the caller
    // takes over on IDOK. No host: IDCANCEL, unchanged.
    virtual INT_PTR EditDomainLibrary(CListDomaines& working)
    {
        (void)working;
        return IDCANCEL;
    }

    // --- User types
    // The user types dialog of the state's model, which writes the types back
    // and propagates them itself on OK. No host: nothing.
    virtual void EditUserTypes(CDiagramState* state) { (void)state; }

    // The workspace's six typologies in their dialog. No host: nothing.
    virtual void EditTypologies(CWnd* parent) { (void)parent; }
};

// Null when none is installed.
CLibraryDialogHost* GetLibraryDialogHost();
// Returns the previous one.
CLibraryDialogHost* SetLibraryDialogHost(CLibraryDialogHost* host);
