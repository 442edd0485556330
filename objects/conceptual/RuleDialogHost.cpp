/*
 * Keeps one program-wide pointer to the rule dialogs' host, null until one is set.
 */
#include "objects/conceptual/RuleDialogHost.h"

#include <utility>

namespace {
CRuleDialogHost* g_ruleDialogHost = nullptr;
}

CRuleDialogHost* GetRuleDialogHost() { return g_ruleDialogHost; }

CRuleDialogHost* SetRuleDialogHost(CRuleDialogHost* host) { return std::exchange(g_ruleDialogHost, host); }
