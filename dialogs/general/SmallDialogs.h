#pragma once
// The shared small input dialogs: a new name that must not be taken yet, and
// one text value under a caption and a label.

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

// Asks for a new name; a name already in the given list box (compared
// without case) is refused and the dialog stays open.
class CDialogSaisieNom : public CDialog {
public:
    enum { IDD = 25206 };
    enum : UINT { IDC_PROMPT = 8750, IDC_NAME = 8142 };

    // `captionId` and `promptId` are string-table ids replacing the
    // template's texts; 0 keeps them. `takenNames` may be null.
    CDialogSaisieNom(CListBox* takenNames, UINT captionId = 0, UINT promptId = 0, CWnd* parent = nullptr);

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChangeName();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* m_pTakenNames;
    CString m_strCaption;
    CString m_strPrompt;
};

// Asks for one text value; Setup gives the caption, the label and the value.
class CDialogSaisieValeur : public CDialog {
public:
    enum { IDD = 25843 };
    enum : UINT { IDC_LABEL = 8750, IDC_VALUE = 8850 };

    explicit CDialogSaisieValeur(CWnd* parent = nullptr);
    void Setup(const CString& caption, const CString& label, const CString& value);

    CString m_strValue;
    CString m_strLabel;
    CString m_strCaption;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
