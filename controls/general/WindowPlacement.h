#pragma once
// Where dialogs put themselves and their columns.

#include "platform/core/Types.h"
#include "platform/ui/WindowSupport.h"

class CWnd;

// Where the dialog's control `heading` starts, measured from the list's left
// edge: an owner-drawn list's column under its heading. 0 without that control.
int HeadingOffset(const CWnd& dialog, const CWnd& list, UINT heading);
