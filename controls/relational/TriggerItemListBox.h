#pragma once
// CTriggerItemListBox: the trigger items of a driver's trigger event, each
// with its name and label, sorted by name. The driver owns the items.

#include "controls/general/OwnerDrawListBoxes.h"

class CTriggerItemListBox : public CListBox {
public:
    CTriggerItemListBox() = default;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

private:
    CListBoxColours m_colours;
};
