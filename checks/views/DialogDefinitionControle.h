#pragma once
// The definition sheet of one check profile: its description, the object
// types it controls, and the level of each criterion of a controlled type.
// The sheet edits the profile it is given (a working copy its opener keeps
// or drops); without the editable flag it shows and changes nothing.

#include "checks/views/CheckCriteriaListBox.h"
#include "controls/general/VRBitmapButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"

#include <memory>
#include <vector>

class CControle;
class CControleItem;
class CDialogDefinitionControle;

class CPageControleDescription : public CPropertyPage {
public:
    enum { IDD = 20359 };
    enum : UINT { IDC_TEXT = 8850 };
    explicit CPageControleDescription(CDialogDefinitionControle* sheet);

protected:
    BOOL OnInitDialog() override;
    // The text goes to the profile when it differs (exact comparison).
    void OnTextKillFocus();
    BOOL OnKillActive() override;
    DECLARE_MESSAGE_MAP()

private:
    CDialogDefinitionControle* m_pSheet;
};

class CPageControleObjetsTypes : public CPropertyPage {
public:
    enum { IDD = 20360 };
    enum : UINT { IDC_EXCLUDED = 8650, IDC_CONTROLLED = 8651, IDC_ADD = 313, IDC_REMOVE = 314 };
    // Throws a resource exception when an arrow picture is missing.
    explicit CPageControleObjetsTypes(CDialogDefinitionControle* sheet);

    // ">>": the selected excluded types become controlled; "<<" the reverse.
    void MoveSelected(BOOL toControlled);
    void UpdateButtons();

protected:
    BOOL OnInitDialog() override;
    void OnAdd() { MoveSelected(TRUE); }
    void OnRemove() { MoveSelected(FALSE); }
    void OnSelChange() { UpdateButtons(); }
    DECLARE_MESSAGE_MAP()

private:
    CDialogDefinitionControle* m_pSheet;
    CListBox m_excluded;
    CListBox m_controlled;
    CVRBitmapButton m_addButton;
    CVRBitmapButton m_removeButton;
};

class CPageControleCriteres : public CPropertyPage {
public:
    enum { IDD = 20361 };
    enum : UINT {
        IDC_CRITERIA = 8088,
        IDC_TYPES = 8700,
        IDC_LEVELS = 8755,
        IDC_ERROR = 8900,
        IDC_ALERT = 8901,
        IDC_INFORMATION = 8902,
        IDC_IGNORED = 8903,
        IDC_CONCEPTUAL = 8950,
        IDC_ORGANISATIONAL = 8951,
        IDC_LOGICAL = 8952,
    };
    // The states of the selected criteria: nothing selected, or criteria that differ.
    static constexpr int kNone = -2;
    static constexpr int kMixed = -1;
    static constexpr short kActivityType = 66;

    explicit CPageControleCriteres(CDialogDefinitionControle* sheet);
    ~CPageControleCriteres() override;

    void FillTypes();
    void FillCriteria();
    void ComputeStates();
    void ShowStates();
    // The states into every selected criterion, each line to its sorted place.
    void Apply();

    short m_nChosenType = 0;
    int m_nLevel = kNone;
    int m_nFlags[3] = {kNone, kNone, kNone};

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnTypeChange();
    void OnCriteriaChange();
    void OnLevel(UINT id);
    void OnFlag(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // A line of the list: how the list draws and sorts it, and its criterion.
    struct Line : CCheckCriterion {
        CControleItem* item = nullptr;
    };
    Line* LineAt(int index) const;
    void AddLine(Line* line);
    void SetLine(Line& line) const;

    CDialogDefinitionControle* m_pSheet;
    CComboBox m_types;
    CCheckCriteriaListBox m_criteria;
    std::vector<std::unique_ptr<Line>> m_lines;
};

class CDialogDefinitionControle : public CPropertySheet {
public:
    // Throws a resource exception when an arrow picture is missing.
    CDialogDefinitionControle(WORD modelKind, CControle* profile, BOOL editable, CWnd* parent = nullptr);
    ~CDialogDefinitionControle() override;

    WORD GetModelKind() const { return m_wModelKind; }
    CControle* GetProfile() const { return m_pProfile; }
    BOOL IsEditable() const { return m_bEditable; }
    BOOL IsModified() const { return m_bModified; }
    void SetModified() { m_bModified = TRUE; }
    BOOL m_bTypesChanged = FALSE;
    // Type codes in ascending order.
    CWordArray m_excluded;
    CWordArray m_controlled;

    // Inserts the code before the first greater one.
    static int InsertSorted(CWordArray& codes, WORD code);

    BOOL OnInitDialog() override;
    // After a change, asks before the changes are dropped.
    void OnCancel() override;

    CPageControleDescription* GetDescriptionPage() const { return m_pDescription.get(); }
    CPageControleObjetsTypes* GetTypesPage() const { return m_pTypes.get(); }
    CPageControleCriteres* GetCriteriaPage() const { return m_pCriteria.get(); }

private:
    WORD m_wModelKind;
    CControle* m_pProfile;
    BOOL m_bEditable;
    BOOL m_bModified = FALSE;
    std::unique_ptr<CPageControleDescription> m_pDescription;
    std::unique_ptr<CPageControleObjetsTypes> m_pTypes;
    std::unique_ptr<CPageControleCriteres> m_pCriteria;
};
