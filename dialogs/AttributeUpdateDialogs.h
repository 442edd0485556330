#pragma once
// Questions about attributes joined by referential links: which attribute
// replaces a deleted one ("Fusion d'attributs"), and whether two joined
// attributes are made consistent ("Modification d'un attribut").

#include "platform/ui/Dialog.h"

class CAttribut;

class CDialogFusionAttributs : public CDialog {
public:
    enum { IDD = 20211 };

    // The candidates are not owned. After IDOK ("&Fusionner") m_pChosen is set.
    CDialogFusionAttributs(CAttribut* deleted, CObList* candidates, CWnd* parent = nullptr);

    CAttribut* m_pChosen = nullptr;

protected:
    CAttribut* m_pDeleted = nullptr;
    CObList* m_pCandidates = nullptr;
};

class CDialogModificationAttribut : public CDialog {
public:
    enum { IDD = 20233 };

    explicit CDialogModificationAttribut(CWnd* parent = nullptr);

    // Set by the caller. IDOK for "&Oui" (m_bAll 0) and "&Tout" (m_bAll 1), IDCANCEL for "&Non".
    CString m_strFirst;
    CString m_strSecond;
    LONG m_bAll = 0;
};
