#pragma once
// "Mise à jour base de données": an archived table or attribute whose name
// the current model no longer has; the user chooses its new name among the
// candidates, or its deletion (the last line, chosen at the start).

#include "platform/ui/Dialog.h"

class CMapStringToOb;

class CDialogMiseAJourBase : public CDialog {
public:
    enum { IDD = 20121 };
    enum : UINT {
        IDC_CANDIDATES = 8650,
        IDC_TABLE = 8750,
        IDC_ATTRIBUTE_LABEL = 8751,
        IDC_ATTRIBUTE = 8752,
    };

    // The candidates (generated names to objects) are the caller's.
    explicit CDialogMiseAJourBase(CMapStringToOb* candidates, CWnd* parent = nullptr);

    CString m_strTable;
    CString m_strAttributeLabel;
    CString m_strAttribute;
    CObject* m_pChosen = nullptr; // out: a candidate, null for the deletion

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelectionChanged();
    void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    CMapStringToOb* m_pCandidates;
};
