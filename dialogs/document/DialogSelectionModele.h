#pragma once
// "Sélection d'un modèle": the caller asks for one model file, taken from the
// models of the project (grouped by model type), typed, or chosen on disk.
// After IDOK the result code tells whether the path is a workspace model (2)
// or merely an existing file (3).

#include "controls/general/DragTreeCtrl.h"
#include "controls/general/DropFileCombo.h"
#include "controls/general/HoverButton.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ToolTipCtrl.h"

class CMessageDoc;

class CDialogSelectionModele : public CDialog {
public:
    enum { IDD = 133 };
    enum : UINT { IDC_BROWSE = 1012, IDC_PATH = 8700, IDC_MODELS = 20217 };
    // Tree item kinds: a model-type group, a model, a mock-up file.
    enum : int { kGroupItem = 102, kModelItem = 103, kMockupItem = 109 };
    enum : LONG { kResultWorkspaceModel = 2, kResultExistingFile = 3 };

    CDialogSelectionModele(SHORT kind, UINT filterId, CWnd* parent = nullptr);
    CDialogSelectionModele(SHORT kind, const CString& filter, CWnd* parent = nullptr);
    ~CDialogSelectionModele() override;

    // The model chosen in the dialog (an empty caption keeps the default),
    // found among the open ones or opened; null when cancelled or when it
    // does not open. `openedHere`: the caller closes it after use.
    static CMessageDoc* ChooseAndOpenModel(CWnd* parent, SHORT kind, UINT filterId, const CString& caption,
                                           BOOL& openedHere, BOOL activate = FALSE);

    void SetCaption(const CString& caption) { m_strCaption = caption; }
    // The paths a kind-6 dialog offers, filed by the model type their
    // extension (else the project) gives.
    void AddFiles(const CStringList& paths);
    void AddFile(const CString& path, WORD modelKind);
    CString GetSelectedPath() const { return m_strSelectedPath; }

    SHORT m_nKind;
    CString m_strFilter;
    LONG m_nResult = 0;
    CString m_strSelectedPath;
    CString m_strCaption;
    BOOL m_bBrowseEnabled = TRUE;
    BOOL m_bSavedModelsOnly = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ClearModelMap();
    void BuildTree();
    void ShowPath(const CString& path);

    CDragTreeCtrl m_tree;
    CDropFileCombo m_path;
    CHoverButton m_browse;
    CToolTipCtrl m_toolTip;
    CImageList m_images;
    // Model-type label to a CStringList of full paths, only until the tree is built.
    CMapStringToOb m_models{10};
};
