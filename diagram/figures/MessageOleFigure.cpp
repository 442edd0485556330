/*
 * Keeps an embedded item together with its figure through loading, copying and drawing. Serialize
 * and Clone hand new items to SetItem, the one place where an item is replaced, which deletes the
 * old one and ties the new one to this figure and its document. Draw lets the item paint itself,
 * then adds the hatch and frame in device pixels.
 */
#include "diagram/figures/MessageOleFigure.h"

#include "foundation/MessageItem.h"
#include "foundation/Records16.h"
#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

IMPLEMENT_SERIAL(CMessageOleFigure, CFigure, 0)

namespace {
BOOL g_bShowOleFrames = FALSE;
} // namespace

BOOL CMessageOleFigure::GetShowFrames() { return g_bShowOleFrames; }
// Nothing is redrawn here; figures show the new setting the next time they are drawn.
void CMessageOleFigure::SetShowFrames(BOOL show) { g_bShowOleFrames = show; }

CMessageOleFigure::~CMessageOleFigure() { delete m_pItem; }

void CMessageOleFigure::SetItem(CMessageItem* item)
{
    // Setting the same item again must stop here, or the delete below would free the item about to
    // be kept.
    if (item == m_pItem)
        return;
    delete m_pItem;
    m_pItem = item;
    if (m_pItem) {
        m_pItem->SetFigure(this);
        m_pItem->SetDocument(m_pDocument);
    }
}

void CMessageOleFigure::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    POINT16 extent16;
    if (ar.IsStoring()) {
        // The extent is stored in 16 bits per value and must come before the item, since loading
        // reads in that order.
        PointToPoint16(extent16, CPoint(m_extent.cx, m_extent.cy));
        ar << extent16;
        ar.WriteObject(m_pItem);
        return;
    }
    ar >> extent16;
    POINT extent;
    Point16ToPoint(extent, extent16);
    m_extent = CSize(extent.x, extent.y);
    // The item is this figure's alone: one read before for another owner is refused.
    auto* item = static_cast<CMessageItem*>(ar.ReadOwnedObject(RUNTIME_CLASS(CMessageItem)));
    SetItem(item);
}

void CMessageOleFigure::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CMessageOleFigure;
    CFigure::Clone(copy, a, b, withIdentity);
    auto* figure = dynamic_cast<CMessageOleFigure*>(*copy);
    if (!figure)
        return;
    figure->m_extent = m_extent;
    if (m_pItem) {
        // Each figure deletes its own item, so sharing the pointer would free it twice.
        auto* item = new CMessageItem(figure->GetDocument(), figure);
        item->CloneFrom(*m_pItem);
        figure->SetItem(item);
    } else {
        // An existing target may hold an item of its own, which must go to match the source.
        figure->SetItem(nullptr);
    }
}

UINT CMessageOleFigure::GetContextMenuId() const { return kContextMenu; }

void CMessageOleFigure::EditProperties(CWnd*, const POINT*) { Redraw(); }

void CMessageOleFigure::MoveTo(const CRect& rect, CDiagramState* state)
{
    if (rect == GetRect())
        return;
    CFigure::MoveTo(rect, state);
    // An object active in place would follow here; none is ever active.
}

void CMessageOleFigure::Draw(CDC* pDC, BOOL)
{
    if (!m_pItem || !pDC)
        return;
    const CRect rect = GetRect();
    m_pItem->Draw(pDC, rect);

    const int state = m_pItem->GetItemState();
    const BOOL open = state == CMessageItem::openState || state == CMessageItem::activeUIState;
    if (!g_bShowOleFrames && !open)
        return;
    // The frame is drawn in device units, as a tracker is.
    CRect device = rect;
    // The conversion needs the caller's mapping, so it comes before the mode and origins are
    // reset.
    pDC->LPtoDP(&device);
    device.NormalizeRect();
    const int saved = pDC->SaveDC();
    // With MM_TEXT and both origins at 0, one unit is one pixel and the device rectangle can be
    // used as it stands. RestoreDC brings the caller's mapping back.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    if (open) {
        CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
        // Transparent mode leaves the gaps between the hatch lines unpainted, so the item's
        // picture stays visible.
        pDC->SetBkMode(TRANSPARENT);
        pDC->FillRect(&device, &hatch);
    }
    if (g_bShowOleFrames) {
        // Items here are all embedded: a solid line.
        CBrush frame(RGB(0, 0, 0));
        pDC->FrameRect(&device, &frame);
    }
    pDC->RestoreDC(saved);
}
