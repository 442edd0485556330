#pragma once
// The mock-up multi-line edit box: the block over the kit's multi-line box.
// Its text shows the source's name; it never changes its own width.

#include "forms/objects/MLEditOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CMLEditMAQ : public CBoundControl<CMLEditOb> {
    DECLARE_SERIAL(CMLEditMAQ)
public:
    CMLEditMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindMultiEdit; }
    void ApplySourceText(CObject* dropped, CObject* described) override;
    void ClearSourceText() override;
    // Never fitted: the update only keeps the applied length.
    int GetFittedWidth(int length, int category) const override
    {
        (void)length, (void)category;
        return -1;
    }
};
