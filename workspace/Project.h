#pragma once
// The workspace's project: the models of the workspace and the way every
// part of the program opens one of them. The explorer's workspace holds one
// project for the whole run; without a project file it is the virtual
// project, named at start-up and with no file of its own.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CDocument;

class CProject : public CObject {
    DECLARE_DYNAMIC(CProject)
public:
    CProject() = default;
    ~CProject() override = default;
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // The name the project goes by: its file's path, or the virtual project's
    // name. Kept as given: it may be a path that is opened again.
    void SetPath(const CString& path) { m_strPath = path; }
    const CString& GetPath() const { return m_strPath; }

    // Opens the model (or activates it when it is open) through the
    // application and shows the sub-model of that code, else of that name;
    // `newlyOpened` tells whether this call opened it. Null when it did not open.
    CDocument* OpenOrActivateModel(const CString& path, BOOL& newlyOpened, WORD subModelCode,
                                   const CString& subModelName, BOOL activate);
    CDocument* OpenModel(const CString& path, WORD subModelCode, const CString& subModelName, BOOL activate);

private:
    CString m_strPath;
};

// The workspace's project: one for the whole run.
// PENDING: CExplorerView: owns the project of the open workspace.
CProject& GetWorkspaceProject();
// The path of the open workspace file; empty while no workspace is open.
// PENDING: CExplorerView::GetWorkspacePath: the explorer's open workspace.
CString GetWorkspacePath();
