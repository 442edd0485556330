#pragma once
// The box of a table in a logical model: the table's name in a header, then
// the primary-key block, the index blocks and the attribute rows, each a row
// figure the box names by id, with separators between the three groups. It
// keeps the link figures of the foreign-key and rule links that end on it.
// The SQL view's box is a table box with a rounded outline and two editors.

#include "diagram/viewers/DataObjectFigures.h"

class CAttribut;
class CIndex;
class CSQLFormater;
class CTable;
class CViewerAttribut;
class CViewerClePrimaire;
class CViewerIndex;

class CViewerTable : public CViewerDataObject {
    DECLARE_SERIAL(CViewerTable)
public:
    CViewerTable() = default;
    // Deletes the pasted rows still held.
    ~CViewerTable() override;

    void Serialize(CArchive& ar) override;
    // The key block, index blocks, link figures and attribute rows go first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    UINT GetContextMenuId() const override { return 10010; }
    int ApplyDefaultStyle() override;
    CStyleSymbole* GetStyle() const override;
    BOOL IsDetailShown() const override;
    void UpdateLinks() override;
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    CFigure* FindLinkAt(CPoint point) override;
    void InvalidateItems() override;
    void DrawItems(CDC* pDC, BOOL monochrome) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    void SyncItemFigures() override;
    // The one row or block of that attribute, key or index follows the same
    // rules; the figure's other rows stay as they are.
    void SyncItemFigure(CMessageObject* item);
    CFigure* CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject) override;
    using CViewerMessageObject::CopyToView;

    void RemapItemFigures(CMapIdToOb* oldToNewFigures) override;
    void CopyItemFiguresFrom(CMapIdToOb* oldToNewFigures, CFigure* newFigure, CMapIdToOb* oldToNewObjects,
                             CObList* discard) override;
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    // The table definition sheet on the tab (0 attributes, 1 key, 3 indexes).
    void OpenEditor(CWnd* parent, int tab) override;

    BOOL LayoutItems(CDC* pDC, RECT* area, int headerOffset) override;
    VRLongDWordArray* GetItemFigureIds() override { return &m_attributeRows; }
    // A key block becomes the box's key, an index block or an attribute row joins its list.
    void TakeItemFigure(CFigure* row) override;
    BOOL HoldsItemFigure(LONG figureId) override;

    // --- Key block ----------------------------------------------------------------------------
    // With unlinking the former key block forgets the table.
    void SetKeyFigure(CFigure* key, BOOL unlinkOld);
    CViewerClePrimaire* GetKeyFigure() const;
    DWORD GetKeyFigureId() const { return m_dwKeyFigure; }

    // --- Attribute rows and index blocks -----------------------------------------------------------
    int InsertAttributFigure(int position, CFigure* row);
    int RemoveAttributFigure(const CFigure* row);
    int GetFirstAttributPosition() const { return GetFirstIdPosition(m_attributeRows); }
    CFigure* GetNextAttributFigure(int& position) const { return GetNextIdFigure(m_attributeRows, position); }
    int GetAttributFigureCount() const { return m_attributeRows.GetSize(); }
    int InsertIndexFigure(int position, CFigure* block);
    int RemoveIndexFigure(const CFigure* block);
    int GetFirstIndexPosition() const { return GetFirstIdPosition(m_indexBlocks); }
    CFigure* GetNextIndexFigure(int& position) const { return GetNextIdFigure(m_indexBlocks, position); }
    int GetIndexFigureCount() const { return m_indexBlocks.GetSize(); }
    CFigure* FindAttributFigure(const CMessageObject* attribute) const;
    CFigure* FindIndexFigure(const CMessageObject* index) const;
    CFigure* AddAttributFigure(CAttribut* attribute);
    CFigure* AddIndexFigure(CIndex* index);
    // The attribute rows become the figures of the list, in its order.
    void SetRowOrder(const CObList& figures);
    // The rows follow the table's attribute order again.
    void SortRowsByAttributes();

    const VRLongDWordArray& GetRuleLinks() const { return m_ruleLinks; }
    const VRLongDWordArray& GetFirstEndKeyLinks() const { return m_firstEndLinks; }
    const VRLongDWordArray& GetSecondEndKeyLinks() const { return m_secondEndLinks; }
    // The three words under the header: key separator, reserved, index separator.
    void SetSeparatorWords(int keySeparator, int reserved, int indexSeparator);
    int GetKeySeparator() const { return m_nKeySeparator; }
    int GetIndexSeparator() const { return m_nIndexSeparator; }
    CTable* GetTable() const;

    // --- Pasting ---------------------------------------------------------------------------------
    // The pasted key block when it shows the key that maps to `key`; null otherwise.
    CViewerClePrimaire* TakePastedKeyFigure(CMessageObject* key, CMapIdToOb* oldToNewObjects);
    // The pasted block (row) whose object maps to `item`; pasted ones whose
    // object maps to nothing are deleted on the way.
    CFigure* TakePastedIndexFigure(CMessageObject* index, CMapIdToOb* oldToNewObjects);
    CFigure* TakePastedAttributFigure(CMessageObject* attribute, CMapIdToOb* oldToNewObjects);

protected:
    void CreateShapeRegion(CDC* pDC, CRgn& region, const CRect& rect) override;
    void SyncAttributeRow(CTable* table, CAttribut* attribute);
    void SyncKeyBlock(CTable* table);
    void SyncIndexBlock(CIndex* index);
    BOOL ShowsDetailMarker() const override;
    // The whole link arrays this box keeps, for deletion, refresh and copies.
    VRLongDWordArray* LinkArrayOf(CFigure* link, int end);
    CFigure* TakePasted(CObList& pasted, CMessageObject* item, CMapIdToOb* oldToNewObjects);

    DWORD m_dwKeyFigure = 0;
    CViewerClePrimaire* m_pPastedKey = nullptr; // owned, only during a paste
    CObList m_pastedIndexes{10};               // owned, only during a paste
    CObList m_pastedAttributes{10};            // owned, only during a paste
    VRLongDWordArray m_attributeRows;
    VRLongDWordArray m_indexBlocks;
    VRLongDWordArray m_ruleLinks;
    VRLongDWordArray m_firstEndLinks;
    VRLongDWordArray m_secondEndLinks;
    int m_nKeySeparator = 0;
    int m_nReserved = 0;
    int m_nIndexSeparator = 0;
};

class CViewerVueSQL : public CViewerTable {
    DECLARE_SERIAL(CViewerVueSQL)
public:
    // Shared style 58, no formatter yet.
    CViewerVueSQL();
    ~CViewerVueSQL() override;

    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override { return 10020; }
    int ApplyDefaultStyle() override;
    BOOL DrawShape(CDC* pDC, const RECT* rect) override;
    BOOL IsDetailShown() const override;
    // Mode 0 the view's wizard, any other the SQL text in the text editor.
    void OpenEditor(CWnd* parent, int mode) override;

    // Fills a new view from what is selected in the sub-model (asked first).
    void BuildFromSelection();
    // A new column of the view named after `name` (made unique), with its source.
    CAttribut* AddColumn(const CString& name, CTable* sourceTable, CAttribut* sourceAttribute);

    CSQLFormater* GetFormatter() const { return m_pFormatter; }

private:
    CSQLFormater* m_pFormatter = nullptr; // owned, made on first use of the editor
};
