#pragma once
// CSpinButtonCtrl: the "msctls_updown32" window class — a pair of arrows that
// step a position within a range (100 down to 0 until set, so that the up
// arrow lowers it, as in Windows). A step is first offered to the parent
// (UDN_DELTAPOS, which may refuse or change it), then WM_VSCROLL (WM_HSCROLL
// with UDS_HORZ) tells the new position. With UDS_SETBUDDYINT the buddy
// window shows the position; UDS_AUTOBUDDY takes the window created just
// before as buddy, UDS_ALIGNRIGHT / UDS_ALIGNLEFT place the arrows beside it.

#include "platform/ui/CommCtrl.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNCREATE(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL SetAccel(int count, UDACCEL* accel);
    UINT GetAccel(int count, UDACCEL* accel) const;
    int SetBase(int base);
    UINT GetBase() const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    // The previous position.
    int SetPos(int pos);
    // The low word is the position, the high word non-zero when the buddy's text is not a number.
    int GetPos() const;
    int SetPos32(int pos);
    int GetPos32(BOOL* error = nullptr) const;
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
