#pragma once
// The checks' windows (checks/views): the results document and view, the
// coherence navigator, the profile dialogs and sheet, the consolidation
// dialogs, the value and constraint-type dialogs, the profile choice the
// generations offer (CheckProfileChoice.h), the lists of check criteria and
// messages; and this answer to the checks' dialog host.
//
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
