#pragma once
// CColorCombo: an owner-drawn drop-down list of the sixteen standard colours,
// each a framed swatch followed by its name; the entry's item data is its colour.

#include "platform/ui/ComboBox.h"
#include "platform/ui/WindowSupport.h"

struct VrNamedColor {
    COLORREF color;
    char name[16];
};

// The sixteen standard colours, in the order the combo lists them.
inline constexpr int kVrStandardColorCount = 16;
extern const VrNamedColor g_vrStandardColors[kVrStandardColorCount];

class CColorCombo : public CComboBox {
public:
    CColorCombo() = default;

    // The colour of the selected entry; black when none is selected.
    COLORREF GetSelectedColor() const;
    // Selects the (last) entry of that colour; nothing changes when none has
    // it. Answers the number of entries.
    int SelectColor(COLORREF color);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    BOOL m_bFilled = FALSE;

    // A combo of a dialog template is taken over, never created: both fill the list.
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCT* cs);
    DECLARE_MESSAGE_MAP()

private:
    void FillColors();
};
