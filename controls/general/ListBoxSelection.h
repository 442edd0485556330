#pragma once
// A list box's selection kept by the lines' item data across a refill.

#include "platform/core/Types.h"

class CListBox;
class CObList;

// Keeps the item data of the selected lines (null data left out) in line
// order and the top index; returns the number of lines.
int SaveListBoxSelection(CListBox* listBox, CObList& selection, int& topIndex);
// Selects the lines whose item data is in `selection`, deselects the other
// lines that have item data, restores the top index and repaints at once.
void RestoreListBoxSelection(CListBox* listBox, const CObList& selection, int topIndex);
