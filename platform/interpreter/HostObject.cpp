/*
 * Runs script calls on C++ host objects through chained member tables, and controls how long those
 * objects live. A name is resolved to an id and the id to a table entry, whose function receives a
 * ScriptCall that presents the reversed argument array in written order. Scripts keep a proxy in
 * place of a table-based object. The proxy owns one reference on its target while the target
 * points back without counting, so either side must clear the other's pointer when it goes.
 * Enumerators for For Each are built here too, from a count and a function that makes one item.
 */
#include "platform/interpreter/HostObject.h"

#include <algorithm>
#include <memory>

ScriptCall::ScriptCall(WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep)
    : m_flags(flags), m_params(params), m_result(result), m_excep(excep), m_argCount(params.cArgs)
{
    // A put with cArgs 3 has 2 positional arguments. The zero test keeps the unsigned count from
    // wrapping when a put arrives without its value.
    if (IsPut() && m_argCount > 0)
        --m_argCount;
}

VARIANT& ScriptCall::Arg(UINT index) const
{
    // Positional arguments follow the put value (rgvarg[0]) in reverse order.
    if (index >= m_argCount) {
        // One slot per thread, reset on each use: a reference to a missing argument is good only
        // until the next missing one is asked for.
        static thread_local VARIANT missing;
        VariantInit(&missing);
        missing.vt = VT_ERROR;
        missing.scode = DISP_E_PARAMNOTFOUND;
        return missing;
    }
    // With cArgs 3 in a put, index 0 reads rgvarg[2] and index 1 reads rgvarg[1]; index 2 was
    // already answered as missing, so the put value in rgvarg[0] is not taken for an argument.
    return m_params.rgvarg[m_params.cArgs - 1 - index];
}

const VARIANT& ScriptCall::ArgValue(UINT index) const
{
    return VariantDeref(Arg(index));
}

HRESULT ScriptCall::SetByRefArg(UINT index, const VARIANT& value) const
{
    if (index >= m_argCount)
        return DISP_E_BADPARAMCOUNT;
    return ScriptWriteByRef(Arg(index), value);
}

HRESULT ScriptWriteByRef(VARIANT& arg, const VARIANT& value)
{
    if (!(arg.vt & VT_BYREF))
        return E_INVALIDARG;
    // What remains is the type of the caller's variable. A VT_VARIANT target can take any type, so
    // it is copied into without conversion.
    VARTYPE type = arg.vt & ~VT_BYREF;
    if (type == VT_VARIANT)
        return VariantCopyInd(arg.pvarVal, &value);
    ScriptValue converted;
    // Converting into a temporary first means a failed conversion leaves the caller's variable as
    // it was.
    HRESULT hr = VariantChangeType(&converted, &value, 0, type);
    if (FAILED(hr))
        return hr;
    switch (type) {
    case VT_I2: *arg.piVal = converted.iVal; break;
    case VT_I4: *arg.plVal = converted.lVal; break;
    case VT_R4: *arg.pfltVal = converted.fltVal; break;
    case VT_R8: *arg.pdblVal = converted.dblVal; break;
    case VT_CY: *arg.pcyVal = converted.cyVal; break;
    case VT_DATE: *arg.pdate = converted.date; break;
    case VT_BOOL: *arg.pboolVal = converted.boolVal; break;
    case VT_UI1: *arg.pbVal = converted.bVal; break;
    case VT_ERROR: *arg.pscode = converted.scode; break;
    case VT_BSTR: *arg.pbstrVal = VariantString(converted); break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IScriptObject*& slot = *arg.ppdispVal;
        IScriptObject* object = converted.pdispVal;
        // The new object is counted before the old one is released, so assigning an object to a
        // slot that already holds its last reference does not destroy it.
        if (object)
            object->AddRef();
        if (slot)
            slot->Release();
        slot = object;
        break;
    }
    default:
        return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

const VARIANT& ScriptCall::Value() const
{
    static const VARIANT empty;
    if (!IsPut() || m_params.cArgs == 0)
        return empty;
    return m_params.rgvarg[0];
}

HRESULT ScriptCall::RaiseError(int number, const CString& description, const CString& source) const
{
    // Without a record the number travels in the HRESULT itself and the texts are dropped: 424
    // becomes 0x800A01A8.
    if (!m_excep)
        return ScriptErrorCode(number);
    *m_excep = EXCEPINFO();
    m_excep->scode = ScriptErrorCode(number);
    m_excep->bstrDescription = description;
    m_excep->bstrSource = source;
    return DISP_E_EXCEPTION;
}

// ---------------------------------------------------------------------------

const ScriptMemberTable CScriptObjectBase::memberTable = {nullptr, {}};

CScriptObjectBase::CScriptObjectBase() = default;

CScriptObjectBase::~CScriptObjectBase()
{
    // The proxy may outlive this object, since scripts hold their own references on it. It is cut,
    // not released, because this pointer owns no reference.
    if (m_proxy)
        m_proxy->Cut();
}

ULONG CScriptObjectBase::AddRef()
{
    return ++m_refs;
}

ULONG CScriptObjectBase::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

const ScriptMemberEntry* CScriptObjectBase::FindMember(const CString& name) const
{
    // The walk starts at the most derived table, so a derived entry hides a base entry of the same
    // name.
    for (const ScriptMemberTable* t = GetMemberTable(); t; t = t->base)
        for (const ScriptMemberEntry& e : t->entries)
            if (name.CompareNoCase(e.name) == 0)
                return &e;
    return nullptr;
}

const ScriptMemberEntry* CScriptObjectBase::FindMember(DISPID id) const
{
    // Ids are searched apart from names. If two entries of the chain share an id, the first one
    // runs, whichever name was looked up.
    for (const ScriptMemberTable* t = GetMemberTable(); t; t = t->base)
        for (const ScriptMemberEntry& e : t->entries)
            if (e.id == id)
                return &e;
    return nullptr;
}

HRESULT CScriptObjectBase::GetIDsOfNames(const CString& name, DISPID* id)
{
    if (!id)
        return E_POINTER;
    const ScriptMemberEntry* e = FindMember(name);
    if (!e) {
        *id = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    *id = e->id;
    return S_OK;
}

HRESULT CScriptObjectBase::Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep)
{
    const ScriptMemberEntry* e = FindMember(id);
    if (!e)
        return DISP_E_MEMBERNOTFOUND;
    ScriptCall call(flags, params, result, excep);
    ScriptMemberFn fn = nullptr;
    // A put flag wins over get and method flags. For a method entry fn stays null here, which ends
    // below as member not found.
    if (call.IsPut()) {
        if (e->kind == ScriptMemberKind::Property)
            fn = e->put;
        if (params.cArgs == 0)
            return DISP_E_BADPARAMCOUNT;
    } else if (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) {
        fn = e->get;
    }
    // For m.Items(2) = x, cArgs is 2 and ArgCount is 1: Items is read first, then the untouched
    // params and put flags go on to the held object. This comes before the fn test, so a property
    // without a put function can still be indexed and assigned through.
    if (e->kind == ScriptMemberKind::Property && e->params.empty() && call.ArgCount() > 0 && e->get) {
        // Arguments to a property that takes none go to the default member
        // of the object it holds, as in m.SubMatches(1) or m.Items(2) = x.
        DISPPARAMS none;
        ScriptValue held;
        ScriptCall get(DISPATCH_PROPERTYGET, none, &held, excep);
        if (HRESULT hr = e->get(*this, get); FAILED(hr))
            return hr;
        const VARIANT& value = VariantDeref(held);
        if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) || !value.pdispVal)
            return DISP_E_BADPARAMCOUNT;
        // Takes its own reference, which keeps the held object alive for the whole forwarded call.
        ScriptObjectPtr object(value.pdispVal);
        return object->Invoke(DISPID_VALUE, flags, params, result, excep);
    }
    if (!fn)
        return DISP_E_MEMBERNOTFOUND;
    // With one required and one optional parameter, 1 or 2 arguments pass while 0 or 3 fail. A
    // put's value is not counted.
    UINT required = static_cast<UINT>(std::count_if(e->params.begin(), e->params.end(), [](const ScriptParam& p) { return !p.optional; }));
    if (call.ArgCount() < required || call.ArgCount() > e->params.size())
        return DISP_E_BADPARAMCOUNT;
    // Releases what the caller's variant held, so it must be initialised before the call.
    if (result)
        VariantClear(result);
    return fn(*this, call);
}

IScriptObject* CScriptObjectBase::GetProxy()
{
    if (m_proxy) {
        m_proxy->AddRef();
        return m_proxy;
    }
    // The proxy starts with one reference, which is the caller's; m_proxy only remembers it so
    // that later calls share the same proxy.
    m_proxy = new ScriptObjectProxy(this);
    return m_proxy;
}

// ---------------------------------------------------------------------------

ScriptObjectProxy::ScriptObjectProxy(CScriptObjectBase* target) : m_target(target)
{
    m_target->AddRef();
}

ULONG ScriptObjectProxy::AddRef()
{
    return ++m_refs;
}

ULONG ScriptObjectProxy::Release()
{
    ULONG left = --m_refs;
    if (left == 0) {
        if (CScriptObjectBase* target = m_target) {
            // The back pointer is cleared before the target is released. If the target lives on,
            // its next GetProxy then makes a new proxy instead of using this deleted one.
            target->m_proxy = nullptr;
            m_target = nullptr;
            target->Release();
        }
        delete this;
    }
    return left;
}

HRESULT ScriptObjectProxy::GetIDsOfNames(const CString& name, DISPID* id)
{
    if (!m_target)
        return ScriptErrorCode(424);
    return m_target->GetIDsOfNames(name, id);
}

HRESULT ScriptObjectProxy::Invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep)
{
    if (!m_target)
        return ScriptErrorCode(424);
    // The object may be deleted by what it runs: keep ourselves alive.
    AddRef();
    // Releases on every way out, exceptions included. If the target is deleted during the call,
    // its destructor cuts this proxy, and the final Release then leaves the target alone.
    struct Hold {
        ScriptObjectProxy* p;
        ~Hold() { p->Release(); }
    } hold{this};
    return m_target->Invoke(id, flags, params, result, excep);
}

IScriptObject* HoldScriptObject(IScriptObject* object)
{
    if (!object)
        return nullptr;
    // A proxy is not a CScriptObjectBase, so holding one again just adds a reference to it instead
    // of wrapping it twice.
    if (auto* host = dynamic_cast<CScriptObjectBase*>(object))
        return host->GetProxy();
    object->AddRef();
    return object;
}

CScriptObjectBase* ScriptObjectFrom(IScriptObject* object)
{
    // The result carries no new reference; a caller that keeps it must count it.
    if (auto* proxy = dynamic_cast<ScriptObjectProxy*>(object))
        return proxy->Target();
    return dynamic_cast<CScriptObjectBase*>(object);
}

// ---------------------------------------------------------------------------

namespace {

// Items made one at a time by the collection's function.
class ScriptEnumerator final : public ScriptCounted<IScriptEnumVariant> {
public:
    ScriptEnumerator(ULONG count, ScriptEnumItemFn item) : m_count(count), m_item(std::move(item)) {}

    HRESULT GetIDsOfNames(const CString&, DISPID* id) override
    {
        if (id)
            *id = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID, WORD, DISPPARAMS&, VARIANT*, EXCEPINFO*) override { return DISP_E_MEMBERNOTFOUND; }

    HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) override
    {
        ULONG given = 0;
        HRESULT hr = S_OK;
        while (given < count && m_next < m_count) {
            // A failed item is neither counted nor passed over: fetched covers the items before
            // it, and another Next tries the same index again.
            hr = m_item(m_next, &items[given]);
            if (FAILED(hr))
                break;
            ++m_next;
            ++given;
        }
        if (fetched)
            *fetched = given;
        if (FAILED(hr))
            return hr;
        // With 5 items and 3 already taken, Next(4) gives 2 and returns S_FALSE.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override
    {
        // m_next does not pass m_count, so this cannot wrap. With 2 left, Skip(4) moves to the end
        // and returns S_FALSE.
        ULONG left = m_count - m_next;
        m_next += std::min(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_next = 0;
        return S_OK;
    }

private:
    ~ScriptEnumerator() override = default;
    ULONG m_count;
    ULONG m_next = 0;
    ScriptEnumItemFn m_item;
};

} // namespace

IScriptEnumVariant* CreateScriptEnum(ULONG count, ScriptEnumItemFn item)
{
    return new ScriptEnumerator(count, std::move(item));
}

IScriptEnumVariant* CreateScriptEnum(std::vector<ScriptValue> items)
{
    // Shared ownership lets copies of the std::function use one list, which lives as long as the
    // last of them.
    auto values = std::make_shared<const std::vector<ScriptValue>>(std::move(items));
    return CreateScriptEnum(static_cast<ULONG>(values->size()), [values](ULONG index, VARIANT* item) {
        return VariantCopy(item, &(*values)[index]);
    });
}

HRESULT ScriptReturnEnum(ScriptCall& call, IScriptEnumVariant* enumeration)
{
    if (!enumeration)
        return E_OUTOFMEMORY;
    VARIANT& result = call.Result();
    // The old result is cleared before being overwritten. The enumeration gets no AddRef, since
    // its reference passes to the result.
    VariantClear(&result);
    result.vt = VT_UNKNOWN;
    result.punkVal = enumeration;
    return S_OK;
}

IScriptEnumVariant* ScriptEnumFrom(const VARIANT& value)
{
    const VARIANT& v = VariantDeref(value);
    if ((v.vt != VT_UNKNOWN && v.vt != VT_DISPATCH) || !v.punkVal)
        return nullptr;
    if (auto* enumeration = dynamic_cast<IScriptEnumVariant*>(v.punkVal))
        return enumeration;
    // Reached when the value is a proxy: its target counts if that class also implements the
    // enumeration interface. A cut proxy gives null.
    return dynamic_cast<IScriptEnumVariant*>(ScriptObjectFrom(v.punkVal));
}
