/*
 * Holds the table of private format names, the pointer to the installed store, and a file whose
 * bytes live in one global block. A format's number is its name's index in the table plus 0xC000,
 * so names are only ever appended. In the file, m_length counts the valid bytes, while the block
 * may be larger and m_pos may lie past both. Writing goes through Grow before the block is locked,
 * and Detach or Close empties the file.
 */
#include "platform/core/Clipboard.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CSharedFile, CFile)

namespace {

constexpr UINT kFirstPrivateFormat = 0xC000;
constexpr UINT kLastPrivateFormat = 0xFFFF;

std::vector<CString>& PrivateNames()
{
    static std::vector<CString> names; // index i is format 0xC000 + i
    return names;
}

bool SameNameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiToLower(x) == AsciiToLower(y); });
}

UINT RegisterName(const std::string& name)
{
    if (name.empty())
        return 0;
    auto& names = PrivateNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (SameNameNoCase(names[i].Bytes(), name))
            return kFirstPrivateFormat + static_cast<UINT>(i);
    // The range has 0x4000 numbers: with 0x3FFF names the next still gets 0xFFFF, with 0x4000
    // registration fails.
    if (names.size() > kLastPrivateFormat - kFirstPrivateFormat)
        return 0;
    names.push_back(CString::FromAnsi(name));
    return kFirstPrivateFormat + static_cast<UINT>(names.size() - 1);
}

// The pointer leads into the vector, so registering another name may invalidate it; callers should
// not keep it.
const CString* PrivateNameOf(UINT format)
{
    auto& names = PrivateNames();
    if (format < kFirstPrivateFormat || format - kFirstPrivateFormat >= names.size())
        return nullptr;
    return &names[format - kFirstPrivateFormat];
}

CClipboardStore*& CurrentStore()
{
    static CClipboardStore* store = nullptr;
    return store;
}

} // namespace

// --- Formats ---------------------------------------------------------------

UINT RegisterClipboardFormatName(const std::string& name) { return RegisterName(name); }

const CString* FindClipboardFormatName(UINT format) { return PrivateNameOf(format); }

UINT RegisterClipboardFormat(LPCTSTR name) { return name ? RegisterName(name) : 0; }

int GetClipboardFormatName(UINT format, LPTSTR buffer, int maxCount)
{
    const CString* name = PrivateNameOf(format);
    if (!name || !buffer || maxCount <= 0)
        return 0;
    // One byte stays free for the NUL: a name of 10 bytes with maxCount 5 is cut to 4, and 4 is
    // returned.
    const int n = std::min(name->GetLength(), maxCount - 1);
    std::memcpy(buffer, name->GetString(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

// --- The store -------------------------------------------------------------

CClipboardStore* GetClipboardStore() { return CurrentStore(); }

CClipboardStore* SetClipboardStore(CClipboardStore* store) { return std::exchange(CurrentStore(), store); }

// --- CSharedFile -------------------------------------------------------------

CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes)
    : m_allocFlags(allocFlags | GMEM_MOVEABLE), m_growBytes(growBytes ? growBytes : 4096)
{
}

CSharedFile::~CSharedFile() { GlobalFree(m_block); }

void CSharedFile::SetHandle(HGLOBAL block, BOOL allowGrow)
{
    // Setting the block the file already holds must not free it; it only rereads the length and
    // rewinds.
    if (block != m_block)
        GlobalFree(m_block);
    m_block = block;
    m_allowGrow = allowGrow;
    m_length = static_cast<DWORD>(std::min<size_t>(GlobalSize(block), 0x7FFFFFFF));
    m_pos = 0;
}

HGLOBAL CSharedFile::Detach()
{
    // A file that was never written still hands over a block, an empty one, unless the allocation
    // fails.
    HGLOBAL block = m_block ? m_block : GlobalAlloc(m_allocFlags, 0);
    // Only what was written goes on: the growth steps are not data.
    if (block && GlobalSize(block) > m_length)
        GlobalReAlloc(block, m_length, 0);
    m_block = nullptr;
    m_length = m_pos = 0;
    m_allowGrow = TRUE;
    return block;
}

void CSharedFile::Close()
{
    GlobalFree(m_block);
    m_block = nullptr;
    m_length = m_pos = 0;
}

void CSharedFile::Abort() { Close(); }

void CSharedFile::Grow(size_t needed)
{
    if (needed <= GlobalSize(m_block))
        return;
    if (!m_allowGrow || needed > 0x7FFFFFFF)
        throw CFileException(CFileException::diskFull);
    // Rounds up to whole steps: 5000 bytes with steps of 4096 give 8192. The constructor replaces
    // a step of 0, so the division is defined.
    const size_t size = (needed + m_growBytes - 1) / m_growBytes * m_growBytes;
    HGLOBAL grown = m_block ? GlobalReAlloc(m_block, size, GMEM_MOVEABLE | GMEM_ZEROINIT)
                            : GlobalAlloc(m_allocFlags | GMEM_ZEROINIT, size);
    if (!grown)
        throw CMemoryException();
    // Stored only on success, so a failed growth leaves the file with its old handle and length.
    m_block = grown;
}

UINT CSharedFile::Read(void* buffer, UINT count)
{
    // Also keeps the unsigned subtraction below from wrapping when a seek went past the end.
    if (m_pos >= m_length || count == 0)
        return 0;
    const UINT n = std::min<UINT>(count, m_length - m_pos);
    std::memcpy(buffer, static_cast<const BYTE*>(GlobalLock(m_block)) + m_pos, n);
    GlobalUnlock(m_block);
    m_pos += n;
    return n;
}

void CSharedFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    const size_t end = size_t(m_pos) + count;
    Grow(end);
    // Locked only after Grow, which may have moved the block.
    auto* bytes = static_cast<BYTE*>(GlobalLock(m_block));
    // Shortening the file leaves old bytes in the block beyond m_length, so the zeroing done on
    // growth would not cover them.
    if (m_pos > m_length) // a gap left by a seek past the end reads as zeros
        std::memset(bytes + m_length, 0, m_pos - m_length);
    std::memcpy(bytes + m_pos, buffer, count);
    GlobalUnlock(m_block);
    m_pos = static_cast<DWORD>(end);
    m_length = std::max(m_length, m_pos);
}

LONG CSharedFile::Seek(LONG offset, UINT from)
{
    std::int64_t base;
    switch (from) {
    case begin: base = 0; break;
    case current: base = m_pos; break;
    case end: base = m_length; break;
    default: throw CFileException(CFileException::badSeek, EINVAL);
    }
    // Computed in 64 bits so the range check sees the true sum. A position past the end is
    // accepted and leaves the length alone until something is written.
    const std::int64_t pos = base + offset;
    if (pos < 0 || pos > 0x7FFFFFFF)
        throw CFileException(CFileException::badSeek, EINVAL);
    m_pos = static_cast<DWORD>(pos);
    return static_cast<LONG>(pos);
}

void CSharedFile::SetLength(DWORD newLength)
{
    if (newLength > m_length) {
        Grow(newLength);
        auto* bytes = static_cast<BYTE*>(GlobalLock(m_block));
        std::memset(bytes + m_length, 0, newLength - m_length);
        GlobalUnlock(m_block);
    }
    m_length = newLength;
    m_pos = std::min(m_pos, m_length);
}
