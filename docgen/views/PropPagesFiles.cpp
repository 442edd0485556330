// The pages of the presentation files: cover page, page header and footer,
// table of contents, index.

#include "docgen/views/DialogAssocierMaquette.h"
#include "docgen/Dossier.h"
#include "docgen/EntetePiedDocument.h"
#include "docgen/views/PropPages.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/VrItem.h"

namespace {

using D = CDialogAssocierMaquette;
// Each row gives one page its control ids and, last, the kind of file passed to ChooseFile. The
// values are matched by position, so they must follow the order of the fields in Controls.
const CFilePropPage::Controls kCoverControls{449, 8177, 8223, 8178, D::kFileCoverPage};
const CFilePropPage::Controls kHeaderFooterControls{450, 8180, 8224, 8183, D::kFileHeaderFooter};
const CFilePropPage::Controls kContentsControls{451, 8185, 8225, 8186, D::kFileContents};
const CFilePropPage::Controls kIndexControls{452, 8188, 8226, 8189, D::kFileIndex};

} // namespace

// --- CFilePropPage -----------------------------------------------------------------------------

CFilePropPage::CFilePropPage(UINT templateId, const Controls& controls) : CDossierPage(templateId), m_ids(controls) {}

void CFilePropPage::Refresh()
{
    // StoredName goes through the current dossier without testing it, so the dossier is checked
    // first, here and in the handlers below.
    CString* stored = GetDossier() ? StoredName() : nullptr;
    if (!GetSafeHwnd() || !stored)
        return;
    AcceptDossierFileName(*stored);
    SetDlgItemText(static_cast<int>(m_ids.edit), *stored);
    for (UINT id : {m_ids.detach, m_ids.view})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(!stored->IsEmpty());
}

// The button ids are members that differ from page to page, while a message map needs constants,
// so clicks are dispatched here. Returning TRUE ends the handling; anything else goes on to the
// base class, through which the message maps are reached.
BOOL CFilePropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        const UINT id = LOWORD(wParam);
        if (id == m_ids.choose) {
            OnChoose();
            return TRUE;
        }
        if (id == m_ids.detach) {
            OnDetach();
            return TRUE;
        }
        if (id == m_ids.view) {
            OnView();
            return TRUE;
        }
    }
    return CDossierPage::OnCommand(wParam, lParam);
}

BOOL CFilePropPage::Attach(const CString& name)
{
    *StoredName() = name;
    return TRUE;
}

void CFilePropPage::OnChoose()
{
    if (!GetDossier())
        return;
    CString name = *StoredName();
    if (!Host().ChooseFile(m_ids.fileKind, name))
        return;
    // The new name is displayed before Attach, which may take time or open a message box. Refresh
    // then rereads the stored name, so if CPropPage05 refuses a file that does not compile, the
    // previous name comes back.
    SetDlgItemText(static_cast<int>(m_ids.edit), name);
    Attach(name);
    Refresh();
    AfterChange();
}

void CFilePropPage::OnDetach()
{
    if (!GetDossier())
        return;
    StoredName()->Empty();
    SetDlgItemText(static_cast<int>(m_ids.edit), "");
    Refresh();
    AfterChange();
}

void CFilePropPage::OnView()
{
    if (CString* stored = GetDossier() ? StoredName() : nullptr; stored && AcceptDossierFileName(*stored))
        OpenDocumentationFile(kDirDocuments, *stored);
}

// --- The four pages ------------------------------------------------------------------------------

CPropPage04::CPropPage04() : CFilePropPage(IDD, kCoverControls) {}
CString* CPropPage04::StoredName() { return &GetDossier()->m_strCoverFile; }

CPropPage06::CPropPage06() : CFilePropPage(IDD, kContentsControls) {}
CString* CPropPage06::StoredName() { return &GetDossier()->m_strTableOfContentsFile; }

CPropPage07::CPropPage07() : CFilePropPage(IDD, kIndexControls) {}
CString* CPropPage07::StoredName() { return &GetDossier()->m_strIndexFile; }

BEGIN_MESSAGE_MAP(CPropPage05, CFilePropPage)
    ON_BN_CLICKED(IDC_HEADER, OnHeaderFooter)
    ON_BN_CLICKED(IDC_FOOTER, OnHeaderFooter)
END_MESSAGE_MAP()

CPropPage05::CPropPage05() : CFilePropPage(IDD, kHeaderFooterControls) {}
CString* CPropPage05::StoredName() { return &GetDossier()->m_strHeaderFooterFile; }

void CPropPage05::Refresh()
{
    CFilePropPage::Refresh();
    CDossier* dossier = GetDossier();
    if (!GetSafeHwnd() || !dossier)
        return;
    // The base version may have returned early, hence the repeated test above. Setting a check box
    // from code sends no click, so this does not trigger OnHeaderFooter.
    CheckDlgButton(IDC_HEADER, dossier->m_bHeader ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FOOTER, dossier->m_bFooter ? BST_CHECKED : BST_UNCHECKED);
}

// Compiles the chosen file before storing its name. On failure the dossier keeps its previous name
// and the part is marked not ready.
BOOL CPropPage05::Attach(const CString& name)
{
    // The file is attached only once it compiles; the compiler tells its own faults.
    CEntetePiedDocument document(name, GetCurrentDossierSlot());
    if (!document.Compile()) {
        Host().SetHeaderFooterReady(FALSE);
        return FALSE;
    }
    AfxMessageBox(AfxLoadString(kIdsCompilationEnded), MB_OK);
    *StoredName() = name;
    document.SaveCompiled();
    // Readiness is asked of a new document object built after the save, and not deduced from the
    // compilation that has just succeeded.
    Host().SetHeaderFooterReady(CEntetePiedDocument(name, GetCurrentDossierSlot()).IsCompiled());
    return TRUE;
}

void CPropPage05::OnDetach()
{
    CDossier* dossier = GetDossier();
    if (!dossier)
        return;
    // Both flags are cleared before the base version runs, because it ends with the refresh and
    // the state update that read them.
    dossier->m_bHeader = FALSE;
    dossier->m_bFooter = FALSE;
    CFilePropPage::OnDetach();
}

void CPropPage05::OnHeaderFooter()
{
    CDossier* dossier = GetDossier();
    if (!dossier)
        return;
    // Both boxes share this handler, so the two are read each time and compared with the dossier;
    // if neither differs, nothing is updated.
    const BOOL header = IsDlgButtonChecked(IDC_HEADER) == BST_CHECKED;
    const BOOL footer = IsDlgButtonChecked(IDC_FOOTER) == BST_CHECKED;
    if (header == (dossier->m_bHeader != FALSE) && footer == (dossier->m_bFooter != FALSE))
        return;
    dossier->m_bHeader = header;
    dossier->m_bFooter = footer;
    AfterChange();
}

void CPropPage05::AfterChange()
{
    CDossier* dossier = GetDossier();
    // The part is written only with a header or a footer to write.
    const BOOL content = m_pElement && m_pElement->HasContent() && dossier && (dossier->m_bHeader || dossier->m_bFooter);
    Host().ApplyElementState(m_pElement, content);
}
