/*
 * Records a drawing through a caller's function into a temporary metafile, then copies those bytes
 * into the wanted output. The export puts a placeable header in front of them and commits the
 * target only once everything is written. The RTF path turns them into hex digits inside a picture
 * group, which can later be lifted out of its file into a larger document. The recorder owns the
 * temporary file, so it has to live until the copying is over.
 */
#include "diagram/figures/PictureRecorder.h"

#include "diagram/Figure.h"
#include "foundation/PrinterPageHost.h"
#include "foundation/FileUtilities.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/MetaFile.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr UINT kCopyBlock = 16384;
// The largest exported picture, at 576 units per inch: about 16 x 24 cm.
constexpr double kMaxPictureWidth = 3634;
constexpr double kMaxPictureHeight = 5432;
constexpr WORD kUnitsPerInch = 576;
// The margins, in millimetres, of the page a documentation picture fits in.
constexpr int kPictureMargin = 25;

// An empty path stands for no file. Errors are swallowed because destructors and failure paths
// call this and have nothing to report.
void RemoveQuietly(const CString& path)
{
    if (path.IsEmpty())
        return;
    std::error_code ignored;
    std::filesystem::remove(ToNativePath(path), ignored);
}

void ShowCannotExport() { AfxMessageBox(AfxLoadString(kMsgCannotExportDrawing), MB_OK | MB_ICONEXCLAMATION); }

// A resolution of zero or less falls back to 96, so the result can serve as a divisor in MulDiv.
int ScreenDpi(int axis)
{
    CScreenDC screen;
    const int dpi = screen.GetDeviceCaps(axis);
    return dpi > 0 ? dpi : 96;
}

} // namespace

// --- Temporary files -------------------------------------------------------------------------

CTemporaryFileRemover::~CTemporaryFileRemover() { RemoveQuietly(m_path); }

// On failure `path` is left as it was. If the system names no temporary directory, /tmp is used.
BOOL CreateTemporaryFile(const char* prefix, CString& path)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        folder = "/tmp";
    std::string name = (folder / (std::string(prefix) + "XXXXXX")).string();
    // mkstemp writes the six characters over the X's in place, hence a string of its own that can
    // be modified.
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return FALSE;
    // Only the name is needed: the empty file stays behind to reserve it, and callers open it
    // again by path.
    close(fd);
    path = FromNativePath(name);
    return TRUE;
}

CPictureRecorder::~CPictureRecorder() { RemoveQuietly(m_strPath); }

// Each byte becomes two digits, the high half first: 0xD7 gives "d7". A full block of 16384 bytes
// is therefore written as 32768 digits.
void CopyAsHexDigits(CFile& source, CFile& out)
{
    std::vector<BYTE> block(kCopyBlock);
    std::string hex;
    static const char kDigits[] = "0123456789abcdef";
    for (UINT got; (got = source.Read(block.data(), kCopyBlock)) > 0;) {
        hex.clear();
        for (UINT i = 0; i < got; ++i) {
            hex.push_back(kDigits[block[i] >> 4]);
            hex.push_back(kDigits[block[i] & 15]);
        }
        out.Write(hex.data(), static_cast<UINT>(hex.size()));
    }
}

void CopyMetafileAsHexDigits(CFile& source, CFile& out)
{
    BYTE type[2] = {};
    const UINT got = source.Read(type, 2);
    // The type word is stored low byte first, so 02 00 (on disk) becomes 01 00 and is written as
    // "0100". Other values, or a source shorter than two bytes, pass unchanged.
    if (got == 2 && type[0] == 2 && type[1] == 0)
        type[0] = 1;
    static const char kDigits[] = "0123456789abcdef";
    for (UINT i = 0; i < got; ++i) {
        const char hex[2] = {kDigits[type[i] >> 4], kDigits[type[i] & 15]};
        out.Write(hex, 2);
    }
    CopyAsHexDigits(source, out);
}

BOOL CPictureRecorder::Record(CPoint origin, CSize extent, const DrawFiguresFunction& draw)
{
    // The earlier recording goes first, and the member is set again only after success, so GetPath
    // never names a file that was recorded halfway.
    RemoveQuietly(m_strPath);
    m_strPath.Empty();
    CString path;
    if (!CreateTemporaryFile("met", path))
        return FALSE;
    CMetaFileDC dc;
    if (!dc.Create(path)) {
        RemoveQuietly(path);
        return FALSE;
    }
    // The mapping mode comes before the extents, because GDI ignores window extents in the fixed
    // mapping modes.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(extent.cx, extent.cy);
    dc.SetWindowOrg(origin.x, origin.y);
    if (draw)
        draw(&dc);
    // Closing ends the recording. The handle is not needed after that, since the callers read the
    // file by its path.
    HMETAFILE metafile = dc.Close();
    if (!metafile) {
        RemoveQuietly(path);
        return FALSE;
    }
    DeleteMetaFile(metafile);
    m_strPath = path;
    return TRUE;
}

// --- The view's export -------------------------------------------------------------------------

BOOL ExportMetafilePicture(const CString& path, const CRect& bounds, const DrawFiguresFunction& draw)
{
    // Both edges count as part of the drawing, hence the added one. The minimum of 1 keeps the
    // divisions by w and h below valid for empty or inverted bounds.
    const LONG w = std::max<LONG>(1, bounds.right - bounds.left + 1);
    const LONG h = std::max<LONG>(1, bounds.bottom - bounds.top + 1);
    const CSize page = GetScreenPageSize();
    const double rx = std::min(1.0, static_cast<double>(w) / page.cx);
    const double ry = std::min(1.0, static_cast<double>(h) / page.cy);

    CPictureRecorder recorder;
    if (!recorder.Record(CPoint(bounds.left - 1, bounds.top - 1), CSize(w, h), draw)) {
        ShowCannotExport();
        return FALSE;
    }

    // The box keeps the drawing's proportions within the largest picture,
    // reduced with the share of a page the drawing covers.
    LONG right = static_cast<LONG>(rx * kMaxPictureWidth);
    // Width leads, height follows, and the height limit may then reverse this. With w 1000, h 500,
    // rx 1 and ry 0.25, right is 3634 and bottom 1817; the limit is 1358, so bottom becomes 1358
    // and right 2716.
    LONG bottom = MulDiv(right, h, w);
    const LONG maxBottom = static_cast<LONG>(ry * kMaxPictureHeight);
    if (maxBottom < bottom) {
        bottom = maxBottom;
        right = MulDiv(bottom, w, h);
    }
    BYTE header[kPlaceableHeaderBytes];
    WritePlaceableHeader(MakePlaceableHeader(CRect(0, 0, right, bottom), kUnitsPerInch), header);

    // Opened only after the recording succeeded, so a drawing that cannot be recorded leaves an
    // existing file at `path` alone.
    CAtomicFile target;
    CFileException error;
    if (!target.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary, &error)) {
        ReportFileError(path, error);
        return FALSE;
    }
    CFile source;
    if (!source.Open(recorder.GetPath(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        target.Abort();
        ReportFileError(recorder.GetPath(), error);
        return FALSE;
    }
    try {
        target.Write(header, kPlaceableHeaderBytes);
        std::vector<BYTE> block(kCopyBlock);
        for (UINT got; (got = source.Read(block.data(), kCopyBlock)) > 0;)
            target.Write(block.data(), got);
        source.Close();
        // Nothing may be written after this; a failure before it leads to Abort instead.
        target.Commit();
    } catch (const CFileException& e) {
        source.Abort();
        target.Abort();
        ReportFileError(path, e);
        return FALSE;
    }
    return TRUE;
}

// --- The picture of a model object ---------------------------------------------------------------

BOOL WriteFigureRtfPicture(CFigure* figure, CString& rtfPath)
{
    // Cleared first, so that after any failure the caller holds no name of a picture.
    rtfPath.Empty();
    if (!figure)
        return FALSE;
    CRect rect = figure->GetRect();
    // A figure's rectangle may have its sides swapped; the window extent and the size in twips
    // need them in order.
    rect.NormalizeRect();
    CPictureRecorder recorder;
    const BOOL recorded = recorder.Record(CPoint(rect.left - 1, rect.top - 1), CSize(rect.Width() + 1, rect.Height() + 1),
                                          [figure](CDC* dc) { figure->Draw(dc, FALSE); });
    if (!recorded) {
        ShowCannotExport();
        return FALSE;
    }

    // The figure's size fitted into the page, never enlarged, in twips.
    CSize page = GetScreenPageSize();
    CRect margins(kPictureMargin, kPictureMargin, kPictureMargin, kPictureMargin);
    CSize printable, printableScreen;
    // Without a host, or with one that gives no usable area, the screen page size from above stays
    // in use.
    if (const CPrinterPageHost* app = GetPrinterPageHost();
        app && app->ComputePrintableArea(margins, printable, printableScreen) && printableScreen.cx > 0
        && printableScreen.cy > 0)
        page = printableScreen;
    double width = std::max(1, rect.Width());
    double height = std::max(1, rect.Height());
    // The smallest ratio wins and 1.0 caps it. A figure of 2000 x 500 on a page of 1000 x 1000 is
    // halved to 1000 x 250, which at 96 dpi makes 15000 x 3750 twips.
    const double scale = std::min({1.0, page.cx / width, page.cy / height});
    width *= scale;
    height *= scale;
    const int twipsWide = MulDiv(static_cast<int>(width), 1440, ScreenDpi(LOGPIXELSX));
    const int twipsHigh = MulDiv(static_cast<int>(height), 1440, ScreenDpi(LOGPIXELSY));

    CString path;
    // A second temporary file: the recorder's own disappears on return, while this one outlives
    // the call and is left to the caller to remove.
    if (!CreateTemporaryFile("met", path)) {
        ShowCannotExport();
        return FALSE;
    }
    CFile source, rtf;
    CFileException error;
    if (!source.Open(recorder.GetPath(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)
        || !rtf.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary, &error)) {
        RemoveQuietly(path);
        ShowCannotExport();
        return FALSE;
    }
    try {
        CString head;
        // The 8 after wmetafile is the number of MM_ANISOTROPIC, the mode Record sets. The space
        // at the end closes the last control word; without it the first hex digits would be read
        // as part of its number.
        head.Format("{\\rtf1 {\\pict\\wmetafile8\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d ", twipsWide, twipsHigh,
                    twipsWide, twipsHigh);
        rtf.Write(static_cast<const char*>(head), static_cast<UINT>(head.GetLength()));
        CopyMetafileAsHexDigits(source, rtf);
        // One brace ends the picture group, the other the document. CopyRtfPictureGroup counts on
        // the second being the last byte of the file.
        rtf.Write("}}", 2);
        // Closed inside the try block, so that a file error raised on closing also removes the
        // unfinished picture.
        rtf.Close();
        source.Close();
    } catch (const CFileException&) {
        rtf.Abort();
        source.Abort();
        RemoveQuietly(path);
        ShowCannotExport();
        return FALSE;
    }
    rtfPath = path;
    return TRUE;
}

BOOL CopyRtfPictureGroup(const CString& rtfPath, CFile& out)
{
    static constexpr char kHead[] = "{\\rtf1 {\\pict";
    constexpr UINT kHeadBytes = sizeof kHead - 1;
    constexpr UINT kDocumentHead = 7; // "{\rtf1 ": the picture group starts after it
    CFile picture;
    if (!picture.Open(rtfPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return FALSE;
    const DWORD length = picture.GetLength();
    char head[kHeadBytes] = {};
    char tail = 0;
    // The head is 13 bytes and two closing braces must follow, so anything under 15 bytes is
    // refused. Head and tail are both checked before the first write to `out`.
    if (length < kHeadBytes + 2 || picture.Read(head, kHeadBytes) != kHeadBytes
        || std::memcmp(head, kHead, kHeadBytes) != 0)
        return FALSE;
    picture.Seek(static_cast<LONG>(length - 1), CFile::begin);
    if (picture.Read(&tail, 1) != 1 || tail != '}')
        return FALSE;
    picture.Seek(kDocumentHead, CFile::begin);
    std::vector<BYTE> block(kCopyBlock);
    // Neither the 7 bytes of document head nor the final brace is copied: of a 100-byte file, the
    // 92 bytes at offsets 7 to 98 go out.
    for (DWORD left = length - kDocumentHead - 1; left > 0;) {
        const UINT got = picture.Read(block.data(), std::min<DWORD>(left, kCopyBlock));
        if (got == 0)
            break;
        out.Write(block.data(), got);
        left -= got;
    }
    return TRUE;
}
