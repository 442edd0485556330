// The model document's undo operations: commands record into labelled blocks,
// the diagram view's Edit > Undo and Edit > Redo apply them.

#include "document/MessageDoc.h"

#include "document/WorkspaceNotifier.h"
#include "platform/vrdll/VRDLL.h"

namespace {

enum : int {
    kIdsUndoPrefix = 3601, kIdsUndoSuffix = 3600, kIdsCannotUndo = 3602,
    kIdsRedoPrefix = 3604, kIdsRedoSuffix = 3603, kIdsCannotRedo = 3605,
};


// "<prefix><label><suffix>" for a step whose label has a text, else the fall-back.
void MenuText(const CUndoBloc* block, int prefix, int suffix, int fallBack, CString& text)
{
    const CString label = block ? GetDLLText(block->GetLabel()) : CString();
    text = label.IsEmpty() ? GetDLLText(fallBack) : GetDLLText(prefix) + label + GetDLLText(suffix);
}

// After a step was undone or redone.
void ShowStep(CMessageDoc& document, BOOL modelObjectsChanged)
{
    if (modelObjectsChanged)
        GetWorkspaceNotifier().RefreshExplorerModel(&document);
    document.UpdateAllViews(nullptr);
}

} // namespace

BOOL CMessageDoc::BeginUndo(WORD label)
{
    m_undo.Begin(this, label);
    return TRUE;
}

BOOL CMessageDoc::EndUndo(WORD label)
{
    return m_undo.End(label);
}

BOOL CMessageDoc::RecordUndo(WORD kind, CVRObject* object)
{
    return m_undo.Record(kind, object);
}

void CMessageDoc::ReplaceInUndoHistory(CVRObject* object, CVRObject* replacement)
{
    m_undo.ReplaceObject(object, replacement);
}

BOOL CMessageDoc::Undo()
{
    BOOL modelObjectsChanged = FALSE;
    if (!m_undo.UndoStep(modelObjectsChanged))
        return FALSE;
    ShowStep(*this, modelObjectsChanged);
    return TRUE;
}

BOOL CMessageDoc::Redo()
{
    BOOL modelObjectsChanged = FALSE;
    if (!m_undo.RedoStep(modelObjectsChanged))
        return FALSE;
    ShowStep(*this, modelObjectsChanged);
    return TRUE;
}

void CMessageDoc::GetUndoMenuText(CString& text) const
{
    MenuText(GetUndoBlock(), kIdsUndoPrefix, kIdsUndoSuffix, kIdsCannotUndo, text);
}

void CMessageDoc::GetRedoMenuText(CString& text) const
{
    MenuText(GetRedoBlock(), kIdsRedoPrefix, kIdsRedoSuffix, kIdsCannotRedo, text);
}

void CMessageDoc::ClearUndo()
{
    m_undo.Clear();
}

void CMessageDoc::DeleteUndoBlocks()
{
    m_undo.DeleteBlocks();
}
