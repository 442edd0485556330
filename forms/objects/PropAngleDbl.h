#pragma once
// The rotation angle of a line in the properties box: instead of writing
// the angle into one object it hands it to the design view, which turns
// every selected object to it as one undoable "Rotate" step.

#include "forms/kit/PropScalar.h"

class CFormSite;

// The design view's message that turns the selection to an angle (wParam 0:
// absolute, 1: by; lParam: PackAngle's bits).
constexpr UINT kMsgRotateBy = 0x8212;

class CPropAngleDbl : public CPropDbl {
    DECLARE_DYNAMIC(CPropAngleDbl)
public:
    CPropAngleDbl(double& member, UINT propId, CFormSite* site);
    // Posts the angle to the site's window (kMsgRotateBy, wParam 0: an
    // absolute angle); nothing without a window.
    void OnValueChanged() override;
    // The message parameter of an angle: the bits of the nearest float.
    static LPARAM PackAngle(double angle);

    CFormSite* m_pSite; // not owned
};
