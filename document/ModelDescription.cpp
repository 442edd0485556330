#include "document/ModelDescription.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "diagram/SubModel.h"
#include "foundation/ModelDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

#include <algorithm>

namespace {

enum : UINT {
    kIdsModelDescription = 270,
    kIdsSubModelDescription = 271,
    kIdsNameTaken = 25071,
};

} // namespace

// --- The dialog -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDescriptionSousModele, CDialog)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_NOTES, OnNotes)
    ON_BN_CLICKED(IDC_DOCUMENT, OnDocument)
END_MESSAGE_MAP()

CDialogDescriptionSousModele::CDialogDescriptionSousModele(CMessageDoc* document, CVuePartielle* subModel, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_pSubModel(subModel)
{
}

CString CDialogDescriptionSousModele::FormatDate(const CTime& time)
{
    CString text;
    text.Format("%d/%d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

void CDialogDescriptionSousModele::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATH, m_strPath);
    DDX_Text(dx, IDC_MODIFIED, m_strModified);
    DDX_Text(dx, IDC_CREATED, m_strCreated);
    DDX_Text(dx, IDC_VERSION, m_strVersion);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
    DDX_Text(dx, IDC_AUTHOR, m_strAuthor);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_PROJECT, m_strProject);
    DDX_Text(dx, IDC_MODEL_TYPE, m_strModelType);
}

void CDialogDescriptionSousModele::OnOK()
{
    CString name = GetDlgItemText(IDC_NAME);
    name.TrimLeft();
    name.TrimRight();
    if (m_pSubModel && m_pDocument && CompareTextNoCase(name, m_strFormerName) != 0) {
        for (POSITION pos = m_pDocument->GetFirstSubModelPosition(); pos;) {
            auto* other = static_cast<CVuePartielle*>(m_pDocument->GetNext(pos));
            if (other != m_pSubModel && CompareTextNoCase(other->GetName(), name) == 0) {
                AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
                if (CWnd* edit = GetDlgItem(IDC_NAME))
                    edit->SetFocus();
                return;
            }
        }
    }
    SetDlgItemText(IDC_NAME, name);
    CDialog::OnOK();
}

void CDialogDescriptionSousModele::EditText(UINT captionButton, CString& text)
{
    CString value = text;
    if (CModelDialogHost* host = GetModelDialogHost();
        host && host->EditValue(this, GetDlgItemText(IDC_NAME), GetDlgItemText(captionButton), value))
        text = value;
}

void CDialogDescriptionSousModele::OnAnnotation()
{
    EditText(IDC_ANNOTATION, m_strAnnotation);
}

void CDialogDescriptionSousModele::OnNotes()
{
    EditText(IDC_NOTES, m_strNotes);
}

void CDialogDescriptionSousModele::OnDocument()
{
    EditText(IDC_DOCUMENT, m_strDocument);
}

// --- The document's description commands ----------------------------------------------------------

void CMessageDoc::OnModelDescription()
{
    EditDescription(nullptr, FALSE);
}

void CMessageDoc::OnSubModelDescription()
{
    // A code no sub-model carries describes the whole model.
    EditDescription(FindSubModelByCode(m_wCurrentSubModelCode), FALSE);
}

void CMessageDoc::OnUpdateSubModelDescription(CCmdUI* cmdUI)
{
    // PENDING: CMessageView: the code of the sub-model the first view shows; the current code until then.
    const CString text = AfxLoadString(m_wCurrentSubModelCode != 0 ? kIdsSubModelDescription : kIdsModelDescription);
    cmdUI->SetText(text);
    cmdUI->Enable(TRUE);
}

BOOL CMessageDoc::EditDescription(CVuePartielle* subModel, BOOL isNew)
{
    CDialogDescriptionSousModele dialog(this, subModel);
    dialog.m_strPath = GetPathOrTitle();
    const CVuePartielle* typed = m_wModelKind == kProcessing ? GetShownSubModel() : GetFirstSubModel();
    if (typed)
        dialog.m_strModelType = typed->GetModelType();
    // PENDING: CExplorerView::GetWorkspaceName: when the project has an entry for this file (CProject::FindDocument).
    if (subModel) {
        dialog.m_bNew = isNew;
        dialog.m_strModified = CDialogDescriptionSousModele::FormatDate(subModel->GetModificationTime());
        dialog.m_strCreated = CDialogDescriptionSousModele::FormatDate(subModel->GetCreationTime());
        dialog.m_strVersion = subModel->GetVersion();
        dialog.m_strLabel = subModel->GetLabel();
        dialog.m_strAuthor = subModel->GetAuthor();
        dialog.m_strName = subModel->GetName();
        if (dialog.m_strProject.IsEmpty())
            dialog.m_strProject = subModel->GetProjectName();
        dialog.m_strAnnotation = subModel->GetAnnotation();
        dialog.m_strNotes = subModel->GetNotes();
        dialog.m_strDocument = subModel->GetLinkedFile();
    } else {
        dialog.m_strModified = CDialogDescriptionSousModele::FormatDate(m_timeModified);
        dialog.m_strCreated = CDialogDescriptionSousModele::FormatDate(m_timeCreated);
        dialog.m_strVersion = m_strVersionText;
        dialog.m_strLabel = m_strLabel;
        dialog.m_strAuthor = m_strAuthor;
        dialog.m_strName = m_strWorkspaceName;
        if (dialog.m_strName.IsEmpty()) {
            // The base of the path or title: no extension, no folders.
            CString name = GetPathOrTitle();
            if (const int dot = name.ReverseFind('.'); dot >= 0)
                name = name.Left(dot);
            if (const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/')); slash >= 0)
                name = name.Mid(slash + 1);
            dialog.m_strName = name;
        }
        if (dialog.m_strProject.IsEmpty())
            dialog.m_strProject = GetProjectName();
        dialog.m_strAnnotation = m_strAnnotation;
        dialog.m_strNotes = m_strFreeText;
        dialog.m_strDocument = GetAssociatedDocumentPath();
    }
    dialog.m_strFormerName = dialog.m_strName;
    if (dialog.DoModal() != IDOK)
        return FALSE;

    if (subModel) {
        subModel->SetVersion(dialog.m_strVersion);
        subModel->SetLabel(dialog.m_strLabel);
        subModel->SetAuthor(dialog.m_strAuthor);
        if (subModel->GetName() != dialog.m_strName) {
            if (isNew)
                subModel->SetName(dialog.m_strName);
            else
                RenameSubModel(subModel->GetName(), dialog.m_strName);
        }
        subModel->SetProject(dialog.m_strProject);
        subModel->SetAnnotation(dialog.m_strAnnotation);
        subModel->SetNotes(dialog.m_strNotes);
        subModel->SetLinkedFile(dialog.m_strDocument, 0);
        if (!isNew) {
            MarkModified(TRUE);
            RefreshTitleBlocks();
        }
    } else {
        MarkModified(TRUE);
        m_strVersionText = dialog.m_strVersion;
        m_strLabel = dialog.m_strLabel;
        m_strAuthor = dialog.m_strAuthor;
        m_strWorkspaceName = dialog.m_strName;
        // Named by the user: the first save no longer names the model after its file.
        m_pHeader->SetNewModel(FALSE);
        // PENDING: CProjectDocument::SetName: the project's entry of this file takes the name entered.
        m_strProject = dialog.m_strProject;
        m_strAnnotation = dialog.m_strAnnotation;
        m_strFreeText = dialog.m_strNotes;
        SetAssociatedDocumentPath(dialog.m_strDocument);
    }
    // PENDING: CExplorerView::RedrawTree: the workspace explorer redraws its tree.
    return TRUE;
}
