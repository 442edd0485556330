#pragma once
// CProjectHost: what model code asks of the open workspace's project about
// its models: opening them, their entries and flags, saving them. The
// workspace's adapter (workspace/views) implements it and the program
// installs it at start-up; tests install doubles. Without one installed, a
// default answers as if no workspace were open: nothing is found, nothing
// opens.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

class CDocument;
class CDocumentHeader;
class CProjectObject;

class CProjectHost {
public:
    virtual ~CProjectHost() = default;

    // --- The project: its models ---------------------------------------------------------------
    // Opens (or activates) a model of the workspace through its project,
    // showing the sub-model of that code or name when one is given; null when
    // it did not open.
    virtual CDocument* OpenModelInWorkspace(LPCTSTR path, WORD subModelCode, LPCTSTR subModelName);
    // The header the open project keeps for the model at `path`; null when
    // no project knows it.
    virtual CDocumentHeader* FindProjectModelHeader(const CString& path) const;
    // The headers the open project keeps, in its order; none without a project.
    virtual std::vector<CDocumentHeader*> GetProjectModelHeaders() const;
    // The project's flag that closing a model asks to keep its file in the
    // workspace; without a project it is set and stays so.
    virtual BOOL GetProjectAskKeepFile() const;
    virtual void SetProjectAskKeepFile(BOOL ask);
    // The project's entry of a model file: its kind and name. FALSE (outputs
    // untouched) when the project has none.
    virtual BOOL FindProjectEntry(const CString& path, WORD& kind, CString& name) const;
    // The project's entry of that file takes the name.
    virtual void SetProjectEntryName(const CString& path, const CString& name);
    // Whether the project holds the model and it is open.
    virtual BOOL IsModelOpen(const CString& path) const;
    // Whether the project holds a model of that kind.
    virtual BOOL HasModelOfKind(WORD kind) const;
    // Whether another model of the workspace goes by that name (the model
    // `document` aside).
    virtual BOOL IsModelNameTaken(const CString& name, const CDocument* document) const;
    // Whether the workspace is being re-read or processed without the user:
    // questions are answered by default and reactions to loading skipped.
    virtual BOOL IsWorkspaceBusy() const;
    // A closing model outside the workspace may join it (asked once, 1058);
    // FALSE when the user cancelled: the model stays open.
    virtual BOOL OfferModelToWorkspace(CDocument* document);
    // Before a model is saved to `path`: the workspace's check for changes by
    // other users; FALSE refuses the save.
    virtual BOOL CheckBeforeSave(CDocument* document, const CString& path);
    // A registration named after its detail sub-model was read from a file:
    // while the project reads headers, it names it again at the end.
    virtual void NoteDetailRegistrationRead(CProjectObject* registration);
    // The project's subscribed objects are brought up to date (with reporting).
    virtual void UpdateSubscriptions(BOOL report);
    // Whether objects of that type can be subscribed to; every type can
    // without a project.
    virtual BOOL IsSubscribableType(WORD typeCode) const;

    // --- Re-linking: models opened for a while -------------------------------------------------
    // Opens the model (or activates it when open); `newlyOpened` tells whether
    // this call opened it, so that the caller closes it again. Null when it
    // did not open.
    virtual CDocument* OpenOrActivateModelInWorkspace(const CString& path, BOOL& newlyOpened);
};

// The installed host; the default "no workspace" one when none is.
CProjectHost& GetProjectHost();
// Installs `host` (null: the default); returns the one installed before
// (null for the default).
CProjectHost* SetProjectHost(CProjectHost* host);
