#pragma once
// CWorkspaceFrame: what the explorer's workspace operations (opening,
// closing, saving, sharing) ask of the main frame, which stands on the
// program's floor. The frame installs itself; without one the workspace
// opens and saves with nothing shown beyond the explorer itself.

#include "platform/core/String.h"

class CWorkspaceFrame {
public:
    virtual ~CWorkspaceFrame() = default;

    // The frame's automatic-update setting (kept in the profile by the frame).
    virtual BOOL GetAutoUpdate() const { return FALSE; }
    virtual void SetAutoUpdate(BOOL on) { (void)on; }
    virtual void AddRecentWorkspace(const CString& path) { (void)path; }
    // Status-bar pane 1 shows the workspace's file (empty: none); the title its name.
    virtual void ShowWorkspacePath(const CString& path) { (void)path; }
    virtual void ShowWorkspaceName(const CString& name) { (void)name; }
    // Closes the open files that are not models (mock-ups, texts); FALSE
    // when the user keeps one.
    virtual BOOL CloseOtherFiles() { return TRUE; }
    // Closes the open models as the workspace closes: each asks to save its
    // changes (FALSE once the user cancels one, which stays open with the
    // models not closed yet), unless `keepModified`, which leaves a modified
    // model open with its window and changes.
    virtual BOOL CloseModels(BOOL keepModified)
    {
        (void)keepModified;
        return TRUE;
    }
    // The working directory follows the workspace's folder.
    virtual void RecomputeWorkingDirectory() {}

protected:
    CWorkspaceFrame() = default;
};

// Returns the frame it replaces; null uninstalls.
CWorkspaceFrame* SetWorkspaceFrame(CWorkspaceFrame* frame);
// The installed frame, else one that does nothing.
CWorkspaceFrame& GetWorkspaceFrame();
