/*
 * Stores the installed host as a bare pointer; installing another deletes neither.
 */
#include "diagram/BubbleHost.h"

#include <utility>

namespace {

CBubbleHost* g_bubbleHost = nullptr;

} // namespace

CBubbleHost* GetBubbleHost() { return g_bubbleHost; }

CBubbleHost* SetBubbleHost(CBubbleHost* host) { return std::exchange(g_bubbleHost, host); }
