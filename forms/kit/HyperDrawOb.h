#pragma once
// The base of the form objects drawn with a pen and a brush rather than
// shown by a window (ellipses, lines, arcs, borders, pictures...): a pen
// width and style, a hatch and a shadow style, with their properties and
// script members. The classes archive these values in their own parts.
//
// The pen's two descriptors are linked so that the properties box never
// offers a wide dashed pen: a width above 1 makes the style solid, a style
// other than solid makes the width 1. Only the edited values follow each
// other; script members are not coupled.

#include "forms/kit/HyperOb.h"
#include "forms/kit/PropScalar.h"

// The pen styles of a drawn object (the system pen styles).
enum HyperPenStyle : int {
    kPenStyleSolid = 0,
    kPenStyleDash = 1,
    kPenStyleDot = 2,
    kPenStyleDashDot = 3,
    kPenStyleDashDotDot = 4,
};

// Hatch style of a solid fill (0 to 5 are the system hatch styles).
constexpr int kHatchNone = 99;

// The property ids of a drawn object (string ids of their names).
constexpr UINT kIdsPropPenWidth = 27174;    // "PenWidth"
constexpr UINT kIdsPropPenStyle = 27168;    // "PenStyle"
constexpr UINT kIdsPropHatchStyle = 27042;  // "HatchStyle"
constexpr UINT kIdsPropShadowStyle = 27050; // "ShadowStyle"

// How far a shadow reaches beyond the object on every side.
constexpr int kShadowOffset = 10;

// The width of a pen drawn by `object` in its view: a one-pixel pen below
// 100 % zoom becomes the cosmetic pen (width 0), which stays visible.
int HyperPenWidthAtZoom(const CHyperOb& object, int width);

class CLinePropStyle;

// The pen width; a width above 1 makes the linked style solid.
class CLinePropWidth : public CPropInt {
public:
    CLinePropWidth(int& member, UINT propId) : CPropInt(member, propId, TRUE, 0, 100) {}
    void OnValueChanged() override;
    CLinePropStyle* m_pLinked = nullptr; // the same list's style, not owned
};

// The pen style; a style other than solid makes the linked width 1.
class CLinePropStyle : public CPropCombo {
public:
    CLinePropStyle(int& member, UINT propId) : CPropCombo(member, propId) {}
    void OnValueChanged() override;
    CLinePropWidth* m_pLinked = nullptr; // the same list's width, not owned
};

class CHyperDrawOb : public CHyperOb {
    DECLARE_DYNCREATE(CHyperDrawOb)
public:
    static constexpr DISPID kDispidPenStyle = -504;
    static constexpr DISPID kDispidHatchStyle = 1313;
    static constexpr DISPID kDispidShadowStyle = 1314;
    static constexpr DISPID kDispidRunClick = 1315;
    static constexpr DISPID kDispidPenWidth = -505;

    CHyperDrawOb() = default;

    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // The view's current pen and fill when it has format defaults, then the
    // object base's initialisation.
    void InitNew() override;
    // Grown by the shadow's reach when the class answers a shadow style.
    void GetBoundingRect(RECT* out, CDC* dc = nullptr) override;

    BOOL GetPenWidth(int* out) override;
    BOOL GetPenStyle(int* out) override;
    void SetPenWidth(int value) override { m_nPenWidth = value; }
    void SetPenStyle(int value) override { m_nPenStyle = value; }
    void SetHatchStyle(int value) override { m_nHatchStyle = value; }
    void SetFillStyle(int value) override { m_nHatchStyle = value; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetPenStyle(ScriptCall& call);
    HRESULT ScriptPutPenStyle(ScriptCall& call);
    HRESULT ScriptGetHatchStyle(ScriptCall& call);
    HRESULT ScriptPutHatchStyle(ScriptCall& call);
    HRESULT ScriptGetShadowStyle(ScriptCall& call);
    HRESULT ScriptPutShadowStyle(ScriptCall& call);
    HRESULT ScriptGetPenWidth(ScriptCall& call);
    HRESULT ScriptPutPenWidth(ScriptCall& call);
    HRESULT ScriptRunClick(ScriptCall& call);

    int m_nPenWidth = 1;
    int m_nPenStyle = kPenStyleSolid;
    int m_nHatchStyle = kHatchNone;
    int m_nShadowStyle = 0; // 0 none, 1 top/left, 2 bottom/right, 3 bottom/left, 4 top/right

protected:
    // A script put of a 32-bit member, then the update that redraws.
    HRESULT PutMember(ScriptCall& call, int& member);
};
