#pragma once
// CDialogInsertionVariable: picks one driver variable by category and gives
// its name, which the caller puts into a driver text at the caret.

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

class CListVariableDriver;

class CDialogInsertionVariable : public CDialog {
public:
    enum { IDD = 5089 };
    enum : UINT { IDC_VARIABLES = 8439, IDC_CATEGORIES = 8461 };

    // The list stays the caller's.
    explicit CDialogInsertionVariable(CListVariableDriver* variables, CWnd* parent = nullptr);

    // The chosen name, after IDOK.
    CString m_strResult;
    // The category shown: set before DoModal, read back after IDOK.
    WORD m_wCategory = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCategoryChanged();
    void OnVariableChanged();
    void OnVariableDoubleClicked();
    void UpdateOk();

    CListVariableDriver* m_pVariables;
    CComboBox m_categories;
    CListBox m_list;

    DECLARE_MESSAGE_MAP()
};
