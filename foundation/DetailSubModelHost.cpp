/*
 * Keeps the program's one pointer to its detail sub-model host and supplies the answers given
 * while that pointer is null. Code elsewhere asks GetDetailSubModelHost for a reference and calls
 * it without a null test. The base-class bodies below also serve an installed host for whatever
 * operation it does not override.
 */
#include "foundation/DetailSubModelHost.h"

#include <utility>

namespace {

CDetailSubModelHost g_noDetailSubModelHost;
// Not owned: nothing here deletes it, so an installed host must outlive its installation.
CDetailSubModelHost* g_detailSubModelHost = nullptr;

} // namespace

CDetailSubModelHost& GetDetailSubModelHost() { return g_detailSubModelHost ? *g_detailSubModelHost : g_noDetailSubModelHost; }

// Hands back the raw pointer, null included, so a caller can later restore exactly what it
// replaced.
CDetailSubModelHost* SetDetailSubModelHost(CDetailSubModelHost* host) { return std::exchange(g_detailSubModelHost, host); }

// --- No workspace: no detail, nothing opens --------------------------------------------------

void CDetailSubModelHost::SetDetailSubModel(CMessageObject*, const CString&, WORD, const CString&) {}

BOOL CDetailSubModelHost::GetDetailSubModel(const CMessageObject*, CString& path, WORD& code, CString& name) const
{
    // Clears the outputs, so a caller that ignores the FALSE does not go on with old values.
    path.Empty();
    code = 0;
    name.Empty();
    return FALSE;
}

BOOL CDetailSubModelHost::HasDetailSubModel(const CMessageObject*) const { return FALSE; }

BOOL CDetailSubModelHost::IsDetailSubModel(const CString&, WORD) const { return FALSE; }

BOOL CDetailSubModelHost::IsSubModelDetailOfObject(const CVuePartielle*) const { return FALSE; }

BOOL CDetailSubModelHost::ShowObjectDetailedBy(const CVuePartielle*) { return FALSE; }

BOOL CDetailSubModelHost::OpenDetailSubModel(CMessageObject*) { return FALSE; }

std::vector<CMessageObject*> CDetailSubModelHost::CollectDetailUnitObjects(const CMessageObject*, WORD) const { return {}; }

std::vector<WorkspaceDetailUnit> CDetailSubModelHost::CollectDetailUnits(WORD, const CString&) const { return {}; }

std::vector<CMessageObject*> CDetailSubModelHost::CollectParentUnits(const CMessageObject*, WORD) const { return {}; }

std::vector<WorkspaceSubModel> CDetailSubModelHost::CollectSubModels(int, BOOL) const { return {}; }

std::vector<WorkspaceSubModel> CDetailSubModelHost::CollectSubModelsShowing(WORD, const CString&) const { return {}; }

SubModelSelectionResult CDetailSubModelHost::ChooseSubModel(const SubModelSelectionRequest&) { return {}; }
