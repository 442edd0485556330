#pragma once
// The mock-up check box: the data-bound block over the kit's check box. A
// bound attribute or information writes the caption (the dropped item's
// alias, else the source name); clearing sets the caption to the object
// code. Its width never follows the data length.

#include "forms/objects/CheckOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CCheckMAQ : public CBoundControl<CCheckOb> {
    DECLARE_SERIAL(CCheckMAQ)
public:
    CCheckMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindCheck; }
    void ApplySourceText(CObject* dropped, CObject* described) override;
    void ClearSourceText() override;
    // Never: -1.
    int GetFittedWidth(int length, int category) const override;
};
