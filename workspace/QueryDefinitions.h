#pragma once
// The stored queries of the explorer's queries tab: a query definition
// (CVrRequete) and the file "Requete.dat" that keeps the tab's tree between
// sessions. The file lists the tree's items depth first, each with its level
// and kind, the groups and queries as archived objects. Windowless: the tab
// turns the list into its tree and back.

#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <cstdint>
#include <vector>

class CArchive;
struct CFileStatus;

class CVrRequete : public CObject {
    DECLARE_SERIAL(CVrRequete)
public:
    CVrRequete(); // named "Nouvelle requête"
    ~CVrRequete() override;

    // New flag, name, description, text.
    void Serialize(CArchive& ar) override;

    // Set for a query made in the tree and not yet described.
    BOOL m_bNew = FALSE;
    CString m_strName;
    CString m_strDescription;
    CString m_strText; // in the query language
};

// Item kinds of the queries tab.
enum : int { kQueryItemGroup = 102, kQueryItemQuery = 114, kQueryItemRoot = 115 };

// One item of the file: its parent (an item before it; -1 at the top of the
// tree), its kind and, for a group or a query, its object.
struct CQueryFileItem {
    int nParent = -1;
    int nKind = 0;
    CObject* pObject = nullptr;
};

// The items of a file. The objects are the list's until they are taken
// (Release), so that a failed read or a test leaks nothing.
class CQueryFileItems {
public:
    CQueryFileItems() = default;
    ~CQueryFileItems() { DeleteObjects(); }
    CQueryFileItems(const CQueryFileItems&) = delete;
    CQueryFileItems& operator=(const CQueryFileItems&) = delete;

    std::vector<CQueryFileItem> items;
    // Whether the list owns the objects (a list read from a file does).
    BOOL bOwnsObjects = TRUE;
    void DeleteObjects();
    // The caller takes the objects over.
    void Release() { bOwnsObjects = FALSE; }
};

// Reads the items, each after its parent. A file written without the root
// item gets one in front of its first group or query, which keeps its top
// groups at level 1. Records of an unknown kind are skipped. Throws
// CArchiveException on a damaged file, the items read so far kept in `out`.
void ReadQueryFile(CArchive& ar, CQueryFileItems& out);
// Writes the items, whose parents come before them: the count, then each
// item's level (1 at the top), kind and root word or object.
void WriteQueryFile(CArchive& ar, const std::vector<CQueryFileItem>& items);

// "Requete.dat" in the configured directory of kind 1; empty when no such
// directory is configured.
CString GetQueryFilePath();

// What a file was when this program last read or wrote it: a file counts as
// changed when its modification time (to the nanosecond), its size or the
// file behind the name (one renamed over it) differs.
struct CQueryFileStamp {
    BOOL bExists = FALSE;
    std::int64_t nSeconds = 0;
    long nNanoseconds = 0;
    std::uint64_t nSize = 0;
    std::uint64_t nDevice = 0;
    std::uint64_t nInode = 0;

    static CQueryFileStamp Of(const CString& path);
    static CQueryFileStamp Of(const CFileStatus& status);
    bool operator==(const CQueryFileStamp&) const = default;
};

// Reading and writing the file itself.
class CQueryFile {
public:
    // Reads `path` into `out`, held exclusively while read and waited for,
    // pausing, while another program holds it. FALSE, with `out` empty, when
    // it is missing, damaged (reported) or cannot be read at all: held too
    // long, refused, no plain file (reported; the file is then left alone by
    // every save until a load reads it).
    BOOL Load(const CString& path, CQueryFileItems& out);

    enum SaveResult { kSaved, kFailed, kChangedOnDisk };
    // Writes the items through a temporary file renamed over the old one, by
    // its name (the workspace folder is shared: a link or anything but a
    // plain file there is refused): a failure leaves the old file as it was
    // and is reported (kFailed).
    // Unless `force`, a file changed on disk since it was read or written
    // here is left alone (kChangedOnDisk): the caller asks first. The test is
    // made under the save's exclusive open, and a first save never replaces
    // a file another program made meanwhile, so two programs never lose
    // each other's queries. kFailed without a word after a load that could
    // not read the file.
    SaveResult Save(const CString& path, const std::vector<CQueryFileItem>& items, BOOL force);

    // The stamp of the bytes last read or written; another program's change
    // shows as a different stamp on disk.
    const CQueryFileStamp& GetStamp() const { return m_stamp; }
    BOOL HasChangedOnDisk(const CString& path) const { return !(CQueryFileStamp::Of(path) == m_stamp); }
    // The last load could not read the file: its tree is not to be saved.
    BOOL IsUnread() const { return m_bUnread; }

private:
    CQueryFileStamp m_stamp;
    BOOL m_bUnread = FALSE;
};
