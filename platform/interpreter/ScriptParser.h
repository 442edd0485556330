#pragma once
// The syntax tree of a script and the parser that builds it from the
// whole text at once. Names declared in a procedure (parameters, Dim,
// Const) and at module level are given their slots here; any other name is
// left to the interpreter, which looks it up when it runs (named items,
// their global members, built-ins, implicit variables).

#include "platform/interpreter/ScriptLexer.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/interpreter/Variant.h"

#include "platform/core/String.h"

#include <memory>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// Expressions

enum class ScriptExprKind : std::uint8_t {
    Literal,
    Name,
    Member,  // object.name
    Call,    // target(args): a call, an array element or a default member
    Paren,   // (inner): an argument so written is passed by value
    Missing, // a left-out argument: f(1, , 3)
    Negate,
    Not,
    Binary,
    Compare,
    Is,
    WithObject, // the object of the innermost With block: what a leading ".name" is a member of
    New,        // New ClassName
};

struct ScriptExprCode;
struct ScriptOperand;
struct ScriptInstr;
enum class ScriptWhere : std::uint8_t;

// An expression's compiled form (ScriptCode.h), made when it first runs.
struct ScriptCodeHandle {
    enum State : std::uint8_t { Untried, Compiled, TreeOnly };
    ScriptCodeHandle() = default;
    ScriptCodeHandle(const ScriptCodeHandle&) = delete;
    ScriptCodeHandle& operator=(const ScriptCodeHandle&) = delete;
    ~ScriptCodeHandle();
    void Reset(ScriptExprCode* made, State now);
    ScriptExprCode* code = nullptr;
    State state = Untried;
};

struct ScriptExpr {
    explicit ScriptExpr(ScriptExprKind k) : kind(k) {}
    virtual ~ScriptExpr() = default;
    ScriptExprKind kind;
    int height = 1; // of the subtree, bounded so that walking it cannot exhaust the stack
    int line = 0;
    int column = 0;
    mutable ScriptCodeHandle compiled;
};
using ScriptExprPtr = std::unique_ptr<ScriptExpr>;

struct ScriptLiteralExpr : ScriptExpr {
    ScriptLiteralExpr() : ScriptExpr(ScriptExprKind::Literal) {}
    ScriptValue value;
};

enum class ScriptNameBind : std::uint8_t {
    Unresolved,
    Local,   // slot of the procedure's frame
    Global,  // slot of the module's variables
    Proc,    // a procedure of the script (slot: its index)
    Dynamic, // looked up when run; slot: the procedure's implicit slot, -1 at module level
    Member,  // a member of the class a procedure belongs to, on its instance (slot: the member's index)
    Me,      // the instance a class's procedure runs on
};

// What a dynamic name was found to be, valid while the engine's
// generation of names stays the same.
struct ScriptNameCache {
    unsigned generation = 0; // 0: nothing cached
    std::uint8_t kind = 0;
    int index = 0;
    DISPID dispid = 0;
};

struct ScriptNameExpr : ScriptExpr {
    ScriptNameExpr() : ScriptExpr(ScriptExprKind::Name) {}
    CString name;            // as written
    ScriptNameBind bind = ScriptNameBind::Unresolved;
    int slot = -1;
    bool isConst = false;    // a Const: assigning it is illegal
    int resultOf = -1;       // the name of the function it is in: the procedure's index
    ScriptNameCache cache;
};

struct ScriptMemberExpr : ScriptExpr {
    ScriptMemberExpr() : ScriptExpr(ScriptExprKind::Member) {}
    ScriptExprPtr object;
    CString name;
};

struct ScriptCallExpr : ScriptExpr {
    ScriptCallExpr() : ScriptExpr(ScriptExprKind::Call) {}
    ScriptExprPtr target; // a name or a member
    std::vector<ScriptExprPtr> args;
};

struct ScriptUnaryExpr : ScriptExpr {
    explicit ScriptUnaryExpr(ScriptExprKind k = ScriptExprKind::Negate) : ScriptExpr(k) {}
    ScriptExprPtr operand;
};

struct ScriptBinaryExpr : ScriptExpr {
    ScriptBinaryExpr() : ScriptExpr(ScriptExprKind::Binary) {}
    ScriptBinary op = ScriptBinary::Add;
    ScriptExprPtr left, right;
};

struct ScriptCompareExpr : ScriptExpr {
    ScriptCompareExpr() : ScriptExpr(ScriptExprKind::Compare) {}
    ScriptRelation relation = ScriptRelation::Equal;
    int literalFlags = 0; // kScriptLeftIsLiteral | kScriptRightIsLiteral
    ScriptExprPtr left, right;
};

struct ScriptNewExpr : ScriptExpr {
    ScriptNewExpr() : ScriptExpr(ScriptExprKind::New) {}
    CString className; // as written
};

struct ScriptIsExpr : ScriptExpr {
    ScriptIsExpr() : ScriptExpr(ScriptExprKind::Is) {}
    ScriptExprPtr left, right;
};

// New ClassName: an object of the class, looked up when it runs (the
// script's classes, then the built-in ones).
// ---------------------------------------------------------------------------
// Statements

enum class ScriptStmtKind : std::uint8_t {
    Assign,
    Set,
    Call,
    Dim,
    ReDim,
    Erase,
    Const,
    If,
    Select,
    For,
    ForEach,
    Do,
    While,
    Exit,
    OnError,
    Randomize,
    With,
    Execute,
};

struct ScriptStmt {
    explicit ScriptStmt(ScriptStmtKind k) : kind(k) {}
    virtual ~ScriptStmt() = default;
    ScriptStmtKind kind;
    int line = 0;
    int column = 0;
};
using ScriptStmtPtr = std::unique_ptr<ScriptStmt>;

struct ScriptBlockCode;

// A block's compiled form (ScriptCode.h), made when it first runs; it
// moves with the block's statements.
struct ScriptBlockHandle {
    ScriptBlockHandle() = default;
    ScriptBlockHandle(ScriptBlockHandle&& other) noexcept : code(other.code) { other.code = nullptr; }
    ScriptBlockHandle& operator=(ScriptBlockHandle&& other) noexcept
    {
        if (this != &other) {
            Reset(other.code);
            other.code = nullptr;
        }
        return *this;
    }
    ~ScriptBlockHandle();
    void Reset(ScriptBlockCode* made);
    ScriptBlockCode* code = nullptr;
};

struct ScriptBlock : std::vector<ScriptStmtPtr> {
    mutable ScriptBlockHandle compiled;
};

struct ScriptAssignStmt : ScriptStmt {
    explicit ScriptAssignStmt(ScriptStmtKind k = ScriptStmtKind::Assign) : ScriptStmt(k) {} // Assign or Set
    ScriptExprPtr target; // name, member or call
    ScriptExprPtr value;
};

struct ScriptCallStmt : ScriptStmt {
    ScriptCallStmt() : ScriptStmt(ScriptStmtKind::Call) {}
    ScriptExprPtr target; // name or member
    std::vector<ScriptExprPtr> args;
};

struct ScriptDimItem {
    std::unique_ptr<ScriptNameExpr> name;
    bool isArray = false;              // written with parentheses
    std::vector<ScriptExprPtr> bounds; // upper bounds; none: a dynamic array
};

struct ScriptDimStmt : ScriptStmt {
    explicit ScriptDimStmt(ScriptStmtKind k = ScriptStmtKind::Dim) : ScriptStmt(k) {} // Dim, ReDim or Erase
    bool preserve = false;
    std::vector<ScriptDimItem> items;
};

struct ScriptConstStmt : ScriptStmt {
    ScriptConstStmt() : ScriptStmt(ScriptStmtKind::Const) {}
    std::vector<std::pair<std::unique_ptr<ScriptNameExpr>, ScriptExprPtr>> items;
};

struct ScriptIfStmt : ScriptStmt {
    ScriptIfStmt() : ScriptStmt(ScriptStmtKind::If) {}
    std::vector<std::pair<ScriptExprPtr, ScriptBlock>> branches;
    ScriptBlock elseBlock;
};

struct ScriptCaseTest {
    enum Kind : std::uint8_t { Value, Is, Range } kind = Value;
    ScriptRelation relation = ScriptRelation::Equal;
    ScriptExprPtr first, last;
};

struct ScriptSelectStmt : ScriptStmt {
    ScriptSelectStmt() : ScriptStmt(ScriptStmtKind::Select) {}
    ScriptExprPtr subject;
    std::vector<std::pair<std::vector<ScriptCaseTest>, ScriptBlock>> cases;
    bool hasElse = false;
    ScriptBlock elseBlock;
};

struct ScriptForStmt : ScriptStmt {
    explicit ScriptForStmt(ScriptStmtKind k = ScriptStmtKind::For) : ScriptStmt(k) {} // For or ForEach
    std::unique_ptr<ScriptNameExpr> variable;
    ScriptExprPtr from, to, step; // ForEach: from is the collection
    ScriptBlock body;
};

struct ScriptLoopStmt : ScriptStmt {
    explicit ScriptLoopStmt(ScriptStmtKind k = ScriptStmtKind::Do) : ScriptStmt(k) {} // Do or While
    enum Test : std::uint8_t { None, WhileTop, UntilTop, WhileBottom, UntilBottom } test = None;
    ScriptExprPtr condition;
    ScriptBlock body;
};

struct ScriptExitStmt : ScriptStmt {
    ScriptExitStmt() : ScriptStmt(ScriptStmtKind::Exit) {}
    enum What : std::uint8_t { Do, For, Sub, Function, Property } what = Do;
};

struct ScriptOnErrorStmt : ScriptStmt {
    ScriptOnErrorStmt() : ScriptStmt(ScriptStmtKind::OnError) {}
    bool resumeNext = true;
};

struct ScriptRandomizeStmt : ScriptStmt {
    ScriptRandomizeStmt() : ScriptStmt(ScriptStmtKind::Randomize) {}
    ScriptExprPtr seed; // may be null
};

struct ScriptWithStmt : ScriptStmt {
    ScriptWithStmt() : ScriptStmt(ScriptStmtKind::With) {}
    ScriptExprPtr object;
    ScriptBlock body;
};

struct ScriptExecuteStmt : ScriptStmt {
    ScriptExecuteStmt() : ScriptStmt(ScriptStmtKind::Execute) {}
    bool global = false; // ExecuteGlobal
    ScriptExprPtr text;
};

// ---------------------------------------------------------------------------

struct ScriptProcedure {
    CString name;
    bool isFunction = false;
    int line = 0;
    struct Param {
        CString name;
        bool byVal = false;
    };
    std::vector<Param> params;
    ScriptBlock body;
    // Frame slots: a function's result first, then the parameters, then
    // Dim and Const names, then the names used without declaration
    // (implicit variables when nothing else answers to them).
    int firstParam = 0;
    int declaredSlots = 0;
    std::vector<CString> slotNames;
    std::vector<bool> slotConst;
    int classIndex = -1; // the class it is a member of; -1: a procedure of the module
};

// A member of a class: a variable of each instance, or the procedures that
// answer to the name (a Sub or Function, or a property's Get, Let and Set).
struct ScriptClassMember {
    CString name;
    bool isPublic = true;
    int field = -1; // a variable: its index among the instance's variables
    bool isArray = false;
    std::vector<LONG> bounds; // upper bounds of an array variable; none: a dynamic array
    int get = -1; // procedure indices; get is also a Sub's or a Function's
    int let = -1;
    int set = -1;
    ScriptExprPtr constant; // a Const: its value, which each instance's variable is given and keeps
};

struct ScriptClass {
    CString name;
    std::vector<ScriptClassMember> members; // a member's id is its index + 1
    std::unordered_map<std::string, int> memberIndex; // upper-cased name -> index
    int fieldCount = 0;
    int defaultMember = -1;
    int initialize = -1; // Class_Initialize and Class_Terminate: procedure indices
    int terminate = -1;
};

struct ScriptProgram {
    std::vector<std::unique_ptr<ScriptProcedure>> procedures;
    std::unordered_map<std::string, int> procedureIndex; // upper-cased name -> index
    std::vector<ScriptBlock> globalCode; // one block per text parsed, run once each
    std::vector<CString> globalNames;                    // declared module variables, by slot
    std::vector<bool> globalConst;
    std::unordered_map<std::string, int> globalIndex;    // upper-cased name -> slot
    std::vector<std::unique_ptr<ScriptClass>> classes;
    std::unordered_map<std::string, int> classIndex;     // upper-cased name -> index
    bool optionExplicit = false;
};

// The upper-cased key of a name.
std::string ScriptNameKey(const CString& name);

// Parses a whole script text into `program`: its procedures and module
// variables are added, its global code becomes the next block of
// program.globalCode. On a syntax error (thrown as ScriptSyntaxError) the
// program is left as it was.
void ParseScript(const CString& text, ScriptProgram& program);

// Parses one expression (Eval), names resolved in `proc` (null: module
// level) of `program`.
ScriptExprPtr ParseScriptExpression(const CString& text, ScriptProgram& program, ScriptProcedure* proc);

// Parses statements run in the running frame of `proc` (Execute inside a
// procedure): its declared names are its slots; a name the text declares
// (Dim, ReDim, Const) is bound with slot kScriptSlotDeclaredHere, any other
// unknown one with kScriptSlotLone, both made in the frame when run.
ScriptBlock ParseScriptStatements(const CString& text, ScriptProgram& program, ScriptProcedure* proc);
constexpr int kScriptSlotLone = -2;
constexpr int kScriptSlotDeclaredHere = -3;

// The deepest nesting of expressions and blocks the parser accepts: more
// is a syntax error rather than an exhausted stack.
constexpr int kScriptMaxNesting = 200;
constexpr int kScriptMaxExprHeight = 1000;
