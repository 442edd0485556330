#pragma once
// The boxes of entities, relationships, tables and SQL views: a header with
// the object's name above rows, one row per item of the object. Each row is
// a figure of its own (an item figure) in the same sub-model; the box names
// its rows and the link figures that end on it by id, and the rows name
// their box back.
//
// CViewerMasterObject: the header height and its line in the drag and resize
// feedback. CViewerDataObject: the items the box must not show, fitting the
// box to its header and rows, the header's measurement and the object's
// detail sub-model. CViewerConceptualData: the box of an entity or a
// relationship with its property rows and its four arrays of link figures.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

#include <functional>

class CDataItem;
class CRgn;
class CStyleSymbole;

class CViewerMasterObject : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerMasterObject)
public:
    CViewerMasterObject() = default;

    // After the named-figure part: the header height, 16 bits.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // Both feedbacks show the line under the header when it fits.
    void DrawDragFeedback(CDC* pDC, int dx, int dy) override;
    CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy) override;

    int GetHeaderHeight() const { return m_nHeaderHeight; }
    void SetHeaderHeight(int height);

protected:
    // The line under the header inside `rect`, when it fits.
    void DrawHeaderLine(CDC* pDC, const CRect& rect) const;

    int m_nHeaderHeight = 20;
};

class CViewerDataObject : public CViewerMasterObject {
    DECLARE_SERIAL(CViewerDataObject)
public:
    CViewerDataObject() = default;

    // After the header part: the hidden items, except in clipboard mode.
    void Serialize(CArchive& ar) override;
    // The hidden items forget the figure first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The box fits itself to its texts again, except while a paste is placed.
    void Invalidate() override;

    // --- Row layout, added by the boxes -------------------------------------------------
    // Lays the rows out in `area` (its top-left given); 0 when no row is shown.
    virtual BOOL LayoutItems(CDC* pDC, RECT* area, int headerOffset);
    // The box's size from its header and rows (keeping a larger size with keep-aspect).
    virtual void FitToContents();
    // The header text's rectangle from (0, 0), 20 wider than the text.
    virtual void MeasureHeader(CDC* pDC, RECT* out);
    // The ids of the row figures; null for a box without rows.
    virtual VRLongDWordArray* GetItemFigureIds();
    // The row figure joins the box's rows (an old model's rows being placed).
    virtual void TakeItemFigure(CFigure* row);
    // Whether the box names the row figure among its rows or blocks.
    virtual BOOL HoldsItemFigure(LONG figureId);

    // --- Hidden items ---------------------------------------------------------------------
    int FindMemberCode(LONG id) const;
    // Callers pair it with CDataItem::InsertViewer(-1, figure) on the item.
    int InsertMemberCode(int position, CMessageObject* item);
    // Callers pair it with CDataItem::RemoveViewer.
    int RemoveMemberCode(CMessageObject* item);
    CMessageObject* GetHiddenItem(int index) const;
    int GetHiddenItemCount() const { return m_hiddenItems.GetSize(); }
    // Hides the item in this box, both sides recorded.
    void HideItem(CMessageObject* item);
    // The item is shown again, both sides forgotten.
    void UnhideItem(CMessageObject* item);
    BOOL IsItemHidden(const CMessageObject* item) const;

    // Opens the object's detail sub-model, or lets the user choose one.
    void ChooseDetailSubModel(CWnd* view, BOOL choose);
    // Whether a detail sub-model is recorded for the shown object.
    BOOL HasDetailSubModel() const;

    // --- Id arrays of figures ---------------------------------------------------------------
    // Empties the array, then appends the id of each figure of the list.
    void SetIdsFromFigures(VRLongDWordArray& ids, const CObList& figures);
    // The first figure of the array whose model object is `object`; null when none.
    CFigure* FindFigureOfObject(const VRLongDWordArray& ids, const CMessageObject* object) const;
    int GetFirstIdPosition(const VRLongDWordArray& ids) const { return ids.GetSize() > 0 ? 0 : -1; }
    // The figure of the id at the position (null when it names none); the
    // position advances, -1 after the last.
    CFigure* GetNextIdFigure(const VRLongDWordArray& ids, int& position) const;
    // The item's position in its owner's item list (-1 when absent).
    using ItemPosition = std::function<int(const CMessageObject*)>;
    // The item's new row in this box's sub-model, its id placed in the array
    // so that the rows follow the items' order in their owner's list.
    CFigure* InsertItemFigure(const ItemPosition& positionOf, VRLongDWordArray& ids, CMessageObject* item);
    // Removes the id; the former position or -1.
    int RemoveIdFrom(VRLongDWordArray& ids, const CFigure* figure);
    // Deletes every figure the array names through the document; an id that
    // names no live figure, or that a deletion left behind, is dropped.
    void DeleteListedFigures(VRLongDWordArray& ids, SHORT mode);

    // The header text of a table-like box: the name, or the alias when names
    // are off and it has one (option 1).
    CString GetHeaderName() const;
    // The area the box's texts start from: the top-left, inside the relief.
    BOOL HasRelief() const;
    BOOL HasShadow() const;

protected:
    // --- Drawing shared by the boxes --------------------------------------------------------
    // The outline's region for the relief's bevel: the rectangle here.
    virtual void CreateShapeRegion(CDC* pDC, CRgn& region, const CRect& rect);
    // The detail marker inside the body: a gray 10 x 10 square here, drawn
    // when the object has a detail sub-model.
    virtual void DrawDetailMarker(CDC* pDC, const CRect& body, int reliefSet);

public:
    // Where a click opens the detail sub-model (normalised rectangle).
    virtual CRect GetDetailMarkerZone() const;

protected:
    // Whether the box shows a detail marker.
    virtual BOOL ShowsDetailMarker() const { return HasDetailSubModel(); }
    // Body, shadow, relief or plain outline, the separator under the header
    // and the detail marker; returns the body inside shadow and relief and
    // the relief's colour set (0 for none).
    CRect DrawBoxFrame(CDC* pDC, BOOL monochrome, int* reliefSet);
    // A separator across the body at y: engraved with a relief, else the style's pen.
    void DrawSeparator(CDC* pDC, const CRect& body, int y, int reliefSet, BOOL monochrome);
    // The header text centred in the header (a second line at its middle when given).
    void DrawHeaderText(CDC* pDC, BOOL monochrome, const CRect& body, const CString& text, const CString& second);
    VRLongDWordArray m_hiddenItems;
};

class CViewerConceptualData : public CViewerDataObject {
    DECLARE_SERIAL(CViewerConceptualData)
public:
    CViewerConceptualData() = default;
    // Deletes the pasted rows still held.
    ~CViewerConceptualData() override;

    // Not in clipboard mode the five id arrays; in clipboard mode the row
    // figures themselves.
    void Serialize(CArchive& ar) override;
    // Rows and link figures go first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    void UpdateLinks() override;
    void DrawItems(CDC* pDC, BOOL monochrome) override;
    void InvalidateItems() override;
    CFigure* FindLinkAt(CPoint point) override;
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    void SyncItemFigures() override;
    CFigure* CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject) override;
    using CViewerMessageObject::CopyToView;

    void RemapItemFigures(CMapIdToOb* oldToNewFigures) override;
    void CopyItemFiguresFrom(CMapIdToOb* oldToNewFigures, CFigure* newFigure, CMapIdToOb* oldToNewObjects,
                             CObList* discard) override;
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    void OpenEditor(CWnd* parent, int mode) override;

    BOOL LayoutItems(CDC* pDC, RECT* area, int headerOffset) override;
    VRLongDWordArray* GetItemFigureIds() override { return &m_rows; }
    void TakeItemFigure(CFigure* row) override;

    // --- Rows -------------------------------------------------------------------------------
    CFigure* FindItemFigure(const CMessageObject* item) const;
    CFigure* AddItemFigure(CMessageObject* item);
    void SetRowOrder(const CObList& figures);
    int GetFirstRowPosition() const { return GetFirstIdPosition(m_rows); }
    CFigure* GetNextRowFigure(int& position) const { return GetNextIdFigure(m_rows, position); }
    int GetRowCount() const { return m_rows.GetSize(); }
    int RemoveRowFigure(const CFigure* row);
    int GetFirstLegPosition() const { return GetFirstIdPosition(m_legLinks); }
    CFigure* GetNextLegFigure(int& position) const { return GetNextIdFigure(m_legLinks, position); }
    int GetLegCount() const { return m_legLinks.GetSize(); }
    const VRLongDWordArray& GetConstraintLinks() const { return m_constraintLinks; }
    const VRLongDWordArray& GetInheritanceLinks() const { return m_inheritanceLinks; }
    const VRLongDWordArray& GetRuleLinks() const { return m_ruleLinks; }
    // Deletes the pasted rows whose object has no new one; the rows kept.
    void ClearPastedItemFigures(CMapIdToOb* oldToNewObjects);
    const CObList& GetPastedRows() const { return m_pastedRows; }

protected:
    // The link array of a link figure's kind; null for a kind not kept.
    VRLongDWordArray* LinkArrayOf(CFigure* link);

    CObList m_pastedRows{10}; // owned, only during a paste
    VRLongDWordArray m_rows;
    VRLongDWordArray m_legLinks;
    VRLongDWordArray m_constraintLinks;
    VRLongDWordArray m_inheritanceLinks;
    VRLongDWordArray m_ruleLinks;
};

// The model object a link figure shows has this type code; 0 when none.
WORD LinkFigureTypeCode(CFigure* link);
// The figure's display option `index` is on (its low word; option 0 turns
// every one on).
BOOL OptionOn(const CFigure* figure, int index);
// The shared style that the subscription marks of the object's registration
// in its model file choose: `subscribed` when the object subscribes to the
// modifications of a reference object, else `referent` when other models
// subscribe to it; -1 for an unregistered object or one without either mark.
int SubscriptionStyle(const CFigure* figure, int subscribed, int referent);
