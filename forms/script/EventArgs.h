#pragma once
// The argument lists a form's view hands to event procedures: positional
// VARIANTs in reverse order of the procedure's parameters (index 0 is the
// last parameter), no named arguments. A list is a DISPPARAMS, so it goes
// to the script engine as it is; it owns its VARIANTs and clears them when
// it is deleted. The builders of forms/kit/EventArguments.h make them
// (MakeMouseArgs, MakeDragArgs); the caller deletes the list after the call.

#include "platform/interpreter/Variant.h"

#include <vector>

class CEventArgs : public DISPPARAMS {
public:
    CEventArgs() = default;
    ~CEventArgs() { Clear(); }
    CEventArgs(const CEventArgs&) = delete;
    CEventArgs& operator=(const CEventArgs&) = delete;

    // Appends one argument (the list takes the value over: `value` is left
    // empty). Arguments are appended from the last parameter to the first.
    void Append(VARIANT& value)
    {
        VARIANT& slot = m_values.emplace_back();
        VariantInit(&slot);
        slot = value;
        VariantInit(&value);
        Sync();
    }
    void AppendShort(SHORT value)
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I2;
        v.iVal = value;
        Append(v);
    }
    void AppendLong(LONG value)
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = value;
        Append(v);
    }
    UINT GetCount() const { return cArgs; }
    // Argument `index` as stored (0 is the last parameter).
    const VARIANT& GetArg(UINT index) const { return m_values[index]; }

    void Clear()
    {
        for (VARIANT& v : m_values)
            VariantClear(&v);
        m_values.clear();
        Sync();
    }

private:
    void Sync()
    {
        rgvarg = m_values.empty() ? nullptr : m_values.data();
        cArgs = static_cast<UINT>(m_values.size());
    }

    std::vector<VARIANT> m_values;
};
