#pragma once
// The dialogs about sub-models: a new sub-model of a processing model named
// after one of its templates (20102), the notice about the sub-model memory
// buttons (20127) and the options of the sub-model list (20105). Each only
// collects values; its caller applies them.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CMessageDoc;
class CModeleTraitement;

// "Création d'un nouveau sous-modèle".
class CDialogNouveauSousModele : public CDialog {
public:
    enum { IDD = 20102 };
    enum : UINT { IDC_NAME = 225, IDC_TEMPLATES = 8650 };

    // `templateName`: the template proposed; empty takes the model type of
    // the document's shown sub-model.
    CDialogNouveauSousModele(CMessageDoc* document, const CString& templateName, CWnd* parent = nullptr);

    // The name proposed (set before), then typed (trimmed, after OK).
    CString m_strName;
    // The template chosen (after OK); null when the document has none.
    CModeleTraitement* m_pChosen = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChanged();
    DECLARE_MESSAGE_MAP()

private:
    CModeleTraitement* SelectedTemplate() const;
    // The name is an activity's or a domain's, which decomposition makes instead.
    BOOL ConflictsWithDecomposition(const CString& name) const;

    CMessageDoc* m_pDocument;
    CModeleTraitement* m_pInitial = nullptr;
};

// "Mémorisation de sous modèles": shown while the profile asks for it.
class CDialogMemorisationSousModeles : public CDialog {
public:
    enum { IDD = 20127 };
    enum : UINT { IDC_DONT_SHOW = 8950 };

    explicit CDialogMemorisationSousModeles(CWnd* parent = nullptr);
    // Whether the profile asks for the notice.
    static BOOL IsWanted();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// "Options du gestionnaire de sous-modèle": the model types the list leaves out.
class CDialogOptionsGestionnaireSousModeles : public CDialog {
public:
    enum { IDD = 20105 };
    enum : UINT { IDC_TYPES = 8650, IDC_ACTIVE_ONLY = 8951 };

    // `excluded` is the caller's list, replaced on OK when it changed;
    // `modelTypes` the model-type names of the current project.
    CDialogOptionsGestionnaireSousModeles(CStringList& excluded, const CStringList& modelTypes, CWnd* parent = nullptr);

    BOOL m_bActiveModelOnly = FALSE;
    BOOL m_bChanged = FALSE;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CStringList& m_excluded;
    const CStringList& m_modelTypes;
};
