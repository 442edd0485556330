#pragma once
// Archive helpers of the data object tests: store and load through a model
// document, hex text to bytes, and the leading part that a model file older
// than version 100 holds before the data object's own fields.

#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dataobject_bytes {

inline std::vector<BYTE> Store(CMessageDoc& doc, const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    doc.AttachArchive(ar);
    write(ar);
    ar.Close();
    return file.Data();
}

inline void Load(CMessageDoc& doc, const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.AttachArchive(ar);
    read(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

inline std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// An unnamed master object written at `version` (below 100): the figure
// part, the model-object texts and words, the named-object texts (alias
// "AL", author "MOI", Domaine "D"), name lines 3 and alignment 2, keep-aspect
// when the version has it, and two empty lists of display records.
inline std::string LegacyMasterPart(WORD version)
{
    std::string hex = "00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00";
    if (version > 3)
        hex += " 00 00";
    if (version > 8)
        hex += " 00 00";
    if (version > 9)
        hex += " 00 00";
    if (version > 13)
        hex += " 00 00";
    hex += " 02 41 4C 00 03 4D 4F 49 00 00 10 00 00 00 20 00 00 01 44 00 00 00 00 00 01 00 00 00 01 00";
    if (version >= 2)
        hex += " 03 00 02 00";
    if (version >= 27)
        hex += " 01 00";
    return hex + " 00 00 00 00";
}

} // namespace dataobject_bytes
