#pragma once
// Helpers shared by the polyline figure, the link figures and the link
// tools: growable point arrays (blocks from new[] that the caller owns and
// frees with delete[]), the split of a route at its middle, the
// arrow head at the end of a link, and the creation, copy, connection and
// deletion of the figures of links and objects by their ids.

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

class CDC;
class CMessageDoc;
class CMessageObject;
class CMethodObject;
class CFigure;
class CViewerMessageLink;
class CViewerMessageObject;
class CVuePartielle;
class CMapIdToOb;

// --- Point arrays ------------------------------------------------------------------------
// `capacity` is the number that model files carry beside the count: it grows
// by 10 each time the count reaches it, as the arrays of the original program
// did, but it is only a number. Memory follows the count: a block always has
// room for its count rounded up to a multiple of 10, so that a capacity word
// read from a file, whatever it says, never decides what is allocated.

// A block with room for `count` points rounded up to a multiple of 10.
POINT* AllocPointArray(int count);
// The smallest rectangle whose edges hold the points (at least one).
CRect BoundsOfPoints(const POINT* points, int count);
// The capacity grows by 10 when the count has reached it; a full block is
// replaced by one 10 points larger. A point equal to the last one is skipped
// unless duplicates are allowed.
void AppendPolylinePoint(POINT*& points, int& count, int& capacity, POINT point, BOOL allowDuplicate);
// Inserts after `index` (a negative index changes nothing), growing as
// AppendPolylinePoint does; the new count.
int InsertPolylinePoint(int index, POINT*& points, int& count, int& capacity, POINT point);
// An index outside the points changes nothing.
void RemovePolylinePoint(int index, POINT* points, int& count);
// Keeps the first and the last point in a new block of 10, the capacity 10.
void ReducePolylineToEnds(POINT*& points, int& count, int& capacity);
// Both halves share the middle point, which is returned; they are new blocks
// (none for an empty route).
POINT SplitPolyline(const POINT* points, int count, POINT*& first, int& firstCount, POINT*& second,
                    int& secondCount);
// Straightens `point` against `previous` when the segment between them is
// within a tenth of level or upright; TRUE when it changed.
BOOL StraightenPolylinePoint(const POINT& previous, POINT& point);
// The three points of the arrow at the `to` end.
void ComputeArrowHead(POINT from, POINT to, POINT head[3]);
// The tracker of a selected route: each point's 7 x 7 handle inverted, then
// an inverted 8 x 8 frame at the middle of each segment (and of the closing
// one of a polygon); the DC comes back as it was.
void DrawPolylineTracker(CDC* pDC, const POINT* points, int count, BOOL closed);

// --- Figures and links by id -------------------------------------------------------------
CFigure* FindFigureOfObject(CMessageDoc* document, const CDWordArray& figureIds, LONG objectId);
// The ids are resolved through the document; returns their number.
int InvalidateFigures(CMessageDoc* document, const CDWordArray& figureIds);
// Deletes every figure the ids name, through the document with `mode`. The
// list may be one that each deletion shortens (an object's figures, a box's
// rows or legs): it is walked from the start again after each deletion, and
// an id that names no figure, or that a deletion left in place, is tried once
// and stepped over, so the walk ends with every live figure deleted. A caller
// that owns the list empties it afterwards of the ids stepped over.
void DeleteFigures(CMessageDoc* document, const CDWordArray& figureIds, SHORT mode = 99);
void MoveFiguresBy(CMessageDoc* document, const CDWordArray& figureIds, POINT offset);
// Registers the new link between the two objects, or with `reuse` set
// replaces it by an equal link they already have.
void ConnectLink(CMessageObject*& link, CMethodObject* first, CMethodObject* second, BOOL& reuse);
// Null when a figure of the link already joins the two figures in that order.
CViewerMessageLink* CreateLinkViewer(CMessageObject* link, CViewerMessageObject* first, CViewerMessageObject* second);
// Recreates in the target the selected link figures whose two ends were copied.
void CopyLinkFigures(CMessageDoc* document, CVuePartielle* target, const CDWordArray& linkFigureIds,
                     CMapIdToOb* oldToNewFigures);
