// "Requete.dat", the queries tab's tree (encodings of platform/core/Archive.cpp):
//   DWORD    n, then n items depth first, each:
//     WORD level (the root's 1), LONG kind, then by kind:
//       115  WORD 1                       the root (made when the file has none)
//       102  object CVrGroupe             a group (CString name, description, LONG kind)
//       114  object CVrRequete            a query: LONG new, CString name,
//                                         CString description, CString text
//       another kind: nothing more
#include "workspace/QueryDefinitions.h"

#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/core/Time.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/VrItem.h"

#include <cerrno>
#include <memory>

IMPLEMENT_SERIAL(CVrRequete, CObject, 0)

namespace {

constexpr UINT kStrNewQuery = 500;  // "Nouvelle requête"
constexpr UINT kStrQueryFile = 504; // "Requete.dat"
// The word after the root's kind: levels count the root.
constexpr WORD kRootWord = 1;
constexpr int kBufferSize = 4096;

} // namespace

// ---------------------------------------------------------------------------
// CVrRequete

CVrRequete::CVrRequete() : m_strName(AfxLoadString(kStrNewQuery)) {}

CVrRequete::~CVrRequete() = default;

void CVrRequete::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_bNew) << m_strName << m_strDescription << m_strText;
        return;
    }
    LONG isNew = 0;
    ar >> isNew >> m_strName >> m_strDescription >> m_strText;
    m_bNew = isNew;
}

// ---------------------------------------------------------------------------
// The file's items

void CQueryFileItems::DeleteObjects()
{
    if (bOwnsObjects)
        for (CQueryFileItem& item : items) {
            delete item.pObject;
            item.pObject = nullptr;
        }
    items.clear();
    bOwnsObjects = TRUE;
}

void ReadQueryFile(CArchive& ar, CQueryFileItems& out)
{
    out.DeleteObjects();
    DWORD count = 0;
    ar >> count;
    // The parents of the next item, from the top of the tree (-1) down.
    std::vector<int> parents{-1};
    BOOL rootRecordRead = FALSE;
    BOOL rootExists = FALSE;
    auto add = [&](int kind, CObject* object) {
        out.items.push_back({parents.back(), kind, object});
        parents.push_back(static_cast<int>(out.items.size()) - 1);
    };
    for (DWORD i = 0; i < count; ++i) {
        WORD level = 0;
        LONG kind = 0;
        ar >> level >> kind;
        // Without a root record the levels start below an implicit root.
        const size_t depth = rootRecordRead ? level : static_cast<size_t>(level) + 1;
        while (parents.size() > depth && parents.size() > 1)
            parents.pop_back();
        switch (kind) {
        case kQueryItemRoot: {
            WORD word = 0;
            ar >> word;
            add(kQueryItemRoot, nullptr);
            rootRecordRead = rootExists = TRUE;
            break;
        }
        case kQueryItemGroup:
        case kQueryItemQuery: {
            std::unique_ptr<CObject> object(
                ar.ReadOwnedObject(kind == kQueryItemGroup ? RUNTIME_CLASS(CVrGroupe) : RUNTIME_CLASS(CVrRequete)));
            if (!object)
                throw CArchiveException(CArchiveException::badClass, ar.m_strFileName);
            if (!rootExists) {
                add(kQueryItemRoot, nullptr);
                rootExists = TRUE;
            }
            add(kind, object.release());
            break;
        }
        default: break; // another kind: nothing follows its kind word
        }
    }
}

void WriteQueryFile(CArchive& ar, const std::vector<CQueryFileItem>& items)
{
    ar << static_cast<DWORD>(items.size());
    std::vector<WORD> levels(items.size(), 1);
    for (size_t i = 0; i < items.size(); ++i) {
        const CQueryFileItem& item = items[i];
        if (item.nParent >= 0 && static_cast<size_t>(item.nParent) < i)
            levels[i] = static_cast<WORD>(levels[static_cast<size_t>(item.nParent)] + 1);
        ar << levels[i] << static_cast<LONG>(item.nKind);
        if (item.nKind == kQueryItemRoot)
            ar << kRootWord;
        else
            ar.WriteObject(item.pObject);
    }
}

CString GetQueryFilePath()
{
    CString directory;
    // The directory comes with its final separator.
    if (!GetConfiguredDirectory(kDirWorking, directory) || !EnsureDirectory(directory, FALSE))
        return CString();
    return directory + AfxLoadString(kStrQueryFile);
}

// ---------------------------------------------------------------------------
// The file on disk

CQueryFileStamp CQueryFileStamp::Of(const CFileStatus& status)
{
    CQueryFileStamp stamp;
    stamp.bExists = TRUE;
    stamp.nSeconds = status.m_mtime.GetTime();
    stamp.nNanoseconds = status.m_mtimeNanoseconds;
    stamp.nSize = static_cast<std::uint32_t>(status.m_size);
    stamp.nDevice = status.m_device;
    stamp.nInode = status.m_inode;
    return stamp;
}

CQueryFileStamp CQueryFileStamp::Of(const CString& path)
{
    CFileStatus status;
    if (path.IsEmpty() || !CFile::GetStatus(path, status))
        return CQueryFileStamp();
    return Of(status);
}

namespace {

// Another program holds the file only while it reads or replaces it: an
// open waits for it, pausing between attempts, for a bounded time.
constexpr DWORD kHeldPauseMs = 20;
constexpr std::uint64_t kHeldWaitMs = 3000;

template <class Open>
BOOL OpenWaitingWhileHeld(Open open, CFileException& error)
{
    const std::uint64_t deadline = GetTickCount64() + kHeldWaitMs;
    for (;;) {
        error = CFileException();
        if (open(error))
            return TRUE;
        if (error.m_cause != CFileException::sharingViolation || GetTickCount64() >= deadline)
            return FALSE;
        Sleep(kHeldPauseMs);
    }
}

} // namespace

BOOL CQueryFile::Load(const CString& path, CQueryFileItems& out)
{
    out.DeleteObjects();
    m_bUnread = FALSE;
    CFile file;
    CFileException error;
    if (!OpenWaitingWhileHeld([&](CFileException& e) { return file.Open(path, CFile::modeRead | CFile::shareExclusive, &e); },
                              error)) {
        // A missing file is one nobody wrote yet: a first save needs no question.
        m_stamp = CQueryFileStamp();
        if (error.m_cause == CFileException::fileNotFound || error.m_lOsError == ENOENT)
            return FALSE;
        // Nothing was read: a save would replace every query the file holds.
        m_bUnread = TRUE;
        ReportFileError(path, error);
        return FALSE;
    }
    // The stamp of the bytes read, whatever takes the name afterwards.
    CFileStatus status;
    m_stamp = file.GetStatus(status) ? CQueryFileStamp::Of(status) : CQueryFileStamp::Of(path);
    try {
        CArchive ar(&file, CArchive::load, kBufferSize);
        ar.m_strFileName = path;
        ReadQueryFile(ar, out);
    } catch (const CException& failure) {
        out.DeleteObjects();
        ReportFileReadError(path, failure);
        return FALSE;
    }
    file.Abort();
    return TRUE;
}

CQueryFile::SaveResult CQueryFile::Save(const CString& path, const std::vector<CQueryFileItem>& items, BOOL force)
{
    if (m_bUnread)
        return kFailed; // the load that could not read said so
    CAtomicFile file;
    CFileException openError;
    if (!OpenWaitingWhileHeld(
            // The workspace folder is shared: the file is replaced by its name, never through a link.
            [&](CFileException& e) {
                return file.OpenSettings(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &e);
            },
            openError)) {
        ReportFileError(path, openError);
        return kFailed;
    }
    // Decided on the file as the exclusive open holds it: nobody replaces it
    // between this test and the write.
    CFileStatus held;
    const CQueryFileStamp onDisk = file.GetTargetStatus(held) ? CQueryFileStamp::Of(held) : CQueryFileStamp();
    if (!force && !(onDisk == m_stamp)) {
        file.Abort();
        return kChangedOnDisk;
    }
    CFileStatus written;
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kBufferSize);
        ar.m_strFileName = path;
        WriteQueryFile(ar, items);
        ar.Close();
        file.GetStatus(written);
        // Where there was no file, one another program wrote meanwhile is kept.
        if (force)
            file.Commit();
        else if (!file.CommitOverOpened())
            return kChangedOnDisk;
    } catch (const CFileException& error) {
        file.Abort();
        ReportFileError(path, error);
        return kFailed;
    } catch (const CException& error) {
        file.Abort();
        ReportFileReadError(path, error);
        return kFailed;
    }
    m_stamp = CQueryFileStamp::Of(written);
    return kSaved;
}
