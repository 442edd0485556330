#pragma once
// The dialog that shows the schema an import is about to read: its name, label,
// author, group, dates, domain and model type. Built from the library's own
// template 101, which the program's template of that number does not hide.

#include "platform/ui/Dialog.h"

class CDialogInfoImport : public CDialog {
public:
    enum { IDD = 101 };
    enum {
        IDC_NAME = 1001, IDC_LABEL = 1002, IDC_AUTHOR = 1003, IDC_GROUP = 1004,
        IDC_CREATED = 1005, IDC_MODIFIED = 1006, IDC_DOMAIN = 1007, IDC_MODEL_TYPE = 1008,
    };

    explicit CDialogInfoImport(CWnd* parent);

    // Stores the text of one field by the record and characteristic it comes
    // from; false for a pair that the dialog does not show.
    bool SetValue(short objectType, short caractCode, const CString& text);

    CString m_strName, m_strLabel, m_strAuthor, m_strGroup;
    CString m_strCreated, m_strModified, m_strDomain, m_strModelType;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
