#pragma once
// CColourPicker: the combo with a tear-off popup specialised for colours. Its
// face shows a swatch of the current colour; its popup (CColourPickerPopup)
// shows a grid of named colours, an "Automatic" default button and a "More
// Colors..." item that opens the colour dialog. The owner hears the usual
// combo notifications, the item value carrying a colour (CLR_AUTOMATIC for
// the automatic colour).

#include "controls/general/CoolCombo.h"

inline constexpr COLORREF CLR_AUTOMATIC = 0xFFFFFFFF;

// One entry of a colour table: the colour and its name (the cell's tip).
struct ColourTableEntry {
    COLORREF crColour;
    char szName[64];
};
static_assert(sizeof(ColourTableEntry) == 68);

// The 40 colours a picker starts with, in grid order.
const ColourTableEntry* BuiltInColourTable();
inline constexpr int kBuiltInColourCount = 40;

class CColourPickerPopup : public CCoolComboPopup {
    DECLARE_DYNCREATE(CColourPickerPopup)
public:
    CColourPickerPopup();

    void InitPopup() override;
    void NotifyDefaultSel() override;
    void NotifyCustomSel(int index) override;
    void NotifySelEndOK(int index) override;
    void NotifySelChange(int index) override;
    CSize GetItemSize() const override;
    void DrawItem(CDC* dc, int index, const CRect& rect) override;

    virtual BOOL CreateColourPopup(int x, int y, CWnd* owner, UINT id, int count, const COLORREF* colours,
                                   COLORREF colour, int columns, BOOL tearOff, const CString* defaultText,
                                   const std::vector<CString>* textItems, const std::vector<CString>* toolTips,
                                   const CString* caption, COLORREF* customColours);
    // Moves the selection to the element the colour maps to.
    void SetSelectedColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    void SetCustomColours(COLORREF* colours) { m_pCustomColours = colours; }

protected:
    // The element a colour maps to: the default item for the automatic
    // colour, its first cell, else the first text item (or none).
    int ItemOfColour(COLORREF colour, int textCount) const;
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

    COLORREF m_colour = CLR_AUTOMATIC;
    std::vector<COLORREF> m_colours;
    COLORREF* m_pCustomColours = nullptr;
    BOOL m_bDialogOpen = FALSE;
    BOOL m_bUsePalette = FALSE;
    CString m_strFailure;
};

class CColourPicker : public CCoolCombo {
    DECLARE_DYNCREATE(CColourPicker)
public:
    CColourPicker();

    void ShowPopup() override;
    void DrawItemContent(LPDRAWITEMSTRUCT drawItem) override;
    void OnButtonClicked(UINT flags) override;
    void OnSelEndOK(NMCOOLCOMBO* record) override;
    void OnDefaultSel() override;
    void OnSelChange(NMCOOLCOMBO* record) override;
    virtual void DrawColourSwatch(CDC* dc, const CRect& rect, UINT itemState);

    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    COLORREF GetLastColour() const { return m_lastColour; }
    // Copies `count` entries, or the built-in table when `table` is null.
    // FALSE (item count 0) when they cannot be allocated.
    BOOL SetColours(const ColourTableEntry* table, int count);
    const std::vector<ColourTableEntry>& GetColourTable() const { return m_table; }
    // The 16 custom colours of the colour dialog; they stay the caller's.
    void SetCustomColours(COLORREF* colours);

    BOOL m_bResendLastColour = FALSE;
    BOOL m_bSwatchInImage = FALSE;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    CColourPickerPopup* ColourPopup() const;

    COLORREF m_colour = CLR_AUTOMATIC;
    COLORREF m_lastColour = CLR_AUTOMATIC;
    BOOL m_bUsePalette = FALSE;
    COLORREF* m_pCustomColours = nullptr;
    std::vector<ColourTableEntry> m_table;
};
