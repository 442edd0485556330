#pragma once
// CMapCodeToOb: a working index that finds model objects of one model again
// by kind and name ("%05d%s") or by kind and transformation codes
// ("%05d%010u|%010u"). The model transformations keep a few while they run;
// the map is never archived and owns none of its objects.
//
// A run files every object of both models here, a hundred thousand and more,
// in a CTextIndex: filing an object allocates nothing of its own, a search
// by kind and name makes no key. No run reads the order of its entries.

#include "platform/core/Object.h"
#include "platform/core/TextIndex.h"

class CMessageObject;

class CMapCodeToOb : public CObject {
    DECLARE_DYNCREATE(CMapCodeToOb)
public:
    CMapCodeToOb() = default;
    CMapCodeToOb(const CMapCodeToOb&) = delete;
    CMapCodeToOb& operator=(const CMapCodeToOb&) = delete;

    // The name key is the type code then the name as it is (keys compare
    // exactly). A name is never cut to fit a key, so two long names that
    // share their first 122 characters keep separate entries.
    static CString NameKey(WORD typeCode, const CString& name);
    static CString CodeKey(WORD typeCode, WORD transformCode, WORD transformSubCode);

    // Replaces an earlier entry under the same key; answers the object that
    // entry held (null when there was none).
    CMessageObject* AddByName(CMessageObject* object);
    // Nothing for an object of transformation code 0.
    void AddByTransformCode(CMessageObject* object);
    CMessageObject* FindByName(WORD typeCode, const CString& name) const;
    // Asks memory, ahead of time, for the place a search or a filing of the
    // kind and name reads first: a hint that changes nothing.
    void PrefetchName(WORD typeCode, const CString& name) const;
    CMessageObject* FindByCode(WORD typeCode, WORD transformCode, WORD transformSubCode) const;
    // The code key of the object, if any, stays.
    void RemoveByName(WORD typeCode, const CString& name);

    // By a whole key, as the keys above spell them.
    BOOL Lookup(const CString& key, CObject*& value) const;
    void SetAt(const CString& key, CObject* value);
    BOOL RemoveKey(const CString& key);
    void RemoveAll();
    // Room for `count` entries in all, made at once.
    void Reserve(int count) { m_index.Reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
    int GetCount() const { return m_index.GetCount(); }
    BOOL IsEmpty() const { return m_index.IsEmpty(); }

    // Null when the map is empty. The walk may go on after entries were
    // removed (the one just given among them), as long as none is added and
    // the entry the position names next stays.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, CString& key, CObject*& value) const;
    CMessageObject* GetNextObject(POSITION& pos, CString& key) const;

private:
    CTextIndex m_index;
};
