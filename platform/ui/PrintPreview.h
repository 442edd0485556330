#pragma once
// Print preview: the pages of a print job shown on the screen as the printer
// would print them.
//  - CPreviewDC is the device context the pages are drawn on. Its attribute
//    side is the printer's device context (m_hAttribDC), so metrics, mapping
//    modes and text measurement are the printer's and the page layout is the
//    one printing gives. Its output lands on a screen image of the page,
//    scaled down below the device level: output and attribute sides share the
//    printer's pixels per inch, so code that scales by their ratio when the
//    two differ (m_hDC != m_hAttribDC) scales by one.
//  - CPrintPreviewWnd is the preview window: one or two pages, next and
//    previous page, zoom, "Imprimer..." and "Fermer". The pages are drawn by
//    the caller's callbacks (the view's OnPrepareDC and OnPrint). It is a
//    dialog (template IDD_PRINT_PREVIEW, made in code), so tests drive it as
//    any other dialog and a modal preview nobody answers is cancelled.
//
// No Qt header is included here.

#include "platform/ui/Dialog.h"
#include "platform/ui/Printing.h"

#include <functional>
#include <memory>

class QPainter;

// Commands of the preview's buttons.
enum : UINT {
    AFX_ID_PREVIEW_CLOSE = 0xE300,
    AFX_ID_PREVIEW_NUMPAGE = 0xE301, // one page / two pages
    AFX_ID_PREVIEW_NEXT = 0xE302,
    AFX_ID_PREVIEW_PREV = 0xE303,
    AFX_ID_PREVIEW_PRINT = 0xE304,
    AFX_ID_PREVIEW_ZOOMIN = 0xE305,
    AFX_ID_PREVIEW_ZOOMOUT = 0xE306,
};
// The preview window's template id, the control showing which pages are
// shown, the page area, and the texts of the string table it uses.
enum : UINT {
    IDD_PRINT_PREVIEW = 30721,
    IDC_PREVIEW_PAGEDESC = 0xE30E,
    IDC_PREVIEW_PAGES = 0xE30F,
    IDS_PREVIEW_PRINT = 61920,
    IDS_PREVIEW_NEXT = 61921,
    IDS_PREVIEW_PREV = 61922,
    IDS_PREVIEW_TWOPAGE = 61923,
    IDS_PREVIEW_ONEPAGE = 61924,
    IDS_PREVIEW_ZOOMIN = 61925,
    IDS_PREVIEW_ZOOMOUT = 61926,
    IDS_PREVIEW_CLOSE = 61927,
    IDS_PREVIEW_CAPTION = 61928,
};

class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    // `printer` (not owned, must outlive this) is the attribute side.
    explicit CPreviewDC(CDC* printer);
    ~CPreviewDC() override;

    // From now on drawing lands on `painter`: the printable part of the page
    // with its top-left corner at `origin` (painter pixels), `scale` painter
    // pixels per printer pixel, clipped to the printable part.
    void AttachScreen(QPainter* painter, CPoint origin, double scale);
    // Back to measuring only.
    void DetachScreen();

    // The printer's answers (page size, offsets, resolution).
    int GetDeviceCaps(int index) const override;
    CDC* GetPrinterDC() const { return m_pPrinter; }
    double GetScale() const { return m_scale; }

private:
    void AttachMeasuring();
    CDC* m_pPrinter;
    QPainter* m_pScreen = nullptr;
    double m_scale = 1.0;
};

// The preview window. Set the callbacks, then DoModal, or Create for a
// modeless preview (end it with Close).
class CPrintPreviewWnd : public CDialog {
    DECLARE_DYNAMIC(CPrintPreviewWnd)
public:
    // `info` (not owned) is the print job; its m_nCurPage is the first page
    // shown and its m_nNumPreviewPages the number of pages (0: the
    // application's count, else one). `printer` (not owned) measures; null:
    // the device context of the job's print dialog, made when it has none.
    CPrintPreviewWnd(CPrintInfo* info, CDC* printer = nullptr, CWnd* parent = nullptr);
    ~CPrintPreviewWnd() override;

    using PageCallback = std::function<void(CDC* dc, CPrintInfo* info)>;
    // Before each page (the view's OnPrepareDC): clearing the job's
    // m_bContinuePrinting says that page does not exist.
    PageCallback m_prepareDC;
    // Draws page info->m_nCurPage inside info->m_rectDraw (the view's OnPrint).
    PageCallback m_drawPage;
    // The first page shown changed (not called for the page the preview opens at).
    std::function<void(UINT page)> m_pageChanged;
    // The preview ends, once, however it ends; info->m_nCurPage is the first page shown then.
    PageCallback m_endPreview;
    // "Imprimer...": called after the preview has ended.
    std::function<void()> m_print;

    // IDCANCEL when closed, AFX_ID_PREVIEW_PRINT when printing was asked for,
    // -1 when the window could not be made.
    INT_PTR DoModal() override;
    BOOL Create(CWnd* parent = nullptr);
    // Ends a preview as "Fermer" does.
    void Close();
    BOOL IsEnded() const { return m_bEnded; }

    // The page shown first, brought within the job's pages (min to max).
    void SetCurrentPage(UINT page);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // 1 or 2 pages side by side; the choice becomes the application's count.
    void SetPageCount(UINT pages);
    UINT GetPageCount() const { return m_nPages; }
    // 0: whole pages, 1: halfway, 2: the page's actual size; zoomed shows one page.
    void SetZoom(int zoom);
    int GetZoom() const { return m_nZoom; }
    CPreviewDC* GetPreviewDC() const { return m_pDC.get(); }
    CPrintInfo* GetPrintInfo() const { return m_pInfo; }

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    // Enter does not end the preview; Escape and the close box close it.
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();

private:
    class CPageArea;
    struct Impl;
    friend class CPageArea;

    // The window's template, with the texts of the current language.
    void BuildTemplate();
    void End(int result);
    void Finish();
    void Layout();
    void UpdateControls();
    void PagesChanged();
    // The job has page `page` (asks the view); a page found missing lowers the job's last page.
    bool PageExists(UINT page);
    UINT LastShown() const;
    // Paints the pages on the page area's painter of `width` × `height` pixels.
    void PaintPages(QPainter* painter, int width, int height);
    void ZoomAt(CPoint point);
    void RenderPage(UINT page, double scale, int slot);

    CPrintInfo* m_pInfo;
    CDC* m_pPrinter;
    std::unique_ptr<CPreviewDC> m_pDC;
    std::unique_ptr<CPageArea> m_pArea;
    std::unique_ptr<Impl> m_impl;
    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    int m_nZoom = 0;
    BOOL m_bEnded = FALSE;
    int m_nResult = IDCANCEL;
};
