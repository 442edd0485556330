#pragma once
// Small dialogs each opened by one command: the authors of a model's
// objects replaced (13065), the alias of a source table of the SQL view
// wizard (20293), a new driver's names (13051) and the read-only text of a
// mock-up control's validation rule (25828); the new name of a list's
// entry (25063), which the libraries' and the workspace's lists ask.

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CListBox;
class CListDriverSGBD;
class CMessageDoc;

// "Changement de nom d'utilisateur": every object of the model (links
// aside) created by the old author is given to the new one, in one undo
// block.
class CDialogChangementAuteur : public CDialog {
public:
    enum { IDD = 13065 };
    enum : UINT { IDC_OLD_AUTHOR = 8497, IDC_NEW_AUTHOR = 8498, IDC_EXTRACT = 8800 };
    static constexpr int kMaxAuthor = 32;

    CDialogChangementAuteur(CMessageDoc* document, CWnd* parent = nullptr);

    CString m_strOldAuthor;
    CString m_strNewAuthor;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTextChanged();
    void OnOldChosen();
    void OnNewChosen();
    void OnExtract();
    DECLARE_MESSAGE_MAP()

private:
    void TakeChosen(CComboBox& combo);
    void UpdateReplace();

    CMessageDoc* m_pDocument;
    CComboBox m_oldCombo;
    CComboBox m_newCombo;
};

// "Changer alias": the text is checked by the naming rules of `document`'s
// logical model; a refused text comes back as the check left it.
class CDialogChangerAlias : public CDialog {
public:
    enum { IDD = 20293 };
    enum : UINT { IDC_ALIAS = 8850 };

    CDialogChangerAlias(CMessageDoc* document, CWnd* parent = nullptr);

    CString m_strAlias;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMessageDoc* m_pDocument;
};

// "Création d'un nouveau driver": a driver name and a file name that no
// driver of the list has yet. After IDOK both are read trimmed; the file
// name comes without its ".VRD".
class CDialogNouveauDriver : public CDialog {
public:
    enum { IDD = 13051 };
    enum : UINT { IDC_FILE_NAME = 18186, IDC_DRIVER_NAME = 8142 };
    static constexpr int kMaxDriverName = 32;
    static constexpr int kMaxFileName = 8;

    // The list is not owned.
    explicit CDialogNouveauDriver(CListDriverSGBD* drivers, CWnd* parent = nullptr);

    CString m_strDriverName;
    CString m_strFileName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTextChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ReadTexts();
    void Refuse(int messageId, UINT focusId);

    CListDriverSGBD* m_pDrivers;
};

// "Règle de validation": the text of a control's validation rule, read-only.
class CDialogRegleValidation : public CDialog {
public:
    enum { IDD = 25828 };
    enum : UINT { IDC_TEXT = 1025 };

    explicit CDialogRegleValidation(CWnd* parent = nullptr);

    // Shown as it is when the dialog opens.
    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// "Renommer": a new name that the list box does not hold yet.
class CDialogRenommer : public CDialog {
public:
    enum { IDD = 25063 };
    enum : UINT { IDC_NEW_NAME = 8850, IDC_OLD_NAME = 8750 };

    CDialogRenommer(CListBox* list, const CString& caption, const CString& oldName, CWnd* parent = nullptr);

    CString m_strNewName;
    CString m_strOldName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameChanged();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* m_pList;
    CString m_strCaption;
};
