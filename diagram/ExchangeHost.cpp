/*
 * Keeps one global exchange pointer without owning it: nothing here deletes a host.
 */
#include "diagram/ExchangeHost.h"

#include <utility>

namespace {
CExchangeHost* g_exchangeHost = nullptr;
}

CExchangeHost* GetExchangeHost() { return g_exchangeHost; }

CExchangeHost* SetExchangeHost(CExchangeHost* host) { return std::exchange(g_exchangeHost, host); }
