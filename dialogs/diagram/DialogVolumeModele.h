#pragma once
// "Calcul du volume global du modèle (en milliers)": shows the estimated and
// calculated volumes that the view's command computed. The caller gives the
// six texts and runs the dialog; nothing comes back from it.

#include "diagram/DiagramDialogHost.h"
#include "platform/ui/Dialog.h"

class CDialogVolumeModele : public CDialog {
public:
    enum { IDD = 22001 };
    enum : UINT {
        IDC_FIRST_ESTIMATED = 22002, IDC_FIRST_COMPUTED = 22003, IDC_SECOND_ESTIMATED = 22004,
        IDC_TOTAL_ESTIMATED = 22005, IDC_SECOND_COMPUTED = 22006, IDC_TOTAL_COMPUTED = 22007,
        IDC_FIRST_LABEL = 22008, IDC_SECOND_LABEL = 22009,
    };
    using Volumes = CDiagramDialogHost::ModelVolumeTexts;

    // `tablesOnly` (a logical model) hides the second row.
    explicit CDialogVolumeModele(const Volumes& volumes, CWnd* parent = nullptr);

    Volumes m_volumes;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
