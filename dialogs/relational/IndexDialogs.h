#pragma once
// The small dialogs of a table's indexes: what an index is built on (the
// primary key, a foreign key, an alternate key or nothing in particular) and
// a read-only text window for generated SQL.

#include "platform/ui/Dialog.h"

#include <memory>
#include <vector>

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

class CAttribut;
class CIndex;
class CIndexAttributeListBox;
class CIndexColumnListBox;
class CVRBitmapButton;

// "Composition de l'index": the columns of one index, their order and sort.
// Every action changes the index at once (within the caller's undo block);
// the caller refreshes its lists when m_bChanged is set. Only simple and
// alternate-key indexes take or lose columns here: the columns of key indexes
// follow their keys, though their sort order may still be switched.
class CDialogCompositionIndex : public CDialog {
public:
    enum { IDD = 14035 };
    enum : UINT {
        IDC_ATTRIBUTES = 18157, IDC_COLUMNS = 18176, IDC_ASCENDING = 18177, IDC_DESCENDING = 18178,
        IDC_A_HEADING = 18190, IDC_D_HEADING = 18191,
        IDC_ADD = 315, IDC_REMOVE = 316, IDC_UP = 317, IDC_DOWN = 318,
    };

    // Throws the resource exception when a button picture is missing.
    CDialogCompositionIndex(CIndex* index, CTable* table, CWnd* parent = nullptr);
    ~CDialogCompositionIndex() override;

    BOOL m_bChanged = FALSE;

    CIndexAttributeListBox& GetAttributeList() { return *m_pAttributes; }
    CIndexColumnListBox& GetColumnList() { return *m_pColumns; }

protected:
    BOOL OnInitDialog() override;
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnAscending();
    void OnDescending();
    void OnSelectionChange();
    void OnColumnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsEditable() const;
    // Adds the attribute, or its components depth first; TRUE when it changed the index.
    BOOL AddColumn(CAttribut* attribute, LONG order, BOOL& composite);
    void MoveColumn(int from, int to);
    void SetOrder(LONG order);
    // The column lines again from the index, the given lines selected.
    void FillColumns(const std::vector<int>& selected);
    std::vector<int> SelectedColumns() const;
    void UpdateStates();
    void NoteChange();
    void Redraw();

    CIndex* m_pIndex;   // not owned
    CTable* m_pTable;   // not owned
    std::unique_ptr<CIndexAttributeListBox> m_pAttributes;
    std::unique_ptr<CIndexColumnListBox> m_pColumns;
    std::unique_ptr<CVRBitmapButton> m_pAdd, m_pRemove, m_pUp, m_pDown;
};
