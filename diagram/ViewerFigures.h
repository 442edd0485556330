#pragma once
// The roots of the object figures ("viewers"): the drawing of one model
// object in one sub-model. Figure and object do not own each other; both
// belong to the document and refer to each other by id, so the shown object
// is looked up again on every use.
//
// CViewerMessageObject adds to the figure the shown object's id, optional
// own display options, bubble help, the properties-window hookup, the copy
// into another sub-model and the operations every object figure may
// override. CViewerMethodObject is the figure of a named object: minimum
// size, the name's layout settings and the outline it draws.

#include "diagram/Figure.h"

class CDC;
class COptionsAffichage;
class CMapIdToOb;

class CViewerMessageObject : public CFigure {
    DECLARE_SERIAL(CViewerMessageObject)
public:
    CViewerMessageObject() = default;
    // Deletes the own display options.
    ~CViewerMessageObject() override;

    // After the figure part: line height, object id, always-shown flag, the
    // own-options flag and, when set, the options record.
    void Serialize(CArchive& ar) override;

    // --- What every object figure may override --------------------------------------
    virtual void RemapItemFigures(CMapIdToOb* oldToNewFigures);
    virtual void CopyItemFiguresFrom(CMapIdToOb* oldToNewFigures, CFigure* newFigure, CMapIdToOb* oldToNewObjects,
                                     CObList* discard);
    virtual void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures);
    // Where links of `end` (1 first, 2 second) attach: the body or the stored rectangle.
    virtual CRect* GetLinkAnchorRect(CRect* out, int end, LONG linkFigureId, BOOL body);
    // The loop rank of a link from the figure to itself; 0 here.
    virtual int ReservedQuery(LONG otherEndFigureId);
    virtual int AddLinkFigure(CFigure* link, int end);
    virtual int RemoveLinkFigure(CFigure* link, int end);
    // The figure whose display options apply: itself (items answer their owner).
    virtual CViewerMessageObject* GetOptionsHolder();
    virtual void OpenEditor(CWnd* parent, int mode);
    // Non-zero when the figure filled the bubble itself.
    virtual BOOL FillBubbleAt(POINT* point);
    // The copy showing `newObject` (the figure's own object when null) in the
    // target, moved by `offset` when a new object is given.
    virtual CFigure* CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject);

    // --- Root object and figure overrides --------------------------------------------
    // The shown object forgets the figure first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void RefreshExternalLink() override;
    CFigure* CopyToView(CVuePartielle* target) override;
    UINT GetContextMenuId() const override; // 10006
    void EditProperties(CWnd* view) override;
    void ShowInPropertiesWindow() override;
    CMessageObject* GetModelObject() const override;
    LONG GetModelObjectId() const override { return static_cast<LONG>(m_dwObjectId); }
    CString GetBubbleText(CString& text) override;
    // The bubble's lines are the object's display name and its label when it
    // has one; the text returned is always empty.
    CString GetBubbleText(CString& text, POINT* point);
    BOOL IsDetailShown() const override;
    BOOL IsItemShown() const override;
    // Own options first, else the sub-model's, else the document's.
    int GetDisplayOption(int index, BOOL raw) const override;
    // Makes own options first; the index must lie in 0-55.
    void SetDisplayOption(int index, int value) override;

    // --- Own operations -------------------------------------------------------------------
    void SetObject(CVRObject* object);
    // A copy of what the figure showed so far, of the document's model kind.
    void CreateOwnOptions();
    COptionsAffichage* GetOwnOptions() const { return m_pOptions; }
    // Drops the own options (the figure follows its sub-model again).
    void DeleteOwnOptions();
    // The shown object's figures in the sub-model of that code.
    int CountFiguresInSubModel(SHORT code) const;
    int GetLineHeight() const { return m_nLineHeight; }
    void SetLineHeight(int height) { m_nLineHeight = height; }
    int GetAlwaysShown() const { return m_nAlwaysShown; }
    void SetAlwaysShown(int shown) { m_nAlwaysShown = shown; }

protected:
    DWORD m_dwObjectId = 0;
    int m_nLineHeight = 0;
    COptionsAffichage* m_pOptions = nullptr; // owned
    int m_nAlwaysShown = 0;
};

class CViewerMethodObject : public CViewerMessageObject {
    DECLARE_SERIAL(CViewerMethodObject)
public:
    CViewerMethodObject() = default;

    // After the object-figure part: minimum width and height, name lines,
    // name alignment, keep aspect, 16 bits each.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    // The stored rectangle inside the style's shadow and relief.
    void GetBodyRect(CRect& rect) const override;
    // Resizing and moving keep the minimum size.
    CRect DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy) override;
    void DrawDragFeedback(CDC* pDC, int dx, int dy) override;
    void MoveHandleTo(int handle, int x, int y, int dx, int dy, CMessageView* view) override;
    void MoveTo(const CRect& rect, CMessageView* view = nullptr) override;
    void SetNameLines(int lines) override;
    int GetNameLines() const override { return m_nNameLines; }
    void SetNameAlignment(int alignment) override;
    int GetNameAlignment() const override { return m_nNameAlignment; }
    void SetKeepAspect(BOOL keep) override;
    BOOL GetKeepAspect() const override { return m_bKeepAspect; }

    // The outline; a rectangle with the DC's pen and brush here.
    virtual BOOL DrawShape(CDC* pDC, const RECT* rect);

    // At least 55 x 45 right after creation (both reset when either is short).
    void EnsureMinimumSize();
    int GetMinimumWidth() const { return m_nMinWidth; }
    int GetMinimumHeight() const { return m_nMinHeight; }
    void SetMinimumSize(int width, int height);

protected:
    // Corrects (dx, dy) so that the handle's rectangle keeps the minimum size.
    void KeepMinimumSize(int handle, int x, int y, int& dx, int& dy) const;

    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nNameLines = 1;
    int m_nNameAlignment = 0;
    BOOL m_bKeepAspect = FALSE;
};

// The figure of a link between two figures, as far as sub-models and the
// link helpers need it: its two end figures (by id), their anchors in
// percent of the end figures' rectangles and its points.
// PENDING: CViewerMessageLink: the link figure proper (routing, drawing, hit-testing, handles, archive).
class CViewerMessageLink : public CViewerMessageObject {
    DECLARE_DYNAMIC(CViewerMessageLink)
public:
    CViewerMessageLink() = default;
    ~CViewerMessageLink() override;

    // Each end figure drops the link first.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    BOOL CanBeSelected() const override { return FALSE; }
    BOOL IsResizable() const override { return FALSE; }
    BOOL CanBeMoved() const override { return FALSE; }
    BOOL IsLinkViewer() const override { return TRUE; }
    int ApplyDefaultStyle() override;

    void SetFirstEndFigure(CFigure* figure);
    void SetSecondEndFigure(CFigure* figure);
    CFigure* GetFirstEndFigure() const;
    CFigure* GetSecondEndFigure() const;
    void SetFirstAnchor(int x, int y);
    void SetSecondAnchor(int x, int y);
    CPoint GetFirstAnchor() const { return m_firstAnchor; }
    CPoint GetSecondAnchor() const { return m_secondAnchor; }

    // Appends the points (last first when reversed), skipping repeats; the
    // anchors go back to the centres.
    void AddPoints(const POINT* points, int count, BOOL reversed);
    void ClearPoints();
    int GetPointCount() const { return m_nPoints; }
    const POINT* GetPoints() const { return m_pPoints; }
    // Both end figures (an item by its owner's figure) are selected in the view.
    BOOL AreBothEndsSelected() const;

private:
    DWORD m_dwFirstEnd = 0;
    DWORD m_dwSecondEnd = 0;
    CPoint m_firstAnchor{50, 50};
    CPoint m_secondAnchor{50, 50};
    POINT* m_pPoints = nullptr; // owned
    int m_nPoints = 0;
    int m_nCapacity = 0;
};
