#pragma once
// The libraries' preferences, domains, typologies and user types in the program's own windows: the
// implementation of CLibraryDialogHost the program installs (CWindowDialogHosts).

#include "document/LibraryDialogHost.h"

class CWindowLibraryDialogHost : public CLibraryDialogHost {
public:
    BOOL EditOptionsMCD(COptionsMCD& options) override;
    BOOL EditOptionsMLDR(COptionsMLDR& options) override;
    BOOL EditOptionsMGA(COptionsMGA& options) override;
    int AskDomainReplace(const CString& domainName) override;
    void EditTypologies(CWnd* parent) override;
    void EditUserTypes(CDiagramState* state) override;
    INT_PTR EditDomainLibrary(CListDomaines& working) override;
};
