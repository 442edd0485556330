/*
 * Holds the script language's built-in vocabulary as two compile-time tables, one of functions
 * with the prototype text shown for them and one of constants with typed values, and answers
 * questions about them. A caller either walks a whole table through a span or asks for one entry
 * by name, ignoring case. Both lookups scan from the front with the same comparison and return a
 * pointer into the table itself, or null when nothing matches. The tables are constant and live as
 * long as the program, so no set-up call is needed and results are never freed.
 */
#include "platform/interpreter/BuiltinTable.h"

#include "platform/core/String.h"

#include <cstring>

namespace {

// Each row is the name a lookup compares and the prototype as plain text; nothing here parses the
// prototype, so name and text have to be kept in step by hand. Square brackets mark optional
// arguments, with the default after the equals sign where one is given. The rows are nearly
// alphabetical but not strictly so (Rnd stands before RGB), which is harmless to the front-to-back
// scan but would break a binary search. Walkers of the span see the rows in this order.
constexpr ScriptBuiltin kBuiltins[] = {
    {"Abs", "Function Abs(Number)"},
    {"Array", "Function Array(ArgList) As Variant"},
    {"Asc", "Function Asc(String As String) As Integer"},
    {"AscW", "Function AscW(String As String) As Integer"},
    {"Atn", "Function Atn(Number As Double) As Double"},
    {"CBool", "Function CBool(Expression) As Boolean"},
    {"CByte", "Function CByte(Expression) As Byte"},
    {"CCur", "Function CCur(Expression) As Currency"},
    {"CDate", "Function CDate(Date) As Date"},
    {"CDbl", "Function CDbl(Expression) As Double"},
    {"Chr", "Function Chr(CharCode As Long) As String"},
    {"ChrW", "Function ChrW(CharCode As Long) As String"},
    {"CInt", "Function CInt(Expression) As Integer"},
    {"CLng", "Function CLng(Expression) As Long"},
    {"Cos", "Function Cos(Number As Double) As Double"},
    {"CreateObject", "Function CreateObject(Class As String, [ServerName As String]) As Object"},
    {"CSng", "Function CSng(Expression) As Single"},
    {"CStr", "Function CStr(Expression) As String"},
    {"Date", "Function Date() As Date"},
    {"DateAdd", "Function DateAdd(Interval As String, Number As Double, Date) As Date"},
    {"DateDiff",
     "Function DateDiff(Interval As String, Date1, Date2, [FirstDayOfWeek As VbDayOfWeek = vbSunday], "
     "[FirstWeekOfYear As VbFirstWeekOfYear = vbFirstJan1]) As Long"},
    {"DatePart",
     "Function DatePart(Interval As String, Date, [FirstDayOfWeek As VbDayOfWeek = vbSunday], "
     "[FirstWeekOfYear As VbFirstWeekOfYear = vbFirstJan1]) As Integer"},
    {"DateSerial", "Function DateSerial(Year As Integer, Month As Integer, Day As Integer) As Date"},
    {"DateValue", "Function DateValue(Date As String) As Date"},
    {"Day", "Function Day(Date) As Integer"},
    {"Eval", "Function Eval(Expression As String)"},
    {"Exp", "Function Exp(Number As Double) As Double"},
    {"Filter",
     "Function Filter(InputStrings, Value As String, [Include As Boolean = True], "
     "[Compare As VbCompareMethod = vbBinaryCompare])"},
    {"Fix", "Function Fix(Number)"},
    {"FormatCurrency",
     "Function FormatCurrency(Expression, [NumDigitsAfterDecimal As Long = -1], [IncludeLeadingDigit], [UseParensForNegativeNumbers], [GroupDigits]) As String"},
    {"FormatDateTime", "Function FormatDateTime(Date, [NamedFormat As VbDateTimeFormat = vbGeneralDate]) As String"},
    {"FormatNumber",
     "Function FormatNumber(Expression, [NumDigitsAfterDecimal As Long = -1], [IncludeLeadingDigit], [UseParensForNegativeNumbers], [GroupDigits]) As String"},
    {"FormatPercent",
     "Function FormatPercent(Expression, [NumDigitsAfterDecimal As Long = -1], [IncludeLeadingDigit], [UseParensForNegativeNumbers], [GroupDigits]) As String"},
    {"GetObject", "Function GetObject([PathName As String], [Class As String]) As Object"},
    {"GetRef", "Function GetRef(ProcName As String) As Object"},
    {"Hex", "Function Hex(Number) As String"},
    {"Hour", "Function Hour(Time) As Integer"},
    {"InputBox",
     "Function InputBox(Prompt, [Title], [Default], [XPos], [YPos], [HelpFile], [Context]) As String"},
    {"InStr", "Function InStr([Start], String1, String2, [Compare As VbCompareMethod = vbBinaryCompare]) As Long"},
    {"InStrRev",
     "Function InStrRev(StringCheck As String, StringMatch As String, [Start As Long = -1], "
     "[Compare As VbCompareMethod = vbBinaryCompare]) As Long"},
    {"Int", "Function Int(Number)"},
    {"IsArray", "Function IsArray(VarName) As Boolean"},
    {"IsDate", "Function IsDate(Expression) As Boolean"},
    {"IsEmpty", "Function IsEmpty(Expression) As Boolean"},
    {"IsNull", "Function IsNull(Expression) As Boolean"},
    {"IsNumeric", "Function IsNumeric(Expression) As Boolean"},
    {"IsObject", "Function IsObject(Expression) As Boolean"},
    {"Join", "Function Join(SourceArray, [Delimiter As String = \" \"]) As String"},
    {"LBound", "Function LBound(ArrayName, [Dimension As Long = 1]) As Long"},
    {"LCase", "Function LCase(String) As String"},
    {"Left", "Function Left(String, Length As Long) As String"},
    {"Len", "Function Len(Expression) As Long"},
    {"LoadPicture", "Function LoadPicture(PictureName As String) As Object"},
    {"Log", "Function Log(Number As Double) As Double"},
    {"LTrim", "Function LTrim(String) As String"},
    {"Mid", "Function Mid(String, Start As Long, [Length])"},
    {"Minute", "Function Minute(Time) As Integer"},
    {"Month", "Function Month(Date) As Integer"},
    {"MonthName", "Function MonthName(Month As Long, [Abbreviate As Boolean = False]) As String"},
    {"MsgBox",
     "Function MsgBox(Prompt, [Buttons As VbMsgBoxStyle = vbOKOnly], [Title], [HelpFile], [Context]) As "
     "VbMsgBoxResult"},
    {"Now", "Function Now()"},
    {"Oct", "Function Oct(Number) As String"},
    {"Replace",
     "Function Replace(Expression As String, Find As String, Replace As String, [Start As Long = 1], "
     "[Count As Long = -1], [Compare As VbCompareMethod = vbBinaryCompare]) As String"},
    {"Right", "Function Right(String, Length As Long) As String"},
    {"Rnd", "Function Rnd([Number]) As Single"},
    {"RGB", "Function RGB(Red As Integer, Green As Integer, Blue As Integer) As Long"},
    {"Round", "Function Round(Number, [NumDigitsAfterDecimal As Long = 0])"},
    {"RTrim", "Function RTrim(String) As String"},
    {"ScriptEngine", "Function ScriptEngine() As String"},
    {"ScriptEngineBuildVersion", "Function ScriptEngineBuildVersion() As Long"},
    {"ScriptEngineMajorVersion", "Function ScriptEngineMajorVersion() As Long"},
    {"ScriptEngineMinorVersion", "Function ScriptEngineMinorVersion() As Long"},
    {"Second", "Function Second(Time) As Integer"},
    {"Sgn", "Function Sgn(Number) As Integer"},
    {"Sin", "Function Sin(Number As Double) As Double"},
    {"Space", "Function Space(Number As Long) As String"},
    {"Split",
     "Function Split(Expression As String, [Delimiter As String = \" \"], [Limit As Long = -1], "
     "[Compare As VbCompareMethod = vbBinaryCompare])"},
    {"Sqr", "Function Sqr(Number As Double) As Double"},
    {"StrComp", "Function StrComp(String1, String2, [Compare As VbCompareMethod = vbBinaryCompare]) As Integer"},
    {"String", "Function String(Number As Long, Character) As String"},
    {"StrReverse", "Function StrReverse(Expression As String) As String"},
    {"Tan", "Function Tan(Number As Double) As Double"},
    {"Time", "Function Time() As Date"},
    {"Timer", "Function Timer() As Single"},
    {"TimeSerial", "Function TimeSerial(Hour As Integer, Minute As Integer, Second As Integer) As Date"},
    {"TimeValue", "Function TimeValue(Time As String) As Date"},
    {"Trim", "Function Trim(String) As String"},
    {"TypeName", "Function TypeName(VarName) As String"},
    {"UBound", "Function UBound(ArrayName, [Dimension As Long = 1]) As Long"},
    {"UCase", "Function UCase(String) As String"},
    {"VarType", "Function VarType(VarName) As VbVarType"},
    {"Weekday", "Function Weekday(Date, [FirstDayOfWeek As VbDayOfWeek = vbSunday]) As Integer"},
    {"WeekdayName",
     "Function WeekdayName(Weekday As Long, [Abbreviate As Boolean = False], "
     "[FirstDayOfWeek As VbDayOfWeek = vbUseSystemDayOfWeek]) As String"},
    {"Year", "Function Year(Date) As Integer"},
};
// Stops the build when a row is added or dropped without changing this number, so a line lost in
// an edit can't go unnoticed. It counts rows only: a duplicate or misspelt name still compiles.
static_assert(std::size(kBuiltins) == 94);

// Builds a constant that scripts see as a 16-bit Integer, so the value has to lie within -32768 to
// 32767; nothing here checks that. Passing false for keyword keeps the name known to lookups but
// tells the formatter not to colour it.
constexpr ScriptConstant Int(const char* name, long value, bool keyword = true)
{
    // The initialiser is positional and must follow the field order of ScriptConstant; text stays
    // null and its length 0 because the kind is not String.
    return {name, ScriptConstantKind::Integer, value, nullptr, 0, keyword};
}
// Same for a 32-bit Long. The kind, not the C++ type, tells the interpreter the width, since long
// is wider than 32 bits on some platforms.
constexpr ScriptConstant Lng(const char* name, long value) { return {name, ScriptConstantKind::Long, value, nullptr, 0, true}; }
// The length is passed explicitly because the text may contain a NUL: vbNullChar is one byte long,
// while strlen would report 0 for it. Readers should use textLength and not look for a terminator.
constexpr ScriptConstant Str(const char* name, const char* text, int length)
{
    // The numeric value is a filler 0 here and means nothing for this kind.
    return {name, ScriptConstantKind::String, 0, text, length, true};
}

// Kind follows range for the message box styles: vbMsgBoxHelpButton (16384) still fits an Integer,
// vbMsgBoxSetForeground (65536) does not and is a Long. The colours are Long throughout, even
// vbBlack, which is 0. Styles are meant to be added together, for example vbYesNo + vbQuestion +
// vbDefaultButton2 = 4 + 32 + 256 = 292. Values repeat across groups (vbSunday, vbFirstJan1 and
// vbOK are all 1), so a name can't be recovered from a value. Order matters to those who walk the
// table, so a new entry belongs in its place, not simply at the end.
constexpr ScriptConstant kConstants[] = {
    // Colours (0x00BBGGRR).
    Lng("vbBlack", 0x000000), Lng("vbRed", 0x0000FF), Lng("vbGreen", 0x00FF00), Lng("vbYellow", 0x00FFFF),
    Lng("vbBlue", 0xFF0000), Lng("vbMagenta", 0xFF00FF), Lng("vbCyan", 0xFFFF00), Lng("vbWhite", 0xFFFFFF),
    // Comparison.
    Int("vbBinaryCompare", 0), Int("vbTextCompare", 1), Int("vbDatabaseCompare", 2),
    // Date formats.
    Int("vbGeneralDate", 0), Int("vbLongDate", 1), Int("vbShortDate", 2), Int("vbLongTime", 3),
    Int("vbShortTime", 4),
    // Days and weeks.
    Int("vbSunday", 1), Int("vbMonday", 2), Int("vbTuesday", 3), Int("vbWednesday", 4), Int("vbThursday", 5),
    Int("vbFriday", 6), Int("vbSaturday", 7), Int("vbFirstJan1", 1), Int("vbFirstFourDays", 2),
    Int("vbFirstFullWeek", 3), Int("vbUseSystem", 0), Int("vbUseSystemDayOfWeek", 0),
    Lng("vbObjectError", -2147221504L),
    // Message box styles.
    Int("vbOKOnly", 0), Int("vbOKCancel", 1), Int("vbAbortRetryIgnore", 2), Int("vbYesNoCancel", 3),
    Int("vbYesNo", 4), Int("vbRetryCancel", 5), Int("vbCritical", 16), Int("vbQuestion", 32),
    Int("vbExclamation", 48), Int("vbInformation", 64), Int("vbDefaultButton1", 0), Int("vbDefaultButton2", 256),
    Int("vbDefaultButton3", 512), Int("vbDefaultButton4", 768), Int("vbApplicationModal", 0),
    Int("vbSystemModal", 4096), Int("vbMsgBoxHelpButton", 16384), Lng("vbMsgBoxSetForeground", 65536),
    Lng("vbMsgBoxRight", 524288), Lng("vbMsgBoxRtlReading", 1048576),
    // Tristate.
    Int("vbTrue", -1), Int("vbFalse", 0), Int("vbUseDefault", -2),
    // Strings.
    Str("vbCr", "\r", 1), Str("vbCrLf", "\r\n", 2), Str("vbFormFeed", "\f", 1), Str("vbLf", "\n", 1),
    Str("vbNewLine", "\r\n", 2), Str("vbNullChar", "\0", 1), Str("vbNullString", "", 0), Str("vbTab", "\t", 1),
    Str("vbVerticalTab", "\v", 1),
    // Variant types.
    Int("vbEmpty", 0), Int("vbNull", 1), Int("vbInteger", 2), Int("vbLong", 3), Int("vbSingle", 4),
    Int("vbDouble", 5), Int("vbCurrency", 6), Int("vbDate", 7), Int("vbString", 8), Int("vbObject", 9),
    Int("vbError", 10), Int("vbBoolean", 11), Int("vbVariant", 12), Int("vbDataObject", 13), Int("vbDecimal", 14),
    Int("vbByte", 17), Int("vbArray", 8192),
    // Message box answers: known to scripts, not coloured.
    Int("vbOK", 1, false), Int("vbCancel", 2, false), Int("vbAbort", 3, false), Int("vbRetry", 4, false),
    Int("vbIgnore", 5, false), Int("vbYes", 6, false), Int("vbNo", 7, false),
};

// True when both texts have the same length and match character by character after upper-casing.
// Neither pointer may be null; the two lookups check their argument before calling.
bool SameNoCase(const char* a, const char* b)
{
    // Ends at the terminator of the shorter text, so neither is read past its end.
    for (; *a && *b; ++a, ++b) {
        if (AsciiToUpper(*a) != AsciiToUpper(*b))
            return false;
    }
    // Equal only if both texts ended together. With "vbCr" and "vbCrLf" the loop stops after four
    // matching characters, then compares NUL with 'L' and gives false, so a prefix is never taken
    // for the whole name.
    return *a == *b;
}

} // namespace

// The span views the table without copying, so it may be kept for as long as the program runs.
std::span<const ScriptBuiltin> ScriptBuiltins() { return kBuiltins; }

std::span<const ScriptConstant> ScriptConstants() { return kConstants; }

// Finds constants whatever their keyword flag, so vbYes is found although it is not coloured; a
// caller that colours has to test the flag itself.
const ScriptConstant* FindScriptConstant(const char* name)
{
    // Null counts as an unknown name. An empty text ends the same way, as no entry has an empty
    // name.
    if (!name)
        return nullptr;
    // Iterating by reference is essential: the address returned is that of the table entry,
    // whereas a copy would be gone once the loop ended.
    for (const ScriptConstant& constant : kConstants) {
        if (SameNoCase(constant.name, name))
            return &constant;
    }
    return nullptr;
}

// Searches the functions only, so a constant's name gives null here. "instr" finds InStr and not
// InStrRev because whole names are compared, not because of their order.
const ScriptBuiltin* FindScriptBuiltin(const char* name)
{
    if (!name)
        return nullptr;
    // By reference for the same reason as in the constant lookup; if a name were listed twice, the
    // first row would win.
    for (const ScriptBuiltin& builtin : kBuiltins) {
        if (SameNoCase(builtin.name, name))
            return &builtin;
    }
    return nullptr;
}
