#pragma once
// The figure of a referential link between two tables of a logical model.

#include "diagram/ViewerFigures.h"

class CCoupleAttributs;

// A referential link from the child table (first end) to the parent table
// (second end): an arrowhead at the parent and beside the line either the
// joins of the foreign key, one line "referenced = foreign key" per couple,
// or the link's label. The height of one join line is the object figure's
// line height.
class CViewerPatteCle : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteCle)
public:
    CViewerPatteCle() = default;

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10008
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override;
    // The link's name, its label, the two tables and every couple.
    CString GetBubbleText(CString& text) override;
    using CViewerMessageLink::GetBubbleText;
    // The reference-join dialog of the two tables and the link.
    void OpenEditor(CWnd* parent, int mode) override;
    // The joins or the label, below the middle of the label segment.
    void ComputeLabelRects(CRect& bounds) override;

    // The segment that carries the text, from its second point to its first.
    CRect GetLabelSegment() const;
    // The foreign-key attributes of the couples get their figures in the child table's figure.
    void EnsureForeignKeyFigures();
    // Joins are shown with option 0; or with option 10, unless option 43
    // keeps them to links whose paired attributes are named differently.
    BOOL AreJoinsShown() const;
    // Referenced attribute's short name, " = ", foreign-key attribute's short name.
    static CString JoinText(const CCoupleAttributs* couple);
};
