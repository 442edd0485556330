#pragma once
// The elliptic arc of the form designer: part of an ellipse drawn as an
// open arc, a chord or a pie wedge. Its shape is a centre, two radii and a
// start and an end angle; the rectangle the designer moves and resizes is
// derived from them, and a resize scales, moves or mirrors the arc. An
// outline polygon (the contour) serves the hit test.
//
// Angles are degrees in (-180, 180]; positive angles lie below the centre
// (form y grows downward) and the arc runs counterclockwise on the screen
// from its start to its end.

#include "forms/kit/HyperDrawOb.h"

// "Arc\nArc" and the property names.
constexpr UINT kIdsArcTypeName = 60478;
constexpr UINT kIdsPropIsWedge = 27051; // "IsWedge"
constexpr UINT kIdsPropAngle1 = 27052;  // "Angle1"
constexpr UINT kIdsPropAngle2 = 27053;  // "Angle2"

class CArcOb : public CHyperDrawOb {
    DECLARE_SERIAL(CArcOb)
public:
    static constexpr int kArchiveVersion = 1;
    static constexpr DISPID kDispidWedge = 1329;
    static constexpr DISPID kDispidStartAngle = 1330;
    static constexpr DISPID kDispidEndAngle = 1331;
    // Points of the whole ellipse's outline table.
    static constexpr int kTableSize = 360;

    CArcOb() = default;

    void Serialize(CArchive& ar) override;
    // The angles are taken into (-180, 180] first.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsArcTypeName); }
    int HitTest(int x, int y) override;
    void Draw(CDC* dc) override;
    // The quarter from 0 to -90 degrees filling (0, 0, 40, 40).
    void InitNew() override;
    CRect RecalcRect() override;
    // The outline polygon about the reference centre.
    void RecalcBounds() override;
    BOOL CanRotate() override { return TRUE; }
    // Dragged through its opposite side, the arc mirrors.
    BOOL KeepsDragOrientation() override { return TRUE; }
    BOOL IsTransparent() override;

    static double NormalizeAngle(double a);
    // The point of angle `a` on the ellipse, relative to the centre.
    POINT PointOnEllipse(double a) const;
    // A quarter ellipse filling the reference rectangle, by the kind of
    // older files (0 bottom-left centre, 1 bottom-right, 2 top-left, 3
    // top-right).
    void ConvertOldKind(int kind);
    void ApplyArcBounds();
    void ComputeArcBounds(RECT* out);
    void ScaleArc(double sx, double sy, const RECT& rect);
    void FitWholeEllipse(const RECT& rect);
    void MirrorHorizontally();
    void MirrorVertically();
    // The ellipse's box and the arc's two end points, form coordinates.
    void GetArcGeometry(RECT* box, POINT* start, POINT* end) const;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetWedge(ScriptCall& call);
    HRESULT ScriptPutWedge(ScriptCall& call);
    HRESULT ScriptGetStartAngle(ScriptCall& call);
    HRESULT ScriptPutStartAngle(ScriptCall& call);
    HRESULT ScriptGetEndAngle(ScriptCall& call);
    HRESULT ScriptPutEndAngle(ScriptCall& call);

    int m_nWedge = 0;
    double m_dStartAngle = 0.0;
    double m_dEndAngle = -90.0;
    int m_nPrevWedge = 0;
    double m_dPrevStartAngle = 0.0;
    double m_dPrevEndAngle = -90.0;
    BOOL m_bInitialised = FALSE;
    CRect m_rcArc{0, 0, 0, 0};
    int m_nRadiusX = 0;
    int m_nRadiusY = 0;
    POINT m_ptCentre{0, 0};

private:
    // The whole ellipse, counterclockwise on the screen from (|rx|, 0),
    // relative to the centre.
    std::vector<POINT> EllipseTable() const;
    // The rectangle and the reference become the arc's box.
    void PlaceOnArcBounds();
};
