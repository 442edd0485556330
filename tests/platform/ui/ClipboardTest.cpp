#include "platform/core/Archive.h"
#include "platform/draw/DibBits.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::string BytesOf(HGLOBAL block)
{
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.CreateEx(0, "", "Un", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
        ASSERT_TRUE(second.CreateEx(0, "", "Deux", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    }
    void TearDown() override { CloseClipboard(); }

    CWnd first;
    CWnd second;
};

// Bytes a private format must carry untouched: NULs, bytes above 0x7F, CR LF.
const std::string kPayload("\x03\x00\xFF\xFE\r\nG\xE9n\xE9rer\x00\x80", 15);

} // namespace

TEST(ClipboardFormats, PrivateFormatsKeepOneNumberPerNameForTheRun)
{
    const UINT item = RegisterClipboardFormat("CF_VRITEM");
    EXPECT_GE(item, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("cf_vritem"), item); // names compare without case
    const UINT forms = RegisterClipboardFormat("Formes++ de test");
    EXPECT_GE(forms, 0xC000u);
    EXPECT_NE(forms, item);
    EXPECT_EQ(RegisterClipboardFormat("CF_VRITEM"), item);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    char name[64];
    EXPECT_EQ(GetClipboardFormatName(forms, name, sizeof name), 16);
    EXPECT_STREQ(name, "Formes++ de test");
    EXPECT_EQ(GetClipboardFormatName(item, name, 4), 3); // truncated, NUL kept
    EXPECT_STREQ(name, "CF_");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
}

TEST_F(ClipboardTest, PrivateFormatWrittenByOneWindowIsReadBackByAnother)
{
    const UINT format = RegisterClipboardFormat("Vandrel");
    ASSERT_TRUE(OpenClipboard(first.GetSafeHwnd()));
    EXPECT_FALSE(OpenClipboard(second.GetSafeHwnd())); // one window at a time
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = BlockOf(kPayload);
    EXPECT_EQ(SetClipboardData(format, block), block);
    SetClipboardData(CF_TEXT, BlockOf(std::string("Texte\0", 6)));
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(CountClipboardFormats(), 2);
    EXPECT_EQ(GetClipboardData(format), nullptr); // not open

    ASSERT_TRUE(OpenClipboard(second.GetSafeHwnd()));
    HGLOBAL read = GetClipboardData(format);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(BytesOf(read), kPayload);
    EXPECT_EQ(GetClipboardData(format), read); // the clipboard's own block, until the contents change
    EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
    EXPECT_EQ(EnumClipboardFormats(0), format);
    EXPECT_EQ(EnumClipboardFormats(format), UINT(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);

    // Emptying within this opening: the old contents are gone at once.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(format), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_FALSE(CloseClipboard());
}

TEST_F(ClipboardTest, AnotherRunningProgramReadsPrivateFormatsByName)
{
    // What this program publishes names the format, not its number...
    const UINT format = RegisterClipboardFormat("Formes++ de test");
    ASSERT_TRUE(OpenClipboard(first.GetSafeHwnd()));
    EmptyClipboard();
    SetClipboardData(format, BlockOf(kPayload));
    CloseClipboard();
    const QMimeData* published = QApplication::clipboard()->mimeData();
    ASSERT_NE(published, nullptr);
    const QString mime = "application/x-vandrel-clip.Formes%2B%2B%20de%20test";
    ASSERT_TRUE(published->hasFormat(mime));
    EXPECT_EQ(published->data(mime), QByteArray(kPayload.data(), static_cast<qsizetype>(kPayload.size())));

    // ...so data published by another copy, under a name this run has not
    // registered yet, arrives under the number this run gives that name.
    auto* foreign = new QMimeData;
    foreign->setData("application/x-vandrel-clip.Autre%20format%E9", QByteArray("\x01\x02\x00", 3));
    foreign->setData("application/x-vandrel-clip.%zz", QByteArray("bad name"));
    QApplication::clipboard()->setMimeData(foreign);

    EXPECT_EQ(CountClipboardFormats(), 1);
    ASSERT_TRUE(OpenClipboard(second.GetSafeHwnd()));
    const UINT arrived = EnumClipboardFormats(0);
    EXPECT_EQ(arrived, RegisterClipboardFormat("AUTRE FORMAT\xE9"));
    ASSERT_NE(GetClipboardData(arrived), nullptr);
    EXPECT_EQ(BytesOf(GetClipboardData(arrived)), std::string("\x01\x02\x00", 3));
}

TEST_F(ClipboardTest, TextIsTheSystemsUtf8TextAtTheEdge)
{
    ASSERT_TRUE(OpenClipboard(first.GetSafeHwnd()));
    EmptyClipboard();
    // Windows-1252 with CR LF; after the NUL the block holds no text.
    SetClipboardData(CF_TEXT, BlockOf(std::string("G\xE9n\xE9rer\r\n\x9C\x80\0junk", 15)));
    CloseClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("Générer\nœ€"));

    QApplication::clipboard()->setText(QString::fromUtf8("Ligne 1\nÉté ✓"));
    ASSERT_TRUE(OpenClipboard(second.GetSafeHwnd()));
    HGLOBAL text = GetClipboardData(CF_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(BytesOf(text), std::string("Ligne 1\r\n\xC9t\xE9 ?\0", 15));
    CloseClipboard();

    // New contents from elsewhere are read anew, not served from the last read.
    QApplication::clipboard()->setText("suite");
    ASSERT_TRUE(OpenClipboard(second.GetSafeHwnd()));
    EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), std::string("suite\0", 6));
}

TEST_F(ClipboardTest, BitmapsTravelAsTheirBitsAndAsAPictureForOtherPrograms)
{
    // A 2 × 1 packed bitmap, 24 bits, bottom-up: red then blue.
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::string dib(reinterpret_cast<const char*>(&header), sizeof header);
    dib += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);

    ASSERT_TRUE(OpenClipboard(first.GetSafeHwnd()));
    EmptyClipboard();
    SetClipboardData(CF_DIB, BlockOf(dib));
    CloseClipboard();
    const QImage shown = QApplication::clipboard()->image();
    ASSERT_EQ(shown.size(), QSize(2, 1));
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(1, 0) & 0xFFFFFF, 0x0000FFu);
    ASSERT_TRUE(OpenClipboard(second.GetSafeHwnd()));
    EXPECT_EQ(BytesOf(GetClipboardData(CF_DIB)), dib);
    CloseClipboard();

    // A picture from another program becomes a packed bitmap.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0x10, 0x20, 0x30));
    QApplication::clipboard()->setImage(picture);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(OpenClipboard(second.GetSafeHwnd()));
    HGLOBAL block = GetClipboardData(CF_DIB);
    ASSERT_NE(block, nullptr);
    const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(block));
    DIBFORMAT format;
    ASSERT_TRUE(DibCheckPacked(info, GlobalSize(block), &format));
    QImage back;
    ASSERT_TRUE(DibToImage(info, reinterpret_cast<const BYTE*>(info) + format.tableBytes,
                           GlobalSize(block) - format.tableBytes, &back));
    GlobalUnlock(block);
    ASSERT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(back.pixel(2, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ClipboardTest, ArchiveCopiedThroughADataSourceIsReadThroughADataObject)
{
    const UINT format = RegisterClipboardFormat("Vandrel");
    // As copy does: an archive into a shared file, its block cached in a source.
    CSharedFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << WORD(2) << CString("Entité");
        ar.Close();
    }
    const DWORD written = file.GetLength();
    auto* source = new COleDataSource; // the clipboard owns it from SetClipboard on
    source->CacheGlobalData(static_cast<CLIPFORMAT>(format), file.Detach());
    source->CacheGlobalData(CF_TEXT, BlockOf(std::string("abc\0", 4)));
    source->SetClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(static_cast<CLIPFORMAT>(format)));
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
    EXPECT_EQ(data.GetGlobalData(CF_DIB), nullptr);

    std::unique_ptr<CFile> in(data.GetFileData(static_cast<CLIPFORMAT>(format)));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetLength(), written); // the growth steps do not travel
    {
        CArchive ar(in.get(), CArchive::load);
        WORD count = 0;
        CString name;
        ar >> count >> name;
        EXPECT_EQ(count, 2);
        EXPECT_EQ(name, CString("Entité"));
    }
    HGLOBAL text = data.GetGlobalData(CF_TEXT); // the caller's to free
    EXPECT_EQ(BytesOf(text), std::string("abc\0", 4));
    GlobalFree(text);

    // The plain calls see the same contents.
    ASSERT_TRUE(OpenClipboard(first.GetSafeHwnd()));
    EXPECT_NE(GetClipboardData(format), nullptr);
    CloseClipboard();

    // A new copy replaces the old one; the data object attached earlier now finds nothing.
    auto* next = new COleDataSource;
    next->CacheGlobalData(CF_TEXT, BlockOf(std::string("x\0", 2)));
    next->SetClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(data.IsDataAvailable(static_cast<CLIPFORMAT>(format)));
}

TEST(SharedFile, GrowsInStepsAndHandsOverExactlyWhatWasWritten)
{
    CSharedFile file(GMEM_MOVEABLE, 16);
    file.Write("abcdef", 6);
    file.Seek(10, CFile::begin);
    file.Write("XY", 2); // the gap reads as zeros
    EXPECT_EQ(file.GetLength(), 12u);
    file.Write("0123456789", 10); // past one step
    EXPECT_EQ(file.GetLength(), 22u);
    HGLOBAL block = file.Detach();
    EXPECT_EQ(BytesOf(block), std::string("abcdef\0\0\0\0XY0123456789", 22));
    EXPECT_EQ(file.GetLength(), 0u);

    // A block read in place does not grow.
    CSharedFile reader;
    reader.SetHandle(block, FALSE);
    char buffer[8] = {};
    reader.Seek(-4, CFile::end);
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    reader.SeekToBegin();
    reader.Write("AB", 2); // inside the block
    EXPECT_THROW(reader.Write(buffer, 30), CFileException);
    EXPECT_THROW(reader.Seek(-1, CFile::begin), CFileException);
}
