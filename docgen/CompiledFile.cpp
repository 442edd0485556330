#include "docgen/CompiledFile.h"

#include "foundation/FileUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"

#include <algorithm>
#include <new>

namespace {

// Compiled files are small: read and written with a small buffer.
constexpr int kArchiveBuffer = 512;

// Opens the file for reading with writers denied; a missing file silently
// gives FALSE, another failure is reported.
BOOL OpenForReading(const CString& path, CFile& file)
{
    CFileException error;
    if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
        return TRUE;
    if (error.m_cause != CFileException::fileNotFound)
        ReportFileError(path, error);
    return FALSE;
}

} // namespace

BOOL RunCompilation(const CString& text, int steps, const std::function<BOOL()>& compile)
{
    CWaitCursor wait;
    StatusProgressBegin(text, steps);
    BOOL compiled = FALSE;
    try {
        compiled = compile();
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError(MB_ICONSTOP);
    } catch (const CException& e) {
        e.ReportError();
    }
    StatusProgressEnd();
    return compiled;
}

CString CompiledPathOf(const CString& sourcePath)
{
    const int dot = sourcePath.ReverseFind('.');
    const int slash = std::max(sourcePath.ReverseFind('\\'), sourcePath.ReverseFind('/'));
    return (dot > slash ? sourcePath.Left(dot) : sourcePath) + ".BIN";
}

BOOL StoreCompiledFile(const CString& path, CObject& object)
{
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(path, error);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kArchiveBuffer);
        object.Serialize(ar);
        ar.Close();
        file.Commit();
    } catch (const CFileException& e) {
        file.Abort();
        ReportFileError(path, e);
        return FALSE;
    } catch (const CException& e) {
        file.Abort();
        e.ReportError();
        return FALSE;
    }
    return TRUE;
}

BOOL LoadCompiledFile(const CString& path, CObject& object)
{
    CFile file;
    if (!OpenForReading(path, file))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        ar.m_strFileName = path;
        object.Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        ReportFileReadError(path, e);
        return FALSE;
    }
    return TRUE;
}

BOOL CompiledFileOpens(const CString& path)
{
    CFile file;
    return OpenForReading(path, file);
}
