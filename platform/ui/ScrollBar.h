#pragma once
// CScrollBar: the "SCROLLBAR" window class — a scroll bar control (SBS_HORZ or
// SBS_VERT). As in Windows the bar does not move by itself: it tells its
// parent with WM_HSCROLL / WM_VSCROLL (SB_LINEUP... SB_THUMBTRACK,
// SB_THUMBPOSITION, SB_ENDSCROLL) and the parent sets the new position.

#include "platform/ui/CommCtrl.h"

class CScrollBar : public CWnd {
    DECLARE_DYNCREATE(CScrollBar)
public:
    CScrollBar() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetScrollPos() const;
    // The previous position.
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    void GetScrollRange(int* min, int* max) const;
    void SetScrollRange(int min, int max, BOOL redraw = TRUE);
    BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int GetScrollLimit() const;
    void ShowScrollBar(BOOL show = TRUE);
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
