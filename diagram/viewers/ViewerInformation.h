#pragma once
// The figure of an information in a processing sub-model. A top-level
// figure is a box: the information's line, and under it, when display
// option 47 is on, the whole composition tree, one line per component,
// indented by depth. Each of those lines is a figure of its own, of this
// class, in the same sub-model: a component figure, which draws only its
// text and connector and follows its box. The box lists its component
// figures by id in display order (depth first); each component names its
// box back.

#include "diagram/viewers/DataItemFigures.h"

#include <vector>

class CInformation;
class CMessageDoc;

class CViewerInformation : public CViewerDataItem {
    DECLARE_SERIAL(CViewerInformation)
public:
    CViewerInformation() = default;

    // After the row part, from version 118: the top-level figure id, the
    // top-level flag (16 bits), the text height and, for a box outside the
    // clipboard, its component ids. Older files keep the constructor values.
    void Serialize(CArchive& ar) override;
    // A box deletes its component figures; a component leaves its box's list.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // A box's copy becomes a box of its own and builds its own components.
    CFigure* CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject) override;
    using CViewerMessageObject::CopyToView;
    // Components only; a box moves through MoveTo.
    void MoveItemBy(int dx, int dy) override;
    void UpdateLinks() override;
    UINT GetContextMenuId() const override;
    BOOL CanBeSelected() const override { return TRUE; }
    BOOL CanBeMoved() const override { return TRUE; }
    BOOL IsItemViewer() const override { return FALSE; }
    // A box keeps its minimum size and takes its components along; a
    // component does not move on its own.
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    void InvalidateItems() override {}
    void DrawItems(CDC*, BOOL) override {}
    // A box shows its handles, a component line shows inverted.
    void DrawTracker(CDC* pDC, int state) override;
    void Invalidate() override;
    // 60 (italic) for a composed information, 59 otherwise; an own style stays.
    int ApplyDefaultStyle() override;
    BOOL IsDetailShown() const override;
    // A box creates its components under option 47 and deletes them without it.
    void SyncItemFigures() override;
    // The figure's own options or its sub-model's: lines do not read their box's.
    int GetDisplayOption(int index, BOOL raw) const override;
    void SetDisplayOption(int index, int value) override;
    void RemapItemFigures(CMapIdToOb*) override {}
    void CopyItemFiguresFrom(CMapIdToOb* oldToNewFigures, CFigure* newFigure, CMapIdToOb* oldToNewObjects,
                             CObList* discard) override;
    // A box's links attach to its heading band only.
    CRect* GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body) override;
    // The box (a box answers itself); null when the id names no figure.
    CViewerMessageObject* GetOptionsHolder() override;
    // The information list of the document.
    void OpenEditor(CWnd* parent, int mode) override;
    BOOL DrawShape(CDC* pDC, const RECT* rect) override;
    void SetOwnerFigure(CFigure* owner) override;

    // --- Operations of the information figure ----------------------------------------------
    virtual BOOL IsTopLevel() const { return m_bTopLevel; }
    // The figure becomes its own box, with an empty list (no figure is deleted).
    virtual void MakeTopLevel();
    // The figure becomes the last line of the box.
    virtual void MakeComponentOf(CFigure* topLevel);
    // Sizes a box to its heading and its component lines.
    virtual void FitToContents();
    // Places the component lines from io's top-left, all as wide as the
    // widest; io becomes their area. FALSE (io unchanged) without components.
    virtual BOOL LayoutComponents(CDC* pDC, RECT* io, int lineStep);
    virtual void SetRebuildFlag(BOOL rebuild);
    // Name (or alias), occurrences, flags, type and length as the options ask.
    virtual void GetItemText(CString* out) const;
    // Measures the text from io's top-left, 20 wider (and 10 per level for a
    // component), and takes that rectangle; returns its top.
    virtual int MeasureItem(CDC* pDC, RECT* io, const CString* text);
    virtual void SetTextHeight(int height);

    // --- Component list ------------------------------------------------------------------------
    int GetFirstComponentPosition() const { return m_components.GetSize() > 0 ? 0 : -1; }
    // The figure of the id at the position, which advances (-1 after the last).
    CFigure* GetNextComponent(int* position) const;
    CFigure* GetComponentAt(int index) const;
    int GetComponentCount() const { return m_components.GetSize(); }
    int FindComponent(LONG id) const;
    // -1 appends; returns the index used.
    int InsertComponent(int index, CFigure* figure);
    // The former index, or -1 when absent.
    int RemoveComponent(CFigure* figure);
    // A line for each component of the information, recursively, at the end of the box's list.
    void CreateComponentFigures(CInformation* information);
    // Deletes the box's lines and, under option 47, creates them again.
    void RebuildComposition();

    DWORD GetTopLevelFigureId() const { return m_dwTopLevelId; }
    BOOL GetRebuildFlag() const { return m_bRebuild; }
    int GetTextHeight() const { return m_nTextHeight; }
    // The box of a component, by its id; null when none.
    CViewerInformation* GetTopLevelFigure() const;
    // Composition level of the line's information below that of its box's.
    int GetLevelInBox() const;

    // Files before version 118 knew no component lines: every information
    // figure of such a document is made a box of its own once loaded.
    static void MakeAllTopLevel(CMessageDoc* document);

private:
    CInformation* GetInformation() const;
    // The listed figures that are lines of this box (naming it back), each once.
    std::vector<CViewerInformation*> GetComponentLines() const;
    // Deletes every line of the box; ids that name no figure are dropped.
    void DeleteComponentFigures();

    DWORD m_bTopLevel = 1;
    DWORD m_bRebuild = 0;
    int m_nTextHeight = 0;
    DWORD m_dwTopLevelId = 0;
    VRLongDWordArray m_components;
};
