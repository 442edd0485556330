#pragma once
// The wait cursor and the letting through of waiting events, as code without
// windows reaches them. The user-interface layer installs the handlers: the
// wait cursor shows while an application object lives, the pump runs the
// window system's queue. Without them nothing shows and nothing waits.

#include "platform/core/Types.h"

// TRUE to begin the wait cursor (answering whether one began), FALSE to end
// the one that began. Returns the handler it replaces (null for none).
using WaitCursorHandler = BOOL (*)(BOOL begin);
WaitCursorHandler SetWaitCursorHandler(WaitCursorHandler handler);

// The application's wait cursor while it lives; nothing without an application.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    BOOL m_bBegun;
};

// Handles the events that are waiting, without sleeping; FALSE once the
// application is ending. Returns the handler it replaces (null for none).
using MessagePumpHandler = BOOL (*)();
MessagePumpHandler SetMessagePumpHandler(MessagePumpHandler handler);
// Handles the messages that are waiting; FALSE once the application is
// ending. Without a pump, nothing waits: TRUE.
BOOL AfxPumpWaitingMessages();
