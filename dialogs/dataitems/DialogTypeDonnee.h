#pragma once
// "Type de donnée": what the data type menu cannot set — repetition with a
// number of values, a free type name, and the counter with its initial value
// and increment. The caller fills the members, runs the dialog and, after
// IDOK, takes them back; the dialog changes no model object itself.

#include "platform/ui/Dialog.h"

class CDialogTypeDonnee : public CDialog {
public:
    enum { IDD = 5008 };
    enum : UINT {
        IDC_REPEATED = 389, IDC_VALUE_COUNT = 255, IDC_OTHER_TYPE = 26040, IDC_OTHER_TYPE_NAME = 449,
        IDC_COUNTER = 26041, IDC_COUNTER_START = 26038, IDC_COUNTER_STEP = 26039,
    };

    explicit CDialogTypeDonnee(CWnd* parent = nullptr);

    int m_nInitialValue = 1;
    int m_nIncrement = 1;
    int m_bOtherType = 0;   // 1: the type is the free type named m_strOtherTypeName
    int m_bCounter = 0;
    int m_nRepeated = 0;    // 0 unchecked, 1 checked, 2 mixed (several items edited at once)
    int m_nValueCount = 0;
    int m_bThreeState = 0;  // several items: "Multivaluée" may stay mixed
    CString m_strOtherTypeName;
    int m_bRepetitionAllowed = 1; // 0 for an identifier

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnRepeatedClicked();
    void OnOtherTypeClicked();
    void OnCounterClicked();
    DECLARE_MESSAGE_MAP()

private:
    int CheckOf(UINT id) const;
    void Enable(UINT id, BOOL enable);
};
