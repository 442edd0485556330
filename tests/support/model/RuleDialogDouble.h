#pragma once
// A stand-in for the program's rule dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "objects/conceptual/RuleDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class RuleDialogDouble : public CRuleDialogHost, public DialogLog {
public:
    RuleDialogDouble() : m_previous(SetRuleDialogHost(this)) {}
    ~RuleDialogDouble() override { SetRuleDialogHost(m_previous); }
    RuleDialogDouble(const RuleDialogDouble&) = delete;
    RuleDialogDouble& operator=(const RuleDialogDouble&) = delete;

    // AssociateRule: what it was given, and its answer and result figure.
    CMessageObject* associatedRule = nullptr;
    CMessageObject* associatedActivity = nullptr;
    CMessageObject* associatedContextRule = nullptr;
    INT_PTR ruleAssociationAnswer = IDCANCEL;
    CFigure* ruleAssociationFigure = nullptr;

    INT_PTR AssociateRule(CWnd*, CMessageObject* rule, CMessageObject* activity, CMessageObject* contextRule,
                          CFigure** resultFigure) override
    {
        Ask("AssociateRule", CString());
        associatedRule = rule;
        associatedActivity = activity;
        associatedContextRule = contextRule;
        if (resultFigure)
            *resultFigure = ruleAssociationFigure;
        return ruleAssociationAnswer;
    }

private:
    CRuleDialogHost* m_previous;
};

} // namespace vtest
