// The diagram view: printing (the printed page's mapping and frame), the
// export of the drawing as a placeable metafile, and picture insertion.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/figures/MetaFile.h"
#include "diagram/figures/PictureRecorder.h"
#include "diagram/VuePartielle.h"
#include "document/ModelAccess.h"
#include "foundation/FileUtilities.h"
#include "diagram/view/ViewDialogHost.h"
#include "platform/core/CommandIds.h"
#include "platform/core/File.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/draw/MetaFile.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int kFrameNone = 162;
constexpr int kFrameDouble = 164;
constexpr UINT kExportTitle = 1072;    // "Exporter modèle"
constexpr UINT kWmfFilter = 307;       // "Fichiers WMF (*.WMF)|*.wmf||"
constexpr UINT kInsertTitle = 1126;    // "Insérer une image WMF"
constexpr WORD kUndoInsertPicture = 3666;

// Column and row (both from 1) of page `page` in a grid of `columns` columns.
void PageCell(int page, int columns, int& column, int& row)
{
    // Pages are numbered row by row, so a remainder of 0 means the last column of a row. With 3
    // columns, page 5 gives column 2 and page 6 gives 0, turned into 3; the row rounds up, so both
    // lie in row 2.
    column = columns > 0 ? page % columns : 0;
    if (column == 0)
        column = columns;
    row = columns > 0 ? page / columns + (page % columns ? 1 : 0) : 1;
}
} // namespace

// --- Printing -------------------------------------------------------------------------------

BOOL CMessageView::OnPreparePrinting(CPrintInfo* info)
{
    CViewDialogHost* host = GetViewDialogHost();
    {
        CWaitCursor wait;
        SetVisibleSetDirty(TRUE);
        CollectPagesForRect(GetPrintBounds());
    }
    // The settings go in fresh: the dialog keeps its own choices in the user's settings.
    m_printSettings.frame = 162;
    m_printSettings.shadow = FALSE;
    m_printSettings.scale = 1000;
    m_printSettings.pageMode = 166;
    m_printSettings.pages.RemoveAll();
    m_printSettings.from = CPoint(0, 0);
    m_printSettings.to = CPoint(0, 0);
    m_printSettings.columns = 1;
    m_printSettings.rows = 1;
    m_printSettings.bounds = GetPrintBounds();
    m_printSettings.blackAndWhite = m_bPrintMonochrome;
    CPrintDialog* dialog = host ? host->CreateModelPrintDialog(this, m_printSettings) : nullptr;
    if (!dialog)
        return FALSE;
    // CPrintInfo creates a dialog of its own and deletes m_pPD when it is destroyed. The standard
    // one is therefore freed here, and the new one belongs to info from now on, also on the early
    // return below.
    delete info->m_pPD;
    info->m_pPD = dialog;
    info->SetMinPage(1);
    info->SetMaxPage(65535);
    info->m_nCurPage = 1;
    info->m_lpUserData = nullptr;
    info->m_bPreview = FALSE;
    info->m_bContinuePrinting = TRUE;
    if (!DoPreparePrinting(info))
        return FALSE;
    CWaitCursor wait;
    m_bPrintMonochrome = m_printSettings.blackAndWhite;
    m_nPrintFrame = m_printSettings.frame;
    m_bPrintShadow = m_printSettings.shadow;
    // The scale is in thousandths, so 1000 prints at full size. MapPrintedPage divides by it,
    // which is why zero and negative values are replaced.
    m_nPrintScale = m_printSettings.scale > 0 ? m_printSettings.scale : 1000;
    m_nPrintPagesMode = m_printSettings.pageMode;
    m_printPages.RemoveAll();
    m_printPages.Append(m_printSettings.pages);
    m_ptPrintFrom = m_printSettings.from;
    m_ptPrintTo = m_printSettings.to;
    m_nPrintColumns = std::max(1, m_printSettings.columns);
    m_nPrintRows = std::max(1, m_printSettings.rows);
    const UINT count = static_cast<UINT>(m_printPages.GetSize());
    // Sheets count from 1 to the length of the list and are not model page numbers. If pages 2 and
    // 5 were chosen, the job has sheets 1 and 2, and nToPage is cut to 2.
    info->SetMaxPage(count);
    info->m_pPD->m_pd.nToPage = static_cast<WORD>(std::min<UINT>(info->m_pPD->m_pd.nToPage, count));
    return TRUE;
}

CRect CMessageView::GetPrintBounds()
{
    UpdateMarkedFigures();
    CRect bounds(0, 0, 0, 0);
    CPoint corner(0, 0);
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->GetShapesBounds(&bounds, &corner);
    return bounds;
}

void CMessageView::DrawPrintPreview(CDC* dc, BOOL blackAndWhite) { DrawFigures(dc, blackAndWhite, FALSE, nullptr); }

void CMessageView::OnPrint(UINT) { OnFilePrint(); }

// Computes the mapping without touching a DC; OnPrepareDC applies it. The window extent is the
// part of the drawing that fills one sheet: at scale 500, s is 0.5 and an 800 by 1100 screen page
// becomes 1600 by 2200, so twice as much fits in each direction.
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
    // Moving the origin back by whole sheets brings the wanted cell onto the paper: for page 5 of
    // 3 columns, one sheet left and one up. The shift is added in printer units, so 50 screen
    // units at kx = 5 and scale 1000 move the drawing 250 to the right.
    mapping.viewportOrigin = CPoint(static_cast<int>(shift.x * kx * s) - (column - 1) * printer.cx,
                                    static_cast<int>(shift.y * ky * s) - (row - 1) * printer.cy);
    return mapping;
}

void CMessageView::OnPrint(CDC* dc, CPrintInfo* info)
{
    SetVisibleSetDirty(TRUE);
    const int index = static_cast<int>(info->m_nCurPage) - 1;
    // The same lookup as in OnPrepareDC, so that frame and figures belong to the same cell. A
    // sheet outside the list falls back to page 1.
    const int page = index >= 0 && index < m_printPages.GetSize() ? m_printPages.GetAt(index) : 1;
    // The frame goes first, so the figures are painted over it. It leaves the DC as it found it,
    // since OnDraw relies on the mapping set by OnPrepareDC.
    DrawPageFrame(dc, page, GetPrinterPageSize());
    OnDraw(dc);
}

// Draws the sides of this sheet that lie on the outer edge of the grid, so that the sheets laid
// side by side show one frame around the whole. In a grid of 2 by 2, page 1 gets the top and left
// sides, page 4 the bottom and right ones.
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

    // The frame is measured in printer pixels from the sheet's corner, so the scaled mapping is
    // set aside here and brought back by RestoreDC.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    const CRect rect(0, 0, printer.cx - 1, printer.cy - 1);
    // One hundredth of the width serves both as the thickness of the shadow and as the gap between
    // the two lines of a double frame: 40 pixels on a sheet 4001 wide.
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
        // The inner line is set in by e at a corner of the frame, but runs to the sheet's edge
        // where a neighbour continues it.
        if (twice)
            line(left ? rect.left : rect.left + e, rect.top + e, right ? rect.right : rect.right - e, rect.top + e);
    }
    if (!below) {
        int y = rect.bottom;
        int end = rect.right;
        if (shadow) {
            // The band starts e further right on the first column, which makes the shadow look
            // offset from the frame; the bottom line then moves up to the top of the band.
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

void CMessageView::OnExportPicture(UINT id) { ExportPicture(id == kCmdExportPictureInBlackAndWhite); }

void CMessageView::ExportPicture(BOOL monochrome)
{
    CFileDialog dialog(FALSE, "WMF", nullptr, OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       AfxLoadString(kWmfFilter), this);
    const CString title = AfxLoadString(kExportTitle);
    // The dialog structure keeps just the pointer, so the string has to live until DoModal
    // returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    ExportMetafile(dialog.GetPathName(), monochrome);
}

BOOL CMessageView::ExportMetafile(const CString& path, BOOL monochrome)
{
    // The picture's area is that of the figures as they are drawn into it.
    UpdateMarkedFigures();
    CRect bounds(0, 0, 0, 0);
    CPoint corner(0, 0);
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->GetShapesBounds(&bounds, &corner);
    return ExportMetafilePicture(path, bounds, [this, monochrome](CDC* dc) { DrawFigures(dc, monochrome, FALSE, nullptr); });
}

// --- Picture insertion ------------------------------------------------------------------------

void CMessageView::OnInsertPicture(UINT) { InsertPicture(); }

void CMessageView::InsertPicture()
{
    CFileDialog dialog(TRUE, "WMF", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       AfxLoadString(kWmfFilter), this);
    const CString title = AfxLoadString(kInsertTitle);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    // The path as chosen: quotes would make it a path that does not exist.
    InsertPictureFile(dialog.GetPathName());
}

BOOL CMessageView::InsertPictureFile(const CString& path)
{
    CMessageDoc* document = GetDocument();
    CVuePartielle* subModel = GetActiveSubModel();
    if (!document || !subModel)
        return FALSE;
    // Until the import has succeeded the unique_ptr owns the figure and frees it on failure. The
    // undo step is opened after that, so a failed import leaves none behind.
    auto picture = std::make_unique<CMetaFile>();
    // A refused or unreadable file is reported by the import.
    if (!picture->ImportFile(path))
        return FALSE;
    modeldoc::BeginUndo(document, kUndoInsertPicture);
    CMetaFile* figure = picture.release();
    // The figure is handed over to the sub-model, then given the rectangle from (50, 50) to (200,
    // 200), 150 by 150, whatever file was chosen. Both calls lie inside one undo step.
    subModel->AddFigure(figure, FALSE);
    figure->SetRect(50, 50, 200, 200);
    modeldoc::EndUndo(document, kUndoInsertPicture);
    figure->Redraw();
    return TRUE;
}
