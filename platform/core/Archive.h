#pragma once
// CArchive: the binary object archive of every stored format. Numbers are
// little-endian; texts carry a length prefix; object references carry their
// class by name and share one numbering of classes and objects per direction.
// Loading never trusts the input: a bad tag, an unknown or unexpected class, a
// schema mismatch or a length beyond the rest of the input raises
// CArchiveException.

#include "platform/core/Exception.h"
#include "platform/core/FileVersion.h"
#include "platform/core/Object.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

class CDocument;
class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    ~CArchive(); // flushes a storing archive unless aborted; never throws
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_bLoading; }
    BOOL IsStoring() const { return !m_bLoading; }
    CFile* GetFile() const { return m_pFile; }
    void Close();
    void Abort();
    // Storing: writes what is buffered. Loading: gives back what was read ahead,
    // so the file position is exactly the bytes consumed.
    void Flush();

    UINT Read(void* buffer, UINT count); // fewer bytes only at the end of the input
    void Write(const void* buffer, UINT count);
    // Reads exactly `count` bytes or raises endOfFile.
    void ReadExact(void* buffer, UINT count);
    // Loading: the next `count` bytes where the buffer holds them all, the
    // read moved past them; else null and nothing read. Small reads, most of
    // a file's, take their bytes in place instead of through a copy.
    const BYTE* TakeBuffered(UINT count)
    {
        if (!m_bLoading || m_end - m_cur < count)
            return nullptr;
        const BYTE* bytes = m_buffer.data() + m_cur;
        m_cur += count;
        return bytes;
    }

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(LONG v);
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(char v) { return *this << static_cast<BYTE>(v); }
    CArchive& operator<<(SHORT v) { return *this << static_cast<WORD>(v); }
    // A number the buffer holds is read in place, here: a model's header
    // reads several per object of the model.
    CArchive& operator>>(BYTE& v) { return ReadNumber(v); }
    CArchive& operator>>(WORD& v) { return ReadNumber(v); }
    CArchive& operator>>(LONG& v) { return ReadNumber(v); }
    CArchive& operator>>(DWORD& v) { return ReadNumber(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(char& v) { return *this >> reinterpret_cast<BYTE&>(v); }
    CArchive& operator>>(SHORT& v) { return *this >> reinterpret_cast<WORD&>(v); }
    // BOOL and int are LONG, UINT is DWORD: 32-bit values, as in the original.

    // Counts: a word below 0xFFFF, else 0xFFFF and a dword.
    void WriteCount(DWORD count);
    DWORD ReadCount();

    void WriteObject(const CObject* object);
    // Every read names the class it expects; the object read must be of it.
    CObject* ReadObject(const CRuntimeClass* expected);
    template <class T>
    T* ReadObjectOf() { return static_cast<T*>(ReadObject(T::GetThisClass())); }
    // For an object the reader takes into its ownership: a reference to an
    // object read before raises badIndex, since two owners would both delete it.
    CObject* ReadOwnedObject(const CRuntimeClass* expected);
    // How many objects the reads so far have made: a read that leaves the
    // number as it was gave a reference to an object read before.
    DWORD GetObjectsCreated() const { return m_nObjectsCreated; }
    // A reader that deletes an object it read (an upgrade dropping it) says so:
    // a later reference to it then raises badIndex instead of reaching freed memory.
    void ForgetObject(const CObject* object);

    // Bytes left in the input (buffer and file). Loading only.
    DWORD BytesRemaining() const;
    // Raises endOfFile when `count` elements of at least `minBytesEach` bytes
    // each cannot be in the rest of the input.
    void CheckCount(DWORD count, UINT minBytesEach) const;

    // Flushes, then forgets every class and object written or read so far:
    // numbering restarts at 1. Writer and reader must do it at the same points.
    void ResetObjectTable();

    // The model file version read or written, and whether the archive carries
    // a clipboard transfer: the document that makes the archive sets them
    // (CDocument::AttachArchive). An archive of a record alone reads and
    // writes at the current version, outside any transfer.
    WORD GetFileVersion() const { return m_wFileVersion; }
    void SetFileVersion(WORD version) { m_wFileVersion = version; }
    BOOL IsClipboardMode() const { return m_bClipboardMode; }
    void SetClipboardMode(BOOL on) { m_bClipboardMode = on; }

    CDocument* m_pDocument = nullptr;
    CString m_strFileName;

private:
    template <class T>
    CArchive& ReadNumber(T& v)
    {
        if (const BYTE* held = TakeBuffered(sizeof(T))) {
            v = FromLittleEndian<T>(held);
            return *this;
        }
        BYTE bytes[sizeof(T)];
        ReadExact(bytes, sizeof(T));
        v = FromLittleEndian<T>(bytes);
        return *this;
    }
    template <class T>
    static T FromLittleEndian(const BYTE* in)
    {
        if constexpr (std::endian::native == std::endian::little) {
            T v;
            std::memcpy(&v, in, sizeof v);
            return v;
        } else {
            std::uint64_t v = 0;
            for (size_t i = 0; i < sizeof(T); ++i)
                v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
            return static_cast<T>(v);
        }
    }

    void FillBuffer(UINT needed);
    void WriteClassTag(const CRuntimeClass* cls);
    [[noreturn]] void Fail(int cause) const;

    CFile* m_pFile;
    BOOL m_bLoading;
    BOOL m_bNoFlushOnDelete;
    BOOL m_bClosed = FALSE;
    WORD m_wFileVersion = kCurrentFileVersion;
    BOOL m_bClipboardMode = FALSE;
    std::vector<BYTE> m_buffer;
    size_t m_cur = 0; // next byte to read / next free byte to write
    size_t m_end = 0; // loading: bytes valid in the buffer

    // Loading: index -> object or class. Storing: pointer -> index.
    struct LoadEntry {
        CObject* object = nullptr;
        const CRuntimeClass* cls = nullptr;
    };
    std::vector<LoadEntry> m_loadArray;
    std::unordered_map<const void*, DWORD> m_storeMap;
    DWORD m_nMapCount = 1;
    DWORD m_nObjectsCreated = 0; // never reset: tells a new object from a reference
    int m_depth = 0;
};

CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
CArchive& operator<<(CArchive& ar, const CObject* object);

// Loading one entry of a map of objects: its key, then its object, of
// `expected`. A saved map names each key once, so a key that the map holds
// already is damage: refused before its object is read, as replacing would
// lose the earlier object without its owner ever freeing it.
template <class KEY, class MAP>
void ReadObjectMapEntry(CArchive& ar, MAP& map, const CRuntimeClass* expected)
{
    KEY key;
    ar >> key;
    CObject* held = nullptr;
    if (map.Lookup(key, held))
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    map.SetAt(key, ar.ReadObject(expected));
}
