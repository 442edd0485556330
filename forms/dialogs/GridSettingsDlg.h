#pragma once
// The design view's grid settings (dialog 27907): whether the grid shows,
// whether objects snap to it or to the centre, its spacing and the four
// guide lines. It edits the view's values through pointers and writes them
// back only on OK.

#include "platform/ui/Dialog.h"

inline constexpr UINT kIdsGridSpacingOdd = 27009; // "Grid spacing must be even"

class CGridSettingsDlg : public CDialog {
public:
    enum {
        IDD = 27907,
        IDC_SNAP = 27658,
        IDC_WIDTH = 27659,
        IDC_HEIGHT = 27660,
        IDC_SHOW = 27661,
        IDC_GUIDE_LEFT = 27662,
        IDC_GUIDE_TOP = 27663,
        IDC_GUIDE_RIGHT = 27664,
        IDC_GUIDE_BOTTOM = 27665,
        IDC_CENTER = 27666,
    };
    // The flags' bits 1, 2 and 3 (values 2, 4, 8): grid shown, snap to the
    // grid, snap to the centre; the size: width in the low 16 bits, height
    // in the high ones; the guides (left, top, right, bottom; 0 = none), or
    // null when the view has none to offer.
    CGridSettingsDlg(DWORD* flags, DWORD* size, RECT* guides, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_bShow = 0;
    int m_bSnap = 0;
    int m_bCenter = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nGuides[4] = {};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnSnapClicked();
    DECLARE_MESSAGE_MAP()

private:
    DWORD* m_pFlags;
    DWORD* m_pSize;
    RECT* m_pGuides;
};
