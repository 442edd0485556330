#pragma once
// Host objects: what a script reaches through a name. An object answers a
// name with a member id (case-insensitive) and runs a member by id as a
// method, a property get, a put or a put by reference. Objects are
// reference-counted; one whose owner deletes it (a form object) is handed
// to scripts through its proxy, which the object's destructor cuts: a call
// through a cut proxy raises "Object required" (424).
//
// A host class derives from CScriptObjectBase and declares one static
// member table chained to its base's table; the base answers names and
// invokes from the chain. A host may still resolve names itself (override
// GetIDsOfNames/Invoke and fall back to the base), so one object can answer
// for any number of names.
//
// A collection offers its items to For Each through its member
// DISPID_NEWENUM ("_NewEnum", a method or property get without arguments):
// it returns an enumeration (IScriptEnumVariant, IEnumVARIANT's counterpart)
// as a VT_UNKNOWN value. An object without that member is no collection.
//
// A C++ exception a member throws (other than the interpreter's own script
// error) is not caught by the engine: it unwinds the script and reaches the
// caller of the engine's invoke, the engine staying usable.

#include "platform/interpreter/Variant.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// Invoke flags.
constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

// The HRESULT that carries script error `number` (facility "control"), and
// back: 0 when the code carries none.
constexpr HRESULT ScriptErrorCode(int number)
{
    return static_cast<HRESULT>(0x800A0000u | (static_cast<unsigned>(number) & 0xFFFFu));
}
constexpr int ScriptErrorNumber(HRESULT hr)
{
    return (static_cast<unsigned>(hr) & 0xFFFF0000u) == 0x800A0000u ? static_cast<int>(static_cast<unsigned>(hr) & 0xFFFFu) : 0;
}

// The reference-counted object interface a script talks to.
class IScriptObject {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The member id of a name, compared without regard to case;
    // DISP_E_UNKNOWNNAME when the object has no such member.
    virtual HRESULT GetIDsOfNames(const CString& name, DISPID* id) = 0;
    // Runs member `id`. `params` holds the arguments in reverse order
    // (rgvarg[0] is the last), a put's value being the one named
    // DISPID_PROPERTYPUT. Arguments may be VT_BYREF into the caller's
    // memory. `result` may be null. An error is returned as its HRESULT, or
    // as DISP_E_EXCEPTION with `excep` filled (when not null).
    virtual HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) = 0;

protected:
    virtual ~IScriptObject() = default;
};

// The count of an object of one interface that is made with one reference
// and deleted with its last.
template <class Interface>
class ScriptCounted : public Interface {
public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~ScriptCounted() override = default;

private:
    ULONG m_refs = 1;
};

// An object that names its own type for TypeName (an instance of a
// script's class answers its class's name); other objects are "Object".
class IScriptTypeName {
public:
    virtual CString ScriptTypeName() const = 0;

protected:
    ~IScriptTypeName() = default;
};

class CScriptObjectBase;

// Writes `value` where the by-reference variant `reference` points,
// converted to the type it points at (E_INVALIDARG when it is no reference).
HRESULT ScriptWriteByRef(VARIANT& reference, const VARIANT& value);

// One call of a table member, with the arguments in call order.
class ScriptCall {
public:
    ScriptCall(WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep);
    ~ScriptCall() { VariantClear(&m_scratch); }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

    WORD Flags() const { return m_flags; }
    BOOL IsPut() const { return (m_flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
    // Positional arguments, the put value not counted.
    UINT ArgCount() const { return m_argCount; }
    // Argument `index` (0 is the first written), as passed: it may be a
    // VT_BYREF reference to write through.
    VARIANT& Arg(UINT index) const;
    // Argument `index` without its reference, for reading.
    const VARIANT& ArgValue(UINT index) const;
    // Writes `value` into a by-reference argument (E_INVALIDARG when the
    // argument was passed by value).
    HRESULT SetByRefArg(UINT index, const VARIANT& value) const;
    // The value a put assigns (Empty when this is no put).
    const VARIANT& Value() const;
    // Where a get or a method leaves its result: never null (a scratch
    // value when the caller wants none).
    VARIANT& Result() { return m_result ? *m_result : m_scratch; }
    // Leaves `value` as the result of the get or the method; S_OK.
    HRESULT Return(ScriptValue value)
    {
        value.Detach(&Result());
        return S_OK;
    }
    EXCEPINFO* ExcepInfo() const { return m_excep; }
    // Fills the exception record with a script error and returns
    // DISP_E_EXCEPTION: the script sees error `number` with `description`.
    HRESULT RaiseError(int number, const CString& description = CString(), const CString& source = CString()) const;

    DISPPARAMS& Params() const { return m_params; }

private:
    WORD m_flags;
    DISPPARAMS& m_params;
    VARIANT* m_result;
    EXCEPINFO* m_excep;
    UINT m_argCount;
    VARIANT m_scratch;
};

enum class ScriptMemberKind { Method, Property };

// A member function of a table: called on the object the table belongs
// to (the entry's class, reached by static_cast).
using ScriptMemberFn = HRESULT (*)(CScriptObjectBase& self, ScriptCall& call);

// One parameter of a member: its type and its text for tips ("Index", "[Value]").
struct ScriptParam {
    VARTYPE type = VT_VARIANT;
    const char* text = "";
    bool optional = false;
};

// One member of a class's table. A method runs `get`; a property reads
// with `get` and writes with `put` (null: read-only, or write-only without
// `get`). Ids may be the stock (negative) ids; DISPID_VALUE is the default
// member, used when the object stands as a value or is called.
struct ScriptMemberEntry {
    const char* name;
    DISPID id;
    ScriptMemberKind kind;
    VARTYPE resultType; // VT_EMPTY for a method without result
    std::span<const ScriptParam> params;
    ScriptMemberFn get;
    ScriptMemberFn put;
};

// A class's members, chained to its base class's table.
struct ScriptMemberTable {
    const ScriptMemberTable* base;
    std::span<const ScriptMemberEntry> entries;
};

// Adapts a member function `HRESULT T::Fn(ScriptCall&)` to a table entry.
template <class T, HRESULT (T::*Fn)(ScriptCall&)>
HRESULT ScriptMember(CScriptObjectBase& self, ScriptCall& call)
{
    return (static_cast<T&>(self).*Fn)(call);
}

class ScriptObjectProxy;

// The base of host classes: counted, answers from its table chain.
// It starts with one reference, its creator's; Release deletes it at 0. An
// owner may also delete it outright whatever its count (a form object):
// scripts never hold the object itself but its proxy (HoldScriptObject),
// which the destructor cuts.
class CScriptObjectBase : public IScriptObject {
public:
    CScriptObjectBase();
    CScriptObjectBase(const CScriptObjectBase&) = delete;
    CScriptObjectBase& operator=(const CScriptObjectBase&) = delete;
    // Deleting the object cuts its proxy.
    ~CScriptObjectBase() override;

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override;
    // Runs the entry of `id`: a method or a property get for
    // DISPATCH_METHOD / DISPATCH_PROPERTYGET, the put for
    // DISPATCH_PROPERTYPUT / PUTREF. DISP_E_MEMBERNOTFOUND without such an
    // entry or function, DISP_E_BADPARAMCOUNT outside the entry's
    // parameters (optional ones may be left out). Arguments given to a
    // property that takes none index the object it holds: they go to that
    // object's default member (x.Items(1) is x.Items.Item(1)).
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override;

    // The class's table; the root table is empty.
    virtual const ScriptMemberTable* GetMemberTable() const { return &memberTable; }
    static const ScriptMemberTable memberTable;

    // The first entry of the chain (most derived first) with that name or id.
    const ScriptMemberEntry* FindMember(const CString& name) const;
    const ScriptMemberEntry* FindMember(DISPID id) const;

    // The object's proxy, with a new reference: the same one as long as
    // anyone holds it.
    IScriptObject* GetProxy();

private:
    friend class ScriptObjectProxy;
    ULONG m_refs = 1;
    ScriptObjectProxy* m_proxy = nullptr; // not counted: the proxy tells us when it goes
};

// A counted stand-in for an object its owner may delete: it holds one
// reference on the object and forwards to it until cut; then every call
// answers 424 ("Object required").
class ScriptObjectProxy final : public IScriptObject {
public:
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetIDsOfNames(const CString& name, DISPID* id) override;
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep) override;

    // Forgets the object without releasing it (it is being deleted).
    void Cut() { m_target = nullptr; }
    BOOL IsCut() const { return m_target == nullptr; }
    CScriptObjectBase* Target() const { return m_target; }

private:
    friend class CScriptObjectBase;
    explicit ScriptObjectProxy(CScriptObjectBase* target);
    ~ScriptObjectProxy() override = default;
    ULONG m_refs = 1;
    CScriptObjectBase* m_target;
};

// What someone who keeps `object` holds, with a new reference: the proxy
// of a CScriptObjectBase, the object itself otherwise (null: null).
IScriptObject* HoldScriptObject(IScriptObject* object);
// The host object behind `object` (through its proxy): null when cut or
// when it is no CScriptObjectBase.
CScriptObjectBase* ScriptObjectFrom(IScriptObject* object);

// The enumeration of a collection's items: what its _NewEnum member
// returns. It is an object that answers no name (so that it travels in a
// VARIANT), walked with Next.
class IScriptEnumVariant : public IScriptObject {
public:
    // Copies up to `count` next items into `items` (Empty on entry); their
    // number in `*fetched` (may be null). S_OK when `count` were given,
    // S_FALSE when fewer were left; a failure is the script error to raise.
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) = 0;
    // Passes over `count` items: S_FALSE when fewer were left.
    virtual HRESULT Skip(ULONG count) = 0;
    // Back to the first item.
    virtual HRESULT Reset() = 0;
};

// Gives item `index` (from 0) of an enumeration into `item` (Empty on entry).
using ScriptEnumItemFn = std::function<HRESULT(ULONG index, VARIANT* item)>;

// An enumeration of `count` items, each made by `item` when it is reached;
// `item` keeps alive what it reads. One reference, the caller's.
IScriptEnumVariant* CreateScriptEnum(ULONG count, ScriptEnumItemFn item);
// An enumeration of the values of `items` as they are now.
IScriptEnumVariant* CreateScriptEnum(std::vector<ScriptValue> items);
// Leaves `enumeration` (its reference handed over) as the result of a
// _NewEnum member; S_OK.
HRESULT ScriptReturnEnum(ScriptCall& call, IScriptEnumVariant* enumeration);
// The enumeration a _NewEnum member returned in `value` (an object value,
// directly or through its proxy); null when it holds none. No new reference.
IScriptEnumVariant* ScriptEnumFrom(const VARIANT& value);

// Counted pointer to a script object.
class ScriptObjectPtr {
public:
    ScriptObjectPtr() = default;
    ScriptObjectPtr(IScriptObject* p, bool addRef = true) : m_p(p) { if (m_p && addRef) m_p->AddRef(); }
    ScriptObjectPtr(const ScriptObjectPtr& o) : ScriptObjectPtr(o.m_p) {}
    ScriptObjectPtr(ScriptObjectPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    ScriptObjectPtr& operator=(ScriptObjectPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }
    ~ScriptObjectPtr() { if (m_p) m_p->Release(); }
    IScriptObject* get() const { return m_p; }
    IScriptObject* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Hands the reference over.
    IScriptObject* Detach() { IScriptObject* p = m_p; m_p = nullptr; return p; }

private:
    IScriptObject* m_p = nullptr;
};
