#pragma once
// The figures of mock-ups in processing models. CViewerMaquetteMGA draws a
// mock-up object (CMaquetteMGA): a box with an icon in its upper part and
// the mock-up's label in one to three centred lines at its bottom; it lists
// the mock-up link figures that end on it. CViewerPatteMaquette draws a
// mock-up link: a polyline with optional arrowheads and label.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

class CMaquetteMGA;

class CViewerMaquetteMGA : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerMaquetteMGA)
public:
    // Icons of the symbol: the file is a workspace entry, or it is not.
    static constexpr UINT kInWorkspaceIcon = 20389;
    static constexpr UINT kOutsideIcon = 20390;

    // The name stands at the bottom.
    CViewerMaquetteMGA();

    // After the named-figure part: the link figures, except in clipboard mode.
    void Serialize(CArchive& ar) override;
    // The link figures go first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override { return 20207; }
    BOOL CanAlignNameCentre() const override { return TRUE; }
    BOOL CanAlignNameBottom() const override { return TRUE; }
    // Opens the mock-up file, or lets the user choose one when there is none.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Refits, redraws and updates the links, except while a paste is placed.
    void Invalidate() override;
    int ApplyDefaultStyle() override; // 65
    BOOL IsDetailShown() const override;
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    // The base with a relief or a shadow, else the icon.
    CRect* GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body) override;
    // Only mock-up links are listed.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;

    // kInWorkspaceIcon or kOutsideIcon.
    virtual UINT GetIconId() const;
    // Sizes the figure to its icon and name lines.
    virtual void FitToContents();

    // The model-selection dialog for a symbol without file, in the
    // properties undo block (opened when none is); FALSE when nothing changed.
    BOOL ChooseMockup(CWnd* view);
    // What the choice does with a path: FALSE for an empty path or one that
    // names another mock-up object of the model.
    BOOL ApplyChoice(const CString& path);

    const VRLongDWordArray& GetLinkFigureIds() const { return m_links; }
    CMaquetteMGA* GetMockup() const;

private:
    void SplitName(CStringList& lines, BOOL keepCount);
    // The raised body; io becomes its inner face.
    void DrawRelief(CDC* pDC, RECT* io);

    VRLongDWordArray m_links;
};

class CViewerPatteMaquette : public CViewerMessageLink {
    DECLARE_SERIAL(CViewerPatteMaquette)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override { return 10024; }
    void Draw(CDC* pDC, BOOL monochrome) override;
    int ApplyDefaultStyle() override; // 66
    // The 10 x 10 square on the link's middle.
    void ComputeExtraRects(CRect& bounds) override;
    // Where the middle square is centred.
    CPoint GetMiddle() const;
};
