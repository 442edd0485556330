#pragma once
// Shapes made of a list of points: CBasePolyOb (drawn as an open polyline or
// a filled closed polygon, with shadow and arrowheads, hit-testing the
// outline or the inside, single points edited by the designer and exposed
// to scripts), the base of CPolyLineOb, the polyline or polygon of the
// designer, which can be closed and filled, hatched, shadowed and rotated,
// carries snap points and is built from a chain of line segments.
//
// The points are the object's contour: relative to the centre of the
// reference rectangle, which after every point edit is their bounding box.
// A closed shape has more than two points and repeats its first point last.

#include "forms/kit/AnchorFmt.h"
#include "forms/objects/LineOb.h"

#include "platform/core/CommandIds.h"

#include <vector>

// "Polyline\nPolyline"
constexpr UINT kIdsPolyLineTypeName = 60472;
// The point cursors of point editing: delete, insert on a segment, move.
constexpr int kCursorDeletePoint = 27964;
constexpr int kCursorInsertPoint = 27967;
constexpr int kCursorMovePoint = 27968;

// TRUE for the polyline tool's command.
BOOL IsPolylineCommand(UINT command);

class CBasePolyOb : public C1DOb {
    DECLARE_SERIAL(CBasePolyOb)
public:
    static constexpr DISPID kDispidNumberOfPoints = 1345;
    static constexpr DISPID kDispidSetPoint = 1346;
    static constexpr DISPID kDispidGetPointX = 1347;
    static constexpr DISPID kDispidGetPointY = 1348;
    // Points within this of each other (both axes) count as one.
    static constexpr int kNearReach = 4;
    // The archive keeps the point count in 16 bits.
    static constexpr int kMaxPoints = 0xFFFF;
    // PointHandleAt: the first or last point, which point editing leaves alone.
    static constexpr int kFixedEnd = -2;

    CBasePolyOb() = default;

    void Serialize(CArchive& ar) override;
    // No BackColor while the shape is open.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // While dragged a shape shows the tracker's outline.
    int DrawHandlesHook(CWnd* clipWindow, CDC* dc, CWnd* window, BOOL erase) override;
    void Draw(CDC* dc) override;
    void DrawGeometry(CDC* dc) override;
    // The points are kept as edited.
    void RecalcBounds() override {}
    BOOL IsEditingPoints() override { return TRUE; }
    BOOL IsClosed() override;
    // Opens a closed shape at the point under (x, y) (or its first point), or
    // closes an open one.
    int InsertPoint(int x, int y) override;
    // The point cursor over a point handle or a segment (form coordinates).
    int DeletePoint(int x, int y) override;
    // Drags, inserts or (with Ctrl) deletes the point under the client point.
    int MovePoint(POINT clicked) override;
    BOOL IsTransparent() override;

    // 8 on the outline, `inside` inside a filled shape, -1 elsewhere.
    virtual int HitTestBody(int x, int y, int inside);
    // Absolute form coordinates; (0, 0) for an index out of range.
    virtual void GetPoint(POINT* out, int index);
    // Ignored while the shape is rotated or for an index out of range.
    virtual void SetPoint(int index, int x, int y);
    virtual void DrawShadow(CDC* dc);
    virtual void DrawArrowheads(CDC* dc);
    virtual void GetPointHandleRect(RECT* out, int index);
    virtual BOOL IsNear(int x1, int y1, int x2, int y2);
    virtual BOOL CanDeletePoint();
    virtual BOOL DeletePointAt(int index);
    virtual void DrawPoints(CDC* dc);
    virtual void GetRotatedPoint(POINT* out, int index);

    int GetPointCount() const { return static_cast<int>(m_aContour.size()); }
    // The rectangle becomes the points' bounding box, the points relative to
    // its centre (`relative`: they are relative to the old centre now).
    void NormalizeShape(BOOL relative);
    // The points follow a resized rectangle; an axis without extent stays.
    void ScalePoints();
    // The index of the first point whose handle holds (x, y), kFixedEnd for
    // the first or last when those are not editable, -1 for none.
    int PointHandleAt(int x, int y);
    // The first segment within reach of (x, y); -1 for none.
    int SegmentAt(int x, int y);
    // After a point moved: an open shape whose ends met closes; otherwise
    // one of two neighbouring points that met goes.
    void RemoveRedundantPoint(BOOL inserted, int index);
    // Whether the first and last points may be edited and have handles.
    virtual BOOL AreEndsEditable() { return TRUE; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetNumberOfPoints(ScriptCall& call);
    HRESULT ScriptSetPoint(ScriptCall& call);
    HRESULT ScriptGetPointX(ScriptCall& call);
    HRESULT ScriptGetPointY(ScriptCall& call);

protected:
    BOOL IsShapeRotated() const;
    std::vector<POINT> AbsolutePoints();
};

class CPolyLineOb : public CBasePolyOb {
    DECLARE_SERIAL(CPolyLineOb)
public:
    static constexpr int kArchiveVersion = 99;
    // What newer files hold where older ones kept a connection record.
    static constexpr DWORD kNoConnectionMarker = 0xABCD1234u;

    CPolyLineOb();

    void Serialize(CArchive& ar) override;
    // The points follow the rectangle first.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsPolyLineTypeName); }
    int HitTest(int x, int y) override;
    // A closed right triangle at (50, 50, 100, 100) when it has no points.
    void InitNew() override;
    void Refresh(BOOL recalc) override;
    // The points as given (form coordinates).
    int SetPoints(const POINT* points, int count) override;
    CAnchorHolder* GetAnchorHolder(int which) override;
    void SerializePoints(CArchive& ar) override;
    BOOL IsPolygon() override { return TRUE; }
    // Bakes the rotation into the points.
    double GetDefaultAngle(const RECT& rect) override;
    BOOL CanRotate() override { return TRUE; }
    BOOL GetHatchStyle(int* out) override;
    BOOL GetShadowStyle(int* out) override;
    void GetRotatedPoint(POINT* out, int index) override;

    // The points of a chain of lines (start of each is its end 1), one more
    // than the lines; FALSE when fewer than two lines or they do not chain.
    static BOOL ChainLinesToPoints(const CObArray* lines, std::vector<POINT>* out);
    // A new polyline for the chain; null when the lines do not chain.
    static CPolyLineOb* CreateFromLines(const CObArray* lines);
    // The points of the chain (as ChainLinesToPoints) become the shape.
    BOOL SetPointsFromLines(const CObArray* lines);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    CAnchorHolder m_anchors;
    BOOL m_bOldFile = FALSE; // while a file from before the snap points is read
};
