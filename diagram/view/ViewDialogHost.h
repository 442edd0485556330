#pragma once
// CViewDialogHost: the dialogs of the diagram view's long jobs (the model
// print set-up, the automatic layout's progress, wizard and options), which
// the windows define. The program installs the implementation that opens
// them, tests install doubles. With no host installed nothing is printed
// and the layout does not run.

#include "diagram/ModelProgress.h"
#include "diagram/view/ModelPrint.h"
#include "platform/core/Collections.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

class CMessageView;
class CPrintDialog;
class CWnd;

class CViewDialogHost {
public:
    virtual ~CViewDialogHost() = default;

    // The print dialog of a diagram view (the model print set-up), to be
    // owned by the print job in place of its default dialog and run by the
    // print preparation. `settings` come in with the bounds and the
    // black-and-white flag and, when the dialog ends with OK, hold its
    // choices; both `view` and `settings` must outlive the dialog.
    // No host: null (nothing is printed).
    virtual CPrintDialog* CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings)
    {
        (void)view;
        (void)settings;
        return nullptr;
    }

    // --- Automatic layout
    // The progress window of a long model operation, its first line string
    // `line1` of the program's table; clears the cancel flag. No host: null.
    virtual CModelProgress* OpenProgress(CWnd* parent, UINT line1)
    {
        (void)parent;
        (void)line1;
        return nullptr;
    }
    // The wizard over the sub-model proposals of the automatic layout
    // (CRecuitGroupe, owned by the caller); `mode` 1 for a new arrangement.
    // IDOK or IDCANCEL. No host: IDCANCEL, proposals unchanged.
    virtual INT_PTR ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals)
    {
        (void)view;
        (void)mode;
        (void)proposals;
        return IDCANCEL;
    }
    // The options of the automatic layout, kept in the profile. No host: FALSE.
    virtual BOOL EditLayoutOptions(CWnd* parent)
    {
        (void)parent;
        return FALSE;
    }
};

// Null when none is installed.
CViewDialogHost* GetViewDialogHost();
// Returns the previous one.
CViewDialogHost* SetViewDialogHost(CViewDialogHost* host);
