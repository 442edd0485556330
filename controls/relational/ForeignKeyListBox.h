#pragma once
// CForeignKeyListBox: a table's foreign-key links, each with the text
// "Référence" and the table it refers to, and the data items listed with
// them, in the columns of the foreign-key tab; an annotated object shows the
// annotation marker in the first column. The model owns every line's object.

#include "controls/general/OwnerDrawListBoxes.h"

class CForeignKeyListBox : public CListBox {
public:
    CForeignKeyListBox();
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // Column positions set by the tab, left to right.
    int m_nAnnotationX = 0;
    int m_nLinkNameX = 0;
    int m_nItemNameX = 0;
    int m_nReferenceX = 0;
    int m_nTargetX = 0;

private:
    CListBoxColours m_colours;
    CBitmap m_annotation;
};
