#include "dialogs/relational/DialogChoixSGBD.h"

#include "controls/libraries/ModelListFillers.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

constexpr UINT kDllDbmsChanged = 51041;
constexpr UINT kDllNormalizeForDbms = 51042;

CString CurrentDbmsSection() { return GetDLLText(kDllSqlGenerationSection); }
CString CurrentDbmsValue() { return GetDLLText(kDllLastDriverKey); }

} // namespace

BEGIN_MESSAGE_MAP(CDialogChoixSGBD, CDialog)
    ON_CBN_SELCHANGE(CDialogChoixSGBD::IDC_DRIVERS, OnSelectionChanged)
    // Picking the line already shown changes no selection, yet it is the user's choice.
    ON_CBN_SELENDOK(CDialogChoixSGBD::IDC_DRIVERS, OnSelectionChanged)
END_MESSAGE_MAP()

CDialogChoixSGBD::CDialogChoixSGBD(CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_pDrivers(new CListDriverSGBD)
{
}

CDialogChoixSGBD::~CDialogChoixSGBD() { delete m_pDrivers; }

BOOL CDialogChoixSGBD::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    {
        CWaitCursor wait;
        try {
            m_pDrivers->Load();
        } catch (const CException&) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    const CString current = GetRegString(CurrentDbmsSection(), CurrentDbmsValue(), "");
    CDriverSGBD* selected = current.IsEmpty() ? nullptr : m_pDrivers->FindDriver(current);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    if (combo)
        FillDriverCombo(*m_pDrivers, combo, selected, FALSE, FALSE, FALSE, TRUE);
    // The line shown is the one OK takes, a current DBMS in the profile or not.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(combo && combo->GetCurSel() >= 0);
    return TRUE;
}

void CDialogChoixSGBD::OnSelectionChanged()
{
    const auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(combo && combo->GetCurSel() >= 0);
}

void CDialogChoixSGBD::OnOK()
{
    const auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DRIVERS));
    const int line = combo ? combo->GetCurSel() : -1;
    if (line < 0)
        return;
    auto* driver = static_cast<CDriverSGBD*>(combo->GetItemDataPtr(line));
    WriteRegString(CurrentDbmsSection(), CurrentDbmsValue(), driver->GetName());
    m_pChosen = driver;
    if (m_pDocument) {
        // The DBMS name is kept in the model's file: a new one is a change to save.
        if (m_pDocument->GetDbmsName() != driver->GetName()) {
            m_pDocument->SetDbmsName(driver->GetName());
            m_pDocument->SetModifiedFlag(TRUE);
        }
        // The document keeps the driver: the list's end must leave it alive.
        m_pDrivers->Remove(driver);
        m_pDocument->SetDriver(driver);
        if (m_pDocument->GetObjectCount() > 0 &&
            AfxMessageBox(GetDLLText(kDllDbmsChanged) + GetDLLText(kDllNormalizeForDbms),
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
            NormalizeNames(driver);
    }
    EndDialog(IDOK);
}

void CDialogChoixSGBD::NormalizeNames(CDriverSGBD* driver)
{
    CTransformationMLDMPD run;
    run.m_pDocument = m_pDocument;
    run.m_pDriver = driver;
    run.m_strDriverName = driver->GetName();
    const WORD label = static_cast<WORD>(kUndoNormalizeNames);
    m_pDocument->BeginUndo(label);
    try {
        run.NormalizeNames();
    } catch (const CUserException&) {
        // A cancel or a refused reserved word ends the normalisation; what
        // it named so far stays, in the same undo step, and the choice is made.
    }
    m_pDocument->EndUndo(label);
}

INT_PTR ChooseCurrentDbmsInDialog(CWnd* parent, CMessageDoc* document, CString* chosenName)
{
    CDialogChoixSGBD dialog(document, parent);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK && chosenName && dialog.GetChosenDriver())
        *chosenName = dialog.GetChosenDriver()->GetName();
    return result;
}
