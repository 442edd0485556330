/*
 * Holds the installed frame pointer, gives the fallback answers of CFrameHost, and offers free
 * functions that work with or without a frame. The pointer is not owned: a host must be
 * uninstalled before it is destroyed. The free functions fetch it at every call, so a newly
 * installed host takes effect at once.
 */
#include "diagram/FrameHost.h"

#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "foundation/FileUtilities.h"
#include "platform/core/MessageBox.h"

#include <algorithm>
#include "platform/core/String.h"

#include <utility>

namespace {

CFrameHost* g_frameHost = nullptr;

} // namespace

CFrameHost* GetFrameHost() { return g_frameHost; }

// Handing back the previous host lets a caller reinstall it later.
CFrameHost* SetFrameHost(CFrameHost* host) { return std::exchange(g_frameHost, host); }

// --- Main frame: shared state, the behaviour without a frame ------------------------------------

BOOL CFrameHost::IsFileHeld(const CString&) const { return FALSE; }
// The fallback locks nothing, so it never answers 0: an empty path gives 3, every other path 1.
int CFrameHost::LockFile(const CString& path) { return path.IsEmpty() ? 3 : 1; }
void CFrameHost::UnlockFile(const CString&) {}
CView* CFrameHost::GetNextModelView(POSITION& position) const
{
    // Clearing the position ends a caller's loop even if it came in non-null.
    position = nullptr;
    return nullptr;
}
CDocument* CFrameHost::GetNextModelViewDocument(POSITION& position) const
{
    position = nullptr;
    return nullptr;
}
void CFrameHost::SetCurrentSubModel(CVuePartielle*) {}
void CFrameHost::RenameRecentSubModel(const CString&, const CString&, const CString&) {}
void CFrameHost::AddDomaineName(const CString&) {}
CTypologie* CFrameHost::GetTypologie(UINT) const { return nullptr; }
void CFrameHost::BeginStatusProgress(const CString&, int) {}
void CFrameHost::SetStatusBusy(BOOL) {}
void CFrameHost::ShowMessageOverWindow(CWnd*, const CString& text, const CString& caption)
{
    MessageBoxWithCaption(text, caption, MB_OK);
}
// Only 0 gives white; every other index, not just 1, gives the grey.
COLORREF CFrameHost::GetViewColour(int which) const { return which == 0 ? RGB(255, 255, 255) : RGB(192, 192, 192); }

BOOL IsFileHeldElsewhere(const CString& path)
{
    const CFrameHost* frame = GetFrameHost();
    // Asked first because IsFileLocked alone cannot tell this program's own lock from a foreign
    // one.
    if (frame && frame->IsFileHeld(path))
        return FALSE;
    return IsFileLocked(path, FALSE);
}

// The result code of LockFile is dropped, so callers cannot learn here whether the lock was
// obtained.
void LockFileInFrame(const CString& path)
{
    if (CFrameHost* frame = GetFrameHost(); frame && !path.IsEmpty())
        frame->LockFile(path);
}

void UnlockFileInFrame(const CString& path)
{
    if (CFrameHost* frame = GetFrameHost(); frame && !path.IsEmpty())
        frame->UnlockFile(path);
}

void RefreshObjectInAllViews(WORD typeCode, const CString& name)
{
    const CFrameHost* frame = GetFrameHost();
    if (!frame)
        return;
    // GetNextModelView advances pos itself, hence no step in the loop header.
    for (POSITION pos = frame->GetFirstModelViewPosition(); pos;) {
        CDiagramState* state = DiagramStateOfView(frame->GetNextModelView(pos));
        CMessageDoc* document = state ? state->GetDiagramDocument() : nullptr;
        // Looked up again for each view, in that view's own document; views without a state,
        // document or matching object are skipped.
        if (CMessageObject* object = document ? document->FindObject(typeCode, name) : nullptr)
            state->RefreshObjectFigures(object);
    }
}

std::vector<CMessageDoc*> GetOpenModelDocuments()
{
    const CFrameHost* frame = GetFrameHost();
    if (!frame)
        return CMessageDoc::GetOpenModels();
    std::vector<CMessageDoc*> documents;
    POSITION pos = frame->GetFirstModelViewPosition();
    while (pos) {
        auto* document = DYNAMIC_DOWNCAST(CMessageDoc, frame->GetNextModelViewDocument(pos));
        // Views on documents A, B, A yield A, B, in order of first appearance; a null or other
        // kind of document casts to null and is left out.
        if (document && std::find(documents.begin(), documents.end(), document) == documents.end())
            documents.push_back(document);
    }
    return documents;
}
