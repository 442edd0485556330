#pragma once
// What the rectangle and the bordered box share: the parts of their border
// (an etched line, a dark frame, the light lines of a sunken or raised band,
// a plain pen frame), the choice of its style, the check of its width in a
// file, their minimum size and the hit test that lets a transparent box miss
// inside its edge band.

#include "forms/kit/HyperDrawOb.h"
#include "forms/kit/HyperOb.h"

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CArchive;
class CDC;
class CPropCombo;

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
// The border style's choice: normal (0), etched 3D (`etched`), sunken (`sunken`).
CPropCombo* NewBorderStyleChoice(int& member, UINT propertyId, int context, int etched, int sunken);
// Twice the width and one must fit a side (16 bits in files); more is damage.
void CheckFrameWidth(CArchive& ar, LONG width);
// Room for the frame on both sides and one pixel.
CSize FrameMinimumSize(int width);
// `hit` on a transparent box's `inside`: a miss inside its edge band, the
// band `margin` wide but never narrower than 10.
int MissInsideEdgeBand(int hit, CRect inside, int margin, int x, int y);

// The two boxes over their own bases: the hit test and the minimum size
// that follow the frame. Files know only the two classes: this one
// registers no class of its own.
template <class Base>
class CFramedBox : public Base {
public:
    // A transparent box (not turned) misses inside its edge band.
    int HitTest(int x, int y) override;
    // The minimum size follows the frame first.
    CRect RecalcRect() override;

    int m_nHitMargin = 0;

protected:
    CFramedBox() = default;
    // The frame's width.
    virtual int GetFrameWidth() const = 0;
    // Room for the frame on both sides and one pixel.
    void SetMinimumSize();
};

extern template class CFramedBox<CHyperOb>;
extern template class CFramedBox<CHyperDrawOb>;
