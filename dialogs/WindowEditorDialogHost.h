#pragma once
// The text editor's dialogs in the program's own windows: the
// implementation of CEditorDialogHost the program installs (CWindowDialogHosts).

#include "editor/text/EditorDialogHost.h"

class CWindowEditorDialogHost : public CEditorDialogHost {
public:
    BOOL EditTabWidth(CWnd* parent, UINT& width) override;
    BOOL EditPageSetup(CWnd* parent, CString& header, CString& footer) override;
};
