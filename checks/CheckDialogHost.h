#pragma once
// CCheckDialogHost: the dialogs the checks' windowless parts open, which the
// windows define (checks/views). The program installs the implementation
// that opens them, tests install doubles. With no host installed every
// question gets the answer its dialog gives when it is closed without OK.

#include "document/DocumentDialogHost.h"
#include "platform/core/String.h"

class CConsolidation;
class CWnd;

class CCheckDialogHost {
public:
    virtual ~CCheckDialogHost() = default;

    // The search of a directory for the model files of `modelKind` that hold
    // the object (type code and name), referents only, sub-folders included.
    // TRUE with the model chosen and the object's ids there. No host: FALSE.
    virtual BOOL SearchObjectInDirectory(WORD typeCode, const CString& objectName, WORD modelKind, CWnd* parent,
                                         SubscriptionReference& found) = 0;

    // "Consolidation de modèles" (20202): the models of the run's kind and
    // the default reference are chosen into the run. TRUE on OK. No host: FALSE.
    virtual BOOL ChooseConsolidationModels(CConsolidation& run, CWnd* parent)
    {
        (void)run;
        (void)parent;
        return FALSE;
    }
    // The consolidation dialog (20199), modal for the whole run. No host: nothing.
    virtual void RunConsolidationDialog(CConsolidation& run, CWnd* parent)
    {
        (void)run;
        (void)parent;
    }
};

// Null when none is installed.
CCheckDialogHost* GetCheckDialogHost();
// Returns the previous one.
CCheckDialogHost* SetCheckDialogHost(CCheckDialogHost* host);
