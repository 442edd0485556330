#pragma once
// Questions about attributes joined by referential links: which attribute
// replaces a deleted one ("Fusion d'attributs"), and whether two joined
// attributes are made consistent ("Modification d'un attribut").

#include "platform/ui/Dialog.h"

class CDataItem;

class CDialogFusionAttributs : public CDialog {
public:
    enum { IDD = 20211 };
    enum : UINT { IDC_DELETED = 8750, IDC_CANDIDATES = 8650 };

    // The candidates (attributes; anything else is not offered) are not
    // owned. After IDOK ("&Fusionner") m_pChosen is the chosen one.
    CDialogFusionAttributs(CDataItem* deleted, CObList* candidates, CWnd* parent = nullptr);

    CDataItem* m_pChosen = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // OK without a chosen line does nothing.
    void OnOK() override;
    void OnSelectionChange();
    void OnDoubleClick();

    CDataItem* m_pDeleted = nullptr;
    CObList* m_pCandidates = nullptr;
    CString m_strDeleted;

    DECLARE_MESSAGE_MAP()
};

class CDialogModificationAttribut : public CDialog {
public:
    enum { IDD = 20233 };
    enum : UINT { IDC_FIRST = 8750, IDC_SECOND = 8751, IDC_ALL = 8800 };

    explicit CDialogModificationAttribut(CWnd* parent = nullptr);

    // Set by the caller. IDOK for "&Oui" (m_bAll 0) and "&Tout" (m_bAll 1), IDCANCEL for "&Non".
    CString m_strFirst;
    CString m_strSecond;
    LONG m_bAll = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAll();

    DECLARE_MESSAGE_MAP()
};
