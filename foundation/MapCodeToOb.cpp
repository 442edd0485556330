/*
 * Files and finds objects in one CTextIndex under two shapes of key: type code and name, or type
 * code and the two transformation codes. The by-name methods hand the index a CodedKey of the two
 * parts, while FindByCode and AddByTransformCode build the whole key as text and go through Lookup
 * and SetAt. Both shapes share the index, so RemoveAll drops them together and a walk meets both.
 */
#include "foundation/MapCodeToOb.h"

#include "foundation/MessageObject.h"

#include <string>

IMPLEMENT_DYNCREATE(CMapCodeToOb, CObject)

namespace {

// `value` in `width` decimal digits, zero-padded, as "%0<width>u" writes a
// value that fits (a 16-bit word always does in 5).
char* PutDigits(char* out, unsigned value, int width)
{
    // Fills from the right, so 42 in width 5 gives 00042; a value too large for the width would
    // lose its high digits.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

// The index holds CObject pointers.
void* Held(CObject* object) { return object; }
CObject* Object(void* held) { return static_cast<CObject*>(held); }
// The pointer went in as a CObject*, so it comes back out as one before the step down to
// CMessageObject. The step is unchecked, and null stays null.
CMessageObject* Model(void* held) { return static_cast<CMessageObject*>(Object(held)); }

} // namespace

// The keys are built digit by digit: they are made for every object a run
// files or looks up.
CString CMapCodeToOb::NameKey(WORD typeCode, const CString& name)
{
    char digits[5];
    PutDigits(digits, typeCode, 5);
    std::string key(digits, 5);
    key.append(name.GetString(), static_cast<size_t>(name.GetLength()));
    return CString(key.data(), static_cast<int>(key.size()));
}

CString CMapCodeToOb::CodeKey(WORD typeCode, WORD transformCode, WORD transformSubCode)
{
    // 5 + 10 + 1 + 10 characters, with no terminator: type 12, code 3, sub-code 1 gives 00012,
    // 0000000003, the bar, then 0000000001.
    char text[26];
    char* at = PutDigits(text, typeCode, 5);
    at = PutDigits(at, transformCode, 10);
    *at++ = '|';
    PutDigits(at, transformSubCode, 10);
    return CString(text, 26);
}

CMessageObject* CMapCodeToOb::AddByName(CMessageObject* object)
{
    return Model(m_index.SetAt(CTextIndex::CodedKey(object->GetTypeCode(), object->NameRef()), Held(object)));
}

void CMapCodeToOb::AddByTransformCode(CMessageObject* object)
{
    // Untransformed objects of one type and sub-code would otherwise share a key and replace each
    // other.
    if (object->GetTransformCode() == 0)
        return;
    SetAt(CodeKey(object->GetTypeCode(), object->GetTransformCode(), object->GetTransformSubCode()), object);
}

CMessageObject* CMapCodeToOb::FindByName(WORD typeCode, const CString& name) const
{
    return Model(m_index.Find(CTextIndex::CodedKey(typeCode, name)));
}

void CMapCodeToOb::PrefetchName(WORD typeCode, const CString& name) const
{
    m_index.Prefetch(CTextIndex::CodedKey(typeCode, name));
}

CMessageObject* CMapCodeToOb::FindByCode(WORD typeCode, WORD transformCode, WORD transformSubCode) const
{
    CObject* object = nullptr;
    return Lookup(CodeKey(typeCode, transformCode, transformSubCode), object) ? static_cast<CMessageObject*>(object)
                                                                               : nullptr;
}

void CMapCodeToOb::RemoveByName(WORD typeCode, const CString& name)
{
    m_index.RemoveKey(CTextIndex::CodedKey(typeCode, name));
}

BOOL CMapCodeToOb::Lookup(const CString& key, CObject*& value) const
{
    void* held = nullptr;
    // On a miss the caller's `value` is left as it was.
    if (!m_index.Lookup(key, held))
        return FALSE;
    value = Object(held);
    return TRUE;
}

void CMapCodeToOb::SetAt(const CString& key, CObject* value) { m_index.SetAt(key, Held(value)); }

BOOL CMapCodeToOb::RemoveKey(const CString& key) { return m_index.RemoveKey(key); }

void CMapCodeToOb::RemoveAll() { m_index.RemoveAll(); }

POSITION CMapCodeToOb::GetStartPosition() const { return m_index.GetStartPosition(); }

void CMapCodeToOb::GetNextAssoc(POSITION& pos, CString& key, CObject*& value) const
{
    void* held = nullptr;
    m_index.GetNextAssoc(pos, key, held);
    value = Object(held);
}

CMessageObject* CMapCodeToOb::GetNextObject(POSITION& pos, CString& key) const
{
    void* held = nullptr;
    m_index.GetNextAssoc(pos, key, held);
    return Model(held);
}
