/*
 * A message the form object takes is answered with 0; without an owner everything goes to the
 * track bar.
 */
#include "forms/views/SliderWnd.h"

#include "forms/kit/HyperCtrl.h"

BOOL CSliderWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (m_pOwner && m_pOwner->ControlWindowProc(message, wParam, lParam)) {
        if (result)
            *result = 0;
        return TRUE;
    }
    return CSliderCtrl::OnWndMsg(message, wParam, lParam, result);
}
