#pragma once
// "Vues Externes": the external views of one model, created, renamed,
// described, classified by family, deleted, filtered and imported here; the
// content of one view opens in its own dialog. Changes reach the model at
// once (the caller's undo block holds them): the dialog answers IDOK exactly
// when something changed, and Cancel never reverts.

#include "controls/conceptual/ModelObjectListBoxes.h"
#include "controls/general/VRBitmapButton.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

class CMessageDoc;
class CMessageView;
class CVueExterne;

class CDialogVuesExternes : public CDialog {
public:
    enum { IDD = 22010 };
    enum : UINT {
        IDC_HEAD_NAME = 8750,
        IDC_HEAD_ALIAS = 8751,
        IDC_HEAD_FAMILY = 8754,
        IDC_HEAD_TEXT = 8752,
        IDC_HEAD_FILE = 8753,
        IDC_VIEWS = 8650,
        IDC_ANNOTATION = 454,
        IDC_TEXT = 455,
        IDC_FILE = 456,
        IDC_ADMINISTRATION = 120,
        IDC_COMPOSITION = 121,
        IDC_CLEAR = 353,
        IDC_NAME = 225,
        IDC_ALIAS = 224,
        IDC_LABEL = 223,
        IDC_FAMILY = 8700,
        IDC_FILTER = 8802,
        IDC_IMPORT = 8801,
        IDC_CREATE = 405,
        IDC_MODIFY = 361,
        IDC_DELETE = 263,
    };
    static constexpr WORD kUndoLabel = kUndoExternalViews;
    static constexpr int kLabelLimit = 100;
    static constexpr int kFamilyLimit = 32;

    // Loads the picture buttons' bitmaps; a missing one raises CResourceException.
    CDialogVuesExternes(CMessageView* view, CWnd* parent = nullptr);

    // The family field while the selected views have several families.
    static CString MultipleSelectionText();

    // The filter, set by "&Filtrer..." (or before DoModal): a family, and an
    // object of a type code and name that the views must use.
    CString m_strFilterFamily;
    SHORT m_nFilterKind = 0;
    CString m_strFilterName;

protected:
    BOOL OnInitDialog() override;
    // Return: modifies the selection, else creates the typed name, else closes.
    void OnOK() override;
    // IDOK when something changed.
    void OnCancel() override;
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClearFields();
    void OnAdministration();
    void OnAnnotation();
    void OnText();
    void OnAssociateFile();
    void OnDelete();
    void OnModify();
    void OnCreate();
    void OnComposition();
    void OnImport();
    void OnFilter();
    void OnSelchangeList();
    void OnDblclkList();
    DECLARE_MESSAGE_MAP()

private:
    void RefillList();
    void AddFamily(const CString& family);
    BOOL PassesFilter(const CVueExterne& view) const;
    void UpdateControls();
    void ShowSelected();
    CString GetSelectionFamily() const;
    void ShowFields();
    void ReadFields();
    void ClearFields();
    void MarkChanged();
    void ApplyFamilyToSelection();
    std::vector<CVueExterne*> SelectedViews() const;
    CVueExterne* FirstSelected() const;
    void RepaintLine(CVueExterne* view);
    void SetNamingRules();
    void SetCaptionFromFilter();
    void MakeCurrentAgain();

    CMessageView* m_pView;
    CMessageDoc* m_pDocument;
    LONG m_nChanged = 0;
    CString m_strName;
    CString m_strAlias;
    CString m_strLabel;
    CString m_strFamily;
    CStringArray m_families;
    CExternalViewListBox m_list;
    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_fileButton;
    CVRBitmapButton m_textButton;
};
