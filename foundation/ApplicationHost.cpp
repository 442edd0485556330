#include "foundation/ApplicationHost.h"

#include <utility>

namespace {

CApplicationHost* g_applicationHost = nullptr;

} // namespace

CApplicationHost* GetApplicationHost() { return g_applicationHost; }

CApplicationHost* SetApplicationHost(CApplicationHost* host) { return std::exchange(g_applicationHost, host); }
