#pragma once
// The figure of a data view in a processing sub-model: a rectangle with an
// icon at the top and, at the bottom, the sub-model part of the data view's
// name. It lists the data-view link figures that end on it; a click opens
// the sub-model the data view details, and the definition points the data
// view at another sub-model.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

class CSousSchema;

class CViewerSousSchema : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerSousSchema)
public:
    // The name stands at the bottom.
    CViewerSousSchema();

    // After the named-figure part: the data-view link figures, except in clipboard mode.
    void Serialize(CArchive& ar) override;
    // The data-view link figures go first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override { return 20207; }
    BOOL CanAlignNameCentre() const override { return TRUE; }
    BOOL CanAlignNameBottom() const override { return TRUE; }
    // Opens the detailed sub-model of a data view that names a model, else the definition.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Refits, redraws and updates the links, except while a paste is placed.
    void Invalidate() override;
    int ApplyDefaultStyle() override;
    BOOL IsDetailShown() const override;
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    // Without shadow or relief links end at the icon.
    CRect* GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body) override;
    // Only data-view links are listed.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;

    // 20206 when the data view details a sub-model, else 20207.
    virtual int GetIconId() const;
    // Sizes the figure to its icon and name lines.
    virtual void FitToContents();

    // Lets the user point the data view at another sub-model.
    void Define();
    // What the definition does with the user's choice: the model path (empty
    // for none), the chosen sub-model's code and name. FALSE when nothing
    // changed or the user declined to show an existing data view again.
    BOOL ApplyDefinition(const CString& modelPath, WORD subModelCode, const CString& subModelName);
    // The raised body; io becomes its inner face.
    void DrawRelief(CDC* pDC, RECT* io);

    const VRLongDWordArray& GetLinkFigureIds() const { return m_links; }
    CSousSchema* GetDataView() const;

private:
    // The sub-model part of the name cut into the name lines setting; with
    // `keepCount` the setting takes the count the cut gives (the drawing
    // changes nothing).
    void SplitName(CStringList& lines, BOOL keepCount);
    // Puts the figure of another data view in this figure's place.
    BOOL ReplaceByFigureOf(CSousSchema* existing);

    VRLongDWordArray m_links;
};
