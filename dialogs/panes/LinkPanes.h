#pragma once
// The "Définition" panes of links: the relationship leg with its
// cardinalities, and the legs of constraints, inheritances, rules, flows and
// data views. A link has no name of its own: these panes keep the base's name
// checks (everything accepted) and write their controls inside the undo
// block that the base commit opens, closing it themselves. Every link pane
// edits the link's label (323, at most 32 characters).

#include "dialogs/panes/PropertyPane.h"

class CMessageLink;

// What every link pane shares: the label edit.
class CLinkPane : public PropertyPane {
    DECLARE_DYNAMIC(CLinkPane)
public:
    enum : UINT { kLabelEdit = 323 };
    enum : int { kLabelLimit = 32 };

    explicit CLinkPane(UINT templateId) : PropertyPane(templateId) {}

    void SetLimits() override;

protected:
    CMessageLink* GetLink() const;
    // Sets the link's label from 323 when it differs; TRUE when it did.
    BOOL CommitLabel();
    // The figure through which the link was selected is drawn again.
    void InvalidateFigure();
    // Closes the block that the base commit opened.
    void EndCommit();
};

// The leg between a relationship and an entity.
class CPanePatte : public CLinkPane {
    DECLARE_DYNAMIC(CPanePatte)
public:
    enum : UINT { IDD = 153 };
    enum : UINT {
        kMinEdit = 321, kMaxEdit = 322, kEntityText = 329, kRelationshipText = 328,
        kRelativeBox = 218, kLockedBox = 327, kDefinitiveBox = 291,
    };
    enum : int { kCardinalityLimit = 12 };

    CPanePatte() : CLinkPane(IDD) {}

    void SetLimits() override;
    void Refresh() override;
    int Commit(int interactive) override;

    // A free cardinality made sound: the texts of 321 and 322 normalised, a
    // fixed pair turned into its radio, a minimum above the maximum swapped.
    void NormaliseFreeCardinality();

protected:
    void OnRelativeIdentifier();
    void OnLocked();
    void OnFixedChoice();
    // A fixed choice or the relative identifier clicked: written at once.
    void OnFixedChoiceClicked();
    void OnFree();
    void OnCardinalityFocus();
    DECLARE_MESSAGE_MAP()

private:
    // The relative-identifier rule, from the state of 218.
    void ApplyRelativeIdentifierRule();
    UINT GetCheckedChoice() const;
    void EnableFreeEdits(BOOL enable);
    // The current pane commits through its window.
    void CommitCardinality();

    // Another leg of a binary relationship already is "1,1".
    BOOL m_bOneOneTaken = FALSE;
};

// The leg between a constraint and the object it constrains.
class CPanePatteContrainte : public CLinkPane {
    DECLARE_DYNAMIC(CPanePatteContrainte)
public:
    enum : UINT { IDD = 13012, kTargetRadio = 310 };

    CPanePatteContrainte() : CLinkPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
};

// The leg between an inheritance and its super-type or one of its sub-types.
class CPanePatteHeritage : public CLinkPane {
    DECLARE_DYNAMIC(CPanePatteHeritage)
public:
    enum : UINT { IDD = 13013, kSuperTypeRadio = 310 };

    CPanePatteHeritage() : CLinkPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
};

// The leg between a management rule and what it acts on.
class CPanePatteRegle : public CLinkPane {
    DECLARE_DYNAMIC(CPanePatteRegle)
public:
    enum : UINT {
        IDD = 13023, kActionGroup = 8601, kReadBox = 210, kUpdateBox = 218, kInputBox = 219, kOutputBox = 220,
        kReturnBox = 221,
    };

    CPanePatteRegle() : CLinkPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    void OnInput();
    void OnOutput();
    void OnReturn();
    DECLARE_MESSAGE_MAP()

private:
    // What the leg acts on, and how the pane shows it.
    enum class Target { None, Rule, Information, DataItem };
    Target GetTarget() const;
    // Input and output exclude return; at least one of the three stays checked.
    void ToggleInformationBox(UINT id);
};

// The flow between an activity and what it emits to.
class CPanePatteFlux : public CLinkPane {
    DECLARE_DYNAMIC(CPanePatteFlux)
public:
    enum : UINT { IDD = 20040, kConditionLabel = 20118, kConditionCombo = 20117, kDefineButton = 20169 };

    CPanePatteFlux() : CLinkPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    void OnDefine();
    DECLARE_MESSAGE_MAP()

private:
    void FillConditions();
};

// The leg between an activity and a data view.
class CPanePatteSousSchema : public CLinkPane {
    DECLARE_DYNAMIC(CPanePatteSousSchema)
public:
    enum : UINT { IDD = 25222 };

    CPanePatteSousSchema() : CLinkPane(IDD) {}

    void Refresh() override;
    int Commit(int interactive) override;
};
