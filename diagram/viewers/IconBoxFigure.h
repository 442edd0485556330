#pragma once
// The figure of a symbol drawn as a box with an icon centred in its upper
// part and its name in balanced, centred lines at its bottom (data views,
// mock-ups). It lists the ids of the link figures of one kind that end on
// it; without shadow or relief those links end at the icon.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

class CViewerIconBox : public CViewerMethodObject {
    DECLARE_DYNAMIC(CViewerIconBox)
public:
    // After the named-figure part: the link figures, except in clipboard mode.
    void Serialize(CArchive& ar) override;
    // The link figures go first.
    WORD DeleteDependents(WORD mode) override;
    // The links follow a copy with identity; the derived class makes the copy.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override { return 20207; }
    BOOL CanAlignNameCentre() const override { return TRUE; }
    BOOL CanAlignNameBottom() const override { return TRUE; }
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Refits, redraws and updates the links, except while a paste is placed.
    void Invalidate() override;
    BOOL IsDetailShown() const override;
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    // Without shadow or relief links end at the icon.
    CRect* GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body) override;
    // Only links of the kind the symbol takes are listed.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;

    // The icon of the symbol; 0 for none.
    virtual UINT GetIconId() const = 0;
    // Sizes the figure to its icon and name lines.
    virtual void FitToContents();
    // The raised body; io becomes its inner face.
    void DrawRelief(CDC* pDC, RECT* io);

    const VRLongDWordArray& GetLinkFigureIds() const { return m_links; }

protected:
    // The name stands at the bottom; `linkTypeCode` is the kind of the links listed.
    explicit CViewerIconBox(WORD linkTypeCode);
    // The text cut into the name lines.
    virtual CString GetNameText() const = 0;

private:
    // The name text cut into the name lines setting; with `keepCount` the
    // setting takes the count the cut gives (the drawing changes nothing).
    void SplitName(CStringList& lines, BOOL keepCount);

    WORD m_wLinkTypeCode;
    VRLongDWordArray m_links;
};
