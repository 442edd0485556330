#pragma once
// The project commands' file dialogs: the project's name and ".PRJ" file
// (20180) and the composition of a project, the model files that belong to
// it (9552). Both are old-style file dialogs with controls of their own.

#include "platform/ui/CommonDialogs.h"

class CProject;
class CProjectDocument;

// "Définition du projet": names a project and its file. A new project's file
// name follows the name typed until the user leaves the name field.
class CDialogDefinitionProjet : public CFileDialog {
    DECLARE_DYNAMIC(CDialogDefinitionProjet)
public:
    enum { IDD = 20180 };
    enum : UINT { IDC_PROJECT_NAME = 8850, IDC_OPEN_AT_STARTUP = 8950 };

    // An existing project: its file cannot change.
    CDialogDefinitionProjet(const CString& name, const CString& path, CWnd* parent = nullptr);
    // A new project.
    explicit CDialogDefinitionProjet(CWnd* parent = nullptr);

    // After OK.
    const CString& GetProjectName() const { return m_strName; }
    const CString& GetProjectPath() const { return m_strPath; }
    BOOL GetOpenAtStartup() const { return m_bOpenAtStartup; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameUpdate();
    void OnNameKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    // The start-up project of the user's settings.
    static CString StartupProject();

    CString m_strName;
    BOOL m_bOpenAtStartup = FALSE;
    BOOL m_bNewProject = FALSE;
    BOOL m_bAutoFill = FALSE;
    BOOL m_bFilling = FALSE;
    CString m_strPath;
};

// "Composition du Projet": adds model files to a project read from its file
// and takes them out, under the project file's lock. The dialog owns the
// project until OK hands it over (only when something changed).
class CDialogCompositionProjet : public CFileDialog {
    DECLARE_DYNAMIC(CDialogCompositionProjet)
public:
    enum { IDD = 9552 };
    enum : UINT {
        IDC_PROJECT_LIST = 8650,
        IDC_FILE_SHOWN = 8750,
        IDC_ADD = 8801,
        IDC_REMOVE = 8802,
        IDC_MODEL_NAME = 8850
    };

    CDialogCompositionProjet(const CString& path, LPCTSTR filter, CWnd* parent = nullptr);
    ~CDialogCompositionProjet() override;

    // After OK: the changed project, which the caller then owns; null when
    // nothing changed or the dialog was cancelled.
    CProject* TakeProject();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdd();
    void OnRemove();
    void OnProjectSelected();
    void OnFilesSelected();
    void OnNameKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void FillProjectList();
    void AddProjectLine(CProjectDocument* entry);
    void ApplyName();
    void UpdateButtons();

    CProject* m_pProject = nullptr;
    BOOL m_bChanged = FALSE;
};
