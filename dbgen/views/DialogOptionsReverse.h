#pragma once
// "Options de reverse engineering": the reverse options kept in the
// profile: detail level of the results window, warnings and errors shown,
// tab spacing of scripts, choice of the objects retrieved, temporary tables.

#include "platform/ui/Dialog.h"

class CDialogOptionsReverse : public CDialog {
public:
    enum { IDD = 25816 };
    enum : UINT {
        IDC_DETAIL_MIN = 8900,
        IDC_DETAIL_MEDIUM = 8901,
        IDC_DETAIL_MAX = 8902,
        IDC_ERRORS = 26028,
        IDC_WARNINGS = 26029,
        IDC_TAB_SPACING = 26030,
        IDC_SELECT_OBJECTS = 26031,
        IDC_GLOBAL_TEMPORARY = 26032,
        IDC_LOCAL_TEMPORARY = 26033,
    };

    explicit CDialogOptionsReverse(CWnd* parent = nullptr);

    // 0 mini, 1 moyen, 2 maxi.
    int m_nDetailLevel = 1;
    int m_bWarnings = 1;
    int m_bErrors = 1;
    UINT m_nTabSpacing = 8;
    int m_bSelectObjects = 1;
    int m_bGlobalTemporary = 1;
    int m_bLocalTemporary = 1;

    // Reads the seven values from the profile (defaults when missing).
    void Load();
    void Save() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDetailLevel(UINT id);

    DECLARE_MESSAGE_MAP()
};
