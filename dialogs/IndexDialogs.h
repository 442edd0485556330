#pragma once
// The small dialogs of a table's indexes: what an index is built on (the
// primary key, a foreign key, an alternate key or nothing in particular) and
// a read-only text window for generated SQL.

#include "platform/ui/Dialog.h"

class CTable;

// "Veuillez sélectionner le type d'index". The caller sets m_wKind from the
// index, runs the dialog and, unless cancelled, stores m_lSource and m_wKind
// in the index (kind 4 also marks it as an alternate-key index).
class CDialogTypeIndex : public CDialog {
public:
    enum { IDD = 20235 };
    enum : UINT {
        IDC_SIMPLE = 8900, IDC_PRIMARY_KEY = 8901, IDC_FOREIGN_KEY = 8902, IDC_ALTERNATE_KEY = 8903,
        IDC_FOREIGN_KEYS = 8700,
    };
    // 1 primary key, 2 foreign key, 3 simple, 4 alternate key.
    enum : WORD { kPrimaryKey = 1, kForeignKey = 2, kSimple = 3, kAlternateKey = 4 };

    CDialogTypeIndex(CTable* table, LONG source, CWnd* parent = nullptr);

    // In: the key the index is built on (0 none); out: the chosen key's id, 0 for none.
    LONG m_lSource = 0;
    WORD m_wKind = kSimple;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CheckRadio(UINT id);
    UINT CheckedRadio() const;
    void UpdateStates();

    CTable* m_pTable; // not owned
};

// "Visualisation du code SQL généré": the caller's text under its title line.
class CDialogVisualisationSQL : public CDialog {
public:
    enum { IDD = 20302 };
    enum : UINT { IDC_TEXT = 8850, IDC_TITLE = 8750 };

    explicit CDialogVisualisationSQL(CWnd* parent = nullptr);

    CString m_strText;
    CString m_strTitle;

protected:
    BOOL OnInitDialog() override;
};
