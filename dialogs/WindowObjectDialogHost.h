#pragma once
// The associated-file choice of an object in the program's own windows: the
// implementation of CObjectDialogHost the program installs (CWindowDialogHosts).

#include "foundation/ObjectDialogHost.h"

class CWindowObjectDialogHost : public CObjectDialogHost {
public:
    AssociatedFileChoice ChooseAssociatedFile(CWnd* parent, const CString& title, const CString& filter,
                                              const CString& path, const CString& folder, BOOL image) override;
};
