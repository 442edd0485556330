/*
 * Carries out the script language's operators, comparisons, conversions and date arithmetic on
 * VARIANT values. An arithmetic operator first runs Load to get past references and objects,
 * settles Null, Empty and text cases, then turns each side into an Operand whose rank picks the
 * computation and the result type. The Set helpers end in SetResult, which replaces the caller's
 * old value, so a failing operator leaves the result as it was. Date sums run on linear day counts
 * and are turned back to the DATE form at the end.
 */
#include "platform/interpreter/ValueOps.h"

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ScriptLocale.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

HRESULT Fail(int number)
{
    return ScriptErrorCode(number);
}

// Operand classes, in the order results widen.
enum Rank {
    kByte = 1,
    kInteger = 2,
    kLong = 3,
    kSingle = 4,
    kDouble = 5,
    kCurrency = 6,
    kDate = 7,
};

// One operand reduced to a plain scalar: its class and its value.
struct Operand {
    VARTYPE vt = VT_EMPTY; // the plain value's type (after references and default members)
    Rank rank = kInteger;
    std::int64_t i = 0;    // Byte, Integer, Long; Currency scaled by 10000
    double d = 0;          // Single, Double, Date
    double AsDouble() const
    {
        if (rank == kCurrency)
            return static_cast<double>(i) / CY_SCALE;
        return rank <= kLong ? static_cast<double>(i) : d;
    }
};

// Ownership of a string or object in value moves to result, so the caller must not clear it
// afterwards. result has to be initialised, because its old content is cleared; that happens last,
// when the new value is already in place, since releasing an object can run further code.
void SetResult(VARIANT* result, VARIANT& value)
{
    VARIANT old = *result;
    *result = value;
    VariantClear(&old);
}

void SetNull(VARIANT* result)
{
    VARIANT v;
    v.vt = VT_NULL;
    SetResult(result, v);
}

// The casts cut off silently, so callers make sure beforehand that i fits the rank. Ranks above
// kInteger are stored as a Long.
void SetInteger(VARIANT* result, Rank rank, std::int64_t i)
{
    VARIANT v;
    switch (rank) {
    case kByte: v.vt = VT_UI1; v.bVal = static_cast<BYTE>(i); break;
    case kInteger: v.vt = VT_I2; v.iVal = static_cast<SHORT>(i); break;
    default: v.vt = VT_I4; v.lVal = static_cast<LONG>(i); break;
    }
    SetResult(result, v);
}

void SetBool(VARIANT* result, bool b)
{
    VARIANT v;
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    SetResult(result, v);
}

// Infinity and NaN both end as an overflow error. A Single too large for a float is kept as a
// Double instead: 3E38 + 3E38 gives 6E38. A Date arrives as a linear day count, is checked against
// the date limits and is stored in DATE form.
HRESULT SetReal(VARIANT* result, Rank rank, double d)
{
    if (!std::isfinite(d))
        return Fail(kScriptErrOverflow);
    VARIANT v;
    if (rank == kSingle) {
        if (std::fabs(d) > FLT_MAX)
            return SetReal(result, kDouble, d);
        v.vt = VT_R4;
        v.fltVal = static_cast<float>(d);
    } else if (rank == kDate) {
        if (!(d >= kScriptMinDate && d <= kScriptMaxDate))
            return Fail(kScriptErrOverflow);
        v.vt = VT_DATE;
        v.date = ScriptDateFromLinear(d);
    } else {
        v.vt = VT_R8;
        v.dblVal = d;
    }
    SetResult(result, v);
    return S_OK;
}

void SetText(VARIANT* result, const CString& text)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    SetResult(result, v);
}

bool FitsRank(Rank rank, std::int64_t i)
{
    switch (rank) {
    case kByte: return i >= 0 && i <= 255;
    case kInteger: return i >= INT16_MIN && i <= INT16_MAX;
    default: return i >= INT32_MIN && i <= INT32_MAX;
    }
}

// An integer result in the narrowest of `rank` and wider classes that holds it.
HRESULT SetWidening(VARIANT* result, Rank rank, std::int64_t i)
{
    // Byte 200 + 100 gives 300 and moves up to Integer; Byte 5 - 10 gives -5, which also needs
    // Integer because a Byte starts at 0; Long 2147483647 + 1 leaves the loop and becomes a
    // Double.
    for (Rank r = rank; r <= kLong; r = static_cast<Rank>(r + 1))
        if (FitsRank(r, i)) {
            SetInteger(result, r, i);
            return S_OK;
        }
    return SetReal(result, kDouble, static_cast<double>(i));
}

// An operand read for an operator: the operand itself when it is a plain
// value (no copy), else `holder`: a reference followed, an object read
// through its default member.
struct Plain {
    ScriptValue holder;
    const VARIANT* value = nullptr;
};

HRESULT Load(const VARIANT& in, Plain* plain)
{
    const VARIANT& direct = VariantDeref(in);
    // VT_BYREF still set after VariantDeref marks a reference to a typed value such as a Long;
    // ScriptValueOf copies it into holder. value then points either there or into the caller's
    // variant, so plain and the input must both outlive its use.
    if ((direct.vt & VT_BYREF) || direct.vt == VT_DISPATCH || direct.vt == VT_UNKNOWN) {
        HRESULT hr = ScriptValueOf(in, &plain->holder);
        if (FAILED(hr))
            return hr;
        plain->value = &plain->holder;
    } else {
        plain->value = &direct;
    }
    const VARTYPE vt = plain->value->vt;
    if ((vt & VT_ARRAY) || vt == VT_ERROR || vt == VT_DISPATCH || vt == VT_UNKNOWN)
        return Fail(kScriptErrTypeMismatch);
    return S_OK;
}

// A plain scalar (not Null or Empty) as an operand; a string is read as a
// Double (13 when it is no number).
HRESULT ToOperand(const VARIANT& v, Operand* op)
{
    op->vt = v.vt;
    switch (v.vt) {
    case VT_EMPTY: op->rank = kInteger; op->i = 0; return S_OK;
    case VT_BOOL: op->rank = kInteger; op->i = v.boolVal ? -1 : 0; return S_OK;
    case VT_UI1: op->rank = kByte; op->i = v.bVal; return S_OK;
    case VT_I1: op->rank = kInteger; op->i = v.cVal; return S_OK;
    case VT_I2: op->rank = kInteger; op->i = v.iVal; return S_OK;
    case VT_UI2: op->rank = kLong; op->i = v.uiVal; return S_OK;
    case VT_I4: op->rank = kLong; op->i = v.lVal; return S_OK;
    case VT_INT: op->rank = kLong; op->i = v.intVal; return S_OK;
    case VT_UI4:
    case VT_UINT:
        if (v.ulVal <= INT32_MAX) {
            op->rank = kLong;
            op->i = v.ulVal;
        } else {
            op->rank = kDouble;
            op->d = v.ulVal;
        }
        return S_OK;
    case VT_R4: op->rank = kSingle; op->d = v.fltVal; return S_OK;
    case VT_R8: op->rank = kDouble; op->d = v.dblVal; return S_OK;
    case VT_CY: op->rank = kCurrency; op->i = v.cyVal.int64; return S_OK;
    case VT_DATE: op->rank = kDate; op->d = ScriptDateToLinear(v.date); return S_OK;
    case VT_BSTR: {
        double d = 0;
        if (!ScriptLocale::Current().ParseNumber(VariantString(v), &d))
            return Fail(kScriptErrTypeMismatch);
        op->rank = kDouble;
        op->d = d;
        return S_OK;
    }
    case VT_NULL: return Fail(kScriptErrInvalidNull);
    default: return Fail(kScriptErrTypeMismatch);
    }
}

// The class + - * compute in.
Rank ArithmeticRank(ScriptBinary op, const Operand& a, const Operand& b)
{
    const Rank hi = a.rank > b.rank ? a.rank : b.rank;
    const Rank lo = a.rank < b.rank ? a.rank : b.rank;
    if (hi == kDate) {
        if (op == ScriptBinary::Multiply)
            return kDouble;
        if (op == ScriptBinary::Subtract && lo == kDate)
            return kDouble; // the days between two dates
        return kDate;
    }
    // Floating point wins over Currency, although kCurrency is the higher rank; with whole numbers
    // Currency stays.
    if (hi == kCurrency && (lo == kSingle || lo == kDouble))
        return kDouble;
    // A Single has 24 bits of precision, too few for every Long, so that pair is computed as
    // Double; Single with Byte or Integer stays Single.
    if (hi == kSingle && lo == kLong)
        return kDouble;
    return hi;
}

HRESULT Arithmetic(ScriptBinary op, const Operand& a, const Operand& b, VARIANT* result)
{
    const Rank rank = ArithmeticRank(op, a, b);
    if (rank <= kLong) {
        std::int64_t r = 0;
        switch (op) {
        case ScriptBinary::Add: r = a.i + b.i; break;
        case ScriptBinary::Subtract: r = a.i - b.i; break;
        default: r = a.i * b.i; break;
        }
        return SetWidening(result, rank, r);
    }
    if (rank == kCurrency) {
        // Exact on the scaled integers; an operand that is not Currency is whole.
        const __int128 x = a.rank == kCurrency ? a.i : static_cast<__int128>(a.i) * CY_SCALE;
        const __int128 y = b.rank == kCurrency ? b.i : static_cast<__int128>(b.i) * CY_SCALE;
        __int128 r = 0;
        if (op == ScriptBinary::Add)
            r = x + y;
        else if (op == ScriptBinary::Subtract)
            r = x - y;
        else {
            // The product carries the scale twice, so one division by it restores the form: 1.5 *
            // 2.5 is 15000 * 25000 = 375000000, then 37500, which is 3.75. Two 64-bit factors
            // cannot overflow 128 bits.
            const __int128 p = x * y;
            __int128 q = p / CY_SCALE;
            const __int128 rem = p % CY_SCALE;
            // Half to even on the dropped digits.
            const __int128 twice = (rem < 0 ? -rem : rem) * 2;
            // 0.0003 * 0.5 gives 15000: q is 1 with 5000 left, an exact half, and the odd q goes
            // up to 2. 0.0001 * 0.5 has q at 0, which is even and stays. Division truncated toward
            // zero, so a negative product is moved down by one.
            if (twice > CY_SCALE || (twice == CY_SCALE && (q % 2) != 0))
                q += p < 0 ? -1 : 1;
            r = q;
        }
        if (r > std::numeric_limits<std::int64_t>::max() || r < std::numeric_limits<std::int64_t>::min())
            return Fail(kScriptErrOverflow);
        VARIANT v;
        v.vt = VT_CY;
        v.cyVal.int64 = static_cast<std::int64_t>(r);
        SetResult(result, v);
        return S_OK;
    }
    const double x = a.AsDouble(), y = b.AsDouble();
    double r = 0;
    switch (op) {
    case ScriptBinary::Add: r = x + y; break;
    case ScriptBinary::Subtract: r = x - y; break;
    default: r = x * y; break;
    }
    return SetReal(result, rank, r);
}

// An operand rounded to a whole number for \, Mod and the logical operators.
HRESULT ToWhole(const Operand& op, std::int64_t* out)
{
    if (op.rank <= kLong) {
        *out = op.i;
        return S_OK;
    }
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double r = ScriptRoundEven(op.AsDouble());
    // Written as a negation so that NaN fails too. The limit is the Long range, which LogicalOp
    // and ScriptNot depend on when they cast to 32 bits.
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        return Fail(kScriptErrOverflow);
    *out = static_cast<std::int64_t>(r);
    return S_OK;
}

// Byte when both are Byte, Integer when both fit it, else Long.
Rank WholeRank(const Operand& a, const Operand& b)
{
    if (a.rank == kByte && b.rank == kByte)
        return kByte;
    if (a.rank <= kInteger && b.rank <= kInteger)
        return kInteger;
    return kLong;
}

// A plain value (after Load) for the logical operators: a Boolean stays
// one, other values are read as whole numbers.
struct Logical {
    bool isBool = false;
    bool isNull = false;
    Operand op;
    std::int64_t bits = 0;
};

HRESULT ToLogical(const VARIANT& v, Logical* out)
{
    if (v.vt == VT_NULL) {
        out->isNull = true;
        return S_OK;
    }
    if (v.vt == VT_BSTR) {
        bool b = false;
        double d = 0;
        // A number is tried first and the words for True and False second. Text that is neither
        // goes on to ToOperand, which fails with a type mismatch.
        if (!ScriptLocale::Current().ParseNumber(VariantString(v), &d) && ScriptLocale::Current().ParseBoolean(VariantString(v), &b)) {
            out->isBool = true;
            out->op.rank = kInteger;
            out->bits = b ? -1 : 0;
            return S_OK;
        }
    }
    HRESULT hr = ToOperand(v, &out->op);
    if (FAILED(hr))
        return hr;
    out->isBool = v.vt == VT_BOOL;
    return ToWhole(out->op, &out->bits);
}

HRESULT LogicalOp(ScriptBinary op, const VARIANT& left, const VARIANT& right, VARIANT* result)
{
    Logical a, b;
    HRESULT hr = ToLogical(left, &a);
    if (SUCCEEDED(hr))
        hr = ToLogical(right, &b);
    if (FAILED(hr))
        return hr;
    if (a.isNull || b.isNull) {
        // Null only where the known operand leaves the result open.
        const Logical& known = a.isNull ? b : a;
        if (a.isNull && b.isNull) {
            SetNull(result);
            return S_OK;
        }
        // And with 0 is 0, and Or with -1 is -1, whatever the Null might have been. Xor and Eqv
        // depend on both sides at each bit, so for them nothing is decided and the result is Null.
        bool decided = false;
        std::int64_t value = 0;
        if (op == ScriptBinary::And && known.bits == 0) {
            decided = true;
            value = 0;
        } else if (op == ScriptBinary::Or && known.bits == -1) {
            decided = true;
            value = -1;
        } else if (op == ScriptBinary::Imp) {
            // Null Imp True is True; False Imp Null is True.
            if ((a.isNull && b.bits == -1) || (b.isNull && a.bits == 0)) {
                decided = true;
                value = -1;
            }
        }
        if (!decided) {
            SetNull(result);
            return S_OK;
        }
        // The answer takes its type from the known side: True Or Null is a Boolean. A Byte 0 And
        // Null stays a Byte, but a Byte 0 Imp Null is -1, which no Byte can hold, so it becomes an
        // Integer.
        if (known.isBool)
            SetBool(result, value != 0);
        else
            SetInteger(result, known.op.rank == kByte && value == 0 ? kByte : (known.op.rank <= kInteger ? kInteger : kLong), value);
        return S_OK;
    }
    std::int64_t r = 0;
    const std::int32_t x = static_cast<std::int32_t>(a.bits), y = static_cast<std::int32_t>(b.bits);
    switch (op) {
    case ScriptBinary::And: r = x & y; break;
    case ScriptBinary::Or: r = x | y; break;
    case ScriptBinary::Xor: r = x ^ y; break;
    case ScriptBinary::Eqv: r = ~(x ^ y); break;
    default: r = ~x | y; break; // Imp
    }
    // With a number on one side the result is a number: True And 3 is -1 & 3 = 3.
    if (a.isBool && b.isBool) {
        SetBool(result, r != 0);
        return S_OK;
    }
    const Rank rank = WholeRank(a.op, b.op);
    // Complementing sets the high bits, which a Byte must drop: for Byte 5 Eqv 3, ~6 is -7 and the
    // mask leaves 249.
    if (rank == kByte)
        r &= 0xFF;
    else if (rank == kInteger)
        r = static_cast<SHORT>(r);
    SetInteger(result, rank, r);
    return S_OK;
}

} // namespace

HRESULT ScriptValueOf(const VARIANT& v, VARIANT* out)
{
    ScriptValue value;
    // Working on a copy first lets out be the same variable as v, and leaves out alone if a later
    // step fails.
    HRESULT hr = VariantCopyInd(&value, &v);
    if (FAILED(hr))
        return hr;
    // A default member may answer another object: read on, a few levels.
    for (int depth = 0; depth < 8 && (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN); ++depth) {
        if (!value.pdispVal)
            return Fail(kScriptErrObjectNotSet);
        DISPPARAMS none;
        ScriptValue got;
        EXCEPINFO excep;
        hr = value.pdispVal->Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, none, &got, &excep);
        if (hr == DISP_E_EXCEPTION) {
            if (excep.scode)
                return excep.scode;
            return excep.wCode ? Fail(excep.wCode) : Fail(kScriptErrNoSuchMember);
        }
        if (FAILED(hr))
            return Fail(ScriptErrorOfStatus(hr));
        ScriptValue plain;
        hr = VariantCopyInd(&plain, &got);
        if (FAILED(hr))
            return hr;
        value = std::move(plain);
    }
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN)
        return Fail(kScriptErrNoSuchMember);
    VARIANT taken;
    value.Detach(&taken);
    SetResult(out, taken);
    return S_OK;
}

HRESULT ScriptBinaryOp(ScriptBinary op, const VARIANT& left, const VARIANT& right, VARIANT* result)
{
    if (!result)
        return E_POINTER;
    // pa and pb own what a and b may point at, so they have to live until the end of the operator.
    // The left side is loaded first, which fixes the order in which default members run.
    Plain pa, pb;
    HRESULT hr = Load(left, &pa);
    if (SUCCEEDED(hr))
        hr = Load(right, &pb);
    if (FAILED(hr))
        return hr;
    const VARIANT& a = *pa.value;
    const VARIANT& b = *pb.value;

    switch (op) {
    case ScriptBinary::Concat: {
        // Null & Null is Null, but a single Null counts as empty text: its CString stays untouched
        // and Null & "x" is "x".
        if (a.vt == VT_NULL && b.vt == VT_NULL) {
            SetNull(result);
            return S_OK;
        }
        // Strings are used where they are; other values converted.
        CString x, y;
        const CString* px = a.vt == VT_BSTR ? &VariantString(a) : &x;
        const CString* py = b.vt == VT_BSTR ? &VariantString(b) : &y;
        if (a.vt != VT_NULL && a.vt != VT_BSTR && FAILED(hr = ScriptToString(a, &x)))
            return hr;
        if (b.vt != VT_NULL && b.vt != VT_BSTR && FAILED(hr = ScriptToString(b, &y)))
            return hr;
        if (px->GetLength() + py->GetLength() > kScriptMaxStringLength)
            return Fail(kScriptErrOutOfMemory);
        SetText(result, *px + *py);
        return S_OK;
    }
    // These leave before the general Null test below, because LogicalOp can answer some cases with
    // one Null operand.
    case ScriptBinary::And:
    case ScriptBinary::Or:
    case ScriptBinary::Xor:
    case ScriptBinary::Eqv:
    case ScriptBinary::Imp:
        return LogicalOp(op, a, b, result);
    default:
        break;
    }

    if (a.vt == VT_NULL || b.vt == VT_NULL) {
        SetNull(result);
        return S_OK;
    }
    if (op == ScriptBinary::Add) {
        if (a.vt == VT_EMPTY && b.vt == VT_EMPTY) {
            SetInteger(result, kInteger, 0);
            return S_OK;
        }
        // Empty adds nothing: the other operand is the result as it is.
        if (a.vt == VT_EMPTY || b.vt == VT_EMPTY) {
            VARIANT copy;
            VariantInit(&copy);
            // The copy is complete before SetResult clears the old value, because result may be
            // the very variable the operand came from.
            VariantCopy(&copy, a.vt == VT_EMPTY ? &b : &a);
            SetResult(result, copy);
            return S_OK;
        }
        // Two strings are joined, so "1" + "2" is "12"; a string with a number goes on to
        // ToOperand, and "1" + 2 is the Double 3.
        if (a.vt == VT_BSTR && b.vt == VT_BSTR) {
            if (VariantString(a).GetLength() + VariantString(b).GetLength() > kScriptMaxStringLength)
                return Fail(kScriptErrOutOfMemory);
            SetText(result, VariantString(a) + VariantString(b));
            return S_OK;
        }
    }

    Operand x, y;
    hr = ToOperand(a, &x);
    if (SUCCEEDED(hr))
        hr = ToOperand(b, &y);
    if (FAILED(hr))
        return hr;

    switch (op) {
    case ScriptBinary::Add:
    case ScriptBinary::Subtract:
    case ScriptBinary::Multiply:
        return Arithmetic(op, x, y, result);
    case ScriptBinary::Divide: {
        const double n = x.AsDouble(), d = y.AsDouble();
        if (d == 0)
            return Fail(n == 0 ? kScriptErrOverflow : kScriptErrDivisionByZero);
        // Single survives only beside Byte, Integer or Single. Long needs its own test because it
        // ranks below kSingle and would pass the limit; 7 / 2 of two Integers is the Double 3.5.
        const bool single = (x.rank == kSingle || y.rank == kSingle) && x.rank <= kSingle && y.rank <= kSingle && x.rank != kLong && y.rank != kLong;
        return SetReal(result, single ? kSingle : kDouble, n / d);
    }
    case ScriptBinary::IntDivide:
    case ScriptBinary::Modulo: {
        std::int64_t n = 0, d = 0;
        hr = ToWhole(x, &n);
        if (SUCCEEDED(hr))
            hr = ToWhole(y, &d);
        if (FAILED(hr))
            return hr;
        if (d == 0)
            return Fail(kScriptErrDivisionByZero);
        // C++ truncates toward zero and gives the remainder the dividend's
        // sign, as the language does (-7 \ 2 = -3, -7 Mod 2 = -1).
        const std::int64_t r = op == ScriptBinary::IntDivide ? n / d : n % d;
        const Rank rank = WholeRank(x, y);
        if (!FitsRank(rank, r)) {
            if (rank == kLong)
                return Fail(kScriptErrOverflow);
            return SetWidening(result, rank, r);
        }
        SetInteger(result, rank, r);
        return S_OK;
    }
    case ScriptBinary::Power: {
        const double base = x.AsDouble(), exponent = y.AsDouble();
        if (base == 0 && exponent < 0)
            return Fail(kScriptErrDivisionByZero);
        const double r = std::pow(base, exponent);
        // A negative base with a fractional exponent has no real result: (-8) ^ 0.5 is an invalid
        // call.
        if (std::isnan(r))
            return Fail(kScriptErrInvalidCall);
        return SetReal(result, kDouble, r);
    }
    default:
        return E_INVALIDARG;
    }
}

HRESULT ScriptNegate(const VARIANT& operand, VARIANT* result)
{
    Plain pa;
    HRESULT hr = Load(operand, &pa);
    if (FAILED(hr))
        return hr;
    const VARIANT& a = *pa.value;
    if (a.vt == VT_NULL) {
        SetNull(result);
        return S_OK;
    }
    Operand x;
    hr = ToOperand(a, &x);
    if (FAILED(hr))
        return hr;
    // A Byte starts at Integer, as its negative does not fit a Byte. Integer -32768 turns into the
    // Long 32768, and Long -2147483648 into a Double.
    if (x.rank <= kLong)
        return SetWidening(result, x.rank == kByte ? kInteger : x.rank, -x.i);
    if (x.rank == kCurrency) {
        if (x.i == std::numeric_limits<std::int64_t>::min())
            return Fail(kScriptErrOverflow);
        VARIANT v;
        v.vt = VT_CY;
        v.cyVal.int64 = -x.i;
        SetResult(result, v);
        return S_OK;
    }
    if (x.rank == kDate) {
        VARIANT v;
        v.vt = VT_DATE;
        // The sign of the stored DATE is flipped, not that of the linear count: 1.25 becomes
        // -1.25, and both mean 6:00 on their day.
        v.date = -a.date;
        SetResult(result, v);
        return S_OK;
    }
    return SetReal(result, x.rank, -x.d);
}

HRESULT ScriptNot(const VARIANT& operand, VARIANT* result)
{
    Plain pa;
    HRESULT hr = Load(operand, &pa);
    if (FAILED(hr))
        return hr;
    const VARIANT& a = *pa.value;
    Logical x;
    hr = ToLogical(a, &x);
    if (FAILED(hr))
        return hr;
    if (x.isNull) {
        SetNull(result);
        return S_OK;
    }
    if (x.isBool) {
        SetBool(result, x.bits == 0);
        return S_OK;
    }
    // Not 5 is -6; for a Byte the mask leaves 250.
    const std::int32_t r = ~static_cast<std::int32_t>(x.bits);
    if (x.op.rank == kByte)
        SetInteger(result, kByte, r & 0xFF);
    else if (x.op.rank == kInteger)
        SetInteger(result, kInteger, static_cast<SHORT>(r));
    else
        SetInteger(result, kLong, r);
    return S_OK;
}

namespace {

int Sign(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int CompareText(const CString& a, const CString& b, int compareMode)
{
    const int c = compareMode == kScriptTextCompare ? a.CompareNoCase(b) : a.Compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// Puts -1, 0 or 1 in outcome when left is less than, equal to or greater than right, or
// kScriptCompareNull when either side is Null. compareMode matters only between texts, flags only
// between a text and a number.
HRESULT ScriptCompare(const VARIANT& left, const VARIANT& right, int compareMode, int flags, int* outcome)
{
    Plain pa, pb;
    HRESULT hr = Load(left, &pa);
    if (SUCCEEDED(hr))
        hr = Load(right, &pb);
    if (FAILED(hr))
        return hr;
    const VARIANT& a = *pa.value;
    const VARIANT& b = *pb.value;
    if (a.vt == VT_NULL || b.vt == VT_NULL) {
        *outcome = kScriptCompareNull;
        return S_OK;
    }
    const bool aText = a.vt == VT_BSTR, bText = b.vt == VT_BSTR;
    if (a.vt == VT_EMPTY && b.vt == VT_EMPTY) {
        *outcome = 0;
        return S_OK;
    }
    if (aText || bText) {
        if (aText && bText) {
            *outcome = CompareText(VariantString(a), VariantString(b), compareMode);
            return S_OK;
        }
        // Empty against a string is "" against it.
        if (a.vt == VT_EMPTY || b.vt == VT_EMPTY) {
            *outcome = CompareText(aText ? VariantString(a) : CString(), bText ? VariantString(b) : CString(), compareMode);
            return S_OK;
        }
        // A number against a string: with a literal on either side the
        // string is read in the number's terms; otherwise the number is less.
        if (flags & (kScriptLeftIsLiteral | kScriptRightIsLiteral)) {
            // 10 against "9" with a literal gives n = 10 and t = 9, so the number is greater;
            // without a literal it counts as less whatever the text says.
            const VARIANT& number = aText ? b : a;
            const CString& text = VariantString(aText ? a : b);
            double n = 0, t = 0;
            bool read = false;
            if (number.vt == VT_DATE) {
                DATE d = 0;
                read = ScriptLocale::Current().ParseDate(text, &d);
                t = ScriptDateToLinear(d);
                n = ScriptDateToLinear(number.date);
            } else {
                Operand op;
                read = ScriptLocale::Current().ParseNumber(text, &t) && SUCCEEDED(ToOperand(number, &op));
                n = op.AsDouble();
            }
            if (read) {
                *outcome = aText ? Sign(t - n) : Sign(n - t);
                return S_OK;
            }
        }
        *outcome = aText ? 1 : -1;
        return S_OK;
    }
    Operand x, y;
    hr = ToOperand(a, &x);
    if (SUCCEEDED(hr))
        hr = ToOperand(b, &y);
    if (FAILED(hr))
        return hr;
    // Whole numbers and Currency are compared exactly on the scale of 10000, without rounding: 2
    // against 1.5 is 20000 against 15000. A Long times 10000 stays far inside 64 bits.
    if ((x.rank <= kLong || x.rank == kCurrency) && (y.rank <= kLong || y.rank == kCurrency)) {
        const std::int64_t p = x.rank == kCurrency ? x.i : x.i * CY_SCALE;
        const std::int64_t q = y.rank == kCurrency ? y.i : y.i * CY_SCALE;
        *outcome = p < q ? -1 : (p > q ? 1 : 0);
        return S_OK;
    }
    const double p = x.AsDouble(), q = y.AsDouble();
    *outcome = p < q ? -1 : (p > q ? 1 : 0);
    return S_OK;
}

HRESULT ScriptRelational(ScriptRelation relation, const VARIANT& left, const VARIANT& right, VARIANT* result,
                         int compareMode, int flags)
{
    int c = 0;
    HRESULT hr = ScriptCompare(left, right, compareMode, flags, &c);
    if (FAILED(hr))
        return hr;
    // Null is handled before the switch because it is no order: even NotEqual with Null gives
    // Null, not True.
    if (c == kScriptCompareNull) {
        SetNull(result);
        return S_OK;
    }
    bool r = false;
    switch (relation) {
    case ScriptRelation::Equal: r = c == 0; break;
    case ScriptRelation::NotEqual: r = c != 0; break;
    case ScriptRelation::Less: r = c < 0; break;
    case ScriptRelation::LessEqual: r = c <= 0; break;
    case ScriptRelation::Greater: r = c > 0; break;
    case ScriptRelation::GreaterEqual: r = c >= 0; break;
    }
    SetBool(result, r);
    return S_OK;
}

namespace {

// The object a reference stands for: a proxy that is not cut stands for
// its target, so the object and its proxy are the same object.
const void* Identity(IScriptObject* p)
{
    if (auto* proxy = dynamic_cast<ScriptObjectProxy*>(p))
        return proxy->IsCut() ? static_cast<const void*>(proxy) : proxy->Target();
    return p;
}

} // namespace

HRESULT ScriptIs(const VARIANT& left, const VARIANT& right, bool* same)
{
    // Load is not used, because it would read default members, and this operator compares the
    // objects themselves.
    const VARIANT& a = VariantDeref(left);
    const VARIANT& b = VariantDeref(right);
    auto object = [](const VARIANT& v, IScriptObject** out) {
        const VARTYPE t = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
        if (t != VT_DISPATCH && t != VT_UNKNOWN)
            return false;
        *out = (v.vt & VT_BYREF) ? (v.ppdispVal ? *v.ppdispVal : nullptr) : v.pdispVal;
        return true;
    };
    IScriptObject* x = nullptr;
    IScriptObject* y = nullptr;
    // Nothing is an object value with a null pointer, so Nothing Is Nothing passes this test and
    // is True; Empty or a number does not pass.
    if (!object(a, &x) || !object(b, &y))
        return Fail(kScriptErrObjectRequired);
    *same = x == y || (x && y && Identity(x) == Identity(y));
    return S_OK;
}

namespace {
// One conversion, and the field of the converted value that the caller takes.
template <class T, class TAKE>
HRESULT ConvertValue(const VARIANT& v, VARTYPE vt, const ScriptLocale* locale, T* out, TAKE take)
{
    // r owns the converted value and dies on return, so take must give back a copy. out is written
    // only on success.
    ScriptValue r;
    const HRESULT hr = locale ? VariantChangeTypeEx(&r, &v, *locale, 0, vt) : VariantChangeType(&r, &v, 0, vt);
    if (SUCCEEDED(hr))
        *out = take(r);
    return hr;
}
} // namespace

HRESULT ScriptToBool(const VARIANT& v, bool* out, const ScriptLocale* locale)
{
    return ConvertValue(v, VT_BOOL, locale, out, [](const VARIANT& r) { return r.boolVal != 0; });
}

HRESULT ScriptToShort(const VARIANT& v, SHORT* out, const ScriptLocale* locale)
{
    return ConvertValue(v, VT_I2, locale, out, [](const VARIANT& r) { return r.iVal; });
}

HRESULT ScriptToLong(const VARIANT& v, LONG* out, const ScriptLocale* locale)
{
    const VARIANT& d = VariantDeref(v);
    if (d.vt == VT_I4 || d.vt == VT_I2) { // nothing to convert
        *out = d.vt == VT_I4 ? d.lVal : d.iVal;
        return S_OK;
    }
    return ConvertValue(v, VT_I4, locale, out, [](const VARIANT& r) { return r.lVal; });
}

HRESULT ScriptToDouble(const VARIANT& v, double* out, const ScriptLocale* locale)
{
    return ConvertValue(v, VT_R8, locale, out, [](const VARIANT& r) { return r.dblVal; });
}

HRESULT ScriptToString(const VARIANT& v, CString* out, const ScriptLocale* locale)
{
    if (const VARIANT& d = VariantDeref(v); d.vt == VT_BSTR) {
        *out = VariantString(d);
        return S_OK;
    }
    return ConvertValue(v, VT_BSTR, locale, out, [](const VARIANT& r) { return VariantString(r); });
}

HRESULT ScriptToDate(const VARIANT& v, DATE* out, const ScriptLocale* locale)
{
    return ConvertValue(v, VT_DATE, locale, out, [](const VARIANT& r) { return r.date; });
}

bool ScriptIsNumeric(const VARIANT& in)
{
    // Objects are not asked for a default member, so they are not numeric. Empty and Boolean are;
    // Null and Date are not.
    ScriptValue v;
    if (FAILED(VariantCopyInd(&v, &in)))
        return false;
    switch (v.vt) {
    case VT_EMPTY:
    case VT_BOOL:
    case VT_UI1:
    case VT_I1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
        return true;
    case VT_BSTR: {
        double d = 0;
        return ScriptLocale::Current().ParseNumber(VariantString(v), &d);
    }
    default:
        return false;
    }
}

bool ScriptIsDate(const VARIANT& in)
{
    const VARIANT& v = VariantDeref(in);
    if (v.vt == VT_DATE || v.vt == (VT_BYREF | VT_DATE))
        return true;
    if (v.vt == VT_BSTR || v.vt == (VT_BYREF | VT_BSTR)) {
        DATE d = 0;
        const CString& text = v.vt == VT_BSTR ? VariantString(v) : *v.pbstrVal;
        return ScriptLocale::Current().ParseDate(text, &d);
    }
    return false;
}

// 0.5 goes to 0, 1.5 to 2 and -2.5 to -2.
double ScriptRoundEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds half to even
}

VARTYPE ScriptSubtype(const VARIANT& in)
{
    const VARIANT& v = VariantDeref(in);
    if (v.vt & VT_ARRAY)
        return VT_ARRAY | VT_VARIANT;
    return static_cast<VARTYPE>(v.vt & ~VT_BYREF);
}

// ---------------------------------------------------------------------------
// Calendar (proleptic Gregorian, days counted from 1 March of year 0).

namespace {

std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // January and February are counted with the year before, which puts the leap day at the very
    // end of the counted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // From March on, month lengths repeat every five months with 153 days in all, which lets a
    // formula replace a table: March starts at 0, April at 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970, y is 1969, era 4, yoe 369 and doy 306, so doe is 135080; 584388 + 135080
    // - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int* year, int* month, int* day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, and the year gets back the one
    // that DaysFromCivil took off.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

// Day 0 of the DATE type. Subtracting it turns a DaysFromCivil result into a DATE day, adding it
// goes back.
const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

} // namespace

bool ScriptMakeDate(int year, int month, int day, double* out)
{
    std::int64_t y = year;
    std::int64_t m = month - 1;
    // Months outside 1 to 12 roll into other years: month 14 of 2023 has m = 13 and becomes
    // February 2024; month 0 has m = -1, and the shift by 11 makes the division round down to the
    // year before, December.
    y += m >= 0 ? m / 12 : (m - 11) / 12;
    m = ((m % 12) + 12) % 12;
    if (y < 100 || y > 9999)
        return false;
    // The day is added as an offset from the first of the month, so day 0 is the last day of the
    // month before and day 32 runs on.
    const std::int64_t serial = DaysFromCivil(y, static_cast<int>(m + 1), 1) - kEpoch + (static_cast<std::int64_t>(day) - 1);
    if (serial < kScriptMinDate || serial > std::floor(kScriptMaxDate))
        return false;
    *out = static_cast<double>(serial);
    return true;
}

// Parts beyond their usual range just add up: 90 minutes is 5400 seconds, or 0.0625 of a day.
// Computing in double keeps large arguments from overflowing an int.
double ScriptMakeTime(int hour, int minute, int second)
{
    return (static_cast<double>(hour) * 3600 + static_cast<double>(minute) * 60 + second) / 86400.0;
}

// Below zero the whole part of a DATE counts days back while its fraction still runs forward as
// time. -1.25 is 6:00 on day -1: day is -1, and -1 + 0.25 gives the linear -0.75.
double ScriptDateToLinear(DATE value)
{
    if (value >= 0)
        return value;
    const double day = std::trunc(value);
    return day + (day - value);
}

DATE ScriptDateFromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // floor, not trunc, finds the day: -0.75 lies in day -1 with time 0.25, so the DATE is -1.25
    // again.
    const double day = std::floor(linear);
    const double time = linear - day;
    return day - time;
}

DATE ScriptJoinDateTime(double day, double time)
{
    return ScriptDateFromLinear(day + time);
}

bool ScriptSplitDate(DATE value, ScriptDateParts* parts)
{
    // The lower limit gives one day of room because the fraction makes a DATE before day 0 smaller
    // than its day number; the small margin at the top allows for rounding. NaN fails as well.
    if (!(value >= kScriptMinDate - 1 && value <= kScriptMaxDate + 1e-6))
        return false;
    const double linear = ScriptDateToLinear(value);
    std::int64_t day = static_cast<std::int64_t>(std::floor(linear));
    std::int64_t seconds = std::llround((linear - static_cast<double>(day)) * 86400.0);
    // Rounding to whole seconds can reach a full day, as for 23:59:59.7, which has to become
    // 0:00:00 of the next day.
    if (seconds >= 86400) {
        ++day;
        seconds -= 86400;
    }
    CivilFromDays(day + kEpoch, &parts->year, &parts->month, &parts->day);
    if (parts->year < 100 || parts->year > 9999)
        return false;
    parts->hour = static_cast<int>(seconds / 3600);
    parts->minute = static_cast<int>(seconds / 60 % 60);
    parts->second = static_cast<int>(seconds % 60);
    // 1 is Sunday. Day 0, a Saturday, gives 6 + 1 = 7; adding 7 before the second % 7 keeps
    // negative days in range, so day -1 is 6.
    parts->weekday = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
    parts->dayOfYear = static_cast<int>(day + kEpoch - DaysFromCivil(parts->year, 1, 1)) + 1;
    return true;
}
