#pragma once
// CConceptualData: what entities and relationships share — their ordered
// properties, the lists of the legs that attach them to relationships,
// constraints, inheritances and rules, the history settings ("Mémorisation")
// and the prefix their attributes take when the model becomes tables.

#include "foundation/DataObject.h"
#include "foundation/LinksList.h"

class CConceptualData : public CDataObject {
    DECLARE_SERIAL(CConceptualData)
public:
    // Not historised, dated by "Date", no values kept, no prefix, empty lists.
    CConceptualData();

    // After the data object part: historisable, datation, values kept
    // (16-bit each), the attribute prefix (read from version 23), then the
    // five id lists (read from version 100) — or, for the clipboard, the
    // properties themselves as objects instead of the lists.
    void Serialize(CArchive& ar) override;

    // --- Overrides ------------------------------------------------------------------------
    // Properties, legs, the uniqueness constraints at the constraint legs and
    // those legs, inheritance and rule legs, then the figures.
    WORD DeleteDependents(WORD mode) override;
    // The object and its five lists.
    void SetDocument(CMessageDoc* document) override;
    // With identity the five lists' ids are copied too.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // By the link's type code: 3 relationship legs, 16 constraint legs, 19
    // inheritance legs, 21 rule legs; other codes are ignored.
    void RemoveReference(CMessageObject* link, int which) override;
    // Returns the link's type code.
    int InsertReference(int position, CMessageObject* link, int which) override;
    // The normalised name; when it changed, the items and state types follow.
    BOOL Rename(const CString& text) override;
    // For the dictionary and queries: 1, 2 the properties; 43, 53 (relationship
    // legs) and 54, 55 (constraint legs) the partners of the wanted type, the
    // set sorted by name; 58, 59 the inheritances it is the super-type of, 60,
    // 61 those it is a sub-type in; 144, 145 the rules of the wanted type on it
    // and on its properties, each once; 179, 180 the models its registration
    // subscribes to or is followed by.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // 21 history ("OUI"/"NON", or "n/datation" formatted), 22 datation, 23
    // values kept, 94 attribute prefix.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Links of files before version 100: kinds 1 and 2 a property, 3, 4, 13,
    // 15 and 142 a leg; other kinds are ignored.
    using CMessageObject::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    void CollectDependents(CObList* list) override;
    CMessageObject* Duplicate(CMessageDoc* document, const CString& prefix) override;
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    int CompareLinksForConsolidation(CObList* list) override;
    // 1 renames (refused when another object of the kind has the name), 21,
    // 22, 23, 94 as read back; stored directly.
    void SetCharacteristic(WORD code, const CString& text) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    // A relationship leg between this object and an entity or relationship.
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;
    // The top-level properties' total length; an estimated size that equalled
    // the old calculated size follows it.
    void UpdateCalculatedSize() override;
    void SyncItemCount() override { StoreItemCount(GetPropertyCount()); }
    CMessageObject* AddNewItem(const CString& itemName, const CString& label) override;
    // Makes each property of level 1 to 3 a component of the property of the
    // level above that precedes it in the list (unless it already is one).
    void RebuildCompositionFromLevels();
    // Takes over the properties carried by a pasted copy into the target (an
    // object of the model, or this copy once added), asking what to do with
    // the target's own properties when it replaces them.
    void RestructureItems(CMapIdToOb* oldToNew, CMessageObject* target, CObList* deletions,
                          CUserTypesMap* pastedUserTypes) override;

    // --- Own operations -------------------------------------------------------------------
    virtual int InsertItem(int position, CMessageObject* item);

    int GetFirstPropertyPos() const { return m_properties.GetFirstPosition(); }
    CMessageObject* GetNextProperty(int& position) const { return m_properties.GetNextObject(position); }
    CMessageObject* GetPropertyAt(int index) const { return m_properties.GetObjectAt(index); }
    int GetPropertyCount() const { return m_properties.GetCount(); }
    int FindPropertyId(LONG id) const { return m_properties.FindId(id); }
    CMessageLink* GetNextLeg(int& position) const { return m_legs.GetNextLink(position); }
    int GetLegCount() const { return m_legs.GetCount(); }
    int GetFirstInheritanceLegPos() const { return m_inheritanceLegs.GetFirstPosition(); }
    CMessageLink* GetNextInheritanceLeg(int& position) const { return m_inheritanceLegs.GetNextLink(position); }
    // The index used, or -1 for an id already listed or a bad position.
    int InsertProperty(int position, CMessageObject* item);
    int RemoveProperty(CMessageObject* item);
    // By full name, ignoring case.
    CMessageObject* FindPropertyByName(const CString& name) const;
    int GetPropertyNames(CStringList& names) const;
    void GetSuperTypeNames(CStringList& names) const;
    // The property each figure shows goes to the front, in list order.
    void MovePropertiesToFront(CObList& figures);
    int IsAlreadyLinked(CMessageObject* object) const;
    // Renames the items (owner part of their full names) and the state type
    // named after the old name.
    void RenameItems(const CString& oldName, const CString& newName);
    // Consolidation: the properties of the equivalent objects, grouped by
    // their short name in upper case under the first one met.
    void CollectPropertiesByName(CMapStringToOb& representatives);

    CString GetAttributePrefix() const { return m_strAttributePrefix; }
    void SetAttributePrefix(const CString& prefix);
    BOOL IsHistorised() const { return m_bHistorisable; }
    WORD GetDatation() const { return m_wDatation; }
    WORD GetValuesKept() const { return m_wValuesKept; }
    // The history setting, each recorded for undo.
    void SetHistorised(BOOL flag);
    void SetDatation(WORD datation);
    void SetValuesKept(WORD count);

    CListeProprietes& GetProperties() { return m_properties; }
    CLegLinksList& GetLegs() { return m_legs; }
    CConstraintLinksList& GetConstraintLegs() { return m_constraintLegs; }
    CInheritanceLinksList& GetInheritanceLegs() { return m_inheritanceLegs; }
    CRuleLinksList& GetRuleLegs() { return m_ruleLegs; }
    // The properties themselves, only while the object travels through the clipboard.
    CObList& GetCarriedItems() { return m_carriedItems; }

    // --- Identification walks (with the link list queries) ---
    // Walking the property list in order: an elementary property flagged as
    // identifier, or an elementary property listed under (deeper than) an
    // open identifier composite.
    BOOL HasOwnIdentifier() const;
    // Its own identifier, or several relative identifiers among its legs, or
    // one inherited from a super-type. A cycle of inheritances adds nothing.
    BOOL HasIdentifier();
    BOOL IsSubTypeOf(CMessageObject* object) const;
    BOOL HasSubTypeInRelationship() const;

    // --- Entity and relationship operations ---
    // Entity: a leg of its own carries the relative-identification flag.
    BOOL IsRelativelyIdentified() const;
    // Entity: the entities at the other leg of its relative-identification
    // legs' two-leg relationships (the list is emptied first).
    void CollectIdentifyingEntities(CObList* entities) const;
    // The object is the generic object of an inheritance its legs reach.
    BOOL InheritsFrom(CMessageObject* object) const { return IsSubTypeOf(object); }
    // Entity: a sub-type, at any depth below it, has relationship legs.
    BOOL SubTypesHaveLegs() const { return HasSubTypeInRelationship(); }
    // Relationship: the entity of the first other leg of the leg's relationship.
    CMessageObject* GetOtherLegEntity(CMessageLink* leg) const;
    // Relationship: arrows point away from the 1,1 or 0,1 leg of a binary relationship.
    void UpdateLegArrows(CDiagramState* state);
    // Relationship: the other legs' weights from the occurrence counts.
    void UpdateLegWeights(CMessageLink* leg);
    // Relationship: the other legs' weights are no longer entered, and recomputed.
    void ResetLegWeights(CMessageLink* leg);
    BOOL HasOneOneLeg() const;
    CMessageObject* GetArrowedEntity() const;
    CMessageLink* GetFirstRelativeLeg() const;
    CMessageLink* GetFirstOneOneLeg() const;
    BOOL ReachesSubTypeOf(CMessageObject* object) const;
    // Relationship of three legs or more, none of maximum 1: the target of
    // its first uniqueness constraint that has one.
    CMessageObject* GetUniquenessPivot() const;
    BOOL IsLinkedToAllEntities(CMessageObject* object) const;
    // A relationship's occurrence count from a leg's weight and its entity's
    // count, truncated toward zero and kept within 0..0xFFFFFFFF (a NaN weight
    // gives 0), so a huge or negative weight cannot overflow the count.
    static DWORD OccurrencesFromWeight(double weight, DWORD entityOccurrences);

protected:
    // Consolidation: whether the legs of the equivalents differ; relationships answer.
    virtual BOOL LegsDifferAmongEquivalents() { return FALSE; }

    CString DatationText() const;

    CObList m_carriedItems{10}; // not owned
    BOOL m_bHistorisable = FALSE;
    WORD m_wDatation = 2;
    WORD m_wValuesKept = 0;
    CString m_strAttributePrefix;
    CListeProprietes m_properties;
    CLegLinksList m_legs;
    CConstraintLinksList m_constraintLegs;
    CInheritanceLinksList m_inheritanceLegs;
    CRuleLinksList m_ruleLegs;
};
