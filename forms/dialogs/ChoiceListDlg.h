#pragma once
// "Liste des choix" (template 27919): the choices of a combo box or a radio
// group, each a text with an unsigned value.

#include "forms/dialogs/HyperListDlg.h"
#include "forms/kit/ChoiceFmt.h"

class CChoiceListBox : public CHyperListBox {
protected:
    // The text at the left; the value ("%lu") in blue in the second font,
    // right-aligned 2 pixels from the right edge.
    void DrawEntry(CDC* dc, const CRect& rect, CObject* item) override;
};

class CChoiceListDlg : public CHyperListDlg {
public:
    enum : UINT {
        IDD = 27919,
        IDC_TEXT = 27669,
        IDC_VALUE = 27670,
        IDC_TEXT_LABEL = 27684,
        IDC_VALUE_LABEL = 27685,
        IDC_SEPARATOR = 27686,
    };

    // Edits `list`; Cancel gives it back as it was.
    CChoiceListDlg(CChoiceFmt* list, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL Transfer(BOOL save) override;
    CHyperListBox* GetListBox() override { return &m_list; }
    CObject* NewItem() override;
    void FillList() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnAddChoice();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    CChoiceFmt* m_pList;   // edited, not owned
    CChoiceFmt m_original; // the records as they were
    CChoiceListBox m_list;
    CString m_strText;
    UINT m_nValue = 0;
    int m_nLastWidth = -1;
};
