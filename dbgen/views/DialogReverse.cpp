/*
 * Starts a reverse from one of three driver lists and carries it through while the dialog's modal
 * loop is still running. Each start button leads to Start, which takes the driver from its own
 * list, stores its name in the registry and calls Run. Run settles the target view, asks what it
 * must ask, registers the driver and hands over to the exchange host. OnInitDialog reads the
 * stored name back, so the next opening proposes the same driver. Start closes with IDOK whichever
 * way Run returns, so that result alone does not tell a caller that a reverse took place.
 */
#include "dbgen/views/DialogReverse.h"

#include "controls/libraries/ModelListFillers.h"
#include "diagram/ExchangeHost.h"
#include "diagram/view/MessageView.h"
#include "document/DriverSGBD.h"
#include "document/KxInterfaceDriver.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/TypeRegistryHost.h"
#include "foundation/RegistryKey.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

BEGIN_MESSAGE_MAP(CDialogReverse, CDialog)
    ON_BN_CLICKED(IDC_ODBC_START, OnStartOdbc)
    ON_BN_CLICKED(IDC_SCRIPT_START, OnStartScript)
    ON_BN_CLICKED(IDC_DAO_START, OnStartDatabase)
END_MESSAGE_MAP()

namespace {

constexpr UINT kIdsScriptFilter = 317;
constexpr UINT kIdsDatabaseFilter = 318;

// The target view is busy while the run works; its figures are drawn again after it.
struct BusyMark {
    explicit BusyMark(CMessageView* view) : view(view)
    {
        if (view)
            view->SetBusy(TRUE);
    }
    // Runs on each way out of Run once the mark exists, exceptions included, so the view cannot
    // stay busy. A null view makes both ends do nothing.
    ~BusyMark()
    {
        if (view) {
            view->SetVisibleSetDirty(TRUE);
            view->Invalidate();
            view->SetBusy(FALSE);
        }
    }
    // A copy would have a destructor of its own and end the busy state while the run still works.
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;
    CMessageView* view;
};

} // namespace

CDialogReverse::CDialogReverse(CMessageView* targetView, BOOL newModelAllowed, CListDriverSGBD* drivers,
                               CWnd* parent)
    : CDialog(IDD, parent), m_pTargetView(targetView), m_bNewModelAllowed(newModelAllowed), m_pDrivers(drivers)
{
}

BOOL CDialogReverse::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (CWnd* newModel = GetDlgItem(IDC_NEW_MODEL))
        newModel->EnableWindow(m_bNewModelAllowed);
    CheckDlgButton(IDC_NEW_MODEL, BST_UNCHECKED);

    // An empty result means that no driver was stored yet: m_pDriver then stays null.
    const CString lastDriver = GetRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), "");
    if (!lastDriver.IsEmpty() && m_pDrivers)
        m_pDriver = m_pDrivers->FindDriver(lastDriver);
    if (m_pDrivers) {
        // Each list selects the last driver when it holds it, else its own first line.
        CDriverSGBD* odbc = m_pDriver;
        // Each fill receives its own local copy of the pointer, so whatever it does to it,
        // m_pDriver and the next list still start from the last driver.
        FillDriverCombo(*m_pDrivers, DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_ODBC_DRIVERS)), odbc, FALSE, FALSE,
                        FALSE, FALSE);
        CDriverSGBD* script = m_pDriver;
        FillDriverCombo(*m_pDrivers, DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_SCRIPT_DRIVERS)), script, TRUE,
                        FALSE, FALSE, FALSE);
        CDriverSGBD* database = m_pDriver;
        FillDaoDriverCombo(*m_pDrivers, DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DAO_DRIVERS)), database);
    }
    return TRUE;
}

void CDialogReverse::OnStartOdbc() { Start(IDC_ODBC_DRIVERS, kReverseOdbc); }
void CDialogReverse::OnStartScript() { Start(IDC_SCRIPT_DRIVERS, kReverseScript); }
void CDialogReverse::OnStartDatabase() { Start(IDC_DAO_DRIVERS, kReverseDatabase); }

void CDialogReverse::Start(UINT comboId, int kind)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(comboId));
    // A missing combo counts as no selection, which also keeps the null pointer away from
    // GetItemDataPtr below.
    const int line = combo ? combo->GetCurSel() : CB_ERR;
    if (line == CB_ERR)
        return;
    m_bNewModel = IsDlgButtonChecked(IDC_NEW_MODEL) == BST_CHECKED;
    m_pDriver = static_cast<CDriverSGBD*>(combo->GetItemDataPtr(line));
    if (!m_pDriver)
        return;
    // Stored before the run, so the choice is remembered even if the user then refuses the
    // confirmation or cancels the file dialog.
    WriteRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), m_pDriver->GetName());
    Run(kind);
    EndDialog(IDOK);
}

void CDialogReverse::Run(int kind)
{
    // The caller's view remains the target if any step towards a new model fails: no host, no
    // template, no document or no diagram view.
    CMessageView* target = m_pTargetView;
    if (m_bNewModel) {
        CTypeRegistryHost* host = GetTypeRegistryHost();
        CDocTemplate* logical = host ? host->GetDocTemplate(CMessageDoc::kLogical) : nullptr;
        if (CDocument* document = logical ? logical->OpenDocumentFile(nullptr) : nullptr)
            if (CMessageView* view = GetFirstDiagramView(document))
                target = view;
    }
    AfxPumpWaitingMessages();
    // Only a target that already holds objects needs the confirmation: with a count of 0, as in an
    // empty new model, the question is skipped.
    CMessageDoc* model = target ? target->GetDocument() : nullptr;
    if (model && model->GetObjectCount() > 0
        && AfxMessageBox(AfxLoadString(kIdsConfirmReverse), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    CString path;
    // An ODBC run asks for no file and passes an empty path on.
    if (kind == kReverseScript || kind == kReverseDatabase) {
        const BOOL script = kind == kReverseScript;
        const CString filter = AfxLoadString(script ? kIdsScriptFilter : kIdsDatabaseFilter);
        CFileDialog chooser(TRUE, script ? "SQL" : "mdb", nullptr,
                            OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, filter, this);
        if (chooser.DoModal() != IDOK)
            return;
        AfxPumpWaitingMessages();
        path = chooser.GetPathName();
    }

    // These three locals are destroyed in reverse order: the driver registration ends first, then
    // the wait cursor, and the view leaves its busy state last. Declared earlier, the mark would
    // also cover the questions above.
    BusyMark busy(target);
    CWaitCursor wait;
    InterfaceDriverRegistration registration(*m_pDriver);
    // Hidden, not ended: the run still uses this object, and Start calls EndDialog after it.
    ShowWindow(SW_HIDE);
    if (CExchangeHost* exchange = GetExchangeHost())
        exchange->ReverseEngineer(target, kind, path);
}
