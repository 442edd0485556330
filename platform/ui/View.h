#pragma once
// Views: windows that show a document (CDocView) inside a frame. A view is
// made by its frame from a runtime class, joins its document before its
// window exists, draws through OnDraw, hears of document changes through
// OnUpdate and takes commands before its document and its frame.
// CScrollView adds a scroll position over a total size in logical units.

#include "platform/core/Document.h"
#include "platform/ui/DC.h"
#include "platform/ui/Wnd.h"

class CFrameWnd;
class CPrintInfo;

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
    // Sets up a DC before drawing (mapping mode, origins).
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // The view became (activate) or stopped being the active view of its frame.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual BOOL IsSelected(const CObject* object) const { return FALSE; }

    // The view's own map first, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

    void OnPaint();
    void OnDestroy();

protected:
    void OnDocumentUpdate(CDocView* sender, LPARAM hint, CObject* hintObject) override;
    void OnCloseDocumentView() override;
    // Views are made with new by their frame and end with their window.
    void PostNcDestroy() override { delete this; }

    DECLARE_MESSAGE_MAP()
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
