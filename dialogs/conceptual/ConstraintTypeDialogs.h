#pragma once
// The two type choices of the diagram tools: the kind of a new constraint
// and the kind of a new inheritance. A click on a choice closes the dialog
// at once, as OK would.

#include "platform/ui/Dialog.h"

// One radio button per type code, the button id being the type code plus a
// fixed offset.
class CDialogChoixType : public CDialog {
public:
    WORD m_wTypeCode;

protected:
    CDialogChoixType(UINT templateId, CWnd* parent, WORD firstType, WORD lastType, UINT idOffset);
    BOOL OnInitDialog() override;
    void OnTypeClicked(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    WORD m_wFirstType;
    WORD m_wLastType;
    UINT m_nIdOffset;
};

// "Sélection du type de contrainte" (the kind of a new constraint): 13 uniqueness, 14 inter-relationship,
// 15 on a specialisation.
class CDialogTypeNouvelleContrainte : public CDialogChoixType {
public:
    enum { IDD = 13011 };
    enum : UINT { IDC_UNIQUENESS = 8044, IDC_INTER = 8045, IDC_SPECIALISATION = 8046 };
    explicit CDialogTypeNouvelleContrainte(CWnd* parent = nullptr);
};

// "Sélection du type d'héritage": 17 on entities, 18 on relationships.
class CDialogTypeHeritage : public CDialogChoixType {
public:
    enum { IDD = 13014 };
    enum : UINT { IDC_ON_ENTITIES = 8047, IDC_ON_RELATIONSHIPS = 8048 };
    explicit CDialogTypeHeritage(CWnd* parent = nullptr);
};
