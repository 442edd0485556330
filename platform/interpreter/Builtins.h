#pragma once
// The built-in functions of the script language (Abs ... Year, the table
// of BuiltinTable.h), run on VARIANT arguments. They reach the world only
// through IBuiltinHost: message and input boxes, Eval, the clock and the
// random sequence; no built-in touches files, processes or the network, and
// CreateObject, GetObject and LoadPicture raise 429.
//
// Arguments come in call order, already followed if they were references.
// A missing optional argument is either left off the end or passed as
// VT_ERROR DISP_E_PARAMNOTFOUND (ScriptValue::Missing). Failures are the
// script's error codes (ScriptErrorCode: 450 wrong number of arguments,
// 5 invalid argument, 13 type mismatch, 94 invalid use of Null...).

#include "platform/interpreter/ScriptLocale.h"
#include "platform/interpreter/Variant.h"

#include "platform/core/String.h"

#include <cstdint>
#include <optional>

// The random sequence of Rnd: a 24-bit linear congruence, the same numbers
// for the same seed.
class ScriptRandom {
public:
    // The next number in [0, 1).
    float Next();
    // The number Rnd(0) repeats.
    float Last() const { return m_last; }
    // Rnd with a negative argument: the sequence restarts from that number.
    void Reseed(float value);
    // Randomize: the seed mixes in `value` (the host passes the timer when
    // the script gives none).
    void Randomize(double value);
    std::uint32_t Seed() const { return m_seed; }

private:
    std::uint32_t m_seed = 0x50000;
    float m_last = 0;
};

// What the built-ins need from whoever runs the script.
class IBuiltinHost {
public:
    virtual ~IBuiltinHost() = default;
    // MsgBox: the answer (vbOK 1, vbCancel 2, vbAbort 3, vbRetry 4,
    // vbIgnore 5, vbYes 6, vbNo 7). An empty title means the host's own.
    virtual int MessageBox(const CString& prompt, int buttons, const CString& title) = 0;
    // InputBox: the text entered, nothing when cancelled.
    virtual std::optional<CString> InputBox(const CString& prompt, const CString& title, const CString& defaultText) = 0;
    // Eval: the value of an expression in the running script.
    virtual HRESULT Eval(const CString& expression, VARIANT* result) = 0;
    // GetRef: a reference to the script's procedure `name`; none by default.
    virtual HRESULT GetRef(const CString& name, VARIANT* result)
    {
        (void)name, (void)result;
        return E_NOTIMPL;
    }
    // The local date and time (Now, Date, Time); by default the clock.
    virtual DATE Now();
    // Seconds since midnight, for Randomize without argument.
    virtual double Timer();
    // The locale of numbers, dates and names; by default the current one.
    virtual const ScriptLocale& Locale();
    // The script's random sequence.
    virtual ScriptRandom& Random() { return m_random; }

private:
    ScriptRandom m_random;
};

// The index of a built-in (the row of ScriptBuiltins()), -1 when the name
// is none; case-insensitive.
int FindBuiltin(const CString& name);
// How many arguments built-in `index` takes (max -1: any number).
bool GetBuiltinArity(int index, int* minArgs, int* maxArgs);

// Runs built-in `index` on `count` arguments (args[0] the first); the
// result is written into `result` (cleared first).
HRESULT CallBuiltin(int index, IBuiltinHost& host, const VARIANT* args, int count, VARIANT* result);
HRESULT CallBuiltin(const CString& name, IBuiltinHost& host, const VARIANT* args, int count, VARIANT* result);
// The quick form of built-in `index` on one plain argument, for those a
// script's loops call most (Len of a text, Chr of a whole number); null for
// the others. It answers at once, writing `result` (not cleared first), or
// returns false, having done nothing, for an argument CallBuiltin must take.
using ScriptQuickBuiltin = bool (*)(const VARIANT& arg, VARIANT* result);
ScriptQuickBuiltin QuickBuiltinOf(int index);

// The Randomize statement: `seed` null when the script gives none.
HRESULT ScriptRandomize(IBuiltinHost& host, const VARIANT* seed);

// TypeName's answer for a value ("Integer", "Long", "Double", "String",
// "Empty", "Null", "Object", "Nothing", "Variant()" ...).
CString ScriptTypeName(const VARIANT& value);

// The version ScriptEngine* report.
constexpr int kScriptEngineMajorVersion = 5;
constexpr int kScriptEngineMinorVersion = 8;
constexpr int kScriptEngineBuildVersion = 16384;
