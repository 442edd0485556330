// How an archive stores its values (every archived format rests on these):
//   BYTE WORD DWORD LONG  1, 2, 4, 4 bytes, little-endian; float, double: IEEE, 4 and 8
//   CString    BYTE n (< 0xFF) | 0xFF, WORD n (< 0xFFFE) | 0xFF, 0xFFFF, DWORD n;
//              then n bytes (Windows-1252). 0xFF 0xFFFE (wide text) is refused.
//   count      WORD n (< 0xFFFF) | 0xFFFF, DWORD n                    (ReadCount)
//   object     WORD 0x0000                                 no object
//              WORD i (1..0x7FFE)                          the object read i-th
//              WORD 0xFFFF, WORD schema, WORD len (<= 63), len bytes of class name,
//                then the object's own Serialize           a new class
//              WORD 0x8000 | c                             a known class c, then its Serialize
//              WORD 0x7FFF, DWORD i or 0x80000000 | c      the same with a 32-bit index
//   Classes and objects share one numbering from 1, in the order they first appear.
//   CTime      DWORD seconds since 1970 (platform/core/Time.cpp)
//   lists, arrays, maps of platform/core/Collections.cpp: a count, then the
//              elements (a map: key, then value, each entry)
#include "platform/core/Archive.h"

#include "platform/core/File.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr size_t kMaxClassNameLength = 63;
// Deeper nesting than any real model has; a corrupt file must not exhaust the stack.
constexpr int kMaxObjectDepth = 2048;

template <class T>
void PutLittleEndian(BYTE* out, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<BYTE>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

} // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_pFile(file),
      m_bLoading((mode & load) != 0),
      m_bNoFlushOnDelete((mode & bNoFlushOnDelete) != 0),
      m_buffer(static_cast<size_t>(std::max(bufferSize, 128)))
{
    if (m_pFile)
        m_strFileName = m_pFile->GetFilePath();
    m_loadArray.resize(1); // index 0 stands for "no object"
}

CArchive::~CArchive()
{
    if (!m_bClosed && !m_bNoFlushOnDelete) {
        try {
            Flush();
        } catch (...) {
            // A destructor must not throw; callers that care call Close().
        }
    }
}

void CArchive::Close()
{
    if (!m_bClosed) {
        Flush();
        m_bClosed = TRUE;
    }
}

void CArchive::Abort()
{
    m_bClosed = TRUE;
    m_cur = m_end = 0;
}

void CArchive::Fail(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (m_bLoading) {
        const size_t unread = m_end - m_cur;
        if (unread)
            m_pFile->Seek(-static_cast<LONG>(unread), CFile::current);
        m_cur = m_end = 0;
    } else {
        if (m_cur)
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_cur));
        m_cur = 0;
    }
}

void CArchive::FillBuffer(UINT needed)
{
    // Keep what is unread, then top the buffer up from the file.
    const size_t unread = m_end - m_cur;
    if (m_cur)
        std::memmove(m_buffer.data(), m_buffer.data() + m_cur, unread);
    m_cur = 0;
    m_end = unread;
    if (m_buffer.size() < needed)
        m_buffer.resize(needed);
    if (m_pFile) {
        while (m_end < needed) {
            const UINT got = m_pFile->Read(m_buffer.data() + m_end, static_cast<UINT>(m_buffer.size() - m_end));
            if (got == 0)
                break;
            m_end += got;
        }
    }
}

UINT CArchive::Read(void* buffer, UINT count)
{
    if (!m_bLoading)
        Fail(CArchiveException::writeOnly);
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_cur == m_end) {
            FillBuffer(1);
            if (m_cur == m_end)
                break;
        }
        const size_t n = std::min<size_t>(count - done, m_end - m_cur);
        std::memcpy(out + done, m_buffer.data() + m_cur, n);
        m_cur += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExact(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (m_bLoading)
        Fail(CArchiveException::readOnly);
    const auto* in = static_cast<const BYTE*>(buffer);
    while (count) {
        if (m_cur == m_buffer.size())
            Flush();
        const size_t n = std::min<size_t>(count, m_buffer.size() - m_cur);
        std::memcpy(m_buffer.data() + m_cur, in, n);
        m_cur += n;
        in += n;
        count -= static_cast<UINT>(n);
    }
}

#define VR_ARCHIVE_NUMBER(T)                          \
    CArchive& CArchive::operator<<(T v)               \
    {                                                 \
        BYTE bytes[sizeof(T)];                        \
        PutLittleEndian(bytes, v);                    \
        Write(bytes, sizeof(T));                      \
        return *this;                                 \
    }

VR_ARCHIVE_NUMBER(BYTE)
VR_ARCHIVE_NUMBER(WORD)
VR_ARCHIVE_NUMBER(LONG)
VR_ARCHIVE_NUMBER(DWORD)
#undef VR_ARCHIVE_NUMBER

CArchive& CArchive::operator<<(float v)
{
    DWORD bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator>>(float& v)
{
    DWORD bits;
    *this >> bits;
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator<<(double v)
{
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    BYTE bytes[8];
    PutLittleEndian(bytes, bits);
    Write(bytes, 8);
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    BYTE bytes[8];
    ReadExact(bytes, 8);
    const auto bits = FromLittleEndian<std::uint64_t>(bytes);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

void CArchive::WriteCount(DWORD count)
{
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        *this << count;
    }
}

DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    return d;
}

DWORD CArchive::BytesRemaining() const
{
    if (!m_bLoading)
        return 0;
    std::uint64_t rest = m_end - m_cur;
    if (m_pFile) {
        const DWORD length = m_pFile->GetLength();
        const DWORD position = m_pFile->GetPosition();
        if (length > position)
            rest += length - position;
    }
    return static_cast<DWORD>(std::min<std::uint64_t>(rest, 0xFFFFFFFFu));
}

void CArchive::CheckCount(DWORD count, UINT minBytesEach) const
{
    const std::uint64_t needed = static_cast<std::uint64_t>(count) * std::max<UINT>(minBytesEach, 1);
    // What the buffer holds answers most checks without asking the file.
    if (m_bLoading && needed <= static_cast<std::uint64_t>(m_end - m_cur))
        return;
    if (needed > BytesRemaining())
        Fail(CArchiveException::endOfFile);
}

void CArchive::ResetObjectTable()
{
    Flush();
    m_loadArray.assign(1, LoadEntry{});
    m_storeMap.clear();
    m_nMapCount = 1;
}

void CArchive::WriteClassTag(const CRuntimeClass* cls)
{
    if (!cls->IsSerializable())
        Fail(CArchiveException::badClass);
    const auto found = m_storeMap.find(cls);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | index);
        } else {
            *this << kBigObjectTag;
            *this << static_cast<DWORD>(kBigClassTag | index);
        }
        return;
    }
    const size_t nameLength = std::strlen(cls->m_lpszClassName);
    if (nameLength > kMaxClassNameLength)
        Fail(CArchiveException::badClass);
    *this << kNewClassTag;
    *this << static_cast<WORD>(cls->m_wSchema);
    *this << static_cast<WORD>(nameLength);
    Write(cls->m_lpszClassName, static_cast<UINT>(nameLength));
    m_storeMap[cls] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* object)
{
    if (m_bLoading)
        Fail(CArchiveException::readOnly);
    if (!object) {
        *this << kNullTag;
        return;
    }
    const auto found = m_storeMap.find(object);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << kBigObjectTag;
            *this << index;
        }
        return;
    }
    WriteClassTag(object->GetRuntimeClass());
    m_storeMap[object] = m_nMapCount++;
    // Archiving only reads the object; Serialize is not const in the object model.
    const_cast<CObject*>(object)->Serialize(*this);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* expected)
{
    const DWORD createdBefore = m_nObjectsCreated;
    CObject* object = ReadObject(expected);
    if (object && m_nObjectsCreated == createdBefore)
        Fail(CArchiveException::badIndex);
    return object;
}

void CArchive::ForgetObject(const CObject* object)
{
    for (LoadEntry& entry : m_loadArray)
        if (object && entry.object == object)
            entry.object = nullptr;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected)
{
    if (!m_bLoading)
        Fail(CArchiveException::writeOnly);
    if (!expected)
        expected = RUNTIME_CLASS(CObject);

    WORD tag;
    *this >> tag;
    DWORD obTag;
    if (tag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);

    const CRuntimeClass* cls = nullptr;
    if (tag == kNewClassTag) {
        WORD schema;
        WORD nameLength;
        *this >> schema >> nameLength;
        if (nameLength > kMaxClassNameLength)
            Fail(CArchiveException::badClass);
        char name[kMaxClassNameLength + 1] = {};
        ReadExact(name, nameLength);
        cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsCreatable())
            Fail(CArchiveException::badClass);
        if (cls->m_wSchema != schema)
            Fail(CArchiveException::badSchema);
        m_loadArray.push_back(LoadEntry{nullptr, cls});
        ++m_nMapCount;
    } else if (obTag & kBigClassTag) {
        const DWORD index = obTag & ~kBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
            Fail(CArchiveException::badIndex);
        cls = m_loadArray[index].cls;
    } else {
        // A reference to an object read before (or no object).
        if (obTag == 0)
            return nullptr;
        if (obTag >= m_loadArray.size() || !m_loadArray[obTag].object)
            Fail(CArchiveException::badIndex);
        CObject* object = m_loadArray[obTag].object;
        if (!object->IsKindOf(expected))
            Fail(CArchiveException::badClass);
        return object;
    }

    if (!cls->IsDerivedFrom(expected))
        Fail(CArchiveException::badClass);
    if (m_depth >= kMaxObjectDepth)
        Fail(CArchiveException::generic);

    CObject* object = cls->CreateObject();
    if (!object)
        AfxThrowMemoryException();
    ++m_nObjectsCreated;
    m_loadArray.push_back(LoadEntry{object, nullptr});
    const size_t slot = m_loadArray.size() - 1;
    ++m_nMapCount;
    ++m_depth;
    try {
        object->Serialize(*this);
    } catch (...) {
        --m_depth;
        // Nobody owns the object yet; forget it so no later reference reaches it.
        if (slot < m_loadArray.size() && m_loadArray[slot].object == object)
            m_loadArray[slot].object = nullptr;
        delete object;
        throw;
    }
    --m_depth;
    return object;
}

CArchive& operator<<(CArchive& ar, const CString& text)
{
    const auto length = static_cast<DWORD>(text.GetLength());
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    ar.Write(text.GetString(), length);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& text)
{
    BYTE b;
    ar >> b;
    DWORD length = b;
    if (b == 0xFF) {
        WORD w;
        ar >> w;
        length = w;
        if (w == 0xFFFE) // wide-character texts are not part of our formats
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        if (w == 0xFFFF) {
            DWORD d;
            ar >> d;
            length = d;
        }
    }
    if (length == 0) {
        text.Empty();
        return ar;
    }
    if (const BYTE* held = ar.TakeBuffered(length)) {
        text = CString::FromAnsi(std::string_view(reinterpret_cast<const char*>(held), length));
        return ar;
    }
    ar.CheckCount(length, 1);
    std::string bytes(length, '\0');
    ar.ReadExact(bytes.data(), length);
    text = CString::FromAnsi(bytes);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* object)
{
    ar.WriteObject(object);
    return ar;
}
