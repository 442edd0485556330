#pragma once
// The automation values scripts and host objects exchange: a VARIANT is a
// type code and a union, plain data as the automation convention has it
// (copying the struct copies no string, array or reference count: use
// VariantCopy, or ScriptValue, which does it for you). Strings are CString
// (Windows-1252 bytes, the program's text), held through an owned pointer;
// arrays are our own bounded arrays of VARIANTs; objects are host objects
// (IScriptObject, HostObject.h), counted.
//
// Errors of conversions are the script's error numbers carried in the
// HRESULT of facility "control" (0x800A0000 | number: 13 type mismatch,
// 6 overflow, 94 invalid use of Null...), so the interpreter raises them as
// they come. The operators live in ValueOps.h, the texts of numbers, dates
// and booleans in ScriptLocale.h.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

class IScriptObject;
class ScriptLocale;

using HRESULT = LONG;
using SCODE = LONG;
using DISPID = LONG;
using MEMBERID = DISPID;
using VARTYPE = WORD;
using VARIANT_BOOL = SHORT;
using DATE = double; // days since 30/12/1899; the fraction is the time of day
using INT = int;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Currency: a 64-bit integer scaled by 10000 (four decimals, exact).
struct CY {
    std::int64_t int64;
    friend bool operator==(const CY&, const CY&) = default;
};
constexpr std::int64_t CY_SCALE = 10000;

// Type codes.
enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    // Types a control's type information declares; no script value holds them.
    VT_DECIMAL = 14,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

// Status codes.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// The class is not registered.
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002000Fu);
constexpr HRESULT DISP_E_DIVBYZERO = static_cast<HRESULT>(0x80020012u);

// Member ids.
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_NEWENUM = -4;
constexpr DISPID DISPID_EVALUATE = -5;
constexpr DISPID DISPID_CONSTRUCTOR = -6;
constexpr DISPID DISPID_DESTRUCTOR = -7;
// Stock properties, methods and events.
constexpr DISPID DISPID_AUTOSIZE = -500;
constexpr DISPID DISPID_BACKCOLOR = -501;
constexpr DISPID DISPID_BACKSTYLE = -502;
constexpr DISPID DISPID_BORDERCOLOR = -503;
constexpr DISPID DISPID_BORDERSTYLE = -504;
constexpr DISPID DISPID_BORDERWIDTH = -505;
constexpr DISPID DISPID_DRAWMODE = -507;
constexpr DISPID DISPID_DRAWSTYLE = -508;
constexpr DISPID DISPID_DRAWWIDTH = -509;
constexpr DISPID DISPID_FILLCOLOR = -510;
constexpr DISPID DISPID_FILLSTYLE = -511;
constexpr DISPID DISPID_FONT = -512;
constexpr DISPID DISPID_FORECOLOR = -513;
constexpr DISPID DISPID_ENABLED = -514;
constexpr DISPID DISPID_HWND = -515;
constexpr DISPID DISPID_TABSTOP = -516;
constexpr DISPID DISPID_TEXT = -517;
constexpr DISPID DISPID_CAPTION = -518;
constexpr DISPID DISPID_BORDERVISIBLE = -519;
constexpr DISPID DISPID_APPEARANCE = -520;
constexpr DISPID DISPID_MOUSEPOINTER = -521;
constexpr DISPID DISPID_MOUSEICON = -522;
constexpr DISPID DISPID_PICTURE = -523;
constexpr DISPID DISPID_VALID = -524;
constexpr DISPID DISPID_READYSTATE = -525;
constexpr DISPID DISPID_REFRESH = -550;
constexpr DISPID DISPID_DOCLICK = -551;
constexpr DISPID DISPID_ABOUTBOX = -552;
constexpr DISPID DISPID_CLICK = -600;
constexpr DISPID DISPID_DBLCLICK = -601;
constexpr DISPID DISPID_KEYDOWN = -602;
constexpr DISPID DISPID_KEYPRESS = -603;
constexpr DISPID DISPID_KEYUP = -604;
constexpr DISPID DISPID_MOUSEDOWN = -605;
constexpr DISPID DISPID_MOUSEMOVE = -606;
constexpr DISPID DISPID_MOUSEUP = -607;
constexpr DISPID DISPID_ERROREVENT = -608;
constexpr DISPID DISPID_READYSTATECHANGE = -609;

struct VARIANT;

// One dimension of an array: its element count and lower bound.
struct SAFEARRAYBOUND {
    ULONG cElements = 0;
    LONG lLbound = 0;
};

// An array of VARIANTs with one to 60 dimensions. Bounds are kept in the
// order the script writes them (rgsabound[0] is the first dimension); the
// elements lie with the first index running fastest, so a ReDim Preserve
// of the last dimension keeps every element where it is. A fixed array
// (declared with bounds) refuses ReDim; a locked one (being walked by
// For Each, or passed by reference into itself) refuses ReDim and Erase.
struct SAFEARRAY {
    std::vector<SAFEARRAYBOUND> rgsabound;
    std::vector<VARIANT> data;
    bool fixed = false;
    ULONG cLocks = 0;

    USHORT cDims() const { return static_cast<USHORT>(rgsabound.size()); }
};
constexpr UINT SAFEARRAY_MAX_DIMS = 60;
// The most elements one array may hold: more is "Out of memory" (7), so
// that no script allocates without bound.
constexpr ULONG SAFEARRAY_MAX_ELEMENTS = 1u << 22;
// The longest string operators and built-ins make (bytes): longer is
// "Out of memory" (7).
constexpr int kScriptMaxStringLength = 1 << 24;

struct VARIANT {
    // Empty; user-provided so that a const VARIANT needs no initialiser.
    VARIANT() {}
    VARTYPE vt = VT_EMPTY;
    WORD wReserved1 = 0;
    union {
        std::int64_t llVal = 0;
        BYTE bVal;
        char cVal;
        SHORT iVal;
        USHORT uiVal;
        LONG lVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        CString* bstrVal;      // VT_BSTR: owned; null reads as ""
        IScriptObject* pdispVal; // VT_DISPATCH: one reference; null is Nothing
        IScriptObject* punkVal;  // VT_UNKNOWN: one reference
        SAFEARRAY* parray;     // VT_ARRAY | VT_VARIANT: owned; null is an array never dimensioned
        // VT_BYREF | type: into memory the variant does not own.
        BYTE* pbVal;
        char* pcVal;
        SHORT* piVal;
        USHORT* puiVal;
        LONG* plVal;
        ULONG* pulVal;
        INT* pintVal;
        UINT* puintVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        CString* pbstrVal;
        IScriptObject** ppdispVal;
        IScriptObject** ppunkVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        void* byref;
    };
};
using VARIANTARG = VARIANT;

// The arguments of an invoke: rgvarg in reverse order (rgvarg[0] is the
// last argument), named ones first with their ids in rgdispidNamedArgs.
struct DISPPARAMS {
    VARIANT* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

// An error a member raises: scode is the script's error HRESULT
// (0x800A0000 | number) or a status; wCode a number when scode is 0.
struct EXCEPINFO {
    WORD wCode = 0;
    CString bstrSource;
    CString bstrDescription;
    CString bstrHelpFile;
    DWORD dwHelpContext = 0;
    SCODE scode = 0;
};

// Flags of VariantChangeType.
constexpr USHORT VARIANT_NOVALUEPROP = 0x01; // an object is not read through its default member
constexpr USHORT VARIANT_ALPHABOOL = 0x02;   // kept for callers; booleans always read as words

// Owned strings.
CString* SysAllocString(const CString& text);
void SysFreeString(CString* text);
// The text of a VT_BSTR variant ("" for a null string).
inline const CString& VariantString(const VARIANT& v)
{
    static const CString empty;
    return v.bstrVal ? *v.bstrVal : empty;
}

// Makes `v` Empty without freeing anything.
inline void VariantInit(VARIANT* v)
{
    v->vt = VT_EMPTY;
    v->wReserved1 = 0;
    v->llVal = 0;
}
// Frees what `v` owns (string, array, object reference) and makes it Empty.
HRESULT VariantClearOwned(VARIANT* v);
inline HRESULT VariantClear(VARIANT* v)
{
    if (v && v->vt < VT_BSTR) { // a number owns nothing
        VariantInit(v);
        return S_OK;
    }
    return VariantClearOwned(v);
}
// `dest` (cleared first) becomes a deep copy of `src`: strings and arrays
// copied, objects one more reference; a reference stays a reference.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// As VariantCopy, but a reference is followed: `dest` holds the value.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// The value a by-reference variant points at (through any number of
// VT_BYREF|VT_VARIANT), or `v` itself. Only VT_BYREF|VT_VARIANT can be
// followed this way; other references need VariantCopyInd.
const VARIANT& VariantDerefChain(const VARIANT& v);
inline const VARIANT& VariantDeref(const VARIANT& v)
{
    return v.vt == (VT_BYREF | VT_VARIANT) ? VariantDerefChain(v) : v;
}
inline VARIANT& VariantDeref(VARIANT& v)
{
    return const_cast<VARIANT&>(VariantDeref(static_cast<const VARIANT&>(v)));
}

// Converts `src` (followed if a reference) to type `vt` with the script's
// coercion rules, in the current script locale: numbers rounded to even
// for integer types, strings parsed as numbers, dates or booleans of the
// locale, Empty as 0/""/False, Null refused (94), an object read through
// its default member (unless VARIANT_NOVALUEPROP). `dest` may be `src`.
// Fails with 13 (type mismatch), 6 (overflow) or 94 (invalid use of Null).
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, const ScriptLocale& locale, USHORT flags, VARTYPE vt);

// Arrays. Elements are VARIANTs whatever `vt` says (VT_VARIANT expected).
// Create answers null for no dimensions, more than 60 or too many elements.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayCopy(const SAFEARRAY* psa, SAFEARRAY** out);
UINT SafeArrayGetDim(const SAFEARRAY* psa);
// nDim counts from 1; DISP_E_BADINDEX outside 1..cDims.
HRESULT SafeArrayGetLBound(const SAFEARRAY* psa, UINT nDim, LONG* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* psa, UINT nDim, LONG* bound);
// The element at `indices` (one per dimension, first dimension first);
// DISP_E_BADINDEX out of bounds or for a wrong number of indices.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, const LONG* indices, UINT count, VARIANT** element);
// Gives the last dimension a new bound, keeping the elements that remain
// (new ones Empty); DISP_E_ARRAYISLOCKED for a fixed or locked array.
HRESULT SafeArrayRedim(SAFEARRAY* psa, const SAFEARRAYBOUND* lastBound);
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);
ULONG SafeArrayElementCount(const SAFEARRAY* psa);

// A VARIANT that owns its content: copies deep, clears on destruction. It
// is a VARIANT, so its address goes wherever a VARIANT* does.
class ScriptValue : public VARIANT {
public:
    ScriptValue() = default;
    ScriptValue(const VARIANT& v) { VariantCopy(this, &v); }
    ScriptValue(const ScriptValue& v) : VARIANT() { VariantCopy(this, &v); }
    ScriptValue(ScriptValue&& v) noexcept : VARIANT(static_cast<VARIANT&>(v)) { VariantInit(&v); }
    ScriptValue(bool b) { vt = VT_BOOL; boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; }
    ScriptValue(BYTE b) { vt = VT_UI1; bVal = b; }
    ScriptValue(SHORT i) { vt = VT_I2; iVal = i; }
    ScriptValue(LONG l) { vt = VT_I4; lVal = l; }
    ScriptValue(float f) { vt = VT_R4; fltVal = f; }
    ScriptValue(double d) { vt = VT_R8; dblVal = d; }
    ScriptValue(CY cy) { vt = VT_CY; cyVal = cy; }
    ScriptValue(const CString& s) { vt = VT_BSTR; bstrVal = SysAllocString(s); }
    ScriptValue(const char* s) : ScriptValue(CString(s)) {}
    // An object (null: Nothing), with a new reference.
    ScriptValue(IScriptObject* object);
    // Any other pointer would silently make a Boolean.
    ScriptValue(const void*) = delete;
    ~ScriptValue() { VariantClear(this); }

    ScriptValue& operator=(const ScriptValue& v) { if (this != &v) VariantCopy(this, &v); return *this; }
    ScriptValue& operator=(const VARIANT& v) { if (this != &v) VariantCopy(this, &v); return *this; }
    ScriptValue& operator=(ScriptValue&& v) noexcept;

    static ScriptValue Null() { ScriptValue v; v.vt = VT_NULL; return v; }
    static ScriptValue Date(DATE d) { ScriptValue v; v.vt = VT_DATE; v.date = d; return v; }
    static ScriptValue Error(SCODE code) { ScriptValue v; v.vt = VT_ERROR; v.scode = code; return v; }
    // The value of a missing optional argument.
    static ScriptValue Missing() { return Error(DISP_E_PARAMNOTFOUND); }
    // Takes over `array` (null: an array never dimensioned).
    static ScriptValue Array(SAFEARRAY* array) { ScriptValue v; v.vt = VT_ARRAY | VT_VARIANT; v.parray = array; return v; }

    void Clear() { VariantClear(this); }
    // Takes over `v` (this is cleared first); `v` is left Empty.
    void Attach(VARIANT* v);
    // Hands the content over to `v` (not cleared first); this is left Empty.
    void Detach(VARIANT* v);
    HRESULT ChangeType(VARTYPE type, const VARIANT* src = nullptr);
};
