#pragma once
// The bordered box of a form: a rectangle filled with the back colour or a
// hatch, framed by a plain, etched 3D, sunken or raised border drawn in the
// fore colour with the pen width, with an optional drop shadow and the snap
// points of the drawn objects. The text object draws its caption inside it.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperDrawOb.h"
#include "forms/objects/FramedBox.h"

// "Border\nBorder"
constexpr UINT kIdsBorderTypeName = 60473;

class CBorderOb : public CFramedBox<CHyperDrawOb> {
    DECLARE_SERIAL(CBorderOb)
public:
    // Border style bits besides the shared ones; kBorderOff switches border
    // and fill off.
    static constexpr int kBorderRaised = 4;
    static constexpr int kBorderOff = 1 << 15; // a style bit, no command
    static constexpr DISPID kDispidHiliteColor = 1320;
    static constexpr DISPID kDispidBorderStyle = 1321;

    CBorderOb();

    void Serialize(CArchive& ar) override;
    // The border style offers raised as well; the snap points.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsBorderTypeName); }
    void Draw(CDC* dc) override;
    // At (0, 0, 80, 80) with the snap points of the sides.
    void InitNew() override;
    CAnchorHolder* GetAnchorHolder(int which) override { return GetGroupAnchorHolder(which, &m_anchors); }
    BOOL CanRotate() override { return TRUE; }
    BOOL IsTransparent() override;
    // The box has no pen style: neither shown nor used.
    BOOL GetPenStyle(int* out) override
    {
        (void)out;
        return FALSE;
    }
    BOOL GetHatchStyle(int* out) override;
    // TRUE only while the box is not turned (a turned one has no shadow).
    BOOL GetShadowStyle(int* out) override;

    // Draws the border in `rect` (shrunk by what it took); `outline` is the
    // border's outer rectangle for the light lines.
    virtual void DrawBorder(CDC* dc, RECT* rect, const RECT* outline);
    // The drop shadow beside `outline`.
    virtual void FillBorder(CDC* dc, const RECT* outline);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    // (m_crHilite -1: the button-face colour.)
    CAnchorHolder m_anchors;

protected:
    int GetFrameWidth() const override { return m_nPenWidth; }
};
