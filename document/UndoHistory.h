#pragma once
// The undo history of a model document. A command's changes are recorded as
// items of one block: the first change of an object keeps a snapshot of it
// (a clone with identity), creations and deletions keep the object so that it
// can be taken out or put back with its id. Undo and redo swap snapshots and
// live objects, so one block serves both directions.

#include "platform/core/Collections.h"

class CMessageDoc;
class CVRObject;

// One recorded change of one object.
class CUndoItem : public CObject {
    DECLARE_DYNAMIC(CUndoItem)
public:
    enum : WORD { kModification = 1, kCreation = 2, kDeletion = 3 };

    // A deletion has no live object; a creation has no snapshot until it is undone.
    CUndoItem(WORD kind, CVRObject* object);
    ~CUndoItem() override;
    CUndoItem(const CUndoItem&) = delete;
    CUndoItem& operator=(const CUndoItem&) = delete;

    // Swaps the states of the snapshot and the live object, then lets the live
    // object follow a change of name in the document's name index.
    virtual void Exchange();

    WORD GetKind() const { return m_wKind; }
    CVRObject* GetSavedCopy() const { return m_pSaved; }
    CVRObject* GetLiveObject() const { return m_pLive; }
    CVRObject* GetRecordedObject() const { return m_pRecorded; }
    void SetLiveObject(CVRObject* object) { m_pLive = object; }

    // Replaces the snapshot by a fresh one of the live object.
    void TakeSnapshot();
    // The snapshot becomes the live object; returns it.
    CVRObject* ReviveSnapshot();
    // A snapshot or an object leaving the model: it no longer belongs to the document.
    static void Discard(CVRObject* object);

private:
    CVRObject* m_pSaved = nullptr;    // owned
    CVRObject* m_pLive = nullptr;     // not owned
    CVRObject* m_pRecorded = nullptr; // only compared, never used
    WORD m_wKind = 0;
};

// One undoable step: the items of one command, in recording order.
class CUndoBloc : public CObject {
    DECLARE_DYNAMIC(CUndoBloc)
public:
    CUndoBloc(CMessageDoc* document, WORD label);
    ~CUndoBloc() override;
    CUndoBloc(const CUndoBloc&) = delete;
    CUndoBloc& operator=(const CUndoBloc&) = delete;

    // Records one change; returns the new item's snapshot, or null when
    // nothing was added (a further change of an object already recorded).
    CVRObject* AddItem(WORD kind, CVRObject* object);
    BOOL ContainsObject(CVRObject* object) const;
    void ReplaceObject(CVRObject* object, CVRObject* replacement);
    // The flag is set when a model object (not only figures) came or went.
    BOOL Undo(BOOL& modelObjectsChanged);
    BOOL Redo(BOOL& modelObjectsChanged);

    CMessageDoc* GetDocument() const { return m_pDocument; }
    WORD GetLabel() const { return m_wLabel; }
    int GetItemCount() const { return m_items.GetCount(); }
    CUndoItem* GetItem(int index) const;

private:
    CObList m_items{10}; // CUndoItem, owned
    CMessageDoc* m_pDocument = nullptr;
    WORD m_wLabel = 0;
};

// The document's undo state: the open block, the blocks that can be undone
// (before the position) and those that can be redone (from the position on).
class CUndoHistory {
public:
    static constexpr int kMaxBlocks = 100;

    CUndoHistory() = default;
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    BOOL IsRecording() const { return m_bRecording; }
    BOOL IsRunning() const { return m_bRunning; }
    CUndoBloc* GetOpenBlock() const { return m_pOpenBlock; }
    int GetSize() const { return m_blocks.GetSize(); }
    int GetPosition() const { return m_nPosition; }
    CUndoBloc* GetBlock(int index) const { return static_cast<CUndoBloc*>(m_blocks.GetAt(index)); }
    CUndoBloc* GetUndoBlock() const { return m_nPosition > 0 ? GetBlock(m_nPosition - 1) : nullptr; }
    CUndoBloc* GetRedoBlock() const { return m_nPosition < GetSize() ? GetBlock(m_nPosition) : nullptr; }

    // Opens a block unless one is open already.
    void Begin(CMessageDoc* document, WORD label);
    // Closes the open block when the label is its own; FALSE when it was empty and dropped.
    BOOL End(WORD label);
    BOOL Record(WORD kind, CVRObject* object);
    void ReplaceObject(CVRObject* object, CVRObject* replacement);
    // Apply the block before (after) the position and move it; FALSE when there is none.
    BOOL UndoStep(BOOL& modelObjectsChanged);
    BOOL RedoStep(BOOL& modelObjectsChanged);
    // Empties the history and drops the open block.
    void Clear();
    void DeleteBlocks();

private:
    CUndoBloc* m_pOpenBlock = nullptr; // owned until appended
    CObArray m_blocks;                 // CUndoBloc, owned, oldest first
    int m_nPosition = 0;
    BOOL m_bRecording = FALSE;
    BOOL m_bRunning = FALSE;
};
