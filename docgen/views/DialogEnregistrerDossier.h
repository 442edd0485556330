#pragma once
// "Enregistrer un dossier" (5064): what the dossier dialog's save-as does
// with a new name, a new dossier of that name or the current one renamed.

#include "platform/ui/Dialog.h"

class CDialogEnregistrerDossier : public CDialog {
public:
    enum { IDD = 5064 };
    enum : UINT {
        IDC_ACTION = 8214,   // what is to be done ("enregistrer le dossier")
        IDC_NEW_NAME = 8215, // the name typed
        IDC_OLD_NAME = 8216, // the current dossier's name
        IDC_CREATE = 310,    // "Créer un nouveau dossier ayant pour nom :"
        IDC_RENAME = 311     // "Renommer le dossier :"
    };

    explicit CDialogEnregistrerDossier(CWnd* parent = nullptr);

    // Set by the caller before DoModal.
    CString m_strAction;
    CString m_strNewName;
    CString m_strOldName;
    // The button checked on opening (-1: none); after OK, the one checked
    // (IDC_CREATE, IDC_RENAME, or 0 when none).
    int m_nChoice = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
