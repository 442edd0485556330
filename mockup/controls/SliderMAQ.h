#pragma once
// The mock-up slider: the data-bound block over the kit's slider. It has no
// text; its width follows the data length.

#include "forms/objects/SliderOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CSliderMAQ : public CBoundControl<CSliderOb> {
    DECLARE_SERIAL(CSliderMAQ)
public:
    CSliderMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindSlider; }
};
