#pragma once
// "Import de vues externes": external views (view import) or data groups
// (group import, into the external view being edited) copied from another
// model into this one. The left list offers the candidates, the right one
// shows the composition of the one selected; "&Copier" copies.

#include "controls/conceptual/ViewContentListBox.h"
#include "platform/ui/Dialog.h"

class CGroupe;
class CMessageDoc;
class CVueExterne;

class CDialogImportVuesExternes : public CDialog {
public:
    enum { IDD = 22013 };
    enum : UINT { IDC_HINT = 8750, IDC_CANDIDATES_LABEL = 8752, IDC_CANDIDATES = 8650, IDC_COMPOSITION = 8651 };
    enum : SHORT { kGroupImport = 0, kViewImport = 1 };

    CDialogImportVuesExternes(CMessageDoc* targetModel, SHORT mode, CWnd* parent = nullptr);

    // Set before DoModal: where the candidates come from, and the view that
    // receives the groups (group import; null for view import).
    CMessageDoc* sourceModel = nullptr;
    CVueExterne* targetView = nullptr;

protected:
    BOOL OnInitDialog() override;
    // Copies the selected candidates.
    void OnOK() override;
    void OnSelchangeCandidates();
    void OnSelchangeComposition();
    void OnDblclkComposition();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateCopyButton();
    void ShowComposition();
    void ImportViews();
    void ImportGroups();
    // The view copied whole into the target; `underAlias` swaps name and alias.
    void CreateCopy(CVueExterne& source, BOOL underAlias);
    // IDYES, IDNO or IDCANCEL: the existing view's composition replaced by
    // the source's (and, unless `compositionOnly`, its characteristics).
    int Overwrite(CVueExterne& source, CVueExterne& existing, BOOL compositionOnly);

    CMessageDoc* m_pTargetModel;
    SHORT m_nMode;
    CViewContentListBox m_composition;
};
