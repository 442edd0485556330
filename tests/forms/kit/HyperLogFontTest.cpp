// The font description: its text form and its archive form, tagged and as
// files before the tag wrote it.

#include "forms/kit/HyperLogFont.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stores into memory; Close writes out the buffer before the bytes are fetched.
std::vector<BYTE> Store(CHyperLogFont& font)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        font.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

// Loads `bytes` into `font`; answers how many bytes were left unread.
size_t Load(CHyperLogFont& font, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    {
        CArchive ar(&file, CArchive::load);
        font.Serialize(ar);
        // On a loading archive Flush moves the file position back over bytes that were buffered
        // but not consumed. Without it the position would count the read-ahead, and the number of
        // unread bytes would come out too small.
        ar.Flush();
    }
    return static_cast<size_t>(file.GetLength() - file.GetPosition());
}

// Joins the pieces of an archive in the order given, so a test can swap what follows a common
// head.
std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(HyperLogFont, TheTextFormParsesAsItsFieldsSay)
{
    // Thirteen numbers are required, and the face is whatever follows the last comma. So "Bold,
    // Italic" yields " Italic" with its space, and a text that ends in its thirteenth number
    // yields "49" as face. With twelve numbers the text is refused, even if a name stands in the
    // thirteenth place. A face is cut at 31 characters, which leaves room for the closing zero in
    // the 32 of lfFaceName.
    const struct {
        const char* text;
        bool parsed;
        LONG height;
        const char* face;
    } cases[] = {
        {"-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif", true, -11, "MS Sans Serif"},
        {"0,0,0,0,0,0,0,0,0,0,0,0,0,", true, 0, ""},
        {"-12,0,0,0,700,1,0,0,0,3,2,1,49,Bold, Italic", true, -12, " Italic"},
        // Thirteen numbers and a comma: the last number is the face as well.
        {"-12,0,0,0,700,1,0,0,0,3,2,1,49", true, -12, "49"},
        {"-12,0,0,0,700,1,0,0,0,3,2,1", false, 0, ""},
        {"-12,0,0,0,700,1,0,0,0,3,2,1,Arial", false, 0, ""},
        {"Arial", false, 0, ""},
        {",Arial", false, 0, ""},
        {"", false, 0, ""},
        {"-12,0,0,0,700,1,0,0,0,3,2,1,49,A very long face name beyond thirty-one characters", true, -12,
         "A very long face name beyond th"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CHyperLogFont font;
        EXPECT_EQ(font.SetFromString(c.text) != FALSE, c.parsed);
        // Refused texts expect height 0 even where they begin with -12: what was read before the
        // failure must not stay.
        EXPECT_EQ(font.GetLogFont()->lfHeight, c.height);
        EXPECT_EQ(font.GetFaceName(), CString(c.face));
        if (!c.parsed) {
            LOGFONT zero;
            EXPECT_TRUE(*font.GetLogFont() == zero) << "a failed parse leaves it zeroed";
        }
    }
    CHyperLogFont empty;
    // A string of the table can parse well and still describe no font, so the return value and
    // IsEmpty answer different questions.
    EXPECT_TRUE(empty.SetFromStringId(26643));
    EXPECT_TRUE(empty.IsEmpty());

    CHyperLogFont courier;
    ASSERT_TRUE(courier.SetFromStringId(26646));
    const LOGFONT& lf = *courier.GetLogFont();
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfOutPrecision, 3);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 49);
    EXPECT_EQ(courier.FormatText(), CString("-12,0,0,0,400,0,0,0,0,3,2,1,49,Courier New"));
    // An unknown string id fails before the description is touched, whereas a text that does not
    // parse zeroes it.
    EXPECT_FALSE(courier.SetFromStringId(999999));
    EXPECT_EQ(courier.GetFaceName(), CString("Courier New")) << "a missing string changes nothing";
}

TEST(HyperLogFont, TheArchiveKeepsWhatChoosesTheFont)
{
    CHyperLogFont font;
    // Width, escapement, orientation and strike-out are nonzero here so that their loss in the
    // archive can be seen.
    ASSERT_TRUE(font.SetFromString("-13,5,900,900,700,1,1,1,2,3,4,5,34,Arial"));
    const std::vector<BYTE> expected = {
        0x00, 0xCD, 0xCD, 0xBA,      // tag, version 0
        0xF3, 0xFF, 0xFF, 0xFF,      // height -13
        0xBC, 0x02, 0x00, 0x00,      // weight 700
        0x01, 0x01, 0x22,            // italic, underline, pitch and family
        0x05, 'A', 'r', 'i', 'a', 'l', // face
        0x02, 0x03, 0x04, 0x05,      // character set, precisions, quality
    };
    const std::vector<BYTE> bytes = Store(font);
    EXPECT_EQ(bytes, expected);

    CHyperLogFont back;
    // Each number starts as 1, so a field the archive does not hold must be zeroed by the load;
    // otherwise the text below would show 1 for the width.
    ASSERT_TRUE(back.SetFromString("1,1,1,1,1,1,1,1,1,1,1,1,1,Old"));
    EXPECT_EQ(Load(back, bytes), 0u);
    EXPECT_EQ(back.FormatText(), CString("-13,0,0,0,700,1,1,0,2,3,4,5,34,Arial"))
        << "width, escapement, orientation and strike-out are lost";

    // Underline takes no part in equality, but the archives differ.
    CHyperLogFont plain = font;
    plain.GetLogFont()->lfUnderline = 0;
    EXPECT_TRUE(plain == font);
    // Code that skips saving because two fonts compare equal would lose a change of underline.
    EXPECT_NE(Store(plain), bytes);
}

TEST(HyperLogFont, AnOlderArchiveWithoutTagReadsTheLastBytesOnlyBehindTheMarker)
{
    // Without the tag the first word is already the height, -11. Then come weight 0x190 = 400,
    // italic, underline, pitch 0x22 = 34 and the face "MS".
    const std::vector<BYTE> head = {0xF5, 0xFF, 0xFF, 0xFF, 0x90, 0x01, 0x00, 0x00, 0x00, 0x00, 0x22,
                                    0x02, 'M',  'S'};
    const std::vector<BYTE> marker = {0x22, 0x22, 0x22, 0x22};
    const std::vector<BYTE> tail = {0x01, 0x02, 0x03, 0x04};
    const std::vector<BYTE> next = {0x07, 0x08, 0x09, 0x0A};

    CHyperLogFont font;
    // Behind the marker the four bytes are character set 1, output precision 2, clip precision 3
    // and quality 4.
    EXPECT_EQ(Load(font, Concat({head, marker, tail})), 0u);
    EXPECT_EQ(font.FormatText(), CString("-11,0,0,0,400,0,0,0,1,2,3,4,34,MS"));

    // The same font object is loaded again, so the 1, 2, 3, 4 of the load before must fall back to
    // 0. The word that was looked at has to be given back, or the next object in the file would
    // start four bytes late.
    EXPECT_EQ(Load(font, Concat({head, next})), 4u) << "another word is left for the next reader";
    EXPECT_EQ(font.FormatText(), CString("-11,0,0,0,400,0,0,0,0,0,0,0,34,MS"));

    // These two bytes look like the start of the marker, but half a marker is not consumed.
    EXPECT_EQ(Load(font, Concat({head, {0x22, 0x22}})), 2u) << "under four bytes nothing is probed";
    EXPECT_EQ(font.GetLogFont()->lfCharSet, 0);
}
