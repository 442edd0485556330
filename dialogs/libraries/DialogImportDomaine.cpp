#include "dialogs/libraries/DialogImportDomaine.h"

#include "platform/ui/Resources.h"

namespace {
enum : UINT { kIdsImportQuestion = 1089 };
}

BEGIN_MESSAGE_MAP(CDialogImportDomaine, CDialog)
    ON_BN_CLICKED(IDNO, OnNo)
    ON_BN_CLICKED(CDialogImportDomaine::kAllId, OnAll)
END_MESSAGE_MAP()

BOOL CDialogImportDomaine::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CString text;
    text.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsImportQuestion)), static_cast<LPCTSTR>(m_strDomainName));
    SetDlgItemText(kTextId, text);
    return TRUE;
}

void CDialogImportDomaine::OnNo() { EndDialog(IDNO); }

void CDialogImportDomaine::OnAll() { EndDialog(IDYES); }
