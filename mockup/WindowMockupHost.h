#pragma once
// The mock-up editor's answer to what lower code asks of a mock-up document
// (CMockupHost), of its files (CMockupFileHost, whose readings it keeps: a
// mock-up read without a window while it has readers), of its form for a
// dossier (CMockupDocumentationHost, answered in mockup/models) and of the
// files it names (CMockupLinksHost): a document is a mock-up when it is a
// CMaquetteDoc. The program installs it at start, with the mock-up
// template's classes.

#include "mockup/models/MockupDocumentation.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupLinksHost.h"

#include <memory>
#include <vector>

class CMaquetteDoc;

class CWindowMockupHost : public CMockupHost,
                          public CMockupFileHost,
                          public CMockupLinksHost,
                          public CMockupDocumentationAnswers {
public:
    CWindowMockupHost();
    ~CWindowMockupHost() override;
    CWindowMockupHost(const CWindowMockupHost&) = delete;
    CWindowMockupHost& operator=(const CWindowMockupHost&) = delete;

    CDocument* FindSourceModel(CDocument* doc, BOOL show) const override;
    BOOL SetSourceModel(CDocument* doc, const CString& path, BOOL ask) const override;
    BOOL AttachToModel(CDocument* doc, const CString& modelPath, const CString& subModelName,
                       WORD subModelCode) const override;

    void Rename(CDocument* doc, const CString& name) const override;
    CString GetFormCaption(const CDocument* doc) const override;

    // --- the files ---
    BOOL ReadHeader(const CString& path, CMaquetteHeader& header) const override;
    BOOL Save(CDocument* doc) const override;
    BOOL SaveModified(CDocument* doc) const override;
    void Close(CDocument* doc) const override;
    CDocument* Open(const CString& path, BOOL activate) const override;
    // An open mock-up as it stands; else a CMaquetteDoc that no template
    // shows, read by a view object that is never a window.
    CDocument* Read(const CString& path) const override;
    void Release(CDocument* doc) const override;

    // --- the files a mock-up names ---
    std::vector<LinkedPath> CollectLinkedPaths(CDocument* doc) const override;
    void SetLinkedPath(CDocument* doc, CObject* holder, int kind, const CString& path) const override;

    // The mock-up document of `doc`, or null.
    static CMaquetteDoc* AsMockup(CDocument* doc);
    static const CMaquetteDoc* AsMockup(const CDocument* doc);

private:
    // A mock-up read without a window and how many readers hold it.
    struct Reading {
        std::unique_ptr<CMaquetteDoc> document;
        int readers = 0;
    };
    mutable std::vector<Reading> m_readings;
};

// Installs the host as each of its hosts (kept for the program's life) and gives the template of
// model kind 5 its document, frame and view classes. Returns the host.
CWindowMockupHost* InstallWindowMockupHost();
