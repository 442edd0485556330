/*
 * Two small dialogs that turn a group of radio buttons into values for their caller. Each click
 * handler records the choice at once, so closing the dialog has no radio button to read back; only
 * the table names check box goes through data exchange.
 */
#include "dialogs/rules/ObjectChoiceDialogs.h"

#include "platform/ui/Button.h"
#include "platform/ui/WinApp.h"

// --- Existing object ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogObjetExistant, CDialog)
    ON_BN_CLICKED(IDC_COPY, OnCopy)
    ON_BN_CLICKED(IDC_SUBSCRIBE, OnSubscribe)
    ON_BN_CLICKED(IDC_NOTHING, OnNothing)
END_MESSAGE_MAP()

CDialogObjetExistant::CDialogObjetExistant(WORD typeCode, BOOL subscribeAllowed, CWnd* parent)
    : CDialog(IDD, parent), m_wTypeCode(typeCode), m_bSubscribeAllowed(subscribeAllowed)
{
}

BOOL CDialogObjetExistant::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(AfxGetMainWnd());
    if (CWnd* subscribe = GetDlgItem(IDC_SUBSCRIBE))
        subscribe->EnableWindow(m_bSubscribeAllowed);
    // The choice is an offset from IDC_COPY, where 0 checks IDC_COPY itself, so the ids up to
    // IDC_NOTHING must stay consecutive.
    CheckRadioButton(IDC_COPY, IDC_NOTHING, IDC_COPY + m_nChoice);
    return TRUE;
}

// --- Coherence of a rule --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogMiseEnCoherence, CDialog)
    ON_BN_CLICKED(IDC_UPDATE, OnUpdate)
    ON_BN_CLICKED(IDC_ADD_SYMBOLS, OnAddSymbols)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
END_MESSAGE_MAP()

CDialogMiseEnCoherence::CDialogMiseEnCoherence(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogMiseEnCoherence::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_TABLE_NAMES, m_bIncludeTableNames);
}

BOOL CDialogMiseEnCoherence::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_UPDATE, IDC_DELETE, IDC_UPDATE);
    if (CWnd* tableNames = GetDlgItem(IDC_TABLE_NAMES))
        tableNames->EnableWindow(FALSE);
    if (CWnd* update = GetDlgItem(IDC_UPDATE))
        update->SetFocus();
    // Returning TRUE would let Windows move the focus to its default control.
    return FALSE; // the focus is set
}

// Disabling the check box does not clear it, so a mark set earlier is still read into
// m_bIncludeTableNames.
void CDialogMiseEnCoherence::Choose(BOOL deleteInfo, BOOL updateComposition, BOOL tableNamesOffered)
{
    m_bDelete = deleteInfo;
    m_bUpdateComposition = updateComposition;
    if (CWnd* tableNames = GetDlgItem(IDC_TABLE_NAMES))
        tableNames->EnableWindow(tableNamesOffered);
}
