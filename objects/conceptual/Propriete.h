#pragma once
// CPropriete: an item of data owned by one entity or relationship. Besides
// the data item it keeps the id of its owner and the ids of the inheritances
// that use it as their specialisation criterion; the owner's property list
// holds the reverse relation, and the operations here keep both in step.

#include "foundation/DataItem.h"

class CPropriete : public CDataItem {
    DECLARE_SERIAL(CPropriete)
public:
    static constexpr WORD kTypeCode = 4;

    CPropriete();
    ~CPropriete() override;

    // After the data item: owner code and criterion ids (read from version
    // 100); nothing more through the clipboard, where paste relinks by name.
    void Serialize(CArchive& ar) override;

    // Leaves the owner and clears itself as criterion of every inheritance.
    WORD DeleteDependents(WORD mode) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2002; }
    // 16 the inheritances using it (of the wanted type), 51 and 52 the owner.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Kinds 1 and 2 (the owner's, when of that type) and 53 (the owner's
    // whatever its type) are answered by the owner; 4 and 54 by the item.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    BOOL CanBeShownIn(CVuePartielle* subModel) const override;
    // Links of files before version 100: 1 and 2 the owner, 16 an inheritance.
    using CDataItem::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    CMessageObject* GetOwner() const override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                            CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1080; }
    // 24, 39, 40 and 15 after the named-object checks.
    int RunChecks(CResultatControle* run) override;
    CFigure* CreateViewer() override;
    // Under its short name: the link record from its owner gives the rest.
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    // No duplicate check; the index used.
    int InsertLinkedCode(int position, CMessageObject* object) override;
    // The former index, or -1 when absent.
    int RemoveLinkedCode(CMessageObject* object) override;
    // Then the conceptual options' default length (and decimals) of the type, but for "Autre".
    void ApplyTypeDefaults() override;

    // --- Owner and criteria ----------------------------------------------------------------
    virtual LONG GetOwnerCode() const { return m_lOwnerCode; }
    // Without undo note and without touching any property list (loading, copying).
    virtual void SetOwnerCodeRaw(LONG id) { m_lOwnerCode = id; }
    virtual void SetOwner(CMessageObject* owner) { SetOwnerCode(owner); }
    // Leaves the former owner's list; the caller inserts into the new owner's.
    // The former index (-1 not listed, 0 no former owner); the argument's
    // value as an int when nothing changed.
    int SetOwnerCode(CMessageObject* owner);
    // Start 0, or -1 for an empty list; -1 after the last.
    CMessageObject* GetNextLinkedObject(int& position) const;
    // 4 the components of its composition tree, depth first; 58 the objects
    // of the linked-code list (the inheritances it is the criterion of).
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    int GetLinkedCount() const { return m_linkedCodes.GetSize(); }
    const VRLongDWordArray& GetLinkedCodes() const { return m_linkedCodes; }

protected:
    LONG m_lOwnerCode = 0;
    VRLongDWordArray m_linkedCodes;
};
