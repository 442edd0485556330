/*
 * Turns the script language's error numbers into texts, and automation statuses into error
 * numbers. A number is looked up in a constant table that names its string resource, so the text
 * itself is loaded when it is asked for. The status mapping goes the other way: a failed HRESULT
 * from an object, an operator or a built-in becomes the number the script sees, for which the
 * first lookup then finds the text.
 */
#include "platform/interpreter/ScriptErrors.h"

#include "platform/vrdll/StringTable.h"

namespace {

// Error number -> string-table id. Run-time texts are 28400 onwards in
// number order (the regular expressions' 5017 to 5021 last), syntax texts
// 28500 + (number - 1000).
struct ErrorText {
    int number;
    UINT id;
};

// Searched from the top by ScriptErrorDescription, so a number listed twice would answer with its
// first row. The ids skip where the numbers do: 1003 is 28503 and 1005 is 28505.
constexpr ErrorText kErrorTexts[] = {
    {5, 28400},
    {6, 28401},
    {7, 28402},
    {9, 28403},
    {10, 28404},
    {11, 28405},
    {13, 28406},
    {14, 28407},
    {17, 28408},
    {18, 28409},
    {28, 28410},
    {35, 28411},
    {48, 28412},
    {51, 28413},
    {52, 28414},
    {53, 28415},
    {54, 28416},
    {55, 28417},
    {57, 28418},
    {58, 28419},
    {61, 28420},
    {62, 28421},
    {67, 28422},
    {68, 28423},
    {70, 28424},
    {71, 28425},
    {74, 28426},
    {75, 28427},
    {76, 28428},
    {91, 28429},
    {92, 28430},
    {94, 28431},
    {322, 28432},
    {424, 28433},
    {429, 28434},
    {430, 28435},
    {432, 28436},
    {438, 28437},
    {440, 28438},
    {445, 28439},
    {446, 28440},
    {447, 28441},
    {448, 28442},
    {449, 28443},
    {450, 28444},
    {451, 28445},
    {453, 28446},
    {457, 28447},
    {458, 28448},
    {462, 28449},
    {481, 28450},
    {500, 28451},
    {501, 28452},
    {502, 28453},
    {503, 28454},
    {504, 28455},
    {505, 28456},
    {506, 28457},
    {507, 28458},
    {5017, 28459},
    {5018, 28460},
    {5019, 28461},
    {5020, 28462},
    {5021, 28463},
    {1001, 28501},
    {1002, 28502},
    {1003, 28503},
    {1005, 28505},
    {1006, 28506},
    {1007, 28507},
    {1010, 28510},
    {1011, 28511},
    {1012, 28512},
    {1013, 28513},
    {1014, 28514},
    {1015, 28515},
    {1016, 28516},
    {1017, 28517},
    {1018, 28518},
    {1019, 28519},
    {1020, 28520},
    {1021, 28521},
    {1022, 28522},
    {1023, 28523},
    {1024, 28524},
    {1025, 28525},
    {1026, 28526},
    {1027, 28527},
    {1028, 28528},
    {1029, 28529},
    {1030, 28530},
    {1031, 28531},
    {1032, 28532},
    {1033, 28533},
    {1034, 28534},
    {1037, 28537},
    {1038, 28538},
    {1039, 28539},
    {1040, 28540},
    {1041, 28541},
    {1042, 28542},
    {1043, 28543},
    {1044, 28544},
    {1045, 28545},
    {1046, 28546},
    {1047, 28547},
    {1048, 28548},
    {1049, 28549},
    {1050, 28550},
    {1051, 28551},
    {1052, 28552},
    {1053, 28553},
    {1054, 28554},
    {1055, 28555},
    {1057, 28557},
    {1058, 28558},
};

} // namespace

CString ScriptErrorDescription(int number)
{
    for (const ErrorText& e : kErrorTexts)
        if (e.number == number)
            return AfxLoadString(e.id);
    // A number without a row, such as 1004, gives an empty text and no error, so callers can ask
    // about numbers a script made up.
    return CString();
}

bool IsScriptSyntaxError(int number)
{
    // The range is wider than the table: 1004 counts as a syntax error here although it has no
    // text.
    return number >= 1001 && number <= 1099;
}

int ScriptErrorOfStatus(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return 0;
    const unsigned code = static_cast<unsigned>(hr);
    // The upper half carries severity and facility, the lower half the number: 0x800A000D gives
    // 13. This test comes first, so such a status keeps its own number even where the switch below
    // has no case for it.
    if ((code & 0xFFFF0000u) == 0x800A0000u)
        return static_cast<int>(code & 0xFFFFu);
    switch (hr) {
    case DISP_E_TYPEMISMATCH: return kScriptErrTypeMismatch;
    case DISP_E_OVERFLOW: return kScriptErrOverflow;
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND: return kScriptErrNoSuchMember;
    case DISP_E_BADINDEX: return kScriptErrSubscript;
    case DISP_E_DIVBYZERO: return kScriptErrDivisionByZero;
    case DISP_E_ARRAYISLOCKED: return kScriptErrArrayLocked;
    case DISP_E_BADPARAMCOUNT: return kScriptErrWrongArgumentCount;
    case DISP_E_PARAMNOTOPTIONAL: return kScriptErrArgumentNotOptional;
    case DISP_E_NONAMEDARGS: return 446;
    case DISP_E_PARAMNOTFOUND: return 448;
    case E_OUTOFMEMORY: return kScriptErrOutOfMemory;
    default: return kScriptErrInvalidCall;
    }
}
