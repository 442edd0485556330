#pragma once
// Pictures of a diagram as Windows metafiles. One recorder serves the
// diagram view's picture export (a placeable ".wmf" file of the sub-model)
// and the picture of a model object that documentation asks for (its free
// icon as a metafile inside an RTF picture file). Drawing goes through a
// function the caller gives, so the recorder knows nothing of the view.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"

#include <functional>

class CDC;
class CFigure;
class CFile;

// Draws figures, in logical diagram units, onto the DC.
using DrawFiguresFunction = std::function<void(CDC* dc)>;

// A metafile recorded into a temporary file of the temporary directory:
// "met" and six random characters, made with mkstemp (so readable by this
// user only and never one that existed). The file goes with the recorder.
class CPictureRecorder {
public:
    CPictureRecorder() = default;
    ~CPictureRecorder(); // removes the temporary file, if any
    CPictureRecorder(const CPictureRecorder&) = delete;
    CPictureRecorder& operator=(const CPictureRecorder&) = delete;

    // Records with anisotropic mapping, window origin `origin` and extent
    // `extent`, what `draw` draws. FALSE when the temporary file cannot be
    // made or written (it is then already removed).
    BOOL Record(CPoint origin, CSize extent, const DrawFiguresFunction& draw);
    // The temporary file; empty before Record or after a failure.
    const CString& GetPath() const { return m_strPath; }

private:
    CString m_strPath;
};

// A new empty file of the temporary directory named `prefix` and six random
// characters; FALSE when none can be made.
BOOL CreateTemporaryFile(const char* prefix, CString& path);
// Removes the file `path` names (if any, quietly) when the scope it guards ends.
class CTemporaryFileRemover {
public:
    explicit CTemporaryFileRemover(const CString& path) : m_path(path) {}
    ~CTemporaryFileRemover();
    CTemporaryFileRemover(const CTemporaryFileRemover&) = delete;
    CTemporaryFileRemover& operator=(const CTemporaryFileRemover&) = delete;

private:
    const CString& m_path;
};

// Copies what is left of `source` to `out` as lower-case hex digits, the
// form an RTF picture holds its bits in. Throws CFileException.
void CopyAsHexDigits(CFile& source, CFile& out);
// The same for the metafile that starts where `source` stands, marked as
// one in memory: an RTF picture holds its metafile in memory, and a reader
// refuses the whole document for the type word of one on disk.
void CopyMetafileAsHexDigits(CFile& source, CFile& out);

// The diagram view's picture export: writes to `path` a placeable metafile of
// what `draw` draws within `bounds` (the sub-model's shape bounds, one past
// their right and bottom). Its box is at most 3634 x 5432 units at 576 units
// per inch, reduced with the share of a printer page the drawing covers, in
// the bounds' proportions; the header's checksum is right. The file is
// written whole or not at all. Failures are reported: message 1071 when the
// metafile cannot be made, the file error when a file cannot be opened or
// written. TRUE when the file was written.
BOOL ExportMetafilePicture(const CString& path, const CRect& bounds, const DrawFiguresFunction& draw);

// The picture of a model object for documentation: `figure` (its free icon)
// drawn into a metafile, the metafile written as an RTF picture into a new
// temporary file ("met..."), whose name goes to `rtfPath`. The picture takes
// the figure's size fitted into the printer page (never enlarged), in twips.
// FALSE, after message 1071, when the metafile cannot be made or written.
BOOL WriteFigureRtfPicture(CFigure* figure, CString& rtfPath);

// Copies to `out` the picture group of a file WriteFigureRtfPicture wrote
// (what stands between "{\rtf1 " and the last "}"), for a document that
// holds the picture itself. FALSE, with nothing written, when the file cannot
// be opened or is not such a file. Throws CFileException on a failed read or
// write.
BOOL CopyRtfPictureGroup(const CString& rtfPath, CFile& out);

enum : UINT { kMsgCannotExportDrawing = 1071 };
