#pragma once
// Column lists of model objects whose lines are objects the model owns: the
// objects that carry descriptive texts (kind, qualified name, marks A T W),
// the external views of a model (name, alias, family, marks T W) and the
// occurrences of an edition level (the name as the project shows it).

#include "controls/general/OwnerDrawListBoxes.h"

class CMessageObject;

class CDescriptiveTextListBox : public CListBox {
public:
    CDescriptiveTextListBox() = default;

    // The text of the object's kind, from the application's table.
    static CString KindText(const CMessageObject& object);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    // Positions of the headings "Type", "Nom", "A", "T", "W".
    int m_nKindX = 0;
    int m_nNameX = 0;
    int m_nAnnotationX = 0;
    int m_nTextX = 0;
    int m_nFileX = 0;
    // Set: no kind column, the name starts at the kind position.
    BOOL m_bNoKind = FALSE;

private:
    CListBoxColours m_colours;
};

class CExternalViewListBox : public CListBox {
public:
    CExternalViewListBox();

    // Adds the view's line and repaints the box.
    void AddLine(CMessageObject* view);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    // Positions of the headings "Nom", "Alias", "Famille", "T", "W".
    int m_nNameX = 0;
    int m_nAliasX = 0;
    int m_nFamilyX = 0;
    int m_nTextX = 0;
    int m_nFileX = 0;

private:
    CListBoxColours m_colours;
    CBitmap m_annotation;
};

class COccurrenceListBox : public CListBox {
public:
    COccurrenceListBox() = default;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

private:
    CListBoxColours m_colours;
};

class CNiveauEdition;

// The levels of an edition, indented by depth, grey when not generated; in
// bitmap mode a generated level shows the "GENERER" picture, otherwise a
// level that names a template shows a mark.
class CEditionLevelListBox : public CListBox {
public:
    CEditionLevelListBox();

    static CString LabelOf(const CNiveauEdition& level);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    BOOL m_bBitmapMode = TRUE;

private:
    CListBoxColours m_colours;
    CBitmap m_generate;
};
