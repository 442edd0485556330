#pragma once
// Where dialogs put themselves and their columns.

#include "platform/core/Types.h"

class CWnd;

// Moves the window, without resizing, activating, redrawing or changing its
// z-order, to the centre of the primary screen (0 on an axis where it is
// larger than the screen).
void CenterOnScreen(CWnd* window);

// Where the dialog's control `heading` starts, measured from the list's left
// edge: an owner-drawn list's column under its heading. 0 without that control.
int HeadingOffset(const CWnd& dialog, const CWnd& list, UINT heading);
