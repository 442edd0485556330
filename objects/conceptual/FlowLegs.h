#pragma once
// The links of processing models: the flow link between two processing
// objects, with its emission condition, and the data-view link between a
// processing (first end) and a data view (second end), with the data it
// reads, creates, updates or deletes, as a whole or per object of the data
// view (action items). Its flag words are arrowheads: the first towards the
// processing (data is read), the second towards the data view (written).

#include "foundation/LinksList.h"

class CVuePartielle;

// What a processing does with one object (entity, relationship or table) of
// the data view's sub-model.
class CActionItem : public CObject {
    DECLARE_SERIAL(CActionItem)
public:
    CActionItem() = default;
    CActionItem(WORD typeCode, const CString& name) : m_wType(typeCode), m_strName(name) {}

    WORD GetObjectType() const { return m_wType; }
    CString GetObjectName() const { return m_strName; }
    BOOL IsRead() const { return m_bRead; }
    void SetRead(BOOL flag) { m_bRead = flag; }
    BOOL IsUpdated() const { return m_bUpdate; }
    void SetUpdated(BOOL flag) { m_bUpdate = flag; }
    BOOL IsDeleted() const { return m_bDelete; }
    void SetDeleted(BOOL flag) { m_bDelete = flag; }
    BOOL IsCreated() const { return m_bCreate; }
    void SetCreated(BOOL flag) { m_bCreate = flag; }
    // The object holds state 2 in the data view's sub-model.
    BOOL IsCurrent() const { return m_bCurrent; }
    void SetCurrent(BOOL flag) { m_bCurrent = flag; }

    BOOL HasAnyAction() const { return m_bRead || m_bUpdate || m_bDelete || m_bCreate; }
    // The five flags into the target; without one, a new item of the same
    // object, which is returned.
    CActionItem* CopyTo(CActionItem* target) const;
    // 1 the name, 35 the kind label, 54 read, 55 update, 85 create, 87
    // delete, 88 current ("OUI"/"NON"); empty for any other code.
    int GetCharacteristic(WORD code, CString& text) const;

    // Type code, name, then current, read, update, delete, create as 16 bits.
    void Serialize(CArchive& ar) override;

private:
    BOOL m_bRead = FALSE;
    BOOL m_bUpdate = FALSE;
    BOOL m_bDelete = FALSE;
    BOOL m_bCreate = FALSE;
    BOOL m_bCurrent = FALSE;
    WORD m_wType = 0;
    CString m_strName;
};

// Flow of a message or a result from one processing object to another.
class CPatteFlux : public CMessageLink {
    DECLARE_SERIAL(CPatteFlux)
public:
    static constexpr WORD kTypeCode = 63;

    CPatteFlux();

    CString GetCondition() const { return m_strCondition; }
    void SetCondition(const CString& condition);

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 20038; }
    UINT GetDefaultNameId() const override { return 18502; }
    // 89 the condition.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                           CWnd* parent) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    CString GetExchangeText(WORD code) const override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CFigure* CreateViewer() override;
    // Links of files before version 100: kind 40 the first end, 41 the second.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

private:
    CString m_strCondition;
};

// Link from a processing to a data view (CSousSchema).
class CPatteSousSchema : public CMessageLink {
    DECLARE_SERIAL(CPatteSousSchema)
public:
    static constexpr WORD kTypeCode = 68;

    CPatteSousSchema();
    ~CPatteSousSchema() override;

    BOOL IsRead() const { return m_bRead; }
    BOOL IsUpdated() const { return m_bUpdate; }
    BOOL IsCreated() const { return m_bCreate; }
    BOOL IsDeleted() const { return m_bDelete; }
    // The link's own flags (the "Actions" menu of the view); each change is
    // recorded for undo. The caller updates the arrowheads.
    void SetRead(BOOL flag);
    void SetUpdated(BOOL flag);
    void SetCreated(BOOL flag);
    void SetDeleted(BOOL flag);

    const CObList& GetActions() const { return m_actions; }
    // The first item whose current flag is set, or null.
    CActionItem* GetCurrentAction() const;
    // Whether some item reads, updates, deletes or creates.
    BOOL HasAnyAction() const;
    // The link takes ownership of the item.
    void AddAction(CActionItem* item);
    void RemoveAllActions();
    // A copy of every item of the list replaces the link's items.
    void CopyActions(const CObList& items);
    // Arrowheads from the first current item, else from the link's own flags.
    void UpdateArrowFlags();
    // Arrowheads from every item together: read or update towards the
    // processing, create or update towards the data view.
    void UpdateArrowFlagsFromActions();
    // Brings the items in line with the data view's sub-model (run when the
    // actions dialog opens); 0 when the data view cannot be reached.
    BOOL RefreshActions();
    // Steps of RefreshActions once the data view's sub-model is found: one
    // item per entity, relationship or table shown there; items of objects
    // that left are deleted, kept items keep their actions, new ones append.
    BOOL RefreshActionsFrom(CVuePartielle* dataView);

    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // Without a current item, the arrowheads follow the items' combined flags.
    void PlaceFigures(CVRObject* target, CObList* registrations) override;
    UINT GetKindLabelId() const override { return 20209; }
    UINT GetDefaultNameId() const override { return 18506; }
    // 54 read, 55 update, 85 create, 87 delete.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 20208; }
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    CString GetExchangeText(WORD code) const override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CFigure* CreateViewer() override;
    // Links of files before version 100: kind 94 the first end, 95 the second.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // The first flag points towards the activity, the second towards the data view.
    void SetArrowFlags(BOOL towardsProcessing, BOOL towardsDataView);

private:
    CObList m_actions; // CActionItem, owned
    BOOL m_bRead = FALSE;
    BOOL m_bUpdate = FALSE;
    BOOL m_bDelete = FALSE;
    BOOL m_bCreate = FALSE;
};
