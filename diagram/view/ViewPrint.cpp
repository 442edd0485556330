// The diagram view: printing (the printed page's mapping and frame), the
// export of the drawing as a placeable metafile, and picture insertion.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "platform/core/File.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MetaFile.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kFrameNone = 162;
constexpr int kFrameDouble = 164;
constexpr UINT kExportTitle = 1072;    // "Exporter modèle"
constexpr UINT kWmfFilter = 307;       // "Fichiers WMF (*.WMF)|*.wmf||"
constexpr UINT kExportFailed = 1071;   // "Impossible d'exporter le dessin..."
constexpr int kExportMaxWidth = 3634;  // 576 units per inch: about 16 cm
constexpr int kExportMaxHeight = 5432; // about 24 cm
constexpr int kCopyBlock = 16384;

// Column and row (both from 1) of page `page` in a grid of `columns` columns.
void PageCell(int page, int columns, int& column, int& row)
{
    column = columns > 0 ? page % columns : 0;
    if (column == 0)
        column = columns;
    row = columns > 0 ? page / columns + (page % columns ? 1 : 0) : 1;
}
} // namespace

// --- Printing -------------------------------------------------------------------------------

BOOL CMessageView::OnPreparePrinting(CPrintInfo* info)
{
    CWaitCursor wait;
    SetVisibleSetDirty(TRUE);
    CRect bounds(0, 0, 0, 0);
    CPoint corner(0, 0);
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->GetShapesBounds(&bounds, &corner);
    CollectPagesForRect(bounds);
    // PENDING: CModelDialogHost: dialog 1538 chooses the frame, shadow, scale, pages, shift and
    // colours; until then the pages in use print at 1:1 in the screen page grid.
    m_printPages.RemoveAll();
    m_printPages.Append(m_usedPages);
    if (m_printPages.GetSize() == 0)
        m_printPages.Add(1);
    m_nPrintColumns = std::max(1, m_nPagesAcross);
    m_nPrintRows = std::max(1, m_nPagesDown);
    m_nPrintPagesMode = 167;
    info->SetMinPage(1);
    info->SetMaxPage(static_cast<UINT>(m_printPages.GetSize()));
    if (!DoPreparePrinting(info))
        return FALSE;
    info->SetMaxPage(static_cast<UINT>(m_printPages.GetSize()));
    return TRUE;
}

void CMessageView::OnPrint(UINT) { OnFilePrint(); }

CMessageView::PrintedPageMapping CMessageView::MapPrintedPage(int page, CSize screen, CSize printer) const
{
    PrintedPageMapping mapping;
    const double s = m_nPrintScale * 0.001;
    mapping.windowExtent = CSize(static_cast<int>(screen.cx / s), static_cast<int>(screen.cy / s));
    mapping.viewportExtent = printer;
    int column = 1;
    int row = 1;
    PageCell(page, m_nPrintColumns, column, row);
    // The shift is given in screen units: each axis scales by its own printer/screen ratio.
    const double kx = static_cast<double>(printer.cx) / screen.cx;
    const double ky = static_cast<double>(printer.cy) / screen.cy;
    const CPoint shift(m_ptPrintTo.x - m_ptPrintFrom.x, m_ptPrintTo.y - m_ptPrintFrom.y);
    mapping.viewportOrigin = CPoint(static_cast<int>(shift.x * kx * s) - (column - 1) * printer.cx,
                                    static_cast<int>(shift.y * ky * s) - (row - 1) * printer.cy);
    return mapping;
}

void CMessageView::OnPrint(CDC* dc, CPrintInfo* info)
{
    SetVisibleSetDirty(TRUE);
    const int index = static_cast<int>(info->m_nCurPage) - 1;
    const int page = index >= 0 && index < m_printPages.GetSize() ? m_printPages.GetAt(index) : 1;
    DrawPageFrame(dc, page, GetPrinterPageSize());
    OnDraw(dc);
}

void CMessageView::DrawPageFrame(CDC* dc, int page, CSize printer)
{
    if (m_nPrintFrame == kFrameNone)
        return;
    const int columns = std::max(1, m_nPrintColumns);
    int column = 1;
    int row = 1;
    PageCell(page, columns, column, row);
    const int c = column - 1;
    const int r = row - 1;
    const BOOL above = r > 0;
    const BOOL below = r < m_nPrintRows - 1;
    const BOOL left = c > 0;
    const BOOL right = c < columns - 1;
    const BOOL shadow = m_bPrintShadow;
    const BOOL twice = m_nPrintFrame == kFrameDouble;

    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    const CRect rect(0, 0, printer.cx - 1, printer.cy - 1);
    const int e = static_cast<int>(0.01 * rect.Width());
    CBrush grey(RGB(128, 128, 128));
    CPen lightGrey(PS_SOLID, 1, RGB(192, 192, 192));
    auto line = [&](int x1, int y1, int x2, int y2) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    };
    auto band = [&](int x1, int y1, int x2, int y2) {
        CPen* pen = dc->SelectObject(&lightGrey);
        CBrush* brush = dc->SelectObject(&grey);
        dc->Rectangle(x1, y1, x2, y2);
        dc->SelectObject(brush);
        dc->SelectObject(pen);
    };
    if (!above) {
        line(rect.left, rect.top, shadow && !right ? rect.right - e : rect.right, rect.top);
        if (twice)
            line(left ? rect.left : rect.left + e, rect.top + e, right ? rect.right : rect.right - e, rect.top + e);
    }
    if (!below) {
        int y = rect.bottom;
        int end = rect.right;
        if (shadow) {
            band(left ? rect.left : rect.left + e, rect.bottom - e, rect.right, rect.bottom);
            y = rect.bottom - e;
            if (!right)
                end = rect.right - e;
        }
        line(rect.left, y, end, y);
        if (twice)
            line(left ? rect.left : rect.left + e, y - e, right ? end : end - e, y - e);
    }
    if (!left) {
        const int end = shadow && !below ? rect.bottom - e : rect.bottom;
        line(rect.left, rect.top, rect.left, end);
        if (twice)
            line(rect.left + e, above ? rect.top : rect.top + e, rect.left + e, below ? end : end - e);
    }
    if (!right) {
        int x = rect.right;
        int end = rect.bottom;
        if (shadow) {
            band(rect.right - e, above ? rect.top : rect.top + e, rect.right, rect.bottom);
            x = rect.right - e;
            if (!below)
                end = rect.bottom - e;
        }
        line(x, rect.top, x, end);
        if (twice)
            line(x - e, above ? rect.top : rect.top + e, x - e, below ? end : end - e);
    }
    dc->RestoreDC(saved);
}

// --- Picture export ---------------------------------------------------------------------------

void CMessageView::OnExportPicture(UINT id) { ExportPicture(id == 33042); }

void CMessageView::ExportPicture(BOOL monochrome)
{
    CFileDialog dialog(FALSE, "WMF", nullptr, OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       AfxLoadString(kWmfFilter), this);
    const CString title = AfxLoadString(kExportTitle);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    ExportMetafile(dialog.GetPathName(), monochrome);
}

BOOL CMessageView::ExportMetafile(const CString& path, BOOL monochrome)
{
    CVuePartielle* subModel = GetActiveSubModel();
    CRect bounds(0, 0, 0, 0);
    CPoint corner(0, 0);
    if (subModel)
        subModel->GetShapesBounds(&bounds, &corner);
    const int w = bounds.right - bounds.left + 1;
    const int h = bounds.bottom - bounds.top + 1;
    const CSize page = GetScreenPageSize();
    const double rx = std::min(1.0, static_cast<double>(w) / page.cx);
    const double ry = std::min(1.0, static_cast<double>(h) / page.cy);

    // The recording goes to a private temporary file, removed whatever happens.
    const char* tmpdir = std::getenv("TMPDIR");
    std::string pattern = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/metXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        AfxMessageBox(AfxLoadString(kExportFailed), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    ::close(fd);
    const std::string tempPath(name.data());
    struct Remover {
        std::string path;
        ~Remover() { std::remove(path.c_str()); }
    } remover{tempPath};

    CMetaFileDC recorder;
    if (!recorder.Create(CString::FromUtf8(tempPath.c_str()))) {
        AfxMessageBox(AfxLoadString(kExportFailed), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    recorder.SetMapMode(MM_ANISOTROPIC);
    recorder.SetWindowExt(w, h);
    recorder.SetWindowOrg(bounds.left - 1, bounds.top - 1);
    DrawFigures(&recorder, monochrome, FALSE, nullptr);
    HMETAFILE metafile = recorder.Close();
    if (!metafile) {
        AfxMessageBox(AfxLoadString(kExportFailed), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteMetaFile(metafile);

    RECT box{0, 0, static_cast<int>(rx * kExportMaxWidth), 0};
    box.bottom = MulDiv(box.right, h, w);
    if (static_cast<int>(ry * kExportMaxHeight) < box.bottom) {
        box.bottom = static_cast<int>(ry * kExportMaxHeight);
        box.right = MulDiv(box.bottom, w, h);
    }
    BYTE header[kPlaceableHeaderBytes];
    WritePlaceableHeader(MakePlaceableHeader(box, 576), header);

    try {
        CFile target(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        target.Write(header, sizeof header);
        CFile source(CString::FromUtf8(tempPath.c_str()), CFile::modeRead | CFile::shareDenyWrite);
        BYTE block[kCopyBlock];
        for (UINT got = source.Read(block, sizeof block); got > 0; got = source.Read(block, sizeof block))
            target.Write(block, got);
        target.Close();
    } catch (const CFileException& error) {
        ReportFileError(error.m_strFileName.IsEmpty() ? path : error.m_strFileName, error);
        return FALSE;
    }
    return TRUE;
}

// --- Picture insertion ------------------------------------------------------------------------

void CMessageView::OnInsertPicture(UINT) { InsertPicture(); }

void CMessageView::InsertPicture()
{
    CFileDialog dialog(TRUE, "WMF", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       AfxLoadString(kWmfFilter), this);
    const CString title = AfxLoadString(1126); // "Insérer une image WMF"
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    // The path as chosen: quotes would make it a path that does not exist.
    InsertPictureFile(dialog.GetPathName());
}

BOOL CMessageView::InsertPictureFile(const CString& path)
{
    // PENDING: CMetaFile: the picture figure imports the file (undo block 3666, rectangle (50, 50, 200, 200)).
    (void)path;
    return FALSE;
}
