#pragma once
// The list boxes of a table's indexes: the indexes with their columns and
// marks (the table's index page), and the two lists of the index dialog (the
// index's columns with their order, the table's attributes greyed once they
// are columns).

#include "controls/general/BubbleListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"

class CAttribut;
class CIndex;
class CMessageObject;

// A line of the index page's list: an index, or one of its columns.
struct CIndexLine {
    CIndexLine(CIndex* ofIndex = nullptr, CAttribut* column = nullptr, BOOL isAscending = TRUE)
        : index(ofIndex), attribute(column), ascending(isAscending)
    {
    }
    virtual ~CIndexLine() = default;

    CIndex* index = nullptr;
    // Null on the index's own line.
    CAttribut* attribute = nullptr;
    BOOL ascending = TRUE;
};

class CIndexListBox : public CBubbleListBox {
public:
    CIndexListBox();

    // The first selected line's column attribute, else its index; null
    // without selection.
    CMessageObject* GetSelectedObject() const;
    // Adds to the selection the first line whose column attribute or index is the object.
    void SelectObject(const CMessageObject* object);
    // Deletes every line with its record.
    void DeleteAllLines();
    // The label of the line's column attribute, else of its index.
    void GetTipText(CString& text, int index) override;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // Column positions; the page sets them after attaching the box.
    int m_nIndexX = 21;
    int m_nColumnX = 50;
    int m_nUniqueX = 0;
    int m_nAscendingX = 0;
    int m_nDescendingX = 0;

private:
    static CMessageObject* ObjectOf(const CIndexLine& line);

    CListBoxColours m_colours;
    CBitmap m_annotation;
};

// The columns of an index being edited; each line's item data is a column
// (CItemIndex) of the index.
class CIndexColumnListBox : public CListBox {
public:
    CIndexColumnListBox() = default;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // Positions of the "A" and "D" headings.
    int m_nAscendingX = 0;
    int m_nDescendingX = 0;

private:
    CListBoxColours m_colours;
};

// The attributes of the table; each line's item data is an attribute.
class CIndexAttributeListBox : public CListBox {
public:
    CIndexAttributeListBox() = default;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // Whether the attribute is already a column of the index.
    BOOL IsColumn(const CAttribut* attribute) const;

    CIndex* m_pIndex = nullptr;

private:
    CListBoxColours m_colours;
};
