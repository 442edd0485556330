#pragma once
// The AS/400 target properties the generation reads: the names of the field
// dictionary (a document's values 500 to 502), of each table's physical file
// (307 to 310), and the display of a user type's or attribute's field (its
// edit code 100, edit word 400, user formats 401 to 405).

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <array>
#include <functional>
#include <memory>

// 1 to 8 letters and digits, a letter first.
BOOL IsValidRecordFormat(const CString& format);
// Empty, or more than two characters between apostrophes.
BOOL IsValidEditWord(const CString& word);

// Template 108: the dictionary's name, library and record format.
class CDialogOptionsDictionnaire : public CDialog {
public:
    explicit CDialogOptionsDictionnaire(CWnd* parent = nullptr);
    // 1 after OK, 2 after Annuler.
    INT_PTR DoModal() override;

    CString m_strName, m_strLibrary, m_strFormat;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFieldChanged();
    void OnPhysicalFiles();

private:
    BOOL m_bReady = FALSE;
};

// Template 109: the physical file of each table, for the tables selected
// or, with the boxes checked, for all of them; written into KX at once.
class CDialogFichiersPhysiques : public CDialog {
public:
    explicit CDialogFichiersPhysiques(CWnd* parent = nullptr);
    INT_PTR DoModal() override;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void OnSelectionChanged();
    void OnModify();

private:
    CListBox m_tables;
};

// The edit-code table's list: each row's fields in the columns of the
// dialog's headers.
class CListeCodesEdition : public CListBox {
public:
    // The left of each of the eight columns, from the list's left edge.
    explicit CListeCodesEdition(const std::array<int, 8>& columns);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    std::array<int, 8> m_columns;
};

// Template 106: an edit code chosen from the table, with the formats of the
// user's codes 5 to 9.
class CDialogCodesEdition : public CDialog {
public:
    explicit CDialogCodesEdition(CWnd* parent = nullptr);
    ~CDialogCodesEdition() override;
    INT_PTR DoModal() override;

    CString m_strCode;                         // in: the current code; out: the chosen one
    std::array<CString, 5> m_userFormats;      // codes 5 to 9

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChanged();
    void OnUserFormatChanged();

private:
    // The user format's index (0 for 5 .. 4 for 9) of the selected row, -1 for another code.
    int SelectedUserCode() const;

    std::unique_ptr<CListeCodesEdition> m_list;
    BOOL m_bReady = FALSE;
};

// Template 107: the edit code and edit word of an attribute or a user type.
class CDialogValeursEtendues : public CDialog {
public:
    // An attribute of a table.
    CDialogValeursEtendues(int table, int attribute, CWnd* parent = nullptr);
    // A user type.
    explicit CDialogValeursEtendues(int userType, CWnd* parent = nullptr);
    INT_PTR DoModal() override;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChanged();
    void OnChooseCode();

private:
    CString Get(short key) const;
    void Set(short key, const CString& text);
    void MarkModified();

    int m_table = -1;
    int m_attribute = -1;
    int m_userType = -1;
    BOOL m_bReady = FALSE;
};
