/*
 * Keeps the one workspace host that model code reaches through GetWorkspaceHost, and supplies the
 * base-class answers that stand in when none is installed. Callers thus need no null check and run
 * the same path with or without a workspace. An implementation that overrides some of the methods
 * inherits these answers for the others, so each default must be a result its callers can carry on
 * from.
 */
#include "foundation/WorkspaceHost.h"

#include <utility>

namespace {

// An instance of the base class itself, which works as long as no method of CWorkspaceHost becomes
// pure virtual.
CWorkspaceHost g_noWorkspace;
// Not owned: nothing here deletes the host, so whoever installs it must keep it alive until
// another, or null, takes its place.
CWorkspaceHost* g_workspaceHost = nullptr;

} // namespace

// The choice is made at each call. A reference kept across SetWorkspaceHost goes on naming the
// earlier host.
CWorkspaceHost& GetWorkspaceHost() { return g_workspaceHost ? *g_workspaceHost : g_noWorkspace; }

// Gives back the raw pointer, not the default's address, so the result can be passed in again to
// restore the former state. With nothing installed, installing A returns null; passing that null
// later returns A and brings the default back.
CWorkspaceHost* SetWorkspaceHost(CWorkspaceHost* host) { return std::exchange(g_workspaceHost, host); }

// --- No workspace: nothing is found, nothing opens ----------------------------------------

CDocument* CWorkspaceHost::OpenModelInWorkspace(LPCTSTR, WORD, LPCTSTR) { return nullptr; }

// The path comes back whole, and the kind flag has no effect: there is no prefix to add.
CString CWorkspaceHost::GetModelDisplayName(const CString& path, BOOL) const { return path; }

CString CWorkspaceHost::GetSubModelDisplayName(const CString&, const CString& subModelName) const
{
    return subModelName;
}

CDocumentHeader* CWorkspaceHost::FindProjectModelHeader(const CString&) const { return nullptr; }

// An empty list lets callers loop without a special case; the other collecting methods below that
// return vectors do the same.
std::vector<CDocumentHeader*> CWorkspaceHost::GetProjectModelHeaders() const { return {}; }

BOOL CWorkspaceHost::GetProjectAskKeepFile() const { return TRUE; }

// The value is dropped: after setting FALSE, GetProjectAskKeepFile still answers TRUE.
void CWorkspaceHost::SetProjectAskKeepFile(BOOL) {}

// Kind and name are left as the caller had them, so they mean something only after TRUE.
// GetDetailSubModel differs: it clears its outputs.
BOOL CWorkspaceHost::FindProjectEntry(const CString&, WORD&, CString&) const { return FALSE; }

void CWorkspaceHost::SetProjectEntryName(const CString&, const CString&) {}

BOOL CWorkspaceHost::IsModelOpen(const CString&) const { return FALSE; }

BOOL CWorkspaceHost::HasModelOfKind(WORD) const { return FALSE; }

BOOL CWorkspaceHost::IsModelNameTaken(const CString&, const CDocument*) const { return FALSE; }

BOOL CWorkspaceHost::IsWorkspaceBusy() const { return FALSE; }

// TRUE lets the model close. FALSE stands for a user's cancel and would keep it open.
BOOL CWorkspaceHost::OfferModelToWorkspace(CDocument*) { return TRUE; }

// Must be TRUE here, since FALSE refuses the save and no model could be saved without a workspace.
BOOL CWorkspaceHost::CheckBeforeSave(CDocument*, const CString&) { return TRUE; }

void CWorkspaceHost::OnModelSaved(CDocument*, const CString&) {}

void CWorkspaceHost::NoteDetailRegistrationRead(CProjectObject*) {}

void CWorkspaceHost::UpdateSubscriptions(BOOL) {}

BOOL CWorkspaceHost::IsSubscribableType(WORD) const { return TRUE; }

CDocument* CWorkspaceHost::OpenOrActivateModelInWorkspace(const CString&, BOOL& newlyOpened)
{
    // Written even on failure, because the caller decides from it whether it has a model to close
    // again.
    newlyOpened = FALSE;
    return nullptr;
}

BOOL CWorkspaceHost::SetProjectReferenceObject(CMessageObject*, const CString&, const CString&) { return FALSE; }

void CWorkspaceHost::SetDetailSubModel(CMessageObject*, const CString&, WORD, const CString&) {}

BOOL CWorkspaceHost::GetDetailSubModel(const CMessageObject*, CString& path, WORD& code, CString& name) const
{
    // All three outputs are reset, so values from an earlier call cannot pass for a link of this
    // object.
    path.Empty();
    code = 0;
    name.Empty();
    return FALSE;
}

BOOL CWorkspaceHost::HasDetailSubModel(const CMessageObject*) const { return FALSE; }

BOOL CWorkspaceHost::IsDetailSubModel(const CString&, WORD) const { return FALSE; }

BOOL CWorkspaceHost::IsSubModelDetailOfObject(const CVuePartielle*) const { return FALSE; }

BOOL CWorkspaceHost::ShowObjectDetailedBy(const CVuePartielle*) { return FALSE; }

BOOL CWorkspaceHost::OpenDetailSubModel(CMessageObject*) { return FALSE; }

std::vector<CMessageObject*> CWorkspaceHost::CollectDetailUnitObjects(const CMessageObject*, WORD) const { return {}; }

std::vector<WorkspaceDetailUnit> CWorkspaceHost::CollectDetailUnits(WORD, const CString&) const { return {}; }

std::vector<CMessageObject*> CWorkspaceHost::CollectParentUnits(const CMessageObject*, WORD) const { return {}; }

std::vector<WorkspaceSubModel> CWorkspaceHost::CollectSubModels(int, BOOL) const { return {}; }

std::vector<WorkspaceSubModel> CWorkspaceHost::CollectSubModelsShowing(WORD, const CString&) const { return {}; }

std::vector<CString> CWorkspaceHost::GetSubModelNamesOfObject(const CDocumentHeader*, WORD, const CString&) const
{
    return {};
}

CString CWorkspaceHost::GetFirstSubModelNameOfObject(const CDocumentHeader*, WORD, const CString&) const
{
    return CString();
}

std::vector<CString> CWorkspaceHost::CollectModelsWithObject(WORD, const CString&, int) const { return {}; }

// Neither map is cleared: entries the caller put in beforehand are still there afterwards.
void CWorkspaceHost::CollectActivitiesForConditions(int, const CString&, std::map<CString, std::vector<CString>>&,
                                                    std::map<CString, std::vector<CString>>&) const
{
}

// The empty braces give the member defaults, ok FALSE and code 0, which reads as a cancelled
// dialog.
SubModelSelectionResult CWorkspaceHost::ChooseSubModel(const SubModelSelectionRequest&) { return {}; }

CString CWorkspaceHost::GetWorkspacePath() const { return CString(); }

CString CWorkspaceHost::GetWorkspaceName(const CString&) const { return CString(); }

int CWorkspaceHost::FindExplorerEntryKind(const CString&) const { return 0; }

CString CWorkspaceHost::GetExplorerMockupLabel(const CString&) const { return CString(); }

BOOL CWorkspaceHost::ExplorerHoldsModel(const CString&) const { return FALSE; }

void CWorkspaceHost::RedrawExplorer() {}
void CWorkspaceHost::HoldExplorer(BOOL) {}

void CWorkspaceHost::RefreshExplorerModel(CDocument*) {}

void CWorkspaceHost::AddModelToExplorer(CDocument*) {}

void CWorkspaceHost::RemoveModelFromExplorer(CDocument*) {}

void CWorkspaceHost::OnSubModelAdded(CDocument*, WORD, const CString&) {}

void CWorkspaceHost::OnSubModelRemoved(CDocument*, WORD, const CString&) {}

void CWorkspaceHost::OnSubModelRenamed(CDocument*, const CString&, const CString&) {}

void CWorkspaceHost::PlaceDerivedModel(CDocument*, CDocument*) {}

// The answer is the supposed earlier setting, not the argument. A caller that switches updates off
// gets TRUE and later hands TRUE back, which changes nothing here.
BOOL CWorkspaceHost::SetDictionaryUpdates(BOOL) { return TRUE; }

// FALSE for the same save-and-restore use: no paste counts as under way before the call.
BOOL CWorkspaceHost::SetDictionaryPasting(BOOL) { return FALSE; }

void CWorkspaceHost::AddDictionaryItem(WORD, CProjectObject*, const CString&) {}

void CWorkspaceHost::RemoveDictionaryItem(WORD, const CString&, const CString&) {}

void CWorkspaceHost::RenameDictionaryItem(CProjectObject*, const CString&, const CString&) {}

void CWorkspaceHost::RefreshDictionaryItem(CProjectObject*) {}

void CWorkspaceHost::AddDictionarySubModelEntry(WORD, CProjectObject*, const CString&, const CString&) {}

void CWorkspaceHost::RemoveDictionarySubModelEntry(WORD, CProjectObject*, const CString&, const CString&) {}

void CWorkspaceHost::UpdateDictionaryModel(CDocumentHeader*, WORD, BOOL) {}

void CWorkspaceHost::RemoveDictionaryModel(CDocumentHeader*) {}

void CWorkspaceHost::OnDictionaryModelRenamed(const CString&, const CString&) {}

void CWorkspaceHost::OnDictionarySubModelRenamed(const CString&, const CString&, const CString&) {}

void CWorkspaceHost::RefreshDictionary() {}

void CWorkspaceHost::RedrawDictionary() {}

CString CWorkspaceHost::GetDictionaryKindLabel(WORD typeCode) const
{
    (void)typeCode;
    return CString();
}

std::vector<CString> CWorkspaceHost::CollectObjectModels(CProjectObject*, BOOL* singleReference) const
{
    // The pointer is optional and null by default, hence the test. FALSE fits the empty list, as
    // no reference was found.
    if (singleReference)
        *singleReference = FALSE;
    return {};
}

BOOL CWorkspaceHost::AskImportExistingObject(WORD, const CString&, CString& path)
{
    // With the path emptied and FALSE returned, the caller goes on to make a new object without
    // asking the user.
    path.Empty();
    return FALSE;
}
void CWorkspaceHost::HandleExistingObject(CMessageObject*, const CString&) {}
// The four outputs stay untouched, so callers must test the result before reading them.
BOOL CWorkspaceHost::GetDraggedDictionaryEntry(int&, WORD&, CString&, CString&) const { return FALSE; }
CFigure* CWorkspaceHost::PlaceDraggedDictionaryEntry(CVuePartielle*, CPoint) { return nullptr; }
// Nothing is written to the transfer file, and FALSE tells the caller there is nothing to paste
// from it.
BOOL CWorkspaceHost::CopyDraggedDictionaryEntry(CFile&) { return FALSE; }


void CWorkspaceHost::ShowInDictionary(CFigure*, CDocument*) {}
void CWorkspaceHost::CopyReferenceDefinition(CProjectObject*) {}
BOOL CWorkspaceHost::DictionaryShowsModel(CDocumentHeader*) const { return FALSE; }

void CWorkspaceHost::RefreshNavigator() {}

// The navigator notices return nothing, so model code can send them without knowing whether a
// navigator exists.
void CWorkspaceHost::OnNavigatorObjectAdded(const CString&, WORD, WORD, const CString&) {}

void CWorkspaceHost::OnNavigatorObjectRemoved(const CString&, WORD, WORD, const CString&) {}

void CWorkspaceHost::OnNavigatorDetailChanged(WORD, const CString&, const CString&, WORD) {}
