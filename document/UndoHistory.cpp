#include "document/UndoHistory.h"

#include "document/MessageDoc.h"
#include "foundation/VRObject.h"

#include <vector>

IMPLEMENT_DYNAMIC(CUndoItem, CObject)
IMPLEMENT_DYNAMIC(CUndoBloc, CObject)

namespace {

// Undo snapshots carry the object's own references (figure ids, attached figures).
CVRObject* Snapshot(CVRObject* object)
{
    CVRObject* copy = nullptr;
    object->Clone(&copy, 0, 0, TRUE);
    return copy;
}

} // namespace

// --- CUndoItem --------------------------------------------------------------------------

CUndoItem::CUndoItem(WORD kind, CVRObject* object) : m_pRecorded(object), m_wKind(kind)
{
    if (kind != kDeletion)
        m_pLive = object;
    if (kind != kCreation)
        m_pSaved = Snapshot(object);
}

CUndoItem::~CUndoItem()
{
    Discard(m_pSaved);
}

void CUndoItem::Discard(CVRObject* object)
{
    if (!object)
        return;
    object->SetDocument(nullptr);
    delete object;
}

void CUndoItem::Exchange()
{
    if (!m_pSaved || !m_pLive)
        return;
    CVRObject* temporary = Snapshot(m_pSaved);
    m_pLive->Clone(&m_pSaved, 0, 0, TRUE);
    temporary->Clone(&m_pLive, 0, 0, TRUE);
    Discard(temporary);
    m_pLive->UpdateNameIndex(m_pSaved);
}

void CUndoItem::TakeSnapshot()
{
    if (!m_pLive)
        return;
    Discard(m_pSaved);
    m_pSaved = Snapshot(m_pLive);
}

CVRObject* CUndoItem::ReviveSnapshot()
{
    m_pLive = m_pSaved;
    m_pSaved = nullptr;
    return m_pLive;
}

// --- CUndoBloc --------------------------------------------------------------------------

namespace {

// The object leaves the model for good; whatever in the history still points
// at it is pointed at the snapshot that can bring it back.
void TakeOut(CUndoItem* item, CMessageDoc* document, BOOL& modelObjectsChanged)
{
    CVRObject* live = item->GetLiveObject();
    if (!live)
        return;
    if (live->GetCategory() == 1)
        modelObjectsChanged = TRUE;
    if (document)
        document->ReplaceInUndoHistory(live, item->GetSavedCopy());
    live->Attach(FALSE);
    CUndoItem::Discard(live);
    item->SetLiveObject(nullptr);
}

// The snapshot comes back into the model as the live object.
CVRObject* PutBack(CUndoItem* item, BOOL& modelObjectsChanged)
{
    if (!item->GetSavedCopy())
        return nullptr;
    CVRObject* live = item->ReviveSnapshot();
    live->Attach(TRUE);
    if (live->GetCategory() == 1)
        modelObjectsChanged = TRUE;
    return live;
}

void Restore(CUndoItem* item)
{
    item->Exchange();
    if (CVRObject* live = item->GetLiveObject())
        live->ResolveExternalLink();
}

} // namespace

CUndoBloc::CUndoBloc(CMessageDoc* document, WORD label) : m_pDocument(document), m_wLabel(label) {}

CUndoBloc::~CUndoBloc()
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        delete m_items.GetNext(pos);
    m_items.RemoveAll();
}

CUndoItem* CUndoBloc::GetItem(int index) const
{
    POSITION pos = m_items.FindIndex(index);
    return pos ? static_cast<CUndoItem*>(m_items.GetAt(pos)) : nullptr;
}

CVRObject* CUndoBloc::AddItem(WORD kind, CVRObject* object)
{
    // Only the first snapshot of an object counts: undo goes back to the state
    // before the whole step.
    if (kind == CUndoItem::kModification && ContainsObject(object))
        return nullptr;
    auto* item = new CUndoItem(kind, object);
    m_items.AddTail(item);
    if (kind == CUndoItem::kDeletion)
        ReplaceObject(object, item->GetSavedCopy());
    return item->GetSavedCopy();
}

BOOL CUndoBloc::ContainsObject(CVRObject* object) const
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        if (static_cast<CUndoItem*>(m_items.GetNext(pos))->GetRecordedObject() == object)
            return TRUE;
    return FALSE;
}

void CUndoBloc::ReplaceObject(CVRObject* object, CVRObject* replacement)
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CUndoItem*>(m_items.GetNext(pos));
        if (item->GetLiveObject() == object)
            item->SetLiveObject(replacement);
    }
}

BOOL CUndoBloc::Undo(BOOL& modelObjectsChanged)
{
    modelObjectsChanged = FALSE;
    // A creation undone keeps a copy so that redo can bring the same object back.
    for (POSITION pos = m_items.GetTailPosition(); pos;) {
        auto* item = static_cast<CUndoItem*>(m_items.GetPrev(pos));
        if (item->GetKind() == CUndoItem::kCreation)
            item->TakeSnapshot();
    }
    std::vector<CVRObject*> putBack;
    for (POSITION pos = m_items.GetTailPosition(); pos;) {
        auto* item = static_cast<CUndoItem*>(m_items.GetPrev(pos));
        switch (item->GetKind()) {
        case CUndoItem::kModification:
            Restore(item);
            break;
        case CUndoItem::kCreation:
            // An object created and deleted in the same block was put back
            // just before: it goes away again, so it is no longer refreshed.
            if (CVRObject* live = item->GetLiveObject())
                std::erase(putBack, live);
            TakeOut(item, m_pDocument, modelObjectsChanged);
            break;
        case CUndoItem::kDeletion:
            if (CVRObject* live = PutBack(item, modelObjectsChanged))
                putBack.push_back(live);
            break;
        }
    }
    // Links to other models or files are refreshed once everything is back.
    for (CVRObject* object : putBack)
        object->RefreshExternalLink();
    return TRUE;
}

BOOL CUndoBloc::Redo(BOOL& modelObjectsChanged)
{
    modelObjectsChanged = FALSE;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CUndoItem*>(m_items.GetNext(pos));
        if (item->GetKind() == CUndoItem::kDeletion)
            item->TakeSnapshot();
    }
    std::vector<CVRObject*> putBack;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CUndoItem*>(m_items.GetNext(pos));
        switch (item->GetKind()) {
        case CUndoItem::kModification:
            Restore(item);
            break;
        case CUndoItem::kCreation:
            if (CVRObject* live = PutBack(item, modelObjectsChanged))
                putBack.push_back(live);
            break;
        case CUndoItem::kDeletion:
            if (CVRObject* live = item->GetLiveObject())
                std::erase(putBack, live);
            TakeOut(item, m_pDocument, modelObjectsChanged);
            break;
        }
    }
    for (CVRObject* object : putBack)
        object->RefreshExternalLink();
    return TRUE;
}

// --- CUndoHistory -----------------------------------------------------------------------

CUndoHistory::~CUndoHistory()
{
    Clear();
}

void CUndoHistory::Begin(CMessageDoc* document, WORD label)
{
    if (m_bRecording)
        return; // a nested command falls into the open block
    m_bRecording = TRUE;
    m_pOpenBlock = new CUndoBloc(document, label);
}

BOOL CUndoHistory::End(WORD label)
{
    if (!m_pOpenBlock || m_pOpenBlock->GetLabel() != label)
        return TRUE;
    CUndoBloc* block = m_pOpenBlock;
    m_pOpenBlock = nullptr;
    m_bRecording = FALSE;
    if (block->GetItemCount() == 0) {
        delete block;
        return FALSE;
    }
    // A new step cuts the steps that could have been redone.
    while (GetSize() > m_nPosition) {
        delete GetBlock(GetSize() - 1);
        m_blocks.RemoveAt(GetSize() - 1);
    }
    m_blocks.Add(block);
    ++m_nPosition;
    if (GetSize() > kMaxBlocks) {
        delete GetBlock(0);
        m_blocks.RemoveAt(0);
        --m_nPosition;
    }
    return TRUE;
}

BOOL CUndoHistory::Record(WORD kind, CVRObject* object)
{
    if (!m_bRecording || !m_pOpenBlock || !object)
        return FALSE;
    CVRObject* saved = m_pOpenBlock->AddItem(kind, object);
    // Older steps must no longer point at an object that is about to be destroyed.
    if (kind == CUndoItem::kDeletion && saved)
        ReplaceObject(object, saved);
    return TRUE;
}

void CUndoHistory::ReplaceObject(CVRObject* object, CVRObject* replacement)
{
    for (int i = 0; i < GetSize(); ++i)
        GetBlock(i)->ReplaceObject(object, replacement);
}

BOOL CUndoHistory::UndoStep(BOOL& modelObjectsChanged)
{
    modelObjectsChanged = FALSE;
    CUndoBloc* block = GetUndoBlock();
    if (!block)
        return FALSE;
    m_bRunning = TRUE;
    block->Undo(modelObjectsChanged);
    m_bRunning = FALSE;
    --m_nPosition;
    return TRUE;
}

BOOL CUndoHistory::RedoStep(BOOL& modelObjectsChanged)
{
    modelObjectsChanged = FALSE;
    CUndoBloc* block = GetRedoBlock();
    if (!block)
        return FALSE;
    m_bRunning = TRUE;
    block->Redo(modelObjectsChanged);
    m_bRunning = FALSE;
    ++m_nPosition;
    return TRUE;
}

void CUndoHistory::Clear()
{
    m_bRunning = FALSE;
    m_nPosition = 0;
    // Dropping the open block also ends its recording: with the flag left set
    // no block could ever be opened again and every later change would go unrecorded.
    if (m_pOpenBlock) {
        delete m_pOpenBlock;
        m_pOpenBlock = nullptr;
        m_bRecording = FALSE;
    }
    DeleteBlocks();
}

void CUndoHistory::DeleteBlocks()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetBlock(i);
    m_blocks.RemoveAll();
    m_nPosition = 0;
}
