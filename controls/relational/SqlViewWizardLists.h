#pragma once
// The three expression lists of the SQL view wizard: its joins, its result
// columns and its selection conditions. Each line's item data is the
// wizard's own record (a CSqlJointure, a CSqlAttribut result column or a
// CSqlSelection), which the wizard owns; column numbers in them are resolved
// through the wizard as "alias.column". The column positions are computed
// once by LayoutColumns from the client width and the box's font.

#include "controls/general/OwnerDrawListBoxes.h"

class CSqlViewDraft;
class CSqlAttribut;
class CSqlJointure;
class CSqlSelection;

// The operator as the lists draw it: " <> ", " > ", " < ", " => ", " <= ",
// any other code " = ".
CString WizardOperatorText(WORD op);

class CJoinListBox : public CListBox {
public:
    void LayoutColumns();
    // Left column, operator, right column.
    struct Texts {
        CString left, op, right;
    };
    Texts GetTexts(const CSqlJointure& join) const;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    CSqlViewDraft* m_pWizard = nullptr;
    int m_nOperatorX = 0;
    int m_nRightX = 0;

private:
    CListBoxColours m_colours;
};

class CViewColumnListBox : public CListBox {
public:
    void LayoutColumns();
    struct Texts {
        CString first, second;
        int mark = -1; // 0 hollow, 1 filled, -1 none
    };
    Texts GetTexts(const CSqlAttribut& column) const;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    CSqlViewDraft* m_pWizard = nullptr;
    int m_nFirstX = 10;
    int m_nSecondX = 0;

private:
    CListBoxColours m_colours;
};

class CSelectionConditionListBox : public CListBox {
public:
    void LayoutColumns();
    struct Texts {
        CString open, left, op, right, close, connector;
    };
    // `last`: the last line shows no connector.
    Texts GetTexts(const CSqlSelection& selection, BOOL last) const;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    CSqlViewDraft* m_pWizard = nullptr;
    int m_nLeftX = 0;     // end of "(" column, start of the left operand
    int m_nOperatorX = 0; // operator column
    int m_nRightX = 0;    // right operand
    int m_nCloseX = 0;    // ")" column
    int m_nConnectorX = 0;

private:
    CListBoxColours m_colours;
};
