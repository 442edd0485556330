#pragma once
// The consolidation of the components of one group of owners (entities,
// relations or tables of several models): "Propriétés de l'entité : "
// (20201) for properties, attributes, indexes and the primary key, "Clés
// étrangères de la table : " (25282) for foreign keys. Each line of the
// objects list is one component name; the chosen values, and for properties
// and attributes the order and composition too, go into every owner.

#include "checks/views/DialogConsolidation.h"
#include "controls/general/VRBitmapButton.h"

#include <functional>
#include <vector>

class CDataItem;
class CMessageDoc;

// What the component and reference dialogs share: the owner group, the
// set-up of caption and note, "&Consolider", "Supp&rimer" and "&Sortir".
class CDialogConsolidationComposantsBase : public CDialogConsolidation {
public:
    CDialogConsolidationComposantsBase(CConsolidation* run, CMessageObject* owner, UINT templateId, CWnd* parent);

    // The leader of the owner group.
    CMessageObject* GetOwner() const { return m_pOwner; }

    // The characteristic list of the current component into its group.
    void ConsolidateCurrent() override;
    // After 40515: every member of the selected lines' groups leaves its model.
    void DeleteObjects() override;

protected:
    void OnOK() override;
    // Caption (the string `captionId` and the owner's name), the note (base
    // text `noteId`, 0 keeps the template's), 8951 disabled.
    void SetUpWindow(UINT captionId, UINT noteId);
    // The object whose figures show a deleted member.
    virtual CMessageObject* FiguresOwnerOf(CMessageObject* member) const;
    // The owner group's member that `document` holds, or null.
    CMessageObject* OwnerIn(const CMessageDoc* document) const;
    // Activates the first window of the model of the presence list's
    // selected member; that member, or null when none is selected.
    CMessageObject* ActivateSelectedMemberModel();
    // Selects the first line and follows the selection.
    void SelectFirstLine();

    CMessageObject* m_pOwner = nullptr;
};

class CDialogConsolidationComposants : public CDialogConsolidationComposantsBase {
public:
    enum { IDD = 20201 };
    enum : UINT { IDC_DOWN = 8812, IDC_UP = 8808, IDC_LEFT = 8809, IDC_RIGHT = 8810 };
    // Type codes of the components.
    enum : short { kProperties = 4, kAttributes = 6, kPrimaryKey = 7, kIndexes = 10 };

    // Throws the resource exception when an arrow's bitmaps are missing.
    CDialogConsolidationComposants(CConsolidation* run, CMessageObject* owner, short componentKind,
                                   CWnd* parent = nullptr);

    short GetComponentKind() const { return m_nComponentKind; }

    void FillObjectKinds() override;
    void BuildObjectList() override;
    void ShowDetail() override;
    void ConsolidateAll() override;

    // The arrows: a line moves with its descendants (the lines below it that
    // are deeper), among its siblings or one level up or down.
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();

    // The components of the kind that `member` holds, in its own order.
    static std::vector<CDataItem*> ComponentsOf(CMessageObject* member, short kind);

protected:
    DECLARE_MESSAGE_MAP()

private:
    using Arrangement = std::function<void(std::vector<CItemObjetConsolide*>& lines,
                                           const std::vector<CItemObjetConsolide*>& selected)>;
    // With at least two lines and one selected: `arrange` reorders or
    // re-levels the lines, which are then shown with the same selection.
    void Arrange(const Arrangement& arrange);
    // Each selected line (the first excepted) one level up (-1) or down (1).
    void ShiftLevels(int step);
    // The lines' items in list order, and which are selected.
    std::vector<CItemObjetConsolide*> Lines() const;
    std::vector<CItemObjetConsolide*> SelectedLines() const;
    // Puts the lines back in that order and selects `selected` again.
    void ShowLines(const std::vector<CItemObjetConsolide*>& lines, const std::vector<CItemObjetConsolide*>& selected);
    // The component of `member` whose short name is the line's.
    CDataItem* FindComponentOf(CMessageObject* member, CItemObjetConsolide* line) const;
    // Order and completeness, then composition (properties and attributes).
    void ImposeOrder(const std::vector<CItemObjetConsolide*>& lines);
    void ImposeComposition(const std::vector<CItemObjetConsolide*>& lines);
    CDataItem* CopyInto(CDataItem* leader, CMessageObject* member);

    CVRBitmapButton m_down;
    CVRBitmapButton m_up;
    CVRBitmapButton m_left;
    CVRBitmapButton m_right;
    short m_nComponentKind = kProperties;
};

class CDialogConsolidationReferences : public CDialogConsolidationComposantsBase {
public:
    enum { IDD = 25282 };

    CDialogConsolidationReferences(CConsolidation* run, CMessageObject* owner, CWnd* parent = nullptr);

    void FillObjectKinds() override;
    void BuildObjectList() override;
    void ShowDetail() override;
    void ConsolidateAll() override;

protected:
    // A foreign key's figures are the referencing table's.
    CMessageObject* FiguresOwnerOf(CMessageObject* member) const override;
};
