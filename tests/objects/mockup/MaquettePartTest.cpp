// The mock-up part of a ".maq" file read alone: the fields each version
// has, the files it refuses, and what it makes of damaged or odd files.

#include "objects/mockup/MaquettePart.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Fills the optional fields whatever the version, so one that comes back empty was left out by the
// file layout and not by the fixture. m_wKind is left as constructed, and the tests expect it to
// be 5.
CMaquettePart Filled(WORD version)
{
    CMaquettePart part;
    part.m_wVersion = version;
    part.m_dwStamp = 0x01020304;
    part.m_strPassword = "{vrpwhash}x";
    part.m_strText = "libre";
    part.m_strSourceModelPath = "/modeles/client.mlr";
    part.m_dwSourceModelStamp = 77;
    part.m_strSourceObjectName = "Ventes";
    part.m_dwSourceSubModelNumber = 3;
    part.m_strRelativeSourceModelPath = "client.mlr";
    part.m_strFormIdentifier = "frmClient";
    part.m_dwReserved = 9;
    return part;
}

// The part's own m_wVersion chooses the layout; no version is set on the archive here. The bytes
// are detached only once the archive is closed, when nothing is left in its buffer.
Bytes Write(const CMaquettePart& part)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        part.Write(ar);
        ar.Close();
    }
    return file.Detach();
}

// A refused file comes back as a result code, while a cut one leaves as an exception from the
// archive.
CMaquettePart::Result Read(const Bytes& bytes, CMaquettePart& part)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return part.Read(ar);
}

} // namespace

TEST(MaquettePart, EachVersionKeepsTheFieldsItHas)
{
    const struct {
        WORD version;
        // The rows stand on both sides of each change: the stamp arrives with 126, the relative
        // path with 127, the free text with 130 and the form identifier with 142.
        bool stamp, text, relative, identifier;
    } rows[] = {
        {125, false, false, false, false}, {126, true, false, false, false}, {127, true, false, true, false},
        {129, true, false, true, false},   {130, true, true, true, false},   {141, true, true, true, false},
        {142, true, true, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        CMaquettePart read;
        read.m_dwStamp = 555; // what the document drew at its construction
        ASSERT_EQ(Read(Write(Filled(row.version)), read), CMaquettePart::kRead);
        EXPECT_EQ(read.m_wVersion, row.version);
        // A file of 125 has no stamp, so the 555 set before reading must survive; the later
        // versions replace it.
        EXPECT_EQ(read.m_dwStamp, row.stamp ? 0x01020304u : 555u);
        EXPECT_EQ(read.m_strText, row.text ? "libre" : "");
        EXPECT_EQ(read.m_strRelativeSourceModelPath, row.relative ? "client.mlr" : "");
        EXPECT_EQ(read.m_strFormIdentifier, row.identifier ? "frmClient" : "");
        // The reserved number has the same gate as the form identifier: both arrive with 142.
        EXPECT_EQ(read.m_dwReserved, row.identifier ? 9u : 0u);
        // The fields every version has.
        EXPECT_EQ(read.m_strPassword, "{vrpwhash}x");
        EXPECT_EQ(read.m_wKind, 5);
        EXPECT_EQ(read.m_strSourceModelPath, "/modeles/client.mlr");
        EXPECT_EQ(read.m_dwSourceModelStamp, 77u);
        EXPECT_EQ(read.m_strSourceObjectName, "Ventes");
        EXPECT_EQ(read.m_dwSourceSubModelNumber, 3u);
    }
}

TEST(MaquettePart, TheCurrentLayoutByteForByte)
{
    CMaquettePart part;
    part.m_dwStamp = 0xA1B2C3D4;
    part.m_strSourceModelPath = "m.mlr";
    // A new part starts at version 142, written low byte first as 8E 00, and at kind 5, written as
    // 05 00. Each empty text costs one zero byte, and the path is its length 05 followed by five
    // characters.
    const Bytes expected = {0x8E, 0x00, 0xD4, 0xC3, 0xB2, 0xA1, 0x00, 0x05, 0x00, 0x00, 0x05, 'm', '.', 'm', 'l', 'r',
                            0, 0, 0, 0, 0x00, 0, 0, 0, 0, 0x00, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(Write(part), expected);
}

TEST(MaquettePart, RefusesNewerFilesAndOtherKinds)
{
    Bytes newer = Write(Filled(142));
    // The version's low byte comes first in the file, so this alone turns 142 into 143.
    newer[0] = 143;
    CMaquettePart part;
    EXPECT_EQ(Read(newer, part), CMaquettePart::kTooNew);
    // The version is filled in even when the file is refused as too new.
    EXPECT_EQ(part.m_wVersion, 143);

    // The kind follows the stamp and the empty password: byte 7.
    Bytes model = Write(CMaquettePart());
    // Two bytes of version, four of stamp and one zero length byte give offset 7. The assertion
    // guards that count before the byte is changed.
    ASSERT_EQ(model[7], 5);
    model[7] = 4;
    EXPECT_EQ(Read(model, part), CMaquettePart::kNotAMockup);
}

TEST(MaquettePart, ACutFileRaisesAndReadFileRefusesWhatIsNoMockupFile)
{
    Bytes bytes = Write(Filled(142));
    // The file ends with a four-byte number, of which one byte is left.
    bytes.resize(bytes.size() - 3);
    CMaquettePart part;
    EXPECT_THROW(Read(bytes, part), CArchiveException);

    vtest::TempDir dir;
    // ReadFile answers with a code where Read raises: a folder, a missing file and the cut bytes
    // above all give kNotAMockup.
    EXPECT_EQ(CMaquettePart::ReadFile(CString(dir.Path().c_str()), part), CMaquettePart::kNotAMockup);
    EXPECT_EQ(CMaquettePart::ReadFile(CString(dir.File("missing.maq").c_str()), part), CMaquettePart::kNotAMockup);
    const std::string cut = dir.File("cut.maq");
    {
        // The inner scope closes the stream, so its bytes are in the file before ReadFile opens
        // it.
        std::ofstream out(cut, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(CMaquettePart::ReadFile(CString(cut.c_str()), part), CMaquettePart::kNotAMockup);
    const std::string whole = dir.File("whole.maq");
    {
        const Bytes all = Write(Filled(142));
        std::ofstream out(whole, std::ios::binary);
        out.write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(all.size()));
    }
    EXPECT_EQ(CMaquettePart::ReadFile(CString(whole.c_str()), part), CMaquettePart::kRead);
    EXPECT_EQ(part.m_strFormIdentifier, "frmClient");
}
