#pragma once
// The 32-bit tag in front of each archived class part of a form: the mark
// 0xBACDCD in the upper 24 bits and the layout version of the part in the low
// byte, so one reader can tell which layout a file holds, including files
// written before the class had a tag at all. Made on the stack for one
// serialisation call of one class part.

#include "platform/core/Types.h"

class CArchive;
class CObject;

class ObjectArchiveTag {
public:
    static constexpr DWORD kMark = 0xBACDCD00u;
    static constexpr int kNotRead = -2;
    static constexpr int kNoTag = -1;

    // Reads and writes nothing: keeps the archive (borrowed), the version to
    // write and the hash of the object's runtime class name.
    ObjectArchiveTag(CArchive& ar, const CObject* object, int version);

    // The hash older files wrote in place of the mark: h = h * 33 + c * 256
    // over the name's bytes taken as signed, wrapping at 32 bits.
    static DWORD HashClassName(const char* className);

    // Storing: the mark and the low byte of the version, before any field.
    void Write();
    // Loading: TRUE and the version when the next word is a tag (the mark or
    // the object's class-name hash); else FALSE, version -1, nothing consumed.
    // Fewer than 4 bytes left is no tag. Needs a seekable file.
    BOOL Read();
    // -2 before Read (and when storing), -1 without a tag, else 0-255.
    int GetVersion() const { return m_nFound; }
    // Gives the tag just read back to the stream for the next reader (a
    // derived part that found its base's tag).
    void Unread();

private:
    CArchive& m_ar;
    int m_nVersion;
    DWORD m_dwHash = 0;
    BOOL m_bHasHash = FALSE;
    int m_nFound = kNotRead;
};

// The probe of older untagged layouts for a marker word (0x22222222 in most
// classes) standing in front of fields a later version added: when at least
// 4 bytes remain and the next 32-bit word is `marker`, consumes it and
// answers TRUE; otherwise the stream stays where it was. Needs a seekable
// file.
BOOL ProbeArchiveMarker(CArchive& ar, DWORD marker);
