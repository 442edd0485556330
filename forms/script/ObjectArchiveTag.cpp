/*
 * Writes and recognises the 32-bit word in front of an archived part by reading ahead and seeking
 * back when the word is something else. Read and ProbeArchiveMarker flush the archive around file
 * positioning, so that buffer and file agree on where the next field starts. Storing calls Write
 * before the fields; loading calls Read there, then GetVersion to choose a layout.
 */
#include "forms/script/ObjectArchiveTag.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"

ObjectArchiveTag::ObjectArchiveTag(CArchive& ar, const CObject* object, int version)
    : m_ar(ar)
    , m_nVersion(version)
{
    if (object) {
        const CRuntimeClass* cls = object->GetRuntimeClass();
        if (cls && cls->m_lpszClassName) {
            m_dwHash = HashClassName(cls->m_lpszClassName);
            m_bHasHash = TRUE;
        }
    }
}

DWORD ObjectArchiveTag::HashClassName(const char* className)
{
    DWORD h = 0;
    for (const char* p = className; *p; ++p) {
        const auto c = static_cast<DWORD>(static_cast<LONG>(static_cast<signed char>(*p)));
        // Both terms are multiples of 256, so the low byte of the hash stays 0 and is free for a
        // version: "AB" gives 65 * 256 = 16640, then 16640 * 33 + 66 * 256 = 566016.
        h = h * 33u + c * 256u;
    }
    return h;
}

void ObjectArchiveTag::Write()
{
    m_ar << static_cast<DWORD>(kMark | (static_cast<DWORD>(m_nVersion) & 0xFFu));
}

BOOL ObjectArchiveTag::Read()
{
    m_nFound = kNoTag;
    CFile* file = m_ar.GetFile();
    if (!m_ar.IsLoading() || !file)
        return FALSE;
    // The file position must be the bytes consumed, not what was read ahead.
    m_ar.Flush();
    const DWORD pos = file->GetPosition();
    const DWORD length = file->GetLength();
    // The first test keeps the unsigned difference from wrapping.
    if (length < pos || length - pos < 4)
        return FALSE;
    DWORD word = 0;
    m_ar >> word;
    m_ar.Flush();
    const DWORD upper = word & 0xFFFFFF00u;
    if (upper == kMark || (m_bHasHash && upper == m_dwHash)) {
        m_nFound = static_cast<int>(word & 0xFFu);
        return TRUE;
    }
    // Not a tag: the word is the class part's first field.
    file->Seek(static_cast<LONG>(pos), CFile::begin);
    m_ar.Flush();
    return FALSE;
}

void ObjectArchiveTag::Unread()
{
    CFile* file = m_ar.GetFile();
    if (!m_ar.IsLoading() || !file)
        return;
    m_ar.Flush();
    const DWORD pos = file->GetPosition();
    // Never before the start of the file.
    if (pos < 4)
        return;
    // m_nFound is kept, so GetVersion still answers. Call this only after Read returned TRUE, or
    // four bytes of other data are read again.
    file->Seek(static_cast<LONG>(pos - 4), CFile::begin);
    m_ar.Flush();
}

BOOL ProbeArchiveMarker(CArchive& ar, DWORD marker)
{
    CFile* file = ar.GetFile();
    if (!ar.IsLoading() || !file)
        return FALSE;
    ar.Flush();
    const DWORD pos = file->GetPosition();
    const DWORD length = file->GetLength();
    if (length < pos || length - pos < 4)
        return FALSE;
    DWORD word = 0;
    ar >> word;
    ar.Flush();
    if (word == marker)
        return TRUE;
    file->Seek(static_cast<LONG>(pos), CFile::begin);
    ar.Flush();
    return FALSE;
}
