#include "objects/relational/CleEtrangere.h"

IMPLEMENT_SERIAL(CCleEtrangere, CDataItem, 0)

CCleEtrangere::CCleEtrangere() { m_wTypeCode = kTypeCode; }

CCleEtrangere::~CCleEtrangere() = default;

void CCleEtrangere::Serialize(CArchive& ar)
{
    CDataItem::Serialize(ar);
    if (ar.IsLoading()) {
        WORD unused = 0;
        ar >> unused;
    }
    // The key is converted into a referential link and never drawn: the old
    // records it read are of no use and would outlive it otherwise.
    ReleaseLegacyRecords();
}

void CCleEtrangere::ReleaseLegacyRecords()
{
    for (CObList* list : {&GetPlacementList(), m_admin ? &m_admin->legacyRecords : nullptr}) {
        if (!list)
            continue;
        for (POSITION pos = list->GetHeadPosition(); pos;)
            delete list->GetNext(pos);
        list->RemoveAll();
    }
}

void CCleEtrangere::AttachLinkedObject(int linkKind, CMessageObject* object, int, int, const CString&)
{
    if (!object)
        return;
    switch (linkKind) {
    case 10: m_attributeNames.AddTail(object->GetName()); return;
    case 36: m_strKind36Name = object->GetName(); return;
    case 9: m_strTableName = object->GetName(); return;
    case 35: m_strLinkName = object->GetName(); return;
    default: return;
    }
}
