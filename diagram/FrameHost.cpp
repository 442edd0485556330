#include "diagram/FrameHost.h"

#include <utility>

namespace {

CFrameHost* g_frameHost = nullptr;

} // namespace

CFrameHost* GetFrameHost() { return g_frameHost; }

CFrameHost* SetFrameHost(CFrameHost* host) { return std::exchange(g_frameHost, host); }
