#pragma once
// Shared helpers that touch windows: a list box's selection, the
// status-bar progress and the numbered drawing styles of the style tables.

#include "platform/core/Types.h"

class CBrush;
class CDC;
class CListBox;
class CObList;
class CPen;
class CString;

// Keeps the item data of the selected lines (null data left out) in line
// order and the top index; returns the number of lines.
int SaveListBoxSelection(CListBox* listBox, CObList& selection, int& topIndex);
// Selects the lines whose item data is in `selection`, deselects the other
// lines that have item data, restores the top index and repaints at once.
void RestoreListBoxSelection(CListBox* listBox, const CObList& selection, int topIndex);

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
