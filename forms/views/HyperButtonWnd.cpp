/*
 * Lets a form object draw and control a Windows button. Messages go to the object first, and what
 * it leaves falls to the background handling here and then to CButton; an object that is closing
 * is neither painted nor asked.
 */
#include "forms/views/HyperButtonWnd.h"

#include "forms/kit/HyperCtrl.h"
#include "forms/views/HyperRunView.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ControlDefs.h"
#include "platform/ui/Wnd.h"

CHyperButtonWnd::CHyperButtonWnd(CHyperCtrl* owner, BOOL designFlag) : m_pOwner(owner), m_bDesignFlag(designFlag) {}

void CHyperButtonWnd::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (!m_pOwner || m_pOwner->IsClosing() || !drawItem || !drawItem->hDC)
        return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const int saved = dc->SaveDC();
    // Form coordinates fall on the button: the object's corner is the item's.
    CRect place = m_pOwner->GetDrawRect(nullptr);
    place.NormalizeRect();
    // With the object's left edge at 100 and the item's at 0 the origin becomes 100, so form x 100
    // lands on the button's pixel 0. This needs the normalised rectangle.
    dc->SetWindowOrg(place.left - drawItem->rcItem.left, place.top - drawItem->rcItem.top);
    m_pOwner->m_nDrawingCtrlId = static_cast<int>(drawItem->CtlID);
    m_pOwner->m_nDrawingItemState = drawItem->itemState;
    m_pOwner->Paint(dc);
    // The id is valid only during Paint; -1 means that no button is being drawn.
    m_pOwner->m_nDrawingCtrlId = -1;
    dc->RestoreDC(saved);
}

BOOL CHyperButtonWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CHyperCtrl* owner = m_pOwner && !m_pOwner->IsClosing() ? m_pOwner : nullptr;
    CHyperRunView* view = RunViewOf(owner);
    const BOOL selfInDesign = m_bDesignFlag && view && view->IsDesignMode();
    if (owner && !selfInDesign && owner->ControlWindowProc(message, wParam, lParam))
        return TRUE;
    if (message == WM_ERASEBKGND) {
        if (result)
            *result = TRUE;
        return TRUE;
    }
    if (message == OCM__BASE + WM_CTLCOLORBTN) {
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            dc->SetBkMode(TRANSPARENT);
        // A stock object belongs to the system, so nobody has to delete the returned brush.
        if (result)
            *result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return TRUE;
    }
    return CButton::OnWndMsg(message, wParam, lParam, result);
}
