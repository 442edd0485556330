#pragma once
// Enabling and focusing a dialog's control by id, for the dialogs whose
// templates may lack one: a missing control is left alone.

#include "platform/ui/Dialog.h"

inline void EnableDlgItem(CWnd* dialog, UINT id, BOOL enable)
{
    if (CWnd* control = dialog->GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

inline void FocusDlgItem(CDialog* dialog, UINT id)
{
    if (CWnd* control = dialog->GetDlgItem(static_cast<int>(id)))
        dialog->GotoDlgCtrl(control);
}
