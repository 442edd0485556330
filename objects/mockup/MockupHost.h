#pragma once
// What code below the mock-up editor asks of a document that is a mock-up.
// The mock-up editor answers (mockup/WindowMockupHost) once the program
// installs it; with no host installed, no document is a mock-up.
//
// Every member takes the document it is about; a document that is not a
// mock-up gets the neutral answer (empty text, 0, null, FALSE), which is
// also what this base class answers for every document.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CDocument;
class CMaquetteHeader;
struct CMockupControlFields;
class CObList;
class CObject;
class CWnd;

class CMockupHost {
public:
    virtual ~CMockupHost() = default;
    // TRUE when `doc` is a mock-up document.
    virtual BOOL IsMockup(const CDocument* doc) const
    {
        (void)doc;
        return FALSE;
    }

    // --- the source model ---------------------------------------------------------------------
    virtual CString GetSourceModelPath(const CDocument* doc) const { (void)doc; return CString(); }
    // The sub-model's name (empty: the whole model) and number (0: none).
    virtual CString GetSourceObjectName(const CDocument* doc) const { (void)doc; return CString(); }
    virtual DWORD GetSourceSubModelNumber(const CDocument* doc) const { (void)doc; return 0; }
    // The open model document the mock-up takes its data from (a CMessageDoc),
    // or null; a missing or replaced model is reported once per opening.
    virtual CDocument* FindSourceModel(CDocument* doc, BOOL show) const { (void)doc; (void)show; return nullptr; }
    // Attaches the mock-up to the model at `path` (rebinding by name when it
    // had another, asking first with `ask`); FALSE when the user cancels.
    virtual BOOL SetSourceModel(CDocument* doc, const CString& path, BOOL ask) const
    {
        (void)doc; (void)path; (void)ask;
        return FALSE;
    }
    // The stamp that names the mock-up in its source model's links file.
    virtual DWORD GetMockupStamp(const CDocument* doc) const { (void)doc; return 0; }
    // 3 for a mock-up with a source model, else 0.
    virtual int GetSourceTypeCode(const CDocument* doc) const { (void)doc; return 0; }
    // Attaches the mock-up to the logical model at `modelPath` and, when
    // `subModelName` is not empty, to its sub-model `subModelCode`, asking
    // nothing (the transfer of mock-ups between models); FALSE when refused.
    virtual BOOL AttachToModel(CDocument* doc, const CString& modelPath, const CString& subModelName,
                               WORD subModelCode) const
    {
        (void)doc; (void)modelPath; (void)subModelName; (void)subModelCode;
        return FALSE;
    }

    // --- protection ---------------------------------------------------------------------------
    // The stored protection text (a hash, or a clear password of an older file).
    virtual CString GetPassword(const CDocument* doc) const { (void)doc; return CString(); }
    virtual void SetPassword(CDocument* doc, const CString& stored) const { (void)doc; (void)stored; }
    // Protected: a password was read and not given since the opening; no save.
    virtual BOOL IsProtected(const CDocument* doc) const { (void)doc; return FALSE; }

    // --- the workspace's record ---------------------------------------------------------------
    virtual CMaquetteHeader* GetHeader(const CDocument* doc) const { (void)doc; return nullptr; }
    // Links the header and the document both ways (null unlinks); the header
    // takes the document's source model, sub-model and form identifier.
    virtual void AttachHeader(CDocument* doc, CMaquetteHeader* header) const { (void)doc; (void)header; }
    // Fills `header` from the mock-up part of the file at `path` without
    // opening a document; FALSE when the file is not a readable mock-up.
    virtual BOOL ReadHeader(const CString& path, CMaquetteHeader& header) const
    {
        (void)path; (void)header;
        return FALSE;
    }

    // --- names --------------------------------------------------------------------------------
    // The form's script identifier.
    virtual CString GetFormIdentifier(const CDocument* doc) const { (void)doc; return CString(); }
    virtual void SetFormIdentifier(CDocument* doc, const CString& name) const { (void)doc; (void)name; }
    // The workspace renamed the mock-up: marked modified, the form takes the
    // name, so does the title; the name no longer follows the file.
    virtual void Rename(CDocument* doc, const CString& name) const { (void)doc; (void)name; }
    // The file path, or the title when there is no file yet.
    virtual CString GetPathOrTitle(const CDocument* doc) const { (void)doc; return CString(); }
    // The form's caption (or its frame object's) as a script identifier.
    virtual CString GetFormCaption(const CDocument* doc) const { (void)doc; return CString(); }

    // --- saving and closing -------------------------------------------------------------------
    // Saves to the document's own file (Save As when it has none).
    virtual BOOL Save(CDocument* doc) const { (void)doc; return FALSE; }
    // The question before closing; FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified(CDocument* doc) const { (void)doc; return TRUE; }
    // Closes the document (and its frame) without a question.
    virtual void Close(CDocument* doc) const { (void)doc; }
    // Opens the mock-up at `path` or finds it open; `activate` shows its frame.
    virtual CDocument* Open(const CString& path, BOOL activate) const { (void)path; (void)activate; return nullptr; }

    // --- the form's objects -------------------------------------------------------------------
    // Every form object (or only the data-bound ones and tab controls), added
    // at the head of `list`.
    virtual void CollectFormObjects(CDocument* doc, CObList& list, BOOL dataBoundOnly) const
    {
        (void)doc; (void)list; (void)dataBoundOnly;
    }
    // Of a data-bound control: kind 2 its data-source association (CAssocRun),
    // kind 1 its annotation (CValeurTexte); else null.
    virtual CObject* GetDataSourceOf(CDocument* doc, int kind, CObject* formObject) const
    {
        (void)doc; (void)kind; (void)formObject;
        return nullptr;
    }
    // The form's picture written to `path` as a BMP file.
    virtual BOOL SaveFormPicture(CDocument* doc, const CString& path) const { (void)doc; (void)path; return FALSE; }
    // The files a mock-up names: kind 3 a push button's target, kind 7 the
    // linked file of a control or of the form; `holder` is the object.
    struct LinkedPath {
        int kind = 0;
        CString path;
        CObject* holder = nullptr;
    };
    virtual std::vector<LinkedPath> CollectLinkedPaths(CDocument* doc) const { (void)doc; return {}; }
    // The holder's path of that kind becomes `path` (empty: none); the
    // mock-up is marked modified.
    virtual void SetLinkedPath(CDocument* doc, CObject* holder, int kind, const CString& path) const
    {
        (void)doc; (void)holder; (void)kind; (void)path;
    }
    // The window the mock-up's messages belong to (its form view), or null.
    virtual CWnd* GetFormWindow(CDocument* doc) const { (void)doc; return nullptr; }

    // --- documentation (asked by the mock-up objects of the models, M) ------------------------
    // The documented fields of one form object of the mock-up (see
    // objects/mockup/MockupRecords.h); FALSE for an object that is not a
    // mock-up control.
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
};

// Null when none is installed.
CMockupHost* GetMockupHost();
// Returns the previous one.
CMockupHost* SetMockupHost(CMockupHost* host);
