#pragma once
// The colour list of the form designer's properties: an owner-drawn combo
// whose items carry no text, each item's data its colour (-1 automatic),
// drawn as a swatch; the automatic item shows the word "Automatic".

#include "platform/ui/ComboBox.h"
#include "platform/ui/WindowSupport.h"

// The 19 standard colours the colour list and the colour popup offer, in
// their order; automatic (-1) is never among them.
inline constexpr int kHyperStandardColorCount = 19;
extern const COLORREF g_hyperStandardColors[kHyperStandardColorCount];

class CHyperColorCombo : public CComboBox {
public:
    static constexpr COLORREF kAutomatic = static_cast<COLORREF>(-1);
    static constexpr int kDefaultItemHeight = 20;

    CHyperColorCombo() = default;
    ~CHyperColorCombo() override = default;

    // Empties the list, then, when asked, the automatic item first and the
    // standard colours after it. The word "Automatic" is drawn in `font`
    // (null: the control's font); an item height of 20 becomes the font's
    // height plus 2.
    void Fill(BOOL withAutomatic, const LOGFONT* font = nullptr, int itemHeight = kDefaultItemHeight);
    // The colour of the selected item; -1 when none is selected.
    COLORREF GetSelectedColor() const;
    // Selects the first item of that colour; FALSE (no selection) when none has it.
    BOOL SelectColor(COLORREF colour);

    int GetItemHeight() const { return m_nItemHeight; }
    const LOGFONT& GetTextFont() const { return m_logFont; }
    int m_nFlag = 0; // for the owner; the list never reads it

    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;
    // The order of a sorted list: -1, 0 or 1 as `a` sorts before, with or after `b`.
    static int CompareColors(COLORREF a, COLORREF b);

private:
    LOGFONT m_logFont{};
    int m_nItemHeight = kDefaultItemHeight;
};
