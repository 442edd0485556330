#pragma once
// CRuleDialogHost: the dialogs of rules (the rules list, the definition
// sheet of a management rule, the association of rules with activities),
// which the windows define. The program installs the implementation that
// opens them, tests install doubles. With no host installed every dialog
// gives IDCANCEL and nothing changes.

#include "platform/core/Collections.h"
#include "platform/core/MessageBox.h"

class CDiagramState;
class CFigure;
class CMessageObject;
class CWnd;

class CRuleDialogHost {
public:
    virtual ~CRuleDialogHost() = default;

    // What the rules dialog opens on: no object lists every rule; with one,
    // the rules using it (in trigger or CHECK mode for a table's user
    // triggers or CHECK constraints); `selected` is chosen on opening.
    struct RulesRequest {
        CMessageObject* object = nullptr;
        BOOL triggers = FALSE;
        BOOL checkConstraints = FALSE;
        CMessageObject* selected = nullptr;
    };
    // The rules dialog over the state's model, inside the caller's undo
    // block: IDOK when it changed something. No host: IDCANCEL.
    virtual INT_PTR EditRules(CDiagramState* state, const RulesRequest& request)
    {
        (void)state;
        (void)request;
        return IDCANCEL;
    }

    // --- Rules of processing models
    // The rule association dialog: on `rule` (rule mode), or on the rules
    // linked to `activity` or to `contextRule` (context mode; the others
    // null). In rule mode IDOK gives in `resultFigure` the figure of an
    // existing rule to show instead of the rule, or null. No host: IDCANCEL.
    virtual INT_PTR AssociateRule(CWnd* parent, CMessageObject* rule, CMessageObject* activity,
                                  CMessageObject* contextRule, CFigure** resultFigure)
    {
        (void)parent;
        (void)rule;
        (void)activity;
        (void)contextRule;
        (void)resultFigure;
        return IDCANCEL;
    }

    // --- Rule definition
    // The definition sheet of the management rule `rule` for `state` (may be
    // null), opened from `figure` (may be null), its rules page offering
    // `rules` (null: every management rule of the rule's model). The pages
    // change the model inside the caller's undo block. IDOK when the rule
    // changed. No host: IDCANCEL.
    virtual INT_PTR EditRuleDefinition(CWnd* parent, CDiagramState* state, CMessageObject* rule, CFigure* figure,
                                       CObList* rules)
    {
        (void)parent;
        (void)state;
        (void)rule;
        (void)figure;
        (void)rules;
        return IDCANCEL;
    }
};

// Null when none is installed.
CRuleDialogHost* GetRuleDialogHost();
// Returns the previous one.
CRuleDialogHost* SetRuleDialogHost(CRuleDialogHost* host);
