#pragma once
// A row of evenly spaced tick marks, the scale placed beside a slider or a
// gauge: a drawn object without a window. DrawTicks, which draws such a row,
// also draws the slider's tick rows in its design image.

#include "forms/kit/HyperOb.h"

// Property ids (string ids of their names).
inline constexpr UINT kIdsPropTickStyle = 27299;     // "TickStyle"
inline constexpr UINT kIdsPropTickFrequency = 27304; // "TickFrequency"

// Draws `count` + 1 marks in `colour` along the longer side of `r`
// (horizontally when it is at least as wide as high): mark i at
// left + (i × width − 1) / count (truncated toward zero), across the whole
// row for the two end marks and one pixel shorter for the others, on the
// far edge with `side` 1 and on the near edge with `side` 0. A count below
// 1 counts as 1; more marks than the row has pixels are not drawn apart.
void DrawTicks(CDC* dc, const RECT* r, int side, int count, COLORREF colour);

class CTicksOb : public CHyperOb {
    DECLARE_SERIAL(CTicksOb)
public:
    static constexpr int kSideTopLeft = 0;
    static constexpr int kSideBottomRight = 1;

    CTicksOb() = default;

    void Serialize(CArchive& ar) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    void CopyFrom(CHyperBaseOb* source) override;
    // The back colour unless transparent, then the marks in the fore colour.
    void Draw(CDC* dc) override;
    // No font.
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override
    {
        (void)out, (void)resolved;
        return FALSE;
    }

    int m_nTickStyle = kSideTopLeft;
    int m_nTickFrequency = 10; // intervals: the row has one mark more
};
