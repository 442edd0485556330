#pragma once
// The dialogs of the database generations in the program's own windows: the
// implementation of CGenerationDialogHost the program installs (CWindowDialogHosts).

#include "dbgen/GenerationDialogHost.h"

class CWindowGenerationDialogHost : public CGenerationDialogHost {
public:
    BOOL EditScriptGeneration(CWnd* parent, CScriptGenerationRequest& request) override;
    BOOL ShowGenerationEnd(CWnd* parent, const CString& message, const CString& instructions) override;
    CModelProgress* OpenProgress(CWnd* parent, UINT line1, UINT caption, UINT line2, UINT line3,
                                 UINT line4) override;
};
