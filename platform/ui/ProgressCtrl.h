#pragma once
// CProgressCtrl: the "msctls_progress32" window class — a bar that shows a
// position within a range (0 to 100 until set), advanced by steps (10 until set).

#include "platform/ui/CommCtrl.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNCREATE(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // The previous position; a position outside the range is taken to its nearest end.
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    // Advances by the step; past the end the position starts over from the other end.
    int StepIt();
    COLORREF SetBarColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
