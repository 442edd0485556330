#pragma once
// The frame windows of forms as the kit's frame object shapes them (the
// placement its caption buttons, border and size ask for), and the kind of
// main window the program runs in.

#include "platform/core/Types.h"

// TRUE when the program has a main window that is not an MDI frame window.
BOOL IsSDIApplication();
// TRUE when the program's main window exists and is an MDI frame window.
BOOL IsMDIApplication();
