#pragma once
// CWorkspaceNamesHost: the names and entries the workspace gives the files
// of its project, as its project and its explorer show them, which titles,
// labels and path choices read. The workspace's adapter (workspace/views)
// implements it and the program installs it at start-up; tests install
// doubles. Without one installed, a default answers as if no workspace were
// open: a model goes by its path, nothing is found.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CWorkspaceNamesHost {
public:
    virtual ~CWorkspaceNamesHost() = default;

    // --- The project ---------------------------------------------------------------------------
    // The model's name as the project shows it, with its kind's prefix when
    // `withKind`; without a project, the path.
    virtual CString GetModelDisplayName(const CString& path, BOOL withKind) const;
    // The sub-model's name in its model as the project shows it; the name
    // itself without a project.
    virtual CString GetSubModelDisplayName(const CString& path, const CString& subModelName) const;

    // --- The explorer --------------------------------------------------------------------------
    // The path of the open workspace file; empty while none is open.
    virtual CString GetWorkspacePath() const;
    // The name the explorer gives a model file of the project; empty when none.
    virtual CString GetWorkspaceName(const CString& path) const;
    // The kind of the explorer's entry of that path (5 a mock-up file); 0 none.
    virtual int FindExplorerEntryKind(const CString& path) const;
    // The label of the explorer's mock-up entry of that path; empty when none
    // (asked by the mock-up objects of the models).
    virtual CString GetExplorerMockupLabel(const CString& path) const;
    // Whether the explorer holds that path as a workspace model.
    virtual BOOL ExplorerHoldsModel(const CString& path) const;
};

// The installed host; the default "no workspace" one when none is.
CWorkspaceNamesHost& GetWorkspaceNamesHost();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CWorkspaceNamesHost* SetWorkspaceNamesHost(CWorkspaceNamesHost* host);
