#pragma once
// The exceptions that travel out of archive, file and user-interface code.
// They are thrown and caught by value (catch by reference); CUserException
// means "abandon the operation, the user has already been told".

#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

#include <exception>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "Vandrel exception"; }
    // A text for the user, in the program's language.
    virtual CString GetErrorMessage() const { return CString(); }
    // Tells the user: the error's text (GetErrorMessage, else what()) in a
    // message box of `type`. Answers the button chosen.
    virtual int ReportError(UINT type = MB_OK) const;
};

class CArchiveException : public CException {
public:
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = none, const CString& fileName = CString())
        : m_cause(cause), m_strFileName(fileName) {}
    const char* what() const noexcept override;
    CString GetErrorMessage() const override;
    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException {
public:
    enum {
        none, generic, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile, removeCurrentDir,
        directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull, endOfFile
    };
    explicit CFileException(int cause = none, LONG osError = -1, const CString& fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    const char* what() const noexcept override;
    CString GetErrorMessage() const override;
    // The cause for a system error number (errno).
    static int OsErrorToException(LONG osError);
    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CUserException : public CException {
public:
    const char* what() const noexcept override { return "operation abandoned"; }
};

class CMemoryException : public CException {
public:
    const char* what() const noexcept override { return "out of memory"; }
};

class CResourceException : public CException {
public:
    const char* what() const noexcept override { return "resource not available"; }
};

class CNotSupportedException : public CException {
public:
    const char* what() const noexcept override { return "operation not supported"; }
};

[[noreturn]] void AfxThrowArchiveException(int cause, const CString& fileName = CString());
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const CString& fileName = CString());
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowNotSupportedException();
