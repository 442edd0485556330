#pragma once
// "Génération des modification d'une base de données": before a database
// update, the target driver (one that accepts table changes or DAO), the
// update script or the database to change, the archived model, the
// database code, the character options and the check profile to apply.

#include "platform/ui/Dialog.h"

class CControle;
class CDriverSGBD;
class CListDriverSGBD;
struct CUpdateGenerationRequest;

class CDialogGenerationMiseAJour : public CDialog {
public:
    enum { IDD = 25246 };
    enum : UINT {
        IDC_PROFILES = 8650,
        IDC_DRIVER = 8700,
        IDC_PATH_LABEL = 8750,
        IDC_BROWSE = 8800,
        IDC_VIEW_PROFILE = 8802,
        IDC_BROWSE_ARCHIVE = 8803,
        IDC_PATH = 8850,
        IDC_ARCHIVE = 8851,
        IDC_DATABASE_CODE = 8852,
        IDC_UPPER_CASE = 8952,
        IDC_LOWER_CASE = 8953,
        IDC_ANSI = 8954,
    };
    static constexpr int kMaxPath = 260;

    // The driver list is the caller's.
    explicit CDialogGenerationMiseAJour(CListDriverSGBD* drivers, CWnd* parent = nullptr);

    int m_bUpperCase = 0;
    int m_bLowerCase = 0;
    int m_bAnsi = 0;
    CString m_strPath;
    CString m_strArchivePath;
    CString m_strDatabaseCode;
    CControle* m_pCheckProfile = nullptr; // out
    CString m_strCheckProfileName;        // in
    CDriverSGBD* m_pDriver = nullptr;     // an entry of the driver list
    CString m_strDriverName;
    // The path is one the program derived: its extension follows the driver.
    int m_bDerivedPath = 0;
    // The model's own path without its extension: the database a driver that
    // accepts DAO updates while no archived model names one.
    CString m_strModelPath;

    // `path` with the driver's script extension when it has one and the
    // path's own differs from it (letters' case aside).
    static CString WithDriverExtension(const CString& path, const CDriverSGBD* driver);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnDriverChanged();
    void OnCaseChanged();
    void OnProfileChanged();
    void OnBrowse();
    void OnBrowseArchive();
    void OnViewProfile();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateStates();
    // For a driver that accepts DAO the database is the archive's namesake,
    // or the model's without an archive.
    void DeriveDatabasePath();
    // The path the program proposes for the driver, with its extension.
    void ProposePath(const CDriverSGBD* driver);
    CControle* SelectedProfile() const;

    CListDriverSGBD* m_pDrivers;
    CString m_strScriptProposal; // the update script proposed at the opening
    CString m_strProposedPath;   // what the program last proposed, as long as the user leaves it
};

// Dialog 25246 on the request; TRUE after OK with the request's outputs filled.
BOOL EditUpdateGenerationInDialog(CWnd* parent, CUpdateGenerationRequest& request);
