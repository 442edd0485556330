// The transformation record as a conceptual model's file holds it (encodings of
// platform/core/Archive.cpp; W: a WORD, zero-extended when read):
//   W keep changes, show history tables, composed properties, link roles,
//     table for optional links, update free texts, use logical names
//   CString dating attribute name, WORD reserved (0), CString target path
//   DWORD index threshold (0: none), W multi-valued threshold
//   W transform informations, transform rules, attribute prefixes
//   W transform external views                          file version >= 103
//   CWordArray updated characteristics (count, WORDs)   file version >= 114
#include "records/TransformationMCDMLD.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_DYNCREATE(CTransformationMCDMLD, CObject)

namespace {

constexpr UINT kIdsDefaultDatingAttribute = 1129; // "DATE_HISTO"

void Put(CArchive& ar, int value) { ar << static_cast<WORD>(value); }

void Get(CArchive& ar, int& value)
{
    WORD word = 0;
    ar >> word;
    value = word;
}

} // namespace

CTransformationMCDMLD::CTransformationMCDMLD()
    : datingAttributeName(AfxLoadString(kIdsDefaultDatingAttribute))
{
    updatedCharacteristics.SetSize(kCharacteristicCount);
    for (int i = 0; i < kCharacteristicCount; ++i)
        updatedCharacteristics[i] = 0;
    updatedCharacteristics[6] = 1;
    updatedCharacteristics[7] = 1;
}

void CTransformationMCDMLD::Release(CTransformationMCDMLD*& link, const CMessageDoc* document)
{
    CTransformationMCDMLD* object = link;
    link = nullptr;
    if (!object)
        return;
    if (object->sourceDocument && object->targetDocument) {
        if (object->sourceDocument == document)
            object->sourceDocument = nullptr;
        if (object->targetDocument == document)
            object->targetDocument = nullptr;
        return;
    }
    delete object;
}

void CTransformationMCDMLD::Serialize(CArchive& ar)
{
    const WORD version = ar.GetFileVersion();
    if (ar.IsStoring()) {
        Put(ar, keepChanges);
        Put(ar, showHistoryTables);
        Put(ar, generateComposedProperties);
        Put(ar, generateLinkRoles);
        Put(ar, tableForOptionalLinks);
        Put(ar, updateFreeTexts);
        Put(ar, useLogicalNames);
        ar << datingAttributeName;
        ar << static_cast<WORD>(0); // reserved
        ar << targetPath;
        ar << indexThreshold;
        Put(ar, multivaluedThreshold);
        Put(ar, transformInformations);
        Put(ar, transformRules);
        Put(ar, attributePrefixes);
        // A file of an earlier version holds only the fields its readers know.
        if (version >= kFirstVersionWithExternalViews)
            Put(ar, transformExternalViews);
        if (version >= kFirstVersionWithCharacteristics)
            updatedCharacteristics.Serialize(ar);
        return;
    }
    Get(ar, keepChanges);
    Get(ar, showHistoryTables);
    Get(ar, generateComposedProperties);
    Get(ar, generateLinkRoles);
    Get(ar, tableForOptionalLinks);
    Get(ar, updateFreeTexts);
    Get(ar, useLogicalNames);
    ar >> datingAttributeName;
    WORD reserved = 0;
    ar >> reserved;
    ar >> targetPath;
    ar >> indexThreshold;
    Get(ar, multivaluedThreshold);
    Get(ar, transformInformations);
    Get(ar, transformRules);
    Get(ar, attributePrefixes);
    if (version >= kFirstVersionWithExternalViews)
        Get(ar, transformExternalViews);
    if (version >= kFirstVersionWithCharacteristics) {
        updatedCharacteristics.Serialize(ar);
        for (int i = updatedCharacteristics.GetSize(); i < kCharacteristicCount; ++i)
            updatedCharacteristics.Add(0);
    }
}
