#pragma once
// The script language's error numbers and their descriptions, from the
// program's string table in its language (French or English). Run-time
// errors are the language's own numbers (5 invalid procedure call,
// 13 type mismatch, 424 object required ...); syntax errors are 1001-1099.

#include "platform/interpreter/Variant.h"

#include "platform/core/String.h"

constexpr int kScriptErrInvalidCall = 5;
constexpr int kScriptErrOverflow = 6;
constexpr int kScriptErrOutOfMemory = 7;
constexpr int kScriptErrSubscript = 9;
constexpr int kScriptErrArrayLocked = 10;
constexpr int kScriptErrDivisionByZero = 11;
constexpr int kScriptErrTypeMismatch = 13;
constexpr int kScriptErrInterrupted = 18;
constexpr int kScriptErrOutOfStack = 28;
constexpr int kScriptErrProcedureNotDefined = 35;
constexpr int kScriptErrObjectNotSet = 91;
constexpr int kScriptErrForNotInitialized = 92;
constexpr int kScriptErrInvalidNull = 94;
constexpr int kScriptErrObjectRequired = 424;
constexpr int kScriptErrCannotCreateObject = 429;
constexpr int kScriptErrNoSuchMember = 438;
constexpr int kScriptErrArgumentNotOptional = 449;
constexpr int kScriptErrWrongArgumentCount = 450;
constexpr int kScriptErrNotCollection = 451;
constexpr int kScriptErrUndefinedVariable = 500;
constexpr int kScriptErrIllegalAssignment = 501;
constexpr int kScriptErrClassNotDefined = 506;
// A pattern the regular expressions refuse: a syntax error in it, an
// unexpected quantifier, a missing ']' or ')', a range out of order.
constexpr int kScriptErrRegExpSyntax = 5017;
constexpr int kScriptErrRegExpQuantifier = 5018;
constexpr int kScriptErrRegExpBracket = 5019;
constexpr int kScriptErrRegExpParen = 5020;
constexpr int kScriptErrRegExpRange = 5021;
constexpr int kScriptErrSyntax = 1002;

// The description of error `number` in the program's language; "" when
// the number has none.
CString ScriptErrorDescription(int number);
// True for the numbers of syntax (compile-time) errors.
bool IsScriptSyntaxError(int number);
// The script error a status stands for: the number of a facility "control"
// code (0x800A0000 | number), the matching error of an automation status
// (type mismatch 13, overflow 6, unknown name or member 438, bad index 9,
// division by zero 11, locked array 10, wrong argument count 450, argument
// not optional 449, out of memory 7, invalid argument 5), 0 for success;
// any other failure is 5.
int ScriptErrorOfStatus(HRESULT hr);
