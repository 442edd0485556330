/*
 * Moves paste choices between the dialogs' controls and their public members. The caller sets the
 * question and the starting choices before running a dialog; the base OnInitDialog writes them to
 * the controls, and OK reads the choices back through the same DoDataExchange.
 */
#include "dialogs/diagram/PasteConflictDialogs.h"

CDialogCollerTable::CDialogCollerTable(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogCollerTable::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDialogCollerTable::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_ADD_ATTRIBUTES, m_choices.addAttributes);
    DDX_Check(dx, IDC_REPLACE_ATTRIBUTES, m_choices.replaceAttributes);
    DDX_Check(dx, IDC_REPLACE_KEY, m_choices.replaceKey);
    DDX_Check(dx, IDC_ADD_INDEXES, m_choices.addIndexes);
    DDX_Check(dx, IDC_MODIFY_INDEXES, m_choices.modifyIndexes);
    DDX_Check(dx, IDC_DELETE_MISSING, m_choices.deleteMissing);
    DDX_Text(dx, IDC_QUESTION, m_strQuestion);
}

CDialogCollerItems::CDialogCollerItems(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

BOOL CDialogCollerItems::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDialogCollerItems::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_QUESTION, m_strQuestion);
    // DDX_Radio exchanges a zero-based position in the group that starts at the given button, with
    // -1 for no button checked. Checking the second button of the IDC_KEEP group therefore gives
    // existing = 1.
    DDX_Radio(dx, IDC_KEEP, m_choices.existing);
    DDX_Radio(dx, IDC_IGNORE, m_choices.added);
}

CDialogCollerProprietes::CDialogCollerProprietes(CWnd* parent) : CDialogCollerItems(IDD, parent) {}

void CDialogCollerProprietes::DoDataExchange(CDataExchange* dx)
{
    CDialogCollerItems::DoDataExchange(dx);
    DDX_Check(dx, IDC_DELETE_MISSING, m_choices.deleteMissing);
}

CDialogCollerInformations::CDialogCollerInformations(CWnd* parent) : CDialogCollerItems(IDD, parent) {}
