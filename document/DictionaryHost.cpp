/*
 * Keeps one process-wide pointer to the installed host and gives the base class the bodies that
 * answer when there is none. GetDictionaryHost chooses between the two at each call, so a newly
 * installed host takes effect at once. The pointer is not owned: the installer keeps its host
 * alive until another, or null, has replaced it.
 */
#include "document/DictionaryHost.h"

#include <utility>

namespace {

CDictionaryHost g_noDictionaryHost;
CDictionaryHost* g_dictionaryHost = nullptr;

} // namespace

CDictionaryHost& GetDictionaryHost() { return g_dictionaryHost ? *g_dictionaryHost : g_noDictionaryHost; }

CDictionaryHost* SetDictionaryHost(CDictionaryHost* host) { return std::exchange(g_dictionaryHost, host); }

// --- No workspace: no dictionary -------------------------------------------------------------

BOOL CDictionaryHost::SetDictionaryUpdates(BOOL) { return TRUE; }

BOOL CDictionaryHost::SetDictionaryPasting(BOOL) { return FALSE; }

CString CDictionaryHost::GetDictionaryKindLabel(WORD typeCode) const
{
    (void)typeCode;
    return CString();
}

std::vector<CString> CDictionaryHost::CollectObjectModels(CProjectObject*, BOOL* singleReference) const
{
    // The flag is optional, and it is written even though no model is found, so a caller's
    // variable is set either way.
    if (singleReference)
        *singleReference = FALSE;
    return {};
}

BOOL CDictionaryHost::AskImportExistingObject(WORD, const CString&, CString& path)
{
    path.Empty();
    return FALSE;
}

void CDictionaryHost::HandleExistingObject(CMessageObject*, const CString&) {}

BOOL CDictionaryHost::GetDraggedDictionaryEntry(int&, WORD&, CString&, CString&) const { return FALSE; }

CFigure* CDictionaryHost::PlaceDraggedDictionaryEntry(CVuePartielle*, CPoint) { return nullptr; }

BOOL CDictionaryHost::CopyDraggedDictionaryEntry(CFile&) { return FALSE; }

void CDictionaryHost::ShowInDictionary(CFigure*, CDocument*) {}

void CDictionaryHost::CopyReferenceDefinition(CProjectObject*) {}

BOOL CDictionaryHost::DictionaryShowsModel(CDocumentHeader*) const { return FALSE; }
