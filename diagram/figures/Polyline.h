#pragma once
// CPolyline: the free-form line of the diagrams, open or closed (polygon).
// Its vertices are dragged one by one, a segment is dragged whole, and a new
// vertex is pulled out of the middle of a segment. Before it is drawn after
// a change it tidies itself (vertices on the line between their neighbours
// go, nearly level or upright segments are straightened) and its rectangle
// becomes the bounding box of its points.
//
// Handles of a figure of n vertices: 1 to n the vertices; n + 1 + s segment
// s (0-based, from vertex s + 1 to s + 2; 2n the closing one of a polygon);
// 2n + k the middle of segment k (1-based; 3n the closing one).

#include "diagram/Figure.h"

#include <functional>

class CRgn;

class CPolyline : public CFigure {
    DECLARE_SERIAL(CPolyline)
public:
    enum Kind : int { kOpen = 0, kPolygon = 1 };

    CPolyline() = default;
    explicit CPolyline(int kind) : m_nKind(kind) {}
    ~CPolyline() override;
    CPolyline(const CPolyline&) = delete;
    CPolyline& operator=(const CPolyline&) = delete;

    // After the figure part: the kind; before version 100 the per-sub-model
    // geometry records, from 100 the line value, count, capacity and points.
    void Serialize(CArchive& ar) override;
    // The copy gets its own array of the same points.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The figure placed in a sub-model takes the points of that sub-model's record.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;

    UINT GetContextMenuId() const override; // 10018
    int GetHandleCount() const override;
    // Vertices only; (0, 0) for segment and middle handles.
    CPoint GetHandle(int handle) const override;
    int GetHandleCursor(int handle) const override;
    // Draws only what the drag changes; returns an empty rectangle.
    CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy) override;
    void DrawDragFeedback(CDC* pDC, int dx, int dy) override;
    void MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state) override;
    // Moves every point; an attached icon does not follow.
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    void DrawTracker(CDC* pDC, int state) override;
    // Tidies the points and takes their bounding box, unless updates are deferred.
    void Invalidate() override;
    // Handles only while at most one figure of the sub-model is selected.
    int HitTest(int x, int y, BOOL handlesOnly) override;
    BOOL Intersects(const CRect& rect) const override;
    BOOL ContainsPoint(CPoint point) const override;
    // The box of the points.
    BOOL GetHitBounds(CRect& bounds) const override;

    // Appends the points, a point equal to the current last one skipped.
    void AddPoints(const POINT* points, int count);
    // Whether a segment's band holds the point; the segment becomes the last one hit.
    BOOL HitSegment(CPoint point);
    // Drops vertices on the line of their neighbours and straightens
    // segments within a tenth of level or upright.
    void Simplify();

    int GetKind() const { return m_nKind; }
    int GetPointCount() const { return m_nCount; }
    // The capacity word of the files, kept as read (not what is allocated).
    int GetCapacity() const { return m_nCapacity; }
    CPoint GetPoint(int index) const { return m_pPoints[index]; }
    int GetLineValue() const { return m_nLineValue; }
    int GetLastHitSegment() const { return m_nLastHit; }
    CObList& GetOldGeometryList() { return m_oldGeometry; }

private:
    BOOL IsPolygon() const { return m_nKind == kPolygon; }
    // The 0-based index of the first segment whose band holds the point, -1 when none.
    int FindSegment(CPoint point) const;
    // The vertex after a 0-based index, round to the first one.
    int NextIndex(int index) const { return index + 1 < m_nCount ? index + 1 : 0; }
    void CreatePointsRegion(CRgn& region) const;
    // Every change of the points ends with NoteShapeChange().
    void ReplacePoints(const POINT* points, int count, int capacity);
    void ReleasePoints();
    // Every segment middle, the closing one of a polygon included.
    void ForEachMiddle(const std::function<void(int segment, CPoint middle)>& visit) const;

    int m_nKind = kOpen;
    int m_nLineValue = 1;
    int m_nLastHit = -1;
    int m_nCount = 0;
    int m_nCapacity = 0;        // a number only: see the point arrays of foundation/Polylines.h
    POINT* m_pPoints = nullptr; // owned, new[]
    CObList m_oldGeometry;      // records of files before version 100, owned
};
