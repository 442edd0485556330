#pragma once
// Small dialogs of the workspace: the notice that a file was changed on disk
// by another user, the program's directories and the splash window of the
// start-up.

#include "controls/general/EllipsisStatic.h"
#include "platform/core/Time.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Dialog.h"

#include <array>

class CListBox;

// The status of a file as the changed-file notice compares it.
struct FileStatusInfo {
    CTime created;
    CTime modified;
    CTime accessed;
    unsigned long long size = 0;
    BYTE attributes = 0;
    CString fullName; // at most 260 characters
};

// "Fichier déjà modifié par un autre utilisateur": OK saves over the other
// user's work, Cancel gives up.
class CDialogFichierModifie : public CDialog {
public:
    enum { IDD = 20128 };
    enum : UINT { IDC_OPENED_DATE = 8750, IDC_OPENED_TIME = 8751, IDC_OPENED_SIZE = 8752, IDC_CURRENT_DATE = 8753,
                  IDC_CURRENT_TIME = 8754, IDC_CURRENT_SIZE = 8755, IDC_NAME = 8146 };

    CDialogFichierModifie(CWnd* parent, const FileStatusInfo& opened, const FileStatusInfo& current);

    // The three texts of a status: date, time, size in kilobytes.
    static CString DateOf(const CTime& time);
    static CString TimeOf(const CTime& time);
    static CString KilobytesOf(unsigned long long size);

protected:
    BOOL OnInitDialog() override;

private:
    FileStatusInfo m_opened;
    FileStatusInfo m_current;
    CEllipsisStatic m_name;
};

// "Répertoires de Vandrel": the working directory and the fifteen
// configured directories, each shown and written as the user set it (empty
// for a kind never set).
class CDialogRepertoires : public CDialog {
public:
    enum { IDD = 20218 };
    enum : UINT { IDC_WORKING = 8850, IDC_USE_WORKSPACE = 8950, IDC_KIND = 8700, IDC_DIRECTORY = 8852,
                  IDC_BROWSE_WORKING = 8800, IDC_BROWSE_DIRECTORY = 8803 };
    static constexpr int kKindCount = 15;

    explicit CDialogRepertoires(CWnd* parent = nullptr);

    CString m_strWorking;
    BOOL m_bUseWorkspace = FALSE;
    std::array<CString, kKindCount> m_directories;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKindChanged();
    void OnWorkingLeft();
    void OnDirectoryLeft();
    void OnBrowseWorking();
    void OnBrowseDirectory();
    DECLARE_MESSAGE_MAP()

private:
    int SelectedKind() const;
};

// The splash window of the start-up: the base library's picture, centred on
// the screen, until the application's initialisation ends.
class CDialogEcranAccueil : public CDialog {
public:
    enum { IDD = 5067 };

    CDialogEcranAccueil();
    ~CDialogEcranAccueil() override;
    // Makes the window; FALSE when it could not be.
    BOOL Show();

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
};

class CListDomaines;

// "Changement de domaine": the domain whose occurrences change and the
// domain they take, both typed or chosen among the library's.
class CDialogChangementDomaine : public CDialog {
public:
    enum { IDD = 5044 };
    enum : UINT { IDC_OLD = 211, IDC_NEW = 260 };

    CDialogChangementDomaine(const CListDomaines& library, CWnd* parent = nullptr);

    CString m_strOld;
    CString m_strNew;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    const CListDomaines& m_library;
};
