#pragma once
// One characteristic's value viewed or changed from the model checks'
// consolidation: typed freely, chosen among allowed values, or, for coded
// values, edited as a list of codes and meanings. The caller puts the
// current value in and compares what comes back.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CListBox;

// "Saisie de valeur de caractéristique": a text, whole or real value.
class CDialogSaisieValeurCaract : public CDialog {
public:
    enum { IDD = 20204 };
    enum : UINT { IDC_LABEL = 8750, IDC_VALUE = 8850 };
    enum : WORD { kText = 1, kInteger = 2, kReal = 7 };

    CDialogSaisieValeurCaract(WORD kind, int maxLength, CWnd* parent = nullptr);

    // A number as the value kind keeps it: a whole number read from the
    // leading digits and written back, a real number with six significant
    // digits; zero (or no number) gives an empty value. Text as typed.
    static CString Normalize(WORD kind, const CString& text);

    CString m_strLabel;
    CString m_strValue;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    WORD m_wKind;
    int m_nMaxLength;
};

// "Sélection de valeur de caractéristique": one of the caller's values, in
// an editable combo box or, when not editable, a drop-down list.
class CDialogSelectionValeurCaract : public CDialog {
public:
    enum { IDD = 25247 };
    enum : UINT { IDC_LABEL = 8750, IDC_EDITABLE = 8700, IDC_FIXED = 8701 };

    // `values` stays the caller's.
    CDialogSelectionValeurCaract(const CStringList& values, const CString& value, CWnd* parent = nullptr);

    CString m_strLabel;
    CString m_strValue;
    BOOL m_bEditable = TRUE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    UINT VisibleCombo() const { return m_bEditable ? IDC_EDITABLE : IDC_FIXED; }
    const CStringList& m_values;
};

// "Saisie de valeurs codées": line i of the list always shows item i of
// m_values (CValeurCodee). After IDOK the caller takes the items; a
// cancelled dialog deletes them itself.
class CDialogValeursCodees : public CDialog {
public:
    enum { IDD = 25249 };
    enum : UINT { IDC_CREATE = 8800, IDC_MODIFY = 8801, IDC_DELETE = 8802, IDC_LIST = 8650, IDC_CODE = 8850,
                  IDC_MEANING = 8851 };

    explicit CDialogValeursCodees(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CObArray m_values;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSelChange();
    void OnCreate();
    void OnModify();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List();
    static CString LineText(const CString& code, const CString& meaning);
    // Another line than `except` starts with the code and " : ", case aside.
    BOOL IsDuplicate(const CString& code, int except) const;
    // The text form of coded values has no escape: its separators cannot be
    // part of a code or meaning (a message says so).
    BOOL AcceptsText(const CString& code, const CString& meaning);
    void ClearFields();
};
