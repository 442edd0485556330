#pragma once
// CListBoxCodeItems: the trigger code items of one trigger event of a
// driver, each drawn as its name and its label. The box is not sorted: its
// lines keep the order of the driver's list, which the page changes. The
// driver owns the items.

#include "controls/general/OwnerDrawListBoxes.h"

class CListBoxCodeItems : public CListBox {
public:
    // The label's column; the name starts at kNameLeft.
    static constexpr int kNameLeft = 10;
    static constexpr int kLabelLeft = 100;

    CListBoxCodeItems() = default;
    // Each line's item data is a CCodeItem.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    CListBoxColours m_colours;
};
