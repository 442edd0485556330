#include "foundation/ApplicationHost.h"

namespace {

CApplicationHost* g_applicationHost = nullptr;

} // namespace

CApplicationHost* GetApplicationHost() { return g_applicationHost; }

CApplicationHost* SetApplicationHost(CApplicationHost* host)
{
    CApplicationHost* previous = g_applicationHost;
    g_applicationHost = host;
    return previous;
}
