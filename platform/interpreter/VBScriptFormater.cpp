/*
 * Turns the generic formatter into a VBScript one. The constructor fills the tables: it sets
 * delimiters and procedure templates, then feeds in the word lists and the shared constant and
 * function tables, giving each word a class. In AdjustCase that class decides whether a word is
 * recased, while FormatIdentifier and GetTypeName build the text of declarations.
 */
#include "platform/interpreter/VBScriptFormater.h"

#include "platform/interpreter/BuiltinTable.h"

IMPLEMENT_DYNCREATE(CHHVBScriptFormater, CHHGenericFormater)

namespace {

// The first literal ends in a space because the two are joined: without it OPTION and EXPLICIT
// would become a single word.
constexpr const char* kStatementKeywords =
    "CALL CONST DIM DO LOOP ERASE EXIT FOR TO STEP NEXT EACH FUNCTION IF THEN ELSE ON ERROR RESUME OPTION "
    "EXPLICIT PRIVATE PUBLIC RANDOMIZE REDIM REM SELECT CASE SET SUB END WHILE WEND";
constexpr const char* kLiteralWords = "EMPTY FALSE TRUE NOTHING NULL";
constexpr const char* kOperatorWords = "AND EQV IMP IS MOD NOT OR XOR";

// Brings table names to the capitals that the word lists are already written in.
CString Upper(const char* text)
{
    CString word(text);
    word.MakeUpper();
    return word;
}

} // namespace

CHHVBScriptFormater::CHHVBScriptFormater()
{
    SetCaseSensitive(FALSE);
    SetLineComment("'");
    SetLineComment2("REM");
    SetStringQuotes("\"");
    SetEscapeChar('\\');
    SetOperators("+-*/&^\\<>=");
    SetProcedureHeader("Sub %s(%s)");
    SetFunctionHeader("Function %s(%s) %s");
    SetEventProcedureHeader("Sub %s_%s(%s)");
    SetProcedureFooter("End Sub");
    SetEventFunctionHeader("Function %s_%s(%s)");
    SetFunctionFooter("End Function");

    auto addList = [this](const char* list, WORD classWord) {
        const CString text(list);
        int start = 0;
        while (start < text.GetLength()) {
            int end = text.Find(' ', start);
            if (end < 0)
                end = text.GetLength();
            // Two spaces in a row leave end equal to start, so no empty keyword is added.
            if (end > start)
                AddKeyword(text.Mid(start, end - start), classWord);
            start = end + 1;
        }
    };
    addList(kStatementKeywords, kFmtClassKeyword);
    addList(kLiteralWords, kFmtClassConstant);
    for (const ScriptConstant& constant : ScriptConstants()) {
        if (constant.keyword)
            AddKeyword(Upper(constant.name), kFmtClassConstant);
    }
    addList(kOperatorWords, kFmtClassOperator);
    for (const ScriptBuiltin& builtin : ScriptBuiltins()) {
        // The keyword goes in as capitals, but AddFunction gets the table's own spelling along
        // with the signature.
        AddKeyword(Upper(builtin.name), kFmtClassFunction);
        AddFunction(builtin.name, builtin.signature);
    }
}

CHHVBScriptFormater::~CHHVBScriptFormater() = default;

BOOL CHHVBScriptFormater::AdjustCase(CString& word, WORD classWord) const
{
    if (!(classWord & (kFmtClassKeyword | kFmtClassOperator | kFmtClassConstant)))
        return FALSE;
    const int length = word.GetLength();
    int capital = 0;
    // For the constant "vbcrlf" the capital lands on index 2, giving "vbCrlf"; a bare "vb" is too
    // short for that and becomes "Vb".
    if ((classWord & kFmtClassConstant) && length > 2 && word[0] == 'v' && word[1] == 'b')
        capital = 2;
    BOOL changed = FALSE;
    for (int i = 0; i < length; ++i) {
        const char c = word[i];
        const char adjusted = i == capital ? AsciiToUpper(c) : AsciiToLower(c);
        if (adjusted != c) {
            word.SetAt(i, adjusted);
            changed = TRUE;
        }
    }
    return changed;
}

void CHHVBScriptFormater::FormatIdentifier(CString& out, const CString& name, int type, BOOL byValue,
                                           int /*unused*/, BOOL forceType) const
{
    out = byValue ? CString("ByVal ") + name : name;
    if (m_bDeclareTypes || forceType) {
        out += " As ";
        out += GetTypeName(type);
    }
}

const char* CHHVBScriptFormater::GetTypeName(int type) const
{
    // Bits above the low 16 are dropped, so 0x10003 still reads as "Long", but a by-reference or
    // array flag lies inside the mask and ends in "Unknown".
    switch (type & 0xFFFF) {
    case 2: case 18: case 22: case 23:
        return "Integer";
    case 3: case 19:
        return "Long";
    case 4:
        return "Single";
    case 5:
        return "Double";
    case 8: case 30:
        return "String";
    case 9: case 13:
        return "Object";
    case 11: case 16: case 17:
        return "Boolean";
    case 12:
        return "Variant";
    default:
        return "Unknown";
    }
}
