#pragma once
// The mock-up options: a sheet of two pages, "Options générales" (where the
// global declarations of exported projects live, and whether refreshing a
// mock-up applies the naming norm) and "Norme de codification" (the editor
// of the naming norms kept as ".VRN" files of the norms directory).
// Profile values live in the mock-up section (base-library text 46).

#include "controls/general/DropFileCombo.h"
#include "controls/general/HoverButton.h"
#include "controls/general/TreeListWnd.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ToolTipCtrl.h"

class CFile;
class CNormeMaq;

// "Rafraichir la maquette" (the profile's kDllNormRefreshPolicy): 0 apply the norm, 1 do not, 2 ask.
namespace mockupoptions {
enum : int { kApplyNorm = 0, kDoNotApplyNorm = 1, kAskNorm = 2 };
int GetRefreshPolicy();
} // namespace mockupoptions

// AcquireFileLock until it succeeds or the user gives up: while another
// user holds the file, "Fichier Locké !" asks Yes (again) or No (2). Other
// answers come at once: 0 locked, 1 open error, 3 empty path.
short LockFileWithRetry(CFile*& holder, const CString& path);

class COngletGeneralMaquette : public CPropertyPage {
public:
    enum { IDD = 26054 };
    enum : UINT {
        IDC_PATH = 8700,
        IDC_BROWSE = 1012,
        IDC_USE_WORKSPACE = 8950,
        IDC_APPLY_NORM = 8900,
        IDC_DO_NOT_APPLY = 8901,
        IDC_ASK = 8902,
    };

    COngletGeneralMaquette();

    // Path (value 48, the current declarations directory by default, else
    // the program's own script folder), workspace flag (49) and refresh
    // policy (58) from the profile.
    void LoadSettings();
    // The three values to the profile, the path less one trailing "\"; a
    // proposed path left as it was is not written.
    void SaveSettings();
    // An empty path (less one trailing "\") shows message 34 and fails.
    BOOL ValidatePath();

    CString m_strPath;
    int m_bUseWorkspace = 0;
    int m_nPolicy = mockupoptions::kAskNorm; // the radio button: 0, 1 or 2

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Leaving the page stores its values (kept even if the sheet is cancelled).
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strLoadedPath; // what LoadSettings showed
    BOOL m_bPathStored = FALSE; // value 48 held a folder
    CDropFileCombo m_path;
    CHoverButton m_browse;
    CToolTipCtrl m_toolTip;
};

class COngletNormalisation : public CPropertyPage {
public:
    enum { IDD = 25836 };
    enum : UINT {
        IDC_NAMES = 8700,
        IDC_SAVE_AS = 8800,
        IDC_DELETE = 8801,
        IDC_DEFAULT = 8950,
        IDC_DESCRIPTION = 8855,
        IDC_FORBIDDEN = 8850,
        IDC_REPLACEMENT = 8851,
        IDC_UPPER = 8900,
        IDC_LOWER = 8901,
        IDC_AS_IS = 8902,
        IDC_TREE = 25846,
        IDC_MAX_LENGTH = 8852,
        IDC_DUPLICATE = 8856,
        IDC_EXAMPLE = 1009,
        IDC_CELL_EDIT = 8854,
    };
    // The tree's context menu and its commands.
    enum : UINT { kContextMenu = 25840, IDM_ADD = 25847, IDM_INSERT = 25848, IDM_REMOVE = 25849, IDM_COLLAPSE = 25850 };
    enum Column { kTypeColumn = 0, kCodeColumn = 1 };

    COngletNormalisation();
    ~COngletNormalisation() override; // the lock goes

    // The names of the ".VRN" files of the norms directory.
    void FillNormeList();
    // Shows the norm of that name (its file read and locked), else the
    // built-in norm with no name selected. TRUE when a file was read.
    BOOL LoadNorme(const CString& name);
    // Reads `path` into `norm` and holds the file's lock (none when another
    // user holds it and the user gave up). FALSE when it cannot be read.
    BOOL ReadNorme(CNormeMaq& norm, const CString& path);
    // Writes `norm` to the file shown; nothing (FALSE) without the lock.
    // The lock is given up either way.
    BOOL SaveNorme(CNormeMaq& norm);
    void FillFromNorme(const CNormeMaq& norm);
    void FillNorme(CNormeMaq& norm);
    // Forbidden characters, replacement and maximum length set right, then the example.
    void ValidateFields();
    void UpdatePreview();
    // Before another norm is shown: the changes saved on Yes, kept on No;
    // Cancel (FALSE) goes back to the former entry.
    BOOL AskSaveChanges();

    // The tree's double click at `point` (the tree's client coordinates):
    // edits the cell under it.
    void EditCellAt(CPoint point);
    void EditCell(HTREEITEM item, Column column);
    // The in-place edit's text to its cell (an empty text leaves the cell).
    void EndCellEdit();
    void OnAddRow();
    void OnInsertRow();
    void OnRemoveRow();
    void OnCollapse();

    CTreeListCtrl& GetTree() { return m_treeList.GetTree(); }
    BOOL IsModified() const { return m_bModified; }
    BOOL HoldsLock() const { return m_pLock != nullptr; }
    const CString& GetNormePath() const { return m_strPath; }
    // The code of a row of the tree.
    LONG GetRowCode(HTREEITEM item);

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectName();
    void OnSaveAs();
    void OnDelete();
    void OnDefault();
    void OnCase();
    void OnFieldChange();
    void OnFieldKillFocus();
    void OnCellKillFocus();
    // The tree-list passes its clicks with the tree's id.
    LRESULT OnTreeClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeDoubleClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM InsertRow(const CString& label, const CString& prefix, LONG code, BOOL ticked, HTREEITEM parent,
                        HTREEITEM after);
    void SetRowCode(HTREEITEM item, LONG code);
    CString SelectedName() const;
    void MarkModified();

    CComboBox m_names;
    CTreeListWnd m_treeList;
    CImageList m_images;
    CEdit m_cellEdit;
    CToolTipCtrl m_toolTip;
    HTREEITEM m_hEditItem = nullptr;
    Column m_editColumn = kTypeColumn;
    CString m_strPath;
    CFile* m_pLock = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bValidating = FALSE;
    BOOL m_bFilling = FALSE;
    int m_nLastSelection = -1;
};

class CDialogOptionsMaquette : public CPropertySheet {
public:
    explicit CDialogOptionsMaquette(CWnd* parent = nullptr);

    COngletGeneralMaquette m_general;
    COngletNormalisation m_norms;

protected:
    BOOL OnInitDialog() override;
};

// "&Modèle..." of a mock-up: the options sheet; after OK the loaded norms
// whose files changed are read again (TRUE). A damaged norm file throws the
// archive's exception to the command.
BOOL RunMockupOptions(CWnd* parent);
