#pragma once
// "Génération du dossier" (25730): the user picks a documentation dossier of
// the model's kind, composes it (presentation parts and editions move between
// the tree of what is available and the two composition lists), orders its
// editions, saves, deletes or generates it. Every change is made on the
// dossier object of the list; nothing reaches its file before a save, and an
// unsaved dossier is read back from its file when the user declines to save.
// A double click opens the properties sheet on the element.

#include "controls/general/DragTreeCtrl.h"
#include "controls/general/EditableListCtrl.h"
#include "controls/general/VRBitmapButton.h"
#include "docgen/views/Property.h"
#include "platform/core/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"

#include <functional>
#include <vector>

class CDossier;
class CListDossiers;
class CMessageDoc;
class CVrItem;

class CDialogDossier : public CDialog {
public:
    enum { IDD = 25730 };
    enum : UINT {
        IDC_TREE = 1001,
        IDC_PARTS = 1002,
        IDC_EDITIONS = 1029,
        IDC_DOSSIER = 1024,
        IDC_SAVE = 1045,
        IDC_DELETE = 1003,
        IDC_GENERATE = 1020,
        IDC_ADD = 313,
        IDC_REMOVE = 314,
        IDC_UP = 20212,
        IDC_DOWN = 20213,
        IDC_FILE_NAME = 20214,
    };
    // The kinds of the dialog's elements.
    enum DossierItemKind : int {
        kRootPresentation = 0, kRootEditions = 1, kDossier = 2, kCover = 3, kHeaderFooter = 4,
        kContents = 5, kIndex = 6, kGraphics = 7, kEdition = 8, kLevel = 10
    };

    // `dossiers`: the dossiers of the model's kind, which the dialog adds to
    // and removes from. Missing arrow pictures raise CResourceException.
    CDialogDossier(CListDossiers* dossiers, CMessageDoc* document, CWnd* parent = nullptr);
    ~CDialogDossier() override;

    // --- What the property pages call
    void UpdateButtons();
    // Takes the selected composition entries out of the composition.
    void OnRemove();
    void SetModified(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }
    // Whether the attached header/footer file's compiled form is there.
    void SetHeaderFooterReady(BOOL ready) { m_bHeaderFooterReady = ready; }
    // The member itself, so that a page always reaches the current dossier.
    CDossier** GetCurrentDossier() { return &m_pDossier; }
    CMessageDoc* GetModelDocument() const { return m_pDocument; }
    CVrItem* GetCurrentItem() const { return m_pCurrentItem; }
    // The element of that kind wrapping that object; null when none.
    CVrItem* FindItemByData(const CObject* data, int kind) const;
    CDragTreeCtrl& GetTree() { return m_tree; }
    // The first tree item, below `from` (null: the whole tree), whose element matches.
    HTREEITEM FindTreeItem(const std::function<bool(const CVrItem*)>& match, HTREEITEM from = nullptr) const;
    CEditableListCtrl& GetPartsList() { return m_partsList; }
    CEditableListCtrl& GetEditionsList() { return m_editionsList; }
    CProperty& GetPropertySheet() { return m_sheet; }
    // Set by a double click; the sheet takes it when it becomes active.
    BOOL m_bOpenSheetRequest = FALSE;

    // The number of workspace models open when the dialog was made.
    int GetOpenModelCount() const { return m_nOpenModels; }

    BOOL OnInitDialog() override;
    void OnOK() override {} // Enter does nothing
    void OnCancel() override;

protected:
    // The answers of "Enregistrer un dossier".
    enum : int { kSaveAsCancel = 0, kSaveAsNew = 310, kSaveAsRename = 311 };
    // Asks whether the pending name makes a new dossier or renames this one;
    // `name` comes back as the name chosen.
    virtual int AskSaveAs(CString& name);

    void OnSelectDossier();
    void OnEditDossierName();
    void OnSave();
    void OnDelete();
    void OnGenerate();
    void OnAdd();
    void OnMoveUp();
    void OnMoveDown();
    void OnTreeItemExpanded(NMHDR* hdr, LRESULT* result);
    void OnTreeSetFocus(NMHDR* hdr, LRESULT* result);
    void OnTreeSelChanged(NMHDR* hdr, LRESULT* result);
    void OnTreeDblClk(NMHDR* hdr, LRESULT* result);
    void OnPartsListSetFocus(NMHDR* hdr, LRESULT* result);
    void OnPartsListItemChanged(NMHDR* hdr, LRESULT* result);
    void OnPartsListDblClk(NMHDR* hdr, LRESULT* result);
    void OnEditionsListSetFocus(NMHDR* hdr, LRESULT* result);
    void OnEditionsListItemChanged(NMHDR* hdr, LRESULT* result);
    void OnEditionsListDblClk(NMHDR* hdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int CountOpenModels() const;
    // The dossier names, sorted; `select` (else the first) becomes current.
    void FillCombo(const CDossier* select);
    int FindComboLine(const CDossier* dossier) const;
    static const CVrItem* FindChild(const CVrItem* item, const CObject* data, int kind);
    // Where an included edition goes in the editions list.
    int OrderIndexOf(CVrItem* item);
    void ForgetChanges();
    void SetCurrentItem(CVrItem* item);
    void RefreshContents();
    void RefreshAndReselect();
    void BuildItems();
    void DeleteItems();
    void FillAvailableTree();
    void FillComposition();
    BOOL IsInComposition(const CVrItem* item) const;
    void SetPartFlag(int kind, BOOL on);
    void AskSaveChanges();
    void SaveAs();
    void ClearControls();
    void ComputeHeaderFooterReady();
    void ListFocus(CEditableListCtrl& list, CEditableListCtrl& other, int id);
    void ListChanged(CEditableListCtrl& list, int id);
    void OpenSheetOn(CVrItem* item);
    CVrItem* SingleSelected(CEditableListCtrl& list) const;
    void MoveEditions(BOOL up);

    CDossier* m_pDossier = nullptr;
    CListDossiers* m_pDossiers;
    BOOL m_bModified = FALSE;
    CMessageDoc* m_pDocument;
    BOOL m_bHeaderFooterReady = FALSE;
    BOOL m_bNewName = FALSE;
    BOOL m_bSwitching = FALSE;
    CString m_strPendingName;
    SHORT m_nModelKind = 0;
    CProperty m_sheet;
    CImageList m_images;
    CDragTreeCtrl m_tree;
    CEditableListCtrl m_partsList;
    CEditableListCtrl m_editionsList;
    CComboBox m_combo;
    CVrItem* m_pRootPresentation = nullptr;
    CVrItem* m_pRootEditions = nullptr;
    CVrItem* m_pRootDossier = nullptr;
    HTREEITEM m_hPresentation = nullptr;
    HTREEITEM m_hEditions = nullptr;
    std::vector<CVrItem*> m_items; // owned
    CVrItem* m_pCurrentItem = nullptr;
    int m_nFocusedList = 0;
    int m_nOpenModels = 0;
    BOOL m_bShowNoDossier = FALSE;
    CVRBitmapButton m_addButton;
    CVRBitmapButton m_removeButton;
    CVRBitmapButton m_upButton;
    CVRBitmapButton m_downButton;
};
