/*
 * Supplies the compiled parts of the collection classes: the string hash, the growth of hash
 * tables, the template instantiations and the archive code. Each Serialize writes a count followed
 * by the elements, and loading checks that count against the remaining input before reading them.
 * Lists and maps add what they load to their present contents, while arrays are resized to the
 * count and overwritten. Changing the order or width of anything written changes the archive
 * format, so both branches must change together.
 */
#include "platform/core/Collections.h"

#include "platform/core/Archive.h"

// Multiplies by 33 and adds each byte: "AB" gives 65 * 33 + 66 = 2211. Overflow wraps, which is
// defined for unsigned numbers. The specialization has to be declared before anything instantiates
// the general template for this key type.
template <>
UINT HashKey<const CString&>(const CString& key)
{
    UINT hash = 0;
    for (const char c : key.Bytes())
        hash = (hash << 5) + hash + static_cast<unsigned char>(c);
    return hash;
}

UINT GrownHashTableSize(UINT size)
{
    // Up to this limit size * 4 + 1 stays within 32 bits; a larger table keeps its size.
    if (size > 0x0FFFFFFF)
        return size;
    auto prime = [](UINT n) {
        // Candidates are always odd, so odd divisors suffice. Comparing d with n / d avoids the
        // overflow that d * d could cause.
        for (UINT d = 3; d <= n / d; d += 2)
            if (n % d == 0)
                return false;
        return true;
    };
    // From 17 the first candidate is 69, which 3 divides, so the result is 71.
    UINT next = size * 4 + 1;
    while (!prime(next))
        next += 2;
    return next;
}

template class CList<CObject*, CObject*>;
template class CList<void*, void*>;
template class CList<CString, const CString&>;
template class CArray<CObject*, CObject*>;
template class CArray<void*, void*>;
template class CArray<BYTE, BYTE>;
template class CArray<WORD, WORD>;
template class CArray<DWORD, DWORD>;
template class CArray<CString, const CString&>;
template class CMap<CString, const CString&, CObject*, CObject*>;
template class CMap<CString, const CString&, void*, void*>;
template class CMap<CString, const CString&, CString, const CString&>;
template class CMap<WORD, WORD, CObject*, CObject*>;
template class CMap<WORD, WORD, void*, void*>;
template class CMap<void*, void*, void*, void*>;
template class CMap<LONG, LONG, CObject*, CObject*>;

// The classes declared with IMPLEMENT_SERIAL are the ones given a Serialize below; those with
// IMPLEMENT_DYNAMIC get none here.
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

// The least number of bytes one element takes in an archive; a count read is
// checked against what is left of the input before anything is allocated.
namespace {
// These are lower bounds, not exact sizes: a value above the true minimum would make the check
// refuse good archives.
constexpr UINT kMinObjectRef = 2;
constexpr UINT kMinText = 1;

// Loading a count and sizing an array to it; the elements are then read in place.
template <class TYPE, class ARG_TYPE>
int LoadArraySize(CArchive& ar, CArray<TYPE, ARG_TYPE>& array, UINT minBytesEach)
{
    const DWORD count = ar.ReadCount();
    // The check must come before SetSize: a count of 1000 DWORDs, for example, calls for at least
    // 4000 more bytes.
    ar.CheckCount(count, minBytesEach);
    array.SetSize(static_cast<int>(count));
    return static_cast<int>(count);
}

// A map of objects: the count, then per entry the key and an object
// reference. Loading adds to the map and refuses a repeated key.
template <class KEY, class ARG_KEY>
void LoadObjectEntries(CMap<KEY, ARG_KEY, CObject*, CObject*>& map, CArchive& ar, UINT minKeyBytes,
                       const CRuntimeClass* expected)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, minKeyBytes + kMinObjectRef);
    for (DWORD i = 0; i < count; ++i)
        ReadObjectMapEntry<KEY>(ar, map, expected);
}

template <class KEY, class ARG_KEY>
void SerializeObjectMap(CMap<KEY, ARG_KEY, CObject*, CObject*>& map, CArchive& ar, UINT minKeyBytes)
{
    if (!ar.IsStoring()) {
        // CObject is the root class, so this sets no narrower type; LoadObjectMap is the way to
        // ask for one.
        LoadObjectEntries(map, ar, minKeyBytes, RUNTIME_CLASS(CObject));
        return;
    }
    ar.WriteCount(static_cast<DWORD>(map.GetCount()));
    KEY key;
    CObject* value;
    // Entries go out in whatever order the map's walk gives. Loading goes by key, so that order
    // carries no meaning.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        ar << key;
        ar.WriteObject(value);
    }
}
} // namespace

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar.WriteObject(GetNext(pos));
    } else {
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, kMinObjectRef);
        // Appending keeps the archived order, after any objects the list already holds.
        for (DWORD i = 0; i < count; ++i)
            AddTail(ar.ReadObject(RUNTIME_CLASS(CObject)));
    }
}

void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << GetNext(pos);
    } else {
        const DWORD count = ar.ReadCount();
        ar.CheckCount(count, kMinText);
        for (DWORD i = 0; i < count; ++i) {
            CString text;
            ar >> text;
            AddTail(text);
        }
    }
}

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (CObject* ob : m_data)
            ar.WriteObject(ob);
    } else {
        const int count = LoadArraySize(ar, *this, kMinObjectRef);
        // Only pointers are replaced; objects that the array pointed to before are not deleted
        // here, so their owner must see to them.
        for (int i = 0; i < count; ++i)
            m_data[static_cast<size_t>(i)] = ar.ReadObject(RUNTIME_CLASS(CObject));
    }
}

void CByteArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        // Single bytes have no byte order, so the whole array moves as one block instead of
        // element by element.
        ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
    } else {
        LoadArraySize(ar, *this, 1);
        ar.ReadExact(m_data.data(), static_cast<UINT>(m_data.size()));
    }
}

void CWordArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (WORD w : m_data)
            ar << w;
    } else {
        LoadArraySize(ar, *this, sizeof(WORD));
        for (WORD& w : m_data)
            ar >> w;
    }
}

void CDWordArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (DWORD d : m_data)
            ar << d;
    } else {
        LoadArraySize(ar, *this, sizeof(DWORD));
        for (DWORD& d : m_data)
            ar >> d;
    }
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (const CString& text : m_data)
            ar << text;
    } else {
        LoadArraySize(ar, *this, kMinText);
        for (CString& text : m_data)
            ar >> text;
    }
}

void CMapStringToOb::Serialize(CArchive& ar) { SerializeObjectMap(*this, ar, kMinText); }

// Reads the same layout as CMapStringToOb::Serialize, but lets the caller name the class expected
// of the objects.
void LoadObjectMap(CArchive& ar, CMapStringToOb& map, const CRuntimeClass* expected)
{
    LoadObjectEntries(map, ar, kMinText, expected);
}

void CMapWordToOb::Serialize(CArchive& ar) { SerializeObjectMap(*this, ar, sizeof(WORD)); }

// Compares addresses, not contents, and returns the first match when an object occurs twice. A
// null object finds the first null element. Since the parameter is a void pointer, it must be the
// address of the CObject part.
int FindObjectIndex(const CObArray* array, const void* object)
{
    if (!array)
        return -1;
    for (INT_PTR i = 0; i < array->GetSize(); ++i)
        if (array->GetAt(i) == object)
            return static_cast<int>(i);
    return -1;
}
