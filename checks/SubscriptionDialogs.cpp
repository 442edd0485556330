/*
 * Lets the user pick the model whose object a subscription will refer to, and asks whether to
 * subscribe at all. The model dialog lists candidate paths, and both a selected line and a file
 * browsed for end in OnOK. OnOK opens the model, looks the object up by type code and name, and
 * closes the dialog only when it is found, with path, object id and model key stored together.
 */
#include "checks/SubscriptionDialogs.h"

#include "document/MessageDoc.h"
#include "foundation/ApplicationHost.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

namespace {

constexpr UINT kIdsOtherModelTitle = 9;
constexpr UINT kIdsSelectModel = 10;
constexpr UINT kIdsObjectNotFound = 12;
constexpr UINT kIdsCannotChooseModel = 17;
constexpr UINT kIdsNoOtherModel = 31;
// Width in pixels that the list can scroll sideways, for paths longer than the control.
constexpr int kListExtent = 800;

// The file filter of a model kind's documents; every file for a kind
// without a document template (no application: headless runs).
CString ModelFilter(WORD kind)
{
    const CApplicationHost* app = GetApplicationHost();
    const CDocTemplate* docTemplate = app ? app->GetDocTemplate(kind) : nullptr;
    const CString filter = docTemplate ? docTemplate->GetFileFilter() : CString();
    // A CFileDialog filter ends with two bars, as the fallback does; one is added here to the
    // template's own text.
    return filter.IsEmpty() ? CString("*.*|*.*||") : filter + "|";
}

} // namespace

// --- CDialogConfirmationAbonnement ---------------------------------------------------------------

CDialogConfirmationAbonnement::CDialogConfirmationAbonnement(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogConfirmationAbonnement::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_DONT_PROPOSE, m_bDontPropose);
}

// CDialog::OnCancel closes without reading the controls, unlike OnOK, so the transfer has to be
// asked for here, before the window goes.
void CDialogConfirmationAbonnement::OnCancel()
{
    // "&Non" keeps the box's state too.
    UpdateData(TRUE);
    CDialog::OnCancel();
}

// --- CDialogAbonnement -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogAbonnement, CDialog)
    ON_BN_CLICKED(IDC_OTHER_MODEL, OnOtherModel)
    ON_BN_CLICKED(IDC_SEARCH, OnSearch)
END_MESSAGE_MAP()

CDialogAbonnement::CDialogAbonnement(const CStringList& candidates, WORD typeCode, const CString& objectName,
                                     const CString& targetPath, WORD modelKind, CWnd* parent)
    : CDialog(IDD, parent), m_wTypeCode(typeCode), m_strObjectName(objectName), m_strTargetPath(targetPath),
      m_wModelKind(modelKind)
{
    // The paths are copied, so the caller's list need not outlive the constructor.
    for (POSITION pos = candidates.GetHeadPosition(); pos;)
        m_candidates.AddTail(candidates.GetNext(pos));
}

// Loads the model into a temporary document that is destroyed on return. The two results are
// written only on success; a file that fails to open, or throws while opening, counts as the
// object not being found.
BOOL CDialogAbonnement::LocateObjectInModel(const CString& path, WORD typeCode, const CString& name,
                                            LONG* objectId, DWORD* modelKey)
{
    // PENDING: CProject::LocateObjectInModel: a model open in the workspace is searched where it is.
    auto document = std::make_unique<CMessageDoc>();
    document->SetInteractive(FALSE);
    try {
        if (!document->OnOpenDocument(path))
            return FALSE;
    } catch (...) {
        return FALSE;
    }
    // The object belongs to the temporary document, so only its id leaves this function, never the
    // pointer.
    const CMessageObject* object = document->FindObject(typeCode, name);
    if (!object)
        return FALSE;
    *objectId = object->GetId();
    *modelKey = document->GetModelKey();
    return TRUE;
}

BOOL CDialogAbonnement::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must follow the base call and precede every use of m_list, which has no window until then.
    m_list.SubclassDlgItem(IDC_MODELS, this);
    SetWindowText(GetWindowText() + " " + m_strObjectName);
    m_list.SetHorizontalExtent(kListExtent);
    for (POSITION pos = m_candidates.GetHeadPosition(); pos;)
        m_list.AddString(m_candidates.GetNext(pos));
    // The dialog stays open after the message, since a model can still be browsed for.
    if (m_candidates.IsEmpty())
        AfxMessageBox(AfxLoadString(kIdsNoOtherModel), MB_OK | MB_ICONINFORMATION);
    // The first candidate is tried without asking. If the object is there, the dialog ends before
    // it is shown; if not, OnOK removes the line and the user chooses among the rest.
    if (m_bSingleReference && m_list.GetCount() > 0) {
        m_list.SetCurSel(0);
        OnOK();
    }
    return TRUE;
}

void CDialogAbonnement::OnOK()
{
    const int selected = m_list.GetCurSel();
    // GetCurSel gives -1 when no line is selected.
    if (selected < 0) {
        AfxMessageBox(AfxLoadString(kIdsSelectModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString path;
    m_list.GetText(selected, path);
    LONG objectId = 0;
    DWORD modelKey = 0;
    if (!LocateObjectInModel(path, m_wTypeCode, m_strObjectName, &objectId, &modelKey)) {
        AfxMessageBox(AfxLoadString(kIdsObjectNotFound), MB_OK | MB_ICONEXCLAMATION);
        // The line is removed so that the same failing model is not picked again; the dialog
        // remains open.
        m_list.DeleteString(static_cast<UINT>(selected));
        return;
    }
    m_chosen = {path, objectId, modelKey};
    EndDialog(IDOK);
}

void CDialogAbonnement::OnOtherModel()
{
    const CString filter = ModelFilter(m_wModelKind);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    // m_ofn stores bare pointers, so title and directory are kept in locals that last until
    // DoModal returns; a temporary would leave a dangling pointer.
    const CString title = AfxLoadString(kIdsOtherModelTitle);
    dialog.m_ofn.lpstrTitle = title;
    const CString directory = GetDefaultDirectory();
    dialog.m_ofn.lpstrInitialDir = directory;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // The target model itself is refused, letters' case aside, as Windows paths ignore it.
    if (path.CompareNoCase(m_strTargetPath) == 0) {
        AfxMessageBox(AfxLoadString(kIdsCannotChooseModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A path already listed is reused rather than added twice.
    int line = -1;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString text;
        m_list.GetText(i, text);
        if (text.CompareNoCase(path) == 0) {
            line = i;
            break;
        }
    }
    if (line < 0)
        line = m_list.AddString(path);
    // AddString returned the line's real index, which holds even if the list sorts. OnOK then
    // applies the same checks as for a listed model.
    m_list.SetCurSel(line);
    OnOK();
}

void CDialogAbonnement::OnSearch()
{
    // PENDING: CDialogRechercheObjet: the directory search 25804; its result closes this dialog with IDOK.
}
