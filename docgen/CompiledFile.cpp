/*
 * Runs the caller's compile or read callback and turns a CException from it into a message and a
 * FALSE result. A compilation also reports bad_alloc, which a load lets through to its caller.
 */
#include "docgen/CompiledFile.h"

#include "docgen/TemplateText.h"
#include "foundation/FileUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <algorithm>
#include <new>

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
    // Both handlers fall through to here, so the progress display also ends after a reported
    // fault.
    StatusProgressEnd();
    return compiled;
}

CString CompiledPathOf(const CString& sourcePath)
{
    const int dot = sourcePath.ReverseFind('.');
    const int slash = std::max(sourcePath.ReverseFind('\\'), sourcePath.ReverseFind('/'));
    // A dot before the last separator belongs to a directory: "C:\a.b\doc" has dot 4 and slash 6,
    // giving "C:\a.b\doc.BIN".
    return (dot > slash ? sourcePath.Left(dot) : sourcePath) + ".BIN";
}

BOOL LoadCompiledArchive(const CString& path, int bufferSize, const std::function<void(CArchive&)>& read)
{
    CFile file;
    if (!OpenToRead(path, file))
        return FALSE;
    try {
        // Declared after the file, so destroyed before it.
        CArchive ar(&file, CArchive::load, bufferSize);
        ar.m_strFileName = path;
        read(ar);
        ar.Close();
    } catch (const CException& e) {
        ReportFileReadError(path, e);
        return FALSE;
    }
    return TRUE;
}
