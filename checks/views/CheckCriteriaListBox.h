#pragma once
// CCheckCriteriaListBox: the criteria of a check profile, each by its text in
// the base library, errors first (forced criteria with them), then warnings,
// information and ignored criteria, each group by number, in the colour of
// its level. The page that fills it owns the criteria.

#include "controls/general/OwnerDrawListBoxes.h"

struct CCheckCriterion {
    WORD number = 0;
    // Text id in the base library.
    WORD textId = 0;
    // 1 error, 2 warning, 3 information, 0 ignored.
    WORD level = 0;
    BOOL forced = FALSE;
};

class CCheckCriteriaListBox : public CListBox {
public:
    CCheckCriteriaListBox() = default;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    static COLORREF ColourOf(const CCheckCriterion& criterion);

private:
    CListBoxColours m_colours;
};
