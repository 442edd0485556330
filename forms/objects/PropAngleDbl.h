#pragma once
// The rotation angle of a line in the properties box: instead of writing
// the angle into one object it hands it to the design view, which turns
// every selected object to it as one undoable "Rotate" step.

#include "forms/kit/PropScalar.h"

class CHyperRunView;

class CPropAngleDbl : public CPropDbl {
    DECLARE_DYNAMIC(CPropAngleDbl)
public:
    CPropAngleDbl(double& member, UINT propId, CHyperRunView* view);
    // Posts the angle to the view (CHyperView::kMsgRotateBy, wParam 0: an
    // absolute angle); what the post answers (FALSE without a
    // view window).
    void OnValueChanged() override;
    // The message parameter of an angle: the bits of the nearest float.
    static LPARAM PackAngle(double angle);

    CHyperRunView* m_pView; // not owned
};
