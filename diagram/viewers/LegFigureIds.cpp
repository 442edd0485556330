/*
 * Walks, edits and archives a symbol's list of leg figure ids, and gathers the legs with their far
 * ends for a copy. A walk starts with First and goes on while the position is not negative. Next
 * can return null in the middle of a walk, so callers test the position to end the loop and the
 * figure before using it.
 */
#include "diagram/viewers/LegFigureIds.h"

#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "document/ModelAccess.h"
#include "platform/core/Archive.h"

namespace legfigures {

CFigure* Next(const CMessageDoc* document, const VRLongDWordArray& ids, int& position)
{
    if (position < 0 || position >= ids.GetSize()) {
        position = -1;
        return nullptr;
    }
    const DWORD id = ids[position];
    // Moves on before the lookup, so an id that names no figure cannot stall the walk. With two
    // ids the position goes 0, 1, -1.
    position = position + 1 < ids.GetSize() ? position + 1 : -1;
    return document ? modeldoc::FindFigureById(document, static_cast<LONG>(id)) : nullptr;
}

int Append(CVRObject& owner, VRLongDWordArray& ids, const CFigure* link)
{
    owner.PrepareModify();
    return static_cast<int>(ids.Add(static_cast<DWORD>(link->GetId())));
}

int Remove(CVRObject& owner, VRLongDWordArray& ids, const CFigure* link)
{
    const DWORD id = static_cast<DWORD>(link->GetId());
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id) {
            owner.PrepareModify();
            ids.RemoveAt(i);
            return i;
        }
    return -1;
}

void Serialize(CArchive& ar, VRLongDWordArray& ids)
{
    if (!ar.IsClipboardMode())
        ids.Serialize(ar);
}

void RegisterWithEnds(CMessageDoc* document, const VRLongDWordArray& ids, CMapIdToOb* map)
{
    if (!document || !map)
        return;
    CRect extent = modeldoc::GetCopyExtent(document);
    for (int position = First(ids); position >= 0;) {
        auto* leg = DYNAMIC_DOWNCAST(CViewerMessageLink, Next(document, ids, position));
        if (!leg)
            continue;
        map->SetAt(leg->GetId(), leg);
        CRect r = leg->GetRect();
        r.NormalizeRect();
        extent.UnionRect(extent, r);
        CFigure* end = leg->GetSecondEndFigure();
        if (!end)
            continue;
        CObject* known = nullptr;
        // Asked before the end is entered below. Figures already in the map do not register again,
        // which stops two ends that lead to each other from recursing without end.
        const BOOL seen = map->Lookup(end->GetId(), known);
        map->SetAt(end->GetId(), end);
        r = end->GetRect();
        r.NormalizeRect();
        extent.UnionRect(extent, r);
        // The end registers what it takes along; the extent it reaches is kept.
        modeldoc::GetCopyExtent(document) = extent;
        if (!seen)
            end->RegisterInView(map);
        // Reads back what the nested registration may have widened; going on with the old local
        // value would lose it.
        extent = modeldoc::GetCopyExtent(document);
    }
    modeldoc::GetCopyExtent(document) = extent;
}

} // namespace legfigures
