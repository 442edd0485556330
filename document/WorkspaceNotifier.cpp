/*
 * Routes workspace notifications through one replaceable pointer, so that callers always get an
 * object to call and need no null test. While the pointer is null, calls land on a static instance
 * of the base class, whose methods have empty bodies; an installed subclass receives them through
 * virtual dispatch and inherits silence for whatever it does not override.
 */
#include "document/WorkspaceNotifier.h"

#include <utility>

namespace {

CWorkspaceNotifier g_noWorkspaceNotifier;
CWorkspaceNotifier* g_workspaceNotifier = nullptr;

} // namespace

CWorkspaceNotifier& GetWorkspaceNotifier() { return g_workspaceNotifier ? *g_workspaceNotifier : g_noWorkspaceNotifier; }

// Only the pointer is kept, so the host must outlive its installation. Handing the returned value
// back later restores the earlier state, null included.
CWorkspaceNotifier* SetWorkspaceNotifier(CWorkspaceNotifier* host) { return std::exchange(g_workspaceNotifier, host); }

// --- No workspace: nobody hears --------------------------------------------------------------

void CWorkspaceNotifier::OnModelSaved(CDocument*, const CString&) {}

void CWorkspaceNotifier::RedrawExplorer() {}

void CWorkspaceNotifier::HoldExplorer(BOOL) {}

void CWorkspaceNotifier::RefreshExplorerModel(CDocument*) {}

void CWorkspaceNotifier::AddModelToExplorer(CDocument*) {}

void CWorkspaceNotifier::RemoveModelFromExplorer(CDocument*) {}

void CWorkspaceNotifier::OnSubModelAdded(CDocument*, WORD, const CString&) {}

void CWorkspaceNotifier::OnSubModelRemoved(CDocument*, WORD, const CString&) {}

void CWorkspaceNotifier::OnSubModelRenamed(CDocument*, const CString&, const CString&) {}

void CWorkspaceNotifier::PlaceDerivedModel(CDocument*, CDocument*) {}

void CWorkspaceNotifier::RefreshNavigator() {}

void CWorkspaceNotifier::OnNavigatorObjectAdded(const CString&, WORD, WORD, const CString&) {}

void CWorkspaceNotifier::OnNavigatorObjectRemoved(const CString&, WORD, WORD, const CString&) {}

void CWorkspaceNotifier::OnNavigatorDetailChanged(WORD, const CString&, const CString&, WORD) {}
