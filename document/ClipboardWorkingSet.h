#pragma once
// The clipboard working set of a model document: what a copy gathers before
// it is written, and what a paste reads before it is merged into the model.
// It lives from the start of a copy to its end, and from a read to the end of
// the paste that follows (or the cancelled paste tool).

#include "foundation/VRCollections.h"

#include <memory>

class CUserTypesMap;

struct CClipboardWorkingSet {
    CClipboardWorkingSet();
    ~CClipboardWorkingSet();

    CMapIdToOb copiedFigures;   // figure id -> figure (shapes and what they register)
    CMapIdToOb copiedStations;  // figure id -> work-station figure
    CMapIdToOb copiedObjects;   // object id -> model object
    CMapIdToOb linkedLinks;     // object id -> link
    CMapIdToOb linkedObjects;   // object id -> model object at a link's other end
    VRLongDWordArray creatableIds;
    std::unique_ptr<CUserTypesMap> pastedUserTypes;
    VRLongDWordArray figureOrder;
    // What a paste has set aside to delete at its end (surplus copies and the
    // items they carried); freed with the set when the paste breaks off.
    CObList discarded;
    // Set on a copy: at least one station or object other than a management rule.
    WORD holdsModelObjects = 0;

    // Every distinct object held by the five maps (an object read twice from
    // a payload counts once).
    void CollectHeldObjects(CObList& out) const;
};
