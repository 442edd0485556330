#pragma once
// "Conditions d'émissions": the ordered, two-level list of an activity's
// emission conditions with their percentages, edited on working copies and
// written back in one undo block 20097 with the renames carried to the
// activity's flows; and "Choix de conditions d'émissions", the ready-made
// conditions it adds: always true, a true/false pair, or those of a
// namesake activity of another model.

#include "controls/general/CheckTreeListBox.h"
#include "controls/general/VRBitmapButton.h"
#include "controls/processing/ConditionTreeListBox.h"
#include "platform/ui/Dialog.h"

#include <map>
#include <vector>

class CActivite;
class CMessageView;
class CRegleEmission;

// A line of the conditions list: the condition, and whether it is one of the
// activity's own (the others are shown, greyed, from the namesake activity
// of another model, and belong to the line).
class CConditionLine : public CObject {
public:
    CConditionLine(CRegleEmission* condition, BOOL own) : m_pCondition(condition), m_bOwn(own) {}
    ~CConditionLine() override;
    CConditionLine(const CConditionLine&) = delete;
    CConditionLine& operator=(const CConditionLine&) = delete;

    CRegleEmission* m_pCondition;
    BOOL m_bOwn;
};

// The conditions as a tree in their order, each with its percentage in a
// column of its own.
class CListBoxConditionsEmission : public CCheckTreeListBox {
public:
    explicit CListBoxConditionsEmission(CWnd* notify) : CCheckTreeListBox(notify) {}
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // The x of the percentage column from the list's left edge.
    int m_nPercentX = 0;

private:
    CListBoxColours m_colours;
};

class CDialogConditionsEmission : public CDialog {
public:
    enum { IDD = 20103 };
    enum : UINT {
        IDC_PREFIX = 20170,
        IDC_SHORT_NAME = 20171,
        IDC_NAME = 225,
        IDC_PERCENT = 8851,
        IDC_PERCENT_HEADING = 8751,
        IDC_CONDITIONS = 20165,
        IDC_MORE = 8800,
        IDC_UP = 343,
        IDC_DOWN = 344,
        IDC_RIGHT = 8801,
        IDC_LEFT = 8802,
        IDC_CREATE = 20140,
        IDC_MODIFY = 361,
        IDC_DELETE = 263,
        IDC_HELP = 57670,
    };
    enum : int { kNameLimit = 100, kPercentLimit = 3 };

    // Copies the activity's conditions; `name` is selected when listed. The
    // view's document takes the undo block. Raises the resource exception
    // when an arrow's bitmaps are missing.
    CDialogConditionsEmission(CActivite* activity, const CString& name, CMessageView* view, CWnd* parent = nullptr);
    ~CDialogConditionsEmission() override;

    // The name field: given, then read after OK.
    CString m_strName;
    CString m_strPercent;
    // OK with a typed name that creates or changes a condition keeps the dialog open.
    BOOL m_bStayOpen = TRUE;

    const CObList& GetWorkingConditions() const { return m_conditions; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnNameUpdate();
    void OnSelchange();
    void OnCreate();
    void OnModify();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnRight();
    void OnLeft();
    void OnMore();
    DECLARE_MESSAGE_MAP()

private:
    enum class Outcome { kRefused, kUnchanged, kChanged };

    // Lines from the working list; `select` (or the name field's condition) selected.
    void FillList(const std::vector<CRegleEmission*>& select = {});
    void SelectionChanged();
    void UpdateControls();
    // The selected lines' records, in line order.
    std::vector<CConditionLine*> SelectedLines() const;
    std::vector<CRegleEmission*> SelectedOwnConditions() const;
    // The selected conditions, each with its sub-conditions, swapped with the
    // group above (or below) them.
    void MoveVertically(BOOL up);
    // Whether the typed percentage may be used for `condition` (null: a new
    // one); warns when the sum of its level passes 100.
    BOOL CheckPercentage(const CRegleEmission* condition);
    Outcome Create(const CString& name, WORD percentage);
    Outcome Modify(CRegleEmission* condition);
    CRegleEmission* FindWorking(const CString& name) const;
    // The top-level condition a sub-condition belongs to.
    CRegleEmission* ParentOf(const CRegleEmission* condition) const;
    // The sub-conditions' counts follow the working list.
    void CountSubConditions();
    // The namesake activity of another model of the project, if any.
    CActivite* CorrespondingActivity() const;
    void ClearFields();
    void DeleteWorking();

    CActivite* m_pActivity;
    CMessageView* m_pView;
    CObList m_conditions; // CRegleEmission, owned until OK
    CString m_strPrefix;
    CString m_strShortName;
    BOOL m_bModified = FALSE;
    CStringList m_oldNames;
    CStringList m_newNames;
    std::vector<CConditionLine*> m_lines; // owned
    CListBoxConditionsEmission m_list;
    CVRBitmapButton m_up;
    CVRBitmapButton m_down;
    CVRBitmapButton m_right;
    CVRBitmapButton m_left;
};

// "Choix de conditions d'émissions". After "A&jouter" the result texts and
// their percentages (0 where none) are read.
class CDialogChoixConditions : public CDialog {
public:
    enum { IDD = 20277 };
    enum : UINT {
        IDC_ALWAYS = 8900,
        IDC_BOOLEAN = 8901,
        IDC_OTHER = 8902,
        IDC_ALWAYS_TEXT = 8850,
        IDC_TRUE_TEXT = 8851,
        IDC_FALSE_TEXT = 8852,
        IDC_SCOPE = 8700,
        IDC_SOURCES = 8650,
        IDC_SOURCE_CONDITIONS = 8651,
        IDC_HELP = 57670,
    };
    enum : int { kAlwaysTrue = 0, kBoolean = 1, kOther = 2 };
    enum : int { kTextLimit = 32 };

    explicit CDialogChoixConditions(CActivite* activity, CWnd* parent = nullptr);

    CStringList m_results;
    CWordArray m_percentages;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChooseAlways();
    void OnChooseBoolean();
    void OnChooseOther();
    void OnSourceSelchange();
    void OnSourceDblclk();
    void OnScopeSelchange();
    DECLARE_MESSAGE_MAP()

    // The source tree's maps for the scope (1 this model, 2 the open models,
    // 3 every model of the project): group prefix to activity names, activity
    // name to model paths.
    virtual void CollectSources(int scope, std::map<CString, std::vector<CString>>& activitiesByGroup,
                                std::map<CString, std::vector<CString>>& pathsByActivity);

private:
    void SetChoice(int choice);
    void FillSources();
    // The conditions of the activity `name` of the model at `path` into list 8651.
    void ShowConditions(const CString& name, const CString& path);

    CActivite* m_pActivity;
    int m_nChoice = kOther;
    int m_nScope = 1;
    CConditionTreeListBox m_sources;
};
