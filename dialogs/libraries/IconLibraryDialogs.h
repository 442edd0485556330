#pragma once
// "Bibliothèque d'icônes": the icon library's categories and icons, edited
// under the library file's reservation, or consulted read-only; it is also
// the icon chooser of free icons and typologies. "Choix d'un icône": the
// icons of an icon file or an executable, imported into the library.

#include "controls/libraries/IconListBox.h"
#include "platform/ui/Dialog.h"

#include <utility>
#include <vector>

class CBibliothequeIcones;
class CCategorieIcones;
class CFile;
class CIconeBibliotheque;

class CDialogBibliothequeIcones : public CDialog {
public:
    enum { IDD = 25203 };
    enum : UINT {
        IDC_CATEGORIES = 8650,
        IDC_ICONS = 8651,
        IDC_ADD = 8800,
        IDC_RENAME = 8801,
        IDC_DELETE_CATEGORY = 8802,
        IDC_IMPORT = 8803,
        IDC_DELETE_ICONS = 8804,
    };
    // Base-library texts: the library protected, held by another user, not reserved.
    enum : UINT { kMsgProtected = 10071, kMsgHeld = 38141, kMsgNotReserved = 38140 };

    CDialogBibliothequeIcones(CBibliothequeIcones& library, CWnd* parent = nullptr);
    ~CDialogBibliothequeIcones() override; // releases the reservation
    CDialogBibliothequeIcones(const CDialogBibliothequeIcones&) = delete;
    CDialogBibliothequeIcones& operator=(const CDialogBibliothequeIcones&) = delete;

    // The library command: reads the library again from its file (a damaged
    // file is reported and leaves it as it was), then edits it.
    static INT_PTR EditLibrary(CBibliothequeIcones& library, CWnd* parent = nullptr);

    // Preset by the caller, read back after OK: the chosen icon and category.
    CString m_strIconName;
    CString m_strCategoryName;
    // OK with nothing chosen gives empty names instead of keeping the preset ones.
    BOOL m_bAcceptEmpty = FALSE;

    BOOL IsEditable() const { return m_bEditable; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelectCategory();
    void OnAdd();
    void OnRename();
    void OnDeleteCategory();
    void OnImport();
    void OnDeleteIcons();
    DECLARE_MESSAGE_MAP()

private:
    void ShowIcons();
    void EnableEditing(BOOL enable);
    CListBox* Categories();
    // Icon files deleted in the dialog go when OK has saved the library.
    void DropRemoved(BOOL deleteFiles);
    // Cancel: the library as it was at the opening, and no icon file imported since.
    void Restore();
    void ReleaseLock();

    CBibliothequeIcones& m_library;
    CIconListBox m_icons;
    BOOL m_bEditable = TRUE;
    BOOL m_bModified = FALSE;
    CCategorieIcones* m_pCurrent = nullptr;
    CFile* m_pLock = nullptr;
    BOOL m_bReadOnceReserved = FALSE; // the library command: the file is read after the reservation
    // The categories and their icon names at the opening.
    std::vector<std::pair<CString, std::vector<CString>>> m_opening;
    std::vector<CCategorieIcones*> m_removedCategories; // out of the library, files kept
    std::vector<CIconeBibliotheque*> m_removedIcons;     // out of their category, files kept
    std::vector<CString> m_imported;                     // icon files written by imports
};

class CDialogChoixIcone : public CDialog {
public:
    enum { IDD = 25200 };
    enum : UINT { IDC_PATH = 8751, IDC_BROWSE = 8800, IDC_ICONS = 8650 };
    enum : UINT { kFilterString = 319 };

    // After IDOK `result` holds a copy of each chosen icon (the caller's),
    // each written as a new icon file of the library.
    CDialogChoixIcone(CBibliothequeIcones& library, CObList& result, CWnd* parent = nullptr);
    ~CDialogChoixIcone() override; // deletes the icons listed
    CDialogChoixIcone(const CDialogChoixIcone&) = delete;
    CDialogChoixIcone& operator=(const CDialogChoixIcone&) = delete;

    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    void ClearListed();

    CBibliothequeIcones& m_library;
    CObList& m_result;
    CIconListBox m_icons;
    std::vector<CIconeBibliotheque*> m_listed; // line by line
};
