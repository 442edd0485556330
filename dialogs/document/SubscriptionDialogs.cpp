/*
 * Settles which model an object's subscription refers to, after a first yes-or-no dialog with a
 * box to stop the proposal. In the model dialog, a listed candidate and a browsed file both go
 * through OnOK, which looks the object up in that model, while the directory search delivers a
 * complete reference and skips the lookup. Both routes end by filling m_chosen and closing with
 * IDOK, so m_chosen counts only after that result.
 */
#include "dialogs/document/SubscriptionDialogs.h"

#include "checks/CheckDialogHost.h"
#include "checks/SubscriptionTexts.h"
#include "document/TypeRegistryHost.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/Project.h"

namespace {

constexpr UINT kIdsOtherModelTitle = 9;
constexpr UINT kIdsCannotChooseModel = 17;
constexpr UINT kIdsNoOtherModel = 31;
constexpr int kListExtent = 800;

// The file filter of a model kind's documents; every file for a kind
// without a document template (no application: headless runs).
CString ModelFilter(WORD kind)
{
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    const CDocTemplate* docTemplate = app ? app->GetDocTemplate(kind) : nullptr;
    const CString filter = docTemplate ? docTemplate->GetFileFilter() : CString();
    // CFileDialog expects its filter list to end in two bars, as the fallback does; one bar is
    // added to the template's own filter.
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

BOOL CDialogAbonnement::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_MODELS, this);
    SetWindowText(GetWindowText() + " " + m_strObjectName);
    // A list box does not work out its scroll width from its rows, so a fixed one lets long paths
    // be scrolled into view.
    m_list.SetHorizontalExtent(kListExtent);
    for (POSITION pos = m_candidates.GetHeadPosition(); pos;)
        m_list.AddString(m_candidates.GetNext(pos));
    // An empty list does not close the dialog: another file or the search can still supply a
    // model.
    if (m_candidates.IsEmpty())
        AfxMessageBox(AfxLoadString(kIdsNoOtherModel), MB_OK | MB_ICONINFORMATION);
    // Takes the first candidate without asking, which needs the list attached and filled by now.
    // If the object is found, the dialog ends during its initialisation; if not, OnOK removes that
    // row and the dialog stays open with the others.
    if (m_bSingleReference && m_list.GetCount() > 0) {
        m_list.SetCurSel(0);
        OnOK();
    }
    return TRUE;
}

void CDialogAbonnement::OnOK()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(AfxLoadString(kIdsSelectModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString path;
    m_list.GetText(selected, path);
    CObjectLocation location;
    // A model without the object loses its row, so it cannot be chosen again by mistake. The
    // dialog stays open and m_chosen is not touched.
    if (!GetWorkspaceProject().LocateObjectInModel(path, m_wTypeCode, m_strObjectName, location)) {
        AfxMessageBox(AfxLoadString(kIdsObjectNotFound), MB_OK | MB_ICONEXCLAMATION);
        m_list.DeleteString(static_cast<UINT>(selected));
        return;
    }
    m_chosen = {path, location.lObjectId, location.dwModelKey};
    EndDialog(IDOK);
}

void CDialogAbonnement::OnOtherModel()
{
    const CString filter = ModelFilter(m_wModelKind);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    const CString title = AfxLoadString(kIdsOtherModelTitle);
    // The structure stores pointers only, so the title and the directory are kept in named
    // variables until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    const CString directory = GetDefaultDirectory();
    dialog.m_ofn.lpstrInitialDir = directory;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // The target model cannot be its own source; it is refused before the list changes.
    if (path.CompareNoCase(m_strTargetPath) == 0) {
        AfxMessageBox(AfxLoadString(kIdsCannotChooseModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Looks for the file among the rows without regard to case: if row 2 holds "C:\M\A.MCD" and
    // "c:\m\a.mcd" is picked, line becomes 2 and no second row is added.
    int line = -1;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString text;
        m_list.GetText(i, text);
        if (text.CompareNoCase(path) == 0) {
            line = i;
            break;
        }
    }
    // AddString returns the row actually used, which in a sorted list need not be the last, so the
    // index is taken from it.
    if (line < 0)
        line = m_list.AddString(path);
    m_list.SetCurSel(line);
    // The picked file passes the same lookup as a listed one; if the object is not in it, its row
    // is removed again.
    OnOK();
}

void CDialogAbonnement::OnSearch()
{
    // The search has located the object already: no second lookup.
    CCheckDialogHost* host = GetCheckDialogHost();
    // A local receives the result so that a failed or cancelled search leaves m_chosen alone.
    // Without a host the button does nothing and the dialog stays open.
    SubscriptionReference found;
    if (host && host->SearchObjectInDirectory(m_wTypeCode, m_strObjectName, m_wModelKind, this, found)) {
        m_chosen = found;
        EndDialog(IDOK);
    }
}
