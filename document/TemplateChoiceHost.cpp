/*
 * One process-wide pointer records which host is installed; the setter swaps it and never deletes
 * either host.
 */
#include "document/TemplateChoiceHost.h"

#include <utility>

namespace {

CTemplateChoiceHost* g_templateChoiceHost = nullptr;

} // namespace

CTemplateChoiceHost* GetTemplateChoiceHost() { return g_templateChoiceHost; }

CTemplateChoiceHost* SetTemplateChoiceHost(CTemplateChoiceHost* host) { return std::exchange(g_templateChoiceHost, host); }
