#pragma once
// The file operations on mock-ups that code below the mock-up editor asks
// for (the workspace's explorer and project, the dossiers, the models'
// mock-up objects): the mock-up editor answers (mockup/WindowMockupHost)
// once the program installs it; with none installed, no file is read or
// opened. What only reads a mock-up (a dossier, the models' mock-up
// objects) reads it through Read and Release, which open no window.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CDocument;
class CMaquetteHeader;

class CMockupFileHost {
public:
    virtual ~CMockupFileHost() = default;
    // Fills `header` from the mock-up part of the file at `path` without
    // opening a document; FALSE when the file is not a readable mock-up.
    virtual BOOL ReadHeader(const CString& path, CMaquetteHeader& header) const
    {
        (void)path; (void)header;
        return FALSE;
    }
    // Saves to the document's own file (Save As when it has none).
    virtual BOOL Save(CDocument* doc) const { (void)doc; return FALSE; }
    // The question before closing; FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified(CDocument* doc) const { (void)doc; return TRUE; }
    // Closes the document (and its frame) without a question.
    virtual void Close(CDocument* doc) const { (void)doc; }
    // Opens the mock-up at `path` or finds it open; `activate` shows its frame.
    virtual CDocument* Open(const CString& path, BOOL activate) const { (void)path; (void)activate; return nullptr; }
    // The mock-up at `path` to be read: the open document as it stands, else
    // the file read into a document that no window shows, shared by the
    // readers of that path until the last one releases it. Null when the
    // file cannot be read. Every document answered goes back through Release.
    virtual CDocument* Read(const CString& path) const { (void)path; return nullptr; }
    // Gives back a document Read answered: a read one goes with its last
    // reader, an open one stays open.
    virtual void Release(CDocument* doc) const { (void)doc; }
};

// The mock-up at a path, read through the installed host (null without one)
// for the reading's lifetime.
class CMockupReading {
public:
    explicit CMockupReading(const CString& path);
    ~CMockupReading();
    CMockupReading(const CMockupReading&) = delete;
    CMockupReading& operator=(const CMockupReading&) = delete;

    // Null when nothing was read.
    CDocument* GetDocument() const { return m_pDocument; }

private:
    const CMockupFileHost* m_pHost = nullptr; // the one that read it
    CDocument* m_pDocument = nullptr;
};

// Null when none is installed.
CMockupFileHost* GetMockupFileHost();
// Returns the previous one.
CMockupFileHost* SetMockupFileHost(CMockupFileHost* host);
