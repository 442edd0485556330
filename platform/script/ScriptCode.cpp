/*
 * Turns expressions and statement blocks of the script tree into flat instruction lists and runs
 * them on one value stack, m_codeStack up to m_codeTop, which nested evaluations share. CodeOf
 * compiles an expression at its first use and has its built-in names checked again when
 * m_generation has moved. EvalCompiled, ConditionCompiled and AssignCompiled run the result, or
 * answer false before evaluating anything so that the caller can walk the tree. A stack entry may
 * point at a variable instead of holding a copy, so Freeze must come before any step that can run
 * other code. EmitBlock and RunBlock do the same for statements, each instruction knowing where to
 * go on after an error.
 */
#include "platform/script/ScriptCode.h"

#include "platform/script/Builtins.h"
#include "platform/script/BuiltinTable.h"
#include "platform/script/InterpreterFrame.h"
#include "platform/script/InterpreterValues.h"
#include "platform/script/ScriptErrors.h"
#include "platform/script/ValueOps.h"

#include <algorithm>
#include <limits>

ScriptCodeHandle::~ScriptCodeHandle()
{
    delete code;
}

// Takes ownership of `made` and frees the code held before, so a pointer that CodeOf gave earlier
// is dead after this call. `made` is null when the state becomes TreeOnly.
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
    // The argument count is kept in eight bits of the instruction, hence the limit of 255.
    if (c.target->kind != ScriptExprKind::Name || c.args.size() > 255)
        return false;
    auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*c.target));
    if (n.bind != ScriptNameBind::Dynamic || n.resultOf >= 0)
        return false;
    Resolved r;
    // A name that cannot be resolved must not raise an error while compiling, when the expression
    // may not be due yet. Answering false leaves the call to the tree, which resolves it when its
    // turn comes.
    try {
        r = Resolve(n, false);
    } catch (const ScriptException&) {
        return false;
    }
    return r.kind == Resolved::Builtin && r.index != m_loudBuiltins[0] && r.index != m_loudBuiltins[1] &&
           r.index != m_loudBuiltins[2];
}

// A literal or a variable read where it is; Stack for anything else.
ScriptOperand ScriptInterpreter::LeafOf(const ScriptExpr& e)
{
    // Parentheses are looked through, so ((x)) is read in place just like x.
    const ScriptExpr* x = &e;
    while (x->kind == ScriptExprKind::Paren)
        x = static_cast<const ScriptUnaryExpr*>(x)->operand.get();
    ScriptOperand o;
    if (x->kind == ScriptExprKind::Literal) {
        o.where = ScriptWhere::Fixed;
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
            // The address itself goes into the instruction, so compiled code is good only as long
            // as the elements of m_globals stay where they are.
            o.fixed = &m_globals[static_cast<size_t>(n.slot)];
        }
    }
    return o;
}

// Emits operands before their operator. `height` is the number of entries already stacked when
// this expression starts, and its code leaves exactly one more. For locals a, b and c, (a + b) * c
// gives an Add with pops 0, then a Multiply whose left operand is on the stack, whose right one is
// read in place and whose pops is 1.
void ScriptInterpreter::Emit(const ScriptExpr& e, ScriptExprCode& c, int height)
{
    auto add = [&](ScriptOp op, int index = 0, const ScriptExpr* node = nullptr) -> ScriptInstr& {
        // The reference is good only until the next add or Emit, which may move the vector.
        // Operands are therefore emitted first and the fields filled in straight after.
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
        // In x + g(1) the call may assign x, so x is pushed before it and the Add takes two
        // entries. In 5 + g(1) nothing can change the literal, which stays in place, and the Add
        // takes one.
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
    // The depth gathers the highest stack use of the whole expression. Callers pass it to CodeRoom
    // once, and the pushes in RunCode then check nothing.
    c.depth = std::max(c.depth, height + 1);
    switch (e.kind) {
    case ScriptExprKind::Literal:
    case ScriptExprKind::Name: {
        // A name bound to neither a local nor a global has no fixed place and goes through Eval as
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
        ScriptInstr& i = add(e.kind == ScriptExprKind::Negate ? ScriptOp::Negate : ScriptOp::Not);
        i.a = a;
        i.pops = a.where == ScriptWhere::Stack ? 1 : 0;
        return;
    }
    case ScriptExprKind::Binary: {
        const auto& x = static_cast<const ScriptBinaryExpr&>(e);
        ScriptOperand a, b;
        int pops = operands(*x.left, *x.right, a, b);
        ScriptInstr& i = add(ScriptOp::Binary);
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
        ScriptInstr& i = add(ScriptOp::Compare);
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
            // Only a single argument can be read in place. Len(s) with a local s is one
            // instruction with pops 0, while a call with three arguments pushes all three, left to
            // right, and has pops 3. Without arguments the operand stays Stack and nothing is
            // pushed.
            ScriptOperand a = call.args.size() == 1 ? LeafOf(*call.args[0]) : ScriptOperand();
            if (a.where == ScriptWhere::Stack)
                for (size_t k = 0; k < call.args.size(); ++k)
                    Emit(*call.args[k], c, height + static_cast<int>(k));
            // The index comes from the name's cache, which IsBuiltinCall has just had resolved;
            // the two must stay in this order.
            ScriptInstr& i = add(ScriptOp::Builtin, n.cache.index, &n);
            i.count = static_cast<std::uint8_t>(call.args.size());
            i.a = a;
            i.pops = a.where == ScriptWhere::Stack ? i.count : 0;
            // CompiledNow goes through this list to see whether each name still stands for its
            // built-in.
            c.builtins.push_back(&n);
            return;
        }
        break;
    default:
        break;
    }
    // Whatever has no instruction of its own becomes one Tree step, which Eval works out whole and
    // which leaves one value like any other operand.
    add(ScriptOp::Tree, 0, &e);
}

// Null means that the expression has to be evaluated from the tree. The test here is the short way
// for code already confirmed in this generation; a frame with extra names always takes the long
// way, since one of them may hide a built-in.
const ScriptExprCode* ScriptInterpreter::CodeOf(const ScriptExpr& e)
{
    ScriptCodeHandle& h = e.compiled;
    if (h.state == ScriptCodeHandle::Compiled && h.code->generation == m_generation && m_frame->extraIndex.empty())
        return h.code;
    return CompiledNow(e);
}

const ScriptExprCode* ScriptInterpreter::CompiledNow(const ScriptExpr& e)
{
    ScriptCodeHandle& h = e.compiled;
    if (h.state == ScriptCodeHandle::Compiled) {
        // A built-in's name may have come to stand for something else: a
        // name the program declares since, or one Execute made in this frame.
        ScriptExprCode* code = h.code;
        if (code->generation == m_generation && m_frame->extraIndex.empty())
            return code;
        // One name that has changed its meaning is enough to drop the code, and the expression
        // stays TreeOnly from then on: nothing here compiles it again.
        for (ScriptNameExpr* n : code->builtins) {
            if (!StillBuiltin(*n)) {
                h.Reset(nullptr, ScriptCodeHandle::TreeOnly);
                return nullptr;
            }
        }
        // The check holds for the whole generation only when the frame has no extra names.
        // Otherwise it is true of this frame alone and the stamp is left as it was.
        if (m_frame->extraIndex.empty())
            code->generation = m_generation;
        return code;
    }
    if (h.state == ScriptCodeHandle::TreeOnly)
        return nullptr;
    const ScriptExpr* root = &e;
    while (root->kind == ScriptExprKind::Paren)
        root = static_cast<const ScriptUnaryExpr*>(root)->operand.get();
    // A lone name, literal or other call would compile to a single push or Tree step, with nothing
    // gained over the tree.
    bool worth = root->kind == ScriptExprKind::Binary || root->kind == ScriptExprKind::Compare ||
                 root->kind == ScriptExprKind::Negate || root->kind == ScriptExprKind::Not || IsBuiltinCall(*root);
    if (!worth) {
        h.state = ScriptCodeHandle::TreeOnly;
        return nullptr;
    }
    auto* made = new ScriptExprCode;
    Emit(e, *made, 0);
    // Code made in a frame with extra names gets no stamp of the current generation, so it does
    // not pass as confirmed in another frame.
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
    ~CodeScope()
    {
        // Mostly one value is left, taken or a number.
        if (in.m_codeTop == base + 1 && in.m_codeStack[base].own.vt < VT_BSTR) {
            CodeSlot& last = in.m_codeStack[base];
            last.in = nullptr;
            last.own.vt = VT_EMPTY;
            in.m_codeTop = base;
            if (in.m_frozenTo > base)
                in.m_frozenTo = base;
            return;
        }
        in.ReleaseCode(base);
    }
};

// Drops every entry from `base` up. Entries above m_codeTop must own nothing and point at nothing,
// because a push overwrites them without looking.
void ScriptInterpreter::ReleaseCode(size_t base)
{
    if (m_codeTop == base + 1 && m_codeStack[base].own.vt < VT_BSTR) { // one value, taken or a number
        CodeSlot& last = m_codeStack[base];
        last.in = nullptr;
        last.own.vt = VT_EMPTY;
        m_codeTop = base;
        m_frozenTo = std::min(m_frozenTo, base);
        return;
    }
    CodeSlot* stack = m_codeStack.get();
    for (size_t i = base; i < m_codeTop; ++i) {
        // Types below VT_BSTR, from Empty to dates, own no memory and need only their type reset.
        if (stack[i].own.vt >= VT_BSTR)
            VariantClear(&stack[i].own);
        stack[i].own.vt = VT_EMPTY;
        stack[i].in = nullptr;
    }
    m_codeTop = base;
    // m_frozenTo never exceeds m_codeTop; left higher, it would make Freeze skip entries pushed
    // later.
    m_frozenTo = std::min(m_frozenTo, base);
}

// Code is about to run: every value read in place is copied first, so that
// what it changes cannot change an operand already read.
void ScriptInterpreter::Freeze()
{
    // Entries below m_frozenTo are known to hold their own values, so repeated calls look only at
    // what was pushed since. With m_frozenTo at 2 and three entries stacked, only the third is
    // examined.
    CodeSlot* stack = m_codeStack.get();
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
    // The operands are freed only now that the result exists apart from them. With a count of 0
    // nothing is freed and the result becomes a new entry on top.
    for (size_t i = top - count; i < top; ++i) {
        if (stack[i].own.vt >= VT_BSTR)
            VariantClear(&stack[i].own);
        stack[i].own.vt = VT_EMPTY;
        stack[i].in = nullptr;
    }
    top -= count;
    frozenTo = std::min(frozenTo, top);
    // The plain copy hands over ownership of any string or object. The caller's variable is then
    // emptied, otherwise its destructor would free what the stack now holds.
    stack[top].own = result;
    VariantInit(&result);
    ++top;
}

} // namespace

namespace {

// An operand where it is, or the stack entry `at`; null for a host's
// reference to a plain type, which is read through a copy (Settle).
inline const VARIANT* Peek(const ScriptOperand& o, const ScriptInterpreter::CodeSlot* at, VARIANT* const* slots)
{
    const VARIANT* v;
    if (o.where == ScriptWhere::Stack)
        return &at->Value();
    v = o.where == ScriptWhere::Fixed ? o.fixed : slots[o.index];
    // A slot may refer to another VARIANT, which can still be read without a copy once the
    // reference is followed.
    if (v->vt == (VT_BYREF | VT_VARIANT))
        v = &VariantDeref(*v);
    return (v->vt & VT_BYREF) ? nullptr : v;
}

} // namespace

// An operand in a value of its own when it is read where it is (code is
// about to run, or it is a host's reference to a plain type).
void ScriptInterpreter::Settle(const ScriptOperand& o, const VARIANT*& v, VARIANT& temp)
{
    // A stacked operand needs no copy here, and one already settled is left alone, so
    // GeneralOperation can call this twice for the same operand.
    if (o.where == ScriptWhere::Stack || (v && v == &temp))
        return;
    const VARIANT& where = VariantDeref(o.where == ScriptWhere::Fixed ? *o.fixed : *m_frame->slots[static_cast<size_t>(o.index)]);
    VariantCopyInd(&temp, &where);
    v = &temp;
}

// Runs the instructions from `from` up to but not including `to`; AssignCompiled uses the range to
// hold back the last one.
void ScriptInterpreter::RunCode(const ScriptExprCode& c, size_t from, size_t to)
{
    // This pointer is kept across Eval and the built-ins, so m_codeStack must not be reallocated
    // during a run, and CodeRoom must have agreed to c.depth beforehand.
    CodeSlot* stack = m_codeStack.get();
    size_t& top = m_codeTop;
    VARIANT* const* slots = m_frame->slots.data();
    for (size_t pc = from; pc < to; ++pc) {
        const ScriptInstr& i = c.code[pc];
        switch (i.op) {
        case ScriptOp::PushLocal:
        case ScriptOp::PushFixed: {
            const VARIANT& d = VariantDeref(i.op == ScriptOp::PushLocal ? *slots[i.index] : *i.a.fixed);
            // Normally only the variable's address is pushed. The copy is put off until Freeze,
            // and is never made when the operation finishes before any other code runs.
            CodeSlot& s = stack[top++];
            if (d.vt & VT_BYREF)
                VariantCopyInd(&s.own, &d); // a host's reference to a plain type
            else
                s.in = &d;
            break;
        }
        case ScriptOp::Tree: {
            // Earlier operands are copied before the evaluation. The new entry is counted before
            // Eval starts, so nested evaluations stack above it and an exception finds it within
            // the range to release.
            Freeze();
            CodeSlot& s = stack[top++];
            m_frozenTo = top;
            Eval(*i.node, s.own);
            // The code just run may have added variables to the frame and so moved the array of
            // slots.
            slots = m_frame->slots.data();
            break;
        }
        case ScriptOp::Binary:
        case ScriptOp::Compare: {
            // The lowest entry this operation consumes, or the first free one when both operands
            // are read in place. In either case the result ends up here.
            CodeSlot* first = stack + (top - i.pops);
            const VARIANT* l = Peek(i.a, first, slots);
            // The right operand is the second entry only when the left one is stacked too;
            // otherwise it is the first.
            const VARIANT* r = Peek(i.b, first + (i.a.where == ScriptWhere::Stack ? 1 : 0), slots);
            if (l && r && script_values::IsIntegerPair(*l, *r)) {
                CodeSlot& into = *first;
                if (i.op == ScriptOp::Compare) {
                    // Two integers: no conversion can change the outcome.
                    LONG a = l->vt == VT_I2 ? l->iVal : l->lVal;
                    // Both numbers are read out before `into` is written, since `into` may be the
                    // very entry that l points at.
                    LONG z = r->vt == VT_I2 ? r->iVal : r->lVal;
                    bool holds = false;
                    switch (static_cast<ScriptRelation>(i.sub)) {
                    case ScriptRelation::Equal: holds = a == z; break;
                    case ScriptRelation::NotEqual: holds = a != z; break;
                    case ScriptRelation::Less: holds = a < z; break;
                    case ScriptRelation::LessEqual: holds = a <= z; break;
                    case ScriptRelation::Greater: holds = a > z; break;
                    case ScriptRelation::GreaterEqual: holds = a >= z; break;
                    }
                    into.in = nullptr;
                    into.own.vt = VT_BOOL;
                    into.own.boolVal = holds ? VARIANT_TRUE : VARIANT_FALSE;
                } else if (!script_values::IntegerOp(static_cast<ScriptBinary>(i.sub), *l, *r, into.own)) {
                    // IntegerOp has declined, and l may point at the entry it was given for its
                    // result, so it must leave that entry as it was when it answers false. The
                    // break also skips the popping below, which GeneralOperation does itself
                    // through Replace.
                    GeneralOperation(i, first, l, r);
                    break;
                }
                // The entries taken held integers: nothing to free.
                into.in = nullptr;
                if (i.pops == 2)
                    first[1].in = nullptr;
                // From a top of 5, two stacked operands leave 4, one leaves 5, and none leaves 6
                // because the result is a new entry.
                top = top - i.pops + 1;
                if (m_frozenTo >= top)
                    m_frozenTo = top - 1;
                break;
            }
            GeneralOperation(i, first, l, r);
            break;
        }
        case ScriptOp::Negate:
        case ScriptOp::Not: {
            CodeSlot* first = stack + (top - i.pops);
            const VARIANT* v = Peek(i.a, first, slots);
            ScriptTemp temp;
            // Negating an object runs its default member, so the other entries are frozen first. A
            // stacked operand may itself have been copied by that, which is why v is read again. A
            // host's reference to a plain type only needs its copy, as reading it runs no code.
            if (!v || script_values::IsObject(*v)) {
                if (v)
                    Freeze();
                Settle(i.a, v, temp);
                if (i.a.where == ScriptWhere::Stack)
                    v = &first->Value();
            }
            ScriptTemp result;
            HRESULT hr = i.op == ScriptOp::Negate ? ScriptNegate(*v, &result) : ScriptNot(*v, &result);
            // Raise leaves by an exception; the operands still on the stack are let go by the
            // caller's CodeScope.
            if (FAILED(hr))
                Raise(ScriptErrorOfStatus(hr));
            Replace(stack, top, m_frozenTo, i.pops, result);
            break;
        }
        case ScriptOp::Builtin:
            CallCompiledBuiltin(i, stack + (top - i.pops), slots);
            slots = m_frame->slots.data();
            break;
        }
    }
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
    ScriptTemp result;
    if (i.op == ScriptOp::Binary) {
        auto op = static_cast<ScriptBinary>(i.sub);
        if ((op == ScriptBinary::Concat || op == ScriptBinary::Add) && l->vt == VT_BSTR && r->vt == VT_BSTR &&
            script_values::WeightOf(*l) + script_values::WeightOf(*r) > m_limits.maxValueBytes)
            Raise(kScriptErrOutOfMemory); // bound the text before it is made
        // Two integers or two strings try FastBinary first. When it answers false the operands are
        // still whole and the general operators take over.
        if ((script_values::IsIntegerPair(*l, *r) || (l->vt == VT_BSTR && r->vt == VT_BSTR)) && FastBinary(op, *l, *r, result)) {
            Replace(m_codeStack.get(), m_codeTop, m_frozenTo, i.pops, result);
            return;
        }
    }
    // After Freeze a stacked operand lives in its own entry, while l and r may still point at the
    // variable it was read from. They are taken again, so that a default member changing the
    // variable cannot change the operand.
    if (script_values::IsObject(*l) || script_values::IsObject(*r)) {
        Freeze(); // their default members run
        Settle(i.a, l, lt);
        Settle(i.b, r, rt);
        if (i.a.where == ScriptWhere::Stack)
            l = &first[0].Value();
        if (i.b.where == ScriptWhere::Stack)
            r = &first[i.a.where == ScriptWhere::Stack ? 1 : 0].Value();
    }
    HRESULT hr = i.op == ScriptOp::Binary
                     ? ScriptBinaryOp(static_cast<ScriptBinary>(i.sub), *l, *r, &result)
                     : ScriptRelational(static_cast<ScriptRelation>(i.sub), *l, *r, &result, kScriptBinaryCompare, i.flags);
    if (FAILED(hr))
        Raise(ScriptErrorOfStatus(hr));
    // Only now is the size known for text made from other types, such as a number joined to a
    // string, so it is charged and held to the limit here.
    if (result.vt == VT_BSTR) {
        std::uint64_t weight = script_values::WeightOf(result);
        Charge(weight);
        if (weight > m_limits.maxValueBytes)
            Raise(kScriptErrOutOfMemory);
    }
    Replace(m_codeStack.get(), m_codeTop, m_frozenTo, i.pops, result);
}

void ScriptInterpreter::CallCompiledBuiltin(const ScriptInstr& i, CodeSlot* first, VARIANT* const* slots)
{
    // The usual call: one plain argument, which the built-in answers at
    // once, its result taking the argument's place.
    if (i.count == 1) {
        const VARIANT* v = Peek(i.a, first, slots);
        VARIANT out;
        // Below VT_DISPATCH are Empty, Null, numbers, dates and strings. Booleans, objects and
        // arrays have higher types and go the general way, as does an argument CallQuickBuiltin
        // does not take. `out` is read only after it has answered true.
        if (v && v->vt < VT_DISPATCH && CallQuickBuiltin(i.index, *v, &out)) {
            ScriptTemp result; // freed if the bounds refuse it
            result.vt = out.vt;
            // The eight bytes of llVal carry a number, a date or a string pointer. A VT_DECIMAL
            // fills more than that, so a quick built-in must not answer one.
            result.llVal = out.llVal;
            if (result.vt == VT_BSTR) {
                std::uint64_t weight = script_values::WeightOf(result);
                if (weight > m_limits.maxValueBytes)
                    Raise(kScriptErrOutOfMemory);
                Charge(weight);
            }
            // Not freed earlier, because v may point at this entry until the built-in has
            // answered.
            if (i.pops && first->own.vt >= VT_BSTR)
                VariantClear(&first->own);
            first->in = nullptr;
            first->own = result;
            result.vt = VT_EMPTY;
            // With the argument read in place, the result took the first free entry, which has to
            // be counted now.
            if (i.pops == 0)
                ++m_codeTop;
            else if (m_frozenTo >= m_codeTop)
                m_frozenTo = m_codeTop - 1;
            return;
        }
    }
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
        // An array passed for its bounds is read where it is, so asking for the upper bound of a
        // large array does not copy its elements.
        if (!v || script_values::IsObject(*v) || (!bounds && script_values::IsArray(*v))) {
            if (v)
                Freeze();
            Settle(i.a, v, temp);
        }
        args = v; // lent: the built-in only reads it
    } else {
        // One Freeze covers every entry, so the search stops at the first argument that needs it.
        // An array already owned by its entry cannot be changed through a variable and is no
        // reason to freeze.
        for (size_t k = 0; k < count; ++k) {
            const VARIANT& v = first[k].Value();
            if (script_values::IsObject(v) || (!bounds && first[k].in && script_values::IsArray(v))) {
                Freeze();
                break;
            }
        }
        if (count == 1) {
            args = &first[0].Value();
        } else {
            // These are shallow copies taken after any Freeze, because Freeze changes where a
            // value lives. The stack entries still own the strings and arrays, so the copies must
            // never be cleared. Up to four arguments need no allocation.
            if (count > 4)
                many.resize(count);
            VARIANT* lent = count > 4 ? many.data() : few;
            for (size_t k = 0; k < count; ++k)
                lent[k] = first[k].Value(); // lent: the built-in only reads them
            args = lent;
        }
    }
    RunBuiltin(i.index, args, static_cast<int>(count), result);
    // The arguments leave the stack only after the built-in has finished, since `args` may point
    // into them.
    Replace(m_codeStack.get(), m_codeTop, m_frozenTo, i.pops, result);
}

// On false nothing has been evaluated and `out` is untouched, so the caller can evaluate the tree
// without any side effect happening twice.
bool ScriptInterpreter::EvalCompiled(const ScriptExpr& e, VARIANT& out)
{
    const ScriptExprCode* c = CodeOf(e);
    if (!c || !CodeRoom(c->depth))
        return false;
    CodeScope scope{*this, m_codeTop};
    RunCode(*c, 0, c->code.size());
    CodeSlot& result = m_codeStack[scope.base];
    // A value still read in place belongs to its variable and is copied; one the entry owns is
    // moved out, which leaves the scope nothing to free.
    if (result.in)
        VariantCopy(&out, result.in);
    else
        script_values::MoveValue(out, result.own);
    return true;
}

// Tells the truth of a condition without handing a value back. Null counts as false, so a
// comparison that yields Null does not hold.
bool ScriptInterpreter::ConditionCompiled(const ScriptExpr& e, bool& holds)
{
    if (e.compiled.state == ScriptCodeHandle::TreeOnly)
        return false;
    const ScriptExprCode* c = CodeOf(e);
    if (!c || !CodeRoom(c->depth))
        return false;
    CodeScope scope{*this, m_codeTop};
    RunCode(*c, 0, c->code.size());
    const VARIANT& v = m_codeStack[scope.base].Value();
    if (v.vt == VT_BOOL)
        holds = v.boolVal != VARIANT_FALSE;
    else if (v.vt == VT_NULL)
        holds = false;
    else if (HRESULT hr = ScriptToBool(v, &holds); FAILED(hr))
        Raise(ScriptErrorOfStatus(hr));
    return true;
}

bool ScriptInterpreter::AssignCompiled(const ScriptAssignStmt& s)
{
    if (s.kind != ScriptStmtKind::Assign || s.target->kind != ScriptExprKind::Name ||
        s.value->compiled.state == ScriptCodeHandle::TreeOnly)
        return false;
    const auto& n = static_cast<const ScriptNameExpr&>(*s.target);
    // A constant, or a name not bound to a variable's place, is left to the tree before the value
    // is evaluated.
    if (n.isConst || (n.bind != ScriptNameBind::Local && n.bind != ScriptNameBind::Global))
        return false;
    const ScriptExprCode* c = CodeOf(*s.value);
    if (!c || !CodeRoom(c->depth))
        return false;
    // For a local this is the address of the variable itself, not of its place in the slots array,
    // which the value's code may cause to move.
    VARIANT* var = n.bind == ScriptNameBind::Local ? m_frame->slots[static_cast<size_t>(n.slot)]
                                                   : &m_globals[static_cast<size_t>(n.slot)];
    CodeScope scope{*this, m_codeTop};
    CodeSlot* stack = m_codeStack.get();
    size_t end = c->code.size();
    // name = name & text: the text grows where it is when the variable,
    // the left operand, is read untouched by any code since.
    const ScriptInstr& last = c->code.back();
    auto* code = const_cast<ScriptExprCode*>(c);
    // Decided once for each value's code: below 0 is undecided, then 0 or 1. A local is compared
    // by slot, as its address differs between calls, and a global by address. In s = s & "x" the
    // only instruction names s directly; in s = s & (a & b) it is the first push that does.
    if (code->append < 0) {
        bool concat = last.op == ScriptOp::Binary && static_cast<ScriptBinary>(last.sub) == ScriptBinary::Concat;
        const ScriptInstr& first = c->code.front();
        bool local = n.bind == ScriptNameBind::Local;
        auto names = [&](ScriptOp push, const ScriptOperand& o) {
            return local ? push == ScriptOp::PushLocal && first.index == n.slot
                         : push == ScriptOp::PushFixed && o.fixed == var;
        };
        code->append = concat && (last.a.where == ScriptWhere::Stack
                                      ? names(first.op, first.a)
                                      : (local ? last.a.where == ScriptWhere::Local && last.a.index == n.slot
                                               : last.a.where == ScriptWhere::Fixed && last.a.fixed == var));
    }
    if (code->append && var->vt == VT_BSTR) {
        // Everything but the final joining runs, which leaves the right-hand text ready and the
        // left operand, if stacked, still at the scope's base.
        RunCode(*c, 0, end - 1);
        ScriptTemp temp;
        const VARIANT* text = Peek(last.b, stack + (m_codeTop - (last.b.where == ScriptWhere::Stack ? 1 : 0)),
                                   m_frame->slots.data());
        // A stacked left operand points at the variable only while nothing has replaced or frozen
        // it. In s = (s & f(1)) & t the code also starts by pushing s, but by now that entry holds
        // a computed text with `in` null, so the ordinary way is taken.
        bool untouched = last.a.where != ScriptWhere::Stack || stack[scope.base].in == var;
        if (text && untouched && var->vt == VT_BSTR && text->vt == VT_BSTR) {
            std::uint64_t length = script_values::WeightOf(*var) + script_values::WeightOf(*text);
            if (length > m_limits.maxValueBytes)
                Raise(kScriptErrOutOfMemory);
            Charge(length); // the joined text, then its store, as an assignment counts them
            Charge(length);
            // A null string pointer stands for empty text, and there must be a string to append
            // to.
            if (!var->bstrVal)
                var->bstrVal = SysAllocString(CString());
            *var->bstrVal += VariantString(*text);
            return true;
        }
        // The operands are already on the stack, so only the joining is left. Running the code
        // from its start would evaluate them a second time.
        RunCode(*c, end - 1, end);
    } else {
        RunCode(*c, 0, end);
    }
    CodeSlot& result = stack[scope.base];
    if (result.in) {
        VariantCopy(&result.own, result.in);
        result.in = nullptr;
    }
    if (script_values::IsObject(result.own) || (result.own.vt & VT_BYREF)) {
        ScriptValue value;
        // Taken off the stack before AssignValue, so the entry owns nothing while the assignment
        // does its work.
        script_values::MoveValue(value, result.own);
        AssignValue(s, value);
        return true;
    }
    Store(*var, result.own);
    return true;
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
    // Answers a position rather than a reference, because later instructions may move the vector;
    // targets are filled in through `at`. A resume of -1 is still open: the end of each statement
    // closes it, and statements of nested blocks, finished first, keep their own.
    auto add = [&](ScriptStep op, const void* node = nullptr) -> int {
        ScriptStepInstr& i = c.code.emplace_back();
        i.op = op;
        i.node = node;
        i.height = height;
        i.resume = -1;
        return static_cast<int>(c.code.size()) - 1;
    };
    auto at = [&](int pc) -> ScriptStepInstr& { return c.code[static_cast<size_t>(pc)]; };
    c.depth = std::max(c.depth, height);
    for (const ScriptStmtPtr& st : block) {
        size_t first = c.code.size();
        switch (st->kind) {
        case ScriptStmtKind::Assign:
        case ScriptStmtKind::Set:
            add(ScriptStep::Assign, st.get());
            break;
        case ScriptStmtKind::If: {
            // Each branch is a Test, its statements and a Jump past the whole If. For an If and an
            // Else of one assignment each: 0 Test with target 3, 1 Assign, 2 Jump with target 4, 3
            // Assign.
            const auto& s = static_cast<const ScriptIfStmt&>(*st);
            std::vector<int> ends;
            for (const auto& [cond, branch] : s.branches) {
                // The first condition is covered by the head of the statement itself; the later
                // ones need their own AtHead before their test.
                if (&cond != &s.branches.front().first)
                    add(ScriptStep::AtHead, cond.get());
                int test = add(ScriptStep::Test, cond.get());
                at(test).resume = test + 1; // a failing test runs its branch
                EmitBlock(branch, c, height, exitFor, exitForJumps);
                ends.push_back(add(ScriptStep::Jump));
                // A Jump cannot fail. The 0 only keeps the loop at the end from treating its
                // resume as open.
                at(ends.back()).resume = 0;
                at(test).target = static_cast<int>(c.code.size());
            }
            EmitBlock(s.elseBlock, c, height, exitFor, exitForJumps);
            for (int j : ends)
                at(j).target = static_cast<int>(c.code.size());
            break;
        }
        case ScriptStmtKind::For: {
            // With one statement in the body the layout is 0 ForStart with target 3, 1 the
            // statement, 2 ForNext with target 1, 3 ForEnd. A loop that makes no turn goes from 0
            // straight to 3.
            const auto& s = static_cast<const ScriptForStmt&>(*st);
            std::vector<int> exits;
            int start = add(ScriptStep::ForStart, &s);
            c.depth = std::max(c.depth, height + kForState);
            // The body lies above the loop's three entries, so an error inside it releases only
            // what the body stacked and the loop can go on.
            EmitBlock(s.body, c, height + kForState, 1, &exits);
            int next = add(ScriptStep::ForNext, &s);
            at(next).target = start + 1;
            int end = add(ScriptStep::ForEnd);
            at(start).target = end;
            at(next).height = height;
            // Resuming past ForEnd leaks nothing, because RunBlock releases the stack down to the
            // loop's own height before it goes on.
            for (int k : {start, next, end})
                at(k).resume = end + 1; // a failing head or step ends the loop
            for (int j : exits)
                at(j).target = end;
            break;
        }
        case ScriptStmtKind::Exit: {
            auto what = static_cast<const ScriptExitStmt&>(*st).what;
            if (what == ScriptExitStmt::For && exitFor >= 0) {
                // The jump leads to ForEnd, which frees the loop's state; its target is filled in
                // once that position is known.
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
        // Relies on the case above having added at least one instruction. Only the first is marked
        // as a start, so that RunBlock does its work per statement once.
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

ScriptInterpreter::Flow ScriptInterpreter::RunBlock(const ScriptBlockCode& c)
{
    CodeScope scope{*this, m_codeTop};
    const size_t base = scope.base;
    const size_t n = c.code.size();
    // Kept outside the try and moved on only after an instruction succeeds, so the handler finds
    // it at the one that failed.
    size_t pc = 0;
    for (;;) {
        try {
            while (pc < n) {
                const ScriptStepInstr& i = c.code[pc];
                if (i.starts) {
                    DrainDying();
                    m_line = i.line;
                    m_column = i.column;
                    Step();
                }
                switch (i.op) {
                case ScriptStep::AtHead:
                    AtHead(*static_cast<const ScriptExpr*>(i.node));
                    ++pc;
                    break;
                case ScriptStep::Assign: {
                    const auto& s = *static_cast<const ScriptAssignStmt*>(i.node);
                    // A false answer comes before any evaluation, so the tree evaluates the value
                    // for the first time.
                    if (!AssignCompiled(s))
                        ExecAssignTree(s);
                    ++pc;
                    break;
                }
                case ScriptStep::Exec: {
                    Flow f = Exec(*static_cast<const ScriptStmt*>(i.node));
                    if (f == Flow::Normal)
                        ++pc;
                    else if (f == Flow::ExitFor && i.target >= 0)
                        pc = static_cast<size_t>(i.target);
                    else
                        return f;
                    break;
                }
                case ScriptStep::Test:
                    pc = EvalCondition(*static_cast<const ScriptExpr*>(i.node)) ? pc + 1 : static_cast<size_t>(i.target);
                    break;
                case ScriptStep::Jump:
                    pc = static_cast<size_t>(i.target);
                    break;
                case ScriptStep::Return:
                    return static_cast<Flow>(i.flow);
                case ScriptStep::ForStart:
                case ScriptStep::ForNext: {
                    const auto& s = *static_cast<const ScriptForStmt*>(i.node);
                    size_t at = base + static_cast<size_t>(i.height);
                    CodeSlot* state = m_codeStack.get() + at;
                    if (i.op == ScriptStep::ForStart) {
                        // The three entries are claimed before the bounds are evaluated, so
                        // whatever those expressions stack lands above them.
                        m_codeTop = at + kForState;
                        double limit = 0, stepValue = 0;
                        ForBegin(s, state[0].own, limit, stepValue);
                        state[1].own.vt = VT_R8;
                        state[1].own.dblVal = limit;
                        state[2].own.vt = VT_R8;
                        state[2].own.dblVal = stepValue;
                    } else {
                        ForAdvance(s, state[0].own);
                    }
                    if (!ForTurns(s, state[1].own.dblVal, state[2].own.dblVal)) {
                        // Both ways lead to ForEnd: ForStart has it as its target, and it comes
                        // right after ForNext.
                        pc = static_cast<size_t>(c.code[pc].op == ScriptStep::ForStart ? i.target : pc + 1);
                        break;
                    }
                    // Counted for each turn, so that a loop with an empty body, which starts no
                    // statement, still counts its turns.
                    Step();
                    pc = i.op == ScriptStep::ForStart ? pc + 1 : static_cast<size_t>(i.target);
                    break;
                }
                case ScriptStep::ForEnd:
                    ReleaseCode(base + static_cast<size_t>(i.height));
                    ++pc;
                    break;
                }
            }
            return Flow::Normal;
        } catch (const ScriptException& e) {
            // A fatal error, or one in a frame without resumeNext, goes on to the caller, and the
            // scope lets go of all that the block stacked.
            if (e.fatal || !m_frame->resumeNext)
                throw;
            SetErr(e);
            const ScriptStepInstr& i = c.code[pc];
            // Drops operands left half done but keeps the state of the loops around: a failure in
            // the body of one outer loop has height 3, so its three entries stay.
            ReleaseCode(base + static_cast<size_t>(i.height));
            pc = static_cast<size_t>(i.resume);
        }
    }
}
