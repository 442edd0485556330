#pragma once
// CRecuit: the automatic layout of the tables (and SQL views) of a logical
// model. Each sub-model's objects are dealt onto a grid of cells; simulated
// annealing then shortens the summed length of the links counted in cells,
// and the cells become figure positions with the profile's spacing. In the
// new-arrangement mode it first cuts the model into sub-models: the linked
// tables, the unlinked ones and one around every table with more than three
// links. The user reviews the groups (the proposals) in a wizard before
// anything moves.
//
// The engine draws from its own generator, seeded at each run, so the same
// model laid out twice ends in the same arrangement.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

#include <vector>

class CFigure;
class CMessageDoc;
class CMessageObject;
class CMessageView;
class CVuePartielle;
class CRecuitLink;

// One model object in one sub-model, with its place on the grid.
class CRecuitObject : public CObject {
public:
    CRecuitObject(CMessageObject* object, CFigure* figure) : m_pObject(object), m_pFigure(figure) {}
    // Deletes its links.
    ~CRecuitObject() override;
    CRecuitObject(const CRecuitObject&) = delete;
    CRecuitObject& operator=(const CRecuitObject&) = delete;

    int m_nX = -1;
    int m_nY = -1;
    int m_nBestX = 0;
    int m_nBestY = 0;
    CMessageObject* m_pObject;
    // In the group's sub-model; null while the object has no figure.
    CFigure* m_pFigure;
    CObList m_links; // CRecuitLink, owned
    BOOL m_bInGroup = FALSE; // a member of the group being laid out
};

// A link of a record to another record through a model link object.
class CRecuitLink : public CObject {
public:
    CRecuitLink(CRecuitObject* other, CMessageObject* link) : m_pOther(other), m_pLink(link) {}
    CRecuitObject* m_pOther;
    CMessageObject* m_pLink;
};

// One sub-model to lay out: a proposal of the arrangement wizard.
class CRecuitGroupe : public CObject {
public:
    CString m_strName;
    CRecuitObject* m_pHub = nullptr; // the record a hub group is built around
    BOOL m_bMain = FALSE;     // every linked object, in the new-arrangement mode
    BOOL m_bIsolated = FALSE; // the unlinked objects
    CVuePartielle* m_pSubModel = nullptr;
    BOOL m_bCreated = FALSE;
    BOOL m_bAnneal = TRUE; // the keep flag of the wizard: the group is laid out
    BOOL m_bCurrent = FALSE;
    CObList m_members; // linked records in filling order (not owned)
    CObList m_singles; // records without links (not owned)
    CObList m_added;   // records the user added in the wizard (not owned)

    // Whether one of the three lists holds a record of the object.
    BOOL Holds(const CMessageObject* object) const;
    // Takes the record out of the added list, else out of the members or singles.
    void RemoveRecord(CRecuitObject* record);
};

class CRecuit : public CObject {
public:
    enum : int { kRearrange = 0, kNewArrangement = 1 };

    // Reads the spacing and the cooling of the profile.
    CRecuit(CMessageView* view, int mode, BOOL noOptimisation);
    // Deletes the groups and every record.
    ~CRecuit() override;
    CRecuit(const CRecuit&) = delete;
    CRecuit& operator=(const CRecuit&) = delete;

    void AddLayoutType(short typeCode);
    // The whole run; 0 when the preparation ended it (cancelled, or no group).
    int RunAutoLayout();

    // --- Steps
    void CollectLayoutObjects();
    BOOL BuildLayoutGroups();
    BOOL PrepareLayoutGroups();
    void InitGroupLayout();
    void InitialTemperature();
    void AnnealingLoop();
    BOOL AnnealingPhase();
    void PlaceOnGrid();
    void HideTableColumnDetails(CVuePartielle* subModel);

    // The engine's generator: 0 to 32767.
    int Random();
    void SeedRandom(unsigned int seed) { m_nRandomState = seed; }

    // The profile's values as the engine uses them.
    int GetHorizontalSpacing() const { return m_nHorizontalSpacing; }
    int GetVerticalSpacing() const { return m_nVerticalSpacing; }
    float GetCoolingFactor() const { return m_fCooling; }
    CObList& GetGroups() { return m_groups; }
    CObList& GetLinkedRecords() { return m_linked; }
    CObList& GetIsolatedRecords() { return m_isolated; }
    BOOL OptionsChanged() const { return m_bOptionsChanged; }
    float GetCurrentCost() const { return m_fCurrentCost; }
    float GetBestCost() const { return m_fBestCost; }

private:
    CRecuitObject* FindRecordIn(CVuePartielle* subModel, CMessageObject* object) const;
    void CollectNeighbours(CRecuitObject* record, CVuePartielle* subModel, CObList& found) const;
    void CollectReferenced(CRecuitObject* record, CVuePartielle* subModel, CObList& found) const;
    CRecuitGroupe* NewGroup(const CString& name, CVuePartielle* subModel);
    void HideDetailsWhenCrowded(CRecuitGroupe* group);
    BOOL IsGroupMember(const CRecuitObject* record) const;
    float CostOfMove(CRecuitObject* record, int x, int y) const;
    float RandomMove();
    void ApplyMove(float delta);
    void KeepBest();
    CRecuitObject* RecordAt(int x, int y) const;
    void LayoutGroup(CRecuitGroupe* group);

    CMessageView* m_pView;
    CMessageDoc* m_pDocument;
    int m_nNoOptimisation;
    int m_nMode;
    CRecuitGroupe* m_pGroup = nullptr;
    CObList m_groups;   // owned
    CObList m_linked;   // owned
    CObList m_isolated; // owned
    CWordArray m_typeCodes;
    int m_nRows = 0;
    int m_nColumns = 0;
    float m_fBestCost = 0;
    float m_fCurrentCost = 0;
    float m_fTemperature = 0;
    float m_fCooling = 0.5f;
    CRecuitObject* m_pChosen = nullptr;
    CRecuitObject* m_pTarget = nullptr;
    int m_nTargetX = 0;
    int m_nTargetY = 0;
    int m_nLinkEnds = 0;
    int m_nHorizontalSpacing = 20;
    int m_nVerticalSpacing = 20;
    BOOL m_bOptionsChanged = FALSE;
    unsigned int m_nRandomState = 1;
    // The group's members by index and its cells, for the annealing's draws.
    std::vector<CRecuitObject*> m_memberIndex;
    std::vector<CRecuitObject*> m_grid;
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
};
