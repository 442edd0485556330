#pragma once
// The up-down control of a form's spinner: every message is offered to the
// owning form object's ControlWindowProc first and goes on to the control
// only when the object leaves it.

#include "platform/core/Types.h"
#include "platform/ui/SpinButtonCtrl.h"

class CHyperCtrl;

class CSpinnerWnd : public CSpinButtonCtrl {
public:
    explicit CSpinnerWnd(CHyperCtrl* owner) : m_pOwner(owner) {}

    CHyperCtrl* GetOwnerObject() const { return m_pOwner; }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CHyperCtrl* m_pOwner = nullptr; // not owned
};
