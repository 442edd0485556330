#pragma once
// CVRObject: the root of everything a model document owns and archives —
// model objects, figures and sub-models. It carries the id by which every
// reference between objects is made, the owning document and the modified
// flag, and the hook every setter calls before it changes a field.

#include "platform/core/Archive.h"
#include "platform/core/CmdTarget.h"

class CMessageDoc;
class CFigure;
class CObList;

class CVRObject : public CCmdTarget {
    DECLARE_SERIAL(CVRObject)
public:
    CVRObject() = default;

    LONG GetId() const { return m_lId; }
    void SetId(LONG id) { m_lId = id; }
    CMessageDoc* GetDocument() const { return m_pDocument; }
    BOOL IsModified() const { return m_bModified; }

    // Called by the document before it deletes the object; overrides delete
    // what depends on it. Returns the mode.
    virtual WORD DeleteDependents(WORD mode);
    virtual void SetDocument(CMessageDoc* document);
    virtual void SetModified(BOOL modified);
    // 0 here; model objects answer 1, figures 2, sub-models 3.
    virtual WORD GetCategory() const;
    // Creates the copy when *copy is null, then gives it this object's document
    // and id. The two words pass through unchanged to every override; the
    // identity flag tells overrides whether to copy the object's own references.
    virtual void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity);
    virtual void PlaceFigures(CVRObject* source, CObList* list);
    virtual void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry);
    virtual void RefreshExternalLink();
    virtual void UpdateNameIndex(CVRObject* earlierCopy);
    // Puts the object back into its document (TRUE) or takes it out, for undo.
    virtual void Attach(BOOL attach);
    virtual CFigure* CreateFigure(CMessageDoc* document);
    virtual WORD EchoCode(WORD code, LPARAM second);
    virtual void ResolveExternalLink();

    // To be called by every setter before it changes a field: joins the change
    // to the open undo block and marks object and document modified.
    void PrepareModify();

    void Serialize(CArchive& ar) override;

protected:
    // What a plain setter does: PrepareModify, then the assignment (also when
    // the value is unchanged).
    template <class T, class V> void ModifyField(T& field, const V& value)
    {
        PrepareModify();
        field = value;
    }

    LONG m_lId = 0;
    CMessageDoc* m_pDocument = nullptr;
    BOOL m_bModified = FALSE;
};
