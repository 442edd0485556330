/*
 * Opens the rules list, the rule association dialog and the rule definition sheet, narrowing
 * states to views and objects to rules or activities. The closing code goes back to the caller
 * unchanged.
 */
#include "dialogs/WindowRuleDialogHost.h"

#include "diagram/view/MessageView.h"
#include "dialogs/rules/DialogAssociationRegle.h"
#include "dialogs/rules/RuleSheet.h"
#include "dialogs/rules/RulesDialog.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/RegleGestion.h"

INT_PTR CWindowRuleDialogHost::EditRules(CDiagramState* state, const RulesRequest& request)
{
    CDialogRegles dialog(dynamic_cast<CMessageView*>(state), request);
    return dialog.DoModal();
}

INT_PTR CWindowRuleDialogHost::AssociateRule(CWnd* parent, CMessageObject* rule, CMessageObject* activity,
                                         CMessageObject* contextRule, CFigure** resultFigure)
{
    CDialogAssociationRegle dialog(parent);
    // These casts give null for a missing object or one of another class, and the dialog runs all
    // the same.
    dialog.m_pRule = DYNAMIC_DOWNCAST(CRegleGestion, rule);
    dialog.m_pActivity = DYNAMIC_DOWNCAST(CActivite, activity);
    dialog.m_pContextRule = DYNAMIC_DOWNCAST(CRegleGestion, contextRule);
    const INT_PTR answer = dialog.DoModal();
    // The out pointer is optional. When given it is always written, with null for any answer but
    // IDOK, so the caller never reads a stale figure.
    if (resultFigure)
        *resultFigure = answer == IDOK ? dialog.m_pResultFigure : nullptr;
    return answer;
}

INT_PTR CWindowRuleDialogHost::EditRuleDefinition(CWnd* parent, CDiagramState* state, CMessageObject* rule, CFigure* figure,
                                              CObList* rules)
{
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    return RunRuleDefinitionSheet(parent, view, DYNAMIC_DOWNCAST(CRegleGestion, rule), figure, rules, 0, nullptr);
}
