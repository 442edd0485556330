#pragma once
// "Génération des triggers de la base de données": before a trigger
// generation, the target driver, the script file, what is written and which
// tables. The trigger boxes always start from what the chosen driver
// accepts. The dialog can also end with a preview request instead of a file
// ("A&perçu...").

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CDriverSGBD;
class CListDriverSGBD;
class CMessageDoc;
struct CTriggerGenerationRequest;

class CDialogGenerationTriggers : public CDialog {
public:
    enum { IDD = 13062 };
    enum : UINT {
        IDC_DRIVER = 8441,
        IDC_PATH = 18186,
        IDC_BROWSE = 313,
        IDC_OPTIONS = 8459,
        IDC_OPENING = 8442,
        IDC_CLOSING = 8443,
        IDC_USER_TRIGGERS = 8444,
        IDC_UPPER_CASE = 8455,
        IDC_LOWER_CASE = 8456,
        IDC_ANSI = 8457,
        IDC_DROPS = 8574,
        IDC_INSERT_TRIGGERS = 8575,
        IDC_UPDATE_TRIGGERS = 8576,
        IDC_DELETE_TRIGGERS = 8577,
        IDC_ALL_TABLES = 8586,
        IDC_CHOSEN_TABLES = 8587,
        IDC_CHOOSE_TABLES = 8588,
        IDC_PREVIEW = 8603,
    };
    static constexpr int kMaxPath = 260;

    // The lists are the caller's: `tables` is filled on OK.
    CDialogGenerationTriggers(CListDriverSGBD* drivers, CMessageDoc* document, CObList* tables,
                              CWnd* parent = nullptr);

    int m_bAnsi = 0;
    int m_bClosing = 0;
    int m_bLowerCase = 0;
    int m_bOpening = 0;
    int m_bUpperCase = 0;
    CString m_strOutputPath;
    int m_bDrops = 0;
    int m_bDeleteTriggers = 0;
    int m_bInsertTriggers = 0;
    int m_bUpdateTriggers = 0;
    int m_bUserTriggers = 0;
    CDriverSGBD* m_pDriver = nullptr; // an entry of the driver list
    CString m_strDriverName;
    // The output path is the generator's proposal, still without extension.
    int m_bPathProposed = 0;
    int m_nTableScope = 0; // 0 every table, 1 the chosen ones
    int m_bPreview = 0;    // closed by "A&perçu..."

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnDriverChanged();
    void OnCaseChanged();
    void OnOptions();
    void OnBrowse();
    void OnAllTables();
    void OnChosenTables();
    void OnChooseTables();
    void OnPreview();
    DECLARE_MESSAGE_MAP()

private:
    // Fills the combo with the drivers that accept a trigger kind and makes
    // the one named (else the first) the driver.
    void FillDrivers();
    // The trigger and database boxes take what the driver accepts.
    void TakeDriverCapabilities();
    void UpdateStates();
    void SelectScope();

    CListDriverSGBD* m_pDrivers;
    CMessageDoc* m_pDocument;
    CObList* m_pTables;
};

// Dialog 13062 on the request; TRUE after OK or "A&perçu...", with the
// request's outputs filled (the path as the dialog left it).
BOOL EditTriggerGenerationInDialog(CWnd* parent, CTriggerGenerationRequest& request);
// A generated text in dialog 110 under `caption`; nothing is taken back.
void ShowGeneratedTextInDialog(CWnd* parent, const CString& caption, const CString& text);
