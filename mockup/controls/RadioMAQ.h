#pragma once
// The mock-up radio group: the data-bound block over the kit's radio group.
// The coded values of a bound attribute or information become its choices
// (label, else code; item data 0, 1, 2...); clearing leaves one choice named
// after the object code. Its width never follows the data length. A new
// group has a second choice "Choix 2"; the first choice starts selected.

#include "forms/objects/RadioOb.h"
#include "mockup/controls/BoundControl.h"
#include "objects/mockup/NormeMaq.h"

// "Choix 2": the second choice of a new radio group.
constexpr UINT kIdsSecondChoice = 266;

// The choices of a radio group or the items of a combo box, in order,
// joined by CR LF (none after the last); "" for none.
CString JoinChoiceTexts(CHyperOb& object);

class CRadioMAQ : public CBoundControl<CRadioOb> {
    DECLARE_SERIAL(CRadioMAQ)
public:
    // Selects the first choice (item data 0).
    CRadioMAQ();

    int GetNormControlKind() const override { return CNormeMaq::kKindRadio; }
    // The choices follow the coded values of `described` when it has any.
    void ApplySourceText(CObject* dropped, CObject* described) override;
    // One choice: the object code, item data 0.
    void ClearSourceText() override;
    // Never: -1.
    int GetFittedWidth(int length, int category) const override;
    // The clearing that starts a binding keeps the choices: only coded values
    // replace them.
    void BindAttribute(CObject* item, BOOL keep) override;
    // The kit's new group, then a second choice when it has only one.
    void InitNew() override;

    // The choice texts joined by CR LF (none after the last); "" for none.
    void GetChoicesText(CString* out);

private:
    BOOL m_bBinding = FALSE; // inside BindAttribute
};
