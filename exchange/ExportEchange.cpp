/*
 * Writes a model's record file through a CAtomicFile, so the chosen path changes only when Commit
 * succeeds. Run opens the file, lets a CImpexpTextWriter fill it for a conceptual model, then
 * commits; an early return leaves m_pFile held, and its destruction drops the work.
 */
#include "exchange/ExportEchange.h"

#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "platform/core/File.h"

CExportEchange::CExportEchange(const CString& path, CDiagramState* state) : m_strPath(path), m_pView(state) {}

// A file still held was not finished: deleting it abandons it.
CExportEchange::~CExportEchange() = default;

BOOL CExportEchange::Open()
{
    auto file = std::make_unique<CAtomicFile>();
    CFileException error;
    if (!file->Open(m_strPath, CFile::modeCreate | CFile::modeWrite, &error)) {
        ReportFileError(m_strPath, error);
        return FALSE;
    }
    m_pFile = std::move(file);
    return TRUE;
}

BOOL CExportEchange::Run(const CImpexpTextWriter::ProgressOpener& openProgress)
{
    if (!Open())
        return FALSE;
    CMessageDoc* document = m_pView ? m_pView->GetDiagramDocument() : nullptr;
    if (document && document->GetModelKind() == CMessageDoc::kConceptual) {
        CImpexpTextWriter writer(m_strPath, m_pFile.get(), document);
        // Both answers count: Run tells of a cancel or an exception, while a failed line write is
        // caught inside the writer and shows only in HasWriteFailed.
        if (!writer.Run(openProgress) || writer.HasWriteFailed())
            return FALSE; // the file is abandoned on deletion
    }
    try {
        m_pFile->Commit();
    } catch (const CFileException& error) {
        ReportFileError(m_strPath, error);
        return FALSE;
    }
    m_pFile.reset();
    return TRUE;
}
