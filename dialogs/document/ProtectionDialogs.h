#pragma once
// The protection dialogs: a model's password is set (20270), the kind of
// unprotection chosen (20273), a password typed for a model or for the
// administrator (20271), and the notice of a function the administrator has
// locked (20274), and the password of a database about to be generated
// (131). Passwords have at most 32 characters and compare without
// regard to case; a typed password lives only in the dialog until its owner
// has taken or checked it.

#include "controls/general/EllipsisStatic.h"
#include "platform/draw/DC.h"
#include "platform/ui/Dialog.h"

#include <functional>

class CDocument;
class CMessageDoc;

// The file name of a path (after its last separator, either kind), as captions and labels show it.
CString ModelNameOf(const CString& path);

// "Protéger un modéle": a password and its confirmation.
class CDialogProtegerModele : public CDialog {
public:
    enum { IDD = 20270 };
    enum : UINT { IDC_PASSWORD = 8850, IDC_CONFIRMATION = 8851 };

    // `modelName`: the file name the caption shows.
    explicit CDialogProtegerModele(const CString& modelName, CWnd* parent = nullptr);

    CString m_strPassword;
    CString m_strConfirmation;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_strModelName;
};

// "Déprotection de modèle": for the session or for good.
class CDialogTypeDeprotection : public CDialog {
public:
    enum { IDD = 20273 };
    enum : UINT { IDC_SESSION = 8900, IDC_FOR_GOOD = 8901 };

    explicit CDialogTypeDeprotection(CWnd* parent = nullptr);

    int m_nSession = 1;
    int m_nForGood = 0;

protected:
    BOOL OnInitDialog() override;
    void OnSession();
    void OnForGood();
    DECLARE_MESSAGE_MAP()
};

// "Déprotéger le modèle": the password of a model or of the administrator.
class CDialogDeprotegerModele : public CDialog {
public:
    enum { IDD = 20271 };
    enum : UINT { IDC_PASSWORD = 8850 };
    enum Mode { kModel = 0, kAdministrator = 1 };
    // Whether a typed password is the expected one.
    using Check = std::function<BOOL(const CString& typed)>;

    // Model mode checks against the document's password; administrator mode
    // against `administratorCheck` (the administration settings'). Without
    // a document or a check every password is refused.
    CDialogDeprotegerModele(int mode, CMessageDoc* document, CWnd* parent = nullptr, Check administratorCheck = {});

    CString m_strPassword;
    int m_nMode;
    // Model mode without a model: the mock-up whose password is checked
    // (null: the main window's current mock-up).
    CDocument* m_pMockup = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMessageDoc* m_pDocument;
    Check m_administratorCheck;
};

// "Protection administrateur": a function locked by the administrator.
class CDialogProtectionAdministrateur : public CDialog {
public:
    enum { IDD = 20274 };
    enum : UINT { IDC_MESSAGE = 8750, IDC_DONT_SHOW = 8950 };

    explicit CDialogProtectionAdministrateur(const CString& message, CWnd* parent = nullptr);

    CString m_strMessage;
    // After OK: 0 when the notices are not to be shown again, else 1 (the
    // frame's flag that allows them).
    int m_nAllowNotices = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// "Déprotection du fichier": a protected file being opened; the right
// password unprotects it for the session. The typed text is checked and
// dropped at once: it is never kept in a member.
class CDialogDeprotection : public CDialog {
public:
    enum { IDD = 26053 };
    enum : UINT { IDC_PATH = 8146, IDC_PASSWORD = 26049 };

    explicit CDialogDeprotection(CWnd* parent = nullptr);

    // Set by the caller: the path shown and the file's stored password (a
    // hash, or the clear text of an earlier release), never shown.
    CString m_strPath;
    CString m_strProtectionPassword;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CEllipsisStatic m_path{DT_NOPREFIX | DT_VCENTER, FALSE};
};

// "Paramètres d'accès à la base de données": the password of the database
// the generation is about to open. It leaves the dialog only as the member
// the caller reads after IDOK (empty after Cancel) and is never shown,
// logged or kept anywhere else.
class CDialogMotDePasseBase : public CDialog {
public:
    enum { IDD = 131 };
    enum : UINT { IDC_PASSWORD = 1003 };

    explicit CDialogMotDePasseBase(CWnd* parent = nullptr);

    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
};
