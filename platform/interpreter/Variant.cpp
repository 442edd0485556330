/*
 * Carries the storage rules of script values: what a VARIANT owns, how it is copied and freed, how
 * it changes type and how arrays of VARIANTs are laid out. Copies are deep for strings and arrays
 * and add a reference for objects, while a VT_BYREF value is only a borrowed pointer. A conversion
 * follows references, reads an object's default member where needed, sorts the value into an
 * integer or a real, and then checks the range of the target type. Operations that replace a value
 * build the new one completely before the old one is freed, so the destination may also be the
 * source and stays unchanged on failure. Freed strings pass through a small pool held by one
 * thread.
 */
#include "platform/interpreter/Variant.h"

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptLocale.h"
#include "platform/interpreter/ValueOps.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <pthread.h>

namespace {
// Strings let go are kept for the next ones made: most are short and made
// and let go by the thousand (a script's loop), and a kept one gives its
// room again without an allocation. One thread keeps them, the first to
// make one (the program's), so that nothing is shared between threads.
struct StringPool {
    // Together these bound what the pool holds on to: 64 strings of at most 256 bytes capacity
    // each, so 16384 bytes of text at the most.
    static constexpr size_t kKept = 64;
    static constexpr size_t kLargestKept = 256;
    // Set when the pool is created, that is, by the thread whose call reaches Pool() first.
    pthread_t owner = pthread_self();
    // Used as a stack: only the entries below count are valid, and the string freed last is handed
    // out first.
    CString* kept[kKept];
    size_t count = 0;
    bool Mine() const { return pthread_equal(owner, pthread_self()); }
};
// Never destroyed: strings let go while the program ends still find it.
StringPool& Pool()
{
    static StringPool* pool = new StringPool;
    return *pool;
}
} // namespace

// The caller owns the result and gives it back through SysFreeString. Pooled and fresh strings
// both come from new, so either kind may later be pooled or deleted.
CString* SysAllocString(const CString& text)
{
    StringPool& pool = Pool();
    if (!pool.count || !pool.Mine())
        return new CString(text);
    CString* s = pool.kept[--pool.count];
    *s = text;
    return s;
}

// Accepts null. A string is deleted rather than kept when the pool is full, when its capacity is
// above the limit, or when another thread frees it.
void SysFreeString(CString* text)
{
    if (!text)
        return;
    StringPool& pool = Pool();
    if (pool.count < StringPool::kKept && text->Bytes().capacity() <= StringPool::kLargestKept && pool.Mine()) {
        text->Empty();
        pool.kept[pool.count++] = text;
        return;
    }
    delete text;
}

// Frees what the value owns and leaves it Empty. A reference owns nothing, so only its type is
// reset and the target stays untouched.
HRESULT VariantClearOwned(VARIANT* v)
{
    if (!v)
        return E_POINTER;
    if ((v->vt & VT_BYREF) == 0) {
        // VT_ARRAY is a flag combined with an element type, so it is tested as a bit before the
        // exact comparisons below.
        if (v->vt & VT_ARRAY) {
            if (v->parray) {
                // Returns before anything is changed: a locked array stays in the variant, and the
                // caller must unlock it before clearing again.
                if (v->parray->cLocks)
                    return DISP_E_ARRAYISLOCKED;
                SafeArrayDestroy(v->parray);
            }
        } else if (v->vt == VT_BSTR) {
            SysFreeString(v->bstrVal);
        } else if (v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) {
            if (v->pdispVal)
                v->pdispVal->Release();
        }
    }
    VariantInit(v);
    return S_OK;
}

namespace {

// Builds the deep copy of a value that is not a reference.
HRESULT CopyValue(VARIANT* out, const VARIANT& src)
{
    VariantInit(out);
    if (src.vt & VT_BYREF) {
        *out = src;
        return S_OK;
    }
    // An array variant with a null pointer is legal and copies to another null one of the same
    // type.
    if (src.vt & VT_ARRAY) {
        SAFEARRAY* copy = nullptr;
        if (src.parray) {
            HRESULT hr = SafeArrayCopy(src.parray, &copy);
            if (FAILED(hr))
                return hr;
        }
        out->vt = src.vt;
        out->parray = copy;
        return S_OK;
    }
    switch (src.vt) {
    case VT_BSTR:
        out->vt = VT_BSTR;
        out->bstrVal = SysAllocString(VariantString(src));
        return S_OK;
    case VT_DISPATCH:
    // Objects are shared, not cloned: both variants point to the same one, and the added reference
    // is the copy's own.
    case VT_UNKNOWN:
        *out = src;
        if (out->pdispVal)
            out->pdispVal->AddRef();
        return S_OK;
    default:
        *out = src;
        return S_OK;
    }
}

// Stores `value` (already built) in `dest`, freeing what dest held after
// the copy was made, so a dest inside src stays sound.
HRESULT Store(VARIANT* dest, VARIANT& value)
{
    VARIANT old = *dest;
    *dest = value;
    VariantClear(&old);
    return S_OK;
}

} // namespace

// Copies a reference as a reference; VariantCopyInd is the one that reads through it. If the copy
// fails, dest keeps its old value.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_POINTER;
    if (dest == src)
        return S_OK;
    VARIANT value;
    HRESULT hr = CopyValue(&value, *src);
    if (FAILED(hr))
        return hr;
    return Store(dest, value);
}

// Reads through a reference and stores an independent value. The local variant only borrows the
// target's content, so it is never cleared here; VariantCopy makes the copy that dest owns.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src)
{
    if (!dest || !src)
        return E_POINTER;
    if ((src->vt & VT_BYREF) == 0)
        return VariantCopy(dest, src);
    VARIANT direct;
    const VARTYPE type = static_cast<VARTYPE>(src->vt & ~VT_BYREF);
    if (!src->byref)
        return E_POINTER;
    if (type == VT_VARIANT) {
        const VARIANT& target = VariantDeref(*src);
        // A chain of variants can end in a typed reference, such as VT_BYREF | VT_I4, which takes
        // one more pass to read.
        if (target.vt & VT_BYREF)
            return VariantCopyInd(dest, &target);
        return VariantCopy(dest, &target);
    }
    direct.vt = type;
    if (type & VT_ARRAY) {
        direct.parray = *src->pparray;
    } else {
        switch (type) {
        case VT_UI1: direct.bVal = *src->pbVal; break;
        case VT_I1: direct.cVal = *src->pcVal; break;
        case VT_I2: direct.iVal = *src->piVal; break;
        case VT_UI2: direct.uiVal = *src->puiVal; break;
        case VT_I4: direct.lVal = *src->plVal; break;
        case VT_UI4: direct.ulVal = *src->pulVal; break;
        case VT_INT: direct.intVal = *src->pintVal; break;
        case VT_UINT: direct.uintVal = *src->puintVal; break;
        case VT_R4: direct.fltVal = *src->pfltVal; break;
        case VT_R8: direct.dblVal = *src->pdblVal; break;
        case VT_BOOL: direct.boolVal = *src->pboolVal; break;
        case VT_ERROR: direct.scode = *src->pscode; break;
        case VT_CY: direct.cyVal = *src->pcyVal; break;
        case VT_DATE: direct.date = *src->pdate; break;
        // Here pbstrVal points to the string object itself, so it is taken without the extra
        // dereference the other types need.
        case VT_BSTR: direct.bstrVal = src->pbstrVal; break; // copied below
        case VT_DISPATCH:
        case VT_UNKNOWN: direct.pdispVal = *src->ppdispVal; break;
        default: return DISP_E_BADVARTYPE;
        }
    }
    // The borrowed content is copied deep.
    return VariantCopy(dest, &direct);
}

// Follows only references to variants. A typed reference such as VT_BYREF | VT_I4, or one whose
// pointer is null, is returned as it is, so callers must still test for VT_BYREF.
const VARIANT& VariantDerefChain(const VARIANT& v)
{
    const VARIANT* p = &v;
    // A chain of references is short; the bound only guards a cycle.
    for (int depth = 0; depth < 64 && p->vt == (VT_BYREF | VT_VARIANT) && p->pvarVal; ++depth)
        p = p->pvarVal;
    return *p;
}


// ---------------------------------------------------------------------------
// Conversions

namespace {

HRESULT Fail(int number)
{
    return ScriptErrorCode(number);
}

enum class Kind { Integer, Real, Text, Other };

// A scalar read as a number class: integers exactly, reals as doubles.
struct Number {
    // Tells which field is valid: i for Integer, d for Real. AsDouble picks the right one.
    Kind kind = Kind::Integer;
    std::int64_t i = 0;
    double d = 0;
    double AsDouble() const { return kind == Kind::Integer ? static_cast<double>(i) : d; }
};

// Returns false, leaving n alone, for strings, Null, objects, arrays and errors; the caller
// decides which script error that means.
bool ScalarNumber(const VARIANT& v, Number* n)
{
    switch (v.vt) {
    case VT_EMPTY: n->kind = Kind::Integer; n->i = 0; return true;
    // True counts as -1, the value with all bits set, so converting True to a Long gives -1 and
    // not 1.
    case VT_BOOL: n->kind = Kind::Integer; n->i = v.boolVal ? -1 : 0; return true;
    case VT_UI1: n->kind = Kind::Integer; n->i = v.bVal; return true;
    case VT_I1: n->kind = Kind::Integer; n->i = v.cVal; return true;
    case VT_I2: n->kind = Kind::Integer; n->i = v.iVal; return true;
    case VT_UI2: n->kind = Kind::Integer; n->i = v.uiVal; return true;
    case VT_I4: n->kind = Kind::Integer; n->i = v.lVal; return true;
    case VT_UI4: n->kind = Kind::Integer; n->i = v.ulVal; return true;
    case VT_INT: n->kind = Kind::Integer; n->i = v.intVal; return true;
    case VT_UINT: n->kind = Kind::Integer; n->i = v.uintVal; return true;
    case VT_R4: n->kind = Kind::Real; n->d = v.fltVal; return true;
    case VT_R8: n->kind = Kind::Real; n->d = v.dblVal; return true;
    case VT_DATE: n->kind = Kind::Real; n->d = v.date; return true;
    case VT_CY:
        // Whole amounts stay exact integers; only an amount with a fraction goes through a double.
        if (v.cyVal.int64 % CY_SCALE == 0) {
            n->kind = Kind::Integer;
            n->i = v.cyVal.int64 / CY_SCALE;
        } else {
            n->kind = Kind::Real;
            n->d = static_cast<double>(v.cyVal.int64) / CY_SCALE;
        }
        return true;
    default: return false;
    }
}

// The number a value stands for, strings read in the locale; 13 otherwise.
HRESULT ReadNumber(const VARIANT& v, const ScriptLocale& locale, Number* n)
{
    if (ScalarNumber(v, n))
        return S_OK;
    if (v.vt == VT_BSTR) {
        double d = 0;
        if (!locale.ParseNumber(VariantString(v), &d))
            return Fail(13);
        // Text is read as a real even when it looks whole, so it is later rounded like any other
        // real: "2.5" becomes the Integer 2 where the locale reads it as two and a half.
        n->kind = Kind::Real;
        n->d = d;
        return S_OK;
    }
    if (v.vt == VT_NULL)
        return Fail(94);
    return Fail(13);
}

// Both bounds are inclusive, and *out is written only on success. Callers pass bounds of at most
// 32 bits, which a double holds exactly.
HRESULT ToInteger(const Number& n, std::int64_t lo, std::int64_t hi, std::int64_t* out)
{
    if (n.kind == Kind::Integer) {
        if (n.i < lo || n.i > hi)
            return Fail(6);
        *out = n.i;
        return S_OK;
    }
    // NaN would pass both range comparisons below, since each is false for it, so it has to be
    // stopped here.
    if (!std::isfinite(n.d))
        return Fail(6);
    // Rounding comes before the range check. For an Integer, 32767.4 becomes 32767 and fits, while
    // 32767.5 rounds to the even 32768 and raises overflow.
    const double r = ScriptRoundEven(n.d);
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi))
        return Fail(6);
    *out = static_cast<std::int64_t>(r);
    return S_OK;
}

HRESULT ToCurrency(const Number& n, CY* out)
{
    if (n.kind == Kind::Integer) {
        // Dividing the limits instead of multiplying the value finds the overflow before it can
        // happen.
        if (n.i > std::numeric_limits<std::int64_t>::max() / CY_SCALE || n.i < std::numeric_limits<std::int64_t>::min() / CY_SCALE)
            return Fail(6);
        out->int64 = n.i * CY_SCALE;
        return S_OK;
    }
    const double scaled = ScriptRoundEven(n.d * CY_SCALE);
    // The constant is 2 to the 63rd, one more than the largest 64-bit integer, hence >= above; its
    // negative is itself representable, hence a plain < below.
    if (!std::isfinite(scaled) || scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
        return Fail(6);
    out->int64 = static_cast<std::int64_t>(scaled);
    return S_OK;
}

CString IntegerText(std::int64_t i)
{
    // The longest result, -9223372036854775808, has 20 characters. No terminator is written, so
    // the length comes from the end pointer.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, i).ptr;
    return CString::FromAnsi(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

HRESULT ToText(const VARIANT& v, const ScriptLocale& locale, CString* out)
{
    switch (v.vt) {
    case VT_EMPTY: *out = CString(); return S_OK;
    case VT_BSTR: *out = VariantString(v); return S_OK;
    case VT_BOOL: *out = locale.BooleanText(v.boolVal != 0); return S_OK;
    case VT_R4: *out = locale.FormatSingle(v.fltVal); return S_OK;
    case VT_R8: *out = locale.FormatDouble(v.dblVal); return S_OK;
    case VT_CY: *out = locale.FormatCurrencyValue(v.cyVal); return S_OK;
    case VT_DATE: *out = locale.FormatDate(v.date); return S_OK;
    case VT_NULL: return Fail(94);
    // The integer types share this path and are written as plain digits without the locale.
    // Errors, objects and arrays end in 13.
    default: {
        Number n;
        if (ScalarNumber(v, &n) && n.kind == Kind::Integer) {
            *out = IntegerText(n.i);
            return S_OK;
        }
        return Fail(13);
    }
    }
}

HRESULT ToDate(const VARIANT& v, const ScriptLocale& locale, DATE* out)
{
    if (v.vt == VT_DATE) {
        *out = v.date;
        return S_OK;
    }
    if (v.vt == VT_BSTR) {
        // The date reading comes first, so text that reads both as a date and as a number is taken
        // as a date.
        if (locale.ParseDate(VariantString(v), out))
            return S_OK;
        double d = 0;
        if (!locale.ParseNumber(VariantString(v), &d))
            return Fail(13);
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // rejected too.
        if (!(d >= kScriptMinDate && d <= kScriptMaxDate))
            return Fail(6);
        *out = d;
        return S_OK;
    }
    Number n;
    HRESULT hr = ReadNumber(v, locale, &n);
    if (FAILED(hr))
        return hr;
    const double d = n.AsDouble();
    if (!(d >= kScriptMinDate && d <= kScriptMaxDate))
        return Fail(6);
    *out = d;
    return S_OK;
}

// Text that the locale does not know as a boolean word falls through to the number reading. No
// rounding takes place, so 0.4 is True.
HRESULT ToBool(const VARIANT& v, const ScriptLocale& locale, bool* out)
{
    if (v.vt == VT_BSTR) {
        if (locale.ParseBoolean(VariantString(v), out))
            return S_OK;
    }
    Number n;
    HRESULT hr = ReadNumber(v, locale, &n);
    if (FAILED(hr))
        return hr;
    *out = n.kind == Kind::Integer ? n.i != 0 : n.d != 0;
    return S_OK;
}

// Converts a plain value (no reference, no object to read) into `out`.
HRESULT ConvertPlain(VARIANT* out, const VARIANT& v, const ScriptLocale& locale, VARTYPE vt)
{
    VariantInit(out);
    // Same-type requests end here, before the checks for Null, arrays and errors, so Null to Null
    // or an array to its own type is a copy and not an error.
    if (vt == VT_VARIANT || vt == v.vt)
        return CopyValue(out, v);
    // Asking for Empty drops the value, even a Null one, without an error.
    if (vt == VT_EMPTY)
        return S_OK;
    if (vt == VT_NULL) {
        out->vt = VT_NULL;
        return S_OK;
    }
    if (v.vt == VT_NULL)
        return Fail(94);
    if ((v.vt & VT_ARRAY) || (vt & VT_ARRAY) || v.vt == VT_ERROR)
        return Fail(13);

    if (vt == VT_BSTR) {
        CString text;
        HRESULT hr = ToText(v, locale, &text);
        if (FAILED(hr))
            return hr;
        out->vt = VT_BSTR;
        out->bstrVal = SysAllocString(text);
        return S_OK;
    }
    if (vt == VT_BOOL) {
        bool b = false;
        HRESULT hr = ToBool(v, locale, &b);
        if (FAILED(hr))
            return hr;
        out->vt = VT_BOOL;
        out->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    if (vt == VT_DATE) {
        DATE d = 0;
        HRESULT hr = ToDate(v, locale, &d);
        if (FAILED(hr))
            return hr;
        out->vt = VT_DATE;
        out->date = d;
        return S_OK;
    }
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
        if (v.vt != VT_DISPATCH && v.vt != VT_UNKNOWN)
            return Fail(13);
        // The two object types share one pointer field, so the copy adds a reference and only the
        // type differs.
        HRESULT hr = CopyValue(out, v);
        out->vt = vt;
        return hr;
    }

    Number n;
    HRESULT hr = ReadNumber(v, locale, &n);
    if (FAILED(hr))
        return hr;
    std::int64_t i = 0;
    // A failed ToInteger leaves i at 0, so the stores below are harmless; the shared check after
    // the switch then resets out.
    switch (vt) {
    case VT_UI1: hr = ToInteger(n, 0, 255, &i); out->bVal = static_cast<BYTE>(i); break;
    case VT_I1: hr = ToInteger(n, -128, 127, &i); out->cVal = static_cast<char>(i); break;
    case VT_I2: hr = ToInteger(n, -32768, 32767, &i); out->iVal = static_cast<SHORT>(i); break;
    case VT_UI2: hr = ToInteger(n, 0, 65535, &i); out->uiVal = static_cast<USHORT>(i); break;
    case VT_I4:
    case VT_INT: hr = ToInteger(n, INT32_MIN, INT32_MAX, &i); out->lVal = static_cast<LONG>(i); break;
    case VT_UI4:
    case VT_UINT: hr = ToInteger(n, 0, UINT32_MAX, &i); out->ulVal = static_cast<ULONG>(i); break;
    case VT_ERROR: hr = ToInteger(n, INT32_MIN, INT32_MAX, &i); out->scode = static_cast<SCODE>(i); break;
    case VT_R4: {
        const double d = n.AsDouble();
        // The test must precede the cast, because a double beyond the range of float has no
        // defined conversion.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
            return Fail(6);
        out->fltVal = static_cast<float>(d);
        break;
    }
    case VT_R8: out->dblVal = n.AsDouble(); break;
    case VT_CY: hr = ToCurrency(n, &out->cyVal); break;
    default: return DISP_E_BADVARTYPE;
    }
    if (FAILED(hr)) {
        VariantInit(out);
        return hr;
    }
    out->vt = vt;
    return S_OK;
}

} // namespace

// dest may be src, since the result is built apart and stored last. The two ScriptValue locals
// free their temporary content on return, which is why the converted value has to be a full copy.
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, const ScriptLocale& locale, USHORT flags, VARTYPE vt)
{
    if (!dest || !src)
        return E_POINTER;
    // The value itself is read where it lies; only a reference into host
    // memory or an object's default member needs a copy.
    const VARIANT* plain = &VariantDeref(*src);
    ScriptValue held;
    HRESULT hr = S_OK;
    // What is still a reference here points to a typed value and not to a variant, so it is copied
    // out first.
    if (plain->vt & VT_BYREF) {
        hr = VariantCopyInd(&held, plain);
        if (FAILED(hr))
            return hr;
        plain = &held;
    }
    const bool wantsObject = vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_VARIANT;
    ScriptValue value;
    // An object is kept as an object only if the target is an object type or VT_VARIANT. Otherwise
    // its default member supplies the value, unless the flag forbids that.
    if ((plain->vt == VT_DISPATCH || plain->vt == VT_UNKNOWN) && !wantsObject) {
        if (flags & VARIANT_NOVALUEPROP)
            return Fail(13);
        hr = ScriptValueOf(*plain, &value);
        if (FAILED(hr))
            return hr;
        plain = &value;
    }
    VARIANT converted;
    hr = ConvertPlain(&converted, *plain, locale, vt);
    if (FAILED(hr))
        return hr;
    return Store(dest, converted);
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt)
{
    return VariantChangeTypeEx(dest, src, ScriptLocale::Current(), flags, vt);
}

// ---------------------------------------------------------------------------
// Arrays

namespace {

// Checking after every factor keeps the 64-bit product from wrapping. A dimension of 0 elements
// gives a total of 0, which is accepted.
bool CountElements(const SAFEARRAYBOUND* bounds, UINT cDims, ULONG* total)
{
    std::uint64_t n = 1;
    for (UINT i = 0; i < cDims; ++i) {
        n *= bounds[i].cElements;
        if (n > SAFEARRAY_MAX_ELEMENTS)
            return false;
    }
    *total = static_cast<ULONG>(n);
    return true;
}

} // namespace

// The element type is ignored, because every element is a full VARIANT whatever was asked for.
// Returns null for bad bounds or too many elements; otherwise the caller owns the array.
SAFEARRAY* SafeArrayCreate(VARTYPE, UINT cDims, const SAFEARRAYBOUND* bounds)
{
    if (cDims == 0 || cDims > SAFEARRAY_MAX_DIMS || !bounds)
        return nullptr;
    ULONG total = 0;
    if (!CountElements(bounds, cDims, &total))
        return nullptr;
    auto* psa = new SAFEARRAY;
    psa->rgsabound.assign(bounds, bounds + cDims);
    psa->data.resize(total);
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count)
{
    SAFEARRAYBOUND bound;
    bound.cElements = count;
    bound.lLbound = lowerBound;
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    if (psa->cLocks)
        return DISP_E_ARRAYISLOCKED;
    // Elements must be cleared one by one: deleting the vector alone would not free the strings,
    // arrays and object references they hold.
    for (VARIANT& element : psa->data)
        VariantClear(&element);
    delete psa;
    return S_OK;
}

// A null source succeeds with a null copy. Bounds and elements are carried over, but not the lock
// count or the fixed mark; nested arrays are copied deep through VariantCopy.
HRESULT SafeArrayCopy(const SAFEARRAY* psa, SAFEARRAY** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!psa)
        return S_OK;
    auto* copy = new SAFEARRAY;
    copy->rgsabound = psa->rgsabound;
    copy->data.resize(psa->data.size());
    for (size_t i = 0; i < psa->data.size(); ++i) {
        HRESULT hr = VariantCopy(&copy->data[i], &psa->data[i]);
        if (FAILED(hr)) {
            // The elements not reached yet hold nothing, so a half-filled copy can be destroyed
            // like a complete one.
            SafeArrayDestroy(copy);
            return hr;
        }
    }
    *out = copy;
    return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* psa)
{
    return psa ? psa->cDims() : 0;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* psa, UINT nDim, LONG* bound)
{
    if (!psa || !bound)
        return E_INVALIDARG;
    // Dimensions are numbered from 1 for the caller and from 0 in rgsabound.
    if (nDim < 1 || nDim > psa->cDims())
        return DISP_E_BADINDEX;
    *bound = psa->rgsabound[nDim - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* psa, UINT nDim, LONG* bound)
{
    if (!psa || !bound)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims())
        return DISP_E_BADINDEX;
    // Computed in 64 bits because the element count is unsigned. An empty dimension answers one
    // below its lower bound: -1 for a lower bound of 0.
    const SAFEARRAYBOUND& b = psa->rgsabound[nDim - 1];
    *bound = static_cast<LONG>(static_cast<std::int64_t>(b.lLbound) + b.cElements - 1);
    return S_OK;
}

// Finds an element with the first index varying fastest. With 3 elements from 1 and 4 from 0,
// indices (2, 3) become 1 and 3, so the offset is 1 + 3 * 3 = 10. The pointer is borrowed and
// holds only until the array is resized or destroyed.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const LONG* indices, UINT count, VARIANT** element)
{
    if (!psa || !element || (count && !indices))
        return E_INVALIDARG;
    if (count != psa->cDims())
        return DISP_E_BADINDEX;
    std::uint64_t offset = 0;
    std::uint64_t stride = 1;
    for (UINT i = 0; i < count; ++i) {
        const SAFEARRAYBOUND& b = psa->rgsabound[i];
        // Widened first, because a large index minus a negative lower bound can leave the 32-bit
        // range.
        const std::int64_t rel = static_cast<std::int64_t>(indices[i]) - b.lLbound;
        if (rel < 0 || rel >= static_cast<std::int64_t>(b.cElements))
            return DISP_E_BADINDEX;
        offset += static_cast<std::uint64_t>(rel) * stride;
        stride *= b.cElements;
    }
    *element = &psa->data[static_cast<size_t>(offset)];
    return S_OK;
}

// Changes only the last dimension, keeping the elements that remain. That dimension varies
// slowest, so their offsets do not move: in a 3 by 4 array from 0, element (2, 1) is at 2 + 1 * 3
// = 5 and stays there when 4 becomes 6. The bounds are worked out in a copy, so a failure leaves
// the array as it was.
HRESULT SafeArrayRedim(SAFEARRAY* psa, const SAFEARRAYBOUND* lastBound)
{
    if (!psa || !lastBound || psa->rgsabound.empty())
        return E_INVALIDARG;
    if (psa->fixed || psa->cLocks)
        return DISP_E_ARRAYISLOCKED;
    std::vector<SAFEARRAYBOUND> bounds = psa->rgsabound;
    bounds.back() = *lastBound;
    ULONG total = 0;
    if (!CountElements(bounds.data(), static_cast<UINT>(bounds.size()), &total))
        return E_OUTOFMEMORY;
    // Runs only when shrinking. From 3 by 4 to 3 by 2 the total falls from 12 to 6, and elements 6
    // to 11 are freed before resize drops them.
    for (size_t i = total; i < psa->data.size(); ++i)
        VariantClear(&psa->data[i]);
    psa->data.resize(total);
    psa->rgsabound = std::move(bounds);
    return S_OK;
}

// Locks nest and are only counted. Until each is matched by an unlock, destroying, resizing or
// clearing the array answers DISP_E_ARRAYISLOCKED.
HRESULT SafeArrayLock(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa)
{
    if (!psa || psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

ULONG SafeArrayElementCount(const SAFEARRAY* psa)
{
    return psa ? static_cast<ULONG>(psa->data.size()) : 0;
}

// ---------------------------------------------------------------------------
// ScriptValue

ScriptValue::ScriptValue(IScriptObject* object)
{
    // A null object is kept as VT_DISPATCH with a null pointer, which is Nothing and not Empty.
    vt = VT_DISPATCH;
    pdispVal = object;
    if (object)
        object->AddRef();
}

// Moves the content without copying it: v is left Empty, so the content has one owner, and what
// this value held is freed.
ScriptValue& ScriptValue::operator=(ScriptValue&& v) noexcept
{
    if (this != &v) {
        VARIANT taken = v;
        VariantInit(&v);
        Store(this, taken);
    }
    return *this;
}

// Takes ownership of the content of v and leaves v Empty; the value held before is freed.
void ScriptValue::Attach(VARIANT* v)
{
    VARIANT taken = *v;
    VariantInit(v);
    Store(this, taken);
}

// Hands the content to v and leaves this value Empty. v is overwritten without being cleared, so
// it must not own anything at the call.
void ScriptValue::Detach(VARIANT* v)
{
    *v = *this;
    VariantInit(this);
}

// Without a source the value is converted in place. On failure it keeps its old content and type.
HRESULT ScriptValue::ChangeType(VARTYPE type, const VARIANT* src)
{
    return VariantChangeType(this, src ? src : this, 0, type);
}
