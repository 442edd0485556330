#pragma once
// The mock-up ActiveX control: the block over the kit's generic ActiveX
// object, which chooses the control shown when it is inserted. It has no
// text; its width follows the data length.

#include "forms/kit/GenericOcx.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CGenOcxMAQ : public CBoundControl<CGenericOcx> {
    DECLARE_SERIAL(CGenOcxMAQ)
public:
    CGenOcxMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindActiveX; }
};
