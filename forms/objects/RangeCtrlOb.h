#pragma once
// What the slider and the spinner share: a control with a window of its own
// that picks a whole number in a range (the range and, for the spinner, the
// number are not archived), with an accelerator key, an orientation and
// style bits that scripts set, and neither font nor colours of its own.
// Files know only the two classes: this one registers no class of its own.

#include "forms/kit/HyperCtrl.h"

class CRangeCtrlOb : public CHyperCtrl {
public:
    // The accelerator and the orientation, after the base's.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    // Starting a run makes the window again first.
    void ResetBindings(BOOL clear) override;
    BOOL GetLogFont(LOGFONT* out, BOOL resolved) override;
    BOOL GetForeColor(COLORREF* out) override;
    BOOL GetBackColor(COLORREF* out) override;
    int GetAccelerator() override { return m_nAccelerator; }

    HRESULT ScriptGetAccelerator(ScriptCall& call);
    // The view's accelerator follows the key.
    HRESULT ScriptPutAccelerator(ScriptCall& call);
    HRESULT ScriptGetOrientation(ScriptCall& call);
    HRESULT ScriptPutOrientation(ScriptCall& call);
    // Runs the click procedure.
    HRESULT ScriptRunChange(ScriptCall& call);

    int m_nMinimum = 0;
    int m_nMaximum = 100;
    int m_nValue;
    int m_nAccelerator = 0;
    int m_nOrientation = 0;
    int m_nExtraStyle = 0;

protected:
    // `value` to start with; the orientation's style bits, each way.
    CRangeCtrlOb(int value, int horizontal, int vertical)
        : m_nValue(value)
        , m_nStyleHorizontal(horizontal)
        , m_nStyleVertical(vertical)
    {
    }
    // A style property changed through a script.
    HRESULT PutStyle(ScriptCall& call, int& member);

private:
    const int m_nStyleHorizontal;
    const int m_nStyleVertical;
};
