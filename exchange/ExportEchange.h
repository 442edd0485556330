#pragma once
// The text export of a model: the record file chosen for the view's model is
// written whole (a temporary beside it takes its place at the end), so a
// failed export leaves the former file as it was. Only a conceptual model
// writes records; the file of any other model is left empty.

#include "exchange/ImpexpTextWriter.h"

#include <memory>

class CAtomicFile;
class CDiagramState;

class CExportEchange {
public:
    CExportEchange(const CString& path, CDiagramState* state);
    ~CExportEchange();
    CExportEchange(const CExportEchange&) = delete;
    CExportEchange& operator=(const CExportEchange&) = delete;

    // Opens the output; FALSE (reported under the path) when it cannot be made.
    BOOL Open();
    // The whole export; FALSE when nothing replaced the file.
    BOOL Run(const CImpexpTextWriter::ProgressOpener& openProgress = {});

private:
    CString m_strPath;
    CDiagramState* m_pView = nullptr;
    std::unique_ptr<CAtomicFile> m_pFile;
};
