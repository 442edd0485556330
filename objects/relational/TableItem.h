#pragma once
// CTableItem: what a table's primary key and its indexes share — the table
// they belong to (by id), their option text, their extended attributes, and
// the display word that files before version 100 keep for their block.
// Each of them archives these in its own order.

#include "foundation/DataItem.h"
#include "objects/relational/ExtendedAttributes.h"

class CAttribut;
class CExtendedAttributeItem;
class CLienMetaModele;
class CResultatRequete;
class CTable;

class CTableItem : public CDataItem {
    DECLARE_DYNAMIC(CTableItem)
public:
    // Deletes the extended attributes.
    ~CTableItem() override;

    // The figure of a file before version 100 takes the old display word as
    // its always-shown flag.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    // The member role: the member attributes; the table role: the table.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Kind 5: the table answers; another kind than the item's: the answer for
    // another kind; the item's own: the data item.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    CString GetOption() const override { return m_strOption; }
    // The table.
    CMessageObject* GetOwner() const override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;

    CTable* GetTable() const;
    const CMapStringToOb& GetExtendedAttributes() const { return m_extended.Map(); }
    // The item takes the value, filed under "%05u%05u".
    void SetExtendedAttribute(WORD set, WORD key, CExtendedAttributeItem* value);
    void ClearExtendedAttributes(WORD set);
    void GetExtendedAttributes(WORD set, CObArray* out) const;
    WORD GetLegacyDisplayWord() const { return m_wLegacyDisplay; }

    // The member attributes in order: the key's members, the index's columns.
    virtual int GetFirstMemberPos() const = 0;
    virtual CAttribut* GetNextMember(int& position) const = 0;

protected:
    // `ownKind` the item's type code; the roles of its members' and its
    // table's links.
    CTableItem(WORD ownKind, WORD memberRole, WORD tableRole)
        : m_wOwnKind(ownKind), m_wMemberRole(memberRole), m_wTableRole(tableRole)
    {
    }

    LONG m_lTable = 0;
    CString m_strOption;
    WORD m_wLegacyDisplay = 0;
    relational::CExtendedAttributeMap m_extended; // CExtendedAttributeItem, owned

private:
    WORD m_wOwnKind;
    WORD m_wMemberRole;
    WORD m_wTableRole;
};
