#pragma once
// CMapCodeToOb: a working index that finds model objects of one model again
// by kind and name ("%05d%s") or by kind and transformation codes
// ("%05d%010u|%010u"). The model transformations keep a few while they run;
// the map is never archived and owns none of its objects.

#include "platform/core/Collections.h"

class CMessageObject;

class CMapCodeToOb : public CMapStringToOb {
    DECLARE_DYNCREATE(CMapCodeToOb)
public:
    static constexpr UINT kBuckets = 16381;

    // A run files every object of both models here: the table starts sized
    // for large models, is made at the first entry only, and grows with the
    // entries (the map is never stored, and no run reads its order).
    CMapCodeToOb() : CMapStringToOb(10)
    {
        InitHashTable(kBuckets, FALSE);
        SetGrowing(TRUE);
    }

    // The name key is the type code then the name as it is (keys compare
    // exactly). A name is never cut to fit a key, so two long names that
    // share their first 122 characters keep separate entries.
    static CString NameKey(WORD typeCode, const CString& name);
    static CString CodeKey(WORD typeCode, WORD transformCode, WORD transformSubCode);

    // Replaces an earlier entry under the same key.
    void AddByName(CMessageObject* object);
    // Nothing for an object of transformation code 0.
    void AddByTransformCode(CMessageObject* object);
    CMessageObject* FindByName(WORD typeCode, const CString& name) const;
    CMessageObject* FindByCode(WORD typeCode, WORD transformCode, WORD transformSubCode) const;
    // The code key of the object, if any, stays.
    void RemoveByName(WORD typeCode, const CString& name);

    CMessageObject* GetNextObject(POSITION& pos, CString& key) const;
};
