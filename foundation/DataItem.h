#pragma once
// CDataItem: the base of every item that belongs to an owner and describes a
// piece of data — properties and informations of conceptual models,
// attributes, keys and indexes of logical models, data groups. An item is
// named "owner.short name"; it carries the data definition (logical type,
// length, decimals, repetition, format, bounds, coded values, flags), history
// settings like those of entities, and its place in a composition tree of
// items of the same owner and in external views, data groups, rule links and
// owner figures. All those relations are kept as ids and resolved through the
// document at each use.

#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"
#include "platform/core/DataTypes.h"
#include "platform/core/MenuIds.h"

#include <memory>

class CValeurCodee;
class CUserTypesMap;
class CObArray;
class CDataObject;
class CResultatControle;

class CDataItem : public CMethodObject {
    DECLARE_SERIAL(CDataItem)
public:
    // Logical data types: codes 365 ("Caractère", short "A") to 388 ("Autre").
    static constexpr DWORD kFirstDataType = kDataTypeCharacter;
    static constexpr DWORD kLastKnownDataType = kDataTypeSound;
    static constexpr DWORD kOtherDataType = kDataTypeOther;

    // Type "Caractère", no length, datation 2, counter starting at 1 by 1.
    CDataItem();
    // Destroys the coded values.
    ~CDataItem() override;

    // After the named-object part: the definition words and texts, the case
    // flags and constraint name (from version 9), the user type (from 19), the
    // composite (from 100, not through the clipboard), the counter (from 132),
    // the coded values, then the five id lists (as the composite).
    void Serialize(CArchive& ar) override;

    // --- Root object and figure overrides ------------------------------------------------
    // The figures, then the composite, the viewers, the components, the rule
    // legs, the views and groups let go of the item.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    // The definition and copies of the coded values; with identity also the
    // composite and the id lists.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // A created figure becomes a row of the owner's figure in the same sub-model.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    UINT GetContextMenuId() const override { return kMenuDataItem; }
    // "NOM.CLIENT" when the general options invert item names for the model
    // kind (never for data groups); otherwise the object's display name.
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;

    // --- Model-object overrides ----------------------------------------------------------
    CString GetShortName() const override { return ShortName(); }
    // The composition level.
    UINT GetItemClass() const override { return m_wLevel; }
    // Rule links (type code 21) only.
    void RemoveReference(CMessageObject* link, int which) override;
    int InsertReference(int position, CMessageObject* link, int which) override;
    BOOL IsOwnedItem() const override { return TRUE; }
    // The model-wide name normalisation, given the item's current full name.
    BOOL Rename(const CString& fullName) override;
    // Unique among the items of the same owner and type code, cut to the
    // model kind's maximum name length.
    CString NormalizeName(const CString& shortName, const CString& previousShortName) override;
    // 11 the components (forward) or the composite (reverse) of a property,
    // attribute or information; 57 the wanted objects at its rule legs; 151
    // its external views; 153 its groups of the wanted type.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int row,
                          BOOL formatted) override;
    // Row `row` of the coded values' sub-table: 1 the value, 49 the meaning.
    int GetCodedValueRowCharacteristic(WORD code, CString& text, int row) const;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    BOOL CanBePlacedIn(CObject* placementEntry) const override;
    // Links of files before version 100: 11 composition (side 1 a component,
    // side 2 the composite), 22 rule legs, 150 external views, 152 groups.
    using CMessageObject::AttachLinkedObject;
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    int CompareForConsolidation(CObList* list) override;
    // Stored directly, without undo snapshot.
    void SetCharacteristic(WORD code, const CString& text) override;
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    // The item's record under its full name, its characteristics and links.
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    // Also sets stable and mandatory; the figures re-apply their style.
    void SetIdentifier(BOOL identifier) override;

    // --- Own virtual operation -----------------------------------------------------------
    // Length and decimals back to 0; the concrete items take their type's defaults.
    virtual void ApplyTypeDefaults();

    // --- Names ----------------------------------------------------------------------------
    // After the first "."; the whole name without one.
    CString ShortName() const;
    void GetShortName(CString& name) const { name = ShortName(); }
    // Before the first "."; empty without one.
    CString OwnerName() const;
    void GetOwnerName(CString& name) const { name = OwnerName(); }
    // The name index is left to the caller.
    void SetOwnerName(const CString& ownerName);
    // Keeps the owner part; the name index follows a real change.
    void RenameShortName(const CString& shortName);
    // After a paste: the pasted type of the item's code becomes the
    // document's type of that name, or a copy of it under a new code; an
    // unknown code becomes 0.
    void RemapUserType(CUserTypesMap* pastedUserTypes);

    // --- Definition -----------------------------------------------------------------------
    BOOL IsIdentifier() const { return m_bIdentifier; }
    BOOL IsMandatory() const { return m_bMandatory; }
    void SetMandatory(BOOL mandatory);
    WORD GetLength() const { return m_wLength; }
    void SetLength(WORD length);
    WORD GetDecimals() const { return m_wDecimals; }
    void SetDecimals(WORD decimals);
    DWORD GetDataType() const { return m_dwDataType; }
    void SetDataType(DWORD type);
    CString GetOtherTypeName() const { return Extra().otherTypeName; }
    void SetOtherTypeName(const CString& name);
    BOOL IsRepeated() const { return m_bRepeated; }
    void SetRepeated(BOOL repeated);
    DWORD GetOccurrences() const { return m_dwOccurrences; }
    void SetOccurrences(DWORD count);
    CString GetFormat() const { return Extra().format; }
    void SetFormat(const CString& format);
    BOOL IsCounter() const { return m_bCounter; }
    void SetCounter(BOOL counter);
    LONG GetCounterInitialValue() const { return m_lCounterInitial; }
    void SetCounterInitialValue(LONG value);
    LONG GetCounterIncrement() const { return m_lCounterIncrement; }
    void SetCounterIncrement(LONG value);
    DWORD GetWordA() const { return m_dwWordA; }
    DWORD GetWordB() const { return m_dwWordB; }
    BOOL IsStable() const { return m_bStable; }
    void SetStable(BOOL stable);
    BOOL IsComputed() const { return m_bComputed; }
    void SetComputed(BOOL computed);
    CString GetMinValue() const { return Extra().minValue; }
    void SetMinValue(const CString& value);
    CString GetDefaultValue() const { return Extra().defaultValue; }
    void SetDefaultValue(const CString& value);
    CString GetMaxValue() const { return Extra().maxValue; }
    void SetMaxValue(const CString& value);
    BOOL IsCaseSensitive() const { return m_bCaseSensitive; }
    void SetCaseSensitive(BOOL flag);
    BOOL IsUpperCase() const { return m_bUpperCase; }
    void SetUpperCase(BOOL flag);
    BOOL IsLowerCase() const { return m_bLowerCase; }
    void SetLowerCase(BOOL flag);
    CString GetConstraintName() const { return Extra().constraintName; }
    void SetConstraintName(const CString& name);
    WORD GetUserType() const { return m_wUserType; }
    void SetUserType(WORD code);
    BOOL IsHistorised() const { return m_bHistorisable; }
    WORD GetDatation() const { return m_wDatation; }
    WORD GetValuesKept() const { return m_wValuesKept; }
    // The history setting, each recorded for undo.
    void SetHistorised(BOOL flag);
    void SetDatation(WORD datation);
    void SetValuesKept(WORD count);
    WORD GetLevel() const { return m_wLevel; }
    // The type text: the other type name for "Autre", else the short type
    // name, with "[n]" when repeated.
    CString GetTypeText() const;
    // Parses a type text as the characteristic does ("ALV[12]", "Chaine").
    void SetTypeText(const CString& text);

    // The coded values (CValeurCodee, owned).
    const CObList& GetCodedValueList() const { return Extra().codedValues; }
    void DeleteCodedValues();
    // Takes the value over.
    void AddCodedValue(CValeurCodee* value);
    // Empties the array and fills it with new copies (the caller owns them).
    void GetCodedValues(CObArray& values) const;

    // --- Composition ----------------------------------------------------------------------
    // Positions: 0 first, -1 after the last or for an empty list.
    int GetFirstComponentPos() const { return Extra().components.GetSize() > 0 ? 0 : -1; }
    CDataItem* GetNextComponent(int& position) const;
    CDataItem* GetComponent(int index) const;
    int GetComponentCount() const { return Extra().components.GetSize(); }
    int FindComponent(const CDataItem* item) const;
    // At the position, appended for -1 or a position outside the list; the
    // index used (the existing one for an item already listed).
    int InsertComponent(int position, CDataItem* item);
    // The former index, or -1.
    int RemoveComponent(CDataItem* item);
    // After a load: ids that name no object of the document, and repeats of
    // an id listed earlier, leave the component list (no undo note).
    void DropUnresolvedComponents();
    CDataItem* GetParent() const;
    LONG GetParentId() const { return m_lComposite; }
    // Leaves the old composite; the new one is not told (the caller inserts).
    void SetParent(CDataItem* composite, BOOL updateLevels);
    // 0 to 3; a fourth composite above keeps the level and answers 0.
    WORD UpdateLevel();
    void UpdateComponentLevels();
    // 1 without components.
    int GetDepth() const;
    // A composite's length becomes the sum of its components'; the answer
    // is multiplied by the occurrences of a repeated item.
    UINT ComputeLength();
    void MoveComponents(CDataItem* newComposite, BOOL updateLevels);
    // The index where `a` now stands; -1 (nothing changed) when either is
    // not a component.
    int SwapComponents(CDataItem* a, CDataItem* b);
    BOOL HasNoIdentifierInTree(BOOL withComposites, BOOL withComponents) const;
    BOOL HasNoHistoryOrRepeatInTree(BOOL withComposites, BOOL withComponents) const;
    // Neither repeated nor historised, nor are (upward) its composites or
    // (downward) its components.
    BOOL CanBeIdentifier(BOOL checkUp, BOOL checkDown) const { return HasNoHistoryOrRepeatInTree(checkUp, checkDown); }

    // --- Groups, external views, viewers, rule legs ---------------------------------------
    int GetFirstGroupPos() const { return Extra().groups.GetSize() > 0 ? 0 : -1; }
    CMessageObject* GetNextGroup(int& position) const;
    int GetGroupCount() const { return Extra().groups.GetSize(); }
    int FindGroup(const CMessageObject* group) const;
    int InsertGroup(int position, CMessageObject* group);
    int RemoveGroup(CMessageObject* group);
    int GetFirstExternalViewPos() const { return Extra().externalViews.GetSize() > 0 ? 0 : -1; }
    CMessageObject* GetNextExternalView(int& position) const;
    int FindExternalView(const CMessageObject* view) const;
    int InsertExternalView(int position, CMessageObject* view);
    int RemoveExternalView(CMessageObject* view);
    // The owner figures whose rows show the item (not the item's own figures).
    CFigure* GetViewerAt(int index) const;
    int GetViewerCount() const { return Extra().itemViewers.GetSize(); }
    int InsertViewer(int position, CFigure* figure);
    int RemoveViewer(CFigure* figure);
    int GetFirstRuleLegPos() const { return Extra().ruleLegs.GetFirstPosition(); }
    CMessageLink* GetNextRuleLeg(int& position) const { return Extra().ruleLegs.GetNextLink(position); }
    const CRuleLinksList& GetRuleLegs() const { return Extra().ruleLegs; }

    void CopyRuleLegs(CDataItem* target);
    void AddRuleLeg(CMessageObject* rule, CDataItem* item, int firstAction, int secondAction);
    BOOL HasComputingRule() const;
    CMessageObject* GetComputingRule() const;
    // A rule of kind "Calcul" writes the item through one of its rule legs.
    BOOL IsComputedByRule() const { return HasComputingRule(); }
    void CopyViewsAndGroups(CDataItem* target);
    // The deepest level reached upward through the containing groups, each
    // explored with level + 1 (a group met twice on one path is not re-entered).
    int GetGroupDepth(int level) const;
    // Once each: the external views using the item, then those of every
    // group containing it, upward.
    void CollectExternalViews(CObList* views) const;

    // --- Transfer into another model and state types from coded values ---
    // The item of the target model that corresponds to this one: found by
    // kind and name, created (after asking) in the owner of the same name, or
    // an information found or created; none when nothing could be.
    CDataItem* FindOrCreateInModel(CMessageDoc* target);
    CDataItem* FindOrCreateInformation(CMessageDoc* target);
    // The definition, through the target's setters; identifier, mandatory,
    // stable, case and history settings are not copied.
    void CopyDefinitionTo(CDataItem* target) const;
    // The owner's state type named after the item gets one state per coded
    // value (created when missing, its states replaced otherwise).
    void MakeStateTypeFromCodedValues(CDataObject* owner);
    // The same from the values edited in a dialog (CValeurCodee), after the
    // user chose the state type and confirmed.
    void UpdateStateTypeFromCodedValues(CWnd* parent, CDataObject* owner, const CObArray& codedValues);

protected:
    // The data type checks of items that carry their own type (24 computed
    // without a rule, 39 no length, 40 no valid type) for object type `type`.
    void RunDataTypeChecks(CResultatControle* run, short type);

    // The texts and lists that most items leave empty, apart: a model holds
    // its keys, indexes and attributes by the ten thousand, and each of them
    // would otherwise carry them. Read through Extra(), which answers empty
    // ones while the item has none; EditExtra() makes them.
    struct Extras {
        CObList codedValues{10}; // CValeurCodee, owned
        CString otherTypeName;
        CString format;
        CString minValue;
        CString defaultValue;
        CString maxValue;
        CString constraintName;
        CRuleLinksList ruleLegs;
        VRLongDWordArray externalViews;
        VRLongDWordArray groups;
        VRLongDWordArray components;
        VRLongDWordArray itemViewers;

        BOOL IsEmpty() const;
    };
    const Extras& Extra() const;
    Extras& EditExtra();
    // A text of the extras, which are made only for a text that is not empty.
    void SetExtraText(CString Extras::*field, const CString& value);

    BOOL m_bIdentifier = FALSE;
    WORD m_wLevel = 0;
    BOOL m_bMandatory = FALSE;
    WORD m_wLength = 0;
    WORD m_wDecimals = 0;
    DWORD m_dwDataType = kFirstDataType;
    BOOL m_bRepeated = FALSE;
    DWORD m_dwOccurrences = 0;
    BOOL m_bCounter = FALSE;
    LONG m_lCounterInitial = 1;
    LONG m_lCounterIncrement = 1;
    DWORD m_dwWordA = 0;
    DWORD m_dwWordB = 0;
    BOOL m_bStable = FALSE;
    BOOL m_bComputed = FALSE;
    BOOL m_bCaseSensitive = FALSE;
    BOOL m_bUpperCase = FALSE;
    BOOL m_bLowerCase = FALSE;
    WORD m_wUserType = 0;
    BOOL m_bHistorisable = FALSE;
    WORD m_wDatation = 2;
    WORD m_wValuesKept = 0;
    LONG m_lComposite = 0;

private:
    // The shared empty extras of the items that have none.
    static const Extras& NoExtras();
    // Back to none when every text and list is empty (after a load).
    void ReleaseEmptyExtra();

    std::unique_ptr<Extras> m_extra;

    CString DatationText() const;
    // Through the document's user types; empty or 0 when unknown.
    CString UserTypeName() const;
    // The user type of that name of another open model of the project, copied
    // into this document's types under a new code; 0 when no model has one.
    WORD CopyUserTypeFromOpenModel(const CString& name) const;
    WORD UserTypeCode(const CString& name) const;
    // Each value, followed by the separator and its meaning when it has one,
    // joined by ",".
    CString CodedValuesText(char separator) const;
    // The reverse, into new coded values (the old ones destroyed).
    void SetCodedValuesText(const CString& text, char separator);
};

inline const CDataItem::Extras& CDataItem::Extra() const { return m_extra ? *m_extra : NoExtras(); }
