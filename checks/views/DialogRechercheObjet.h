#pragma once
// "Recherche d'un objet" (25804): the model files of a directory, and of its
// sub-folders when asked, that hold an object; the user chooses one of them.
// "Définition de référence" (20210): where an object's reference is kept
// when the models are brought into line.

#include "controls/general/DropFileCombo.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "workspace/Project.h"

#include <memory>
#include <vector>

// A model file found, with the object's place in it.
struct CFoundObjectModel {
    CObjectLocation location;
    CString strPath;
};

class CDialogRechercheObjet : public CDialog {
public:
    enum { IDD = 25804 };
    enum : UINT {
        IDC_DIRECTORY = 8700,
        IDC_MODELS = 8650,
        IDC_RECURSE = 8950,
        IDC_REFERENTS_ONLY = 8951,
        IDC_SEARCH = 199,
        IDC_BROWSE = 26000
    };

    // The object (type code and name) looked for in the files of the model kind.
    CDialogRechercheObjet(WORD typeCode, const CString& objectName, WORD modelKind, CWnd* parent = nullptr);

    CString m_strDirectory;
    int m_bRecurse = TRUE;
    int m_bReferentsOnly = TRUE;
    WORD m_wModelKind = 1;
    // The document extension of the kind, without its dot; taken from the
    // kind's document template when the dialog opens unless set before.
    CString m_strExtension;
    WORD m_wTypeCode = 0;
    CString m_strObjectName;
    // The model chosen on OK; empty otherwise.
    std::unique_ptr<CFoundObjectModel> m_pResult;

    // Fills the list with the model files of `folder` (and of its
    // sub-folders when asked) that hold the object. A symbolic link to a
    // folder is not followed, so a linked loop ends; each file is read once.
    void SearchFolder(const CString& folder);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnBrowse();
    void OnSearch();
    DECLARE_MESSAGE_MAP()

    CDropFileCombo m_directory;
    CListBox m_list;

private:
    void ClearFound();
    void SearchFolderOnce(const CString& folder);

    std::vector<std::unique_ptr<CFoundObjectModel>> m_found;
    std::vector<std::string> m_looked; // the files read by this search, as the system names them
};

class CDialogDefinitionReference : public CDialog {
public:
    enum { IDD = 20210 };
    enum : UINT { IDC_OBJECT = 8750, IDC_CURRENT_MODEL = 8751, IDC_DEFAULT_MODEL = 8752, IDC_KEEP = 8900,
                  IDC_APPLY_TO_ALL = 8950 };

    explicit CDialogDefinitionReference(CWnd* parent = nullptr);

    CString m_strObject;
    CString m_strCurrentModel;
    CString m_strDefaultModel;
    // 0 keeps the reference where it is, 1 makes the object the reference in
    // the default model.
    int m_nChoice = 0;
    int m_bApplyToAll = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
