#pragma once
// "Enter Snap Points" (template 27961): edits an object's snap point list in
// a working copy; OK takes the records back into the edited list, Cancel
// leaves it as it was.

#include "forms/dialogs/HyperColorCombo.h"
#include "forms/dialogs/HyperListDlg.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

class CAnchorFmt;
class CAnchorSnap;

// The list of the dialog: each row the point's id at the left and, in blue,
// the name of its type at the right. A typed character goes to the Type combo.
class CAnchorSnapListBox : public CHyperListBox {
public:
    static constexpr COLORREF kTypeColor = 0x00FF0000;

    void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

protected:
    void DrawEntry(CDC* dc, const CRect& rect, CObject* item) override;
};

// The number fields: only "-" and digits reach them.
class CAnchorNumberEdit : public CEdit {
public:
    void OnChar(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

class CAnchorSnapsDlg : public CHyperListDlg {
public:
    enum : UINT {
        IDD = 27961,
        IDC_TYPE = 27672,
        IDC_DX = 27670,
        IDC_DY = 27740,
        IDC_BY_PIXEL = 27741,
        IDC_MAX_IN = 27748,
        IDC_MAX_OUT = 27744,
        IDC_GRID_OFFSET = 27746,
        IDC_USE_COLOR = 27749,
        IDC_COLOR = 27673,
        IDC_TIP = 27751,
    };
    static constexpr int kNumberChars = 4;

    // `format` is edited in place on OK; the working copy is a new object of
    // its class with its records, next id and limit.
    explicit CAnchorSnapsDlg(CAnchorFmt* format, CWnd* parent = nullptr);
    ~CAnchorSnapsDlg() override;

    CAnchorFmt* GetWorkingCopy() const { return m_pWork; }

    BOOL InitControls() override;
    void FillList() override;
    BOOL Transfer(BOOL save) override;
    CHyperListBox* GetListBox() override { return &m_list; }
    CObject* NewItem() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnTypeChange();
    void OnUseColor();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void ShowValues(const CAnchorSnap* snap);
    void EnableFields(BOOL selected);

    CAnchorFmt* m_pFmt;             // edited, not owned
    CAnchorFmt* m_pWork = nullptr;  // owned
    CAnchorSnapListBox m_list;
    CComboBox m_typeCombo;
    CHyperColorCombo m_colorCombo;
    CAnchorNumberEdit m_numberEdits[5];
    int m_nLastWidth = 0;

    // The fields, as the data exchange moves them.
    int m_nType = -1;
    int m_dX = 0;
    int m_dY = 0;
    int m_bByPixel = FALSE;
    int m_nMaxIn = 99;
    int m_nMaxOut = 99;
    int m_nGridOffset = 0;
    int m_bUseColor = FALSE;
    CString m_strTip;
};
