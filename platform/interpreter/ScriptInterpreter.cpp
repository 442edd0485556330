/*
 * Runs a parsed script: it resolves names to variables, procedures, host objects or built-ins,
 * evaluates expression trees and calls procedures in frames. A host enters through calls such as
 * RunPendingCode, CallProcedure or Evaluate, which open a RunningScope; expressions go through
 * Eval and EvalInvoke to CallScript, InvokeHost or CallBuiltin. Errors travel as ScriptException,
 * stamped with the current chunk, line and column. The current frame, that position and the depth
 * are shared state, put back by scope objects when a call returns or throws. Instances whose last
 * reference goes during a run are queued and ended as calls return.
 */
#include "platform/interpreter/ScriptInterpreter.h"

#include "platform/interpreter/Builtins.h"
#include "platform/interpreter/BuiltinTable.h"
#include "platform/interpreter/InterpreterFrame.h"
#include "platform/interpreter/InterpreterValues.h"
#include "platform/interpreter/ScriptCode.h"
#include "platform/interpreter/ScriptErrors.h"
#include "platform/interpreter/ValueOps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_map>

using script_values::IsArray;
using script_values::IsObject;
using script_values::MoveValue;
using script_values::ObjectOf;
using script_values::WeightOf;

namespace {

// What Resolve found for a name the parser left open, kept in the name's cache with the generation
// it was found in. kCacheNone records a miss, so that a name nothing answers to is not searched
// for again until the generation changes.
enum CacheKind : std::uint8_t { kCacheGlobal = 1, kCacheItem, kCacheMember, kCacheBuiltin, kCacheErr, kCacheNone, kCacheProc };

} // namespace

// ---------------------------------------------------------------------------
// The Err object

class ScriptErrObject final : public CScriptObjectBase {
public:
    // SetErr fills these five fields from an exception, and the script reads and writes them
    // through the member table below. The position of the error is not among them: it stays with
    // the ScriptException.
    int number = 0;
    CString description;
    CString source;
    CString helpFile;
    LONG helpContext = 0;

    explicit ScriptErrObject(ScriptInterpreter& in) : m_in(in) {}
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    void Clear()
    {
        number = 0;
        description.Empty();
        source.Empty();
        helpFile.Empty();
        helpContext = 0;
    }

    HRESULT GetNumber(ScriptCall& c) { return SetResult(c, ScriptValue(static_cast<LONG>(number))); }
    HRESULT PutNumber(ScriptCall& c)
    {
        LONG n = 0;
        // Converted into a local first, so that a value which is no number leaves the old number
        // in place.
        if (HRESULT hr = ScriptToLong(c.Value(), &n); FAILED(hr))
            return hr;
        number = n;
        return S_OK;
    }
    HRESULT GetDescription(ScriptCall& c) { return SetResult(c, ScriptValue(description)); }
    HRESULT PutDescription(ScriptCall& c) { return ScriptToString(c.Value(), &description); }
    HRESULT GetSource(ScriptCall& c) { return SetResult(c, ScriptValue(source)); }
    HRESULT PutSource(ScriptCall& c) { return ScriptToString(c.Value(), &source); }
    HRESULT GetHelpFile(ScriptCall& c) { return SetResult(c, ScriptValue(helpFile)); }
    HRESULT PutHelpFile(ScriptCall& c) { return ScriptToString(c.Value(), &helpFile); }
    HRESULT GetHelpContext(ScriptCall& c) { return SetResult(c, ScriptValue(helpContext)); }
    HRESULT PutHelpContext(ScriptCall& c) { return ScriptToLong(c.Value(), &helpContext); }
    HRESULT DoClear(ScriptCall&)
    {
        Clear();
        return S_OK;
    }
    // Raise number, [source], [description], [helpfile], [helpcontext]
    HRESULT DoRaise(ScriptCall& c)
    {
        LONG n = 0;
        if (HRESULT hr = ScriptToLong(c.ArgValue(0), &n); FAILED(hr))
            return hr;
        // A negative number is a status code (&H8007000E&) and kept as such.
        if (n == 0 || n > 65535)
            return ScriptErrorCode(kScriptErrInvalidCall);
        // Raise throws instead of returning a status, which keeps the source, help file and help
        // context that a plain status would lose.
        ScriptException e;
        // An argument left out arrives as VT_ERROR, as Eval makes it for a Missing expression: in
        // Err.Raise 5, , "text" argument 1 is such a gap and the source stays empty, while
        // argument 2 is taken.
        auto given = [&](UINT i) { return i < c.ArgCount() && c.ArgValue(i).vt != VT_ERROR; };
        if (given(1))
            ScriptToString(c.ArgValue(1), &e.source);
        if (given(2))
            ScriptToString(c.ArgValue(2), &e.description);
        if (given(3))
            ScriptToString(c.ArgValue(3), &e.helpFile);
        if (given(4) && FAILED(ScriptToLong(c.ArgValue(4), &e.helpContext)))
            return ScriptErrorCode(kScriptErrTypeMismatch);
        // The standard text is used where the argument was left out; an empty text that was passed
        // is kept.
        if (!given(2))
            e.description = ScriptErrorDescription(n);
        e.number = n;
        e.chunk = m_in.m_chunk;
        e.line = m_in.m_line;
        e.column = m_in.m_column;
        throw e;
    }

private:
    static HRESULT SetResult(ScriptCall& c, ScriptValue v)
    {
        v.Detach(&c.Result());
        return S_OK;
    }
    ScriptInterpreter& m_in;
};

namespace {
constexpr ScriptParam kRaiseParams[] = {
    {VT_I4, "Number", false}, {VT_BSTR, "[Source]", true}, {VT_BSTR, "[Description]", true},
    {VT_BSTR, "[HelpFile]", true}, {VT_I4, "[HelpContext]", true},
};
// Number sits at DISPID_VALUE, the id EvalInvoke calls for Err(), so that form reads the number.
// The ids must stay distinct, since Invoke tells the members apart by them.
constexpr ScriptMemberEntry kErrMembers[] = {
    {"Number", DISPID_VALUE, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<ScriptErrObject, &ScriptErrObject::GetNumber>,
     &ScriptMember<ScriptErrObject, &ScriptErrObject::PutNumber>},
    {"Description", 1, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<ScriptErrObject, &ScriptErrObject::GetDescription>,
     &ScriptMember<ScriptErrObject, &ScriptErrObject::PutDescription>},
    {"Source", 2, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<ScriptErrObject, &ScriptErrObject::GetSource>,
     &ScriptMember<ScriptErrObject, &ScriptErrObject::PutSource>},
    {"HelpFile", 3, ScriptMemberKind::Property, VT_BSTR, {}, &ScriptMember<ScriptErrObject, &ScriptErrObject::GetHelpFile>,
     &ScriptMember<ScriptErrObject, &ScriptErrObject::PutHelpFile>},
    {"HelpContext", 4, ScriptMemberKind::Property, VT_I4, {}, &ScriptMember<ScriptErrObject, &ScriptErrObject::GetHelpContext>,
     &ScriptMember<ScriptErrObject, &ScriptErrObject::PutHelpContext>},
    {"Raise", 5, ScriptMemberKind::Method, VT_EMPTY, kRaiseParams, &ScriptMember<ScriptErrObject, &ScriptErrObject::DoRaise>, nullptr},
    {"Clear", 6, ScriptMemberKind::Method, VT_EMPTY, {}, &ScriptMember<ScriptErrObject, &ScriptErrObject::DoClear>, nullptr},
};
} // namespace

const ScriptMemberTable ScriptErrObject::memberTable = {&CScriptObjectBase::memberTable, kErrMembers};

// ---------------------------------------------------------------------------
// What the built-ins reach

class ScriptBuiltinBridge final : public IBuiltinHost {
public:
    explicit ScriptBuiltinBridge(ScriptInterpreter& in) : m_in(in) {}

    int MessageBox(const CString& prompt, int buttons, const CString& title) override
    {
        int pressed = 1;
        if (IActiveScriptSite* site = m_in.Site()) {
            if (FAILED(site->ShowMessageBox(prompt, buttons, title, &pressed)))
                pressed = 1;
        }
        return pressed;
    }
    std::optional<CString> InputBox(const CString& prompt, const CString& title, const CString& defaultText) override
    {
        CString text;
        if (IActiveScriptSite* site = m_in.Site()) {
            // S_OK gives the text, S_FALSE gives nullopt, and anything else, no site included, an
            // empty text. The caller can therefore tell an S_FALSE from a text left empty.
            HRESULT hr = site->ShowInputBox(prompt, title, defaultText, &text);
            if (hr == S_OK)
                return text;
            if (hr == S_FALSE)
                return std::nullopt;
        }
        return CString();
    }
    // The built-in sees the error as its status; a stop stays asked for.
    HRESULT Eval(const CString& expression, VARIANT* result) override
    {
        try {
            m_in.Evaluate(expression, result);
        } catch (const ScriptException& e) {
            // A fatal error would lose its force once turned into a status, so the stop is asked
            // for again and a later Poll throws it anew as kScriptErrInterrupted.
            if (e.fatal)
                m_in.RequestStop();
            return ScriptErrorCode(e.number);
        }
        return S_OK;
    }
    HRESULT GetRef(const CString& name, VARIANT* result) override
    {
        return m_in.ProcedureReference(name, result) ? S_OK : ScriptErrorCode(kScriptErrInvalidCall);
    }

private:
    ScriptInterpreter& m_in;
};

// ---------------------------------------------------------------------------
// Procedure references (GetRef)

namespace {
// Its default member calls the procedure, looked up by name at each call
// (ExecuteGlobal may have redefined the program meanwhile).
class ScriptProcRef final : public ScriptCounted<IScriptObject> {
public:
    // Holds the interpreter through a shared cell, not a plain pointer: the interpreter's
    // destructor sets the cell to null, so a reference that outlives it answers E_UNEXPECTED
    // instead of calling into freed memory.
    ScriptProcRef(std::shared_ptr<ScriptInterpreter*> in, const CString& name) : m_in(std::move(in)), m_name(name) {}
    HRESULT GetIDsOfNames(const CString&, DISPID* id) override
    {
        if (id)
            *id = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override
    {
        if (id != DISPID_VALUE || !(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return DISP_E_MEMBERNOTFOUND;
        ScriptInterpreter* in = *m_in;
        if (!in)
            return E_UNEXPECTED;
        int index = in->FindProcedure(m_name);
        if (index < 0)
            return DISP_E_MEMBERNOTFOUND;
        const ScriptObjectPtr hold(this); // the call may drop the last other reference
        // Called by the script, the call is one more script call, its errors
        // going on to the caller's handling; called by a host (an event
        // handler it was given) it is an entry of its own, as the global
        // dispatch's calls are.
        if (in->IsScriptCallee(this)) {
            in->CallProcedure(index, params, result);
            return S_OK;
        }
        HRESULT hr = S_OK;
        try {
            hr = in->RunEntry([&] { in->CallProcedure(index, params, result); });
        } catch (const ScriptException& e) {
            if (excep) {
                excep->scode = ScriptErrorCode(e.number);
                excep->bstrDescription = e.description;
                excep->bstrSource = e.source;
            }
            return DISP_E_EXCEPTION;
        }
        return hr;
    }

private:
    ~ScriptProcRef() = default;
    std::shared_ptr<ScriptInterpreter*> m_in;
    CString m_name;
};
} // namespace

bool ScriptInterpreter::ProcedureReference(const CString& name, VARIANT* result)
{
    // A name that is not found leaves result as it was. The reference stores the name as the
    // procedure declares it and not the index, since Invoke searches for it again.
    int index = FindProcedure(name);
    if (index < 0)
        return false;
    auto* ref = new ScriptProcRef(m_self, Procedure(index).name);
    VariantClear(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = ref;
    return true;
}

// m_entry, where one is set, wraps the work and decides what the caller gets back; without one the
// work runs bare and a ScriptException goes straight out. InvokeInstance comes here for calls from
// outside a run, ScriptProcRef for calls the script did not make itself.
HRESULT ScriptInterpreter::RunEntry(const std::function<void()>& work)
{
    if (m_entry)
        return m_entry(work);
    work();
    return S_OK;
}

ScriptException ScriptInterpreter::OutOfMemoryError() const { return FatalError(kScriptErrOutOfMemory); }

// Marks the error fatal, which EvalHeadCondition honours by throwing it on even under On Error
// Resume Next. Out of memory exists in both kinds: Charge throws the fatal one when the run's
// total is used up, while Raise(kScriptErrOutOfMemory), for a single value that is too big, can be
// handled by the script.
ScriptException ScriptInterpreter::FatalError(int number) const
{
    ScriptException e;
    e.number = number;
    e.description = ScriptErrorDescription(number);
    e.chunk = m_chunk;
    e.line = m_line;
    e.column = m_column;
    e.fatal = true;
    return e;
}

// ---------------------------------------------------------------------------
// Runs

// One entry into the script from outside; the outermost one marks where
// the machine stack stood and starts the run's total of allocations.
struct RunningScope {
    RunningScope(int& n, std::uintptr_t& base, std::uint64_t& allocated) : count(n)
    {
        // Nested entries share the outermost one's total: if a run has charged 3000 bytes and a
        // host calls back into the script, counting goes on from 3000. Resetting at each level
        // would let a script start afresh by nesting.
        if (count++ == 0) {
            base = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            allocated = 0;
        }
    }
    ~RunningScope() { --count; }
    int& count;
};

// Instances whose last reference went end when the call that let them go
// returns, however it returns (Class_Terminate's errors go nowhere).
namespace {
struct DrainOnReturn {
    ScriptInterpreter& in;
    // Declared before the RunningScope in the functions that use both, so it is destroyed after
    // it: when the outermost call returns, its run has ended by the time the drain starts, and
    // EndDying opens a run of its own.
    ~DrainOnReturn() { in.DrainDying(); }
};
} // namespace

// ---------------------------------------------------------------------------
// Instances of the script's classes

class ScriptInstance final : public IScriptObject, public IScriptTypeName {
public:
    // Starts with one reference, which EvalNew takes over, and enters itself in m_instances,
    // through which EndInstances finds instances that a cycle or a host keeps alive. The fields
    // vector gets its full size here and is not resized while the code is attached, so pointers to
    // fields stay good.
    ScriptInstance(ScriptInterpreter& in, int classIndex, const ScriptClass& cls)
        : in(&in), classIndex(classIndex), typeName(cls.name), fields(static_cast<size_t>(cls.fieldCount))
    {
        in.m_instances.insert(this);
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        // A count of 0 does not delete an instance that still has its interpreter: Dispose queues
        // it, because Class_Terminate may be due. Without an interpreter there is no code left to
        // run and it goes at once.
        ULONG left = --refs;
        if (left == 0) {
            if (in)
                in->Dispose(this);
            else
                delete this;
        }
        return left;
    }
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override
    {
        if (id)
            *id = DISPID_UNKNOWN;
        if (!in)
            return DISP_E_UNKNOWNNAME;
        const ScriptClass& cls = *in->m_program.classes[static_cast<size_t>(classIndex)];
        auto it = cls.memberIndex.find(ScriptNameKey(name));
        // Private members answer only to the class's own code, which reaches them by id.
        if (it == cls.memberIndex.end() || !cls.members[static_cast<size_t>(it->second)].isPublic)
            return DISP_E_UNKNOWNNAME;
        // Ids are the member's index plus one, because 0 is DISPID_VALUE: the member at index 2
        // has id 3, and InvokeInstance subtracts the one again.
        if (id)
            *id = it->second + 1;
        return S_OK;
    }
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override
    {
        if (!in)
            return ScriptErrorCode(kScriptErrObjectRequired); // its code is gone
        ScriptObjectPtr hold(this);
        return in->InvokeInstance(*this, id, flags, params, result, excep);
    }
    CString ScriptTypeName() const override { return typeName; }

    ~ScriptInstance()
    {
        if (in)
            in->m_instances.erase(this);
    }

    ScriptInterpreter* in; // null once the interpreter let it go
    int classIndex;
    CString typeName;
    std::vector<ScriptValue> fields;
    ULONG refs = 1;
    bool initialized = false; // Class_Initialize done: Class_Terminate is due
};

namespace {
// What an instance weighs against the memory bounds.
constexpr std::uint64_t kInstanceWeight = 128;
} // namespace

void ScriptInterpreter::EvalNew(const ScriptNewExpr& e, VARIANT& out)
{
    // A class of the script first, then the built-in ones (NewObject).
    auto it = m_program.classIndex.find(ScriptNameKey(e.className));
    if (it == m_program.classIndex.end()) {
        ScriptValue object(NewObject(e.className).get());
        MoveValue(out, object);
        return;
    }
    const ScriptClass& cls = *m_program.classes[static_cast<size_t>(it->second)];
    // Instances are bounded by number as well as by weight: Charge counts per run, while instances
    // kept in module variables live on from one run to the next.
    if (m_instances.size() >= kScriptMaxInstances)
        Raise(kScriptErrOutOfMemory);
    Charge(kInstanceWeight + static_cast<std::uint64_t>(cls.fieldCount) * sizeof(VARIANT));
    // hold owns the first reference from here on. If a constant, an array or Class_Initialize
    // throws, it lets the instance go with initialized still false, so Class_Terminate does not
    // run for an object that was not finished.
    ScriptObjectPtr hold(new ScriptInstance(*this, it->second, cls), false);
    auto* instance = static_cast<ScriptInstance*>(hold.get());
    for (const ScriptClassMember& m : cls.members) {
        if (m.constant) {
            ScriptValue value;
            Eval(*m.constant, value);
            instance->fields[static_cast<size_t>(m.field)] = std::move(value);
            continue;
        }
        if (m.field < 0 || !m.isArray)
            continue;
        ScriptValue& field = instance->fields[static_cast<size_t>(m.field)];
        // An array declared without bounds starts as a null array, which ElementOf and InvokeField
        // answer with a bad subscript until it gets its size.
        if (m.bounds.empty()) {
            field = ScriptValue::Array(nullptr);
            continue;
        }
        std::vector<SAFEARRAYBOUND> bounds(m.bounds.size());
        std::uint64_t count = 1;
        for (size_t d = 0; d < m.bounds.size(); ++d) {
            // A declared bound is the highest index, so (4, 2) makes 5 * 3 = 15 elements. The
            // product is checked after each dimension, which stops it before a further one can
            // multiply a count that is already too big.
            bounds[d].cElements = static_cast<ULONG>(m.bounds[d]) + 1;
            count *= bounds[d].cElements;
            if (count > SAFEARRAY_MAX_ELEMENTS || count * sizeof(VARIANT) > m_limits.maxValueBytes)
                Raise(kScriptErrOutOfMemory);
        }
        SAFEARRAY* psa = SafeArrayCreate(VT_VARIANT, static_cast<UINT>(bounds.size()), bounds.data());
        if (!psa)
            Raise(bounds.size() > SAFEARRAY_MAX_DIMS ? kScriptErrSubscript : kScriptErrOutOfMemory);
        psa->fixed = true;
        field = ScriptValue::Array(psa);
        Charge(count * sizeof(VARIANT));
    }
    if (cls.initialize >= 0) {
        DISPPARAMS none;
        CallProcedure(cls.initialize, none, nullptr, instance);
    }
    // Set after Class_Initialize has returned; from here on the last Release owes a
    // Class_Terminate. out is written last, so that a New which throws leaves it as it was.
    instance->initialized = true;
    VariantClear(&out);
    out.vt = VT_DISPATCH;
    out.pdispVal = hold.Detach();
}

HRESULT ScriptInterpreter::InvokeField(VARIANT& field, WORD flags, DISPPARAMS& params, VARIANT* result,
                                       EXCEPINFO* excep)
{
    // In a put, rgvarg[0] is the new value and not an index, so count is the number of indices.
    // With none, the field as a whole is read or replaced; with some, the field must hold an
    // object or an array.
    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    UINT count = params.cArgs - (put ? 1 : 0);
    if (count == 0) {
        if (put) {
            ScriptValue v;
            VariantCopyInd(&v, &params.rgvarg[0]);
            TakeHostObjects(v);
            // An array is locked while one of its elements is lent by reference to a running call
            // (CallScriptIn); replacing it then would leave that reference pointing at freed
            // memory.
            if (IsArray(field) && field.parray && field.parray->cLocks)
                return DISP_E_ARRAYISLOCKED;
            MoveValue(field, v);
        } else if (result) {
            VariantCopy(result, &field);
        }
        return S_OK;
    }
    // An object's default member, or an element of an array.
    if (IsObject(field)) {
        if (!ObjectOf(field))
            return ScriptErrorCode(kScriptErrObjectNotSet);
        ScriptObjectPtr object(ObjectOf(field));
        return object->Invoke(DISPID_VALUE, flags, params, result, excep);
    }
    if (!IsArray(field) || !field.parray || field.parray->cDims() != count)
        return IsArray(field) ? DISP_E_BADINDEX : DISP_E_TYPEMISMATCH;
    LONG idx[SAFEARRAY_MAX_DIMS];
    for (UINT i = 0; i < count; ++i) {
        // Arguments lie last first: for a(x, y) = v, cArgs is 3 and rgvarg holds v, y, x. The
        // first turn reads rgvarg[2], which is x, and the second rgvarg[1], which is y.
        const VARIANT& a = VariantDeref(params.rgvarg[params.cArgs - 1 - i]);
        if (a.vt == VT_ERROR)
            return DISP_E_BADINDEX;
        if (HRESULT hr = ScriptToLong(a, &idx[i]); FAILED(hr))
            return hr;
    }
    VARIANT* element = nullptr;
    if (FAILED(SafeArrayPtrOfIndex(field.parray, idx, count, &element)) || !element)
        return DISP_E_BADINDEX;
    if (!put) {
        if (result)
            VariantCopyInd(result, element);
        return S_OK;
    }
    ScriptValue v;
    VariantCopyInd(&v, &params.rgvarg[0]);
    TakeHostObjects(v);
    MoveValue(*element, v);
    return S_OK;
}

HRESULT ScriptInterpreter::InvokeInstance(ScriptInstance& me, DISPID id, WORD flags, DISPPARAMS& params,
                                          VARIANT* result, EXCEPINFO* excep)
{
    const ScriptClass& cls = *m_program.classes[static_cast<size_t>(me.classIndex)];
    int index = id == DISPID_VALUE ? cls.defaultMember : static_cast<int>(id) - 1;
    if (index < 0 || index >= static_cast<int>(cls.members.size()))
        return DISP_E_MEMBERNOTFOUND;
    const ScriptClassMember& m = cls.members[static_cast<size_t>(index)];
    if (m.constant && (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)))
        return ScriptErrorCode(kScriptErrIllegalAssignment); // a Const keeps its value
    if (m.field >= 0)
        return InvokeField(me.fields[static_cast<size_t>(m.field)], flags, params, result, excep);
    // One member can have three procedures: get for calls and reads, let for a plain put, set for
    // a put by reference. PROPERTYPUTREF is tested first, so a call that carries both put flags
    // goes to set. A negative index means the member lacks that procedure.
    int proc = m.get;
    if (flags & DISPATCH_PROPERTYPUTREF)
        proc = m.set;
    else if (flags & DISPATCH_PROPERTYPUT)
        proc = m.let;
    else if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
        proc = -1;
    if (proc < 0)
        return DISP_E_MEMBERNOTFOUND;
    // The put's value is the accessor's last argument, where rgvarg has it.
    DISPPARAMS positional = params;
    // A procedure takes its arguments by position, and CallProcedureIn refuses named ones.
    // Dropping the name leaves the put's value at rgvarg[0], the place of the last parameter: for
    // p(1) = 5 the accessor gets 1, then 5.
    positional.cNamedArgs = 0;
    positional.rgdispidNamedArgs = nullptr;
    auto run = [&] {
        if (result)
            VariantClear(result);
        CallProcedure(proc, positional, result, &me);
    };
    // Called by the script, the call is one more script call; called from
    // inside a run by other code (a conversion reading the default member, a
    // host) its error is returned; from outside a run it is an entry.
    if (IsScriptCallee(&me)) {
        run();
        return S_OK;
    }
    try {
        if (IsRunning()) {
            run();
            return S_OK;
        }
        return RunEntry(run);
    } catch (const ScriptException& e) {
        // A fatal error caught inside a run is handed back as a status, which the code in between
        // may ignore, so the stop is asked for as well; outside a run there is nothing to stop.
        if (e.fatal && IsRunning())
            RequestStop();
        if (!excep)
            return ScriptErrorCode(e.number);
        excep->scode = ScriptErrorCode(e.number);
        excep->bstrDescription = e.description;
        excep->bstrSource = e.source;
        return DISP_E_EXCEPTION;
    }
}

void ScriptInterpreter::Dispose(ScriptInstance* instance)
{
    // Queued rather than ended on the spot, since the release may come from the middle of a store
    // or of a vector being destroyed. During a run the queue waits for a drain, such as the one
    // CallScript makes after its frame is gone.
    m_dying.push_back(instance);
    if (!IsRunning())
        DrainDying();
}

void ScriptInterpreter::EndDying()
{
    // One drain is one run: what its Class_Terminate procedures allocate adds
    // up, and a stop one of them meets ends the drain's others at their first
    // step (a Class_Terminate that makes an instance to end in turn is a loop).
    bool outside = !IsRunning();
    RunningScope running(m_running, m_stackBase, m_allocated);
    m_draining = true;
    struct Done {
        bool& draining;
        bool& stopRequested;
        bool outside;
        ~Done()
        {
            draining = false;
            // A stop asked for by a terminating procedure is dropped when the drain was a run of
            // its own; left standing, it would end the next, unrelated run at a poll.
            if (outside)
                stopRequested = false; // no run to stop
        }
    } done{m_draining, m_stopRequested, outside};
    // Taken from the front, so instances end in the order they were let go. Deleting one lets its
    // fields go, and the instances in them join the end of the queue instead of nesting: a linked
    // list of 1000 nodes is ended node by node in this loop, not by 1000 nested destructors.
    while (!m_dying.empty()) {
        ScriptInstance* instance = m_dying.front();
        m_dying.pop_front();
        const ScriptClass* cls =
            instance->in ? m_program.classes[static_cast<size_t>(instance->classIndex)].get() : nullptr;
        // The procedure runs for an instance whose Class_Initialize finished, outside of closing,
        // and while m_terminatesLeft is not used up. During EndInstances the counter keeps a
        // terminate procedure that makes new instances from going on without end; at 0 the
        // remaining instances are deleted without it.
        if (cls && cls->terminate >= 0 && instance->initialized && !m_closing && m_terminatesLeft > 0) {
            --m_terminatesLeft;
            // Me may be taken meanwhile: the instance counts one reference while it runs.
            instance->initialized = false;
            instance->refs = 1;
            try {
                DISPPARAMS none;
                CallProcedure(cls->terminate, none, nullptr, instance);
            } catch (const ScriptException& e) {
                // Its error has no caller to go to; a stop still stops the run.
                if (e.fatal)
                    RequestStop();
            } catch (...) {
                // Nor has a host's exception: the release it comes from may be a destructor's.
            }
            // A reference stored elsewhere meanwhile keeps the instance. Since initialized is now
            // false, its next last Release brings it back here to be deleted without a second
            // Class_Terminate.
            if (--instance->refs > 0)
                continue; // kept by its Class_Terminate
        }
        delete instance; // its variables let go: more may be queued
    }
}

// The code goes: module variables are let go in order, each slot emptied
// before its value ends, Class_Terminate running as it does for any last
// reference; what is left (instances in a cycle, or held by a host) is cut
// from the code and its variables let go without Class_Terminate.
void ScriptInterpreter::EndInstances()
{
    if (m_instances.empty() && m_dying.empty())
        return;
    // However many instances its Class_Terminate procedures make, the end is bounded.
    m_terminatesLeft = kScriptMaxInstances;
    for (size_t i = 0; i < m_globals.size(); ++i) {
        if (!IsObject(m_globals[i]) && !IsArray(m_globals[i]))
            continue;
        ScriptValue value = std::move(m_globals[i]);
        {
            bool draining = m_draining;
            // Marks a drain as under way while the value clears, so that the instances it frees
            // are queued and end in the DrainDying below, when value is already empty.
            m_draining = true;
            value.Clear();
            m_draining = draining;
        }
        DrainDying();
    }
    // From here EndDying runs no Class_Terminate. Of two instances that hold each other, the first
    // is cut and its fields let go; that ends the second, whose own fields then release the first.
    m_closing = true;
    while (!m_instances.empty()) {
        ScriptInstance* instance = *m_instances.begin();
        m_instances.erase(m_instances.begin());
        instance->in = nullptr;
        // The fields are moved into a local because clearing them may release this very instance
        // and delete it, its vector with it. Nothing may touch instance after fields.clear().
        std::vector<ScriptValue> fields = std::move(instance->fields);
        instance->fields.clear();
        fields.clear();
    }
    while (!m_dying.empty()) {
        ScriptInstance* instance = m_dying.front();
        m_dying.pop_front();
        delete instance;
    }
    m_closing = false;
    m_terminatesLeft = std::numeric_limits<std::uint64_t>::max();
}

// ---------------------------------------------------------------------------
// Set-up

ScriptInterpreter::ScriptInterpreter(const ScriptLimits& limits) : m_limits(limits)
{
    m_err = new ScriptErrObject(*this);
    // m_err stays a plain pointer for ClearErr and SetErr; m_errProxy holds the reference that
    // keeps it valid, and is what scripts get to see.
    m_errProxy = ScriptObjectPtr(m_err->GetProxy(), false);
    m_err->Release(); // the proxy keeps it
    m_bridge = std::make_unique<ScriptBuiltinBridge>(*this);
    // Looked up once, so that IsQuiet can tell these three by index from the built-ins that
    // neither reach the site nor run script code.
    m_loudBuiltins[0] = FindBuiltin("Eval");
    m_loudBuiltins[1] = FindBuiltin("MsgBox");
    m_loudBuiltins[2] = FindBuiltin("InputBox");
    m_boundBuiltins[0] = FindBuiltin("LBound");
    m_boundBuiltins[1] = FindBuiltin("UBound");
    m_moduleFrame = std::make_unique<Frame>();
    m_codeStack = std::make_unique<CodeSlot[]>(kCodeStackSize);
    m_frame = m_moduleFrame.get();
    m_nextPoll = m_limits.pollInterval;
    m_self = std::make_shared<ScriptInterpreter*>(this);
    m_regExpBudget->limits = m_limits.regExp;
}

ScriptInterpreter::~ScriptInterpreter()
{
    // No code runs from here: the site may be gone (Close ends the instances with their Class_Terminate).
    m_closing = true;
    EndInstances();
    *m_self = nullptr;
    // The shared cell is emptied before the variables go: a host object released here may still
    // hold a GetRef reference, and a call through it must find no interpreter.
    m_globals.clear();
    m_items.clear();
}

void ScriptInterpreter::AddNamedItem(const CString& name, DWORD flags)
{
    std::string key = ScriptNameKey(name);
    for (NamedItem& item : m_items) {
        // Adding a name again, in whatever case, replaces its flags and drops the object fetched
        // for it, so the site is asked anew at the next use. The item keeps its place in m_items,
        // which Resolve searches in order.
        if (item.key == key) {
            item.name = name;
            item.flags = flags;
            item.fetched = false;
            item.object = ScriptObjectPtr();
            ++m_generation;
            return;
        }
    }
    NamedItem item;
    item.name = name;
    item.key = key;
    item.flags = flags;
    m_items.push_back(std::move(item));
    ++m_generation;
}

void ScriptInterpreter::ReleaseNamedObjects()
{
    for (NamedItem& item : m_items) {
        item.object = ScriptObjectPtr();
        item.fetched = false;
    }
    ++m_generation;
}

int ScriptInterpreter::Parse(const CString& text)
{
    size_t procsBefore = m_program.procedures.size();
    // May throw a syntax error, and does so before m_chunks grows, so a refused text takes no
    // chunk number. The chunk number also serves as the text's index in m_program.globalCode,
    // which RunPendingCode and ExecuteText rely on.
    ParseScript(text, m_program);
    int chunk = static_cast<int>(m_chunks.size());
    m_chunks.push_back(text);
    // resize fills in the new places and leaves the old ones, so with 3 procedures before and 5
    // after, entries 3 and 4 get this chunk.
    m_procChunk.resize(m_program.procedures.size(), chunk);
    (void)procsBefore;
    while (m_globals.size() < m_program.globalNames.size())
        m_globals.emplace_back();
    ++m_generation;
    return chunk;
}

const CString& ScriptInterpreter::ChunkText(int chunk) const
{
    static const CString none;
    return chunk >= 0 && chunk < static_cast<int>(m_chunks.size()) ? m_chunks[static_cast<size_t>(chunk)] : none;
}

void ScriptInterpreter::Reset()
{
    // The instances must end while m_program is still there, since their Class_Terminate
    // procedures are part of it. m_nextCode goes back to 0 together with the cleared program; a
    // stale value would skip the first texts parsed afterwards.
    EndInstances();
    m_program = ScriptProgram();
    m_chunks.clear();
    m_procChunk.clear();
    m_nextCode = 0;
    m_globals.clear();
    ReleaseNamedObjects();
    m_err->Clear();
    m_moduleFrame->resumeNext = false;
}

void ScriptInterpreter::RunPendingCode()
{
    DrainOnReturn drain{*this};
    RunningScope running(m_running, m_stackBase, m_allocated);
    while (m_nextCode < m_program.globalCode.size()) {
        // Advanced before the code runs: a text that throws is not run again, and those after it
        // stay pending for the next call. The size is read anew at each turn, since running code
        // may add texts.
        size_t index = m_nextCode++;
        Frame* saved = m_frame;
        int savedChunk = m_chunk;
        m_frame = m_moduleFrame.get();
        m_frame->chunk = static_cast<int>(index);
        m_chunk = static_cast<int>(index);
        // Each text starts without On Error Resume Next, whatever the one before it left in the
        // shared module frame.
        m_frame->resumeNext = false;
        struct Restore {
            ScriptInterpreter& in;
            Frame* frame;
            int chunk;
            ~Restore()
            {
                in.m_frame = frame;
                in.m_chunk = chunk;
            }
        } restore{*this, saved, savedChunk};
        // Run once: taken out, so that a text Execute adds meanwhile cannot move it.
        ScriptBlock code = std::move(m_program.globalCode[index]);
        m_program.globalCode[index].clear();
        ExecBlock(code);
    }
}

int ScriptInterpreter::FindProcedure(const CString& name) const
{
    auto it = m_program.procedureIndex.find(ScriptNameKey(name));
    return it == m_program.procedureIndex.end() ? -1 : it->second;
}

int ScriptInterpreter::FindGlobal(const CString& name) const
{
    auto it = m_program.globalIndex.find(ScriptNameKey(name));
    return it == m_program.globalIndex.end() ? -1 : it->second;
}

void ScriptInterpreter::GetGlobal(int slot, VARIANT* result)
{
    if (result)
        VariantCopy(result, &m_globals[static_cast<size_t>(slot)]);
}

void ScriptInterpreter::PutGlobal(int slot, const VARIANT& value)
{
    // The value replaced may be an instance's last reference: it ends once stored.
    DrainOnReturn drain{*this};
    RunningScope running(m_running, m_stackBase, m_allocated);
    ScriptValue v;
    VariantCopyInd(&v, &value);
    TakeHostObjects(v);
    Store(m_globals[static_cast<size_t>(slot)], v);
}

// ---------------------------------------------------------------------------
// Errors

void ScriptInterpreter::RaiseWith(int number, const CString& description, const CString& source)
{
    ScriptException e;
    e.number = number;
    e.description = description;
    e.source = source;
    e.chunk = m_chunk;
    e.line = m_line;
    e.column = m_column;
    throw e;
}

void ScriptInterpreter::Raise(int number, const CString& detail)
{
    CString text = ScriptErrorDescription(number);
    if (!detail.IsEmpty())
        text += CString(": '") + detail + "'";
    RaiseWith(number, text, CString());
}

// The failure of a status as a script error; DISP_E_EXCEPTION carries its own.
void ScriptInterpreter::RaiseOfInvoke(HRESULT hr, const EXCEPINFO& ei, const CString& member)
{
    if (hr == DISP_E_EXCEPTION) {
        // scode wins over wCode when both are set: 0x800A01B6 gives 438. A success status in
        // scode, or a wCode of 0, comes out as 0, which would read as no error, so 5 takes its
        // place.
        int number = ei.scode ? ScriptErrorOfStatus(ei.scode) : ei.wCode;
        if (number == 0)
            number = kScriptErrInvalidCall;
        CString text = ei.bstrDescription.IsEmpty() ? ScriptErrorDescription(number) : ei.bstrDescription;
        RaiseWith(number, text, ei.bstrSource);
    }
    int number = ScriptErrorOfStatus(hr);
    Raise(number, number == kScriptErrNoSuchMember || number == kScriptErrWrongArgumentCount ? member : CString());
}

IBuiltinHost& ScriptInterpreter::BuiltinHost()
{
    return *m_bridge;
}

IScriptObject* ScriptInterpreter::MeObject()
{
    return m_frame->me;
}

void ScriptInterpreter::ClearErr()
{
    m_err->Clear();
}

void ScriptInterpreter::SetErr(const ScriptException& e)
{
    m_err->number = e.number;
    m_err->description = e.description;
    m_err->source = e.source;
    m_err->helpFile = e.helpFile;
    m_err->helpContext = e.helpContext;
}

// ---------------------------------------------------------------------------
// Bounds

void ScriptInterpreter::Poll()
{
    // The next poll is fixed before the checks, so polling keeps its rhythm after a throw too. An
    // interval of 0 counts as 1, and a maxSteps of 0 means no bound on the steps.
    m_nextPoll = m_steps + std::max(1u, m_limits.pollInterval);
    bool stop = m_stopRequested || (m_limits.maxSteps && m_steps > m_limits.maxSteps);
    if (!stop && m_site) {
        std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch()).count();
        // With pollMillis at 50, polls that come 10 and 40 ms after the last question skip the
        // site, and one at 60 ms asks it. A stop request or used-up steps do not wait for this.
        if (now - m_lastPoll >= static_cast<std::int64_t>(m_limits.pollMillis)) {
            m_lastPoll = now;
            stop = !m_site->QueryContinue();
        }
    }
    if (stop) {
        // Cleared as it is thrown: the request is now carried by the fatal exception, and must not
        // also stop a later run.
        m_stopRequested = false;
        throw FatalError(kScriptErrInterrupted);
    }
}

void ScriptInterpreter::Charge(std::uint64_t bytes)
{
    // Adds up what a run makes, not what it holds at one time: building a 1000-byte text 50 times
    // counts 50000 even if each replaces the last. A bound of 0 means none.
    m_allocated += bytes;
    if (m_limits.maxTotalBytes && m_allocated > m_limits.maxTotalBytes)
        throw OutOfMemoryError();
}

void ScriptInterpreter::Account(const VARIANT& v)
{
    VARTYPE t = VariantDeref(v).vt;
    // Numbers, dates and objects weigh nothing here; a text or an array is held against the bound
    // for one value and then charged to the run.
    if (t != VT_BSTR && !(t & VT_ARRAY))
        return;
    std::uint64_t w = WeightOf(v);
    if (w > m_limits.maxValueBytes)
        Raise(kScriptErrOutOfMemory);
    Charge(w);
}

void ScriptInterpreter::Store(VARIANT& target, VARIANT& value)
{
    // Both checks come before the move, so a refused assignment leaves the old value standing. A
    // locked target is an array with an element lent by reference: while F a(1) runs, an a = 0
    // inside F ends in error 10.
    Account(value);
    if (IsArray(target) && target.parray && (target.parray->cLocks > 0))
        Raise(kScriptErrArrayLocked);
    MoveValue(target, value);
}

// Objects that come from a host are kept through their proxies.
void ScriptInterpreter::TakeHostObjects(VARIANT& v)
{
    if ((v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) && v.pdispVal) {
        // The new hold is taken before the old reference is released; the other way round the
        // object could end in between.
        IScriptObject* held = HoldScriptObject(v.pdispVal);
        v.pdispVal->Release();
        v.pdispVal = held;
    }
}

// ---------------------------------------------------------------------------
// Classes

namespace {

// The classes New makes besides the script's own, which are looked up
// first: the one place a class name is looked up.
struct BuiltinClass {
    const char* name;
    IScriptObject* (*make)(const std::shared_ptr<ScriptRegExpBudget>& regExpBudget);
};

constexpr BuiltinClass kBuiltinClasses[] = {
    {"RegExp", [](const std::shared_ptr<ScriptRegExpBudget>& budget) { return CreateScriptRegExp(budget); }},
};

} // namespace

ScriptObjectPtr ScriptInterpreter::NewObject(const CString& name)
{
    // The script's own classes are looked up before (EvalNew).
    for (const BuiltinClass& c : kBuiltinClasses) {
        if (name.CompareNoCase(c.name) != 0)
            continue;
        m_regExpBudget->limits = m_limits.regExp; // Limits() may have changed them
        IScriptObject* object = c.make(m_regExpBudget);
        if (!object)
            Raise(kScriptErrOutOfMemory);
        return ScriptObjectPtr(object, false);
    }
    Raise(kScriptErrClassNotDefined, name);
}

// ---------------------------------------------------------------------------
// Names

IScriptObject* ScriptInterpreter::NamedObject(int index)
{
    NamedItem& item = m_items[static_cast<size_t>(index)];
    if (!item.fetched) {
        // Set before the site is asked, so that a name the site does not know is asked for once
        // and then stays null until ReleaseNamedObjects or a new AddNamedItem.
        item.fetched = true;
        IScriptObject* object = nullptr;
        if (m_site && SUCCEEDED(m_site->GetItemInfo(item.name, SCRIPTINFO_IUNKNOWN, &object)) && object) {
            item.object = ScriptObjectPtr(HoldScriptObject(object), false);
            object->Release();
        }
    }
    return item.object.get();
}

// Finds what a name means at this moment. Names the parser bound go straight to their slot; the
// others are tried as an implicit variable of this call, as a variable made by Execute, then
// through the cached lookup of program, host and built-ins, and last as a variable to make. With
// create false nothing is made; declares lets a declaration through under Option Explicit. The var
// pointer aims at live storage and must not be kept longer than that storage lasts.
ScriptInterpreter::Resolved ScriptInterpreter::Resolve(ScriptNameExpr& n, bool create, bool declares)
{
    Resolved r;
    switch (n.bind) {
    case ScriptNameBind::Local:
        r.kind = Resolved::Var;
        r.var = m_frame->slots[static_cast<size_t>(n.slot)];
        return r;
    case ScriptNameBind::Global:
        r.kind = Resolved::Var;
        r.var = &m_globals[static_cast<size_t>(n.slot)];
        return r;
    case ScriptNameBind::Proc:
        r.kind = Resolved::Proc;
        r.index = n.slot;
        return r;
    case ScriptNameBind::Me:
        r.kind = Resolved::Me;
        return r;
    case ScriptNameBind::Member: {
        // Such a name stands in a class's procedure, so the frame has an instance: CallProcedureIn
        // refuses to run one without it.
        ScriptInstance& me = *m_frame->me;
        const ScriptClass& cls = *m_program.classes[static_cast<size_t>(me.classIndex)];
        const ScriptClassMember& m = cls.members[static_cast<size_t>(n.slot)];
        if (m.field >= 0) {
            r.kind = Resolved::Var;
            r.var = &me.fields[static_cast<size_t>(m.field)];
        } else {
            r.kind = Resolved::Method;
            r.dispid = n.slot + 1;
        }
        return r;
    }
    default:
        break;
    }
    // An implicit variable of the running procedure.
    const ScriptProcedure* proc = m_frame->proc;
    size_t implicitIndex = 0;
    // Implicit slots follow the declared ones: with declaredSlots at 3, slot 4 belongs to
    // created[1]. Until that flag is set the name may still turn out to be a global, a host object
    // or a built-in, so the slot's existence alone does not settle it.
    bool hasImplicit = proc && n.slot >= proc->declaredSlots && static_cast<size_t>(n.slot) < m_frame->slots.size();
    if (hasImplicit) {
        implicitIndex = static_cast<size_t>(n.slot - proc->declaredSlots);
        if (m_frame->created[implicitIndex]) {
            r.kind = Resolved::Var;
            r.var = m_frame->slots[static_cast<size_t>(n.slot)];
            return r;
        }
    }
    // A variable an executed text made in this frame.
    bool lone = n.slot == kScriptSlotLone || n.slot == kScriptSlotDeclaredHere;
    // Looked at before the cache, because the cache sits in the tree and is shared by all calls,
    // while these variables belong to one call.
    if (lone && !m_frame->extraIndex.empty()) {
        auto it = m_frame->extraIndex.find(ScriptNameKey(n.name));
        if (it != m_frame->extraIndex.end()) {
            r.kind = Resolved::Var;
            r.var = it->second;
            return r;
        }
    }
    bool declaredHere = n.slot == kScriptSlotDeclaredHere && proc;
    // The cache holds while the generation is unchanged; new texts, items and globals raise it.
    // Resetting to 0 means not found yet, which is what ends the two loops below at the first item
    // that answers.
    if (!declaredHere && n.cache.generation != m_generation) {
        n.cache.generation = 0;
        std::string key = ScriptNameKey(n.name);
        // The order sets what hides what: a module variable hides Err, which hides a procedure,
        // then comes a visible host item, then the members of global-member items, and built-ins
        // are last. A script can thus have a module variable of its own named Len. Keys are upper
        // case, hence ERR.
        if (auto g = m_program.globalIndex.find(key); g != m_program.globalIndex.end()) {
            n.cache.kind = kCacheGlobal;
            n.cache.index = g->second;
            n.cache.generation = m_generation;
        } else if (key == "ERR") {
            n.cache.kind = kCacheErr;
            n.cache.generation = m_generation;
        } else if (auto p = m_program.procedureIndex.find(key); p != m_program.procedureIndex.end()) {
            // Defined by ExecuteGlobal after the text naming it was read.
            n.cache.kind = kCacheProc;
            n.cache.index = p->second;
            n.cache.generation = m_generation;
        } else {
            for (size_t i = 0; i < m_items.size() && !n.cache.generation; ++i) {
                if (m_items[i].key == key && (m_items[i].flags & SCRIPTITEM_ISVISIBLE)) {
                    n.cache.kind = kCacheItem;
                    n.cache.index = static_cast<int>(i);
                    n.cache.generation = m_generation;
                }
            }
            for (size_t i = 0; i < m_items.size() && !n.cache.generation; ++i) {
                if (!(m_items[i].flags & SCRIPTITEM_GLOBALMEMBERS))
                    continue;
                IScriptObject* object = NamedObject(static_cast<int>(i));
                DISPID id = DISPID_UNKNOWN;
                // Asks the host, which may run code of its own; the answer, id included, is cached
                // so that this name need not ask again in the same generation.
                if (object && SUCCEEDED(object->GetIDsOfNames(n.name, &id))) {
                    n.cache.kind = kCacheMember;
                    n.cache.index = static_cast<int>(i);
                    n.cache.dispid = id;
                    n.cache.generation = m_generation;
                }
            }
            if (!n.cache.generation) {
                int b = FindBuiltin(n.name);
                n.cache.kind = b >= 0 ? kCacheBuiltin : kCacheNone;
                n.cache.index = b;
                n.cache.generation = m_generation;
            }
        }
    }
    if (!declaredHere && n.cache.generation == m_generation) {
        switch (n.cache.kind) {
        case kCacheProc:
            r.kind = Resolved::Proc;
            r.index = n.cache.index;
            return r;
        case kCacheGlobal:
            r.kind = Resolved::Var;
            r.var = &m_globals[static_cast<size_t>(n.cache.index)];
            return r;
        case kCacheErr:
            r.kind = Resolved::Err;
            return r;
        case kCacheItem:
            r.kind = Resolved::Object;
            r.index = n.cache.index;
            return r;
        case kCacheMember:
            r.kind = Resolved::GlobalMember;
            r.index = n.cache.index;
            r.dispid = n.cache.dispid;
            return r;
        case kCacheBuiltin:
            r.kind = Resolved::Builtin;
            r.index = n.cache.index;
            return r;
        default:
            break;
        }
    }
    // Nothing answers to the name: an implicit variable.
    if (m_program.optionExplicit && !declaredHere && !declares)
        Raise(kScriptErrUndefinedVariable, n.name);
    // The kind stays as it began, which EvalInvoke takes as Empty for a bare read and as an error
    // for a call.
    if (!create)
        return r;
    if (hasImplicit) {
        m_frame->created[implicitIndex] = 1;
        r.kind = Resolved::Var;
        r.var = m_frame->slots[static_cast<size_t>(n.slot)];
        return r;
    }
    if (lone && proc) {
        // Made by Execute in a procedure: a local of this call.
        VARIANT* var = &m_frame->extra.emplace_back();
        // The index keeps the element's address, so extra must be a container whose elements stay
        // where they are as it grows.
        m_frame->extraIndex.emplace(ScriptNameKey(n.name), var);
        r.kind = Resolved::Var;
        r.var = var;
        return r;
    }
    // At module level the variable joins the program. The slot is the old size, and names, const
    // flags and values must grow together, as one index serves them all.
    int slot = static_cast<int>(m_program.globalNames.size());
    m_program.globalNames.push_back(n.name);
    m_program.globalConst.push_back(false);
    m_program.globalIndex.emplace(ScriptNameKey(n.name), slot);
    m_globals.emplace_back();
    ++m_generation; // names found to be nothing may be this one now
    r.kind = Resolved::Var;
    r.var = &m_globals.back();
    return r;
}

// Answers from flags and cache where it can. If Execute has made variables in this frame, a name
// they could hide gives false without a search, which errs on the careful side; an error while
// resolving gives false too, so it is not raised from here.
bool ScriptInterpreter::StillBuiltin(ScriptNameExpr& n)
{
    const ScriptProcedure* proc = m_frame->proc;
    if (proc && n.slot >= proc->declaredSlots && static_cast<size_t>(n.slot) < m_frame->slots.size() &&
        m_frame->created[static_cast<size_t>(n.slot - proc->declaredSlots)])
        return false;
    if ((n.slot == kScriptSlotLone || n.slot == kScriptSlotDeclaredHere) && !m_frame->extraIndex.empty())
        return false;
    if (n.cache.generation == m_generation)
        return n.cache.kind == kCacheBuiltin;
    try {
        return Resolve(n, false).kind == Resolved::Builtin;
    } catch (const ScriptException&) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Expressions

namespace {
// An expression that runs no code: reading it cannot change a variable.
bool IsPlain(const ScriptExpr& e)
{
    if (e.kind == ScriptExprKind::Literal)
        return true;
    if (e.kind == ScriptExprKind::Name) {
        auto bind = static_cast<const ScriptNameExpr&>(e).bind;
        return bind == ScriptNameBind::Local || bind == ScriptNameBind::Global;
    }
    return false;
}
} // namespace

// True when evaluating `e` cannot run script or host code, which alone
// could change a variable meanwhile: literals, variables holding no
// object, operators on them, and built-ins other than those reaching the
// host or the script (Eval, MsgBox, InputBox). Looks `depth` levels down.
bool ScriptInterpreter::IsQuiet(const ScriptExpr& e, int depth)
{
    if (depth <= 0)
        return false;
    switch (e.kind) {
    case ScriptExprKind::Literal:
    case ScriptExprKind::Missing:
        return true;
    case ScriptExprKind::Name: {
        const auto& n = static_cast<const ScriptNameExpr&>(e);
        // A variable holding an object is not quiet, since an operator may read its default member
        // and so run code.
        if (n.bind == ScriptNameBind::Local)
            return !IsObject(VariantDeref(*m_frame->slots[static_cast<size_t>(n.slot)]));
        if (n.bind == ScriptNameBind::Global)
            return !IsObject(VariantDeref(m_globals[static_cast<size_t>(n.slot)]));
        return false;
    }
    case ScriptExprKind::Paren:
    case ScriptExprKind::Negate:
    case ScriptExprKind::Not:
        return IsQuiet(*static_cast<const ScriptUnaryExpr&>(e).operand, depth - 1);
    case ScriptExprKind::Binary: {
        const auto& b = static_cast<const ScriptBinaryExpr&>(e);
        return IsQuiet(*b.left, depth - 1) && IsQuiet(*b.right, depth - 1);
    }
    case ScriptExprKind::Compare: {
        const auto& c = static_cast<const ScriptCompareExpr&>(e);
        return IsQuiet(*c.left, depth - 1) && IsQuiet(*c.right, depth - 1);
    }
    case ScriptExprKind::Call: {
        const auto& c = static_cast<const ScriptCallExpr&>(e);
        if (c.target->kind != ScriptExprKind::Name)
            return false;
        auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*c.target));
        // A name not resolved in this generation is not resolved here, for that could itself ask
        // the host; the answer is no until an ordinary evaluation has filled the cache.
        if (n.bind != ScriptNameBind::Dynamic || n.cache.generation != m_generation || n.cache.kind != kCacheBuiltin)
            return false;
        if (m_frame->proc && n.slot >= m_frame->proc->declaredSlots && static_cast<size_t>(n.slot) < m_frame->slots.size() &&
            m_frame->created[static_cast<size_t>(n.slot - m_frame->proc->declaredSlots)])
            return false;
        if (n.cache.index == m_loudBuiltins[0] || n.cache.index == m_loudBuiltins[1] || n.cache.index == m_loudBuiltins[2])
            return false;
        for (const ScriptExprPtr& a : c.args)
            if (!IsQuiet(*a, depth - 1))
                return false;
        return true;
    }
    default:
        return false;
    }
}

// The left operand, read in place only when the right one cannot change
// it: operands are read left to right.
const VARIANT& ScriptInterpreter::LeftOperand(const ScriptExpr& left, const ScriptExpr& right, VARIANT& temp)
{
    // For x + F() where F sets x from 1 to 5, the sum must use 1, so x is copied into temp before
    // F runs. For x + 2 * y, with no object in y, x is read in place, which saves copying a long
    // text. Beyond 6 levels IsQuiet gives up and the copy is made.
    if (IsPlain(right) || IsQuiet(right, 6))
        return Operand(left, temp);
    Eval(left, temp);
    return temp;
}

const VARIANT& ScriptInterpreter::Operand(const ScriptExpr& e, VARIANT& temp)
{
    // The result may be the literal or variable itself, not a copy, so it is good as long as that
    // storage and temp are, and must not be written through. A name the parser left open goes
    // through Eval into temp.
    if (e.kind == ScriptExprKind::Literal)
        return static_cast<const ScriptLiteralExpr&>(e).value;
    if (e.kind == ScriptExprKind::Name) {
        auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(e));
        if (n.bind == ScriptNameBind::Local)
            return *m_frame->slots[static_cast<size_t>(n.slot)];
        if (n.bind == ScriptNameBind::Global)
            return m_globals[static_cast<size_t>(n.slot)];
    }
    Eval(e, temp);
    return temp;
}

bool ScriptInterpreter::EvalCondition(const ScriptExpr& e)
{
    // Compiled code answers first if the expression has it; a false return means the tree must be
    // walked, not that the condition fails.
    if (bool holds = false; ConditionCompiled(e, holds))
        return holds;
    ScriptTemp temp;
    return Truth(Operand(e, temp));
}

bool ScriptInterpreter::EvalHeadCondition(const ScriptExpr& e, bool onError)
{
    if (!m_frame->resumeNext)
        return EvalCondition(e);
    try {
        return EvalCondition(e);
    } catch (const ScriptException& x) {
        // A condition that fails has no value, so under On Error Resume Next the error is noted in
        // Err and the caller's onError decides which way the test goes. Fatal errors pass through,
        // or a script could swallow a stop.
        if (x.fatal || !m_frame->resumeNext)
            throw;
        SetErr(x);
        return onError;
    }
}

ScriptObjectPtr ScriptInterpreter::EvalObject(const ScriptExpr& e)
{
    if (e.kind == ScriptExprKind::WithObject) {
        const std::vector<ScriptObjectPtr>& open = m_frame->withObjects;
        if (open.empty() || !open.back())
            Raise(kScriptErrObjectRequired);
        return open.back();
    }
    ScriptValue v;
    Eval(e, v);
    const VARIANT& d = VariantDeref(v);
    if (!IsObject(d))
        Raise(kScriptErrObjectRequired, e.kind == ScriptExprKind::Name ? static_cast<const ScriptNameExpr&>(e).name : CString());
    IScriptObject* object = ObjectOf(d);
    // Nothing is an object value holding null: it gives error 91, while a number or text gives 424
    // above, with the variable's name when there is one.
    if (!object)
        Raise(kScriptErrObjectNotSet);
    return ScriptObjectPtr(object);
}

void ScriptInterpreter::Eval(const ScriptExpr& e, VARIANT& out)
{
    // A bit set of the kinds that can have compiled code, tested by shifting the kind's bit down;
    // it has room for 32 kinds. When EvalCompiled returns false the switch below does the work,
    // and kinds outside the set go to the switch directly.
    constexpr unsigned kCompiledKinds = 1u << unsigned(ScriptExprKind::Call) | 1u << unsigned(ScriptExprKind::Negate) |
                                        1u << unsigned(ScriptExprKind::Not) | 1u << unsigned(ScriptExprKind::Binary) |
                                        1u << unsigned(ScriptExprKind::Compare);
    if ((kCompiledKinds >> unsigned(e.kind) & 1u) && e.compiled.state != ScriptCodeHandle::TreeOnly &&
        EvalCompiled(e, out))
        return;
    switch (e.kind) {
    case ScriptExprKind::Literal:
        VariantCopy(&out, &static_cast<const ScriptLiteralExpr&>(e).value);
        return;
    case ScriptExprKind::Name: {
        auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(e));
        if (n.bind == ScriptNameBind::Local) {
            VariantCopyInd(&out, m_frame->slots[static_cast<size_t>(n.slot)]);
            return;
        }
        if (n.bind == ScriptNameBind::Global) {
            VariantCopyInd(&out, &m_globals[static_cast<size_t>(n.slot)]);
            return;
        }
        // A name alone may still be a call: a function without arguments runs here. parens is
        // false, so objects and arrays are given as values.
        static const std::vector<ScriptExprPtr> noArgs;
        EvalInvoke(e, noArgs, false, &out);
        return;
    }
    case ScriptExprKind::Member:
    case ScriptExprKind::Call: {
        static const std::vector<ScriptExprPtr> noArgs;
        if (e.kind == ScriptExprKind::Member) {
            EvalInvoke(e, noArgs, false, &out);
        } else {
            const auto& c = static_cast<const ScriptCallExpr&>(e);
            EvalInvoke(*c.target, c.args, true, &out);
        }
        return;
    }
    case ScriptExprKind::Paren:
        Eval(*static_cast<const ScriptUnaryExpr&>(e).operand, out);
        return;
    case ScriptExprKind::WithObject: {
        ScriptValue object(EvalObject(e).get());
        MoveValue(out, object);
        return;
    }
    case ScriptExprKind::New:
        EvalNew(static_cast<const ScriptNewExpr&>(e), out);
        return;
    case ScriptExprKind::Missing: {
        VariantClear(&out);
        out.vt = VT_ERROR;
        // Stands for an argument left out, as in f(1, , 3). It differs from Empty, so a callee can
        // tell the two apart, and ElementOf refuses it as an index.
        out.scode = DISP_E_PARAMNOTFOUND;
        return;
    }
    case ScriptExprKind::Negate:
    case ScriptExprKind::Not: {
        ScriptTemp temp;
        const VARIANT& v = Operand(*static_cast<const ScriptUnaryExpr&>(e).operand, temp);
        // The result is made in a temporary and moved at the end, so out is untouched when the
        // operator fails and may share storage with the operand.
        ScriptTemp result;
        HRESULT hr = e.kind == ScriptExprKind::Negate ? ScriptNegate(v, &result) : ScriptNot(v, &result);
        if (FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        MoveValue(out, result);
        return;
    }
    case ScriptExprKind::Binary: {
        const auto& b = static_cast<const ScriptBinaryExpr&>(e);
        ScriptTemp lt, rt;
        const VARIANT& l = LeftOperand(*b.left, *b.right, lt);
        const VARIANT& r = Operand(*b.right, rt);
        BinaryValue(b.op, l, r, out);
        return;
    }
    case ScriptExprKind::Compare: {
        const auto& c = static_cast<const ScriptCompareExpr&>(e);
        ScriptTemp lt, rt;
        const VARIANT& l = LeftOperand(*c.left, *c.right, lt);
        const VARIANT& r = Operand(*c.right, rt);
        if ((l.vt == VT_I2 || l.vt == VT_I4) && (r.vt == VT_I2 || r.vt == VT_I4)) {
            // Two integers: no conversion can change the outcome.
            bool holds = script_values::WholeRelation(c.relation, l.vt == VT_I2 ? l.iVal : l.lVal, r.vt == VT_I2 ? r.iVal : r.lVal);
            VariantClear(&out);
            out.vt = VT_BOOL;
            out.boolVal = holds ? VARIANT_TRUE : VARIANT_FALSE;
            return;
        }
        ScriptTemp result;
        if (HRESULT hr = ScriptRelational(c.relation, l, r, &result, kScriptBinaryCompare, c.literalFlags); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        MoveValue(out, result);
        return;
    }
    case ScriptExprKind::Is: {
        const auto& i = static_cast<const ScriptIsExpr&>(e);
        ScriptTemp lt, rt;
        const VARIANT& l = LeftOperand(*i.left, *i.right, lt);
        const VARIANT& r = Operand(*i.right, rt);
        bool same = false;
        if (HRESULT hr = ScriptIs(l, r, &same); FAILED(hr))
            Raise(ScriptErrorOfStatus(hr));
        ScriptValue result(same);
        MoveValue(out, result);
        return;
    }
    }
}

// An operator on two values, its text bounded before it is made and
// weighed once made.
void ScriptInterpreter::BinaryValue(ScriptBinary op, const VARIANT& l, const VARIANT& r, VARIANT& out)
{
    // Checked before joining, so the memory is not taken at all: with a bound of 1000 bytes, two
    // texts weighing 600 each are refused here. Operands of other types are converted first and
    // their joined text is weighed below.
    if ((op == ScriptBinary::Concat || op == ScriptBinary::Add) && l.vt == VT_BSTR && r.vt == VT_BSTR &&
        WeightOf(l) + WeightOf(r) > m_limits.maxValueBytes)
        Raise(kScriptErrOutOfMemory);
    if (FastBinary(op, l, r, out))
        return;
    ScriptTemp result;
    if (HRESULT hr = ScriptBinaryOp(op, l, r, &result); FAILED(hr))
        Raise(ScriptErrorOfStatus(hr));
    if (result.vt == VT_BSTR) {
        std::uint64_t weight = WeightOf(result);
        Charge(weight);
        if (weight > m_limits.maxValueBytes)
            Raise(kScriptErrOutOfMemory);
    }
    MoveValue(out, result);
}

// What a test's value says: Null is false, anything else converted.
bool ScriptInterpreter::Truth(const VARIANT& value)
{
    const VARIANT& v = VariantDeref(value);
    if (v.vt == VT_BOOL)
        return v.boolVal != VARIANT_FALSE;
    if (v.vt == VT_NULL)
        return false;
    bool b = false;
    if (HRESULT hr = ScriptToBool(v, &b); FAILED(hr))
        Raise(ScriptErrorOfStatus(hr));
    return b;
}

// The usual cases done here, with the same result types as the general
// operators: Integer widening to Long, Long to Double; texts joined.
bool ScriptInterpreter::FastBinary(ScriptBinary op, const VARIANT& l, const VARIANT& r, VARIANT& out)
{
    if (l.vt == VT_BSTR && r.vt == VT_BSTR && (op == ScriptBinary::Concat || op == ScriptBinary::Add)) {
        const CString& a = VariantString(l);
        const CString& b = VariantString(r);
        Charge(static_cast<std::uint64_t>(a.GetLength()) + static_cast<std::uint64_t>(b.GetLength()));
        CString* joined = SysAllocString(a);
        *joined += b;
        // out is cleared after the join because it may be l or r itself; cleared first, the text
        // being read would be gone.
        VariantClear(&out);
        out.vt = VT_BSTR;
        out.bstrVal = joined;
        return true;
    }
    if (!script_values::IsIntegerPair(l, r))
        return false;
    bool division = op == ScriptBinary::IntDivide || op == ScriptBinary::Modulo;
    if (division && (r.vt == VT_I2 ? r.iVal : r.lVal) == 0)
        Raise(kScriptErrDivisionByZero);
    ScriptTemp result;
    // False means a case this shortcut does not cover, and the general operator takes over with
    // out untouched. A covered sum widens: the Integers 32767 + 1 give the Long 32768 and no
    // overflow.
    if (!script_values::IntegerOp(op, l, r, result))
        return false;
    MoveValue(out, result);
    return true;
}

VARIANT* ScriptInterpreter::ElementOf(VARIANT& array, const std::vector<ScriptExprPtr>& indices)
{
    SAFEARRAY* psa = array.parray;
    if (!psa || indices.size() != psa->cDims())
        Raise(kScriptErrSubscript);
    LONG idx[SAFEARRAY_MAX_DIMS];
    for (size_t i = 0; i < indices.size(); ++i) {
        ScriptValue temp;
        const VARIANT& v = Operand(*indices[i], temp);
        if (VariantDeref(v).vt == VT_ERROR)
            Raise(kScriptErrSubscript);
        idx[i] = BoundOf(v);
    }
    // Evaluating the indices may have run code that resized the array.
    psa = array.parray;
    if (!IsArray(array) || !psa || indices.size() != psa->cDims())
        Raise(kScriptErrSubscript);
    VARIANT* element = nullptr;
    if (FAILED(SafeArrayPtrOfIndex(psa, idx, static_cast<UINT>(indices.size()), &element)) || !element)
        Raise(kScriptErrSubscript);
    return element;
}

void ScriptInterpreter::EvalInvoke(const ScriptExpr& target, const std::vector<ScriptExprPtr>& args, bool parens, VARIANT* out)
{
    // No out means the target stands as a statement: the call is made and its value dropped into
    // scratch. parens tells f() from f, which matters for a variable holding an array or object
    // and for a function named in its own body.
    bool statement = out == nullptr;
    ScriptValue scratch;
    VARIANT& result = out ? *out : static_cast<VARIANT&>(scratch);

    if (target.kind == ScriptExprKind::Member) {
        const auto& m = static_cast<const ScriptMemberExpr&>(target);
        ScriptObjectPtr object = EvalObject(*m.object);
        DISPID id = DISPID_UNKNOWN;
        if (HRESULT hr = object->GetIDsOfNames(m.name, &id); FAILED(hr))
            RaiseOfInvoke(hr, EXCEPINFO(), m.name);
        InvokeHost(object.get(), id, m.name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, nullptr, &result);
        return;
    }
    if (target.kind != ScriptExprKind::Name) {
        // (expr)(args), f()(args): the arguments apply to the value, an
        // element of an array or the default member of an object.
        if (args.empty() && !parens) {
            Eval(target, result);
            return;
        }
        ScriptValue value;
        Eval(target, value);
        VARIANT& v = VariantDeref(value);
        if (IsArray(v)) {
            VariantCopyInd(&result, ElementOf(v, args));
            return;
        }
        if (IsObject(v)) {
            ScriptObjectPtr object(ObjectOf(v));
            if (!object)
                Raise(kScriptErrObjectNotSet);
            InvokeHost(object.get(), DISPID_VALUE, CString(), DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, nullptr,
                       &result);
            return;
        }
        Raise(kScriptErrTypeMismatch);
    }
    auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(target));
    // Such a name is a call of procedure resultOf when it has parentheses or arguments or stands
    // as a statement: inside Fact, Fact(n - 1) calls again, while plain Fact goes on to Resolve.
    if (n.resultOf >= 0 && (parens || statement || !args.empty())) {
        CallScript(n.resultOf, args, &result);
        return;
    }
    Resolved r = Resolve(n, false);
    switch (r.kind) {
    case Resolved::Var: {
        VARIANT& v = VariantDeref(*r.var);
        if (IsArray(v) && (parens || !args.empty())) {
            VariantCopyInd(&result, ElementOf(v, args));
            return;
        }
        // Without parentheses or arguments the object itself is the value; with them, or as a
        // statement, its default member is called.
        if (IsObject(v) && (parens || !args.empty() || statement)) {
            ScriptObjectPtr object(ObjectOf(v));
            if (!object)
                Raise(kScriptErrObjectNotSet, n.name);
            InvokeHost(object.get(), DISPID_VALUE, n.name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, nullptr, &result);
            return;
        }
        if (parens || !args.empty() || statement)
            Raise(kScriptErrTypeMismatch, n.name);
        VariantCopyInd(&result, &v);
        return;
    }
    case Resolved::Proc:
        CallScript(r.index, args, &result);
        return;
    case Resolved::Object:
    case Resolved::Err:
    case Resolved::Me: {
        IScriptObject* object = r.kind == Resolved::Err  ? m_errProxy.get()
                                : r.kind == Resolved::Me ? m_frame->me
                                                         : NamedObject(r.index);
        // Bare Err or Me gives the object; as a statement or with parentheses its default member
        // is called. A named item the site did not supply reads as a null object when bare, and is
        // error 424 when called.
        if (!parens && args.empty() && !statement) {
            ScriptValue v(object);
            MoveValue(result, v);
            return;
        }
        if (!object)
            Raise(kScriptErrObjectRequired, n.name);
        InvokeHost(object, DISPID_VALUE, n.name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, nullptr, &result);
        return;
    }
    case Resolved::GlobalMember:
        InvokeHost(NamedObject(r.index), r.dispid, n.name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, nullptr, &result);
        return;
    case Resolved::Method:
        InvokeHost(m_frame->me, r.dispid, n.name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, nullptr, &result);
        return;
    case Resolved::Builtin:
        CallBuiltin(r.index, args, &result);
        return;
    case Resolved::None:
        // x = y with an unknown y reads Empty, while y 1 or y(1) calls something that does not
        // exist.
        if (parens || !args.empty() || statement)
            Raise(kScriptErrTypeMismatch, n.name); // no such procedure
        VariantClear(&result);
        return;
    }
}

void ScriptInterpreter::InvokeHost(IScriptObject* object, DISPID id, const CString& name, WORD flags,
                                   const std::vector<ScriptExprPtr>& args, const VARIANT* putValue, VARIANT* out)
{
    if (!object)
        Raise(kScriptErrObjectRequired, name);
    ScriptObjectPtr hold(object);
    size_t count = args.size() + (putValue ? 1 : 0);
    std::vector<ScriptValue> values(count);
    // rgvarg holds the arguments last first; a put's value comes first, named.
    size_t base = putValue ? 1 : 0;
    for (size_t i = 0; i < args.size(); ++i) {
        // With two arguments and a put value, base is 1 and count is 3: argument 0 goes to
        // values[2], argument 1 to values[1], and the put's value later to values[0].
        VARIANT& slot = values[base + args.size() - 1 - i];
        const ScriptExpr& a = *args[i];
        if (a.kind == ScriptExprKind::Name) {
            auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(a));
            ScriptNameBind bind = n.bind;
            // A Const goes by value: nothing may write it.
            if (!n.isConst && (bind == ScriptNameBind::Local || bind == ScriptNameBind::Global ||
                               bind == ScriptNameBind::Dynamic || bind == ScriptNameBind::Member)) {
                // An unknown name is not created for a host call: it is evaluated below and passed
                // as Empty.
                Resolved r = Resolve(n, n.bind == ScriptNameBind::Dynamic ? false : true);
                if (r.kind == Resolved::Var) {
                    // A variable goes by reference: the host may write it.
                    slot.vt = VT_BYREF | VT_VARIANT;
                    // Dereferenced, so that a parameter which is itself a reference passes on the
                    // final variable and no reference to a reference arises.
                    slot.pvarVal = &VariantDeref(*r.var);
                    continue;
                }
            }
        }
        Eval(a, slot);
    }
    DISPID named = DISPID_PROPERTYPUT;
    if (putValue)
        VariantCopyInd(&values[0], putValue);
    DISPPARAMS params;
    // Works because ScriptValue is a VARIANT with nothing added: rgvarg is stepped through in
    // VARIANT units. values and named must last until Invoke returns, since params points into
    // both.
    params.rgvarg = values.data();
    params.cArgs = static_cast<UINT>(count);
    if (putValue) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    ScriptValue result;
    EXCEPINFO ei;
    // Marks the object as called by the script itself, which IsScriptCallee answers from, so that
    // an instance or procedure reference lets errors through as exceptions. Nested calls overwrite
    // the mark, so the earlier one is put back on return or throw.
    struct Callee {
        const IScriptObject*& current;
        const IScriptObject* saved;
        ~Callee() { current = saved; }
    } callee{m_hostCallee, m_hostCallee};
    m_hostCallee = object;
    HRESULT hr = object->Invoke(id, flags, params, putValue ? nullptr : &result, &ei);
    if (FAILED(hr))
        RaiseOfInvoke(hr, ei, name);
    if (!out)
        return;
    // A result given as a reference is copied out before use, as the storage it points to belongs
    // to someone else.
    if (result.vt & VT_BYREF) {
        ScriptValue plain;
        VariantCopyInd(&plain, &result);
        result = std::move(plain);
    }
    TakeHostObjects(result);
    MoveValue(*out, result);
}

void ScriptInterpreter::CallBuiltin(int index, const std::vector<ScriptExprPtr>& args, VARIANT* out)
{
    // Up to four arguments live on the stack; a fifth moves the whole list to the vector. The
    // values are in call order, unlike rgvarg.
    ScriptValue few[4];
    std::vector<ScriptValue> many(args.size() > 4 ? args.size() : 0);
    ScriptValue* values = args.size() > 4 ? many.data() : few;
    for (size_t i = 0; i < args.size(); ++i) {
        ScriptValue temp;
        const VARIANT& v = Operand(*args[i], temp);
        // An operand computed into temp is ours and can be moved; one read in place is a variable
        // or literal and must be copied.
        if (&v == &temp)
            values[i] = std::move(temp);
        else
            VariantCopyInd(&values[i], &v);
        if (values[i].vt & VT_BYREF) {
            ScriptValue plain;
            VariantCopyInd(&plain, &values[i]);
            values[i] = std::move(plain);
        }
    }
    ScriptValue result;
    RunBuiltin(index, values, static_cast<int>(args.size()), result);
    if (out)
        MoveValue(*out, result);
}

void ScriptInterpreter::RunBuiltin(int index, const VARIANT* values, int count, VARIANT& result)
{
    HRESULT hr = ::CallBuiltin(index, *m_bridge, values, count, &result);
    if (FAILED(hr)) {
        int number = ScriptErrorOfStatus(hr);
        Raise(number, number == kScriptErrWrongArgumentCount ? CString(ScriptBuiltins()[static_cast<size_t>(index)].name) : CString());
    }
    std::uint64_t weight = WeightOf(result);
    Charge(weight);
    if (weight > m_limits.maxValueBytes)
        Raise(kScriptErrOutOfMemory);
    TakeHostObjects(result);
}

// ---------------------------------------------------------------------------
// Procedures

namespace {
struct DepthScope {
    DepthScope(ScriptInterpreter& in, int& depth, int max) : d(depth)
    {
        // Thrown before the increment: the destructor of an object whose constructor throws does
        // not run, so the count stays right. Script calls, calls from a host, Evaluate and
        // ExecuteText share the one count. With max at 3, a fourth level is refused.
        if (d >= max)
            in.Raise(kScriptErrOutOfStack);
        ++d;
    }
    ~DepthScope() { --d; }
    int& d;
};
} // namespace

void ScriptInterpreter::RunProcedure(int index, Frame& frame, VARIANT* out)
{
    const ScriptProcedure& p = *m_program.procedures[static_cast<size_t>(index)];
    frame.chunk = m_procChunk[static_cast<size_t>(index)];
    Frame* saved = m_frame;
    // The caller's position is saved too, so an error raised after the call returns points at the
    // calling statement and not at the last line of the procedure.
    int line = m_line, column = m_column, chunk = m_chunk;
    m_frame = &frame;
    m_chunk = frame.chunk;
    struct Restore {
        ScriptInterpreter& in;
        Frame* frame;
        int line, column, chunk;
        ~Restore()
        {
            in.m_frame = frame;
            in.m_line = line;
            in.m_column = column;
            in.m_chunk = chunk;
        }
    } restore{*this, saved, line, column, chunk};
    ExecBlock(p.body);
    if (out) {
        // A function's result lives in the frame's own slot 0 and can be moved, as the body is
        // done with it. A Sub gives Empty.
        if (p.isFunction)
            MoveValue(*out, frame.own[0]);
        else
            VariantClear(out);
    }
}

void ScriptInterpreter::CallScript(int index, const std::vector<ScriptExprPtr>& args, VARIANT* out)
{
    const ScriptProcedure& p = *m_program.procedures[static_cast<size_t>(index)];
    if (args.size() != p.params.size())
        Raise(kScriptErrWrongArgumentCount, p.name);
    {
        // The block ends the frame, and its locals with it, before the drain below. Arguments are
        // evaluated inside it, while m_frame is still the caller's.
        DepthScope depth(*this, m_depth, m_limits.maxDepth);
        Frame frame;
        frame.Init(&p);
        // A class's procedure called by name from its own code: the same instance.
        if (p.classIndex >= 0)
            frame.me = m_frame->me;
        CallScriptIn(index, frame, args, out);
    }
    // Its locals are gone: their instances end before the caller goes on.
    DrainDying();
}

void ScriptInterpreter::CallScriptIn(int index, Frame& frame, const std::vector<ScriptExprPtr>& args, VARIANT* out)
{
    const ScriptProcedure& p = *m_program.procedures[static_cast<size_t>(index)];
    std::vector<SAFEARRAY*> locked;
    // Runs on return and on a throw alike; an array left locked would refuse assignment from then
    // on.
    struct Unlock {
        std::vector<SAFEARRAY*>& arrays;
        ~Unlock()
        {
            for (SAFEARRAY* a : arrays)
                SafeArrayUnlock(a);
        }
    } unlock{locked};
    for (size_t i = 0; i < args.size(); ++i) {
        size_t slot = static_cast<size_t>(p.firstParam) + i;
        const ScriptExpr& a = *args[i];
        // By reference, a parameter's slot points at the caller's variable, and a write in the
        // procedure is seen by the caller. An argument that is no variable or array element, such
        // as a sum or the parenthesised (x), is evaluated into the frame's own storage.
        if (!p.params[i].byVal) {
            if (a.kind == ScriptExprKind::Name) {
                auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(a));
                if (n.bind != ScriptNameBind::Proc && !n.isConst) { // a Const goes by value
                    // Created if need be, so that F x can give a value to an x not used before.
                    Resolved r = Resolve(n, true);
                    if (r.kind == Resolved::Var) {
                        frame.slots[slot] = &VariantDeref(*r.var);
                        continue;
                    }
                }
            } else if (a.kind == ScriptExprKind::Call) {
                // An array element goes by reference too; the array stays
                // locked while the call may write it.
                const auto& c = static_cast<const ScriptCallExpr&>(a);
                if (c.target->kind == ScriptExprKind::Name) {
                    auto& n = const_cast<ScriptNameExpr&>(static_cast<const ScriptNameExpr&>(*c.target));
                    if (n.bind == ScriptNameBind::Local || n.bind == ScriptNameBind::Global) {
                        VARIANT& holder = VariantDeref(*Resolve(n, false).var);
                        if (IsArray(holder) && holder.parray) {
                            // Indices are evaluated before the lock, as they may still resize the
                            // array; from the lock on, Store refuses to replace it, both for later
                            // arguments and for the body.
                            VARIANT* element = ElementOf(holder, c.args);
                            SafeArrayLock(holder.parray);
                            locked.push_back(holder.parray);
                            frame.slots[slot] = element;
                            continue;
                        }
                    }
                }
            }
        }
        Eval(a, frame.own[slot]);
        if (frame.own[slot].vt & VT_BYREF) {
            ScriptValue plain;
            VariantCopyInd(&plain, &frame.own[slot]);
            frame.own[slot] = std::move(plain);
        }
        // A copy for the call's locals: each level of a recursion holds its own.
        Account(frame.own[slot]);
    }
    RunProcedure(index, frame, out);
}

void ScriptInterpreter::CallProcedure(int index, DISPPARAMS& params, VARIANT* result, ScriptInstance* me)
{
    DrainOnReturn drain{*this};
    RunningScope running(m_running, m_stackBase, m_allocated);
    CallProcedureIn(index, params, result, me);
}

void ScriptInterpreter::CallProcedureIn(int index, DISPPARAMS& params, VARIANT* result, ScriptInstance* me)
{
    const ScriptProcedure& p = *m_program.procedures[static_cast<size_t>(index)];
    // A class's procedure runs on an instance: none, no object.
    if (params.cArgs != p.params.size() || params.cNamedArgs != 0 || (p.classIndex >= 0 && !me)) {
        // No frame exists yet, so the error is given the procedure's own place, not that of
        // whatever ran last.
        m_chunk = m_procChunk[static_cast<size_t>(index)];
        m_line = p.line;
        m_column = 0;
        Raise(p.classIndex >= 0 && !me ? kScriptErrObjectRequired : kScriptErrWrongArgumentCount, p.name);
    }
    DepthScope depth(*this, m_depth, m_limits.maxDepth);
    Frame frame;
    frame.Init(&p);
    frame.me = me;
    // Typed references into host memory are copied in and written back.
    std::vector<std::pair<VARIANT*, size_t>> writeBack;
    for (size_t i = 0; i < p.params.size(); ++i) {
        size_t slot = static_cast<size_t>(p.firstParam) + i;
        VARIANT& arg = params.rgvarg[params.cArgs - 1 - i];
        // There are three ways in: a VARIANT reference is used directly, so writes reach the host
        // at once; a typed one, such as VT_BYREF | VT_I4, is copied now and written back after the
        // run; anything else is a plain copy, and writes to it stay in the frame.
        if (!p.params[i].byVal && (arg.vt & VT_BYREF)) {
            if (arg.vt == (VT_BYREF | VT_VARIANT) && arg.pvarVal) {
                frame.slots[slot] = &VariantDeref(*arg.pvarVal);
                continue;
            }
            writeBack.emplace_back(&arg, slot);
        }
        VariantCopyInd(&frame.own[slot], &arg);
        TakeHostObjects(frame.own[slot]);
        Account(frame.own[slot]);
    }
    ScriptValue value;
    RunProcedure(index, frame, &value);
    // Reached when the body ended without an error; after a throw the host's typed variables are
    // not written.
    for (auto& [arg, slot] : writeBack)
        ScriptWriteByRef(*arg, frame.own[slot]);
    if (result) {
        VariantClear(result);
        MoveValue(*result, value);
    }
}

void ScriptInterpreter::Evaluate(const CString& text, VARIANT* result)
{
    DrainOnReturn drain{*this};
    RunningScope running(m_running, m_stackBase, m_allocated);
    CheckStack();
    DepthScope depth(*this, m_depth, m_limits.maxDepth);
    ScriptExprPtr e;
    try {
        // The text is parsed against the procedure of the current frame, so it can name that
        // procedure's locals. A syntax error becomes an ordinary script error at the statement
        // being run, which the script can handle.
        e = ParseScriptExpression(text, m_program, const_cast<ScriptProcedure*>(m_frame->proc));
    } catch (const ScriptSyntaxError& error) {
        Raise(error.number);
    }
    ScriptValue v;
    Eval(*e, v);
    if (result) {
        VariantClear(result);
        MoveValue(*result, v);
    }
}

// Runs a text as statements, in the module frame when global is set and in the current frame
// otherwise. Before parsing it charges 256 bytes plus 8 per character, so a text of 100 characters
// costs 1056.
void ScriptInterpreter::ExecuteText(const CString& text, bool global)
{
    // Each nested Execute is one more level, as a call is: a text that
    // executes itself ends with "Out of stack space".
    DepthScope depth(*this, m_depth, m_limits.maxDepth);
    CheckStack();
    // What a text leaves behind (its chunk, its tree while it runs), so that
    // executing in a loop meets the run's total.
    Charge(256 + 8 * static_cast<std::uint64_t>(text.GetLength()));
    Frame* frame = global ? m_moduleFrame.get() : m_frame;
    Frame* saved = m_frame;
    int line = m_line, column = m_column, chunk = m_chunk;
    // The text starts with On Error Resume Next off, and the frame's own setting comes back
    // afterwards, so a text cannot switch it for the code that executes it.
    bool resumeNext = frame->resumeNext;
    struct Restore {
        ScriptInterpreter& in;
        Frame* frame;
        Frame* ran;
        int line, column, chunk;
        bool resumeNext;
        ~Restore()
        {
            ran->resumeNext = resumeNext;
            in.m_frame = frame;
            in.m_line = line;
            in.m_column = column;
            in.m_chunk = chunk;
        }
    } restore{*this, saved, frame, line, column, chunk, resumeNext};
    ScriptBlock code;
    int codeChunk = chunk;
    try {
        if (frame->proc) {
            code = ParseScriptStatements(text, m_program, const_cast<ScriptProcedure*>(frame->proc));
        } else {
            // At module level the text joins the program: its procedures and
            // variables stay; its code runs now, once.
            codeChunk = Parse(text);
            // Taken out before it runs, as in RunPendingCode, since it may itself add texts. If
            // older texts are still pending, m_nextCode stays behind and later passes over this
            // entry, by then an empty block.
            code = std::move(m_program.globalCode[static_cast<size_t>(codeChunk)]);
            m_program.globalCode[static_cast<size_t>(codeChunk)].clear();
            if (m_nextCode == static_cast<size_t>(codeChunk))
                ++m_nextCode;
        }
    } catch (const ScriptSyntaxError& error) {
        Raise(error.number);
    }
    m_frame = frame;
    m_chunk = codeChunk;
    frame->resumeNext = false;
    try {
        ExecBlock(code);
    } catch (ScriptException& e) {
        // The text has no place of its own in the sources: its error is the
        // Execute statement's.
        e.chunk = chunk;
        e.line = line;
        e.column = column;
        throw;
    }
}
