#pragma once
// "Gestion des onglets": the tabs of a mock-up tab control. Names, tool-tip
// texts, additions and deletions take effect on the control at once; the
// new order only when the dialog closes with "Fermer".

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CTabButton;
class CTabCtrlOb;

class CDialogOnglets : public CDialog {
public:
    enum { IDD = 27962 };
    enum : UINT {
        IDC_NAME = 27745,
        IDC_TOOLTIP = 27746,
        IDC_TABS = 27747,
        IDC_ADD = 27681,
        IDC_DELETE = 27675,
        IDC_UP = 27682,
        IDC_DOWN = 27683,
    };

    CDialogOnglets(CTabCtrlOb* tabControl, CWnd* parent = nullptr);

    void OnSelectTab();
    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();

protected:
    BOOL OnInitDialog() override;
    // "Fermer": the tab list takes the entries' order.
    void OnOK() override;
    void OnNameKillFocus();
    void OnToolTipKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    CTabButton* SelectedTab() const;
    void Move(int by);

    CTabCtrlOb* m_pTabControl;
    CListBox m_tabs;
};
