#include "foundation/MapCodeToOb.h"

#include "foundation/MessageObject.h"

IMPLEMENT_DYNCREATE(CMapCodeToOb, CMapStringToOb)

namespace {

// `value` in `width` decimal digits, zero-padded, as "%0<width>u" writes a
// value that fits (a 16-bit word always does in 5).
char* PutDigits(char* out, unsigned value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

} // namespace

// The keys are built digit by digit: they are made for every object a run
// files or looks up.
CString CMapCodeToOb::NameKey(WORD typeCode, const CString& name)
{
    char digits[5];
    PutDigits(digits, typeCode, 5);
    CString key(digits, 5);
    key += name;
    return key;
}

CString CMapCodeToOb::CodeKey(WORD typeCode, WORD transformCode, WORD transformSubCode)
{
    char text[26];
    char* at = PutDigits(text, typeCode, 5);
    at = PutDigits(at, transformCode, 10);
    *at++ = '|';
    PutDigits(at, transformSubCode, 10);
    return CString(text, 26);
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
