#pragma once
// CMessageDoc: the document of one model (conceptual, logical or processing).
// Only what the root object needs exists yet: the file version, the undo
// recording state, modification marking and object registration.

#include "platform/core/Document.h"

#include <vector>

class CVRObject;

// PENDING: the model document proper (objects, registry, header, sub-models, file format, undo history).
class CMessageDoc : public CDocument {
    DECLARE_DYNCREATE(CMessageDoc)
public:
    static constexpr WORD kCurrentFileVersion = 142;

    CMessageDoc() = default;
    ~CMessageDoc() override;

    WORD GetFileVersion() const { return m_wFileVersion; }
    void SetFileVersion(WORD version) { m_wFileVersion = version; }

    // Undo blocks, labelled with a base-library text id.
    BOOL BeginUndo(UINT label);
    BOOL EndUndo(UINT label);
    BOOL IsRecordingUndo() const { return m_bRecordingUndo; }
    // Kind 1 modification, 2 creation, 3 deletion; 0 when no block is open.
    BOOL RecordUndo(WORD kind, CVRObject* object);

    // The modification notification of the model.
    void MarkModified(BOOL modified);

    // Registers an object: it joins the model and gets an id when it has none.
    void AddObject(CVRObject* object);
    const std::vector<CVRObject*>& GetObjects() const { return m_objects; }

private:
    WORD m_wFileVersion = kCurrentFileVersion;
    BOOL m_bRecordingUndo = FALSE;
    UINT m_nUndoLabel = 0;
    LONG m_lLastObjectId = 0;
    std::vector<CVRObject*> m_objects; // owned
};
