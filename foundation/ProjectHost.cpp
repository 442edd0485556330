#include "foundation/ProjectHost.h"

#include <utility>

namespace {

CProjectHost g_noProjectHost;
CProjectHost* g_projectHost = nullptr;

} // namespace

CProjectHost& GetProjectHost() { return g_projectHost ? *g_projectHost : g_noProjectHost; }

CProjectHost* SetProjectHost(CProjectHost* host) { return std::exchange(g_projectHost, host); }

// --- No workspace: nothing is found, nothing opens -------------------------------------------

CDocument* CProjectHost::OpenModelInWorkspace(LPCTSTR, WORD, LPCTSTR) { return nullptr; }

CDocumentHeader* CProjectHost::FindProjectModelHeader(const CString&) const { return nullptr; }

std::vector<CDocumentHeader*> CProjectHost::GetProjectModelHeaders() const { return {}; }

BOOL CProjectHost::GetProjectAskKeepFile() const { return TRUE; }

void CProjectHost::SetProjectAskKeepFile(BOOL) {}

BOOL CProjectHost::FindProjectEntry(const CString&, WORD&, CString&) const { return FALSE; }

void CProjectHost::SetProjectEntryName(const CString&, const CString&) {}

BOOL CProjectHost::IsModelOpen(const CString&) const { return FALSE; }

BOOL CProjectHost::HasModelOfKind(WORD) const { return FALSE; }

BOOL CProjectHost::IsModelNameTaken(const CString&, const CDocument*) const { return FALSE; }

BOOL CProjectHost::IsWorkspaceBusy() const { return FALSE; }

BOOL CProjectHost::OfferModelToWorkspace(CDocument*) { return TRUE; }

BOOL CProjectHost::CheckBeforeSave(CDocument*, const CString&) { return TRUE; }

void CProjectHost::NoteDetailRegistrationRead(CProjectObject*) {}

void CProjectHost::UpdateSubscriptions(BOOL) {}

BOOL CProjectHost::IsSubscribableType(WORD) const { return TRUE; }

CDocument* CProjectHost::OpenOrActivateModelInWorkspace(const CString&, BOOL& newlyOpened)
{
    newlyOpened = FALSE;
    return nullptr;
}
