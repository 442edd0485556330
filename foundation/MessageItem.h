#pragma once
// CMessageItem: an object of another application embedded in a diagram. There
// is no compound-document support on this platform: the item keeps the
// object's stored data and extent exactly as read, so a model round-trips
// unchanged, and draws a framed placeholder showing the object's size. The
// figure that shows it keeps its rectangle in step with the object's extent.

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

#include <vector>

class CDC;
class CFigure;
class CMessageDoc;

class CMessageItem : public CObject {
    DECLARE_SERIAL(CMessageItem)
public:
    enum ItemState : int { emptyState = 0, loadedState = 1, openState = 2, activeState = 3, activeUIState = 4 };
    enum Notification : int {
        OLE_CHANGED = 0,
        OLE_SAVED = 1,
        OLE_CLOSED = 2,
        OLE_RENAMED = 3,
        OLE_CHANGED_STATE = 4,
        OLE_CHANGED_ASPECT = 5,
    };

    CMessageItem() = default;
    CMessageItem(CMessageDoc* document, CFigure* figure) : m_pDocument(document), m_pFigure(figure) {}

    // The object's extent (two 32-bit values, hundredths of a millimetre),
    // then its stored data: a 32-bit byte count and the bytes as read.
    void Serialize(CArchive& ar) override;

    // The object's extent; FALSE when there is no object.
    BOOL GetExtent(CSize* extent) const;
    // Takes the object's data and extent (an insertion, or the object
    // telling that it changed).
    void SetObject(std::vector<BYTE> data, CSize extent);
    const std::vector<BYTE>& GetData() const { return m_data; }

    // Brings the figure's rectangle in step with the object's extent; TRUE
    // when the figure changed.
    BOOL UpdateExtent();
    // What the object tells its container.
    void OnChange(int notification);
    // The object was moved or resized in place (rectangle in the view's
    // coordinates); TRUE when the figure took the new rectangle.
    BOOL OnChangeItemPosition(const CRect& position);
    // Where the object is, in the view's coordinates.
    void OnGetItemPosition(CRect& position);

    // The placeholder: a frame around `rect` with the object's size inside.
    void Draw(CDC* dc, const CRect& rect) const;

    // The figure that shows the item (set after reading) and its document.
    void SetFigure(CFigure* figure) { m_pFigure = figure; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }
    // The other item's object (data and extent) for this one: a copy that
    // changes apart from it.
    void CloneFrom(const CMessageItem& other);

    int GetItemState() const { return m_nItemState; }
    void SetItemState(int state) { m_nItemState = state; }
    CFigure* GetFigure() const { return m_pFigure; }
    // The extent last seen by the figure.
    CSize GetKnownExtent() const { return m_knownExtent; }
    void SetKnownExtent(CSize extent) { m_knownExtent = extent; }

private:
    CMessageDoc* m_pDocument = nullptr;
    CFigure* m_pFigure = nullptr;
    int m_nItemState = emptyState;
    std::vector<BYTE> m_data;
    CSize m_extent{0, 0};
    CSize m_knownExtent{0, 0};
};
