#pragma once
// CMessageOleFigure: an object of another application on a diagram. This
// platform has no compound documents: the figure keeps its item, which holds
// the object's stored data and extent exactly as read, so that a model
// round-trips unchanged, and draws the item's framed placeholder. Nothing
// creates such figures here; they come from model files.

#include "diagram/Figure.h"
#include "platform/core/MenuIds.h"

class CMessageItem;

class CMessageOleFigure : public CFigure {
    DECLARE_SERIAL(CMessageOleFigure)
public:
    CMessageOleFigure() = default;
    // The figure owns its item (the document keeps no item list here).
    ~CMessageOleFigure() override;
    CMessageOleFigure(const CMessageOleFigure&) = delete;
    CMessageOleFigure& operator=(const CMessageOleFigure&) = delete;

    // After the figure part: the extent as two 16-bit values, then the item
    // as an object (class and its own data).
    void Serialize(CArchive& ar) override;
    // The copy gets an item of its own with the same data.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetContextMenuId() const override;
    // No server can run the object's verbs: the figure is only redrawn.
    void EditProperties(CWnd* parent, const POINT* point = nullptr) override;
    void MoveTo(const CRect& rect, CDiagramState* state = nullptr) override;
    // The item's placeholder in the rectangle, then the frame that the
    // program-wide flag asks for and, while the item is open, a hatched inside.
    void Draw(CDC* pDC, BOOL monochrome) override;

    CMessageItem* GetItem() const { return m_pItem; }
    // Takes the item (null drops it); the item then points back to this figure.
    void SetItem(CMessageItem* item);
    CSize GetExtent() const { return m_extent; }

    // The program-wide flag of command "Montre les objets OLE": frames
    // around OLE figures. Off at start.
    static BOOL GetShowFrames();
    static void SetShowFrames(BOOL show);

    enum : UINT { kContextMenu = kMenuEmbeddedItem };

private:
    CMessageItem* m_pItem = nullptr; // owned
    CSize m_extent{0, 0};
};
