#pragma once
// The checks' questions in the program's own dialogs: the implementation of
// CCheckDialogHost the program installs.

#include "checks/CheckDialogHost.h"

class CWindowCheckDialogHost : public CCheckDialogHost {
public:
    BOOL SearchObjectInDirectory(WORD typeCode, const CString& objectName, WORD modelKind, CWnd* parent,
                                 SubscriptionReference& found) override;
    BOOL ChooseConsolidationModels(CConsolidation& run, CWnd* parent) override;
    void RunConsolidationDialog(CConsolidation& run, CWnd* parent) override;
};
