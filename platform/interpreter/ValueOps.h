#pragma once
// The script language's operators and conversions on VARIANTs, with its
// rules: result types widen as values need (Integer to Long to Double on
// overflow, 32767 + 1 is a Long), numeric strings take part in arithmetic
// (1 + "2" is 3) while two strings concatenate under +, Null propagates,
// Empty reads as 0 or "", an object stands for its default member.
//
// Every function answers S_OK or the script error it raises as the HRESULT
// of facility "control" (ScriptErrorCode in HostObject.h: 6 overflow,
// 11 division by zero, 13 type mismatch, 94 invalid use of Null, 424 object
// required, 5 invalid procedure call). Operands may be references
// (VT_BYREF); `result` is cleared before it is written and may be an
// operand. Texts are read and written in the current script locale.

#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/Variant.h"

class ScriptLocale;

#include "platform/core/String.h"

enum class ScriptBinary {
    Add,       // +
    Subtract,  // -
    Multiply,  // *
    Divide,    // /
    IntDivide, // \ (operands rounded to integers, quotient truncated)
    Modulo,    // Mod (sign of the dividend)
    Power,     // ^
    Concat,    // &
    And,
    Or,
    Xor,
    Eqv,
    Imp,
};

HRESULT ScriptBinaryOp(ScriptBinary op, const VARIANT& left, const VARIANT& right, VARIANT* result);
// Unary minus.
HRESULT ScriptNegate(const VARIANT& operand, VARIANT* result);
// Not: bitwise on integers, logical on booleans; Not Null is Null.
HRESULT ScriptNot(const VARIANT& operand, VARIANT* result);

enum class ScriptRelation { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// String comparison modes (the vbBinaryCompare and vbTextCompare values).
constexpr int kScriptBinaryCompare = 0;
constexpr int kScriptTextCompare = 1;

// Compare flags: an operand written as a literal in the script is
// converted to the type of the other one (x = "1" is true for x = 1),
// whereas a number held in a variable is less than any string.
constexpr int kScriptLeftIsLiteral = 1;
constexpr int kScriptRightIsLiteral = 2;

// The outcome of ScriptCompare when an operand is Null.
constexpr int kScriptCompareNull = 2;

// Compares two values: *outcome -1, 0, 1, or kScriptCompareNull. Numbers
// (Boolean, Date, Empty as 0 included) compare numerically, strings byte
// by byte (text mode: ASCII letters folded), a number is less than a
// string, Empty equals 0 and "".
HRESULT ScriptCompare(const VARIANT& left, const VARIANT& right, int compareMode, int flags, int* outcome);
// A relational operator: Boolean, or Null when an operand is Null.
HRESULT ScriptRelational(ScriptRelation relation, const VARIANT& left, const VARIANT& right, VARIANT* result,
                         int compareMode = kScriptBinaryCompare, int flags = 0);
// Is: both must be objects (Nothing included), else 424; identity of the
// object pointers.
HRESULT ScriptIs(const VARIANT& left, const VARIANT& right, bool* same);

// The plain value of `v`: references followed, an object read through its
// default member (Nothing: 91; no default member: 438). Other values are
// copied as they are.
HRESULT ScriptValueOf(const VARIANT& v, VARIANT* out);

// Conversions as the C* functions do them (CBool, CLng, CDbl, CStr...),
// in the given locale, the current script locale when none.
HRESULT ScriptToBool(const VARIANT& v, bool* out, const ScriptLocale* locale = nullptr);
HRESULT ScriptToShort(const VARIANT& v, SHORT* out, const ScriptLocale* locale = nullptr);
HRESULT ScriptToLong(const VARIANT& v, LONG* out, const ScriptLocale* locale = nullptr);
HRESULT ScriptToDouble(const VARIANT& v, double* out, const ScriptLocale* locale = nullptr);
HRESULT ScriptToString(const VARIANT& v, CString* out, const ScriptLocale* locale = nullptr);
HRESULT ScriptToDate(const VARIANT& v, DATE* out, const ScriptLocale* locale = nullptr);

// True for a value IsNumeric accepts: a number, Boolean, Empty, or a
// string that reads as a number (Date is not numeric).
bool ScriptIsNumeric(const VARIANT& v);
// True for a value IsDate accepts: a Date or a string that reads as one.
bool ScriptIsDate(const VARIANT& v);

// Round half to even, as every integer conversion does (2.5 -> 2, 3.5 -> 4).
double ScriptRoundEven(double value);

// The Variant subtype of a value, references followed: the VARTYPE the
// VarType function answers (an array VT_ARRAY | VT_VARIANT).
VARTYPE ScriptSubtype(const VARIANT& v);

// Calendar. A DATE counts days from 30/12/1899; before that day the
// integer part is negative and the fraction still counts forward into the
// day (-1.25 is 29/12/1899 06:00). Scripts reach years 100 to 9999.
struct ScriptDateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 7;   // 1 Sunday ... 7 Saturday
    int dayOfYear = 364;
};
constexpr double kScriptMinDate = -657434.0;          // 01/01/100
constexpr double kScriptMaxDate = 2958465.99998842593; // 31/12/9999 23:59:59
// The date of a year, month and day, months and days outside their range
// carried over (month 13 is January of the next year, day 0 the last day
// of the month before), as DateSerial does; FALSE outside years 100-9999.
bool ScriptMakeDate(int year, int month, int day, double* out);
// The fraction of a time, hours, minutes and seconds carried over; may be
// negative or beyond one day, as TimeSerial allows.
double ScriptMakeTime(int hour, int minute, int second);
// Joins a date (day number) and a time (fraction): the one DATE holding both.
DATE ScriptJoinDateTime(double day, double time);
// A DATE on a straight line of days (before 30/12/1899 the time counts
// back from the day's end no more), and back: what date arithmetic adds to.
double ScriptDateToLinear(DATE value);
DATE ScriptDateFromLinear(double linear);
// The parts of a DATE (seconds rounded); FALSE outside the range.
bool ScriptSplitDate(DATE value, ScriptDateParts* parts);
