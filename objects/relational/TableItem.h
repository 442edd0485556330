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
class CPropertyPage;
class CResultatControle;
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

    // Attribute kind: the members, each with the item as its link.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // Pages 1073 (the item's template) and 1075 (template 115).
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return m_kind->extraButtonText; }
    // The named-object checks, then the kind's check of an item without members.
    int RunChecks(CResultatControle* run) override;
    // The model object's comparison (not the data item's).
    int CompareForConsolidation(CObList* list) override;

    // The member attributes in order: the key's members, the index's columns.
    virtual int GetFirstMemberPos() const = 0;
    virtual CAttribut* GetNextMember(int& position) const = 0;

    // What tells a key from an index here.
    struct Kind {
        WORD type;
        WORD memberRole;
        WORD tableRole;
        UINT pageTemplate;
        UINT extraButtonText;
        short noMemberCheck;
    };

protected:
    explicit CTableItem(const Kind& kind) : m_kind(&kind) {}

    LONG m_lTable = 0;
    CString m_strOption;
    WORD m_wLegacyDisplay = 0;
    relational::CExtendedAttributeMap m_extended; // CExtendedAttributeItem, owned

private:
    const Kind* m_kind;
};
