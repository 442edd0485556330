#pragma once
// Reference lists: an owner never keeps pointers to the model objects it
// relates to, only their ids, and a list turns an id back into its object
// through the document at every access. A deleted object is thus never reached
// through a stale pointer, and a list archives as its ids alone.
//
// Two families: CServantsList and its subclasses hold the data items that
// belong to an owner (properties, attributes, the model's informations);
// CLinksList and its subclasses hold the links that touch an object. No list
// owns the objects whose ids it holds.
//
// Positions are 0-based indexes into the ids; -1 stands for no position.

#include "foundation/MessageObject.h"
#include "foundation/VRCollections.h"

class CMessageDoc;
class CDiagramState;
class CImpexpTarget;
class CWnd;
class CVuePartielle;

// A link between two model objects of one model: the leg of a relationship,
// a constraint, an inheritance or a rule, a referential, flow or data-view
// link. Both ends are held by id and resolved through the document at every
// use, so a deleted end is never reached through a stale pointer. The link
// owns neither end: whoever makes an object an end also records the link in
// that object's reference list; the link only tells a former end to drop it.
class CMessageLink : public CMessageObject {
    DECLARE_SERIAL(CMessageLink)
public:
    CMessageLink() = default;
    ~CMessageLink() override;
    CMessageLink(const CMessageLink&) = delete;
    CMessageLink& operator=(const CMessageLink&) = delete;

    // The objects at the ends, resolved through the link's document; null
    // for id 0 or an id that names no object of the document.
    CMessageObject* GetFirstEnd() const;
    CMessageObject* GetSecondEnd() const;
    LONG GetFirstEndId() const { return m_lFirstEnd; }
    LONG GetSecondEndId() const { return m_lSecondEnd; }
    // The former end is asked to drop its reference to the link; the new end
    // is not told (whoever connects the link records it there).
    void SetFirstEnd(CMessageObject* end);
    virtual void SetSecondEnd(CMessageObject* end);

    CString GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& label);
    // Arrowhead wanted at the first end; the kinds give it their own meaning.
    int GetFirstFlag() const { return m_nFirstFlag; }
    void SetFirstFlag(int flag) { m_nFirstFlag = flag; }
    // The link's archived yes/no mark (characteristic 56): the arrow of a
    // relationship leg, the target of a constraint, the super-type leg of an
    // inheritance.
    int GetSecondFlag() const { return m_nSecondFlag; }
    void SetSecondFlag(int flag) { m_nSecondFlag = flag; }
    int GetThirdWord() const { return m_nThirdWord; }
    void SetThirdWord(int word) { m_nThirdWord = word; }
    // Display word of files before version 22 and of the old display records.
    int GetLegacyDisplayWord() const { return m_nLegacyDisplayWord; }
    // Display records read from files older than version 100 (CVueMessageLink,
    // owned), consumed as the link's figures are placed.
    CObList& GetOldDisplayRecords() { return m_oldRecords; }
    // Visited mark of the identification walks. Never archived nor copied, so
    // a walk cannot change what the user marked on the link.
    int GetWalkMark() const { return m_nWalkMark; }
    void SetWalkMark(int mark) { m_nWalkMark = mark; }

    // Shows the link between the figures of its ends in the sub-model, unless
    // it is already shown there or an end has no figure there.
    void ShowInSubModel(CVuePartielle* subModel, BOOL skipIfActive);
    // The same in every sub-model of the document but the excluded one (and
    // the active view's, unless included).
    void ShowInOtherSubModels(BOOL includeActive, CVuePartielle* excluded);

    // Label, both flags, a 0 word, both end ids (older files: see the reader).
    void Serialize(CArchive& ar) override;
    // The figures first, then both ends let go of the link.
    WORD DeleteDependents(WORD mode) override;
    // The end ids are copied only with the identity flag.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // Converts the old display record of the entry's sub-model, if any.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    BOOL IsLink() const override { return TRUE; }
    // 42 the label, 56 the mark.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Only where both ends have a figure in the entry's sub-model.
    BOOL CanBePlacedIn(CObject* placementEntry) const override;
    void SetCharacteristic(WORD code, const CString& text) override;
    BOOL HasSameCharacteristics(CMessageObject* other) override;
    // Every kind of link: the progress line, the link's own object record, its
    // characteristics under the id it gets, then the records of its ends.
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;

    // Fields of the leg kinds that the link list queries read. A plain link
    // answers the neutral value of each; setters of fields it lacks do nothing.
    // Relationship legs: 332 "1,1", 333 "1,n", 334 "Autres", 335 "0,1", 336 "0,n".
    virtual WORD GetCardinalityChoice() const { return 0; }
    virtual CString GetMinCardinality() const { return CString(); }
    virtual CString GetMaxCardinality() const { return CString(); }
    virtual BOOL IsLocked() const { return FALSE; }
    virtual BOOL IsRelativeIdentifier() const { return FALSE; }
    virtual float GetAverageCardinality() const { return 0.0F; }
    virtual void SetAverageCardinality(float) {}
    virtual BOOL IsAverageFixed() const { return FALSE; }
    virtual void SetAverageFixed(BOOL) {}
    // Constraint legs.
    virtual BOOL IsInheritanceEnd() const { return FALSE; }
    virtual int GetEntityEndFlag() const { return 0; }
    virtual BOOL MayBeTarget() const { return FALSE; }
    // Rule legs.
    virtual BOOL GetThirdFlag() const { return FALSE; }
    virtual BOOL GetSecondActionFlag() const { return FALSE; }
    virtual BOOL GetReturnFlag() const { return FALSE; }
    // Sets or clears the link's mark: nothing when it already has that value,
    // else recorded for undo and stored, and the link's figures in `state` are
    // refreshed. The constraint and inheritance legs first clear the mark of
    // their owner's other legs.
    virtual void SetMainLeg(CDiagramState* state, int flag);

protected:
    // The link record of `kind` from one end to this link; nothing for an end
    // that is missing, since a record names both of its objects.
    void ExportEnd(CImpexpTarget* receiver, WORD kind, CMessageObject* end);

    CObList m_oldRecords; // CVueMessageLink, owned
    int m_nFirstFlag = 0;
    int m_nSecondFlag = 0;
    int m_nThirdWord = 0;
    CString m_strLabel;
    LONG m_lFirstEnd = 0;
    LONG m_lSecondEnd = 0;
    int m_nLegacyDisplayWord = 1;
    int m_nWalkMark = 0;
};

// --- Data items of an owner -------------------------------------------------------------

class CServantsList : public CObject {
    DECLARE_SERIAL(CServantsList)
public:
    CServantsList() = default;

    CMessageDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }
    int GetCount() const { return m_ids.GetSize(); }
    LONG GetIdAt(int index) const { return static_cast<LONG>(m_ids[index]); }
    const VRLongDWordArray& GetIds() const { return m_ids; }

    int GetFirstPosition() const;
    // Null for a position outside the list (left as it is) or an id that no
    // longer resolves (the position still advances); -1 after the last id.
    CMessageObject* GetNextObject(int& position) const;
    CMessageObject* GetObjectAt(int index) const;
    int FindId(LONG id) const;
    // -1 for an id already listed or a position outside -1..count; -1 or the
    // count appends; otherwise inserts before the id at the position.
    int InsertId(int position, LONG id);
    // The former index, or -1 when absent.
    int RemoveId(LONG id);
    void RemoveAt(int index);
    void RemoveAll();
    // Replaces the other list's ids; its document stays.
    void CopyTo(CServantsList& other) const;
    int InsertItem(int position, CMessageObject* item);
    int RemoveItem(CMessageObject* item);

    // Each object's own exchange, then a link record from the owner to it.
    virtual void ExportItems(CImpexpTarget* receiver, CWnd* progress, CMessageObject* owner, WORD linkKind);

    // The ids; loading first takes the archive's document.
    void Serialize(CArchive& ar) override;

protected:
    VRLongDWordArray m_ids;
    CMessageDoc* m_pDocument = nullptr;
};

// Attributes and indexes of a table, keys that use an attribute.
class CListeDataItems : public CServantsList {
    DECLARE_SERIAL(CListeDataItems)
public:
    // Lengths of the top-level items (composition level 0), wrapping at 16 bits.
    WORD SumItemLengths() const;
};

// The informations of a model.
class CListeInformations : public CListeDataItems {
    DECLARE_SERIAL(CListeInformations)
};

// The properties of an entity or relationship, in the order the user sees.
class CListeProprietes : public CListeDataItems {
    DECLARE_SERIAL(CListeProprietes)
public:
    int CountNonIdentifiers() const;
};

// --- Links that touch an object ---------------------------------------------------------

class CLinksList : public CObject {
    DECLARE_SERIAL(CLinksList)
public:
    CLinksList() = default;

    // Set by the owner only, never by reading.
    CMessageDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }
    int GetCount() const { return m_ids.GetSize(); }
    LONG GetIdAt(int index) const { return static_cast<LONG>(m_ids[index]); }
    const VRLongDWordArray& GetIds() const { return m_ids; }

    int GetFirstPosition() const;
    CMessageObject* GetNextObject(int& position) const;
    // GetNextObject, kept only when the object is a link.
    CMessageLink* GetNextLink(int& position) const;
    CMessageObject* GetObjectAt(int index) const;
    int FindId(LONG id) const;
    int InsertId(int position, LONG id);
    int RemoveId(LONG id);
    void RemoveAll();
    void CopyTo(CLinksList& other) const;

    // Deletes every listed link through the document.
    void DeleteAll();
    // Deletes the objects of that type code at the links' ends, the second
    // end first.
    void DeleteEndsOfType(WORD typeCode);
    // 1 with the first link from a to b, else 0 and null.
    int FindLinkBetween(CMessageObject* a, CMessageObject* b, CMessageLink** link) const;
    // Direction 1: a link from the object to one of the type code; any other
    // direction: from one of the type code to the object.
    int HasLinkOfType(CMessageObject* object, int direction, WORD typeCode) const;
    // The second end of the first link whose mark (second flag word) is set.
    CMessageObject* GetFirstMarkedSecondEnd() const;
    // Directly: no undo record, nothing marked modified.
    void SetWalkMarks(int value);

    virtual void InvalidateLinks(CDiagramState* state, CMessageObject* object);
    virtual void ExportLinks(CImpexpTarget* receiver, CWnd* progress);

    // The ids alone, both ways.
    void Serialize(CArchive& ar) override;

protected:
    CMessageDoc* m_pDocument = nullptr;
    VRLongDWordArray m_ids;
};

// The kinds of link lists differ only by the queries their owners make of
// them; they share the runtime class and the archive of CLinksList. Each
// query walks the list in order and skips a link or an end that no longer
// resolves; it answers 0 or null when nothing matches.

// Relationship legs (first end the relationship, second end the entity), as
// a relationship or an entity holds them.
class CLegLinksList : public CLinksList {
public:
    // On a relationship's legs ------------------------------------------------------------
    // The arrow goes from a 1,1 or 0,1 leg to the other leg of a binary
    // relationship; every other arrow is cleared.
    void UpdateArrows(CDiagramState* state);
    void RecomputeOtherAverages(CMessageLink* leg);
    void UnfixOtherAverages(CMessageLink* leg);
    int HasOneOneLeg() const;
    CMessageLink* GetOneOneLeg() const;
    int HasMaxOneLeg() const;
    int IsNotBinaryOneOne() const;
    int AreReflexiveLegsLabelled() const;
    int HasUndeterminedCardinality() const;
    int AreAllEntitiesLinkedWith(CMessageObject* object) const;
    int HasEntitySubTypeOf(CMessageObject* object) const;
    CMessageLink* GetRelativeIdentifierLeg() const;
    // On an entity's legs ----------------------------------------------------------------
    // After the entity's number of occurrences changed (and is not 0).
    void UpdateOccurrences();
    int HasRelativeIdentifier() const;
    int HasSeveralRelativeIdentifiers() const;
    void CollectIdentifyingEntities(CObList* entities) const;

    // Cardinality text of a leg: "(1,1)", "(1,n)", "(0,1)", "(0,n)" or "(min,max)".
    static CString CardinalityText(const CMessageLink* leg);
};

// Constraint legs (first end the constraint, second end an entity, a
// relationship or an inheritance), as a constraint, a relationship or an
// inheritance holds them.
class CConstraintLinksList : public CLinksList {
public:
    void ClearTargetMarks(CDiagramState* state);
    void MarkTargetOfKind(CDiagramState* state, int entityEnd);
    int HasInheritanceLeg() const;
    int HasTarget() const;
    int CountPlainLegs() const;
    CMessageObject* GetRelationshipEnd() const;
    int TargetsArrowEntity() const;
    CMessageObject* GetInheritanceEnd() const;
    void DeleteLegTo(CMessageObject* object);
    // Without an object: whether the list holds any leg.
    int HasLinkTo(CMessageObject* object) const;
    CMessageLink* FindLinkTo(CMessageObject* object) const;
    // On an inheritance's constraint legs.
    int HasConstraintLinkedWith(CMessageObject* object) const;
    void DropLegsTo(CMessageObject* object);
    // On a relationship's constraint legs.
    int HasInheritanceLegOutside(CMessageObject* relationship) const;
};

// Inheritance legs (first end the inheritance, second end an entity or a
// relationship); the super-type leg carries the mark.
class CInheritanceLinksList : public CLinksList {
public:
    // On an inheritance's legs -----------------------------------------------------------
    void ClearSuperTypeMarks(CDiagramState* state);
    void CollectSubTypes(CObList* subTypes) const;
    void SetSuperTypeLabel(const CString& text);
    int HasSubTypeNotLinkedWith(CMessageObject* constraint) const;
    int DoAllSubTypesHaveIdentifier() const;
    int DoNoSubTypesHaveIdentifier() const;
    // On an entity's inheritance legs ----------------------------------------------------
    int HasSuperType(CMessageObject* object) const;
    int AreAllSuperTypeLegs() const;
    // Uses the walk marks (cleared by the caller); see CConceptualData::HasIdentifier.
    int InheritsIdentifier() const;
    // Follows sub-types down; each inheritance is visited once, so an
    // inheritance cycle drawn by the user ends the walk.
    int HasSubTypeInRelationship() const;

    // What the inheritance (type code 17 or 18) at a leg's first end answers.
    static CMessageObject* GetSuperTypeOf(CMessageObject* inheritance);
    static void GetSubTypesOf(CMessageObject* inheritance, CObList* subTypes);
};

// What an inheritance object (CHeritage) offers the queries: its own inheritance legs.
class CInheritanceLegsOwner {
public:
    virtual ~CInheritanceLegsOwner() = default;
    virtual CInheritanceLinksList& GetOwnInheritanceLegs() = 0;
};

// Rule legs (first end the rule, second end an entity, relationship, data
// item, table or activity).
class CRuleLinksList : public CLinksList {
public:
    // Type code 0: the object at the second end; 4 or 6: an item of that type
    // code owned by the object; any other type code: 0. Without an object:
    // whether the list holds any leg.
    int HasLinkTo(CMessageObject* object, WORD typeCode) const;
    // As HasLinkTo; with type code 0 the first end is compared when the flag is set.
    CMessageLink* FindLink(CMessageObject* object, WORD typeCode, BOOL byFirstEnd) const;
    int HasComputingRule() const;
    CMessageObject* GetComputingRule() const;
    // Every rule that computes the item, once each, in list order.
    void CollectComputingRules(CObList& rules) const;
};
