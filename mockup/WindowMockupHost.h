#pragma once
// The mock-up editor's answer to what lower code asks of a mock-up document
// (CMockupHost): a document is a mock-up when it is a CMaquetteDoc. The
// program installs it at start, with the mock-up template's classes.

#include "objects/mockup/MockupHost.h"

class CMaquetteDoc;

class CWindowMockupHost : public CMockupHost {
public:
    BOOL IsMockup(const CDocument* doc) const override;

    CString GetSourceModelPath(const CDocument* doc) const override;
    CString GetSourceObjectName(const CDocument* doc) const override;
    DWORD GetSourceSubModelNumber(const CDocument* doc) const override;
    CDocument* FindSourceModel(CDocument* doc, BOOL show) const override;
    BOOL SetSourceModel(CDocument* doc, const CString& path, BOOL ask) const override;
    DWORD GetMockupStamp(const CDocument* doc) const override;
    int GetSourceTypeCode(const CDocument* doc) const override;
    BOOL AttachToModel(CDocument* doc, const CString& modelPath, const CString& subModelName,
                       WORD subModelCode) const override;

    CString GetPassword(const CDocument* doc) const override;
    void SetPassword(CDocument* doc, const CString& stored) const override;
    BOOL IsProtected(const CDocument* doc) const override;

    CMaquetteHeader* GetHeader(const CDocument* doc) const override;
    void AttachHeader(CDocument* doc, CMaquetteHeader* header) const override;
    BOOL ReadHeader(const CString& path, CMaquetteHeader& header) const override;

    CString GetFormIdentifier(const CDocument* doc) const override;
    void SetFormIdentifier(CDocument* doc, const CString& name) const override;
    void Rename(CDocument* doc, const CString& name) const override;
    CString GetPathOrTitle(const CDocument* doc) const override;
    CString GetFormCaption(const CDocument* doc) const override;

    BOOL Save(CDocument* doc) const override;
    BOOL SaveModified(CDocument* doc) const override;
    void Close(CDocument* doc) const override;
    CDocument* Open(const CString& path, BOOL activate) const override;

    void CollectFormObjects(CDocument* doc, CObList& list, BOOL dataBoundOnly) const override;
    CObject* GetDataSourceOf(CDocument* doc, int kind, CObject* formObject) const override;
    BOOL SaveFormPicture(CDocument* doc, const CString& path) const override;
    // The documentation records' answers (mockup/models/MockupDocumentation.cpp, M).
    BOOL DescribeControl(CDocument* doc, CObject* formObject, CMockupControlFields& fields) const override;
    int GetFormCharacteristic(CDocument* doc, WORD code, CString& text) const override;
    void ShowTabPage(CDocument* doc, CObject* tabControl, int index) const override;
    std::vector<LinkedPath> CollectLinkedPaths(CDocument* doc) const override;
    void SetLinkedPath(CDocument* doc, CObject* holder, int kind, const CString& path) const override;
    CWnd* GetFormWindow(CDocument* doc) const override;

    // The mock-up document of `doc`, or null.
    static CMaquetteDoc* AsMockup(CDocument* doc);
    static const CMaquetteDoc* AsMockup(const CDocument* doc);
};

// Installs the host (kept for the program's life) and gives the template of
// model kind 5 its document, frame and view classes. Returns the host.
CWindowMockupHost* InstallWindowMockupHost();
