// Free icons, OLE figures and metafile pictures: their archive parts, how
// they draw, the picture import and the metafile recorder that serves the
// view's export and the pictures of model objects.

#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/figures/MessageOleFigure.h"
#include "diagram/figures/MetaFile.h"
#include "diagram/figures/PictureRecorder.h"
#include "document/MessageDoc.h"
#include "document/UndoHistory.h"
#include "foundation/MessageItem.h"
#include "foundation/MethodObject.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/MetaFile.h"
#include "support/model/HostDoubles.h"
#include "support/model/DiagramDialogDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using vtest::Load;
using vtest::Store;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A white bitmap with a memory DC drawing into it.
struct Canvas {
    // Declared before the DC so that the DC is destroyed first and no longer holds the bitmap when
    // that is deleted.
    CBitmap bitmap;
    CDC dc;
    Canvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        // A bitmap created without bits has undefined contents, so it is painted white before
        // anything is counted or compared.
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    // Counts the pixels that are not exactly white, whatever their colour, over the whole bitmap.
    int Inked()
    {
        int count = 0;
        const CSize size = bitmap.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                count += dc.GetPixel(x, y) != kWhite;
        return count;
    }
};

// The metafile of a black box filling (left, top)-(right, bottom), optionally
// behind a placeable header whose box is the same.
Bytes BlackBox(int left, int top, int right, int bottom, bool placeable)
{
    CMetaFileDC dc;
    dc.Create();
    // Brush and pen are both black, so the border and the inside give one solid box and a pixel at
    // its corner can be tested like one in the middle.
    dc.SelectStockObject(BLACK_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(left, top, right, bottom);
    HMETAFILE metafile = dc.Close();
    // The first call, without a buffer, only returns the size; the second copies the bits. They
    // are then independent of the metafile handle, which can be deleted.
    Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    DeleteMetaFile(metafile);
    if (!placeable)
        return bits;
    Bytes file(kPlaceableHeaderBytes);
    // The header goes in front of the unchanged bits. At 1440 units to the inch, a box of 1440 by
    // 720 stands for one inch by half an inch.
    WritePlaceableHeader(MakePlaceableHeader(CRect(left, top, right, bottom), 1440), file.data());
    file.insert(file.end(), bits.begin(), bits.end());
    return file;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // file is complete when the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty result and no error, so callers notice it by
    // their checks on the contents.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The texts of the message boxes shown while it lives.
struct MessageLog {
    // Installs a handler that records the text and answers OK, so no box waits for a user. The
    // handler holds a pointer to this object, which therefore must stay where it is until the
    // destructor puts the previous handler back.
    MessageLog()
        : previous(SetMessageBoxHandler([this](const MessageBoxRequest& r) {
              texts.push_back(r.text);
              return IDOK;
          }))
    {
    }
    ~MessageLog() { SetMessageBoxHandler(previous); }
    // Declared before the saved handler, so the list already exists when the new handler is
    // installed during construction.
    std::vector<CString> texts;
    MessageBoxHandler previous;
};

// The temporary directory points to a fresh folder while it lives.
struct TempFolder {
    // Constructed before TMPDIR is changed, so this folder is itself made in the usual place. It
    // is destroyed after the destructor's body has restored the variable.
    vtest::TempDir dir;
    std::string previous;
    bool had;
    TempFolder()
    {
        // The value is copied at once, because the pointer from getenv may no longer be valid
        // after setenv.
        const char* old = std::getenv("TMPDIR");
        // Keeps a variable that was not set apart from one that was set but empty, so that the
        // destructor restores the right state.
        had = old != nullptr;
        previous = old ? old : "";
        setenv("TMPDIR", dir.Path().c_str(), 1);
    }
    ~TempFolder()
    {
        if (had)
            setenv("TMPDIR", previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // Counts the entries directly in the folder, without going into subfolders. A result of 0
    // means the code under test has removed its temporary files.
    int Count() const
    {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                              std::filesystem::directory_iterator()));
    }
};

// A named object drawn by the object figure of named objects.
class CNamed : public CMethodObject {
public:
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
};

// Gives the tests an application, default styles and a document with one sub-model. The document
// is declared last and so is destroyed first, while the tables and the application still exist.
class PictureFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc.AddSubModel(sub);
    }
    vtest::InstalledStyleTables tables;
    vtest::BubbleFrame frame;
    vtest::InstalledApplication app;
    CMessageDoc doc;
    CVuePartielle* sub = nullptr; // owned by the document
};

} // namespace

// --- Free icons ----------------------------------------------------------------------------------

TEST_F(PictureFigures, FreeIconArchiveKeepsItsOwnerAndClipboardOffset)
{
    auto* owner = new CFigure;
    owner->CreateFigure(&doc);
    // The owner's place fixes the icon's: the icon lies 32 to the left of and 32 above the corner
    // (100, 80), at (68, 48).
    owner->SetRect(100, 80, 200, 130);
    owner->AttachIcon("ICO00001.ICO");
    auto* icon = static_cast<CIconeLibre*>(owner->GetAttachedIcon());
    ASSERT_NE(icon, nullptr);
    const Bytes bytes = Store(doc, [&](CArchive& ar) { icon->Serialize(ar); });
    // The figure part, then the names and the owner id; no offset outside the clipboard.
    const LONG id = owner->GetId();
    // The expected text below writes the id as one byte followed by three zeros, which holds only
    // for ids under 256.
    ASSERT_LT(id, 256);
    char idHex[16];
    std::snprintf(idHex, sizeof idHex, "%02X 00 00 00", static_cast<unsigned>(id));
    // The last 18 bytes are a length byte of 12, the 12 characters of the icon's name, a zero
    // length for the second name and the owner's id in 4 bytes.
    EXPECT_EQ(vtest::Hex(Bytes(bytes.end() - 18, bytes.end())),
              "0C 49 43 4F 30 30 30 30 31 2E 49 43 4F 00 " + std::string(idHex));
    CIconeLibre back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetIconName(), "ICO00001.ICO");
    EXPECT_EQ(back.GetOwnerId(), owner->GetId());
    EXPECT_EQ(back.GetRect(), icon->GetRect());
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { back.Serialize(ar); }), bytes);

    // Through the clipboard: the icon's offset from its owner follows.
    doc.SetClipboardMode(TRUE);
    const Bytes clip = Store(doc, [&](CArchive& ar) { icon->Serialize(ar); });
    // Two 16-bit words, low byte first: E0 FF is 0xFFE0, which is -32.
    EXPECT_EQ(vtest::Hex(Bytes(clip.end() - 4, clip.end())), "E0 FF E0 FF"); // (-32, -32)
    CIconeLibre pasted;
    Load(doc, clip, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetClipboardOffset(), CPoint(-32, -32));
    // A free icon writes no offset.
    CIconeLibre alone;
    // This icon has no owner, so even in clipboard mode the reader must not expect an offset;
    // otherwise it would read past the end of the data.
    const Bytes aloneBytes = Store(doc, [&](CArchive& ar) { alone.Serialize(ar); });
    CIconeLibre aloneBack;
    Load(doc, aloneBytes, [&](CArchive& ar) { aloneBack.Serialize(ar); });
    EXPECT_EQ(aloneBack.GetClipboardOffset(), CPoint(0, 0));
    doc.SetClipboardMode(FALSE);
}

TEST_F(PictureFigures, FreeIconHasNoHandlesAndDiesWithItsOwner)
{
    auto* owner = new CFigure;
    owner->CreateFigure(&doc);
    owner->SetRect(100, 80, 200, 130);
    owner->AttachIcon("ICO00001.ICO");
    auto* icon = static_cast<CIconeLibre*>(owner->GetAttachedIcon());
    EXPECT_FALSE(icon->IsResizable());
    // At the icon's corner, where a resizable figure would have a handle, the answer is 0. A point
    // just inside hits the icon as a whole.
    EXPECT_EQ(icon->HitTest(68, 48, TRUE), 0);
    EXPECT_EQ(icon->HitTest(70, 50, FALSE), 1);
    EXPECT_EQ(icon->GetContextMenuId(), 20227u);

    // Deleting the icon leaves its owner without one.
    doc.DeleteObject(icon, 99);
    // The icon pointer is dangling from here on. The owner's id for it must be 0 again, or the
    // next AttachIcon and the deletion of the owner would work with an icon that is gone.
    EXPECT_EQ(owner->GetAttachedIconId(), 0u);

    // Deleting the owner takes its icon.
    owner->AttachIcon("ICO00002.ICO");
    // The id is noted beforehand because the icon is deleted together with its owner; afterwards
    // the test can only look it up, not touch it.
    const LONG iconId = owner->GetAttachedIcon()->GetId();
    doc.DeleteObject(owner, 99);
    EXPECT_EQ(doc.FindFigureById(iconId), nullptr);
}

TEST_F(PictureFigures, ChoosingTheIconRecordsOneUndoBlockOnlyForAChange)
{
    vtest::DiagramDialogDouble dialogs;
    auto* icon = new CIconeLibre;
    icon->CreateFigure(&doc);
    icon->SetIconName("ICO00001.ICO");
    // Creating and naming the icon may have marked it as modified. The mark is cleared, and the
    // undo blocks are counted, so that the checks below see only what EditProperties does.
    icon->SetModified(FALSE);
    const int blocks = doc.GetUndoHistory().GetSize();

    // OK with the same names: nothing recorded, nothing modified.
    dialogs.libraryIcon = [](CString&, CString&) { return TRUE; };
    icon->EditProperties(nullptr);
    EXPECT_EQ(doc.GetUndoHistory().GetSize(), blocks);
    EXPECT_FALSE(icon->IsModified());
    // Cancel changes nothing either.
    dialogs.libraryIcon = [](CString&, CString& name) {
        // The name is changed before the cancel, so the icon keeps its own name only if the dialog
        // works on copies.
        name = "ICO00009.ICO";
        return FALSE;
    };
    icon->EditProperties(nullptr);
    EXPECT_EQ(icon->GetIconName(), "ICO00001.ICO");

    // Another icon (names compared with their case): one block 3644.
    dialogs.libraryIcon = [](CString& category, CString& name) {
        category = "Acteurs";
        // Differs from the stored name in case alone, which must still count as a change. Category
        // and name change together and yet give a single undo block.
        name = "ico00001.ICO";
        return TRUE;
    };
    icon->EditProperties(nullptr);
    EXPECT_EQ(icon->GetIconName(), "ico00001.ICO");
    EXPECT_EQ(icon->GetLibraryName(), "Acteurs");
    ASSERT_EQ(doc.GetUndoHistory().GetSize(), blocks + 1);
    EXPECT_EQ(doc.GetUndoBlock()->GetLabel(), 3644);
    EXPECT_EQ(dialogs.asked.back(), "ChooseLibraryIcon");
}

TEST_F(PictureFigures, AnIconTheLibraryDoesNotKnowDrawsTheProgramsIcon)
{
    CIconeLibre icon;
    icon.SetIconName("ICO99999.ICO");
    // The 32 by 32 square from (4, 6) to (36, 38) leaves a margin on the canvas, so drawing
    // outside it would show.
    icon.SetRect(4, 6, 36, 38);
    Canvas canvas(48, 48);
    icon.Draw(&canvas.dc, FALSE);
    EXPECT_FALSE(icon.IsIconInLibrary());
    // Drawing the substitute must not replace the stored name; otherwise saving the figure would
    // lose the icon that was asked for.
    EXPECT_EQ(icon.GetIconName(), "ICO99999.ICO");
    EXPECT_GT(canvas.Inked(), 50);
    // Nothing outside the icon's square at its top-left corner.
    for (int i = 0; i < 48; ++i) {
        // Row 5 and column 3 lie directly above and to the left of the square, so an icon drawn
        // one pixel off would be noticed.
        EXPECT_EQ(canvas.At(i, 5), kWhite);
        EXPECT_EQ(canvas.At(3, i), kWhite);
    }
}

// --- OLE figures ------------------------------------------------------------------------------------

TEST_F(PictureFigures, OleFigureKeepsItsItemsBytesAndCopiesAreApart)
{
    CMessageOleFigure figure;
    figure.SetRect(10, 10, 110, 60);
    auto* item = new CMessageItem;
    item->SetObject(Bytes{1, 2, 3, 4, 5}, CSize(2500, 1200));
    // The figure takes over the item, and the item is given a pointer back to its figure. The test
    // does not delete it.
    figure.SetItem(item);
    EXPECT_EQ(item->GetFigure(), &figure);

    const Bytes bytes = Store(doc, [&](CArchive& ar) { figure.Serialize(ar); });
    CMessageOleFigure back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_NE(back.GetItem(), nullptr);
    EXPECT_EQ(back.GetItem()->GetData(), (Bytes{1, 2, 3, 4, 5}));
    // The pointer back to the figure is not part of the data, so loading must set it to the new
    // figure.
    EXPECT_EQ(back.GetItem()->GetFigure(), &back);
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { back.Serialize(ar); }), bytes);
    EXPECT_EQ(back.GetContextMenuId(), 10017u);

    CVRObject* copy = nullptr;
    figure.Clone(&copy, 0, 0xFFFF, FALSE);
    auto* other = static_cast<CMessageOleFigure*>(copy);
    ASSERT_NE(other->GetItem(), nullptr);
    EXPECT_NE(other->GetItem(), figure.GetItem());
    // The copy's item is changed so that an item, or data, shared with the original would show up
    // in the next check.
    other->GetItem()->SetObject(Bytes{9}, CSize(100, 100));
    EXPECT_EQ(figure.GetItem()->GetData(), (Bytes{1, 2, 3, 4, 5}));
    delete copy;
}

TEST_F(PictureFigures, OleFrameFollowsTheFlagAndAnOpenItemIsHatched)
{
    CMessageOleFigure figure;
    figure.SetRect(10, 10, 90, 60);
    auto* item = new CMessageItem;
    item->SetObject(Bytes{1}, CSize(2000, 1000));
    figure.SetItem(item);

    // The loaded state, drawn with frames off, is the reference for the hatching. Comparing ink
    // counts avoids fixing the exact pattern.
    Canvas closed(100, 70);
    figure.Draw(&closed.dc, FALSE);
    // Open in its server: hatched inside, with or without frames.
    item->SetItemState(CMessageItem::openState);
    Canvas open(100, 70);
    figure.Draw(&open.dc, FALSE);
    EXPECT_GT(open.Inked(), closed.Inked() + 200);

    // The flag is static and so applies to all OLE figures. It is turned off again right after
    // drawing, before the check, so that later tests do not inherit it.
    CMessageOleFigure::SetShowFrames(TRUE);
    item->SetItemState(CMessageItem::loadedState);
    Canvas framed(100, 70);
    figure.Draw(&framed.dc, FALSE);
    CMessageOleFigure::SetShowFrames(FALSE);
    // Column 10 is the left edge of the rectangle, and row 30 is well away from its corners.
    EXPECT_EQ(framed.At(10, 30), kBlack);
}

// --- Metafile pictures ------------------------------------------------------------------------------

TEST_F(PictureFigures, PictureImportAcceptsWmfInAnyCaseAndReportsRefusals)
{
    vtest::TempDir dir;
    const Bytes picture = BlackBox(0, 0, 1440, 720, true);
    struct Case {
        std::string name;
        Bytes bytes;
        bool accepted;
    };
    // The refused rows cover different causes: a wrong extension, a name that is just the letters
    // without a dot, fewer bytes than the placeable header needs, a whole header followed by an
    // incomplete metafile header, and records that lack their last two bytes.
    const std::vector<Case> cases = {
        {"upper.WMF", picture, true},
        {"lower.wmf", picture, true},
        {"mixed.Wmf", picture, true},
        {"plain.wmf", BlackBox(0, 0, 100, 50, false), true},
        {"other.txt", picture, false},
        {"wmf", picture, false},
        {"ten.wmf", Bytes(10, 0x41), false},
        {"short.wmf", Bytes(picture.begin(), picture.begin() + 30), false},
        {"cut.wmf", Bytes(picture.begin(), picture.end() - 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File(c.name), c.bytes);
        // A new log in each pass keeps the count to the messages of one import: none when the file
        // is accepted, exactly one when it is refused.
        MessageLog log;
        CMetaFile figure;
        EXPECT_EQ(figure.ImportFile(CString(dir.File(c.name).c_str())) != FALSE, c.accepted);
        EXPECT_EQ(log.texts.size(), c.accepted ? 0u : 1u);
        // A refused import must leave the figure without bits, not with the part that could be
        // read.
        EXPECT_EQ(figure.GetBits().empty(), !c.accepted);
    }
    // A missing file is reported too.
    MessageLog log;
    CMetaFile figure;
    EXPECT_FALSE(figure.ImportFile(CString(dir.File("gone.wmf").c_str())));
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST_F(PictureFigures, PlaceablePictureFillsItsRectangleWhateverTheBoxOrigin)
{
    struct Case {
        CRect box;
    };
    // The three boxes have the same size, 1440 by 720, and differ only in origin. They must
    // therefore fill the same pixels, from (10, 10) to (309, 159), which fails if the origin is
    // not subtracted.
    for (const CRect& box : {CRect(0, 0, 1440, 720), CRect(300, 200, 1740, 920), CRect(-100, -50, 1340, 670)}) {
        SCOPED_TRACE(box.left);
        const Bytes bytes = BlackBox(box.left, box.top, box.right, box.bottom, true);
        CMetaFile figure;
        ASSERT_TRUE(figure.ImportBytes(bytes.data(), bytes.size()));
        EXPECT_TRUE(figure.IsPlaceable());
        figure.SetRect(10, 10, 310, 160);
        Canvas canvas(320, 170);
        figure.Draw(&canvas.dc, FALSE);
        EXPECT_EQ(canvas.At(10, 10), kBlack);
        EXPECT_EQ(canvas.At(309, 159), kBlack);
        EXPECT_EQ(canvas.At(9, 9), kWhite);
        EXPECT_EQ(canvas.At(310, 160), kWhite);
    }
    // An empty box draws nothing.
    const Bytes empty = BlackBox(50, 50, 50, 90, true);
    CMetaFile figure;
    // The box is 0 wide and 40 high. Import accepts it, so it is left to Draw to cope with a width
    // that cannot be scaled.
    ASSERT_TRUE(figure.ImportBytes(empty.data(), empty.size()));
    figure.SetRect(10, 10, 310, 160);
    Canvas canvas(320, 170);
    figure.Draw(&canvas.dc, FALSE);
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(PictureFigures, PlainPictureIgnoresTheFiguresRectangle)
{
    const Bytes bytes = BlackBox(20, 30, 60, 50, false);
    CMetaFile figure;
    ASSERT_TRUE(figure.ImportBytes(bytes.data(), bytes.size()));
    EXPECT_FALSE(figure.IsPlaceable());
    // This rectangle lies below the 80 rows of the canvas. The black pixels checked below can only
    // come from the coordinates recorded in the metafile, used as pixels.
    figure.SetRect(100, 100, 300, 200);
    Canvas canvas(120, 80);
    figure.Draw(&canvas.dc, FALSE);
    EXPECT_EQ(canvas.At(20, 30), kBlack);
    EXPECT_EQ(canvas.At(59, 49), kBlack);
    EXPECT_EQ(canvas.At(61, 51), kWhite);
}

TEST_F(PictureFigures, LargePictureRoundTripsWholeWithoutItsFile)
{
    // Over 64 KB of records: a polyline of 20,000 points, then the black box.
    CMetaFileDC dc;
    dc.Create();
    // A metafile stores a point as two 16-bit numbers, so 20,000 points take 80,000 bytes, more
    // than a 16-bit size could hold.
    std::vector<POINT> points(20000);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = POINT{static_cast<LONG>(i % 100), static_cast<LONG>(i % 7)};
    dc.Polyline(points.data(), static_cast<int>(points.size()));
    dc.SelectStockObject(BLACK_BRUSH);
    // Recorded after the polyline and larger than it, so the box covers the lines. The last pixel
    // is black only if the records at the very end have survived.
    dc.Rectangle(0, 0, 1440, 720);
    HMETAFILE metafile = dc.Close();
    Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    DeleteMetaFile(metafile);
    // Guards the premise of the test: with fewer bytes the checks below would pass without having
    // tried a large picture.
    ASSERT_GT(bits.size(), 65535u);
    Bytes file(kPlaceableHeaderBytes);
    WritePlaceableHeader(MakePlaceableHeader(CRect(0, 0, 1440, 720), 1440), file.data());
    file.insert(file.end(), bits.begin(), bits.end());

    vtest::TempDir dir;
    WriteFile(dir.File("big.wmf"), file);
    CMetaFile figure;
    ASSERT_TRUE(figure.ImportFile(CString(dir.File("big.wmf").c_str())));
    figure.SetRect(0, 0, 40, 20);
    // The file is deleted before the figure is stored, so the picture has to come from memory and
    // not from its path.
    std::filesystem::remove(dir.File("big.wmf"));

    const Bytes stored = Store(doc, [&](CArchive& ar) { figure.Serialize(ar); });
    CMetaFile back;
    Load(doc, stored, [&](CArchive& ar) { back.Serialize(ar); });
    // The comparison is with the records alone: GetBits does not include the placeable header that
    // stood in front of them in the file.
    EXPECT_EQ(back.GetBits(), bits);
    EXPECT_EQ(Store(doc, [&](CArchive& ar) { back.Serialize(ar); }), stored);
    CVRObject* copy = nullptr;
    // Cloned from the loaded figure, so the drawing below checks the whole way from file through
    // archive to copy.
    back.Clone(&copy, 0, 0xFFFF, FALSE);
    EXPECT_EQ(static_cast<CMetaFile*>(copy)->GetBits(), bits);
    Canvas canvas(40, 20);
    static_cast<CMetaFile*>(copy)->Draw(&canvas.dc, FALSE);
    EXPECT_EQ(canvas.At(39, 19), kBlack);
    delete copy;

    // A stored size past the end of the file is refused, not allocated.
    Bytes cut(stored.begin(), stored.end() - 100);
    CMetaFile bad;
    // The stored size still promises the full picture while 100 bytes are missing, so loading must
    // end in an archive exception and not in a shortened picture.
    EXPECT_THROW(Load(doc, cut, [&](CArchive& ar) { bad.Serialize(ar); }), CArchiveException);
}

// --- The recorder ---------------------------------------------------------------------------------------

TEST_F(PictureFigures, ExportWritesAPlaceablePictureAndLeavesNoTemporaryFile)
{
    vtest::TempDir out; // made before the temporary folder moves
    TempFolder temp;
    struct Case {
        CRect bounds;
        // A zero for the bottom marks the case that is not held to the largest box; the check for
        // reaching a limit is then skipped.
        int maxRight, maxBottom;
    };
    // A4 at 96 DPI: 794 x 1123 pixels. A small drawing keeps its share of
    // the page; a large one is held to the largest box.
    const std::vector<Case> cases = {{CRect(0, 0, 199, 99), 3634 * 200 / 794 + 1, 0},
                                     {CRect(0, 0, 3999, 1999), 3634, 5432},
                                     {CRect(0, 0, 99, 5999), 3634, 5432}};
    // The bounds include their last pixel, so 0 to 199 is 200 wide and may take 3634 * 200 / 794 +
    // 1 = 916 units. A drawing of 4000 by 2000 reaches the limit in width, one of 100 by 6000 in
    // height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds.bottom);
        const std::string path = out.File("drawing.wmf");
        MessageLog log;
        ASSERT_TRUE(ExportMetafilePicture(CString(path.c_str()), c.bounds, [&](CDC* dc) {
            dc->SelectStockObject(BLACK_BRUSH);
            dc->Rectangle(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
        }));
        EXPECT_TRUE(log.texts.empty());
        // Checked after each export, so a temporary file left behind by one case is not put down
        // to another.
        EXPECT_EQ(temp.Count(), 0);
        const Bytes file = ReadFile(path);
        PlaceableMetaHeader header;
        ASSERT_TRUE(ReadPlaceableHeader(file.data(), file.size(), &header));
        EXPECT_TRUE(IsPlaceableChecksumValid(header));
        EXPECT_EQ(header.left, 0);
        EXPECT_EQ(header.top, 0);
        EXPECT_EQ(header.inch, 576);
        EXPECT_LE(header.right, c.maxRight);
        EXPECT_LE(header.bottom, 5432);
        // The bounds' proportions, within a unit.
        const double drawn = double(c.bounds.Width() + 1) / (c.bounds.Height() + 1);
        // The sides are whole units. For the narrow case, about 90 by 5432, one unit of rounding
        // already changes the ratio by about one percent, hence a relative tolerance with a small
        // fixed part.
        EXPECT_NEAR(double(header.right) / header.bottom, drawn, drawn * 0.02 + 0.01);
        if (c.maxBottom) {
            // One side reaching its limit is enough, since the proportions decide which side gets
            // there first.
            EXPECT_TRUE(header.right == 3634 || header.bottom == 5432);
        }
    }

    // The exported picture imports as "logo.wmf" from a folder with a blank
    // and draws over the figure's rectangle.
    std::filesystem::create_directory(out.Path() + "/my pictures");
    const std::string logo = out.Path() + "/my pictures/logo.wmf";
    ASSERT_TRUE(ExportMetafilePicture(CString(logo.c_str()), CRect(0, 0, 99, 49), [](CDC* dc) {
        dc->SelectStockObject(BLACK_BRUSH);
        dc->Rectangle(0, 0, 100, 50);
    }));
    CMetaFile figure;
    ASSERT_TRUE(figure.ImportFile(CString(logo.c_str())));
    // A square rectangle for a picture twice as wide as it is high: (190, 190) is black only if
    // the picture is stretched in both directions and does not keep its proportions.
    figure.SetRect(50, 50, 200, 200);
    Canvas canvas(220, 220);
    figure.Draw(&canvas.dc, FALSE);
    EXPECT_EQ(canvas.At(60, 60), kBlack);
    EXPECT_EQ(canvas.At(190, 190), kBlack);
    EXPECT_EQ(canvas.At(40, 40), kWhite);
    EXPECT_EQ(canvas.At(210, 210), kWhite);
}

TEST_F(PictureFigures, ExportToAFolderThatIsNotThereIsReported)
{
    TempFolder temp;
    MessageLog log;
    // The callback draws nothing, so the failure can only come from the target folder. It must
    // give one message and still leave the temporary folder empty.
    EXPECT_FALSE(ExportMetafilePicture("/nonexistent-folder/x.wmf", CRect(0, 0, 10, 10), [](CDC*) {}));
    EXPECT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(temp.Count(), 0);
}

TEST_F(PictureFigures, ObjectPictureIsItsIconInAnRtfPictureFile)
{
    TempFolder temp;
    auto* object = new CNamed;
    object->SetName("CLIENT");
    doc.AddObject(object);
    // The text starts with a value so that the check below can tell cleared from merely left
    // alone.
    CString text = "old";
    // No viewer with an icon: no picture.
    EXPECT_EQ(object->GetCharacteristic(nullptr, 0, 308, text, 0, FALSE), kCaractNone);
    EXPECT_TRUE(text.IsEmpty());

    CFigure* viewer = sub->AddFigure(object, FALSE);
    // The figure has a size of its own, 100 by 50, but the picture is expected to be 32 by 32: it
    // shows the attached icon, not the figure.
    viewer->SetRect(100, 100, 200, 150);
    viewer->AttachIcon("ICO00001.ICO");
    ASSERT_EQ(object->GetCharacteristic(nullptr, 0, 308, text, 0, FALSE), kCaractFile);
    const std::string path(static_cast<const char*>(text));
    // The rest of the file name is not checked, as it may differ from run to run.
    EXPECT_EQ(std::filesystem::path(path).filename().string().substr(0, 3), "met");
    // Only the RTF file stays; the caller removes it.
    EXPECT_EQ(temp.Count(), 1);
    const Bytes rtf = ReadFile(path);
    const std::string content(rtf.begin(), rtf.end());
    // A 32 x 32 icon at 96 DPI is 480 twips each way.
    EXPECT_EQ(content.rfind("{\\rtf1 {\\pict\\wmetafile8\\picw480\\pich480\\picwgoal480\\pichgoal480 ", 0), 0u);
    // The two braces close the picture group and the document group opened by the text checked
    // above.
    EXPECT_EQ(content.substr(content.size() - 2), "}}");
    // The metafile in lower-case hexadecimal, marked as one in memory.
    const std::size_t hex = content.find(' ', 40) + 1;
    // As bytes, 01 00 is the type for a metafile in memory, 09 00 the header size of 9 words and
    // 00 03 the version 0x0300, all with the low byte first.
    EXPECT_EQ(content.substr(hex, 12), "010009000003");
    EXPECT_EQ(content.find_first_of("ABCDEF", hex), std::string::npos);
    std::filesystem::remove(path);
}
