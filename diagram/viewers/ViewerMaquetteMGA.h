#pragma once
// The figures of mock-ups in processing models. CViewerMaquetteMGA draws a
// mock-up object (CMaquetteMGA): a box with an icon in its upper part and
// the mock-up's label in one to three centred lines at its bottom; it lists
// the mock-up link figures that end on it. CViewerPatteMaquette draws a
// mock-up link: a polyline with optional arrowheads and label.

#include "diagram/viewers/IconBoxFigure.h"

class CMaquetteMGA;

class CViewerMaquetteMGA : public CViewerIconBox {
    DECLARE_SERIAL(CViewerMaquetteMGA)
public:
    // Icons of the symbol: the file is a workspace entry, or it is not.
    static constexpr UINT kInWorkspaceIcon = 20389;
    static constexpr UINT kOutsideIcon = 20390;

    // Lists the mock-up links.
    CViewerMaquetteMGA();

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // Opens the mock-up file, or lets the user choose one when there is none.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    int ApplyDefaultStyle() override; // 65

    // kInWorkspaceIcon or kOutsideIcon.
    UINT GetIconId() const override;

    // The model-selection dialog for a symbol without file, in the
    // properties undo block (opened when none is); FALSE when nothing changed.
    BOOL ChooseMockup(CWnd* view);
    // What the choice does with a path: FALSE for an empty path or one that
    // names another mock-up object of the model.
    BOOL ApplyChoice(const CString& path);

    CMaquetteMGA* GetMockup() const;

protected:
    // The mock-up's label.
    CString GetNameText() const override;
};

class CViewerPatteMaquette : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteMaquette)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override { return 10024; }
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override; // 66
    // The 10 x 10 square on the route's middle.
    void ComputeExtraRects(CRect& bounds) override;
};
