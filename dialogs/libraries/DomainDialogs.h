#pragma once
// The domain library's dialogs: the library itself ("Gestion des domaines"),
// the name of a new domain, and one domain's entry ("Saisie de domaine").
// The library dialog works on a copy that its caller takes over on OK, so
// that a rename reaches the open models only then as well.

#include "controls/general/VRBitmapButton.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CDomaine;
class CListBox;
class CListDomaines;

// "Création d'un nouveau domaine": a name the library does not hold yet.
class CDialogNouveauDomaine : public CDialog {
public:
    enum { IDD = 13032 };
    enum : UINT { IDC_NAME = 8142 };

    explicit CDialogNouveauDomaine(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_strName;
    // The library in which the name must be new.
    const CListDomaines* m_pLibrary = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // OK only while a name is typed.
    void OnNameUpdate();
    // A name the library has already, whatever its case, is refused (1087).
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};

// "Saisie de domaine": name and label of one domain, its annotation, free
// text and associated file, its two dates. The annotation, text and file are
// stored at once; name and label at OK. A rename is not carried into the
// models here: the caller reads m_bNameChanged and the former name.
class CDialogSaisieDomaine : public CDialog {
public:
    enum { IDD = 5043 };
    enum : UINT {
        IDC_LABEL = 223,
        IDC_NAME = 225,
        IDC_ANNOTATION = 454,
        IDC_NOTES = 455,
        IDC_FILE = 456,
        IDC_CREATED = 8135,
        IDC_MODIFIED = 8136,
    };

    // Loads the picture buttons' bitmaps; a missing one raises CResourceException.
    explicit CDialogSaisieDomaine(CWnd* parent = nullptr);

    // The domain edited, its name and label copied into the fields.
    void SetDomaine(CDomaine* domain);
    // The library in which the name must stay unique.
    void SetLibrary(const CListDomaines* library) { m_pLibrary = library; }

    CString m_strName;
    CString m_strLabel;
    BOOL m_bNameChanged = FALSE;
    // The domain's name before OK renamed it.
    CString m_strFormerName;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAnnotation();
    void OnNotes();
    void OnFile();
    DECLARE_MESSAGE_MAP()

private:
    // One long text of the domain in the annotation dialog, stored on its OK.
    void EditText(CString& text);

    CDomaine* m_pDomaine = nullptr;
    const CListDomaines* m_pLibrary = nullptr;
    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_notesButton;
    CVRBitmapButton m_fileButton;
};

// "Gestion des domaines": the library's domains listed, added, removed,
// edited, and the default one chosen, on the caller's working copy.
class CDialogGestionDomaines : public CDialog {
public:
    enum { IDD = 13031 };
    enum : UINT {
        IDC_ADD = 313,
        IDC_REMOVE = 314,
        IDC_DEFAULT_NAME = 8138,
        IDC_MAKE_DEFAULT = 8140,
        IDC_MODIFY = 8141,
        IDC_LIST = 8650,
    };

    CDialogGestionDomaines(CListDomaines& working, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // The renames of "Modifier..." reach the open models now, in their order.
    void OnOK() override;
    void OnSelChange();
    void OnAdd();
    void OnRemove();
    void OnModify();
    void OnMakeDefault();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List();
    // One line: every button; several: only "&Supprimer".
    void UpdateButtons();
    // Static 8138 shows the working copy's current domain.
    void ShowDefault();
    void SelectOnly(int line);

    CListDomaines& m_working;
    // Former and new names of the renamed domains, in pairs.
    CStringArray m_renames;
};
