#pragma once
// CTreeListHeader: the column headings of the tree-list control. A column
// may show a sort picture (an image of the list given to the header: 0
// ascending, 1 descending); such a heading is drawn by the header itself.

#include "platform/ui/HeaderCtrl.h"

#include <unordered_map>

class CImageList;

class CTreeListHeader : public CHeaderCtrl {
public:
    CTreeListHeader() = default;

    // The list of sort pictures; the header borrows it.
    void SetSortImageList(CImageList* imageList) { m_pImageList = imageList; }
    // -1 takes the picture away.
    void SetSortImage(int column, int image);
    int GetSortImage(int column) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

private:
    CImageList* m_pImageList = nullptr;
    std::unordered_map<int, int> m_sortImages;
};
