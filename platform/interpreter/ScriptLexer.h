#pragma once
// Tokens of a script text. The whole text is read at once into a token
// list, each with its 0-based line and character position, so that the
// parser can look back and errors can be located.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

enum class ScriptTok : std::uint8_t {
    End,
    NewLine,
    Colon,
    Ident,
    Integer,  // value in intValue; hex and octal are flagged
    Real,     // value in realValue
    String,   // text, quotes removed, "" folded
    Date,     // #...#: value in realValue
    // Punctuation and operators.
    LParen, RParen, Comma, Dot,
    Plus, Minus, Star, Slash, Backslash, Caret, Amp,
    Eq, Ne, Lt, Gt, Le, Ge,
    // Keywords.
    KwAnd, KwCall, KwCase, KwConst, KwDim, KwDo, KwEach, KwElse, KwElseIf, KwEmpty, KwEnd, KwEqv,
    KwErase, KwError, KwExit, KwExplicit, KwFalse, KwFor, KwFunction, KwGoTo, KwIf, KwImp, KwIn, KwIs,
    KwLoop, KwMod, KwNext, KwNot, KwNothing, KwNull, KwOn, KwOption, KwOr, KwPreserve, KwPrivate,
    KwPublic, KwRandomize, KwReDim, KwResume, KwSelect, KwSet, KwStep, KwSub, KwThen, KwTo, KwTrue,
    KwUntil, KwWend, KwWhile, KwXor, KwByVal, KwByRef, KwWith, KwNew, KwExecute, KwExecuteGlobal, KwGetRef,
    // Constructs the language has and this interpreter refuses with a
    // syntax error naming them.
    KwClass, KwProperty,
};

struct ScriptToken {
    ScriptTok kind = ScriptTok::End;
    bool hexOrOctal = false;   // an Integer written &H... or &O...
    bool isLong = false;       // ... with a trailing &: a Long whatever its size
    bool spaceBefore = false;  // white space (or a line start) right before the token
    int line = 0;              // 0-based
    int column = 0;            // 0-based character position in its line
    int offset = 0;            // character position in the text
    std::int64_t intValue = 0;
    double realValue = 0;
    CString text;              // spelling of names and keywords; a string's value
};

// A syntax error: its number (1002 "Syntax error" ...) and where.
struct ScriptSyntaxError {
    int number;
    int line;
    int column;
};

bool IsScriptKeyword(ScriptTok kind);

// Reads `text` into tokens ending with one End token; throws
// ScriptSyntaxError on an invalid character, an unterminated string or a
// malformed date literal. Comments (' and Rem) and line continuations (" _") leave no token.
std::vector<ScriptToken> TokenizeScript(const CString& text);

// The source line `line` (0-based) of `text`, without its line end.
CString ScriptSourceLine(const CString& text, int line);
