#pragma once
// The two visible level indicators: the gauge, a framed bar filled up to the
// level that can print the percentage across it in inverted colours, and the
// pointer, a small filled triangle that slides along the object to the level
// and erases its previous place.

#include "forms/objects/UpDownOb.h"

// "Gauge\nGauge" and "Pointer\nPointer"
constexpr UINT kIdsGaugeTypeName = 60452;
constexpr UINT kIdsPointerTypeName = 60459;

class CGaugeRt : public CUpDownRt {
    DECLARE_SERIAL(CGaugeRt)
public:
    CGaugeRt() = default;

    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsGaugeTypeName); }
    void Draw(CDC* dc) override;
};

class CPointerRt : public CUpDownRt {
    DECLARE_SERIAL(CPointerRt)
public:
    // Yellow, and no percentage.
    CPointerRt();

    // No "ShowExtra": the pointer never prints the percentage.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetTypeName(CString& out) const override { LoadTypeName(out, kIdsPointerTypeName); }
    // Refills the previous triangle's place with the form's colour, then
    // draws the triangle at the level.
    void Draw(CDC* dc) override;
    // At run time the last triangle's place too.
    CRect InvalidateSelection(RECT* out = nullptr) override;
    // The pointer has no font.
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override
    {
        (void)out;
        (void)resolved;
        return FALSE;
    }

    // The three points of the triangle for the current level and
    // orientation: the tip first.
    void GetTriangle(POINT out[3]);
    const CRect& GetPointerRect() const { return m_rcPointer; }

private:
    CRect m_rcPointer{0, 0, 0, 0}; // the last triangle's bounds, form coordinates
};
