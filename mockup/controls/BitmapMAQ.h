#pragma once
// The mock-up picture: the block over the kit's picture. It has no text;
// its width follows the data length.

#include "forms/objects/BitmapOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CBitmapMAQ : public CBoundControl<CBitmapOb> {
    DECLARE_SERIAL(CBitmapMAQ)
public:
    CBitmapMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindPicture; }
};
