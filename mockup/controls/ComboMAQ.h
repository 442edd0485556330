#pragma once
// The mock-up combo box: the data-bound block over the kit's combo box. The
// coded values of a bound attribute or information become its items, the
// opened list shows at most ten of them, an attribute known only by codes
// takes the longest code (at least 20) as its length, the fitted width
// leaves room for the drop-down button, clearing empties the list, and a
// new combo box is sorted.

#include "forms/objects/ComboOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

class CComboMAQ : public CBoundControl<CComboOb> {
    DECLARE_SERIAL(CComboMAQ)
public:
    // "Sort" = "1 - Oui".
    CComboMAQ();

    int GetNormControlKind() const override { return CNormeMaq::kKindCombo; }
    // The items (and "NumDropped", and for codes alone the length) follow
    // the coded values of `described` when it has any.
    void ApplySourceText(CObject* dropped, CObject* described) override;
    // Every item goes; "NumDropped" stays.
    void ClearSourceText() override;
    // (length + 4) × 7, or × 9 for categories 2, 3 and 4.
    int GetFittedWidth(int length, int category) const override;
    // The clearing that starts a binding keeps the items: only coded values
    // replace them.
    void BindAttribute(CObject* item, BOOL keep) override;

    // The item texts joined by CR LF (none after the last); "" for none.
    void GetChoicesText(CString* out);

    // The most items an opened list shows after a binding.
    static constexpr int kMaxDropped = 10;
    // The least length of a combo whose values are codes alone.
    static constexpr int kMinCodeLength = 20;

private:
    BOOL m_bBinding = FALSE; // inside BindAttribute
};
