#pragma once
// CDataExchange: one pass of the data exchange between a dialog's (or a
// form's) members and its controls. Code without windows reads which way
// the pass goes; the checks that touch the controls (PrepareCtrl, Fail) and
// the DDX_/DDV_ routines are the window layer's (platform/ui/Dialog.h).

#include "platform/core/Types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    // The control the next check refers to.
    CWnd* PrepareCtrl(int id);
    CWnd* PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // A value was refused: puts the focus on the last control and abandons.
    [[noreturn]] void Fail();

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0;
};
