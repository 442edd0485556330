#pragma once
// "Colonnes du tableau": the columns of a mock-up data grid. The list of the
// grid's columns is added to, shortened and ordered here, and the fields of
// the selected column (title, source field among the items of the grid's
// source, data description, validation rule and its text) are edited. A
// field goes into the selected column as soon as it loses the focus; which
// columns the grid holds, and in which order, changes only at OK, which also
// tells the mock-up document the model objects the columns now use or no
// longer use.

#include "controls/general/VRBitmapButton.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CComboBox;
class CListBox;
class CListCtrlMAQ;
class CMaquetteView;
class CMessageDoc;
class CMirrorCol;
class CMirrorColonnes;

class CDialogColonnesTableau : public CDialog {
public:
    enum : UINT {
        IDD = 25813,
        kIdList = 26014,
        kIdAdd = 26015,
        kIdRemove = 26016,
        kIdUp = 26017,
        kIdDown = 26018,
        kIdTitle = 26019,
        kIdField = 26020,
        kIdMandatory = 300,
        kIdType = 8491,
        kIdFormat = 26021,
        kIdLength = 215,
        kIdPrecision = 216,
        kIdDefault = 26022,
        kIdMinimum = 26023,
        kIdMaximum = 26024,
        kIdRuleText = 26025,
        kIdRule = 26026,
        kIdEditRule = 26027,
    };
    // The title of a column made by "+".
    static constexpr UINT kIdsUntitled = 36056;

    // The grid, the mock-up's source model (may be null), the mock-up view
    // (its document hears the referents; may be null). The four picture
    // buttons are loaded here: a missing picture throws the resource exception.
    CDialogColonnesTableau(CListCtrlMAQ* grid, CMessageDoc* model, CMaquetteView* view, CWnd* parent = nullptr);
    // The columns made here and not handed to the grid go.
    ~CDialogColonnesTableau() override;
    CDialogColonnesTableau(const CDialogColonnesTableau&) = delete;
    CDialogColonnesTableau& operator=(const CDialogColonnesTableau&) = delete;

    // The column an entry of the list stands for; null outside the list.
    CMirrorCol* GetListedColumn(int index) const;
    int GetListedCount() const;

    // The values bound to the fields.
    int m_nMandatory = 0;
    UINT m_nLength = 0;
    UINT m_nPrecision = 0;
    CString m_strDefault;
    CString m_strMinimum;
    CString m_strMaximum;
    CString m_strTitle;
    CString m_strRuleText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnSelectColumn();
    void OnTitleLeft();
    void OnRuleTextLeft();
    void OnLengthLeft();
    void OnPrecisionLeft();
    void OnDefaultLeft();
    void OnMinimumLeft();
    void OnMaximumLeft();
    void OnMandatory();
    void OnFieldChange();
    void OnTypeChange();
    void OnFormatChange();
    void OnRuleChange();
    void OnEditRule();
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List() const;
    CComboBox* Combo(UINT id) const;
    // The selected column; null with none.
    CMirrorCol* Selected() const;
    // Shows the selected column in the fields (or empties them).
    void ShowSelected();
    // "Type :" took the column's category: the formats of the category.
    void RefreshFormats(CMirrorCol* column);
    // Reads one unsigned field into `value`; FALSE when it holds none (the
    // refusal was shown).
    BOOL TakeUnsigned(UINT id, UINT& value);
    // Puts the fields' values into the selected column (OK takes the data once more).
    void ApplyFieldsToSelected();
    // Selects the list entry and shows it.
    void SelectEntry(int index);
    // Moves the selected entry by one place.
    void MoveSelected(int step);
    BOOL IsCreatedHere(const CMirrorCol* column) const;
    // Tells the document that `id` is now used (2) or no longer used (4).
    void Report(int kind, LONG id);

    CListCtrlMAQ* m_pGrid;
    CMirrorColonnes* m_pColumns; // the grid's; null without
    CMessageDoc* m_pModel;
    CMaquetteView* m_pView;
    std::vector<CMirrorCol*> m_created; // owned until OK hands them to the grid
    std::vector<LONG> m_idsAtOpening;
    CVRBitmapButton m_up;
    CVRBitmapButton m_down;
    CVRBitmapButton m_add;
    CVRBitmapButton m_remove;
};
