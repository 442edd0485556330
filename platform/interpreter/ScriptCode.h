#pragma once
// The compiled forms of expressions and blocks. An expression's: the operations of its tree in the
// order they run, over a stack of values, made the first time the
// expression runs. Variables and literals are read in place rather than
// copied; a read is turned into a copy of its own only when an operation
// that may run code (a call into the script, a host member, an object's
// default member) is about to run while it waits. What has no compiled
// form (calls of the script's procedures, members, New...) runs as a
// subtree of the syntax tree.

#include "platform/interpreter/Builtins.h"

#include <cstdint>
#include <vector>

struct ScriptExpr;
struct ScriptNameExpr;

enum class ScriptOp : std::uint8_t {
    PushLocal,   // index: the frame's slot
    PushFixed,   // a.fixed: a module variable or a literal
    Tree,        // node: a subtree evaluated by the walk
    // An operator on two operands: sub is its ScriptBinary, or with
    // `compare` its ScriptRelation (flags: the literal flags); the value
    // says where its left and right operands are (ScriptWhere, 3 x 3).
    OperateSS,
    OperateSL,
    OperateSF,
    OperateLS,
    OperateLL,
    OperateLF,
    OperateFS,
    OperateFL,
    OperateFF,
    Negate,
    Not,
    Builtin,     // index: the built-in, count: its arguments (on the stack, first lowest)
};

// Where an operation finds an operand: on the stack, or read where it is
// when nothing can run between its reading and its use (a literal always;
// a variable on the right, or on the left of a variable or literal). A
// literal and a module variable stay where they are for as long as the
// code: they are read through their address.
enum class ScriptWhere : std::uint8_t { Stack, Local, Fixed };

constexpr ScriptOp OperateOf(ScriptWhere left, ScriptWhere right)
{
    return static_cast<ScriptOp>(static_cast<int>(ScriptOp::OperateSS) + static_cast<int>(left) * 3 +
                                 static_cast<int>(right));
}
constexpr bool IsOperate(ScriptOp op)
{
    return op >= ScriptOp::OperateSS && op <= ScriptOp::OperateFF;
}

struct ScriptOperand {
    ScriptWhere where = ScriptWhere::Stack;
    bool literal = false;
    int index = 0;                         // Local: the frame's slot
    const struct VARIANT* fixed = nullptr; // Fixed: the literal's value or the module variable
};

struct ScriptInstr {
    ScriptOp op;
    std::uint8_t sub = 0;
    std::uint8_t flags = 0;
    std::uint8_t count = 0; // Builtin: its arguments
    std::uint8_t pops = 0;  // operands taken from the stack
    bool compare = false;   // an Operate is a comparison
    int index = 0;
    const ScriptExpr* node = nullptr;
    ScriptOperand a, b; // Binary, Compare: left and right; Negate, Not, a one-argument Builtin: a
    ScriptQuickBuiltin quick = nullptr; // a one-argument Builtin's quick form
};

struct ScriptExprCode {
    std::vector<ScriptInstr> code;
    int depth = 0; // the most values it stacks
    unsigned generation = 0; // of the names, when its built-ins were found to be still built-ins
    std::int8_t append = -1; // the value of an assignment name = name & text: 1, 0 if not, -1 not known yet
    // Names taken for built-ins when it was compiled: still built-ins, or
    // the expression runs as a tree again.
    std::vector<ScriptNameExpr*> builtins;
};

// A block's compiled form: its statements, and the blocks of its If and
// For statements, laid out one after the other with jumps, so that a loop
// turn and a statement cost no walk of the tree. Other statements run as
// trees. Every step knows where the block goes on when it raises an error
// under On Error Resume Next: the statement after it, the branch of the If
// whose test failed, the statement after a For whose head failed.
enum class ScriptStep : std::uint8_t {
    AtHead,   // node: an ElseIf's test starting (its line)
    Assign,   // node: an assignment
    Exec,     // node: a statement the walk runs; target: where Exit For goes (-1: out of the block)
    Test,     // node: a test; target: where to go when it fails
    Jump,     // target
    Return,   // flow: an Exit leaving the block
    ForStart, // node: the For; its state takes three entries of the stack; target: after the loop
    ForNext,  // node: the For; target: the first of its body
    ForEnd,   // the For's state is let go
};

struct ScriptStepInstr {
    ScriptStep op;
    std::uint8_t flow = 0;
    bool starts = false; // the first step of a statement: its line, a step
    int line = 0;
    int column = 0;
    int target = -1;
    int resume = 0; // where an error under On Error Resume Next goes on
    int height = 0; // entries of the stack in use there (the For states around it)
    const void* node = nullptr;
};

struct ScriptBlockCode {
    std::vector<ScriptStepInstr> code;
    int depth = 0;
};
