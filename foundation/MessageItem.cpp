/*
 * Keeps an embedded object's bytes and extent, and translates between that extent, the figure's
 * logical rectangle and the view's client coordinates. A change reported to OnChange flows through
 * UpdateExtent into the figure, while an in-place move flows through OnChangeItemPosition the
 * other way. Both record the extent in m_knownExtent, which is how the next UpdateExtent tells
 * whether the figure still has to be resized. The figure and document are plain pointers that may
 * be null, and the methods that use them check first.
 */
#include "foundation/MessageItem.h"

#include "diagram/Figure.h"
#include "diagram/DiagramState.h"
#include "foundation/PrinterPageHost.h"
#include "document/ModelAccess.h"
#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

IMPLEMENT_SERIAL(CMessageItem, CObject, 0)

namespace {

// The view that shows the figure: its sub-model's, else the document's first one.
CDiagramState* ViewOf(const CFigure* figure)
{
    if (!figure)
        return nullptr;
    if (CDiagramState* state = figure->GetSubModelView())
        return state;
    return GetFirstDiagramState(modeldoc::AsDocument(figure->GetDocument()));
}

// Screen pixels and millimetres of the printer page, across and down.
struct PageSize {
    int widthPixels, heightPixels, widthMm, heightMm;
};

// The application's printer page; A4 at 96 DPI without an application or
// before its start-up has set the page (the sizes divide).
PageSize GetPageSize()
{
    // Selector 1 is read as millimetres and 3 as pixels. The millimetres are tested because
    // UpdateExtent divides by them.
    if (const CPrinterPageHost* app = GetPrinterPageHost()) {
        const CSize mm = app->GetPageSize(1);
        if (mm.cx > 0 && mm.cy > 0) {
            const CSize pixels = app->GetPageSize(3);
            return {pixels.cx, pixels.cy, mm.cx, mm.cy};
        }
    }
    return {794, 1123, 210, 297};
}

} // namespace

void CMessageItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_extent.cx) << static_cast<LONG>(m_extent.cy);
        ar << static_cast<DWORD>(m_data.size());
        if (!m_data.empty())
            ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
        return;
    }
    LONG cx = 0, cy = 0;
    DWORD size = 0;
    ar >> cx >> cy >> size;
    // The count is checked before it sizes the buffer, so a damaged one is met before the
    // allocation.
    ar.CheckCount(size, 1);
    std::vector<BYTE> data(size);
    if (size)
        ar.ReadExact(data.data(), size);
    // Members change only once everything has been read; a read that throws leaves the item as it
    // was.
    m_data = std::move(data);
    m_extent = CSize(cx, cy);
    m_nItemState = m_data.empty() ? emptyState : loadedState;
}

BOOL CMessageItem::GetExtent(CSize* extent) const
{
    if (m_nItemState == emptyState)
        return FALSE;
    *extent = m_extent;
    return TRUE;
}

void CMessageItem::SetObject(std::vector<BYTE> data, CSize extent)
{
    m_data = std::move(data);
    m_extent = extent;
    // An item that is open or active stays so when its data changes.
    if (m_nItemState == emptyState)
        m_nItemState = loadedState;
}

void CMessageItem::CloneFrom(const CMessageItem& other)
{
    m_data = other.m_data;
    m_extent = other.m_extent;
    // A copy starts at most loaded, even from an open or active item. Its figure, document and
    // known extent stay its own.
    m_nItemState = m_data.empty() && other.m_nItemState == emptyState ? emptyState : loadedState;
}

BOOL CMessageItem::UpdateExtent()
{
    CSize extent;
    if (!GetExtent(&extent) || extent == m_knownExtent || !m_pFigure)
        return FALSE;
    const PageSize page = GetPageSize();
    // The extent is in hundredths of a millimetre: on the fallback page, 5000 (50 mm) gives 794 *
    // 50 / 210 = 189 pixels.
    const int width = MulDiv(page.widthPixels, extent.cx, 100) / page.widthMm;
    int height = MulDiv(page.heightPixels, extent.cy, 100) / page.heightMm;
    // The vertical extent may be negative, and a rectangle needs a positive height.
    if (height < 0)
        height = -height;

    const CRect rect = m_pFigure->GetRect();
    // A known extent of 0 by 0 means the figure was never sized from the object, so it takes the
    // natural size. Later changes scale the size it has: a width of 200 with an extent going from
    // 5000 to 7500 becomes 300.
    if (m_knownExtent.cx == 0 && m_knownExtent.cy == 0) {
        m_pFigure->SetRect(rect.left, rect.top, rect.left + width, rect.top + height);
    } else if (m_nItemState != activeState && m_nItemState != activeUIState) {
        // Scaled from the top-left corner; a side whose old extent is 0 keeps its size.
        const int w = m_knownExtent.cx ? MulDiv(rect.Width(), extent.cx, m_knownExtent.cx) : rect.Width();
        const int h = m_knownExtent.cy ? MulDiv(rect.Height(), extent.cy, m_knownExtent.cy) : rect.Height();
        m_pFigure->SetRect(rect.left, rect.top, rect.left + w, rect.top + h);
    }
    // Recorded for an active item too, though its rectangle was left alone above.
    m_knownExtent = extent;
    m_pFigure->Redraw();
    return TRUE;
}

void CMessageItem::OnChange(int notification)
{
    if (!m_pFigure)
        return;
    if (notification == OLE_CHANGED) {
        UpdateExtent();
        // UpdateExtent redraws only when the extent changed; this covers new contents at the same
        // size.
        m_pFigure->Redraw();
    } else if (notification == OLE_CHANGED_STATE || notification == OLE_CHANGED_ASPECT) {
        m_pFigure->Redraw();
    }
}

BOOL CMessageItem::OnChangeItemPosition(const CRect& position)
{
    if (!m_pFigure)
        return FALSE;
    CRect logical = position;
    // Without a view the position is taken as logical already.
    if (CDiagramState* state = ViewOf(m_pFigure)) {
        CPoint first = logical.TopLeft();
        CPoint second = logical.BottomRight();
        state->ClientRectToLogical(&first, &second);
        logical.SetRect(first.x, first.y, second.x, second.y);
    }
    if (logical == m_pFigure->GetRect())
        return FALSE;
    // Redrawn here at the old place and again below at the new one.
    m_pFigure->Redraw();
    m_pFigure->SetRect(logical.left, logical.top, logical.right, logical.bottom);
    CSize extent;
    // The new rectangle already matches this extent; without recording it, the next UpdateExtent
    // would scale the figure again.
    if (GetExtent(&extent))
        m_knownExtent = extent;
    m_pFigure->Redraw();
    if (m_pDocument)
        modeldoc::MarkModified(m_pDocument, TRUE);
    return TRUE;
}

void CMessageItem::OnGetItemPosition(CRect& position)
{
    // A figure with no area yet gets its size from the object before its place is reported.
    if (m_pFigure && m_pFigure->GetRect().IsRectEmpty())
        UpdateExtent();
    position = m_pFigure ? m_pFigure->GetRect() : CRect(0, 0, 0, 0);
    if (CDiagramState* state = ViewOf(m_pFigure))
        state->LogicalRectToClient(&position);
}

void CMessageItem::Draw(CDC* dc, const CRect& rect) const
{
    CBrush frame(RGB(0, 0, 0));
    dc->FrameRect(&rect, &frame);
    // The object's size in millimetres, as its extent gives it.
    CString size;
    // Whole millimetres, fractions cut: an extent of 5000 by -3000 reads 50 x 30.
    size.Format("OLE %ld x %ld mm", static_cast<long>(m_extent.cx / 100), static_cast<long>(std::abs(m_extent.cy) / 100));
    CRect inside = rect;
    inside.DeflateRect(2, 2);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(size, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
}
