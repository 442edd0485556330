#pragma once
// "Typologies d'objets": the values of the six object typologies, each with
// an optional icon of the icon library, edited in place; written to the
// user's settings by OK, put back as they were by Annuler.

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringIds.h"

#include <utility>
#include <vector>

class CTypologie;
class CTypologieItem;

// The values of one typology: owner-drawn lines whose item data are the
// entries, sorted by value (byte-wise), each with its icon beside it.
class CListBoxTypologie : public CListBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    int m_nValueX = 0; // where the two columns start, in the list's pixels
    int m_nIconX = 0;
};

class CDialogTypologies : public CDialog {
public:
    enum { IDD = 20116 };
    enum : UINT {
        IDC_TYPOLOGY = 8700,
        IDC_VALUES = 8650,
        IDC_VALUE_HEADER = 8750,
        IDC_ICON_HEADER = 8751,
        IDC_VALUE = 8850,
        IDC_PREVIEW = 8752,
        IDC_CHOOSE_ICON = 8803,
        IDC_CLEAR = 8804,
        IDC_CREATE = 8800,
        IDC_MODIFY = 8801,
        IDC_DELETE = 8802,
    };
    // Base-library texts: the value exists; delete the selected values?
    enum : UINT { kMsgValueExists = 10006, kMsgConfirmDelete = 10007 };
    // The program's string: changes will be lost, go on?
    enum : UINT { kMsgChangesLost = kIdpChangesLost };
    static constexpr int kValueLimit = 32;

    // `typologies`: the six of the workspace, in their fixed order.
    CDialogTypologies(const std::vector<CTypologie*>& typologies, CWnd* parent = nullptr);

    const CString& GetValue() const { return m_strValue; }
    const CString& GetIconName() const { return m_strIconName; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelectTypology();
    void OnSelectValues();
    void OnChangeValue();
    void OnClear();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnChooseIcon();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CTypologie* Current() const;
    std::vector<CTypologieItem*> Selected() const;
    void ClearFields();
    void UpdateButtons();
    void DrawPreview();
    void AddLine(CTypologieItem* item, BOOL select);

    std::vector<CTypologie*> m_typologies;
    // Each typology's values and icons at the opening, which Annuler puts back.
    std::vector<std::vector<std::pair<CString, CString>>> m_opening;
    CListBoxTypologie m_values;
    CString m_strValue;
    CString m_strIconName;
    BOOL m_bModified = FALSE;
    CRect m_preview;
};
