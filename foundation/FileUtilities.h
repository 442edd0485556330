#pragma once
// Guarded opening of files, the file locks that reserve shared libraries
// against other users, their error messages, and opening a document with the
// program the desktop associates with it.

#include "platform/core/Exception.h"
#include "platform/core/String.h"

class CAtomicFile;
class CFile;

// Shows "Erreur sur le fichier %s.\n%s" with the cause's text for the causes
// 1 to 14 of CFileException; any other cause shows nothing.
void ReportFileError(const CString& path, const CFileException& error);
// The same message for a file that could not be read: the cause's text for
// a file exception, else the error's own text (a damaged file's archive error).
void ReportFileReadError(const CString& path, const CException& error);

// The same message for a file larger than its reader accepts: "Le fichier
// est trop grand..." as the cause.
void ReportFileTooLarge(const CString& path);

// Copies the file the program ships at `shippedFile` into `directory`, under
// its own name, unless something of that name is there already (a user's
// file keeps its place, a link is not written through). The shipped file
// must be a plain file of at most 16 MiB; it is written whole or not at all.
// A failure to read or write is reported. TRUE when the file was copied.
BOOL CopyShippedFile(const CString& shippedFile, const CString& directory);
// Each file of `shipped` (ending with its separator) whose name matches
// `pattern`, copied so into `folder` (the same; made when missing): the
// number of files copied.
int CopyShippedFiles(const CString& shipped, const CString& folder, const CString& pattern);

// Asks whether an existing file may be replaced. FALSE when the user says no,
// or when the file cannot be examined (reported while `reportErrors` is set;
// the flag is cleared once the file was examined).
BOOL ConfirmFileOverwrite(const CString& path, BOOL& reportErrors);

// Ends a file written as a whole through CAtomicFile (and deletes it, null
// after): one still open takes the target's place; one abandoned after a
// failed write leaves the target as it was. Another file is just closed. A
// failure to take the target's place is reported under `path` (FALSE).
BOOL FinishWholeFile(CFile*& file, const CString& path);

// Starts the ".bak" copy of a file about to be written whole: when `path`
// holds data, `backup` is opened on "<path>.bak" (with the file's mode,
// owner and group) and filled with the file's bytes, to be committed once
// the new file is written; a copy that cannot be made leaves `backup`
// closed, which does not stop the save.
void StartBackupCopy(const CString& path, CAtomicFile& backup);

// Opens the file, trying again up to `attempts` times while it is held by
// someone else; null at once when it is missing, the path is bad or access
// is denied ("Accés refusé sur le fichier %s !" first, when `warn` is set).
// The caller owns the file.
CFile* OpenFileRetrying(const CString& path, UINT openFlags, BOOL warn, int attempts);

// Whether another user holds the file: opening it with writing denied fails.
// The read test also counts a missing file as held.
BOOL IsFileLocked(const CString& path, BOOL forReading);

// Reserves a shared file by keeping it open with writing denied to others
// (a missing file is created empty), in one step with the test that nobody
// else holds it (CFile::OpenReservation). 0 done (or already held by
// `holder`), 1 failure (reported), 2 held by another user (or not writable
// by this one), 3 empty path.
int AcquireFileLock(const CString& path, CFile*& holder);
// Closes and deletes the held file, if any.
void ReleaseFileLock(CFile*& holder);

// Opens the document with the program associated with it. FALSE (with a
// message when `reportErrors` is set) when it cannot be started.
BOOL ShellOpenFile(const CString& path, BOOL reportErrors);
// The warning ShellOpenFile shows for a start result of 32 or less, with
// `path` (or a command line standing for it) in the texts that name it.
void ReportShellOpenError(const CString& path, int result);

