/*
 * Supplies the default behaviour of a descriptor and the lists that own descriptors. The defaults
 * refuse: getters clear their output and return FALSE, setters return FALSE, so a subclass
 * overrides just what its value supports. Ownership is nested, as a set deletes its lists and a
 * list its descriptors. Applying a set runs the first list in full, then copies flagged entries
 * from it into the others.
 */
#include "forms/kit/PropOb.h"

#include "platform/vrdll/StringTable.h"

IMPLEMENT_DYNAMIC(CPropOb, CObject)

CPropOb::CPropOb(BOOL checkLimits)
    : m_bCheckLimits(checkLimits)
{
}

void CPropOb::CopyValue(const CPropOb&) {}

BOOL CPropOb::Reload()
{
    return FALSE;
}

BOOL CPropOb::Validate(IDataExchange*, const CString&)
{
    return TRUE;
}

void CPropOb::OnValueChanged() {}

CString CPropOb::GetLabel() const
{
    const UINT id = m_nPropId;
    // These three values mark descriptors without a name string, so no lookup is tried.
    if (id == 0 || id == static_cast<UINT>(-1) || id == static_cast<UINT>(-2))
        return CString();
    return AfxLoadString(id);
}

BOOL CPropOb::GetValueText(CString& out) const
{
    out.Empty();
    return FALSE;
}

CString CPropOb::GetButtonText() const { return AfxLoadString(static_cast<UINT>(m_nButtonCaption)); }

BOOL CPropOb::GetAsText(CString& out) const
{
    out.Empty();
    return FALSE;
}

BOOL CPropOb::GetDouble(double& out) const
{
    out = 0.0;
    return FALSE;
}

BOOL CPropOb::GetLong(LONG& out) const
{
    out = 0;
    return FALSE;
}

BOOL CPropOb::GetInt(int& out) const
{
    out = 0;
    return FALSE;
}

BOOL CPropOb::SetString(const char*)
{
    return FALSE;
}

BOOL CPropOb::SetDouble(double)
{
    return FALSE;
}

BOOL CPropOb::SetLong(LONG)
{
    return FALSE;
}

BOOL CPropOb::SetInt(int)
{
    return FALSE;
}

BOOL CPropOb::ParseValue(const CString&, CString* refusal)
{
    if (refusal)
        refusal->Empty();
    return FALSE;
}

// --- the lists ---

CAutoObArray::~CAutoObArray()
{
    DeleteAll();
}

void CAutoObArray::DeleteAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CPropObArray::ApplyAll()
{
    for (int i = 0; i < GetSize(); ++i)
        if (CPropOb* prop = GetProp(i))
            prop->Apply();
}

void CPropObArray::ApplyChangedFrom(const CPropObArray& other, const int* flags)
{
    if (!flags)
        return;
    // Stops at the shorter list; `flags` needs an entry for each index up to there. Flags {0, 1,
    // 0} copy index 1 only.
    const int count = GetSize() < other.GetSize() ? GetSize() : other.GetSize();
    for (int i = 0; i < count; ++i) {
        CPropOb* prop = GetProp(i);
        const CPropOb* source = other.GetProp(i);
        if (flags[i] != 0 && prop && source)
            prop->ApplyValueOf(*source);
    }
}

void CPropObArray::RevertAll()
{
    for (int i = 0; i < GetSize(); ++i)
        if (CPropOb* prop = GetProp(i))
            prop->Revert();
}

void CPropObArraySet::ApplyAll(const int* flags)
{
    // Without a first list there is no source to copy from, so the other lists stay untouched too.
    if (GetSize() == 0 || !GetList(0))
        return;
    const CPropObArray& first = *GetList(0);
    // The flags do not limit the first list. The others read its working values, not its object's
    // members.
    GetList(0)->ApplyAll();
    for (int i = 1; i < GetSize(); ++i)
        if (CPropObArray* list = GetList(i))
            list->ApplyChangedFrom(first, flags);
}

void CPropObArraySet::RevertAll()
{
    for (int i = 0; i < GetSize(); ++i)
        if (CPropObArray* list = GetList(i))
            list->RevertAll();
}
