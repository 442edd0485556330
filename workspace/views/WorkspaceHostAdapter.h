#pragma once
// The workspace's answers to the model's questions: the project of the open
// workspace, the explorer, the dictionary and the hierarchical navigator.
// The program installs one at start-up.

#include "foundation/WorkspaceHost.h"

class CWorkspaceHostAdapter : public CWorkspaceHost {
public:
    // Installs the adapter for the whole run.
    static void Install();

    CDocument* OpenModelInWorkspace(LPCTSTR path, WORD subModelCode, LPCTSTR subModelName) override;
    CString GetModelDisplayName(const CString& path, BOOL withKind) const override;
    CDocumentHeader* FindProjectModelHeader(const CString& path) const override;
    std::vector<CDocumentHeader*> GetProjectModelHeaders() const override;
    BOOL GetProjectAskKeepFile() const override;
    void SetProjectAskKeepFile(BOOL ask) override;
    BOOL SetProjectReferenceObject(CMessageObject* object, const CString& path, const CString& name) override;
};
