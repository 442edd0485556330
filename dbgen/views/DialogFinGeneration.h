#pragma once
// "Fin de génération de script": how the generation went and how to run its
// script; "&Voir script" (IDOK) asks the caller to open it, "&Sortir" closes.

#include "platform/ui/Dialog.h"

class CDialogFinGeneration : public CDialog {
public:
    enum { IDD = 5101 };
    enum : UINT { IDC_MESSAGE = 8472, IDC_INSTRUCTIONS = 8473 };

    explicit CDialogFinGeneration(CWnd* parent = nullptr);

    CString m_strMessage;
    CString m_strInstructions;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};
