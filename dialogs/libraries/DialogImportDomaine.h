#pragma once
// "Import de domaines": what to do with an imported domain whose name the
// library has already. Ends with IDOK ("&Oui"), IDNO ("&Non"), IDYES
// ("&Tout") or IDCANCEL.

#include "platform/ui/Dialog.h"

class CDialogImportDomaine : public CDialog {
public:
    enum : UINT { IDD = 5042, kTextId = 8144, kAllId = 315 };
    explicit CDialogImportDomaine(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strDomainName;

protected:
    BOOL OnInitDialog() override;
    void OnNo();
    void OnAll();
    DECLARE_MESSAGE_MAP()
};
