#include "dialogs/VolumeDialog.h"

namespace {
// "Volume globale des tables :", the first row's label in a logical model.
constexpr UINT kIdsTablesVolume = 22001;
} // namespace

CDialogVolumeModele::CDialogVolumeModele(WORD modelKind, CWnd* parent) : CDialog(IDD, parent), m_wModelKind(modelKind) {}

BOOL CDialogVolumeModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_wModelKind == kLogical) {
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
    DDX_Text(dx, IDC_FIRST_COMPUTED, m_strFirstComputed);
    DDX_Text(dx, IDC_FIRST_ESTIMATED, m_strFirstEstimated);
    DDX_Text(dx, IDC_SECOND_COMPUTED, m_strSecondComputed);
    DDX_Text(dx, IDC_SECOND_ESTIMATED, m_strSecondEstimated);
    DDX_Text(dx, IDC_TOTAL_COMPUTED, m_strTotalComputed);
    DDX_Text(dx, IDC_TOTAL_ESTIMATED, m_strTotalEstimated);
}
