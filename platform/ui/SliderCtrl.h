#pragma once
// CSliderCtrl: the "msctls_trackbar32" window class — a thumb moved along a
// range (0 to 100 until set). The track bar moves itself and tells its parent
// with WM_HSCROLL (WM_VSCROLL with TBS_VERT): TB_LINEUP... TB_THUMBTRACK while
// dragging, TB_THUMBPOSITION when the thumb is let go, TB_ENDTRACK after each action.

#include "platform/ui/CommCtrl.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNCREATE(CSliderCtrl)
public:
    CSliderCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetPos() const;
    void SetPos(int pos);
    void GetRange(int& min, int& max) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int min, int max, BOOL redraw = FALSE);
    void SetRangeMin(int min, BOOL redraw = FALSE);
    void SetRangeMax(int max, BOOL redraw = FALSE);
    int GetLineSize() const;
    int SetLineSize(int size);
    int GetPageSize() const;
    int SetPageSize(int size);
    // Tick marks every `frequency` positions (TBS_AUTOTICKS).
    void SetTicFreq(int frequency);
    BOOL SetTic(int pos);
    void ClearTics(BOOL redraw = FALSE);
    UINT GetNumTics() const;
    void SetSelection(int min, int max);
    void GetSelection(int& min, int& max) const;
    void ClearSel(BOOL redraw = FALSE);
    void GetChannelRect(RECT* rect) const;
    void GetThumbRect(RECT* rect) const;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
