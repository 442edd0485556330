// A mailbox file ("<kind>_<key>.abo", ".ref" or ".lma" in the mock-up
// directory; encodings of platform/core/Archive.cpp; empty: no notice):
//   count, then the notices, each an object CAbonnementReferent:
//     DWORD kind, DWORD source model key, CString source path,
//     DWORD source object id, DWORD subscriber model key,
//     CString subscriber path, DWORD subscriber object id
#include "document/Mailbox.h"

#include "document/Subscriptions.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <memory>
#include <vector>

namespace {

enum : UINT {
    kIdsSubscriberMailbox = 7130, // "%s%d_%lu.abo"
    kIdsSourceMailbox = 7131,    // "%s%d_%lu.ref"
    kIdsMockupMailbox = 7132,    // "%s%d_%lu.lma"
    kIdsUnreadableMailbox = 7133,
};
// Another workstation may hold the mailbox for a moment.
constexpr int kAttempts = 100;

// The whole file, read from its current handle.
std::vector<BYTE> ReadWhole(CFile& file)
{
    std::vector<BYTE> bytes(file.GetLength());
    file.SeekToBegin();
    UINT done = 0;
    while (done < bytes.size()) {
        const UINT n = file.Read(bytes.data() + done, static_cast<UINT>(bytes.size() - done));
        if (n == 0)
            break;
        done += n;
    }
    bytes.resize(done);
    return bytes;
}

// FALSE when the bytes are not a notice list; `notices` is then empty.
BOOL Parse(const std::vector<BYTE>& bytes, CObList& notices)
{
    if (bytes.empty())
        return TRUE;
    CMemFile memory(bytes);
    try {
        CArchive ar(&memory, CArchive::load);
        CMailbox::ReadList(ar, notices);
        ar.Close();
    } catch (const std::exception&) {
        CMailbox::DeleteAll(notices);
        return FALSE;
    }
    return TRUE;
}

std::vector<BYTE> Bytes(const CObList& notices)
{
    CMemFile memory;
    CArchive ar(&memory, CArchive::store);
    CMailbox::WriteList(ar, notices);
    ar.Close();
    return memory.Detach();
}

} // namespace

void (*CMailbox::s_beforeRemovalHook)() = nullptr;

CString CMailbox::PathOf(Kind kind, WORD modelKind, DWORD modelKey)
{
    CString directory;
    if (!GetConfiguredDirectory(kDirMockups, directory))
        return CString();
    const UINT format = kind == kSubscriberMailbox ? kIdsSubscriberMailbox
                        : kind == kSourceMailbox   ? kIdsSourceMailbox
                                                   : kIdsMockupMailbox;
    CString path;
    path.Format(AfxLoadString(format), static_cast<LPCTSTR>(directory), static_cast<int>(modelKind),
                static_cast<unsigned long>(modelKey));
    return path;
}

void CMailbox::ReadList(CArchive& ar, CObList& notices)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    // Each notice is owned by the list: a repeated or missing one is damage.
    for (DWORD i = 0; i < count; ++i) {
        CObject* notice = ar.ReadOwnedObject(RUNTIME_CLASS(CAbonnementReferent));
        if (!notice)
            AfxThrowArchiveException(CArchiveException::badIndex);
        notices.AddTail(notice);
    }
}

void CMailbox::WriteList(CArchive& ar, const CObList& notices)
{
    ar.WriteCount(static_cast<DWORD>(notices.GetCount()));
    for (POSITION pos = notices.GetHeadPosition(); pos;)
        ar.WriteObject(notices.GetNext(pos));
}

void CMailbox::DeleteAll(CObList& notices)
{
    while (!notices.IsEmpty())
        delete notices.RemoveHead();
}

void CMailbox::ReportUnreadable(const CString& path)
{
    CString text;
    text.Format(AfxLoadString(kIdsUnreadableMailbox), static_cast<LPCTSTR>(path));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

CMailbox::Result CMailbox::Read(const CString& path, CObList& notices)
{
    std::unique_ptr<CFile> file(OpenFileRetrying(path, CFile::modeRead | CFile::shareExclusive, TRUE, kAttempts));
    if (!file)
        return kNotOpened;
    std::vector<BYTE> bytes;
    try {
        bytes = ReadWhole(*file);
    } catch (const std::exception&) {
        file->Abort();
        return kNotOpened;
    }
    file->Abort();
    if (!Parse(bytes, notices)) {
        ReportUnreadable(path);
        return kUnreadable;
    }
    return kDone;
}

CMailbox::Result CMailbox::Append(const CString& path, const CAbonnementReferent& notice)
{
    // Created empty when missing, without truncating one that another
    // workstation filled in the meantime.
    std::unique_ptr<CFile> file(OpenFileRetrying(
        path, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareExclusive, TRUE, kAttempts));
    if (!file)
        return kNotOpened;
    CObList notices;
    Result result = kDone;
    try {
        if (!Parse(ReadWhole(*file), notices)) {
            file->Abort();
            ReportUnreadable(path);
            return kUnreadable;
        }
        notices.AddTail(const_cast<CAbonnementReferent*>(&notice));
        const std::vector<BYTE> bytes = Bytes(notices);
        notices.RemoveTail();
        file->ReplaceReservedContent(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const std::exception&) {
        if (!notices.IsEmpty() && notices.GetTail() == &notice)
            notices.RemoveTail();
        result = kWriteFailed;
    }
    file->Abort();
    DeleteAll(notices);
    return result;
}

CMailbox::Result CMailbox::RemoveFirst(const CString& path, int count)
{
    if (count <= 0)
        return kDone;
    std::unique_ptr<CFile> file(OpenFileRetrying(path, CFile::modeReadWrite | CFile::shareExclusive, TRUE, kAttempts));
    if (!file)
        return kNotOpened;
    CObList notices;
    Result result = kDone;
    try {
        if (!Parse(ReadWhole(*file), notices)) {
            file->Abort();
            ReportUnreadable(path);
            return kUnreadable;
        }
        // Only the notices read before are dropped: any delivered since stay.
        for (int i = 0; i < count && !notices.IsEmpty(); ++i)
            delete notices.RemoveHead();
        if (!notices.IsEmpty()) {
            const std::vector<BYTE> bytes = Bytes(notices);
            file->ReplaceReservedContent(bytes.data(), static_cast<UINT>(bytes.size()));
            file->Abort();
        } else {
            // Found empty and removed under the same hold: a notice delivered
            // meanwhile waits for the hold to end and makes a new mailbox.
            if (s_beforeRemovalHook)
                s_beforeRemovalHook();
            try {
                file->RemoveReserved();
            } catch (const std::exception&) {
                // Emptied where it is instead: an empty mailbox only costs a reading.
                file->SetLength(0);
                file->Abort();
            }
        }
    } catch (const std::exception&) {
        file->Abort();
        result = kWriteFailed;
    }
    DeleteAll(notices);
    return result;
}
