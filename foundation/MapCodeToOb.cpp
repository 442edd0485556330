#include "foundation/MapCodeToOb.h"

#include "foundation/MessageObject.h"

IMPLEMENT_DYNCREATE(CMapCodeToOb, CMapStringToOb)

CString CMapCodeToOb::NameKey(WORD typeCode, const CString& name)
{
    CString key;
    key.Format("%05d", typeCode);
    return key + name;
}

CString CMapCodeToOb::CodeKey(WORD typeCode, WORD transformCode, WORD transformSubCode)
{
    CString key;
    key.Format("%05d%010u|%010u", typeCode, static_cast<unsigned>(transformCode),
               static_cast<unsigned>(transformSubCode));
    return key;
}

void CMapCodeToOb::AddByName(CMessageObject* object)
{
    SetAt(NameKey(object->GetTypeCode(), object->GetName()), object);
}

void CMapCodeToOb::AddByTransformCode(CMessageObject* object)
{
    if (object->GetTransformCode() == 0)
        return;
    SetAt(CodeKey(object->GetTypeCode(), object->GetTransformCode(), object->GetTransformSubCode()), object);
}

CMessageObject* CMapCodeToOb::FindByName(WORD typeCode, const CString& name) const
{
    CObject* object = nullptr;
    return Lookup(NameKey(typeCode, name), object) ? static_cast<CMessageObject*>(object) : nullptr;
}

CMessageObject* CMapCodeToOb::FindByCode(WORD typeCode, WORD transformCode, WORD transformSubCode) const
{
    CObject* object = nullptr;
    return Lookup(CodeKey(typeCode, transformCode, transformSubCode), object) ? static_cast<CMessageObject*>(object)
                                                                               : nullptr;
}

void CMapCodeToOb::RemoveByName(WORD typeCode, const CString& name) { RemoveKey(NameKey(typeCode, name)); }

CMessageObject* CMapCodeToOb::GetNextObject(POSITION& pos, CString& key) const
{
    CObject* object = nullptr;
    GetNextAssoc(pos, key, object);
    return static_cast<CMessageObject*>(object);
}
