#pragma once
// CTransformDialogHost: the dialogs the model transformations open (the
// options of the passage to a logical model, the references assistant),
// which the windows define. The program installs the implementation that
// opens them, tests install doubles. With no host installed the
// transformations do not run.

#include "platform/core/String.h"

class CTransformationMCDMLD;
class CWnd;

class CTransformDialogHost {
public:
    virtual ~CTransformDialogHost() = default;

    // --- Generation of a logical model
    // The options of the passage to the logical model in their dialog, the
    // profile named `checkProfileName` selected first; on OK every option of
    // `options` takes the dialog's value (the profile chosen as its
    // `checkProfile`) and TRUE is answered; after Cancel `options` is as it
    // was. No host: FALSE.
    virtual BOOL EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                            const CString& checkProfileName)
    {
        (void)parent;
        (void)options;
        (void)checkProfileName;
        return FALSE;
    }

    // --- Rebuild of referential links
    // The references assistant: how key attribute names are matched (0
    // prefixes, 1 suffixes, 2 neither) and whether stripped names are put
    // back; the dialog starts from the values the profile keeps and keeps
    // the chosen ones. TRUE on OK with both given back. No host: FALSE.
    virtual BOOL AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes)
    {
        (void)parent;
        (void)match;
        (void)keepCodes;
        return FALSE;
    }
};

// Null when none is installed.
CTransformDialogHost* GetTransformDialogHost();
// Returns the previous one.
CTransformDialogHost* SetTransformDialogHost(CTransformDialogHost* host);
