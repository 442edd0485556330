/*
 * Carries a selection across a refill: the caller saves, refills the box and restores. Lines are
 * recognised by their item data pointers, so a line is found again only if the refill uses the
 * same object for it.
 */
#include "controls/general/ListBoxSelection.h"

#include "platform/core/Collections.h"
#include "platform/ui/ListBox.h"

int SaveListBoxSelection(CListBox* listBox, CObList& selection, int& topIndex)
{
    selection.RemoveAll();
    topIndex = listBox->GetTopIndex();
    const int count = listBox->GetCount();
    for (int i = 0; i < count; ++i) {
        auto* data = static_cast<CObject*>(listBox->GetItemDataPtr(i));
        // GetSel is negative on an error, hence the test for more than 0.
        if (listBox->GetSel(i) > 0 && data)
            selection.AddTail(data);
    }
    return count;
}

void RestoreListBoxSelection(CListBox* listBox, const CObList& selection, int topIndex)
{
    listBox->SetRedraw(FALSE);
    const int count = listBox->GetCount();
    for (int i = 0; i < count; ++i) {
        auto* data = static_cast<CObject*>(listBox->GetItemDataPtr(i));
        if (data) // lines without data keep their state
            listBox->SetSel(i, selection.Find(data) != nullptr);
    }
    listBox->SetTopIndex(topIndex);
    // Redrawing was off to avoid a repaint for each line; it must be on again before the update
    // below.
    listBox->SetRedraw(TRUE);
    listBox->Invalidate(TRUE);
    listBox->UpdateWindow();
}
