#include "platform/ui/TestDriver.h"

#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A window with a 5-pixel frame on the left and 3 at the top, painted red
// around a blue client area; logs the input it is given.
class CInputLog : public CWnd {
public:
    COLORREF client = RGB(0, 0, 255);
    std::string log;
    std::vector<CString> dropped;
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
    {
        params->rgrc[0].left += 5;
        params->rgrc[0].top += 3;
    }
    void OnNcPaint()
    {
        CWindowDC dc(this);
        dc.FillSolidRect(0, 0, 200, 200, RGB(255, 0, 0));
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 200, 200, client);
    }
    void Note(const char* what, CPoint p)
    {
        log += std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    }
    void OnLButtonDown(UINT, CPoint p) { Note("down", p); }
    void OnLButtonUp(UINT, CPoint p) { Note("up", p); }
    void OnMouseMove(UINT, CPoint p) { Note("move", p); }
    void OnKeyDown(UINT key, UINT, UINT)
    {
        log += "key " + std::to_string(key) + " ";
        Default(); // not taken: the character follows
    }
    void OnChar(UINT ch, UINT, UINT) { log += "char " + std::to_string(ch) + " "; }
    void OnDropFiles(HDROP drop)
    {
        for (UINT i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
            std::vector<char> name(DragQueryFile(drop, i, nullptr, 0) + 1);
            DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size()));
            dropped.emplace_back(CString::FromAnsi(name.data()));
        }
        DragFinish(drop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CInputLog, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

// A window whose paint after a change still shows the colour before it and
// asks for another paint, which shows the new one: right only once painted twice.
class CLatePainter : public CWnd {
public:
    COLORREF painted = RGB(0, 0, 255);
    COLORREF wanted = RGB(0, 0, 255);
    void OnPaint()
    {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 200, 200, painted);
        if (painted != wanted) {
            painted = wanted;
            Invalidate();
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLatePainter, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

struct Framed {
    CInputLog wnd;
    Framed() { EXPECT_TRUE(wnd.CreateEx(0, "", "Journal", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0)); }
};

} // namespace

TEST(UiTestDriver, PicturesReadRowsFromTheTopLeftAndTheScreenShowsTheFrame)
{
    // 0x00RRGGBB pixels, row by row.
    const DWORD pixels[] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 32, pixels));
    const CUiTestDriver::Picture picture = CUiTestDriver::PictureOf(bitmap);
    EXPECT_EQ(picture.Size(), CSize(3, 2));
    EXPECT_EQ(picture.Pixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(picture.Pixel(2, 0), RGB(7, 8, 9));
    EXPECT_EQ(picture.Pixel(0, 1), RGB(10, 11, 12));
    EXPECT_EQ(picture.Pixel(3, 0), CLR_INVALID);
    EXPECT_EQ(picture.Pixel(0, -1), CLR_INVALID);
    EXPECT_TRUE(CUiTestDriver::PictureOf(CBitmap()).IsEmpty());

    Framed f;
    const CUiTestDriver::Picture shown = CUiTestDriver::ScreenPicture(f.wnd);
    EXPECT_EQ(shown.Size(), CSize(60, 40));
    EXPECT_EQ(shown.Pixel(4, 2), RGB(255, 0, 0));
    EXPECT_EQ(shown.Pixel(5, 3), RGB(0, 0, 255));
}

// The screen keeps what was painted until the window invalidates it; a
// fresh render paints everything now and leaves the screen as it was.
TEST(UiTestDriver, TheScreenKeepsWhatNobodyInvalidatedUnlikeAFreshRender)
{
    Framed f;
    std::string why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(f.wnd, &why)) << why;
    f.wnd.client = RGB(0, 160, 0); // changed, not invalidated
    EXPECT_EQ(CUiTestDriver::ScreenPicture(f.wnd).Pixel(20, 20), RGB(0, 0, 255));
    EXPECT_EQ(CUiTestDriver::FreshRender(f.wnd).Pixel(20, 20), RGB(0, 160, 0));
    EXPECT_EQ(CUiTestDriver::ScreenPicture(f.wnd).Pixel(20, 20), RGB(0, 0, 255));
    EXPECT_FALSE(CUiTestDriver::ScreenIsUpToDate(f.wnd, &why));
    EXPECT_NE(why.find("in (5, 3, 60, 40)"), std::string::npos) << why; // the client area
    EXPECT_FALSE(CUiTestDriver::ScreenIsUpToDate(&why));
    EXPECT_NE(why.find("Journal"), std::string::npos) << why;
    f.wnd.Invalidate();
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(f.wnd, &why)) << why;
    EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(&why)) << why;
    // A hidden window shows nothing.
    f.wnd.ShowWindow(SW_HIDE);
    EXPECT_TRUE(CUiTestDriver::ScreenPicture(f.wnd).IsEmpty());
}

// A look at the screen lets the paints that were asked for through once: a
// paint that only the next one mends is seen as the user sees it, by either check.
TEST(UiTestDriver, TheScreenIsReadAfterOnePaintNotAfterTheOneItAsksFor)
{
    for (const bool allWindows : {true, false}) {
        SCOPED_TRACE(allWindows ? "every window" : "one window");
        CLatePainter wnd;
        ASSERT_TRUE(wnd.CreateEx(0, "", "Tardif", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
        std::string why;
        ASSERT_TRUE(CUiTestDriver::ScreenIsUpToDate(wnd, &why)) << why;
        wnd.wanted = RGB(0, 160, 0);
        wnd.Invalidate();
        EXPECT_FALSE(allWindows ? CUiTestDriver::ScreenIsUpToDate(&why) : CUiTestDriver::ScreenIsUpToDate(wnd, &why));
        // The paint it asked for comes with the next look.
        EXPECT_EQ(CUiTestDriver::ScreenPicture(wnd).Pixel(10, 10), RGB(0, 160, 0));
        wnd.DestroyWindow();
    }
}

TEST(UiTestDriver, InputArrivesAtClientPointsAndKeysAsTheirVirtualKeys)
{
    Framed f;
    CUiTestDriver::SendMouse(f.wnd, CUiTestDriver::Mouse::Move, CPoint(1, 2));
    CUiTestDriver::SendMouse(f.wnd, CUiTestDriver::Mouse::LeftDown, CPoint(1, 2));
    CUiTestDriver::PostMouse(f.wnd, CUiTestDriver::Mouse::LeftUp, CPoint(0, 0));
    EXPECT_EQ(f.wnd.log, "move 1,2 down 1,2 ");
    AfxPumpWaitingMessages();
    EXPECT_EQ(f.wnd.log, "move 1,2 down 1,2 up 0,0 ");

    struct Case {
        UINT key;
        CString text;
        std::string log;
    };
    const Case cases[] = {
        {0x08, "\b", "key 8 char 8 "},
        {'Q', "q", "key 81 char 113 "},
        {0x2E, "", "key 46 "},
        {0x1B, "\x1b", "key 27 char 27 "},
        {0, "/", "char 47 "},
        {0, "é", "char 233 "}, // the character of the program's character set
    };
    for (const Case& c : cases) {
        f.wnd.log.clear();
        CUiTestDriver::SendKey(f.wnd, c.key, c.text);
        EXPECT_EQ(f.wnd.log, c.log) << c.key;
    }
    f.wnd.log.clear();
    CUiTestDriver::PostKey(f.wnd, 'Z', "z");
    EXPECT_EQ(f.wnd.log, "");
    AfxPumpWaitingMessages();
    EXPECT_EQ(f.wnd.log, "key 90 char 122 ");
}

TEST(UiTestDriver, DroppedFilesArriveAsTheyWereNamed)
{
    Framed f;
    DragAcceptFiles(&f.wnd);
    CUiTestDriver::DropFiles(f.wnd, {"/tmp/dossier à part/modèle.mcd", "/tmp/autre"});
    EXPECT_EQ(f.wnd.dropped, (std::vector<CString>{"/tmp/dossier à part/modèle.mcd", "/tmp/autre"}));
}

// A pump that waits for time to pass sleeps meanwhile: the other programs of
// the test run have the processor.
TEST(UiTestDriver, APumpWaitingForTimeLeavesTheProcessorFree)
{
    const auto cpu = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    };
    CUiTestDriver::PumpUntil([] { return false; }, 10); // the application made
    const double before = cpu();
    EXPECT_GE(CUiTestDriver::PumpUntil([] { return false; }, 300), 300u);
    EXPECT_LT(cpu() - before, 100.0);
}

TEST(UiTestDriver, LibreOfficeReadsARtfDocumentAndAnUnsoundOneIsCaught)
{
    vtest::TempDir dir;
    // Accented letters as an escape and as a Unicode character, and the
    // escaped braces and backslash.
    const std::string good = dir.File("good.rtf");
    vtest::WriteAll(good, "{\\rtf1\\ansi \\deff0{\\fonttbl{\\f0 Times;}}\\pard \\u201?l\\'e8ve A\\{B\\}\\\\C\\par}");
    std::string text;
    std::string why;
    ASSERT_TRUE(CUiTestDriver::OfficeText(good, text, &why)) << why;
    EXPECT_EQ(text, "\xC3\x89l\xC3\xA8ve A{B}\\C\n");
    EXPECT_TRUE(CUiTestDriver::IsSoundRtf(good, &why)) << why;

    // Several documents read by one soffice, each its own text in order; a
    // document rewritten reads as it is now, whatever was read before.
    const std::string other = dir.File("other.rtf");
    vtest::WriteAll(other, "{\\rtf1\\ansi \\deff0 \\pard Autre\\par}");
    std::vector<std::string> texts;
    ASSERT_TRUE(CUiTestDriver::OfficeTexts({other, good, other}, texts, &why)) << why;
    EXPECT_EQ(texts, (std::vector<std::string>{"Autre\n", text, "Autre\n"}));
    vtest::WriteAll(other, "{\\rtf1\\ansi \\deff0 \\pard Chang\\'e9\\par}");
    ASSERT_TRUE(CUiTestDriver::OfficeText(other, text, &why)) << why;
    EXPECT_EQ(text, "Chang\xC3\xA9\n");

    const std::string pdf = dir.File("good.pdf");
    ASSERT_TRUE(CUiTestDriver::IsSoundRtf(good, pdf, &why)) << why;
    EXPECT_EQ(CUiTestDriver::PdfPageCount(pdf), 1);
    std::filesystem::remove(pdf);
    ASSERT_TRUE(CUiTestDriver::OfficePdf(good, pdf, &why)) << why;
    EXPECT_EQ(CUiTestDriver::PdfPageCount(pdf), 1);
    // Upright (the paper, left to LibreOffice, follows the locale), its text;
    // nothing for a page it lacks or a file that is no PDF.
    const CUiTestDriver::PageSize size = CUiTestDriver::PdfPageSize(pdf, 1);
    EXPECT_GT(size.width, 500);
    EXPECT_GT(size.height, size.width);
    EXPECT_NE(CUiTestDriver::PdfPageText(pdf, 1).find("\xC3\x89l\xC3\xA8ve A{B}\\C"), std::string::npos);
    EXPECT_EQ(CUiTestDriver::PdfPageSize(pdf, 2).width, 0);
    EXPECT_EQ(CUiTestDriver::PdfPageText(pdf, 2), "");
    EXPECT_EQ(CUiTestDriver::PdfPageSize(good, 1).width, 0);
    // The page drawn compares equal to its own picture, and not to a missing one.
    const std::string png = dir.File("page");
    ASSERT_FALSE(CUiTestDriver::PdfPage(pdf, 1, 20, png, &why).IsEmpty()) << why;
    EXPECT_TRUE(CUiTestDriver::PngMatchesReference(png + ".png", png + ".png", 0, 0, &why)) << why;
    EXPECT_FALSE(CUiTestDriver::PngMatchesReference(png + ".png", dir.File("none.png"), 0, 0, &why));
    EXPECT_FALSE(CUiTestDriver::PngMatchesReference(dir.File("none.png"), png + ".png", 0, 0, &why));

    // The last brace missing: soffice itself refuses it.
    const std::string open = dir.File("open.rtf");
    vtest::WriteAll(open, "{\\rtf1\\ansi \\deff0{\\fonttbl{\\f0 Times;}}\\pard hello\\par");
    EXPECT_FALSE(CUiTestDriver::OfficeText(open, text, &why));
    EXPECT_NE(why.find("Error:"), std::string::npos) << why;

    // What soffice reads all the same, but a generated document never holds.
    const struct {
        const char* bytes;
        const char* fault;
    } unsound[] = {
        {"{\\rtf1\\ansi \\deff0 \\pard hello\\par}", nullptr},
        {"{\\rtf1\\ansi \\deff0 \\pard hello\\par}}{", "closes at byte"},
        {"{\\rtf1\\ansi \\deff0 \\pard hello\\par}\n", "closes at byte"},
        {"{\\rtf1\\ansi \\deff0 {\\pard hello\\par}", "groups open"},
        {"{\\rtf1\\ansi \\deff0 \\pard h\\'e\\par}", "hexadecimal"},
        {"{\\rtf1\\ansi \\deff0 \\pard h\\'zz\\par}", "hexadecimal"},
        {"{\\rtf1\\ansi\\deff0 \\pard hello\\par}", "does not begin"},
        {"{\\rtf1\\ansi \\deff0 \\pard h\\\\'zz\\{\\par}", nullptr},
    };
    for (const auto& c : unsound) {
        SCOPED_TRACE(c.bytes);
        const std::string path = dir.File("case.rtf");
        vtest::WriteAll(path, c.bytes);
        why.clear();
        EXPECT_EQ(CUiTestDriver::IsSoundRtf(path, &why), c.fault == nullptr) << why;
        if (c.fault)
            EXPECT_NE(why.find(c.fault), std::string::npos) << why;
    }
}

namespace {
// Notes, for each press and release, the key flags of the message and what
// GetKeyState answers then, and once the mouse is held in a loop of its own
// (as a drag does), what GetKeyState answers inside it.
class CModifierLog : public CWnd {
public:
    std::string log;
    void Note(const char* what, UINT flags)
    {
        log += std::string(what) + ((flags & MK_SHIFT) ? " S" : " -") + ((flags & MK_CONTROL) ? "C" : "-") +
               (GetKeyState(VK_SHIFT) < 0 ? " s" : " -") + (GetKeyState(VK_CONTROL) < 0 ? "c" : "-") +
               (GetKeyState(VK_MENU) < 0 ? "a " : "- ");
    }
    void OnLButtonDown(UINT flags, CPoint)
    {
        Note("down", flags);
        SetCapture();
        RunCaptureLoop(this, [this](const MSG& msg, BOOL& done) {
            if (msg.message != WM_LBUTTONUP)
                return FALSE;
            Note("loop-up", static_cast<UINT>(msg.wParam));
            done = TRUE;
            return TRUE;
        });
        ReleaseCapture();
    }
    void OnLButtonUp(UINT flags, CPoint) { Note("up", flags); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CModifierLog, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()
} // namespace

// Keys held with mouse input reach the message's flags and GetKeyState while
// the input is delivered (a drag loop it starts included), and no longer.
TEST(UiTestDriver, MouseInputCarriesTheModifierKeysHeldWithIt)
{
    CModifierLog wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "", "Touches", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    struct Case {
        BYTE held;
        const char* log;
    };
    const Case cases[] = {
        {0, "down -- --- loop-up -- --- "},
        {FSHIFT, "down S- s-- loop-up -- s-- "},
        {FCONTROL, "down -C -c- loop-up -- -c- "},
        {static_cast<BYTE>(FSHIFT | FCONTROL | FALT), "down SC sca loop-up -- sca "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        wnd.log.clear();
        // The release waits in the queue; the loop of the press takes it.
        CUiTestDriver::PostMouse(wnd, CUiTestDriver::Mouse::LeftUp, CPoint(3, 3));
        CUiTestDriver::SendMouse(wnd, CUiTestDriver::Mouse::LeftDown, CPoint(3, 3), c.held);
        EXPECT_EQ(wnd.log, c.log);
        EXPECT_GE(GetKeyState(VK_SHIFT), 0);
        EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    }
    // A posted input holds its keys when it is delivered, not before; keys
    // that a test holds already stay held after it.
    AfxSetHeldModifierKeys(FALT);
    wnd.log.clear();
    CUiTestDriver::PostMouse(wnd, CUiTestDriver::Mouse::LeftUp, CPoint(3, 3), FSHIFT);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    AfxPumpWaitingMessages();
    EXPECT_EQ(wnd.log, "up S- s-a ");
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    AfxSetHeldModifierKeys(0);
    wnd.DestroyWindow();
}

namespace {
// Notes what GetKeyState answers while each key press is delivered.
class CKeyStateLog : public CWnd {
public:
    std::string log;
    void OnKeyDown(UINT key, UINT, UINT)
    {
        log += std::to_string(key) + (GetKeyState(VK_SHIFT) < 0 ? " s" : " -") +
               (GetKeyState(VK_CONTROL) < 0 ? "c " : "- ");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyStateLog, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()
} // namespace

// The keys held with a key, and a modifier key pressed alone, are held while
// it is delivered and let go after it, sent or posted: a later input sees
// none of them.
TEST(UiTestDriver, KeysHeldWithAKeyAreLetGoAfterIt)
{
    CKeyStateLog wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "", "Keys", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    struct Case {
        UINT key;
        BYTE held;
        const char* log;
    };
    const Case cases[] = {
        {VK_TAB, FSHIFT, "9 s- "},
        {VK_SHIFT, 0, "16 s- "},
        {'Z', FCONTROL, "90 -c "},
        {VK_CONTROL, FSHIFT, "17 sc "},
    };
    for (const Case& c : cases) {
        for (BOOL posted : {FALSE, TRUE}) {
            SCOPED_TRACE(c.key);
            SCOPED_TRACE(posted);
            wnd.log.clear();
            if (posted) {
                CUiTestDriver::PostKey(wnd, c.key, CString(), c.held);
                AfxPumpWaitingMessages();
            } else {
                CUiTestDriver::SendKey(wnd, c.key, CString(), c.held);
            }
            EXPECT_EQ(wnd.log, c.log);
            EXPECT_GE(GetKeyState(VK_SHIFT), 0);
            EXPECT_GE(GetKeyState(VK_CONTROL), 0);
        }
    }
    wnd.DestroyWindow();
}
