#pragma once
// CRectangle: the plain drawn shape of the diagrams — a rectangle, a
// rectangle with rounded corners, an ellipse or a straight line, by kind. It
// adds to the figure the relief and the drop shadow that box-like symbols
// share, a handle for the corner rounding and exact hit tests per shape.
// A line keeps its start as (left, top) and its end as (right, bottom).

#include "diagram/Figure.h"

class CRgn;

class CRectangle : public CFigure {
    DECLARE_SERIAL(CRectangle)
public:
    enum Kind : int { kRectangle = 0, kRoundRect = 1, kEllipse = 2, kLine = 3 };

    CRectangle() = default;
    explicit CRectangle(int kind) : m_nKind(kind) {}

    // After the figure part: the kind (16 bits), the corner as two 16-bit values.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    // A line has the menu without relief and shadow.
    UINT GetContextMenuId() const override;
    // A line has its two ends; a rounded rectangle a ninth handle on its lower right arc.
    int GetHandleCount() const override;
    CPoint GetHandle(int handle) const override;
    int GetHandleCursor(int handle) const override;
    // Handle 9 changes the corner at once and draws nothing.
    CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy) override;
    void DrawDragFeedback(CDC* pDC, int dx, int dy) override;
    void MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    BOOL Intersects(const CRect& rect) const override;
    BOOL ContainsPoint(CPoint point) const override;

    int GetKind() const { return m_nKind; }
    void SetKind(int kind) { ModifyField(m_nKind, kind); }
    CPoint GetCorner() const { return m_corner; }
    void SetCorner(CPoint corner) { ModifyField(m_corner, corner); }

private:
    BOOL IsLine() const { return m_nKind == kLine; }
    // The kind's outline on the rectangle with the DC's pen and brush (a line from left-top to right-bottom).
    void DrawShape(CDC* pDC, const CRect& rect) const;
    // The region of the rounded rectangle or the ellipse on the rectangle, in the units of the rectangle.
    void CreateShapeRegion(CRgn& region, const CRect& rect, CPoint corner) const;
    // The line's band, (pen width + 5) / 2 either side of it.
    void CreateLineBand(CRgn& region) const;
    void DrawRelief(CDC* pDC, const CRect& outer, int set) const;

    int m_nKind = kRectangle;
    CPoint m_corner{16, 16};
};
