#pragma once
// The arguments of a tool of the tool box in the program's own windows: the
// implementation of CToolDialogHost the program installs (CWindowDialogHosts).

#include "records/ToolDialogHost.h"

class CWindowToolDialogHost : public CToolDialogHost {
public:
    BOOL AskToolArguments(CWnd* parent, CString& arguments) override;
};
