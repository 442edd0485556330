#pragma once
// The text forms of run-time variables: trimming the zeros of a formatted
// number, escaping line breaks so that a value fits one line of a group
// file, and the display formats ("8.3", "-5", "5$") checked before they go
// into a C conversion.

#include "platform/core/String.h"

#include <string>

// In place: when `text` holds a decimal point, the zeros and blanks at its
// end behind the point become `fill` one by one, keeping one digit behind
// the point; with `dropPoint` a single 0 left there goes with the point.
// A NUL fill thus cuts the text.
void TrimDecimalZeros(char* text, char fill, BOOL dropPoint);
// TRUE when the fractional part of the format read as a number lies
// strictly between 0 and 0.1: a precision written with a leading zero.
BOOL KeepsDecimalZeros(const char* format);
// Every line break (CR, LF, or a pair of them) becomes backslash r backslash n.
void EscapeLineBreaks(CString& text);
// In place: every backslash r backslash n becomes CR LF.
void UnescapeLineBreaks(char* text);

// A display format split for a C conversion. The format comes from form
// files, so only flags, a width and a precision pass: anything else (a
// conversion, "*", "%", a width beyond kMaxVarFormatWidth) makes the
// format count as empty.
struct VarFormat {
    std::string middle;  // flags, width and precision, checked
    bool dollar = false;
    int leadingNumber = 0; // what C atoi reads at the format's start
};
constexpr int kMaxVarFormatWidth = 1000;
VarFormat ParseVarFormat(const char* format);

// printf of one value with "%" + middle + conversion, in the C locale, at
// whatever length it takes.
CString FormatVarNumber(const std::string& middle, const char* conversion, double value);
CString FormatVarNumber(const std::string& middle, const char* conversion, long value);
CString FormatVarText(const std::string& middle, const CString& text);
// C strtod in the C locale.
double ParseVarDouble(const char* text);
