// Picture statics, rich text laid out on a device (printing) and in a font,
// and the document framework's prompts from the string table.
#include "platform/core/Document.h"
#include "platform/draw/DC.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"

#include "PictureMatch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstring>

namespace {

// Wide enough for the widest picture to show whole.
class CParent : public CWnd {
public:
    BOOL Make() { return CreateEx(0, "", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 440, 300), nullptr, 0); }
};

bool Opaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

} // namespace

TEST(PictureStatic, IconAndBitmapNamedByTheTextTakeThePictureSize)
{
    EnsureQtApplication();
    CParent parent;
    ASSERT_TRUE(parent.Make());
    struct Case {
        const char* text;
        DWORD type;
        bool found;
    } cases[] = {
        {"#134", SS_ICON, true},  {"134", SS_ICON, true},     {"#9999", SS_ICON, false},
        {"25830", SS_BITMAP, true}, {"UPARROWU", SS_BITMAP, true}, {"NOSUCHPICTURE", SS_BITMAP, false},
    };
    for (const Case& c : cases) {
        CStatic picture;
        ASSERT_TRUE(picture.Create(c.text, WS_VISIBLE | c.type, CRect(5, 5, 8, 8), &parent));
        const HICON icon = picture.GetIcon();
        const HBITMAP bitmap = picture.GetBitmap();
        EXPECT_EQ(icon != nullptr, c.found && c.type == SS_ICON) << c.text;
        EXPECT_EQ(bitmap != nullptr, c.found && c.type == SS_BITMAP) << c.text;
        const QImage* image = icon ? IconImage(icon) : bitmap ? CBitmap::FromHandle(bitmap)->Image() : nullptr;
        const QSize size = picture.GetWidget()->size();
        if (!image) {
            EXPECT_EQ(size, QSize(3, 3)) << c.text;
            continue;
        }
        EXPECT_EQ(size, image->size()) << c.text;
        // What the static shows is the picture.
        const QImage shown = ShownOnScreen(picture).convertToFormat(QImage::Format_RGB32);
        int same = 0, opaque = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                if (qAlpha(image->pixel(x, y)) == 255) {
                    ++opaque;
                    same += (shown.pixel(x, y) & 0xFFFFFF) == (image->pixel(x, y) & 0xFFFFFF);
                }
        EXPECT_GT(opaque, 0) << c.text;
        EXPECT_EQ(same, opaque) << c.text;
    }
}

TEST(PictureStatic, PicturesGivenByTheCallerStayTheCallers)
{
    EnsureQtApplication();
    CParent parent;
    ASSERT_TRUE(parent.Make());
    CStatic picture;
    ASSERT_TRUE(picture.Create("#134", WS_VISIBLE | SS_ICON, CRect(0, 0, 10, 10), &parent));
    ASSERT_NE(picture.GetIcon(), nullptr);

    HICON mine = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(134), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(mine, nullptr);
    // The icon the static loaded itself is its own: nothing comes back to delete.
    EXPECT_EQ(picture.SetIcon(mine), nullptr);
    EXPECT_EQ(picture.GetIcon(), mine);
    EXPECT_EQ(picture.GetWidget()->size(), QSize(16, 16));

    CBitmap red;
    QImage pixels(5, 3, QImage::Format_RGB32);
    pixels.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.CreateFromImage(pixels));
    // Replacing an icon with a bitmap: STM_SETIMAGE answers the previous bitmap (none).
    EXPECT_EQ(picture.SetBitmap(red), nullptr);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(picture.SendMessage(STM_GETIMAGE, IMAGE_BITMAP)), static_cast<HBITMAP>(red));
    EXPECT_EQ(picture.GetIcon(), nullptr);
    EXPECT_EQ(picture.GetWidget()->size(), QSize(5, 3));
    EXPECT_EQ(ShownOnScreen(picture).pixel(2, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(picture.SetBitmap(nullptr), static_cast<HBITMAP>(red));
    EXPECT_EQ(picture.SendMessage(STM_SETIMAGE, 7, 0), 0);

    // The caller's icon is still whole after the static let it go.
    ASSERT_NE(IconImage(mine), nullptr);
    EXPECT_TRUE(Opaque(*IconImage(mine)));
    DestroyIcon(mine);
}

namespace {

// A rich edit in a 12-point fixed-cell face: every character is 8 × 16 pixels at 96 DPI.
struct RichFixture {
    CFakeTextMeasurer fake;
    CTextMeasurerScope scope{&fake};
    CParent parent;
    CRichEditCtrl rich;

    explicit RichFixture(const char* text)
    {
        EnsureQtApplication();
        parent.Make();
        rich.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 100), &parent, 30);
        CHARFORMAT cf;
        cf.dwMask = CFM_SIZE | CFM_FACE;
        cf.yHeight = 240;
        std::strcpy(cf.szFaceName, "Courier New");
        rich.SetDefaultCharFormat(cf);
        rich.SetWindowText(text);
        rich.SetSel(0, -1);
        rich.SetSelectionCharFormat(cf);
    }
};

struct Page {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Page(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    ~Page() { dc.SelectObject(old); }
    bool Inked(int left, int top, int right, int bottom) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((bitmap.Image()->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }
};

// Ten characters wide and `lines` lines high, in twips (15 twips a pixel).
FORMATRANGE RangeOf(CDC& dc, LONG first, int lines)
{
    FORMATRANGE range;
    range.hdc = range.hdcTarget = reinterpret_cast<HDC>(&dc);
    range.rc = CRect(0, 0, 10 * 8 * 15, lines * 16 * 15);
    range.rcPage = range.rc;
    range.chrg = CHARRANGE{first, -1};
    return range;
}

} // namespace

TEST(RichTextPrinting, PagesBreakAfterTheLastLineThatFits)
{
    // Lines: "aaaa bbbb " | "cccc" CR LF | "dd" CR LF | "eeee"; a word longer than a line breaks inside it.
    RichFixture f("aaaa bbbb cccc\r\ndd\r\neeee");
    Page page(200, 100);
    struct Case {
        LONG first;
        int lines;
        LONG next;
    } cases[] = {
        {0, 3, 20},  // the fourth line starts after two CR LF pairs
        {0, 1, 10},  // broken after the space
        {10, 1, 16}, // the line takes its line break
        {20, 3, 24}, // the rest fits: the text length
        {0, 0, 0},   // nothing fits: no progress
    };
    for (const Case& c : cases) {
        FORMATRANGE range = RangeOf(page.dc, c.first, c.lines);
        EXPECT_EQ(f.rich.FormatRange(&range, FALSE), c.next) << c.first << " " << c.lines;
    }
    EXPECT_FALSE(page.Inked(0, 0, 200, 100)); // measuring draws nothing

    RichFixture word("abcdefghijklm");
    FORMATRANGE range = RangeOf(page.dc, 0, 1);
    EXPECT_EQ(word.rich.FormatRange(&range, FALSE), 10);
    EXPECT_EQ(word.rich.SendMessage(EM_FORMATRANGE, FALSE, 0), 0);
}

TEST(RichTextPrinting, RenderingDrawsTheLinesThatFitWhereTheyFit)
{
    RichFixture f("aaaa bbbb cccc\r\ndd\r\neeee");
    Page page(200, 100);
    FORMATRANGE range = RangeOf(page.dc, 0, 3);
    range.rc.left += 10 * 15; // ten pixels in
    range.rc.right += 10 * 15;
    EXPECT_EQ(f.rich.FormatRange(&range, TRUE), 20);
    EXPECT_FALSE(page.Inked(0, 0, 10, 100));   // left of the text rectangle
    EXPECT_TRUE(page.Inked(10, 0, 18, 16));    // "a"
    EXPECT_TRUE(page.Inked(10, 16, 18, 32));   // "c" starts the second line
    EXPECT_FALSE(page.Inked(42, 16, 100, 32)); // nothing after "cccc"
    EXPECT_TRUE(page.Inked(10, 32, 26, 48));   // "dd"
    EXPECT_FALSE(page.Inked(0, 48, 200, 100)); // "eeee" is for the next page
}

TEST(RichTextFont, SetFontBecomesTheFormatOfTheWholeTextAndTheDefault)
{
    EnsureQtApplication();
    CParent parent;
    ASSERT_TRUE(parent.Make());
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 100), &parent, 31));
    rich.SetWindowText("Select *\r\nfrom T");
    CFont font;
    LOGFONT lf;
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Courier New");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    rich.SetFont(&font);
    EXPECT_EQ(rich.GetFont(), &font);

    CHARFORMAT def, all;
    rich.GetDefaultCharFormat(def);
    rich.SetSel(0, -1);
    rich.GetSelectionCharFormat(all);
    for (const CHARFORMAT* cf : {&def, &all}) {
        EXPECT_STREQ(cf->szFaceName, "Courier New");
        EXPECT_EQ(cf->yHeight, 240); // 16 pixels at 96 DPI
        EXPECT_TRUE(cf->dwEffects & CFE_BOLD);
        EXPECT_FALSE(cf->dwEffects & CFE_ITALIC);
    }
    EXPECT_FALSE(rich.GetModify());
}

TEST(DocumentPrompts, FailuresSpeakThePromptsOfTheStringTable)
{
    CUiTestDriver driver;
    CDocument doc;
    struct Case {
        int language;
        const char* prompt;
    } cases[] = {{0, "Impossible d'ouvrir le document."}, {1, "Failed to open document."}};
    for (const Case& c : cases) {
        AfxSetResourceLanguage(c.language);
        EXPECT_FALSE(doc.OnOpenDocument("/nonexistent/dir/model.mcd"));
    }
    AfxSetResourceLanguage(0);
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const std::string text = driver.MessageBoxes()[i].text.ToUtf8();
        EXPECT_EQ(text.rfind(cases[i].prompt, 0), 0u) << text;
        EXPECT_NE(text.find("/nonexistent/dir/model.mcd"), std::string::npos) << text;
    }
    // Without the string table (headless core), the program's own French text.
    const FrameworkStringLoader loader = SetFrameworkStringLoader(nullptr);
    EXPECT_EQ(LoadFrameworkString(61705).ToUtf8(), "Impossible d'enregistrer le document.");
    EXPECT_TRUE(LoadFrameworkString(1).IsEmpty());
    SetFrameworkStringLoader(loader);
    EXPECT_NE(loader, nullptr);
}
