#pragma once
// The general options of the application: the programs that edit
// documentation and text files, the DDE parameters of the documentation
// editor, the inverted presentation of data-item names per model kind, and
// the workspace, subscription and backup switches. The main frame owns the
// one record and hands it to every subsystem.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class COptionsGenerales : public CObject {
    DECLARE_DYNCREATE(COptionsGenerales)
public:
    static constexpr int kModelKindCount = 5; // kind codes 0 to 4

    COptionsGenerales();
    ~COptionsGenerales() override;

    // Every default but the section, the two directories, the inverted
    // presentation of kind 0 and the autosave confirmation, which keep
    // what they hold.
    void SetDefaults();
    // Defaults, then each value the profile holds (an empty text or an
    // integer of -1 keeps the field). The DDE fields are never stored.
    void LoadFromProfile();
    void SaveToProfile() const;

    CString GetSection() const { return m_strSection; }
    CString GetWordProcessor() const { return m_strWordProcessor; }
    void SetWordProcessor(CString value) { m_strWordProcessor = value; }
    CString GetDdeApplication() const { return m_strDdeApplication; }
    void SetDdeApplication(CString value) { m_strDdeApplication = value; }
    CString GetDdeTopic() const { return m_strDdeTopic; }
    void SetDdeTopic(CString value) { m_strDdeTopic = value; }
    CString GetDdeMessage() const { return m_strDdeMessage; }
    void SetDdeMessage(CString value) { m_strDdeMessage = value; }
    BOOL GetUseDde() const { return m_bUseDde; }
    void SetUseDde(BOOL value) { m_bUseDde = value; }
    BOOL GetShortNames() const { return m_bShortNames; }
    void SetShortNames(BOOL value) { m_bShortNames = value; }
    BOOL GetAutoLock() const { return m_bAutoLock; }
    void SetAutoLock(BOOL value) { m_bAutoLock = value; }
    CString GetTextEditor() const { return m_strTextEditor; }
    void SetTextEditor(CString value) { m_strTextEditor = value; }
    CString GetDossierDirectory() const { return m_strDossierDirectory; }
    void SetDossierDirectory(CString value) { m_strDossierDirectory = value; }
    CString GetSecondDirectory() const { return m_strSecondDirectory; }
    void SetSecondDirectory(CString value) { m_strSecondDirectory = value; }
    // "[Nom information].[Nom objet d'appartenance]" for documents of that
    // kind; a kind outside 0-4 reads as 0 and is not stored.
    BOOL GetInvertedNames(int kind) const;
    void SetInvertedNames(int kind, BOOL value);
    BOOL GetProposeDictionaryOptions() const { return m_bProposeDictionaryOptions; }
    void SetProposeDictionaryOptions(BOOL value) { m_bProposeDictionaryOptions = value; }
    BOOL GetAutoUpdateSubscribers() const { return m_bAutoUpdateSubscribers; }
    void SetAutoUpdateSubscribers(BOOL value) { m_bAutoUpdateSubscribers = value; }
    BOOL GetWarnNewSubscribers() const { return m_bWarnNewSubscribers; }
    void SetWarnNewSubscribers(BOOL value) { m_bWarnNewSubscribers = value; }
    BOOL GetProposeSubscription() const { return m_bProposeSubscription; }
    void SetProposeSubscription(BOOL value) { m_bProposeSubscription = value; }
    BOOL GetCheckFileLinks() const { return m_bCheckFileLinks; }
    void SetCheckFileLinks(BOOL value) { m_bCheckFileLinks = value; }
    BOOL GetOpenLastWorkspace() const { return m_bOpenLastWorkspace; }
    void SetOpenLastWorkspace(BOOL value) { m_bOpenLastWorkspace = value; }
    BOOL GetBackupFile() const { return m_bBackupFile; }
    void SetBackupFile(BOOL value) { m_bBackupFile = value; }
    BOOL GetAutoSave() const { return m_bAutoSave; }
    void SetAutoSave(BOOL value) { m_bAutoSave = value; }
    // Minutes, 0 to 240 (only the options sheet enforces the range).
    int GetAutoSaveMinutes() const { return m_nAutoSaveMinutes; }
    void SetAutoSaveMinutes(int value) { m_nAutoSaveMinutes = value; }
    BOOL GetConfirmAutoSave() const { return m_bConfirmAutoSave; }
    void SetConfirmAutoSave(BOOL value) { m_bConfirmAutoSave = value; }
    BOOL GetCheckRenameInDictionary() const { return m_bCheckRenameInDictionary; }
    void SetCheckRenameInDictionary(BOOL value) { m_bCheckRenameInDictionary = value; }

private:
    CString m_strSection;
    CString m_strWordProcessor;
    CString m_strDdeApplication;
    CString m_strDdeTopic;
    CString m_strDdeMessage;
    BOOL m_bUseDde = FALSE;
    BOOL m_bShortNames = FALSE;
    BOOL m_bAutoLock = FALSE;
    CString m_strTextEditor;
    CString m_strDossierDirectory;
    CString m_strSecondDirectory;
    BOOL m_bInvertedNames[kModelKindCount] = {FALSE, TRUE, TRUE, TRUE, TRUE};
    BOOL m_bProposeDictionaryOptions = TRUE;
    BOOL m_bAutoUpdateSubscribers = FALSE;
    BOOL m_bWarnNewSubscribers = TRUE;
    BOOL m_bProposeSubscription = TRUE;
    BOOL m_bCheckFileLinks = TRUE;
    BOOL m_bOpenLastWorkspace = TRUE;
    BOOL m_bBackupFile = TRUE;
    BOOL m_bAutoSave = FALSE;
    int m_nAutoSaveMinutes = 10;
    // Until the profile holds a value, an automatic save asks first.
    BOOL m_bConfirmAutoSave = TRUE;
    BOOL m_bCheckRenameInDictionary = TRUE;
};

// The application's general options (the main frame's record).
COptionsGenerales* GetOptionsGenerales();
