/*
 * Collects the texts that describe a schema in string members and shows them in a modal dialog.
 * SetValue only fills the members; DoDataExchange ties each one to its control, so the values must
 * be set before the dialog is shown.
 */
#include "importers/porvel/DialogInfoImport.h"

#include "importers/porvel/PvReader.h"
#include "importers/porvel/PvReaderResources.h"

CDialogInfoImport::CDialogInfoImport(CWnd* parent) : CDialog(IDD, parent)
{
    InitModalIndirect(PvReaderDialogTemplate(IDD), parent);
}

bool CDialogInfoImport::SetValue(short objectType, short caractCode, const CString& text)
{
    CString* field = nullptr;
    // The type has to be tested before the code, because codes repeat between types: 5 with type
    // 52 is the label, but 5 with type 302 is the model type.
    if (objectType == kImport430Schema) {
        switch (caractCode) {
        case 0: field = &m_strName; break;
        case 5: field = &m_strLabel; break;
        case 10: field = &m_strAuthor; break;
        case 11: field = &m_strCreated; break;
        case 12: field = &m_strModified; break;
        case 13: field = &m_strDomain; break;
        case 305: field = &m_strGroup; break;
        default: break;
        }
    } else if (objectType == kImport430Model && caractCode == 5) {
        field = &m_strModelType;
    }
    // An unlisted pair leaves all the members as they were.
    if (!field)
        return false;
    *field = text;
    return true;
}

BOOL CDialogInfoImport::OnInitDialog()
{
    CenterWindow();
    return CDialog::OnInitDialog();
}

void CDialogInfoImport::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
    DDX_Text(dx, IDC_AUTHOR, m_strAuthor);
    DDX_Text(dx, IDC_GROUP, m_strGroup);
    DDX_Text(dx, IDC_CREATED, m_strCreated);
    DDX_Text(dx, IDC_MODIFIED, m_strModified);
    DDX_Text(dx, IDC_DOMAIN, m_strDomain);
    DDX_Text(dx, IDC_MODEL_TYPE, m_strModelType);
}
