#pragma once
// The owner-drawn button of the form's button classes: its form object
// paints the whole button into the draw-item DC (CHyperOb::Paint, on the
// owner view's DC moved so that form coordinates fall on the button), with
// the button's control id and item state stored in the object while it
// paints. Every message is offered to the object's ControlWindowProc first,
// unless the design flag is set while the view is in design mode. The
// button erases no background; its reflected colour request answers a
// transparent background and the null brush.

#include "platform/core/Types.h"
#include "platform/ui/Button.h"

class CHyperCtrl;

class CHyperButtonWnd : public CButton {
public:
    // `designFlag` TRUE: in design mode the button handles its messages
    // itself, the object is not asked.
    explicit CHyperButtonWnd(CHyperCtrl* owner, BOOL designFlag = FALSE);

    CHyperCtrl* GetOwnerObject() const { return m_pOwner; }
    void SetOwnerObject(CHyperCtrl* owner) { m_pOwner = owner; }
    BOOL GetDesignFlag() const { return m_bDesignFlag; }
    void SetDesignFlag(BOOL flag) { m_bDesignFlag = flag; }

    // The object paints itself into the request's DC.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CHyperCtrl* m_pOwner = nullptr; // not owned
    BOOL m_bDesignFlag = FALSE;
};
