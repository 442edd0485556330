#pragma once
// The mock-up list box: the block over the kit's list box. It has no text;
// its width follows the data length.

#include "forms/objects/ListBoxOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CListBoxMAQ : public CBoundControl<CListBoxOb> {
    DECLARE_SERIAL(CListBoxMAQ)
public:
    CListBoxMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindListBox; }
};
