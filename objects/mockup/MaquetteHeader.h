#pragma once
// CMaquetteHeader: the workspace's record of a mock-up file: where it is,
// the name it goes by, the model it takes its data from, and its open
// document while there is one. Its archive holds nothing.

#include "platform/core/File.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CDocument;

class CMaquetteHeader : public CObject {
    DECLARE_SERIAL(CMaquetteHeader)
public:
    CMaquetteHeader() = default;
    // The open document forgets the header.
    ~CMaquetteHeader() override;

    void Serialize(CArchive&) override {}

    // Fills the record from the mock-up part of the file at `path` (path,
    // identifier, source model and sub-model, file status) without opening a
    // document or a window; FALSE when the file is not a readable mock-up.
    BOOL ReadFromFile(const CString& path);

    CString m_strPath;
    CString m_strName;
    CString m_strIdentifier;
    CString m_strSourceModelPath;
    CString m_strSourceObjectName;
    CFileStatus m_fileStatus{};
    // Not owned; the document clears it as it goes.
    CDocument* m_pDocument = nullptr;
};
