#pragma once
// The two panes of an activity beside its definition: "Détail" (the detail
// text and whether the figure shows it) and "Complément" (sub-type and, by
// the activity's level, frequency, duration and the three operating
// choices). Each commit is one undo block 3644, opened by the base and
// closed here.

#include "dialogs/panes/PropertyPane.h"

class CActivite;
class CViewerActivite;

class CPaneDetailActivite : public PropertyPane {
    DECLARE_DYNAMIC(CPaneDetailActivite)
public:
    enum : UINT { IDD = 13063, kDetailEdit = 449, kShowDetailBox = 8950, kRulesButton = 8800 };
    enum : int { kDetailLimit = 32000 };

    CPaneDetailActivite() : PropertyPane(IDD) {}

    void SetLimits() override;
    void Refresh() override;
    void AfterShow() override;
    int Commit(int interactive) override;

protected:
    // The rules tied to the activity (the rule association dialog in context mode).
    void OnRules();
    DECLARE_MESSAGE_MAP()

private:
    CActivite* Activity() const;
    CViewerActivite* ActivityFigure() const;
};

class CPaneComplementActivite : public PropertyPane {
    DECLARE_DYNAMIC(CPaneComplementActivite)
public:
    enum : UINT {
        IDD = 20226,
        kSubTypeCombo = 8700,
        kUnitCombo = 8701,
        kFrequencyEdit = 8850,
        kDurationEdit = 8851,
        kFirstAutomation = 8900,
        kLastAutomation = 8903,
        kFirstDelay = 8904,
        kLastDelay = 8906,
        kFirstMode = 8907,
        kLastMode = 8909,
    };
    enum : int { kFrequencyLimit = 8, kDurationLimit = 32 };

    CPaneComplementActivite() : PropertyPane(IDD) {}

    void SetLimits() override;
    void Refresh() override;
    void AfterShow() override;
    int Commit(int interactive) override;
};
