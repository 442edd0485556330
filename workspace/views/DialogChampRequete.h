#pragma once
// CDialogChampRequete: "Champ d'application de la requête", the models a
// query searches: the active model, the open ones, the workspace's, a list
// of files and the models of a directory. The queries tab keeps one for the
// whole run, so that the choice stays from one execution to the next.

#include "controls/general/DropFileCombo.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CListBox;

class CDialogChampRequete : public CDialog {
public:
    enum { IDD = 26029 };
    enum : UINT {
        IDC_ACTIVE = 8950, IDC_OPEN = 8951, IDC_WORKSPACE = 8952, IDC_LIST = 8953, IDC_DIRECTORY = 8954,
        IDC_SUBDIRECTORIES = 8955, IDC_FILES = 8650, IDC_ADD = 26010, IDC_REMOVE = 26011, IDC_BROWSE = 26000,
        IDC_FOLDER = 8700, IDC_RUN = 26004
    };
    // The scope flags, one per box.
    enum : DWORD { kActive = 1, kOpen = 2, kWorkspace = 4, kList = 8, kDirectory = 16 };

    explicit CDialogChampRequete(CWnd* parent = nullptr);

    // The models the last "Exécuter" chose, each once (letters' case aside).
    const CStringList& GetPaths() const { return m_paths; }

    DWORD m_dwScope = kActive;
    BOOL m_bSubDirectories = FALSE;
    // The lines of the file list, kept for the next opening.
    CStringList m_rememberedLines{10};
    CString m_strDirectory;

    // Adds the model files (".mcd", ".mlr", ".mga", any case) of `directory`
    // to `paths`, each once, and with `subDirectories` those of the folders
    // below; a link to a folder is not followed.
    static void CollectDirectoryModels(const CString& directory, BOOL subDirectories, CStringList& paths);
    // Adds `path` unless the list holds it (letters' case aside).
    static void AddPath(CStringList& paths, const CString& path);

protected:
    BOOL OnInitDialog() override;
    void OnRun();
    void OnActive();
    void OnOpen();
    void OnWorkspace();
    void OnList();
    void OnDirectory();
    void OnSubDirectories();
    void OnAdd();
    void OnRemove();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsChecked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
    // Whether any of the five boxes but `except` is checked.
    BOOL AnyOtherChecked(UINT except) const;
    void EnableListControls(BOOL enable);
    void EnableDirectoryControls(BOOL enable);
    CListBox* Files() const;

    CStringList m_paths{10};
    CDropFileCombo m_folder;
};
