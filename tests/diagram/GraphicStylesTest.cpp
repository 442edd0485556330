/*
 * Pins the stored layout of pen, brush and font records and checks how installed fonts are matched
 * and enumerated. The record tests write through an archive over a memory file, compare the bytes
 * with hex text and mostly read them back, either behind the class header that `<<` adds or bare
 * through Serialize. The font tests call MatchInstalledFont with requests built by Font, or let
 * Collect gather what EnumFontFamilies reports into an Enumerated passed through the LPARAM.
 */
#include "diagram/GraphicStyles.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/draw/FontEnum.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // Close comes before Data, so that whatever the archive still buffers is in the file when its
    // bytes are taken.
    ar.Close();
    return file.Data();
}

// Reads one object behind its class header and expects it to use up the input. The caller owns the
// result and checks it for null, since the EXPECT here does not stop the test.
template <class T>
T* LoadObject(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    T* ob = ar.ReadObjectOf<T>();
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    return ob;
}

LOGFONT Font(const char* face, LONG height, LONG weight, BYTE italic = 0, BYTE underline = 0)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    // strncpy fills the rest of its range with zeros, so nothing stale follows a short name; the
    // stored record holds the whole array, not just the text.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// The face as it stands in a stored record: "Arial" gives its 5 bytes and 27 zeros. The name must
// fit in LF_FACESIZE, as the copy has no bound of its own.
std::string FaceHex(const char* face)
{
    std::vector<unsigned char> bytes(LF_FACESIZE, 0);
    std::memcpy(bytes.data(), face, std::strlen(face));
    return vtest::Hex(bytes);
}

} // namespace

TEST(GraphicStyleRecords, PenArchiveIsIndexStyleWidthsAndColourBehindItsClass)
{
    CVRPen pen;
    pen.SetIndex(5);
    // The colour is stored low byte first, so 0x00112233 ends the record as 33 22 11 00. The
    // single width 3 becomes the x of a POINT whose y is 0, which is why eight bytes stand between
    // style and colour.
    pen.Set(PS_DASH, 3, 0x00112233);
    const auto bytes = Store([&](CArchive& ar) { ar << &pen; });
    EXPECT_EQ(vtest::Hex(bytes), "FF FF 00 00 06 00 43 56 52 50 65 6E "
                                 "05 00 01 00 00 00 03 00 00 00 00 00 00 00 33 22 11 00");

    CVRPen* read = LoadObject<CVRPen>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetIndex(), 5);
    EXPECT_EQ(read->GetLogPen(), (LOGPEN{PS_DASH, POINT{3, 0}, 0x00112233}));
    delete read;
}

TEST(GraphicStyleRecords, BrushStoresTheLowHalfOfItsHatch)
{
    struct Case {
        LONG hatch;
        const char* hatchBytes;
        // The stored word widened with its sign: FF FF comes back as -1, while 45 23 comes back as
        // 0x2345 because the upper half of 0x12345 was never written.
        LONG readBack;
    } cases[] = {
        {HS_FDIAGONAL, "02 00", HS_FDIAGONAL},
        {-1, "FF FF", -1}, // the unset hatch of a fresh record
        {0x12345, "45 23", 0x2345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hatch);
        CVRBrush brush;
        brush.SetIndex(101);
        brush.Set(BS_HATCHED, c.hatch, 0x0000FF);
        // Serialize called directly writes no class header, so the record starts at once with the
        // index, 101 or 65 00.
        const auto bytes = Store([&](CArchive& ar) { brush.Serialize(ar); });
        EXPECT_EQ(vtest::Hex(bytes), std::string("65 00 02 00 00 00 FF 00 00 00 ") + c.hatchBytes);

        CVRBrush read;
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
        EXPECT_EQ(read.GetIndex(), 101);
        EXPECT_EQ(read.GetLogBrush(), (LOGBRUSH{BS_HATCHED, 0x0000FF, c.readBack}));
    }
}

TEST(GraphicStyleRecords, FontArchiveIsIndexAndSixtyLogFontBytes)
{
    LOGFONT lf = Font("Arial", -11, FW_BOLD, 1);
    // Four different values, so that two swapped byte fields would show: they must land as 03 02
    // 01 22, just before the face.
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x22;
    CVRFont font;
    font.SetIndex(1);
    font.Set(lf);
    const auto bytes = Store([&](CArchive& ar) { ar << &font; });
    EXPECT_EQ(vtest::Hex(bytes), "FF FF 00 00 07 00 43 56 52 46 6F 6E 74 "
                                 "01 00 F5 FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 BC 02 00 00 "
                                 "01 00 00 00 03 02 01 22 " + FaceHex("Arial"));

    CVRFont* read = LoadObject<CVRFont>(bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetIndex(), 1);
    EXPECT_TRUE(read->Matches(lf));
    delete read;
}

TEST(GraphicStyleRecords, FontReadFromAFileAlwaysEndsItsFaceName)
{
    std::vector<BYTE> bytes = {0x02, 0x00};
    bytes.resize(2 + 28, 0);
    bytes.resize(2 + 28 + LF_FACESIZE, 'A'); // no terminating NUL
    CVRFont font;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    font.Serialize(ar);
    // The last of the 32 face bytes gives way to the terminating NUL, which leaves 31 of the
    // letters.
    EXPECT_EQ(std::string(font.GetLogFont().lfFaceName), std::string(LF_FACESIZE - 1, 'A'));

    // A record cut short is refused.
    bytes.resize(40);
    // Forty bytes hold the index, the 28 bytes of numeric fields and just 10 of the 32 face bytes.
    CMemFile shortFile(bytes);
    CArchive shortAr(&shortFile, CArchive::load);
    CVRFont other;
    EXPECT_THROW(other.Serialize(shortAr), CArchiveException);
}

TEST(GraphicStyleRecords, MatchingComparesEveryFieldAndFaceCase)
{
    CVRPen pen;
    pen.Set(PS_SOLID, 1, 0x404000);
    EXPECT_TRUE(pen.Matches(PS_SOLID, 1, 0x404000));
    EXPECT_FALSE(pen.Matches(PS_DOT, 1, 0x404000));
    EXPECT_FALSE(pen.Matches(PS_SOLID, 2, 0x404000));
    EXPECT_FALSE(pen.Matches(PS_SOLID, 1, 0x404001));

    const LOGFONT lf = Font("Arial", -11, FW_NORMAL);
    CVRFont font;
    font.Set(lf);
    EXPECT_TRUE(font.Matches(lf));
    // Records compare the face with its case, unlike the installed font lookup below, where
    // "arial" finds "Arial".
    EXPECT_FALSE(font.Matches(Font("arial", -11, FW_NORMAL)));
    LOGFONT quality = lf;
    quality.lfQuality = 1;
    EXPECT_FALSE(font.Matches(quality));
}

TEST(InstalledFonts, MatchTakesTheInstalledStyleWithTheRequestedSize)
{
    struct Case {
        LOGFONT request;
        bool matched;
        const char* face;
        BYTE pitchAndFamily;
    } cases[] = {
        {Font("Arial", -11, FW_BOLD), true, "Arial", VARIABLE_PITCH | FF_SWISS},
        {Font("arial", -13, FW_NORMAL, 1), true, "Arial", VARIABLE_PITCH | FF_SWISS},
        {Font("Times New Roman", -16, FW_NORMAL), true, "Times New Roman", VARIABLE_PITCH | FF_ROMAN},
        {Font("Courier New", -11, FW_BOLD, 1), true, "Courier New", FIXED_PITCH | FF_MODERN},
        // No installed style is underlined, and none has the default weight 0.
        {Font("Arial", -11, FW_BOLD, 0, 1), false, "Arial", 0},
        {Font("Arial", -8, FW_DONTCARE), false, "Arial", 0},
        {Font("No Such Face", -11, FW_BOLD), false, "No Such Face", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.lfFaceName);
        LOGFONT request = c.request;
        // The width must survive both outcomes: an unmatched request comes back unchanged, and a
        // matched one keeps its own size.
        request.lfWidth = 5;
        const LOGFONT got = MatchInstalledFont(request);
        if (!c.matched) {
            EXPECT_EQ(got, request);
            continue;
        }
        EXPECT_STREQ(got.lfFaceName, c.face);
        EXPECT_EQ(got.lfHeight, request.lfHeight);
        EXPECT_EQ(got.lfWidth, 5);
        EXPECT_EQ(got.lfWeight, request.lfWeight);
        EXPECT_EQ(got.lfItalic != 0, request.lfItalic != 0);
        // Font sets none of the fields from here on, so these values come from the installed style
        // and not from the request.
        EXPECT_EQ(got.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(got.lfOutPrecision, OUT_STROKE_PRECIS);
        EXPECT_EQ(got.lfClipPrecision, CLIP_STROKE_PRECIS);
        EXPECT_EQ(got.lfQuality, DRAFT_QUALITY);
        EXPECT_EQ(got.lfPitchAndFamily, c.pitchAndFamily);
    }
}

namespace {

struct Enumerated {
    std::vector<ENUMLOGFONT> fonts;
    std::vector<NEWTEXTMETRIC> metrics;
    // 0 collects everything; otherwise the callback ends the enumeration once this many fonts are
    // in.
    int stopAfter = 0;
};

// Copies what it is given, as the pointers need not outlive the call. The casts to the larger
// structures hold for TrueType fonts, hence the check of the type. Returning 0 stops the
// enumeration, and EnumFontFamilies hands that value back.
int Collect(const LOGFONT* font, const TEXTMETRIC* tm, DWORD type, LPARAM data)
{
    auto* out = reinterpret_cast<Enumerated*>(data);
    EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    out->fonts.push_back(*reinterpret_cast<const ENUMLOGFONT*>(font));
    out->metrics.push_back(*static_cast<const NEWTEXTMETRIC*>(tm));
    return out->stopAfter && static_cast<int>(out->fonts.size()) >= out->stopAfter ? 0 : 1;
}

} // namespace

TEST(InstalledFonts, AFaceEnumeratesItsFourStylesAndAnUnknownOneNothing)
{
    Enumerated arial;
    // The family name is found whatever its case, and the result is the callback's last answer; a
    // family that is not found gives 1 without any call.
    EXPECT_EQ(EnumFontFamilies(nullptr, "ARIAL", Collect, reinterpret_cast<LPARAM>(&arial)), 1);
    ASSERT_EQ(arial.fonts.size(), 4u);
    const struct {
        LONG weight;
        BYTE italic;
        const char* fullName;
    } expected[] = {{400, 0, "Arial"}, {700, 0, "Arial Bold"}, {400, 1, "Arial Italic"}, {700, 1, "Arial Bold Italic"}};
    for (size_t i = 0; i < 4; ++i) {
        const LOGFONT& lf = arial.fonts[i].elfLogFont;
        EXPECT_STREQ(lf.lfFaceName, "Arial");
        EXPECT_EQ(lf.lfWeight, expected[i].weight);
        EXPECT_EQ(lf.lfItalic, expected[i].italic);
        EXPECT_STREQ(arial.fonts[i].elfFullName, expected[i].fullName);
        EXPECT_GT(lf.lfHeight, 0);
        EXPECT_EQ(arial.metrics[i].tmWeight, expected[i].weight);
    }

    Enumerated none;
    EXPECT_EQ(EnumFontFamilies(nullptr, "No Such Face", Collect, reinterpret_cast<LPARAM>(&none)), 1);
    EXPECT_TRUE(none.fonts.empty());

    Enumerated first;
    first.stopAfter = 1;
    EXPECT_EQ(EnumFontFamilies(nullptr, "Arial", Collect, reinterpret_cast<LPARAM>(&first)), 0);
    EXPECT_EQ(first.fonts.size(), 1u);
}

TEST(InstalledFonts, EveryFamilyIsDrawnWithTheFaceItsPitchAndFamilyName)
{
    Enumerated all;
    // Without a family name the enumeration gives one entry per family, upright and of normal
    // weight, instead of the styles of one face.
    EnumFontFamilies(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&all));
    ASSERT_GE(all.fonts.size(), 3u);
    for (const ENUMLOGFONT& elf : all.fonts) {
        const LOGFONT& lf = elf.elfLogFont;
        SCOPED_TRACE(lf.lfFaceName);
        EXPECT_EQ(lf.lfWeight, FW_NORMAL);
        EXPECT_EQ(lf.lfItalic, 0);
        // The family announced must be the bundled face the measurer draws it with.
        const int family = CReferenceTextMeasurer::FamilyOf(lf);
        // The high four bits hold the family and the low two the pitch. FF_SWISS | VARIABLE_PITCH
        // is 0x22, so 0x20 selects face 0 and the pitch 2 is not fixed; FF_MODERN | FIXED_PITCH is
        // 0x31, which selects face 2.
        const int expected = (lf.lfPitchAndFamily & 0xF0) == FF_SWISS ? 0 : (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN ? 1 : 2;
        EXPECT_EQ(family, expected);
        EXPECT_EQ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH, family == 2);
    }
}
