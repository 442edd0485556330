// The script view's records: their archive form against golden bytes, the
// reader refusing damaged archives, and the breakpoint offsets of an object.

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "scripthost/view/ScriptRecords.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Golden(const char* name)
{
    return vtest::ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/script/" + name);
}

// Takes a non-const array because the same Serialize serves storing and loading.
std::vector<unsigned char> Store(CHHScriptObjectArray& records)
{
    CMemFile file;
    {
        // The archive buffers what it writes, so it is closed, and its scope ended, before the
        // file's bytes are read.
        CArchive ar(&file, CArchive::store);
        records.Serialize(ar);
        ar.Close();
    }
    return std::vector<unsigned char>(file.Data().begin(), file.Data().end());
}

// Lets an exception from Serialize through to the caller, which the test on damaged archives
// relies on.
void Load(CHHScriptObjectArray& records, const std::vector<unsigned char>& bytes)
{
    CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.end()));
    CArchive ar(&file, CArchive::load);
    records.Serialize(ar);
}

CHHScriptProcRec Procedure(const char* name, const char* header, const char* body, const char* footer)
{
    CHHScriptProcRec proc;
    proc.m_strName = name;
    proc.m_strHeader = header;
    proc.m_strBody = body;
    proc.m_strFooter = footer;
    // Comes after the texts are set, because the lengths are derived from them.
    proc.ComputeLengths();
    return proc;
}

LineMark Mark(int line, int position, int bits)
{
    LineMark mark;
    mark.line = line;
    mark.position = position;
    mark.bits = bits;
    return mark;
}

} // namespace

TEST(ScriptRecords, ArchiveIsTheGoldenBytesAndReadsBackWithItsTotals)
{
    CHHScriptObjectArray empty;
    EXPECT_EQ(vtest::Hex(Store(empty)), "00 00 00 00");
    EXPECT_EQ(Store(empty), Golden("records-empty.bin"));

    // Flags and marks are not part of the format.
    CHHScriptObjectArray one;
    // A reference into the array, so the changes below are made to the stored record itself.
    CHHScriptObjectRec& rec = one.ElementAt(one.Add(CHHScriptObjectRec()));
    rec.m_strName = "Button1";
    CHHScriptProcRec proc = Procedure("Click", "Sub Button1_Click()\r\n", "\tMsgBox 1\r\n", "End Sub\r\n");
    // Set to values other than those expected after loading, so a flag that slipped into the
    // archive would show up in the comparison with the golden bytes.
    proc.m_bDirty = proc.m_bShown = proc.m_bReadOnly = TRUE;
    proc.m_marks.Add(Mark(1, 21, kMarkBreakpoint));
    rec.AddProcedure(proc);
    rec.m_bDirty = rec.m_bShown = TRUE;
    EXPECT_EQ(Store(one), Golden("records-one.bin"));

    CHHScriptObjectArray read;
    read.Add(CHHScriptObjectRec()); // loading empties the array first
    Load(read, Golden("records-one.bin"));
    ASSERT_EQ(read.GetSize(), 1);
    const CHHScriptObjectRec& back = read[0];
    EXPECT_EQ(back.m_strName, CString("Button1"));
    EXPECT_EQ(back.m_nBodyTotal, 11);
    // The frame is header plus footer, 21 + 9 = 30; the body's 11 characters are counted apart.
    EXPECT_EQ(back.m_nFrameTotal, 30);
    EXPECT_FALSE(back.m_bDirty || back.m_bShown || back.m_bOrphan);
    ASSERT_EQ(back.m_procs.GetSize(), 1);
    const CHHScriptProcRec& p = back.m_procs[0];
    EXPECT_EQ(p.m_strName, CString("Click"));
    EXPECT_EQ(p.m_strBody, CString("\tMsgBox 1\r\n"));
    EXPECT_EQ(p.m_nHeaderLength, 21);
    EXPECT_EQ(p.m_nBodyLength, 11);
    EXPECT_EQ(p.m_nFooterLength, 9);
    EXPECT_FALSE(p.m_bDirty || p.m_bShown || p.m_bReadOnly);
    EXPECT_TRUE(p.m_marks.IsEmpty());
}

TEST(ScriptRecords, DamagedArchivesRaiseTheArchiveException)
{
    struct Case {
        const char* what;
        const char* hex;
    };
    // The counts and lengths that are too large must be refused by comparing them with the bytes
    // left, not by trying to make room for them.
    const Case cases[] = {
        {"truncated count", "01 00"},
        {"more objects than bytes", "FF FF FF 7F"},
        {"more procedures than bytes", "01 00 00 00 01 41 FF FF FF FF"},
        {"a name longer than the input", "01 00 00 00 FF FF FF FF FF FF 7F 41"},
        {"a wide-character text", "01 00 00 00 FF FE FF 02 41 00"},
        {"a procedure cut short", "01 00 00 00 01 41 01 00 00 00 01 43 02 48 0D"},
    };
    for (const Case& c : cases) {
        CHHScriptObjectArray records;
        // Only the archive exception passes; running out of memory on a huge count would be an
        // exception of another type.
        EXPECT_THROW(Load(records, vtest::FromHex(c.hex)), CArchiveException) << c.what;
    }
}

TEST(ScriptRecords, BreakpointOffsetsFollowTheObjectsTextInFullView)
{
    CHHScriptObjectRec rec;
    CHHScriptProcRec first = Procedure("A", "Sub A()\r\n", "\tx\r\n\ty\r\n", "End Sub\r\n");
    // Position 13 is the start of the second body line: 9 characters of header and 4 of "\tx\r\n".
    // It carries both bits, so the breakpoint has to be found beside a bookmark.
    first.m_marks.Add(Mark(2, 13, kMarkBreakpoint | kMarkBookmark));
    // A bookmark alone, which must not yield an offset.
    first.m_marks.Add(Mark(1, 9, kMarkBookmark));
    CHHScriptProcRec second = Procedure("B", "Sub B()\r\n", "\tz\r\n", "End Sub\r\n");
    second.m_marks.Add(Mark(1, 9, kMarkBreakpoint));
    rec.AddProcedure(first);
    rec.AddProcedure(second);
    EXPECT_EQ(rec.m_nBodyTotal, 8 + 4);
    EXPECT_EQ(rec.m_nFrameTotal, 18 + 18);

    CDWordArray offsets;
    // A leftover value, to show that the call replaces what the array held instead of adding to
    // it.
    offsets.Add(99);
    rec.GetBreakpointOffsets(offsets);
    ASSERT_EQ(offsets.GetSize(), 2);
    EXPECT_EQ(offsets[0], 13u);
    // Offsets run on across procedures. The first one's text is 9 + 8 + 9 = 26 characters, so
    // position 9 in the second becomes 35.
    EXPECT_EQ(offsets[1], static_cast<DWORD>(first.GetTextLength() + 9));
}
