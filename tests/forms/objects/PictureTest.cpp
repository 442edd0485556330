// Pictures with a file path and the picture object: loading from files and
// resources, the archive part with its relative linked paths and its older
// layout, the not-found picture, the transparent blit, and the object's
// layouts, properties and script members.

#include "forms/kit/ExtDib.h"
#include "forms/kit/HyperTracker.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropertyIds.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/BitmapOb.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperOleDoc.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Profile.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/ui/TestDriver.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Picture = CUiTestDriver::Picture;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// All bits set, 0xFFFFFFFF. RGB() leaves the top byte zero, so no real colour can equal this
// value, and a picture or back colour can hold it to mean "no colour".
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// A 24-bit bitmap file of `width` × `height`, each pixel `colour(x, y)`.
std::string Bmp24(int width, int height, const std::function<COLORREF(int, int)>& colour)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 3 gives 9 bytes of pixels and
    // a stride of 12, and a width of 5 gives 15 and 16. The padding stays zero from the string's
    // fill.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string bits(static_cast<size_t>(stride) * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A positive biHeight means that the bottom row is stored first. With a height of 2,
            // the stored row 0 takes its colours from y = 1, so `colour` can count its rows from
            // the top.
            const COLORREF c = colour(x, height - 1 - y);
            char* p = &bits[static_cast<size_t>(y) * stride + x * 3];
            // The bytes of a 24-bit pixel lie in the order blue, green, red, the reverse of
            // RGB()'s arguments.
            p[0] = static_cast<char>(GetBValue(c));
            p[1] = static_cast<char>(GetGValue(c));
            p[2] = static_cast<char>(GetRValue(c));
        }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers at once, since a 24-bit bitmap needs no colour table. The
    // string built below has to keep this order: file header, info header, bits.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + bits.size());
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(bits.size());
    std::string out(reinterpret_cast<const char*>(&file), sizeof file);
    out.append(reinterpret_cast<const char*>(&info), sizeof info);
    return out + bits;
}

// An icon file of one 32-bit image, all opaque red.
std::string Ico32(int width, int height)
{
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // An icon's header counts the colour rows and the mask rows together, so its height is twice
    // that of the image shown.
    info.biHeight = 2 * height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    std::string image(reinterpret_cast<const char*>(&info), sizeof info);
    // Each pixel is blue, green, red, alpha, here full red and full alpha. The explicit length of
    // 4 is needed because the literal starts with a zero byte; without it the string would be
    // empty.
    for (int i = 0; i < width * height; ++i)
        image += std::string("\x00\x00\xFF\xFF", 4);
    // The one-bit mask comes after the colours, its rows padded to 32 bits. For 9 × 8 that is (9 +
    // 31) / 32 * 4 * 8 = 32 bytes, and all zero they mask nothing out.
    image += std::string(static_cast<size_t>((width + 31) / 32 * 4 * height), '\0');
    const unsigned char header[6] = {0, 0, 1, 0, 1, 0};
    std::string out(reinterpret_cast<const char*>(header), 6);
    // The width and height have one byte each in the directory entry, so this helper is for small
    // icons only. The 1 and the 32 are the planes and the bits per pixel, and have to agree with
    // the info header.
    unsigned char entry[16] = {static_cast<unsigned char>(width), static_cast<unsigned char>(height), 0, 0, 1, 0, 32, 0};
    // The image begins after the 6-byte header and the single 16-byte entry, at offset 22. Another
    // entry would move it.
    const DWORD size = static_cast<DWORD>(image.size()), offset = 6 + 16;
    std::memcpy(entry + 8, &size, 4);
    std::memcpy(entry + 12, &offset, 4);
    out.append(reinterpret_cast<const char*>(entry), 16);
    return out + image;
}

// Red, with a blue top-left pixel that shows where the picture's origin went.
std::string Marked(int width, int height)
{
    // The single blue pixel makes a shift, a flip or a crop at the top left visible, which a plain
    // red picture would hide.
    return Bmp24(width, height, [](int x, int y) { return x == 0 && y == 0 ? kBlue : kRed; });
}

// The picture's pixels as the memory DC the picture is selected into shows them.
Picture PixelsOf(CExtDib& picture)
{
    // Going through SelectIntoDC instead of reading the bits directly matters: a picture without
    // bits still selects the not-found picture, and callers test for just that.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CSize size;
    CBitmap* old = picture.SelectIntoDC(&memory, size);
    // The pixels have to be read while the bitmap is still selected, because afterwards the DC no
    // longer leads to it. An empty size gives an empty Picture.
    Picture out = size.cx > 0 ? CUiTestDriver::PictureOf(*memory.GetSelectedBitmap()) : Picture{};
    // The DC gets its own bitmap back before it is destroyed at the end of the function, so the
    // picture's bitmap is not left selected in it.
    if (old)
        memory.SelectObject(old);
    return out;
}

// The kit's picture and forms directories, and the profile, for one test.
class PictureFiles : public ::testing::Test {
protected:
    // HyperSettings() is shared by the whole process, so both directories are saved first, pointed
    // into the temporary directory for the test and put back by TearDown. Creating "forms/pics"
    // creates "forms" as well.
    void SetUp() override
    {
        pictures = savedPictures = HyperSettings()->m_strPictureDirectory;
        forms = savedForms = HyperSettings()->m_strDocumentDirectory;
        HyperSettings()->m_strPictureDirectory = CString(root.File("pictures").c_str());
        HyperSettings()->m_strDocumentDirectory = CString(root.File("forms").c_str());
        std::filesystem::create_directories(root.File("pictures"));
        std::filesystem::create_directories(root.File("forms/pics"));
    }
    void TearDown() override
    {
        HyperSettings()->m_strPictureDirectory = savedPictures;
        HyperSettings()->m_strDocumentDirectory = savedForms;
    }
    CString Path(const std::string& name) const { return CString(root.File(name).c_str()); }

    // The picture written to a form file of a document of that version, and read back.
    std::vector<BYTE> SaveInDocument(CExtDib& picture, WORD version, const std::string& formFile)
    {
        // Serialize reaches the version through the archive's m_pDocument, so it must be set
        // before the call. The document is given no path here; the form file is the one that the
        // archive's CFile was opened on.
        CHyperOleDoc doc;
        doc.SetFileVersion(version);
        {
            CFile file(Path(formFile), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            picture.Serialize(ar);
            // Close flushes the archive's buffer into the file, and the end of the block then
            // closes the file itself. Only after both can ReadAll see all the bytes.
            ar.Close();
        }
        return vtest::ReadAll(root.File(formFile));
    }
    // The counterpart of SaveInDocument: it needs the same version and file name as the save,
    // because the version decides how a linked path is read.
    void LoadFromDocument(CExtDib& picture, WORD version, const std::string& formFile)
    {
        CHyperOleDoc doc;
        doc.SetFileVersion(version);
        CFile file(Path(formFile), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        picture.Serialize(ar);
        ar.Close();
    }

    vtest::IsolatedSettings settings;
    vtest::TempDir root;
    CString pictures, forms, savedPictures, savedForms;
};

} // namespace

TEST_F(PictureFiles, LoadFileFindsFilesAndResourcesOrLeavesThePictureAlone)
{
    // Each file has its own dimensions, so the size alone tells which one was loaded. The two
    // named both.bmp are 7 × 1 and 1 × 7, which shows the order of the search.
    vtest::WriteAll(root.File("pictures/inpics.bmp"), Marked(3, 2));
    vtest::WriteAll(root.File("forms/informs.bmp"), Marked(5, 4));
    vtest::WriteAll(root.File("pictures/both.bmp"), Marked(7, 1));
    vtest::WriteAll(root.File("forms/both.bmp"), Marked(1, 7));
    vtest::WriteAll(root.File("full.bmp"), Marked(2, 2));
    ASSERT_EQ(::mkfifo(root.File("forms/pipe.bmp").c_str(), 0600), 0);
    struct Case {
        CString path;
        BOOL loaded;
        CSize size;
    };
    const Case cases[] = {
        {"*27915", TRUE, CSize(40, 28)},         // the not-found picture by number
        {"*99999", FALSE, CSize(0, 0)},          // no such resource (low 16 bits: 34463)
        {"*NOSUCHPICTURE", FALSE, CSize(0, 0)},  // nor by name
        {"inpics.bmp", TRUE, CSize(3, 2)},       // the picture directory
        {"informs.bmp", TRUE, CSize(5, 4)},      // then the forms directory
        {"both.bmp", TRUE, CSize(7, 1)},         // the picture directory first
        {Path("full.bmp"), TRUE, CSize(2, 2)},   // a full path as it is
        {"missing.bmp", FALSE, CSize(0, 0)},
        {"pipe.bmp", FALSE, CSize(0, 0)},        // never opened: a reader would block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.GetString());
        CExtDib picture;
        // The kind and the colour start at values that no load here would set, so a failed load
        // that touched them, or a good one that changed the colour, would be noticed.
        picture.m_nKind = CExtDib::kImage;
        picture.m_crTransparent = kGreen;
        EXPECT_EQ(picture.LoadFile(c.path, CExtDib::kLinked, FALSE), c.loaded);
        EXPECT_EQ(picture.GetDimensions(), c.size);
        EXPECT_EQ(picture.m_nKind, c.loaded ? CExtDib::kLinked : CExtDib::kImage);
        // The path is kept as it was given, not as it was resolved: "inpics.bmp" stays the bare
        // name although it was found in the picture directory.
        EXPECT_EQ(picture.m_strPath, c.loaded ? c.path : CString());
        EXPECT_EQ(picture.m_crTransparent, kGreen) << "a bitmap sets no transparent colour";
    }
}

TEST_F(PictureFiles, AFileThatIsNoPictureIsReportedOnlyWhenAsked)
{
    vtest::WriteAll(root.File("forms/text.bmp"), "not a picture");
    // The driver has to exist before the loads, since it collects the message boxes that they
    // raise.
    CUiTestDriver driver;
    CExtDib quiet;
    // A file that opens but holds no picture differs from one that is not found: without
    // reporting, the load returns TRUE and takes the kind, yet has no bits. A caller that needs a
    // picture has to look at GetSize as well.
    EXPECT_TRUE(quiet.LoadFile("text.bmp", CExtDib::kLinked, FALSE)) << "goes on as if read";
    EXPECT_EQ(quiet.m_nKind, CExtDib::kLinked);
    EXPECT_EQ(quiet.GetSize(), 0u);
    EXPECT_TRUE(driver.MessageBoxes().empty());

    CExtDib told;
    told.m_nKind = CExtDib::kEmbedded;
    told.m_strPath = "old.bmp";
    // With reporting on, the same file gives FALSE and one message, and the earlier kind and path
    // survive.
    EXPECT_FALSE(told.LoadFile("text.bmp", CExtDib::kLinked, TRUE));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text,
              CString("text.bmp\nFile not found or bad bitmap format;\nUnable to load bitmap file."));
    EXPECT_EQ(told.m_nKind, CExtDib::kEmbedded);
    EXPECT_EQ(told.m_strPath, CString("old.bmp"));
}

TEST_F(PictureFiles, ArchivePartRoundTripsAndReadsTheUntaggedLayout)
{
    vtest::WriteAll(root.File("forms/a.bmp"), Marked(4, 3));
    // Only the kinds that store their bits are covered here. A linked picture stores a path and is
    // read again from its file, which the next tests look at.
    for (LONG kind : {CExtDib::kImage, CExtDib::kEmbedded}) {
        SCOPED_TRACE(kind);
        CExtDib picture;
        ASSERT_TRUE(picture.LoadFile("a.bmp", kind, FALSE));
        // A colour other than the default, so that IsEqual, which compares it, would notice if the
        // archive dropped it.
        picture.m_crTransparent = kRed;
        CExtDib back;
        vtest::Load(back, vtest::Store(picture));
        EXPECT_TRUE(back.IsEqual(picture));
        EXPECT_EQ(back.GetDimensions(), CSize(4, 3));
    }
    // A picture from a file without tags: no transparent colour.
    CExtDib source;
    ASSERT_TRUE(source.LoadFile("a.bmp", CExtDib::kEmbedded, FALSE));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The older layout by hand: kind, path and one byte, then the bits, with no tags between.
        // The order and the widths have to stay as they are, as the reader has nothing else to go
        // by.
        ar << WORD(CExtDib::kEmbedded) << CString("C:\\OLD\\A.BMP") << BYTE(0);
        // The qualified call skips CExtDib's override and writes only the base class's bits; the
        // virtual one would write the current layout and its tags.
        source.CDib::Serialize(ar);
        ar.Close();
    }
    CExtDib old;
    // Set beforehand to show that loading resets the colour to none when the file has none,
    // instead of leaving the old one in place.
    old.m_crTransparent = kGreen;
    vtest::Load(old, file.Data());
    EXPECT_EQ(old.m_nKind, CExtDib::kEmbedded);
    // For an embedded picture the path is only carried along. No such file exists here, and the
    // bits still arrive.
    EXPECT_EQ(old.m_strPath, CString("C:\\OLD\\A.BMP"));
    EXPECT_EQ(old.m_crTransparent, kNone);
    EXPECT_EQ(old.GetDimensions(), CSize(4, 3));
}

TEST_F(PictureFiles, LinkedPathsAreRelativeOnlyInCurrentDocuments)
{
    // The capital S is there for the check that the stored path keeps its case.
    vtest::WriteAll(root.File("forms/pics/Sub.bmp"), Marked(6, 5));
    const CString full = Path("forms/pics/Sub.bmp");
    // Version 142: stored relative to the form file, case kept, and the
    // picture read again from the full path.
    CExtDib linked;
    ASSERT_TRUE(linked.LoadFile(full, CExtDib::kLinked, FALSE));
    const std::vector<BYTE> bytes = SaveInDocument(linked, 142, "forms/form.frm");
    EXPECT_EQ(linked.m_strPath, full) << "only the file has the relative form";
    CExtDib copied; // as undo and the clipboard archive it: no file to be relative to
    vtest::Load(copied, vtest::Store(linked));
    EXPECT_EQ(copied.GetDimensions(), CSize(6, 5));
    const std::string stored(bytes.begin(), bytes.end());
    // The stored form uses a backslash between directory and name, although the path given above
    // has forward slashes.
    EXPECT_NE(stored.find("pics\\Sub.bmp"), std::string::npos);
    EXPECT_EQ(stored.find(root.Path()), std::string::npos) << "no bits and no full path";
    CExtDib back;
    LoadFromDocument(back, 142, "forms/form.frm");
    EXPECT_EQ(back.m_nKind, CExtDib::kLinked);
    EXPECT_EQ(back.GetDimensions(), CSize(6, 5));
    // The comparison is by path elements, not by characters, since the full path was put together
    // again from two parts and may differ in repeated separators. The version 141 path below is
    // never taken apart and so has to match exactly.
    EXPECT_EQ(std::filesystem::path(back.m_strPath.GetString()), std::filesystem::path(full.GetString()));

    // Version 141: kept exactly as it is, both ways.
    CExtDib older;
    ASSERT_TRUE(older.LoadFile(full, CExtDib::kLinked, FALSE));
    // The same picture and the same place, with only the version lowered by one, so that a
    // difference in the result can come from nothing but the version.
    SaveInDocument(older, 141, "forms/old.frm");
    EXPECT_EQ(older.m_strPath, full);
    CExtDib olderBack;
    LoadFromDocument(olderBack, 141, "forms/old.frm");
    EXPECT_EQ(olderBack.m_strPath, full);
    EXPECT_EQ(olderBack.GetDimensions(), CSize(6, 5));
}

TEST_F(PictureFiles, AMissingLinkedFileKeepsItsPathAndDrawsTheNotFoundPicture)
{
    vtest::WriteAll(root.File("forms/gone.bmp"), Marked(6, 5));
    std::filesystem::create_directories(root.File("icons"));
    // The icon in the icons directory is 9 × 8 and the linked one below is 2 × 2. Both are drawn
    // at 32 × 32, so it is the changed path and not the size that tells where the icon came from.
    vtest::WriteAll(root.File("icons/Found.ico"), Ico32(9, 8));
    struct Case {
        const char* file;
        const char* iconsDirectory;
        CSize size;    // drawn
        BOOL foundThere;
    };
    const Case cases[] = {
        {"gone.bmp", nullptr, CSize(40, 28), FALSE},
        {"Found.ico", "icons", CSize(32, 32), TRUE}, // icons come at their standard size; no separator given
        {"Found.ico", "icons/", CSize(32, 32), TRUE},
        {"Lost.ico", "icons", CSize(40, 28), FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CString stored = Path(std::string("forms/") + c.file);
        // Written again on each pass, because the pass before may have removed a file of the same
        // name.
        vtest::WriteAll(root.File(std::string("forms/") + c.file), c.iconsDirectory ? Ico32(2, 2) : Marked(6, 5));
        CExtDib linked;
        ASSERT_TRUE(linked.LoadFile(stored, CExtDib::kLinked, FALSE));
        ASSERT_GT(linked.GetSize(), 0u);
        // The order matters: the link is archived while its file still exists, then the file is
        // removed, and only then are the bytes read back.
        const std::vector<BYTE> written = vtest::Store(linked);
        std::filesystem::remove(root.File(std::string("forms/") + c.file));
        const std::string icons = c.iconsDirectory ? root.File(c.iconsDirectory) : std::string();
        // A null iconsDirectory stores an empty entry, which gives the loader no icons directory
        // to search. Each pass sets the entry anew, so none inherits the one before.
        ASSERT_TRUE(CProfile::WriteProfileString("Chemins", "ICONES", icons.c_str()));
        ASSERT_EQ(CProfile::GetProfileString("Chemins", "ICONES", ""), CString(icons.c_str()));
        CExtDib back;
        vtest::Load(back, written);
        EXPECT_EQ(back.m_nKind, CExtDib::kLinked);
        // The size is taken from what is drawn. The not-found picture appears only when the
        // picture is selected into a DC, so the picture's own dimensions would not show it.
        EXPECT_EQ(PixelsOf(back).Size(), c.size);
        if (c.foundThere) {
            // Finding the icon elsewhere moves the link to the new place.
            EXPECT_NE(back.m_strPath, stored);
        } else {
            EXPECT_EQ(back.m_strPath, stored) << "a save keeps the link";
            // The bytes are the same as before, so opening and saving a form while a linked file
            // is away loses nothing, and the not-found picture never gets into the file.
            EXPECT_EQ(vtest::Store(back), written);
        }
    }
}

TEST(Picture, NotFoundPictureIsAFramedNotice)
{
    CExtDib empty;
    const Picture shown = PixelsOf(empty);
    ASSERT_EQ(shown.Size(), CSize(40, 28));
    EXPECT_EQ(shown.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(shown.Pixel(39, 27), RGB(0, 0, 0));
    EXPECT_EQ(shown.Pixel(2, 2), kWhite);
    int black = 0;
    for (COLORREF pixel : shown.pixels)
        black += pixel == RGB(0, 0, 0);
    // A one-pixel frame of 40 × 28 has 2 * 40 + 2 * 26 = 132 pixels, the corners counted once.
    // More than 172 black pixels therefore means that over 40 of them belong to the words.
    EXPECT_GT(black, 2 * 40 + 2 * 26 + 40) << "the frame and the words";
}

TEST(Picture, CopyAndCompareFollowKindPathAndColour)
{
    CExtDib a;
    ASSERT_TRUE(a.LoadFile("*27915", CExtDib::kEmbedded, FALSE));
    CExtDib b;
    b.CopyFrom(a);
    EXPECT_TRUE(b.IsEqual(a));
    a.m_strPath = "Pics\\A.bmp";
    b.m_strPath = "PICS\\A.BMP";
    EXPECT_TRUE(b.IsDifferent(a)) << "the case of a path counts";
    // With the paths equal again, the colour is the only difference left for the next check.
    b.m_strPath = a.m_strPath;
    b.m_crTransparent = kRed;
    EXPECT_TRUE(b.IsDifferent(a));
    CExtDib none1, none2;
    ASSERT_TRUE(none2.LoadFile("*27915", CExtDib::kNone, FALSE));
    // LoadFile set the path to "*27915". Emptied, it leaves the bits as the only difference
    // between the two pictures.
    none2.m_strPath.Empty();
    EXPECT_TRUE(none1.IsEqual(none2)) << "kind 0: the bits do not count";
    CExtDib cleared;
    cleared.CopyFrom(none2);
    EXPECT_EQ(cleared.GetSize(), 0u) << "a kind-0 picture copies no bits";
}

TEST(Picture, TransparentBlitLeavesTheTargetAndTheCacheAsTheyWere)
{
    // A 4 × 2 picture: red left half, blue right half.
    CBitmap bits;
    // 32 bits per pixel let the colours be compared exactly, with no rounding to a coarser format.
    ASSERT_TRUE(bits.CreateBitmap(4, 2, 1, 32, nullptr));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&bits);
    memory.FillSolidRect(0, 0, 2, 2, kRed);
    memory.FillSolidRect(2, 0, 2, 2, kBlue);
    // Taken before the first blit and compared after each one: a blit that masks by painting into
    // the source would spoil it for later drawing.
    const Picture before = CUiTestDriver::PictureOf(bits);
    struct Case {
        COLORREF transparent;
        CSize dest;
        COLORREF left, right; // at (1, 1) and the far column of the destination
    };
    const Case cases[] = {
        {kNone, CSize(4, 2), kRed, kBlue},
        {kRed, CSize(4, 2), kGreen, kBlue},
        {kBlue, CSize(8, 4), kRed, kGreen}, // stretched, then masked
    };
    for (const Case& c : cases) {
        const Picture drawn = CUiTestDriver::Drawn(CSize(12, 6), kGreen, [&](CDC& dc) {
            // The destination starts at (2, 1), so the pixel checked at (3, 2) is (1, 1) of the
            // picture. In the last case 4 × 2 grows to 8 × 4 and its far pixel is (2 + 7, 1 + 3) =
            // (9, 4); it comes from the blue half and so shows the green target.
            BlitPicture(&memory, CPoint(2, 1), CSize(4, 2), c.dest, c.transparent, &dc);
        });
        EXPECT_EQ(drawn.Pixel(3, 2), c.left);
        EXPECT_EQ(drawn.Pixel(2 + c.dest.cx - 1, 1 + c.dest.cy - 1), c.right);
        EXPECT_EQ(drawn.Pixel(2 + c.dest.cx, 1), kGreen) << "nothing beyond the destination";
        EXPECT_EQ(CUiTestDriver::PictureOf(bits), before);
    }
    // Tiled over a rectangle at the picture's own size.
    const Picture tiled = CUiTestDriver::Drawn(CSize(12, 6), kGreen, [&](CDC& dc) {
        // The rectangle is no multiple of the picture: in a width of 10 the copies start at x = 0,
        // 4 and 8, and the third is cut after two columns. Column 10 would be blue (10 - 8 = 2,
        // the right half) if the tiling went past the edge.
        const CRect tile(0, 0, 10, 4);
        BlitPicture(&memory, CPoint(0, 0), CSize(4, 2), kNone, &dc, &tile);
    });
    EXPECT_EQ(tiled.Pixel(0, 0), kRed);
    EXPECT_EQ(tiled.Pixel(4, 3), kRed);
    EXPECT_EQ(tiled.Pixel(9, 3), kRed);
    EXPECT_EQ(tiled.Pixel(10, 0), kGreen) << "clipped to the rectangle";
    memory.SelectObject(old);
}

// --- The picture object -------------------------------------------------------------------------

namespace {

// Gives a picture object attached to `view` but owned by the caller. The tests declare the view
// first, so the object is destroyed before the view it points to.
std::unique_ptr<CBitmapOb> PlacedPicture(vtest::CFormViewDouble& view, const CRect& r, int layout,
                                         const std::string& bmp)
{
    vtest::TempDir dir;
    vtest::WriteAll(dir.File("p.bmp"), bmp);
    auto object = std::make_unique<CBitmapOb>();
    object->AttachToView(&view, &r, TRUE);
    object->m_nLayout = layout;
    // Embedded, because the temporary directory goes away on return and a linked picture would
    // lose its file. EXPECT is used and not ASSERT, as ASSERT returns without a value and will not
    // compile in a function that has one to return.
    EXPECT_TRUE(object->m_picture.LoadFile(CString(dir.File("p.bmp").c_str()), CExtDib::kEmbedded, FALSE));
    object->RecalcRect();
    return object;
}

Picture DrawnObject(CHyperOb& object)
{
    return CUiTestDriver::Drawn(CSize(80, 60), kWhite, [&](CDC& dc) { object.Draw(&dc); });
}

// Searches row by row from the top, so for a stretched mark of several pixels it gives the
// top-left one, and (-1, -1) if the colour is nowhere.
CPoint FindColour(const Picture& picture, COLORREF colour)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.Pixel(x, y) == colour)
                return CPoint(x, y);
    return CPoint(-1, -1);
}

// Sets a property as a script would, by looking up the name first. An unknown name returns the
// lookup's error and nothing is set.
HRESULT Put(CBitmapOb& object, const char* name, const ScriptValue& value)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    ScriptValue v(value);
    // A property put has to pass its value as an argument named DISPID_PROPERTYPUT, hence one
    // argument and one name. The value is copied because DISPPARAMS takes a pointer that is not
    // const.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&v, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

CString GetBitmap(CBitmapOb& object)
{
    DISPPARAMS none{};
    ScriptValue out;
    EXPECT_EQ(object.Invoke(CBitmapOb::kDispidBitmap, DISPATCH_PROPERTYGET, none, &out, nullptr), S_OK);
    CString text;
    EXPECT_TRUE(SUCCEEDED(ScriptToString(out, &text)));
    return text;
}

} // namespace

TEST(BitmapOb, LayoutsPlaceThePictureInItsRectangle)
{
    vtest::CFormViewDouble view;
    struct Case {
        int layout;
        CSize picture;
        CPoint origin;       // where the blue top-left pixel lands
        CPoint farCorner;    // the last red pixel drawn
    };
    // The rectangle is (10, 10, 40, 30): 30 × 20.
    const Case cases[] = {
        {CBitmapOb::kTopLeft, CSize(20, 10), CPoint(10, 10), CPoint(29, 19)},
        {CBitmapOb::kBottomRight, CSize(20, 10), CPoint(20, 20), CPoint(39, 29)},
        {CBitmapOb::kCentre, CSize(20, 10), CPoint(15, 15), CPoint(34, 24)},
        {CBitmapOb::kStretch, CSize(20, 10), CPoint(10, 10), CPoint(39, 29)},
        {3, CSize(20, 10), CPoint(10, 10), CPoint(29, 19)},  // another value: top-left
        // Larger than the rectangle: its top-left part, cut, at the corner.
        {CBitmapOb::kTopLeft, CSize(60, 40), CPoint(10, 10), CPoint(39, 29)},
        {CBitmapOb::kBottomRight, CSize(60, 40), CPoint(10, 10), CPoint(39, 29)},
        {CBitmapOb::kCentre, CSize(60, 40), CPoint(10, 10), CPoint(39, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.picture.cx);
        // Centred, a 20 × 10 picture leaves 10 free both ways, so it starts 5 in from the corner,
        // at (15, 15), and ends at (15 + 19, 15 + 9) = (34, 24). For 60 × 40 the same sum would be
        // negative, and the picture starts at the corner instead.
        auto object = PlacedPicture(view, CRect(10, 10, 40, 30), c.layout, Marked(c.picture.cx, c.picture.cy));
        const Picture drawn = DrawnObject(*object);
        EXPECT_EQ(FindColour(drawn, kBlue), c.origin);
        EXPECT_EQ(drawn.Pixel(c.farCorner.x, c.farCorner.y), kRed);
        // The neighbours to the right and below are still white, which fixes the far edge to the
        // pixel. This relies on the object having no back colour, which would otherwise fill the
        // rest of the rectangle.
        EXPECT_EQ(drawn.Pixel(c.farCorner.x + 1, c.farCorner.y), kWhite);
        EXPECT_EQ(drawn.Pixel(c.farCorner.x, c.farCorner.y + 1), kWhite);
        EXPECT_EQ(object->GetDrawRect(), CRect(10, 10, 40, 30)) << "only 255 resizes";
    }
}

TEST(BitmapOb, SizeToFitFollowsThePictureOutsideLoading)
{
    vtest::CFormViewDouble view;
    auto object = PlacedPicture(view, CRect(10, 10, 40, 30), CBitmapOb::kSizeToFit, Marked(20, 12));
    view.SetLoading(TRUE);
    // Until here the rectangle keeps the size it was placed with, although PlacedPicture has
    // called RecalcRect: it is OnUpdate outside loading that fits it to the picture.
    object->OnUpdate(FALSE, 0);
    EXPECT_EQ(object->GetDrawRect(), CRect(10, 10, 40, 30)) << "not while reading";
    view.SetLoading(FALSE);
    object->OnUpdate(FALSE, 0);
    // The top-left corner stays and the far one follows the picture: 10 + 20 = 30 and 10 + 12 =
    // 22.
    EXPECT_EQ(object->GetDrawRect(), CRect(10, 10, 30, 22));
    // An empty picture shows the 40 × 28 notice and takes its size.
    object->m_picture.CopyFrom(CExtDib());
    object->OnUpdate(FALSE, 0);
    EXPECT_EQ(object->GetDrawRect(), CRect(10, 10, 50, 38));
    EXPECT_EQ(object->GetPictureSize(), CSize(40, 28));
}

TEST(BitmapOb, BackColourAndTransparentColour)
{
    vtest::CFormViewDouble view;
    auto object = PlacedPicture(view, CRect(10, 10, 40, 30), CBitmapOb::kCentre, Marked(20, 10));
    EXPECT_EQ(object->m_crBack, kNone);
    Picture drawn = DrawnObject(*object);
    // Centred, the picture covers (15, 15) to (34, 24), so (11, 11) lies in the rectangle but
    // beside the picture, while (20, 20) and (15, 15) below are in its red part and on its blue
    // mark.
    EXPECT_EQ(drawn.Pixel(11, 11), kWhite) << "transparent: the area around stays unpainted";
    object->m_crBack = kGreen;
    object->m_picture.m_crTransparent = kRed;
    drawn = DrawnObject(*object);
    EXPECT_EQ(drawn.Pixel(11, 11), kGreen);
    EXPECT_EQ(drawn.Pixel(20, 20), kGreen) << "the red shows the back colour";
    EXPECT_EQ(drawn.Pixel(15, 15), kBlue);
}

TEST(BitmapOb, PropertiesScriptAndDrops)
{
    vtest::CFormViewDouble view;
    auto object = PlacedPicture(view, CRect(0, 0, 30, 20), CBitmapOb::kCentre, Marked(4, 4));
    CObArray list;
    // GetProperties fills the list with new property objects that belong to the caller. Their ids
    // are copied out first, so the lookups do not depend on the objects, which are deleted further
    // down.
    object->GetProperties(list, 1);
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ids.push_back(static_cast<CPropOb*>(list.GetAt(i))->m_nPropId);
    const auto has = [&](UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    EXPECT_TRUE(has(kIdsPropImage));
    EXPECT_TRUE(has(kIdsPropLayout));
    EXPECT_TRUE(has(27441)) << "AnchorSnaps";
    for (UINT none : {kIdsPropFont, kIdsPropForeColor, kIdsPropBackColor, kIdsPropPenWidth, kIdsPropPenStyle,
                      kIdsPropHatchStyle, kIdsPropShadowStyle})
        EXPECT_FALSE(has(none)) << none;
    // A property made singly is the caller's to delete, like those of the list.
    auto* layout = dynamic_cast<CPropCombo*>(object->CreateProperty(kIdsPropLayout, 1));
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->m_bApplyOnChange);
    delete layout;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);

    // Bitmap: the path of a linked picture only.
    EXPECT_EQ(GetBitmap(*object), CString()) << "kind 2";
    ASSERT_EQ(Put(*object, "Bitmap", ScriptValue("*27915")), S_OK);
    EXPECT_EQ(object->m_picture.m_nKind, CExtDib::kLinked);
    EXPECT_EQ(GetBitmap(*object), CString("*27915"));
    // The put still succeeds when the file cannot be opened, so a script gets no error and can
    // only learn of it by reading the property back.
    ASSERT_EQ(Put(*object, "Bitmap", ScriptValue("/no/such/file.bmp")), S_OK);
    EXPECT_EQ(GetBitmap(*object), CString("*27915")) << "a file that cannot be opened changes nothing";
    // An empty path drops the link but not the bits: the kind becomes 0, and from then on copying
    // or archiving goes by that kind.
    ASSERT_EQ(Put(*object, "Bitmap", ScriptValue("")), S_OK);
    EXPECT_EQ(object->m_picture.m_nKind, CExtDib::kNone);
    EXPECT_GT(object->m_picture.GetSize(), 0u) << "the bits stay on screen";
    ASSERT_EQ(Put(*object, "Layout", ScriptValue(LONG(8))), S_OK);
    EXPECT_EQ(object->m_nLayout, 8);

    // A dropped picture becomes the object's; anything else is refused.
    CExtDib dropped;
    ASSERT_TRUE(dropped.LoadFile("*27915", CExtDib::kImage, FALSE));
    // The dropped picture is a local of this test, so the object has to copy it and must not keep
    // the pointer.
    object->OnDropObject(&dropped);
    EXPECT_TRUE(object->m_picture.IsEqual(dropped));
    EXPECT_EQ(RunViewOf(object.get()), nullptr) << "linked again when the view adds it";
    // The drop left the object without a view; the test puts the link back itself before the next
    // drop.
    object->SetSite(&view);
    CExtDib before;
    before.CopyFrom(object->m_picture);
    // CDib is the base class of CExtDib and lacks a kind, a path and a transparent colour, so the
    // object has nothing complete to take over and stays as it was.
    CDib other; // a picture, but no form picture
    object->OnDropObject(&other);
    EXPECT_TRUE(object->m_picture.IsEqual(before));
}

TEST(BitmapOb, ArchiveRoundTripsAndReadsTheUntaggedLayout)
{
    vtest::CFormViewDouble view;
    auto object = PlacedPicture(view, CRect(0, 0, 30, 20), CBitmapOb::kStretch, Marked(4, 3));
    object->m_crBack = 0x123456;
    CBitmapOb back;
    vtest::Load(back, vtest::Store(*object));
    EXPECT_EQ(back.m_crBack, 0x123456u);
    EXPECT_EQ(back.m_nLayout, CBitmapOb::kStretch);
    EXPECT_TRUE(back.m_picture.IsEqual(object->m_picture));

    // An older file: no tags of the object's nor of the picture's.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CBitmapOb base;
        // Writes only the base class's part. The back colour, the picture and, last of all, the
        // layout follow in the order that the reader expects of an untagged object.
        base.CHyperOb::Serialize(ar);
        ar << DWORD(0xFF00);
        ar << WORD(CExtDib::kEmbedded) << CString("C:\\A.BMP") << BYTE(0);
        object->m_picture.CDib::Serialize(ar);
        ar << LONG(CBitmapOb::kBottomRight);
        ar.Close();
    }
    CBitmapOb old;
    vtest::Load(old, file.Data());
    EXPECT_EQ(old.m_crBack, 0xFF00u);
    EXPECT_EQ(old.m_nLayout, CBitmapOb::kBottomRight);
    EXPECT_EQ(old.m_picture.m_strPath, CString("C:\\A.BMP"));
    EXPECT_EQ(old.m_picture.m_crTransparent, kNone);
    EXPECT_EQ(old.m_picture.GetDimensions(), CSize(4, 3));
}

// --- On a form ----------------------------------------------------------------------------------

namespace {

// A form in its window at `zoom`: a blue rectangle, and in front of it a picture
// whose magenta is transparent (a yellow ring on magenta) and a centred
// one with a back colour.
struct PictureOnForm {
    // The window is sized for the zoom, 200 × 120 at 100 and 150 × 90 at 75, while the objects are
    // placed in unzoomed coordinates. Objects are made with new and handed to the view; nothing
    // here deletes them.
    explicit PictureOnForm(int zoom)
    {
        const int width = 200 * zoom / 100;
        const int height = 120 * zoom / 100;
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
        view = new vtest::CFormViewDouble; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 1));
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = kWhite;
        view->SetFormOb(form);
        view->SetZoomValue(zoom);

        const std::string ring = Bmp24(40, 40, [](int x, int y) {
            // The yellow ring covers distances of 10 to 18 from (20, 20), since 100 and 324 are
            // their squares. The centre and the corners stay magenta, so there is something to see
            // through both inside the ring and around it.
            const int dx = x - 20, dy = y - 20, r2 = dx * dx + dy * dy;
            return r2 >= 100 && r2 <= 324 ? RGB(255, 255, 0) : RGB(255, 0, 255);
        });
        vtest::WriteAll(dir.File("ring.bmp"), ring);
        auto* transparent = new CBitmapOb;
        // The 40 × 40 ring is stretched to 80 × 80. The place overlaps the blue rectangle only in
        // part, so the transparent pixels have to show blue in one area and the white form in the
        // other.
        Add(transparent, CRect(60, 40, 140, 120));
        transparent->m_nLayout = CBitmapOb::kStretch;
        EXPECT_TRUE(transparent->m_picture.LoadFile(CString(dir.File("ring.bmp").c_str()), CExtDib::kEmbedded, FALSE));
        transparent->m_picture.m_crTransparent = RGB(255, 0, 255);

        auto* framed = new CBitmapOb;
        // The place is 52 × 52, which leaves a border of 6 around the 40 × 40 picture for the back
        // colour. No transparent colour is set here, so this ring keeps its magenta.
        Add(framed, CRect(144, 14, 196, 66));
        framed->m_nLayout = CBitmapOb::kCentre;
        framed->m_crBack = RGB(192, 192, 192);
        EXPECT_TRUE(framed->m_picture.LoadFile(CString(dir.File("ring.bmp").c_str()), CExtDib::kEmbedded, FALSE));
        // Added last: the back-most object.
        auto* back = new CRectOb;
        Add(back, CRect(20, 20, 120, 100));
        back->m_crBack = kBlue;
        back->m_strText.Empty();
        // The objects were given their layouts, pictures and colours after they were added, so
        // each is updated once more before the form is drawn.
        for (int i = 0; i < view->GetObjectCount(); ++i)
            view->GetObjectAt(i)->OnUpdate(FALSE, 0);
        view->Invalidate(TRUE);
    }
    // Destroying the parent takes the view's window with it, and the view then deletes itself;
    // deleting `view` here would free it twice. The handle is tested because creating the window
    // may have failed.
    ~PictureOnForm()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    void Add(CHyperOb* object, const CRect& r)
    {
        view->AddObject(object, &r, FALSE, TRUE);
        object->RecalcBounds();
    }

    vtest::TempDir dir;
    CWnd parent;
    vtest::CFormViewDouble* view = nullptr;
};

} // namespace

TEST(BitmapOb, TransparentPictureLooksAsReviewed)
{
    // At 75 the transparent picture's 80 units become 60 pixels, 1.5 times its source, so the
    // stretch is uneven and a blend at the ring's edges would show. Each zoom has a reference
    // image of its own.
    for (int zoom : {100, 75}) {
        SCOPED_TRACE(zoom);
        PictureOnForm form(zoom);
        std::string why;
        const std::string name = "picture-transparent-" + std::to_string(zoom) + ".png";
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*form.view, std::string(VANDREL_TEST_DATA_DIR) + "/forms/" + name,
                                                    64, 40, &why))
            << why;
    }
}

// --- Fuzz seeds ---------------------------------------------------------------------------------

TEST(BitmapOb, FuzzSeedsAreViewPartsTheReaderTakes)
{
    const CRect place(10, 10, 60, 40);
    const auto picture = [&](const std::function<void(CBitmapOb&)>& make) {
        // The cast holds because the object given back for filling in is the CBitmapOb passed just
        // before it.
        return vtest::SeedViewPart(new CBitmapOb, [&](CHyperOb& placed) { make(static_cast<CBitmapOb&>(placed)); }, place);
    };
    std::vector<vtest::ObjectSeed> seeds;
    seeds.push_back({"picture.bin", "CBitmapOb", picture([](CBitmapOb& p) {
                         p.m_nLayout = CBitmapOb::kCentre;
                         p.m_crBack = RGB(192, 192, 192);
                         EXPECT_TRUE(p.m_picture.LoadFile("*27915", CExtDib::kImage, FALSE));
                         p.m_picture.m_crTransparent = RGB(255, 255, 255);
                     })});
    seeds.push_back({"picture-linked.bin", "CBitmapOb", picture([](CBitmapOb& p) {
                         p.m_nLayout = CBitmapOb::kStretch;
                         // A link to a resource, not to a file, so the seed reads the same
                         // wherever it is used.
                         EXPECT_TRUE(p.m_picture.LoadFile("*27915", CExtDib::kLinked, FALSE));
                     })});
    // An older picture: no tag of the object's or of the picture's.
    seeds.push_back({"picture-untagged.bin", "CBitmapOb",
                     vtest::ReplacedSeedViewPart(
                         new CBitmapOb,
                         [](CHyperOb& placed) {
                             auto& p = static_cast<CBitmapOb&>(placed);
                             return vtest::OlderObjectPart(p, [&](CArchive& ar) {
                                 // The same untagged order as in the round-trip test: back colour,
                                 // kind, path, one byte, the bits, then the layout.
                                 ar << DWORD(0xFF00) << WORD(CExtDib::kEmbedded) << CString("C:\\OLD.BMP") << BYTE(0);
                                 p.m_picture.CDib::Serialize(ar);
                                 ar << LONG(CBitmapOb::kSizeToFit);
                             });
                         },
                         [](CHyperOb& placed) {
                             auto& p = static_cast<CBitmapOb&>(placed);
                             p.m_nLayout = CBitmapOb::kBottomRight; // the current part; the older one sizes to fit
                             EXPECT_TRUE(p.m_picture.LoadFile("*27915", CExtDib::kEmbedded, FALSE));
                         },
                         place),
                     false});
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& object) {
        auto* read = dynamic_cast<CBitmapOb*>(&object);
        ASSERT_NE(read, nullptr);
        // Only the untagged seed, the one built with false, has the values checked below; for the
        // others it is enough that they were read as a CBitmapOb.
        if (seed.current)
            return;
        EXPECT_EQ(read->m_crBack, 0xFF00u);
        EXPECT_EQ(read->m_nLayout, CBitmapOb::kSizeToFit);
        EXPECT_EQ(read->m_picture.m_strPath, CString("C:\\OLD.BMP"));
        EXPECT_EQ(read->m_picture.m_crTransparent, kNone);
        // Fitting would have given (10, 10, 50, 38) for the 40 × 28 picture, so the unchanged
        // place shows that reading does not resize.
        EXPECT_EQ(read->GetDrawRect(), CRect(10, 10, 60, 40)) << "not sized to fit while reading";
    });
}
