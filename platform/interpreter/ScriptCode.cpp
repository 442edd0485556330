/*
 * Turns expressions and statement blocks into flat lists of steps and runs them with jump tables
 * over one shared stack, m_codeStack. Emit and EmitBlock lay the steps out; CodeOf compiles an
 * expression on first use and checks on later uses that the names it took for built-ins still are.
 * RunCode leaves one entry per expression, which EvalCompiled, ConditionWith and AssignWith take.
 * Entries may point at variables instead of copying them, so Freeze has to come before whatever
 * can run script or host code. What cannot be compiled becomes a Tree step or is refused with
 * false, and the caller walks the syntax tree instead.
 */
#include "platform/interpreter/ScriptCode.h"

#include "platform/interpreter/Builtins.h"
#include "platform/interpreter/BuiltinTable.h"
#include "platform/interpreter/InterpreterFrame.h"
#include "platform/interpreter/InterpreterValues.h"
#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <limits>

// The handle owns its code, so the compiled form lives as long as the expression that holds the
// handle.
ScriptCodeHandle::~ScriptCodeHandle()
{
    delete code;
}

// The old code is deleted before the new is stored, so `made` must not be the code already held.
// Null with TreeOnly drops the code and sends later evaluations to the tree.
void ScriptCodeHandle::Reset(ScriptExprCode* made, State now)
{
    delete code;
    code = made;
    state = now;
}

// ---------------------------------------------------------------------------
// Compiling

// A call of a built-in that reaches neither the script nor the host, as
// the name stands now.
bool ScriptInterpreter::IsBuiltinCall(const ScriptExpr& e)
{
    if (e.kind != ScriptExprKind::Call)
        return false;
    const auto& c = static_cast<const ScriptCallExpr&>(e);
    // The argument count is stored in a single byte of the instruction, so 255 is the most it can
    // hold.
    if (c.target->kind != ScriptExprKind::Name || c.args.size() > 255)
        return false;
    auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*c.target));
    if (n.bind != ScriptNameBind::Dynamic || n.resultOf >= 0)
        return false;
    Resolved r;
    // A lookup that raises must not surface while compiling. The call becomes a Tree step instead,
    // and is evaluated in its proper turn.
    try {
        r = Resolve(n, false);
    } catch (const ScriptException&) {
        return false;
    }
    // These three go through a Tree step, which freezes the stack first. The Builtin step freezes
    // only for an object or array argument, so a built-in that can run other code must not reach
    // it.
    return r.kind == Resolved::Builtin && r.index != m_loudBuiltins[0] && r.index != m_loudBuiltins[1] &&
           r.index != m_loudBuiltins[2];
}

// A literal or a variable read where it is; Stack for anything else.
ScriptOperand ScriptInterpreter::LeafOf(const ScriptExpr& e)
{
    const ScriptExpr* x = &e;
    // Parentheses add no step of their own: ((x)) is the same leaf as x.
    while (x->kind == ScriptExprKind::Paren)
        x = static_cast<const ScriptUnaryExpr*>(x)->operand.get();
    ScriptOperand o;
    if (x->kind == ScriptExprKind::Literal) {
        o.where = ScriptWhere::Fixed;
        // A literal cannot change while the other operand runs, so `operands` in Emit may leave it
        // in place where a variable has to be stacked.
        o.literal = true;
        o.fixed = &static_cast<const ScriptLiteralExpr*>(x)->value;
    } else if (x->kind == ScriptExprKind::Name) {
        const auto& n = static_cast<const ScriptNameExpr&>(*x);
        if (n.bind == ScriptNameBind::Local) {
            o.where = ScriptWhere::Local;
            o.index = n.slot;
        } else if (n.bind == ScriptNameBind::Global) {
            o.where = ScriptWhere::Fixed;
            o.index = n.slot;
            // The address goes into the compiled code, which therefore stays valid only while the
            // elements of m_globals keep their places.
            o.fixed = &m_globals[static_cast<size_t>(n.slot)];
        }
    }
    return o;
}

// Emits operands before their operator, so that running the code for `e` leaves exactly one new
// entry at stack index `height`. `height` counts the entries already waiting below, and the
// largest height plus one becomes c.depth, the room asked for before a run.
void ScriptInterpreter::Emit(const ScriptExpr& e, ScriptExprCode& c, int height)
{
    auto add = [&](ScriptOp op, int index = 0, const ScriptExpr* node = nullptr) -> ScriptInstr& {
        ScriptInstr& i = c.code.emplace_back();
        i.op = op;
        i.index = index;
        i.node = node;
        return i;
    };
    // The two operands of an operator: a variable on the left is stacked
    // (read before the right one runs) unless the right one is a leaf too.
    auto operands = [&](const ScriptExpr& left, const ScriptExpr& right, ScriptOperand& a, ScriptOperand& b) -> int {
        a = LeafOf(left);
        b = LeafOf(right);
        int pops = 0;
        // With variables a, b and c, a + b * c becomes a push of a, an Operate on b and c in
        // place, and an Operate on two stack entries: depth 2, two pops. For 5 + b * c the literal
        // stays where it is, giving two steps, depth 1 and one pop.
        if (b.where == ScriptWhere::Stack && !a.literal)
            a.where = ScriptWhere::Stack;
        if (a.where == ScriptWhere::Stack) {
            Emit(left, c, height);
            ++pops;
        }
        if (b.where == ScriptWhere::Stack) {
            Emit(right, c, height + pops);
            ++pops;
        }
        return pops;
    };
    c.depth = std::max(c.depth, height + 1);
    switch (e.kind) {
    case ScriptExprKind::Literal:
    case ScriptExprKind::Name: {
        // A name bound to neither a local slot nor a global is looked up as it runs, so it becomes
        // a Tree step.
        ScriptOperand leaf = LeafOf(e);
        if (leaf.where == ScriptWhere::Local)
            add(ScriptOp::PushLocal, leaf.index);
        else if (leaf.where == ScriptWhere::Fixed)
            add(ScriptOp::PushFixed).a = leaf;
        else
            add(ScriptOp::Tree, 0, &e);
        return;
    }
    case ScriptExprKind::Paren:
        Emit(*static_cast<const ScriptUnaryExpr&>(e).operand, c, height);
        return;
    case ScriptExprKind::Negate:
    case ScriptExprKind::Not: {
        const ScriptExpr& operand = *static_cast<const ScriptUnaryExpr&>(e).operand;
        ScriptOperand a = LeafOf(operand);
        if (a.where == ScriptWhere::Stack)
            Emit(operand, c, height);
        // The reference points into c.code, which may move as it grows. The operand is therefore
        // emitted first, and nothing is added while `i` is in use; the other cases keep the same
        // order.
        ScriptInstr& i = add(e.kind == ScriptExprKind::Negate ? ScriptOp::Negate : ScriptOp::Not);
        i.a = a;
        i.pops = a.where == ScriptWhere::Stack ? 1 : 0;
        return;
    }
    case ScriptExprKind::Binary: {
        const auto& x = static_cast<const ScriptBinaryExpr&>(e);
        ScriptOperand a, b;
        int pops = operands(*x.left, *x.right, a, b);
        // The places of the two operands pick one of nine Operate forms, so running the step needs
        // no test of where they are.
        ScriptInstr& i = add(OperateOf(a.where, b.where));
        i.sub = static_cast<std::uint8_t>(x.op);
        i.a = a;
        i.b = b;
        i.pops = static_cast<std::uint8_t>(pops);
        return;
    }
    case ScriptExprKind::Compare: {
        const auto& k = static_cast<const ScriptCompareExpr&>(e);
        ScriptOperand a, b;
        int pops = operands(*k.left, *k.right, a, b);
        ScriptInstr& i = add(OperateOf(a.where, b.where));
        i.compare = true;
        i.sub = static_cast<std::uint8_t>(k.relation);
        i.flags = static_cast<std::uint8_t>(k.literalFlags);
        i.a = a;
        i.b = b;
        i.pops = static_cast<std::uint8_t>(pops);
        return;
    }
    case ScriptExprKind::Call:
        if (IsBuiltinCall(e)) {
            const auto& call = static_cast<const ScriptCallExpr&>(e);
            auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*call.target));
            // A single leaf argument is read in place. Two or more arguments are all stacked,
            // leaves included, so that they lie next to each other. With no argument the operand
            // keeps its default place, Stack, and the step pops nothing.
            ScriptOperand a = call.args.size() == 1 ? LeafOf(*call.args[0]) : ScriptOperand();
            if (a.where == ScriptWhere::Stack)
                for (size_t k = 0; k < call.args.size(); ++k)
                    Emit(*call.args[k], c, height + static_cast<int>(k));
            ScriptInstr& i = add(ScriptOp::Builtin, n.cache.index, &n);
            i.count = static_cast<std::uint8_t>(call.args.size());
            if (i.count == 1)
                i.quick = QuickBuiltinOf(n.cache.index);
            i.a = a;
            i.pops = a.where == ScriptWhere::Stack ? i.count : 0;
            // Remembered so that CompiledNow can check later that these names still stand for
            // built-ins.
            c.builtins.push_back(&n);
            return;
        }
        break;
    default:
        break;
    }
    add(ScriptOp::Tree, 0, &e);
}

// The quick check made on every use. Code is taken as it is when no generation has passed since it
// was checked and the running frame has no variables made by Execute; otherwise CompiledNow
// decides.
const ScriptExprCode* ScriptInterpreter::CodeOf(const ScriptExpr& e)
{
    ScriptCodeHandle& h = e.compiled;
    if (h.state == ScriptCodeHandle::Compiled && h.code->generation == m_generation && m_frame->extraIndex.empty())
        return h.code;
    return CompiledNow(e);
}

// Compiles on first use, or checks older code name by name. Null means that the expression is to
// be walked as a tree; nothing has been evaluated by then.
const ScriptExprCode* ScriptInterpreter::CompiledNow(const ScriptExpr& e)
{
    ScriptCodeHandle& h = e.compiled;
    if (h.state == ScriptCodeHandle::Compiled) {
        // A built-in's name may have come to stand for something else: a
        // name the program declares since, or one Execute made in this frame.
        ScriptExprCode* code = h.code;
        if (code->generation == m_generation && m_frame->extraIndex.empty())
            return code;
        for (ScriptNameExpr* n : code->builtins) {
            if (!StillBuiltin(*n)) {
                // One name that changed its meaning condemns the whole expression, as its index is
                // built into the code. Nothing here leads out of TreeOnly again, so it is not
                // compiled anew.
                h.Reset(nullptr, ScriptCodeHandle::TreeOnly);
                return nullptr;
            }
        }
        // With Execute's variables present the check holds for this frame alone. The stamp is then
        // left old, so the next use checks again.
        if (m_frame->extraIndex.empty())
            code->generation = m_generation;
        return code;
    }
    if (h.state == ScriptCodeHandle::TreeOnly)
        return nullptr;
    const ScriptExpr* root = &e;
    while (root->kind == ScriptExprKind::Paren)
        root = static_cast<const ScriptUnaryExpr*>(root)->operand.get();
    // A lone literal, variable or ordinary call gains nothing from being compiled. It is marked
    // TreeOnly so that this question is asked once.
    bool worth = root->kind == ScriptExprKind::Binary || root->kind == ScriptExprKind::Compare ||
                 root->kind == ScriptExprKind::Negate || root->kind == ScriptExprKind::Not || IsBuiltinCall(*root);
    if (!worth) {
        h.state = ScriptCodeHandle::TreeOnly;
        return nullptr;
    }
    auto* made = new ScriptExprCode;
    Emit(e, *made, 0);
    // The same rule as for a later check: the current generation is stamped only when the names
    // were resolved in a frame without Execute's variables.
    made->generation = m_frame->extraIndex.empty() ? m_generation : 0;
    h.Reset(made, ScriptCodeHandle::Compiled);
    return made;
}

// ---------------------------------------------------------------------------
// Running

// The entries an evaluation stacked, let go however it ends.
struct ScriptInterpreter::CodeScope {
    ScriptInterpreter& in;
    size_t base;
    // Runs on a return as well as on an exception, so an error halfway through an expression
    // leaves no entries behind.
    ~CodeScope() { in.ReleaseCode(base); }
};

// Keeps the rule the pushes count on: entries at or above m_codeTop are Empty and have a null
// `in`, so a new entry can be written without clearing it. m_frozenTo comes down too, as it must
// not pass the top.
void ScriptInterpreter::ReleaseCodeFrom(size_t base)
{
    CodeSlot* stack = m_codeStack.get();
    for (size_t i = base; i < m_codeTop; ++i) {
        if (stack[i].own.vt >= VT_BSTR)
            VariantClear(&stack[i].own);
        stack[i].own.vt = VT_EMPTY;
        stack[i].in = nullptr;
    }
    m_codeTop = base;
    m_frozenTo = std::min(m_frozenTo, base);
}

// Code is about to run: every value read in place is copied first, so that
// what it changes cannot change an operand already read.
void ScriptInterpreter::Freeze()
{
    CodeSlot* stack = m_codeStack.get();
    // Entries below m_frozenTo already hold values of their own, so repeated calls copy only what
    // was stacked since. In x + F(), where F changes x, the entry for x gets its old value here
    // before F runs.
    for (size_t i = m_frozenTo; i < m_codeTop; ++i) {
        if (stack[i].in) {
            VariantCopy(&stack[i].own, stack[i].in);
            stack[i].in = nullptr;
        }
    }
    m_frozenTo = m_codeTop;
}

namespace {

// The result of an operation on the top `count` entries takes their place.
void Replace(ScriptInterpreter::CodeSlot* stack, size_t& top, size_t& frozenTo, size_t count, VARIANT& result)
{
    // The operands are freed first, so `result` must be a value outside the stack. With `count` 0,
    // when the operands were read in place, nothing is freed and the result becomes a new entry.
    for (size_t i = top - count; i < top; ++i) {
        if (stack[i].own.vt >= VT_BSTR)
            VariantClear(&stack[i].own);
        stack[i].own.vt = VT_EMPTY;
        stack[i].in = nullptr;
    }
    top -= count;
    frozenTo = std::min(frozenTo, top);
    script_values::CopyFields(stack[top].own, result);
    // Ownership has passed to the stack entry by a plain copy of the fields. Emptying `result`
    // keeps its owner from freeing the same string or object a second time.
    VariantInit(&result);
    ++top;
}

} // namespace

namespace {

// An operand where an Operate knows it to be; null for a host's reference
// to a plain type, which is read through a copy.
template <ScriptWhere W>
inline const VARIANT* Take(const ScriptOperand& o, const ScriptInterpreter::CodeSlot* at, VARIANT* const* slots)
{
    if constexpr (W == ScriptWhere::Stack) {
        // A stack entry needs no check for a reference, because pushVariable has already followed
        // it or copied what it pointed to.
        return &at->Value();
    } else {
        const VARIANT* v = W == ScriptWhere::Fixed ? o.fixed : slots[o.index];
        // A reference to another VARIANT is followed. If a reference is still left, it points to a
        // plain type such as a Long, which the operators do not read directly, and null tells the
        // caller to use Settle.
        if (v->vt & VT_BYREF) {
            v = &VariantDeref(*v);
            if (v->vt & VT_BYREF)
                return nullptr;
        }
        return v;
    }
}

// The same, where the operand says it is.
inline const VARIANT* Peek(const ScriptOperand& o, const ScriptInterpreter::CodeSlot* at, VARIANT* const* slots)
{
    switch (o.where) {
    case ScriptWhere::Stack: return Take<ScriptWhere::Stack>(o, at, slots);
    case ScriptWhere::Local: return Take<ScriptWhere::Local>(o, at, slots);
    default: return Take<ScriptWhere::Fixed>(o, at, slots);
    }
}

} // namespace

// An operand in a value of its own when it is read where it is (code is
// about to run, or it is a host's reference to a plain type).
void ScriptInterpreter::Settle(const ScriptOperand& o, const VARIANT*& v, VARIANT& temp)
{
    // Stacked operands are Freeze's business, and one already in `temp` is not copied twice.
    // GeneralOperation relies on this when it settles the same operand a second time.
    if (o.where == ScriptWhere::Stack || (v && v == &temp))
        return;
    // Reads the operand again from its place instead of through `v`, which is null when Take could
    // not read it.
    const VARIANT& where = VariantDeref(o.where == ScriptWhere::Fixed ? *o.fixed : *m_frame->slots[static_cast<size_t>(o.index)]);
    VariantCopyInd(&temp, &where);
    v = &temp;
}

// A one-argument built-in's quick form on a plain argument, its result
// taking the argument's place; false, having done nothing, when it does not
// apply (CallCompiledBuiltin then makes the call).
[[gnu::always_inline]] inline bool ScriptInterpreter::QuickCall(const ScriptInstr& i, CodeSlot* first, VARIANT* const* slots)
{
    const VARIANT* v = Peek(i.a, first, slots);
    VARIANT out;
    // VT_DISPATCH is 9, so numbers, dates and strings pass, while objects, Booleans, error codes,
    // arrays and references take the full call. Nothing has been changed by this point, so
    // returning false is harmless.
    if (!v || v->vt >= VT_DISPATCH || !i.quick(*v, &out))
        return false;
    // The type and the union read apart, as they were written (CopyFields).
    const VARTYPE type = out.vt;
    const std::int64_t bits = out.llVal;
    if (type == VT_BSTR) {
        // Weighed as Charge does, the text let go before an error leaves.
        std::uint64_t weight = static_cast<std::uint64_t>(out.bstrVal->GetLength());
        if (weight > m_limits.maxValueBytes) {
            VariantClear(&out);
            Raise(kScriptErrOutOfMemory);
        }
        // A string result counts towards the run's total even if it is dropped right after. `out`
        // has no owner yet, so each error path clears it by hand before raising.
        m_allocated += weight;
        if (m_limits.maxTotalBytes && m_allocated > m_limits.maxTotalBytes) {
            VariantClear(&out);
            throw OutOfMemoryError();
        }
    }
    // The argument is freed only now, because the quick form read it in place, possibly from this
    // very entry.
    if (i.pops && first->own.vt >= VT_BSTR)
        VariantClear(&first->own);
    first->in = nullptr;
    first->own.vt = type;
    first->own.llVal = bits;
    // An argument read in place had no entry, so the result adds one. A stacked argument gives up
    // its entry and the top stays where it is.
    if (i.pops == 0)
        ++m_codeTop;
    else if (m_frozenTo >= m_codeTop)
        m_frozenTo = m_codeTop - 1;
    return true;
}

// Two integers are done here; anything else by GeneralOperation.
template <ScriptWhere A, ScriptWhere B>
inline void ScriptInterpreter::Operate(const ScriptInstr& i, CodeSlot* stack, VARIANT* const* slots)
{
    // Known at compile time for each of the nine forms. The result goes to the lowest entry taken,
    // or to a new one at the top when both operands were read in place.
    constexpr size_t pops = (A == ScriptWhere::Stack ? 1 : 0) + (B == ScriptWhere::Stack ? 1 : 0);
    CodeSlot* first = stack + (m_codeTop - pops);
    const VARIANT* l = Take<A>(i.a, first, slots);
    const VARIANT* r = Take<B>(i.b, first + (A == ScriptWhere::Stack ? 1 : 0), slots);
    // Either pointer may be null here, and GeneralOperation then settles that operand itself.
    if (!l || !r || !script_values::IsIntegerPair(*l, *r)) {
        GeneralOperation(i, first, l, r);
        return;
    }
    CodeSlot& into = *first;
    if (i.compare) {
        // Two integers: no conversion can change the outcome.
        bool holds = script_values::WholeRelation(static_cast<ScriptRelation>(i.sub), l->vt == VT_I2 ? l->iVal : l->lVal,
                                                  r->vt == VT_I2 ? r->iVal : r->lVal);
        // `l` and `r` may point into this same entry, so both have been read before the type is
        // written over. IntegerOp keeps the same order.
        into.own.vt = VT_BOOL;
        into.own.llVal = holds ? static_cast<std::uint16_t>(VARIANT_TRUE) : 0; // the whole union (CopyFields)
    } else if (!script_values::IntegerOp(static_cast<ScriptBinary>(i.sub), *l, *r, into.own)) {
        // Reached for operators IntegerOp does not do, such as Concat, and for a zero divisor. It
        // has written nothing then, so the operands are still intact.
        GeneralOperation(i, first, l, r);
        return;
    }
    // The entries taken held integers: nothing to free.
    into.in = nullptr;
    if constexpr (pops == 2)
        first[1].in = nullptr;
    // Two pops lower the top by one, one pop leaves it, and none raises it by one. m_frozenTo is
    // then brought back under the new top where needed.
    m_codeTop = m_codeTop - pops + 1;
    if (m_frozenTo >= m_codeTop)
        m_frozenTo = m_codeTop - 1;
}

// Each operation goes straight to the next one's handler (one jump per
// operation, each predicted on its own), as threaded interpreters do.
void ScriptInterpreter::RunCode(const ScriptExprCode& c, size_t from, size_t to)
{
    // Indexed by ScriptOp, so the order here must match the enumeration. The two pushes share a
    // handler, as do Negate and Not, and tell themselves apart by `op`.
    static const void* const kHandlers[] = {
        &&pushVariable, &&pushVariable, &&tree,
        &&operateSS, &&operateSL, &&operateSF, &&operateLS, &&operateLL, &&operateLF, &&operateFS, &&operateFL, &&operateFF,
        &&negate, &&negate, &&builtin,
    };
    static_assert(static_cast<int>(ScriptOp::Builtin) == 14, "one handler for each operation, in their order");
    // Kept for the whole run, even across Eval, so the stack's storage must not move while code is
    // running. The room is asked for with CodeRoom before the run starts.
    CodeSlot* stack = m_codeStack.get();
    size_t& top = m_codeTop;
    VARIANT* const* slots = m_frame->slots.data();
    const ScriptInstr* at = c.code.data() + from;
    const ScriptInstr* const end = c.code.data() + to;
#define SCRIPT_NEXT()                                         \
    do {                                                      \
        if (++at == end)                                      \
            return;                                           \
        goto *kHandlers[static_cast<int>(at->op)];            \
    } while (0)
    // An empty range is a normal case. s = s & "x" compiles to one instruction, and AssignWith
    // first runs everything before the last one, which is nothing.
    if (at == end)
        return;
    goto *kHandlers[static_cast<int>(at->op)];
pushVariable: {
    const ScriptInstr& i = *at;
    const VARIANT& d = VariantDeref(i.op == ScriptOp::PushLocal ? *slots[i.index] : *i.a.fixed);
    CodeSlot& s = stack[top++];
    if (d.vt & VT_BYREF)
        VariantCopyInd(&s.own, &d); // a host's reference to a plain type
    else
        s.in = &d;
    // Usually only the variable's address is stacked. That is enough as long as no other code
    // runs, and Freeze makes the copy when some is about to.
    SCRIPT_NEXT();
}
tree: {
    // The node may run script or host code, so operands that are still read in place have to be
    // copied before it starts.
    Freeze();
    CodeSlot& s = stack[top++];
    // The entry is counted before Eval fills it, so nested evaluations stack above it, and an
    // exception still finds it below the top and frees what it holds.
    m_frozenTo = top;
    Eval(*at->node, s.own);
    // The frame's slots are fetched again, as the code just run may have left the old pointer out
    // of date.
    slots = m_frame->slots.data();
    SCRIPT_NEXT();
}
#define SCRIPT_OPERATE(label, left, right)                                    \
    label:                                                                    \
    Operate<ScriptWhere::left, ScriptWhere::right>(*at, stack, slots);        \
    SCRIPT_NEXT();
    SCRIPT_OPERATE(operateSS, Stack, Stack)
    SCRIPT_OPERATE(operateSL, Stack, Local)
    SCRIPT_OPERATE(operateSF, Stack, Fixed)
    SCRIPT_OPERATE(operateLS, Local, Stack)
    SCRIPT_OPERATE(operateLL, Local, Local)
    SCRIPT_OPERATE(operateLF, Local, Fixed)
    SCRIPT_OPERATE(operateFS, Fixed, Stack)
    SCRIPT_OPERATE(operateFL, Fixed, Local)
    SCRIPT_OPERATE(operateFF, Fixed, Fixed)
#undef SCRIPT_OPERATE
negate:
    Unary(*at, stack, slots);
    SCRIPT_NEXT();
builtin:
    // The quick form is tried first. When it declines, the operands are untouched and the full
    // call starts from the same entries.
    if (at->quick && QuickCall(*at, stack + (top - at->pops), slots))
        SCRIPT_NEXT();
    CallCompiledBuiltin(*at, stack + (top - at->pops), slots);
    slots = m_frame->slots.data();
    SCRIPT_NEXT();
#undef SCRIPT_NEXT
}

// Negate and Not. (No handler of RunCode holds a value to free: it goes
// to the next through a jump no destructor would run on.)
void ScriptInterpreter::Unary(const ScriptInstr& i, CodeSlot* stack, VARIANT* const* slots)
{
    CodeSlot* first = stack + (m_codeTop - i.pops);
    const VARIANT* v = Peek(i.a, first, slots);
    ScriptTemp temp;
    if (!v || script_values::IsObject(*v)) {
        // An object's default member is about to run. Freeze covers the stacked operands and
        // Settle the one read in place; a null `v` needs only Settle.
        if (v)
            Freeze();
        Settle(i.a, v, temp);
        if (i.a.where == ScriptWhere::Stack)
            v = &first->Value();
    }
    ScriptTemp result;
    HRESULT hr = i.op == ScriptOp::Negate ? ScriptNegate(*v, &result) : ScriptNot(*v, &result);
    if (FAILED(hr))
        Raise(ScriptErrorOfStatus(hr));
    Replace(stack, m_codeTop, m_frozenTo, i.pops, result);
}

// A Binary or Compare beyond two integers: strings, other numbers, objects
// (their default members run), Null.
void ScriptInterpreter::GeneralOperation(const ScriptInstr& i, CodeSlot* first, const VARIANT* l, const VARIANT* r)
{
    ScriptTemp lt, rt;
    if (!l) // a host's reference to a plain type
        Settle(i.a, l, lt);
    if (!r)
        Settle(i.b, r, rt);
    // Both operands are settled even if only one is an object, since running its default member
    // could change the variable the other is read from.
    if (script_values::IsObject(*l) || script_values::IsObject(*r)) {
        Freeze(); // their default members run
        Settle(i.a, l, lt);
        Settle(i.b, r, rt);
        if (i.a.where == ScriptWhere::Stack)
            l = &first[0].Value();
        if (i.b.where == ScriptWhere::Stack)
            r = &first[i.a.where == ScriptWhere::Stack ? 1 : 0].Value();
    }
    ScriptTemp result;
    if (!i.compare) {
        BinaryValue(static_cast<ScriptBinary>(i.sub), *l, *r, result);
    } else if (HRESULT hr = ScriptRelational(static_cast<ScriptRelation>(i.sub), *l, *r, &result, kScriptBinaryCompare, i.flags);
               FAILED(hr)) {
        Raise(ScriptErrorOfStatus(hr));
    }
    Replace(m_codeStack.get(), m_codeTop, m_frozenTo, i.pops, result);
}

void ScriptInterpreter::CallCompiledBuiltin(const ScriptInstr& i, CodeSlot* first, VARIANT* const* slots)
{
    size_t count = i.count;
    // An object's default member is host code; an array is walked whole
    // (but for its bounds), on a copy of its own.
    bool bounds = i.index == m_boundBuiltins[0] || i.index == m_boundBuiltins[1];
    ScriptTemp temp, result;
    const VARIANT* args = nullptr;
    VARIANT few[4];
    std::vector<VARIANT> many;
    if (i.a.where != ScriptWhere::Stack) {
        const VARIANT* v = Peek(i.a, first, slots);
        if (!v || script_values::IsObject(*v) || (!bounds && script_values::IsArray(*v))) {
            if (v)
                Freeze();
            Settle(i.a, v, temp);
        }
        args = v; // lent: the built-in only reads it
    } else {
        for (size_t k = 0; k < count; ++k) {
            // An array the entry already owns needs no copy; one read in place through `in` does.
            // A single Freeze covers all the stacked arguments, so the search stops at the first
            // hit.
            const VARIANT& v = first[k].Value();
            if (script_values::IsObject(v) || (!bounds && first[k].in && script_values::IsArray(v))) {
                Freeze();
                break;
            }
        }
        if (count == 1) {
            args = &first[0].Value();
        } else {
            if (count > 4)
                many.resize(count);
            // Up to four arguments need no allocation. The array holds bare copies of the fields
            // while the stack entries keep ownership, so its elements must not be cleared.
            VARIANT* lent = count > 4 ? many.data() : few;
            for (size_t k = 0; k < count; ++k)
                lent[k] = first[k].Value(); // lent: the built-in only reads them
            args = lent;
        }
    }
    RunBuiltin(i.index, args, static_cast<int>(count), result);
    // The entries stay in place until the call has returned, since `args` leads to them or to what
    // they own.
    Replace(m_codeStack.get(), m_codeTop, m_frozenTo, i.pops, result);
}

// False means that nothing has been evaluated yet, so the caller can walk the tree without side
// effects happening twice.
bool ScriptInterpreter::EvalCompiled(const ScriptExpr& e, VARIANT& out)
{
    const ScriptExprCode* c = CodeOf(e);
    if (!c || !CodeRoom(c->depth))
        return false;
    CodeScope scope{*this, m_codeTop};
    RunCode(*c, 0, c->code.size());
    CodeSlot& result = m_codeStack[scope.base];
    // A result still read in place belongs to a variable and is copied. One the entry owns is
    // moved out, leaving the entry Empty for the scope to release.
    if (result.in)
        VariantCopy(&out, result.in);
    else
        script_values::MoveValue(out, result.own);
    return true;
}

bool ScriptInterpreter::ConditionCompiled(const ScriptExpr& e, bool& holds)
{
    if (e.compiled.state == ScriptCodeHandle::TreeOnly)
        return false;
    const ScriptExprCode* c = CodeOf(e);
    if (!c || !CodeRoom(c->depth))
        return false;
    CodeScope scope{*this, m_codeTop};
    holds = ConditionWith(*c, scope.base);
    return true;
}

bool ScriptInterpreter::ConditionWith(const ScriptExprCode& c, size_t base)
{
    RunCode(c, 0, c.code.size());
    // The value is tested while its entry is still on the stack; releasing it is left to the
    // caller.
    return Truth(m_codeStack[base].Value());
}

bool ScriptInterpreter::AssignCompiled(const ScriptAssignStmt& s)
{
    if (s.kind != ScriptStmtKind::Assign || s.target->kind != ScriptExprKind::Name ||
        s.value->compiled.state == ScriptCodeHandle::TreeOnly)
        return false;
    const auto& n = static_cast<const ScriptNameExpr&>(*s.target);
    // Constants and names that are not bound to a slot are refused before the value runs, so the
    // tree's assignment evaluates it just once.
    if (n.isConst || (n.bind != ScriptNameBind::Local && n.bind != ScriptNameBind::Global))
        return false;
    const ScriptExprCode* c = CodeOf(*s.value);
    if (!c || !CodeRoom(c->depth))
        return false;
    CodeScope scope{*this, m_codeTop};
    AssignWith(s, const_cast<ScriptExprCode&>(*c), scope.base);
    return true;
}

// Runs `code`, the value of `s`, from stack entry `base`, and stores it in
// the variable `s` names; what it leaves above `base` is the caller's.
void ScriptInterpreter::AssignWith(const ScriptAssignStmt& s, ScriptExprCode& code, size_t base)
{
    auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*s.target));
    VARIANT* var = Variable(n);
    CodeSlot* stack = m_codeStack.get();
    size_t end = code.code.size();
    // name = name & text: the text grows where it is when the variable,
    // the left operand, is read untouched by any code since.
    const ScriptInstr& last = code.code.back();
    // Negative means not yet decided. The answer depends only on the shape of the code and on the
    // target, so it is worked out once and kept with the code.
    if (code.append < 0) {
        bool concat = IsOperate(last.op) && !last.compare && static_cast<ScriptBinary>(last.sub) == ScriptBinary::Concat;
        const ScriptInstr& first = code.code.front();
        bool local = n.bind == ScriptNameBind::Local;
        auto names = [&](ScriptOp push, const ScriptOperand& o) {
            return local ? push == ScriptOp::PushLocal && first.index == n.slot
                         : push == ScriptOp::PushFixed && o.fixed == var;
        };
        code.append = concat && (last.a.where == ScriptWhere::Stack
                                     ? names(first.op, first.a)
                                     : (local ? last.a.where == ScriptWhere::Local && last.a.index == n.slot
                                              : last.a.where == ScriptWhere::Fixed && last.a.fixed == var));
    }
    if (code.append && var->vt == VT_BSTR) {
        // Everything but the final Concat runs first, so that its right operand is ready. This may
        // change the variable, which is why its type is tested again below.
        RunCode(code, 0, end - 1);
        const VARIANT* text = Peek(last.b, stack + (m_codeTop - (last.b.where == ScriptWhere::Stack ? 1 : 0)),
                                   m_frame->slots.data());
        // For a stacked left operand, the first entry must still point at the variable. It no
        // longer does if Freeze copied it, or if it went into an earlier result: in s = (s & F())
        // & t the first push is s, yet the left operand is the joined text.
        bool untouched = last.a.where != ScriptWhere::Stack || stack[base].in == var;
        if (text && untouched && var->vt == VT_BSTR && text->vt == VT_BSTR) {
            // With 10 characters in the variable and 2 to add, `length` is 12: that is what the
            // bound is checked against, and 24 is charged. Both come before the text is changed,
            // so an error leaves the variable as it was.
            std::uint64_t length = script_values::WeightOf(*var) + script_values::WeightOf(*text);
            if (length > m_limits.maxValueBytes)
                Raise(kScriptErrOutOfMemory);
            Charge(2 * length); // the joined text, then its store, as an assignment counts them
            if (!var->bstrVal)
                var->bstrVal = SysAllocString(CString());
            *var->bstrVal += VariantString(*text);
            ReleaseCodeFrom(base); // what the right side left (the text) goes at once
            return;
        }
        // The shortcut did not apply after all. Only the last instruction is left to run;
        // repeating the earlier ones would repeat their side effects.
        RunCode(code, end - 1, end);
    } else {
        RunCode(code, 0, end);
    }
    CodeSlot& result = stack[base];
    if (result.in) {
        // The source may be the very variable being assigned, so the value gets a copy of its own
        // before Store touches the target.
        VariantCopy(&result.own, result.in);
        result.in = nullptr;
    }
    // Objects and references follow the rules of the ordinary assignment. The value is moved to a
    // local first, so that the stack entry no longer owns it while AssignValue runs.
    if (script_values::IsObject(result.own) || (result.own.vt & VT_BYREF)) {
        ScriptValue value;
        script_values::MoveValue(value, result.own);
        AssignValue(s, value);
        return;
    }
    Store(*var, result.own);
}

// ---------------------------------------------------------------------------
// Blocks

ScriptBlockHandle::~ScriptBlockHandle()
{
    delete code;
}

void ScriptBlockHandle::Reset(ScriptBlockCode* made)
{
    delete code;
    code = made;
}

namespace {
// The entries a For's state takes: its step, its limit and the step as a number.
constexpr int kForState = 3;
} // namespace

// `exitFor`: 1 inside a For laid out in the same code, whose Exit For jumps
// are gathered in `exitForJumps`; -1 when Exit For leaves the block.
void ScriptInterpreter::EmitBlock(const ScriptBlock& block, ScriptBlockCode& c, int height, int exitFor,
                                  std::vector<int>* exitForJumps)
{
    auto add = [&](ScriptStep op, const void* node = nullptr) -> int {
        ScriptStepInstr& i = c.code.emplace_back();
        i.op = op;
        i.node = node;
        // The stack height, relative to the block's base, that a step's failure unwinds to. Steps
        // in a For's body carry three more, so an error there leaves the loop's state alone.
        i.height = height;
        // Stands for "not yet known". The end of each statement fills in the steps still at -1, so
        // inner statements and the cases set by hand keep their own values.
        i.resume = -1;
        return static_cast<int>(c.code.size()) - 1;
    };
    auto at = [&](int pc) -> ScriptStepInstr& { return c.code[static_cast<size_t>(pc)]; };
    c.depth = std::max(c.depth, height);
    for (const ScriptStmtPtr& st : block) {
        size_t first = c.code.size();
        switch (st->kind) {
        case ScriptStmtKind::Assign:
        case ScriptStmtKind::Set: {
            const auto& s = static_cast<const ScriptAssignStmt&>(*st);
            int k = add(ScriptStep::Assign, st.get());
            // A plain assignment to a variable may run its compiled value itself.
            if (s.kind == ScriptStmtKind::Assign && s.target->kind == ScriptExprKind::Name) {
                const auto& n = static_cast<const ScriptNameExpr&>(*s.target);
                // For an Assign step `flow` serves as a flag that RunBlock may run the compiled
                // value directly; for a Return step it holds the Flow to return.
                at(k).flow = !n.isConst && (n.bind == ScriptNameBind::Local || n.bind == ScriptNameBind::Global);
            }
            break;
        }
        case ScriptStmtKind::If: {
            const auto& s = static_cast<const ScriptIfStmt&>(*st);
            std::vector<int> ends;
            for (const auto& [cond, branch] : s.branches) {
                // The first condition belongs to the statement's own head, which RunBlock already
                // places. Only later conditions need a step for theirs.
                if (&cond != &s.branches.front().first)
                    add(ScriptStep::AtHead, cond.get());
                int test = add(ScriptStep::Test, cond.get());
                at(test).resume = test + 1; // a failing test runs its branch
                EmitBlock(branch, c, height, exitFor, exitForJumps);
                ends.push_back(add(ScriptStep::Jump));
                // Nothing in this jump can raise, as it is not a statement's first step. The 0
                // merely keeps the closing loop from filling it in.
                at(ends.back()).resume = 0;
                // If c Then A Else B, with one step for each assignment, is laid out as 0 Test, 1
                // A, 2 Jump, 3 B. The test's target is 3, the jump's is 4, and a failing test
                // resumes at 1.
                at(test).target = static_cast<int>(c.code.size());
            }
            EmitBlock(s.elseBlock, c, height, exitFor, exitForJumps);
            for (int j : ends)
                at(j).target = static_cast<int>(c.code.size());
            break;
        }
        case ScriptStmtKind::For: {
            const auto& s = static_cast<const ScriptForStmt&>(*st);
            std::vector<int> exits;
            int start = add(ScriptStep::ForStart, &s);
            c.depth = std::max(c.depth, height + kForState);
            // The body starts above the loop's three entries and gets its own list of exits, so an
            // Exit For inside it leaves this loop and not an outer one.
            EmitBlock(s.body, c, height + kForState, 1, &exits);
            int next = add(ScriptStep::ForNext, &s);
            // With a body of one step the layout is 0 ForStart, 1 body, 2 ForNext, 3 ForEnd.
            // ForNext goes back to 1, ForStart skips to 3 when there is no turn, and errors in
            // either resume at 4.
            at(next).target = start + 1;
            int end = add(ScriptStep::ForEnd);
            at(start).target = end;
            at(next).height = height;
            for (int k : {start, next, end})
                at(k).resume = end + 1; // a failing head or step ends the loop
            // Exits go to ForEnd and not past it, because that step releases the loop's state.
            for (int j : exits)
                at(j).target = end;
            break;
        }
        case ScriptStmtKind::Exit: {
            auto what = static_cast<const ScriptExitStmt&>(*st).what;
            // Only For loops are laid out as steps here. Exit Do, Exit For without such a loop
            // around it, and leaving the procedure end the block with a Flow for the caller to act
            // on.
            if (what == ScriptExitStmt::For && exitFor >= 0) {
                exitForJumps->push_back(add(ScriptStep::Jump));
                break;
            }
            int r = add(ScriptStep::Return);
            at(r).flow = static_cast<std::uint8_t>(
                what == ScriptExitStmt::Do ? Flow::ExitDo : what == ScriptExitStmt::For ? Flow::ExitFor : Flow::ExitProc);
            break;
        }
        default: {
            int x = add(ScriptStep::Exec, st.get());
            if (exitFor >= 0)
                exitForJumps->push_back(x); // its Exit For reaches this code's loop
            break;
        }
        }
        // Each kind of statement must have added at least one step, or this index would lie past
        // the end.
        ScriptStepInstr& head = c.code[first];
        head.starts = true;
        head.line = st->line;
        head.column = st->column;
        // What fails in the statement goes on with the one after it.
        for (size_t k = first; k < c.code.size(); ++k)
            if (c.code[k].resume < 0)
                c.code[k].resume = static_cast<int>(c.code.size());
    }
}

// A For's test before each turn and its step after one.
bool ScriptInterpreter::ForTurns(const ScriptForStmt& s, double limit, double stepValue)
{
    // The variable may be rebound by the body (a ByRef call): read it again.
    VARIANT& var = VariantDeref(*Variable(*s.variable));
    double current = 0;
    if (script_values::IsIntegral(var.vt)) {
        current = static_cast<double>(script_values::IntegralOf(var));
    } else if (HRESULT hr = ScriptToDouble(var, &current); FAILED(hr)) {
        Raise(ScriptErrorOfStatus(hr));
    }
    // The limit itself still gets a turn: up to 10 by 2, a variable at 10 goes on and one at 12
    // stops. A step of 0 counts as upward, so it repeats until the body takes the variable past
    // the limit.
    return !(stepValue >= 0 ? current > limit : current < limit);
}

// Adds the step with the operators' own widening. An Integer at 32767 plus an Integer 1 becomes
// the Long 32768, and a Byte counter turns into an Integer on its first step.
void ScriptInterpreter::ForAdvance(const ScriptForStmt& s, const VARIANT& step)
{
    VARIANT& after = VariantDeref(*Variable(*s.variable));
    if (script_values::IsIntegral(step.vt) && script_values::IsIntegral(after.vt)) {
        std::int64_t next = script_values::IntegralOf(after) + script_values::IntegralOf(step);
        // A whole number owns nothing: it is written over.
        script_values::SetWholeNumber(after, next, after.vt != VT_I4 && step.vt != VT_I4);
    } else {
        // Adding into a separate value keeps the variable unchanged if the addition fails.
        ScriptValue next;
        if (HRESULT hr = ScriptBinaryOp(ScriptBinary::Add, after, step, &next); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        script_values::MoveValue(after, next);
    }
}

ScriptInterpreter::Flow ScriptInterpreter::RunBlock(const ScriptBlockCode& c)
{
    // In the order of ScriptStep.
    static const void* const kSteps[] = {&&atHead, &&assign, &&exec, &&test, &&jump, &&leave, &&forStep, &&forStep, &&forEnd};
    static_assert(static_cast<int>(ScriptStep::ForEnd) == 8, "one handler for each step, in their order");
    // Leaving the block by a Flow or by an exception also releases the state of the For loops
    // still open in it.
    CodeScope scope{*this, m_codeTop};
    const size_t base = scope.base;
    const ScriptStepInstr* const first = c.code.data();
    const ScriptStepInstr* const end = first + c.code.size();
    // Declared outside the try block, so that the handler still knows which step failed.
    const ScriptStepInstr* at = first;
    // Goes to step `to`: a statement's first step counts and places it.
#define SCRIPT_GOTO(to)                                         \
    do {                                                        \
        at = (to);                                              \
        if (at == end)                                          \
            return Flow::Normal;                                \
        if (at->starts) {                                       \
            DrainDying();                                       \
            m_line = at->line;                                  \
            m_column = at->column;                              \
            Step();                                             \
        }                                                       \
        goto *kSteps[static_cast<int>(at->op)];                 \
    } while (0)
    for (;;) {
        try {
            SCRIPT_GOTO(at);
        atHead:
            AtHead(*static_cast<const ScriptExpr*>(at->node));
            SCRIPT_GOTO(at + 1);
        assign: {
            const auto& s = *static_cast<const ScriptAssignStmt*>(at->node);
            const ScriptCodeHandle& h = s.value->compiled;
            // The same test as in CodeOf, made here to save the calls. When it fails,
            // AssignCompiled compiles or checks the code, and the tree is the last resort.
            if (at->flow && h.state == ScriptCodeHandle::Compiled && h.code->generation == m_generation &&
                m_frame->extraIndex.empty() && CodeRoom(h.code->depth)) {
                // What it leaves, the block lets go (here, or as it goes on after an error).
                size_t from = m_codeTop;
                AssignWith(s, *h.code, from);
                ReleaseCode(from);
            } else if (!AssignCompiled(s)) {
                ExecAssignTree(s);
            }
            SCRIPT_GOTO(at + 1);
        }
        exec: {
            Flow f = Exec(*static_cast<const ScriptStmt*>(at->node));
            if (f == Flow::Normal)
                SCRIPT_GOTO(at + 1);
            // Inside a For of this block, an Exit For out of a nested statement becomes a jump to
            // ForEnd. Otherwise the target is negative and the Flow goes to the caller.
            if (f == Flow::ExitFor && at->target >= 0)
                SCRIPT_GOTO(first + at->target);
            return f;
        }
        test: {
            const auto& e = *static_cast<const ScriptExpr*>(at->node);
            const ScriptCodeHandle& h = e.compiled;
            bool holds;
            if (h.state == ScriptCodeHandle::Compiled && h.code->generation == m_generation &&
                m_frame->extraIndex.empty() && CodeRoom(h.code->depth)) {
                size_t from = m_codeTop;
                holds = ConditionWith(*h.code, from);
                ReleaseCode(from);
            } else {
                // The first run of a condition comes here too, as its code is not yet compiled
                // then.
                holds = EvalCondition(e);
            }
            SCRIPT_GOTO(holds ? at + 1 : first + at->target);
        }
        jump:
            SCRIPT_GOTO(first + at->target);
        leave:
            return static_cast<Flow>(at->flow);
        forStep: {
            const auto& s = *static_cast<const ScriptForStmt*>(at->node);
            // The loop's entries sit at a place fixed by nesting: an outer loop at height 0 has
            // entries 0 to 2, and a loop in its body 3 to 5.
            size_t where = base + static_cast<size_t>(at->height);
            CodeSlot* state = m_codeStack.get() + where;
            bool starting = at->op == ScriptStep::ForStart;
            if (starting) {
                // The three entries are claimed before ForBegin runs, so that whatever it
                // evaluates stacks above them and not over them.
                m_codeTop = where + kForState;
                double limit = 0, stepValue = 0;
                ForBegin(s, state[0].own, limit, stepValue);
                state[1].own.vt = VT_R8;
                state[1].own.dblVal = limit;
                state[2].own.vt = VT_R8;
                state[2].own.dblVal = stepValue;
            } else {
                ForAdvance(s, state[0].own);
            }
            // At the start there may be no turn at all, and control jumps to ForEnd. After
            // ForNext, ForEnd is simply the next step.
            if (!ForTurns(s, state[1].own.dblVal, state[2].own.dblVal))
                SCRIPT_GOTO(starting ? first + at->target : at + 1);
            // A turn is counted even when the body is empty. ForNext's target is then ForNext
            // itself, so no statement would be counted otherwise.
            Step();
            SCRIPT_GOTO(starting ? at + 1 : first + at->target);
        }
        forEnd:
            ReleaseCode(base + static_cast<size_t>(at->height));
            SCRIPT_GOTO(at + 1);
        } catch (const ScriptException& e) {
            // Fatal errors pass through even when errors are being resumed, so a script cannot
            // carry on past them.
            if (e.fatal || !m_frame->resumeNext)
                throw;
            SetErr(e);
            // Drops what the failed step had stacked. For ForStart and ForNext that includes the
            // loop's state, which is why they may resume past ForEnd.
            ReleaseCode(base + static_cast<size_t>(at->height));
            // The outer loop enters the try block again and goes on from here. If the failed
            // statement was the block's last, this is the end and the block finishes normally.
            at = first + at->resume;
        }
    }
#undef SCRIPT_GOTO
}
