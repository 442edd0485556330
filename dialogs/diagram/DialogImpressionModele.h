#pragma once
// CDialogImpressionModele: "Mise en page et impression du modèle", the print
// dialog of the diagram views. It adds to the print dialog the frame and
// shadow of each page, the scale (fit on the page grid or a percentage),
// the pages to print, picked on a preview where the drawing can be dragged,
// and black-and-white printing. The choices are kept in the user's settings
// and handed back to the view, which prints with them.

#include "diagram/view/ModelPrint.h"
#include "platform/ui/Printing.h"

class CDialogImpressionModele : public CPrintDialog {
    DECLARE_DYNAMIC(CDialogImpressionModele)
public:
    enum { IDD = 1538 };
    enum : UINT {
        IDC_PRINTER = 1088, IDC_FRAME_NONE = 162, IDC_FRAME_SIMPLE = 163, IDC_FRAME_DOUBLE = 164, IDC_SHADOW = 165,
        IDC_ALL_PAGES = 166, IDC_SELECTED_PAGES = 167, IDC_FIT = 172, IDC_SCALE_MODE = 173, IDC_SCALE = 174,
        IDC_PREVIEW = 176, IDC_MANUAL = 178, IDC_CENTRE = 179, IDC_DEFAULTS = 180, IDC_SETUP = 1024,
        IDC_BLACK_WHITE = 8333,
    };
    // The largest percentage that can be typed.
    static constexpr int kLargestPercent = 200;

    // `settings` gives the bounds and the black-and-white flag and takes the
    // choices on OK; the view draws the preview. Both outlive the dialog.
    CDialogImpressionModele(CModelPrintSource* view, ModelPrintSettings* settings, CWnd* parent = nullptr);

    // --- Options (kept in the user's settings)
    int m_nFrame = IDC_FRAME_NONE;
    BOOL m_bShadow = FALSE;
    int m_nCopies = 1; // read, saved and reset with the options only
    int m_nScale = 1000; // tenths of a percent
    BOOL m_bFitMode = TRUE;
    int m_nPageMode = IDC_ALL_PAGES;
    BOOL m_bManual = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bExtra = FALSE; // read, saved and reset with the options only
    BOOL m_bBlackWhite = FALSE;

    // --- Pages and preview
    CWordArray m_pages; // 1-based, row by row
    int m_nPagesAcross = 1;
    int m_nPagesDown = 1;
    CSize m_sizePage;       // the printer page in screen pixels
    CPoint m_ptOrigin;      // the drawing's top-left corner
    CSize m_sizeDrawing;    // its width and height
    CPoint m_ptDrawing;     // where the drawing lies in the preview (client pixels)
    CRect m_rectPreview;
    CRect m_rectGrid;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    CRect m_rectDrawing;
    BOOL m_bPrinterChanged = FALSE;

    // The geometry of the preview, in the order the dialog runs it.
    void SetGrid(int across, int down); // a new grid size empties the page selection
    void ComputeGrid();
    void ComputeDrawingRect();
    void Centre();
    void CentreWhenOutside();
    void Fit();
    void ComputePagesNeeded();
    // The drawing's position on the page grid in page units.
    CPoint GetPositionOnPages() const;
    // The page under a client point of the grid, 0 for none.
    int PageAt(CPoint point) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnFrame(UINT id);
    void OnShadow();
    void OnFitMode();
    void OnScaleMode();
    void OnScaleChosen();
    void OnScaleTyped();
    void OnAllPages();
    void OnSelectedPages();
    void OnManual();
    void OnBlackWhite();
    void OnCentre();
    void OnDefaults();
    void OnSetup();

    void ReadOptions();
    void WriteOptions();
    void ShowOptions();
    void ReadPageSize();
    void TakeBounds(const CRect& bounds);
    void SetScale(int scale); // and shows it in percent
    void ScaleChanged();      // pages needed, grid, drawing, centred when outside, repaint
    void RepaintPreview();
    void PaintPreview(CDC& dc);
    CRect CellRect(int column, int row) const;

    CModelPrintSource* m_pView = nullptr;
    ModelPrintSettings* m_pSettings = nullptr;
    CRect m_rectDrag; // the rectangle dragged, in client pixels
    CSize m_sizeGrab; // where the drawing was taken, from its corner

    DECLARE_MESSAGE_MAP()
};
