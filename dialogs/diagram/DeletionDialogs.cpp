/*
 * Puts the questions of the delete command to the user: one choice for the whole selection, and
 * one dialog that serves both confirmations for a single object. The template id given to the
 * constructor also settles which pair of texts OnInitDialog loads. Every button, Cancel included,
 * ends in Answer, so DoModal returns the button's id and m_bSameChoice is filled whatever the
 * answer.
 */
#include "dialogs/diagram/DeletionDialogs.h"

#include "document/TypeRegistryHost.h"
#include "foundation/MessageObject.h"
#include "platform/vrdll/StringTable.h"

namespace {

// The text put in place of the first "%s" of a format; the text itself is
// never read as a format, so a "%" in an object's name shows as it is.
CString InsertText(const CString& format, const CString& text)
{
    // Without a "%s" the format comes back unchanged and the text is dropped. "Delete %s ?" with
    // "A%B" gives "Delete A%B ?", as only the two characters of the mark are replaced.
    const int at = format.Find("%s");
    return at < 0 ? format : format.Left(at) + text + format.Mid(at + 2);
}

} // namespace

// ---------------------------------------------------------------------------
// CDialogSuppressionObjets

CDialogSuppressionObjets::CDialogSuppressionObjets(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogSuppressionObjets::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDialogSuppressionObjets::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // DDX_Radio counts from the first button of the group, so IDC_DELETE gives 0 and the next
    // button 1, which are the values of Choice.
    DDX_Radio(dx, IDC_DELETE, m_nChoice);
}

// ---------------------------------------------------------------------------
// CDialogConfirmerSuppression

BEGIN_MESSAGE_MAP(CDialogConfirmerSuppression, CDialog)
    ON_BN_CLICKED(IDC_DELETE_OBJECT, OnDeleteObject)
    ON_BN_CLICKED(IDC_REMOVE_FIGURE, OnRemoveFigure)
    ON_BN_CLICKED(IDC_IGNORE, OnIgnore)
END_MESSAGE_MAP()

CDialogConfirmerSuppression::CDialogConfirmerSuppression(UINT templateId, CMessageObject* object,
                                                         BOOL ignoreDisabled, CWnd* parent)
    : CDialog(templateId, parent), m_bIgnoreDisabled(ignoreDisabled), m_pObject(object),
      m_bDeletion(templateId == IDD_DELETE)
{
}

BOOL CDialogConfirmerSuppression::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Both stay empty without an object, and kind also when the registry does not know the type;
    // the mark then simply disappears from the text.
    CString kind;
    CString name;
    if (m_pObject) {
        if (CTypeRegistryHost* app = GetTypeRegistryHost(); app && app->GetObjetType(m_pObject->GetTypeCode()))
            kind = AfxLoadString(app->GetObjetTypeNameId(m_pObject->GetTypeCode()));
        name = m_pObject->GetName();
    }
    SetWindowText(InsertText(AfxLoadString(m_bDeletion ? 283 : 285), kind));
    SetDlgItemText(IDC_TEXT, InsertText(AfxLoadString(m_bDeletion ? 282 : 284), name));
    if (CWnd* ignore = GetDlgItem(IDC_IGNORE))
        ignore->EnableWindow(!m_bIgnoreDisabled);
    return TRUE;
}

void CDialogConfirmerSuppression::Answer(INT_PTR answer)
{
    // Read before EndDialog, and by hand, since ending the dialog this way runs no data exchange.
    m_bSameChoice = IsDlgButtonChecked(IDC_SAME_CHOICE) == BST_CHECKED;
    EndDialog(answer);
}

void CDialogConfirmerSuppression::OnDeleteObject() { Answer(IDC_DELETE_OBJECT); }
void CDialogConfirmerSuppression::OnRemoveFigure() { Answer(IDC_REMOVE_FIGURE); }
void CDialogConfirmerSuppression::OnIgnore() { Answer(IDC_IGNORE); }
void CDialogConfirmerSuppression::OnCancel() { Answer(IDCANCEL); }
