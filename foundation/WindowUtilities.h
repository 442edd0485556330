#pragma once
// Shared helpers that touch windows: the status-bar progress and the
// numbered drawing styles of the style tables.

#include "platform/core/Types.h"

class CBrush;
class CDC;
class CPen;
class CString;

// The main frame's status-bar progress.
void StatusProgressBegin(const CString& text, int steps);
void StatusProgressStep();
void StatusProgressEnd();
void SetStatusBarBusy(BOOL busy);

// The application's numbered pens and brushes of colour set 1 to 5 (light,
// medium, dark); another set selects nothing and gives null. Each returns
// the object selected before.
CPen* SelectNullPen(CDC* dc);
CPen* SelectStylePen1(CDC* dc, int set);
CPen* SelectStylePen2(CDC* dc, int set);
CPen* SelectStylePen3(CDC* dc, int set);
CBrush* SelectStyleBrush1(CDC* dc, int set);
CBrush* SelectStyleBrush2(CDC* dc, int set);
CBrush* SelectStyleBrush3(CDC* dc, int set);
// The stock black brush when `black` is set, else brush 3.
CBrush* SelectBlackOrStyleBrush(CDC* dc, BOOL black);
// The dark brush of the set, not selected.
CBrush* GetStyleBrush3(int set);
