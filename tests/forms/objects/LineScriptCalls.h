#pragma once
// Script calls on form objects for the line, polyline, arc and connector
// tests: a property read or written by name, a method called by name with
// whole-number arguments (written first to last).

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/Variant.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace linetest {

inline HRESULT Put(CScriptObjectBase& object, const char* name, ScriptValue value)
{
    DISPID id = 0;
    if (HRESULT hr = object.GetIDsOfNames(name, &id); FAILED(hr))
        return hr;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&value, &named, 1, 1};
    return object.Invoke(id, DISPATCH_PROPERTYPUT, put, nullptr, nullptr);
}

inline ScriptValue Get(CScriptObjectBase& object, const char* name)
{
    DISPID id = 0;
    ScriptValue result;
    if (FAILED(object.GetIDsOfNames(name, &id))) {
        ADD_FAILURE() << "no member " << name;
        return result;
    }
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(object.Invoke(id, DISPATCH_PROPERTYGET, none, &result, nullptr), S_OK) << name;
    return result;
}

inline LONG GetLong(CScriptObjectBase& object, const char* name) { return Get(object, name).lVal; }

inline ScriptValue Call(CScriptObjectBase& object, const char* name, std::initializer_list<LONG> args)
{
    DISPID id = 0;
    ScriptValue result;
    if (FAILED(object.GetIDsOfNames(name, &id))) {
        ADD_FAILURE() << "no member " << name;
        return result;
    }
    // The parameters travel last first.
    std::vector<ScriptValue> values;
    for (auto it = std::rbegin(args); it != std::rend(args); ++it)
        values.emplace_back(*it);
    DISPPARAMS params{values.empty() ? nullptr : values.data(), nullptr, static_cast<UINT>(values.size()), 0};
    EXPECT_EQ(object.Invoke(id, DISPATCH_METHOD, params, &result, nullptr), S_OK) << name;
    return result;
}

} // namespace linetest
