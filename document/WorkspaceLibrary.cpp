#include "document/WorkspaceLibrary.h"
#include "platform/core/FrameworkTextIds.h"

#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <vector>

IMPLEMENT_DYNAMIC(CLibraryList, CObject)

namespace {

// The buffer size the libraries were always archived with.
constexpr int kLibraryArchiveBuffer = 512;
// The framework's "cannot open" prompt, followed by the path and the cause.
constexpr UINT kMsgCannotOpen = AFX_IDP_FAILED_TO_OPEN_DOC;

// Opens the file, sleeping briefly between attempts while another user holds
// it, up to the bounded total; any other failure ends at once.
BOOL OpenWithPatience(CFile& file, const CString& path, UINT flags, BOOL retry, CFileException& error)
{
    const std::uint64_t deadline = GetTickCount64() + kLibraryRetryTotalMs;
    for (;;) {
        error = CFileException();
        if (file.Open(path, flags, &error))
            return TRUE;
        if (!retry || error.m_cause != CFileException::sharingViolation || GetTickCount64() >= deadline)
            return FALSE;
        Sleep(kLibraryRetryPauseMs);
    }
}

std::vector<BYTE> ArchiveInMemory(CObject& library)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store, kLibraryArchiveBuffer);
        library.Serialize(ar);
        ar.Close();
    }
    return memory.Detach();
}

} // namespace

// --- The library list ----------------------------------------------------------------

CLibraryList::~CLibraryList() { DeleteAll(TRUE); }

POSITION CLibraryList::AddOnce(CObject* record)
{
    if (POSITION pos = m_list.Find(record))
        return pos;
    return m_list.AddTail(record);
}

void CLibraryList::Remove(CObject* record)
{
    if (POSITION pos = m_list.Find(record))
        m_list.RemoveAt(pos);
}

BOOL CLibraryList::LoadAside(const CString& path, CLibraryList& read, BOOL retry, BOOL reportErrors)
{
    BOOL empty = FALSE;
    if (ReadLibraryFile(path, read, retry, reportErrors, &empty) != kLibraryRead)
        return FALSE;
    if (!empty) {
        DeleteAll(TRUE);
        m_list.AddTail(&read.m_list);
        read.m_list.RemoveAll();
    }
    return TRUE;
}

void CLibraryList::DeleteAll(BOOL deleteRecords)
{
    if (deleteRecords)
        for (POSITION pos = m_list.GetHeadPosition(); pos;)
            delete m_list.GetNext(pos);
    m_list.RemoveAll();
}

void CLibraryList::Serialize(CArchive& ar)
{
    // The object list's own form, but every record read must be a record of
    // this library.
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_list.GetCount()));
        for (POSITION pos = m_list.GetHeadPosition(); pos;)
            ar.WriteObject(m_list.GetNext(pos));
    } else {
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, 2);
        for (DWORD i = 0; i < count; ++i)
            if (CObject* record = ar.ReadOwnedObject(m_pRecordClass))
                m_list.AddTail(record);
    }
}

// --- Library files ---------------------------------------------------------------------

LibraryReadResult ReadLibraryFile(const CString& path, CObject& library, BOOL retry, BOOL reportErrors, BOOL* empty)
{
    if (empty)
        *empty = FALSE;
    CFile file;
    CFileException error;
    if (!OpenWithPatience(file, path, CFile::modeRead | CFile::shareDenyWrite, retry, error)) {
        if (error.m_cause == CFileException::fileNotFound)
            return kLibraryMissing;
        // Held by another user (or refused to this one): given up silently
        // where the library tries again.
        if (retry && (error.m_cause == CFileException::sharingViolation || error.m_cause == CFileException::accessDenied))
            return kLibraryBusy;
        if (reportErrors)
            ReportFileError(path, error);
        return kLibraryFailed;
    }
    if (file.GetLength() == 0) {
        if (empty)
            *empty = TRUE;
    } else {
        CArchive ar(&file, CArchive::load, kLibraryArchiveBuffer);
        ar.m_strFileName = path;
        library.Serialize(ar);
        ar.Close();
    }
    file.Close();
    return kLibraryRead;
}

BOOL LoadLibraryReportingErrors(const CString& path, const std::function<BOOL()>& load)
{
    try {
        return load();
    } catch (const CUserException&) {
        return FALSE;
    } catch (const std::exception& error) {
        CString text = LoadFrameworkString(kMsgCannotOpen) + "\n" + path;
        const CString reason(error.what());
        if (!reason.IsEmpty())
            text += "\n" + reason;
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
}

BOOL WriteLibraryFile(const CString& path, CObject& library, CFile* lockHolder)
{
    // Archived before the file is touched: an archive error leaves it as it was.
    const std::vector<BYTE> bytes = ArchiveInMemory(library);
    try {
        if (lockHolder && lockHolder->IsOpen()) {
            const std::uint64_t deadline = GetTickCount64() + kLibraryRetryTotalMs;
            for (;;) {
                try {
                    lockHolder->ReplaceReservedContent(bytes.data(), static_cast<UINT>(bytes.size()));
                    return TRUE;
                } catch (const CFileException& busy) {
                    // A reader that opened the library just before the
                    // reservation finishes in a moment.
                    if (busy.m_cause != CFileException::sharingViolation || GetTickCount64() >= deadline)
                        throw;
                }
                Sleep(kLibraryRetryPauseMs);
            }
        }
        CAtomicFile file;
        CFileException error;
        if (!OpenWithPatience(file, path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, TRUE, error))
            throw error;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Commit();
        return TRUE;
    } catch (const CFileException& error) {
        ReportFileError(path, error);
        return FALSE;
    }
}

BOOL ReserveLibraryFile(const CString& path, CFile*& lockHolder, int heldMessage, int failedMessage)
{
    if (lockHolder)
        return TRUE;
    if (IsFileLocked(path, FALSE)) {
        MessageBoxById(static_cast<UINT>(heldMessage), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    switch (AcquireFileLock(path, lockHolder)) {
    case 0:
        return TRUE;
    case 2: // taken by someone else between the test and the reservation
        MessageBoxById(static_cast<UINT>(heldMessage), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    default: // an open error has been reported already
        MessageBoxById(static_cast<UINT>(failedMessage), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
}

CString GetLibraryPath(int directoryKind, const CString& fileName)
{
    // Never a bare name, which would be read and written in the working folder.
    CString directory;
    if (!GetConfiguredDirectory(directoryKind, directory))
        return CString();
    return directory + fileName;
}
