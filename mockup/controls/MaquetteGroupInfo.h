#pragma once
// CMaquetteGroupInfo: the group record of the objects placed on a mock-up
// (all of them but the tab control): the kit's record with one more text,
// archived after the kit's record and shown as one more property.

#include "forms/kit/GroupInfo.h"

#include "platform/core/String.h"
#include "platform/vrdll/StringIds.h"

class CArchive;
class CObArray;

class CMaquetteGroupInfo : public CGroupInfo {
    DECLARE_SERIAL(CMaquetteGroupInfo)
public:
    // The text's property: "DummyString", a text edited in place.
    static constexpr UINT kPropText = kIdsGroupText;

    CMaquetteGroupInfo() = default;

    // The kit's record, then the text.
    void Serialize(CArchive& ar) override;
    // The kit's copy, then the text (when `other` is a mock-up record).
    void CopyFrom(const CGroupInfo* other) override;
    // The kit's descriptors, then the text's.
    void GetProperties(CObArray& list, BOOL withChoices) override;

    CString m_strText;
};
