#pragma once
// CPropertyListBox: the properties of an entity or relationship (or, without
// an owner, the model's informations), components indented below the item
// they compose, in columns: name, alias, type, length and the marks O, A, T,
// W, with the annotation marker left of the name. The model owns the items.

#include "controls/general/BubbleListBox.h"
#include "controls/general/OwnerDrawListBoxes.h"

class CConceptualData;
class CDataItem;
class CFigure;
class CMessageDoc;
class CMessageObject;

class CPropertyListBox : public CBubbleListBox {
public:
    CPropertyListBox();

    // Refills the box from the owner (the document's informations without one).
    void Refresh();
    // Refresh, then the line of the object; -1 when none.
    int RefreshAndFind(const CMessageObject* object);
    // The first line of the object; -1 when none.
    int FindLine(const CMessageObject* object) const;
    // The first selected line of the object; -1 when it is not selected.
    int FindSelectedLine(const CMessageObject* object) const;
    // Deselects the components of selected items; 0 for an empty box, else the line count.
    int DropSelectedComponents();
    // After the dialog moved lines: the owner's properties take the order of the lines.
    void ApplyLineOrder();
    // The item's label.
    void GetTipText(CString& text, int index) override;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // The text of a data type ("AUT" items give their free type name).
    static CString TypeText(const CDataItem& item);

    CConceptualData* m_pOwner = nullptr;
    CMessageDoc* m_pDocument = nullptr;
    // The owner's figure in the current diagram, or null.
    CFigure* m_pOwnerFigure = nullptr;
    // Top-level items by short name.
    BOOL m_bSorted = FALSE;
    // Positions of the headings "Nom", "Nom logique", "Type", "Lg", "O", "A", "T", "W".
    int m_nNameX = 0;
    int m_nAliasX = 0;
    int m_nTypeX = 0;
    int m_nLengthX = 0;
    int m_nMandatoryX = 0;
    int m_nFigureX = 0;
    int m_nTextX = 0;
    int m_nFileX = 0;

private:
    void AddWithComponents(CDataItem* item);
    // After a refill or a reorder: the owner keeps its count, or the informations their lengths.
    void UpdateItems();

    CListBoxColours m_colours;
    CBitmap m_annotation;
};
