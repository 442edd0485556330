#pragma once
// The mock-up edit box: the kit's edit box carrying the data-bound block. It
// is the block's reference: its text shows the source's name, its width
// follows the data length.

#include "forms/objects/EditCtrlOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CEditCtrlMAQ : public CBoundControl<CEditCtrlL0> {
    DECLARE_SERIAL(CEditCtrlMAQ)
public:
    CEditCtrlMAQ() = default;

    int GetNormControlKind() const override { return CNormeMaq::kKindEdit; }
    // The text becomes the source name; clearing empties it.
    void ApplySourceText(CObject* dropped, CObject* described) override;
    void ClearSourceText() override;
    // Its text in its font, within its frame.
    int GetShownTextWidth() override { return GetWidthForText(m_strText); }
};
