/*
 * Draws and orders the list of check criteria, each item's data being a pointer to its criterion.
 * Colour and order both treat a forced criterion as an error, whatever its level.
 */
#include "checks/views/CheckCriteriaListBox.h"

#include "platform/vrdll/VRDLL.h"

namespace {
// A forced criterion sorts with the errors.
int SortKey(const CCheckCriterion& criterion) { return criterion.forced ? 1 : criterion.level; }
} // namespace

COLORREF CCheckCriteriaListBox::ColourOf(const CCheckCriterion& criterion)
{
    // Tested first so that forced wins over the level: a forced criterion of level 3 is red, not
    // blue.
    if (criterion.level == 1 || criterion.forced)
        return kListRed;
    if (criterion.level == 2)
        return kListGreen;
    if (criterion.level == 3)
        return kListBlue;
    return kListSilver;
}

void CCheckCriteriaListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* criterion = reinterpret_cast<const CCheckCriterion*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, criterion ? ColourOf(*criterion) : m_colours.textColour,
        [criterion](CDC& dc, const CRect& rect) {
            DrawColumnText(dc, rect, rect.left, rect.right, GetDLLText(criterion->textId));
        });
}

int CCheckCriteriaListBox::CompareItem(LPCOMPAREITEMSTRUCT compareItem)
{
    const auto* a = reinterpret_cast<const CCheckCriterion*>(compareItem->itemData1);
    const auto* b = reinterpret_cast<const CCheckCriterion*>(compareItem->itemData2);
    // An item without criterion compares equal to any other.
    if (!a || !b)
        return 0;
    // The sort key stands in for the level, so the order agrees with the colours.
    return CompareCriteria(a->number, SortKey(*a), b->number, SortKey(*b));
}
