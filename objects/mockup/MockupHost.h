#pragma once
// What code below the mock-up editor asks of a mock-up document that needs
// the editor: its source model found, asked for or changed (which asks the
// user and rebinds the controls), its form renamed and the form's caption.
// The mock-up editor answers (mockup/WindowMockupHost) once the program
// installs it. What needs no window (the source model's path, protection,
// the workspace's record, the form identifier) the document's CMockupState
// answers (MockupState.h). Its files are opened, saved and closed through
// CMockupFileHost, a dossier reads its form through
// CMockupDocumentationHost, the model-links dialog the files it names
// through CMockupLinksHost (each beside this header).
//
// Every member takes the document it is about; a document that is not a
// mock-up gets the neutral answer (empty text, null, FALSE), which is also
// what this base class answers for every document.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocument;

class CMockupHost {
public:
    virtual ~CMockupHost() = default;

    // --- the source model ---------------------------------------------------------------------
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
    // Attaches the mock-up to the logical model at `modelPath` and, when
    // `subModelName` is not empty, to its sub-model `subModelCode`, asking
    // nothing (the transfer of mock-ups between models); FALSE when refused.
    virtual BOOL AttachToModel(CDocument* doc, const CString& modelPath, const CString& subModelName,
                               WORD subModelCode) const
    {
        (void)doc; (void)modelPath; (void)subModelName; (void)subModelCode;
        return FALSE;
    }

    // --- names --------------------------------------------------------------------------------
    // The workspace renamed the mock-up: marked modified, the form takes the
    // name, so does the title; the name no longer follows the file.
    virtual void Rename(CDocument* doc, const CString& name) const { (void)doc; (void)name; }
    // The form's caption (or its frame object's) as a script identifier.
    virtual CString GetFormCaption(const CDocument* doc) const { (void)doc; return CString(); }
};

// Null when none is installed.
CMockupHost* GetMockupHost();
// Returns the previous one.
CMockupHost* SetMockupHost(CMockupHost* host);
