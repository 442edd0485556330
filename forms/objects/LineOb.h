#pragma once
// The one-dimensional drawn objects: C1DOb, the base of lines, polylines and
// connectors (arrowheads, the two end points a line takes in its rectangle,
// the band and end marks shown while it is dragged, the colour taken over
// from the snap point an end is attached to), and CLineOb, the straight line
// whose connection record decides which corners of its rectangle it joins
// and what its ends are attached to.
//
// Every change of a line (drag, resize, rotation, script) becomes a change
// of its rectangle, after which the connection record recomputes the
// direction and reattaches the ends.

#include "forms/kit/ConnectLink.h"
#include "forms/kit/HyperDrawOb.h"

#include "platform/core/Collections.h"
#include "platform/draw/GdiObjects.h"

// "Line\nLine" and the property names.
constexpr UINT kIdsLineTypeName = 60450;
constexpr UINT kIdsPropArrowheadHeight = 27340; // "ArrowheadHeight"
// The Arrowhead choices: "0 - { ----- } None", then 1, 2 and 3 "Both" after it.
constexpr UINT kIdsArrowheadNone = 27180;

// The five points of an arrowhead whose tip is at (tipX, tipY), pointing
// away from (fromX, fromY), `size` long (-1: a fifth of the segment): tip,
// two barbs, tip again, the middle of the barbs. FALSE (nothing written)
// for a segment of no length, which has no direction.
BOOL ComputeArrowHead(int fromX, int fromY, int tipX, int tipY, int size, POINT out[5]);
// Draws it: the polygon of the first four points with the DC's brush, outlined
// by a solid pen of the width and colour of the pen selected.
void DrawArrowHead(CDC* dc, POINT from, POINT tip, int size);
// Whether (px, py) lies within `t` of the segment (each axis of the foot
// point clamped to the segment's box).
BOOL PointNearSegment(int px, int py, int x1, int y1, int x2, int y2, int t);
// 500 / zoom (integer), at least 1 unless `allowZero`: the reach of thin shapes.
int ThinShapeTolerance(const CHyperOb& object, BOOL allowZero = FALSE);

class C1DOb : public CHyperDrawOb {
    DECLARE_SERIAL(C1DOb)
public:
    static constexpr DISPID kDispidArrowhead = 1329;
    static constexpr DISPID kDispidArrowheadHeight = 1330;
    // The side of an end mark, before zooming.
    static constexpr int kEndMarkSize = 16;
    // Archives keep the arrowhead's length in 16 bits.
    static constexpr int kMaxArrowheadHeight = 0xFFFF;

    C1DOb() = default;
    ~C1DOb() override;

    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    int OnResizing(int handle, RECT* proposed) override;
    int DrawHandlesHook(CWnd* clipWindow, CDC* dc, CWnd* window, BOOL erase) override;
    void ClearEndMarks() override;
    void EraseEndMarks(CDC* dc) override;
    void DrawEndMarks(CDC* dc, BOOL erase) override;
    void UpdateEndMarks() override;
    void InitNew() override;
    void GetBoundingRect(RECT* out, CDC* dc = nullptr) override;
    // A dragged line keeps to grid units when the design view counts in them.
    BOOL IgnoresGridSnap() override;
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override;
    // The own fore colour, else the attached snap point's colour.
    BOOL GetForeColor(COLORREF* out) override;

    // One arrowhead with its tip at (tipX, tipY).
    virtual void DrawArrow(CDC* dc, int fromX, int fromY, int tipX, int tipY, int size);
    // The two ends for a rectangle proposed during a drag.
    virtual void SetLinePosition(RECT* proposed);

    // The link colour from the snap point an end is attached to (end 1 first).
    void UpdateLinkColour();
    // Sets the length, kept within what the archive holds.
    void SetArrowheadHeight(int height);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetArrowhead(ScriptCall& call);
    HRESULT ScriptPutArrowhead(ScriptCall& call);
    HRESULT ScriptGetArrowheadHeight(ScriptCall& call);
    HRESULT ScriptPutArrowheadHeight(ScriptCall& call);

    int m_nArrowhead = 0; // bit 0: at end 0, bit 1: at end 1
    int m_nArrowheadHeight = 8;
    COLORREF m_crLink = static_cast<COLORREF>(-1);
    BOOL m_bEndSnapped[2] = {FALSE, FALSE};
    POINT m_ptEnd[2] = {{0, 0}, {0, 0}};
    CRect m_rcMark[2] = {CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)};
    CObArray m_candidates; // the view's objects with snap points, during a drag; not owned
    CRgn m_dragRegion;

protected:
    void DrawEndMark(CDC* dc, const RECT& mark);
    void MarkAttachedHandles(POINT end);
};

class CLineOb : public C1DOb {
    DECLARE_SERIAL(CLineOb)
public:
    static constexpr int kArchiveVersion = 2;
    static constexpr DISPID kDispidX1 = 1345;
    static constexpr DISPID kDispidY1 = 1346;
    static constexpr DISPID kDispidX2 = 1347;
    static constexpr DISPID kDispidY2 = 1348;
    static constexpr DISPID kDispidSetEndPoints = 1349;

    CLineOb();

    void Serialize(CArchive& ar) override;
    // The ends become interchangeable (order set) without arrowheads or with
    // both, while nothing is selected.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsLineTypeName); }
    int HitTest(int x, int y) override;
    void Draw(CDC* dc) override;
    void InitNew() override;
    CRect RecalcRect() override;
    CConnectLink* GetEndMarks() override { return &m_link; }
    int GetLineDirection() override { return m_link.GetDirection(); }
    // The two ends about the reference centre.
    void RecalcBounds() override;
    // Turns the line about its middle.
    void SetRotation(double degrees) override;
    BOOL GetBackColor(COLORREF* out) override
    {
        (void)out;
        return FALSE;
    }

    // The rectangle of the two points, flipped in x or y so that the
    // connection record keeps the ends' identity; then the update.
    void SetLine(int x1, int y1, int x2, int y2, BOOL flipX, BOOL flipY);
    // End 0 and end 1 by the end order.
    void GetEnds(POINT* end0, POINT* end1) const;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetX1(ScriptCall& call);
    HRESULT ScriptPutX1(ScriptCall& call);
    HRESULT ScriptGetY1(ScriptCall& call);
    HRESULT ScriptPutY1(ScriptCall& call);
    HRESULT ScriptGetX2(ScriptCall& call);
    HRESULT ScriptPutX2(ScriptCall& call);
    HRESULT ScriptGetY2(ScriptCall& call);
    HRESULT ScriptPutY2(ScriptCall& call);
    HRESULT ScriptSetEndPoints(ScriptCall& call);

    CConnectLink m_link;
};
