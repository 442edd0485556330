#pragma once
// The workspace libraries: files shared by every model of an installation
// (and by several users on a network), each holding one list of records.
// CLibraryList is what every library list shares: it owns its records, keeps
// them in order and archives them as a count followed by object references.
// The functions below read and write a library file as a whole and reserve
// it against other users while it is edited.

#include "platform/core/Collections.h"
#include "platform/core/Exception.h"

#include <functional>

class CFile;

class CLibraryList : public CObject {
    DECLARE_DYNAMIC(CLibraryList)
public:
    // `recordClass`: what every record read from a file must be.
    explicit CLibraryList(const CRuntimeClass* recordClass) : m_pRecordClass(recordClass) {}
    ~CLibraryList() override; // deletes the records
    CLibraryList(const CLibraryList&) = delete;
    CLibraryList& operator=(const CLibraryList&) = delete;

    // Appends the record unless this very object is listed already.
    POSITION AddOnce(CObject* record);
    // Takes that object out of the list without deleting it.
    void Remove(CObject* record);
    // Deletes the records when asked, then empties the list.
    void DeleteAll(BOOL deleteRecords);

    const CObList& GetList() const { return m_list; }
    int GetCount() const { return m_list.GetCount(); }

    // The count, then every record with its class, in list order. Loading
    // appends; a record of another class is refused by the archive.
    void Serialize(CArchive& ar) override;

protected:
    // Reads the library file into `read`, a fresh list of this library's
    // kind, and takes its records in place of this list's when the read
    // found any: a damaged file leaves the library as it was. FALSE when the
    // file could not be read (missing, busy, failed).
    BOOL LoadAside(const CString& path, CLibraryList& read, BOOL retry, BOOL reportErrors);

    CObList m_list{10};
    const CRuntimeClass* m_pRecordClass;
};

// How reading a library file ended.
enum LibraryReadResult : int {
    kLibraryRead = 1,     // read (an empty file leaves the library as it was)
    kLibraryMissing = 0,  // no such file: nothing to report
    kLibraryBusy = -1,    // held by another user beyond the retries
    kLibraryFailed = -2,  // any other open failure, reported when asked
};

// How long opening a library file held by another user keeps trying: short
// sleeps, bounded in total, as a writer holds the file only for a moment.
constexpr int kLibraryRetryPauseMs = 10;
constexpr int kLibraryRetryTotalMs = 2000;

// Reads the library file into `library` (Serialize on a load archive), the
// file open for reading with writing denied to others. A file that another
// user holds is tried again for a bounded time when `retry` is set. An empty
// file is not read (`empty` tells the caller). The archive exception of a
// damaged file passes on.
LibraryReadResult ReadLibraryFile(const CString& path, CObject& library, BOOL retry, BOOL reportErrors,
                                  BOOL* empty = nullptr);

// Runs a library's load (its Load, which lets the archive exception of a
// damaged file pass on). Such an exception is reported here, the framework's
// "cannot open" text with the library's path and the cause, and answers
// FALSE: the library in memory and its file are then as they were. An
// abandoned load (CUserException) answers FALSE silently.
BOOL LoadLibraryReportingErrors(const CString& path, const std::function<BOOL()>& load);

// Writes `library` whole: it is archived in memory first, then replaces the
// file through a temporary file and a rename. With a reservation held by the
// caller (`lockHolder` not null) the file is replaced under it and stays
// reserved throughout; otherwise the file is written as an exclusive open
// would, tried again for a bounded time while another user holds it. FALSE
// after reporting the failure; the previous file is then unchanged.
BOOL WriteLibraryFile(const CString& path, CObject& library, CFile* lockHolder = nullptr);

// Reserves a library for an edit. TRUE when the edit may save: the file is
// then held in `lockHolder`. When another user holds it, base-library
// message `heldMessage` is shown; when it cannot be reserved, `failedMessage`
// (both with a warning icon) and the edit goes on read-only.
BOOL ReserveLibraryFile(const CString& path, CFile*& lockHolder, int heldMessage, int failedMessage);

// The path of a library file: the directory of its kind followed by the
// file name; empty when the kind has no directory at all.
CString GetLibraryPath(int directoryKind, const CString& fileName);
