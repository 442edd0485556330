/*
 * Keeps one process-wide pointer through which callers reach the project lookups, and a fallback
 * object whose base-class methods answer FALSE or empty, so that callers need no null test.
 */
#include "document/ProjectObjectsHost.h"

#include <utility>

namespace {

CProjectObjectsHost g_noProjectObjectsHost;
CProjectObjectsHost* g_projectObjectsHost = nullptr;

} // namespace

CProjectObjectsHost& GetProjectObjectsHost() { return g_projectObjectsHost ? *g_projectObjectsHost : g_noProjectObjectsHost; }

// Ownership is not taken: a host has to be replaced here before it is destroyed. The returned
// pointer lets the caller put the earlier host back.
CProjectObjectsHost* SetProjectObjectsHost(CProjectObjectsHost* host) { return std::exchange(g_projectObjectsHost, host); }

// --- No workspace: nothing is found ----------------------------------------------------------

BOOL CProjectObjectsHost::SetProjectReferenceObject(CMessageObject*, const CString&, const CString&) { return FALSE; }

std::vector<CString> CProjectObjectsHost::GetSubModelNamesOfObject(const CDocumentHeader*, WORD, const CString&) const
{
    return {};
}

CString CProjectObjectsHost::GetFirstSubModelNameOfObject(const CDocumentHeader*, WORD, const CString&) const
{
    return CString();
}

std::vector<CString> CProjectObjectsHost::CollectModelsWithObject(WORD, const CString&, int) const { return {}; }

// Both maps stay as the caller passed them; they are not cleared.
void CProjectObjectsHost::CollectActivitiesForConditions(int, const CString&, std::map<CString, std::vector<CString>>&,
                                                    std::map<CString, std::vector<CString>>&) const
{
}
