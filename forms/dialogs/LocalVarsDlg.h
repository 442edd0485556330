#pragma once
// "Variables locales" (template 27917): a form's local variables, each with
// a type, a name, an initial value and whether the run's value is kept.
// The value field accepts only what the type can hold.

#include "forms/dialogs/HyperListDlg.h"
#include "forms/kit/LocalFmt.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

// Rows in index order: "%d.", the type's name in blue, the name.
class CLocalVarListBox : public CHyperListBox {
public:
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

protected:
    void DrawEntry(CDC* dc, const CRect& rect, CObject* item) override;
};

// An edit that takes only the characters of its set (any printable one
// when the set is empty); Backspace and Enter pass, Tab moves on, others beep.
class CFilteredEdit : public CEdit {
public:
    void SetFilter(const CString& accepted, int maxChars);
    const CString& GetAccepted() const { return m_strAccepted; }

    void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAccepted;
};

class CLocalVarsDlg : public CHyperListDlg {
public:
    enum : UINT {
        IDD = 27917,
        IDC_NAME = 27669,
        IDC_VALUE = 27670,
        IDC_PERSISTENT = 27671,
        IDC_TYPE = 27672,
        IDC_TYPE_LABEL = 27684,
        IDC_NAME_LABEL = 27685,
        IDC_VALUE_LABEL = 27686,
        IDC_SEPARATOR = 27687,
    };
    static constexpr UINT kIdsNamePrefix = 27278; // "L_"

    CLocalVarsDlg(CLocalFmt* list, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL Transfer(BOOL save) override;
    CHyperListBox* GetListBox() override { return &m_list; }
    BOOL InitControls() override;
    CObject* NewItem() override;
    void FillList() override;
    void OnItemMoved(CObject* item, int newIndex) override;
    void OnItemDeleting(int index) override;
    void OnOK() override;
    void OnCancel() override;

    void OnTypeChanged();

    DECLARE_MESSAGE_MAP()

    // The characters and the length the value field takes for a type.
    static void GetValueFilter(int type, CString& accepted, int& maxChars);

private:
    void ApplyFilter(int type);

    CLocalFmt* m_pList;   // edited, not owned
    CLocalFmt m_original; // the records (and bindings) as they were
    CLocalVarListBox m_list;
    CFilteredEdit m_value;
    int m_nTypeIndex = -1;
    CString m_strName;
    CString m_strValue;
    int m_nPersistent = 0;
};
