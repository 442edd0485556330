#pragma once
// CDataExchange: one pass of the data exchange between a dialog's (or a
// form's) members and its controls. Code without windows reads which way
// the pass goes and refuses a value through Fail, which is virtual so that
// it reaches the window layer's without linking it; the checks that touch
// the controls (PrepareCtrl) and the DDX_/DDV_ routines are the window
// layer's (platform/ui/Dialog.h).

#include "platform/core/Types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    virtual ~CDataExchange() = default;
    CDataExchange(const CDataExchange&) = delete;
    CDataExchange& operator=(const CDataExchange&) = delete;
    // The control the next check refers to.
    CWnd* PrepareCtrl(int id);
    CWnd* PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // A value was refused: puts the focus on the last control and abandons
    // (throws CUserException).
    [[noreturn]] virtual void Fail();

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0;
};
