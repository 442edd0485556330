#pragma once
// CMessageStatusBar: the main frame's status bar. It paints every pane
// itself with a colour pair per pane, so that other windows can flag a pane;
// it shows a progress bar in its first pane during long operations and drops
// the last line of multi-line command prompts.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/ControlBars.h"

class CProgressCtrl;

class CMessageStatusBar : public CStatusBar {
    DECLARE_DYNCREATE(CMessageStatusBar)
public:
    enum : int { kPaneColourCount = 10 };
    // The id of the progress control inside pane 0.
    enum : UINT { kProgressId = 1 };

    CMessageStatusBar();
    ~CMessageStatusBar() override;

    // Pane 0-9; another index is ignored. With `redraw`, the bar repaints at once.
    void SetPaneColors(int pane, COLORREF text, COLORREF background, BOOL redraw);
    COLORREF GetPaneTextColor(int pane) const;
    COLORREF GetPaneBkColor(int pane) const;

    // Shows `text` in pane 0 and a progress bar of `steps` steps right of it,
    // ending a progress already shown first.
    void BeginProgress(const CString& text, int steps);
    // One step; past the last one the progress ends.
    void StepProgress();
    // Fills the bar up, removes it and puts the idle message back.
    void EndProgress();
    BOOL IsProgressShown() const { return m_bProgress; }
    CProgressCtrl* GetProgressCtrl() const { return m_pProgress; }

    // The width of `text` in the bar's font.
    int GetTextWidth(const CString& text);

    // Kept for the application; a cleared flag repaints the bar.
    void SetBusy(BOOL busy);
    BOOL IsBusy() const { return m_bBusy; }

    void OnPaint();
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

private:
    void Redraw();

    COLORREF m_textColours[kPaneColourCount];
    COLORREF m_backColours[kPaneColourCount];
    CFont m_font;
    CProgressCtrl* m_pProgress = nullptr;
    int m_nMax = 0;
    int m_nPos = 0;
    BOOL m_bProgress = FALSE;
    BOOL m_bBusy = FALSE;

    DECLARE_MESSAGE_MAP()
};
