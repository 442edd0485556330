#pragma once
// "Génération de document terminée" (5108): the generation's result, and
// whether the document is to be shown ("&Oui" IDOK, "&Non" IDCANCEL).

#include "platform/ui/Dialog.h"

class CDialogFinGenerationDossier : public CDialog {
public:
    enum { IDD = 5108 };
    enum : UINT { IDC_MESSAGE = 8489 };

    explicit CDialogFinGenerationDossier(CWnd* parent = nullptr);

    // Set by the caller before DoModal.
    CString m_strMessage;

protected:
    BOOL OnInitDialog() override;
};
