#pragma once
// The Magic v7 property dialogs: a table's database, an attribute's storage,
// a user type's options and pictures, the visual control of a user type or
// an attribute. Each reads and writes KX extended values.

#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

#include <vector>

namespace magic {

// Runs the picture editor of a user type's Magic type on its picture; when
// the user changes it, the type's picture, size and decimals in KX (marked
// modified). 1 after OK, 2 otherwise.
int RunPictureFlow(int type, CWnd* parent);

class CDialogParametresTable : public CDialog {
public:
    CDialogParametresTable(int table, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_table;
    CComboBox m_database;
};

class CDialogParametresAttribut : public CDialog {
public:
    CDialogParametresAttribut(int table, int attribute, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnVisualParameters();

    DECLARE_MESSAGE_MAP()

private:
    int m_table;
    int m_attribute;
    CComboBox m_modifiable, m_supported, m_storage;
};

class CDialogOptionsTypeUtilisateur : public CDialog {
public:
    CDialogOptionsTypeUtilisateur(int type, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPictures();
    void OnVisualParameters();

    DECLARE_MESSAGE_MAP()

private:
    int m_type;
    CComboBox m_nullAllowed;
};

// One kind of control offered by the visual parameters dialog.
struct CDescripteurControle {
    UINT button;
    char letter;
    DWORD flags;
    // Offered for Alpha, Numeric, Logical, Memo, Date, Time, Blob.
    bool offered[7];
};

class CDialogParametresVisuels : public CDialog {
public:
    enum Mode { kUserType = 0, kAttribute = 6 };
    // A user type (mode 0, `first`) or an attribute (mode 6, table and attribute).
    CDialogParametresVisuels(int mode, int first, int second, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString Value(short key) const;
    void SetValue(short key, const CString& text);
    void ChooseKind(UINT button);
    void FillStyles();
    void ApplyStyleRules();
    void FillBorders();
    void ApplyBorderRules();
    void OnStyleChanged();
    void OnBorderChanged();
    // Selects the entry with that data in the combo; FALSE when none has it.
    static BOOL SelectData(CComboBox& combo, DWORD data);

    int m_mode;
    int m_first;
    int m_second;
    std::vector<CDescripteurControle> m_descriptors;
    int m_current = -1;
    CComboBox m_style, m_border;
};

} // namespace magic
