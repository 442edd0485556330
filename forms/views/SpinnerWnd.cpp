/*
 * A message the form object takes ends here with result 0; without an owner all reach the up-down
 * control.
 */
#include "forms/views/SpinnerWnd.h"

#include "forms/kit/HyperCtrl.h"

BOOL CSpinnerWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (m_pOwner && m_pOwner->ControlWindowProc(message, wParam, lParam)) {
        if (result)
            *result = 0;
        return TRUE;
    }
    return CSpinButtonCtrl::OnWndMsg(message, wParam, lParam, result);
}
