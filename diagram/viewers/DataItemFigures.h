#pragma once
// The rows of the boxes: one item of an entity, relationship or table drawn
// inside its box. A row is a figure of the box's sub-model that the box
// places, moves and draws; it is never selected, moved or resized alone and
// reads and writes the display options of its box.
//
// CViewerDataItem: what every row shares (owner, options, visibility, the
// rule-leg link figures). CViewerAttribut: a table attribute or an SQL view
// column. CViewerTableBlock: what the key and index blocks share;
// CViewerClePrimaire: the primary-key block. CViewerIndex: an index block.
// CViewerPropriete: a property of an entity or relationship.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

class CAttribut;
class CClePrimaire;
class CDataItem;
class CIndex;
class CViewerTable;
class CViewerConceptualData;

class CViewerDataItem : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerDataItem)
public:
    CViewerDataItem() = default;

    // After the named-figure part: the rule-leg links, except in clipboard mode.
    void Serialize(CArchive& ar) override;
    // The box is refreshed after the deletion; the rule-leg link figures go too.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    BOOL CanBeSelected() const override { return FALSE; }
    BOOL IsResizable() const override { return FALSE; }
    BOOL CanBeMoved() const override { return FALSE; }
    BOOL IsItemViewer() const override { return TRUE; }
    // Through the box: a row reads and writes its box's options.
    int GetDisplayOption(int index, BOOL raw) const override;
    void SetDisplayOption(int index, int value) override;
    BOOL IsItemShown() const override;
    BOOL IsDetailShown() const override;
    // The box is refitted, then the row's links follow.
    void Invalidate() override;
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void UpdateLinks() override;

    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;

    // The box that shows the row; nothing in the base.
    virtual void SetOwnerFigure(CFigure* owner);
    // The box found by its id; null when none.
    CViewerMessageObject* GetOwnerBox() const;

protected:
    // The row's holder of options, the box when it has one; const access.
    const CViewerMessageObject* Holder() const;
    // Rows of tables: inverted when selected, hit inside the rectangle only.
    int HitRowRect(int x, int y, BOOL handlesOnly) const;
    void InvertRow(CDC* pDC, int state) const;
    // Offsets the normalised rectangle.
    void OffsetRow(int dx, int dy);

    VRLongDWordArray m_ruleLinks;
};

class CViewerAttribut : public CViewerDataItem {
    DECLARE_SERIAL(CViewerAttribut)
public:
    CViewerAttribut() = default;

    // After the row part: the table figure id, except in clipboard mode.
    void Serialize(CArchive& ar) override;
    // Then the table figure forgets the row.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    UINT GetContextMenuId() const override { return 10011; }
    int ApplyDefaultStyle() override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    CString GetBubbleText(CString& text) override;
    int HitTest(int x, int y, BOOL handlesOnly) override { return HitRowRect(x, y, handlesOnly); }
    void DrawTracker(CDC* pDC, int state) override { InvertRow(pDC, state); }
    void DrawDragFeedback(CDC*, int, int) override {}
    void MoveTo(const CRect&, CDiagramState* = nullptr) override {}
    void MoveItemBy(int dx, int dy) override;
    BOOL IsItemShown() const override;
    BOOL IsDetailShown() const override;
    CViewerMessageObject* GetOptionsHolder() override;
    void OpenEditor(CWnd* parent, int mode) override;
    void SetOwnerFigure(CFigure* owner) override;

    // Measures the row at io's top-left and takes that rectangle; FALSE
    // without an attribute.
    virtual BOOL MeasureLine(CDC* pDC, RECT* io);

    CViewerTable* GetTableFigure() const;
    DWORD GetTableFigureId() const { return m_dwTableFigure; }
    // The row's text under the box's options.
    CString GetLineText() const;
    CAttribut* GetAttribut() const;

private:
    DWORD m_dwTableFigure = 0;
};

// A key or index block of a table box: the block's name, then its attributes
// one a line; it belongs to the table figure whose id it keeps, and the box's
// options say whether it and its detail are shown.
class CViewerTableBlock : public CViewerDataItem {
    DECLARE_DYNAMIC(CViewerTableBlock)
public:
    // What tells the two blocks apart besides how the table lets go of them.
    struct Kind {
        const CRuntimeClass* model;
        int blocksOption;
        int detailOption;
        int style;
        int editorTab;
        // The table figure id is read from files of this version on.
        WORD firstVersionWithTableId;
    };
    // The block's key or index, its attributes walked in order.
    struct BlockAttributes {
        const CClePrimaire* key = nullptr;
        const CIndex* index = nullptr;
        const CDataItem* Item() const;
        int GetFirstAttributePosition() const;
        CAttribut* GetNextAttribute(int& position) const;
    };

    // After the row part: the line height, then the table figure id except in clipboard mode.
    void Serialize(CArchive& ar) override;
    WORD DeleteDependents(WORD mode) override;
    // A copy of the block's own class when there is none yet.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    int ApplyDefaultStyle() override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    int HitTest(int x, int y, BOOL handlesOnly) override { return HitRowRect(x, y, handlesOnly); }
    void DrawTracker(CDC* pDC, int state) override { InvertRow(pDC, state); }
    void DrawDragFeedback(CDC*, int, int) override {}
    void MoveTo(const CRect&, CDiagramState* = nullptr) override {}
    void MoveItemBy(int dx, int dy) override { OffsetRow(dx, dy); }
    BOOL IsItemShown() const override;
    BOOL IsDetailShown() const override;
    CViewerMessageObject* GetOptionsHolder() override;
    void OpenEditor(CWnd* parent, int mode) override;
    void SetOwnerFigure(CFigure* owner) override { SetTableFigure(owner, TRUE); }

    // With unlinking the former table figure lets go of the block.
    void SetTableFigure(CFigure* table, BOOL unlinkOld);
    CViewerTable* GetTableFigure() const;
    DWORD GetTableFigureId() const { return m_dwTableFigure; }
    // The block's size with its top-left at (left, top), which it takes.
    void MeasureAt(CSize* out, CDC* pDC, int left, int top);
    int GetBlockLineHeight() const { return m_nBlockLineHeight; }

protected:
    explicit CViewerTableBlock(const Kind& kind) : m_kind(&kind) {}
    // How the former table figure lets go of the block.
    virtual void LeaveTableFigure(CViewerTable* former) = 0;

private:
    BlockAttributes Attributes() const;

    const Kind* m_kind;
    int m_nBlockLineHeight = 0;
    DWORD m_dwTableFigure = 0;
};

class CViewerClePrimaire : public CViewerTableBlock {
    DECLARE_SERIAL(CViewerClePrimaire)
public:
    CViewerClePrimaire();

protected:
    // The table figure forgets its key block.
    void LeaveTableFigure(CViewerTable* former) override;
};

// Its table figure id is read from version 100 on.
class CViewerIndex : public CViewerTableBlock {
    DECLARE_SERIAL(CViewerIndex)
public:
    CViewerIndex();

    void SetWidth(int width);

protected:
    // The table figure drops the block from its list.
    void LeaveTableFigure(CViewerTable* former) override;
};

class CViewerPropriete : public CViewerDataItem {
    DECLARE_SERIAL(CViewerPropriete)
public:
    CViewerPropriete() = default;

    // After the row part: the owner figure id, except in clipboard mode.
    void Serialize(CArchive& ar) override;
    // Then the box forgets the row.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    void MoveItemBy(int dx, int dy) override;
    UINT GetContextMenuId() const override { return 10003; }
    void MoveTo(const CRect&, CDiagramState* = nullptr) override {}
    void Draw(CDC* pDC, BOOL monochrome) override;
    void DrawTracker(CDC* pDC, int state) override { InvertRow(pDC, state); }
    int HitTest(int x, int y, BOOL handlesOnly) override { return HitRowRect(x, y, handlesOnly); }
    int ApplyDefaultStyle() override;
    BOOL IsDetailShown() const override;
    CViewerMessageObject* GetOptionsHolder() override;
    void OpenEditor(CWnd* parent, int mode) override;
    void SetOwnerFigure(CFigure* owner) override;

    // The row's text under the box's options.
    virtual void GetLineText(CString* out) const;
    // Measures the row at io's top-left and takes that rectangle; always TRUE.
    virtual BOOL MeasureLine(CDC* pDC, RECT* io);

    DWORD GetOwnerFigureId() const { return m_dwOwnerFigure; }
    CViewerConceptualData* GetOwnerFigure() const;

private:
    DWORD m_dwOwnerFigure = 0;
};

// Selects the style's font and text colour, left-aligned and transparent,
// for a line of text; the DC is saved first and the saved state returned.
int PrepareRowText(CDC* pDC, const CFigure* row, BOOL monochrome);

// The display options a data item's line text follows.
struct ItemTextOptions {
    int repeat, computed, stable, history, type, length;
};
// The line of a data item after its name: " [occurrences]" when it repeats,
// " (HCS)" for historisable, computed and stable (not identifier) items, a
// space and the short type, then "(length)" or "(length,decimals)" — each
// part under its option.
CString DataItemLineText(const CFigure* figure, const CDataItem* item, const CString& name,
                         const ItemTextOptions& options);

// The short type name the rows show: the free name for type 388, else the
// string of the type code + 3731.
CString ShortTypeName(DWORD typeCode, const CString& otherTypeName);
