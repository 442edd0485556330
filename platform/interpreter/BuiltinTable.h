#pragma once
// The one vocabulary of the script language's built-ins: the 90 built-in
// functions (name as written, prototype shown in tips) in table order, and the
// "vb" constants with their values. The formatter colours and completes from
// it; the interpreter takes its built-in names and constants from it.

#include <span>

struct ScriptBuiltin {
    const char* name;      // capitalised as shown, e.g. "InStrRev"
    const char* signature; // e.g. "Function Mid(String, Start As Long, [Length])"
};

// The 90 built-in functions, in table order.
std::span<const ScriptBuiltin> ScriptBuiltins();

enum class ScriptConstantKind {
    Integer, // a 16-bit Integer value
    Long,    // a 32-bit Long value
    String,  // a text (text, textLength bytes; vbNullChar holds one NUL)
};

struct ScriptConstant {
    const char* name; // capitalised as documented, e.g. "vbCrLf"
    ScriptConstantKind kind;
    long value;       // Integer and Long
    const char* text; // String, else nullptr
    int textLength;   // String
    bool keyword;     // coloured as a constant by the formatter
};

// The "vb" constants: first the formatter's constant words in its order,
// then the message box answers (vbOK ... vbNo), which scripts compare MsgBox
// results with.
std::span<const ScriptConstant> ScriptConstants();

// The constant of that name (case-insensitive), nullptr when none.
const ScriptConstant* FindScriptConstant(const char* name);
// The built-in of that name (case-insensitive), nullptr when none.
const ScriptBuiltin* FindScriptBuiltin(const char* name);
