// CMessageDoc: placement of pasted figures in the sub-model of the target
// view — stations appended to the row, object figures moved by the paste
// offset or replaced by the figure already there, free icons re-attached,
// link figures re-attached to their end figures.

#include "diagram/Figure.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/ClipboardWorkingSet.h"
#include "document/MessageDoc.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/PosteTravail.h"

#include <algorithm>
#include <vector>

namespace {

void RemoveOrderId(VRLongDWordArray& order, LONG id)
{
    for (int i = order.GetSize() - 1; i >= 0; --i)
        if (static_cast<LONG>(order[i]) == id)
            order.RemoveAt(i);
}

void DeleteFigure(CFigure* figure)
{
    figure->SetDocument(nullptr);
    delete figure;
}

CMessageObject* StandingFor(CMapIdToOb* oldToNew, LONG oldObjectId)
{
    CObject* found = nullptr;
    return oldToNew->Lookup(oldObjectId, found) ? DYNAMIC_DOWNCAST(CMessageObject, found) : nullptr;
}

void MoveRect(CFigure* figure, const POINT* offset)
{
    CRect rect = figure->GetRect();
    rect.OffsetRect(offset->x, offset->y);
    figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
}

// The pasted figure joins the sub-model under a new id, showing the object.
void Adopt(CVuePartielle* subModel, CFigure* figure, CMessageObject* object)
{
    figure->SetId(0);
    auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
    if (viewer) {
        viewer->SetObject(nullptr);
        viewer->SetObject(object);
    }
    subModel->AddFigure(figure, FALSE);
    if (object)
        object->AddViewer(figure);
}

} // namespace

CFigure* CMessageDoc::FindUnusedFigureOf(CVuePartielle* subModel, CMessageObject* object, const CObList* used) const
{
    if (!object || !subModel)
        return nullptr;
    for (int pos = object->GetFirstViewerPosition(); pos >= 0;) {
        CFigure* figure = object->GetNextViewer(pos);
        if (figure && figure->GetSubModel() == subModel && !(used && used->Find(figure)))
            return figure;
    }
    return nullptr;
}

void CMessageDoc::PlaceStationAtRight(CVuePartielle* subModel, CFigure* station)
{
    const CRect row = subModel->GetStationsRect(station);
    int h = row.Height();
    const CRect own = station->GetRect();
    const int s = own.Height();
    if (h < s) {
        RECT deltas{0, 0, 0, s - h};
        const RECT asked = deltas;
        // Only a growth the drawing area allows whole is applied.
        subModel->ClampStationResize(nullptr, &deltas);
        if (deltas.left == asked.left && deltas.top == asked.top && deltas.right == asked.right &&
            deltas.bottom == asked.bottom)
            subModel->ResizeStations(nullptr, deltas, station);
        h = s;
    }
    station->SetRect(row.right, row.top, row.right + own.Width(), row.top + h);
}

void CMessageDoc::PlacePastedFigures(CVuePartielle* subModel, CMapIdToOb* oldToNew, POINT* offset)
{
    CClipboardWorkingSet& set = *m_pClipboard;
    if (set.copiedFigures.IsEmpty() && set.copiedStations.IsEmpty()) {
        PlaceObjectsWithoutFigures(subModel, oldToNew,
                                   CPoint(m_rcCopyExtent.left + offset->x, m_rcCopyExtent.top + offset->y));
        return;
    }
    CMapIdToOb figureMap;
    CObList used;
    CMapIdToOb freeIcons;
    CObList deferred;
    std::vector<std::pair<LONG, CFigure*>> linkFigures;

    // Stations, by the left edge of their rectangles.
    std::vector<std::pair<LONG, CFigure*>> stations;
    for (POSITION pos = set.copiedStations.GetStartPosition(); pos;) {
        LONG id = 0;
        CObject* held = nullptr;
        set.copiedStations.GetNextAssoc(pos, id, held);
        if (auto* figure = DYNAMIC_DOWNCAST(CFigure, held))
            stations.emplace_back(id, figure);
    }
    std::stable_sort(stations.begin(), stations.end(), [](const auto& a, const auto& b) {
        return a.second->GetRect().left < b.second->GetRect().left;
    });
    const BOOL hadStations = subModel->GetStationCount() > 0;
    for (auto& [oldId, station] : stations) {
        set.copiedStations.RemoveKey(oldId);
        CMessageObject* object = StandingFor(oldToNew, station->GetModelObjectId());
        CFigure* existing = object ? FindUnusedFigureOf(subModel, object, &used) : nullptr;
        if (!object || existing) {
            if (existing) {
                figureMap.SetAt(oldId, existing);
                used.AddTail(existing);
            }
            RemoveOrderId(set.figureOrder, oldId);
            DeleteFigure(station);
            continue;
        }
        Adopt(subModel, station, object);
        if (!hadStations)
            MoveRect(station, offset);
        else
            PlaceStationAtRight(subModel, station);
        figureMap.SetAt(oldId, station);
        used.AddTail(station);
    }

    // Object figures, in the order they were copied.
    std::vector<std::pair<LONG, CFigure*>> figures;
    for (int i = 0; i < set.figureOrder.GetSize(); ++i) {
        const LONG id = static_cast<LONG>(set.figureOrder[i]);
        CObject* held = nullptr;
        if (set.copiedFigures.Lookup(id, held))
            if (auto* figure = DYNAMIC_DOWNCAST(CFigure, held))
                figures.emplace_back(id, figure);
    }
    for (POSITION pos = set.copiedFigures.GetStartPosition(); pos;) {
        LONG id = 0;
        CObject* held = nullptr;
        set.copiedFigures.GetNextAssoc(pos, id, held);
        auto* figure = DYNAMIC_DOWNCAST(CFigure, held);
        if (figure && std::none_of(figures.begin(), figures.end(), [&](const auto& e) { return e.first == id; }))
            figures.emplace_back(id, figure);
    }
    for (auto& [oldId, figure] : figures) {
        if (figure->IsLinkViewer()) {
            linkFigures.emplace_back(oldId, figure);
            continue;
        }
        if (!figure->IsKindOf(RUNTIME_CLASS(CViewerMessageObject))) {
            if (figure->IsKindOf(RUNTIME_CLASS(CIconeLibre))) {
                freeIcons.SetAt(oldId, figure);
                continue;
            }
            figure->SetId(0);
            subModel->AddFigure(figure, FALSE);
            MoveRect(figure, offset);
            figureMap.SetAt(oldId, figure);
            continue;
        }
        auto* viewer = static_cast<CViewerMessageObject*>(figure);
        CMessageObject* object = StandingFor(oldToNew, figure->GetModelObjectId());
        CFigure* existing = object ? FindUnusedFigureOf(subModel, object, &used) : nullptr;
        if (!object || existing) {
            set.copiedFigures.RemoveKey(oldId);
            if (existing) {
                figureMap.SetAt(oldId, existing);
                used.AddTail(existing);
            }
            if (figure->IsItemViewer()) {
                if (!deferred.Find(figure))
                    deferred.AddTail(figure);
            } else {
                if (existing)
                    viewer->CopyItemFiguresFrom(&figureMap, existing, oldToNew, &deferred);
                DeleteFigure(figure);
            }
            continue;
        }
        Adopt(subModel, figure, object);
        MoveRect(figure, offset);
        figureMap.SetAt(oldId, figure);
        used.AddTail(figure);
        viewer->CopyItemFiguresFrom(&figureMap, figure, oldToNew, &deferred);
    }

    // Free icons after the figures they decorate.
    for (POSITION pos = freeIcons.GetStartPosition(); pos;) {
        LONG oldId = 0;
        CObject* held = nullptr;
        freeIcons.GetNextAssoc(pos, oldId, held);
        auto* icon = static_cast<CIconeLibre*>(held);
        CObject* decorated = nullptr;
        if (icon->GetOwnerId() && figureMap.Lookup(icon->GetOwnerId(), decorated)) {
            auto* owner = static_cast<CFigure*>(decorated);
            if (!owner->GetAttachedIcon()) {
                owner->AttachIcon(icon->GetIconName());
                if (CFigure* attached = owner->GetAttachedIcon()) {
                    CRect rect = icon->GetRect();
                    rect.OffsetRect(offset->x, offset->y);
                    attached->SetRect(rect.left, rect.top, rect.right, rect.bottom);
                }
            }
            if (CFigure* attached = owner->GetAttachedIcon())
                figureMap.SetAt(oldId, attached);
            set.copiedFigures.RemoveKey(oldId);
            DeleteFigure(icon);
            continue;
        }
        icon->SetId(0);
        icon->SetOwner(nullptr);
        subModel->AddFigure(icon, FALSE);
        MoveRect(icon, offset);
        figureMap.SetAt(oldId, icon);
    }

    // Link figures, last.
    CObList usedLinks;
    for (auto& [oldId, figure] : linkFigures) {
        auto* linkFigure = static_cast<CViewerMessageLink*>(figure);
        auto* link = DYNAMIC_DOWNCAST(CMessageLink, StandingFor(oldToNew, figure->GetModelObjectId()));
        auto drop = [&, id = oldId, f = figure] {
            set.copiedFigures.RemoveKey(id);
            RemoveOrderId(set.figureOrder, id);
            DeleteFigure(f);
        };
        if (!link) {
            drop();
            continue;
        }
        if (CFigure* existing = FindUnusedFigureOf(subModel, link, &usedLinks)) {
            figureMap.SetAt(oldId, existing);
            usedLinks.AddTail(existing);
            drop();
            continue;
        }
        // The ends the figure had, when they came along; else the end objects' nearest figures.
        const auto pastedEnd = [&](DWORD oldEndId, const CMessageObject* endObject) -> CFigure* {
            CObject* held = nullptr;
            if (!oldEndId || !endObject || !figureMap.Lookup(static_cast<LONG>(oldEndId), held))
                return nullptr;
            auto* end = dynamic_cast<CFigure*>(held);
            return end && end->GetModelObjectId() == endObject->GetId() && end->GetSubModel() == subModel ? end
                                                                                                          : nullptr;
        };
        const int count = linkFigure->GetPointCount();
        CPoint firstPoint = count > 0 ? CPoint(linkFigure->GetPoints()[0]) : figure->GetRect().TopLeft();
        CPoint lastPoint = count > 0 ? CPoint(linkFigure->GetPoints()[count - 1]) : figure->GetRect().BottomRight();
        CFigure* firstEnd = pastedEnd(linkFigure->GetFirstEndFigureId(), link->GetFirstEnd());
        if (!firstEnd)
            firstEnd = subModel->FindFigureOf(link->GetFirstEnd(), &firstPoint, nullptr);
        CFigure* secondEnd = pastedEnd(linkFigure->GetSecondEndFigureId(), link->GetSecondEnd());
        if (!secondEnd)
            secondEnd = subModel->FindFigureOf(link->GetSecondEnd(), &lastPoint, nullptr);
        if (!firstEnd || !secondEnd) {
            drop();
            continue;
        }
        Adopt(subModel, figure, link);
        linkFigure->SetFirstEndFigure(nullptr);
        linkFigure->SetSecondEndFigure(nullptr);
        linkFigure->SetFirstEndFigure(firstEnd);
        if (auto* end = DYNAMIC_DOWNCAST(CViewerMessageObject, firstEnd))
            end->AddLinkFigure(figure, 1);
        linkFigure->SetSecondEndFigure(secondEnd);
        if (auto* end = DYNAMIC_DOWNCAST(CViewerMessageObject, secondEnd))
            end->AddLinkFigure(figure, 2);
        subModel->PutLinkUnderEnds(figure, firstEnd, secondEnd);
        figureMap.SetAt(oldId, figure);
        CRect rect = figure->GetRect();
        rect.OffsetRect(offset->x, offset->y);
        figure->MoveTo(rect);
    }

    for (POSITION pos = deferred.GetHeadPosition(); pos;) {
        auto* figure = static_cast<CFigure*>(deferred.GetNext(pos));
        std::vector<LONG> keys;
        for (POSITION mp = figureMap.GetStartPosition(); mp;) {
            LONG key = 0;
            CObject* held = nullptr;
            figureMap.GetNextAssoc(mp, key, held);
            if (held == figure)
                keys.push_back(key);
        }
        for (LONG key : keys)
            figureMap.RemoveKey(key);
        if (FindFigureById(figure->GetId()) == figure)
            DeleteObject(figure, 0);
        else
            DeleteFigure(figure);
    }
    ReapplySymbolStyles();

    subModel->ClearSelection();
    std::vector<CFigure*> placed;
    for (POSITION pos = figureMap.GetStartPosition(); pos;) {
        LONG key = 0;
        CObject* held = nullptr;
        figureMap.GetNextAssoc(pos, key, held);
        auto* figure = static_cast<CFigure*>(held);
        if (figure->IsItemViewer())
            continue;
        subModel->AddToSelection(figure);
        placed.push_back(figure);
    }
    for (CFigure* figure : placed) {
        // Pasted stations start empty: they take in the activities lying inside them.
        if (auto* station = DYNAMIC_DOWNCAST(CViewerPosteTravail, figure))
            station->CaptureActivities();
        figure->SyncItemFigures();
        figure->Invalidate();
        figure->Redraw();
    }
}

void CMessageDoc::PlaceObjectsWithoutFigures(CVuePartielle* subModel, CMapIdToOb* oldToNew, POINT point)
{
    CMapIdToOb local;
    CObList deferred;
    std::vector<std::pair<CMessageObject*, CFigure*>> placed;
    CPoint at = point;
    std::vector<CMessageObject*> links;
    for (POSITION pos = oldToNew->GetStartPosition(); pos;) {
        LONG oldId = 0;
        CObject* held = nullptr;
        oldToNew->GetNextAssoc(pos, oldId, held);
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, held);
        if (!object || object->IsOwnedItem())
            continue;
        if (object->IsLink()) {
            links.push_back(object);
            continue;
        }
        if (subModel->FindFigureOf(object, nullptr, nullptr))
            continue;
        CFigure* figure = subModel->AddFigure(object, FALSE);
        if (!figure)
            continue;
        if (object->GetTypeCode() == CPosteTravail::kTypeCode)
            figure->SetRect(at.x, at.y, at.x + 200, at.y + 500);
        else
            figure->SetRect(at.x, at.y, at.x, at.y);
        // Successive objects cascade.
        at.x += 10;
        at.y += 10;
        local.SetAt(figure->GetId(), figure);
        placed.emplace_back(object, figure);
        if (auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure))
            viewer->CopyItemFiguresFrom(&local, figure, oldToNew, &deferred);
    }
    for (CMessageObject* link : links)
        if (auto* modelLink = DYNAMIC_DOWNCAST(CMessageLink, link);
            modelLink && !subModel->FindFigureOf(link, nullptr, nullptr))
            modelLink->ShowInSubModel(subModel, FALSE);
    for (POSITION pos = deferred.GetHeadPosition(); pos;) {
        auto* figure = static_cast<CFigure*>(deferred.GetNext(pos));
        if (FindFigureById(figure->GetId()) == figure)
            DeleteObject(figure, 0);
        else
            DeleteFigure(figure);
    }
    ReapplySymbolStyles();
    subModel->ClearSelection();
    for (auto& [object, figure] : placed) {
        if (figure->IsItemViewer())
            continue;
        figure->SyncItemFigures();
        figure->Invalidate();
        figure->Redraw();
        subModel->AddToSelection(figure);
    }
    for (auto& [object, figure] : placed)
        subModel->ShowObjectLinks(object, figure, FALSE);
}
