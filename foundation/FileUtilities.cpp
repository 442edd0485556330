/*
 * Helpers around reading, replacing, locking and opening files, with the messages shown when these
 * fail. Most failures arrive as a CFileException, whose cause either picks a text from the string
 * table or decides between retrying, giving up and reporting. Functions that take a CFile pointer
 * by reference own its release: they delete the object and null the caller's pointer. The last
 * part hands a document to the desktop's opener and turns its numeric result into a message, where
 * values above 32 mean success.
 */
#include "foundation/FileUtilities.h"
#include "foundation/ExternalPrograms.h"

#include "foundation/PathUtilities.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum : UINT {
    kStrAccessDenied = 14,       // "Accés refusé sur le fichier %s !"
    kStrAlreadyExists = 1167,    // " existe déjà. Voulez-vous le remplacer ?"
    // Added to the cause number, so the texts in the string table must follow the order of the
    // CFileException causes.
    kStrFirstCauseText = 7096,   // + cause
    kStrFileError = 7111,        // "Erreur sur le fichier %s.\n%s"
};

// The text of formatId must hold a single %s. The path is only an argument, so a percent sign in
// it is not read as a conversion.
CString Fill(UINT formatId, const CString& path)
{
    CString text;
    text.Format(AfxLoadString(formatId), static_cast<LPCTSTR>(path));
    return text;
}

} // namespace

void ReportFileError(const CString& path, const CFileException& error)
{
    // A cause outside this range has no text to look up, so nothing is shown.
    if (error.m_cause < CFileException::generic || error.m_cause > CFileException::endOfFile)
        return;
    const CString cause = AfxLoadString(kStrFirstCauseText + static_cast<UINT>(error.m_cause));
    CString text;
    text.Format(AfxLoadString(kStrFileError), static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(cause));
    AfxMessageBox(text, MB_OK);
}

// Takes any exception: a file exception with a known cause goes to ReportFileError, and the rest
// show their own message, or what() when that is empty.
void ReportFileReadError(const CString& path, const CException& error)
{
    if (const auto* fileError = dynamic_cast<const CFileException*>(&error);
        fileError && fileError->m_cause >= CFileException::generic && fileError->m_cause <= CFileException::endOfFile) {
        ReportFileError(path, *fileError);
        return;
    }
    CString cause = error.GetErrorMessage();
    if (cause.IsEmpty())
        cause = error.what();
    CString text;
    text.Format(AfxLoadString(kStrFileError), static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(cause));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void ReportFileTooLarge(const CString& path)
{
    CString text;
    text.Format(AfxLoadString(kStrFileError), static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(AfxLoadString(kIdsFileTooLarge)));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// FALSE covers two cases: the target exists already, which is silent, and a failed copy, which has
// been reported.
BOOL CopyShippedFile(const CString& shippedFile, const CString& directory)
{
    // Far beyond any driver, template or page file of the installation.
    constexpr size_t kLargestShippedFile = 16u << 20;
    CString target = directory;
    if (!target.IsEmpty() && !IsPathSeparator(target[target.GetLength() - 1]))
        target += "/";
    target += GetFileNamePart(shippedFile);
    std::error_code error;
    // symlink_status does not follow links, so even a link to a missing file counts as existing
    // and is left alone.
    if (std::filesystem::exists(std::filesystem::symlink_status(ToNativePath(target), error)))
        return FALSE;
    std::string bytes;
    try {
        CFile in(shippedFile, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
        // The limit is 16 << 20 = 16,777,216 bytes. The whole content is read before the target is
        // touched, so a failed read leaves no partial file behind.
        if (!in.ReadRest(bytes, kLargestShippedFile)) {
            ReportFileTooLarge(shippedFile);
            return FALSE;
        }
    } catch (const CFileException& e) {
        ReportFileError(shippedFile, e);
        return FALSE;
    }
    try {
        WriteFileAtomically(target, bytes);
    } catch (const CFileException& e) {
        ReportFileError(target, e);
        return FALSE;
    }
    return TRUE;
}

// The pattern is appended to `shipped` as it stands, so `shipped` must end with a separator. The
// result counts new copies only; a file that exists or fails is passed over and the loop goes on.
int CopyShippedFiles(const CString& shipped, const CString& folder, const CString& pattern)
{
    if (!EnsureDirectory(folder, TRUE))
        return 0;
    int copied = 0;
    CFileFind finder;
    BOOL more = finder.FindFile(shipped + pattern);
    while (more) {
        // FindNextFile loads the entry to look at and returns whether another follows, so the last
        // file is still handled after `more` turns FALSE.
        more = finder.FindNextFile();
        if (!finder.IsDirectory() && CopyShippedFile(finder.GetFilePath(), folder))
            ++copied;
    }
    finder.Close();
    return copied;
}

// Ends the life of the file whether or not closing succeeds: the object is deleted and the pointer
// nulled. A null file, or one closed already, counts as finished.
BOOL FinishWholeFile(CFile*& file, const CString& path)
{
    if (!file)
        return TRUE;
    BOOL finished = TRUE;
    try {
        // An atomic file has to be committed; any other is simply closed. Both can throw, and that
        // failure becomes the FALSE result.
        if (auto* whole = dynamic_cast<CAtomicFile*>(file)) {
            if (whole->IsOpen())
                whole->Commit();
        } else if (file->IsOpen()) {
            file->Close();
        }
    } catch (const CFileException& error) {
        ReportFileError(path, error);
        finished = FALSE;
    }
    delete file;
    file = nullptr;
    return finished;
}

// Fills `backup` with the present content of the file, "a.dat" going to "a.dat.bak", but does not
// commit it: that step is left to the caller. A missing or empty file starts no backup.
void StartBackupCopy(const CString& path, CAtomicFile& backup)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status) || status.m_size <= 0)
        return;
    // A copy rather than a rename: the file stays in place until the new
    // content replaces it.
    try {
        CFile source(path, CFile::modeRead | CFile::shareDenyWrite);
        CFileException error;
        if (backup.OpenWithAttributesOf(path + ".bak", path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite,
                                        &error)) {
            std::vector<BYTE> buffer(65536);
            for (UINT got; (got = source.Read(buffer.data(), static_cast<UINT>(buffer.size()))) > 0;)
                backup.Write(buffer.data(), got);
            // Flushing inside the try brings out a late write failure while the copy can still be
            // aborted.
            backup.Flush();
        }
    } catch (const CException&) {
        // A failed backup is dropped without a message, and the caller gets no result to test.
        backup.Abort();
    }
}

// On entry reportErrors says whether a failed test is shown; it is cleared once the test has
// passed. A caller that passed TRUE can thus tell a FALSE result apart: still TRUE means the file
// could not be opened, FALSE means the user refused.
BOOL ConfirmFileOverwrite(const CString& path, BOOL& reportErrors)
{
    BOOL exists = FALSE;
    {
        // The inner block ends the test file's life before the question is asked, so it is not
        // held open while the user decides.
        CFile file;
        CFileException error;
        if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
            file.Abort();
            exists = TRUE;
        } else if (error.m_cause != CFileException::fileNotFound) {
            // A missing file is the good case of a new name; any other cause stops here.
            if (reportErrors)
                ReportFileError(path, error);
            return FALSE;
        }
    }
    reportErrors = FALSE;
    if (exists && AfxMessageBox(path + AfxLoadString(kStrAlreadyExists), MB_YESNO) == IDNO)
        return FALSE;
    return TRUE;
}

// The caller owns the returned file. Only causes that may pass, such as a sharing violation, use
// up further attempts: with attempts = 3 the file is tried three times, then null is returned
// without a message. `warn` concerns denied access alone.
CFile* OpenFileRetrying(const CString& path, UINT openFlags, BOOL warn, int attempts)
{
    if (path.IsEmpty())
        return nullptr;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        auto* file = new CFile;
        CFileException error;
        if (file->Open(path, openFlags, &error))
            return file;
        delete file;
        switch (error.m_cause) {
        case CFileException::accessDenied:
            if (warn)
                AfxMessageBox(Fill(kStrAccessDenied, path), MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        case CFileException::fileNotFound:
        case CFileException::badPath:
        case CFileException::tooManyOpenFiles:
        case CFileException::invalidFile:
            return nullptr;
        default:
            break; // held by someone else for now: try again
        }
    }
    return nullptr;
}

// Tells the state at the moment of the call only, since the file is closed again at once;
// AcquireFileLock is the one that keeps hold. A missing file counts as locked for reading but not
// for writing.
BOOL IsFileLocked(const CString& path, BOOL forReading)
{
    if (path.IsEmpty())
        return FALSE;
    CFile file;
    CFileException error;
    const UINT mode = (forReading ? CFile::modeRead : CFile::modeWrite) | CFile::shareDenyWrite;
    if (file.Open(path, mode, &error)) {
        file.Abort();
        return FALSE;
    }
    return error.m_cause == CFileException::accessDenied || error.m_cause == CFileException::sharingViolation
        || (forReading && error.m_cause == CFileException::fileNotFound);
}

// Returns 0 when the lock is held, 1 after a reported error, 2 when access is denied or another
// holder has the file, and 3 for an empty path.
int AcquireFileLock(const CString& path, CFile*& holder)
{
    if (path.IsEmpty())
        return 3;
    // A holder already set counts as success whatever the path, so each file needs a holder
    // variable of its own.
    if (holder)
        return 0;
    // The test and the reservation are one step: two programs never both hold the file.
    auto* file = new CFile;
    CFileException error;
    if (file->OpenReservation(path, &error)) {
        holder = file;
        return 0;
    }
    delete file;
    // No message here: the caller learns of it from the 2 alone.
    if (error.m_cause == CFileException::accessDenied || error.m_cause == CFileException::sharingViolation)
        return 2;
    ReportFileError(path, error);
    return 1;
}

void ReleaseFileLock(CFile*& holder)
{
    if (!holder)
        return;
    holder->Abort(); // closes without throwing: the lock ends either way
    delete holder;
    holder = nullptr;
}

// --- Opening a document with its program ----------------------------------------------

namespace {

// Results of the system's document opening, and their messages.
enum : int {
    kOpenOutOfResources = 0,
    kOpenFileNotFound = 2,
    kOpenPathNotFound = 3,
    kOpenAccessDenied = 5,
    kOpenOutOfMemory = 8,
    kOpenNoAssociation = 31,
    kOpenDone = 33,
};

// Gives the string id for a failed result, for example 31 gives 810; unlisted codes share 813.
UINT MessageOfResult(int result)
{
    switch (result) {
    case 0: return 800;
    case 2: return 801;
    case 3: return 802;
    case 5: return 804;
    case 8: return 811;
    case 11: return 803;
    case 26: return 812;
    case 27: return 805;
    case 28: return 808;
    case 29: return 807;
    case 30: return 806;
    case 31: return 810;
    case 32: return 809;
    default: return 813;
    }
}

// Must agree with the string table: these ids have a text with a place for the path, the others
// are shown unformatted. Result 2 gives 801, which takes the path; result 8 gives 811, which does
// not.
bool MessageTakesPath(UINT id)
{
    return (id >= 801 && id <= 804) || id == 809 || id == 810 || id == 813;
}

// Starts the desktop's opener on the file, detached, with an argument list:
// no shell ever sees the path.
int StartOpener(const CString& path)
{
    // Testing the document first leaves one meaning for a later "not found" from StartProgram: the
    // opener itself is absent.
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return kOpenFileNotFound;
    const std::string native = AbsoluteDocument(path);
    if (native.empty())
        return kOpenFileNotFound;
    CStringArray arguments;
    arguments.Add(FromNativePath(native));
    const UINT started = StartProgram("xdg-open", arguments);
    if (started > 32)
        return kOpenDone;
    // A missing xdg-open is thus reported as 31, no association, instead of 2, which would blame
    // the document.
    return started == kOpenFileNotFound ? kOpenNoAssociation : static_cast<int>(started);
}

} // namespace

BOOL ShellOpenFile(const CString& path, BOOL reportErrors)
{
    const int result = StartOpener(path);
    if (result > 32)
        return TRUE;
    if (reportErrors)
        ReportShellOpenError(path, result);
    return FALSE;
}

// Expects a result of 32 or less. `path` may also be a whole command line, as OpenWithProgram and
// StartCommand pass it.
void ReportShellOpenError(const CString& path, int result)
{
    const UINT id = MessageOfResult(result);
    AfxMessageBox(MessageTakesPath(id) ? Fill(id, path) : AfxLoadString(id), MB_OK | MB_ICONEXCLAMATION);
}

