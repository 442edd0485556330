#include "diagram/FrameHost.h"

namespace {

CFrameHost* g_frameHost = nullptr;

} // namespace

CFrameHost* GetFrameHost() { return g_frameHost; }

CFrameHost* SetFrameHost(CFrameHost* host)
{
    CFrameHost* previous = g_frameHost;
    g_frameHost = host;
    return previous;
}
