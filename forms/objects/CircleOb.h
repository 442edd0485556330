#pragma once
// The ellipse (or circle) placed on a form: outlined with the object's pen,
// filled with its back colour or a hatch, with an optional drop shadow,
// rotatable by any angle through its contour polygon (a circle never
// turns), and carrying snap points that line ends attach to.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperDrawOb.h"

// "Ellipse\nEllipse"
constexpr UINT kIdsCircleTypeName = 60471;

class CCircleOb : public CHyperDrawOb {
    DECLARE_SERIAL(CCircleOb)
public:
    // Points of the contour: one more than the steps, the last one unit off
    // the first.
    static constexpr int kContourSteps = 128;

    CCircleOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    // The snap points are not copied.
    void CopyFrom(CHyperBaseOb* source) override { CHyperDrawOb::CopyFrom(source); }
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsCircleTypeName); }
    // Outside the ellipse is a miss while the object is not turned.
    int HitTest(int x, int y) override;
    void Draw(CDC* dc) override;
    // At (0, 0, 80, 80) with the snap points of the sides and the middle.
    void InitNew() override;
    CRect RecalcRect() override;
    CAnchorHolder* GetAnchorHolder(int which) override { return GetGroupAnchorHolder(which, &m_anchors); }
    // The ellipse's outline about its centre (129 points); a half-axis of 0
    // gives the base outline.
    void RecalcBounds() override;
    // Only an ellipse that is no circle turns.
    BOOL CanRotate() override;
    BOOL IsTransparent() override;
    BOOL GetHatchStyle(int* out) override;
    // TRUE only while the object is not turned (a turned one has no shadow).
    BOOL GetShadowStyle(int* out) override;

    CAnchorHolder m_anchors;

private:
    void SetMinimumSize();
};
