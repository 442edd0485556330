#pragma once
// The tabs of an inheritance besides its definition: "Critères", the
// specialisation criterion (a property of the generic object or a management
// rule), and "Transfo. MLR", the way the passage to the logical model treats
// the inheritance.

#include "dialogs/panes/PropertyPane.h"

class CHeritage;
class CMessageObject;

class CPaneCritereSpecialisation : public PropertyPane {
    DECLARE_DYNAMIC(CPaneCritereSpecialisation)
public:
    enum : UINT { IDD = 13015 };
    enum : UINT {
        IDC_NONE = 310,
        IDC_ON_PROPERTY = 311,
        IDC_ON_RULE = 312,
        IDC_PROPERTIES = 211,
        IDC_RULE_LIST = 260,
        IDC_EDIT_PROPERTIES = 313,
        IDC_EDIT_RULES = 314,
        IDC_CRITERION_TEXT = 212,
    };

    CPaneCritereSpecialisation();

    void SetLimits() override;
    void Refresh() override;
    int Commit(int interactive) override;

protected:
    BOOL OnInitDialog() override;
    void OnChoice(UINT id);
    void OnEditProperties();
    void OnEditRules();
    DECLARE_MESSAGE_MAP()

private:
    CHeritage* GetInheritance() const;
    void FillProperties();
    void FillRules();
    // The lists follow the choice.
    void UpdateEnabling();

    UINT m_nChoice = IDC_NONE;
    int m_nPropertyIndex = -1;
    int m_nRuleIndex = -1;
};

class CPaneTransfoHeritage : public PropertyPane {
    DECLARE_DYNAMIC(CPaneTransfoHeritage)
public:
    enum : UINT { IDD = 13050 };
    // The option buttons are IDC_OPTION + option (0 to 3).
    enum : UINT { IDC_OPTION = 8352, IDC_LAST_OPTION = 8355, IDC_SQL_VIEW = 8950 };

    CPaneTransfoHeritage();

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    void OnOption(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CHeritage* GetInheritance() const;
    // The first button offered: relationships have no option 0.
    UINT FirstOption() const;
    void EnableSqlView(BOOL enable);
};
