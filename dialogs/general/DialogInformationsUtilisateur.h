#pragma once
// "Informations utilisateur": the user's name and organisation, which the
// workbench signs new objects and page headers with. The caller fills both
// texts before DoModal and, after IDOK, reads them back.

#include "platform/ui/Dialog.h"

class CDialogInformationsUtilisateur : public CDialog {
public:
    enum { IDD = 5041 };
    enum : UINT { IDC_USER_NAME = 212, IDC_ORGANISATION = 449 };
    // Both edits hold at most this many characters.
    static constexpr int kMaxLength = 32;

    explicit CDialogInformationsUtilisateur(CWnd* parent = nullptr);

    CString m_strUserName;
    CString m_strOrganisation;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
