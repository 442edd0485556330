#pragma once
// Two-column lists of settings rather than model objects: the user's tools
// (label, command line) on the tool definition pages, and a DBMS driver's
// associations of its own types with the logical data types on the driver's
// type page. The lines show records that the page's owner keeps.

#include "controls/general/OwnerDrawListBoxes.h"

class CToolListBox : public CListBox {
public:
    // Fixed columns, under the page's headings "Libellé" and "Ligne de commande".
    static constexpr int kLabelLeft = 5;
    static constexpr int kLabelRight = 158;
    static constexpr int kCommandLeft = 173;
    static constexpr int kCommandRight = 440;

    CToolListBox() = default;
    // Each line's item data is a COutil.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    CListBoxColours m_colours;
};

class CListBoxAssociationTypes : public CListBox {
public:
    // The page measures both columns from its headings.
    CListBoxAssociationTypes(int firstX, int secondX) : m_nFirstX(firstX), m_nSecondX(secondX) {}
    // Each line's item data is a driver section: the database type's text,
    // and the label id that names the logical type.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    CListBoxColours m_colours;
    int m_nFirstX;
    int m_nSecondX;
};
