#pragma once
// "Historisation": the history setting of a data item, modal, for the
// attribute list dialog and the characteristic editor of the checks. The
// caller fills the three values and the caption, runs it and, on IDOK,
// stores those of the three that differ from the item's.

#include "platform/ui/Dialog.h"

class CDialogHistorisation : public CDialog {
public:
    enum { IDD = 13001 };
    enum : UINT { IDC_HISTORISED = 8950, IDC_DATATION = 8700, IDC_KEPT = 8850 };

    explicit CDialogHistorisation(CWnd* parent = nullptr);

    LONG m_lHistorisable = 0;
    LONG m_lDatation = 0;
    LONG m_lValuesKept = 0;
    CString m_strCaption;

protected:
    BOOL OnInitDialog() override;
    // A count beyond 16 bits is refused with a message and the dialog stays.
    void OnOK() override;
    void OnHistorisedClicked();
    DECLARE_MESSAGE_MAP()

private:
    // The controls from the values: list and count only while historisable.
    void ShowSetting();
};
