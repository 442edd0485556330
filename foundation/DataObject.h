#pragma once
// CDataObject: the base of the model objects that own data items — entities
// and relationships (through CConceptualData) and tables. It adds the
// volumetry of one occurrence, the state types that processing models refer
// to, and what concerns its items as a group: their qualified names, the
// creation of an item by name and the calculated size.

#include "foundation/MethodObject.h"

class CTypeEtat;

class CDataObject : public CMasterObject {
    DECLARE_SERIAL(CDataObject)
public:
    CDataObject();
    // Destroys the state types.
    ~CDataObject() override;

    // After the master part: estimated size, occurrences, calculated size
    // (32-bit each), then the state types as an object list (count, objects).
    // Files of versions 16 to 29 also carry the linked object and model
    // names before the state types; files before 16 stop after the sizes.
    void Serialize(CArchive& ar) override;
    // The three numbers and deep copies of the state types; never the linked names.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    CString GetLinkedModelName() const override { return m_strLinkedModel; }
    CString GetLinkedObjectName() const override { return m_strLinkedObject; }
    // 26 estimated size, 27 calculated size, 28 occurrences, 29 and 30 the
    // estimated and calculated volumes in thousands; empty texts for 0.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    // 26 and 28 stored directly; 27 is computed and goes to the base (ignored).
    void SetCharacteristic(WORD code, const CString& text) override;
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    // The base's records, then 27, 26, 28.
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;

    // --- Own virtual operations ------------------------------------------------------------
    // The object's name, ".", the item name: the full name of each of its items.
    virtual CString QualifyItemName(const CString& itemName) const;
    // Recomputes the calculated size from the items; nothing here.
    virtual void UpdateCalculatedSize();
    // The list itself (CTypeEtat, owned).
    virtual CObList& GetStateTypes();
    // 0 when that very record is listed already; -1 or the count appends,
    // a position inside the list inserts before it, a larger one appends.
    virtual BOOL AddStateType(CTypeEtat* stateType, int position);
    // Takes the record out of the list without destroying it; 0 when absent.
    virtual BOOL RemoveStateType(CTypeEtat* stateType);
    // The item of that name, found or created; none here.
    virtual CMessageObject* AddNewItem(const CString& itemName, const CString& label);
    // Records the current number of items (after PrepareModify), as the
    // item lists do after each refill; the count last agreed follows it only
    // while the two were equal. Nothing to count here.
    virtual void SyncItemCount();

    // --- Non-virtual ---------------------------------------------------------------------
    DWORD GetEstimatedSize() const { return m_dwEstimatedSize; }
    void SetEstimatedSize(DWORD size);
    DWORD GetCalculatedSize() const { return m_dwCalculatedSize; }
    void SetCalculatedSize(DWORD size);
    DWORD GetOccurrences() const { return m_dwOccurrences; }
    int GetItemCount() const { return m_nItemCount; }
    int GetAgreedItemCount() const { return m_nAgreedItemCount; }
    void SetOccurrences(DWORD count);

    // The first state type of exactly that name (case-sensitive), or none.
    CTypeEtat* FindStateType(const CString& name) const;
    // One entry in each list per state: its state type and the state, in order.
    void ListStates(CObList& stateTypes, CObList& states) const;
    void DeleteStateTypes();
    // Its state types become copies of the source's (names, labels, states).
    void CopyStateTypesFrom(const CDataObject& source);
    // Row `row` of the sub-table of states (object type 71): 1 the state's
    // name, 35 and 5 the state type's name and label on its first row only,
    // 8 the state's description; the value kind.
    int GetStateRowCharacteristic(WORD code, CString& text, int row) const;
    // The "Mettre à jour les états..." command over the chosen processing models.
    void UpdateStatesFromProcessingModels(CObList* modelEntries);
    // Each state object (named object.state type.state, its description as
    // characteristic 8) updates or adds its state; the state type is created
    // when none of that name exists. Names compare ignoring case.
    void MergeStateObjects(CObList& stateObjects);
    // Marks (or unmarks) the object as the main object of the sub-model in
    // the document header's view list.
    void SetMainObjectOfSubModel(int subModel, BOOL flag);
    // The same for the sub-model description's choice: the object shown in
    // the sub-model gets an entry in its view list when it has none, so that
    // the choice is kept. FALSE when the object is not registered or the
    // sub-model has no view list.
    BOOL SetSubModelState2(WORD subModel, BOOL set);

protected:
    DWORD m_dwEstimatedSize = 0;
    DWORD m_dwCalculatedSize = 0;
    DWORD m_dwOccurrences = 0;
    CString m_strLinkedObject;
    CString m_strLinkedModel;
    CObList m_stateTypes{10}; // CTypeEtat, owned
    // What SyncItemCount stores; never written to files.
    int m_nItemCount = 0;
    int m_nAgreedItemCount = 0;
    void StoreItemCount(int count);
};
