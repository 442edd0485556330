#pragma once
// The mock-up spinner: the data-bound block over the kit's spinner. It has
// no text; its width follows the data length.

#include "forms/objects/SpinnerOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CSpinnerMAQ : public CBoundControl<CSpinnerOb> {
    DECLARE_SERIAL(CSpinnerMAQ)
public:
    CSpinnerMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindSpinner; }
};
