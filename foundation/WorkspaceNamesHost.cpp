/*
 * Keeps one program-wide pointer to the host that answers name questions; while it is null, the
 * base class's own methods give the answers.
 */
#include "foundation/WorkspaceNamesHost.h"

#include <utility>

namespace {

CWorkspaceNamesHost g_noWorkspaceNamesHost;
CWorkspaceNamesHost* g_workspaceNamesHost = nullptr;

} // namespace

// The pointer is looked up on each call, so a reference kept across SetWorkspaceNamesHost still
// names the earlier host.
CWorkspaceNamesHost& GetWorkspaceNamesHost() { return g_workspaceNamesHost ? *g_workspaceNamesHost : g_noWorkspaceNamesHost; }

// The host is not owned here and must stay alive while installed. Passing the returned pointer
// back restores the earlier state, null included.
CWorkspaceNamesHost* SetWorkspaceNamesHost(CWorkspaceNamesHost* host) { return std::exchange(g_workspaceNamesHost, host); }

// --- No workspace: names as they are, no entry -----------------------------------------------

CString CWorkspaceNamesHost::GetModelDisplayName(const CString& path, BOOL) const { return path; }

CString CWorkspaceNamesHost::GetSubModelDisplayName(const CString&, const CString& subModelName) const
{
    return subModelName;
}

CString CWorkspaceNamesHost::GetWorkspacePath() const { return CString(); }

CString CWorkspaceNamesHost::GetWorkspaceName(const CString&) const { return CString(); }

int CWorkspaceNamesHost::FindExplorerEntryKind(const CString&) const { return 0; }

CString CWorkspaceNamesHost::GetExplorerMockupLabel(const CString&) const { return CString(); }

BOOL CWorkspaceNamesHost::ExplorerHoldsModel(const CString&) const { return FALSE; }
