#pragma once
// Model bytes the tests write by hand (older files, clipboard payloads).

#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vtest {

// The named-object part as files before version 100 wrote it (empty texts,
// shared style, times 0x1000 and 0x2000, no display records).
inline void WriteOldBase(CArchive& ar, WORD version, WORD type, const char* name)
{
    ar << WORD(0) << WORD(0) << WORD(1);
    ar.WriteCount(0);
    ar << CString(name) << type << WORD(0) << WORD(0) << CString() << CString() << CString();
    if (version > 3)
        ar << WORD(0);
    if (version > 8)
        ar << CString() << CString();
    if (version > 9)
        ar << WORD(0);
    if (version > 13)
        ar << WORD(0);
    for (int i = 0; i < 4; ++i)
        ar << CString();
    ar << LONG(0x1000) << LONG(0x2000);
    for (int i = 0; i < 6; ++i)
        ar << CString();
    ar << WORD(0) << WORD(0) << WORD(0);
    if (version >= 2)
        ar << WORD(1) << WORD(0);
    if (version >= 27)
        ar << WORD(0);
    ar.WriteCount(0);
}

inline std::vector<unsigned char> OldBytes(WORD version, const std::function<void(CArchive&)>& write)
{
    CMessageDoc doc;
    doc.SetFileVersion(version);
    return Store(doc, write);
}

// The figure, model-object and link parts of an unnamed link without label,
// flags or old display records, in a file older than version 100, as Hex writes bytes.
inline std::string LegacyLinkPart(WORD version)
{
    std::string hex = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00";
    for (WORD after : {3, 8, 9, 13})
        if (version > after)
            hex += " 00 00";
    hex += " 00 00 00 00 00";
    if (version > 21)
        hex += " 00 00";
    return hex + " 00 00";
}

// Every cut of a clipboard object's bytes refused by its read, which leaves
// nothing behind (the sanitizers see a leak of what it had read).
template <class T> void ExpectEveryClipboardCutRefused(const std::vector<BYTE>& bytes)
{
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        CMessageDoc target;
        target.SetClipboardMode(TRUE);
        CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        CArchive ar(&file, CArchive::load);
        target.AttachArchive(ar);
        EXPECT_THROW(delete ar.ReadObjectOf<T>(), CArchiveException) << cut;
    }
}

// The private clipboard payload of the objects, as a copy writes it.
inline std::vector<BYTE> ClipboardCopy(CMessageDoc& source, std::initializer_list<CMessageObject*> objects)
{
    CObList list;
    for (CMessageObject* object : objects)
        list.AddTail(object);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.AttachArchive(ar);
        source.WriteClipboardData(ar, nullptr, &list, 3);
        ar.Close();
    }
    return file.Detach();
}

inline std::vector<BYTE> ClipboardCopy(CMessageDoc& source, CMessageObject* object)
{
    return ClipboardCopy(source, {object});
}

// The payload read and pasted into the target model, without a view.
inline BOOL ClipboardPaste(CMessageDoc& target, const std::vector<BYTE>& payload)
{
    CMemFile file(payload);
    CArchive ar(&file, CArchive::load);
    target.AttachArchive(ar);
    POINT origin{};
    target.ReadClipboardData(ar, nullptr, &origin);
    return target.PasteIntoView(nullptr, {0, 0});
}

} // namespace vtest
