#pragma once
// Small facts about values that the evaluator's two halves (the syntax
// tree's walk and the compiled expressions) both need.

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/interpreter/Variant.h"

#include <cstdint>
#include <limits>

namespace script_values {

inline bool IsObject(const VARIANT& v)
{
    VARTYPE t = v.vt & VT_TYPEMASK;
    return !(v.vt & VT_ARRAY) && (t == VT_DISPATCH || t == VT_UNKNOWN);
}

inline bool IsArray(const VARIANT& v)
{
    return (v.vt & VT_ARRAY) != 0;
}

inline IScriptObject* ObjectOf(const VARIANT& v)
{
    return (v.vt & VT_TYPEMASK) == VT_UNKNOWN ? v.punkVal : v.pdispVal;
}

// Copies the fields of a value as they are (no reference or copy is
// made), each with a load the size of the store that wrote it: the
// evaluator writes the type and the union apart, and a load spanning
// stores of other sizes waits for them to reach the cache. (The reserved
// field holds nothing: it is left 0.)
inline void CopyFields(VARIANT& to, const VARIANT& from)
{
    to.vt = from.vt;
    to.wReserved1 = from.wReserved1;
    to.llVal = from.llVal;
}

// Moves `from` into `to` (cleared first); `from` is left Empty.
inline void MoveValue(VARIANT& to, VARIANT& from)
{
    if (&to == &from)
        return;
    if (to.vt >= VT_BSTR)
        VariantClear(&to);
    CopyFields(to, from);
    VariantInit(&from);
}

// What a value weighs against the memory bounds: a string its length, an
// array its elements and the strings and arrays they hold.
inline std::uint64_t WeightOf(const VARIANT& v)
{
    const VARIANT& d = VariantDeref(v);
    if (d.vt == VT_BSTR)
        return d.bstrVal ? static_cast<std::uint64_t>(d.bstrVal->GetLength()) : 0;
    if ((d.vt & VT_ARRAY) && !(d.vt & VT_BYREF) && d.parray) {
        std::uint64_t w = d.parray->data.size() * sizeof(VARIANT);
        for (const VARIANT& e : d.parray->data)
            if (e.vt == VT_BSTR || (e.vt & VT_ARRAY))
                w += WeightOf(e);
        return w;
    }
    return 0;
}

// A whole number a counting loop steps without a conversion.
inline bool IsIntegral(VARTYPE t)
{
    return t == VT_I2 || t == VT_I4 || t == VT_UI1;
}

inline std::int64_t IntegralOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_UI1: return v.bVal;
    default: return v.lVal;
    }
}

inline bool IsIntegerPair(const VARIANT& l, const VARIANT& r)
{
    // VT_I2 and VT_I4 are 2 and 3.
    return static_cast<unsigned>(l.vt - VT_I2) <= 1u && static_cast<unsigned>(r.vt - VT_I2) <= 1u;
}

// A whole number written into `out` (which owns nothing): an Integer when
// `shortKind` and it fits, else a Long, else a Double. The whole union is
// written at once (see CopyFields).
inline void SetWholeNumber(VARIANT& out, std::int64_t v, bool shortKind)
{
    if (shortKind && v >= -32768 && v <= 32767) {
        out.vt = VT_I2;
        out.llVal = static_cast<std::uint16_t>(v);
    } else if (v >= std::numeric_limits<LONG>::min() && v <= std::numeric_limits<LONG>::max()) {
        out.vt = VT_I4;
        out.llVal = static_cast<std::uint32_t>(v);
    } else {
        out.vt = VT_R8;
        out.dblVal = static_cast<double>(v);
    }
}

// A relation between two whole numbers.
inline bool WholeRelation(ScriptRelation relation, LONG a, LONG z)
{
    switch (relation) {
    case ScriptRelation::Equal: return a == z;
    case ScriptRelation::NotEqual: return a != z;
    case ScriptRelation::Less: return a < z;
    case ScriptRelation::LessEqual: return a <= z;
    case ScriptRelation::Greater: return a > z;
    case ScriptRelation::GreaterEqual: return a >= z;
    }
    return false;
}

// Two Integers or Longs under + - * \ Mod, written into `out` (which owns
// nothing): Integer while both are and it fits, else Long, else Double, as
// the general operators give them. False for another operator, and for a
// division by zero, which the general operator raises.
[[gnu::always_inline]] inline bool IntegerOp(ScriptBinary op, const VARIANT& l, const VARIANT& r, VARIANT& out)
{
    std::int64_t a = l.vt == VT_I2 ? l.iVal : l.lVal;
    std::int64_t b = r.vt == VT_I2 ? r.iVal : r.lVal;
    bool shortKind = l.vt == VT_I2 && r.vt == VT_I2;
    std::int64_t v;
    switch (op) {
    case ScriptBinary::Add: v = a + b; break;
    case ScriptBinary::Subtract: v = a - b; break;
    case ScriptBinary::Multiply: v = a * b; break;
    case ScriptBinary::IntDivide:
    case ScriptBinary::Modulo:
        if (b == 0)
            return false;
        if (b == -1) { // the one quotient a 32-bit division cannot hold
            v = op == ScriptBinary::IntDivide ? -a : 0;
        } else {
            // Both are 32-bit: the 32-bit division is the quicker one.
            auto x = static_cast<std::int32_t>(a), y = static_cast<std::int32_t>(b);
            v = op == ScriptBinary::IntDivide ? x / y : x % y;
        }
        break;
    default:
        return false;
    }
    SetWholeNumber(out, v, shortKind);
    return true;
}

} // namespace script_values
