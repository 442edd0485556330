/*
 * Runs statements by walking their syntax trees. Control comes in through ExecBlock, which runs a
 * block's compiled form when there is room for it and otherwise hands its statements one by one to
 * Exec, which passes the larger kinds on to the Exec functions below. Those run their bodies
 * through ExecBlock again, so nesting in the script becomes nesting of native calls. A Flow result
 * tells the caller whether to carry on or which construct is being left, while run-time errors
 * travel as ScriptException. The current frame holds the On Error Resume Next flag and the stack
 * of With objects; m_line and m_column follow the code being run, so they must be set before
 * anything that can raise.
 */
#include "platform/interpreter/ScriptInterpreter.h"

#include "platform/interpreter/Builtins.h"
#include "platform/interpreter/InterpreterFrame.h"
#include "platform/interpreter/InterpreterValues.h"
#include "platform/interpreter/ScriptCode.h"
#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ValueOps.h"

// The statements as the walk of the syntax tree runs them; a block's
// compiled form (ScriptCode.cpp) runs most of them itself.

using script_values::IsArray;
using script_values::IsObject;
using script_values::MoveValue;
using script_values::ObjectOf;
using script_values::WeightOf;

// Measures how much native stack is in use as the distance from m_stackBase down to this
// function's own frame, which takes it that the stack grows towards lower addresses. Deeply nested
// script code thus ends in a script error instead of overrunning the stack.
void ScriptInterpreter::CheckStack()
{
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // The first comparison guards the subtraction: the addresses are unsigned, so a frame above
    // the base would otherwise give a huge distance and a false error.
    if (m_stackBase > here && m_stackBase - here > m_limits.maxStackBytes)
        Raise(kScriptErrOutOfStack);
}

// Compiles the block on its first run and keeps the code on the block, so later runs go straight
// to RunBlock. The walk below has to give the same results as the compiled form, since which of
// the two runs depends on how full the stack is at that moment.
ScriptInterpreter::Flow ScriptInterpreter::ExecBlock(const ScriptBlock& block)
{
    CheckStack();
    if (!block.compiled.code) {
        auto* made = new ScriptBlockCode;
        block.compiled.Reset(made);
        std::vector<int> none;
        EmitBlock(block, *made, 0, -1, &none);
    }
    // Asks for the depth this block's code needs before starting it; the choice is made anew at
    // each run, so one block may run compiled now and walked later.
    if (CodeRoom(block.compiled.code->depth))
        return RunBlock(*block.compiled.code);
    // The stack is full: the walk runs it.
    for (const ScriptStmtPtr& s : block) {
        DrainDying();
        // The position is set before Step and Exec, so that an error from either is reported at
        // this statement.
        m_line = s->line;
        m_column = s->column;
        // Stands outside the try below, so what it raises leaves this block even under On Error
        // Resume Next.
        Step();
        // Read again for each statement, because an On Error statement earlier in the same block
        // may just have changed it.
        if (!m_frame->resumeNext) {
            Flow f = Exec(*s);
            if (f != Flow::Normal)
                return f;
            continue;
        }
        try {
            Flow f = Exec(*s);
            if (f != Flow::Normal)
                return f;
        } catch (const ScriptException& e) {
            // The flag is tested again because the failing statement may itself have turned it
            // off, as an If whose block runs On Error GoTo 0 and then fails. Fatal errors pass
            // through whatever the flag says.
            if (e.fatal || !m_frame->resumeNext)
                throw;
            // The error is recorded and the loop goes on with the next statement.
            SetErr(e);
        }
    }
    return Flow::Normal;
}

// Chooses by kind and casts to the matching node type without a check, so a node's kind must agree
// with its real type. Simple statements return Flow::Normal; those with a body return what the
// body gave, after loops have taken the exits meant for them.
ScriptInterpreter::Flow ScriptInterpreter::Exec(const ScriptStmt& s)
{
    switch (s.kind) {
    case ScriptStmtKind::Assign:
    case ScriptStmtKind::Set:
        ExecAssign(static_cast<const ScriptAssignStmt&>(s));
        return Flow::Normal;
    case ScriptStmtKind::Call: {
        const auto& c = static_cast<const ScriptCallStmt&>(s);
        EvalInvoke(*c.target, c.args, false, nullptr);
        return Flow::Normal;
    }
    case ScriptStmtKind::Dim:
    case ScriptStmtKind::ReDim:
    case ScriptStmtKind::Erase:
        ExecDim(static_cast<const ScriptDimStmt&>(s));
        return Flow::Normal;
    case ScriptStmtKind::Const: {
        const auto& c = static_cast<const ScriptConstStmt&>(s);
        // The items are taken in order, so a later constant may use an earlier one. The value goes
        // straight to Store, because AssignValue refuses a name marked isConst.
        for (const auto& [name, value] : c.items) {
            ScriptValue v;
            Eval(*value, v);
            Resolved r = Resolve(*name, true);
            Store(*r.var, v);
        }
        return Flow::Normal;
    }
    case ScriptStmtKind::If: {
        const auto& i = static_cast<const ScriptIfStmt&>(s);
        for (const auto& [cond, block] : i.branches) {
            if (&cond != &i.branches.front().first)
                AtHead(*cond); // an ElseIf's failing test is reported on its own line
            // The second argument is the outcome to take when the test fails under On Error Resume
            // Next. Here it is true, so a failing test enters its branch, the statement that
            // follows it.
            if (EvalHeadCondition(*cond, true))
                return ExecBlock(block);
        }
        return ExecBlock(i.elseBlock);
    }
    case ScriptStmtKind::Select:
        return ExecSelect(static_cast<const ScriptSelectStmt&>(s));
    case ScriptStmtKind::For:
        return ExecFor(static_cast<const ScriptForStmt&>(s));
    case ScriptStmtKind::ForEach:
        return ExecForEach(static_cast<const ScriptForStmt&>(s));
    case ScriptStmtKind::Do:
    case ScriptStmtKind::While:
        return ExecLoop(static_cast<const ScriptLoopStmt&>(s));
    case ScriptStmtKind::With:
        return ExecWith(static_cast<const ScriptWithStmt&>(s));
    case ScriptStmtKind::Exit:
        // Nothing is left here yet: the Flow value goes up through the enclosing blocks until a
        // loop of the right kind takes it. An Exit that names neither Do nor For leaves the
        // procedure.
        switch (static_cast<const ScriptExitStmt&>(s).what) {
        case ScriptExitStmt::Do: return Flow::ExitDo;
        case ScriptExitStmt::For: return Flow::ExitFor;
        default: return Flow::ExitProc;
        }
    case ScriptStmtKind::OnError:
        // Both forms of the statement come here: they set the flag of the current frame and also
        // clear Err.
        m_frame->resumeNext = static_cast<const ScriptOnErrorStmt&>(s).resumeNext;
        ClearErr();
        return Flow::Normal;
    case ScriptStmtKind::Randomize: {
        const auto& r = static_cast<const ScriptRandomizeStmt&>(s);
        HRESULT hr;
        if (r.seed) {
            ScriptValue seed;
            Eval(*r.seed, seed);
            hr = ScriptRandomize(BuiltinHost(), &seed);
        } else {
            hr = ScriptRandomize(BuiltinHost(), nullptr);
        }
        if (FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        return Flow::Normal;
    }
    case ScriptStmtKind::Execute: {
        const auto& x = static_cast<const ScriptExecuteStmt&>(s);
        // The text may come from an object, so its plain value is taken first and that is turned
        // into a string. A failure of either step is raised before any of the text runs.
        ScriptValue raw, plain;
        Eval(*x.text, raw);
        if (HRESULT hr = ScriptValueOf(raw, &plain); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        CString text;
        if (HRESULT hr = ScriptToString(plain, &text); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        ExecuteText(text, x.global);
        return Flow::Normal;
    }
    }
    return Flow::Normal;
}

// Tries the compiled form first; when AssignCompiled returns false, the tree is walked instead.
void ScriptInterpreter::ExecAssign(const ScriptAssignStmt& s)
{
    if (AssignCompiled(s))
        return;
    ExecAssignTree(s);
}

// The right side is evaluated before the target is looked at: in a(F()) = G(), G runs before F.
void ScriptInterpreter::ExecAssignTree(const ScriptAssignStmt& s)
{
    ScriptValue value;
    Eval(*s.value, value);
    AssignValue(s, value);
}

// Stores a value that is already evaluated in whatever the target turns out to be: a variable, an
// array element or a property of an object. The value is first put into the form the statement
// needs, in place, and may be moved from, so the caller must not count on it afterwards.
void ScriptInterpreter::AssignValue(const ScriptAssignStmt& s, ScriptValue& value)
{
    bool isSet = s.kind == ScriptStmtKind::Set;
    if (isSet) {
        // Asks for the object type, not for a live object: Nothing passes, so Set x = Nothing
        // works.
        if (!IsObject(VariantDeref(value)))
            Raise(kScriptErrObjectRequired);
    } else if (IsObject(VariantDeref(value))) {
        // Without Set an object gives its default value, so x = obj stores that value and not the
        // object.
        ScriptValue plain;
        if (HRESULT hr = ScriptValueOf(value, &plain); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        value = std::move(plain);
    } else if (value.vt & VT_BYREF) {
        // A reference is replaced by a copy of what it refers to, so that the target does not stay
        // tied to another variable.
        ScriptValue plain;
        VariantCopyInd(&plain, &value);
        value = std::move(plain);
    }
    // Lets a host object tell a Set from a plain assignment when both reach the same member.
    WORD putFlag = isSet ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    static const std::vector<ScriptExprPtr> noArgs;

    const ScriptExpr* target = s.target.get();
    if (target->kind == ScriptExprKind::Name) {
        auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*target));
        if (n.isConst)
            Raise(kScriptErrIllegalAssignment, n.name);
        Resolved r = Resolve(n, true);
        switch (r.kind) {
        case Resolved::Var:
            Store(*r.var, value);
            return;
        case Resolved::GlobalMember:
            InvokeHost(NamedObject(r.index), r.dispid, n.name, putFlag, noArgs, &value, nullptr);
            return;
        case Resolved::Method:
            InvokeHost(MeObject(), r.dispid, n.name, putFlag, noArgs, &value, nullptr);
            return;
        case Resolved::Object:
        case Resolved::Err:
            // A name that stands for an object cannot be made to stand for another, so Set falls
            // through to the error. A plain assignment goes to the object's default member.
            if (!isSet) {
                IScriptObject* object = r.kind == Resolved::Err ? m_errProxy.get() : NamedObject(r.index);
                InvokeHost(object, DISPID_VALUE, n.name, putFlag, noArgs, &value, nullptr);
                return;
            }
            [[fallthrough]];
        default:
            Raise(kScriptErrIllegalAssignment, n.name);
        }
    }
    if (target->kind == ScriptExprKind::Member) {
        const auto& m = static_cast<const ScriptMemberExpr&>(*target);
        ScriptObjectPtr object = EvalObject(*m.object);
        DISPID id = DISPID_UNKNOWN;
        if (HRESULT hr = object->GetIDsOfNames(m.name, &id); FAILED(hr))
            RaiseOfInvoke(hr, EXCEPINFO(), m.name);
        InvokeHost(object.get(), id, m.name, putFlag, noArgs, &value, nullptr);
        return;
    }
    // A target with arguments has several readings: an array element, the default member of an
    // object held in a variable, or a property that takes arguments. What the name resolves to
    // decides.
    if (target->kind == ScriptExprKind::Call) {
        const auto& c = static_cast<const ScriptCallExpr&>(*target);
        if (c.target->kind == ScriptExprKind::Name) {
            auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*c.target));
            Resolved r = Resolve(n, true);
            if (r.kind == Resolved::Var) {
                VARIANT& holder = VariantDeref(*r.var);
                if (IsArray(holder)) {
                    VARIANT* element = ElementOf(holder, c.args);
                    Account(value);
                    std::uint64_t weight = WeightOf(value);
                    // A large value is weighed together with the array that will hold it: the
                    // array's weight, less the old element, plus the new one. With a bound of 100,
                    // an array of 90 whose element weighs 5 refuses a value of 20, as that makes
                    // 105. The test comes before the move, so a refusal leaves the old element in
                    // place.
                    if (weight >= kWeighArrayFrom &&
                        WeightOf(holder) - WeightOf(*element) + weight > m_limits.maxValueBytes)
                        Raise(kScriptErrOutOfMemory);
                    MoveValue(*element, value);
                    return;
                }
                if (IsObject(holder)) {
                    ScriptObjectPtr object(ObjectOf(holder));
                    if (!object)
                        Raise(kScriptErrObjectNotSet, n.name);
                    InvokeHost(object.get(), DISPID_VALUE, n.name, putFlag, c.args, &value, nullptr);
                    return;
                }
                Raise(kScriptErrTypeMismatch, n.name);
            }
            if (r.kind == Resolved::GlobalMember || r.kind == Resolved::Method) {
                IScriptObject* object = r.kind == Resolved::Method ? MeObject() : NamedObject(r.index);
                InvokeHost(object, r.dispid, n.name, putFlag, c.args, &value, nullptr);
                return;
            }
            // Me is accepted here, with arguments, because the value goes to its default member; a
            // plain assignment to Me ends in the illegal assignment error above.
            if (r.kind == Resolved::Object || r.kind == Resolved::Err || r.kind == Resolved::Me) {
                IScriptObject* object = r.kind == Resolved::Err  ? m_errProxy.get()
                                        : r.kind == Resolved::Me ? MeObject()
                                                                 : NamedObject(r.index);
                InvokeHost(object, DISPID_VALUE, n.name, putFlag, c.args, &value, nullptr);
                return;
            }
            Raise(kScriptErrIllegalAssignment, n.name);
        }
        if (c.target->kind == ScriptExprKind::Member) {
            const auto& m = static_cast<const ScriptMemberExpr&>(*c.target);
            ScriptObjectPtr object = EvalObject(*m.object);
            DISPID id = DISPID_UNKNOWN;
            if (HRESULT hr = object->GetIDsOfNames(m.name, &id); FAILED(hr))
                RaiseOfInvoke(hr, EXCEPINFO(), m.name);
            InvokeHost(object.get(), id, m.name, putFlag, c.args, &value, nullptr);
            return;
        }
    }
    Raise(kScriptErrIllegalAssignment);
}

// Converts an array bound to a whole number by the script's own rules; what cannot be converted is
// raised as an error.
LONG ScriptInterpreter::BoundOf(const VARIANT& v)
{
    LONG n = 0;
    if (HRESULT hr = ScriptToLong(v, &n); FAILED(hr))
        Raise(ScriptErrorOfStatus(hr));
    return n;
}

// Serves Dim, ReDim and Erase, item by item. An error at one item leaves the items before it
// already done.
void ScriptInterpreter::ExecDim(const ScriptDimStmt& s)
{
    for (const ScriptDimItem& item : s.items) {
        // ReDim declares the name it sizes, under Option Explicit too.
        Resolved r = Resolve(*item.name, true, s.kind == ScriptStmtKind::ReDim);
        if (r.kind != Resolved::Var)
            Raise(kScriptErrIllegalAssignment, item.name->name);
        VARIANT& var = VariantDeref(*r.var);
        if (s.kind == ScriptStmtKind::Erase) {
            if (!IsArray(var))
                Raise(kScriptErrTypeMismatch, item.name->name);
            // An array whose lock count is not zero is in use elsewhere, so its elements must not
            // be freed or moved; ReDim below keeps the same rule.
            if (var.parray && var.parray->cLocks)
                Raise(kScriptErrArrayLocked);
            // A fixed array keeps its size and has its elements emptied. A dynamic one loses its
            // storage and becomes an array without dimensions, which a later ReDim can size.
            if (var.parray && var.parray->fixed) {
                for (VARIANT& e : var.parray->data)
                    VariantClear(&e);
            } else {
                VariantClear(&var);
                ScriptValue none = ScriptValue::Array(nullptr);
                none.Detach(&var);
            }
            continue;
        }
        if (!item.isArray)
            continue; // a plain Dim only declares
        if (s.kind == ScriptStmtKind::Dim && IsArray(var))
            continue; // declared once
        // Empty parentheses, as in Dim a(), make an array without storage: its parray is null,
        // which the other array paths here test for.
        if (item.bounds.empty()) {
            ScriptValue none = ScriptValue::Array(nullptr);
            Store(var, none);
            continue;
        }
        std::vector<SAFEARRAYBOUND> bounds;
        std::uint64_t count = 1;
        for (const ScriptExprPtr& b : item.bounds) {
            ScriptValue v;
            Eval(*b, v);
            // Held in 64 bits so that adding 1 to the largest Long does not overflow. Lower bounds
            // are 0, so an upper bound of 4 gives 5 elements, and -1, the lowest accepted, gives
            // none.
            std::int64_t upper = BoundOf(v);
            if (upper < -1)
                Raise(kScriptErrOverflow);
            SAFEARRAYBOUND sb;
            sb.cElements = static_cast<ULONG>(upper + 1);
            sb.lLbound = 0;
            bounds.push_back(sb);
            count *= sb.cElements;
            // Tested after each dimension, so an excessive product is stopped before further
            // factors could wrap it. Dim a(2, 3) counts 3 * 4 = 12 elements.
            if (count > SAFEARRAY_MAX_ELEMENTS || count * sizeof(VARIANT) > m_limits.maxValueBytes)
                Raise(kScriptErrOutOfMemory);
        }
        if (s.kind == ScriptStmtKind::ReDim && IsArray(var) && var.parray) {
            if (var.parray->fixed || var.parray->cLocks)
                Raise(kScriptErrArrayLocked);
            if (s.preserve) {
                SAFEARRAY* psa = var.parray;
                // Preserve can change just the last dimension: from a(2, 3) to a(2, 9) is allowed,
                // while a(3, 3) or another number of dimensions is a subscript error.
                if (psa->cDims() != bounds.size())
                    Raise(kScriptErrSubscript);
                for (size_t d = 0; d + 1 < bounds.size(); ++d)
                    if (psa->rgsabound[d].cElements != bounds[d].cElements)
                        Raise(kScriptErrSubscript);
                // The whole new size is charged, not just the growth, and before the array is
                // touched.
                Charge(count * sizeof(VARIANT));
                if (HRESULT hr = SafeArrayRedim(psa, &bounds.back()); FAILED(hr))
                    Raise(ScriptErrorOfStatus(hr));
                continue;
            }
        }
        SAFEARRAY* psa = SafeArrayCreate(VT_VARIANT, static_cast<UINT>(bounds.size()), bounds.data());
        if (!psa)
            Raise(bounds.size() > SAFEARRAY_MAX_DIMS ? kScriptErrSubscript : kScriptErrOutOfMemory);
        // Marks arrays sized by Dim, which ReDim then refuses and Erase empties in place; those
        // made by ReDim stay dynamic.
        psa->fixed = s.kind == ScriptStmtKind::Dim;
        ScriptValue array = ScriptValue::Array(psa);
        Store(var, array);
    }
}


// The bounds are worked out once, in ForBegin, so the body cannot change how far the loop goes by
// changing the variables they came from. Limit and step are kept as doubles for the test, and the
// step also as a value for advancing the variable. Exit For leaves before ForAdvance, so the
// variable keeps the value it had.
ScriptInterpreter::Flow ScriptInterpreter::ExecFor(const ScriptForStmt& s)
{
    ScriptValue step;
    double limit = 0, stepValue = 0;
    ForBegin(s, step, limit, stepValue);
    while (ForTurns(s, limit, stepValue)) {
        Step();
        Flow f = ExecBlock(s.body);
        if (f == Flow::ExitFor)
            break;
        if (f != Flow::Normal)
            return f;
        ForAdvance(s, step);
    }
    return Flow::Normal;
}

// Evaluates start, end and step in that order and stores the start last. The bounds therefore see
// the variable's old value: with i at 10, For i = 1 To i runs up to 10. An error in a bound leaves
// the variable as it was.
void ScriptInterpreter::ForBegin(const ScriptForStmt& s, VARIANT& step, double& limit, double& stepValue)
{
    ScriptValue from, to;
    // Brings a bound to a number type: the text "3" becomes the Double 3, Empty the Integer 0, and
    // a Boolean an Integer. Numbers, currency and dates keep their type, Null is an error of its
    // own, and other types are a mismatch.
    auto numeric = [&](const ScriptExpr& e, VARIANT& out) {
        ScriptValue v;
        Eval(e, v);
        if (HRESULT hr = ScriptValueOf(v, &out); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        VARTYPE t = out.vt;
        if (t == VT_BSTR || t == VT_EMPTY || t == VT_BOOL) {
            double d = 0;
            if (HRESULT hr = ScriptToDouble(out, &d); FAILED(hr))
                Raise(ScriptErrorOfStatus(hr));
            // Frees the text before the type is overwritten, since nothing could release it
            // afterwards; this is why the old type was saved in t.
            VariantClear(&out);
            if (t == VT_EMPTY) {
                out.vt = VT_I2;
                out.iVal = 0;
            } else if (t == VT_BOOL) {
                out.vt = VT_I2;
                out.iVal = static_cast<SHORT>(d);
            } else {
                out.vt = VT_R8;
                out.dblVal = d;
            }
        } else if (t == VT_NULL) {
            Raise(kScriptErrInvalidNull);
        } else if (t != VT_I2 && t != VT_I4 && t != VT_R4 && t != VT_R8 && t != VT_CY && t != VT_DATE && t != VT_UI1) {
            Raise(kScriptErrTypeMismatch);
        }
    };
    numeric(*s.from, from);
    numeric(*s.to, to);
    VariantClear(&step);
    if (s.step) {
        numeric(*s.step, step);
    } else {
        step.vt = VT_I2;
        step.iVal = 1;
    }
    // The results of these conversions are not tested, because numeric has let through nothing but
    // types that hold a number.
    ScriptToDouble(to, &limit);
    ScriptToDouble(step, &stepValue);

    Resolved r = Resolve(*s.variable, true);
    if (r.kind != Resolved::Var || s.variable->isConst) // a Const cannot count
        Raise(kScriptErrIllegalAssignment, s.variable->name);
    Store(*r.var, from);
}

// Gives the variable's own storage, not a copy, and raises an error when the name stands for
// anything else.
VARIANT* ScriptInterpreter::VariableOf(ScriptNameExpr& n)
{
    Resolved r = Resolve(n, true);
    if (r.kind != Resolved::Var)
        Raise(kScriptErrIllegalAssignment, n.name);
    return r.var;
}

// An array is walked here by index; an object is handed to ExecForEachItem.
ScriptInterpreter::Flow ScriptInterpreter::ExecForEach(const ScriptForStmt& s)
{
    ScriptValue collection;
    Eval(*s.from, collection);
    const VARIANT& c = VariantDeref(collection);
    if (IsObject(c))
        return ExecForEachItem(s, ObjectOf(c));
    if (!IsArray(c))
        Raise(kScriptErrNotCollection);
    // An array that has no size yet has no items, so the loop ends without a turn and without an
    // error.
    if (!c.parray)
        return Flow::Normal;
    // Walk a copy: the body may change the array.
    ScriptValue copy;
    // When the expression gave a reference, the array belongs to a variable and is copied.
    // Otherwise this function already owns it, and moving it saves the copy. From here on, only
    // copy may be used, as c may refer to the value moved from.
    if (&c != &collection)
        VariantCopy(&copy, &c);
    else
        copy = std::move(collection);
    const SAFEARRAY* psa = copy.parray;
    // Runs through the elements in storage order, so an array of several dimensions is walked as
    // one flat list.
    for (size_t i = 0; psa && i < psa->data.size(); ++i) {
        Step();
        // The loop variable gets its own copy, so an assignment to it in the body does not write
        // into the array.
        ScriptValue element(psa->data[i]);
        Flow f = ForEachTurn(s, element);
        if (f == Flow::ExitFor)
            break;
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

// The loop variable takes the item, then the body runs once.
ScriptInterpreter::Flow ScriptInterpreter::ForEachTurn(const ScriptForStmt& s, VARIANT& item)
{
    // Looked up again at every turn, so no pointer to the variable is kept while the body runs.
    Resolved r = Resolve(*s.variable, true);
    if (r.kind != Resolved::Var || s.variable->isConst)
        Raise(kScriptErrIllegalAssignment, s.variable->name);
    Store(*r.var, item);
    return ExecBlock(s.body);
}

// Where a test that is not on its statement's first line stands.
void ScriptInterpreter::AtHead(const ScriptExpr& test)
{
    m_line = test.line;
    m_column = test.column;
}

// A collection's items, through the enumeration its _NewEnum member gives:
// an object without one (Nothing too) is no collection.
ScriptInterpreter::Flow ScriptInterpreter::ExecForEachItem(const ScriptForStmt& s, IScriptObject* object)
{
    if (!object)
        Raise(kScriptErrNotCollection);
    // Keeps the object alive through the loop even if the body sets the variable it came from to
    // Nothing.
    ScriptObjectPtr hold(object);
    ScriptValue got;
    EXCEPINFO ei;
    DISPPARAMS none;
    HRESULT hr = object->Invoke(DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, none, &got, &ei);
    // An error the object itself raised is reported as that error; other failures mean there is no
    // enumeration, and so no collection.
    if (hr == DISP_E_EXCEPTION)
        RaiseOfInvoke(hr, ei, CString());
    IScriptEnumVariant* items = SUCCEEDED(hr) ? ScriptEnumFrom(got) : nullptr;
    if (!items)
        Raise(kScriptErrNotCollection);
    ScriptObjectPtr holdItems(items);
    while (true) {
        ScriptValue item;
        ULONG fetched = 0;
        hr = items->Next(1, &item, &fetched);
        if (FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        // The end is known by the count and not by the status: S_FALSE, the usual answer at the
        // end, is a success code and passes the test above.
        if (fetched == 0)
            break;
        Step();
        if (item.vt & VT_BYREF) {
            ScriptValue plain;
            VariantCopyInd(&plain, &item);
            item = std::move(plain);
        }
        TakeHostObjects(item);
        Flow f = ForEachTurn(s, item);
        if (f == Flow::ExitFor)
            break;
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

ScriptInterpreter::Flow ScriptInterpreter::ExecLoop(const ScriptLoopStmt& s)
{
    // Under On Error Resume Next a failing test goes on with the statement
    // after it: the body for a test at the top (again at each pass, so a test
    // that always fails runs until the step bound or the host stops it), the
    // statement after the loop for a test at the bottom.
    while (true) {
        // The body moved the current line on: a failing test at the top is
        // the loop's own.
        m_line = s.line;
        m_column = s.column;
        Step();
        // The second argument is the outcome a failing test takes under On Error Resume Next: true
        // for While and false for Until both lead into the body.
        if (s.test == ScriptLoopStmt::WhileTop && !EvalHeadCondition(*s.condition, true))
            break;
        if (s.test == ScriptLoopStmt::UntilTop && EvalHeadCondition(*s.condition, false))
            break;
        Flow f = ExecBlock(s.body);
        // Exit Do ends just a Do loop. Inside While...Wend it is passed up, so it leaves the Do
        // loop around it.
        if (f == Flow::ExitDo && s.kind == ScriptStmtKind::Do)
            break;
        if (f != Flow::Normal)
            return f;
        if (s.condition)
            AtHead(*s.condition); // Loop While and Loop Until have their own line
        // The outcomes for a failing test are the reverse of those at the top, since the statement
        // that follows is now the one after the loop.
        if (s.test == ScriptLoopStmt::WhileBottom && !EvalHeadCondition(*s.condition, false))
            break;
        if (s.test == ScriptLoopStmt::UntilBottom && EvalHeadCondition(*s.condition, true))
            break;
    }
    return Flow::Normal;
}

ScriptInterpreter::Flow ScriptInterpreter::ExecWith(const ScriptWithStmt& s)
{
    // Under On Error Resume Next a failing expression goes on with the body,
    // whose members then find no object. Nothing is no object here either.
    ScriptObjectPtr object;
    try {
        ScriptValue v;
        Eval(*s.object, v);
        const VARIANT& d = VariantDeref(v);
        if (!IsObject(d) || !ObjectOf(d))
            Raise(kScriptErrObjectRequired);
        object = ScriptObjectPtr(ObjectOf(d));
    } catch (const ScriptException& e) {
        if (e.fatal || !m_frame->resumeNext)
            throw;
        SetErr(e);
    }
    // The object is let go however the block is left: its end, an Exit or an error.
    Frame& frame = *m_frame;
    // Pushed even when it is null, so that the pop below has its match and the body does not work
    // on the object of an outer With.
    frame.withObjects.push_back(std::move(object));
    struct Pop {
        Frame& frame;
        ~Pop() { frame.withObjects.pop_back(); }
    } pop{frame};
    return ExecBlock(s.body);
}

// Evaluates the subject once and tries the cases in order. The first match wins, and later tests
// are not evaluated at all. An error in a test is not caught here, so under On Error Resume Next
// the block that holds the Select goes on with the statement after it.
ScriptInterpreter::Flow ScriptInterpreter::ExecSelect(const ScriptSelectStmt& s)
{
    ScriptValue subject;
    {
        ScriptValue raw;
        Eval(*s.subject, raw);
        if (HRESULT hr = ScriptValueOf(raw, &subject); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
    }
    // Compares with the subject on the left: for a subject of 7, Case Is > 5 asks whether 7 > 5.
    // Whether the right side is a literal is passed along as a flag of the comparison.
    auto holds = [&](ScriptRelation rel, const ScriptExpr& e) {
        ScriptValue temp;
        const VARIANT& v = Operand(e, temp);
        int flags = e.kind == ScriptExprKind::Literal ? kScriptRightIsLiteral : 0;
        ScriptValue result;
        if (HRESULT hr = ScriptRelational(rel, subject, v, &result, kScriptBinaryCompare, flags); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        // A result that is not a Boolean, such as Null, counts as no match and not as an error.
        return result.vt == VT_BOOL && result.boolVal != VARIANT_FALSE;
    };
    for (const auto& [tests, block] : s.cases) {
        for (const ScriptCaseTest& t : tests) {
            AtHead(*t.first); // a failing Case is reported on its line
            bool match = false;
            switch (t.kind) {
            case ScriptCaseTest::Value: match = holds(ScriptRelation::Equal, *t.first); break;
            case ScriptCaseTest::Is: match = holds(t.relation, *t.first); break;
            case ScriptCaseTest::Range:
                // Both ends belong to the range: Case 1 To 5 takes 1 and 5. The upper end is not
                // evaluated when the lower test fails, and a range written backwards, as 5 To 1,
                // matches no number.
                match = holds(ScriptRelation::GreaterEqual, *t.first) && holds(ScriptRelation::LessEqual, *t.last);
                break;
            }
            if (match)
                return ExecBlock(block);
        }
    }
    // With no match and no Case Else the statement does nothing.
    if (s.hasElse)
        return ExecBlock(s.elseBlock);
    return Flow::Normal;
}

