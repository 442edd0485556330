#pragma once
// CTransformationMLDMCD: "Générer Modèle Conceptuel" from a logical model.
// It always makes a new conceptual model: tables become entities or
// relations, foreign keys legs or binary relations, and the informations,
// rules, user types and external views are copied. Every object taken from
// the logical model keeps (or is given) its internal code, and the object
// made for it takes the same one, so that a later conceptual-to-logical run
// finds the logical objects again.

#include "platform/core/Collections.h"

#include <unordered_map>
#include <vector>

class CMessageDoc;
class CDiagramState;
class CMessageObject;
class CMessageLink;
class CFigure;
class CVuePartielle;
class CTable;
class CAttribut;
class CPatteCle;
class CDataItem;
class CConceptualData;
class CRelation;
class CEntite;

// One pair made during a run: a logical object and the conceptual one made for it.
class CAssociationMLDMCD : public CObject {
    DECLARE_DYNCREATE(CAssociationMLDMCD)
public:
    CAssociationMLDMCD() = default;
    CAssociationMLDMCD(CMessageObject* logicalObject, CMessageObject* conceptualObject)
        : logical(logicalObject), conceptual(conceptualObject)
    {
    }

    CMessageObject* logical = nullptr;
    CMessageObject* conceptual = nullptr;
};

class CTransformationMLDMCD : public CObject {
    DECLARE_DYNCREATE(CTransformationMLDMCD)
public:
    enum Direction : int { kToConceptual = 1, kToLogical = 2 };
    enum Kind : int { kEntityTable = 1, kRelationTable = 2 };

    CTransformationMLDMCD();
    // Keeps the state and its document (the logical model).
    explicit CTransformationMLDMCD(CDiagramState* state);
    // The association records go with the object.
    ~CTransformationMLDMCD() override;
    CTransformationMLDMCD(const CTransformationMLDMCD&) = delete;
    CTransformationMLDMCD& operator=(const CTransformationMLDMCD&) = delete;

    CDiagramState* sourceView = nullptr;
    CMessageDoc* sourceDocument = nullptr;
    CDiagramState* targetView = nullptr;
    CMessageDoc* targetDocument = nullptr;
    CObList associations{10}; // CAssociationMLDMCD, owned
    CMapPtrToPtr figureMap{10}; // id of a logical figure -> the conceptual figure made for it

    // The command: asks first (No does nothing), then makes the new model.
    // An exception stops the run and goes on to the caller; what was made stays.
    void GenerateConceptualModel();
    // The new model's naming limits, then every step in order, into
    // `targetDocument` (made by CreateTargetModel).
    void TransformModel();

    void AddAssociation(CMessageObject* logicalObject, CMessageObject* conceptualObject);
    // The paired object (direction 1: logical to conceptual, 2: back); null when none.
    CMessageObject* FindAssociated(CMessageObject* object, int direction) const;
    // Every record in which the object stands, on either side.
    void RemoveAssociations(CMessageObject* object);
    // The logical object gets the logical model's next code when it has
    // none; the conceptual model's counter stays above it.
    void EnsureInternalCode(CMessageObject* logicalObject);

    // --- Steps -------------------------------------------------------------------------------
    // A user exception when the conceptual model's template makes no document.
    void CreateTargetModel();
    void TransferSubModels();
    void TransformTables();
    void TransformInformations();
    void TransferUserTypes();
    void TransformRules();
    void TransformRuleLinks();
    void TransformExternalViews();
    void ActivateTargetModel();

    // --- Tables to entities and relations -------------------------------------------------------
    int ClassifyTable(CTable* table);
    CEntite* TableToEntity(CTable* table);
    CRelation* TableToRelation(CTable* table);
    void TransferAttributes(CTable* table, CConceptualData* object);
    CDataItem* AttributeToProperty(CAttribut* attribute, CConceptualData* object, CDataItem* composite);
    void CopyTableCharacteristics(CTable* table, CConceptualData* object);
    void CopyAttributeCharacteristics(CAttribut* attribute, CDataItem* property);
    void BuildCompositeIdentifier(CEntite* entity);
    void MergeRepeatedProperties(CConceptualData* object);
    void ForeignKeysToLegs(CTable* table, CRelation* relation);
    CMessageLink* ForeignKeyToLeg(CRelation* relation, CEntite* entity, CPatteCle* link);
    void ForeignKeysToRelations(CTable* table);
    CRelation* ForeignKeyToRelation(CEntite* childEntity, CEntite* parentEntity, CPatteCle* link);

    // The information made for a logical one, with its components.
    CDataItem* TransformInformation(CDataItem* information, CDataItem* composite);

private:
    // `base`, else base + "_n" from `first` on, cut so that it fits the
    // conceptual model's maximum name length, free among objects of the type.
    CString UniqueName(const CString& base, WORD typeCode, int first) const;
    // The conceptual sub-model made for a logical one.
    CVuePartielle* CounterpartSubModel(CVuePartielle* logical) const;
    CFigure* MappedFigure(const CFigure* logical) const;
    void MapFigure(const CFigure* logical, CFigure* conceptual);
    // One figure of the conceptual object per figure of the logical one, same rectangle.
    void CopyFigures(CMessageObject* logicalObject, CMessageObject* conceptualObject);
    // The leg drawn in every conceptual sub-model that shows both its ends.
    void ShowLeg(CMessageLink* leg);
    CMessageLink* CreateLeg(CRelation* relation, CEntite* entity, const CString& name);
    void DrawForeignKeyRelation(CRelation* relation, CMessageLink* childLeg, CMessageLink* parentLeg,
                                CPatteCle* link);

    std::unordered_map<const CMessageObject*, CMessageObject*> m_toConceptual;
    std::unordered_map<const CMessageObject*, CMessageObject*> m_toLogical;
    std::unordered_map<const CVuePartielle*, CVuePartielle*> m_subModels;
};
