/*
 * Keeps one replaceable handler for the wait cursor and one for the message pump, with harmless
 * answers when none is installed.
 */
#include "platform/core/EventPump.h"

#include <utility>

namespace {
WaitCursorHandler& CurrentWaitCursor()
{
    static WaitCursorHandler handler = nullptr;
    return handler;
}

MessagePumpHandler& CurrentPump()
{
    static MessagePumpHandler handler = nullptr;
    return handler;
}
} // namespace

WaitCursorHandler SetWaitCursorHandler(WaitCursorHandler handler)
{
    return std::exchange(CurrentWaitCursor(), handler);
}

CWaitCursor::CWaitCursor() : m_bBegun(CurrentWaitCursor() ? CurrentWaitCursor()(TRUE) : FALSE) {}

CWaitCursor::~CWaitCursor()
{
    // Ends only a cursor that began, and looks the handler up again because it may have been
    // removed meanwhile.
    if (m_bBegun && CurrentWaitCursor())
        CurrentWaitCursor()(FALSE);
}

MessagePumpHandler SetMessagePumpHandler(MessagePumpHandler handler) { return std::exchange(CurrentPump(), handler); }

BOOL AfxPumpWaitingMessages() { return CurrentPump() ? CurrentPump()() : TRUE; }
