#pragma once
// The rules' dialogs and sheet in the program's own windows: the
// implementation of CRuleDialogHost the program installs (CWindowDialogHosts).

#include "objects/conceptual/RuleDialogHost.h"

class CWindowRuleDialogHost : public CRuleDialogHost {
public:
    INT_PTR EditRules(CDiagramState* state, const RulesRequest& request) override;
    INT_PTR AssociateRule(CWnd* parent, CMessageObject* rule, CMessageObject* activity, CMessageObject* contextRule,
                          CFigure** resultFigure) override;
    INT_PTR EditRuleDefinition(CWnd* parent, CDiagramState* state, CMessageObject* rule, CFigure* figure,
                               CObList* rules) override;
};
