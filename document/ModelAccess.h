#pragma once
// What most code asks of a model document, for the files that need only this
// and would otherwise include the whole CMessageDoc (document/MessageDoc.h)
// and be rebuilt at each of its changes. Every function does what the
// CMessageDoc member of the same name does; the document is never null
// except where a conversion says so.

#include "platform/core/String.h"

#include <vector>

class CDocument;
class CMessageDoc;
class CVRObject;
class CMessageObject;
class CFigure;
class CObList;
class CRect;
class CWnd;
class CDocumentHeader;
class CUserTypesMap;
class CListModelesTraitement;
class COptionsMCD;
class COptionsMLDR;

namespace modeldoc {

// The model kinds of GetModelKind (CMessageDoc names them too).
enum : WORD { kConceptual = 1, kLogical = 3, kProcessing = 4, kMockup = 5 };

// The document as its base class, for its views, path and modified flag.
CDocument* AsDocument(CMessageDoc* document);
const CDocument* AsDocument(const CMessageDoc* document);
// The document as a model document; null when it is null or not one.
CMessageDoc* AsModelDocument(CDocument* document);

WORD GetModelKind(const CMessageDoc* document);
COptionsMCD* GetOptionsMCD(const CMessageDoc* document);
COptionsMLDR* GetOptionsMLDR(const CMessageDoc* document);
CDocumentHeader* GetHeader(const CMessageDoc* document);
CUserTypesMap* GetUserTypes(const CMessageDoc* document);
CListModelesTraitement* GetProcessingTemplates(const CMessageDoc* document);
void MarkModified(CMessageDoc* document, BOOL modified);
BOOL IsArchiving(const CMessageDoc* document);

// Undo blocks.
BOOL BeginUndo(CMessageDoc* document, WORD label);
BOOL EndUndo(CMessageDoc* document, WORD label);
BOOL IsRecordingUndo(const CMessageDoc* document);

// The object registry.
BOOL AddObject(CMessageDoc* document, CVRObject* object, int informationIndex = -1);
void DeleteObject(CMessageDoc* document, CVRObject* object, SHORT mode);
CMessageObject* FindById(const CMessageDoc* document, LONG id);
CMessageObject* FindObject(const CMessageDoc* document, WORD typeCode, const CString& name);
void CollectObjectsOfType(const CMessageDoc* document, WORD typeCode, CObList* list);
std::vector<CVRObject*> GetObjects(const CMessageDoc* document);
void RenameObject(CMessageDoc* document, CMessageObject* object, const CString& oldName);
int GetNameMaxLength(const CMessageDoc* document);
BOOL CheckObjectName(CMessageDoc* document, short kind, CWnd* owner, CString* name, BOOL showMessage);

// Figures.
CFigure* FindFigureById(const CMessageDoc* document, LONG id);
BOOL IsLinkUpdateOn(const CMessageDoc* document);
BOOL IsRedrawCollection(const CMessageDoc* document);
CRect& GetCopyExtent(CMessageDoc* document);

} // namespace modeldoc
