/*
 * Gives the behaviour model objects share: edits reach the document through PrepareModify, and
 * identity and owner travel through Clone and Serialize. The remaining virtuals are neutral
 * defaults that do nothing or hand back null, 0 or their argument.
 */
#include "foundation/VRObject.h"

#include "document/MessageDoc.h"

IMPLEMENT_SERIAL(CVRObject, CCmdTarget, 0)

WORD CVRObject::DeleteDependents(WORD mode) { return mode; }

void CVRObject::SetDocument(CMessageDoc* document) { m_pDocument = document; }

void CVRObject::SetModified(BOOL modified)
{
    m_bModified = modified;
    // Passing FALSE clears this object's flag alone; the document's mark stays.
    if (modified && m_pDocument)
        m_pDocument->MarkModified(TRUE);
}

WORD CVRObject::GetCategory() const { return 0; }

void CVRObject::Clone(CVRObject** copy, WORD, WORD, BOOL)
{
    // An override needing its own type must fill *copy before calling this, or it gets a plain
    // CVRObject.
    if (!*copy)
        *copy = new CVRObject;
    (*copy)->SetDocument(m_pDocument);
    (*copy)->m_lId = m_lId;
}

void CVRObject::PlaceFigures(CVRObject*, CObList*) {}
void CVRObject::InitPlacedFigure(CVRObject*, CFigure*, CObject*) {}
void CVRObject::RefreshExternalLink() {}
void CVRObject::UpdateNameIndex(CVRObject*) {}
void CVRObject::Attach(BOOL) {}
CFigure* CVRObject::CreateFigure(CMessageDoc*) { return nullptr; }
WORD CVRObject::EchoCode(WORD code, LPARAM) { return code; }
void CVRObject::ResolveExternalLink() {}

void CVRObject::PrepareModify()
{
    // Outside an undo block a change is not recorded and marks nothing.
    if (!m_pDocument || !m_pDocument->IsRecordingUndo())
        return;
    SetModified(TRUE);
    m_pDocument->RecordUndo(1, this);
}

void CVRObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_lId;
        return;
    }
    SetDocument(CMessageDoc::OfArchive(ar));
    // Files before version 100 carry no ids: the document gives them on registration.
    const WORD version = ar.GetFileVersion();
    // For an older file m_lId keeps its earlier value, 0 in a new object.
    if (version >= kFirstVersionWithObjectIds)
        ar >> m_lId;
}
