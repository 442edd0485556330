#include "checks/views/DialogConsolidation.h"

#include "checks/Consolidation.h"
#include "records/CaractConsolidation.h"

BEGIN_MESSAGE_MAP(CDialogConsolidation, CDialog)
    ON_CBN_SELCHANGE(CDialogConsolidation::IDC_KIND, OnKindChange)
    ON_LBN_SELCHANGE(CDialogConsolidation::IDC_OBJECTS, OnObjectsSelChange)
    ON_LBN_SELCHANGE(CDialogConsolidation::IDC_PRESENCE, UpdateButtons)
    ON_LBN_SELCHANGE(CDialogConsolidation::IDC_CHARACTERISTICS, UpdateButtons)
    ON_LBN_DBLCLK(CDialogConsolidation::IDC_CHARACTERISTICS, Expand)
    ON_BN_CLICKED(CDialogConsolidation::IDC_DETAIL, ShowDetail)
    ON_BN_CLICKED(CDialogConsolidation::IDC_REFERENCE, ToggleReference)
    ON_BN_CLICKED(CDialogConsolidation::IDC_ASSOCIATE, Associate)
    ON_BN_CLICKED(CDialogConsolidation::IDC_DELETE, DeleteObjects)
    ON_BN_CLICKED(CDialogConsolidation::IDC_CONSOLIDATE, ConsolidateCurrent)
    ON_BN_CLICKED(CDialogConsolidation::IDC_CONSOLIDATE_ALL, ConsolidateAll)
    ON_BN_CLICKED(CDialogConsolidation::IDC_EDIT_VALUE, EditValue)
    ON_BN_CLICKED(CDialogConsolidation::IDC_EXPAND, Expand)
    ON_BN_CLICKED(CDialogConsolidation::IDC_ONLY_DIFFERING_OBJECTS, OnOnlyDifferingObjects)
    ON_BN_CLICKED(CDialogConsolidation::IDC_ONLY_DIFFERING_CHARACTERISTICS, OnOnlyDifferingCharacteristics)
    ON_COMMAND_RANGE(9600, 9623, OnDataTypeCommand)
END_MESSAGE_MAP()

CDialogConsolidation::CDialogConsolidation(CConsolidation* run, CWnd* parent, UINT templateId)
    : CDialog(templateId, parent), m_pRun(run)
{
}

CDialogConsolidation::~CDialogConsolidation()
{
    DeleteConsolidationList(m_characteristics);
    // Closed without "&Sortir" (a test ending the dialog): the items still go.
    if (m_objects.GetSafeHwnd())
        FreeObjectItems();
}

void CDialogConsolidation::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_ONLY_DIFFERING_CHARACTERISTICS, m_bOnlyDifferingCharacteristics);
    DDX_Check(dx, IDC_ONLY_DIFFERING_OBJECTS, m_bOnlyDifferingObjects);
}

BOOL CDialogConsolidation::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_characteristicsBox.SubclassDlgItem(IDC_CHARACTERISTICS, this);
    m_presence.SubclassDlgItem(IDC_PRESENCE, this);
    m_objects.SubclassDlgItem(IDC_OBJECTS, this);
    m_kind.SubclassDlgItem(IDC_KIND, this);
    m_characteristicsBox.SetRun(m_pRun);
    m_presence.SetRun(m_pRun);
    m_objects.SetRun(m_pRun);
    if (CWnd* reference = GetDlgItem(IDC_REFERENCE))
        reference->ShowWindow(m_pRun && m_pRun->IsExtractRun() ? SW_HIDE : SW_SHOW);
    FillObjectKinds();
    UpdateButtons();
    return TRUE;
}

void CDialogConsolidation::FillObjectKinds() {}
void CDialogConsolidation::BuildObjectList() {}
void CDialogConsolidation::ShowDetail() {}
void CDialogConsolidation::ConsolidateAll() {}
void CDialogConsolidation::ConsolidateCurrent() {}
void CDialogConsolidation::DeleteObjects() {}
void CDialogConsolidation::SelectObject() {}
void CDialogConsolidation::LoadCurrentObject() {}
void CDialogConsolidation::FillPresenceList() {}
void CDialogConsolidation::FillCharacteristicList() {}
void CDialogConsolidation::UpdateButtons() {}
void CDialogConsolidation::ApplyReferenceRule(CMessageObject*, BOOL&, int&) {}
void CDialogConsolidation::RefreshGroupFigures(CMessageObject*) {}

void CDialogConsolidation::FreeObjectItems()
{
    for (int i = 0; i < m_objects.GetCount(); ++i)
        delete m_objects.GetItem(i);
    m_objects.ResetContent();
}

void CDialogConsolidation::Expand() {}
void CDialogConsolidation::Associate() {}
void CDialogConsolidation::ToggleReference() {}

void CDialogConsolidation::OnOK()
{
    CloseLists();
    CDialog::OnOK();
}

void CDialogConsolidation::OnCancel() {}

void CDialogConsolidation::CloseLists()
{
    m_characteristicsBox.ResetContent();
    FreeObjectItems();
    DeleteConsolidationList(m_characteristics);
}

void CDialogConsolidation::OnKindChange() {}
void CDialogConsolidation::OnObjectsSelChange() { SelectObject(); }
void CDialogConsolidation::OnOnlyDifferingObjects() {}
void CDialogConsolidation::OnOnlyDifferingCharacteristics() {}
