#pragma once
// The figure of a relationship leg of a conceptual model.

#include "diagram/ViewerFigures.h"

// A relationship leg, from the relationship (first end) to the entity
// (second end): the cardinalities near the relationship, "(R)" near the
// entity for a relative identifier, else "(V)" or "(D)" near the
// relationship for a locked or definitive leg, the role as label, and an
// arrowhead at the entity when the leg asks for one.
//
// Each text rectangle starts at the top-left of its centred text and is
// twice the text's size (its width 10 wider first): the text is drawn from
// that corner and clipped to the rectangle.
class CViewerPatte : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatte)
public:
    CViewerPatte() = default;

    // After the link part: the cardinality, relative-mark and state-mark rectangles.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10014
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override;
    // The role, the cardinalities and the mark that is shown.
    void ComputeLabelRects(CRect& bounds) override;

    // The role (the base's label), then the cardinalities at the middle of
    // the segment at the relationship.
    void ComputeCardinalityRect(CRect& bounds);
    // "(R)" four fifths of the way from the outer point to the entity.
    void ComputeRelativeMarkRect(CRect& bounds);
    // The mark four fifths of the way from the outer point to the relationship.
    void ComputeStateMarkRect(CRect& bounds, const CString& mark);

    // "1,1", "1,n", "0,1", "0,n", or the leg's minimum and maximum texts.
    CString GetCardinalityText() const;
    CRect GetCardinalityRect() const { return m_cardinalityRect; }
    CRect GetRelativeMarkRect() const { return m_relativeRect; }
    CRect GetStateMarkRect() const { return m_stateRect; }
    // The three rectangles at once (figures converted from old files).
    void SetTextRects(const RECT& cardinality, const RECT& relative, const RECT& state);

protected:
    // The cardinality, the mark shown and the role shown, where they are drawn.
    BOOL IsOnText(CPoint point) const override;

private:
    // The text's double-size rectangle centred on the point.
    CRect MarkRectAt(const CString& text, CPoint point) const;
    // Four fifths of the way from the segment's outer point to its end point.
    static CPoint FourFifths(const CRect& segment);

    CRect m_cardinalityRect;
    CRect m_relativeRect;
    CRect m_stateRect;
};
