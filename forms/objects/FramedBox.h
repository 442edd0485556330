#pragma once
// What the rectangle and the bordered box share: the parts of their border
// (an etched line, a dark frame, the light lines of a sunken or raised band,
// a plain pen frame), its style and hilite colour with their properties and
// script members, the check of its width in a file, their minimum size and
// the hit test that lets a transparent box miss inside its edge band.

#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperOb.h"

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "platform/interpreter/ValueOps.h"

class CArchive;
class CDC;

// Property ids of both boxes (string ids of their names).
constexpr UINT kIdsPropHiliteColor = 27156; // "HiliteColor\nHiliteColor"
constexpr UINT kIdsPropBorderStyle = 27203; // "BorderStyle"
// The border style's choices; the bordered box alone offers the fourth,
// "3 - Raised".
constexpr UINT kIdsBorderStyleNormal = 27204;
constexpr UINT kIdsBorderStyle3D = 27205;
constexpr UINT kIdsBorderStyleSunken = 27206;
constexpr UINT kIdsBorderStyleRaised = 27207;

// Moves every side of `rect` in by `by`.
void ShrinkFrame(RECT* rect, LONG by);
// On screen, an etched border is the system's edge: drawn, `rect` shrunk by
// it, TRUE. FALSE (nothing drawn) when printing or not etched.
BOOL DrawScreenEtchedFrame(CDC* dc, RECT* rect, BOOL etched);
// The dark frame `width` lines thick inside `rect`, which shrinks by it; an
// etched one draws one line fewer, its light line being the last.
void DrawDarkFrame(CDC* dc, RECT* rect, COLORREF dark, int width, BOOL etched);
// A rectangle drawn with one pen, unfilled.
void DrawPenFrame(CDC* dc, const RECT* rect, int penWidth, COLORREF colour);
// A printed etched border's light line, one pixel in from `outline`.
void DrawEtchedLight(CDC* dc, const RECT* outline, COLORREF light);
// The light lines of a band `width` thick inside `outline`: bottom and right
// when sunken, left and top when raised.
void DrawBandLight(CDC* dc, const RECT* outline, int width, COLORREF light, BOOL raised);
// Twice the width and one must fit a side (16 bits in files); more is damage.
void CheckFrameWidth(CArchive& ar, LONG width);
// Room for the frame on both sides and one pixel.
CSize FrameMinimumSize(int width);
// `hit` on a transparent box's `inside`: a miss inside its edge band, the
// band `margin` wide but never narrower than 10.
int MissInsideEdgeBand(int hit, CRect inside, int margin, int x, int y);

// The two boxes over their own bases: the border style and hilite colour
// (their properties and script members), the hit test and the minimum size
// that follow the frame. Files know only the two classes: this one
// registers no class of its own.
template <class Base>
class CFramedBox : public Base {
public:
    // Border style bits.
    static constexpr int kBorder3D = 1;
    static constexpr int kBorderSunken = 2;

    // The hilite colour and the border style (normal, etched 3D, sunken),
    // after the base's; both apply on change.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    // A transparent box (not turned) misses inside its edge band.
    int HitTest(int x, int y) override;
    // The minimum size follows the frame first.
    CRect RecalcRect() override;

    // Each set redraws the box.
    HRESULT ScriptGetHiliteColor(ScriptCall& call) { return call.Return(static_cast<LONG>(m_crHilite)); }
    HRESULT ScriptPutHiliteColor(ScriptCall& call) { return PutRedrawn(call, m_crHilite); }
    HRESULT ScriptGetBorderStyle(ScriptCall& call) { return call.Return(static_cast<LONG>(m_nBorderStyle)); }
    HRESULT ScriptPutBorderStyle(ScriptCall& call) { return PutRedrawn(call, m_nBorderStyle); }

    int m_nHitMargin = 0;
    COLORREF m_crHilite = static_cast<COLORREF>(-1); // -1: a system colour, each box its own
    int m_nBorderStyle;

protected:
    explicit CFramedBox(int borderStyle) : m_nBorderStyle(borderStyle) {}
    // The frame's width.
    virtual int GetFrameWidth() const = 0;
    // Room for the frame on both sides and one pixel.
    void SetMinimumSize();
    // A script's whole number into `member`; the box redraws.
    template <class T>
    HRESULT PutRedrawn(ScriptCall& call, T& member)
    {
        LONG value = 0;
        const HRESULT hr = ScriptToLong(call.Value(), &value);
        if (FAILED(hr))
            return hr;
        member = static_cast<T>(value);
        this->OnUpdate(TRUE, FALSE);
        return S_OK;
    }
};

extern template class CFramedBox<CHyperOb>;
extern template class CFramedBox<CHyperDrawOb>;
