#pragma once
// What the dossiers read of an open mock-up's form (the documentation
// records of objects/mockup/MockupRecords.h, the mock-up objects of the
// models, the dossier's form picture): the mock-up editor answers
// (mockup/models/MockupDocumentation) once the program installs it. Every
// member takes the document it is about; a document that is not a mock-up
// gets the neutral answer, which is also this base class's.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocument;
class CObList;
class CObject;
struct CMockupControlFields;

class CMockupDocumentationHost {
public:
    virtual ~CMockupDocumentationHost() = default;
    // Every form object (or only the data-bound ones and tab controls), added
    // at the head of `list`.
    virtual void CollectFormObjects(CDocument* doc, CObList& list, BOOL dataBoundOnly) const
    {
        (void)doc; (void)list; (void)dataBoundOnly;
    }
    // The documented fields of one form object of the mock-up; FALSE for an
    // object that is not a mock-up control.
    virtual BOOL DescribeControl(CDocument* doc, CObject* formObject, CMockupControlFields& fields) const
    {
        (void)doc; (void)formObject; (void)fields;
        return FALSE;
    }
    // A characteristic of the form for a dossier: 5 "Libellé", 7 "Annotation",
    // 8 "Texte libre", 9 "Fichier associé", 10 "Auteur", 25 "Version", 327 and
    // 328 the frame's width and height, 329 the form's code. The value kind,
    // 0 for a code it does not answer.
    virtual int GetFormCharacteristic(CDocument* doc, WORD code, CString& text) const
    {
        (void)doc; (void)code; (void)text;
        return 0;
    }
    // The tab control (a form object) shows its page `index` (0-based), for
    // the picture taken next.
    virtual void ShowTabPage(CDocument* doc, CObject* tabControl, int index) const
    {
        (void)doc; (void)tabControl; (void)index;
    }
    // The form's picture written to `path` as a BMP file.
    virtual BOOL SaveFormPicture(CDocument* doc, const CString& path) const { (void)doc; (void)path; return FALSE; }
};

// Null when none is installed.
CMockupDocumentationHost* GetMockupDocumentationHost();
// Returns the previous one.
CMockupDocumentationHost* SetMockupDocumentationHost(CMockupDocumentationHost* host);
