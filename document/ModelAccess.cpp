/*
 * Forwards each call on a model document to the member of CMessageDoc, so the full class is needed
 * here and not by the callers. Nothing is stored or checked on the way: arguments and results pass
 * straight through, and a change to a member's signature shows up here first.
 */
#include "document/ModelAccess.h"

#include "document/MessageDoc.h"

namespace modeldoc {

// The conversion to the base class compiles only where CMessageDoc is fully defined. A null
// pointer stays null.
CDocument* AsDocument(CMessageDoc* document) { return document; }
const CDocument* AsDocument(const CMessageDoc* document) { return document; }
// The run-time class decides: a document of another class gives null, as does a null pointer, so
// callers have to test the result.
CMessageDoc* AsModelDocument(CDocument* document) { return DYNAMIC_DOWNCAST(CMessageDoc, document); }

// From here on the document is dereferenced without a test. A pointer from AsModelDocument must be
// checked before it is passed in.
WORD GetModelKind(const CMessageDoc* document) { return document->GetModelKind(); }
COptionsMCD* GetOptionsMCD(const CMessageDoc* document) { return document->GetOptionsMCD(); }
COptionsMLDR* GetOptionsMLDR(const CMessageDoc* document) { return document->GetOptionsMLDR(); }
CDocumentHeader* GetHeader(const CMessageDoc* document) { return document->GetHeader(); }
CUserTypesMap* GetUserTypes(const CMessageDoc* document) { return document->GetUserTypes(); }
CListModelesTraitement* GetProcessingTemplates(const CMessageDoc* document) { return document->GetProcessingTemplates(); }
void MarkModified(CMessageDoc* document, BOOL modified) { document->MarkModified(modified); }
BOOL IsArchiving(const CMessageDoc* document) { return document->IsArchiving(); }

BOOL BeginUndo(CMessageDoc* document, WORD label) { return document->BeginUndo(label); }
BOOL EndUndo(CMessageDoc* document, WORD label) { return document->EndUndo(label); }
BOOL IsRecordingUndo(const CMessageDoc* document) { return document->IsRecordingUndo(); }

// The default index of -1 belongs to the declaration in the header, so it must not be repeated
// here.
BOOL AddObject(CMessageDoc* document, CVRObject* object, int informationIndex)
{
    return document->AddObject(object, informationIndex);
}
void DeleteObject(CMessageDoc* document, CVRObject* object, SHORT mode) { document->DeleteObject(object, mode); }
CMessageObject* FindById(const CMessageDoc* document, LONG id) { return document->FindById(id); }
CMessageObject* FindObject(const CMessageDoc* document, WORD typeCode, const CString& name)
{
    return document->FindObject(typeCode, name);
}
void CollectObjectsOfType(const CMessageDoc* document, WORD typeCode, CObList* list)
{
    document->CollectObjectsOfType(typeCode, list);
}
// The vector is returned by value: adding or removing entries in it leaves the document's registry
// as it is, while the pointers still lead to the document's own objects.
std::vector<CVRObject*> GetObjects(const CMessageDoc* document) { return document->GetObjects(); }
void RenameObject(CMessageDoc* document, CMessageObject* object, const CString& oldName)
{
    document->RenameObject(object, oldName);
}
int GetNameMaxLength(const CMessageDoc* document) { return document->GetNameMaxLength(); }
BOOL CheckObjectName(CMessageDoc* document, short kind, CWnd* owner, CString* name, BOOL showMessage)
{
    return document->CheckObjectName(kind, owner, name, showMessage);
}

CFigure* FindFigureById(const CMessageDoc* document, LONG id) { return document->FindFigureById(id); }
BOOL IsLinkUpdateOn(const CMessageDoc* document) { return document->IsLinkUpdateOn(); }
BOOL IsRedrawCollection(const CMessageDoc* document) { return document->IsRedrawCollection(); }
// This is a reference and not a copy, so the caller can change the rectangle through it. That is
// why the document is not const here.
CRect& GetCopyExtent(CMessageDoc* document) { return document->GetCopyExtent(); }

} // namespace modeldoc
