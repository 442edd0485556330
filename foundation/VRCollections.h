#pragma once
// Collections whose archive layout the model files fix themselves: object
// lists and maps reset the archive's object table at set points, so that the
// numbering of classes and objects never grows without bound. None of them
// owns the objects it holds.
//
// The element class (CObject unless the owner narrows it) is what loading
// expects of every object read; an object of another class fails the load.

#include "platform/core/Collections.h"

class VRObList : public CObList {
    DECLARE_SERIAL(VRObList)
public:
    VRObList() : CObList(10) {}
    // Reset, the count as a dword, the objects (a reset after every 1000th),
    // a reset. Loading appends.
    void Serialize(CArchive& ar) override;
    void SetElementClass(const CRuntimeClass* cls) { m_pElementClass = cls; }

private:
    const CRuntimeClass* m_pElementClass = RUNTIME_CLASS(CObject);
};

class VRMapStringToOb : public CMapStringToOb {
    DECLARE_SERIAL(VRMapStringToOb)
public:
    VRMapStringToOb() : CMapStringToOb(10) {}
    // The count as a dword; when not empty: reset, key text and object per
    // entry (a reset after every 1000th), a reset. Loading replaces entries
    // with the same key and keeps the others.
    void Serialize(CArchive& ar) override;
    void SetElementClass(const CRuntimeClass* cls) { m_pElementClass = cls; }

private:
    const CRuntimeClass* m_pElementClass = RUNTIME_CLASS(CObject);
};

class VRLongDWordArray : public CDWordArray {
    DECLARE_SERIAL(VRLongDWordArray)
public:
    VRLongDWordArray() = default;
    // The count as a dword, then each value; loading replaces the content.
    void Serialize(CArchive& ar) override;
};

// Id-to-object map of documents, headers, copy and paste: the hash of a key is
// the key shifted right by 4, modulo the table size. Archived only as a member.
class CMapIdToOb : public CMap<LONG, LONG, CObject*, CObject*> {
public:
    CMapIdToOb() : CMap(10) {}
    // As VRMapStringToOb, with the key as a 32-bit integer.
    void Serialize(CArchive& ar) override;
    // The stored form of Serialize, the entries in ascending order of keys.
    void StoreInKeyOrder(CArchive& ar) const;
    void SetElementClass(const CRuntimeClass* cls) { m_pElementClass = cls; }

private:
    const CRuntimeClass* m_pElementClass = RUNTIME_CLASS(CObject);
};
