#pragma once
// What code below the mock-up editor asks of a document that is a mock-up:
// its source model, protection, workspace record and names. The mock-up
// editor answers (mockup/WindowMockupHost) once the program installs it;
// with no host installed, no document is a mock-up. Its files are opened,
// saved and closed through CMockupFileHost, a dossier reads its form
// through CMockupDocumentationHost, the model-links dialog the files it
// names through CMockupLinksHost (each beside this header).
//
// Every member takes the document it is about; a document that is not a
// mock-up gets the neutral answer (empty text, 0, null, FALSE), which is
// also what this base class answers for every document.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocument;
class CMaquetteHeader;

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
};

// Null when none is installed.
CMockupHost* GetMockupHost();
// Returns the previous one.
CMockupHost* SetMockupHost(CMockupHost* host);
