#pragma once
// The check library's dialogs for one model kind: the choice of the profile
// to run, with the library's upkeep (new, renamed, deleted, default profile,
// its sheet and description), and the small dialogs it opens. Each gets an
// editable flag from its opener: without it they show and change nothing.

#include "platform/ui/Dialog.h"

#include <vector>

class CControle;
class CListBox;
class CListControles;

// 13016: IDOK with the profile to run (GetChosen), IDCANCEL with none.
class CDialogSelectionControle : public CDialog {
public:
    enum { IDD = 13016 };
    enum : UINT {
        IDC_APPLY_SELECTION = 210,
        IDC_RENAME = 262,
        IDC_DELETE = 263,
        IDC_DETAIL = 313,
        IDC_DEFAULT = 314,
        IDC_DESCRIPTION = 315,
        IDC_ADD = 450,
        IDC_DEFAULT_NAME = 8071,
        IDC_APPLY_SUB_MODEL = 8336,
        IDC_PROFILES = 8650,
    };

    CDialogSelectionControle(CListControles& library, WORD modelKind, BOOL editable, CWnd* parent = nullptr);

    CControle* GetChosen() const { return m_pChosen; }

protected:
    BOOL OnInitDialog() override;
    // "Lancer": the selected profile, its scope flags from the boxes when editable.
    void OnOK() override;
    void OnCancel() override;
    void OnSelectProfile();
    void OnAdd();
    void OnRename();
    void OnDelete();
    void OnDetail();
    void OnDescription();
    void OnDefault();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* Profiles() const;
    CControle* Selected() const;
    void SelectProfile(const CControle* profile);
    void ShowDefaultName();
    void UpdateButtons();
    // Box 8336 from the profile: unchecked in whole-model mode.
    void ShowScope(const CControle* profile);

    CListControles& m_library;
    WORD m_wModelKind;
    BOOL m_bEditable;
    CControle* m_pChosen = nullptr;
};

// 13019 and 13020: a profile name of at most 32 characters that no profile
// of the kind has (exact comparison; a rename to the current name is refused
// too). IDOK with the name in m_strName.
class CDialogNomControle : public CDialog {
public:
    enum : UINT { IDD_NEW = 13019, IDD_RENAME = 13020 };
    enum : UINT { IDC_NAME = 417, IDC_CURRENT = 8089 };
    static constexpr int kNameLength = 32;

    CDialogNomControle(UINT templateId, CListControles& library, WORD modelKind, CWnd* parent = nullptr);

    CString m_strName;
    // 13020: shown above the new name.
    CString m_strCurrent;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListControles& m_library;
    WORD m_wModelKind;
};

class CDialogNouveauControle : public CDialogNomControle {
public:
    CDialogNouveauControle(CListControles& library, WORD modelKind, CWnd* parent = nullptr)
        : CDialogNomControle(IDD_NEW, library, modelKind, parent)
    {
    }
};

class CDialogRenommerControle : public CDialogNomControle {
public:
    CDialogRenommerControle(CListControles& library, WORD modelKind, CWnd* parent = nullptr)
        : CDialogNomControle(IDD_RENAME, library, modelKind, parent)
    {
    }
};

// 5018: the profile's description (read-only unless editable) and the
// object types of its kind that it controls. Never changes the profile.
class CDialogDescriptionControle : public CDialog {
public:
    enum { IDD = 5018 };
    enum : UINT { IDC_TEXT = 212, IDC_TYPES = 8650 };

    CDialogDescriptionControle(const CControle& profile, BOOL editable, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // Only "&Sortir" closes it.
    void OnOK() override {}

private:
    const CControle& m_profile;
    BOOL m_bEditable;
};

// The object types of a model kind in its model type's order, with their
// display names; the windows of the profiles list them.
struct CheckProfileObjectType {
    short code;
    CString name;
};
std::vector<CheckProfileObjectType> CheckProfileObjectTypes(WORD modelKind);

// The program's dialogs for the check library, installed once.
void InstallCheckProfileDialogs();
