/*
 * Implements the shared record-list base, a script wrapper around a LONG, and the search for
 * repeated object codes. The list code owns its records through m_items: loading, copying and
 * taking from a list box first call RemoveAll, then refill the array, while the virtual NewItem,
 * CopyItem and ItemEquals supply what depends on the record class. With the base versions of those
 * three, loading or copying only yields null entries. Script calls reach CLongObject through its
 * member table and pass through PutLong when they write. CheckObjectCodes stands apart and only
 * borrows the objects it is given.
 */
#include "forms/kit/HyperListFmt.h"

#include "forms/script/HyperVBPSOb.h"

#include "platform/core/Archive.h"
#include "platform/core/ListItems.h"

#include <map>
#include <string>

// --- CHyperListFmt -----------------------------------------------------------------------------

IMPLEMENT_SERIAL(CHyperListFmt, CObject, 0)

CHyperListFmt::~CHyperListFmt() { RemoveAll(); }

void CHyperListFmt::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_items.GetSize());
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            if (CObject* item = m_items.GetAt(i))
                item->Serialize(ar);
        return;
    }
    RemoveAll();
    WORD count = 0;
    ar >> count;
    // Runs before the loop so that a damaged count is checked against the bytes left before any
    // record is created. With a minimum size of 4, a count of 1000 needs at least 4000 bytes.
    ar.CheckCount(count, GetMinArchivedItemSize());
    // Each record belongs to the array before it reads, so a read that fails
    // half-way leaves nothing behind.
    for (WORD i = 0; i < count; ++i) {
        CObject* item = NewItem();
        m_items.Add(item);
        if (item)
            item->Serialize(ar);
    }
}

CHyperListFmt* CHyperListFmt::CopyFrom(const CHyperListFmt* other)
{
    // Copying onto itself must stop here, because RemoveAll would delete the very records about to
    // be copied.
    if (other == this)
        return this;
    RemoveAll();
    if (!other)
        return this;
    for (INT_PTR i = 0; i < other->m_items.GetSize(); ++i) {
        // A null source entry becomes an empty record if NewItem makes one. A null from NewItem is
        // still added, so indexes keep matching the source.
        CObject* item = NewItem();
        if (item && other->m_items.GetAt(i))
            CopyItem(item, other->m_items.GetAt(i));
        m_items.Add(item);
    }
    return this;
}

// Order matters: the records 1, 2 and 2, 1 differ. Two empty lists are equal even in the base
// class, since ItemEquals is then not called.
BOOL CHyperListFmt::IsEqual(const CHyperListFmt* other) const
{
    if (!other || other->m_items.GetSize() != m_items.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (!ItemEquals(m_items.GetAt(i), other->m_items.GetAt(i)))
            return FALSE;
    return TRUE;
}

void CHyperListFmt::RemoveAll()
{
    // Any pointer obtained earlier from GetItem or GetItems dangles after this; deleting a null
    // entry does nothing.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items.GetAt(i);
    m_items.RemoveAll();
}

BOOL CHyperListFmt::TakeItemsFromListBox(IListItems* listBox)
{
    RemoveAll();
    if (!listBox)
        return TRUE;
    const int count = listBox->GetCount();
    // Ownership moves in two passes: the array takes the pointers first, then the list box entries
    // are set to null before ResetContent, so that clearing the box cannot reach records the
    // format now owns.
    for (int i = 0; i < count; ++i)
        if (auto* item = static_cast<CObject*>(listBox->GetItemDataPtr(i)))
            m_items.Add(item);
    // The entries no longer own their records.
    for (int i = 0; i < count; ++i)
        listBox->SetItemDataPtr(i, nullptr);
    listBox->ResetContent();
    return TRUE;
}

CObject* CHyperListFmt::NewItem() const { return nullptr; }

void CHyperListFmt::CopyItem(CObject*, const CObject*) const {}

// Because of this answer, two non-empty lists of the same length compare unequal until a derived
// format overrides it.
BOOL CHyperListFmt::ItemEquals(const CObject*, const CObject*) const { return FALSE; }

// --- CLongObject -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CLongObject, CCmdTarget)

namespace {

constexpr ScriptMemberEntry kLongObjectMembers[] = {
    {"Default", CLongObject::kDispidDefault, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CLongObject, &CLongObject::ScriptGetDefault>, &ScriptMember<CLongObject, &CLongObject::ScriptPutDefault>},
    {"Value", CLongObject::kDispidValue, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CLongObject, &CLongObject::ScriptGetValue>, &ScriptMember<CLongObject, &CLongObject::ScriptPutValue>},
    // The object standing as a value is its Value.
    {"Value", DISPID_VALUE, ScriptMemberKind::Property, VT_I4, {},
     &ScriptMember<CLongObject, &CLongObject::ScriptGetValue>, &ScriptMember<CLongObject, &CLongObject::ScriptPutValue>},
};

// Converts the call's argument to a 32-bit integer and writes target only on success. The text
// "12" gives 12, while "abc" returns the conversion error and leaves the old value in place.
HRESULT PutLong(ScriptCall& call, LONG& target)
{
    VARIANT converted;
    VariantInit(&converted);
    const HRESULT hr = VariantChangeType(&converted, const_cast<VARIANT*>(&call.Value()), 0, VT_I4);
    if (FAILED(hr))
        return hr;
    target = converted.lVal;
    VariantClear(&converted);
    return S_OK;
}

} // namespace

const ScriptMemberTable CLongObject::memberTable = {&CScriptObjectBase::memberTable, kLongObjectMembers};

HRESULT CLongObject::ScriptGetValue(ScriptCall& call)
{
    VariantClear(&call.Result());
    call.Result().vt = VT_I4;
    call.Result().lVal = GetValue();
    return S_OK;
}

// The local value keeps a failed conversion away from the program's LONG. Without a value pointer
// SetValue drops the number, yet the script still gets S_OK.
HRESULT CLongObject::ScriptPutValue(ScriptCall& call)
{
    LONG value = 0;
    const HRESULT hr = PutLong(call, value);
    if (SUCCEEDED(hr))
        SetValue(value);
    return hr;
}

HRESULT CLongObject::ScriptGetDefault(ScriptCall& call)
{
    VariantClear(&call.Result());
    call.Result().vt = VT_I4;
    call.Result().lVal = m_lDefault;
    return S_OK;
}

// Writes straight into the member, which is fine because PutLong does not touch its target on
// failure.
HRESULT CLongObject::ScriptPutDefault(ScriptCall& call) { return PutLong(call, m_lDefault); }

// --- Duplicate codes ---------------------------------------------------------------------------

BOOL CheckObjectCodes(const CObArray& objects, CString& codes, CObArray& duplicates)
{
    // Code -> the first object that carries it, null once it was reported.
    std::map<std::string, CObject*> seen;
    // For the codes A, B, A, A the third object reports the first and itself and appends "A" once;
    // the fourth adds only itself, because the map entry is null by then.
    BOOL duplicated = FALSE;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        CObject* object = objects.GetAt(i);
        auto* scripted = dynamic_cast<CHyperVBPSOb*>(object);
        // Objects of other classes are passed over and do not count as carrying an empty code.
        if (!scripted)
            continue;
        const CString code = scripted->GetObjectCode();
        const auto [it, inserted] = seen.emplace(code.Bytes(), object);
        if (inserted)
            continue;
        if (it->second) {
            duplicates.Add(it->second);
            codes += " \"";
            codes += code;
            codes += "\"";
            it->second = nullptr;
        }
        duplicates.Add(object);
        duplicated = TRUE;
    }
    return !duplicated;
}
