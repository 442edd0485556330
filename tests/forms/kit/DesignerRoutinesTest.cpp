// The designer's shared routines: nice axis steps, number texts, grid and
// angles, square resizing, class codes, temporary form files and the forms
// directory lookup, the off-screen section, section markers, the end-run
// signal and the ring sector.

#include "support/draw/Canvas.h"
#include "forms/kit/DesignerRoutines.h"

#include "forms/script/ObjectArchiveTag.h"
#include "forms/script/VariableText.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/draw/DC.h"
#include "platform/draw/GuiApplication.h"
#include "forms/script/HyperSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DesignerRoutines, NiceNumbers)
{
    // A positive value in the table goes to 1, 2 or 5 times a power of ten: 0.23 becomes 0.5 and
    // 150 becomes 200. The sign survives, 1.0 is already nice and stays, and 7.0 gives 10.0 for
    // either direction.
    struct Case {
        double value;
        int direction;
        double nice;
    } const cases[] = {
        {3.7, 1, 5.0},     {0.23, 1, 0.5}, {7.0, 1, 10.0},   {7.0, -1, 10.0}, {-3.7, 1, -5.0},
        {0.004, 1, 0.005}, {3.7, -1, 5.0}, {12.0, -1, 10.0}, {150.0, 1, 200.0}, {1.0, 1, 1.0},
        {0.0, 1, 0.0},
    };
    for (const Case& c : cases) {
        // The function rounds in place through the pointer, so the constant table entry is copied
        // first.
        double v = c.value;
        RoundToNiceNumber(&v, c.direction);
        // The tolerance scales with the expected value and needs fabs because -5.0 would make it
        // negative. For 0.0 it is zero, so that row demands an exact result.
        EXPECT_NEAR(v, c.nice, 1e-12 * std::fabs(c.nice)) << c.value << " " << c.direction;
    }
    // The value is made nice first, then moved along the ladder 1, 2, 5, 10 by the given number of
    // steps. 3.0 with one step goes to 5 and then 10; 100.0 with -2 goes over 50 to 20. Zero
    // counts as 1.0 whatever the steps.
    struct Step {
        double value;
        int steps;
        double nice;
    } const steps[] = {
        {0.0, 3, 1.0}, {3.7, 0, 5.0}, {3.0, 1, 10.0}, {10.0, -1, 5.0}, {1.0, 2, 5.0}, {100.0, -2, 20.0},
    };
    for (const Step& s : steps)
        EXPECT_NEAR(StepNiceNumber(s.value, s.steps), s.nice, 1e-12 * s.nice) << s.value << " " << s.steps;
}

TEST(DesignerRoutines, NumberTexts)
{
    // With a blank as fill the text keeps its length: "12.5000" loses three zeros and gains three
    // blanks. When the point may not be dropped, one zero stays behind it, as in "3.0". "120" has
    // no point, so its zero is part of the number and must stay. A NUL as fill shortens the text
    // instead, and the blank behind "7.50 " does not stop the trimming.
    struct Zeros {
        const char* text;
        char fill;
        BOOL dropPoint;
        const char* trimmed;
    } const zeros[] = {
        {"12.5000", ' ', FALSE, "12.5   "}, {"3.0000", ' ', TRUE, "3     "}, {"3.0000", ' ', FALSE, "3.0   "},
        {"120", ' ', TRUE, "120"},          {"7.50 ", '\0', FALSE, "7.5"},
    };
    for (const Zeros& z : zeros) {
        char buffer[32];
        std::strcpy(buffer, z.text);
        TrimDecimalZeros(buffer, z.fill, z.dropPoint);
        EXPECT_STREQ(buffer, z.trimmed) << z.text;
    }
    // Tabs count as blanks, inner blanks stay, and a text of nothing but blanks keeps one of them.
    // The empty text must come back untouched.
    struct Blanks {
        const char* text;
        const char* trimmed;
    } const blanks[] = {{"ab \t ", "ab"}, {"   ", " "}, {"", ""}, {"a b", "a b"}};
    for (const Blanks& b : blanks) {
        char buffer[16];
        std::strcpy(buffer, b.text);
        // The result is the caller's own buffer, so the call can stand inside an expression.
        EXPECT_EQ(TrimTrailingBlanks(buffer), buffer);
        EXPECT_STREQ(buffer, b.trimmed) << '"' << b.text << '"';
    }
    // Three line breaks give three lines, the last one empty; nothing is counted behind the final
    // break. Trimming removes the breaks at the end and leaves the one between a and b.
    CString lines = "a\r\nb\r\n\r\n";
    EXPECT_EQ(CountLines(lines), 3);
    EXPECT_TRUE(TrimLineBreaks(lines));
    EXPECT_EQ(lines, "a\r\nb");
    // The result tells whether something was removed, so a second call on the trimmed text gives
    // FALSE.
    EXPECT_FALSE(TrimLineBreaks(lines));
}

TEST(DesignerRoutines, SnapToGridAndAngles)
{
    // A tie goes up: 12 lies midway between 8 and 16 and gives 16. Negative values do not mirror
    // positive ones: 14 gives 16 but -14 gives -8. A step of 0 or 1 leaves the value alone, so
    // zero must not reach a division.
    struct Snap {
        int value, step, snapped;
    } const snaps[] = {{14, 8, 16}, {11, 8, 8}, {12, 8, 16}, {0, 10, 0}, {-14, 8, -8}, {5, 0, 5}, {7, 1, 7}};
    for (const Snap& s : snaps) {
        int v = s.value;
        // The snapped value is both returned and written through the pointer, and callers may use
        // either.
        EXPECT_EQ(SnapToGrid(&v, s.step), s.snapped) << s.value << " " << s.step;
        EXPECT_EQ(v, s.snapped);
    }
    // The result lies above -180 and up to 180 inclusive, so -180 turns into 180. One full turn is
    // taken off or added: 540 gives 180 and 190 gives -170. 600 is still 240 after one turn,
    // outside the range, and is expected as 0.
    struct Angle {
        double in, out;
    } const degrees[] = {{600, 0}, {190, -170}, {540, 180}, {180, 180}, {-180, 180}, {-190, 170}, {45, 45}};
    for (const Angle& a : degrees)
        EXPECT_DOUBLE_EQ(NormalizeDegrees(a.in), a.out) << a.in;
    constexpr double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(NormalizeRadians(4 * pi), 0.0);
    EXPECT_DOUBLE_EQ(NormalizeRadians(-pi), pi);
    // The conversions normalize as well: three quarters of a turn is 270 degrees and comes out as
    // -90. The checks allow a small difference because pi is not exact in a double.
    EXPECT_NEAR(RadiansToDegrees(3 * pi / 2), -90.0, 1e-12);
    EXPECT_NEAR(DegreesToRadians(270), -pi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(DegreesToRadians(600), 0.0);
}

TEST(DesignerRoutines, ZoomAndSquareAspect)
{
    // Zooming scales the centre and keeps the size. The centre (20, 15) goes to (40, 30) at 200
    // percent, and the 20 by 10 rectangle is laid around it again. At 100 percent nothing moves.
    RECT r{10, 10, 30, 20};
    ZoomRect(&r, 200);
    EXPECT_EQ(CRect(r), CRect(30, 25, 50, 35));
    ZoomRect(&r, 100);
    EXPECT_EQ(CRect(r), CRect(30, 25, 50, 35));

    // The handle decides which side gives way in the 40 by 20 rectangle. Handles 4 and 6 take the
    // height as the side and move the right or the left edge; the others take the width, with 0, 1
    // and 7 moving the top edge and 2, 3 and 5 the bottom edge.
    struct Square {
        int handle;
        CRect result;
    } const cases[] = {
        {0, CRect(0, -20, 40, 20)}, {1, CRect(0, -20, 40, 20)}, {2, CRect(0, 0, 40, 40)}, {3, CRect(0, 0, 40, 40)},
        {4, CRect(0, 0, 20, 20)},   {5, CRect(0, 0, 40, 40)},   {6, CRect(20, 0, 40, 20)}, {7, CRect(0, -20, 40, 20)},
    };
    for (const Square& s : cases) {
        RECT wide{0, 0, 40, 20};
        // FALSE means the rectangle had to be changed; one that is square already gives TRUE and
        // keeps its coordinates.
        EXPECT_FALSE(KeepSquareAspect(s.handle, &wide));
        EXPECT_EQ(CRect(wide), s.result) << s.handle;
    }
    RECT square{5, 5, 25, 25};
    EXPECT_TRUE(KeepSquareAspect(2, &square));
    EXPECT_EQ(CRect(square), CRect(5, 5, 25, 25));
}

TEST(DesignerRoutines, ClassCodes)
{
    // The leading C goes, and a dot is set before endings such as Ob, Obx and L0. It is left out
    // for the twelve letters of VeryLongName, for the ending MAQ, and where nothing would stand
    // before it, as in COb. A name without the C comes back unchanged.
    struct Case {
        const char* name;
        const char* code;
    } const cases[] = {
        {"CEditCtrlOb", "EditCtrl.Ob"}, {"CTabCtrlMAQ", "TabCtrlMAQ"}, {"CHyperOb", "Hyper.Ob"},
        {"CEditCtrlL0", "EditCtrl.L0"}, {"CCircleOb", "Circle.Ob"},    {"CVeryLongNameOb", "VeryLongNameOb"},
        {"CLine2", "Line2"},            {"COb", "Ob"},                 {"HyperOb", "HyperOb"},
        {"CListBoxObx", "ListBox.Obx"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetClassCode(c.name), c.code) << c.name;
}

// A directory of the test's own, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir()
    {
        // mkdtemp replaces the six X in place, so the pattern must be a writable string that ends
        // in them.
        std::string pattern = (fs::temp_directory_path() / "designer-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
    CString Str() const { return FromNativePath(path.string()); }
};

TEST(DesignerRoutines, TemporaryFormFiles)
{
    // The last part of the path decides, without regard to case, and it must begin with ~VOV. Both
    // slashes and the colon of a drive end the part before it, so a folder called ~VOV does not
    // make its files temporary.
    struct Case {
        const char* path;
        BOOL temporary;
    } const cases[] = {
        {"C:\\TMP\\~vovA1.maq", TRUE}, {"/tmp/x/~VOV123", TRUE}, {"~VoVx", TRUE},       {"d:~vov1", TRUE},
        {"C:\\~VOV\\main.maq", FALSE}, {"vov.maq", FALSE},       {"C:\\a\\x~VOV", FALSE}, {"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTempFormFile(c.path), c.temporary) << c.path;

    // The call creates the file and does not merely invent a name, which is why lstat finds it
    // below and why the test has to remove it.
    const CString first = MakeTempFormFileName(nullptr, ".maq");
    const CString second = MakeTempFormFileName(nullptr, ".maq");
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    for (const CString& name : {first, second}) {
        const fs::path native = ToNativePath(name);
        EXPECT_EQ(native.filename().string().substr(0, 4), "~VOV");
        EXPECT_EQ(native.extension().string(), ".maq");
        EXPECT_TRUE(IsTempFormFile(name));
        // A file of the user's own in a directory nobody else can enter.
        struct stat st {};
        // lstat does not follow links, so a symbolic link in place of the file would fail the
        // regular file check.
        ASSERT_EQ(::lstat(native.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u);
        ASSERT_EQ(::lstat(native.parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_NE(native.parent_path(), fs::current_path());
        fs::remove(native);
    }
    // An extension that would lead out of the folder is refused, and refusal shows as an empty
    // name.
    EXPECT_TRUE(MakeTempFormFileName(nullptr, "/../x").IsEmpty());
    const CString bare = MakeTempFormFileName(nullptr, nullptr);
    ASSERT_FALSE(bare.IsEmpty());
    EXPECT_TRUE(IsTempFormFile(bare));
    fs::remove(ToNativePath(bare));
}

// Run in a second process by the test below: makes the program's folder of
// temporary forms with a form still in it, as an open Run Preview leaves it,
// and a link to a file of the test's; says where the folder is; then ends as
// the environment asks: by exit, or by the signal it names.
TEST(DesignerRoutinesEndProbe, EndsWithATemporaryFormOpen)
{
    // In an ordinary run of the suite the variable is not set, and the probe must skip or it would
    // end the whole test process.
    const char* report = std::getenv("VANDREL_TEMP_FORMS_PROBE");
    if (!report)
        GTEST_SKIP() << "run by DesignerRoutines.TheTemporaryFolderGoesWithTheProgramHoweverItEnds";
    const CString form = MakeTempFormFileName(nullptr, ".maq");
    const fs::path folder = fs::path(ToNativePath(form)).parent_path();
    fs::create_symlink(std::getenv("VANDREL_TEMP_FORMS_KEPT"), folder / "kept");
    // The report has to be written before the process ends, since it is how the parent learns
    // which folder to look for.
    vtest::WriteAll(report, folder.string());
    const int signal = std::atoi(std::getenv("VANDREL_TEMP_FORMS_SIGNAL"));
    if (signal != 0)
        std::raise(signal);
    // std::exit runs the registered exit handlers, which _exit would skip. It is also reached if
    // the signal does not end the process, and the parent then sees a normal exit where it expects
    // a signal.
    std::exit(0);
}

// The folder goes with its files however the program ends: at exit, and when
// the session closing, a kill or an interrupt ends it. A link in it goes, not
// what it names.
TEST(DesignerRoutines, TheTemporaryFolderGoesWithTheProgramHoweverItEnds)
{
    vtest::TempDir dir;
    const std::string kept = dir.File("kept.maq");
    vtest::WriteAll(kept, "form");
    for (const int signal : {0, SIGTERM, SIGHUP, SIGINT}) {
        // A report file for each way of ending keeps an earlier child's folder from being taken
        // for the present one.
        const std::string report = dir.File("folder-" + std::to_string(signal));
        const pid_t child = vtest::SpawnSelf("DesignerRoutinesEndProbe.*",
                                             {"VANDREL_TEMP_FORMS_PROBE=" + report, "VANDREL_TEMP_FORMS_KEPT=" + kept,
                                              "VANDREL_TEMP_FORMS_SIGNAL=" + std::to_string(signal)});
        ASSERT_GT(child, 0);
        int status = 0;
        // Waiting for the child to end comes first; the folder could still be there while it is
        // running.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (signal != 0) {
            // The cleanup must not swallow the signal: the parent has to see the child ended by
            // that same signal, not by an ordinary exit.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
        }
        const std::vector<unsigned char> folder = vtest::ReadAll(report);
        ASSERT_FALSE(folder.empty()) << signal;
        const fs::path path(std::string(folder.begin(), folder.end()));
        EXPECT_EQ(path.filename().string().rfind("vandrel-forms-", 0), 0u) << path;
        // symlink_status looks at the path itself, so even a dangling link left there would count
        // as existing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << signal << ": " << path;
        EXPECT_TRUE(fs::is_regular_file(kept)) << signal;
    }
}

TEST(DesignerRoutines, FormFilesAreFoundInTheFormsDirectoryOnly)
{
    // The other directory becomes the current one and holds other.maq, so finding that file would
    // show that the search had strayed outside the forms directory.
    TempDir forms, elsewhere;
    std::ofstream(forms.path / "Main.MAQ") << "form";
    fs::create_directory(forms.path / "sub.maq");
    std::ofstream(elsewhere.path / "other.maq") << "form";
    CHyperSettings* settings = HyperSettings();
    const CString kept = settings->m_strDocumentDirectory;
    const fs::path cwd = fs::current_path();
    fs::current_path(elsewhere.path);

    CString found;
    // With no forms directory set, nothing is found, whatever the path.
    settings->m_strDocumentDirectory.Empty();
    EXPECT_FALSE(FindFormFileInFormsDirectory("C:\\Forms\\main.maq", found));
    settings->m_strDocumentDirectory = forms.Str();
    struct Case {
        const char* path;
        BOOL found;
    } const cases[] = {
        {"C:\\Forms\\main.maq", TRUE}, {"MAIN.maq", TRUE},  {"d:Main.MAQ", TRUE}, {"other.maq", FALSE},
        {"sub.maq", FALSE},            {"C:\\..", FALSE},   {"", FALSE},
    };
    for (const Case& c : cases) {
        found.Empty();
        EXPECT_EQ(FindFormFileInFormsDirectory(c.path, found), c.found) << c.path;
        // The result carries the spelling on disk, Main.MAQ, however the form was asked for.
        if (c.found)
            EXPECT_EQ(fs::path(ToNativePath(found)), forms.path / "Main.MAQ") << c.path;
    }
    // The current directory and the settings belong to the whole process. Both are put back before
    // the temporary directories are removed, so later tests do not start in a deleted folder.
    fs::current_path(cwd);
    settings->m_strDocumentDirectory = kept;
}

TEST(DesignerRoutines, EnsureFormDirectory)
{
    TempDir base;
    const fs::path cwd = fs::current_path();
    // An empty path counts as success and leaves the current directory alone, even when a change
    // is asked for.
    EXPECT_TRUE(EnsureFormDirectory(CString(), TRUE));
    EXPECT_EQ(fs::current_path(), cwd);
    const CString sub = FromNativePath((base.path / "defaults").string());
    EXPECT_TRUE(EnsureFormDirectory(sub, FALSE));
    EXPECT_TRUE(fs::is_directory(base.path / "defaults"));
    EXPECT_TRUE(EnsureFormDirectory(sub, TRUE));
    EXPECT_EQ(fs::current_path(), base.path / "defaults");
    fs::current_path(cwd);
    std::ofstream(base.path / "file") << "x";
    EXPECT_FALSE(EnsureFormDirectory(FromNativePath((base.path / "file").string()), FALSE));
    // One missing level is created, but not two: "a" does not exist, so "a/b" fails.
    EXPECT_FALSE(EnsureFormDirectory(FromNativePath((base.path / "a" / "b").string()), FALSE));
}

TEST(DesignerRoutines, SectionMarkersAndTheEndRunSignal)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteArchiveMarker(ar, kSectionMarker3);
        ar << DWORD(7);
        ar.Close();
    }
    EXPECT_EQ(file.Data(), (std::vector<BYTE>{0x33, 0x33, 0x33, 0x33, 7, 0, 0, 0}));
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    // A probe that does not match must leave the position where it was, because the next one reads
    // the same four bytes. A match consumes them, and the number 7 follows.
    EXPECT_FALSE(ProbeArchiveMarker(ar, kSectionMarker2));
    EXPECT_TRUE(ProbeArchiveMarker(ar, kSectionMarker3));
    DWORD value = 0;
    ar >> value;
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(ProbeArchiveMarker(ar, kSectionMarker4)); // at the end: nothing consumed

    try {
        ThrowFormNotSupported();
        FAIL() << "nothing thrown";
    } catch (const CNotSupportedException& e) {
        EXPECT_EQ(e.GetErrorMessage(), "Une opération non supportée a été tentée.");
    }
}

TEST(DesignerRoutines, OffScreenSection)
{
    EnsureGuiApplication();
    CDC* dc = nullptr;
    CBitmap* bitmap = nullptr;
    void* bits = nullptr;
    const RECT rect{10, 5, 43, 15}; // 33 wide: 64 pixels of 3 bytes a row
    // The result is the size of the pixel data in bytes, 1920 here, and 0 means failure.
    ASSERT_EQ(CreateDib24(nullptr, &rect, &dc, &bitmap, &bits), 64 * 3 * 10);
    ASSERT_TRUE(dc && bitmap && bits);
    // The caller owns both objects. The bitmap is destroyed first, so the old one must be selected
    // back into the DC before the test ends.
    std::unique_ptr<CDC> ownDC(dc);
    std::unique_ptr<CBitmap> ownBitmap(bitmap);
    EXPECT_EQ(bitmap->GetSize(), CSize(64, 10));
    CBitmap* old = dc->SelectObject(bitmap);
    dc->FillSolidRect(0, 1, 1, 1, RGB(10, 20, 30));
    // Rows run from the top down, so row 1 starts 192 bytes in, and a pixel is stored as blue,
    // green, red.
    const BYTE* row1 = static_cast<const BYTE*>(bits) + 64 * 3;
    EXPECT_EQ(row1[0], 30);
    EXPECT_EQ(row1[1], 20);
    EXPECT_EQ(row1[2], 10);
    dc->SelectObject(old);

    const RECT empty{10, 10, 10, 20};
    // An empty rectangle clears all three outputs. The earlier objects are still held by the
    // unique pointers.
    EXPECT_EQ(CreateDib24(nullptr, &empty, &dc, &bitmap, &bits), 0);
    EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(bits, nullptr);
}

using vtest::Canvas;

TEST(DesignerRoutines, RingSector)
{
    constexpr COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    constexpr double pi = std::numbers::pi;
    {
        // A quarter from the top clockwise to the right.
        Canvas c(100, 100);
        DrawRingSector(&c.dc, 50, 50, 20, 40, 0.0, pi / 2, 32, red, FALSE);
        // Angle 0 points up and grows clockwise. This pixel is 21 right and 21 up, about 29.7 from
        // the centre and so between the radii 20 and 40.
        EXPECT_EQ(c.At(71, 29), red);  // middle of the quarter
        EXPECT_EQ(c.At(29, 71), white); // opposite quarter
        EXPECT_EQ(c.At(50, 50), white); // inside the inner radius
        EXPECT_EQ(c.At(90, 10), white); // outside the outer radius
    }
    {
        Canvas c(100, 100);
        DrawRingSector(&c.dc, 50, 50, 40, 20, 0.0, pi / 2, 32, red, FALSE); // radii the wrong way
        DrawRingSector(&c.dc, 50, 50, 20, 40, 1.0, 1.005, 32, red, FALSE);  // span too small
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(c.At(x, y), white) << x << "," << y;
    }
    {
        // A full ring, outlined: the seam at the top is not drawn in the outline colour.
        Canvas c(100, 100);
        // 7.0 is more than a full turn of about 6.28, so the sector closes into a whole ring.
        DrawRingSector(&c.dc, 50, 50, 20, 40, 0.0, 7.0, 64, red, TRUE);
        EXPECT_EQ(c.At(50, 80), red);
        EXPECT_EQ(c.At(20, 50), red);
        EXPECT_EQ(c.At(50, 25), red);
        EXPECT_EQ(c.At(50, 50), white);
        EXPECT_EQ(c.At(50, 90), GetSysColor(COLOR_BTNTEXT)); // outer edge
    }
}

} // namespace
