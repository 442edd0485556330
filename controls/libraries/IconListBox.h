#pragma once
// CIconListBox: the icons of the icon library, several per row, in a
// multi-column owner-drawn list box. Each line's item data is the icon handle
// to show (the library entry's display icon, owned by the entry, may be null);
// the dialog keeps which entry each line stands for by its position.

#include "platform/ui/ListBox.h"

class CIconListBox : public CListBox {
public:
    CIconListBox() = default;

    // The space kept around an icon inside its cell, on each side.
    static constexpr int kIconMargin = 3;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

protected:
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()
};
