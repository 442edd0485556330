#pragma once
// The id lists in which constraint, inheritance and rule symbols keep the
// figures of their legs: the symbol owns the ids, never the leg figures,
// which the document owns and which remove their own id when they go.

#include "foundation/VRCollections.h"

class CArchive;
class CFigure;
class CMapIdToOb;
class CMessageDoc;
class CVRObject;

namespace legfigures {

// The figure of the id at `position`, which then moves on (-1 after the
// last); null for a position outside the list or an id naming no figure.
CFigure* Next(const CMessageDoc* document, const VRLongDWordArray& ids, int& position);
inline int First(const VRLongDWordArray& ids) { return ids.GetSize() > 0 ? 0 : -1; }

// Appends the link figure's id (after the owner's PrepareModify); its index.
int Append(CVRObject& owner, VRLongDWordArray& ids, const CFigure* link);
// Removes the id (after the owner's PrepareModify when found); the former
// index, or -1.
int Remove(CVRObject& owner, VRLongDWordArray& ids, const CFigure* link);

// The list in the id-array layout, except in clipboard mode, where ids mean
// nothing in the other model and nothing is written or read.
void Serialize(CArchive& ar, VRLongDWordArray& ids);

// Enters each leg figure and the figure at its second end in the map, widens
// the document's copy extent with both and lets the end figure register what
// it takes along in turn.
void RegisterWithEnds(CMessageDoc* document, const VRLongDWordArray& ids, CMapIdToOb* map);

} // namespace legfigures
