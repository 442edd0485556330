#pragma once
// The track bar of a form's slider: every message is offered to the owning
// form object's ControlWindowProc first and goes on to the track bar only
// when the object leaves it.

#include "platform/core/Types.h"
#include "platform/ui/SliderCtrl.h"

class CHyperCtrl;

class CSliderWnd : public CSliderCtrl {
public:
    explicit CSliderWnd(CHyperCtrl* owner) : m_pOwner(owner) {}

    CHyperCtrl* GetOwnerObject() const { return m_pOwner; }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CHyperCtrl* m_pOwner = nullptr; // not owned
};
