#pragma once
// CCleEtrangere: a foreign key as files before version 100 stored it, an item
// of its own. It lives only while such a file is loaded: the old link records
// fill in the names it refers to, the model upgrade turns it into a
// referential link (CPatteCle) and deletes it.

#include "foundation/DataItem.h"

class CCleEtrangere : public CDataItem {
    DECLARE_SERIAL(CCleEtrangere)
public:
    static constexpr WORD kTypeCode = 8;

    CCleEtrangere();
    ~CCleEtrangere() override;

    // After the data item: one 16-bit word read and dropped; nothing written.
    // Either way the old placement and object records it carried are released.
    void Serialize(CArchive& ar) override;
    // Links of files before version 100, by the linked object's name: 10 an
    // attribute name, 36 the name of kind 36, 9 the referencing table, 35 the
    // referential link; other kinds are ignored.
    using CDataItem::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side,
                            const CString& text) override;

    const CStringList& GetAttributeNames() const { return m_attributeNames; }
    CString GetKind36Name() const { return m_strKind36Name; }
    CString GetTableName() const { return m_strTableName; }
    CString GetLinkName() const { return m_strLinkName; }

private:
    void ReleaseLegacyRecords();

    CStringList m_attributeNames;
    CString m_strKind36Name;
    LONG m_lWork = -1;
    CString m_strTableName;
    CString m_strLinkName;
};
