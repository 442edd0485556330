#pragma once
// The rectangle placed on a form: a frame drawn with a border of a chosen
// width and style (normal, etched 3D, sunken), filled with the back colour
// unless that is transparent, with an optional caption that interrupts the
// top border as a group box's does. A transparent rectangle is hit only in
// a band along its edges.

#include "forms/objects/FramedBox.h"

// Property ids of the rectangle (string ids of their names).
constexpr UINT kIdsPropBorderColor = 27148; // "BorderColor"
constexpr UINT kIdsPropBorderWidth = 27211; // "BorderWidth"
constexpr UINT kIdsPropText = 27157;        // "Text"
constexpr UINT kIdsPropAlignment = 27160;   // "Alignment"
constexpr UINT kIdsAlignmentLeft = 27161;
constexpr UINT kIdsAlignmentCenter = 27162;
constexpr UINT kIdsAlignmentRight = 27163;
// "Rectangle\nRectangle"
constexpr UINT kIdsRectTypeName = 60451;

class CRectOb : public CFramedBox<CHyperOb> {
    DECLARE_SERIAL(CRectOb)
public:
    // Caption alignments (the values kept and archived).
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 6;
    static constexpr int kAlignRight = 2;
    // The archive marker of older files that carry the hilite colour.
    static constexpr DWORD kHiliteMarker = 0x22222222;
    static constexpr DISPID kDispidHiliteColor = 1329;
    static constexpr DISPID kDispidBorderStyle = 1330;
    static constexpr DISPID kDispidText = 1331;
    static constexpr DISPID kDispidBorderColor = 1332;
    static constexpr DISPID kDispidAlignment = 1333;
    static constexpr DISPID kDispidDefaultText = 1334;
    static constexpr DISPID kDispidBorderWidth = 1335;

    CRectOb();

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsRectTypeName); }
    void Draw(CDC* dc) override;
    // At (0, 0, 100, 50); the minimum size leaves room for the border.
    void InitNew() override;
    // The caption's alignment as an edit's: 0 left, 2 right, 1 otherwise.
    int GetShapeStyle() override;
    void SetText(const char* text) override { m_strText = CString::FromAnsi(text ? text : ""); }
    BOOL GetText(CString& out) override
    {
        out = m_strText;
        return TRUE;
    }

    // Draws the border in `rect` (shrunk by what it took); `outline` is the
    // border's outer rectangle for the light lines.
    virtual void DrawRect(CDC* dc, RECT* rect, const RECT* outline);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetText(ScriptCall& call);
    HRESULT ScriptPutText(ScriptCall& call);
    HRESULT ScriptGetBorderColor(ScriptCall& call);
    HRESULT ScriptPutBorderColor(ScriptCall& call);
    HRESULT ScriptGetAlignment(ScriptCall& call);
    HRESULT ScriptPutAlignment(ScriptCall& call);
    HRESULT ScriptGetBorderWidth(ScriptCall& call);
    HRESULT ScriptPutBorderWidth(ScriptCall& call);

    COLORREF m_crBorder = static_cast<COLORREF>(-1); // -1: the button-text colour
    int m_nBorderWidth = 2;
    CString m_strText;                               // empty: no caption
    int m_nAlignment = kAlignLeft;
    // (m_crHilite -1: the button-highlight colour; m_nHitMargin is set again
    // by every Draw.)

protected:
    int GetFrameWidth() const override { return m_nBorderWidth; }
};
