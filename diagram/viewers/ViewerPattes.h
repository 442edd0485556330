#pragma once
// The figures of the legs that tie a constraint, an inheritance or a rule to
// the objects it acts on, and of the flow links of processing models. They
// keep the link figure's route, handles and archive, and differ only in their
// default style, their arrowheads and when they write their label: each
// draws its polyline with the style's pen, its filled arrowheads and its
// label on the window colour.

#include "diagram/ViewerFigures.h"

class CViewerPatteContrainte : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteContrainte)
public:
    // The first end stays at the middle of the constraint symbol.
    CViewerPatteContrainte();
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10002
    void Draw(CDC* pDC, BOOL monochrome) override;
    // 16 for a marked leg, else 15.
    int ApplyDefaultStyle() override;

    // An arrowhead at the target (second flag word) only.
    BOOL DrawsArrow(int end) const;
    // Display option 2 on and a label.
    BOOL DrawsLabel() const;
};

class CViewerPatteHeritage : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteHeritage)
public:
    // The first end stays at the middle of the inheritance symbol.
    CViewerPatteHeritage();
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10002
    void Draw(CDC* pDC, BOOL monochrome) override;
    // 22 for the super-type leg, else 23.
    int ApplyDefaultStyle() override;

    // An arrowhead at the super-type only.
    BOOL DrawsArrow(int end) const;
    // The criterion is written in conceptual models only.
    BOOL DrawsLabel() const;
};

class CViewerPatteRegle : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteRegle)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10002
    void Draw(CDC* pDC, BOOL monochrome) override;
    // 26 for a leg that updates, else 25.
    int ApplyDefaultStyle() override;

    // At each end whose flag word is set.
    BOOL DrawsArrow(int end) const;
    BOOL DrawsLabel() const;
};

class CViewerPatteFlux : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteFlux)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10002
    // Keeps its colours in black and white printing.
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override; // 40

    // Towards what receives: from a message, to a state or a return, or
    // between two activities; the flag words are not read.
    BOOL DrawsArrow(int end) const;
    // Whenever it has a label, whatever the display options.
    BOOL DrawsLabel() const;
};

// The data-view link of a processing model: its arrowheads follow both flag
// words, and a cross on its middle tells that its actions delete.
class CViewerPatteSousSchema : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteSousSchema)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override; // 10016, with its "&Actions"
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override; // 49
    // The actions on the data view, in one undo block.
    void OpenEditor(CWnd* parent, int mode) override;
    // The delete cross's square, when it is drawn.
    void ComputeExtraRects(CRect& bounds) override;

    BOOL DrawsArrow(int end) const;
    // Display option 2 on and a label.
    BOOL DrawsLabel() const;
    // The current action item deletes, or the link's own delete flag is set,
    // or, without a current item, some action item deletes.
    BOOL DrawsDeleteCross() const;
    // The cross stands on the middle of the route.
    CPoint GetDeleteCrossCentre() const { return GetRouteMiddle(); }
};

