/*
 * Shows six volume texts prepared by the caller. The base OnInitDialog runs the exchange that
 * writes them into the controls, and only then is the second row hidden and the first row
 * relabelled for a tables-only model.
 */
#include "dialogs/diagram/DialogVolumeModele.h"

namespace {
// "Volume globale des tables :", the first row's label in a logical model.
constexpr UINT kIdsTablesVolume = 22001;
} // namespace

CDialogVolumeModele::CDialogVolumeModele(const Volumes& volumes, CWnd* parent) : CDialog(IDD, parent), m_volumes(volumes)
{
}

BOOL CDialogVolumeModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_volumes.tablesOnly) {
        // A logical model has tables only: no relationship row.
        for (UINT id : {IDC_SECOND_LABEL, IDC_SECOND_COMPUTED, IDC_SECOND_ESTIMATED})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        SetDlgItemText(IDC_FIRST_LABEL, AfxLoadString(kIdsTablesVolume));
    }
    return TRUE;
}

void CDialogVolumeModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_FIRST_COMPUTED, m_volumes.firstComputed);
    DDX_Text(dx, IDC_FIRST_ESTIMATED, m_volumes.firstEstimated);
    // The second row is exchanged even for a tables-only model: hiding a control does not destroy
    // it, so the exchange still finds it.
    DDX_Text(dx, IDC_SECOND_COMPUTED, m_volumes.secondComputed);
    DDX_Text(dx, IDC_SECOND_ESTIMATED, m_volumes.secondEstimated);
    DDX_Text(dx, IDC_TOTAL_COMPUTED, m_volumes.totalComputed);
    DDX_Text(dx, IDC_TOTAL_ESTIMATED, m_volumes.totalEstimated);
}
