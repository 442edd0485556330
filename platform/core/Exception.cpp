/*
 * Turns exception causes into texts and system error numbers into file causes. The cause stored in
 * an exception indexes a table of texts, which what() returns and GetErrorMessage wraps for the
 * message box of ReportError. The AfxThrow functions throw by value, so handlers catch by
 * reference.
 */
#include "platform/core/Exception.h"

#include <cerrno>

namespace {
// Indexed by the enum of CArchiveException: order and length must match it, so a new cause needs
// its text at the same position.
const char* const kArchiveCauses[] = {
    "no error", "archive error", "archive opened for loading was written to", "unexpected end of archive",
    "archive opened for storing was read from", "bad object reference in archive", "unexpected class in archive",
    "class schema mismatch in archive",
};
const char* const kFileCauses[] = {
    "no error", "file error", "file not found", "bad path", "too many open files", "access denied",
    "invalid file handle", "cannot remove current directory", "directory full", "bad seek",
    "hardware I/O error", "sharing violation", "lock violation", "disk full", "end of file",
};
} // namespace

int CException::ReportError(UINT type) const
{
    // Types that do not override GetErrorMessage return an empty text, so a CMemoryException shows
    // "out of memory" from what().
    CString text = GetErrorMessage();
    if (text.IsEmpty())
        text = CString(what());
    return AfxMessageBox(text, type);
}

const char* CArchiveException::what() const noexcept
{
    return (m_cause >= 0 && m_cause <= badSchema) ? kArchiveCauses[m_cause] : kArchiveCauses[generic];
}

CString CArchiveException::GetErrorMessage() const { return CString(what()); }

const char* CFileException::what() const noexcept
{
    // Causes outside the enum read as generic: 14 gives "end of file", 15 gives "file error".
    return (m_cause >= 0 && m_cause <= endOfFile) ? kFileCauses[m_cause] : kFileCauses[generic];
}

CString CFileException::GetErrorMessage() const { return CString(what()); }

int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return removeCurrentDir;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    // The share checks in File.cpp answer EAGAIN when another handle's markers conflict, hence a
    // sharing violation.
    case EAGAIN: return sharingViolation;
    case EDEADLK:
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return generic;
    }
}

void AfxThrowArchiveException(int cause, const CString& fileName) { throw CArchiveException(cause, fileName); }
void AfxThrowFileException(int cause, LONG osError, const CString& fileName) { throw CFileException(cause, osError, fileName); }
void AfxThrowUserException() { throw CUserException(); }
void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowResourceException() { throw CResourceException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
