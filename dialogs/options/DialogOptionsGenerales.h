#pragma once
// The general options sheet: five pages whose public members the caller
// fills from the general options record, and reads back after OK. The
// sheet never touches the record; only the start-up switch of the first
// page is read from the profile when the page opens.

#include "platform/ui/PropertySheet.h"

// "Général": start-up, the text editor, the workspace and opening switches.
class COngletGeneral : public CPropertyPage {
    DECLARE_DYNCREATE(COngletGeneral)
public:
    enum { IDD = 25722 };
    COngletGeneral();

    BOOL m_bCreateNewModel = FALSE; // the start-up switch (profile, not a record field)
    CString m_strTextEditor;
    BOOL m_bAutoLock = FALSE;
    BOOL m_bProposeDictionaryOptions = TRUE;
    BOOL m_bCheckFileLinks = TRUE;
    BOOL m_bOpenLastWorkspace = TRUE;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // An empty editor path keeps the page in front.
    BOOL OnKillActive() override;
    // OK with another page in front: the same message, the sheet closes all the same.
    BOOL OnApply() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnBrowse();
};

// "Documentation": the word processor and its DDE parameters.
class COngletDocumentation : public CPropertyPage {
    DECLARE_DYNCREATE(COngletDocumentation)
public:
    enum { IDD = 25723 };
    COngletDocumentation();

    CString m_strWordProcessor;
    BOOL m_bUseDde = FALSE;
    CString m_strDdeApplication;
    CString m_strDdeTopic;
    CString m_strDdeMessage;
    BOOL m_bShortNames = FALSE;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnBrowse();
};

// "Modèles": the inverted presentation of data-item names, per model kind.
class COngletModeles : public CPropertyPage {
    DECLARE_DYNCREATE(COngletModeles)
public:
    enum { IDD = 25724 };
    COngletModeles();

    BOOL m_bInvertedMCD = FALSE;
    BOOL m_bInvertedMLD = FALSE;
    BOOL m_bInvertedMGA = FALSE;

    void DoDataExchange(CDataExchange* dx) override;
};

// "Cohérence des modèles": subscriptions and renaming.
class COngletAbonnement : public CPropertyPage {
    DECLARE_DYNCREATE(COngletAbonnement)
public:
    enum { IDD = 26026 };
    COngletAbonnement();

    BOOL m_bAutoUpdateSubscribers = FALSE;
    BOOL m_bWarnNewSubscribers = TRUE;
    BOOL m_bProposeSubscription = TRUE;
    BOOL m_bCheckRenameInDictionary = TRUE;

    void DoDataExchange(CDataExchange* dx) override;
};

// "Sauvegarde": backup and automatic save.
class COngletFichiers : public CPropertyPage {
    DECLARE_DYNCREATE(COngletFichiers)
public:
    enum { IDD = 26034 };
    COngletFichiers();

    BOOL m_bBackupFile = FALSE;
    BOOL m_bAutoSave = FALSE;
    UINT m_nAutoSaveMinutes = 0; // 0 to 240
    BOOL m_bConfirmAutoSave = FALSE;

    void DoDataExchange(CDataExchange* dx) override;
};

class COptionsGenerales;

// "Options générales".
class CDialogOptionsGenerales : public CPropertySheet {
    DECLARE_DYNAMIC(CDialogOptionsGenerales)
public:
    explicit CDialogOptionsGenerales(CWnd* parent = nullptr);

    // The record's edited fields into the pages, and back (the start-up
    // switch is not a field: the caller stores it).
    void CopyFrom(const COptionsGenerales& options);
    // TRUE when one of the three inverted presentations changed.
    BOOL CopyTo(COptionsGenerales& options) const;

    COngletGeneral m_ongletGeneral;
    COngletDocumentation m_ongletDocumentation;
    COngletModeles m_ongletModeles;
    COngletAbonnement m_ongletAbonnement;
    COngletFichiers m_ongletFichiers;
};

// The general options command: the sheet on the record; on OK the start-up
// switch goes to the profile and the record is written back and saved.
// IDOK or IDCANCEL; `invertedChanged` tells whether data-item names must be
// shown again in the new presentation.
INT_PTR EditGeneralOptions(CWnd* parent, COptionsGenerales& options, BOOL& invertedChanged);
