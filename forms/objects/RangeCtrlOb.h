#pragma once
// What the slider and the spinner share: a control with a window of its own
// that picks a whole number in a range (the range and, for the spinner, the
// number are not archived), with an accelerator key, an orientation and
// style bits that scripts set, and neither font nor colours of its own.
// Files know only the two classes: this one registers no class of its own.

#include "forms/kit/HyperCtrl.h"

class CRangeCtrlOb : public CHyperCtrl {
public:
    // The script members both controls have, under the same numbers.
    static constexpr DISPID kDispidAccelerator = 1329;
    static constexpr DISPID kDispidOrientation = 1330;

    // What sets one control apart from the other when made.
    struct Kind {
        UINT typeNameId;
        int value;      // to start with
        int horizontal; // the orientation's style bits, each way
        int vertical;
        CSize size;     // placed at (0, 0)
        CSize minimum;
    };

    void GetTypeName(CString& out) const override { LoadTypeName(out, m_kind.typeNameId); }
    // At (0, 0) with the kind's size and minimum.
    void InitNew() override;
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
    explicit CRangeCtrlOb(const Kind& kind)
        : m_nValue(kind.value)
        , m_kind(kind)
    {
    }
    // A style property changed through a script.
    HRESULT PutStyle(ScriptCall& call, int& member);

private:
    const Kind m_kind;
};
