#pragma once
// The ids of the system cursors (the IDC_ values), which figures name for
// their handles without a window; the window layer shows them.

enum : int {
    IDC_ARROW = 32512, IDC_WAIT = 32514, IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643, IDC_SIZEWE = 32644, IDC_SIZENS = 32645,
    IDC_NO = 32648, IDC_APPSTARTING = 32650, IDC_UPARROW = 32516, IDC_SIZEALL = 32646,
};
// The cross of the drawing tools.
enum : int { IDC_CROSS = 32515 };
