#include "objects/mockup/MockupHost.h"

#include <utility>

namespace {
CMockupHost* g_mockupHost = nullptr;
}

CMockupHost* GetMockupHost() { return g_mockupHost; }

CMockupHost* SetMockupHost(CMockupHost* host) { return std::exchange(g_mockupHost, host); }
