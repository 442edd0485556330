#pragma once
// CMessageDoc: the document of one model (conceptual, logical or processing).
// Only what the root object needs exists yet: the file version, the undo
// recording state, modification marking and object registration.

#include "foundation/VRCollections.h"
#include "platform/core/Document.h"
#include "platform/core/Geometry.h"

#include <vector>

class CVRObject;
class CFigure;
class CMessageObject;
class CVuePartielle;
class CWnd;
class COptionsMCD;
class COptionsMLDR;
class COptionsMGA;
class COptionsAffichage;

// PENDING: the model document proper (objects, registry, header, sub-models, file format, undo history).
class CMessageDoc : public CDocument {
    DECLARE_DYNCREATE(CMessageDoc)
public:
    static constexpr WORD kCurrentFileVersion = 142;

    CMessageDoc();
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

    // --- What the figure base and the model objects use ---------------------------
    // PENDING: the model document proper owns these (registry, sub-models, clipboard, naming checks).
    // 1 conceptual, 3 logical, 4 processing.
    WORD GetModelKind() const { return m_wModelKind; }
    void SetModelKind(WORD kind) { m_wModelKind = kind; }
    // Set only while the clipboard working set is written or read.
    BOOL IsClipboardMode() const { return m_bClipboardMode; }
    void SetClipboardMode(BOOL on) { m_bClipboardMode = on; }
    // Set around a paste into a view; figures then note themselves for repainting.
    BOOL IsRedrawCollection() const { return m_bRedrawCollection; }
    void SetRedrawCollection(BOOL on) { m_bRedrawCollection = on; }
    // The model's stamp, which names it in clipboard copies.
    DWORD GetModelKey() const { return m_dwModelKey; }
    void SetModelKey(DWORD key) { m_dwModelKey = key; }
    // Union of the rectangles of the figures being copied.
    CRect& GetCopyExtent() { return m_rcCopyExtent; }

    // Figures: an id from the document's own counter (when 0), then the figure map.
    BOOL RegisterFigure(CFigure* figure);
    BOOL UnregisterFigure(CFigure* figure);
    CFigure* FindFigureById(LONG id) const;
    // Takes the object out of the model without deleting it; returns the mode.
    SHORT RemoveObject(CVRObject* object, SHORT mode);
    // Dependents first, then the object or figure leaves the model and is deleted.
    void DeleteObject(CVRObject* object, SHORT mode);
    // The model object of that type code and name (case-insensitive); null for
    // type code 0 or an empty name.
    CMessageObject* FindObject(WORD typeCode, const CString& name) const;
    CMessageObject* FindById(LONG id) const;
    // Follows a rename in the name index.
    void RenameObject(CMessageObject* object, const CString& oldName);
    // The naming rules of the model kind; the text is corrected in place.
    BOOL CheckObjectName(short kind, CWnd* owner, CString* name, BOOL showMessage);
    BOOL CheckObjectAlias(short kind, CWnd* owner, CString* alias, BOOL showMessage);
    CVuePartielle* GetSubModelById(SHORT id) const;
    COptionsMCD* GetOptionsMCD() const { return m_pOptionsMCD; }
    COptionsMLDR* GetOptionsMLDR() const { return m_pOptionsMLDR; }
    COptionsMGA* GetOptionsMGA() const { return m_pOptionsMGA; }

    // --- Sub-models -------------------------------------------------------------------
    // PENDING: the model-file header's project views, the undo record of creation and the explorer (model document).
    // Gives the sub-model the document and takes it into the list (once); the document owns it.
    void AddSubModel(CVuePartielle* subModel);
    // Takes it out of the list without deleting it.
    void RemoveSubModel(CVuePartielle* subModel);
    const CObList& GetSubModels() const { return m_subModels; }
    // The header's record that an object is shown in a sub-model.
    void RecordObjectInSubModel(CMessageObject* object, CVuePartielle* subModel);
    void ForgetObjectInSubModel(CMessageObject* object, CVuePartielle* subModel);
    // The display options of sub-models that have none of their own.
    COptionsAffichage* GetDisplayOptions() const { return m_pDisplayOptions; }
    // While off, link figures do not re-route when their ends are invalidated.
    BOOL IsLinkUpdateOn() const { return m_bLinkUpdate; }
    void SetLinkUpdate(BOOL on) { m_bLinkUpdate = on; }

private:
    WORD m_wFileVersion = kCurrentFileVersion;
    BOOL m_bRecordingUndo = FALSE;
    UINT m_nUndoLabel = 0;
    LONG m_lLastObjectId = 0;
    std::vector<CVRObject*> m_objects; // owned
    WORD m_wModelKind = 1;
    BOOL m_bClipboardMode = FALSE;
    BOOL m_bRedrawCollection = FALSE;
    DWORD m_dwModelKey = 0;
    CRect m_rcCopyExtent;
    CMapIdToOb m_figures; // figure id -> CFigure, owned
    LONG m_lLastFigureId = 0;
    COptionsMCD* m_pOptionsMCD = nullptr;
    COptionsMLDR* m_pOptionsMLDR = nullptr;
    COptionsMGA* m_pOptionsMGA = nullptr;
    CObList m_subModels; // CVuePartielle, owned
    COptionsAffichage* m_pDisplayOptions = nullptr; // owned
    BOOL m_bLinkUpdate = TRUE;
};
