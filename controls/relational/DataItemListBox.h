#pragma once
// CDataItemListBox: the attributes of one table or SQL view as a grid: one
// line per attribute in table order (top-level ones by short name when the
// page asks), each composite followed by its components, indented; columns
// for the name, the alias, the type, the length and a row of one-letter
// marks. The page places the columns under its headings. A column copied
// from another attribute shows that attribute's definition under its own
// name. The attributes belong to the model; the box never deletes them.

#include "controls/general/BubbleListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"

#include <array>
#include <vector>

class CDataItem;
class CFigure;
class CTable;

// What one line shows, column by column.
struct CDataItemLine {
    // The marks in the order of their columns.
    enum Mark { P, E, I, O, A, T, W, kMarkCount };
    enum MarkState { kNoMark, kHollowMark, kFilledMark };

    CString name;
    CString alias;
    CString type;
    WORD length = 0;
    WORD decimals = 0;
    // Composition level: the name is indented by 10 pixels per level.
    int level = 0;
    BOOL identifier = FALSE;
    BOOL annotated = FALSE;
    std::array<MarkState, kMarkCount> marks{};
};

class CDataItemListBox : public CBubbleListBox {
public:
    CDataItemListBox();

    // Refills the box from the owner's attributes.
    void Refresh();
    // Refresh, then the line of the object; -1 when none.
    int RefreshAndFind(const CDataItem* object);
    // The first line of the object; -1 when none.
    int FindLine(const CDataItem* object) const;
    int GetFirstSelected() const { return ::GetFirstSelected(*this); }
    BOOL IsObjectSelected(const CDataItem* object) const;
    // Before an operation on the selected items: deselects every selected
    // component whose composite is selected above it. 0 for an empty box,
    // else the line count.
    int DropSelectedComponents();

    // What the line of `item` shows.
    CDataItemLine DescribeLine(const CDataItem& item) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // The item's label.
    void GetTipText(CString& text, int index) override;

    // Sets the column edges from the headings above the box in `dialog`:
    // name 445, alias 8159, type 457, length 8160, then the marks 8133,
    // 8132, 18213, 8130, 8131, 8161, 8162.
    void PlaceColumnsUnderHeadings(const CWnd& dialog);

    // The table or SQL view whose attributes are listed.
    CTable* m_pOwner = nullptr;
    // The owner's figure in the current diagram, or null.
    CFigure* m_pOwnerFigure = nullptr;
    // Left edges of the columns, from the box's left edge, set by the page.
    int m_nNameColumn = 0;
    int m_nAliasColumn = 0;
    int m_nTypeColumn = 0;
    int m_nLengthColumn = 0;
    std::array<int, CDataItemLine::kMarkCount> m_nMarkColumns{};
    // Top-level items by short name.
    BOOL m_bSorted = FALSE;
    // When not empty, the items listed in place of the owner's attributes,
    // in this order (a choice made of several tables' attributes).
    std::vector<CDataItem*> m_items;

private:
    CDataItem* ItemAt(int index) const { return static_cast<CDataItem*>(GetItemDataPtr(index)); }
    CDataItemLine::MarkState AMark(const CDataItem& source) const;

    CListBoxColours m_colours;
    CBitmap m_annotation;
};
