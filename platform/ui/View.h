#pragma once
// Views: windows that show a document (CDocView) inside a frame. A view is
// made by its frame from a runtime class, joins its document before its
// window exists, draws through OnDraw, hears of document changes through
// OnUpdate and takes commands before its document and its frame.
// CScrollView adds a scroll position over a total size in logical units.
//
// Printing: a view that prints maps ID_FILE_PRINT (and ID_FILE_PRINT_DIRECT,
// ID_FILE_PRINT_PREVIEW when it offers them) to OnFilePrint and
// OnFilePrintPreview, and overrides the steps of the print loop:
// OnPreparePrinting (pages, and the print dialog through DoPreparePrinting),
// OnBeginPrinting, per page OnPrepareDC then OnPrint (OnDraw by default),
// OnEndPrinting. The same steps draw the pages of the print preview.

#include "platform/core/CommandIds.h"
#include "platform/core/FrameworkTextIds.h"
#include "platform/core/Document.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/Wnd.h"

class CFrameWnd;
class CPrintInfo;
class CPrintPreviewWnd;

// Commands of the print loop.
// The string shown when a document could not be printed.

class CView : public CWnd, public CDocView {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return CDocView::GetDocument(); }
    // The frame that holds the view (its nearest frame parent).
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetViewFrame() const override { return GetParentFrame(); }

    // Once, after the frame and its views exist: the default updates the view.
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews); the default repaints the whole view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC* dc) = 0;
    // Sets up a DC before drawing (mapping mode, origins). With a print job:
    // before each page; the default says that a document whose last page is
    // unknown has one page (it clears info->m_bContinuePrinting after page 1).
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // The view became (activate) or stopped being the active view of its
    // frame. The default takes the keyboard focus, unless a window inside the
    // view holds it already.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual BOOL IsSelected(const CObject* object) const { return FALSE; }

    // The view's own map first, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

    void OnPaint();
    void OnDestroy();
    // A click in the view (or in a window inside it) makes it its frame's
    // active view, with the keyboard focus.
    int OnMouseActivate(CWnd* topLevel, UINT hit, UINT message);

    // ID_FILE_PRINT asks with the print dialog; ID_FILE_PRINT_DIRECT prints on
    // the default printer without asking. A cancelled dialog or output file
    // prints nothing; a failure ends the document (no file) and is reported.
    void OnFilePrint();
    // Shows the pages in the print preview until it is closed.
    void OnFilePrintPreview();

protected:
    // Sets the job's pages (SetMaxPage...) and calls DoPreparePrinting; FALSE
    // cancels the job. The default prepares nothing and answers TRUE (the job
    // then prints on the default printer).
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    // Runs the job's print dialog (the default printer, without asking, for a
    // preview or a direct print) and makes its printer DC; FALSE when cancelled.
    // The pages to print become the range chosen, else all the job's pages.
    BOOL DoPreparePrinting(CPrintInfo* info);
    // Once, before the first page (fonts, page count); the DC is the printer's or the preview's.
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) {}
    // Draws page info->m_nCurPage inside info->m_rectDraw; the default draws the view (OnDraw).
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    // Once after the last page, whether the job ended well or not.
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) {}
    // The preview ended (closed, or printing asked for); the default ends the job (OnEndPrinting).
    virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPrintPreviewWnd* preview);

    void OnDocumentUpdate(CDocView* sender, LPARAM hint, CObject* hintObject) override;
    void OnCloseDocumentView() override;
    void OnDocumentTitleChanged() override;
    // Views are made with new by their frame and end with their window.
    void PostNcDestroy() override { delete this; }

    DECLARE_MESSAGE_MAP()

private:
    // The print loop on a prepared job; FALSE when the document failed.
    BOOL PrintDocument(CPrintInfo& info);
};

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView() = default;

    // The total size, page and line steps in logical units of `mapMode`
    // (MM_TEXT, or a metric mode whose y axis goes up; MM_ANISOTROPIC and
    // MM_ISOTROPIC take device units, the view scaling them in its own
    // OnPrepareDC). A zero page or line takes a tenth / a hundredth of the total.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = CSize(0, 0), const SIZE& line = CSize(0, 0));
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
    // The scroll position: in logical units, and in device pixels. Along an
    // axis whose window has WS_HSCROLL / WS_VSCROLL, the position is the one of
    // the window's scroll bar (range = total size, page = client size; hidden
    // when the client shows everything).
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // Scrolls so that the logical point is at the top left, within the range.
    void ScrollToPosition(POINT logical);

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // A scroll bar step: the low byte of `code` is the horizontal request, the
    // high byte the vertical one (0xFF: none). TRUE when the view moved.
    virtual BOOL OnScroll(UINT code, UINT pos, BOOL doScroll = TRUE);
    // Moves by `size` device pixels, within the range; TRUE when it moved.
    virtual BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE);

    LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);

protected:
    int m_nMapMode = MM_TEXT;
    CSize m_totalLog{0, 0};
    CSize m_totalDev{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
    CPoint m_scrollPos{0, 0}; // device pixels, along the axes without a scroll bar

    DECLARE_MESSAGE_MAP()

private:
    CSize LogicalToDevice(SIZE size) const;
    CPoint MaxScroll() const;
    bool UsesBar(int bar) const;
    void SetDeviceScrollPosition(CPoint pos);
    // Shows the bars the total size needs and sets their ranges, pages and positions.
    void UpdateBars();
};
