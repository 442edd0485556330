/*
 * Lets the user lay a drawing out over a grid of printer pages, paints the result as a preview,
 * and hands scale, position and page list to the caller's settings. Sizes of page and drawing are
 * in drawing units, while cells and rectangles are in pixels of the preview; m_nScale, in tenths
 * of a percent, links the two. A change goes through the number of pages, then the cells in
 * pixels, then the drawing's rectangle, and each step reads what the one before it stored. The
 * mouse either drags the drawing or picks pages, depending on the options. OnOK fills the settings
 * only when at least one page is chosen.
 */
#include "dialogs/diagram/DialogImpressionModele.h"

#include "foundation/PrinterPageHost.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CDialogImpressionModele, CPrintDialog)

BEGIN_MESSAGE_MAP(CDialogImpressionModele, CPrintDialog)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FRAME_NONE, IDC_FRAME_DOUBLE, OnFrame)
    ON_BN_CLICKED(IDC_SHADOW, OnShadow)
    ON_BN_CLICKED(IDC_FIT, OnFitMode)
    ON_BN_CLICKED(IDC_SCALE_MODE, OnScaleMode)
    ON_CBN_SELCHANGE(IDC_SCALE, OnScaleChosen)
    ON_CONTROL(CBN_KILLFOCUS, IDC_SCALE, OnScaleTyped)
    ON_BN_CLICKED(IDC_ALL_PAGES, OnAllPages)
    ON_BN_CLICKED(IDC_SELECTED_PAGES, OnSelectedPages)
    ON_BN_CLICKED(IDC_MANUAL, OnManual)
    ON_BN_CLICKED(IDC_BLACK_WHITE, OnBlackWhite)
    ON_BN_CLICKED(IDC_CENTRE, OnCentre)
    ON_BN_CLICKED(IDC_DEFAULTS, OnDefaults)
    ON_BN_CLICKED(IDC_SETUP, OnSetup)
END_MESSAGE_MAP()

namespace {

// The base library's texts: the settings section, the option names in the
// order of the options, the warning of an empty page selection.
constexpr int kSectionText = 184;
constexpr int kFirstOptionText = 174;
constexpr int kNoPageText = 38147;
constexpr UINT kDefaultPrinterText = 1183;
constexpr UINT kOnPortText = 108;

// Whole percents, while m_nScale holds tenths of a percent: "50" stands for 500.
const char* const kScales[] = {"5", "10", "20", "33", "50", "66", "75", "100", "125", "150", "175", "200"};

// Option 0 is named by text 174 and option 9 by text 183, so an option's index must be the same in
// ReadOptions and WriteOptions.
CString OptionName(int index) { return GetDLLText(kFirstOptionText + index); }

} // namespace

CDialogImpressionModele::CDialogImpressionModele(CModelPrintSource* view, ModelPrintSettings* settings,
                                                 CWnd* parent)
    : CPrintDialog(FALSE, PD_ALLPAGES | PD_ENABLEPRINTTEMPLATE | PD_NOSELECTION | PD_USEDEVMODECOPIES, parent),
      m_pView(view), m_pSettings(settings)
{
    m_pd.nPrintTemplate = IDD;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    // The options come first, because the caller's black and white setting below replaces the
    // stored one.
    ReadOptions();
    SetGrid(1, 1);
    if (CPrinterPageHost* app = GetPrinterPageHost(); app && !app->IsPageSizeRead())
        app->ReadDefaultPage();
    // Must follow the reading of the default page, and precede any call of ComputeGrid, which
    // divides by both sides of the page.
    ReadPageSize();
    if (m_pSettings) {
        TakeBounds(m_pSettings->bounds);
        m_bBlackWhite = m_pSettings->blackAndWhite;
    }
}

// --- Options ---------------------------------------------------------------------------------

void CDialogImpressionModele::ReadOptions()
{
    const CString section = GetDLLText(kSectionText);
    m_nFrame = GetRegInt(section, OptionName(0), IDC_FRAME_NONE);
    // A stored value outside the range of the frame buttons falls back to no frame, since the
    // value is used directly as the id of the button to check.
    if (m_nFrame < static_cast<int>(IDC_FRAME_NONE) || m_nFrame > static_cast<int>(IDC_FRAME_DOUBLE))
        m_nFrame = IDC_FRAME_NONE;
    m_bShadow = GetRegInt(section, OptionName(1), 0) != 0;
    m_nCopies = GetRegInt(section, OptionName(2), 1);
    // Never below 1: GetPositionOnPages divides by a ratio made from the scale.
    m_nScale = std::max(1, GetRegInt(section, OptionName(3), 100));
    m_bFitMode = GetRegInt(section, OptionName(4), 1) != 0;
    // Any stored value other than the selection mode counts as all pages, so the two modes are the
    // only ones the other methods meet.
    m_nPageMode = GetRegInt(section, OptionName(5), IDC_ALL_PAGES) == IDC_SELECTED_PAGES ? IDC_SELECTED_PAGES
                                                                                          : IDC_ALL_PAGES;
    m_bManual = GetRegInt(section, OptionName(6), 0) != 0;
    m_bDragging = GetRegInt(section, OptionName(7), 0) != 0;
    m_bExtra = GetRegInt(section, OptionName(8), 0) != 0;
    m_bBlackWhite = GetRegInt(section, OptionName(9), 0) != 0;
}

void CDialogImpressionModele::WriteOptions()
{
    const CString section = GetDLLText(kSectionText);
    // The position in this array is the option's index, in the order in which ReadOptions asks for
    // them; a new option goes at the end of both.
    const int values[] = {m_nFrame, m_bShadow, m_nCopies, m_nScale, m_bFitMode, m_nPageMode, m_bManual, m_bDragging,
                          m_bExtra, m_bBlackWhite};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        WriteRegInt(section, OptionName(i), values[i]);
}

void CDialogImpressionModele::ShowOptions()
{
    CheckRadioButton(IDC_FRAME_NONE, IDC_FRAME_DOUBLE, m_nFrame);
    CheckDlgButton(IDC_SHADOW, m_bShadow ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_FIT, IDC_SCALE_MODE, m_bFitMode ? IDC_FIT : IDC_SCALE_MODE);
    // The scale can be entered only in scale mode; in fit mode Fit computes it.
    if (CWnd* combo = GetDlgItem(IDC_SCALE))
        combo->EnableWindow(!m_bFitMode);
    CheckRadioButton(IDC_ALL_PAGES, IDC_SELECTED_PAGES, m_nPageMode);
    CheckDlgButton(IDC_MANUAL, m_bManual ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BLACK_WHITE, m_bBlackWhite ? BST_CHECKED : BST_UNCHECKED);
}

void CDialogImpressionModele::ReadPageSize()
{
    m_sizePage = GetScreenPageSize();
}

void CDialogImpressionModele::TakeBounds(const CRect& bounds)
{
    m_ptOrigin = bounds.TopLeft();
    // A reversed rectangle gives a side of 0, not a negative one. The drawing then counts as
    // empty: ComputePagesNeeded leaves the grid alone and PaintPreview draws no content.
    m_sizeDrawing = CSize(std::max(0, bounds.Width()), std::max(0, bounds.Height()));
}

// --- Geometry --------------------------------------------------------------------------------

void CDialogImpressionModele::SetGrid(int across, int down)
{
    // At least one page each way, as both numbers are divisors in ComputeGrid.
    across = std::max(1, across);
    down = std::max(1, down);
    // Pages are numbered row by row, so a selection means nothing on another grid: page 3 opens
    // the second row with 2 columns but ends the first row with 3. An unchanged grid keeps the
    // selection.
    if (across != m_nPagesAcross || down != m_nPagesDown || m_pages.GetSize() == 0)
        m_pages.RemoveAll();
    m_nPagesAcross = across;
    m_nPagesDown = down;
}

// Finds the largest cells with the page's proportions that fit in the preview less a margin of 10
// pixels. It tries the full width first and turns to the full height when the rows would not fit.
// For one page of 2000 x 4000 in a preview of 220 x 320, the inside is 200 x 300; a width of 200
// asks for a height of 400, so the height becomes 300 and the width 150.
void CDialogImpressionModele::ComputeGrid()
{
    CRect inner = m_rectPreview;
    inner.DeflateRect(10, 10);
    const int innerWidth = std::max(0, inner.Width());
    const int innerHeight = std::max(0, inner.Height());
    m_nCellWidth = innerWidth / m_nPagesAcross;
    // The product is formed in 64 bits, as pixels times page units may exceed an int.
    m_nCellHeight = static_cast<int>(static_cast<long long>(m_nCellWidth) * m_sizePage.cy / m_sizePage.cx);
    CSize grid;
    // The extra pixel leaves room for the line that closes the last row.
    if (innerHeight < m_nCellHeight * m_nPagesDown + 1) {
        m_nCellHeight = innerHeight / m_nPagesDown;
        m_nCellWidth = static_cast<int>(static_cast<long long>(m_nCellHeight) * m_sizePage.cx / m_sizePage.cy);
        grid = CSize(m_nCellWidth * m_nPagesAcross, innerHeight);
    } else {
        grid = CSize(innerWidth, m_nCellHeight * m_nPagesDown + 1);
    }
    const CPoint corner(m_rectPreview.left + (m_rectPreview.Width() - grid.cx) / 2,
                        m_rectPreview.top + (m_rectPreview.Height() - grid.cy) / 2);
    m_rectGrid = CRect(corner, grid);
}

void CDialogImpressionModele::ComputeDrawingRect()
{
    // Pixels of the preview for one drawing unit. At scale 500, with cells 100 pixels wide for a
    // page of 1600, it is 0.03125, so a drawing 3200 wide takes 100 pixels, one page. The same
    // ratio serves both axes and keeps the drawing's proportions.
    const double ratio = m_nScale / 1000.0 * m_nCellWidth / m_sizePage.cx;
    m_rectDrawing = CRect(m_ptDrawing, CSize(static_cast<int>(m_sizeDrawing.cx * ratio),
                                             static_cast<int>(m_sizeDrawing.cy * ratio)));
}

// Uses the size already in m_rectDrawing, so after a change of scale or grid ComputeDrawingRect
// must run first.
void CDialogImpressionModele::Centre()
{
    const CPoint centre = m_rectGrid.CenterPoint();
    m_ptDrawing = CPoint(centre.x - m_rectDrawing.Width() / 2, centre.y - m_rectDrawing.Height() / 2);
    ComputeDrawingRect();
}

void CDialogImpressionModele::CentreWhenOutside()
{
    CRect both;
    // The union equals the grid only when the drawing lies wholly inside it, so a drawing that
    // still fits keeps the place the user gave it.
    both.UnionRect(m_rectGrid, m_rectDrawing);
    if (both != m_rectGrid)
        Centre();
}

// Chooses the scale at which the drawing fills the present grid without crossing it. On one page
// of 2000 x 3000, a drawing of 4000 x 3000 gives 0.5 across and 1.0 down; the smaller wins and the
// scale is 500. A drawing no larger than a single page keeps its full size, 1000, instead of being
// enlarged.
void CDialogImpressionModele::Fit()
{
    if (m_sizeDrawing.cx > m_sizePage.cx || m_sizeDrawing.cy > m_sizePage.cy) {
        // A side of 0 sets no limit: the huge value leaves the decision to the other side, which
        // is larger than the page here.
        const double across = m_sizeDrawing.cx > 0
                                  ? static_cast<double>(m_sizePage.cx) * m_nPagesAcross / m_sizeDrawing.cx
                                  : 1e9;
        const double down = m_sizeDrawing.cy > 0
                                ? static_cast<double>(m_sizePage.cy) * m_nPagesDown / m_sizeDrawing.cy
                                : 1e9;
        SetScale(std::max(1, static_cast<int>(std::min(across, down) * 1000)));
    } else {
        SetScale(1000);
    }
    ComputeDrawingRect();
}

void CDialogImpressionModele::ComputePagesNeeded()
{
    if (m_sizeDrawing.cx <= 0 || m_sizeDrawing.cy <= 0)
        return;
    const auto needed = [this](int extent, int page) {
        // Rounds up to whole pages: 3000 units at scale 1000 on pages of 2000 make 1.5, hence 2.
        // The small subtraction keeps a drawing that exactly fills its pages from gaining another
        // one through rounding error.
        return static_cast<int>(std::ceil(static_cast<double>(extent) * m_nScale / 1000.0 / page - 1e-9));
    };
    SetGrid(needed(m_sizeDrawing.cx, m_sizePage.cx), needed(m_sizeDrawing.cy, m_sizePage.cy));
}

// Turns the drawing's corner from preview pixels back into drawing units, counted from the corner
// of the grid and before scaling. With a ratio of 0.03125, 10 pixels from the left edge give 320.
// Without cells the answer is the point (0, 0).
CPoint CDialogImpressionModele::GetPositionOnPages() const
{
    if (m_nCellWidth <= 0)
        return CPoint();
    const double ratio = m_nScale / 1000.0 * m_nCellWidth / m_sizePage.cx;
    return CPoint(static_cast<int>((m_ptDrawing.x - m_rectGrid.left) / ratio),
                  static_cast<int>((m_ptDrawing.y - m_rectGrid.top) / ratio));
}

// Gives the page number from 1, row by row, or 0 when the point is on no page. With 3 columns,
// column 1 of row 1 is page 5.
int CDialogImpressionModele::PageAt(CPoint point) const
{
    if (!m_rectGrid.PtInRect(point) || m_nCellWidth <= 0 || m_nCellHeight <= 0)
        return 0;
    const int column = (point.x - m_rectGrid.left) / m_nCellWidth;
    const int row = (point.y - m_rectGrid.top) / m_nCellHeight;
    // The grid may be a little larger than its cells: 200 pixels for 3 columns give cells of 66,
    // and the 2 pixels left over would count as a fourth column.
    if (column >= m_nPagesAcross || row >= m_nPagesDown)
        return 0;
    return row * m_nPagesAcross + column + 1;
}

CRect CDialogImpressionModele::CellRect(int column, int row) const
{
    const CPoint corner(m_rectGrid.left + column * m_nCellWidth, m_rectGrid.top + row * m_nCellHeight);
    return CRect(corner, CSize(m_nCellWidth, m_nCellHeight));
}

void CDialogImpressionModele::SetScale(int scale)
{
    m_nScale = std::max(1, scale);
    // The field takes whole percents, so a scale of 667 shows as 66. The value is kept even when
    // there is no window to show it.
    if (GetSafeHwnd() && GetDlgItem(IDC_SCALE))
        SetDlgItemInt(IDC_SCALE, static_cast<UINT>(m_nScale / 10), FALSE);
}

// Common end of both ways to enter a scale. The number of pages follows from the scale and the
// cells from the number of pages, so this order cannot change; a different grid also empties the
// page selection.
void CDialogImpressionModele::ScaleChanged()
{
    ComputePagesNeeded();
    ComputeGrid();
    ComputeDrawingRect();
    CentreWhenOutside();
    RepaintPreview();
}

void CDialogImpressionModele::RepaintPreview()
{
    if (GetSafeHwnd())
        InvalidateRect(&m_rectPreview, FALSE);
}

// --- Opening and closing ---------------------------------------------------------------------

BOOL CDialogImpressionModele::OnInitDialog()
{
    CPrintDialog::OnInitDialog();
    CenterWindow();
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_SCALE))) {
        for (const char* scale : kScales)
            combo->AddString(scale);
        combo->LimitText(3);
    }
    ShowOptions();
    if (CWnd* preview = GetDlgItem(IDC_PREVIEW)) {
        // The control only marks the place of the preview. Its rectangle is converted to client
        // coordinates, then it is hidden and the dialog paints there itself.
        preview->GetWindowRect(&m_rectPreview);
        ScreenToClient(&m_rectPreview);
        preview->ShowWindow(SW_HIDE);
    }
    // Fit needs the cell width found by ComputeGrid, and Centre the rectangle size found by Fit.
    ComputeGrid();
    Fit();
    Centre();
    return TRUE;
}

void CDialogImpressionModele::OnOK()
{
    WriteOptions();
    // Enter can close the dialog while the field still has the focus, so the typed scale is taken
    // here. It may change the grid, which is why the pages are counted only afterwards.
    OnScaleTyped();
    if (m_nPageMode == IDC_ALL_PAGES) {
        // Any earlier selection is replaced by the full list, so a 3 x 2 grid gives pages 1 to 6
        // and the caller reads the same list in both modes.
        m_pages.RemoveAll();
        for (int page = 1; page <= m_nPagesAcross * m_nPagesDown; ++page)
            m_pages.Add(static_cast<WORD>(page));
    } else if (m_pages.GetSize() == 0) {
        AfxMessageBox(GetDLLText(kNoPageText), MB_ICONEXCLAMATION);
        // The dialog stays open and the caller's settings are untouched.
        return;
    }
    if (m_pSettings) {
        ModelPrintSettings& s = *m_pSettings;
        s.blackAndWhite = m_bBlackWhite;
        s.frame = m_nFrame;
        s.shadow = m_bShadow;
        s.scale = m_nScale;
        s.pageMode = m_nPageMode;
        s.pages.RemoveAll();
        for (int i = 0; i < m_pages.GetSize(); ++i)
            s.pages.Add(m_pages[i]);
        // from is the corner of the drawing in its own coordinates, to the place of that corner on
        // the joined pages.
        s.from = m_ptOrigin;
        s.to = GetPositionOnPages();
        s.columns = m_nPagesAcross;
        s.rows = m_nPagesDown;
    }
    CPrintDialog::OnOK();
}

void CDialogImpressionModele::OnCancel()
{
    // Only a printer accepted in OnSetup has replaced the page, so only then is there one to
    // restore.
    if (m_bPrinterChanged)
        if (CPrinterPageHost* app = GetPrinterPageHost())
            app->RestorePage();
    CPrintDialog::OnCancel();
}

// --- Commands --------------------------------------------------------------------------------

void CDialogImpressionModele::OnFrame(UINT id)
{
    // The button's id is itself the value of the option, both in the registry and in the settings.
    m_nFrame = static_cast<int>(id);
    RepaintPreview();
}

void CDialogImpressionModele::OnShadow()
{
    m_bShadow = IsDlgButtonChecked(IDC_SHADOW) == BST_CHECKED;
    RepaintPreview();
}

void CDialogImpressionModele::OnFitMode()
{
    if (m_bFitMode)
        return;
    m_bFitMode = TRUE;
    if (CWnd* combo = GetDlgItem(IDC_SCALE))
        combo->EnableWindow(FALSE);
    // Fitting starts again from a single page; when the grid had more, the page selection is
    // emptied. The cells must be recomputed before Fit, which uses their width.
    SetGrid(1, 1);
    ComputeGrid();
    Fit();
    CentreWhenOutside();
    RepaintPreview();
}

void CDialogImpressionModele::OnScaleMode()
{
    m_bFitMode = FALSE;
    if (CWnd* combo = GetDlgItem(IDC_SCALE))
        combo->EnableWindow(TRUE);
}

void CDialogImpressionModele::OnScaleChosen()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_SCALE));
    const int index = combo ? combo->GetCurSel() : -1;
    if (index < 0)
        return;
    CString text;
    // The text is taken from the list, because the edit field does not yet hold the new choice
    // when this notification arrives. "75" becomes 750.
    combo->GetLBText(index, text);
    m_nScale = std::max(1, std::atoi(text) * 10);
    ScaleChanged();
}

void CDialogImpressionModele::OnScaleTyped()
{
    BOOL number = FALSE;
    int percent = static_cast<int>(GetDlgItemInt(IDC_SCALE, &number, FALSE));
    // An empty or unreadable field leaves the scale as it is, and an unchanged one avoids
    // recomputing the grid.
    if (!number || percent * 10 == m_nScale)
        return;
    // At least 1%: every position on the pages is divided by the scale.
    percent = std::clamp(percent, 1, kLargestPercent);
    SetScale(percent * 10);
    ScaleChanged();
}

void CDialogImpressionModele::OnAllPages()
{
    m_nPageMode = IDC_ALL_PAGES;
    RepaintPreview();
}

void CDialogImpressionModele::OnSelectedPages()
{
    // With manual placement off, a press on the drawing starts no drag, so the click can choose
    // the page under it.
    CheckDlgButton(IDC_MANUAL, BST_UNCHECKED);
    m_bManual = FALSE;
    m_nPageMode = IDC_SELECTED_PAGES;
    RepaintPreview();
}

void CDialogImpressionModele::OnManual() { m_bManual = IsDlgButtonChecked(IDC_MANUAL) == BST_CHECKED; }

void CDialogImpressionModele::OnBlackWhite()
{
    m_bBlackWhite = IsDlgButtonChecked(IDC_BLACK_WHITE) == BST_CHECKED;
    RepaintPreview();
    // Paints at once instead of waiting for the next paint message.
    UpdateWindow();
}

void CDialogImpressionModele::OnCentre()
{
    Centre();
    RepaintPreview();
}

void CDialogImpressionModele::OnDefaults()
{
    m_bShadow = FALSE;
    m_bManual = FALSE;
    m_bDragging = FALSE;
    m_bExtra = FALSE;
    m_bBlackWhite = TRUE;
    m_nFrame = IDC_FRAME_NONE;
    m_nCopies = 1;
    m_nPageMode = IDC_ALL_PAGES;
    m_bFitMode = TRUE;
    ShowOptions();
    RepaintPreview();
}

void CDialogImpressionModele::OnSetup()
{
    CPrintDialog setup(TRUE, PD_PRINTSETUP | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION, this);
    // The setup dialog starts from the printer now in use; its handles are taken back only after
    // OK, as it may have replaced them.
    setup.m_pd.hDevMode = m_pd.hDevMode;
    setup.m_pd.hDevNames = m_pd.hDevNames;
    if (setup.DoModal() != IDOK)
        return;
    // PD_RETURNDC makes the setup dialog create a device context that the caller must delete;
    // nothing here draws with it.
    if (setup.m_pd.hDC)
        ::DeleteDC(setup.m_pd.hDC);
    m_pd.hDevMode = setup.m_pd.hDevMode;
    m_pd.hDevNames = setup.m_pd.hDevNames;
    // The page of the printer chosen; the first change keeps the previous one aside for Cancel.
    if (CPrinterPageHost* app = GetPrinterPageHost())
        app->UsePrinterPage(m_pd.hDevNames.get(), m_pd.hDevMode.get(), m_bPrinterChanged);
    ReadPageSize();
    // Set only after UsePrinterPage, which must receive the value from before this change. From
    // now on OnCancel restores the page.
    m_bPrinterChanged = TRUE;
    CString printer;
    if (m_pd.hDevNames && m_pd.hDevNames->bDefault)
        printer = AfxLoadString(kDefaultPrinterText);
    printer += GetDeviceName() + AfxLoadString(kOnPortText) + GetPortName();
    SetDlgItemText(IDC_PRINTER, printer);
    if (m_pView)
        TakeBounds(m_pView->GetPrintBounds());
    // Another page size changes the shape of the cells, so the grid, the scale and the position
    // are all worked out again, in this order.
    ComputeGrid();
    Fit();
    Centre();
    RepaintPreview();
}

// --- Mouse -----------------------------------------------------------------------------------

void CDialogImpressionModele::OnLButtonDown(UINT flags, CPoint point)
{
    // A drag needs both the manual option and a press inside the drawing; any other press goes to
    // the base class.
    if (!m_bManual || !m_rectDrawing.PtInRect(point)) {
        CPrintDialog::OnLButtonDown(flags, point);
        return;
    }
    m_bDragging = TRUE;
    m_rectDrag = m_rectDrawing;
    // The distance from the drawing's corner to the pointer is kept, so the drawing does not jump
    // under the cursor when the first move arrives.
    m_sizeGrab = point - m_rectDrawing.TopLeft();
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    SetCapture();
    RepaintPreview();
}

void CDialogImpressionModele::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bDragging) {
        // The rectangle stays on the grid; its right and bottom edges may reach one pixel beyond.
        const CSize size = m_rectDrag.Size();
        // On a grid from 10 to 110, a drawing 30 wide may start from 10 to 81. One 150 wide would
        // have an upper limit of -39; the max raises it to 10, since std::clamp needs its limits
        // in order, and the drawing stays at the left edge.
        const int x = std::clamp(point.x - m_sizeGrab.cx, m_rectGrid.left,
                                 std::max(m_rectGrid.left, m_rectGrid.right + 1 - size.cx));
        const int y = std::clamp(point.y - m_sizeGrab.cy, m_rectGrid.top,
                                 std::max(m_rectGrid.top, m_rectGrid.bottom + 1 - size.cy));
        m_rectDrag = CRect(CPoint(x, y), size);
        RepaintPreview();
        return;
    }
    int cursor = IDC_ARROW;
    if (m_bManual && m_rectDrawing.PtInRect(point))
        cursor = IDC_SIZEALL;
    else if (m_nPageMode == IDC_SELECTED_PAGES && m_rectPreview.PtInRect(point))
        cursor = IDC_UPARROW;
    SetWindowCursor(this, cursor);
}

void CDialogImpressionModele::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging) {
        // The release that ends a drag returns early, so it never selects a page as well.
        m_bDragging = FALSE;
        ReleaseCapture();
        // m_rectDrawing stayed in place during the drag; only now does the drawing take the
        // position of the moving outline.
        m_ptDrawing = m_rectDrag.TopLeft();
        ComputeDrawingRect();
        RepaintPreview();
        return;
    }
    if (m_nPageMode != IDC_SELECTED_PAGES)
        return;
    const int page = PageAt(point);
    if (page == 0)
        return;
    // A click on a selected page removes it and a click on another adds it at the end, so the list
    // follows the order of the clicks and holds no page twice.
    for (int i = 0; i < m_pages.GetSize(); ++i)
        if (m_pages[i] == page) {
            m_pages.RemoveAt(i);
            RepaintPreview();
            return;
        }
    m_pages.Add(static_cast<WORD>(page));
    RepaintPreview();
}

// --- Painting --------------------------------------------------------------------------------

void CDialogImpressionModele::OnPaint()
{
    CPaintDC dc(this);
    PaintPreview(dc);
}

void CDialogImpressionModele::PaintPreview(CDC& dc)
{
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0)
        return;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&m_rectPreview);
    // Only the part covered by whole cells, without the few pixels that division may leave at the
    // edge of m_rectGrid.
    const CRect used(m_rectGrid.TopLeft(), CSize(m_nCellWidth * m_nPagesAcross, m_nCellHeight * m_nPagesDown));
    if (m_nPageMode == IDC_ALL_PAGES) {
        dc.FillSolidRect(&used, RGB(255, 255, 255));
    } else {
        for (int i = 0; i < m_pages.GetSize(); ++i) {
            // Page numbers start at 1, cells at 0: with 3 columns, page 5 becomes 4, which is
            // column 1 of row 1.
            const int page = m_pages[i] - 1;
            const CRect cell = CellRect(page % m_nPagesAcross, page / m_nPagesAcross);
            dc.FillSolidRect(&cell, RGB(255, 255, 255));
        }
    }

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&red);
    for (int column = 0; column <= m_nPagesAcross; ++column) {
        dc.MoveTo(used.left + column * m_nCellWidth, used.top);
        // LineTo leaves out its end point, hence the extra pixel that closes the corner.
        dc.LineTo(used.left + column * m_nCellWidth, used.bottom + 1);
    }
    for (int row = 0; row <= m_nPagesDown; ++row) {
        dc.MoveTo(used.left, used.top + row * m_nCellHeight);
        dc.LineTo(used.right + 1, used.top + row * m_nCellHeight);
    }

    if (m_nFrame != IDC_FRAME_NONE || m_bShadow) {
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        CPen light(PS_SOLID, 1, RGB(192, 192, 192));
        CBrush grey(RGB(128, 128, 128));
        // Width of the shadow and gap of the double frame: a hundredth of the cell, but at least
        // one pixel so that it shows in small cells.
        const int band = std::max(1, m_nCellWidth / 100);
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        for (int row = 0; row < m_nPagesDown; ++row)
            for (int column = 0; column < m_nPagesAcross; ++column) {
                CRect frame = CellRect(column, row);
                if (m_bShadow) {
                    dc.SelectObject(&light);
                    dc.SelectObject(&grey);
                    dc.Rectangle(frame.right - band, frame.top + band, frame.right, frame.bottom);
                    dc.Rectangle(frame.left + band, frame.bottom - band, frame.right, frame.bottom);
                    // Back to the hollow brush, as Rectangle fills its inside and the frame would
                    // otherwise cover the page in grey. The frame then shrinks by the band, so
                    // that the shadow shows to its right and below.
                    dc.SelectStockObject(NULL_BRUSH);
                    frame.right -= band;
                    frame.bottom -= band;
                }
                dc.SelectObject(&black);
                dc.Rectangle(&frame);
                if (m_nFrame == IDC_FRAME_DOUBLE) {
                    frame.DeflateRect(band, band);
                    dc.Rectangle(&frame);
                }
            }
        dc.SelectObject(oldBrush);
    }
    dc.SelectObject(oldPen);

    // An empty rectangle is left out, since a very small scale can reduce a side to 0 pixels.
    if (m_pView && m_sizeDrawing.cx > 0 && m_sizeDrawing.cy > 0 && !m_rectDrawing.IsRectEmpty()) {
        const int inner = dc.SaveDC();
        // The mode comes first, because the extents have no effect in the fixed mapping modes. The
        // view then draws in its own coordinates: with 3200 units over 100 pixels, a point 1600
        // units from the origin falls 50 pixels from the corner.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(m_ptOrigin);
        dc.SetWindowExt(m_sizeDrawing);
        dc.SetViewportOrg(m_rectDrawing.TopLeft());
        dc.SetViewportExt(m_rectDrawing.Size());
        m_pView->DrawPrintPreview(&dc, m_bBlackWhite);
        // Takes back the mapping, so that the outline below is again drawn in pixels.
        dc.RestoreDC(inner);
    }
    // While dragging, the drawing is still painted at its old place and only this dotted outline
    // follows the mouse.
    if (m_bDragging) {
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        CPen* before = dc.SelectObject(&dotted);
        CGdiObject* brush = dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&m_rectDrag);
        dc.SelectObject(brush);
        dc.SelectObject(before);
    }
    dc.RestoreDC(saved);
}
