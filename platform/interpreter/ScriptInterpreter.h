#pragma once
// The evaluator: runs the syntax tree of ScriptParser.h, each block and
// expression in the compiled form it is given the first time it runs
// (ScriptCode.h), what has none by walking the tree. Everything is
// late-bound and case-insensitive; the caller's spelling of names is kept.
// A run-time error travels as a ScriptException up to the statement that
// On Error Resume Next guards, or out of the interpreter to the engine,
// which reports it. A host member's own exception passes through untouched,
// the interpreter's state unwinding with it.
//
// Bounds keep any text from exhausting the process: a call depth (error
// 28), a size for one value and a total of what a run may allocate
// (error 7; the total counts every string and array made, kept or
// not, from the host's call into the script to its return; an array is
// weighed whole when an element is stored, a call's arguments as its
// own copies), a number of steps (statements and loop turns; error 18, as a
// stop request is), and a poll of the site every few tens of
// milliseconds, so that the host can stop a runaway script. The regular
// expressions a script makes have bounds of their own (ScriptRegExp.h).
//
// Instances of the script's classes are objects as host objects are. One
// whose last reference goes is queued and its Class_Terminate run at the
// next safe point (before the next statement, when a call returns, at once
// outside a run): never inside the release, which may come from the middle
// of clearing a value, and never recursively, so that a long chain of
// instances ends without exhausting the stack.

#include "platform/interpreter/ActiveScript.h"
#include "platform/interpreter/HostObject.h"
#include "platform/interpreter/ScriptParser.h"
#include "platform/interpreter/ScriptRegExp.h"
#include "platform/interpreter/Variant.h"

#include "platform/core/String.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

struct ScriptLimits {
    int maxDepth = 250;                   // nested procedure calls
    std::uint64_t maxValueBytes = 1u << 26; // one string, or one array's elements and strings
    std::uint64_t maxTotalBytes = 0;      // all values a run stores, added up; 0: no bound
    std::uint64_t maxSteps = 0;           // 0: no bound
    unsigned pollInterval = 64;           // steps between two looks at the clock
    unsigned pollMillis = 50;             // time between two polls of the site (0: every look)
    std::uint64_t maxStackBytes = 4u << 20; // machine stack a run may take (error 28 beyond)
    ScriptRegExpLimits regExp;            // the matching of the RegExp objects New makes
};

// A run-time error in flight. `fatal` ones (a stop) pass every
// On Error Resume Next.
struct ScriptException {
    int number = 0;
    CString description;
    CString source;
    CString helpFile; // as Err.Raise gives them
    LONG helpContext = 0;
    int chunk = 0; // which parsed text
    int line = 0;  // 0-based, in that text
    int column = 0;
    bool fatal = false;
};

// A scratch value of the evaluator: it frees what it holds, as ScriptValue
// does, without a call when it holds a plain number.
struct ScriptTemp : VARIANT {
    ScriptTemp() = default;
    ScriptTemp(const ScriptTemp&) = delete;
    ScriptTemp& operator=(const ScriptTemp&) = delete;
    ~ScriptTemp()
    {
        if (vt >= VT_BSTR)
            VariantClear(this);
    }
};

class ScriptErrObject;
class IBuiltinHost;
class ScriptBuiltinBridge;
class ScriptInstance;

// The most instances of script classes alive at once ("Out of memory", 7,
// beyond); each also counts towards the run's total of allocations.
constexpr size_t kScriptMaxInstances = 1u << 18;

class ScriptInterpreter {
public:
    explicit ScriptInterpreter(const ScriptLimits& limits = ScriptLimits());
    ~ScriptInterpreter();
    ScriptInterpreter(const ScriptInterpreter&) = delete;
    ScriptInterpreter& operator=(const ScriptInterpreter&) = delete;

    ScriptLimits& Limits() { return m_limits; }
    void SetLimits(const ScriptLimits& limits)
    {
        m_limits = limits;
        m_nextPoll = m_steps + (limits.pollInterval ? limits.pollInterval : 1);
        m_regExpBudget->limits = limits.regExp;
    }
    void SetSite(IActiveScriptSite* site) { m_site = site; }

    // Names the script may use; the object comes from the site's
    // GetItemInfo the first time. `flags` as AddNamedItem's.
    void AddNamedItem(const CString& name, DWORD flags);
    // Releases the named items' objects (kept: their names).
    void ReleaseNamedObjects();

    // Parses a text (ScriptSyntaxError on failure, nothing changed).
    // Returns its chunk number, which errors in it carry.
    int Parse(const CString& text);
    const CString& ChunkText(int chunk) const;
    // Runs the global code of texts not run yet.
    void RunPendingCode();

    // A procedure of the script by name (-1: none).
    int FindProcedure(const CString& name) const;
    int ProcedureCount() const { return static_cast<int>(m_program.procedures.size()); }
    const ScriptProcedure& Procedure(int index) const { return *m_program.procedures[static_cast<size_t>(index)]; }
    // A module variable by name (-1: none).
    int FindGlobal(const CString& name) const;
    int GlobalCount() const { return static_cast<int>(m_globals.size()); }
    // Calls procedure `index` for the host: arguments in reverse order, by
    // reference where the host passes VT_BYREF. A class's procedure runs on
    // instance `me`.
    void CallProcedure(int index, DISPPARAMS& params, VARIANT* result, ScriptInstance* me = nullptr);
    void GetGlobal(int slot, VARIANT* result);
    void PutGlobal(int slot, const VARIANT& value);
    // Evaluates an expression text in the current scope (Eval).
    void Evaluate(const CString& text, VARIANT* result);
    // Execute (the current scope) and ExecuteGlobal: runs statements.
    void ExecuteText(const CString& text, bool global);
    // GetRef: an object whose default member calls procedure `name`;
    // false when there is none.
    bool ProcedureReference(const CString& name, VARIANT* result);
    // How a call from outside a run (a host calling a procedure reference)
    // enters the script: the engine reports its errors. Without one the
    // error goes back to the caller as DISP_E_EXCEPTION.
    using EntryRunner = std::function<HRESULT(const std::function<void()>&)>;
    void SetEntryRunner(EntryRunner runner) { m_entry = std::move(runner); }
    HRESULT RunEntry(const std::function<void()>& work);
    // True while the script itself invokes `object` (not a host on its own).
    bool IsScriptCallee(const IScriptObject* object) const { return m_hostCallee == object; }
    // "Out of memory" where the script stands, for an allocation that failed.
    ScriptException OutOfMemoryError() const;
    // An error that passes every On Error, where the run stands.
    ScriptException FatalError(int number) const;

    // The stop request: the next step raises "interrupted".
    void RequestStop()
    {
        m_stopRequested = true;
        m_nextPoll = m_steps + 1;
    }
    bool IsRunning() const { return m_depth > 0 || m_running > 0; }
    // Forgets the code, the variables and the named items' objects.
    void Reset();

    // Runs Class_Terminate of the instances whose last reference went, and
    // ends them; nothing while that is already under way.
    void DrainDying()
    {
        if (!m_dying.empty() && !m_draining)
            EndDying();
    }

    // Statements and loop turns run so far.
    std::uint64_t Steps() const { return m_steps; }

    // Used by the Err object and built-ins.
    [[noreturn]] void Raise(int number, const CString& detail = CString());
    [[noreturn]] void RaiseWith(int number, const CString& description, const CString& source);
    IActiveScriptSite* Site() const { return m_site; }

    struct Frame;
    struct NamedItem;
    struct CodeSlot;
    struct Resolved;

private:
    enum class Flow { Normal, ExitDo, ExitFor, ExitProc };

    Flow ExecBlock(const ScriptBlock& block);
    // The compiled form of a block (ScriptCode.cpp); Flow::Normal also
    // when it ends.
    Flow RunBlock(const ScriptBlockCode& code);
    void EmitBlock(const ScriptBlock& block, ScriptBlockCode& code, int height, int exitFor,
                   std::vector<int>* exitForJumps);
    Flow Exec(const ScriptStmt& s);
    void ExecAssign(const ScriptAssignStmt& s);
    void ExecAssignTree(const ScriptAssignStmt& s);
    // The store of an assignment whose value is evaluated (taken over).
    void AssignValue(const ScriptAssignStmt& s, ScriptValue& value);
    void ExecDim(const ScriptDimStmt& s);
    Flow ExecFor(const ScriptForStmt& s);
    // A For's head (the variable set to its first value), its test before
    // each turn and its step after one.
    void ForBegin(const ScriptForStmt& s, VARIANT& step, double& limit, double& stepValue);
    bool ForTurns(const ScriptForStmt& s, double limit, double stepValue);
    void ForAdvance(const ScriptForStmt& s, const VARIANT& step);
    Flow ExecForEach(const ScriptForStmt& s);
    Flow ExecForEachItem(const ScriptForStmt& s, IScriptObject* collection);
    Flow ForEachTurn(const ScriptForStmt& s, VARIANT& item);
    Flow ExecLoop(const ScriptLoopStmt& s);
    Flow ExecSelect(const ScriptSelectStmt& s);
    Flow ExecWith(const ScriptWithStmt& s);
    void AtHead(const ScriptExpr& test);

    void Eval(const ScriptExpr& e, VARIANT& out);
    const VARIANT& Operand(const ScriptExpr& e, VARIANT& temp);
    bool IsQuiet(const ScriptExpr& e, int depth);
    const VARIANT& LeftOperand(const ScriptExpr& left, const ScriptExpr& right, VARIANT& temp);
    bool FastBinary(ScriptBinary op, const VARIANT& l, const VARIANT& r, VARIANT& out);
    void BinaryValue(ScriptBinary op, const VARIANT& l, const VARIANT& r, VARIANT& out);
    bool Truth(const VARIANT& value);
    bool EvalCondition(const ScriptExpr& e);
    // The test of an If, ElseIf or loop: under On Error Resume Next an error
    // in it is recorded in Err and `onError` is the outcome, so the statement
    // run next is the one that follows the test.
    bool EvalHeadCondition(const ScriptExpr& e, bool onError);
    // The object an expression gives: 424 for no object, 91 for Nothing.
    ScriptObjectPtr EvalObject(const ScriptExpr& e);
    // A call, an element or a member read: `out` null for a statement.
    void EvalInvoke(const ScriptExpr& target, const std::vector<ScriptExprPtr>& args, bool parens, VARIANT* out);
    void InvokeHost(IScriptObject* object, DISPID id, const CString& name, WORD flags,
                    const std::vector<ScriptExprPtr>& args, const VARIANT* putValue, VARIANT* out);
    void CallScript(int index, const std::vector<ScriptExprPtr>& args, VARIANT* out);
    void CallScriptIn(int index, Frame& frame, const std::vector<ScriptExprPtr>& args, VARIANT* out);
    void CallProcedureIn(int index, DISPPARAMS& params, VARIANT* result, ScriptInstance* me);
    void CallBuiltin(int index, const std::vector<ScriptExprPtr>& args, VARIANT* out);
    // Built-in `index` on values (first first): its errors raised, its result weighed.
    void RunBuiltin(int index, const VARIANT* values, int count, VARIANT& result);
    void RunProcedure(int index, Frame& frame, VARIANT* out);
    void EvalNew(const ScriptNewExpr& e, VARIANT& out);

    // Compiled expressions (ScriptCode.cpp). EvalCompiled answers false,
    // having run nothing, for an expression without a compiled form.
    struct CodeScope;
    bool EvalCompiled(const ScriptExpr& e, VARIANT& out);
    bool ConditionCompiled(const ScriptExpr& e, bool& holds);
    // An assignment of a compiled value to a variable; false, having run
    // nothing, for any other.
    bool AssignCompiled(const ScriptAssignStmt& s);
    void AssignWith(const ScriptAssignStmt& s, ScriptExprCode& code, size_t base);
    bool ConditionWith(const ScriptExprCode& code, size_t base);
    // Room on the compiled expressions' stack, all calls together (none:
    // what would go beyond runs as a tree).
    bool CodeRoom(int depth) const { return m_codeTop + static_cast<size_t>(depth) <= kCodeStackSize; }
    static constexpr size_t kCodeStackSize = 4096;
    const ScriptExprCode* CodeOf(const ScriptExpr& e);
    const ScriptExprCode* CompiledNow(const ScriptExpr& e);
    void Emit(const ScriptExpr& e, ScriptExprCode& code, int height);
    ScriptOperand LeafOf(const ScriptExpr& e);
    bool IsBuiltinCall(const ScriptExpr& e);
    // A name found to be a built-in still is one where the script stands.
    bool StillBuiltin(ScriptNameExpr& n);
    void RunCode(const ScriptExprCode& code, size_t from, size_t to);
    void Settle(const ScriptOperand& o, const VARIANT*& v, VARIANT& temp);
    void GeneralOperation(const ScriptInstr& i, CodeSlot* first, const VARIANT* l, const VARIANT* r);
    template <ScriptWhere A, ScriptWhere B>
    void Operate(const ScriptInstr& i, CodeSlot* stack, VARIANT* const* slots);
    void CallCompiledBuiltin(const ScriptInstr& i, CodeSlot* first, VARIANT* const* slots);
    void Unary(const ScriptInstr& i, CodeSlot* stack, VARIANT* const* slots);
    bool QuickCall(const ScriptInstr& i, CodeSlot* first, VARIANT* const* slots);
    void Freeze();
    void ReleaseCode(size_t base); // InterpreterFrame.h
    void ReleaseCodeFrom(size_t base);

    // Instances: a member run for whoever invokes one, the queue of those
    // whose last reference went, and their end when the code goes.
    HRESULT InvokeInstance(ScriptInstance& me, DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result,
                           EXCEPINFO* excep);
    HRESULT InvokeField(VARIANT& field, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep);
    void Dispose(ScriptInstance* instance);
    void EndDying();
    void EndInstances();

    // An object of the built-in class `name` (New): 506 when none has that name.
    ScriptObjectPtr NewObject(const CString& name);
    // `declares`: a name nothing answers to is made even under Option Explicit.
    Resolved Resolve(ScriptNameExpr& n, bool create, bool declares = false);
    IScriptObject* NamedObject(int index);
    VARIANT* ElementOf(VARIANT& array, const std::vector<ScriptExprPtr>& indices);
    void Store(VARIANT& target, VARIANT& value); // takes `value` over
    void Account(const VARIANT& v);
    void Charge(std::uint64_t bytes);
    void Step()
    {
        if (++m_steps >= m_nextPoll)
            Poll();
    }
    // The variable a counting loop's name stands for.
    VARIANT* Variable(ScriptNameExpr& n); // InterpreterFrame.h
    VARIANT* VariableOf(ScriptNameExpr& n);
    void CheckStack();
    void Poll();
    void ClearErr();
    [[noreturn]] void RaiseOfInvoke(HRESULT hr, const EXCEPINFO& ei, const CString& member);
    LONG BoundOf(const VARIANT& v);
    IBuiltinHost& BuiltinHost();
    IScriptObject* MeObject(); // the instance the running procedure belongs to, or null
    void SetErr(const ScriptException& e);
    void TakeHostObjects(VARIANT& v);

    friend class ScriptErrObject;
    friend class ScriptBuiltinBridge;
    friend struct CodeScope;
    friend class ScriptInstance;

    ScriptLimits m_limits;
    IActiveScriptSite* m_site = nullptr;
    ScriptProgram m_program;
    std::vector<CString> m_chunks;
    std::vector<int> m_procChunk;
    size_t m_nextCode = 0;
    std::deque<ScriptValue> m_globals;
    std::vector<NamedItem> m_items;
    unsigned m_generation = 1;
    Frame* m_frame = nullptr;
    std::unique_ptr<Frame> m_moduleFrame;
    int m_depth = 0;
    int m_running = 0;
    std::uintptr_t m_stackBase = 0;
    int m_line = 0;
    int m_column = 0;
    int m_chunk = 0;
    std::uint64_t m_steps = 0;
    std::uint64_t m_nextPoll = 0;
    std::uint64_t m_allocated = 0;
    std::int64_t m_lastPoll = 0; // steady clock, milliseconds
    bool m_stopRequested = false;
    int m_loudBuiltins[3] = {-1, -1, -1};
    int m_boundBuiltins[2] = {-1, -1}; // LBound, UBound: they read no element
    // The compiled expressions' stack: entries below m_codeTop are in use,
    // those below m_frozenTo hold values of their own.
    std::unique_ptr<CodeSlot[]> m_codeStack;
    size_t m_codeTop = 0;
    size_t m_frozenTo = 0;
    ScriptErrObject* m_err = nullptr;
    std::unique_ptr<ScriptBuiltinBridge> m_bridge;
    ScriptObjectPtr m_errProxy;
    EntryRunner m_entry;
    const IScriptObject* m_hostCallee = nullptr; // what InvokeHost is calling
    // What procedure references reach; cleared when the interpreter goes.
    std::shared_ptr<ScriptInterpreter*> m_self;
    // What the RegExp objects share: their bounds (m_limits.regExp) and work.
    std::shared_ptr<ScriptRegExpBudget> m_regExpBudget = std::make_shared<ScriptRegExpBudget>();
    std::unordered_set<ScriptInstance*> m_instances; // alive, not let go
    std::deque<ScriptInstance*> m_dying;             // last reference gone, Class_Terminate to run
    bool m_draining = false;
    bool m_closing = false; // the code goes: instances left (cycles, hosts') end without Class_Terminate
    std::uint64_t m_terminatesLeft = ~std::uint64_t(0); // bounded while the code goes
};
