#pragma once
// The diagram view's print, progress and layout dialogs in the program's own windows: the
// implementation of CViewDialogHost the program installs (CWindowDialogHosts).

#include "diagram/view/ViewDialogHost.h"

class CWindowViewDialogHost : public CViewDialogHost {
public:
    CPrintDialog* CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings) override;
    CModelProgress* OpenProgress(CWnd* parent, UINT line1) override;
    INT_PTR ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals) override;
    BOOL EditLayoutOptions(CWnd* parent) override;
};
