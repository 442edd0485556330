#pragma once
// The list-valued property formats of the form designer (local variables,
// choices, layers, snap points) share this base: an owned, ordered array of
// small records that it copies, compares and archives (a 16-bit count, then
// each record in its own form). A derived format picks the record class
// through NewItem, CopyItem and ItemEquals and may add fields of its own.
//
// Also here: CLongObject, through which a script reads and writes a 32-bit
// value the program owns (a drag event's effect), and the duplicate-code
// check over a view's objects.

#include "platform/core/CmdTarget.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/interpreter/HostObject.h"

class CArchive;
class IListItems;

class CHyperListFmt : public CObject {
    DECLARE_SERIAL(CHyperListFmt)
public:
    CHyperListFmt() = default;
    ~CHyperListFmt() override;
    CHyperListFmt(const CHyperListFmt&) = delete;
    CHyperListFmt& operator=(const CHyperListFmt&) = delete;

    // A 16-bit count, then every record. Loading replaces what the format
    // held; a count that the bytes left cannot hold is damage.
    void Serialize(CArchive& ar) override;

    // RemoveAll, then a copy of each of the other format's records; this format.
    virtual CHyperListFmt* CopyFrom(const CHyperListFmt* other);
    // Same number of records, each equal to the one at its place.
    virtual BOOL IsEqual(const CHyperListFmt* other) const;
    // Deletes every record (null entries skipped) and empties the array.
    virtual void RemoveAll();
    // RemoveAll, then takes over the record held by every entry of the list
    // box, in list order (null entries skipped), and empties the list box
    // without deleting them. TRUE.
    virtual BOOL TakeItemsFromListBox(IListItems* listBox);
    // A new, empty record of the format's class (owned by the caller); null here.
    virtual CObject* NewItem() const;
    virtual void CopyItem(CObject* destination, const CObject* source) const;
    // FALSE here.
    virtual BOOL ItemEquals(const CObject* item, const CObject* other) const;

    // The fewest bytes one record takes in an archive, to check a count read
    // against what is left before anything is allocated.
    virtual UINT GetMinArchivedItemSize() const { return 1; }

    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    CObject* GetItem(int index) const { return m_items.GetAt(index); }
    // Appends a record the format then owns.
    void AddItem(CObject* item) { m_items.Add(item); }
    CObArray& GetItems() { return m_items; }
    const CObArray& GetItems() const { return m_items; }

protected:
    CObArray m_items; // owned; an entry may be null
};

// A 32-bit value owned by someone else, for scripts: "Value" reads and writes
// it (0 and nothing without one) and is the default member; "Default" is a
// value of the object's own (the proposed drag effect, say).
class CLongObject : public CCmdTarget, public CScriptObjectBase {
    DECLARE_DYNCREATE(CLongObject)
public:
    // The interface id scripts' hosts may ask the object for.
    static constexpr const char* kInterfaceId = "{8B2969D1-AFA8-11D1-8AB7-00608C61E0D7}";
    static constexpr DISPID kDispidDefault = 1281;
    static constexpr DISPID kDispidValue = 1282;

    CLongObject() = default;
    explicit CLongObject(LONG* value, LONG defaultValue = 0) : m_pValue(value), m_lDefault(defaultValue) {}

    void SetValuePointer(LONG* value) { m_pValue = value; }
    LONG* GetValuePointer() const { return m_pValue; }
    LONG GetValue() const { return m_pValue ? *m_pValue : 0; }
    void SetValue(LONG value)
    {
        if (m_pValue)
            *m_pValue = value;
    }
    LONG GetDefault() const { return m_lDefault; }
    void SetDefault(LONG value) { m_lDefault = value; }

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    HRESULT ScriptGetValue(ScriptCall& call);
    HRESULT ScriptPutValue(ScriptCall& call);
    HRESULT ScriptGetDefault(ScriptCall& call);
    HRESULT ScriptPutDefault(ScriptCall& call);

private:
    LONG* m_pValue = nullptr; // not owned
    LONG m_lDefault = 0;
};

// The duplicate-code check over a view's objects (form objects, whose code
// is CHyperVBPSOb::GetObjectCode): for every code met more than once, in
// order, ` "CODE"` is appended to `codes` once, and every object carrying
// it goes to `duplicates` in array order (the first when the second is met).
// Codes compare exactly; objects without a code share the empty one. TRUE
// when no code is duplicated (both outputs then unchanged).
BOOL CheckObjectCodes(const CObArray& objects, CString& codes, CObArray& duplicates);
