#include "document/MessageDoc.h"

#include "foundation/VRObject.h"

IMPLEMENT_DYNCREATE(CMessageDoc, CDocument)

CMessageDoc::~CMessageDoc()
{
    for (CVRObject* object : m_objects)
        delete object;
}

BOOL CMessageDoc::BeginUndo(UINT label)
{
    // PENDING: undo blocks and their items (undo history).
    if (!m_bRecordingUndo) {
        m_bRecordingUndo = TRUE;
        m_nUndoLabel = label;
    }
    return TRUE;
}

BOOL CMessageDoc::EndUndo(UINT label)
{
    // Only the block opened with the same label closes; nested pairs fall into it.
    if (!m_bRecordingUndo || label != m_nUndoLabel)
        return FALSE;
    m_bRecordingUndo = FALSE;
    return TRUE;
}

BOOL CMessageDoc::RecordUndo(WORD kind, CVRObject* object)
{
    // PENDING: keep the object's snapshot in the open block (undo history).
    return m_bRecordingUndo ? TRUE : FALSE;
}

void CMessageDoc::MarkModified(BOOL modified)
{
    // PENDING: the lock check and title update of the modification notification.
    SetModifiedFlag(modified);
}

void CMessageDoc::AddObject(CVRObject* object)
{
    // PENDING: the id counter lives in the model-file header; indexes by type code and name.
    if (object->GetId() == 0)
        object->SetId(++m_lLastObjectId);
    object->SetDocument(this);
    m_objects.push_back(object);
    RecordUndo(2, object);
}
