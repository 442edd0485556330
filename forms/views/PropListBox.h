#pragma once
// The two-column list of the properties box: names on the left, values on
// the right of a divider. It holds no property data: each row's item data
// is the 1-based index of a descriptor of its owner, which gives every text,
// colour and state and does the editing; the list measures and draws the
// rows, keeps the divider, orders the rows and passes keys, characters and
// clicks on.

#include "platform/ui/ListBox.h"

class CDC;
class CPropertyBox;
class CScrollBar;

class CPropListBox : public CListBox {
public:
    CPropListBox() = default;
    ~CPropListBox() override = default;

    // The sort switch, shared by every property list of the program.
    static BOOL IsSorted();
    static void SetSorted(BOOL sorted);

    // --- in slot order ---
    // The height of one row: the font's height, both margins and one pixel.
    virtual int GetItemHeight();
    // The usable width: the client width less 4.
    virtual int GetListWidth();
    // A new divider for width `width` (-1: the usable width): two fifths,
    // at least 120; a change under 6 pixels is none (FALSE).
    virtual BOOL UpdateDivider(int width);
    virtual void PrepareMeasureDC(CDC* dc) { (void)dc; }
    virtual void DrawName(CDC* dc, RECT cell, int item, BOOL selected);
    virtual void DrawValue(CDC* dc, RECT cell, int item, BOOL selected, BOOL edited);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    int GetDivider() const { return m_nDivider; }
    void SetDivider(int divider) { m_nDivider = divider; }
    int GetCellMargin() const { return m_nCellMargin; }

    int m_nEditedItem = -1;          // the owner's: the row whose editor is shown
    CPropertyBox* m_pOwner = nullptr; // not owned

protected:
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int m_nDivider = 0;
    int m_nCellMargin = 1;
    int m_nPressedRow = -1; // the current row pressed in its value column
};
