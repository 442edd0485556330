/*
 * Supplies the form designer with small helpers for numbers, texts, files, geometry and off-screen
 * drawing, most of which work on their arguments alone. The exception is the temporary folder: it
 * is made on the first request, its path is kept both in a function-local static object and in a
 * plain character array that a signal handler can read, and it is removed at exit or on an ending
 * signal. The lookups of form files convert a written path to a native one, accept it only when
 * stat finds a regular file, and convert it back for the caller. The angle conversions and the
 * ring drawing share one normalising step.
 */
#include "forms/kit/DesignerRoutines.h"

#include "forms/script/FormSite.h"
#include "platform/core/Archive.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/Path.h"
#include "platform/draw/DC.h"
#include "platform/draw/DibBits.h"
#include "platform/vrdll/StringTable.h"
#include "forms/script/HyperSettings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

// --- Archive section markers -------------------------------------------------------------

void WriteArchiveMarker(CArchive& ar, DWORD marker) { ar << marker; }

// --- The end-run signal -----------------------------------------------------------------

CString CFormNotSupportedException::GetErrorMessage() const { return AfxLoadString(kIdsEndRunSignal); }

void ThrowFormNotSupported() { throw CFormNotSupportedException(); }

// --- Numbers -------------------------------------------------------------------------------

void RoundToNiceNumber(double* value, int direction)
{
    // Infinities and NaN are left as they are too, because no usable exponent can be taken from
    // them.
    if (!value || *value == 0.0 || !std::isfinite(*value))
        return; // no power of ten fits 0
    const double sign = *value >= 0.0 ? 1.0 : -1.0;
    const double v = std::fabs(*value);
    // The nudge of 0.001 absorbs rounding errors of log10 near a power of ten. For positive values
    // it lifts 999.9 to exponent 3, so p is 1000 and the result 1000; for negative ones it lowers
    // 1000 to exponent 2, where m becomes 10 and the result is again 1000 in size.
    const double e = std::floor(std::log10(v) + sign * 0.001);
    const double p = e == 0.0 ? 1.0 : std::exp(std::log(10.0) * e);
    // The tolerance keeps a value that is already nice in place: 2.0000001 rounds up to 2, not to
    // 3.
    double m = direction >= 0 ? std::ceil(v / p - 0.001) : std::floor(v / p + 0.001);
    // Rounding 230 up gives p = 100 and m = 3, which becomes 5, so the result is 500.
    if (m > 5.0)
        m = 10.0;
    else if (m > 2.0)
        m = 5.0;
    *value = sign * m * p;
}

// From 1.0 with two steps: 2 stays 2, then 4 rounds up to 5, and the closing round keeps 5.
double StepNiceNumber(double value, int steps)
{
    if (value == 0.0)
        return 1.0;
    // Iterative form of the rule "double (halve), round, repeat with one step less".
    while (steps != 0) {
        if (steps > 0) {
            value *= 2.0;
            // The remaining step count doubles as the direction, since only its sign is looked at;
            // it must therefore be changed after the call, not before.
            RoundToNiceNumber(&value, steps);
            --steps;
        } else {
            value /= 2.0;
            RoundToNiceNumber(&value, steps);
            ++steps;
        }
        // Once the value has become 0, further halving or doubling could not move it, so the
        // answer is the same 1.0 as for an input of 0.
        if (value == 0.0)
            return 1.0;
    }
    // Direction 0 counts as upward. After at least one step the value is already nice and stays;
    // with steps = 0 this is the only rounding.
    RoundToNiceNumber(&value, 0);
    return value;
}

char* TrimTrailingBlanks(char* text)
{
    if (!text || !*text)
        return text;
    // An empty text has returned above, so the start position is never before `text`. The loop
    // stops at the first character, which is why a text of three blanks keeps one.
    for (char* p = text + std::strlen(text) - 1; p > text && (*p == ' ' || *p == '\t'); --p)
        *p = '\0';
    return text;
}

// --- Texts -----------------------------------------------------------------------------------

BOOL TrimLineBreaks(CString& text)
{
    // Finds the new length first and cuts once: "a\r\n\r\n" goes from 5 characters to 1. Without a
    // trailing break the text is not assigned at all.
    int n = text.GetLength();
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n'))
        --n;
    if (n == text.GetLength())
        return FALSE;
    text = text.Left(n);
    return TRUE;
}

// A last line without a line feed is not counted: "a\r\nb" gives 1.
int CountLines(const CString& text)
{
    int lines = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\n')
            ++lines;
    return lines;
}

// --- Directories and temporary files ---------------------------------------------------------

BOOL EnsureFormDirectory(const CString& path, BOOL makeCurrent)
{
    // An empty path succeeds without touching the current directory, even with `makeCurrent`.
    if (path.IsEmpty())
        return TRUE;
    const std::string native = ToNativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) {
        // Only the last directory of the path is created; a missing parent makes this fail. The
        // process's umask narrows the mode.
        if (::mkdir(native.c_str(), 0777) != 0)
            return FALSE;
    } else if (!S_ISDIR(st.st_mode)) {
        // Something other than a directory already has this name.
        return FALSE;
    }
    if (makeCurrent && ::chdir(native.c_str()) != 0)
        return FALSE;
    return TRUE;
}

namespace {

// The folder's path for a signal handler, which may not allocate, and the
// process that made it: a child forked before it starts another program
// leaves its parent's folder alone.
char g_tempDirectoryPath[PATH_MAX];
pid_t g_tempDirectoryOwner = 0;

// Removes the folder with the files in it. Only this process writes there
// (mode 0700): its temporary forms and the compiled script's copies. Made of
// system calls alone, so that a signal handler may run it; unlinkat removes a
// link itself, never what it names, and leaves a directory.
void RemoveTempDirectory() noexcept
{
    // The path is empty until a folder has been made, so the routine may run at any time and then
    // does nothing.
    if (g_tempDirectoryPath[0] == '\0' || ::getpid() != g_tempDirectoryOwner)
        return;
    // O_NOFOLLOW refuses a symbolic link standing in the folder's place, so the files of the
    // directory it names are not touched.
    const int directory = ::open(g_tempDirectoryPath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory >= 0) {
        // Entries removed while the folder is read may hide others: read it
        // again until a pass removes nothing.
        for (bool removed = true; removed;) {
            removed = false;
            alignas(dirent64) char entries[4096];
            ::lseek(directory, 0, SEEK_SET);
            // A length of 0 is the end of the folder and a negative one an error; both end this
            // pass.
            for (ssize_t length; (length = ::getdents64(directory, entries, sizeof entries)) > 0;)
                for (ssize_t at = 0; at < length;) {
                    const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                    // The records differ in length, so each one tells where the next begins.
                    at += entry->d_reclen;
                    const char* name = entry->d_name;
                    // Only a successful removal asks for another pass. An entry that cannot be
                    // removed, such as a subdirectory, therefore cannot keep the loop going for
                    // ever.
                    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
                        ::unlinkat(directory, name, 0) == 0)
                        removed = true;
                }
        }
        ::close(directory);
    }
    ::rmdir(g_tempDirectoryPath);
}

// Ended by the session closing, a kill or an interrupt, the program takes its
// folder along, then ends as the signal asks.
void RemoveTempDirectoryAndEnd(int signal)
{
    // Keeps the cleanup from changing the errno of the interrupted code. The signal is blocked
    // while its own handler runs, so the one raised below takes effect when the handler returns.
    const int savedErrno = errno;
    RemoveTempDirectory();
    errno = savedErrno;
    ::raise(signal); // the handler was reset: the default action ends the program
}

void RemoveTempDirectoryOnEndingSignals()
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A signal the program ignores or handles otherwise keeps its handling.
        struct sigaction current {};
        // SA_SIGINFO is tested first because with it the handler is held in sa_sigaction, and
        // sa_handler has no meaning.
        if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
            current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveTempDirectoryAndEnd;
        sigemptyset(&action.sa_mask);
        // SA_RESETHAND restores the default action on entry to the handler; without it the raised
        // signal would enter the handler again instead of ending the program.
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

// The process's own directory for temporary forms, made on first use and
// removed with its files when the program ends, by exit or by signal.
class TempFormDirectory {
public:
    const std::string& Path()
    {
        // After a failure the path stays empty, so the next call tries again.
        if (m_path.empty()) {
            const char* base = std::getenv("TMPDIR");
            std::string pattern = std::string(base && *base ? base : "/tmp") + "/vandrel-forms-XXXXXX";
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            // mkdtemp replaces the X characters in place and so needs a writable, terminated copy.
            // The length test comes first, so that the path and its terminator fit the global
            // array.
            if (pattern.size() < sizeof g_tempDirectoryPath && ::mkdtemp(buffer.data())) {
                m_path = buffer.data();
                std::memcpy(g_tempDirectoryPath, m_path.c_str(), m_path.size() + 1);
                g_tempDirectoryOwner = ::getpid();
                // The handlers go in last, when the path and the owner they read are complete.
                RemoveTempDirectoryOnEndingSignals();
            }
        }
        return m_path;
    }
    // A forked child that exits normally comes through here as well; the owner test then leaves
    // the parent's folder standing.
    ~TempFormDirectory() { RemoveTempDirectory(); }

private:
    std::string m_path;
};

// The static object is built on the first call, and its destructor removes the folder at a normal
// exit.
TempFormDirectory& TempDirectory()
{
    static TempFormDirectory directory;
    return directory;
}

// The part after the last "\" or "/", else after the last ":".
CString FileNamePart(const CString& path)
{
    // A colon counts only when there is no slash: "C:a.frm" gives "a.frm", but "x/b:c" gives
    // "b:c". With no separator `cut` stays -1 and the whole path is the name.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            cut = i;
    if (cut < 0)
        cut = path.ReverseFind(':');
    return path.Mid(cut + 1);
}

} // namespace

// A template takes precedence: `extension` is ignored even when the template supplies none, and
// the name then ends without a suffix.
CString MakeTempFormFileName(const CDocTemplate* docTemplate, const char* extension)
{
    CString suffix;
    if (docTemplate) {
        CString field;
        if (docTemplate->GetDocString(field, CDocTemplate::filterExt)) {
            const std::vector<CString> extensions = CDocTemplate::SplitExtensions(field);
            if (!extensions.empty())
                suffix = extensions.front();
        }
    } else if (extension) {
        suffix = extension;
    }
    const std::string& directory = TempDirectory().Path();
    if (directory.empty())
        return CString();
    const std::string nativeSuffix = ToNativePath(suffix);
    if (nativeSuffix.find('/') != std::string::npos || nativeSuffix.size() > INT_MAX / 2)
        return CString(); // an extension names no other directory
    std::string pattern = directory + "/~VOVXXXXXX" + nativeSuffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemps creates the file while choosing the name, so the name is reserved when the
    // descriptor is closed. The second argument is the number of characters after the X part, 4
    // for ".frm"; the size test above keeps it within an int.
    const int fd = ::mkstemps(buffer.data(), static_cast<int>(nativeSuffix.size()));
    if (fd < 0)
        return CString();
    ::close(fd);
    return FromNativePath(buffer.data());
}

CString GetTempFormDirectory()
{
    const std::string& directory = TempDirectory().Path();
    return directory.empty() ? CString() : FromNativePath(directory);
}

// Judges by the name alone; neither the folder nor the file's existence is checked.
BOOL IsTempFormFile(const CString& path)
{
    CString name = FileNamePart(path);
    name.MakeLower();
    return name.Left(4) == "~vov";
}

BOOL FindFormFileInFormsDirectory(const CString& path, CString& found)
{
    const CHyperSettings* settings = HyperSettings();
    if (!settings || settings->m_strDocumentDirectory.IsEmpty())
        return FALSE;
    // Directories in the path are dropped, so "sub/a.frm" is looked for as "a.frm" directly in the
    // forms directory. "." and ".." are refused because they name directories.
    const CString name = FileNamePart(path);
    if (name.IsEmpty() || name == "." || name == "..")
        return FALSE;
    CString directory = settings->m_strDocumentDirectory;
    if (directory[directory.GetLength() - 1] != '/' && directory[directory.GetLength() - 1] != '\\')
        directory += "/";
    // ToNativePath finds the name without regard to case when it is not there as written.
    const std::string native = ToNativePath(directory + name);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return FALSE;
    // `found` is written only on success; on FALSE the caller keeps its old value.
    found = FromNativePath(native);
    return TRUE;
}

BOOL FindFormFileToOpen(const CString& path, CString& found)
{
    if (path.IsEmpty())
        return FALSE;
    const std::string written = ToNativePath(path);
    const CHyperSettings* settings = HyperSettings();
    std::string native;
    // The test for an absolute path is made on the converted path, not on the text as written.
    if (!written.empty() && written[0] == '/') {
        native = written;
    } else if (settings && !settings->m_strDocumentDirectory.IsEmpty()) {
        CString directory = settings->m_strDocumentDirectory;
        if (directory[directory.GetLength() - 1] != '/' && directory[directory.GetLength() - 1] != '\\')
            directory += "/";
        // A relative path keeps its directories here: "sub/a.frm" is tried below the forms
        // directory first, and only the fallback at the end reduces it to "a.frm". When no forms
        // directory is set, `native` stays empty and the fallback answers FALSE too.
        native = ToNativePath(directory + path);
    }
    struct stat st {};
    if (!native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        found = FromNativePath(native);
        return TRUE;
    }
    return FindFormFileInFormsDirectory(path, found);
}

// --- Geometry ----------------------------------------------------------------------------------

double NormalizeRadians(double radians)
{
    constexpr double pi = std::numbers::pi;
    if (radians <= -pi)
        radians += 2.0 * pi;
    else if (radians > pi)
        radians -= 2.0 * pi;
    // NaN fails both comparisons and so gives 0 as well.
    return radians > -pi && radians <= pi ? radians : 0.0;
}

// The result is normalised, not merely converted: 3 pi / 2 gives -90, not 270.
double RadiansToDegrees(double radians) { return NormalizeRadians(radians) * 180.0 / std::numbers::pi; }

double NormalizeDegrees(double degrees)
{
    // 190 becomes -170 and -180 becomes 180; 900 becomes 540, still outside, and gives 0.
    if (degrees <= -180.0)
        degrees += 360.0;
    else if (degrees > 180.0)
        degrees -= 360.0;
    return degrees > -180.0 && degrees <= 180.0 ? degrees : 0.0;
}

double DegreesToRadians(double degrees) { return NormalizeDegrees(degrees) * std::numbers::pi / 180.0; }

int SnapToGrid(int* value, int step)
{
    if (!value)
        return 0;
    if (step > 0) {
        // With step 10, 14 gives (5 + 14) / 10 = 1 and so 10, while 15 gives 20. The 64-bit
        // product cannot overflow, and a result that does not fit an int leaves the value
        // unchanged.
        const long long snapped = static_cast<long long>(step) * ((step / 2 + static_cast<long long>(*value)) / step);
        if (snapped >= INT_MIN && snapped <= INT_MAX)
            *value = static_cast<int>(snapped);
    }
    return *value;
}

void ZoomRect(RECT* rect, int percent)
{
    if (!rect)
        return;
    // The size is taken before any edge moves, and right and bottom are written last because the
    // centres are computed from them. At 200 percent, 10 to 30 has its centre moved from 20 to 40
    // and becomes 30 to 50.
    const LONG width = rect->right - rect->left, height = rect->bottom - rect->top;
    rect->left = MulDiv((rect->left + rect->right) / 2, percent, 100) - width / 2;
    rect->top = MulDiv((rect->top + rect->bottom) / 2, percent, 100) - height / 2;
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
}

BOOL KeepSquareAspect(int handle, RECT* rect)
{
    if (!rect)
        return FALSE;
    const LONG width = rect->right - rect->left, height = rect->bottom - rect->top;
    if (width == height)
        return TRUE;
    // A corner handle uses the longer side and keeps the opposite corner fixed: 40 × 30 dragged at
    // handle 2 becomes 40 × 40.
    const LONG side = std::max(width, height);
    switch (handle) {
    case 0:
        rect->left = rect->right - side;
        rect->top = rect->bottom - side;
        break;
    case 1:
        rect->right = rect->left + side;
        rect->top = rect->bottom - side;
        break;
    case 2:
        rect->right = rect->left + side;
        rect->bottom = rect->top + side;
        break;
    case 3:
        rect->left = rect->right - side;
        rect->bottom = rect->top + side;
        break;
    // An edge handle changes one dimension, and the other follows it: for top and bottom the width
    // takes the height, for right and left the height takes the width.
    case 4: rect->right = rect->left + height; break;
    case 5: rect->bottom = rect->top + width; break;
    case 6: rect->left = rect->right - height; break;
    case 7: rect->top = rect->bottom - width; break;
    // An unknown handle leaves the rectangle as it is, yet the answer is still FALSE.
    default: break;
    }
    return FALSE;
}

int CreateDib24(CDC* like, const RECT* rect, CDC** outDC, CBitmap** outBitmap, void** outBits)
{
    // The outputs are cleared before any test, so each failing return leaves them null. Only
    // `outBits` may be omitted.
    if (outDC)
        *outDC = nullptr;
    if (outBitmap)
        *outBitmap = nullptr;
    if (outBits)
        *outBits = nullptr;
    if (!rect || !outDC || !outBitmap)
        return 0;
    // 33 pixels become 64. The subtraction is done in 64 bits so that far-apart edges cannot
    // overflow, and a reversed rectangle ends at 0 or below and is refused next.
    const long long width = (static_cast<long long>(rect->right) - rect->left + 31) / 32 * 32;
    const long long height = static_cast<long long>(rect->bottom) - rect->top;
    if (width <= 0 || height <= 0 || width > INT_MAX / 4 || height > INT_MAX)
        return 0;
    // The row size and the byte count are kept whole: a wide rectangle must
    // not give a byte count smaller than the section.
    const long long rowBytes = (width * 24 + 31) / 32 * 4;
    // A width of 64 gives rows of 192 bytes, so 10 rows take 1920.
    const long long bytes = rowBytes * height;
    if (bytes > INT_MAX)
        return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height); // top-down: the DC draws in the order of the bytes
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(bytes);
    auto* dc = new CDC;
    if (!dc->CreateCompatibleDC(like)) {
        delete dc;
        return 0;
    }
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc->GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) {
        // The DC is handed out only on full success; until then it is deleted here.
        delete dc;
        return 0;
    }
    *outDC = dc;
    *outBitmap = CBitmap::FromHandle(section);
    if (outBits)
        *outBits = bits;
    return static_cast<int>(bytes);
}

CString GetClassCode(const char* className)
{
    const CString n = className ? className : "";
    if (n.IsEmpty() || n[0] != 'C')
        return n;
    int i = 0;
    // `i` counts the characters after the last capital, at most 3, and the length bound keeps
    // short names from being scanned to their start.
    while (i < 3 && i < n.GetLength() - 3 && !std::isupper(static_cast<unsigned char>(n[n.GetLength() - 1 - i])))
        ++i;
    const CString m = n.Mid(1);
    if (i == 1 || i == 2) {
        // `k` is the number of characters before the point. For "CEditCtrlOb", i is 1 and m has 10
        // characters, so k is 8 and the result "EditCtrl.Ob".
        const int k = m.GetLength() - i - 1;
        if (k <= 8)
            return m.Left(k) + "." + m.Mid(m.GetLength() - i - 1);
    }
    return m;
}

// --- Drawing -----------------------------------------------------------------------------------

void DrawRingSector(CDC* dc, int cx, int cy, int innerRadius, int outerRadius, double start, double end, int segments,
                    COLORREF colour, BOOL outline)
{
    if (!dc)
        return;
    constexpr double pi = std::numbers::pi;
    // Sine and cosine count from the right, and clockwise because y grows downwards; a quarter
    // turn back puts angle 0 at the top.
    const double a = start - pi / 2, b = end - pi / 2;
    double span = b - a;
    bool fullCircle = false;
    // A full turn must be caught before normalising, which would wrap 2 pi to 0 and leave nothing
    // to draw.
    if (span > 6.280043714525997) {
        span = 2 * pi;
        fullCircle = true;
    } else {
        span = NormalizeRadians(span);
        // Normalising turns a span of 3 pi / 2 into -pi / 2; adding a turn restores the clockwise
        // span.
        if (span < 0)
            span += 2 * pi;
    }
    if (outerRadius < innerRadius || span < 0.01)
        return;
    // At least one segment, so that both ends of the sector are points.
    const int n = std::max(1, static_cast<int>(std::floor(segments * span / (2 * pi) + 0.5)));
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(2 * n + 2));
    const auto at = [&](double radius, double angle) {
        return POINT{static_cast<LONG>(std::floor(cx + radius * std::cos(angle) + 0.5)),
                     static_cast<LONG>(std::floor(cy + radius * std::sin(angle) + 0.5))};
    };
    // The inner arc runs forward and the outer one back, so the closed polygon does not cross
    // itself. The end angles are used directly rather than through the division, so both arcs end
    // on the same rays.
    for (int i = 0; i <= n; ++i)
        points.push_back(at(innerRadius, i == n ? a + span : a + span * i / n));
    for (int i = n; i >= 0; --i)
        points.push_back(at(outerRadius, i == 0 ? a : a + span * i / n));

    CBrush brush(colour);
    CPen pen(PS_SOLID, 1, outline ? GetSysColor(COLOR_BTNTEXT) : colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polygon(points.data(), static_cast<int>(points.size()));
    if (fullCircle && outline) {
        // The radial seam where the circle closes is not an edge of the ring.
        CPen seam(PS_SOLID, 1, colour);
        dc->SelectObject(&seam);
        dc->MoveTo(points[0]);
        // Point n + 1 is the first one of the outer arc, at the end angle; on a full circle it
        // lies on the same ray as point 0.
        dc->LineTo(points[static_cast<size_t>(n) + 1]);
        // `seam` is destroyed at the end of this block and must not still be selected then.
        dc->SelectObject(&pen);
    }
    // The old objects go back before the local pen and brush are destroyed.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}
