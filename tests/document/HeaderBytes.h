#pragma once
// Archive helpers of the model-file header tests: store and load through a
// model document of a given version and kind, hex texts, and registrations
// made in code.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace headerbytes {

inline std::vector<BYTE> Store(CMessageDoc& doc, const std::function<void(CArchive&)>& write,
                               const CString& fileName = CString())
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    doc.AttachArchive(ar);
    ar.m_strFileName = fileName;
    write(ar);
    ar.Close();
    return file.Data();
}

inline void Load(CMessageDoc& doc, const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read,
                 const CString& fileName = CString())
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    ar.m_strFileName = fileName;
    read(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

// The header of `from` stored, then loaded into the header of `into`.
inline std::vector<BYTE> RoundTrip(CMessageDoc& from, CMessageDoc& into, const CString& fileName = CString())
{
    const auto bytes = Store(from, [&](CArchive& ar) { from.GetHeader()->Serialize(ar); }, fileName);
    Load(into, bytes, [&](CArchive& ar) { into.GetHeader()->Serialize(ar); }, fileName);
    return bytes;
}

inline std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string Hex(const std::vector<BYTE>& bytes) { return vtest::Hex(bytes); }

// A short text as the archive writes it: length byte, then the bytes.
inline std::string Text(const char* text)
{
    std::vector<BYTE> bytes{static_cast<BYTE>(std::strlen(text))};
    bytes.insert(bytes.end(), text, text + std::strlen(text));
    return Hex(bytes);
}

// The first appearance of a class in an archive: new-class tag, schema 0, name.
inline std::string NewClass(const char* name)
{
    std::vector<BYTE> bytes{0xFF, 0xFF, 0x00, 0x00, static_cast<BYTE>(std::strlen(name)), 0x00};
    bytes.insert(bytes.end(), name, name + std::strlen(name));
    return Hex(bytes);
}

inline CProjectObject* Register(CDocumentHeader& header, WORD typeCode, const char* name, LONG id)
{
    auto* registration = new CProjectObject(&header);
    registration->SetTypeCode(typeCode);
    registration->SetName(name);
    registration->SetObjectId(id);
    EXPECT_TRUE(header.AddRegistration(registration));
    return registration;
}

inline CProjectVue* AddEntry(CDocumentHeader& header, WORD code, const char* name)
{
    auto* entry = new CProjectVue(&header);
    entry->SetCode(code);
    entry->SetName(name);
    EXPECT_TRUE(header.AddProjectVue(entry));
    return entry;
}

// Records where the model file sits, as a load or save does.
inline void SetModelPath(CDocumentHeader& header, const std::string& path)
{
    CFileStatus status;
    std::strncpy(status.m_szFullName, path.c_str(), sizeof status.m_szFullName - 1);
    header.SetFileStatus(status);
}

} // namespace headerbytes
